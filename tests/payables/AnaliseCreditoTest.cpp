/*
 * Checks the credit analysis of one supplier at three levels: the figures read from the database,
 * the printed report and the panel on screen. One set of payables, dated relative to today, feeds
 * three of the four tests, so the same totals must come back at each level. The fixture diverts
 * finished reports into memory, where the tests read the pages by line number.
 */
#include "payables/AnaliseCreditoFornecedor.h"
#include "payables/PainelLancamentosFornecedor.h"

#include "printing/TextReport.h"
#include "screens/base/Grade.h"
#include "tests/payables/DadosBaixa.h"
#include "tests/support/Entrada.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::pagar;
using namespace telvara::teste;

namespace {

Dinheiro R(const char* t) { return *Dinheiro::deTexto(QString::fromLatin1(t)); }

class AnaliseCreditoTest : public DadosBaixa {
protected:
    void SetUp() override {
        DadosBaixa::SetUp();
        executarSql("UPDATE cadfornec SET cgc = '12.345.678/0001-95' WHERE codfornec = 5");
        // The lambda holds this, so TearDown has to clear the destination before the fixture is
        // gone. Pages are assigned, not appended: paginas holds the last report printed.
        TextReport::definirDestino([this](TextReport& r) { paginas = r.paginas(); });
    }
    void TearDown() override {
        TextReport::definirDestino({});
        DadosBaixa::TearDown();
    }
    // venceu and pagou are days from today: -10 and -7 give a title due ten days ago and paid
    // three days late. It is created open, then marked as settled by plain SQL, without going
    // through the settlement code.
    qint64 pago(const char* valor, int venceu, int pagou, int codconta = 7) {
        const qint64 k = titulo({.valor = valor, .vencimento = hoje.addDays(venceu), .codconta = codconta});
        executarSql("UPDATE contaspagar SET dtpagamento = ?, quitado = 'S' WHERE coddebito = ?", {hoje.addDays(pagou), k});
        return k;
    }
    // Supplier 5 gets 100 + 50 + 30 open and 200 settled on known accounts, 380 in total. The 1000
    // on account 99 and the 70 of supplier 6 must stay out: a total of 1380 or 450 would tell
    // which filter broke.
    void tabela() {
        titulo({.valor = "100", .vencimento = hoje.addDays(-1)});
        titulo({.valor = "50", .vencimento = hoje, .codconta = 8});
        titulo({.valor = "30", .vencimento = hoje.addDays(1)});
        pago("200", -10, -7);
        titulo({.valor = "1000", .vencimento = hoje.addDays(-30), .codconta = 99}); // no such account
        titulo({.codfornec = 6, .valor = "70", .vencimento = hoje.addDays(-5)});
    }
    const QDate hoje = QDate::currentDate();
    QVector<PaginaRelatorio> paginas;
};

TEST_F(AnaliseCreditoTest, FigurasContamSoContasExistentesEAtrasoSoVencidoAntesDeHoje) {
    tabela();
    const LancamentosFornecedor l = lerLancamentosFornecedor(5, hoje);
    EXPECT_EQ(l.nome, "POSTO SUL LTDA");
    EXPECT_EQ(l.documento, "12.345.678/0001-95");
    EXPECT_EQ(l.figuras.compras, R("380"));
    EXPECT_EQ(l.figuras.aberto, R("180"));
    EXPECT_EQ(l.figuras.quitado, R("200"));
    EXPECT_EQ(l.figuras.atraso, R("100")) << "due today is not late yet";
    EXPECT_EQ(l.figuras.qtAtrasados, 1);
    EXPECT_EQ(l.figuras.maximoAtraso, 3) << "paid three days after the due date";
    QList<int> atrasos;
    for (const TituloFornecedor& t : l.abertos) atrasos << t.atraso;
    EXPECT_EQ(atrasos, (QList<int>{1, 0, -1}));
    ASSERT_EQ(l.quitados.size(), 1);
    EXPECT_EQ(l.quitados[0].atraso, 3);
    EXPECT_EQ(l.abertos[1].conta, "SALARIOS");

    // Lateness is judged from the date passed in, not from the clock. The 70 fell due five days
    // ago, so seen from 100 days ago it is not late, yet it still counts as a purchase.
    const LancamentosFornecedor vazio = lerLancamentosFornecedor(6, hoje.addDays(-100));
    EXPECT_EQ(vazio.figuras.compras, R("70"));
    EXPECT_EQ(vazio.figuras.qtAtrasados, 0) << "as of a day before its due date";
    executarSql("INSERT INTO cadfornec (codfornec, fornecedor, cpf) VALUES (9, 'SEM TITULOS', '123.456.789-09')");
    const LancamentosFornecedor nada = lerLancamentosFornecedor(9, hoje);
    EXPECT_EQ(nada.documento, "123.456.789-09") << "the CPF when there is no CNPJ";
    EXPECT_TRUE(nada.figuras.compras.ehZero());
    EXPECT_EQ(nada.figuras.maximoAtraso, 0);
}

TEST_F(AnaliseCreditoTest, ImpressaoSoAbertosOuTodosComResumoEVermelho) {
    tabela();
    const LancamentosFornecedor l = lerLancamentosFornecedor(5, hoje);
    struct Caso {
        bool somenteAbertos;
        int linhaResumo;
    };
    for (const Caso c : {Caso{true, 16}, Caso{false, 22}}) {
        TextReport r;
        imprimirAnaliseCredito(r, l, c.somenteAbertos);
        ASSERT_EQ(paginas.size(), 1);
        const PaginaRelatorio& p = paginas[0];
        EXPECT_TRUE(p.linhaTexto(3).startsWith("Fornecedor: 5 - POSTO SUL LTDA")) << p.linhaTexto(3).toStdString();
        EXPECT_TRUE(p.linhaTexto(4).contains("12.345.678/0001-95"));
        EXPECT_TRUE(p.linhaTexto(8).startsWith("Contas a Pagar em Aberto:")) << p.linhaTexto(8).toStdString();
        EXPECT_TRUE(p.linhaTexto(10).startsWith("Vencimento")) << p.linhaTexto(10).toStdString();
        for (int linha = 11; linha <= 13; ++linha) {
            const bool vermelho = p.textosDaLinha(linha).value(0).vermelho();
            EXPECT_EQ(vermelho, linha < 13) << "due today or earlier in red; line " << linha;
        }
        EXPECT_TRUE(p.linhaTexto(11).startsWith(formatarData(hoje.addDays(-1))));
        EXPECT_EQ(p.linhaTexto(11).mid(47, 2), "01");
        EXPECT_EQ(p.linhaTexto(13).mid(47, 2), "-1");
        EXPECT_TRUE(p.linhaTexto(11).endsWith("100,00")) << p.linhaTexto(11).toStdString();
        EXPECT_TRUE(p.linhaTexto(14).isEmpty());
        if (!c.somenteAbertos) {
            EXPECT_TRUE(p.linhaTexto(16).startsWith("Contas a Pagar Quitado:")) << p.linhaTexto(16).toStdString();
            EXPECT_TRUE(p.linhaTexto(18).contains("Pagamento"));
            EXPECT_TRUE(p.linhaTexto(19).endsWith("200,00"));
            EXPECT_FALSE(p.textosDaLinha(19).value(0).vermelho());
        }
        EXPECT_EQ(p.linhaTexto(c.linhaResumo), "Resumo:") << c.somenteAbertos;
        EXPECT_TRUE(p.linhaTexto(c.linhaResumo + 1).contains("380,00")) << p.linhaTexto(c.linhaResumo + 1).toStdString();
        EXPECT_TRUE(p.linhaTexto(c.linhaResumo + 2).contains("Qtde. Atrasados.:"));
    }
}

TEST_F(AnaliseCreditoTest, PaginaQuebraAntesDaLinhaQueNaoCabeERepeteOsTitulos) {
    for (int i = 0; i < 60; ++i) titulo({.valor = "10", .vencimento = hoje.addDays(-100 + i)});
    TextReport r;
    imprimirAnaliseCredito(r, lerLancamentosFornecedor(5, hoje), true);
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_FALSE(paginas[0].linhaTexto(66).isEmpty()) << "rows 11 to 66 on the first page";
    EXPECT_TRUE(paginas[1].linhaTexto(3).startsWith("Fornecedor: 5 - POSTO SUL LTDA"));
    EXPECT_TRUE(paginas[1].linhaTexto(8).startsWith("Vencimento"));
    EXPECT_TRUE(paginas[1].linhaTexto(9).startsWith(formatarData(hoje.addDays(-100 + 56))));
    EXPECT_TRUE(paginas[1].linhaTexto(12).startsWith(formatarData(hoje.addDays(-100 + 59))));
    EXPECT_EQ(paginas[1].linhaTexto(15), "Resumo:");
}

TEST_F(AnaliseCreditoTest, PainelMostraFigurasListasEImprime) {
    tabela();
    PainelLancamentosFornecedor painel;
    painel.resize(1000, 500);
    painel.show();
    painel.mostrar(5);
    EXPECT_EQ(painel.lblTotalCompras->text(), "380,00");
    EXPECT_EQ(painel.lblTotalAberto->text(), "180,00");
    EXPECT_EQ(painel.lblTotalQuitado->text(), "200,00");
    EXPECT_EQ(painel.lblTotalAtraso->text(), "100,00");
    EXPECT_EQ(painel.lblQtAtrasados->text(), "1");
    EXPECT_EQ(painel.lblMaximoAtraso->text(), "3");
    EXPECT_EQ(painel.qryAbertos->linhas(), 3);
    EXPECT_EQ(painel.qryQuitados->linhas(), 1);
    EXPECT_EQ(painel.qryAbertos->valor(2, QStringLiteral("atraso")).toInt(), -1);
    msg->respostas = {Resposta::Nao};
    clicar(painel.btnImprimirAnalise);
    EXPECT_EQ(msg->perguntas(), QStringList{"Imprimir somente os títulos em aberto?"});
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(paginas[0].linhaTexto(16).startsWith("Contas a Pagar Quitado:"));
    // The same panel is used again, so the totals and rows of supplier 5 have to be replaced.
    painel.mostrar(9);
    EXPECT_EQ(painel.lblTotalCompras->text(), "0,00") << "a supplier without payables shows zeros";
    EXPECT_EQ(painel.qryAbertos->linhas(), 0);
}

} // namespace
