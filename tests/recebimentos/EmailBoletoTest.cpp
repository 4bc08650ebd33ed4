/*
 * Sends boletos by e-mail from the desk's invoiced list and copies their PIX codes, checking the
 * database, the dialogs shown, the clipboard and what a loopback SMTP server received. The fixture
 * sets up a billing account, a customer address and one unpaid instalment, then points the mail
 * settings at the server it has just started. A test queues the answers and texts for the coming
 * dialogs in msg, picks a menu entry through acao(), and waits with esperarEnvioBoleto() before it
 * reads the mail. The queues must be filled before the menu entry is chosen, because the dialogs
 * consume them while the action runs.
 */
#include "BalcaoDeTeste.h"

#include "core/BancoDados.h"
#include "core/Configuracao.h"
#include "mail/SmtpClient.h"
#include "receivables/TfrmRecebimentos.h"
#include "screens/base/Grade.h"
#include "tests/support/Entrada.h"
#include "tests/support/LeituraPdf.h"
#include "tests/support/MensagensTeste.h"
#include "tests/support/ServidorSmtp.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace telvara;
using namespace telvara::receber;
using namespace telvara::teste;

namespace {

// "ENVIAR BOLETO POR E-MAIL" and "CHAVE COPIA E COLA DO BOLETO" on the
// desk's invoiced list, against a real SMTP server on loopback.
class EmailBoletoTest : public BalcaoTeste {
protected:
    // The clock is fixed at 11:20 on kHojeBalcao so that processing dates can be compared as
    // literals. The database rows come before the screen is opened by each test, and the server
    // starts before its port is written to cadparametos, since the port is known only at run time.
    void SetUp() override {
        BalcaoTeste::SetUp();
        TfrmRecebimentos::Agora = [] { return QDateTime(kHojeBalcao, QTime(11, 20)); };
        executarSql("INSERT INTO cadbanco (codbanco, banco, numbanco, agencia, DigitoAgencia, contacorrente, DigConta,"
                    " numbancoCob, Convennio, Carteira, Especie, NossoNumAtual, TaxaJuros, Multa, mensagem01) VALUES"
                    " (3, 'BANCO DO BRASIL', '001', '1234', 'X', '12345', '7', '1', '3128557', '17', 'DS', '1500', 2, 5,"
                    " 'JUROS DE 2% AO MES')");
        executarSql("INSERT INTO cadempresa (codempresa, razaosocial, fantasia, cnpj) VALUES"
                    " (1, 'AGUIA BOMBAS LTDA', 'ÁGUIA BOMBAS', '11.222.333/0001-81')");
        executarSql("UPDATE cadcliente SET email = 'financeiro@alfa.com.br' WHERE codcli = 1");
        // Instalment 2/3 of order 90 starts without a boleto: boleto(901) reads "0|-" until one is
        // generated. Its value and due date reappear in the digit line that the PDF tests look
        // for.
        inserir(ReceberTeste{.codrec = 901, .numped = 90, .pedidosCR = "90", .vencimento = QDate(2026, 1, 28),
                             .valor = "250.00", .parcela = "2/3"});
        srv = std::make_unique<ServidorSmtp>(ServidorSmtp::Starttls, QStringLiteral("conta"), QStringLiteral("s3nha"));
        // A fatal failure here skips the test body, so no test runs against settings that name a
        // port nobody listens on.
        ASSERT_GT(srv->porta(), 0);
        executarSql("INSERT INTO cadparametos (codfilial, SMTPMail, PortaEmail, UsernameEmail, PasswordEmail, SSLEmail,"
                    " TLSEmail, FromEmail) VALUES (1, '127.0.0.1', ?, 'conta', 's3nha', 'N', 'S', 'cobranca@aguia.com.br')",
                    {QString::number(srv->porta())});
        // The server's own certificate is registered as the CA for mail, so the client has
        // something to check the STARTTLS handshake against.
        Configuracao::definir(QStringLiteral("CertificadoCAEmail"), srv->certificado());
    }
    void TearDown() override {
        // Agora is static and outlives the fixture, so the real clock has to be put back or later
        // tests would inherit the fixed one.
        TfrmRecebimentos::Agora = [] { return QDateTime::currentDateTime(); };
        srv.reset();
        BalcaoTeste::TearDown();
    }
    // The row is clicked first because the menu entry works on the selected receivable, not on a
    // code passed to it.
    void acao(TfrmRecebimentos* t, qint64 codrec, const QString& entrada) {
        clicarLinha(t->RzDBGrid2, linhaDe(t->qryFaturados, "codrec", codrec));
        escolherNoMenuDeContexto(t->RzDBGrid2, entrada);
    }
    // Packs the boleto state of one receivable into a single string. CONCAT_WS drops null
    // arguments together with their separator, so a null mensagem04 leaves two parts, as in "0|-",
    // while COALESCE keeps the place of a missing processing date.
    static QString boleto(qint64 codrec) {
        return valorUnico("SELECT CONCAT_WS('|', NossoNumero, COALESCE(dtprocessamento, '-'), mensagem04) FROM contasreceber"
                          " WHERE codrec = ?",
                          {codrec})
            .toString();
    }
    // Created anew for each test, so recebidas() counts only the mails of the running test.
    std::unique_ptr<ServidorSmtp> srv;
};

} // namespace

TEST_F(EmailBoletoTest, PrimeiroEnvioGeraOBoletoEOutroMantemONumero) {
    TfrmRecebimentos* t = abrir();
    msg->respostas = {Resposta::Sim};
    // Texts are used up in dialog order: the first goes to the message prompt, the second to the
    // address prompt. The question about generating the boleto takes its answer from respostas
    // instead.
    msg->textos = {QStringLiteral("Pagar até o dia"), QStringLiteral("financeiro@alfa.com.br; dono@alfa.com.br")};
    acao(t, 901, "ENVIAR BOLETO POR E-MAIL");
    EXPECT_EQ(msg->perguntas(), QStringList({"Deseja gerar o boleto?"}));
    ASSERT_EQ(msg->dialogos.size(), 3);
    EXPECT_EQ(msg->dialogos[1].titulo, "MINHA MENSAGEM");
    EXPECT_EQ(msg->dialogos[2].titulo, "Envio de E-mail");
    EXPECT_EQ(msg->dialogos[2].texto, "Emails do Cliente:");
    // Checked before waiting for the mail, which pins down that number, date and message are
    // stored without depending on the delivery. 1500 is the value NossoNumAtual held in SetUp.
    EXPECT_EQ(boleto(901), "1500|2026-01-31|Pagar ate o dia") << "processing date at once, accents off";
    esperarEnvioBoleto(t);
    EXPECT_EQ(msg->mensagens(), QStringList({"Boleto enviado por e-mail para financeiro@alfa.com.br, dono@alfa.com.br."}));
    EXPECT_EQ(msg->ultimo().icone, Icone::Informacao);

    const auto recebidas = srv->recebidas();
    ASSERT_EQ(recebidas.size(), 1);
    const QJsonObject j = recebidas[0];
    EXPECT_TRUE(j["tls"].toBool());
    EXPECT_EQ(j["assunto"].toString(), "Envio de Boleto por E-mail");
    // The addresses were typed with a semicolon between them and reach the header joined by a
    // comma and a space.
    EXPECT_EQ(j["para"].toString(), "financeiro@alfa.com.br, dono@alfa.com.br");
    EXPECT_TRUE(j["de"].toString().contains("<cobranca@aguia.com.br>")) << j["de"].toString().toStdString();
    EXPECT_EQ(j["cabecalhos"].toObject()["disposition-notification-to"].toString(), "<cobranca@aguia.com.br>");
    // Mail lines end in CRLF, so they are reduced to plain line feeds before the comparison, and
    // trimmed so that trailing blank lines do not matter.
    EXPECT_EQ(j["corpo"].toString().replace("\r\n", "\n").trimmed(),
              "Olá,\nAtenção, segue boleto bancário em anexo.\n\nImprimir e programar pagamento.");
    const QJsonArray anexos = j["anexos"].toArray();
    ASSERT_EQ(anexos.size(), 1);
    // The slash of "2/3" cannot stand in a file name and becomes a hyphen, while the text inside
    // the PDF keeps it.
    EXPECT_EQ(anexos[0]["nome"].toString(), "Boleto_90_2-3.pdf") << "numped | parcela";
    const QByteArray pdf = QByteArray::fromBase64(anexos[0]["base64"].toString().toLatin1());
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    QTemporaryDir pasta;
    QFile f(pasta.filePath("b.pdf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pdf);
    // Closing flushes the bytes to disk; textoDoPdf opens the file by name and could otherwise
    // read it incomplete.
    f.close();
    const QString texto = textoDoPdf(f.fileName(), false);
    EXPECT_TRUE(texto.contains("90 | 2/3")) << "the document number as the mail shows it";
    // The groups carry the fixture's data: bank 001, agreement 3128557, number 1500 padded to ten
    // digits and portfolio 17, with check digits in between. The last group is the due-date factor
    // 1340 for 2026-01-28 followed by 0000025000, which is 250,00 in cents.
    EXPECT_TRUE(texto.contains("00190.00009 03128.557000 00001.500172 9 13400000025000")) << texto.toStdString();

    // Mailed again: no question, the same number.
    msg->dialogos.clear();
    // One text is enough this time, because a receivable that already has its number goes straight
    // to the address prompt.
    msg->textos = {QStringLiteral("financeiro@alfa.com.br")};
    acao(t, 901, "ENVIAR BOLETO POR E-MAIL");
    EXPECT_EQ(msg->perguntas(), QStringList());
    esperarEnvioBoleto(t);
    EXPECT_EQ(boleto(901), "1500|2026-01-31|Pagar ate o dia");
    // The counter moved from 1500 to 1501 with the first mail and must not move again with the
    // second, or each resend would use up a number.
    EXPECT_EQ(valorUnico("SELECT NossoNumAtual FROM cadbanco WHERE codbanco = 3").toString(), "1501");
    EXPECT_EQ(srv->recebidas().size(), 2);
}

TEST_F(EmailBoletoTest, PdfEnviadoSaiNoLayoutDaContaDeCobranca) {
    struct Caso {
        QString layout;          // cadbanco.LayoutImpBoleto
        // Texts that must appear in the PDF; together with naoTem they tell one layout from
        // another.
        QStringList tem;
        QStringList naoTem;
        // The count is the only thing here that separates layout 0 from layout 1, whose expected
        // and forbidden texts are the same.
        int valorCobrado;        // "(=) Valor Cobrado" boxes: two in the booklet (stub and slip)
    };
    const QList<Caso> casos = {
        {"0", {"RECIBO DO PAGADOR"}, {"FATURA", "COMPROVANTE DE ENTREGA"}, 1},
        {"1", {"RECIBO DO PAGADOR"}, {"FATURA", "COMPROVANTE DE ENTREGA"}, 2},
        {"2", {"FATURA", "Valor por extenso", "DUZENTOS E CINQUENTA REAIS"}, {"Itens do pedido"}, 1},
        {"4", {"COMPROVANTE DE ENTREGA", "RECIBO DO PAGADOR"}, {"Endereço de Entrega"}, 1},
        {"5", {"RECIBO DO PAGADOR", "Demonstrativo"}, {"FATURA"}, 1},
        {"6", {"COMPROVANTE DE ENTREGA", "Endereço de Entrega"}, {"FATURA"}, 1},
        {"7", {"FATURA", "Esta fatura: parcela 2/3"}, {"COMPROVANTE DE ENTREGA"}, 1},
        {"3", {"RECIBO DO PAGADOR"}, {"FATURA"}, 1}, // no such layout: the standard page
    };
    // With the number already set, no case asks to generate a boleto, and all of them print the
    // same digit line.
    executarSql("UPDATE contasreceber SET NossoNumero = '1500', dtprocessamento = '2026-01-30' WHERE codrec = 901");
    TfrmRecebimentos* t = abrir();
    QTemporaryDir pastaPdf;
    for (int i = 0; i < casos.size(); ++i) {
        const Caso& c = casos.at(i);
        SCOPED_TRACE(c.layout.toStdString());
        // The screen stays open through the loop, so the layout has to be read from the account at
        // each send and not kept from when the screen was opened.
        executarSql("UPDATE cadbanco SET LayoutImpBoleto = ? WHERE codbanco = 3", {c.layout});
        msg->dialogos.clear();
        msg->textos = {QStringLiteral("financeiro@alfa.com.br")};
        acao(t, 901, "ENVIAR BOLETO POR E-MAIL");
        esperarEnvioBoleto(t);
        const auto recebidas = srv->recebidas();
        // The server keeps the mails of earlier cases, so case i must find i + 1 of them, and the
        // newest is the last. A fatal failure ends the whole test, since the later counts would be
        // off as well.
        ASSERT_EQ(recebidas.size(), i + 1);
        const QJsonArray anexos = recebidas.last()["anexos"].toArray();
        ASSERT_EQ(anexos.size(), 1);
        QFile f(pastaPdf.filePath(QStringLiteral("b%1.pdf").arg(i)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromBase64(anexos[0]["base64"].toString().toLatin1()));
        f.close();
        const QString texto = textoDoPdf(f.fileName(), false);
        // The slip, whatever the layout.
        EXPECT_TRUE(texto.contains("00190.00009 03128.557000 00001.500172 9 13400000025000"));
        for (const QString& x : c.tem) EXPECT_TRUE(texto.contains(x)) << x.toStdString();
        for (const QString& x : c.naoTem) EXPECT_FALSE(texto.contains(x)) << x.toStdString();
        EXPECT_EQ(texto.count(QStringLiteral("(=) Valor Cobrado")), c.valorCobrado);
    }
}

TEST_F(EmailBoletoTest, CancelarOuEnderecoRuimNaoEnvia) {
    struct Caso {
        const char* nome;
        // No value stands for a cancelled prompt, which is silent, unlike a confirmed text that
        // holds no address.
        std::optional<QString> digitado;
        QStringList mensagens;
    };
    // The text "  ; " splits into nothing but blanks, so it counts as no address at all. The CRLF
    // case is refused whole, because a line break inside an address would start a new header line
    // in the mail; the message shows the break as a single space.
    const QList<Caso> casos = {
        {"cancelado", std::nullopt, {}},
        {"vazio", QStringLiteral("  ; "), {"Informe ao menos um e-mail do cliente."}},
        {"quebra de linha", QStringLiteral("financeiro@alfa.com.br\r\nBcc: x@y.z"),
         {"O endereço \"financeiro@alfa.com.br Bcc: x@y.z\" contém quebra de linha."}},
        {"sem arroba", QStringLiteral("financeiro"), {"Endereço de e-mail inválido: \"financeiro\"."}},
    };
    executarSql("UPDATE contasreceber SET NossoNumero = '1500', dtprocessamento = '2026-01-30' WHERE codrec = 901");
    TfrmRecebimentos* t = abrir();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        msg->dialogos.clear();
        msg->textos = {c.digitado};
        acao(t, 901, "ENVIAR BOLETO POR E-MAIL");
        EXPECT_EQ(msg->mensagens(), c.mensagens);
        // No sending was started, so the check on the server after the loop needs no waiting.
        EXPECT_EQ(t->envioBoletoEmAndamento(), nullptr);
    }
    EXPECT_TRUE(srv->recebidas().isEmpty());
}

TEST_F(EmailBoletoTest, RecusasEFalhaDoServidor) {
    struct Caso {
        const char* nome;
        // Statement that creates the condition for the refusal; "DO 0" changes nothing and serves
        // the case where only the answer No matters.
        const char* antes;
        std::deque<Resposta> respostas;
        QString mensagem;
        QString boleto;
    };
    const QList<Caso> casos = {
        {"não é boleto", "UPDATE contasreceber SET moedaorig = 2", {}, "Essa parcela não é boleto", "0|-"},
        {"sem conta de cobrança", "UPDATE cadbanco SET numbancoCob = '0' WHERE codbanco = 3", {},
         "Banco Emissão DUPLICATA não informado no sistema", "0|-"},
        {"não gera", "DO 0", {Resposta::Nao}, QString(), "0|-"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executarSql(c.antes);
        // The screen is opened after the statement has run, so that its list is loaded from the
        // changed rows.
        TfrmRecebimentos* t = abrir();
        msg->dialogos.clear();
        msg->respostas = c.respostas;
        acao(t, 901, "ENVIAR BOLETO POR E-MAIL");
        EXPECT_EQ(msg->mensagens(), c.mensagem.isEmpty() ? QStringList() : QStringList({c.mensagem}));
        EXPECT_EQ(boleto(901), c.boleto);
        // Destroys the screen before the next case opens its own, and the two updates below undo
        // whichever condition this case had set.
        delete frmRecebimentos.data();
        executarSql("UPDATE contasreceber SET moedaorig = 3");
        executarSql("UPDATE cadbanco SET numbancoCob = '1' WHERE codbanco = 3");
    }
    // The server refuses the recipient: the user is told why.
    TfrmRecebimentos* t = abrir();
    msg->dialogos.clear();
    msg->respostas = {Resposta::Sim};
    // The address is well formed, so it passes the checks made before sending, and the refusal
    // comes from the server during delivery.
    msg->textos = {QString(), QStringLiteral("recusa@x.com")};
    acao(t, 901, "ENVIAR BOLETO POR E-MAIL");
    esperarEnvioBoleto(t);
    ASSERT_EQ(msg->mensagens().size(), 1);
    EXPECT_TRUE(msg->mensagens()[0].startsWith("O boleto não foi enviado por e-mail.\n")) << msg->mensagens()[0].toStdString();
    // The 550 comes from the SMTP reply, which shows that the server's reason is passed on below
    // the fixed first line.
    EXPECT_TRUE(msg->mensagens()[0].contains("550")) << msg->mensagens()[0].toStdString();
    EXPECT_EQ(msg->ultimo().icone, Icone::Erro);
    EXPECT_TRUE(srv->recebidas().isEmpty());
}

TEST_F(EmailBoletoTest, CopiaECola) {
    // Order 95: three boletos, two registered (with their PIX code), and a
    // cancelled one whose code must not go out.
    inserir(ReceberTeste{.codrec = 951, .numped = 95, .pedidosCR = "95", .vencimento = QDate(2026, 1, 28),
                         .valor = "1234.56", .parcela = "1/3"});
    inserir(ReceberTeste{.codrec = 952, .numped = 95, .pedidosCR = "95", .vencimento = QDate(2026, 1, 22),
                         .valor = "100.00", .parcela = "2/3"});
    inserir(ReceberTeste{.codrec = 953, .numped = 95, .pedidosCR = "95", .vencimento = QDate(2026, 1, 25),
                         .valor = "50.00", .parcela = "3/3"});
    inserir(ReceberTeste{.codrec = 954, .numped = 95, .pedidosCR = "95", .vencimento = QDate(2026, 1, 20),
                         .valor = "70.00", .parcela = "3/3", .cancelamento = QDate(2026, 1, 21)});
    executarSql("UPDATE contasreceber SET QrCode = CONCAT('PIX', codrec) WHERE codrec IN (951, 952, 954)");
    TfrmRecebimentos* t = abrir();
    QApplication::clipboard()->setText(QStringLiteral("antes"));
    // The click is on 953, which has no code itself; the action still gathers the codes of the
    // whole order.
    acao(t, 953, "CHAVE COPIA E COLA DO BOLETO");
    EXPECT_EQ(msg->mensagens(), QStringList({"Código copiado com sucesso!!!"}));
    const QStringList linhas = QApplication::clipboard()->text().split(u'\n');
    // Two blocks of six lines, with 953 left out for having no code and 954 for being cancelled.
    // 952 comes first although its codrec is higher, as it falls due on 22/01 and 951 on 28/01.
    EXPECT_EQ(linhas, QStringList({"*Código Copia e Cola:*", "PIX952", "   ", "*Valor:* 100,00", "*Vencimento:* 22/01/2026",
                                   "   ", "*Código Copia e Cola:*", "PIX951", "   ", "*Valor:* 1.234,56",
                                   "*Vencimento:* 28/01/2026", "   "}));

    msg->dialogos.clear();
    acao(t, 901, "CHAVE COPIA E COLA DO BOLETO");
    EXPECT_EQ(msg->mensagens(), QStringList({"Código inexistente"}));
    // The clipboard still held the codes of order 95, so it has to be emptied, or they could be
    // pasted as if they belonged to order 90.
    EXPECT_EQ(QApplication::clipboard()->text(), QString());
}
