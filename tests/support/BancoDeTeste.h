#pragma once
// Tests against the real database: the private MariaDB server that the test
// run starts (tests/support/testdb), one fresh database per test.
#include "core/BancoDados.h"
#include "tests/support/MensagensTeste.h"

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace telvara::teste {

// The test server's folder and port.
QString pastaServidorTeste();
int portaServidorTeste();
// The account the tests use (all privileges on the test server).
inline QString usuarioTeste() { return QStringLiteral("telvara"); }
inline QString senhaTeste() { return QStringLiteral("telvara"); }

// Runs a statement on an administrative connection (no database selected).
void executarAdmin(const QString& sql);

// A database of its own: created empty, or with the shared tables and the
// upgrade, and dropped when the object goes.
class BancoTemporario {
public:
    enum Conteudo { Vazio, Completo };
    explicit BancoTemporario(Conteudo conteudo = Completo);
    ~BancoTemporario();
    const QString& nome() const { return nome_; }
    DadosConexao dados() const;

private:
    QString nome_;
};

// A table of the test's database taken away while a screen is open (as when
// someone drops it): renamed out of the way, and put back by devolver() or
// when the object goes.
class TabelaRetirada {
public:
    explicit TabelaRetirada(const QString& tabela);
    ~TabelaRetirada();
    void devolver();

private:
    QString tabela_;
    bool fora_ = false;
};

// The sentence a statement on a missing table is told with.
inline const QString TEXTO_TABELA_AUSENTE =
    QStringLiteral("O banco de dados não tem uma tabela ou coluna de que esta operação precisa.");

// Checks that the dialogs hold exactly one message, the error boundary's of a
// statement on the missing `tabela`: caption "Atenção", error icon, `texto` in
// Portuguese, the server's English text (naming the table) only in the detail.
void esperarUmaMensagemDeTabelaAusente(const MensagensTeste& msg, const QString& tabela,
                                       const QString& texto = TEXTO_TABELA_AUSENTE);

// A MariaDB server of a test's own, for tests that stop it or need server
// options of their own (lines of the [mysqld] section, e.g. TLS certificates).
class ServidorPrivado {
public:
    explicit ServidorPrivado(const QString& opcoes = {});
    ~ServidorPrivado();
    int porta() const { return porta_; }
    QString pasta() const { return pasta_.path(); }
    void parar();
    void iniciar();

private:
    QTemporaryDir pasta_;
    int porta_ = 0;
};

// The base of database tests: a fresh database connected as the program's
// connection, a working folder of its own, the dialog double installed.
class TesteComBanco : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<BancoTemporario> banco;
    std::unique_ptr<MensagensTeste> msg;
    QTemporaryDir pasta;
};

// The base of tests without a database: working folder and dialog double.
class TesteSemBanco : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<MensagensTeste> msg;
    QTemporaryDir pasta;
};

// Two workstations acting at the same moment: `aqui` on the program's
// connection in this thread and `outra` in a thread of its own, on a
// connection of its own to the database of `dados`; both are let go together
// and this returns when both are done. A failure to connect the second one
// fails the test.
void aoMesmoTempo(const DadosConexao& dados, const std::function<void()>& aqui,
                  const std::function<void(const QSqlDatabase& db)>& outra);

} // namespace telvara::teste
