// "IMPRIMIR BOLETO" at the desk: the first time the boleto is generated and
// registered at the bank's stand-in and printed; later only printed, with no
// call; refusals leave the receivable as it was.
#include "BalcaoDeTeste.h"

#include "boleto/CodigoBarras.h"
#include "core/BancoDados.h"
#include "printing/RelatorioBandas.h"
#include "receivables/TfrmRecebimentos.h"
#include "screens/base/Grade.h"
#include "tests/boleto/BancoDoBrasilTeste.h"
#include "tests/support/Entrada.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::receber;
using namespace telvara::teste;

namespace {

const QDate Vencimento(2026, 1, 28); // inside the desk's period
// The printing clock is pinned to this moment, so the processing date expected in the database is
// 2026-01-31 on whatever day the tests run. It falls three days after Vencimento.
const QDateTime Momento(QDate(2026, 1, 31), QTime(9, 15, 0));

// Opens the desk against a fake bank server and catches what would be printed, so a test can
// compare three effects of one menu choice: the database columns, the requests the bank received
// and the page produced.
class ImprimirBoletoTest : public BalcaoTeste {
protected:
    void SetUp() override {
        BalcaoTeste::SetUp();
        ASSERT_TRUE(bb.servidor.ativo());
        bb.configurar();
        TfrmRecebimentos::Agora = [] { return Momento; };
        executarSql("INSERT INTO cadempresa (codempresa, razaosocial, cnpj) VALUES (1, 'TELVARA SERVICOS LTDA',"
                    " '12.345.678/0001-95')");
        // The tests depend on several of these values: NossoNumAtual 2000 is the number the first
        // boleto must take, 1234567 is the prefix of the printed number, and LayoutImpBoleto '1'
        // is the booklet setting that the desk is expected to ignore.
        executarSql("INSERT INTO cadbanco (codbanco, banco, numbanco, numbancoCob, Especie, Carteira, Convennio,"
                    " agencia, DigitoAgencia, contacorrente, DigConta, NossoNumAtual, TaxaJuros, Multa, LayoutImpBoleto)"
                    " VALUES (3, 'BANCO DO BRASIL', '001', '1', 'DS', '17', '1234567', '1234', '5', '98765', '0',"
                    " '2000', 2, 5, '1')");
        // 350.25 here has to agree with the 35025 cents used in the bank's answers. Receivable 302
        // differs by its moeda of 1, which makes it the one refused as not being a boleto.
        inserir(ReceberTeste{.codrec = 301, .numped = 701, .vencimento = Vencimento, .valor = "350.25", .parcela = "1/2"});
        inserir(ReceberTeste{.codrec = 302, .numped = 702, .vencimento = Vencimento, .moeda = 1, .moedaorig = 1});
        // The report is handed over by reference, so the wanted texts are copied out during the
        // call. The lambda holds this fixture's address, which is why TearDown has to replace it.
        RelatorioBandas::definirDestino([this](RelatorioBandas& r) {
            Impresso i;
            i.linha = r.paginas().value(0).texto(QStringLiteral("linhaDigitavel"));
            i.nossoNumero = r.paginas().value(0).texto(QStringLiteral("nossoNumero"));
            i.paginas = int(r.paginas().size());
            i.comQr = r.paginas().value(0).tem(QStringLiteral("qrcode"));
            // Two marks are needed to tell the layouts apart: the receipt field must be present
            // and the booklet's stub field absent. A page holding both, or neither, does not count
            // as standard.
            i.padrao = r.paginas().value(0).tem(QStringLiteral("recibo.parcela")) &&
                       !r.paginas().value(0).tem(QStringLiteral("canhoto.valor"));
            impressos << i;
        });
    }
    // The print destination and the clock are static and outlive the fixture. Left in place, the
    // destination would write into a destroyed object and later tests would run with a frozen
    // date.
    void TearDown() override {
        RelatorioBandas::definirDestino({});
        TfrmRecebimentos::Agora = [] { return QDateTime::currentDateTime(); };
        BalcaoTeste::TearDown();
    }
    // The row is searched by codrec at each call, since its position may change when the list
    // reloads. The click comes first because the menu entry acts on the current row.
    void imprimir(TfrmRecebimentos* t, qint64 codrec) {
        clicarLinha(t->RzDBGrid2, linhaDe(t->qryFaturados, QStringLiteral("codrec"), codrec));
        escolherNoMenuDeContexto(t->RzDBGrid2, QStringLiteral("IMPRIMIR BOLETO"));
    }
    // Joins the four columns a registration fills. COALESCE is needed because CONCAT_WS skips
    // nulls, which would shift the later fields; with it an untouched receivable reads "0|-|-|-".
    static QString colunas(int codrec) {
        return valorUnico("SELECT CONCAT_WS('|', COALESCE(NossoNumero, '-'), COALESCE(dtprocessamento, '-'),"
                          " COALESCE(LinhaDigitavel, '-'), COALESCE(mensagem04, '-')) FROM contasreceber"
                          " WHERE codrec = ?",
                          {codrec})
            .toString();
    }
    struct Impresso {
        QString linha, nossoNumero;
        int paginas = 0;
        bool comQr = false;
        bool padrao = false;   // the standard page (receipt and slip)
    };
    QList<Impresso> impressos;
    BancoDoBrasilFalso bb;
};

} // namespace

TEST_F(ImprimirBoletoTest, PrimeiraVezGeraRegistraEImprimeDepoisSoImprime) {
    // Number, due date and cents repeat what SetUp stored for 301, so the answer describes the
    // same boleto the desk asks for.
    const QJsonObject resposta = respostaRegistroBB(QStringLiteral("1234567"), 2000, Vencimento, 35025);
    bb.aceitarRegistro(resposta);
    const QString linha = resposta.value("linhaDigitavel").toString();
    TfrmRecebimentos* t = abrir();
    // Answers are queued before the menu choice because the dialogs open and are answered while
    // imprimir runs. The yes goes to the question and the text to the entry box that follows it.
    msg->respostas = {Resposta::Sim};
    msg->textos = {QStringLiteral("obrigado pela preferência")};
    imprimir(t, 301);
    EXPECT_EQ(msg->perguntas(), QStringList{QStringLiteral("Deseja gerar o boleto?")});
    ASSERT_GE(msg->dialogos.size(), 2);
    EXPECT_EQ(msg->dialogos.at(1).tipo, Dialogo::Entrada);
    EXPECT_EQ(msg->dialogos.at(1).titulo, QStringLiteral("MINHA MENSAGEM"));
    EXPECT_EQ(msg->dialogos.at(1).texto, QStringLiteral("DIGITE:"));
    EXPECT_TRUE(msg->mensagens().isEmpty()) << msg->mensagens().join(" / ").toStdString();
    // The typed "preferência" is stored without its accent, the number comes from the account's
    // counter and the date from Momento.
    EXPECT_EQ(colunas(301), QStringLiteral("2000|2026-01-31|%1|obrigado pela preferencia").arg(linha));
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_EQ(impressos[0].linha, boleto::linhaDigitavelFormatada(linha));
    // Seven digits of agreement followed by the number padded to ten: 1234567 + 0000002000.
    EXPECT_EQ(impressos[0].nossoNumero, QStringLiteral("12345670000002000"));
    EXPECT_EQ(impressos[0].paginas, 1);
    EXPECT_TRUE(impressos[0].comQr);
    // The desk prints the standard page with the PIX code though the account
    // sets the booklet (that one is for the mailed boleto).
    EXPECT_TRUE(impressos[0].padrao);
    EXPECT_EQ(bb.servidor.pedidos(CaminhoBoletos).size(), 1);
    // The desk's list shows the number, on the same row.
    EXPECT_EQ(t->qryFaturados->valor(t->RzDBGrid2->linhaAtual(), QStringLiteral("codrec")).toLongLong(), 301);
    EXPECT_EQ(t->qryFaturados->valor(t->RzDBGrid2->linhaAtual(), QStringLiteral("NossoNumero")).toString(),
              QStringLiteral("2000"));

    // Printed again: no question, no call, the same boleto.
    const int dialogos = int(msg->dialogos.size());
    // Requests to every path are counted here, not just those that register boletos, so any other
    // call to the bank during the reprint would also fail the test.
    const qsizetype pedidos = bb.servidor.pedidos().size();
    imprimir(t, 301);
    EXPECT_EQ(msg->dialogos.size(), dialogos);
    EXPECT_EQ(bb.servidor.pedidos().size(), pedidos);
    ASSERT_EQ(impressos.size(), 2);
    EXPECT_EQ(impressos[1].linha, impressos[0].linha);
    EXPECT_EQ(colunas(301), QStringLiteral("2000|2026-01-31|%1|obrigado pela preferencia").arg(linha));
    // Two printings moved the counter one step, from 2000 to 2001, so the reprint took no new
    // number.
    EXPECT_EQ(valorUnico("SELECT NossoNumAtual FROM cadbanco WHERE codbanco = 3").toString(), QStringLiteral("2001"));
}

TEST_F(ImprimirBoletoTest, RecusasNaoGravamNemChamamOBanco) {
    TfrmRecebimentos* t = abrir();
    struct Caso {
        const char* nome;
        qint64 codrec;
        std::function<void()> preparar;
        Resposta resposta;
        QString mensagem;
    };
    // The order of the cases matters: the second sets numbancoCob to '0' and the third must set it
    // back to '1', otherwise it would stop at the missing account and never reach the question.
    const Caso casos[] = {
        {"parcela que nao e boleto", 302, [] {}, Resposta::Sim, QStringLiteral("Essa parcela não é boleto")},
        {"sem conta de cobranca", 301, [] { executarSql("UPDATE cadbanco SET numbancoCob = '0'"); }, Resposta::Sim,
         QStringLiteral("Banco Emissão DUPLICATA não informado no sistema")},
        {"usuario nao quer gerar", 301, [] { executarSql("UPDATE cadbanco SET numbancoCob = '1'"); }, Resposta::Nao,
         QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.preparar();
        // The recorder accumulates dialogs, so without this a message from the previous case would
        // be counted again.
        msg->dialogos.clear();
        msg->respostas = {c.resposta};
        imprimir(t, c.codrec);
        EXPECT_EQ(msg->mensagens(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        EXPECT_EQ(colunas(int(c.codrec)), QStringLiteral("0|-|-|-"));
    }
    // Checked after the loop, these three cover all the cases together: no page, no request and a
    // counter still at 2000.
    EXPECT_TRUE(impressos.isEmpty());
    EXPECT_TRUE(bb.servidor.pedidos().isEmpty());
    EXPECT_EQ(valorUnico("SELECT NossoNumAtual FROM cadbanco WHERE codbanco = 3").toString(), QStringLiteral("2000"));

    // An empty list: nothing to print.
    msg->dialogos.clear();
    t->edtFatPendente->setFocus();
    // No order matches 999999, so the list empties. The menu is then opened directly, as imprimir
    // would need a row to click.
    QTest::keyClicks(t->edtFatPendente, QStringLiteral("999999"));
    ASSERT_EQ(t->qryFaturados->linhas(), 0);
    escolherNoMenuDeContexto(t->RzDBGrid2, QStringLiteral("IMPRIMIR BOLETO"));
    EXPECT_EQ(msg->mensagens(), QStringList{QStringLiteral("Não há registros")});
}

TEST_F(ImprimirBoletoTest, RecusaDoBancoNaoImprimeENovaTentativaUsaOMesmoNumero) {
    // Of the fields in this error, the desk's message is expected to show codigo and mensagem,
    // next to the HTTP status.
    bb.servidor.responder("POST", CaminhoBoletos, 400,
                          json(QJsonObject{{"erros", QJsonArray{QJsonObject{{"codigo", "4678420"},
                                                                            {"versao", "1"},
                                                                            {"mensagem", "Data de vencimento invalida"},
                                                                            {"ocorrencia", "X1"}}}}}));
    TfrmRecebimentos* t = abrir();
    msg->respostas = {Resposta::Sim};
    imprimir(t, 301);
    EXPECT_EQ(msg->mensagens(),
              QStringList{QStringLiteral("Houve algum problema na Geração desse Boleto. Por favor, verificar com o "
                                         "nosso suporte.\n\nO banco recusou o boleto (HTTP 400): 4678420 - Data de "
                                         "vencimento invalida")});
    EXPECT_TRUE(impressos.isEmpty());
    EXPECT_EQ(colunas(301), QStringLiteral("2000|-|-|")); // number kept, no processing date, no extra message

    // Next time the bank takes it: the same number goes.
    bb.aceitarRegistro(respostaRegistroBB(QStringLiteral("1234567"), 2000, Vencimento, 35025));
    msg->dialogos.clear();
    msg->respostas = {Resposta::Sim};
    imprimir(t, 301);
    EXPECT_TRUE(msg->mensagens().isEmpty()) << msg->mensagens().join(" / ").toStdString();
    ASSERT_EQ(impressos.size(), 1);
    const QList<PedidoRecebido> registros = bb.servidor.pedidos(CaminhoBoletos);
    ASSERT_EQ(registros.size(), 2);
    // Both the refused and the accepted request must carry the same twenty digits: 000, the
    // agreement 1234567 and 0000002000. A fresh number on the retry would end in 2001.
    for (const PedidoRecebido& p : registros)
        EXPECT_EQ(QJsonDocument::fromJson(p.corpo).object().value("numeroTituloCliente").toString(),
                  QStringLiteral("00012345670000002000"));
    // The check stops after the date because this attempt queues no text for the extra message.
    EXPECT_TRUE(colunas(301).startsWith(QStringLiteral("2000|2026-01-31|")));
    EXPECT_EQ(valorUnico("SELECT NossoNumAtual FROM cadbanco WHERE codbanco = 3").toString(), QStringLiteral("2001"));
}
