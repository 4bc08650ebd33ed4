/*
 * Checks the customer repository against a test database: numbering of new customers, duplicate
 * CNPJ, municipality lookup and the searches behind the lists. It also covers the equipment
 * repository, which supplies manufacturers, models and the equipment of one customer. Searches
 * return an open query, and a helper turns one of its columns into a list, so the comparisons
 * check the order of the rows as well as their content. Lookups of a single record return an empty
 * result when nothing matches.
 */
#include "core/BancoDados.h"
#include "cadastros/ClienteRepositorio.h"
#include "calls/EquipamentoRepositorio.h"
#include "tests/support/TabelasCadastro.h"
#include "tests/support/BancoDeTeste.h"

#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::chamados;
using namespace telvara::teste;

namespace {

class ClienteRepositorioTest : public TesteComBanco {
protected:
    // Reads the query to its end and keeps the row order. The column defaults to the customer
    // name; other searches pass their own.
    static QStringList nomes(Consulta q, const char* campo = "cliente")
    {
        QStringList r;
        while (q.proximo())
            r << q.valor(QString::fromLatin1(campo)).toString();
        return r;
    }
};

} // namespace

TEST_F(ClienteRepositorioTest, NumeracaoComecaEmUmEIgnoraCodigosReservados) {
    // With no customers at all the numbering starts at 1, so an empty maximum must not end in an
    // error or in 0.
    EXPECT_EQ(ClienteRepositorio::proximoCodigo(), 1);
    for (int c = 1; c <= 57; ++c)
        executarSql("INSERT INTO cadcliente (codcli, cliente) VALUES (?, 'X')", {c});
    executarSql("INSERT INTO cadcliente (codcli, cliente) VALUES (111111111, 'RESERVADO')");
    executarSql("INSERT INTO cadcliente (codcli, cliente) VALUES (222222222, 'RESERVADO 2')");
    // A plain maximum plus one would give 222222223. The two reserved codes are left out, so the
    // highest is 57 and the next is 58.
    EXPECT_EQ(ClienteRepositorio::proximoCodigo(), 58);
}

TEST_F(ClienteRepositorioTest, ChaveDuplicadaTomaOProximoNumero) {
    executarSql("INSERT INTO cadcliente (codcli, cliente) VALUES (5, 'EXISTENTE')");
    // Another workstation takes code 6 between the numbering and the write.
    QList<int> tentados;
    // The callback does the writing and may run more than once, with a new number each time. It
    // must therefore use the number it is given and let the database error pass through.
    const int codigo = ClienteRepositorio::inserirComNumeracao([&](int c) {
        tentados << c;
        // Only the first try is disturbed: code 6 is taken here, so the insert below it fails with
        // a duplicate key and the callback is called again with 7.
        if (tentados.size() == 1)
            executarSql("INSERT INTO cadcliente (codcli, cliente) VALUES (?, 'OUTRO POSTO')", {c});
        executarSql("INSERT INTO cadcliente (codcli, cliente) VALUES (?, 'NOVO')", {c});
    });
    EXPECT_EQ(tentados, (QList<int>{6, 7}));
    EXPECT_EQ(codigo, 7);
    EXPECT_EQ(valorUnico("SELECT cliente FROM cadcliente WHERE codcli = 7").toString(), "NOVO");
    // The rival row must be untouched, so the retry may not overwrite the code it collided with.
    EXPECT_EQ(valorUnico("SELECT cliente FROM cadcliente WHERE codcli = 6").toString(), "OUTRO POSTO");
}

TEST_F(ClienteRepositorioTest, CodigoSeguinteAoReservadoNaoColide) {
    executarSql("INSERT INTO cadcliente (codcli, cliente) VALUES (111111110, 'ULTIMO'), (111111111, 'RESERVADO')");
    // The highest ordinary code is 111111110, and one more is the reserved 111111111. The new
    // customer must land on 111111112 and leave the reserved row as it is.
    const int codigo = ClienteRepositorio::inserirComNumeracao([](int c) {
        executarSql("INSERT INTO cadcliente (codcli, cliente) VALUES (?, 'NOVO')", {c});
    });
    EXPECT_EQ(codigo, 111111112);
    EXPECT_EQ(valorUnico("SELECT cliente FROM cadcliente WHERE codcli = 111111111").toString(), "RESERVADO");
}

TEST_F(ClienteRepositorioTest, OutroErroDeGravacaoNaoETentadoDeNovo) {
    int chamadas = 0;
    // An unknown column is no duplicate key, so a new number would not help: the error reaches the
    // caller after a single call.
    EXPECT_THROW(ClienteRepositorio::inserirComNumeracao([&](int) {
                     ++chamadas;
                     executarSql("INSERT INTO cadcliente (coluna_que_nao_existe) VALUES (1)");
                 }),
                 ErroBanco);
    EXPECT_EQ(chamadas, 1);
}

TEST_F(ClienteRepositorioTest, CnpjDuplicado) {
    inserirClienteCadastro(1, "POSTO A", "11.222.333/0001-81");
    inserirClienteCadastro(2, "POSTO B", "");
    inserirClienteCadastro(3, "POSTO C", "");
    // proprio is the code of the customer being edited, and is empty for a new one. That
    // customer's own row must not count as a duplicate, or saving without changing the CNPJ would
    // be refused.
    struct Caso { const char* nome; QString cnpj; std::optional<int> proprio; bool duplicado; };
    const Caso casos[] = {
        {"novo com o CNPJ de outro", "11.222.333/0001-81", std::nullopt, true},
        {"editado com o CNPJ de outro", "11.222.333/0001-81", 2, true},
        {"editado com o proprio CNPJ", "11.222.333/0001-81", 1, false},
        {"novo com outro CNPJ", "19.314.170/0001-79", std::nullopt, false},
        {"novo sem CNPJ", "", std::nullopt, false},
        {"editado sem CNPJ", "", 2, false},
        {"mascara vazia", "  .   .   /    -  ", std::nullopt, false},
    };
    // Customers 2 and 3 both have no CNPJ, so empty values must not be compared with each other. A
    // mask without digits counts as empty too.
    for (const Caso& c : casos)
        EXPECT_EQ(ClienteRepositorio::cnpjDuplicado(c.cnpj, c.proprio), c.duplicado) << c.nome;
}

TEST_F(ClienteRepositorioTest, MunicipioPorCodigo) {
    inserirMunicipios();
    // Blanks around the code are ignored.
    const auto sp = ClienteRepositorio::municipioPorCodigo(" 3550308 ");
    ASSERT_TRUE(sp);
    EXPECT_EQ(sp->nome, "São Paulo");
    EXPECT_EQ(sp->uf, "SP");
    EXPECT_EQ(sp->iduf, 35);
    EXPECT_EQ(sp->pais, "BRASIL");
    EXPECT_EQ(sp->codpais, "1058");
    EXPECT_EQ(sp->cepmu, "01001000");
    EXPECT_FALSE(ClienteRepositorio::municipioPorCodigo("9999999"));
    EXPECT_FALSE(ClienteRepositorio::municipioPorCodigo(""));
    EXPECT_FALSE(ClienteRepositorio::municipioPorCodigo("0"));
    // The sixth character is the letter O and not a zero, so the code is not a number and finds
    // nothing.
    EXPECT_FALSE(ClienteRepositorio::municipioPorCodigo("35503O8"));
}

TEST_F(ClienteRepositorioTest, ProcuraDeMunicipiosPorParteDoNome) {
    inserirMunicipios();
    // An empty search returns no rows instead of the whole table.
    EXPECT_EQ(nomes(ClienteRepositorio::procurarMunicipios(""), "nome"), QStringList());
    EXPECT_EQ(nomes(ClienteRepositorio::procurarMunicipios("SÃO"), "nome"),
              (QStringList{"São José dos Campos", "São Paulo"}));
    // The text may stand anywhere in the name and case is ignored: "os" is found at the end of
    // Santos and inside José and dos.
    EXPECT_EQ(nomes(ClienteRepositorio::procurarMunicipios("os"), "nome"),
              (QStringList{"Santos", "São José dos Campos"}));
    // typed wildcards are plain text
    EXPECT_EQ(nomes(ClienteRepositorio::procurarMunicipios("%"), "nome"), QStringList());
    // Were the underscore a wildcard, this would match "São".
    EXPECT_EQ(nomes(ClienteRepositorio::procurarMunicipios("S_O"), "nome"), QStringList());
}

TEST(CidadeDoMunicipio, MaiusculasSemAcentos) {
    EXPECT_EQ(ClienteRepositorio::cidadeDoMunicipio("São Paulo"), "SAO PAULO");
    EXPECT_EQ(ClienteRepositorio::cidadeDoMunicipio("Niterói"), "NITEROI");
    EXPECT_EQ(ClienteRepositorio::cidadeDoMunicipio("Goiânia"), "GOIANIA");
    EXPECT_EQ(ClienteRepositorio::cidadeDoMunicipio("Conceição do Araguaia"), "CONCEICAO DO ARAGUAIA");
    // the apostrophe is blanked as everywhere else in the program
    EXPECT_EQ(ClienteRepositorio::cidadeDoMunicipio("Santa Bárbara d'Oeste"), "SANTA BARBARA D OESTE");
}

TEST_F(ClienteRepositorioTest, BuscaDaListagemEmCadaCampoEPorTipoDeContrato) {
    inserirClienteCadastro(1, "AUTO POSTO BETA", "11.222.333/0001-81", "C", "SANTOS");
    inserirClienteCadastro(2, "AUTO POSTO ALFA", "19.314.170/0001-79", "P", "CAMPINAS");
    inserirClienteCadastro(3, "REDE 100% GAS", "", "P", "SAO PAULO");
    // Only customer 3 gets these values, so a hit on them proves that the second phone and the
    // district are searched.
    executarSql("UPDATE cadcliente SET tel2 = '(11)98888-7777', bairro = 'VILA MARIANA' WHERE codcli = 3");
    using R = TipoContratoFiltro;
    struct Caso { QString texto; R tipo; QStringList esperados; };
    // Text and contract type must both match: "POSTO" finds two customers, and with Particular
    // only ALFA is left. Results come in name order, so ALFA with code 2 stands before BETA with
    // code 1.
    const Caso casos[] = {
        {"", R::Todos, {"AUTO POSTO ALFA", "AUTO POSTO BETA", "REDE 100% GAS"}},
        {"", R::Contrato, {"AUTO POSTO BETA"}},
        {"", R::Particular, {"AUTO POSTO ALFA", "REDE 100% GAS"}},
        {"POSTO", R::Todos, {"AUTO POSTO ALFA", "AUTO POSTO BETA"}},
        {"POSTO", R::Particular, {"AUTO POSTO ALFA"}},
        {"CAMPINAS", R::Todos, {"AUTO POSTO ALFA"}},       // city
        {"314.170", R::Todos, {"AUTO POSTO ALFA"}},        // CNPJ
        {"98888", R::Todos, {"REDE 100% GAS"}},            // phone 2
        {"MARIANA", R::Todos, {"REDE 100% GAS"}},          // district
        {"BETA LTDA", R::Todos, {"AUTO POSTO BETA"}},      // trade name
        {"100%", R::Todos, {"REDE 100% GAS"}},             // '%' typed is text
        {"1_0", R::Todos, {}},                              // '_' typed is text
    };
    for (const Caso& c : casos)
        EXPECT_EQ(nomes(ClienteRepositorio::consultaClientes(c.texto, c.tipo)), c.esperados)
            << c.texto.toStdString() << " / " << textoTipoContrato(c.tipo).toStdString();
}

TEST(TipoContrato, TextosDaEscolha) {
    // Turning a choice into its text and back must give the same choice, so the two functions have
    // to change together.
    for (auto t : {TipoContratoFiltro::Contrato, TipoContratoFiltro::Particular, TipoContratoFiltro::Todos})
        EXPECT_EQ(tipoContratoDoTexto(textoTipoContrato(t)), t);
    EXPECT_EQ(textoTipoContrato(TipoContratoFiltro::Contrato), "CONTRATO");
    EXPECT_EQ(textoTipoContrato(TipoContratoFiltro::Particular), "PARTICULAR");
    EXPECT_EQ(textoTipoContrato(TipoContratoFiltro::Todos), "TODOS");
}

TEST_F(ClienteRepositorioTest, ListasDeFabricantesEModelosPorTipo) {
    // Inserted out of order on purpose: WAYNE comes before GILBARCO here, but the list must return
    // them sorted.
    executarSql("INSERT INTO cadfabricante (fabricante, tipo) VALUES ('WAYNE', 'BOMBA'), ('GILBARCO', 'BOMBA'),"
                " ('ZELLER', 'TANQUE')");
    executarSql("INSERT INTO cadmodelo (modelo, tipo) VALUES ('HELIX', 'BOMBA'), ('ENCORE', 'BOMBA'),"
                " ('JAQUETADO 30M3', 'TANQUE'), ('ELEMENTO 10', 'FILTRO')");
    EXPECT_EQ(EquipamentoRepositorio::fabricantesDoTipo("BOMBA"), (QStringList{"GILBARCO", "WAYNE"}));
    EXPECT_EQ(EquipamentoRepositorio::fabricantesDoTipo("TANQUE"), (QStringList{"ZELLER"}));
    EXPECT_EQ(EquipamentoRepositorio::fabricantesDoTipo("FILTRO"), QStringList());
    EXPECT_EQ(EquipamentoRepositorio::modelosDoTipo("TANQUE"), (QStringList{"JAQUETADO 30M3"}));
    // An empty type means no filter for models, so names of the three types come back in one
    // sorted list.
    EXPECT_EQ(EquipamentoRepositorio::modelosDoTipo(""),
              (QStringList{"ELEMENTO 10", "ENCORE", "HELIX", "JAQUETADO 30M3"}));
}

TEST_F(ClienteRepositorioTest, EquipamentosDoClienteEmOrdemDePosicaoETipo) {
    inserirClienteCadastro(1, "POSTO A");
    executarSql("INSERT INTO cadequipamentos (codcli, numserie, tipo, numequipamento) VALUES"
                " (1, 'S3', 'TANQUE', 2), (1, 'S1', 'TANQUE', 1), (1, 'S2', 'BOMBA', 1), (2, 'OUTRO', 'BOMBA', 1)");
    // Sorted by position first and by type within it: S2 and S1 share position 1, where BOMBA
    // comes before TANQUE, and S3 follows at position 2. The row of customer 2 must not appear.
    EXPECT_EQ(nomes(EquipamentoRepositorio::consultaEquipamentos(1), "numserie"), (QStringList{"S2", "S1", "S3"}));
    const auto resumo = EquipamentoRepositorio::clienteResumo(1);
    ASSERT_TRUE(resumo);
    EXPECT_EQ(resumo->cliente, "POSTO A");
    EXPECT_EQ(resumo->fantasia, "POSTO A LTDA");
    EXPECT_EQ(resumo->cidade, "SANTOS");
    EXPECT_FALSE(EquipamentoRepositorio::clienteResumo(99));
}
