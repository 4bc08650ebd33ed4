/*
 * Provides tests with a MariaDB server, throwaway databases on it and a known starting state for
 * the program's globals. The shared server's port is found once, from its port file or by running
 * the start script, and both the administrative connection and the program's own connection use
 * it. A fixture resets the globals first and then creates its database. Teardown goes the other
 * way: the database is dropped before handlers, configuration and paths are cleared.
 */
#include "tests/support/BancoDeTeste.h"

#include "core/AppPaths.h"
#include "core/Configuracao.h"
#include "core/Programa.h"
#include "core/ScriptSql.h"
#include "core/Sessao.h"
#include "tests/support/EsquemaDeTeste.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <stdexcept>
#include <thread>

namespace telvara::teste {

namespace {

QString scriptServidor() { return QStringLiteral(TELVARA_SOURCE_DIR "/tools/mariadb-local"); }

// Registered under a fixed name, so later calls get the same connection back. Qt ties a connection
// to the thread that opened it, so callers should stay on one thread. No database is selected,
// which lets it create and drop the one the program is connected to.
QSqlDatabase admin() {
    const QString nome = QStringLiteral("teste_admin");
    if (QSqlDatabase::contains(nome)) return QSqlDatabase::database(nome);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nome);
    db.setHostName(QStringLiteral("127.0.0.1"));
    db.setPort(portaServidorTeste());
    db.setUserName(usuarioTeste());
    db.setPassword(senhaTeste());
    if (!db.open())
        throw std::runtime_error("test server unreachable: " + db.lastError().text().toStdString());
    return db;
}

// The script prints the port on standard output: "3310\n" is trimmed and returned as 3310. Each
// try may take up to three minutes, and the exception carries the output of the last one.
int iniciarServidor(const QString& pasta) {
    // A busy machine can make a start fail (a port taken between choosing and
    // binding it): one more try before giving up.
    QByteArray erro;
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        QProcess p;
        p.start(scriptServidor(), {QStringLiteral("start"), pasta});
        p.waitForFinished(180000);
        if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return QString::fromUtf8(p.readAllStandardOutput()).trimmed().toInt();
        erro = p.readAllStandardError() + p.readAllStandardOutput();
    }
    throw std::runtime_error("could not start the test server: " + erro.toStdString());
}

// The folders are set before Configuracao is reloaded, so everything from that call on already
// runs with the test's own paths.
void prepararAmbiente(QTemporaryDir& pasta) {
    AppPaths::definirPastaExecutavel(pasta.path() + QStringLiteral("/exe"));
    AppPaths::definirPastaTrabalho(pasta.path() + QStringLiteral("/bkp"));
    QDir().mkpath(pasta.path() + QStringLiteral("/exe"));
    QDir().mkpath(pasta.path() + QStringLiteral("/bkp"));
    Configuracao::recarregar();
    Configuracao::limpar();
    programa::limparEncerramento();
    // An empty handler stands in for the real shutdown action, so a test that triggers it keeps
    // running.
    programa::definirEncerramento([] {});
    // Both calls return references to program-wide objects; assigning fresh ones keeps a previous
    // test's session from showing up in this one.
    sessao() = Sessao{};
    estadoPrincipal() = EstadoPrincipal{};
}

// Configuracao is cleared while AppPaths still points at the test's folders; the paths are reset
// last.
void limparAmbiente() {
    BancoDados::definirTratadorQueda({});
    BancoDados::limparPassosAoConectar();
    programa::definirEncerramento({});
    programa::limparEncerramento();
    Configuracao::limpar();
    Configuracao::recarregar();
    AppPaths::definirPastaExecutavel({});
    AppPaths::definirPastaTrabalho({});
}

} // namespace

QString pastaServidorTeste() {
    const QByteArray env = qgetenv("TELVARA_TEST_DB_DIR");
    return env.isEmpty() ? QStringLiteral(TELVARA_TEST_DB_DIR) : QString::fromLocal8Bit(env);
}

int portaServidorTeste() {
    // A static local is initialised once, even with several threads calling. If starting the
    // server throws, the initialisation does not count and the next call tries again.
    static int porta = [] {
        QFile f(pastaServidorTeste() + QStringLiteral("/port"));
        if (f.open(QIODevice::ReadOnly)) {
            // An empty or non-numeric file converts to 0, which is treated like a missing file and
            // leads to starting the server.
            const int p = QString::fromUtf8(f.readAll()).trimmed().toInt();
            if (p > 0) return p;
        }
        // Run outside CTest: start the server ourselves.
        return iniciarServidor(pastaServidorTeste());
    }();
    return porta;
}

void executarAdmin(const QString& sql) {
    QSqlQuery q(admin());
    if (!q.exec(sql))
        throw std::runtime_error(q.lastError().text().toStdString() + " in " + sql.toStdString());
}

BancoTemporario::BancoTemporario(Conteudo conteudo) {
    static std::atomic<int> contador{0};
    // Process id, random number and counter together keep parallel test processes and successive
    // databases apart, e.g. t_4120_58231_1 and then t_4120_907_2 in the same process.
    nome_ = QStringLiteral("t_%1_%2_%3")
                .arg(QCoreApplication::applicationPid())
                .arg(QRandomGenerator::global()->bounded(1000000))
                .arg(++contador);
    executarAdmin(QStringLiteral("CREATE DATABASE `%1`").arg(nome_));
    // The program must be connected to the new database before the schema is prepared, since
    // prepararEsquemaDeTeste() creates its tables on the current connection.
    if (!BancoDados::conectar(dados()))
        throw std::runtime_error("cannot connect: " + BancoDados::ultimoErro().toStdString());
    if (conteudo == Completo) prepararEsquemaDeTeste();
}

// The program's connection is closed first and the drop goes through the administrative one.
// Destructors are noexcept by default, so an exception let out here would end the whole test run.
BancoTemporario::~BancoTemporario() {
    BancoDados::desconectar();
    try {
        executarAdmin(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(nome_));
    } catch (const std::exception&) {
        // The server of the run may already be gone; its folder goes with it.
    }
}

DadosConexao BancoTemporario::dados() const {
    DadosConexao d;
    d.servidor = QStringLiteral("127.0.0.1");
    d.porta = portaServidorTeste();
    d.usuario = usuarioTeste();
    d.senha = senhaTeste();
    d.banco = nome_;
    return d;
}

// The options file has to exist before the server starts. The QFile goes out of scope at the end
// of the block, which flushes and closes it ahead of iniciar().
ServidorPrivado::ServidorPrivado(const QString& opcoes) {
    if (!opcoes.isEmpty()) {
        QFile f(pasta_.path() + QStringLiteral("/extra.cnf"));
        if (!f.open(QIODevice::WriteOnly) || f.write(opcoes.toUtf8() + '\n') < 0)
            throw std::runtime_error("cannot write the server's options");
    }
    iniciar();
}

// The server is stopped in the body, before the members are destroyed, because pasta_ deletes its
// folder when it goes.
ServidorPrivado::~ServidorPrivado() { parar(); }

// May be called again after parar(): the folder is the same, but the port is read anew, so ask
// porta() again after a restart.
void ServidorPrivado::iniciar() { porta_ = iniciarServidor(pasta_.path()); }

void ServidorPrivado::parar() {
    QProcess p;
    p.start(scriptServidor(), {QStringLiteral("stop"), pasta_.path()});
    p.waitForFinished(60000);
}

void TesteComBanco::SetUp() {
    prepararAmbiente(pasta);
    msg = std::make_unique<MensagensTeste>();
    banco = std::make_unique<BancoTemporario>();
}

// The database goes first, while the dialog double and the test's paths are still in place.
void TesteComBanco::TearDown() {
    banco.reset();
    msg.reset();
    limparAmbiente();
}

void TesteSemBanco::SetUp() {
    prepararAmbiente(pasta);
    msg = std::make_unique<MensagensTeste>();
}

void TesteSemBanco::TearDown() {
    msg.reset();
    limparAmbiente();
}

// For a table `pedidos` this runs RENAME TABLE pedidos TO pedidos_retirada. fora_ is set after the
// statement, so a rename that throws leaves nothing to undo.
TabelaRetirada::TabelaRetirada(const QString& tabela) : tabela_(tabela) {
    executarSql(QStringLiteral("RENAME TABLE %1 TO %1_retirada").arg(tabela_));
    fora_ = true;
}

TabelaRetirada::~TabelaRetirada() {
    try {
        devolver();
    } catch (const ErroBanco& e) {
        // Reported as a test failure instead of thrown, since this runs in a destructor.
        ADD_FAILURE() << "a tabela " << tabela_.toStdString() << " não voltou: " << e.what();
    }
}

// Does nothing once the table is back, so a test may call it itself and the destructor's call is
// harmless.
void TabelaRetirada::devolver() {
    if (!fora_) return;
    executarSql(QStringLiteral("RENAME TABLE %1_retirada TO %1").arg(tabela_));
    fora_ = false;
}

void esperarUmaMensagemDeTabelaAusente(const MensagensTeste& msg, const QString& tabela, const QString& texto) {
    // ASSERT_EQ returns from this function on a mismatch, so ultimo() is not reached with an empty
    // list.
    ASSERT_EQ(msg.mensagens().size(), 1) << msg.mensagens().join(QStringLiteral(" | ")).toStdString();
    const Dialogo d = msg.ultimo();
    EXPECT_EQ(d.titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(d.icone, Icone::Erro);
    EXPECT_EQ(d.texto, texto);
    EXPECT_TRUE(d.detalhe.contains(tabela, Qt::CaseInsensitive)) << d.detalhe.toStdString();
    EXPECT_TRUE(d.detalhe.contains(QStringLiteral("doesn't exist"))) << d.detalhe.toStdString();
}

void aoMesmoTempo(const DadosConexao& dados, const std::function<void()>& aqui,
                  const std::function<void(const QSqlDatabase& db)>& outra) {
    // Numbers the connection names, as Qt's connection registry is shared by the whole process.
    static std::atomic<int> serie{0};
    const QString nome = QStringLiteral("outra_estacao_%1").arg(++serie);
    // A starting gate: each side adds one when ready and spins until the count is 2, so the slow
    // connection setup is over before either action begins.
    std::atomic<int> prontas{0};
    // Written by the second thread and read here after join(), so it needs no lock.
    QString falha;
    std::thread t([&] {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nome);
            db.setHostName(dados.servidor);
            db.setPort(dados.porta);
            db.setDatabaseName(dados.banco);
            db.setUserName(dados.usuario);
            db.setPassword(dados.senha);
            const bool aberta = db.open();
            if (!aberta) falha = db.lastError().text();
            // Counted even when the connection failed; otherwise the other side would wait at the
            // gate forever.
            ++prontas;
            while (prontas.load() < 2) std::this_thread::yield();
            if (aberta) {
                try {
                    outra(db);
                } catch (const std::exception& e) {
                    // An exception leaving a thread's function would terminate the process, so its
                    // text is kept and reported after the join.
                    falha = QString::fromUtf8(e.what());
                }
                db.close();
            }
        }
        // Qt wants no QSqlDatabase handle left when a connection is removed, which is why the one
        // above lives in an inner block.
        QSqlDatabase::removeDatabase(nome);
    });
    ++prontas;
    while (prontas.load() < 2) std::this_thread::yield();
    try {
        aqui();
    } catch (...) {
        // Destroying a thread that is still joinable terminates the program, so it is joined
        // before the exception goes on.
        t.join();
        throw;
    }
    t.join();
    EXPECT_TRUE(falha.isEmpty()) << "the other workstation: " << falha.toStdString();
}

} // namespace telvara::teste
