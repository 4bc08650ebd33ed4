// The supplier register's rules without a window: duplicates by the numbers
// and not the masks, the list by the beginning of a column, the repair of the
// street and district types, the municipality of a registry answer, deletion
// refused while anything names the supplier, and a customer made from it.
#include "payables/FornecedorRepositorio.h"

#include "tests/support/BancoDeTeste.h"

#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::pagar;
using namespace telvara::teste;

namespace {

// The four suppliers cover the ways a document may be stored: with a mask (cgc of 1, cpf of 3), as
// bare digits (cgc of 2, cpf of 4), empty and NULL. Two trade names begin with "SERRA A" to test
// the ordering, and the percent sign in supplier 4 tests that typed wildcards are not interpreted.
class FornecedorRepositorioTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        executarSql("INSERT INTO cadfornec (codfornec, fornecedor, fantasia, cgc, cpf) VALUES"
                    " (1, 'SERRA AZUL PECAS LTDA', 'SERRA AZUL', '12.345.678/0001-95', NULL),"
                    " (2, 'BOMBAS DO SUL SA', 'BOMBASUL', '11222333000181', ''),"
                    " (3, 'JOAO PEREIRA', 'JOAO ELETRICISTA', '', '529.982.247-25'),"
                    " (4, 'MARIA 100% LTDA', 'SERRA ALTA', NULL, '11144477735')");
        // The names are stored with accents while the lookups mostly come without. Teresina gives
        // PI a municipality, so a failed search there is due to the name and not to a state
        // without rows.
        executarSql("INSERT INTO u_nfe_municipios (id, iduf, nome, codpais, uf, pais, cepmu) VALUES"
                    " (3550308, 35, 'São Paulo', '1058', 'SP', 'BRASIL', '01000000'),"
                    " (3548500, 35, 'Santos', '1058', 'SP', 'BRASIL', '11000000'),"
                    " (4314902, 43, 'Porto Alegre', '1058', 'RS', 'BRASIL', '90000000'),"
                    " (2211001, 22, 'Teresina', '1058', 'PI', 'BRASIL', '64000000')");
    }
    static int contar(const QString& sql, const QVariantList& v = {}) { return valorUnico(sql, v).toInt(); }
    // Reads from the current position to the end, which uses the query up. The order of the rows
    // is kept, so comparing the lists also checks the sorting.
    static QList<int> codigos(Consulta& q) {
        QList<int> r;
        while (q.proximo()) r << q.valor(QStringLiteral("codfornec")).toInt();
        return r;
    }
};

} // namespace

TEST_F(FornecedorRepositorioTest, DocumentoDuplicadoPeloNumeroSemMascara) {
    struct Caso {
        const char* coluna;
        const char* numero;
        // Code of the supplier being edited, whose own row must not count as a duplicate; nullopt
        // for a new supplier.
        std::optional<int> proprio;
        bool duplicado;
    };
    const Caso casos[] = {
        {"cgc", "12345678000195", std::nullopt, true},      // typed bare, stored masked
        {"cgc", "11.222.333/0001-81", std::nullopt, true},  // typed masked, stored bare
        {"cgc", "11.222.333/0001-81", 2, false},            // its own row while editing
        {"cgc", "11.222.333/0001-81", 1, true},             // another's while editing
        {"cgc", "", std::nullopt, false},                   // empty against the empty ones
        {"cgc", "  .   .   /    -  ", std::nullopt, false}, // an untouched mask
        {"cgc", "99.888.777/0001-00", std::nullopt, false},
        {"cpf", "52998224725", std::nullopt, true},
        {"cpf", "111.444.777-35", 3, true},
        {"cpf", "111.444.777-35", 4, false},
        {"cpf", "", 1, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.coluna) + " " + c.numero);
        // Both sides are reduced to digits before comparing. "11.222.333/0001-81" becomes
        // 11222333000181, the number of supplier 2: a duplicate when supplier 1 is being edited,
        // but not when it is 2 itself. A number without digits never matches, although other rows
        // also have empty documents.
        EXPECT_EQ(FornecedorRepositorio::documentoDuplicado(QLatin1String(c.coluna), QLatin1String(c.numero), c.proprio),
                  c.duplicado);
    }
}

TEST_F(FornecedorRepositorioTest, ListaPeloComecoDaColunaDoFiltro) {
    struct Caso {
        FiltroFornecedor filtro;
        const char* texto;
        QList<int> esperados;
    };
    // Unlike the duplicate check, this filter compares the text as stored. "12.3" finds supplier
    // 1, whose number has a mask, and "1122" finds supplier 2, whose number has none. An empty
    // text lists all four by trade name: BOMBASUL, JOAO ELETRICISTA, SERRA ALTA, SERRA AZUL, hence
    // 2, 3, 4, 1.
    const Caso casos[] = {
        {FiltroFornecedor::Fantasia, "SERRA A", {4, 1}}, // ordered by the trade name
        {FiltroFornecedor::Fantasia, "", {2, 3, 4, 1}},
        {FiltroFornecedor::RazaoSocial, "MARIA 100%", {4}},
        {FiltroFornecedor::RazaoSocial, "MARIA 1000", {}},
        {FiltroFornecedor::RazaoSocial, "%", {}}, // typed wildcards are plain text
        {FiltroFornecedor::Cnpj, "12.3", {1}},    // mask characters included
        {FiltroFornecedor::Cnpj, "1122", {2}},
        {FiltroFornecedor::Cpf, "529", {3}},
        {FiltroFornecedor::RazaoSocial, "AZUL", {}}, // begins with, not contains
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        Consulta q = FornecedorRepositorio::listar(c.filtro, QString::fromUtf8(c.texto));
        EXPECT_EQ(codigos(q), c.esperados);
    }
    // A null text is accepted like an empty one. The loop then checks that the result carries
    // these columns by name; indexOf gives -1 for a missing one.
    Consulta q = FornecedorRepositorio::listar(FiltroFornecedor::Fantasia, QString());
    ASSERT_TRUE(q.proximo());
    for (const char* campo : {"codfornec", "fornecedor", "fantasia", "endereco", "numero", "bairro", "cidade", "uf",
                              "cep", "cgc", "ie", "cpf", "tel1", "tel2", "tel3", "contato", "telcontato"})
        EXPECT_GE(q.registro().indexOf(QLatin1String(campo)), 0) << campo;
}

TEST_F(FornecedorRepositorioTest, TiposDeLogradouroEBairroReparados) {
    executarSql("UPDATE cadfornec SET TipoLogradouro = NULL, TipoBairro = NULL WHERE codfornec = 1");
    executarSql("UPDATE cadfornec SET TipoLogradouro = 'AVENIDA', TipoBairro = 'BAIRRO' WHERE codfornec = 2");
    // Numeric codes are already in the expected form and must survive the repair unchanged.
    executarSql("UPDATE cadfornec SET TipoLogradouro = '12', TipoBairro = '11' WHERE codfornec = 3");
    FornecedorRepositorio::normalizarTipos();
    Consulta q = executarSql("SELECT codfornec, TipoLogradouro, TipoBairro FROM cadfornec WHERE codfornec <= 3"
                             " ORDER BY codfornec");
    // Each entry is the supplier's code, the street type and the district type. A word such as
    // AVENIDA is not translated into a code; it gets the same defaults as NULL, 35 and 1.
    const QStringList esperados = {"1 35 1", "2 35 1", "3 12 11"};
    QStringList lidos;
    while (q.proximo())
        lidos << q.valor(0).toString() + u' ' + q.valor(1).toString() + u' ' + q.valor(2).toString();
    EXPECT_EQ(lidos, esperados);
}

TEST_F(FornecedorRepositorioTest, MunicipioDaRespostaPeloNomeSemAcentosEPelaUf) {
    struct Caso {
        const char* cidade;
        const char* uf;
        int id;
    };
    // Case, accents and repeated spaces are ignored, but the whole name must match: "SAO PAUL"
    // finds nothing. The state must agree too, so SAO PAULO in RS finds nothing. An id of 0 stands
    // for no municipality found.
    const Caso casos[] = {{"SAO PAULO", "SP", 3550308}, {"são  paulo", "sp", 3550308}, {"SANTOS", "SP", 3548500},
                          {"SAO PAULO", "RS", 0},       {"", "SP", 0},               {"SAO PAUL", "SP", 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cidade);
        const auto m = FornecedorRepositorio::municipioPorNome(QString::fromUtf8(c.cidade), QLatin1String(c.uf));
        EXPECT_EQ(m ? m->id : 0, c.id);
    }
    EmpresaConsultada e;
    e.razaoSocial = QStringLiteral("X");
    e.cidade = QStringLiteral("SAO PAULO");
    e.uf = QStringLiteral("SP");
    e.cep = QStringLiteral("01310100");
    // The registry answer becomes pairs of column and value ready for the supplier's row. The
    // postal code gains its mask, and the municipality code is looked up from the city and state.
    const auto valores = FornecedorRepositorio::valoresDaEmpresa(e);
    QHash<QString, QVariant> porColuna;
    for (const auto& [c, v] : valores) porColuna.insert(c, v);
    EXPECT_EQ(porColuna.value(QStringLiteral("cep")).toString(), "01.310-100");
    EXPECT_EQ(porColuna.value(QStringLiteral("codmunicipio")).toInt(), 3550308);
    // Only the state changes. As PI has no SAO PAULO, the codmunicipio pair is left out altogether
    // instead of being sent as zero or NULL.
    e.uf = QStringLiteral("PI");
    for (const auto& [c, v] : FornecedorRepositorio::valoresDaEmpresa(e))
        EXPECT_NE(c, QStringLiteral("codmunicipio")) << "no municipality of that name in the state";
}

// Needs no database, so it runs without the fixture. Eight digits are regrouped as 2, 3 and 3
// whatever punctuation they arrive with; a text with seven comes back as it was, neither padded
// nor cut.
TEST(CepDoRegistro, PelosDigitosQualquerQueSejaAPontuacao) {
    EXPECT_EQ(cepDoRegistro(QStringLiteral("01310100")), "01.310-100");
    EXPECT_EQ(cepDoRegistro(QStringLiteral("01.310-100")), "01.310-100");
    EXPECT_EQ(cepDoRegistro(QStringLiteral("01310-100")), "01.310-100");
    EXPECT_EQ(cepDoRegistro(QStringLiteral("0131010")), "0131010");
}

TEST_F(FornecedorRepositorioTest, ExclusaoRecusadaEnquantoAlgoNomeiaOFornecedor) {
    struct Caso {
        const char* sql;
        const char* uso;
    };
    // Each statement creates one row that names supplier 1 in a different table, paired with the
    // description that referencias must return for it.
    const Caso casos[] = {
        {"INSERT INTO contaspagar (codfornec, valor) VALUES (1, 10)", "contas a pagar"},
        {"INSERT INTO pedidocompra (CodFornec, CodOrdem) VALUES (1, 1)", "pedidos de compra"},
        {"INSERT INTO cadprod (codprod, descricao, codfornec) VALUES (900, 'BICO', 1)", "produtos"},
        {"INSERT INTO nfentradas (numnota, codfornec) VALUES ('55', 1)", "notas de entrada"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.uso);
        executarSql(QString::fromLatin1(c.sql));
        EXPECT_EQ(FornecedorRepositorio::referencias(1), QStringList{QString::fromUtf8(c.uso)});
        EXPECT_FALSE(FornecedorRepositorio::excluir(1));
        EXPECT_EQ(contar("SELECT COUNT(*) FROM cadfornec WHERE codfornec = 1"), 1);
        // The tables are emptied between cases. Otherwise the second case would list two uses and
        // the comparison with a single one would fail.
        for (const char* t : {"contaspagar", "pedidocompra", "cadprod", "nfentradas"})
            executarSql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }
    EXPECT_TRUE(FornecedorRepositorio::referencias(1).isEmpty());
    // A payable of supplier 2 must not hold back supplier 1, so the deletion goes through and
    // three suppliers remain.
    executarSql("INSERT INTO contaspagar (codfornec, valor) VALUES (2, 10)");
    EXPECT_TRUE(FornecedorRepositorio::excluir(1));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cadfornec"), 3);
}

TEST_F(FornecedorRepositorioTest, ClienteFeitoDoFornecedor) {
    FornecedorParaCliente f;
    // Accents are put in on purpose, because the customer is stored without them: AÇOS becomes
    // ACOS. The house number is longer than the customer's field allows and must be cut to 8
    // characters, "1234-FUNDOS" to "1234-FUN".
    f.fornecedor = QStringLiteral("AÇOS E PEÇAS SÃO JOÃO LTDA");
    f.fantasia = QStringLiteral("AÇOS SÃO JOÃO");
    f.endereco = QStringLiteral("AVENIDA ÁGUA FRIA");
    f.numero = QStringLiteral("1234-FUNDOS");
    f.bairro = QStringLiteral("JARDIM AMÉRICA");
    f.cidade = QStringLiteral("SAO PAULO");
    f.uf = QStringLiteral("SP");
    f.cep = QStringLiteral("01.310-100");
    f.cgc = QStringLiteral("12.345.678/0001-95");
    f.ie = QStringLiteral("110.042.490.114");
    f.tel1 = QStringLiteral("(11)3222-0000");
    f.tel2 = QStringLiteral("(11)99999-0000");
    f.tel3 = QStringLiteral("(11)3222-0001");
    f.contato = QStringLiteral("JOSÉ");
    f.codmunicipio = 3550308;
    // A customer of a reserved code: numbering goes on below it.
    executarSql("INSERT INTO cadcliente (codcli, cliente, cnpj) VALUES (7, 'OUTRO', ''), (111111111, 'CONSUMIDOR', NULL)");

    const ClienteCriado r = FornecedorRepositorio::transformarEmCliente(f);
    ASSERT_EQ(r.resultado, ResultadoCliente::Criado);
    // The highest code below the reserved one is 7, so the new customer gets 8. Taking the overall
    // maximum would have given 111111112.
    EXPECT_EQ(r.codcli, 8);
    Consulta q = executarSql("SELECT cliente, fantasia, endereco, numero, bairro, cidade, uf, cep, cpf, cnpj, ie, tel1,"
                             " tel2, tel3, contato, codmunicipio, Ativo FROM cadcliente WHERE codcli = 8");
    ASSERT_TRUE(q.proximo());
    // The order follows the columns of the SELECT above. cpf is empty because the supplier had
    // none, and Ativo is S although the source has no such field.
    const QStringList esperados = {"ACOS E PECAS SAO JOAO LTDA", "ACOS SAO JOAO", "AVENIDA AGUA FRIA", "1234-FUN",
                                   "JARDIM AMERICA", "SAO PAULO", "SP", "01.310-100", "", "12.345.678/0001-95",
                                   "110.042.490.114", "(11)3222-0000", "(11)99999-0000", "(11)3222-0001", "JOSE",
                                   "3550308", "S"};
    for (int i = 0; i < esperados.size(); ++i) EXPECT_EQ(q.valor(i).toString(), esperados[i]) << i;

    // Again, and with the number typed bare: the customer exists.
    EXPECT_EQ(FornecedorRepositorio::transformarEmCliente(f).resultado, ResultadoCliente::ClienteExiste);
    f.cgc = QStringLiteral("12345678000195");
    EXPECT_EQ(FornecedorRepositorio::transformarEmCliente(f).resultado, ResultadoCliente::ClienteExiste);
    // The two customers inserted above plus the one created: the refused attempts added no row.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cadcliente"), 3);
}

TEST_F(FornecedorRepositorioTest, ClientePeloCpfQuandoNaoHaCnpj) {
    // Customers without a CNPJ do not stand in the way of a supplier without one.
    executarSql("INSERT INTO cadcliente (codcli, cliente, cnpj, cpf) VALUES (1, 'SEM DOCUMENTO', '', ''),"
                " (2, 'OUTRO', NULL, '111.444.777-35')");
    // cgc is left unset, so the CPF becomes the number that identifies the customer. The empty and
    // NULL CNPJs already in the table must not count as equal to it.
    FornecedorParaCliente f;
    f.fornecedor = QStringLiteral("JOAO PEREIRA");
    f.cpf = QStringLiteral("529.982.247-25");
    const ClienteCriado r = FornecedorRepositorio::transformarEmCliente(f);
    EXPECT_EQ(r.resultado, ResultadoCliente::Criado);
    // The CPF keeps the mask it came with; digits alone are used for comparing and not for
    // storing.
    EXPECT_EQ(valorUnico("SELECT cpf FROM cadcliente WHERE codcli = ?", {r.codcli}).toString(), "529.982.247-25");

    // Same digits as customer 2, stored there with a mask, so the match has to ignore punctuation
    // here as well.
    f.cpf = QStringLiteral("11144477735");
    EXPECT_EQ(FornecedorRepositorio::transformarEmCliente(f).resultado, ResultadoCliente::ClienteExiste);
    // With neither number present there is nothing to tell customers apart by, so the request is
    // refused with a result of its own and no row is created.
    f.cpf.clear();
    EXPECT_EQ(FornecedorRepositorio::transformarEmCliente(f).resultado, ResultadoCliente::SemDocumento);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cadcliente"), 3);
}
