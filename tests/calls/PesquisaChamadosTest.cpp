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
            while (c.proximo()) r << c.valor("codchamado").toInt();
            return r;
        };
        EXPECT_EQ(pagina(0, 3), (QList<int>{104, 103, 102}));
        EXPECT_EQ(pagina(3, 3), (QList<int>{101}));
        EXPECT_EQ(contarLista(f), 4) << "the count covers every page";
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

namespace {

// Thirty customers (accents, wildcards, mixed case) and ninety calls, a few
// of them with a customer that is gone, some without technician.
class PesquisaCaminhosTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        const QStringList nomes = {"POSTO ESTRELA", "Auto Posto São João", "AUTO POSTO 50%", "POSTO_CENTRAL",
                                   "posto ação", "CONVENIÊNCIA PARAÍSO", "REDE ÔMEGA", "Posto Águia"};
        for (int i = 1; i <= 30; ++i)
            inserirCliente(i * 11, nomes.at(i % nomes.size()) + QStringLiteral(" %1").arg(i));
        inserirFuncionario(3, "MARIA");
        for (int n = 1; n <= 90; ++n)
            executarSql("INSERT INTO cadchamado (codchamado, codcli, status, categoria, codtecnico, dtchamado, "
                        "dtprevisao, DtEncerrado) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                        {n * 7, n % 13 == 0 ? 999 : ((n * 7) % 30 + 1) * 11,
                         QStringList{"PENDENTE", "EM ATENDIMENTO", "FINALIZADO"}.at(n % 3),
                         n % 2 ? "CONSULTORIA" : "CHAMADO TÉCNICO", n % 4 ? 3 : 0, QDate(2026, 1, 1).addDays(n % 17),
                         n % 5 ? QVariant(QDate(2026, 2, 1).addDays(n % 11)) : QVariant(QMetaType::fromType<QDate>()),
                         n % 3 == 2 ? QVariant(QDate(2026, 3, 1)) : QVariant(QMetaType::fromType<QDate>())});
    }
    static QList<QVariantList> linhas(Consulta& c) {
        QList<QVariantList> r;
        while (c.proximo()) {
            QVariantList l;
            for (int i = 0; i < 12; ++i) l << c.valor(i);
            r << l;
        }
        return r;
    }
    // The plain statement: every call joined with its customer, the text in
    // any of the five columns, the filters, in the given order.
    static QList<QVariantList> referencia(const FiltroChamados& f, const QString& ordem) {
        QString sql = QStringLiteral(
            "SELECT c.status, c.categoria, c.dtchamado, c.dtprevisao, f.nome, c.codchamado, cl.cnpj, c.codcli, "
            "cl.cliente, cl.fantasia, cl.cidade, cl.uf FROM cadchamado c JOIN cadcliente cl ON cl.codcli = c.codcli "
            "LEFT JOIN cadfunc f ON f.codfunc = c.codtecnico WHERE 1 = 1");
        QVariantList v;
        if (!f.texto.isEmpty()) {
            sql += " AND (CAST(cl.codcli AS CHAR) LIKE ? OR cl.cliente LIKE ? OR cl.fantasia LIKE ? OR cl.cnpj LIKE ? "
                   "OR CAST(c.codchamado AS CHAR) LIKE ?)";
            for (int i = 0; i < 5; ++i) v << QStringLiteral("%") + escaparLike(f.texto) + QStringLiteral("%");
        }
        if (f.situacao == FiltroChamados::Aberto) sql += " AND c.DtEncerrado IS NULL";
        if (!f.status.isEmpty()) {
            sql += " AND c.status = ?";
            v << f.status;
        }
        Consulta c(sql + " ORDER BY " + ordem);
        for (const QVariant& x : v) c.bind(x);
        c.exigir();
        return linhas(c);
    }
    static QList<QVariantList> pesquisa(const FiltroChamados& f, int inicio = 0, int quantidade = 1000) {
        Consulta c(sqlPesquisaChamados(f));
        for (const QVariant& v : parametrosPesquisaChamados(f, inicio, quantidade)) c.bind(v);
        c.exigir();
        return linhas(c);
    }
};

} // namespace

// Whichever way the page is read (by the customers the text matches, or the
// calls newest first until the page is full), the rows are those of the plain
// statement, in its order, page after page.
TEST_F(PesquisaCaminhosTest, MesmasLinhasQueAJuncaoEmQualquerCaminho) {
    const QStringList textos = {"", "POSTO", "posto", "ESTRELA 1", "sao joao", "AÇÃO", "acao", "50%", "50_",
                                "_CENTRAL", "%", "Ômega", "AGUIA 9", "1", "77", "0001-3", "ZZZ"};
    int comparadas = 0;
    for (const QString& texto : textos)
        for (auto situacao : {FiltroChamados::TodasSituacoes, FiltroChamados::Aberto}) {
            SCOPED_TRACE(QStringLiteral("[%1] %2").arg(texto).arg(situacao).toStdString());
            const FiltroChamados f{texto, {}, situacao};
            const auto esperado = referencia(f, "c.codchamado DESC");
            EXPECT_EQ(pesquisa(f), esperado);
            // In pages of seven.
            QList<QVariantList> paginas;
            for (int inicio = 0; inicio <= esperado.size(); inicio += 7) paginas += pesquisa(f, inicio, 7);
            EXPECT_EQ(paginas, esperado);
            comparadas += esperado.size();
        }
    EXPECT_GT(comparadas, 300);
}

// A sort by a column covers every call that matches (not only a page), with
// the newest call first among equal values, ascending and descending.
TEST_F(PesquisaCaminhosTest, OrdemPorColunaNaInstrucao) {
    const QMap<QString, QString> colunas = {
        {"status", "c.status"},   {"categoria", "c.categoria"}, {"dtchamado", "c.dtchamado"},
        {"dtprevisao", "c.dtprevisao"}, {"nome", "f.nome"},    {"codchamado", "c.codchamado"},
        {"cnpj", "cl.cnpj"},      {"codcli", "c.codcli"},       {"cliente", "cl.cliente"},
        {"fantasia", "cl.fantasia"}, {"cidade", "cl.cidade"},   {"uf", "cl.uf"}};
    const QStringList campos = camposOrdenaveis();
    EXPECT_EQ(QSet<QString>(campos.begin(), campos.end()),
              QSet<QString>(colunas.keyBegin(), colunas.keyEnd()));
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
        for (bool desc : {false, true})
            for (const QString& texto : {QString(), QStringLiteral("ESTRELA 1")}) {
                SCOPED_TRACE((it.key() + (desc ? " desc [" : " asc [") + texto + "]").toStdString());
                FiltroChamados f{texto};
                f.campoOrdem = it.key();
                f.descendente = desc;
                const QString ordem = it.key() == "codchamado"
                                          ? QString(desc ? "c.codchamado DESC" : "c.codchamado")
                                          : it.value() + (desc ? " DESC" : "") + ", c.codchamado DESC";
                const auto esperado = referencia(f, ordem);
                ASSERT_FALSE(esperado.isEmpty());
                EXPECT_EQ(pesquisa(f, 0, 5), esperado.mid(0, 5));
                EXPECT_EQ(pesquisa(f, 5, 1000), esperado.mid(5));
            }
}
