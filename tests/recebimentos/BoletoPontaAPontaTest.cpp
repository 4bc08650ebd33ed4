// A boleto's whole way from the desk, driven as the user does it: the first
// instalment issued with its online registration at the bank's stand-in and
// printed to PDF (its bars and PIX QR code read back from the file by a
// reader that is not ours), mailed to the customer; the second mailed and
// sent in a remittance (the registered one stays out of it); the bank's
// return file settles both; the control list shows every step.
#include "BalcaoDeTeste.h"

#include "boleto/CodigoBarras.h"
#include "core/AppPaths.h"
#include "core/BancoDados.h"
#include "core/Configuracao.h"
#include "mail/SmtpClient.h"
#include "printing/RelatorioBandas.h"
#include "receivables/TfrmControleDeBoletos.h"
#include "receivables/TfrmDetalhesBoleto.h"
#include "receivables/TfrmGeradorRemessa.h"
#include "receivables/TfrmRecebimentos.h"
#include "screens/base/Grade.h"
#include "tests/boleto/BancoDoBrasilTeste.h"
#include "tests/boleto/CnabTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/LeituraPdf.h"
#include "tests/support/Modais.h"
#include "tests/support/ServidorSmtp.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace telvara;
using namespace telvara::receber;
using namespace telvara::teste;

namespace {

// The 17-digit boleto numbers below start with this agreement code, followed by the boleto's own
// number in ten digits: 3128557 and 0000007001 give 31285570000007001. The cadbanco row repeats
// the code as text, so both have to change together.
const QString Convenio = QStringLiteral("3128557");
const QDate Vencimento1(2026, 1, 28), Vencimento2(2026, 1, 30);

// What a reader that is not ours (zbar) finds in a picture: "TYPE:data" lines.
QStringList lerSimbolos(const QString& imagem) {
    QProcess p;
    // The extra option makes zbar look for Interleaved 2 of 5, the barcode type of Brazilian
    // boletos.
    p.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("-Si25.enable"), imagem});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// The pictures of a PDF, each with a white margin around it (a scanner needs
// its quiet zone), as PNG files in the folder.
QStringList figurasDoPdf(const QString& pdf, const QString& pasta) {
    // pdfimages names its pictures fig-000.png and so on, and the pattern below picks up just
    // these. The results are saved with the prefix margem-, which keeps them out of a later
    // reading of the folder.
    rodarPrograma(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, pasta + QStringLiteral("/fig")});
    QStringList r;
    for (const QString& nome : QDir(pasta).entryList({QStringLiteral("fig-*.png")}, QDir::Files, QDir::Name)) {
        const QImage img = QImage(QDir(pasta).filePath(nome)).convertToFormat(QImage::Format_RGB32);
        // An eighth of the longer side plus 20 pixels: a picture of 400 x 80 gets m = 70 and
        // becomes 540 x 220.
        const int m = std::max(img.width(), img.height()) / 8 + 20;
        QImage comMargem(img.width() + 2 * m, img.height() + 2 * m, QImage::Format_RGB32);
        comMargem.fill(Qt::white);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) comMargem.setPixel(x + m, y + m, img.pixel(x, y));
        const QString saida = QDir(pasta).filePath(QStringLiteral("margem-") + nome);
        comMargem.save(saida);
        r << saida;
    }
    return r;
}

// Joins a bank server, a mail server and a PDF destination to the desk's fixture, so the test can
// follow what the program sends and prints from outside.
class BoletoPontaAPontaTest : public BalcaoTeste {
protected:
    void SetUp() override {
        BalcaoTeste::SetUp();
        ASSERT_TRUE(bb.servidor.ativo());
        bb.configurar();
        TfrmRecebimentos::Agora = [] { return QDateTime(kHojeBalcao, QTime(10, 5)); };
        TfrmControleDeBoletos::Hoje = [] { return kHojeBalcao; };
        executarSql("INSERT INTO cadempresa (codempresa, razaosocial, fantasia, cnpj) VALUES"
                    " (1, 'TELVARA SERVICOS LTDA', 'TELVARA', '11.222.333/0001-81')");
        // NossoNumAtual is where the numbering starts: the first boleto issued gets 7000 and the
        // second 7001, and the bank's answer, the remittance and the return file below rely on
        // these numbers.
        executarSql("INSERT INTO cadbanco (codbanco, banco, numbanco, agencia, DigitoAgencia, contacorrente, DigConta,"
                    " numbancoCob, Convennio, Carteira, Especie, NossoNumAtual, TaxaJuros, Multa, mensagem01) VALUES"
                    " (3, 'BANCO DO BRASIL', '001', '1234', 'X', '12345', '7', '1', '3128557', '17', 'DS', '7000', 2,"
                    " 5, 'NAO RECEBER APOS 30 DIAS')");
        executarSql("UPDATE cadcliente SET email = 'financeiro@alfa.com.br', endereco = 'RUA DAS BOMBAS',"
                    " numero = '10', bairro = 'CENTRO', cidade = 'SANTOS', uf = 'SP', cep = '11010-000' WHERE codcli = 1");
        // The order 950, invoiced in two instalments by boleto.
        inserir(ReceberTeste{.codrec = 951, .numped = 950, .pedidosCR = "950", .vencimento = Vencimento1,
                             .valor = "600.00", .parcela = "1/2"});
        inserir(ReceberTeste{.codrec = 952, .numped = 950, .pedidosCR = "950", .vencimento = Vencimento2,
                             .valor = "400.50", .parcela = "2/2"});
        smtp = std::make_unique<ServidorSmtp>(ServidorSmtp::Starttls, QStringLiteral("conta"), QStringLiteral("s3nha"));
        ASSERT_GT(smtp->porta(), 0);
        // The settings have to mirror the server created above: its port is known at run time,
        // STARTTLS goes with TLSEmail S and SSLEmail N, and user and password must be the same on
        // both sides.
        executarSql("INSERT INTO cadparametos (codfilial, SMTPMail, PortaEmail, UsernameEmail, PasswordEmail, SSLEmail,"
                    " TLSEmail, FromEmail) VALUES (1, '127.0.0.1', ?, 'conta', 's3nha', 'N', 'S', 'cobranca@telvara.com.br')",
                    {QString::number(smtp->porta())});
        Configuracao::definir(QStringLiteral("CertificadoCAEmail"), smtp->certificado());
        ASSERT_TRUE(saida.isValid());
        // Reports go to numbered PDF files, boleto1.pdf first because the counter is raised before
        // the name is built. The function captures the fixture, so TearDown must take it away
        // before the fixture is destroyed.
        RelatorioBandas::definirDestino([this](RelatorioBandas& r) {
            const QString pdf = saida.filePath(QStringLiteral("boleto%1.pdf").arg(++impressos));
            QString erro;
            EXPECT_TRUE(r.gravarPdf(pdf, &erro)) << erro.toStdString();
        });
    }
    void TearDown() override {
        RelatorioBandas::definirDestino({});
        TfrmRecebimentos::Agora = [] { return QDateTime::currentDateTime(); };
        TfrmControleDeBoletos::Hoje = [] { return QDate::currentDate(); };
        smtp.reset();
        BalcaoTeste::TearDown();
    }
    void acao(TfrmRecebimentos* t, qint64 codrec, const QString& entrada) {
        // The row is looked up by codrec at the moment of use, because the desk may have read its
        // list again since the last action and a fixed row number could point to another
        // instalment.
        clicarLinha(t->RzDBGrid2, linhaDe(t->qryFaturados, QStringLiteral("codrec"), codrec));
        escolherNoMenuDeContexto(t->RzDBGrid2, entrada);
    }
    // The control list's rows of the order: number, situation, processing and settlement dates.
    QStringList controle(TfrmControleDeBoletos* c) {
        QStringList r;
        // An empty date formats as an empty text, so an unsettled boleto ends with a blank, as in
        // "7000 EM ABERTO 31/01 ". The expected texts need that blank.
        for (int i = 0; i < c->qryBoletos->linhas(); ++i)
            r << QStringLiteral("%1 %2 %3 %4")
                     .arg(c->qryBoletos->valor(i, QStringLiteral("NossoNumero")).toString(),
                          c->qryBoletos->valor(i, QStringLiteral("situacao")).toString(),
                          c->qryBoletos->valor(i, QStringLiteral("dtprocessamento")).toDate().toString("dd/MM"),
                          c->qryBoletos->valor(i, QStringLiteral("cxencerrado")).toDate().toString("dd/MM"));
        return r;
    }
    // A new window is opened for each look, so the list is read from the database as it stands at
    // that moment. The search is by 950, the order, which brings up the boletos of both
    // instalments.
    QStringList verControle() {
        QStringList visto;
        TfrmControleDeBoletos c;
        c.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&c));
        c.edtPesquisa->setFocus();
        QTest::keyClicks(c.edtPesquisa, QStringLiteral("950"));
        return controle(&c);
    }

    BancoDoBrasilFalso bb;
    std::unique_ptr<ServidorSmtp> smtp;
    QTemporaryDir saida;
    int impressos = 0;
};

} // namespace

// The steps build on one another: the issue creates 7000, the e-mail of the second instalment
// creates 7001, the remittance takes what was not registered online and the return settles both.
// Where a failed step would make the later checks meaningless, an ASSERT ends the test.
TEST_F(BoletoPontaAPontaTest, EmissaoRegistradaEmailRemessaRetornoEControle) {
    // The amount is in cents, 60000 for 600,00. Barcode and PIX text are taken from this answer,
    // so the test can demand that the printed boleto carries what the bank returned.
    const QJsonObject resposta = respostaRegistroBB(Convenio, 7000, Vencimento1, 60000);
    const QString barras = resposta.value("codigoBarraNumerico").toString();
    const QString emv = resposta.value("qrCode").toObject().value("emv").toString();
    bb.aceitarRegistro(resposta);
    TfrmRecebimentos* t = abrir();

    // Issue: registered at the bank, printed to PDF.
    msg->respostas = {Resposta::Sim};
    // The empty text answers the input that comes with a first issue. The second instalment below
    // gets the same answer before its e-mail address, while the first, already issued by then,
    // needs the address alone.
    msg->textos = {QString()};
    acao(t, 951, QStringLiteral("IMPRIMIR BOLETO"));
    ASSERT_TRUE(msg->mensagens().isEmpty()) << msg->mensagens().join(" / ").toStdString();
    ASSERT_EQ(impressos, 1);
    EXPECT_EQ(bb.servidor.pedidos(CaminhoBoletos).size(), 1);
    const QString pdf = saida.filePath(QStringLiteral("boleto1.pdf"));
    EXPECT_TRUE(textoDoPdf(pdf, false).contains(boleto::linhaDigitavelFormatada(boleto::linhaDigitavel(barras))));
    QDir().mkpath(saida.filePath(QStringLiteral("figuras")));
    QStringList lidos;
    for (const QString& f : figurasDoPdf(pdf, saida.filePath(QStringLiteral("figuras")))) lidos += lerSimbolos(f);
    // The prefix is the symbol type that zbar writes before the data. Reading the symbols back
    // shows that they can be scanned, which the text check above cannot.
    EXPECT_TRUE(lidos.contains(QStringLiteral("I2/5:") + barras)) << lidos.join(" | ").toStdString();
    EXPECT_TRUE(lidos.contains(QStringLiteral("QR-Code:") + emv)) << lidos.join(" | ").toStdString();
    EXPECT_EQ(verControle(), QStringList{QStringLiteral("7000 EM ABERTO 31/01 ")});

    // E-mail of the registered boleto (no new call to the bank), then of the second instalment.
    msg->dialogos.clear();
    msg->textos = {QStringLiteral("financeiro@alfa.com.br")};
    acao(t, 951, QStringLiteral("ENVIAR BOLETO POR E-MAIL"));
    // The sending runs in the background, so its end is awaited before the desk is used for the
    // next e-mail.
    esperarEnvioBoleto(t);
    msg->respostas = {Resposta::Sim};
    msg->textos = {QString(), QStringLiteral("financeiro@alfa.com.br")};
    acao(t, 952, QStringLiteral("ENVIAR BOLETO POR E-MAIL"));
    esperarEnvioBoleto(t);
    EXPECT_EQ(msg->mensagens(), QStringList({QStringLiteral("Boleto enviado por e-mail para financeiro@alfa.com.br."),
                                             QStringLiteral("Boleto enviado por e-mail para financeiro@alfa.com.br.")}));
    // The count stays at 1: 951 was already registered, and sending 952 by e-mail issues it
    // without an online registration. That is what leaves it for the remittance.
    EXPECT_EQ(bb.servidor.pedidos(CaminhoBoletos).size(), 1);
    const QList<QJsonObject> emails = smtp->recebidas();
    ASSERT_EQ(emails.size(), 2);
    // The attachment is decoded and saved so that its text can be checked for the same payment
    // line as the printed PDF.
    const QByteArray anexo = QByteArray::fromBase64(
        emails[0]["anexos"].toArray().at(0).toObject()["base64"].toString().toLatin1());
    QFile arquivoAnexo(saida.filePath(QStringLiteral("anexo.pdf")));
    ASSERT_TRUE(arquivoAnexo.open(QIODevice::WriteOnly));
    arquivoAnexo.write(anexo);
    arquivoAnexo.close();
    EXPECT_TRUE(textoDoPdf(arquivoAnexo.fileName(), false)
                    .contains(boleto::linhaDigitavelFormatada(boleto::linhaDigitavel(barras))));
    EXPECT_EQ(verControle(), QStringList({QStringLiteral("7000 EM ABERTO 31/01 "), QStringLiteral("7001 EM ABERTO 31/01 ")}));

    // Remittance: only the boleto that was not registered online goes.
    {
        TfrmGeradorRemessa g;
        g.agora = [] { return QDateTime(kHojeBalcao, QTime(16, 0)); };
        g.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
        // If 951 were listed too, the bank would get a second registration of a title it already
        // has.
        ASSERT_EQ(g.qryLista->linhas(), 1);
        EXPECT_EQ(g.qryLista->valor(0, QStringLiteral("codrec")).toLongLong(), 952);
        msg->dialogos.clear();
        msg->respostas = {Resposta::Sim};
        clicar(g.btnGerar);
        const QStringList remessas =
            QDir(AppPaths::naPastaTrabalho(QStringLiteral("Remessa"))).entryList({QStringLiteral("*.rem")}, QDir::Files);
        ASSERT_EQ(remessas, QStringList{QStringLiteral("cb310101.rem")}) << msg->mensagens().join(" / ").toStdString();
        QFile rem(AppPaths::naPastaTrabalho(QStringLiteral("Remessa/cb310101.rem")));
        ASSERT_TRUE(rem.open(QIODevice::ReadOnly));
        const QList<QByteArray> linhas = rem.readAll().split('\n');
        int titulos = 0;
        // Lines that start with 7 are the title records. Their positions 64 to 80 hold the
        // 17-digit number, here the agreement code plus 0000007001.
        for (const QByteArray& l : linhas)
            if (l.startsWith('7')) {
                ++titulos;
                EXPECT_EQ(campo(l, 64, 80), "31285570000007001");
            }
        EXPECT_EQ(titulos, 1);
        EXPECT_EQ(g.qryLista->linhas(), 0);

        // The bank's return: both paid.
        QByteArray retorno = cabecalho400("1234", "00012345", "3128557") + "\r\n" +
                             detalhe400("31285570000007000", "06", "020226", 60000, 60210, 350, 2) + "\r\n" +
                             detalhe400("31285570000007001", "06", "030226", 40050, 40050, 350, 3) + "\r\n" +
                             trailer400(4) + "\r\n";
        // The first title is paid with 602,10, that is 2,10 above its 600,00, and the second with
        // its exact 400,50, so the vlliq checked below shows whether the paid or the original
        // amount was stored. The dates 020226 and 030226 are day, month and year, and come back as
        // cxencerrado.
        QFile ret(saida.filePath(QStringLiteral("retorno.ret")));
        ASSERT_TRUE(ret.open(QIODevice::WriteOnly));
        ret.write(retorno);
        ret.close();
        msg->dialogos.clear();
        msg->arquivos = {ret.fileName()};
        clicar(g.btnRetorno);
        ASSERT_EQ(msg->mensagens().size(), 1);
        EXPECT_TRUE(msg->mensagens().first().contains(QStringLiteral("Liquidados: 2"))) << msg->mensagens().first().toStdString();
    }
    EXPECT_EQ(valorUnico("SELECT GROUP_CONCAT(CONCAT_WS('|', codrec, cxencerrado, vlliq) ORDER BY codrec) FROM"
                         " contasreceber WHERE numped = 950")
                  .toString(),
              QStringLiteral("951|2026-02-02|602.1000,952|2026-02-03|400.5000"));
    EXPECT_EQ(verControle(),
              QStringList({QStringLiteral("7000 LIQUIDADO 31/01 02/02"), QStringLiteral("7001 LIQUIDADO 31/01 03/02")}));

    // The boleto's history opens from the control list.
    TfrmControleDeBoletos c;
    c.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&c));
    c.edtPesquisa->setFocus();
    QTest::keyClicks(c.edtPesquisa, QStringLiteral("7000"));
    ASSERT_EQ(c.qryBoletos->linhas(), 1);
    // The check is set up before the double click that opens the window, and Esc closes it so that
    // the test can go on.
    auto espera = quandoAbrir<TfrmDetalhesBoleto>([](TfrmDetalhesBoleto* d) {
        EXPECT_EQ(d->lblNossoNumero->text(), QStringLiteral("7000"));
        teclar(d, Qt::Key_Escape);
    });
    duploCliqueLinha(c.DBGrid1, 0);
    EXPECT_TRUE(espera->liberada());
}
