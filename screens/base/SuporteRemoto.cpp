/*
 * Starts a remote-support program from the work folder, downloading it if needed, and only when
 * its SHA-256 matches the configured one. executar checks the settings, prepares the folder and
 * tries the file already there; failing that, it asks the user and has baixarArquivo fetch it.
 * verificarEIniciar then checks the bytes, writes them to a separate copy and starts that copy.
 * The methods show their own failure messages, so the caller only has the Resultado to act on.
 */
#include "screens/base/SuporteRemoto.h"

#include "core/AppPaths.h"
#include "core/Configuracao.h"
#include "core/Mensagens.h"
#include "screens/base/Lancador.h"
#include "screens/base/TfrmModelo.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QSaveFile>
#include <QUrl>

namespace telvara {

namespace {

QString nomeFerramenta() { return Configuracao::texto(QStringLiteral("NomeSuporteRemoto")); }

// The execute right is needed twice: to enter a folder on Unix systems, and to start the checked
// copy.
constexpr QFileDevice::Permissions kPrivada =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// The settings' file name must be a plain name inside the folder.
bool nomeSeguro(const QString& nome) {
    // The name is joined to the folder as plain text, so a separator or ".." would lead out of it.
    return !nome.isEmpty() && !nome.contains('/') && !nome.contains('\\') && nome != "." &&
           nome != ".." && !nome.contains(QChar(0)) && !nome.contains(':');
}

} // namespace

// The two network steps are held as functions. baixarArquivo treats an empty conectado as no
// connection and an empty baixar as a failed download.
SuporteRemoto::SuporteRemoto()
    : conectado([] { return TfrmModelo::ConectadoInternet(); }),
      baixar([](const QString& e, const QString& a) { return TfrmModelo::BaixarArquivo(e, a); }) {}

// Ends in '/', which the joins with a file name rely on.
QString SuporteRemoto::pasta() { return AppPaths::naPastaTrabalho(QStringLiteral("ATUALIZACAO")) + '/'; }

QString SuporteRemoto::caminhoArquivo() {
    return pasta() + Configuracao::texto(QStringLiteral("ArquivoSuporteRemoto"));
}

QString SuporteRemoto::resumo(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// Plain http passes only for localhost or a loopback IP. Any other host name gives a null
// QHostAddress and is refused.
bool SuporteRemoto::enderecoPermitido(const QString& endereco) {
    const QUrl url(endereco.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return false;
    const QString esquema = url.scheme().toLower();
    if (esquema == QLatin1String("https")) return true;
    if (esquema != QLatin1String("http")) return false;
    const QString host = url.host().toLower();
    if (host == QLatin1String("localhost")) return true;
    const QHostAddress ip(host);
    return !ip.isNull() && ip.isLoopback();
}

SuporteRemoto::Resultado SuporteRemoto::executar() {
    Mensagens& m = mensagens();
    const QString nomeArquivo = Configuracao::texto(QStringLiteral("ArquivoSuporteRemoto"));
    const QString esperado = Configuracao::texto(QStringLiteral("ResumoSuporteRemoto")).trimmed();
    // 64 is the length of a SHA-256 in hexadecimal. Only the length is tested here; wrong digits
    // show up later as a mismatch.
    if (!nomeSeguro(nomeArquivo) || esperado.size() != 64) {
        m.atencao(QStringLiteral("O programa de suporte remoto não está configurado."), Icone::Informacao);
        return Resultado::NaoConfigurado;
    }

    // The private folder: created with its parents, then closed to others.
    const QString dir = pasta();
    if (!QDir().mkpath(dir) || !QFile::setPermissions(dir, kPrivada)) {
        m.atencao(QStringLiteral("Não foi possível criar a pasta ") + dir, Icone::Aviso);
        return Resultado::NaoConfigurado;
    }

    const QString arquivo = dir + nomeArquivo;
    if (QFileInfo::exists(arquivo)) {
        const Resultado r = verificarEIniciar(arquivo, false);
        // Only a mismatch goes on to the download; a started program or a failed start ends here.
        if (r != Resultado::ResumoDiferente) return r;
        // The bad file is gone; the download is offered again below.
    }

    if (!m.confirmar(QStringLiteral("Deseja baixar o programa ") + nomeFerramenta() + QStringLiteral("?")))
        return Resultado::Recusado;
    const Resultado baixado = baixarArquivo(arquivo);
    if (baixado != Resultado::Iniciado) return baixado;
    // A mismatch right after a download is final for this call: nothing is fetched a second time.
    return verificarEIniciar(arquivo, true);
}

SuporteRemoto::Resultado SuporteRemoto::baixarArquivo(const QString& arquivo) {
    Mensagens& m = mensagens();
    const QString endereco = Configuracao::texto(QStringLiteral("EnderecoSuporteRemoto")).trimmed();
    if (!enderecoPermitido(endereco)) {
        m.atencao(QStringLiteral("O endereço de download do programa de suporte remoto não é seguro "
                                 "ou não está configurado."),
                  Icone::Aviso);
        return Resultado::NaoConfigurado;
    }
    if (!conectado || !conectado()) {
        m.atencao(QStringLiteral("Não há conectividade com a internet"), Icone::Informacao);
        return Resultado::SemInternet;
    }
    // With the old file cleared first, the existence test below speaks for this download.
    QFile::remove(arquivo);
    if (!baixar || !baixar(endereco, arquivo) || !QFileInfo::exists(arquivo)) {
        // A partial file left here would be taken by the next executar for a program already
        // present.
        QFile::remove(arquivo);
        m.atencao(QStringLiteral("Não foi possível baixar o programa ") + nomeFerramenta() +
                      QStringLiteral("."),
                  Icone::Aviso);
        return Resultado::FalhaDownload;
    }
    // No execute right: this file is only read, and the copy made by verificarEIniciar is the one
    // that runs.
    QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    m.atencao(QStringLiteral("Versão baixada com sucesso.\n\nNa pasta:\n") + pasta(), Icone::Informacao);
    return Resultado::Iniciado; // downloaded; the caller checks and starts it
}

SuporteRemoto::Resultado SuporteRemoto::verificarEIniciar(const QString& arquivo, bool baixadoAgora) {
    Mensagens& m = mensagens();
    // resumo gives lower-case digits, so a digest configured in capitals must be lowered to match.
    const QString esperado = Configuracao::texto(QStringLiteral("ResumoSuporteRemoto")).trimmed().toLower();

    // Read once; these bytes are hashed and these bytes are run.
    QByteArray bytes;
    {
        QFile f(arquivo);
        // A failed open has no message of its own: bytes stays empty and the digest test below
        // decides.
        if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
    }
    if (resumo(bytes) != esperado) {
        QFile::remove(arquivo);
        m.atencao(baixadoAgora
                      ? QStringLiteral("O arquivo baixado do programa ") + nomeFerramenta() +
                            QStringLiteral(" não confere e foi apagado. Nada foi executado.")
                      : QStringLiteral("O arquivo do programa ") + nomeFerramenta() +
                            QStringLiteral(" na pasta não confere e foi apagado. Nada foi executado."),
                  Icone::Aviso);
        return Resultado::ResumoDiferente;
    }

    // The copy that is started: written afresh from the checked bytes in a
    // folder of the private one, so nothing can change between check and start.
    const QString dirExec = pasta() + QStringLiteral("verificado/");
    QDir().mkpath(dirExec);
    QFile::setPermissions(dirExec, kPrivada);
    QString destino = dirExec + QFileInfo(arquivo).fileName();
    // Windows does not let the file of a running program be removed. With ajuda.exe held,
    // 1_ajuda.exe is tried, then 2_ajuda.exe, until a name is free.
    if (QFileInfo::exists(destino) && !QFile::remove(destino)) {
        // An earlier copy still running: a copy of its own.
        for (int i = 1; QFileInfo::exists(destino); ++i)
            destino = dirExec + QStringLiteral("%1_%2").arg(i).arg(QFileInfo(arquivo).fileName());
    }
    bool gravado = false;
    {
        // QSaveFile writes to a temporary file and renames it on commit, so destino never holds
        // half a program. A short write skips the commit and leaves gravado false.
        QSaveFile s(destino);
        if (s.open(QIODevice::WriteOnly) && s.write(bytes) == bytes.size()) gravado = s.commit();
    }
    // The order matters: the copy must be complete and have its execute right before iniciar, and
    // the first failure stops the rest.
    if (!gravado || !QFile::setPermissions(destino, kPrivada) || !lancador().iniciar(destino, {})) {
        m.atencao(QStringLiteral("Não foi possível iniciar o programa ") + nomeFerramenta() +
                      QStringLiteral("."),
                  Icone::Aviso);
        return Resultado::FalhaInicio;
    }
    return Resultado::Iniciado;
}

} // namespace telvara
