#include "core/BancoDados.h"
#include "calls/ResultadosRepositorio.h"
#include "calls/TfrmResultados.h"
#include "screens/base/Grade.h"
#include "tests/calls/DadosResultados.h"
#include "tests/support/BancoDeTeste.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace telvara;
using namespace telvara::chamados;
using namespace telvara::teste;

namespace {

class ResultadosTest : public TesteComBanco {
protected:
    static std::vector<qint64> numeros(const std::vector<LinhaChamado>& linhas) {
        std::vector<qint64> r;
        for (const auto& l : linhas) r.push_back(l.codchamado);
        return r;
    }
    static bool contem(const std::vector<LinhaChamado>& linhas, qint64 cod) {
        return std::any_of(linhas.begin(), linhas.end(), [cod](const LinhaChamado& l) { return l.codchamado == cod; });
    }
};

const QDate ENCERRADO(2026, 4, 2);

struct CasoPainel {
    const char* nome;
    QString status;
    QVariant DtEncerrado;
    QVariant Histfechamento;
    QVariant numped;
    Painel esperado;
};

// Membership of the three panes over status, closing date, closing history and order number.
const CasoPainel CASOS_PAINEL[] = {
    {"pendente aberto", "PENDENTE", {}, {}, 0, Painel::Pendentes},
    {"pendente com pedido nulo", "PENDENTE", {}, {}, QVariant(), Painel::Pendentes},
    {"pendente ja encerrado", "PENDENTE", ENCERRADO, {}, 0, Painel::Nenhum},
    {"em atendimento aberto", "EM ATENDIMENTO", {}, {}, 0, Painel::Atendimento},
    {"em atendimento encerrado", "EM ATENDIMENTO", ENCERRADO, {}, 0, Painel::Nenhum},
    {"finalizado pedido zero", "FINALIZADO", ENCERRADO, {}, 0, Painel::Cobranca},
    {"finalizado pedido nulo", "FINALIZADO", ENCERRADO, {}, QVariant(), Painel::Cobranca},
    {"finalizado historico vazio", "FINALIZADO", ENCERRADO, QString(""), 0, Painel::Cobranca},
    {"finalizado com pedido", "FINALIZADO", ENCERRADO, {}, 812, Painel::Nenhum},
    {"finalizado sem cobranca", "FINALIZADO", ENCERRADO, QString("GARANTIA DO SERVICO"), 0, Painel::Nenhum},
    {"finalizado sem data", "FINALIZADO", {}, {}, 0, Painel::Nenhum},
    {"status antigo ABERTO", "ABERTO", {}, {}, 0, Painel::Nenhum},
};

} // namespace

TEST_F(ResultadosTest, CadaChamadoFicaSoNoPainelDasSuasRegras) {
    inserirClienteResultado(1, "POSTO ALFA");
    qint64 cod = 100;
    for (const CasoPainel& caso : CASOS_PAINEL)
        inserirChamadoResultado({.codchamado = ++cod, .status = caso.status, .DtEncerrado = caso.DtEncerrado,
                                 .Histfechamento = caso.Histfechamento, .numped = caso.numped});

    const auto pend = ResultadosRepositorio::pendentes(TODAS, {});
    const auto atend = ResultadosRepositorio::atendimento({});
    const auto cob = ResultadosRepositorio::cobranca({});
    cod = 100;
    for (const CasoPainel& caso : CASOS_PAINEL) {
        ++cod;
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(contem(pend, cod), caso.esperado == Painel::Pendentes);
        EXPECT_EQ(contem(atend, cod), caso.esperado == Painel::Atendimento);
        EXPECT_EQ(contem(cob, cod), caso.esperado == Painel::Cobranca);
        const qint64 numped = caso.numped.isNull() ? 0 : caso.numped.toLongLong();
        EXPECT_EQ(painelDoChamado(caso.status, caso.DtEncerrado.toDate(), caso.Histfechamento.toString(), numped),
                  caso.esperado);
    }
    // A missing order number reads 0 in the rows and in the opening check.
    const auto nulo = std::find_if(cob.begin(), cob.end(), [](const LinhaChamado& l) { return l.codchamado == 107; });
    ASSERT_NE(nulo, cob.end());
    EXPECT_EQ(nulo->numped, 0);
    EXPECT_EQ(ResultadosRepositorio::numeroPedido(107), std::optional<qint64>(0));
    EXPECT_EQ(ResultadosRepositorio::numeroPedido(109), std::optional<qint64>(812));
    EXPECT_EQ(ResultadosRepositorio::numeroPedido(999), std::nullopt);
}

TEST_F(ResultadosTest, OrdemDosPaineis) {
    inserirClienteResultado(1, "POSTO ALFA");
    inserirChamadoResultado({.codchamado = 5, .dtchamado = QDate(2026, 3, 1)});
    inserirChamadoResultado({.codchamado = 9, .dtchamado = QDate(2026, 2, 1)});
    inserirChamadoResultado({.codchamado = 7, .status = "EM ATENDIMENTO", .dtchamado = QDate(2026, 3, 5)});
    inserirChamadoResultado({.codchamado = 8, .status = "EM ATENDIMENTO", .dtchamado = QDate(2026, 1, 5)});
    inserirChamadoResultado({.codchamado = 3, .status = "FINALIZADO", .DtEncerrado = ENCERRADO});
    inserirChamadoResultado({.codchamado = 4, .status = "FINALIZADO", .DtEncerrado = ENCERRADO});
    EXPECT_EQ(numeros(ResultadosRepositorio::pendentes(TODAS, {})), (std::vector<qint64>{9, 5}));
    EXPECT_EQ(numeros(ResultadosRepositorio::atendimento({})), (std::vector<qint64>{8, 7})); // by opening date
    EXPECT_EQ(numeros(ResultadosRepositorio::cobranca({})), (std::vector<qint64>{4, 3}));
}

TEST_F(ResultadosTest, FiltroDosPaineisProcuraEmCadaColunaDaSuaRegra) {
    inserirClienteResultado(1, "POSTO ALFA", "SANTOS", "SP", "11.111.111/0001-11", "REDE AZUL");
    inserirClienteResultado(2, "AUTO POSTO BETA", "SANTOS", "SP", "22.222.222/0001-22", "BETA COMBUSTIVEIS");
    inserirClienteResultado(3, "DISTRIBUIDORA GAMA", "SANTOS", "SP", "33.333.333/0001-33", "GAMA");
    executarSql("INSERT INTO cadfunc (codfunc, nome) VALUES (4, 'JOAO TECNICO'), (6, 'PEDRO SILVA')");
    // Pending: 1 for customer 1 with contractor 3; 2 for customer 2.
    inserirChamadoResultado({.codchamado = 501, .codcli = 1, .CodContratante = 3});
    inserirChamadoResultado({.codchamado = 502, .codcli = 2});
    // In service and billing, each with a technician.
    inserirChamadoResultado({.codchamado = 601, .codcli = 1, .status = "EM ATENDIMENTO", .codtecnico = 4});
    inserirChamadoResultado({.codchamado = 602, .codcli = 2, .status = "EM ATENDIMENTO", .codtecnico = 6});
    inserirChamadoResultado(
        {.codchamado = 701, .codcli = 1, .status = "FINALIZADO", .DtEncerrado = ENCERRADO, .codtecnico = 4});
    inserirChamadoResultado(
        {.codchamado = 702, .codcli = 2, .status = "FINALIZADO", .DtEncerrado = ENCERRADO, .codtecnico = 6});

    struct Caso {
        const char* digitado;
        std::vector<qint64> pendentes, atendimento, cobranca;
    };
    const Caso casos[] = {
        {"", {502, 501}, {601, 602}, {702, 701}},
        {"alfa", {501}, {601}, {701}},                 // name, typed in lower case
        {"azul", {501}, {601}, {701}},                 // trade name
        {"22.222", {502}, {602}, {702}},               // CNPJ
        {"502", {502}, {}, {}},                        // call number
        {"GAMA", {501}, {}, {}},                       // contractor: pending pane only
        {"JOAO", {}, {601}, {701}},                    // technician: in service and billing only
        {"%", {}, {}, {}},                             // a typed wildcard is a plain character
        {"_", {}, {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        EXPECT_EQ(numeros(ResultadosRepositorio::pendentes(TODAS, c.digitado)), c.pendentes);
        EXPECT_EQ(numeros(ResultadosRepositorio::atendimento(c.digitado)), c.atendimento);
        EXPECT_EQ(numeros(ResultadosRepositorio::cobranca(c.digitado)), c.cobranca);
    }
    // The customer code matches too; the contractor's code does not (only its name).
    inserirChamadoResultado({.codchamado = 503, .codcli = 3});
    EXPECT_EQ(numeros(ResultadosRepositorio::pendentes(TODAS, "3")), (std::vector<qint64>{503}));
}

TEST_F(ResultadosTest, CategoriaDoPainelPendenteManutencaoCorretivaEChamadoTecnico) {
    inserirClienteResultado(1, "POSTO ALFA");
    inserirChamadoResultado({.codchamado = 1, .categoria = "CHAMADO TÉCNICO"});
    inserirChamadoResultado({.codchamado = 2, .categoria = "MANUTENÇÃO PREVENTIVA"});
    inserirChamadoResultado({.codchamado = 3, .categoria = "CONSULTORIA"});
    EXPECT_EQ(categoriaDaEscolha("MANUTENÇÃO CORRETIVA"), std::optional<QString>("CHAMADO TÉCNICO"));
    EXPECT_EQ(categoriaDaEscolha(TODAS), std::nullopt);
    EXPECT_EQ(escolhasCategoriaPendentes().size(), 8);
    EXPECT_EQ(escolhasCategoriaPendentes().at(2), "MANUTENÇÃO CORRETIVA");
    EXPECT_EQ(numeros(ResultadosRepositorio::pendentes("MANUTENÇÃO CORRETIVA", {})), (std::vector<qint64>{1}));
    EXPECT_EQ(numeros(ResultadosRepositorio::pendentes("MANUTENÇÃO PREVENTIVA", {})), (std::vector<qint64>{2}));
    EXPECT_EQ(numeros(ResultadosRepositorio::pendentes(TODAS, {})), (std::vector<qint64>{3, 2, 1}));
    // The list's own category choice names the stored category.
    EXPECT_EQ(escolhasCategoriaLista().at(2), "CHAMADO TÉCNICO");
}

class ListaTest : public ResultadosTest {
protected:
    void SetUp() override {
        ResultadosTest::SetUp();
        inserirClienteResultado(1, "POSTO ALFA", "SÃO PAULO", "SP", "11.111.111/0001-11");
        inserirClienteResultado(2, "POSTO BETA", "Sao Paulo", "SP");
        inserirClienteResultado(3, "POSTO GAMA", "SANTA BÁRBARA D'OESTE", "SP");
        inserirClienteResultado(4, "POSTO DELTA", "CURITIBA", "PR");
        executarSql("INSERT INTO cadfunc (codfunc, nome) VALUES (5, 'JOAO'), (6, 'ANA'), (7, '')");
        // 1: open, pending, opened on 10/03; 2: open in service, technician 5, opened 11/03;
        // 3: closed, billed; 4: closed without billing; 5: closed waiting, numped null; 6: closed waiting.
        inserirChamadoResultado({.codchamado = 1, .codcli = 1, .dtchamado = QDate(2026, 3, 10)});
        inserirChamadoResultado({.codchamado = 2, .codcli = 2, .status = "EM ATENDIMENTO",
                                 .dtchamado = QDate(2026, 3, 11), .codtecnico = 5});
        inserirChamadoResultado({.codchamado = 3, .codcli = 3, .status = "FINALIZADO", .dtchamado = QDate(2026, 3, 12),
                                 .DtEncerrado = ENCERRADO, .numped = 77, .codtecnico = 6});
        inserirChamadoResultado({.codchamado = 4, .codcli = 4, .status = "FINALIZADO", .dtchamado = QDate(2026, 1, 5),
                                 .DtEncerrado = ENCERRADO, .Histfechamento = "SEM CUSTO", .TipoFechamento = "GARANTIA",
                                 .categoria = "CONSULTORIA"});
        inserirChamadoResultado({.codchamado = 5, .codcli = 1, .status = "FINALIZADO", .dtchamado = QDate(2026, 3, 10),
                                 .DtEncerrado = ENCERRADO, .numped = QVariant()});
        inserirChamadoResultado({.codchamado = 6, .codcli = 4, .status = "FINALIZADO", .dtchamado = QDate(2026, 3, 9),
                                 .DtEncerrado = ENCERRADO, .codtecnico = 5});
    }
    std::vector<qint64> lista(const FiltrosLista& f) { return numeros(ResultadosRepositorio::lista(f)); }
    const QDate hoje{2026, 4, 20};
};

TEST_F(ListaTest, FiltrosIniciaisMostramOsAbertos) {
    const FiltrosLista f = FiltrosLista::iniciais(hoje);
    EXPECT_EQ(f.dt1, QDate(2026, 1, 20));
    EXPECT_EQ(f.dt2, hoje);
    EXPECT_FALSE(f.porPeriodo);
    EXPECT_EQ(lista(f), (std::vector<qint64>{2, 1}));
}

TEST_F(ListaTest, CombinacoesDosFiltros) {
    struct Caso {
        const char* nome;
        std::function<void(FiltrosLista&)> ajuste;
        std::vector<qint64> esperado;
    };
    const std::vector<Caso> casos = {
        {"fechados", [](FiltrosLista& f) { f.filtro01 = FECHADO; }, {6, 5, 4, 3}},
        {"todos", [](FiltrosLista& f) { f.filtro01 = TODOS; }, {6, 5, 4, 3, 2, 1}},
        {"periodo de um dia",
         [](FiltrosLista& f) {
             f.filtro01 = TODOS;
             f.porPeriodo = true;
             f.dt1 = f.dt2 = QDate(2026, 3, 10);
         },
         {5, 1}},
        {"datas sem o periodo marcado nao filtram",
         [](FiltrosLista& f) {
             f.filtro01 = TODOS;
             f.dt1 = f.dt2 = QDate(2026, 3, 10);
         },
         {6, 5, 4, 3, 2, 1}},
        {"estado", [](FiltrosLista& f) { f.filtro01 = TODOS; f.uf = "PR"; }, {6, 4}},
        {"status", [](FiltrosLista& f) { f.filtro01 = TODOS; f.filtro02 = FINALIZADO; }, {6, 5, 4, 3}},
        {"status pendente", [](FiltrosLista& f) { f.filtro02 = PENDENTE; }, {1}},
        {"cobrado: pedido ou tipo de fechamento",
         [](FiltrosLista& f) { f.filtro01 = TODOS; f.filtro03 = COBRADO; }, {4, 3}},
        {"nao cobrado: pedido zero ou nulo e sem tipo",
         [](FiltrosLista& f) { f.filtro01 = TODOS; f.filtro03 = NAO_COBRADO; }, {6, 5, 2, 1}},
        {"categoria", [](FiltrosLista& f) { f.filtro01 = TODOS; f.categoria = "CONSULTORIA"; }, {4}},
        {"tecnico 0 e todos", [](FiltrosLista& f) { f.filtro01 = TODOS; f.codtecnico = 0; }, {6, 5, 4, 3, 2, 1}},
        {"tecnico", [](FiltrosLista& f) { f.filtro01 = TODOS; f.codtecnico = 5; }, {6, 2}},
        {"texto", [](FiltrosLista& f) { f.filtro01 = TODOS; f.texto = "beta"; }, {2}},
        {"texto cnpj", [](FiltrosLista& f) { f.filtro01 = TODOS; f.texto = "111.111"; }, {5, 1}},
        {"combinados",
         [](FiltrosLista& f) {
             f.filtro01 = FECHADO;
             f.uf = "PR";
             f.filtro03 = NAO_COBRADO;
             f.codtecnico = 5;
         },
         {6}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        FiltrosLista f = FiltrosLista::iniciais(hoje);
        c.ajuste(f);
        EXPECT_EQ(lista(f), c.esperado);
    }
}

TEST_F(ListaTest, CidadeComparaSemAcentosDosDoisLados) {
    FiltrosLista f = FiltrosLista::iniciais(hoje);
    f.filtro01 = TODOS;
    // Stored "SÃO PAULO" and "Sao Paulo" are the same city, whichever is picked.
    for (const QString& escolhida : {QStringLiteral("SÃO PAULO"), QStringLiteral("Sao Paulo"),
                                     QStringLiteral("SAO PAULO")}) {
        SCOPED_TRACE(escolhida.toStdString());
        f.cidade = escolhida;
        EXPECT_EQ(lista(f), (std::vector<qint64>{5, 2, 1}));
    }
    // An apostrophe becomes a blank on both sides as well.
    f.cidade = "SANTA BÁRBARA D'OESTE";
    EXPECT_EQ(lista(f), (std::vector<qint64>{3}));
    f.cidade = "CAMPINAS"; // no customer there
    EXPECT_TRUE(lista(f).empty());
    f.cidade = TODAS;
    EXPECT_EQ(lista(f).size(), 6u);
}

TEST_F(ListaTest, ListasDeEscolhaDosFiltros) {
    const QStringList cidades = ResultadosRepositorio::cidades();
    EXPECT_TRUE(cidades.contains(TODAS));
    EXPECT_TRUE(cidades.contains("CURITIBA"));
    EXPECT_EQ(cidades.count(TODAS), 1);
    // "<< TODAS >>" sorts ahead of the names.
    EXPECT_EQ(cidades.first(), TODAS);

    EXPECT_EQ(ResultadosRepositorio::estados(), (QStringList{"  << TODOS >>", "PR", "SP"}));

    const auto tecnicos = ResultadosRepositorio::tecnicos();
    ASSERT_EQ(tecnicos.size(), 3u); // the employee without a name is left out
    EXPECT_EQ(tecnicos[0].codigo, 0);
    EXPECT_EQ(tecnicos[0].texto, " << TODOS >>");
    EXPECT_EQ(tecnicos[1].texto, "ANA");
    EXPECT_EQ(tecnicos[2].codigo, 5);
}

TEST(ResultadosTextos, ContagemComDoisDigitosNoMinimo) {
    EXPECT_EQ(rotuloFiltro(0), "DIGITE PARA FILTRAR: 00");
    EXPECT_EQ(rotuloFiltro(7), "DIGITE PARA FILTRAR: 07");
    EXPECT_EQ(contagem(123), "123");
}

TEST_F(ListaTest, LinhaLidaDaConsultaEDaListaNaTelaSaoAMesma) {
    FiltrosLista f = FiltrosLista::iniciais(hoje);
    f.filtro01 = TODOS;
    Consulta c;
    ResultadosRepositorio::consultaLista(c, f);
    const std::vector<LinhaChamado> lidas = ResultadosRepositorio::lerLinhas(c);
    ASSERT_EQ(numeros(lidas), (std::vector<qint64>{6, 5, 4, 3, 2, 1}));
    // Each column reaches its own field.
    const LinhaChamado& tres = lidas[3];
    EXPECT_EQ(tres.codcli, 3);
    EXPECT_EQ(tres.cliente, "POSTO GAMA");
    EXPECT_EQ(tres.cidade, "SANTA BÁRBARA D'OESTE");
    EXPECT_EQ(tres.status, "FINALIZADO");
    EXPECT_EQ(tres.dtchamado, QDate(2026, 3, 12));
    EXPECT_EQ(tres.DtEncerrado, ENCERRADO);
    EXPECT_EQ(tres.numped, 77);
    EXPECT_EQ(tres.codtecnico, 6);
    EXPECT_EQ(tres.nome, "ANA");
    EXPECT_EQ(lidas[2].TipoFechamento, "GARANTIA");
    EXPECT_EQ(lidas[2].Histfechamento, "SEM CUSTO");
    EXPECT_EQ(lidas[2].categoria, "CONSULTORIA");
    EXPECT_EQ(lidas[1].numped, 0); // NULL reads 0

    // The list on screen holds the same statement's rows: the same calls come out of it.
    Consulta c2;
    ResultadosRepositorio::consultaLista(c2, f);
    ModeloGrade modelo;
    modelo.carregar(c2);
    ASSERT_EQ(modelo.linhas(), static_cast<int>(lidas.size()));
    for (int i = 0; i < modelo.linhas(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(TfrmResultados::linhaDoModelo(modelo, i), lidas[static_cast<size_t>(i)]);
    }
}
