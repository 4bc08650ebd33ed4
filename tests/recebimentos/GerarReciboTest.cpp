/*
 * Issues a receipt from the "GERAR RECIBO" entry of the invoiced list and compares what the
 * receipt screen shows with the recibo table. The fixture writes two receivables of different
 * customers; each test opens the list, and gerar() picks a row, reads the receipt screen and
 * closes it. The receipt's number is stored on the receivable, which is how a second request finds
 * the same one. The last tests cover a receivable deleted behind the open list and a list with no
 * rows.
 */
#include "BalcaoDeTeste.h"

#include "core/BancoDados.h"
#include "core/Sessao.h"
#include "receivables/TfrmReciboAvulso.h"
#include "receivables/TfrmRecebimentos.h"
#include "screens/base/Grade.h"
#include "tests/support/Entrada.h"
#include "tests/support/Modais.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::receber;
using namespace telvara::teste;

namespace {

class GerarReciboTest : public BalcaoTeste {
protected:
    void SetUp() override {
        BalcaoTeste::SetUp();
        executarSql("UPDATE cadcliente SET fantasia = 'ALFA', endereco = 'RUA A', numero = '12', bairro = 'CENTRO',"
                    " cidade = 'SANTOS', uf = 'SP' WHERE codcli = 1");
        inserir(ReceberTeste{.codrec = 201, .numped = 501, .pedidosCR = "501,503", .vencimento = QDate(2026, 1, 30),
                             .valor = "1234.50", .parcela = "2/3"});
        inserir(ReceberTeste{.codrec = 202, .numped = 502, .codcli = 2, .vencimento = QDate(2026, 1, 31)});
    }
    // EXPECT is used because the fatal ASSERT form only compiles in functions that return void.
    TfrmRecebimentos* abrir() {
        frmRecebimentos = new TfrmRecebimentos();
        frmRecebimentos->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frmRecebimentos.data()));
        return frmRecebimentos.data();
    }
    // Reports a missing row as a failure and returns -1, so callers go on with an invalid row
    // instead of stopping.
    static int linhaDe(const ModeloGrade* m, qint64 codrec) {
        for (int i = 0; i < m->linhas(); ++i)
            if (m->valor(i, "codrec").toLongLong() == codrec) return i;
        ADD_FAILURE() << "no row " << codrec;
        return -1;
    }
    // Copies of the texts, because the screen's widgets cannot be read once it is closed. The
    // order of the fields must match the list in gerar(), which fills them by position; all are
    // strings, so a swap would still compile.
    struct Visto {
        QString recibo, data, valor, moeda, referencia, cliente, endereco, documento, rotuloDocumento, extenso;
    };
    // "GERAR RECIBO" on a row; what the receipt screen showed before it was closed with Esc.
    Visto gerar(TfrmRecebimentos* t, qint64 codrec) {
        Visto v;
        // Registered before the menu entry is chosen, since control does not come back from the
        // entry until the receipt screen closes. The callback reads the fields and then sends Esc,
        // without which the test would hang.
        auto espera = quandoAbrir<TfrmReciboAvulso>([&v](TfrmReciboAvulso* r) {
            v = {r->lblNumRecibo->text(), r->lblDtRecibo->text(),       r->edtValor->text(),
                 r->lblMoeda->text(),     r->edtReferencia->toPlainText(), r->edtCliente->text(),
                 r->edtEndereco->text(),  r->edtCPF->text(),            r->lblCPF->text(),
                 r->edtVlExtenso->text()};
            teclar(r, Qt::Key_Escape);
        });
        clicarLinha(t->RzDBGrid2, linhaDe(t->qryFaturados, codrec));
        escolherNoMenuDeContexto(t->RzDBGrid2, "GERAR RECIBO");
        // Fails if the receipt screen never appeared, in which case v would hold only empty
        // strings.
        EXPECT_TRUE(espera->liberada());
        return v;
    }
};

TEST_F(GerarReciboTest, CriaOReciboDaParcelaEMostraOsDados) {
    TfrmRecebimentos* t = abrir();
    const Visto v = gerar(t, 201);
    // The number is written to the receivable even though the screen was closed with Esc, so
    // creating the receipt does not depend on printing it.
    const int cod = valorUnico("SELECT CodReciboParcela FROM contasreceber WHERE codrec = 201").toInt();
    ASSERT_GT(cod, 0);
    EXPECT_EQ(v.recibo, QString::number(cod));
    EXPECT_EQ(v.data, "31/01/2026") << "the desk's date";
    EXPECT_EQ(v.valor, "1234,50");
    EXPECT_EQ(v.moeda, "BOLETO");
    // The text names the orders in pedidosCR, "501,503", and not just numped 501.
    EXPECT_EQ(v.referencia, QStringLiteral("REFERE À PARCELA 2/3 DO PEDIDO Nº 501,503"));
    EXPECT_EQ(v.cliente, "POSTO ALFA (ALFA) ");
    EXPECT_EQ(v.endereco, "RUA A, 12");
    EXPECT_EQ(v.documento, "12.345.678/0001-95");
    EXPECT_EQ(v.rotuloDocumento, "CNPJ:");
    EXPECT_EQ(v.extenso, "mil, duzentos e trinta e quatro reais e cinquenta centavos");
    // The stored value has four decimals, hence 1234.5000 where the screen shows 1234,50.
    EXPECT_EQ(valorUnico("SELECT CONCAT_WS('|', codcliente, CAST(valor AS CHAR), dtrecibo, codusuario, usuario)"
                         " FROM recibo WHERE codrecibo = ?",
                         {cod})
                  .toString(),
              "1|1234.5000|2026-01-31|4|ANA");
    EXPECT_TRUE(msg->mensagens().isEmpty());

    // Closed without printing, then again: the same receipt.
    const Visto outra = gerar(t, 201);
    EXPECT_EQ(outra.recibo, v.recibo);
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM recibo").toInt(), 1);

    // Another receivable, of a customer with a CPF, gets its own.
    const Visto cpf = gerar(t, 202);
    EXPECT_NE(cpf.recibo, v.recibo);
    EXPECT_EQ(cpf.rotuloDocumento, "CPF:");
    EXPECT_EQ(cpf.documento, "111.222.333-44");
    EXPECT_EQ(cpf.referencia, QStringLiteral("REFERE À PARCELA 1/1 DO PEDIDO Nº 502"));
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM recibo").toInt(), 2);
}

TEST_F(GerarReciboTest, LancamentoApagadoEnquantoAListaEstavaAberta) {
    TfrmRecebimentos* t = abrir();
    // Deleted after the list was loaded, so the row can still be clicked. The action has to read
    // the receivable again and stop before it creates a receipt.
    executarSql("DELETE FROM contasreceber WHERE codrec = 202");
    clicarLinha(t->RzDBGrid2, linhaDe(t->qryFaturados, 202));
    escolherNoMenuDeContexto(t->RzDBGrid2, "GERAR RECIBO");
    EXPECT_EQ(msg->mensagens(), QStringList({"Registro não encontrado"}));
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM recibo").toInt(), 0);
}

TEST_F(GerarReciboTest, SemLancamentoNaLista) {
    // Deleted before the screen opens, so the list is empty and nothing can be clicked; the menu
    // is used with no selected row and gives a different message from that of a vanished
    // receivable.
    executarSql("DELETE FROM contasreceber");
    TfrmRecebimentos* t = abrir();
    ASSERT_EQ(t->qryFaturados->linhas(), 0);
    escolherNoMenuDeContexto(t->RzDBGrid2, "GERAR RECIBO");
    EXPECT_EQ(msg->mensagens(), QStringList({QStringLiteral("Não há registro selecionado")}));
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM recibo").toInt(), 0);
}

} // namespace
