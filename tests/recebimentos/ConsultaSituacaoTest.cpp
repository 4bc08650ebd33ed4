// "Consultar Boletos no Banco": the bank's written-off boletos of the period,
// every page, numbered in reply order and ordered by movement date, sorted by
// a click on a column's title; "Quitar" settles the paid ones as a return
// file does.
#include "BalcaoDeTeste.h"

#include "core/BancoDados.h"
#include "receivables/TfrmConsultaSituacao.h"
#include "receivables/TfrmRecebimentos.h"
#include "tests/boleto/BancoDoBrasilTeste.h"
#include "tests/support/Encaixe.h"
#include "tests/support/Entrada.h"
#include "tests/support/Modais.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::receber;
using namespace telvara::teste;

namespace {

// One boleto as the bank's reply carries it. The state follows from the amount paid: 100 gives
// LIQUIDADO, 0 gives BAIXADO. The number is built with agreement 1234567, which has to match the
// account inserted in SetUp.
QJsonObject boletoBB(qint64 numero, const char* movimento, double atual, double pago, const char* credito = "") {
    QJsonObject b{{"numeroBoletoBB", boleto::numeroTituloClienteBancoDoBrasil("1234567", numero)},
                  {"dataRegistro", "05.01.2026"},
                  {"dataVencimento", "28.01.2026"},
                  {"dataMovimento", movimento},
                  {"estadoTituloCobranca", pago > 0 ? "LIQUIDADO" : "BAIXADO"},
                  {"valorAtual", atual},
                  {"valorPago", pago}};
    // Without a credit date the field is left out of the reply, not sent empty.
    if (*credito) b.insert("dataCredito", credito);
    return b;
}

// One page of the reply. A next index above 0 also sets the continuation flag to "S"; the default
// 0 marks the last page, where the reading has to stop.
QByteArray pagina(const QJsonArray& boletos, int proximo = 0) {
    return json(QJsonObject{{"indicadorContinuidade", proximo > 0 ? "S" : "N"},
                            {"quantidadeRegistros", boletos.size()},
                            {"proximoIndice", proximo},
                            {"boletos", boletos}});
}

// Runs the screen against a fake bank server. gtest builds a new fixture for each test, so the
// requests counted on bb are those of the running test alone.
class ConsultaSituacaoTest : public BalcaoTeste {
protected:
    void SetUp() override {
        BalcaoTeste::SetUp();
        // If the fake server isn't up, this fatal failure makes gtest skip the test's body;
        // TearDown still runs.
        ASSERT_TRUE(bb.servidor.ativo());
        bb.configurar();
        // Fixes the day from which the screen takes its opening period, 30 to 31 January 2026. The
        // hook is static and outlives the test, so TearDown has to put the real clock back.
        TfrmConsultaSituacao::Hoje = [] { return kHojeBalcao; };
        executarSql("INSERT INTO cadempresa (codempresa, razaosocial, cnpj) VALUES (1, 'TELVARA SERVICOS LTDA',"
                    " '12.345.678/0001-95')");
        executarSql("INSERT INTO cadbanco (codbanco, banco, numbanco, numbancoCob, Especie, Carteira, Convennio,"
                    " agencia, DigitoAgencia, contacorrente, DigConta, NossoNumAtual)"
                    " VALUES (3, 'BANCO DO BRASIL', '001', '1', 'DS', '17', '1234567', '1234', '5', '98765', '0',"
                    " '3000')");
    }
    void TearDown() override {
        TfrmConsultaSituacao::Hoje = [] { return QDate::currentDate(); };
        BalcaoTeste::TearDown();
    }
    // Opens the query from the desk's button and runs `acao` on it; Esc closes it.
    void consultar(const std::function<void(TfrmConsultaSituacao*)>& acao) {
        // The handler is queued before the click and liberada() is checked right after it with no
        // wait, so the screen must open and close within the click. An ASSERT that fails in acao
        // leaves only acao: Esc is still sent and the screen doesn't stay open.
        TfrmRecebimentos* t = abrir();
        auto espera = quandoAbrir<TfrmConsultaSituacao>([&](TfrmConsultaSituacao* c) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(c));
            acao(c);
            teclar(c, Qt::Key_Escape);
        });
        clicar(t->btnConsultarBoletos);
        EXPECT_TRUE(espera->liberada());
    }
    static QStringList coluna(const QStandardItemModel* m, int c) {
        QStringList l;
        for (int i = 0; i < m->rowCount(); ++i) l << m->item(i, c)->text();
        return l;
    }
    // Header clicks are handled on the viewport, and sectionViewportPosition already allows for
    // scrolling. The middle of the section is used because a press near its edge would start a
    // resize.
    static void clicarTitulo(QTableView* v, int c) {
        QHeaderView* h = v->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2));
    }
    BancoDoBrasilFalso bb;
};

} // namespace

TEST_F(ConsultaSituacaoTest, TodasAsPaginasNumeradasOrdenadasPorMovimentoETitulos) {
    // Two replies, given out one per request. Numbering runs on across pages, so 3001 to 3005
    // become 001 to 005. Their movement days are 31, 30, 31, 30 and 29, which puts them in the
    // order 005, 002, 004, 001, 003.
    bb.servidor.responder(
        "GET", CaminhoBoletos,
        {RespostaRoteiro{200, pagina({boletoBB(3001, "31.01.2026", 100, 100), boletoBB(3002, "30.01.2026", 50, 0),
                                      boletoBB(3003, "31.01.2026", 75.5, 80.1)},
                                     3)},
         RespostaRoteiro{200, pagina({boletoBB(3004, "30.01.2026", 20, 20), boletoBB(3005, "29.01.2026", 10, 10)})}});
    consultar([&](TfrmConsultaSituacao* c) {
        EXPECT_EQ(c->dtInicio->date(), QDate(2026, 1, 30));
        EXPECT_EQ(c->dtFim->date(), QDate(2026, 1, 31));
        EXPECT_FALSE(c->btnQuitar->isEnabled());
        clicar(c->btnPesquisar);
        const QStandardItemModel* m = c->cdsConsultaBoletos;
        // Numbered as the bank listed them, then by movement date (ties keep the bank's order).
        EXPECT_EQ(coluna(m, 0), QStringList({"005", "002", "004", "001", "003"}));
        // The earliest movement came on the second page: 000, then agreement 1234567, then 3005
        // padded to ten digits.
        EXPECT_EQ(coluna(m, 1).first(), QStringLiteral("00012345670000003005"));
        EXPECT_EQ(coluna(m, 4), QStringList({"29/01/2026", "30/01/2026", "30/01/2026", "31/01/2026", "31/01/2026"}));
        // This column is the amount paid, not the current value: 3003 shows 80,10 and not 75,50.
        EXPECT_EQ(coluna(m, 7), QStringList({"10,00", "0,00", "20,00", "100,00", "80,10"}));
        EXPECT_EQ(c->DBGrid1->currentIndex().row(), 0);
        EXPECT_TRUE(c->btnQuitar->isEnabled());
        EXPECT_TRUE(c->btnPesquisar->isEnabled());
        EXPECT_TRUE(c->btnSair->isEnabled());

        // A title sorts ascending, the same title again descending, and the first row is current.
        clicarLinha(c->DBGrid1, 3);
        // Moves the current row away from the top, so that finding it at 0 after the sort means
        // something.
        EXPECT_EQ(c->DBGrid1->currentIndex().row(), 3);
        clicarTitulo(c->DBGrid1, 7);
        // The order is by amount. Sorted as text, 100,00 would come before 20,00.
        EXPECT_EQ(coluna(m, 7), QStringList({"0,00", "10,00", "20,00", "80,10", "100,00"}));
        EXPECT_EQ(c->DBGrid1->currentIndex().row(), 0);
        clicarTitulo(c->DBGrid1, 7);
        EXPECT_EQ(coluna(m, 7), QStringList({"100,00", "80,10", "20,00", "10,00", "0,00"}));
        clicarTitulo(c->DBGrid1, 0);
        // A different title starts ascending again, although the last sort was descending.
        EXPECT_EQ(coluna(m, 0), QStringList({"001", "002", "003", "004", "005"}));
    });
    // Two pages asked for, the second from where the first said.
    const QList<PedidoRecebido> pedidos = bb.servidor.pedidos(CaminhoBoletos);
    // Fatal, because pedidos[1] is read below.
    ASSERT_EQ(pedidos.size(), 2);
    for (const PedidoRecebido& p : pedidos) {
        EXPECT_EQ(p.metodo, QStringLiteral("GET"));
        EXPECT_EQ(p.cabecalhos.value("authorization"), QStringLiteral("Bearer ") + TokenTeste);
        EXPECT_EQ(p.consulta.queryItemValue("gw-dev-app-key"), ChaveAplicacaoTeste);
        EXPECT_EQ(p.consulta.queryItemValue("indicadorSituacao"), QStringLiteral("B"));
        // Agency and account go without their digits, 5 and 0, which are stored in columns of
        // their own.
        EXPECT_EQ(p.consulta.queryItemValue("agenciaBeneficiario"), QStringLiteral("1234"));
        EXPECT_EQ(p.consulta.queryItemValue("contaBeneficiario"), QStringLiteral("98765"));
        EXPECT_EQ(p.consulta.queryItemValue("dataInicioMovimento"), QStringLiteral("30.01.2026"));
        EXPECT_EQ(p.consulta.queryItemValue("dataFimMovimento"), QStringLiteral("31.01.2026"));
    }
    EXPECT_FALSE(pedidos[0].consulta.hasQueryItem("indice"));
    EXPECT_EQ(pedidos[1].consulta.queryItemValue("indice"), QStringLiteral("3"));
    // Both pages are fetched with a single token request.
    EXPECT_EQ(bb.servidor.pedidos(CaminhoToken).size(), 1);
    EXPECT_TRUE(msg->mensagens().isEmpty()) << msg->mensagens().join(" / ").toStdString();
}

TEST_F(ConsultaSituacaoTest, NovaConsultaRenumeraErroMantemEVaziaLimpa) {
    consultar([&](TfrmConsultaSituacao* c) {
        struct Passo {
            const char* nome;
            int status;
            QByteArray corpo;
            QStringList numeros;
            QStringList mensagens;
        };
        // The steps share one open screen and their order matters: the "001" expected after the
        // two failures is the row left by the second step. That step also shows that numbering
        // starts over with each query.
        const Passo passos[] = {
            {"primeira consulta", 200, pagina({boletoBB(3001, "30.01.2026", 1, 1), boletoBB(3002, "31.01.2026", 2, 2)}),
             {"001", "002"}, {}},
            {"de novo, renumerada", 200, pagina({boletoBB(3009, "31.01.2026", 9, 9)}), {"001"}, {}},
            {"erro do banco mantem a lista", 503,
             json(QJsonObject{{"erros", QJsonArray{QJsonObject{{"codigo", "503"}, {"mensagem", "Servico indisponivel"}}}}}),
             {"001"},
             {QStringLiteral("O banco recusou a consulta (HTTP 503): 503 - Servico indisponivel")}},
            {"resposta ilegivel mantem a lista", 200, "<html>", {"001"},
             {QStringLiteral("A resposta do banco não pôde ser lida.")}},
            {"periodo sem boletos limpa a lista", 200, pagina({}), {},
             {QStringLiteral("Nenhum boleto baixado no período.")}},
        };
        for (const Passo& p : passos) {
            SCOPED_TRACE(p.nome);
            // Sets the answer for the next query before the button is clicked; the dialogs are
            // cleared too, so the messages compared are this step's alone.
            bb.servidor.responder("GET", CaminhoBoletos, p.status, p.corpo);
            msg->dialogos.clear();
            clicar(c->btnPesquisar);
            EXPECT_EQ(coluna(c->cdsConsultaBoletos, 0), p.numeros);
            EXPECT_EQ(msg->mensagens(), p.mensagens);
            EXPECT_TRUE(c->btnSair->isEnabled());
        }
        // The last step emptied the list, and with no rows there is nothing to settle.
        EXPECT_FALSE(c->btnQuitar->isEnabled());
    });
}

TEST_F(ConsultaSituacaoTest, QuitarBaixaComAsRegrasDoRetorno) {
    // Three receivables for three outcomes: 401 is open and paid, 402 was closed before, and 403
    // is open but the bank reports nothing paid. The bank also lists 3999, which has no receivable
    // here.
    inserir(ReceberTeste{.codrec = 401, .numped = 801, .vencimento = QDate(2026, 1, 28), .valor = "350.25",
                         .nossoNumero = "3001"});
    inserir(ReceberTeste{.codrec = 402, .numped = 802, .vencimento = QDate(2026, 1, 28), .valor = "90.00",
                         .cxencerrado = QDate(2026, 1, 29), .nossoNumero = "3002"});
    inserir(ReceberTeste{.codrec = 403, .numped = 803, .vencimento = QDate(2026, 1, 28), .valor = "40.00",
                         .nossoNumero = "3003"});
    executarSql("UPDATE contasreceber SET txjuros = 2.5, dtprocessamento = '2026-01-05' WHERE codrec IN (401, 402, 403)");
    // 3001 was paid above its value, 352.10 against 350.25, and credited a day after its movement,
    // so the checks can tell which amount and which date were stored.
    bb.servidor.responder(
        "GET", CaminhoBoletos, 200,
        pagina({boletoBB(3001, "30.01.2026", 350.25, 352.10, "31.01.2026"), boletoBB(3002, "30.01.2026", 90, 90),
                boletoBB(3003, "31.01.2026", 40, 0), boletoBB(3999, "31.01.2026", 15, 15)}));
    consultar([&](TfrmConsultaSituacao* c) {
        clicar(c->btnPesquisar);
        ASSERT_EQ(c->cdsConsultaBoletos->rowCount(), 4);
        ASSERT_TRUE(c->btnQuitar->isEnabled());
        // Answered no: nothing settled.
        msg->respostas = {Resposta::Nao};
        clicar(c->btnQuitar);
        // Three of the four rows have an amount paid: 3001, 3002 and 3999. 3003 isn't passed on,
        // which is why the summary later shows 0 without a received value.
        EXPECT_EQ(msg->perguntas(), QStringList{QStringLiteral("Deseja baixar os 3 boleto(s) pago(s) da lista?")});
        EXPECT_TRUE(valorUnico("SELECT cxencerrado FROM contasreceber WHERE codrec = 401").isNull());
        msg->dialogos.clear();
        msg->respostas = {Resposta::Sim};
        clicar(c->btnQuitar);
        ASSERT_EQ(msg->mensagens().size(), 1);
        // The counts add up to the three boletos asked about. The 352,10 leaves out the 90,00 of
        // the one settled before, and the unknown one is named by its short number, 3999.
        EXPECT_EQ(msg->mensagens().first(),
                  QStringLiteral("Boletos baixados com sucesso\nLiquidados: 1 (recebido 352,10, tarifas 0,00)\n"
                                 "Já liquidados antes: 1\nSem valor recebido: 0\nNão encontrados: 1 (3999)\n"
                                 "Linhas recusadas: 0"));
    });
    // Closed on the credit date, the 31st, not on the movement date, the 30th, and with the amount
    // paid in place of the 350.25. The interest rate set above is left as it was.
    EXPECT_EQ(valorUnico("SELECT CONCAT_WS('|', cxencerrado, vlliq, acertado, confirmado, txjuros) FROM contasreceber"
                         " WHERE codrec = 401")
                  .toString(),
              QStringLiteral("2026-01-31|352.1000|S|X|2.5000"));
    // A receivable already closed keeps its own date and value, even though the bank lists it as
    // paid.
    EXPECT_EQ(valorUnico("SELECT CONCAT_WS('|', cxencerrado, vlliq) FROM contasreceber WHERE codrec = 402").toString(),
              QStringLiteral("2026-01-29|90.0000"));
    EXPECT_TRUE(valorUnico("SELECT cxencerrado FROM contasreceber WHERE codrec = 403").isNull());
}

// With the bank's longest values (twenty-digit numbers, amounts of eight
// digits before the comma, the longest state) every column shows whole at
// the size the screen opens with. With TELVARA_CAPTURAS=<folder> the screen
// is saved there.
TEST_F(ConsultaSituacaoTest, ColunasInteirasComOsMaioresValores) {
    QJsonObject maior = boletoBB(99999, "31.01.2026", 98765432.10, 98765432.10, "01.02.2026");
    // insert replaces the number boletoBB built, since that one starts with zeros and isn't the
    // widest.
    maior.insert("numeroBoletoBB", QStringLiteral("00099999999999999999"));
    bb.servidor.responder("GET", CaminhoBoletos, 200,
                          pagina({maior, boletoBB(3002, "30.01.2026", 50, 0), boletoBB(3003, "31.01.2026", 75.5, 80.1)}));
    consultar([&](TfrmConsultaSituacao* c) {
        clicar(c->btnPesquisar);
        // Without rows the width checks below would have no long values to measure, so a missing
        // row ends the check here.
        ASSERT_EQ(c->cdsConsultaBoletos->rowCount(), 3);
        // Gives back the titles of the columns that don't show whole, so a failure names them.
        EXPECT_EQ(colunasForaDaVista(c->DBGrid1, {"BOLETO", "NOSSO NÚMERO", "REGISTRO", "VENCIMENTO", "MOVIMENTO",
                                                  "ESTADO", "VL.ATUAL", "VL.PAGO"}),
                  QStringList());
        EXPECT_EQ(cortes(c), QStringList());
        // Empty when the variable isn't set, so an ordinary run saves no picture.
        const QString pasta = qEnvironmentVariable("TELVARA_CAPTURAS");
        if (!pasta.isEmpty()) {
            // Painting and pending events are finished first, so the picture shows the loaded
            // rows. Window 0 stands for the whole screen, not just this dialog.
            c->repaint();
            QCoreApplication::processEvents();
            c->screen()->grabWindow(0).save(pasta + QStringLiteral("/frmConsultaSituacao-linhas.png"));
        }
    });
}
