/*
 * Drives the receivables desk as a user would, with typing, clicks and context menus, and checks
 * the grids, the totals, the messages and the database after each step. The desk has three lists:
 * pending orders, invoiced receivables waiting for payment, and cash entries not yet closed. An
 * order is marked, invoiced through the instalment dialog and then turns up in the second list.
 * Marks are stored in the database under the user's code, which is how one user's mark blocks
 * another's. Each fixture inserts its rows before the form opens, and the dialogs are answered
 * from a queue, so answers must be queued before the action that asks for them.
 */
#include "BalcaoDeTeste.h"

#include "core/BancoDados.h"
#include "core/Configuracao.h"
#include "core/Sessao.h"
#include "receivables/TfrmParcelamento.h"
#include "receivables/TfrmRecebimentos.h"
#include "screens/base/Grade.h"
#include "tests/support/Entrada.h"
#include "tests/support/Modais.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::receber;
using namespace telvara::teste;

namespace {

// Adds nothing to the desk fixture, but gives the groups below a common base and is used directly
// by the test that needs no prepared rows.
class RecebimentosTest : public BalcaoTeste {};

// ---- Pending orders ----

class PendentesTest : public RecebimentosTest {
protected:
    // Apart from the plain order 101, most rows test one rule of the list. 103 (numchassi BOLETO),
    // 105 (type B), 106 (Estatistica N) and 109 (already invoiced) must stay out. 104 is a quote,
    // shown when quotes are asked for. 107 falls on the first day of the period and 108 on the day
    // before it.
    void SetUp() override {
        RecebimentosTest::SetUp();
        inserir(PedidoTeste{.numped = 101});
        inserir(PedidoTeste{.numped = 102, .codcli = 2, .dtpedido = QDate(2026, 1, 20), .numchassi = "",
                            .chamado = "4711", .codmoeda = 1, .usuariodig = "BRUNO"});
        inserir(PedidoTeste{.numped = 103, .numchassi = "BOLETO"});
        inserir(PedidoTeste{.numped = 104, .dtpedido = QDate(2026, 1, 15), .tipopedido = "O", .estatistica = "N"});
        inserir(PedidoTeste{.numped = 105, .tipopedido = "B"});
        inserir(PedidoTeste{.numped = 106, .estatistica = "N"});
        inserir(PedidoTeste{.numped = 107, .codcli = 2, .dtpedido = QDate(2025, 10, 3), .codmoeda = 2});
        inserir(PedidoTeste{.numped = 108, .dtpedido = QDate(2025, 10, 2)});
        inserir(PedidoTeste{.numped = 109, .dtfatura = QDate(2026, 1, 20)});
        inserir(PedidoTeste{.numped = 110, .codcli = 3, .dtpedido = QDate(2026, 1, 5)});
    }
};

TEST_F(PendentesTest, FiltrosDaLista) {
    struct Caso {
        const char* nome;
        bool orcamentos;
        bool periodo;
        QString campo;
        QString texto;
        QStringList pedidos;
    };
    // Without escaping, a typed "%" would match every customer instead of only the one of order
    // 110, whose name contains that character. "10" as part of a number finds all the orders in
    // the period, while the quote 104 stays out because its box is not ticked.
    const QList<Caso> casos = {
        {"ao abrir", false, true, "CLIENTE", "", {"101", "102", "107", "110"}},
        {"sem período", false, false, "CLIENTE", "", {"101", "102", "107", "108", "110"}},
        {"orçamentos", true, true, "CLIENTE", "", {"104"}},
        {"orçamentos sem período", true, false, "CLIENTE", "", {"104"}},
        {"pedido", false, true, "PEDIDO", "102", {"102"}},
        {"parte do pedido", false, true, "PEDIDO", "10", {"101", "102", "107", "110"}},
        {"cliente", false, true, "CLIENTE", "BETA", {"102", "107"}},
        {"por cento é letra", false, true, "CLIENTE", "%", {"110"}},
        {"sublinhado é letra", false, true, "CLIENTE", "0%_", {"110"}},
        {"chamado", false, true, "CHAMADO", "4711", {"102"}},
        {"usuário", false, true, "USUARIO", "BRU", {"102"}},
        {"moeda", false, true, "MOEDA", "CHEQUE", {"107"}},
        {"cnpj", false, true, "CNPJ", "12.345", {"101"}},
        {"nada", false, true, "CLIENTE", "NINGUEM", {}},
    };
    TfrmRecebimentos* t = abrir();
    EXPECT_EQ(t->cbCampoPendente->currentText(), "CLIENTE");
    // The period opens 120 days before the desk's today: from 2025-10-03 to 2026-01-31.
    EXPECT_EQ(t->dtPendente1->date(), QDate(2025, 10, 3));
    EXPECT_EQ(t->dtPendente2->date(), kHojeBalcao);
    for (const Caso& c : casos) {
        // Emptied first, so that the boxes and the field change without the previous case's text
        // still filtering.
        digitar(t->edtPedPendente, QString());
        marcar(t->chkOrcamentos, c.orcamentos);
        marcar(t->chkPeriodoPendente, c.periodo);
        escolher(t->cbCampoPendente, c.campo);
        digitar(t->edtPedPendente, c.texto);
        EXPECT_EQ(coluna(t->qryPendencias, "numped"), c.pedidos) << c.nome;
    }
    // A search that finds nothing leaves an empty grid and raises no message.
    EXPECT_TRUE(msg->dialogos.isEmpty());
}

TEST_F(PendentesTest, ColunasECores) {
    TfrmRecebimentos* t = abrir();
    QStringList titulos;
    for (int c = 0; c < t->qryPendencias->columnCount(); ++c)
        titulos << t->qryPendencias->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, QStringList({"X", "PEDIDO", "MOEDA", "DT.PEDIDO", "CHAMADO", "VALOR", "CLIENTE"}));
    // Rows are located by order number, but the cells below are read by position in the title list
    // above: 2 is MOEDA and 6 is CLIENTE.
    const int r102 = linhaDe(t->qryPendencias, "numped", 102);
    EXPECT_EQ(t->qryPendencias->texto(r102, 2), "DINHEIRO");
    EXPECT_EQ(t->qryPendencias->texto(r102, 6), "AUTO POSTO BETA");
    EXPECT_EQ(t->RzDBGrid1->corDaLinha(r102).fundo, QColor(Qt::yellow)) << "a call";
    EXPECT_FALSE(t->RzDBGrid1->corDaLinha(linhaDe(t->qryPendencias, "numped", 101)).fundo.has_value());
    // With quotes ticked the list holds just 104, so row 0 is the quote.
    marcar(t->chkOrcamentos, true);
    EXPECT_EQ(t->RzDBGrid1->corDaLinha(0).fundo, QColor(0xC0, 0xC0, 0xC0)) << "a quote";
}

TEST_F(PendentesTest, MarcarPorDuploCliqueEEnter) {
    // Code 5 is BRUNO, while the session's user is 4. The mark is in place before the form loads
    // its list.
    executarSql("UPDATE pedido SET CodMarcacao = 5 WHERE numped = 107");
    TfrmRecebimentos* t = abrir();
    EXPECT_EQ(t->lblValorPendente->text(), "0,00");
    EXPECT_EQ(t->lblQtdePendente->text(), "00");
    duploCliqueLinha(t->RzDBGrid1, linhaDe(t->qryPendencias, "numped", 102));
    // A mark writes two columns: the user's code 4 in CodMarcacao and the letter X in marcado.
    EXPECT_EQ(valorUnico("SELECT CONCAT(CodMarcacao, marcado) FROM pedido WHERE numped = 102").toString(), "4X");
    // The position is looked up again after each mark, so the check does not rely on the row index
    // used for the double click.
    EXPECT_EQ(t->qryPendencias->valor(linhaDe(t->qryPendencias, "numped", 102), "X").toString(), "X");
    EXPECT_EQ(t->RzDBGrid1->linhaAtual(), linhaDe(t->qryPendencias, "numped", 102)) << "stays on the order";
    EXPECT_EQ(t->lblValorPendente->text(), "100,00");
    EXPECT_EQ(t->lblQtdePendente->text(), "01");
    // Order 101 is marked from the keyboard: the click just places the cursor and Enter does what
    // a double click does.
    clicarLinha(t->RzDBGrid1, linhaDe(t->qryPendencias, "numped", 101));
    QTest::keyClick(t->RzDBGrid1, Qt::Key_Return);
    EXPECT_EQ(t->lblQtdePendente->text(), "02");
    ASSERT_EQ(t->pedidosMarcados().size(), 2);
    EXPECT_EQ(t->pedidosMarcados().first().numped, 102) << "latest order first";
    // Unmarking.
    duploCliqueLinha(t->RzDBGrid1, linhaDe(t->qryPendencias, "numped", 102));
    // Marking works as a switch: a second double click writes 0, which means free.
    EXPECT_EQ(valorUnico("SELECT CodMarcacao FROM pedido WHERE numped = 102").toInt(), 0);
    EXPECT_EQ(t->lblQtdePendente->text(), "01");
    // Another user's order.
    duploCliqueLinha(t->RzDBGrid1, linhaDe(t->qryPendencias, "numped", 107));
    EXPECT_EQ(msg->mensagens(), QStringList({"Lançamento já usado por BRUNO"}));
    // The refusal must leave the other user's code untouched, neither cleared nor replaced by 4.
    EXPECT_EQ(valorUnico("SELECT CodMarcacao FROM pedido WHERE numped = 107").toInt(), 5);
    // A quote.
    marcar(t->chkOrcamentos, true);
    // Again the single quote 104 on row 0. Its refusal is a matter of type, as nobody holds a mark
    // on it.
    duploCliqueLinha(t->RzDBGrid1, 0);
    EXPECT_EQ(msg->ultimo().texto, "Este é um orçamento não posso marcá-lo");
    EXPECT_EQ(msg->ultimo().titulo, "Atenção");
    EXPECT_EQ(valorUnico("SELECT CodMarcacao FROM pedido WHERE numped = 104").toInt(), 0);
}

TEST_F(PendentesTest, EntradasDoMenu) {
    struct Caso {
        int usuario;
        bool orcamentos;
        bool gerar, t1, t2, cancelar, deletar;
    };
    // Two things decide the entries. Invoicing and T1 need orders on screen and T2 needs quotes,
    // whoever the user is; cancelling and deleting depend on the user, refused to 4 and granted to
    // 8 and 20 in either view.
    for (const Caso& c : {Caso{4, false, true, true, false, false, false}, Caso{4, true, false, false, true, false, false},
                          Caso{8, false, true, true, false, true, true}, Caso{20, true, false, false, true, true, true}}) {
        // Set before the form opens, so that it opens under this user's rights.
        sessao().UsuarioCodigo = QString::number(c.usuario);
        TfrmRecebimentos* t = abrir();
        marcar(t->chkOrcamentos, c.orcamentos);
        EXPECT_EQ(t->GERARBOLERO1->isEnabled(), c.gerar) << c.usuario << c.orcamentos;
        EXPECT_EQ(t->T1->isEnabled(), c.t1) << c.usuario << c.orcamentos;
        EXPECT_EQ(t->T2->isEnabled(), c.t2) << c.usuario << c.orcamentos;
        EXPECT_EQ(t->CANCELARPEDIDO1->isEnabled(), c.cancelar) << c.usuario;
        EXPECT_EQ(t->DELETAR1->isEnabled(), c.deletar) << c.usuario;
        // Closes this user's form before the next round opens another under a different code.
        delete t;
    }
    QStringList pendentes;
    sessao().UsuarioCodigo = QStringLiteral("4");
    TfrmRecebimentos* t = abrir();
    // Separators are written as "-", so the comparison also pins how the entries are grouped.
    for (QAction* a : t->PopupPendentes->actions()) pendentes << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(pendentes, QStringList({"GERAR FATURAMENTO", "-", "TRANSFORMAR PEDIDO EM ORÇAMENTO",
                                      "TRANSFORMAR ORÇAMENTO EM PEDIDO", "-", "CANCELAR PEDIDO"}));
    QStringList faturados;
    for (QAction* a : t->PopupFaturados->actions()) faturados << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(faturados,
              QStringList({"ALTERAR NUMERO DO PEDIDO", "ALTERAR FORMA DE RECEBIMENTO", "-", "PROCESSAR FATURAMENTO", "-",
                           "DELETAR", "-", "CANCELAR BOLETO", "ESTORNAR FATURAMENTO", "ALTERAR PARCELA DO PEDIDO", "-",
                           "GERAR RECIBO", "-", "IMPRIMIR BOLETO", "ENVIAR BOLETO POR E-MAIL",
                           "CHAVE COPIA E COLA DO BOLETO"}));
    // An entry the user has no right to says so and changes nothing.
    clicarLinha(t->RzDBGrid1, 0);
    // For user 4 this entry can be chosen, and the refusal comes afterwards, so being enabled and
    // being allowed are separate checks.
    escolherNoMenuDeContexto(t->RzDBGrid1, "TRANSFORMAR PEDIDO EM ORÇAMENTO");
    EXPECT_EQ(msg->mensagens(), QStringList({"Usuário sem acesso"}));
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM pedido WHERE tipopedido = 'O'").toInt(), 1) << "only 104";
}

// ---- Invoicing from the desk ----

TEST_F(PendentesTest, GerarFaturamentoRecusas) {
    TfrmRecebimentos* t = abrir();
    // A click moves the cursor without marking, and invoicing looks at the marks alone.
    clicarLinha(t->RzDBGrid1, 0);
    escolherNoMenuDeContexto(t->RzDBGrid1, "GERAR FATURAMENTO");
    EXPECT_EQ(msg->mensagens(), QStringList({"Não há itens selecionados"})) << "the cursor's order is not marked";
    // Orders of two customers.
    duploCliqueLinha(t->RzDBGrid1, linhaDe(t->qryPendencias, "numped", 101));
    // Order 102 belongs to customer 2 and 101 to customer 1, so the pair cannot go on one invoice.
    duploCliqueLinha(t->RzDBGrid1, linhaDe(t->qryPendencias, "numped", 102));
    escolherNoMenuDeContexto(t->RzDBGrid1, "GERAR FATURAMENTO");
    EXPECT_EQ(msg->ultimo().texto,
              "Os pedidos marcados são de clientes diferentes. Fature os pedidos de um cliente de cada vez.");
    // The check on customers comes before the question, so the user is not asked to confirm
    // something that will be refused.
    EXPECT_TRUE(msg->perguntas().isEmpty());
    // No to the question.
    duploCliqueLinha(t->RzDBGrid1, linhaDe(t->qryPendencias, "numped", 102));
    // Order 102 has just been unmarked, leaving 101 alone. The request is now valid and reaches
    // the question, where the answer No must leave every order without an invoice date.
    msg->respostas.push_back(Resposta::Nao);
    escolherNoMenuDeContexto(t->RzDBGrid1, "GERAR FATURAMENTO");
    EXPECT_EQ(msg->perguntas(), QStringList({"Gerar FATURAMENTO?"}));
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM pedido WHERE dtfatura IS NOT NULL").toInt(), 1) << "only 109";
}

// Three orders of 100,00 from one customer. Only 97 has a call and a commission of 9.00, so both
// can be followed into the receivables. The account holder is stored with the CPF in bare digits.
class GerarFaturamentoTest : public RecebimentosTest {
protected:
    void SetUp() override {
        RecebimentosTest::SetUp();
        inserir(PedidoTeste{.numped = 97, .chamado = "4711", .comissao = "9.00"});
        inserir(PedidoTeste{.numped = 98});
        inserir(PedidoTeste{.numped = 105});
        executarSql("INSERT INTO cadcorrentista (codcor, correntista, cpf) VALUES (7, 'JOSE DA SILVA', '52998224725')");
    }
    // The quantity box already holds a number, so its content is selected first; the typed digits
    // then replace it instead of joining it.
    static void parcelas(TfrmParcelamento* p, int n) {
        p->edtQtParcelas->setFocus(Qt::TabFocusReason);
        QTest::keyClick(p->edtQtParcelas, Qt::Key_A, Qt::ControlModifier);
        teclar(p->edtQtParcelas, QString::number(n));
    }
};

// Follows money through the whole path: three marked orders of 300,00 become one cheque and two
// boletos, leave the pending list and appear among the invoiced.
TEST_F(GerarFaturamentoTest, DoPedidoPendenteAoFaturadoComChequeDeCorrentista) {
    TfrmRecebimentos* t = abrir();
    for (int numped : {97, 98, 105}) duploCliqueLinha(t->RzDBGrid1, linhaDe(t->qryPendencias, "numped", numped));
    EXPECT_EQ(t->lblValorPendente->text(), "300,00");
    msg->respostas.push_back(Resposta::Sim);
    // Proves that the lambda below ran; without it, checks inside a dialog that never opened would
    // pass unnoticed.
    bool vista = false;
    // Registered before the menu choice, because the dialog is modal: the choice does not return
    // until this lambda has worked through it and the dialog has closed.
    auto espera = quandoAbrir<TfrmParcelamento>([&](TfrmParcelamento* p) {
        vista = true;
        EXPECT_EQ(p->windowTitle(), "PARCELAMENTO | BOLETO");
        // Orders are listed from highest to lowest, though they were marked the other way round,
        // while the dialog's main order is the lowest, 97.
        EXPECT_EQ(p->Memo1->toPlainText(), "105,\n98,\n97");
        EXPECT_EQ(p->lblPedido->text(), "97");
        EXPECT_EQ(p->lblChamado->text(), "4711");
        EXPECT_EQ(p->lblCliente->text(), "POSTO ALFA");
        EXPECT_EQ(p->lblValor->text(), "300,00");
        EXPECT_EQ(p->lblFaturamento->text(), "31/01/2026");
        // One cheque of an account holder...
        escolher(p->cbMoeda, "CHEQUE");
        digitar(p->edtNumCheque, "1001");
        // Typed with dots and dash, although the register keeps only digits; Enter must still find
        // holder 7.
        digitar(p->edtDocCorrentista, "529.982.247-25");
        QTest::keyClick(p->edtDocCorrentista, Qt::Key_Return);
        digitar(p->edtValor, "100,00");
        parcelas(p, 1);
        clicar(p->AdvGlowButton1);
        // ... and two boletos.
        escolher(p->cbMoeda, "BOLETO");
        digitar(p->edtValor, "200,00");
        // 200,00 in two instalments gives 100,00 each, which with the cheque makes the three rows
        // expected next.
        parcelas(p, 2);
        clicar(p->AdvGlowButton1);
        EXPECT_EQ(p->qryParcelas->linhas(), 3);
        clicar(p->btnProcessar);
    });
    escolherNoMenuDeContexto(t->RzDBGrid1, "GERAR FATURAMENTO");
    EXPECT_TRUE(vista);
    EXPECT_TRUE(espera->liberada());
    EXPECT_EQ(msg->perguntas(), QStringList({"Gerar FATURAMENTO?"}));
    EXPECT_EQ(msg->mensagens(), QStringList());

    Consulta q(QStringLiteral("SELECT parcela, vlliq, moeda, codcor, NumCheque, acertado, tipo, numped, PedidosCR,"
                              " Pedidos, CodChamado, vlcomissao FROM contasreceber ORDER BY codrec"));
    q.exigir();
    QStringList linhas;
    while (q.proximo()) {
        QStringList l;
        // Columns 1 and 11, vlliq and vlcomissao, are money and go through Dinheiro so that they
        // compare as "100,00"; the others are compared as stored.
        for (int i = 0; i < 12; ++i)
            l << (i == 1 || i == 11 ? Dinheiro::deBanco(q.valor(i)).formatar() : q.valor(i).toString());
        linhas << l.join('|');
    }
    // Instalments are numbered over both entries, 1/3 to 3/3, and the commission of 9,00 is split
    // as 3,00 each. Only the cheque, moeda 2, carries the holder 7 and the number 1001; the
    // boletos, moeda 3, have zero in both.
    EXPECT_EQ(linhas, QStringList({"1/3|100,00|2|7|1001|Z|F|97|105,98,97|105,98,97|4711|3,00",
                                   "2/3|100,00|3|0|0|Z|F|97|105,98,97|105,98,97|4711|3,00",
                                   "3/3|100,00|3|0|0|Z|F|97|105,98,97|105,98,97|4711|3,00"}));
    // Besides the date, invoicing writes BOLETO in numchassi, one of the values that keep an order
    // out of the pending list.
    EXPECT_EQ(valorUnico("SELECT GROUP_CONCAT(CONCAT(numped, numchassi) ORDER BY numped) FROM pedido"
                         " WHERE dtfatura = '2026-01-31'").toString(),
              "97BOLETO,98BOLETO,105BOLETO");
    // The desk shows them waiting to be received, and the orders are no longer pending.
    marcar(t->chkPeriodoFaturado, false);
    EXPECT_EQ(coluna(t->qryPendencias, "numped"), QStringList());
    // One row for each receivable, so the same three orders appear three times.
    EXPECT_EQ(coluna(t->qryFaturados, "PEDIDO"), QStringList({"105,98,97", "105,98,97", "105,98,97"}));
    EXPECT_EQ(t->lblQtdePendente->text(), "00");
    EXPECT_TRUE(t->pedidosMarcados().isEmpty());

    // The same orders cannot be invoiced twice, from any screen.
    PedidoParcelamento outra;
    // The orders have left the pending list and can no longer be marked there, so the dialog is
    // opened directly with order 97. This reaches the check made when saving.
    outra.pedido = 97;
    outra.valor = *Dinheiro::deTexto("100,00");
    outra.faturamento = kHojeBalcao;
    auto de_novo = quandoAbrir<TfrmParcelamento>([&](TfrmParcelamento* p) {
        clicar(p->btnProcessar);
        EXPECT_EQ(msg->ultimo().texto, "O pedido 97 já foi faturado por outro usuário. Nada foi gravado.");
        // After the refusal the dialog stays open and has to be closed here, or the call that
        // opened it would not return.
        clicar(p->btnSair);
    });
    abrirTfrmParcelamento(t, outra);
    EXPECT_TRUE(de_novo->liberada());
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM contasreceber").toInt(), 3);
}

// ---- Invoiced receivables ----

class FaturadosTest : public RecebimentosTest {
protected:
    // 201 fell due yesterday, 202 joins two orders and belongs to branch 2, and 203 is already
    // marked by user 4. 204 is settled and 205 cancelled, so neither may be listed. 206 fell due
    // before the period.
    void SetUp() override {
        RecebimentosTest::SetUp();
        inserir(ReceberTeste{.codrec = 201, .numped = 501, .vencimento = QDate(2026, 1, 30)});
        inserir(ReceberTeste{.codrec = 202, .numped = 502, .pedidosCR = "502,503", .codcli = 2,
                             .vencimento = QDate(2026, 1, 31), .filial = 2, .chamado = "55"});
        inserir(ReceberTeste{.codrec = 203, .numped = 504, .vencimento = QDate(2026, 1, 31), .marcacao = 4});
        inserir(ReceberTeste{.codrec = 204, .numped = 505, .acertado = "S"});
        inserir(ReceberTeste{.codrec = 205, .numped = 506, .cancelamento = QDate(2026, 1, 2)});
        inserir(ReceberTeste{.codrec = 206, .numped = 507, .vencimento = QDate(2025, 9, 1), .chamado = "55,56"});
    }
};

TEST_F(FaturadosTest, TodasAsFiliaisMarcasPrimeiroDepoisVencimento) {
    TfrmRecebimentos* t = abrir();
    // The marked 203 comes first, and the others go from the latest due date to the earliest: 202
    // on the 31st, then 201 on the 30th.
    EXPECT_EQ(coluna(t->qryFaturados, "codrec"), QStringList({"203", "202", "201"}));
    EXPECT_EQ(coluna(t->qryFaturados, "PEDIDO"), QStringList({"504", "502,503", "501"}));
    EXPECT_EQ(coluna(t->qryFaturados, "X"), QStringList({"X", " ", " "}));
    EXPECT_EQ(coluna(t->qryFaturados, "documento"),
              QStringList({"12.345.678/0001-95", "111.222.333-44", "12.345.678/0001-95"}));
    EXPECT_EQ(coluna(t->qryFaturados, "tiporecibo"), QStringList({"BOLETO", "BOLETO", "BOLETO"}));
    // The totals count marked rows, not the whole list: 203 alone, at the default 50,00.
    EXPECT_EQ(t->lblValorFaturado->text(), "50,00");
    EXPECT_EQ(t->lblQtdeFaturado->text(), "01");
    // Colours: due yesterday red with white letters, due today not; a single call yellow.
    const CorLinha ontem = t->RzDBGrid2->corDaLinha(2);
    EXPECT_EQ(ontem.fundo, QColor(Qt::red));
    EXPECT_EQ(ontem.texto, QColor(Qt::white));
    // Row 1 is 202, which has call 55 and is due today.
    EXPECT_EQ(t->RzDBGrid2->corDaLinha(1).fundo, QColor(Qt::yellow));
    EXPECT_FALSE(t->RzDBGrid2->corDaLinha(0).fundo.has_value());

    struct Caso {
        const char* nome;
        bool periodo;
        QString campo;
        QString texto;
        QStringList codrecs;
    };
    // NÚMERO finds an order anywhere in the list, as 503 inside "502,503", and call 55 is also
    // found in "55,56". An empty text lists everything under CLIENTE but nothing under CHAMADO,
    // where these rows have to be asked for by call.
    const QList<Caso> casos = {
        {"sem período", false, "CLIENTE", "", {"203", "202", "201", "206"}},
        {"número na lista", true, "NÚMERO", "503", {"202"}},
        {"cliente", true, "CLIENTE", "BETA", {"202"}},
        {"chamado vazio", true, "CHAMADO", "", {}},
        {"chamado", false, "CHAMADO", "55", {"202", "206"}},
        {"usuário", true, "USUARIO", "AN", {"203", "202", "201"}},
        {"moeda", true, "MOEDA", "DINHEIRO", {}},
        {"cnpj", true, "CNPJ", "12.345", {"203", "201"}},
    };
    for (const Caso& c : casos) {
        digitar(t->edtFatPendente, QString());
        marcar(t->chkPeriodoFaturado, c.periodo);
        escolher(t->cbCampoFaturado, c.campo);
        digitar(t->edtFatPendente, c.texto);
        EXPECT_EQ(coluna(t->qryFaturados, "codrec"), c.codrecs) << c.nome;
    }
    EXPECT_TRUE(msg->dialogos.isEmpty());
}

TEST_F(FaturadosTest, MarcarPorDuploCliqueOuRecusar) {
    // Takes 201 for BRUNO before the form loads.
    executarSql("UPDATE contasreceber SET CodMarcacao = 5 WHERE codrec = 201");
    TfrmRecebimentos* t = abrir();
    duploCliqueLinha(t->RzDBGrid2, linhaDe(t->qryFaturados, "codrec", 202));
    EXPECT_EQ(valorUnico("SELECT CodMarcacao FROM contasreceber WHERE codrec = 202").toInt(), 4);
    EXPECT_EQ(coluna(t->qryFaturados, "codrec"), QStringList({"203", "202", "201"}));
    EXPECT_EQ(t->lblQtdeFaturado->text(), "02");
    // The marked receivables come in the order of the grid, with the earlier mark on 203 included.
    EXPECT_EQ(t->faturadosMarcados(), QList<qint64>({203, 202}));
    duploCliqueLinha(t->RzDBGrid2, linhaDe(t->qryFaturados, "codrec", 201));
    EXPECT_EQ(msg->mensagens(), QStringList({"Lançamento já usado por BRUNO"}));
    EXPECT_EQ(msg->ultimo().icone, Icone::Informacao);
    // Enter does not mark in this list.
    clicarLinha(t->RzDBGrid2, linhaDe(t->qryFaturados, "codrec", 202));
    QTest::keyClick(t->RzDBGrid2, Qt::Key_Return);
    // 202 was already marked, so if Enter acted as a double click here the value would have gone
    // back to 0.
    EXPECT_EQ(valorUnico("SELECT CodMarcacao FROM contasreceber WHERE codrec = 202").toInt(), 4);
}

// Opening the desk corrects stored rows. Each receivable carries one kind of damage, except 405,
// which is already right and must come out unchanged.
TEST_F(RecebimentosTest, AbrirReparaAsListas) {
    inserir(ReceberTeste{.codrec = 401, .numped = 77});
    inserir(ReceberTeste{.codrec = 402, .numped = 78, .pedidosCR = "78", .marcacao = 4,
                         .cancelamento = QDate(2026, 1, 2)});
    inserir(ReceberTeste{.codrec = 403, .numped = 79, .pedidosCR = "79"});
    executarSql("UPDATE contasreceber SET NumCheque = '12.345' WHERE codrec = 403");
    // Cleaning this list takes several steps: the spaces and the line break go, the repeated 80 is
    // dropped and "x" is not a number. What remains is "80,81", which is written to Pedidos as
    // well.
    inserir(ReceberTeste{.codrec = 404, .numped = 80, .pedidosCR = "80, 81,80\n,x"});
    inserir(ReceberTeste{.codrec = 405, .numped = 82, .pedidosCR = "82,83"});
    abrir();
    EXPECT_EQ(valorUnico("SELECT PedidosCR FROM contasreceber WHERE codrec = 401").toString(), "77");
    // 402 was cancelled while still marked, and opening the desk releases the mark.
    EXPECT_EQ(valorUnico("SELECT CodMarcacao FROM contasreceber WHERE codrec = 402").toInt(), 0);
    EXPECT_EQ(valorUnico("SELECT NumCheque FROM contasreceber WHERE codrec = 403").toString(), "12345");
    EXPECT_EQ(valorUnico("SELECT CONCAT(PedidosCR, '|', Pedidos) FROM contasreceber WHERE codrec = 404").toString(),
              "80,81|80,81");
    EXPECT_EQ(valorUnico("SELECT PedidosCR FROM contasreceber WHERE codrec = 405").toString(), "82,83");
    // 402 is missing because it is cancelled. The others share a due date and come with the
    // highest codrec first.
    EXPECT_EQ(coluna(frmRecebimentos->qryFaturados, "PEDIDO"), QStringList({"82,83", "80,81", "79", "77"}));
}

// ---- Cash ----

class CaixaTest : public RecebimentosTest {
protected:
    void SetUp() override {
        RecebimentosTest::SetUp();
        // Each amount is a different doubling of 5, so any total shows which rows were added. 302
        // is a card entry, 303 belongs to another branch, 304 has instalment "0", 305 is avulso
        // and 306 is in a cash already closed.
        inserir(ReceberTeste{.codrec = 301, .numped = 300, .pedidosCR = "300", .acertado = "S", .valor = "10.00",
                             .moeda = 1, .moedaorig = 1});
        inserir(ReceberTeste{.codrec = 302, .numped = 310, .pedidosCR = "310", .codcli = 2, .acertado = "S",
                             .valor = "20.00", .moeda = 4, .moedaorig = 4});
        inserir(ReceberTeste{.codrec = 303, .numped = 320, .pedidosCR = "320", .acertado = "S", .valor = "40.00",
                             .moeda = 1, .moedaorig = 1, .filial = 2});
        inserir(ReceberTeste{.codrec = 304, .numped = 330, .pedidosCR = "330", .acertado = "S", .valor = "80.00",
                             .moeda = 1, .moedaorig = 1, .parcela = "0"});
        inserir(ReceberTeste{.codrec = 305, .numped = 340, .pedidosCR = "340", .acertado = "S", .valor = "5.00",
                             .moeda = 1, .moedaorig = 1, .avulso = "S"});
        inserir(ReceberTeste{.codrec = 306, .numped = 350, .pedidosCR = "350", .acertado = "S", .valor = "160.00",
                             .moeda = 1, .moedaorig = 1, .cxencerrado = QDate(2026, 1, 20)});
    }
};

TEST_F(CaixaTest, SoAFilialDoUsuarioETotalSemCartao) {
    TfrmRecebimentos* t = abrir();
    // AUTO POSTO BETA, customer of 302, sorts before POSTO ALFA.
    EXPECT_EQ(coluna(t->qryValoresAnaliticos, "codrec"), QStringList({"302", "301"})) << "by customer name";
    EXPECT_EQ(t->lblQuantidadeCaixa->text(), "02");
    // 10,00 of 301 plus 5,00 of 305. The avulso entry counts in the total without being listed,
    // while the card's 20,00 is listed without being counted.
    EXPECT_EQ(t->lblValorCaixa->text(), "15,00");
    // Marking with Enter, and the box: the total stays.
    clicarLinha(t->RzDBGrid3, linhaDe(t->qryValoresAnaliticos, "codrec", 301));
    QTest::keyClick(t->RzDBGrid3, Qt::Key_Return);
    EXPECT_EQ(valorUnico("SELECT CodMarcacao FROM contasreceber WHERE codrec = 301").toInt(), 4);
    EXPECT_EQ(t->qryValoresAnaliticos->valor(linhaDe(t->qryValoresAnaliticos, "codrec", 301), "X").toString(), "X");
    EXPECT_EQ(t->lblValorCaixa->text(), "15,00");
    digitar(t->Edit1, "300");
    EXPECT_EQ(coluna(t->qryValoresAnaliticos, "codrec"), QStringList({"301"}));
    EXPECT_EQ(t->lblQuantidadeCaixa->text(), "01");
    // The quantity follows the search but the total does not: it remains the cash of the branch,
    // even when no row matches.
    EXPECT_EQ(t->lblValorCaixa->text(), "15,00");
    digitar(t->Edit1, "99");
    EXPECT_EQ(coluna(t->qryValoresAnaliticos, "codrec"), QStringList());
    EXPECT_EQ(t->lblValorCaixa->text(), "15,00");
    // Another user's entry.
    digitar(t->Edit1, QString());
    executarSql("UPDATE contasreceber SET CodMarcacao = 5 WHERE codrec = 302");
    // The mark was written straight to the database, so F5 reloads the list before the double
    // click.
    teclar(t, Qt::Key_F5);
    duploCliqueLinha(t->RzDBGrid3, linhaDe(t->qryValoresAnaliticos, "codrec", 302));
    EXPECT_EQ(msg->mensagens(), QStringList({"Lançamento já usado por BRUNO"}));
}

TEST_F(CaixaTest, FalhaDaListaEhAvisada) {
    TfrmRecebimentos* t = abrir();
    // Removed after the form has opened, so the failure happens in the reload and not in the
    // opening.
    TabelaRetirada fora(QStringLiteral("cadbanco"));
    teclar(t, Qt::Key_F5);
    esperarUmaMensagemDeTabelaAusente(*msg, QStringLiteral("cadbanco"));
    // The grid must not keep its old rows after the failure, and the message is what tells this
    // apart from a cash with nothing in it.
    EXPECT_EQ(t->qryValoresAnaliticos->linhas(), 0) << "no rows that look like nothing to close";
}

} // namespace
