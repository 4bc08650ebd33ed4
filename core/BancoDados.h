#pragma once
// The one database connection of the program and the query wrapper every
// screen uses. All values enter statements as bound parameters.
//
// A statement that fails because the link to the server dropped (client
// errors 2006 and 2013) hands over to the one reconnection handler, which the
// main window installs; the statement itself is reported as failed and never
// repeated: without transactions a repeated write could double data.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <stdexcept>

namespace telvara {

struct DadosConexao {
    QString servidor;
    QString banco;
    QString usuario;
    QString senha;
    int porta = 3306;
};

// A database failure; what() carries the server's text.
class ErroBanco : public std::runtime_error {
public:
    ErroBanco(const QString& texto, int codigo)
        : std::runtime_error(texto.toStdString()), codigo_(codigo) {}
    int codigo() const { return codigo_; }
    QString texto() const { return QString::fromStdString(what()); }

private:
    int codigo_;
};

namespace BancoDados {

// The program's connection (the Qt default connection).
QSqlDatabase conexao();
// Opens the connection with these data; runs the after-connect steps when it
// succeeds. On failure returns false and leaves the server's text in ultimoErro().
bool conectar(const DadosConexao& dados);
// Opens the connection again with the data of the last conectar().
bool reconectar();
void desconectar();
bool conectado();
const DadosConexao& dadosAtuais();
QString ultimoErro();

// Steps run after every successful (re)connection, in the order added.
void aoConectar(std::function<void()> passo);
void limparPassosAoConectar();

// The handler of a lost link (the main window's). Called once per failed
// statement whose error says the link dropped.
void definirTratadorQueda(std::function<void()> tratador);

// True for the client errors that mean the link to the server dropped.
bool ehQuedaDeConexao(int codigoErro);

} // namespace BancoDados

// One statement on the program's connection.
class Consulta {
public:
    Consulta() = default;
    explicit Consulta(const QString& sql) : sql_(sql) {}

    void definirSql(const QString& sql);
    const QString& sql() const { return sql_; }

    // Values for the statement's placeholders: ':nome' or '?' in order.
    Consulta& bind(const QString& nome, const QVariant& valor);
    Consulta& bind(const QVariant& valor);
    void limparParametros();

    // Runs the statement; false on failure (erro() says why).
    bool executar();
    // Runs the statement; throws ErroBanco on failure.
    Consulta& exigir();

    // Reading the result.
    bool proximo() { return q_.next(); }
    bool primeiro() { return q_.first(); }
    bool vazio();
    QVariant valor(int coluna) const { return q_.value(coluna); }
    QVariant valor(const QString& coluna) const { return q_.value(coluna); }
    QSqlRecord registro() const { return q_.record(); }
    int tamanho() const { return q_.size(); }
    int linhasAfetadas() const { return q_.numRowsAffected(); }
    QVariant ultimoId() const { return q_.lastInsertId(); }
    void fechar() { q_.finish(); }

    QString erro() const { return erro_; }
    int codigoErro() const { return codigo_; }
    QSqlQuery& q() { return q_; }

private:
    QString sql_;
    QVariantMap nomeados_;
    QVariantList posicionais_;
    QSqlQuery q_;
    QString erro_;
    int codigo_ = 0;
};

// Shorthands for one-off statements.
// Runs and throws on failure.
Consulta executarSql(const QString& sql, const QVariantList& valores = {});
// The first column of the first row, or an invalid QVariant when there is no row.
QVariant valorUnico(const QString& sql, const QVariantList& valores = {});

// Escapes '%', '_' and '\' of a typed text for a LIKE pattern.
QString escaparLike(const QString& texto);

} // namespace telvara
