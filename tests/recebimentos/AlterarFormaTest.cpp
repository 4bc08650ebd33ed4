/*
 * Re-plans several marked receivables as one debt: the desk gathers them, the plan divides their
 * total again, and processing replaces them with new rows. SetUp marks two receivables and leaves
 * a third unmarked, so the tests can tell whether the action follows the marks or the current row.
 * A handler queued before the menu entry is picked checks and works the plan while it is open. The
 * outcome is then read from contasreceber for the receivables and cadformapag for the plan rows.
 */
#include "BalcaoDeTeste.h"

#include "core/BancoDados.h"
#include "core/Sessao.h"
#include "receivables/TfrmParcelamento.h"
#include "receivables/TfrmRecebimentos.h"
#include "screens/base/Grade.h"
#include "tests/support/Entrada.h"
#include "tests/support/Modais.h"

#include <QCheckBox>
#include <QComboBox>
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

// "ALTERAR FORMA DE RECEBIMENTO": the marked invoiced receivables handed to
// the plan in re-plan mode.
class AlterarFormaTest : public BalcaoTeste {
protected:
    // Receivable 702 falls due before 701, so a header taken from the earliest due date shows
    // order 71, not 70. It also covers two orders, "71,72", which tests the merging of the lists.
    // Receivable 703 carries no mark.
    void SetUp() override {
        BalcaoTeste::SetUp();
        inserir(ReceberTeste{.codrec = 701, .numped = 70, .pedidosCR = "70", .vencimento = QDate(2026, 1, 25),
                             .valor = "100.00", .marcacao = 4, .chamado = "4711", .comissao = "5.00"});
        inserir(ReceberTeste{.codrec = 702, .numped = 71, .pedidosCR = "71,72", .vencimento = QDate(2026, 1, 20),
                             .valor = "50.00", .marcacao = 4, .chamado = "4711", .comissao = "2.50"});
        inserir(ReceberTeste{.codrec = 703, .numped = 73, .pedidosCR = "73", .vencimento = QDate(2026, 1, 22),
                             .valor = "80.00"});
        // The CASE has no ELSE, so 703 is left with a NULL receipt.
        executarSql("UPDATE contasreceber SET Recibo = CASE codrec WHEN 701 THEN '11' WHEN 702 THEN '12' END,"
                    " NumCheque = '0', NumBanco = '0', codbanco = 1");
        // A row left over from an earlier re-plan of 702.
        executarSql("INSERT INTO cadformapag (numped, parcela, dtvencimento, valor, tipo, codmoeda, codbanco, codrec,"
                    " codcli, NumCheque, NossoNumero) VALUES (71, 1, '2026-03-01', 99, 2, 2, 1, 702, 1, '5', '0')");
    }
    // parcela|forma|vlliq|vencimento of the plan rows of a receivable.
    static QStringList plano(qint64 codrec) {
        // The fifth field is codmoeda, as in "1|BOLETO|50,00|2026-01-20|3". Rows with the same due
        // date are ordered by codforma, and a receivable without plan rows gives an empty list.
        Consulta q(QStringLiteral("SELECT parcela, forma, valor, dtvencimento, codmoeda FROM cadformapag"
                                  " WHERE codrec = ? ORDER BY dtvencimento, codforma"));
        q.bind(codrec).exigir();
        QStringList r;
        while (q.proximo())
            r << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(q.valor(0).toString(), q.valor(1).toString(), Dinheiro::deBanco(q.valor(2)).formatar(),
                          q.valor(3).toDate().toString(Qt::ISODate), q.valor(4).toString());
        return r;
    }
};

TEST_F(AlterarFormaTest, DoisLancamentosMarcadosViramTresCheques) {
    TfrmRecebimentos* t = abrir();
    bool vista = false;
    auto espera = quandoAbrir<TfrmParcelamento>([&](TfrmParcelamento* p) {
        vista = true;
        EXPECT_EQ(p->windowTitle(), "PARCELAMENTO | TODOS");
        EXPECT_EQ(p->lblValor->text(), "150,00");
        EXPECT_EQ(p->lblPedido->text(), "71") << "the marked receivable due first";
        EXPECT_EQ(p->lblChamado->text(), "4711");
        // The order numbers of both receivables are merged into one list: 70 from 701, then 71 and
        // 72 from 702. Receipts and keys are gathered in the same way.
        EXPECT_EQ(p->Memo1->toPlainText(), "70,\n71,\n72");
        EXPECT_EQ(p->memRecibos->toPlainText(), "11,\n12");
        EXPECT_EQ(p->memCodRec->toPlainText(), "701,\n702");
        // The plan starts with the receivable as it stands, numbered 1.
        EXPECT_EQ(plano(702), QStringList({"1|BOLETO|50,00|2026-01-20|3"}));
        // The leftover row of 99 has been replaced by 702 as it stands, worth 50. The other 100 of
        // the 150 is therefore still to be planned.
        EXPECT_EQ(p->qryParcelas->linhas(), 1);
        EXPECT_EQ(p->lblSaldo->text(), "100,00");
        escolher(p->cbMoeda, "CHEQUE");
        digitar(p->edtNumCheque, "2001");
        digitar(p->edtValor, "100,00");
        // The old quantity is selected so that the 2 replaces it. The 100,00 is then split into
        // two cheques of 50, which brings the balance to zero.
        p->edtQtParcelas->setFocus(Qt::TabFocusReason);
        QTest::keyClick(p->edtQtParcelas, Qt::Key_A, Qt::ControlModifier);
        teclar(p->edtQtParcelas, "2");
        clicar(p->AdvGlowButton1);
        EXPECT_EQ(p->lblSaldo->text(), "0,00");
        clicar(p->btnProcessar);
    });
    clicarLinha(t->RzDBGrid2, linhaDe(t->qryFaturados, "codrec", 702));
    escolherNoMenuDeContexto(t->RzDBGrid2, "ALTERAR FORMA DE RECEBIMENTO");
    EXPECT_TRUE(vista);
    EXPECT_TRUE(espera->liberada());
    EXPECT_EQ(msg->mensagens(), QStringList());
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM contasreceber WHERE codrec IN (701, 702)").toInt(), 0);
    // 703 is the highest key seeded, so a larger one belongs to a row made by the processing.
    Consulta q(QStringLiteral("SELECT parcela, vlliq, moeda, acertado, Recibo, Pedidos, vlcomissao, CodChamado"
                              " FROM contasreceber WHERE codrec > 703 ORDER BY dtvencimento, codrec"));
    q.exigir();
    QStringList novos;
    while (q.proximo())
        novos << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                     .arg(q.valor(0).toString(), Dinheiro::deBanco(q.valor(1)).formatar(), q.valor(2).toString(),
                          q.valor(3).toString(), q.valor(4).toString(), q.valor(5).toString(),
                          Dinheiro::deBanco(q.valor(6)).formatar(), q.valor(7).toString());
    // The total of 150 becomes three rows of 50. Their commission is the 5,00 and 2,50 of the old
    // rows put together and divided by three, 2,50 each. Receipts, orders and the call number are
    // carried to all three. The first keeps moeda 3 from the row the plan started with, and the
    // cheques have 2.
    EXPECT_EQ(novos, QStringList({"1/3|50,00|3|Z|11,12|70,71,72|2,50|4711", "2/3|50,00|2|Z|11,12|70,71,72|2,50|4711",
                                  "3/3|50,00|2|Z|11,12|70,71,72|2,50|4711"}));
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM contasreceber WHERE codrec = 703").toInt(), 1) << "not marked";
    EXPECT_EQ(plano(702), QStringList()) << "the re-plan's rows go with it";
}

TEST_F(AlterarFormaTest, RecusasEOLancamentoAtualSozinho) {
    struct Caso {
        const char* nome;
        const char* antes;
        QString resultado; // "aviso:...", "info:..." or "plano:<valor>|<codrecs>"
    };
    // Marks held by user 5 count as no marks at all. A boleto number blocks the change if it has a
    // digit above zero, so "00.0123" does and "000" does not. With nothing marked the action is
    // refused, yet marks that add up to zero make it fall back to the current row, 703 with its
    // 80,00.
    const QList<Caso> casos = {
        {"nada marcado", "UPDATE contasreceber SET CodMarcacao = 0", "aviso:Não há resgistros selecionados"},
        {"marcado de outro usuário não conta", "UPDATE contasreceber SET CodMarcacao = 5",
         "aviso:Não há resgistros selecionados"},
        {"um deles com boleto", "UPDATE contasreceber SET NossoNumero = '00.0123' WHERE codrec = 701",
         "info:Este pedido nao pode ser alterado pois um boleto ja foi gerado"},
        {"nosso número sem algarismos acima de zero", "UPDATE contasreceber SET NossoNumero = '000' WHERE codrec = 701",
         "plano:150,00|701,\n702"},
        {"boleto processado", "UPDATE contasreceber SET dtprocessamento = '2026-01-10' WHERE codrec = 702",
         "aviso:Boleto já foi gerado, não é possível fazer alteração do mesmo"},
        {"clientes diferentes", "UPDATE contasreceber SET codcli = 2 WHERE codrec = 701",
         "aviso:Os lançamentos marcados são de clientes diferentes. Altere os de um cliente de cada vez."},
        {"marcados somam zero", "UPDATE contasreceber SET vlliq = 0 WHERE codrec IN (701, 702)",
         "plano:80,00|703"},
    };
    for (const Caso& c : casos) {
        executarSql(c.antes);
        TfrmRecebimentos* t = abrir();
        msg->dialogos.clear();
        QString resultado;
        // A handler is queued just for the cases that should open a plan. It leaves through
        // btnSair without processing, so the three receivables are still there afterwards.
        auto espera = c.resultado.startsWith("plano:")
                          ? quandoAbrir<TfrmParcelamento>([&](TfrmParcelamento* p) {
                                resultado = "plano:" + p->lblValor->text() + "|" + p->memCodRec->toPlainText();
                                clicar(p->btnSair);
                            })
                          : nullptr;
        clicarLinha(t->RzDBGrid2, linhaDe(t->qryFaturados, "codrec", 703));
        escolherNoMenuDeContexto(t->RzDBGrid2, "ALTERAR FORMA DE RECEBIMENTO");
        // The same kind of text can come as information or as a warning, so the icon is made part
        // of the result. When the plan opens without a message, the value set by the handler
        // stands.
        if (!msg->mensagens().isEmpty())
            resultado = (msg->ultimo().icone == Icone::Informacao ? "info:" : "aviso:") + msg->mensagens().first();
        EXPECT_EQ(resultado, c.resultado) << c.nome;
        // This is checked for refusals alone, because opening a plan rewrites the rows of its
        // receivable.
        if (!espera) EXPECT_EQ(plano(702).size(), 1) << c.nome << ": the plan is left as it was";
        EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM contasreceber").toInt(), 3) << c.nome;
        delete t;
        executarSql("UPDATE contasreceber SET CodMarcacao = IF(codrec = 703, 0, 4), NossoNumero = '0', codcli = 1,"
                    " dtprocessamento = NULL, vlliq = CASE codrec WHEN 701 THEN 100 WHEN 702 THEN 50 ELSE 80 END");
        // A plan that was opened and left may still have its rows stored, so the table is emptied
        // and the leftover row of 99 put back for the next case.
        executarSql("DELETE FROM cadformapag");
        executarSql("INSERT INTO cadformapag (numped, parcela, dtvencimento, valor, tipo, codmoeda, codbanco, codrec,"
                    " codcli, NumCheque, NossoNumero) VALUES (71, 1, '2026-03-01', 99, 2, 2, 1, 702, 1, '5', '0')");
    }
}

TEST_F(AlterarFormaTest, MarcadosQueSomamZeroReplanejamOAtualSozinho) {
    executarSql("UPDATE contasreceber SET vlliq = 0 WHERE codrec IN (701, 702)");
    TfrmRecebimentos* t = abrir();
    auto espera = quandoAbrir<TfrmParcelamento>([&](TfrmParcelamento* p) {
        EXPECT_EQ(p->lblValor->text(), "80,00");
        // The plan starts with the receivable's full 80,00, so it balances and can be processed
        // with nothing typed.
        EXPECT_EQ(plano(703), QStringList({"1|BOLETO|80,00|2026-01-22|3"}));
        clicar(p->btnProcessar);
    });
    clicarLinha(t->RzDBGrid2, linhaDe(t->qryFaturados, "codrec", 703));
    escolherNoMenuDeContexto(t->RzDBGrid2, "ALTERAR FORMA DE RECEBIMENTO");
    EXPECT_TRUE(espera->liberada());
    EXPECT_EQ(msg->mensagens(), QStringList());
    EXPECT_EQ(valorUnico("SELECT GROUP_CONCAT(IF(codrec > 703, 'novo', codrec) ORDER BY codrec) FROM contasreceber")
                  .toString(),
              "701,702,novo")
        << "the current receivable alone was replaced";
    // The value is read as the database stores it, with four decimals. The new row is 1/1 because
    // it alone makes up the plan, and it keeps order 73.
    EXPECT_EQ(valorUnico("SELECT CONCAT(parcela, '|', vlliq, '|', numped) FROM contasreceber WHERE codrec > 703")
                  .toString(),
              "1/1|80.0000|73");

    // Held by another user, it is not taken.
    executarSql("UPDATE contasreceber SET CodMarcacao = 5 WHERE codrec > 703");
    // The mark was written behind the desk's back, so the list is reloaded before the row is
    // chosen.
    teclar(t, Qt::Key_F5);
    // The new key is given by the database, so it is read back in order to find the row.
    const QVariant novo = valorUnico("SELECT codrec FROM contasreceber WHERE codrec > 703");
    clicarLinha(t->RzDBGrid2, linhaDe(t->qryFaturados, "codrec", novo));
    escolherNoMenuDeContexto(t->RzDBGrid2, "ALTERAR FORMA DE RECEBIMENTO");
    EXPECT_EQ(msg->mensagens(), QStringList({"Lançamento já usado por BRUNO"}));
    // The other user's mark is still in place after the refusal.
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM contasreceber WHERE CodMarcacao = 5").toInt(), 1);
}

} // namespace
