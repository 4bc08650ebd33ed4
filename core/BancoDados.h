#pragma once
// The one database connection of the program and the query wrapper every
// screen uses. All values enter statements as bound parameters.
//
// A statement that fails because the link to the server dropped hands over
// to the one reconnection handler, which the main window installs. When the
// handler brings the link back, a read (SELECT, SHOW, ...) is run once more
// on the new link; a write is never repeated: without transactions a repeated
// write could double data. The failed write is reported as "incerta" (it may
// have been applied before the reply was lost) and the caller finds out with
// BancoDados::conferirGravacao before doing anything else with it.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QList>
#include <QPair>
#include <functional>
#include <stdexcept>
#include <string>

namespace telvara {

struct DadosConexao {
    QString servidor;
    QString banco;
    QString usuario;
    QString senha;
    int porta = 3306;
    // TLS to the server, off unless asked for: the server's certificate must
    // be signed by the CA in certificadoCA (a PEM file), else the connection
    // is refused. A client certificate and key are optional.
    bool usarTls = false;
    QString certificadoCA;
    QString certificadoCliente;
    QString chaveCliente;
};

// The server's and the client library's error numbers the program acts on.
// Code never compares an error with a bare number: it uses these names or
// the checks of ErroBanco.
namespace CodigoErro {
inline constexpr int AcessoNegado = 1045;        // ER_ACCESS_DENIED_ERROR
inline constexpr int BancoDesconhecido = 1049;   // ER_BAD_DB_ERROR
inline constexpr int TabelaJaExiste = 1050;      // ER_TABLE_EXISTS_ERROR
inline constexpr int ColunaInexistente = 1054;   // ER_BAD_FIELD_ERROR
inline constexpr int ColunaDuplicada = 1060;     // ER_DUP_FIELDNAME
inline constexpr int IndiceDuplicado = 1061;     // ER_DUP_KEYNAME
inline constexpr int ChaveDuplicada = 1062;      // ER_DUP_ENTRY
inline constexpr int NadaParaApagar = 1091;      // ER_CANT_DROP_FIELD_OR_KEY
inline constexpr int SemPermissao = 1142;        // ER_TABLEACCESS_DENIED_ERROR
inline constexpr int TabelaInexistente = 1146;   // ER_NO_SUCH_TABLE
inline constexpr int EsperaBloqueio = 1205;      // ER_LOCK_WAIT_TIMEOUT
inline constexpr int Impasse = 1213;             // ER_LOCK_DEADLOCK
inline constexpr int ForaDaFaixa = 1264;         // ER_WARN_DATA_OUT_OF_RANGE
inline constexpr int DadoTruncado = 1265;        // WARN_DATA_TRUNCATED
inline constexpr int ValorIncorreto = 1366;      // ER_TRUNCATED_WRONG_VALUE_FOR_FIELD
// ER_AUTOINC_READ_FAILED: what InnoDB answers, in place of a deadlock, to an
// INSERT ... SELECT that lost the table's auto-increment lock to another one.
inline constexpr int AutoIncrementoIlegivel = 1467;
inline constexpr int DadoLongo = 1406;           // ER_DATA_TOO_LONG
inline constexpr int ChaveDuplicadaNomeada = 1586; // ER_DUP_ENTRY_WITH_KEY_NAME
inline constexpr int ServidorLocalInacessivel = 2002; // CR_CONNECTION_ERROR
inline constexpr int ServidorInacessivel = 2003; // CR_CONN_HOST_ERROR
inline constexpr int ServidorDesconhecido = 2005; // CR_UNKNOWN_HOST
inline constexpr int ServidorSumiu = 2006;       // CR_SERVER_GONE_ERROR
inline constexpr int ConexaoPerdida = 2013;      // CR_SERVER_LOST
inline constexpr int ErroTls = 2026;             // CR_SSL_CONNECTION_ERROR
} // namespace CodigoErro

// A database failure: the server's (or client library's) error number, its
// text, and what the program tells the user about it.
//
//   mensagem()  the Portuguese sentence for the user, chosen by the number
//   detalhe()   the driver's own text (English), only ever shown after mensagem()
//   texto()     what a message box shows: mensagem() and, below it, the detail
//   what()      texto() in UTF-8, so that a handler that only knows
//               std::exception shows the same
//
// A failure the program itself finds (no server number) is built with its
// own Portuguese sentence: ErroBanco::doPrograma("...").
class ErroBanco : public std::runtime_error {
public:
    ErroBanco(const QString& detalhe, int codigo);
    static ErroBanco doPrograma(const QString& mensagem, int codigo = 0);

    int codigo() const { return codigo_; }
    QString mensagem() const;
    QString detalhe() const { return detalhe_; }
    QString texto() const;

    // Named checks.
    bool chaveDuplicada() const;      // a unique key already holds the value
    bool quedaDeConexao() const;      // the link to the server dropped
    bool semConexao() const;          // the server could not be reached at all
    bool objetoInexistente() const;   // a table or column the statement names is missing
    bool valorNaoCabe() const;        // a value the column cannot store
    bool bloqueio() const;            // a lock wait or deadlock: another workstation holds the rows
    // A write whose link dropped after it was sent: it may or may not have
    // been applied; the caller finds out (see BancoDados::conferirGravacao).
    bool escritaIncerta() const { return incerta_; }
    void marcarEscritaIncerta();

    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    int codigo_;
    QString detalhe_;
    QString mensagem_;
    bool incerta_ = false;
    std::string utf8_;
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

// The connect options the driver receives for these data.
QString opcoesConexao(const DadosConexao& dados);
// The TLS cipher of the open connection; empty when the link is plain.
QString cifraTls();

// Counts the successful (re)connections: a statement compares it before and
// after the reconnection handler to know whether the link came back.
int geracaoConexao();
// After a reconnection: whether the session of the dropped link is known to
// be over (ended, or idle after its last statement), so that nothing it was
// running can still land after what the new session reads.
bool sessaoAnteriorEncerrada();

// Whether a statement only reads (SELECT, SHOW, DESCRIBE, EXPLAIN, without
// session state such as LAST_INSERT_ID or user variables): only those are
// run again after a reconnection.
bool ehLeitura(const QString& sql);

// What became of a write whose reply was lost.
enum class Gravacao {
    Gravada,       // the row holds exactly the values written: it is ours
    ChaveDeOutro,  // the key holds another row: ours was not written
    NaoGravada,    // no row under the key: ours was not written
    Desconhecida,  // cannot be known (link still down, old session still busy)
};
// Finds out, by the key just tried, whether a write reached the table: the
// server compares each column with the value written (null-safe). Identifiers
// come from code; values are bound. Never throws.
Gravacao conferirGravacao(const QString& tabela, const QString& colunaChave, const QVariant& chave,
                          const QList<QPair<QString, QVariant>>& valores);

// A connection of a worker thread's own, to the same server and database as
// `dados` (take them with dadosAtuais() on the screen's thread): named
// `nome`, opened in the calling thread and used only there. Throws ErroBanco
// when it does not open. fecharConexaoPropria closes and forgets it (in the
// same thread, once no query uses it any more).
QSqlDatabase abrirConexaoPropria(const DadosConexao& dados, const QString& nome);
void fecharConexaoPropria(const QString& nome);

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

    // The failure as the user reads it (Portuguese, the driver's text below);
    // empty after success.
    QString erro() const;
    // The driver's own text of the failure.
    QString detalhe() const { return erro_; }
    int codigoErro() const { return codigo_; }
    // The failure with its number and checks (see ErroBanco).
    ErroBanco falha() const;
    // The link dropped while this write ran: it may have been applied.
    bool escritaIncerta() const { return incerta_; }
    // A read that must not run twice (it depends on the session's state).
    Consulta& naoRepetir() { repetir_ = false; return *this; }
    QSqlQuery& q() { return q_; }

private:
    bool rodar();

    QString sql_;
    QVariantMap nomeados_;
    QVariantList posicionais_;
    QSqlQuery q_;
    QString erro_;
    int codigo_ = 0;
    bool incerta_ = false;
    bool repetir_ = true;
};

// Shorthands for one-off statements.
// Runs and throws on failure.
Consulta executarSql(const QString& sql, const QVariantList& valores = {});
// The first column of the first row, or an invalid QVariant when there is no row.
QVariant valorUnico(const QString& sql, const QVariantList& valores = {});

// Escapes '%', '_' and '\' of a typed text for a LIKE pattern.
QString escaparLike(const QString& texto);

} // namespace telvara
