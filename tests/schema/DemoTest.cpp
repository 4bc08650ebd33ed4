// The demo rows load on the schema the tool builds (shared tables + upgrade).
#include "core/BancoDados.h"
#include "core/ScriptSql.h"
#include "schema/EsquemaCompartilhado.h"
#include "tests/support/BancoDeTeste.h"

#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::teste;

namespace {

class DemoTest : public TesteComBanco {};

TEST_F(DemoTest, ArquivosDeDemonstracaoCarregamNoEsquema) {
    const QDir dir(pastaTabelasCompartilhadas() + QStringLiteral("/../demo"));
    const QStringList arquivos = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(arquivos.isEmpty());
    for (const QString& f : arquivos) {
        SCOPED_TRACE(f.toStdString());
        EXPECT_NO_THROW(executarArquivoSql(dir.filePath(f)));
    }
    // The pick lists that join a one-row select of the parameters need a row.
    EXPECT_EQ(valorUnico(QStringLiteral("SELECT COUNT(*) FROM cadparametos WHERE codfilial = 1")).toInt(), 1);
    EXPECT_EQ(valorUnico(QStringLiteral("SELECT COUNT(*) FROM cadempresa")).toInt(), 1);
    // Loading twice changes nothing (INSERT IGNORE on the keys).
    const int clientes = valorUnico(QStringLiteral("SELECT COUNT(*) FROM cadcliente")).toInt();
    for (const QString& f : arquivos) executarArquivoSql(dir.filePath(f));
    EXPECT_EQ(valorUnico(QStringLiteral("SELECT COUNT(*) FROM cadcliente")).toInt(), clientes);
}

// The settings of a private server as it runs: the redo log's flush at each
// commit, the doublewrite buffer, the binary log's sync and MyISAM's flush
// after each statement.
struct Seguranca {
    int flushLog = -1, doublewrite = -1, syncBinlog = -1, flushMyisam = -1;
};

int iniciar(const QString& pasta, const QStringList& extra) {
    QProcess p;
    p.start(QStringLiteral(TELVARA_SOURCE_DIR "/tools/mariadb-local"), QStringList{QStringLiteral("start"), pasta} + extra);
    EXPECT_TRUE(p.waitForFinished(180000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed().toInt();
}

Seguranca lerSeguranca(int porta) {
    Seguranca s;
    const QString nome = QStringLiteral("demo_seguranca_%1").arg(porta);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nome);
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(porta);
        db.setUserName(usuarioTeste());
        db.setPassword(senhaTeste());
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT @@innodb_flush_log_at_trx_commit, @@innodb_doublewrite,"
                                          " @@sync_binlog, @@flush")));
        if (q.next()) s = {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt()};
    }
    QSqlDatabase::removeDatabase(nome);
    return s;
}

// The demo's server keeps what is typed into it; a test server runs fast. A
// data folder left by a fast run is restarted with the durable settings.
TEST(ServidorDemonstracao, GravacoesDuraveisSoNoDaDemonstracao) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString dir = pasta.filePath(QStringLiteral("mariadb"));
    struct Parar {
        QString dir;
        ~Parar() {
            QProcess p;
            p.start(QStringLiteral(TELVARA_SOURCE_DIR "/tools/mariadb-local"), {QStringLiteral("stop"), dir});
            p.waitForFinished(60000);
        }
    } parar{dir};

    const Seguranca rapido = lerSeguranca(iniciar(dir, {}));
    EXPECT_EQ(rapido.flushLog, 0);
    EXPECT_EQ(rapido.doublewrite, 0);
    EXPECT_EQ(rapido.flushMyisam, 0);

    const Seguranca duravel = lerSeguranca(iniciar(dir, {QStringLiteral("--durable")}));
    EXPECT_EQ(duravel.flushLog, 1);
    EXPECT_EQ(duravel.doublewrite, 1);
    EXPECT_EQ(duravel.syncBinlog, 1);
    EXPECT_EQ(duravel.flushMyisam, 1);

    // Started again the same way: the running server is kept.
    const Seguranca deNovo = lerSeguranca(iniciar(dir, {QStringLiteral("--durable")}));
    EXPECT_EQ(deNovo.flushLog, 1);
}

} // namespace
