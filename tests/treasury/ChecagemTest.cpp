// The reconciliation screen driven as the treasury uses it: marking,
// reconciling, undoing, closing, sending back, cancelling a pre-cancelled
// instalment, the receipt numbers panel and the conference report.
#include "ConciliacaoDeTeste.h"

#include "printing/TextReport.h"
#include "screens/base/Grade.h"
#include "tests/support/Entrada.h"
#include "treasury/ConciliacaoRepositorio.h"
#include "treasury/TfrmChecagem.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::tesouraria;
using namespace telvara::teste;

namespace {

// Drives the screen with clicks and keys, then compares what it shows with what the database
// holds. A test inserts its entries first and then calls abrir(), because the lists are read on
// opening. Left-hand actions go through acao(), which finds the row by entry code. RzDBGrid1 with
// qryValoresAnaliticos holds entries awaiting reconciliation, RzDBGrid2 with qryConciliado the
// reconciled ones. The open screen is shared through frmChecagem, and msg collects the dialogs and
// gives the answers queued in msg->respostas.
class ChecagemTest : public ConciliacaoTeste {
protected:
    // The screen goes before the base fixture is torn down. The check covers tests that end with
    // no screen open.
    void TearDown() override {
        if (frmChecagem) delete frmChecagem.data();
        // A test may have set a destination that captures its own local variables by reference, so
        // it is dropped before another report can reach it.
        TextReport::definirDestino({});
        ConciliacaoTeste::TearDown();
    }
    // Builds the form directly, without the access check that abrirChecagem() makes, so tests can
    // open it whatever UsuariosPrivilegiados holds. It waits for the window to be active because
    // key presses and focus depend on that.
    TfrmChecagem* abrir() {
        frmChecagem = new TfrmChecagem();
        frmChecagem->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frmChecagem.data()));
        return frmChecagem.data();
    }
    // The texts of a line as placed: "column=text ...".
    static std::string colocados(const PaginaRelatorio& p, int l) {
        // For example, a text "VALOR" placed at column 93 becomes "93=VALOR", so one string
        // comparison checks both wording and position.
        QStringList campos;
        for (const TextoPagina& x : p.textosDaLinha(l)) campos << QString::number(x.coluna) + QLatin1Char('=') + x.texto;
        return campos.join(QLatin1Char(' ')).toStdString();
    }
    // Entry codes in the order the list shows them, so comparing with a QList also checks the
    // order when there are several rows.
    static QList<qint64> codigos(const ModeloGrade* m) {
        QList<qint64> r;
        for (int i = 0; i < m->linhas(); ++i) r << m->valor(i, QStringLiteral("codrec")).toLongLong();
        return r;
    }
    // Rows are found by entry code because their positions shift as entries move between the
    // lists. A missing code fails the test without stopping it, and the 0 returned lets the caller
    // go on with the first row.
    static int linhaDe(const ModeloGrade* m, qint64 codrec) {
        for (int i = 0; i < m->linhas(); ++i)
            if (m->valor(i, QStringLiteral("codrec")).toLongLong() == codrec) return i;
        ADD_FAILURE() << "no row " << codrec;
        return 0;
    }
    // Puts the cursor on the entry with a click and picks a menu entry.
    void acao(TfrmChecagem* t, qint64 codrec, const QString& entrada) {
        // The row is looked up in the left list on each call, so this works only for entries still
        // awaiting reconciliation.
        clicarLinha(t->RzDBGrid1, linhaDe(t->qryValoresAnaliticos, codrec));
        escolherNoMenuDeContexto(t->RzDBGrid1, entrada);
    }
    // Packs four columns into one string: acertado, confirmado, whether cxencerrado is set and
    // whether DtConciliacao is set. "S/X/cx/-" is an entry awaiting reconciliation, "S/X/cx/dc" a
    // reconciled one, "S/C/cx/dc" a closed one and "Z/N/-/-" one sent back.
    QString estado(qint64 codrec) {
        return texto("SELECT CONCAT(acertado, '/', COALESCE(confirmado, '-'), '/', IF(cxencerrado IS NULL, '-', 'cx'),"
                     " '/', IF(DtConciliacao IS NULL, '-', 'dc')) FROM contasreceber WHERE codrec = ?",
                     {codrec});
    }
};

TEST_F(ChecagemTest, SoEntramLancamentosDaCasaDaFilialComClienteEMoeda) {
    // One entry and the lists it must appear in. Both flags false means it shows on neither side.
    struct Caso {
        const char* nome;
        EntradaConciliacao e;
        bool aConciliar;
        bool conciliado;
    };
    const QDate hoje(2026, 3, 5);
    // Each case names just the fields that matter to it and leaves the rest at their defaults.
    // Designated initialisers must keep the order in which EntradaConciliacao declares its fields.
    const Caso casos[] = {
        {"awaiting", {.codrec = 1}, true, false},
        {"another branch", {.codrec = 2, .filial = 2}, false, false},
        {"instalment 0", {.codrec = 3, .parcela = "0"}, false, false},
        {"loose entry", {.codrec = 4, .avulso = "S"}, false, false},
        {"no customer", {.codrec = 5, .codcli = 99}, false, false},
        {"no first form", {.codrec = 6, .moedaorig = 77}, false, false},
        {"no current form", {.codrec = 7, .moeda = 77}, false, false},
        {"reconciled", {.codrec = 8, .conciliacao = hoje}, false, true},
        {"reconciled card, current form gone", {.codrec = 9, .moeda = 77, .moedaorig = 4, .conciliacao = hoje},
         false, true},
        {"reconciled, current form gone", {.codrec = 10, .moeda = 77, .conciliacao = hoje}, false, false},
        {"closed", {.codrec = 11, .conciliacao = hoje, .confirmado = "C"}, false, false},
    };
    // All cases are in the table together before opening, so a single load has to sort them out.
    for (const Caso& c : casos) inserir(c.e);
    TfrmChecagem* t = abrir();
    for (const Caso& c : casos) {
        // Both lists are checked for each case, so an entry landing on the wrong side is caught as
        // well as one that is missing.
        EXPECT_EQ(codigos(t->qryValoresAnaliticos).contains(c.e.codrec), c.aConciliar) << c.nome;
        EXPECT_EQ(codigos(t->qryConciliado).contains(c.e.codrec), c.conciliado) << c.nome;
    }
    // A card entry is shown under the form it was taken in.
    EXPECT_EQ(t->qryConciliado->valor(linhaDe(t->qryConciliado, 9), "moeda").toString(), "CARTAO CREDITO");
    // Entries 8 and 9 are the two on the right. At 100,00 each they give the count "02" and the
    // total "200,00" below.
    EXPECT_EQ(t->qryConciliado->valor(linhaDe(t->qryConciliado, 8), "moeda").toString(), "DINHEIRO");
    EXPECT_EQ(t->lblQuantidade->text(), "01");
    EXPECT_EQ(t->lblQuantidadeConciliado->text(), "02");
    EXPECT_EQ(t->lblValorConciliado->text(), "200,00");
}

// A mark is the user's code in CodMarcacao: 8 for the user of these tests, 5 for BRUNO, 0 for
// none. Marking a free entry writes 8, repeating it writes 0, and an entry holding another user's
// code is left alone with a message.
TEST_F(ChecagemTest, MarcarAlternaEAvisaQuemReservou) {
    inserir({.codrec = 1});
    inserir({.codrec = 2, .marcacao = 5});
    TfrmChecagem* t = abrir();
    duploCliqueLinha(t->RzDBGrid1, linhaDe(t->qryValoresAnaliticos, 1));
    EXPECT_EQ(texto("SELECT CodMarcacao FROM contasreceber WHERE codrec = 1"), "8");
    EXPECT_EQ(t->qryValoresAnaliticos->valor(linhaDe(t->qryValoresAnaliticos, 1), "X").toString(), "X");
    EXPECT_EQ(valorDaLinhaAtual(t->RzDBGrid1, "codrec").toLongLong(), 1) << "the cursor stays on the entry";
    // Enter on the same row takes the mark off.
    t->RzDBGrid1->setFocus();
    // The key acts on the cursor row, so this step relies on the cursor having stayed on entry 1
    // after the double click.
    QTest::keyClick(t->RzDBGrid1, Qt::Key_Return);
    EXPECT_EQ(texto("SELECT CodMarcacao FROM contasreceber WHERE codrec = 1"), "0");
    duploCliqueLinha(t->RzDBGrid1, linhaDe(t->qryValoresAnaliticos, 2));
    ASSERT_EQ(msg->mensagens(), QStringList{"Lançamento já usado por BRUNO"});
    EXPECT_EQ(texto("SELECT CodMarcacao FROM contasreceber WHERE codrec = 2"), "5");
}

// Follows entries through the whole cycle in one screen session, so each step starts from the
// state the previous one left. Entry 3 is pre-cancelled and entry 4 belongs to branch 2; neither
// may be closed at the end.
TEST_F(ChecagemTest, ConciliarDesfazerEncerrar) {
    inserir({.codrec = 1, .valor = "10.00"});
    inserir({.codrec = 2, .valor = "20.00"});
    inserir({.codrec = 3, .valor = "30.00", .cancelamento = QDate(2026, 3, 3)});
    inserir({.codrec = 4, .valor = "40.00", .conciliacao = QDate(2026, 3, 4), .filial = 2}); // another branch's
    TfrmChecagem* t = abrir();

    acao(t, 3, "CONCILIAR");
    EXPECT_EQ(msg->mensagens(), QStringList{"Recibo pré-cancelado"});
    EXPECT_EQ(estado(3), "S/X/cx/-");
    acao(t, 1, "CONCILIAR");
    EXPECT_EQ(estado(1), "S/X/cx/dc");
    // estado() shows only that a date is set. The comparison is made by the database, so the date
    // is checked against the server's own day.
    EXPECT_EQ(texto("SELECT DtConciliacao = CURDATE() FROM contasreceber WHERE codrec = 1"), "1");
    EXPECT_EQ(codigos(t->qryConciliado), QList<qint64>{1});

    // "CONCILIAR TODOS" leaves the pre-cancelled entry out.
    msg->respostas = {Resposta::Sim};
    acao(t, 2, "CONCILIAR TODOS");
    EXPECT_EQ(estado(2), "S/X/cx/dc");
    EXPECT_EQ(estado(3), "S/X/cx/-");
    EXPECT_EQ(codigos(t->qryValoresAnaliticos), QList<qint64>{3});

    // A double click on the right takes the reconciliation off.
    duploCliqueLinha(t->RzDBGrid2, linhaDe(t->qryConciliado, 2));
    // Undoing clears the date only: confirmado stays X and cxencerrado stays set, which puts entry
    // 2 back among those awaiting.
    EXPECT_EQ(estado(2), "S/X/cx/-");
    EXPECT_EQ(codigos(t->qryConciliado), QList<qint64>{1});

    // Closing: a user outside UsuariosPrivilegiados is refused.
    Configuracao::definir(QStringLiteral("UsuariosPrivilegiados"), QStringLiteral("20"));
    // Messages pile up from step to step, so they are cleared before a step whose exact list is
    // compared.
    msg->dialogos.clear();
    clicar(t->btnEncerrar);
    EXPECT_EQ(msg->mensagens(), QStringList{"Usuário sem acesso"});
    EXPECT_EQ(estado(1), "S/X/cx/dc");
    // A filter on the right does not narrow what is closed.
    Configuracao::definir(QStringLiteral("UsuariosPrivilegiados"), QStringLiteral("8,20"));
    msg->dialogos.clear();
    escolher(t->cbFiltroConciliado, "CLIENTE");
    digitar(t->edtFiltroConciliado, "NINGUEM");
    // The filter leaves the right list empty on screen while entry 1 is still reconciled in the
    // table. Closing must therefore work from the table and not from the visible rows.
    EXPECT_EQ(t->qryConciliado->linhas(), 0);
    duploCliqueLinha(t->RzDBGrid1, linhaDe(t->qryValoresAnaliticos, 3)); // marks stay after closing
    acao(t, 2, "CONCILIAR");
    // The answer has to be queued before the click, since the question is asked while the click is
    // being handled.
    msg->respostas = {Resposta::Sim};
    clicar(t->btnEncerrar);
    EXPECT_EQ(msg->perguntas(), QStringList{"Deseja encerrar a conciliação?"});
    EXPECT_EQ(msg->mensagens(), QStringList{"Encerramento feito com sucesso"});
    EXPECT_EQ(estado(1), "S/C/cx/dc");
    EXPECT_EQ(estado(2), "S/C/cx/dc");
    EXPECT_EQ(estado(3), "S/X/cx/-");
    EXPECT_EQ(estado(4), "S/X/cx/dc") << "another branch's entry is not closed";
    EXPECT_EQ(texto("SELECT CodMarcacao FROM contasreceber WHERE codrec = 3"), "8");
    // With the filter text gone, the empty list checked next comes from the closing itself and not
    // from "NINGUEM".
    EXPECT_TRUE(t->edtFiltroConciliado->text().isEmpty());
    EXPECT_EQ(t->qryConciliado->linhas(), 0);
    EXPECT_FALSE(t->ProgressBar1->isVisible());
    EXPECT_TRUE(t->btnEncerrar->isEnabled());
}

// The cursor is placed and the menu used in two separate steps, instead of through acao(), so that
// the update falls between them. The screen then still shows a row whose state in the table has
// changed.
TEST_F(ChecagemTest, AcaoSobreLancamentoMovidoEmOutraEstacaoERecusada) {
    inserir({.codrec = 1});
    TfrmChecagem* t = abrir();
    clicarLinha(t->RzDBGrid1, 0);
    // Meanwhile another workstation sends it back to the desk.
    executarSql("UPDATE contasreceber SET acertado = 'Z', confirmado = 'N', cxencerrado = NULL WHERE codrec = 1");
    escolherNoMenuDeContexto(t->RzDBGrid1, "CONCILIAR");
    ASSERT_EQ(msg->mensagens().size(), 1);
    EXPECT_TRUE(msg->mensagens().first().contains("alterado em outra estação"));
    // The row keeps what the other workstation wrote; the refused action adds no reconciliation
    // date.
    EXPECT_EQ(estado(1), "Z/N/-/-");
    EXPECT_EQ(t->qryValoresAnaliticos->linhas(), 0) << "the list was read again";
}

// Sending back happens without a question, even with the entry marked by the user. It sets
// acertado to Z and confirmado to N and clears cxencerrado, while the amount in vlliq stays as it
// was.
TEST_F(ChecagemTest, VoltarParaRecebimentos) {
    inserir({.codrec = 1, .marcacao = 8});
    TfrmChecagem* t = abrir();
    acao(t, 1, "VOLTAR PARA RECEBIMENTOS");
    EXPECT_TRUE(msg->dialogos.isEmpty());
    EXPECT_EQ(estado(1), "Z/N/-/-");
    EXPECT_EQ(texto("SELECT CAST(vlliq AS CHAR) FROM contasreceber WHERE codrec = 1"), "100.0000");
    EXPECT_EQ(t->qryValoresAnaliticos->linhas(), 0);
}

TEST_F(ChecagemTest, FiltroPedidoVazioMostraSoQuemTemListaDePedidos) {
    inserir({.codrec = 1, .pedidosCR = "1001"});
    inserir({.codrec = 2});
    inserir({.codrec = 3});
    executarSql("UPDATE contasreceber SET numped = 0 WHERE codrec = 3"); // no order at all
    // The number 555 is only in this entry's list and not in numped, so finding it proves that the
    // list is searched too.
    inserir({.codrec = 4, .pedidosCR = "555,1004", .numped = 1004});
    TfrmChecagem* t = abrir();
    escolher(t->cbFiltro, "PEDIDO");
    // With no text typed, entries 1 and 4 show because they have a list, and entry 3 because its
    // numped is 0. Entry 2 has an order number but no list, so it is hidden until its number is
    // typed.
    EXPECT_EQ(codigos(t->qryValoresAnaliticos).size(), 3);
    EXPECT_FALSE(codigos(t->qryValoresAnaliticos).contains(2));
    digitar(t->edtFiltro, "555");
    EXPECT_EQ(codigos(t->qryValoresAnaliticos), QList<qint64>{4});
    digitar(t->edtFiltro, "1002");
    EXPECT_EQ(codigos(t->qryValoresAnaliticos), QList<qint64>{2}) << "the order number itself";
    EXPECT_EQ(t->lblQuantidade->text(), "01");
    escolher(t->cbFiltro, "CNPJ");
    digitar(t->edtFiltro, "NADA");
    EXPECT_EQ(t->lblQuantidade->text(), "00");
    EXPECT_EQ(t->lblValorTotal->text(), "0,00");
}

// Three entries and two receipts share order 900, so anything deleted or cancelled by order number
// instead of by entry would show up here. Only entry 1 is pre-cancelled, and its Recibo column
// names receipt 70.
TEST_F(ChecagemTest, CancelamentoApagaSoAParcelaECancelaORecibo) {
    inserir({.codrec = 1, .cancelamento = QDate(2026, 3, 3), .numped = 900});
    inserir({.codrec = 2, .numped = 900}); // the same order's other instalment
    inserir({.codrec = 3, .conciliacao = QDate(2026, 3, 1), .confirmado = "C", .numped = 900});
    executarSql("UPDATE contasreceber SET Recibo = '70' WHERE codrec = 1");
    executarSql("INSERT INTO recibo (codrecibo, numped, valor) VALUES (70, 900, 100), (71, 900, 100)");
    TfrmChecagem* t = abrir();
    // Not pre-cancelled: nothing is asked.
    acao(t, 2, "PROCESSAR CANCELAMENTO DA PARCELA");
    EXPECT_TRUE(msg->dialogos.isEmpty());
    acao(t, 1, "VER MOTIVO DO CANCELAMENTO");
    EXPECT_EQ(msg->mensagens(), QStringList{"MOTIVO: \nCLIENTE DESISTIU"});
    msg->dialogos.clear();
    msg->respostas = {Resposta::Nao};
    acao(t, 1, "PROCESSAR CANCELAMENTO DA PARCELA");
    // Answering no leaves all three rows in place.
    EXPECT_EQ(texto("SELECT COUNT(*) FROM contasreceber"), "3");
    msg->respostas = {Resposta::Sim};
    acao(t, 1, "PROCESSAR CANCELAMENTO DA PARCELA");
    EXPECT_EQ(msg->perguntas().last(), "Deseja cancelar essa Parcela?");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(codrec ORDER BY codrec) FROM contasreceber"), "2,3");
    EXPECT_EQ(texto("SELECT CONCAT(Cancelado, '/', CodUsurCanc, '/', UsurCanc, '/', MotCancelamento, '/',"
                    " DtCancel = CURDATE()) FROM recibo WHERE codrecibo = 70"),
              "S/8/CARLA/CLIENTE DESISTIU/1");
    // Receipt 71 has the same order but is not named by the entry, so it stays valid.
    EXPECT_EQ(texto("SELECT cancelado FROM recibo WHERE codrecibo = 71"), "N");
    // The row is deleted, so the log text carries the customer, the amount and the entry number.
    EXPECT_EQ(texto("SELECT log FROM log_sistema WHERE numped = 900"),
              "Parcela cancelada na conciliação pelo usuário: CARLA. Essa parcela pertencia ao cliente POSTO ALFA e"
              " era no valor de R$ 100,00 numero do lancamento: 1");
    // Entry 3 survives in the table but is closed, so only entry 2 is listed.
    EXPECT_EQ(codigos(t->qryValoresAnaliticos), QList<qint64>{2});
}

TEST_F(ChecagemTest, PainelDeRecibosGravaSoALinhaDoCursor) {
    inserir({.codrec = 1, .pedidosCR = "1001"});
    inserir({.codrec = 2, .pedidosCR = "1002"});
    TfrmChecagem* t = abrir();
    acao(t, 1, "ALTERAR RECIBOS");
    ASSERT_TRUE(t->pnlRecibos->isVisible());
    // While the panel is open the list is disabled, so the cursor cannot move to another row
    // before the numbers are saved.
    EXPECT_FALSE(t->RzDBGrid1->isEnabled());
    EXPECT_FALSE(t->btnSair->isEnabled());
    EXPECT_EQ(t->edtPedidosRecibo->text(), "1001");
    digitar(t->edtRecibos, "12,X");
    clicar(t->btnSalvarRecibos);
    ASSERT_EQ(msg->mensagens().size(), 1) << "a bad number is refused";
    EXPECT_TRUE(t->pnlRecibos->isVisible());
    // One bad item refuses the whole text: the valid 12 is not saved either, and the panel stays
    // open for correction.
    EXPECT_EQ(texto("SELECT COALESCE(Recibo, '') FROM contasreceber WHERE codrec = 1"), "");
    // Spaces around the numbers are accepted and dropped, so " 12, 15 " is stored as "12,15".
    digitar(t->edtRecibos, " 12, 15 ");
    clicar(t->btnSalvarRecibos);
    EXPECT_FALSE(t->pnlRecibos->isVisible());
    EXPECT_TRUE(t->RzDBGrid1->isEnabled());
    EXPECT_EQ(texto("SELECT Recibo FROM contasreceber WHERE codrec = 1"), "12,15");
    EXPECT_EQ(texto("SELECT COALESCE(Recibo, '') FROM contasreceber WHERE codrec = 2"), "");
    EXPECT_EQ(valorDaLinhaAtual(t->RzDBGrid1, "codrec").toLongLong(), 1);
    // The next opening does not undo it.
    delete frmChecagem.data();
    // abrir() overwrites frmChecagem without deleting what it held, which is why the first screen
    // is deleted beforehand.
    abrir();
    EXPECT_EQ(texto("SELECT Recibo FROM contasreceber WHERE codrec = 1"), "12,15");
}

TEST_F(ChecagemTest, PainelDeRecibosArrastadoECopiaDosPedidos) {
    inserir({.codrec = 1, .pedidosCR = "1001,1010"});
    inserir({.codrec = 2, .pedidosCR = "1002"});
    TfrmChecagem* t = abrir();
    acao(t, 1, "ALTERAR RECIBOS");
    ASSERT_TRUE(t->pnlRecibos->isVisible());
    auto* barra = t->pnlRecibos->findChild<QLabel*>("lblEditarRecibos");
    ASSERT_NE(barra, nullptr);
    QWidget* area = t->pnlRecibos->parentWidget();
    // Kept as the reference for the later moves and for the check that a new opening starts from
    // the same place.
    const QPoint inicio = t->pnlRecibos->pos();

    // By its title bar: the panel follows the mouse.
    arrastar(barra, barra->rect().center(), QPoint(-150, 70));
    EXPECT_EQ(t->pnlRecibos->pos(), inicio + QPoint(-150, 70));
    // The mouse moving afterwards without the button leaves it there.
    QTest::mouseMove(barra, barra->rect().center() + QPoint(40, 40));
    EXPECT_EQ(t->pnlRecibos->pos(), inicio + QPoint(-150, 70));
    // By its own background (the margin left of the fields), back by a bit.
    arrastar(t->pnlRecibos, QPoint(3, t->pnlRecibos->height() / 2), QPoint(60, -20));
    // The two drags add up: -150 + 60 = -90 across and 70 - 20 = 50 down.
    EXPECT_EQ(t->pnlRecibos->pos(), inicio + QPoint(-90, 50));
    // Never out of the screen's area: far to the top left it stops at the
    // corner, far to the bottom right at the opposite one.
    arrastar(barra, barra->rect().center(), QPoint(-3000, -3000));
    EXPECT_EQ(t->pnlRecibos->pos(), QPoint(0, 0));
    arrastar(barra, barra->rect().center(), QPoint(3000, 3000));
    EXPECT_EQ(t->pnlRecibos->geometry().bottomRight(), area->rect().bottomRight());
    // The right button does not drag.
    const QPoint canto = t->pnlRecibos->pos();
    QTest::mousePress(barra, Qt::RightButton, Qt::NoModifier, barra->rect().center());
    // The panel sits in the bottom right corner, so the move goes up and left, where there is
    // room. Moving the other way, the area's limit would hide an unwanted drag.
    QTest::mouseMove(barra, barra->rect().center() - QPoint(100, 100));
    QTest::mouseRelease(barra, Qt::RightButton, Qt::NoModifier, barra->rect().center() - QPoint(100, 100));
    EXPECT_EQ(t->pnlRecibos->pos(), canto);

    // A double click on the orders copies them into the edit box, which
    // then saves them for the cursor row.
    EXPECT_TRUE(t->edtRecibos->text().isEmpty());
    duploClique(t->edtPedidosRecibo);
    EXPECT_EQ(t->edtRecibos->text(), "1001,1010");
    EXPECT_EQ(t->edtPedidosRecibo->text(), "1001,1010");
    clicar(t->btnSalvarRecibos);
    EXPECT_TRUE(msg->mensagens().isEmpty()) << msg->mensagens().join(" | ").toStdString();
    EXPECT_FALSE(t->pnlRecibos->isVisible());
    EXPECT_EQ(texto("SELECT Recibo FROM contasreceber WHERE codrec = 1"), "1001,1010");
    EXPECT_EQ(texto("SELECT COALESCE(Recibo, '') FROM contasreceber WHERE codrec = 2"), "");

    // Opened again on another row: centred over the list once more, empty,
    // and the copy brings that row's orders.
    acao(t, 2, "ALTERAR RECIBOS");
    ASSERT_TRUE(t->pnlRecibos->isVisible());
    EXPECT_EQ(t->pnlRecibos->pos(), inicio);
    EXPECT_TRUE(t->edtRecibos->text().isEmpty());
    // Text is typed first so that replacing can be told from appending, which would leave the 77
    // in the box.
    digitar(t->edtRecibos, "77");
    duploClique(t->edtPedidosRecibo);
    EXPECT_EQ(t->edtRecibos->text(), "1002") << "the copy replaces what was typed";
}

// Opening the screen writes to the table: entries awaiting reconciliation get PedidosCR from the
// pedidos column, whatever their branch. Entry 2 is updated although branch 2 is not listed, while
// the reconciled entry 3 keeps "1003".
TEST_F(ChecagemTest, AberturaNormalizaListasDePedidosDeTodasAsFiliais) {
    inserir({.codrec = 1, .pedidosCR = "1001"});
    inserir({.codrec = 2, .filial = 2, .pedidosCR = "1002"});
    inserir({.codrec = 3, .conciliacao = QDate(2026, 3, 1), .pedidosCR = "1003"});
    executarSql("UPDATE contasreceber SET pedidos = CONCAT(PedidosCR, ',77')");
    abrir();
    EXPECT_EQ(texto("SELECT PedidosCR FROM contasreceber WHERE codrec = 1"), "1001,77");
    EXPECT_EQ(texto("SELECT PedidosCR FROM contasreceber WHERE codrec = 2"), "1002,77");
    EXPECT_EQ(texto("SELECT PedidosCR FROM contasreceber WHERE codrec = 3"), "1003") << "only entries awaiting";
}

// Goes through abrirChecagem(), where access is checked before the form exists, so a refusal must
// leave frmChecagem null. The current user is 8, absent from "20" and present in "8,20".
TEST_F(ChecagemTest, SoPrivilegiadosAbrem) {
    QMdiArea area;
    Configuracao::definir(QStringLiteral("UsuariosPrivilegiados"), QStringLiteral("20"));
    abrirChecagem(nullptr, &area);
    EXPECT_EQ(msg->mensagens(), QStringList{"Usuário sem acesso"});
    EXPECT_TRUE(frmChecagem.isNull());
    Configuracao::definir(QStringLiteral("UsuariosPrivilegiados"), QStringLiteral("8,20"));
    abrirChecagem(nullptr, &area);
    EXPECT_FALSE(frmChecagem.isNull());
}

TEST_F(ChecagemTest, ListaQueNaoCarregaLimpaOsTotais) {
    inserir({.codrec = 1});
    TfrmChecagem* t = abrir();
    // Checked first so that the zeros further down are known to replace real totals and not to be
    // the labels' starting values.
    EXPECT_EQ(t->lblValorTotal->text(), "100,00");
    {
        // The block limits how long the table is away, and the checks stay inside it so they run
        // while the list cannot be read.
        TabelaRetirada fora(QStringLiteral("cadcliente"));
        clicar(t->btnAtualizar);
        esperarUmaMensagemDeTabelaAusente(*msg, QStringLiteral("cadcliente"));
        EXPECT_EQ(t->qryValoresAnaliticos->linhas(), 0);
        EXPECT_EQ(t->lblQuantidade->text(), "00");
        EXPECT_EQ(t->lblValorTotal->text(), "0,00");
    }
}

TEST_F(ChecagemTest, RelatorioDeConferenciaQuebraAposALinha88) {
    // Ninety equal entries at 1,50 fill one page and spill onto a second, giving the total of
    // 135,00 in the footer.
    for (int i = 1; i <= 90; ++i) inserir({.codrec = i, .valor = "1.50", .faturamento = QDate(2026, 3, 2)});
    QVector<PaginaRelatorio> paginas;
    // The destination must be set before the button is clicked. It keeps the finished pages in
    // paginas in place of any real output.
    TextReport::definirDestino([&](TextReport& r) { paginas = r.paginas(); });
    TfrmChecagem* t = abrir();
    clicar(t->btnPedidos);
    // Fatal on purpose, because the checks below index both pages.
    ASSERT_EQ(paginas.size(), 2);
    const QString tracos(96, u'-');
    for (const PaginaRelatorio& p : paginas) {
        EXPECT_TRUE(p.linhaTexto(1).contains("RELATORIO DE CONFERENCIA")) << p.numero;
        EXPECT_TRUE(p.linhaTexto(1).endsWith(QStringLiteral("PAGINA: %1 de 2").arg(p.numero)));
        EXPECT_TRUE(p.linhaTexto(2).endsWith("IMPRESSO EM: 31/03/2026 17:45:05"));
        EXPECT_TRUE(p.linhaTexto(3).endsWith("IMPRESSO POR: CARLA"));
        EXPECT_EQ(colocados(p, 4), "1=FATURAMENTO 10=CODIGO 17=CLIENTE 42=MOEDA 55=PEDIDOS 93=VALOR");
        EXPECT_EQ(p.linhaTexto(5), tracos);
    }
    // 83 rows on lines 6..88 of the first page, 7 on the second from line 6.
    const std::string linha = "1=02/03/2026 10=1 17=POSTO ALFA 42=DINHEIRO 55=10";
    EXPECT_EQ(colocados(paginas[0], 6).substr(0, linha.size()), linha);
    EXPECT_EQ(colocados(paginas[0], 88).substr(0, linha.size()), linha);
    EXPECT_TRUE(paginas[0].linhaTexto(88).endsWith("1,50"));
    EXPECT_TRUE(paginas[0].linhaTexto(89).isEmpty());
    EXPECT_EQ(colocados(paginas[1], 6).substr(0, linha.size()), linha);
    EXPECT_EQ(colocados(paginas[1], 12).substr(0, linha.size()), linha);
    EXPECT_EQ(paginas[1].linhaTexto(13), tracos);
    EXPECT_TRUE(paginas[1].linhaTexto(14).startsWith("QUANTIDADE: 90"));
    EXPECT_TRUE(paginas[1].linhaTexto(14).endsWith("VALOR.....: 135,00"));
}

} // namespace
