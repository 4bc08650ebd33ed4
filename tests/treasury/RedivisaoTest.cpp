// The re-split of entries awaiting reconciliation, from "ALTERAR FORMA DE
// RECEBIMENTO" of the reconciliation to "PROCESSAR FATURAMENTO", and a day's
// closed cash taken through reconciliation, a re-split and the closing into
// the cash book.
#include "ConciliacaoDeTeste.h"

#include "screens/base/Grade.h"
#include "tests/support/Entrada.h"
#include "tests/support/Modais.h"
#include "treasury/LivroCaixaRepositorio.h"
#include "treasury/TfrmAlteraForma.h"
#include "treasury/TfrmCaixa.h"
#include "treasury/TfrmChecagem.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::tesouraria;
using namespace telvara::teste;

namespace {

class RedivisaoTest : public ConciliacaoTeste {
protected:
    void SetUp() override {
        ConciliacaoTeste::SetUp();
        TfrmAlteraForma::Hoje = [] { return QDate(2026, 1, 10); };
        relogioTesouraria() = [] { return QDateTime(QDate(2026, 3, 16), QTime(9, 0)); };
    }
    void TearDown() override {
        if (frmCaixa) delete frmCaixa.data();
        if (frmChecagem) delete frmChecagem.data();
        TfrmAlteraForma::Hoje = [] { return QDate::currentDate(); };
        ConciliacaoTeste::TearDown();
    }
    TfrmChecagem* abrir() {
        frmChecagem = new TfrmChecagem();
        frmChecagem->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frmChecagem.data()));
        return frmChecagem.data();
    }
    static int linhaDe(const ModeloGrade* m, qint64 codrec) {
        for (int i = 0; i < m->linhas(); ++i)
            if (m->valor(i, QStringLiteral("codrec")).toLongLong() == codrec) return i;
        ADD_FAILURE() << "no row " << codrec;
        return 0;
    }
    void marcar(TfrmChecagem* t, qint64 codrec) {
        duploCliqueLinha(t->RzDBGrid1, linhaDe(t->qryValoresAnaliticos, codrec));
    }
    // One "INSERIR": the form, the amount typed (empty: the balance offered).
    static void inserirParcela(TfrmAlteraForma* f, const QString& forma, const QString& valor,
                               const QString& cheque = {}) {
        escolher(f->cbForma, forma);
        if (!valor.isEmpty()) digitar(f->edtValor, valor);
        if (!cheque.isEmpty()) digitar(f->edtNumCheque, cheque);
        clicar(f->AdvGlowButton1);
    }
    // Opens the re-split from the menu of the row `codrec` and runs `acao` on it.
    std::shared_ptr<EsperaModal> resplit(TfrmChecagem* t, qint64 codrec, std::function<void(TfrmAlteraForma*)> acao) {
        auto espera = quandoAbrir<TfrmAlteraForma>(std::move(acao));
        clicarLinha(t->RzDBGrid1, linhaDe(t->qryValoresAnaliticos, codrec));
        escolherNoMenuDeContexto(t->RzDBGrid1, "ALTERAR FORMA DE RECEBIMENTO");
        return espera;
    }
    static QString linhas(const QString& where = QStringLiteral("1 = 1")) {
        return texto("SELECT GROUP_CONCAT(CONCAT_WS('|', parcela, CAST(vlliq AS CHAR), moeda, moedaorig, dtvencimento,"
                     " COALESCE(dtquitacao, '-'), COALESCE(StatusCH, '-'), acertado, confirmado, cxencerrado,"
                     " COALESCE(DtConciliacao, '-'), PedidosCR, codcli) ORDER BY codrec SEPARATOR '\\n')"
                     " FROM contasreceber WHERE " + where);
    }
};

TEST_F(RedivisaoTest, DinheiroHojeEChequeDepois) {
    inserir({.codrec = 1, .valor = "300.00"});
    executarSql("INSERT INTO cadformapag (codrec, numped, parcela, valor) VALUES (1, 1001, 1, 300)");
    TfrmChecagem* t = abrir();
    marcar(t, 1);
    bool visto = false;
    auto espera = resplit(t, 1, [&](TfrmAlteraForma* f) {
        visto = true;
        EXPECT_EQ(f->lblValor->text(), "300,00");
        EXPECT_EQ(f->lblCliente->text(), "POSTO ALFA");
        EXPECT_EQ(f->edtVencimento->date(), QDate(2026, 1, 10));
        inserirParcela(f, "DINHEIRO", "100,00");
        EXPECT_EQ(f->lblSaldo->text(), "200,00");
        EXPECT_EQ(f->edtValor->text(), "200,00");
        EXPECT_EQ(f->edtVencimento->date(), QDate(2026, 2, 11));
        inserirParcela(f, "CHEQUE", "", "000.123");
        EXPECT_EQ(f->lblSaldo->text(), "0,00");
        EXPECT_EQ(f->lblQtdeParcelas->text(), "02");
        clicar(f->btnProcessar);
    });
    EXPECT_TRUE(visto);
    EXPECT_TRUE(espera->liberada());
    EXPECT_EQ(texto("SELECT COUNT(*) FROM contasreceber WHERE codrec = 1"), "0");
    EXPECT_EQ(texto("SELECT COUNT(*) FROM cadformapag WHERE codrec = 1"), "0");
    EXPECT_EQ(linhas().toStdString(),
              "1/2|100.0000|1|1|2026-01-10|2026-01-10|-|S|X|2026-03-02|-|1001|1\n"
              "2/2|200.0000|2|2|2026-02-11|-|CP|S|X|2026-03-02|-|1001|1");
    EXPECT_EQ(texto("SELECT NumCheque FROM contasreceber WHERE moeda = 2"), "000123");
    EXPECT_EQ(t->qryValoresAnaliticos->linhas(), 2) << "the new entries await reconciliation";
}

TEST_F(RedivisaoTest, VencimentosDe32DiasEmTres) {
    inserir({.codrec = 1, .valor = "300.00", .marcacao = 8});
    TfrmChecagem* t = abrir();
    auto espera = resplit(t, 1, [&](TfrmAlteraForma* f) {
        for (int i = 0; i < 3; ++i) inserirParcela(f, "BOLETO", "100,00");
        clicar(f->btnProcessar);
    });
    EXPECT_TRUE(espera->liberada());
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(parcela, ' ', DATE_FORMAT(dtvencimento, '%d/%m')) ORDER BY codrec)"
                    " FROM contasreceber"),
              "1/3 10/01,2/3 11/02,3/3 15/03");
}

TEST_F(RedivisaoTest, SaldoDeUmCentavoERecusado) {
    inserir({.codrec = 1, .valor = "300.00", .marcacao = 8});
    TfrmChecagem* t = abrir();
    const QString antes = linhas();
    auto espera = resplit(t, 1, [&](TfrmAlteraForma* f) {
        inserirParcela(f, "DINHEIRO", "299,99");
        EXPECT_EQ(f->lblSaldo->text(), "0,01");
        clicar(f->btnProcessar);
        EXPECT_EQ(msg->mensagens().value(0), "Existe saldo a parcelar");
        EXPECT_TRUE(f->isVisible());
        clicar(f->btnSair);
    });
    EXPECT_TRUE(espera->liberada());
    EXPECT_EQ(linhas(), antes);
}

TEST_F(RedivisaoTest, DoisMarcadosViramQuatroParcelas) {
    inserir({.codrec = 1, .valor = "80.00", .pedidosCR = "1001"});
    inserir({.codrec = 2, .valor = "120.00", .pedidosCR = "1002"});
    inserir({.codrec = 3, .valor = "55.00"}); // not marked
    TfrmChecagem* t = abrir();
    marcar(t, 1);
    marcar(t, 2);
    auto espera = resplit(t, 3, [&](TfrmAlteraForma* f) {
        EXPECT_EQ(f->lblValor->text(), "200,00");
        for (int i = 0; i < 4; ++i) inserirParcela(f, "BOLETO", "50,00");
        clicar(f->btnProcessar);
    });
    EXPECT_TRUE(espera->liberada());
    EXPECT_EQ(texto("SELECT COUNT(*) FROM contasreceber WHERE codrec IN (1, 2)"), "0");
    EXPECT_EQ(texto("SELECT COUNT(*) FROM contasreceber WHERE codrec = 3"), "1");
    EXPECT_EQ(texto("SELECT CONCAT(COUNT(*), ' ', CAST(SUM(vlliq) AS CHAR), ' ', MIN(PedidosCR)) FROM contasreceber"
                    " WHERE codrec > 3"),
              "4 200.0000 1002,1001");
}

TEST_F(RedivisaoTest, SelecaoDeDoisClientesOuVaziaERecusada) {
    inserir({.codrec = 1, .valor = "80.00"});
    inserir({.codrec = 2, .valor = "120.00", .codcli = 2});
    TfrmChecagem* t = abrir();
    clicarLinha(t->RzDBGrid1, 0);
    escolherNoMenuDeContexto(t->RzDBGrid1, "ALTERAR FORMA DE RECEBIMENTO");
    EXPECT_EQ(msg->mensagens(), QStringList{"Não há resgistros selecionados"});
    marcar(t, 1);
    marcar(t, 2);
    msg->dialogos.clear();
    clicarLinha(t->RzDBGrid1, 0);
    escolherNoMenuDeContexto(t->RzDBGrid1, "ALTERAR FORMA DE RECEBIMENTO");
    ASSERT_EQ(msg->mensagens().size(), 1);
    EXPECT_TRUE(msg->mensagens().first().contains("clientes diferentes"));
    EXPECT_TRUE(telaAberta<TfrmAlteraForma>() == nullptr);
}

TEST_F(RedivisaoTest, MarcadosSomandoZeroUsamALinhaDoCursor) {
    inserir({.codrec = 1, .valor = "0.00"});
    inserir({.codrec = 2, .valor = "70.00", .codcli = 2});
    TfrmChecagem* t = abrir();
    marcar(t, 1);
    auto espera = resplit(t, 2, [&](TfrmAlteraForma* f) {
        EXPECT_EQ(f->lblValor->text(), "70,00");
        EXPECT_EQ(f->lblCliente->text(), "AUTO POSTO BETA");
        clicar(f->btnSair);
    });
    EXPECT_TRUE(espera->liberada());
}

TEST_F(RedivisaoTest, LancamentoConciliadoNoMeioTempoRecusaTudo) {
    inserir({.codrec = 1, .valor = "80.00"});
    inserir({.codrec = 2, .valor = "120.00"});
    TfrmChecagem* t = abrir();
    marcar(t, 1);
    marcar(t, 2);
    const QString antes = linhas(QStringLiteral("codrec = 1"));
    auto espera = resplit(t, 1, [&](TfrmAlteraForma* f) {
        inserirParcela(f, "DINHEIRO", "");
        // Another workstation reconciles one of them meanwhile.
        executarSql("UPDATE contasreceber SET DtConciliacao = '2026-03-05' WHERE codrec = 2");
        clicar(f->btnProcessar);
        EXPECT_TRUE(msg->mensagens().value(0).contains("outra estação"));
        clicar(f->btnSair);
    });
    EXPECT_TRUE(espera->liberada());
    EXPECT_EQ(linhas(QStringLiteral("codrec = 1")), antes);
    EXPECT_EQ(texto("SELECT COUNT(*) FROM contasreceber"), "2");
}

// A day's closed cash: two entries reconciled as they are, one re-split into
// two forms, the new ones reconciled, the reconciliation closed; the cash
// book's balances then match the rows.
TEST_F(RedivisaoTest, DiaDeCaixaAteOLivroCaixa) {
    inserir({.codrec = 1, .valor = "150.00"});
    inserir({.codrec = 2, .valor = "250.00", .codcli = 2});
    inserir({.codrec = 3, .valor = "90.00", .codcli = 3});
    inserir({.codrec = 9, .valor = "1000.00", .conciliacao = QDate(2026, 2, 27), .confirmado = "C"});
    TfrmChecagem* t = abrir();
    marcar(t, 3);
    auto espera = resplit(t, 3, [&](TfrmAlteraForma* f) {
        inserirParcela(f, "DINHEIRO", "40,00");
        inserirParcela(f, "BOLETO", "");
        clicar(f->btnProcessar);
    });
    ASSERT_TRUE(espera->liberada());
    ASSERT_EQ(t->qryValoresAnaliticos->linhas(), 4);
    msg->respostas = {Resposta::Sim};
    clicarLinha(t->RzDBGrid1, 0);
    escolherNoMenuDeContexto(t->RzDBGrid1, "CONCILIAR TODOS");
    EXPECT_EQ(t->qryConciliado->linhas(), 4);
    msg->respostas = {Resposta::Sim};
    clicar(t->btnEncerrar);
    EXPECT_EQ(texto("SELECT COUNT(*) FROM contasreceber WHERE confirmado = 'C' AND DtConciliacao = CURDATE()"), "4");
    // The cash book of the reconciliation's month.
    const QDate hoje = QDate::fromString(texto("SELECT CURDATE()"), Qt::ISODate);
    relogioTesouraria() = [hoje] { return QDateTime(hoje, QTime(12, 0)); };
    frmCaixa = new TfrmCaixa();
    frmCaixa->show();
    const FigurasCaixa esperado = LivroCaixaRepositorio::figuras(1, hoje.year(), hoje.month());
    EXPECT_EQ(frmCaixa->lblTotalMes->text(), "490,00");
    EXPECT_EQ(esperado.totalMes, *Dinheiro::deTexto("490,00"));
    EXPECT_EQ(esperado.saldoFinal, esperado.saldoAnterior + esperado.totalMes);
    EXPECT_EQ(frmCaixa->qryConciliado->linhas(), 4);
}

} // namespace
