// telvara-esquema against the test server: a new database, a second run, a
// failure that must give a non-zero exit, and the password kept out of sight.
#include "core/BancoDados.h"
#include "tests/support/BancoDeTeste.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::teste;

namespace {

// What one run of the tool leaves behind: rodar fills it with the exit code and all the printed
// text, and the tests judge the tool by these two alone. The code is -1 when the process crashed,
// which keeps a crash apart from the 0 of a good run and the 2 of a refused name.
struct Saida {
    int codigo = -1;
    QString texto;
};

// The password travels in the environment of the child process, not in its argument list, where
// other users of the machine could read it. Host and port are those of the test server; user,
// password and database are what the tests vary.
Saida rodar(const QString& usuario, const QString& senha, const QString& banco) {
    QProcess p;
    // Starts from the current environment because setProcessEnvironment replaces the whole set:
    // PATH and the library paths must still reach the tool.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TELVARA_DB_PASSWORD"), senha);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TELVARA_ESQUEMA_BIN),
            {QStringLiteral("--host"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
             QString::number(portaServidorTeste()), QStringLiteral("--user"), usuario,
             QStringLiteral("--database"), banco});
    p.waitForFinished(120000);
    // The exit code means nothing after a crash, hence the -1. Both streams are joined, standard
    // output first, so a search for a message or for the password covers either one.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError())};
}

class FerramentaEsquemaTest : public TesteSemBanco {
protected:
    void SetUp() override {
        TesteSemBanco::SetUp();
        // Process number plus a random number below a million, such as f_4321_70514, so that runs
        // side by side on one server do not meet and the database does not exist yet when the test
        // starts.
        banco = QStringLiteral("f_%1_%2").arg(QCoreApplication::applicationPid())
                    .arg(QRandomGenerator::global()->bounded(1000000));
    }
    void TearDown() override {
        // IF EXISTS because a test may end before its database was created.
        executarAdmin(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(banco));
        TesteSemBanco::TearDown();
    }
    QString banco;
};

TEST_F(FerramentaEsquemaTest, CriaOBancoEDepoisSoAtualiza) {
    const Saida s1 = rodar(usuarioTeste(), senhaTeste(), banco);
    EXPECT_EQ(s1.codigo, 0) << s1.texto.toStdString();
    EXPECT_TRUE(s1.texto.contains(QStringLiteral("Banco Criado")));
    // Same name as before, so this run finds the database and must report the update alone.
    const Saida s2 = rodar(usuarioTeste(), senhaTeste(), banco);
    EXPECT_EQ(s2.codigo, 0) << s2.texto.toStdString();
    EXPECT_TRUE(s2.texto.contains(QStringLiteral("só a atualização")));

    DadosConexao d;
    d.servidor = QStringLiteral("127.0.0.1");
    d.porta = portaServidorTeste();
    d.usuario = usuarioTeste();
    d.senha = senhaTeste();
    d.banco = banco;
    ASSERT_TRUE(BancoDados::conectar(d));
    // information_schema covers the whole server, so DATABASE() limits the count to the new
    // database: 1 if the column is there, 0 if not.
    EXPECT_EQ(valorUnico(QStringLiteral("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA ="
                                        " DATABASE() AND TABLE_NAME = 'cadselo' AND COLUMN_NAME = 'codid'")).toInt(),
              1);
    BancoDados::desconectar();
}

TEST_F(FerramentaEsquemaTest, FalhasDaoCodigoDiferenteDeZeroSemMostrarASenha) {
    const QString senhaErrada = QStringLiteral("Segredo-Errado-123");
    const Saida s1 = rodar(usuarioTeste(), senhaErrada, banco);
    EXPECT_NE(s1.codigo, 0);
    EXPECT_FALSE(s1.texto.contains(senhaErrada)) << s1.texto.toStdString();

    // A user who may create the tables but not alter them.
    const QString usuario = QStringLiteral("sem_alter_") + banco.right(20);
    executarAdmin(QStringLiteral("CREATE DATABASE `%1`").arg(banco));
    // The name has at most 30 characters, 10 of prefix and 20 from the end of the database name,
    // which fits the 32 that MySQL allows. The '%' host is followed by a quote, not a digit, so
    // arg() leaves it alone.
    executarAdmin(QStringLiteral("CREATE USER '%1'@'%' IDENTIFIED BY 'y'").arg(usuario));
    executarAdmin(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE, CREATE ON `%1`.* TO '%2'@'%'")
                      .arg(banco, usuario));
    const Saida s2 = rodar(usuario, QStringLiteral("y"), banco);
    // Users belong to the server and not to the database, so the DROP DATABASE in TearDown would
    // leave this one behind.
    executarAdmin(QStringLiteral("DROP USER '%1'@'%'").arg(usuario));
    EXPECT_NE(s2.codigo, 0) << s2.texto.toStdString();
    EXPECT_FALSE(s2.texto.contains(QStringLiteral("Banco Criado"))) << s2.texto.toStdString();

    // The exact code is asked for, not just a non-zero one, so that another kind of failure does
    // not pass for the refusal of the name.
    EXPECT_EQ(rodar(usuarioTeste(), senhaTeste(), QStringLiteral("a;b")).codigo, 2);
}

} // namespace
