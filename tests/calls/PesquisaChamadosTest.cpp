#include "core/BancoDados.h"
#include "calls/PesquisaChamados.h"
#include "tests/calls/TabelasChamados.h"
#include "tests/support/BancoDeTeste.h"

#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::chamados;
using namespace telvara::teste;

namespace {

class PesquisaTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        inserirCliente(31, "POSTO ESTRELA");
        inserirCliente(450, "AUTO POSTO 50%");
        inserirFuncionario(7, "JOAO");
        // number, customer, status, closing date, category
        chamado(101, 31, "PENDENTE", {}, "CHAMADO TÉCNICO");
        chamado(102, 450, "EM ATENDIMENTO", {}, "CONSULTORIA");
        chamado(103, 31, "FINALIZADO", QDate(2026, 1, 5), "CHAMADO TÉCNICO");
        chamado(104, 450, "FINALIZADO", {}, "CHAMADO TÉCNICO"); // finalized without closing date
        chamado(105, 999, "PENDENTE", {}, "CHAMADO TÉCNICO");   // customer gone: never listed
        executarSql("UPDATE cadchamado SET codtecnico = 7 WHERE codchamado = 102");
    }
    static void chamado(int n, int cli, const QString& status, const QDate& fim, const QString& categoria) {
        executarSql("INSERT INTO cadchamado (codchamado, codcli, status, DtEncerrado, categoria) VALUES (?, ?, ?, ?, ?)",
                    {n, cli, status, fim.isValid() ? QVariant(fim) : QVariant(QMetaType::fromType<QDate>()),
                     categoria});
    }
    static QList<int> listar(const FiltroChamados& f) {
        Consulta c(sqlPesquisaChamados(f));
        for (const QVariant& v : parametrosPesquisaChamados(f)) c.bind(v);
        c.exigir();
        QList<int> r;
        while (c.proximo()) r << c.valor("codchamado").toInt();
        return r;
    }
    static int contarLista(const FiltroChamados& f) {
        Consulta c(sqlContagemChamados(f));
        for (const QVariant& v : parametrosContagemChamados(f)) c.bind(v);
        c.exigir();
        return c.proximo() ? c.valor(0).toInt() : -1;
    }
};

} // namespace

TEST_F(PesquisaTest, MatrizDeFiltros) {
    using F = FiltroChamados;
    struct Caso { const char* nome; FiltroChamados f; QList<int> esperado; };
    const Caso casos[] = {
        {"sem filtro, mais novo primeiro", {}, {104, 103, 102, 101}},
        {"numero do chamado", {"103"}, {103}},
        {"codigo do cliente", {"450"}, {104, 102}},
        {"digitos em numero e codigo", {"10"}, {104, 103, 102, 101}},
        {"nome", {"estrela"}, {103, 101}},
        {"fantasia", {"ESTRELA FANTASIA"}, {103, 101}},
        {"cnpj", {"0001-31"}, {103, 101}},
        {"curinga digitado e literal", {"50%"}, {104, 102}},
        {"sublinhado nao e curinga", {"POSTO_"}, {}},
        {"aberto", {"", "", F::Aberto}, {104, 102, 101}},
        {"fechado", {"", "", F::Fechado}, {103}},
        {"aberto com finalizado", {"", "", F::Aberto, "FINALIZADO"}, {104}},
        {"status em atendimento", {"", "", F::TodasSituacoes, "EM ATENDIMENTO"}, {102}},
        {"categoria", {"", "CONSULTORIA"}, {102}},
        {"categoria e texto", {"ESTRELA", "CONSULTORIA"}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(listar(c.f), c.esperado);
        EXPECT_EQ(contarLista(c.f), c.esperado.size());
    }
}

TEST_F(PesquisaTest, ListaLidaPorPaginas) {
    for (const QString& texto : {QString(), QStringLiteral("POSTO")}) {
        SCOPED_TRACE(texto.toStdString());
        const FiltroChamados f{texto};
        auto pagina = [&](int inicio, int quantidade) {
            Consulta c(sqlPesquisaChamados(f));
            for (const QVariant& v : parametrosPesquisaChamados(f, inicio, quantidade)) c.bind(v);
            c.exigir();
            QList<int> r;
            while (c.proximo()) {
                r << c.valor("codchamado").toInt();
                EXPECT_EQ(c.valor("total").toInt(), 4) << "every row carries the count of all matches";
            }
            return r;
        };
        EXPECT_EQ(pagina(0, 3), (QList<int>{104, 103, 102}));
        EXPECT_EQ(pagina(3, 3), (QList<int>{101}));
    }
}

TEST_F(PesquisaTest, ColunasTrazemTecnicoECliente) {
    const FiltroChamados f{"102"};
    Consulta c(sqlPesquisaChamados(f));
    for (const QVariant& v : parametrosPesquisaChamados(f)) c.bind(v);
    c.exigir();
    ASSERT_TRUE(c.proximo());
    EXPECT_EQ(c.valor("nome").toString(), "JOAO");
    EXPECT_EQ(c.valor("cliente").toString(), "AUTO POSTO 50%");
    EXPECT_EQ(c.valor("uf").toString(), "SP");
}

TEST(CorChamado, TabelaDeCores) {
    const QDate hoje(2026, 6, 10);
    const QDate ontem = hoje.addDays(-1);
    struct Caso {
        const char* nome; QVariant prioridade; QDate previsao; bool aberto; bool selecionada;
        QColor fundo; QColor texto; bool negrito;
    };
    const Caso casos[] = {
        {"alta", 0, hoje, true, false, Qt::red, Qt::black, false},
        {"media", 1, hoje.addDays(3), true, false, Qt::yellow, Qt::black, false},
        {"baixa", 2, hoje, true, false, Qt::white, Qt::black, false},
        {"fora da lista", 10, hoje, true, false, Qt::white, Qt::black, false},
        {"atrasado alta", 0, ontem, true, false, Qt::red, Qt::yellow, true},
        {"atrasado media", 1, ontem, true, false, Qt::red, Qt::yellow, true},
        {"atrasado selecionado", 0, ontem, true, true, Qt::darkBlue, Qt::white, true},
        {"selecionado em dia", 1, hoje, true, true, Qt::darkBlue, Qt::white, false},
        {"fechado com previsao passada", 2, ontem, false, false, Qt::white, Qt::black, false},
        {"sem previsao", 2, QDate(), true, false, Qt::white, Qt::black, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const CorLinhaChamado cor = corLinhaChamado(c.prioridade, c.previsao, hoje, c.aberto, c.selecionada);
        EXPECT_EQ(cor.fundo, c.fundo);
        EXPECT_EQ(cor.texto, c.texto);
        EXPECT_EQ(cor.negrito, c.negrito);
    }
    EXPECT_TRUE(chamadoAberto("EM ATENDIMENTO", QVariant()));
    EXPECT_FALSE(chamadoAberto("FINALIZADO", QVariant()));
    EXPECT_FALSE(chamadoAberto("PENDENTE", QDate(2026, 1, 1)));
}
