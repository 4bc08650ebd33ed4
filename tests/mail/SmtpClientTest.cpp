// SmtpClient end to end against a real SMTP server on loopback: plain,
// STARTTLS and implicit TLS with a self-signed certificate; the received
// message is read back with Python's e-mail parser.
#include "mail/SmtpClient.h"
#include "tests/support/ServidorSmtp.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Parametros.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::teste;

namespace {

// A value that is not an array gives an empty list, so a missing field shows up as a failed
// comparison.
QStringList lista(const QJsonValue& v) {
    QStringList r;
    for (const auto& x : v.toArray()) r << x.toString();
    return r;
}

// Random bytes after the signature bring in zeros, bare line ends and values above 127, which
// survive a mail message only if the attachment is encoded properly. The header alone has 9 bytes,
// so a smaller size still returns 9.
QByteArray pdfFalso(int tamanho) {
    QByteArray b("%PDF-1.4\n");
    while (b.size() < tamanho) b += char(QRandomGenerator::global()->bounded(256));
    return b;
}

// Sets neither login nor certificate file. A test that needs them adds them, and the untrusted
// certificate test depends on their absence.
ConfiguracaoSmtp configuracao(const ServidorSmtp& s, SegurancaSmtp seg) {
    ConfiguracaoSmtp c;
    c.servidor = QStringLiteral("127.0.0.1");
    c.porta = s.porta();
    c.seguranca = seg;
    c.tempoLimiteSegundos = 20;
    return c;
}

// A valid message that tests alter one field at a time. The accents in the sender's name, subject
// and body mean that none of the three can travel as plain ASCII.
MensagemEmail mensagemBasica() {
    MensagemEmail m;
    m.remetente = QStringLiteral("vendas@empresa.com.br");
    m.nomeRemetente = QStringLiteral("joao - POSTO ÁGUIA");
    m.para = {QStringLiteral("cliente@exemplo.com")};
    m.assunto = QStringLiteral("RELATÓRIO DE VENDAS");
    m.corpo = QStringLiteral("Olá\n \nSegue anexo relatório.");
    return m;
}

class SmtpClientTest : public TesteSemBanco {};

TEST_F(SmtpClientTest, MensagemCompletaChegaComoFoiMontada) {
    ServidorSmtp srv(ServidorSmtp::Plain);
    // Stops here if the server did not start; otherwise each later check would fail for a
    // misleading reason.
    ASSERT_GT(srv.porta(), 0);
    MensagemEmail m = mensagemBasica();
    m.para = {QStringLiteral("a@exemplo.com"), QStringLiteral("b@exemplo.com")};
    m.copia = {QStringLiteral("copia@exemplo.com")};
    m.copiaOculta = {QStringLiteral("oculta@exemplo.com")};
    m.responderPara = QStringLiteral("contato@empresa.com.br");
    // Long and accented, so the header has to be both encoded and folded, and must still read back
    // as one unbroken line.
    m.assunto = QStringLiteral("RELATÓRIO DE VENDAS – março/2026 — com um assunto bem comprido para dobrar a linha");
    m.prioridadeAlta = true;
    m.confirmacaoLeitura = true;
    // In SMTP a line holding only a dot ends the message, and a sender doubles a leading dot so
    // that the receiver can remove one. Without that the body would be cut at the lone dot, and
    // ..linha would arrive with one dot fewer.
    m.corpo = QStringLiteral("Olá\n \n \nSegue anexo relatório solicitado em anexo no formato PDF.\nAção ç ã õ\n.\n..linha com ponto");
    // 150000 bytes become 200000 base64 characters, which takes the attachment well beyond a
    // single line or a small buffer.
    const QByteArray pdf = pdfFalso(150000);
    const QByteArray txt("segundo anexo\r\n");
    // No type is given for either file, so the application/pdf checked below has to be worked out
    // by the client.
    m.anexos = {AnexoEmail{QStringLiteral("RELATÓRIO DE VENDAS.pdf"), pdf, {}},
                AnexoEmail{QStringLiteral("notas.txt"), txt, {}}};

    const ResultadoEnvio r = SmtpClient(configuracao(srv, SegurancaSmtp::Nenhuma)).enviar(m);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    const auto recebidas = srv.recebidas();
    ASSERT_EQ(recebidas.size(), 1);
    const QJsonObject j = recebidas[0];
    EXPECT_EQ(j["mail_from"].toString(), QStringLiteral("vendas@empresa.com.br"));
    // The envelope carries the three kinds of recipient, in the order para, copia, copiaOculta.
    // The blind copy is delivered through it alone.
    EXPECT_EQ(lista(j["rcpt_tos"]), (QStringList{"a@exemplo.com", "b@exemplo.com", "copia@exemplo.com",
                                                  "oculta@exemplo.com"}));
    EXPECT_EQ(j["assunto"].toString(), m.assunto);
    EXPECT_TRUE(j["de"].toString().contains(QStringLiteral("joao - POSTO ÁGUIA")));
    EXPECT_TRUE(j["de"].toString().contains(QStringLiteral("<vendas@empresa.com.br>")));
    EXPECT_EQ(j["para"].toString(), QStringLiteral("a@exemplo.com, b@exemplo.com"));
    EXPECT_EQ(j["cc"].toString(), QStringLiteral("copia@exemplo.com"));
    EXPECT_EQ(j["bcc"].toString(), QString()) << "blind copies stay out of the headers";
    // The raw text is searched too, because an empty bcc field only proves that the header is
    // absent.
    EXPECT_FALSE(srv.bruta(1).contains("oculta@")) << "not anywhere in the message";
    EXPECT_EQ(j["responder"].toString(), QStringLiteral("contato@empresa.com.br"));
    const QJsonObject h = j["cabecalhos"].toObject();
    EXPECT_TRUE(h["x-priority"].toString().startsWith(u'1'));
    // The reading receipt goes to the sender, even though answers are directed to a different
    // address.
    EXPECT_EQ(h["disposition-notification-to"].toString(), QStringLiteral("<vendas@empresa.com.br>"));
    EXPECT_FALSE(h["message-id"].toString().isEmpty());
    EXPECT_FALSE(h["date"].toString().isEmpty());
    QString corpo = j["corpo"].toString();
    // Mail lines end in CRLF, while the body was written with LF. The trim below drops a line end
    // added at the close of the message.
    corpo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(corpo.trimmed(), m.corpo);
    EXPECT_EQ(j["charset_corpo"].toString().toLower(), QStringLiteral("utf-8"));

    const QJsonArray anexos = j["anexos"].toArray();
    ASSERT_EQ(anexos.size(), 2);
    EXPECT_EQ(anexos[0]["nome"].toString(), QStringLiteral("RELATÓRIO DE VENDAS.pdf"));
    EXPECT_EQ(anexos[0]["tipo"].toString(), QStringLiteral("application/pdf"));
    // Compared byte for byte, so a single altered line end inside the random data would fail.
    EXPECT_EQ(QByteArray::fromBase64(anexos[0]["base64"].toString().toLatin1()), pdf);
    EXPECT_EQ(anexos[1]["nome"].toString(), QStringLiteral("notas.txt"));
    EXPECT_EQ(QByteArray::fromBase64(anexos[1]["base64"].toString().toLatin1()), txt);
}

TEST_F(SmtpClientTest, StarttlsComLoginECertificadoConfiado) {
    ServidorSmtp srv(ServidorSmtp::Starttls, QStringLiteral("conta"), QStringLiteral("s3nha"));
    ASSERT_GT(srv.porta(), 0);
    ConfiguracaoSmtp c = configuracao(srv, SegurancaSmtp::Starttls);
    c.usuario = QStringLiteral("conta");
    c.senha = QStringLiteral("s3nha");
    // A self-signed certificate is its own issuer, so naming it as the authority file is what lets
    // the verification succeed.
    c.arquivoCa = srv.certificado();
    const ResultadoEnvio r = SmtpClient(c).enviar(mensagemBasica());
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    ASSERT_EQ(srv.recebidas().size(), 1);
    // The server's own record of the session, which shows that the upgrade took place before the
    // message was handed over.
    EXPECT_TRUE(srv.recebidas()[0]["tls"].toBool());
    EXPECT_EQ(srv.recebidas()[0]["assunto"].toString(), QStringLiteral("RELATÓRIO DE VENDAS"));

    // A wrong password: the server's refusal, nothing delivered.
    c.senha = QStringLiteral("errada");
    const ResultadoEnvio e = SmtpClient(c).enviar(mensagemBasica());
    EXPECT_FALSE(e.ok);
    // 535 is the SMTP reply for rejected credentials; the user has to see the server's reason and
    // not just a general failure.
    EXPECT_TRUE(e.erro.contains(QStringLiteral("535"))) << "[" << e.erro.toStdString() << "]";
    EXPECT_FALSE(e.erro.contains(QStringLiteral("errada"))) << "the password is never shown";
    // Still the one message from the successful sending above.
    EXPECT_EQ(srv.recebidas().size(), 1);
}

TEST_F(SmtpClientTest, TlsImplicitoComCertificadoConfiado) {
    ServidorSmtp srv(ServidorSmtp::Tls);
    ASSERT_GT(srv.porta(), 0);
    // Here TLS starts with the connection itself, with no plain greeting and no STARTTLS command
    // first.
    ConfiguracaoSmtp c = configuracao(srv, SegurancaSmtp::TlsImplicito);
    c.arquivoCa = srv.certificado();
    const ResultadoEnvio r = SmtpClient(c).enviar(mensagemBasica());
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    ASSERT_EQ(srv.recebidas().size(), 1);
    EXPECT_TRUE(srv.recebidas()[0]["tls"].toBool());
}

TEST_F(SmtpClientTest, CertificadoNaoConfiadoNaoEnviaNemCaiParaTextoAberto) {
    for (auto [modo, seg] : {std::pair{ServidorSmtp::Tls, SegurancaSmtp::TlsImplicito},
                             std::pair{ServidorSmtp::Starttls, SegurancaSmtp::Starttls}}) {
        ServidorSmtp srv(modo);
        ASSERT_GT(srv.porta(), 0);
        // The configuration names no authority file, so the self-signed certificate cannot be
        // verified in either mode.
        const ResultadoEnvio r = SmtpClient(configuracao(srv, seg)).enviar(mensagemBasica());
        EXPECT_FALSE(r.ok);
        // The wording comes from the TLS library and varies, so either word is enough.
        EXPECT_TRUE(r.erro.contains(QStringLiteral("certificate"), Qt::CaseInsensitive) ||
                    r.erro.contains(QStringLiteral("SSL"), Qt::CaseInsensitive))
            << r.erro.toStdString();
        // The failed verification must end the attempt; a retry in plain text would show up here
        // as a received message.
        EXPECT_TRUE(srv.recebidas().isEmpty());
    }
}

TEST_F(SmtpClientTest, ServidorQueExigeStarttlsRecusaTextoAbertoComMotivo) {
    ServidorSmtp srv(ServidorSmtp::Starttls);
    ASSERT_GT(srv.porta(), 0);
    const ResultadoEnvio r = SmtpClient(configuracao(srv, SegurancaSmtp::Nenhuma)).enviar(mensagemBasica());
    EXPECT_FALSE(r.ok);
    // 530 is the server's reply when STARTTLS has to be issued first.
    EXPECT_TRUE(r.erro.contains(QStringLiteral("530"))) << r.erro.toStdString();
    EXPECT_TRUE(srv.recebidas().isEmpty());
}

TEST_F(SmtpClientTest, DestinatarioRecusadoTrazOMotivoDoServidor) {
    ServidorSmtp srv(ServidorSmtp::Plain);
    MensagemEmail m = mensagemBasica();
    // One good and one refused recipient: the whole sending fails, and the good address gets
    // nothing either, so a retry does not deliver twice.
    m.para = {QStringLiteral("bom@exemplo.com"), QStringLiteral("recusa@exemplo.com")};
    const ResultadoEnvio r = SmtpClient(configuracao(srv, SegurancaSmtp::Nenhuma)).enviar(m);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.erro.contains(QStringLiteral("550 5.1.1 Caixa postal inexistente"))) << r.erro.toStdString();
    EXPECT_TRUE(srv.recebidas().isEmpty());
}

TEST_F(SmtpClientTest, ServidorInexistenteEFalhaNaoSucesso) {
    ConfiguracaoSmtp c;
    c.servidor = QStringLiteral("127.0.0.1");
    c.porta = 1; // nothing listens there
    c.seguranca = SegurancaSmtp::Nenhuma;
    const ResultadoEnvio r = SmtpClient(c).enviar(mensagemBasica());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.erro.startsWith(QStringLiteral("O e-mail não foi enviado."))) << r.erro.toStdString();
    // A malformed host name, with a semicolon and a blank in it, must also come back as an
    // ordinary failure.
    c.servidor = QStringLiteral("host;rm -rf");
    EXPECT_FALSE(SmtpClient(c).enviar(mensagemBasica()).ok);
}

// mudar spoils one field of a valid message, and trecho is a piece of the error text expected for
// it. The lambdas in the table capture nothing, which is what allows them to convert to a plain
// function pointer.
struct CasoInvalido {
    const char* nome;
    void (*mudar)(MensagemEmail&);
    const char* trecho;
};

// GoogleTest finds this by argument lookup and prints the case name where it would otherwise dump
// the bytes of the struct.
void PrintTo(const CasoInvalido& c, std::ostream* os) { *os << c.nome; }

class MensagemInvalida : public ::testing::TestWithParam<CasoInvalido> {};

TEST_P(MensagemInvalida, RecusadaAntesDeQualquerEnvio) {
    // A working server is running on purpose: if it received nothing, the message was refused
    // beforehand and not merely undeliverable.
    ServidorSmtp srv(ServidorSmtp::Plain);
    MensagemEmail m = mensagemBasica();
    GetParam().mudar(m);
    const ResultadoEnvio r = SmtpClient(configuracao(srv, SegurancaSmtp::Nenhuma)).enviar(m);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.erro.contains(QString::fromUtf8(GetParam().trecho))) << r.erro.toStdString();
    EXPECT_TRUE(srv.recebidas().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, MensagemInvalida,
    ::testing::Values(
        CasoInvalido{"para_sem_arroba", [](MensagemEmail& m) { m.para = {"cliente.exemplo.com"}; }, "inválido"},
        CasoInvalido{"para_com_cr_lf",
                     [](MensagemEmail& m) { m.para = {"a@b.com\r\nRCPT TO:<x@y.com>"}; }, "quebra de linha"},
        CasoInvalido{"copia_com_lf", [](MensagemEmail& m) { m.copia = {"a@b.com\nBcc: x@y.com"}; }, "quebra"},
        CasoInvalido{"oculta_sem_arroba", [](MensagemEmail& m) { m.copiaOculta = {"ninguem"}; }, "inválido"},
        CasoInvalido{"assunto_com_quebra",
                     [](MensagemEmail& m) { m.assunto = "Oi\r\nBcc: vitima@x.com"; }, "assunto"},
        CasoInvalido{"remetente_vazio", [](MensagemEmail& m) { m.remetente.clear(); }, "Remetente"},
        CasoInvalido{"sem_destinatario", [](MensagemEmail& m) { m.para.clear(); }, "destinatário"},
        CasoInvalido{"responder_invalido", [](MensagemEmail& m) { m.responderPara = "x y@z"; }, "Responder"}),
    NomeDoCaso());

// Blanks around an address are trimmed and empty pieces dropped, so the closing ;; adds nothing.
// validarEndereco returns the error text, and an empty text means that the address is valid.
TEST(Enderecos, SeparadosPorPontoEVirgulaVirgulaOuBarra) {
    EXPECT_EQ(SmtpClient::separarEnderecos(QStringLiteral(" a@x.com; b@y.com ,c@z.com|d@w.com;; ")),
              (QStringList{"a@x.com", "b@y.com", "c@z.com", "d@w.com"}));
    EXPECT_EQ(SmtpClient::separarEnderecos(QStringLiteral("   ")), QStringList());
    EXPECT_TRUE(SmtpClient::validarEndereco(QStringLiteral("nome.sobrenome+tag@empresa.com.br")).isEmpty());
    EXPECT_FALSE(SmtpClient::validarEndereco(QStringLiteral("a@@b")).isEmpty());
    EXPECT_FALSE(SmtpClient::validarEndereco(QStringLiteral("@b.com")).isEmpty());
    EXPECT_FALSE(SmtpClient::validarEndereco(QStringLiteral("a@")).isEmpty());
    // Only the bare address is accepted; the form with a display name is refused.
    EXPECT_FALSE(SmtpClient::validarEndereco(QStringLiteral("a <b@c.com>")).isEmpty());
}

TEST_F(SmtpClientTest, CorpoEmIso88591QuandoPedido) {
    ServidorSmtp srv(ServidorSmtp::Plain);
    MensagemEmail m = mensagemBasica();
    m.charset = QStringLiteral("ISO-8859-1");
    // Each of these letters exists in ISO-8859-1. The parser decodes by the declared charset, so
    // equal text means that the label and the bytes agree.
    m.corpo = QStringLiteral("Atenção: preço à vista");
    ASSERT_TRUE(SmtpClient(configuracao(srv, SegurancaSmtp::Nenhuma)).enviar(m).ok);
    // value(0) gives an empty object when nothing arrived, so the test fails on the comparison and
    // does not index past the end.
    const QJsonObject j = srv.recebidas().value(0);
    EXPECT_EQ(j["charset_corpo"].toString().toLower(), QStringLiteral("iso-8859-1"));
    EXPECT_EQ(j["corpo"].toString().trimmed(), m.corpo);
}

TEST_F(SmtpClientTest, EnvioEmSegundoPlanoRelataSucessoEFalhaNaThreadDaTela) {
    ServidorSmtp srv(ServidorSmtp::Plain);
    for (bool deveFalhar : {false, true}) {
        MensagemEmail m = mensagemBasica();
        if (deveFalhar) m.para = {QStringLiteral("recusa@exemplo.com")};
        m.anexos = {AnexoEmail{QStringLiteral("r.pdf"), pdfFalso(1000), {}}};
        QString erro;
        auto* envio = EnvioEmSegundoPlano::iniciar(configuracao(srv, SegurancaSmtp::Nenhuma), m, nullptr, &erro);
        ASSERT_TRUE(envio) << erro.toStdString();
        // Starts as the wrong answer, so a callback that never ran cannot pass.
        bool ok = !deveFalhar;
        QString motivo;
        QThread* threadDoSinal = nullptr;
        // Connected without a receiver object, so the lambda runs in whichever thread emits the
        // signal, and currentThread records that thread.
        QObject::connect(envio, &EnvioEmSegundoPlano::concluido, [&](bool o, const QString& e) {
            ok = o;
            motivo = e;
            threadDoSinal = QThread::currentThread();
        });
        // Watching only after iniciar misses nothing: the signal is expected in this thread, which
        // cannot deliver it before wait runs the event loop.
        QSignalSpy spy(envio, &EnvioEmSegundoPlano::concluido);
        ASSERT_TRUE(spy.wait(20000));
        EXPECT_EQ(threadDoSinal, QCoreApplication::instance()->thread());
        EXPECT_EQ(ok, !deveFalhar) << motivo.toStdString();
        if (deveFalhar) {
            EXPECT_TRUE(motivo.contains(QStringLiteral("550"))) << motivo.toStdString();
        }
        // iniciar was given no parent, so the object belongs to the test.
        delete envio;
    }
    // Only the first round delivered; the refused one left nothing on the server.
    EXPECT_EQ(srv.recebidas().size(), 1);

    QString erro;
    MensagemEmail ruim = mensagemBasica();
    ruim.para = {QStringLiteral("sem-arroba")};
    // An invalid message is refused at once with a null result and a reason, so the caller must
    // test the pointer before connecting to concluido.
    EXPECT_EQ(EnvioEmSegundoPlano::iniciar(configuracao(srv, SegurancaSmtp::Nenhuma), ruim, nullptr, &erro), nullptr);
    EXPECT_TRUE(erro.contains(QStringLiteral("inválido")));
}

TEST_F(SmtpClientTest, AnexoIlegivelENomeado) {
    QList<AnexoEmail> anexos;
    QString erro;
    EXPECT_FALSE(SmtpClient::lerAnexos({pasta.filePath(QStringLiteral("nao_existe.pdf"))}, &anexos, &erro));
    // With several attachments the user can tell which one failed only if the message names the
    // file.
    EXPECT_TRUE(erro.contains(QStringLiteral("nao_existe.pdf")));
}

} // namespace
