#include "core/BancoDados.h"
#include "core/ScriptSql.h"
#include "tests/support/BancoDeTeste.h"

#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::teste;

class BancoDadosTest : public TesteComBanco {};

TEST_F(BancoDadosTest, ValoresEntramComoParametrosENaoMudamOComando) {
    executarSql("CREATE TABLE t (id INT AUTO_INCREMENT PRIMARY KEY, nome VARCHAR(40))");
    const QString perigoso = QStringLiteral("x'); DROP TABLE t; --");
    Consulta ins("INSERT INTO t (nome) VALUES (:nome)");
    ins.bind("nome", perigoso).exigir();
    EXPECT_EQ(ins.linhasAfetadas(), 1);
    EXPECT_EQ(valorUnico("SELECT nome FROM t WHERE id = ?", {1}).toString(), perigoso);
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM t").toInt(), 1);
}

TEST_F(BancoDadosTest, FalhaDeComandoViraErroBancoComTextoDoServidor) {
    Consulta c("SELECT * FROM tabela_que_nao_existe");
    EXPECT_FALSE(c.executar());
    EXPECT_EQ(c.codigoErro(), 1146);
    EXPECT_THROW(c.exigir(), ErroBanco);
}

TEST_F(BancoDadosTest, LikeEscapaCuringasDigitados) {
    executarSql("CREATE TABLE p (d VARCHAR(40))");
    executarSql("INSERT INTO p VALUES ('50% OFF'), ('500 OFF'), ('A_B'), ('AXB')");
    auto contar = [](const QString& digitado) {
        return valorUnico("SELECT COUNT(*) FROM p WHERE d LIKE ?", {escaparLike(digitado) + "%"}).toInt();
    };
    EXPECT_EQ(contar("50%"), 1);
    EXPECT_EQ(contar("A_"), 1);
    EXPECT_EQ(contar("5"), 2);
}

TEST(ScriptSql, DivideNosPontoEVirgulaForaDeAspasEComentarios) {
    const auto partes = dividirScriptSql(
        "-- comment; here\nCREATE TABLE a (x VARCHAR(5) DEFAULT ';');\n"
        "/* block ; */ INSERT INTO a VALUES ('it''s;');\n# hash ;\nSELECT 1");
    ASSERT_EQ(partes.size(), 3);
    EXPECT_EQ(partes[0], "CREATE TABLE a (x VARCHAR(5) DEFAULT ';')");
    EXPECT_EQ(partes[1], "INSERT INTO a VALUES ('it''s;')");
    EXPECT_EQ(partes[2], "SELECT 1");
}

TEST_F(BancoDadosTest, ConexaoDerrubadaChamaOTratadorEOComandoEhRelatadoSemRepetir) {
    executarSql("CREATE TABLE w (id INT)");
    int chamadas = 0;
    BancoDados::definirTratadorQueda([&] {
        ++chamadas;
        BancoDados::reconectar();
    });
    const int id = valorUnico("SELECT CONNECTION_ID()").toInt();
    executarAdmin(QStringLiteral("KILL CONNECTION %1").arg(id));
    Consulta ins("INSERT INTO w VALUES (?)");
    ins.bind(1);
    EXPECT_FALSE(ins.executar());
    EXPECT_TRUE(BancoDados::ehQuedaDeConexao(ins.codigoErro()));
    EXPECT_EQ(chamadas, 1);
    // Reconnected, and the failed write was not repeated behind the user's back.
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM w").toInt(), 0);
}
