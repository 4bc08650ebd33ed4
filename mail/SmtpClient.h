#pragma once
// SmtpClient: sends e-mail over SMTP with libcurl. The message is built here
// (MIME, UTF-8 headers in RFC 2047, attachments in order); the connection is
// plain, STARTTLS or implicit TLS, always with the server's certificate and
// name checked (an extra CA file may be trusted, never "no check").
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class QThread;

namespace telvara {

enum class SegurancaSmtp {
    Nenhuma,      // plain SMTP (only when the settings ask for no TLS at all)
    Starttls,     // smtp:// upgraded with STARTTLS, required (port 587)
    TlsImplicito  // smtps:// (port 465)
};

struct ConfiguracaoSmtp {
    QString servidor;
    int porta = 587;
    QString usuario;   // empty: no login
    QString senha;     // never logged nor shown
    SegurancaSmtp seguranca = SegurancaSmtp::Starttls;
    QString arquivoCa; // a CA file trusted besides the system's (e.g. a company CA)
    int tempoLimiteSegundos = 120;
};

struct AnexoEmail {
    QString nome;       // the file name shown to the recipient
    QByteArray conteudo;
    QString tipo;       // MIME type; empty: from the name's extension
};

struct MensagemEmail {
    QString remetente;      // address
    QString nomeRemetente;  // display name
    QStringList para;
    QStringList copia;
    QStringList copiaOculta; // in RCPT only, never in the headers
    QString responderPara;
    QString assunto;
    QString corpo;          // plain text
    bool prioridadeAlta = false;
    bool confirmacaoLeitura = false; // Disposition-Notification-To: the sender
    QString charset = QStringLiteral("UTF-8"); // or "ISO-8859-1"
    QList<AnexoEmail> anexos; // in the order they are sent
};

struct ResultadoEnvio {
    bool ok = false;
    QString erro; // with the server's reason when it gave one
};

class SmtpClient {
public:
    explicit SmtpClient(ConfiguracaoSmtp configuracao) : cfg_(std::move(configuracao)) {}

    // Builds and sends the message; returns when the server has accepted or
    // refused it.
    ResultadoEnvio enviar(const MensagemEmail& mensagem) const;
    // Sends a message already built by montar().
    ResultadoEnvio transmitir(const QString& remetente, const QStringList& destinatarios,
                              const QByteArray& dados) const;

    // The message as it goes on the wire (CRLF lines); empty with `erro` set
    // when an address or the subject is not acceptable.
    static QByteArray montar(const MensagemEmail& mensagem, QString* erro);
    // Reads the files of `arquivos` as attachments, in order; false with the
    // file named in `erro` when one cannot be read.
    static bool lerAnexos(const QStringList& arquivos, QList<AnexoEmail>* anexos, QString* erro);

    // Addresses of a field split at ';', ',' and '|', blanks trimmed, empty
    // parts dropped.
    static QStringList separarEnderecos(const QString& texto);
    // Empty when the address is acceptable; otherwise the reason.
    static QString validarEndereco(const QString& endereco);
    // A header text in RFC 2047 (UTF-8, base64 words) when it is not plain ASCII.
    static QByteArray codificarCabecalho(const QString& texto);

    const ConfiguracaoSmtp& configuracao() const { return cfg_; }

private:
    ConfiguracaoSmtp cfg_;
};

// Sends in a thread of its own and reports the outcome on the thread that
// created it (the UI thread) through concluido(). The message is built and
// its attachments read before the thread starts, so files may go at once.
class EnvioEmSegundoPlano : public QObject {
    Q_OBJECT
public:
    // nullptr with `erro` set when the message cannot be built; nothing is sent then.
    static EnvioEmSegundoPlano* iniciar(const ConfiguracaoSmtp& cfg, const MensagemEmail& mensagem,
                                        QObject* pai, QString* erro);
    ~EnvioEmSegundoPlano() override;
    bool emAndamento() const;
    // Waits for the thread (the program's end, tests).
    void aguardar();

signals:
    void concluido(bool ok, const QString& erro);

private:
    explicit EnvioEmSegundoPlano(QObject* pai) : QObject(pai) {}
    QThread* thread_ = nullptr;
};

} // namespace telvara
