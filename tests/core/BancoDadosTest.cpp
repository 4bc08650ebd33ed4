/*
 * Exercises the database layer against a real server: bound values, error translation, and what
 * happens to a statement when its connection dies. Tests built on TesteComBanco create their own
 * tables, run Consulta objects and read the outcome back with valorUnico. Connections are lost in
 * two ways: by KILL CONNECTION on the session's own id, or through a ProxyCorte relay that cuts
 * the link at a chosen statement. In both, the handler given to definirTratadorQueda decides
 * whether a new connection is opened, and the tests then tell reads, which run again, from writes,
 * which are reported and left to the caller. The error and read-detection tables are parameterized
 * and need no fixture connection.
 */
#include "core/BancoDados.h"
#include "core/ScriptSql.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/ProxyCorte.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::teste;

class BancoDadosTest : public TesteComBanco {};

TEST_F(BancoDadosTest, ValoresEntramComoParametrosENaoMudamOComando) {
    executarSql("CREATE TABLE t (id INT AUTO_INCREMENT PRIMARY KEY, nome VARCHAR(40))");
    // If this text were pasted into the statement, its quote and parenthesis would close the
    // VALUES list and the rest would run as a second command. Bound as a parameter it must come
    // back from the table character for character.
    const QString perigoso = QStringLiteral("x'); DROP TABLE t; --");
    Consulta ins("INSERT INTO t (nome) VALUES (:nome)");
    ins.bind("nome", perigoso).exigir();
    EXPECT_EQ(ins.linhasAfetadas(), 1);
    // The table is new and the key is AUTO_INCREMENT, so the single inserted row has id 1.
    EXPECT_EQ(valorUnico("SELECT nome FROM t WHERE id = ?", {1}).toString(), perigoso);
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM t").toInt(), 1);
}

TEST_F(BancoDadosTest, FalhaDeComandoViraErroBancoComTextoDoServidor) {
    Consulta c("SELECT * FROM tabela_que_nao_existe");
    EXPECT_FALSE(c.executar());
    // 1146 is the server's number for a table that does not exist. executar() reports the failure
    // through its return value and leaves the number readable, while exigir() turns the same
    // failure into an exception.
    EXPECT_EQ(c.codigoErro(), 1146);
    EXPECT_THROW(c.exigir(), ErroBanco);
}

TEST_F(BancoDadosTest, LikeEscapaCuringasDigitados) {
    executarSql("CREATE TABLE p (d VARCHAR(40))");
    // The rows come in pairs that differ only where a wildcard would match: '50% OFF' against '500
    // OFF', and 'A_B' against 'AXB'.
    executarSql("INSERT INTO p VALUES ('50% OFF'), ('500 OFF'), ('A_B'), ('AXB')");
    auto contar = [](const QString& digitado) {
        // Only the typed part is escaped; the % added afterwards stays a wildcard, which makes
        // this a prefix search. Unescaped, "50%" would count 2 rows and "A_" would also count 2,
        // instead of 1 each.
        return valorUnico("SELECT COUNT(*) FROM p WHERE d LIKE ?", {escaparLike(digitado) + "%"}).toInt();
    };
    EXPECT_EQ(contar("50%"), 1);
    EXPECT_EQ(contar("A_"), 1);
    EXPECT_EQ(contar("5"), 2);
}

TEST(ScriptSql, DivideNosPontoEVirgulaForaDeAspasEComentarios) {
    // The script holds semicolons in a line comment, a block comment, a hash comment and two
    // string literals; only the two that end statements may split it. The doubled quote in
    // 'it''s;' must not be taken as the end of the literal, or the semicolon after it would cut
    // the INSERT in two.
    const auto partes = dividirScriptSql(
        "-- comment; here\nCREATE TABLE a (x VARCHAR(5) DEFAULT ';');\n"
        "/* block ; */ INSERT INTO a VALUES ('it''s;');\n# hash ;\nSELECT 1");
    // A fatal check, because the lines below index the list. The last statement counts although no
    // semicolon follows it, and comments and outer blanks are gone from the parts.
    ASSERT_EQ(partes.size(), 3);
    EXPECT_EQ(partes[0], "CREATE TABLE a (x VARCHAR(5) DEFAULT ';')");
    EXPECT_EQ(partes[1], "INSERT INTO a VALUES ('it''s;')");
    EXPECT_EQ(partes[2], "SELECT 1");
}

TEST_F(BancoDadosTest, ConexaoDerrubadaChamaOTratadorEOComandoEhRelatadoSemRepetir) {
    executarSql("CREATE TABLE w (id INT)");
    int chamadas = 0;
    // The handler counts its calls as well as reconnecting, so the test can tell one drop report
    // from several.
    BancoDados::definirTratadorQueda([&] {
        ++chamadas;
        BancoDados::reconectar();
    });
    // The id has to be read while the session is still alive, since it names the connection that
    // the next line kills.
    const int id = valorUnico("SELECT CONNECTION_ID()").toInt();
    executarAdmin(QStringLiteral("KILL CONNECTION %1").arg(id));
    Consulta ins("INSERT INTO w VALUES (?)");
    ins.bind(1);
    // The handler has reconnected by the time executar() returns, yet the result is still false: a
    // restored connection does not turn the lost write into a success.
    EXPECT_FALSE(ins.executar());
    EXPECT_TRUE(BancoDados::ehQuedaDeConexao(ins.codigoErro()));
    EXPECT_EQ(chamadas, 1);
    // Reconnected, and the failed write was not repeated behind the user's back.
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM w").toInt(), 0);
}

namespace {

struct CasoErro {
    const char* nome;
    int codigo;
    // The expected answers of the six named checks, in the order in which the rows below fill them
    // by position. A new flag must be added at the same place in each row, because a shifted bool
    // still compiles.
    bool duplicada, queda, semConexao, inexistente, naoCabe, bloqueio;
    const char* mensagem;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoErro. Failures then show the case name rather than the raw bytes of the struct.
void PrintTo(const CasoErro& c, std::ostream* os) { *os << c.nome; }

class ErroBancoTest : public ::testing::TestWithParam<CasoErro> {};

} // namespace

TEST_P(ErroBancoTest, VerificacoesNomeadasEMensagemEmPortugues) {
    const CasoErro& c = GetParam();
    // The server text is the same for each case, so the Portuguese sentence and the flags can only
    // come from the code number.
    const ErroBanco e(QStringLiteral("Some English text from the server"), c.codigo);
    EXPECT_EQ(e.codigo(), c.codigo);
    EXPECT_EQ(e.chaveDuplicada(), c.duplicada);
    EXPECT_EQ(e.quedaDeConexao(), c.queda);
    EXPECT_EQ(e.semConexao(), c.semConexao);
    EXPECT_EQ(e.objetoInexistente(), c.inexistente);
    EXPECT_EQ(e.valorNaoCabe(), c.naoCabe);
    EXPECT_EQ(e.bloqueio(), c.bloqueio);
    EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
    // The driver's text only below the Portuguese sentence.
    EXPECT_EQ(e.texto(), QString::fromUtf8(c.mensagem) + "\n\nDetalhe: Some English text from the server");
    EXPECT_EQ(e.detalhe(), "Some English text from the server");
    // Read through the base class, as a general catch block would do; what() must carry the full
    // text encoded as UTF-8, or the accents would be lost.
    const std::exception& geral = e;
    EXPECT_EQ(QString::fromUtf8(geral.what()), e.texto());
}

// Each known code raises one flag, and codes with the same meaning share a sentence, such as
// ServidorSumiu and ConexaoPerdida. The last row, 1064, belongs to none of the groups: all flags
// stay false and the general sentence is used.
INSTANTIATE_TEST_SUITE_P(
    Codigos, ErroBancoTest,
    ::testing::Values(
        CasoErro{"ChaveDuplicada", CodigoErro::ChaveDuplicada, true, false, false, false, false, false,
                 "Já existe um registro com esta chave."},
        CasoErro{"ChaveDuplicadaNomeada", CodigoErro::ChaveDuplicadaNomeada, true, false, false, false, false, false,
                 "Já existe um registro com esta chave."},
        CasoErro{"ServidorSumiu", CodigoErro::ServidorSumiu, false, true, false, false, false, false,
                 "A conexão com o servidor de banco de dados caiu."},
        CasoErro{"ConexaoPerdida", CodigoErro::ConexaoPerdida, false, true, false, false, false, false,
                 "A conexão com o servidor de banco de dados caiu."},
        CasoErro{"ServidorInacessivel", CodigoErro::ServidorInacessivel, false, false, true, false, false, false,
                 "Não foi possível conectar ao servidor de banco de dados."},
        CasoErro{"TabelaInexistente", CodigoErro::TabelaInexistente, false, false, false, true, false, false,
                 "O banco de dados não tem uma tabela ou coluna de que esta operação precisa."},
        CasoErro{"ColunaInexistente", CodigoErro::ColunaInexistente, false, false, false, true, false, false,
                 "O banco de dados não tem uma tabela ou coluna de que esta operação precisa."},
        CasoErro{"ValorIncorreto", CodigoErro::ValorIncorreto, false, false, false, false, true, false,
                 "Um dos valores não cabe no campo do banco de dados."},
        CasoErro{"DadoLongo", CodigoErro::DadoLongo, false, false, false, false, true, false,
                 "Um dos valores não cabe no campo do banco de dados."},
        CasoErro{"Impasse", CodigoErro::Impasse, false, false, false, false, false, true,
                 "Os dados estão em uso por outra estação. Tente de novo."},
        CasoErro{"EsperaBloqueio", CodigoErro::EsperaBloqueio, false, false, false, false, false, true,
                 "Os dados estão em uso por outra estação. Tente de novo."},
        CasoErro{"Outro", 1064, false, false, false, false, false, false, "Erro no banco de dados."}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(ErroBancoDoPrograma, MensagemPropriaSemDetalhe) {
    // An error raised by the program has no server text, so texto() is the given sentence alone,
    // without the "Detalhe" part, and the code defaults to 0.
    const ErroBanco e = ErroBanco::doPrograma(QStringLiteral("Registro sem tabela definida"));
    EXPECT_EQ(e.texto(), "Registro sem tabela definida");
    EXPECT_EQ(e.codigo(), 0);
    // With a code supplied, the named checks answer as for a server error, but the program's own
    // sentence replaces the standard one for that code.
    const ErroBanco d = ErroBanco::doPrograma(QStringLiteral("Tomada."), CodigoErro::ChaveDuplicada);
    EXPECT_TRUE(d.chaveDuplicada());
    EXPECT_EQ(d.texto(), "Tomada.");
}

TEST_F(BancoDadosTest, FalhaReconheceChaveDuplicadaPeloNumeroDoServidor) {
    executarSql("CREATE TABLE u (id INT PRIMARY KEY)");
    executarSql("INSERT INTO u VALUES (1)");
    Consulta c("INSERT INTO u VALUES (?)");
    c.bind(1);
    ASSERT_FALSE(c.executar());
    EXPECT_TRUE(c.falha().chaveDuplicada());
    // The server answered with a refusal, so it is known that nothing was written. Uncertainty is
    // kept for writes whose answer never arrived.
    EXPECT_FALSE(c.escritaIncerta());
    EXPECT_TRUE(c.erro().startsWith("Já existe um registro com esta chave.\n\nDetalhe: Duplicate entry"))
        << c.erro().toStdString();
    try {
        c.exigir();
        // Reached only if exigir() returns normally; without it, a missing exception would let the
        // test pass unnoticed.
        FAIL() << "no error";
    } catch (const ErroBanco& e) {
        EXPECT_TRUE(e.chaveDuplicada());
    }
}

namespace {
struct CasoLeitura {
    const char* nome;
    const char* sql;
    bool leitura;
};
void PrintTo(const CasoLeitura& c, std::ostream* os) { *os << c.nome; }
class LeituraTest : public ::testing::TestWithParam<CasoLeitura> {};
} // namespace

// ehLeitura decides which statements may be sent again on a new connection, so a wrong "true" here
// could run a statement twice or return an answer from the wrong session.
TEST_P(LeituraTest, SoLeiturasSemEstadoDaSessaoSaoRepetidas) {
    EXPECT_EQ(BancoDados::ehLeitura(QString::fromUtf8(GetParam().sql)), GetParam().leitura);
}

// Some SELECTs are refused on purpose. LAST_INSERT_ID() and @x depend on the session and would
// give another answer on a new connection, INTO @x sets such a variable, and FOR UPDATE takes row
// locks. "selecionado" begins with the letters of select but is another word, so a plain prefix
// test would not do.
INSTANTIATE_TEST_SUITE_P(
    Comandos, LeituraTest,
    ::testing::Values(CasoLeitura{"Select", "SELECT * FROM cadcliente WHERE codcli = ?", true},
                      CasoLeitura{"SelectMinusculoComEspacos", "  \n select 1", true},
                      CasoLeitura{"SelectEntreParenteses", "(SELECT a FROM t) UNION (SELECT b FROM u)", true},
                      CasoLeitura{"Show", "SHOW TABLES", true},
                      CasoLeitura{"Describe", "DESCRIBE cadcliente", true},
                      CasoLeitura{"Insert", "INSERT INTO t VALUES (1)", false},
                      CasoLeitura{"Update", "UPDATE t SET a = 1", false},
                      CasoLeitura{"Delete", "DELETE FROM t", false},
                      CasoLeitura{"InsertSelect", "INSERT INTO t SELECT * FROM u", false},
                      CasoLeitura{"LastInsertId", "SELECT LAST_INSERT_ID()", false},
                      CasoLeitura{"Variavel", "SELECT @x", false},
                      CasoLeitura{"SelectInto", "SELECT a INTO @x FROM t", false},
                      CasoLeitura{"ForUpdate", "SELECT a FROM t FOR UPDATE", false},
                      CasoLeitura{"NomeComSelect", "selecionado", false}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(BancoDadosTest, LeituraNaConexaoDerrubadaRodaDeNovoUmaVezNaNova) {
    executarSql("CREATE TABLE r (id INT)");
    executarSql("INSERT INTO r VALUES (7), (8)");
    int chamadas = 0;
    BancoDados::definirTratadorQueda([&] {
        ++chamadas;
        BancoDados::reconectar();
    });
    // valorUnico is evaluated first, as the argument, and so still runs on the living connection;
    // the KILL then ends that connection before the read below.
    executarAdmin(QStringLiteral("KILL CONNECTION %1").arg(valorUnico("SELECT CONNECTION_ID()").toInt()));
    Consulta c("SELECT id FROM r ORDER BY id");
    // The read succeeds although its first connection was dead: the handler reconnects once and
    // the statement runs again, so the caller sees only the rows.
    ASSERT_TRUE(c.executar()) << c.detalhe().toStdString();
    EXPECT_EQ(chamadas, 1);
    QList<int> ids;
    while (c.proximo()) ids << c.valor(0).toInt();
    EXPECT_EQ(ids, (QList<int>{7, 8}));
    EXPECT_TRUE(BancoDados::sessaoAnteriorEncerrada());
}

TEST_F(BancoDadosTest, LeituraNaoRepeteQuandoAConexaoNaoVolta) {
    int chamadas = 0;
    // Returning without a new connection is how a handler declines, and the read must then not be
    // tried again.
    BancoDados::definirTratadorQueda([&] { ++chamadas; }); // gives up
    executarAdmin(QStringLiteral("KILL CONNECTION %1").arg(valorUnico("SELECT CONNECTION_ID()").toInt()));
    Consulta c("SELECT 1");
    EXPECT_FALSE(c.executar());
    EXPECT_EQ(chamadas, 1);
    // The failure kept is the connection drop itself, so the user gets the sentence about the lost
    // connection.
    EXPECT_TRUE(c.falha().quedaDeConexao());
    EXPECT_TRUE(c.erro().startsWith("A conexão com o servidor de banco de dados caiu.")) << c.erro().toStdString();
}

TEST_F(BancoDadosTest, EscritaNaConexaoDerrubadaFicaIncertaEComMensagemEmPortugues) {
    executarSql("CREATE TABLE w2 (id INT)");
    BancoDados::definirTratadorQueda([] { BancoDados::reconectar(); });
    executarAdmin(QStringLiteral("KILL CONNECTION %1").arg(valorUnico("SELECT CONNECTION_ID()").toInt()));
    Consulta ins("INSERT INTO w2 VALUES (?)");
    ins.bind(1);
    EXPECT_FALSE(ins.executar());
    // The handler reconnects here, but a write that got no answer may or may not have reached the
    // table. The flag is therefore set on both the Consulta and the error object it yields, and
    // the message speaks of the recording rather than of the connection alone.
    EXPECT_TRUE(ins.escritaIncerta());
    EXPECT_TRUE(ins.falha().escritaIncerta());
    EXPECT_TRUE(ins.erro().startsWith("A conexão com o servidor caiu durante a gravação")) << ins.erro().toStdString();
    // Here the session was killed before the INSERT was sent, so nothing was stored, and a count
    // of 1 would mean a hidden repeat.
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM w2").toInt(), 0);
}

// conferirGravacao is what a caller can use after an uncertain write: it looks up the key and
// compares the stored values with those that were meant to be written.
TEST_F(BancoDadosTest, ConferirGravacaoPelaChaveEPelosValores) {
    executarSql("CREATE TABLE g (id INT PRIMARY KEY, nome VARCHAR(20), dt DATE, obs VARCHAR(10))");
    executarSql("INSERT INTO g VALUES (1, 'ANA', '2026-05-04', NULL), (2, 'BIA', NULL, 'X')");
    struct Caso {
        const char* nome;
        int chave;
        QList<QPair<QString, QVariant>> valores;
        BancoDados::Gravacao esperado;
    };
    // A null that still carries the string type, standing for a column meant to be stored as NULL.
    const QVariant nulo(QMetaType::fromType<QString>());
    // Row 1 holds ANA, 2026-05-04 and NULL. Equal values, with NULL equal to NULL, mean Gravada;
    // one differing column is enough for ChaveDeOutro, as with NULL against the 'X' of row 2. Key
    // 3 has no row and gives NaoGravada, and a column name that is not a plain identifier gives
    // Desconhecida.
    const Caso casos[] = {
        {"mesmos valores", 1, {{"nome", "ANA"}, {"dt", QDate(2026, 5, 4)}, {"obs", nulo}}, BancoDados::Gravacao::Gravada},
        {"nulo contra valor", 2, {{"nome", "BIA"}, {"obs", nulo}}, BancoDados::Gravacao::ChaveDeOutro},
        {"outro nome", 1, {{"nome", "CARLA"}}, BancoDados::Gravacao::ChaveDeOutro},
        {"outra data", 1, {{"dt", QDate(2026, 5, 5)}}, BancoDados::Gravacao::ChaveDeOutro},
        {"sem linha", 3, {{"nome", "ANA"}}, BancoDados::Gravacao::NaoGravada},
        {"coluna invalida", 1, {{"nome; DROP", "ANA"}}, BancoDados::Gravacao::Desconhecida},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(BancoDados::conferirGravacao("g", "id", c.chave, c.valores), c.esperado) << c.nome;
    // The check only reads: both rows are still there after the six cases.
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM g").toInt(), 2);
}

namespace {

// The program's connection through a relay that cuts the link at a statement.
class CorteNaEscritaTest : public TesteComBanco,
                           public ::testing::WithParamInterface<ProxyCorte::Momento> {
protected:
    // The base class goes first because it provides banco, whose connection data is copied here.
    // Only the port changes, so the program reaches the same database but through the relay. The
    // handler is set last and reconnects with the relay still in place.
    void SetUp() override {
        TesteComBanco::SetUp();
        proxy = std::make_unique<ProxyCorte>(portaServidorTeste());
        DadosConexao d = banco->dados();
        d.porta = proxy->porta();
        ASSERT_TRUE(BancoDados::conectar(d)) << BancoDados::ultimoErro().toStdString();
        BancoDados::definirTratadorQueda([] { BancoDados::reconectar(); });
    }
    // The connection is closed before the relay it runs through is destroyed, and the base class
    // cleans up last.
    void TearDown() override {
        BancoDados::desconectar();
        proxy.reset();
        TesteComBanco::TearDown();
    }
    std::unique_ptr<ProxyCorte> proxy;
};

} // namespace

TEST_P(CorteNaEscritaTest, EscritaSemRespostaNaoSeRepeteEAChaveDizSeFoiGravada) {
    // The moment of the cut decides the truth the test expects: after arrival the server has run
    // the INSERT and only its answer is lost; before arrival it never saw it.
    const bool chegou = GetParam() == ProxyCorte::Momento::DepoisDeChegar;
    executarSql("CREATE TABLE c (id INT PRIMARY KEY, nome VARCHAR(20))");
    // Armed after the CREATE, so the table exists on the server before the link is cut at the
    // INSERT.
    proxy->cortarNoComando("INSERT INTO c", GetParam());
    Consulta ins("INSERT INTO c (id, nome) VALUES (?, ?)");
    ins.bind(5).bind("ANA");
    EXPECT_FALSE(ins.executar());
    EXPECT_TRUE(proxy->cortou());
    // The flag is the same for both moments, since the client sees a missing answer either way.
    // Only the lookup by key below can tell them apart: Gravada in one case, NaoGravada in the
    // other.
    EXPECT_TRUE(ins.escritaIncerta());
    EXPECT_TRUE(BancoDados::sessaoAnteriorEncerrada());
    EXPECT_EQ(proxy->respostaDescartada(), chegou);
    EXPECT_EQ(BancoDados::conferirGravacao("c", "id", 5, {{"nome", "ANA"}}),
              chegou ? BancoDados::Gravacao::Gravada : BancoDados::Gravacao::NaoGravada);
    // Never written a second time behind the caller's back.
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM c").toInt(), chegou ? 1 : 0);
}

TEST_P(CorteNaEscritaTest, LeituraCortadaVoltaComAsLinhas) {
    executarSql("CREATE TABLE l (id INT)");
    executarSql("INSERT INTO l VALUES (1), (2), (3)");
    // The text matches the SELECT but not the INSERT INTO l above it, so the cut falls on the
    // read.
    proxy->cortarNoComando("FROM l WHERE", GetParam());
    Consulta c("SELECT id FROM l WHERE id >= ? ORDER BY id");
    // The bound 2 has to be sent again with the repeated statement; the result 2, 3 shows that it
    // was, and that no row came twice.
    c.bind(2);
    ASSERT_TRUE(c.executar()) << c.detalhe().toStdString();
    EXPECT_TRUE(proxy->cortou());
    QList<int> ids;
    while (c.proximo()) ids << c.valor(0).toInt();
    EXPECT_EQ(ids, (QList<int>{2, 3}));
}

// Each test of the fixture runs once per moment, so both sides of the cut are covered.
INSTANTIATE_TEST_SUITE_P(Momentos, CorteNaEscritaTest,
                         ::testing::Values(ProxyCorte::Momento::DepoisDeChegar, ProxyCorte::Momento::AntesDeChegar),
                         [](const auto& info) {
                             return info.param == ProxyCorte::Momento::DepoisDeChegar ? "DepoisDeChegar"
                                                                                      : "AntesDeChegar";
                         });
