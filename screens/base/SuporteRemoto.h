#pragma once
// F12 of the dialog screens: offer, fetch, check and start the remote-support
// tool named by the settings NomeSuporteRemoto, EnderecoSuporteRemoto,
// ArquivoSuporteRemoto and ResumoSuporteRemoto (its SHA-256, hex).
//
// The tool lives in the working folder's private subfolder "ATUALIZACAO"
// (mode 0700). Nothing is ever started unless the SHA-256 of the very bytes
// that are started equals ResumoSuporteRemoto: the file is read once, hashed
// in memory, and those bytes are what gets written to the copy that is run.
// A file whose digest differs is deleted and the user told; the download is
// then offered again.
#include <QByteArray>
#include <QString>
#include <functional>

namespace telvara {

class SuporteRemoto {
public:
    enum class Resultado {
        Iniciado,          // the checked tool was started
        Recusado,          // the user answered No
        SemInternet,       // no connection: nothing fetched
        FalhaDownload,     // the download failed (the user was told)
        ResumoDiferente,   // the digest did not match: deleted, nothing started
        FalhaInicio,       // the launcher could not start it (the user was told)
        NaoConfigurado,    // a setting is missing or unsafe (the user was told)
    };

    // The services behind the steps; the defaults are the program's own.
    std::function<bool()> conectado;
    std::function<bool(const QString& endereco, const QString& arquivo)> baixar;

    SuporteRemoto();

    Resultado executar();

    // The private folder and the tool's file in it.
    static QString pasta();
    static QString caminhoArquivo();
    // Lower-case hex SHA-256 of the bytes.
    static QString resumo(const QByteArray& bytes);
    // An address the tool may be fetched from: https, or http on this machine only.
    static bool enderecoPermitido(const QString& endereco);

private:
    Resultado verificarEIniciar(const QString& arquivo, bool baixadoAgora);
    Resultado baixarArquivo(const QString& arquivo);
};

} // namespace telvara
