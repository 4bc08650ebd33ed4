/*
 * Drives the cancelling of a boleto from the context menu of the desk's invoiced grid and checks
 * the messages shown against the rows left in the database. SetUp leaves one marked boleto, 801,
 * and one receivable of another payment form, 802. The tests reach the command through
 * cancelarNaLinha once the desk is open. Answers and the dialog's handler have to be queued before
 * that call, because the question and then the reason dialog come up while the menu choice is
 * being handled.
 */
#include "BalcaoDeTeste.h"

#include "core/BancoDados.h"
#include "core/Configuracao.h"
#include "receivables/TfrmCancelamentoBoleto.h"
#include "receivables/TfrmRecebimentos.h"
#include "screens/base/Grade.h"
#include "tests/support/Entrada.h"
#include "tests/support/Modais.h"
#include "tests/support/MensagensTeste.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::receber;
using namespace telvara::teste;

namespace {

// "CANCELAR BOLETO" on the desk's invoiced list.
class CancelarBoletoTest : public BalcaoTeste {
protected:
    void SetUp() override {
        BalcaoTeste::SetUp();
        // The right to cancel is read from this list. The desk's user is 4, so "4" lets the tests
        // through, while the "8,20" in Recusas shuts the same user out.
        Configuracao::definir(QStringLiteral("UsuariosPrivilegiados"), QStringLiteral("4"));
        inserir(ReceberTeste{.codrec = 801, .numped = 80, .pedidosCR = "80", .vencimento = QDate(2026, 1, 25),
                             .valor = "150.25", .marcacao = 4, .nossoNumero = "1508"});
        inserir(ReceberTeste{.codrec = 802, .numped = 81, .pedidosCR = "81", .vencimento = QDate(2026, 1, 26),
                             .valor = "80.00", .moeda = 2, .nossoNumero = "0"});
        // Gives 801 a processing date, so that the empty one expected on the copy proves it was
        // cleared and not merely never set.
        executarSql("UPDATE contasreceber SET dtprocessamento = '2026-01-20' WHERE codrec = 801");
    }
    // Finds the row by codrec, so the tests don't depend on the grid's order. The click makes that
    // row current before the menu acts on it.
    void cancelarNaLinha(TfrmRecebimentos* t, qint64 codrec) {
        clicarLinha(t->RzDBGrid2, linhaDe(t->qryFaturados, "codrec", codrec));
        escolherNoMenuDeContexto(t->RzDBGrid2, "CANCELAR BOLETO");
    }
};

} // namespace

TEST_F(CancelarBoletoTest, ConfirmarCancelaECopiaOLancamento) {
    TfrmRecebimentos* t = abrir();
    msg->respostas = {Resposta::Sim};
    QStringList rotulos;
    auto espera = quandoAbrir<TfrmCancelamentoBoleto>([&](TfrmCancelamentoBoleto* d) {
        // The labels are read while the dialog is open and compared after it has closed. An ASSERT
        // in this lambda would leave only the lambda, not the test.
        rotulos << d->lblCodrec->text() << d->lblPedido->text() << d->lblCliente->text() << d->lblValor->text()
                << d->lblMoeda->text() << d->lblNossoNumero->text();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        teclar(d->edtMotivo, QStringLiteral("Vencimento errado"));
        clicar(d->btnConfirmar);
    });
    cancelarNaLinha(t, 801);
    EXPECT_TRUE(espera->liberada());
    EXPECT_EQ(rotulos, QStringList({"801", "80", "POSTO ALFA", "150,25", "BOLETO", "1508"}));
    EXPECT_EQ(msg->perguntas(), QStringList({"Deseja realmente cancelar este boleto"}));
    EXPECT_EQ(msg->mensagens(), QStringList({"Boleto cancelado com sucesso!"}));
    // The original row is kept: it gets a cancellation date and loses its marking, from 4 to 0.
    EXPECT_EQ(valorUnico("SELECT CONCAT_WS('|', dtcancelamento IS NOT NULL, CodMarcacao) FROM contasreceber"
                         " WHERE codrec = 801").toString(),
              "1|0");
    // The copy is the one row with a codrec above the two inserted. It keeps order and value but
    // has neither bank number nor processing date. COALESCE is needed because CONCAT_WS skips
    // NULLs: without it the text would be just "80|150.2500".
    EXPECT_EQ(valorUnico("SELECT CONCAT_WS('|', numped, vlliq, COALESCE(NossoNumero, '-'), COALESCE(dtprocessamento, '-'))"
                         " FROM contasreceber WHERE codrec > 802").toString(),
              "80|150.2500|-|-");
    // The history row holds what the copy dropped, the bank number 1508, with the user and the
    // typed reason.
    EXPECT_EQ(valorUnico("SELECT CONCAT_WS('|', numped, usuarioTroca, motivoTroca, nossonumero) FROM historicoBoleto").toString(),
              "80|ANA|Vencimento errado|1508");
    // The list shows the copy in place of the cancelled receivable.
    const QStringList codigos = coluna(t->qryFaturados, "codrec");
    EXPECT_FALSE(codigos.contains("801"));
    EXPECT_EQ(codigos.size(), 2) << "the copy and 802";
}

TEST_F(CancelarBoletoTest, Recusas) {
    struct Caso {
        const char* nome;
        const char* antes;
        qint64 codrec;
        QString privilegiados;
        QString mensagem;
    };
    // Each case breaks one condition and leaves the others met. For 802 the marking is still there
    // on 801, so the refusal can come only from its payment form. "DO 0" is a statement that
    // changes nothing.
    const QList<Caso> casos = {
        {"nada marcado", "UPDATE contasreceber SET CodMarcacao = 0", 801, "4", "Não há resgistros selecionados"},
        {"sem direito", "DO 0", 801, "8,20", "Usuário sem acesso"},
        {"não é boleto", "DO 0", 802, "4", "Esse pedido não é boleto"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executarSql(c.antes);
        Configuracao::definir(QStringLiteral("UsuariosPrivilegiados"), c.privilegiados);
        // The desk is opened after the SQL and the setting, so that its lists are read with the
        // case's data.
        TfrmRecebimentos* t = abrir();
        msg->dialogos.clear();
        cancelarNaLinha(t, c.codrec);
        EXPECT_EQ(msg->mensagens(), QStringList({c.mensagem}));
        EXPECT_EQ(msg->perguntas(), QStringList());
        EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM contasreceber WHERE dtcancelamento IS NOT NULL").toInt(), 0);
        // The count would show a copy written in spite of the refusal; the line before would show
        // a cancelled original.
        EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM contasreceber").toInt(), 2);
        delete frmRecebimentos.data();
        // Puts back the marking the first case removed; for the other cases it changes nothing.
        executarSql("UPDATE contasreceber SET CodMarcacao = 4 WHERE codrec = 801");
    }
}

TEST_F(CancelarBoletoTest, NaoNaPerguntaOuSairNaoMudaNada) {
    TfrmRecebimentos* t = abrir();
    // No handler is queued for this attempt: after a No the reason dialog isn't expected to open.
    msg->respostas = {Resposta::Nao};
    cancelarNaLinha(t, 801);
    msg->respostas = {Resposta::Sim};
    auto espera = quandoAbrir<TfrmCancelamentoBoleto>([&](TfrmCancelamentoBoleto* d) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        teclar(d->edtMotivo, QStringLiteral("X"));
        teclar(d, Qt::Key_Escape);
    });
    cancelarNaLinha(t, 801);
    EXPECT_TRUE(espera->liberada());
    // The messages aren't cleared between the two attempts, so this covers both the No and the
    // Esc.
    EXPECT_EQ(msg->mensagens(), QStringList());
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM contasreceber").toInt(), 2);
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM historicoBoleto").toInt(), 0);
}
