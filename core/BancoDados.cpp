#include "core/BancoDados.h"

#include <QSqlDriver>
#include <QSqlError>
#include <vector>

namespace telvara {

namespace BancoDados {

namespace {
DadosConexao dados;
QString erroUltimo;
std::vector<std::function<void()>> passos;
std::function<void()> tratadorQueda;
bool tratandoQueda = false;

void aplicar(QSqlDatabase& db, const DadosConexao& d) {
    db.setHostName(d.servidor);
    db.setDatabaseName(d.banco);
    db.setUserName(d.usuario);
    db.setPassword(d.senha);
    db.setPort(d.porta);
    // A short wait: a server that is down must not freeze the screen long.
    db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=5"));
}

bool abrir() {
    QSqlDatabase db = conexao();
    if (db.isOpen()) db.close();
    aplicar(db, dados);
    if (!db.open()) {
        erroUltimo = db.lastError().text();
        return false;
    }
    erroUltimo.clear();
    for (const auto& passo : passos) passo();
    return true;
}
} // namespace

QSqlDatabase conexao() {
    if (!QSqlDatabase::contains(QSqlDatabase::defaultConnection))
        return QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"));
    return QSqlDatabase::database(QSqlDatabase::defaultConnection, false);
}

bool conectar(const DadosConexao& d) {
    dados = d;
    return abrir();
}

bool reconectar() { return abrir(); }

void desconectar() {
    QSqlDatabase db = conexao();
    if (db.isOpen()) db.close();
}

bool conectado() { return conexao().isOpen(); }

const DadosConexao& dadosAtuais() { return dados; }

QString ultimoErro() { return erroUltimo; }

void aoConectar(std::function<void()> passo) { passos.push_back(std::move(passo)); }

void limparPassosAoConectar() { passos.clear(); }

void definirTratadorQueda(std::function<void()> t) { tratadorQueda = std::move(t); }

bool ehQuedaDeConexao(int codigo) { return codigo == 2006 || codigo == 2013; }

void avisarQueda() {
    if (!tratadorQueda || tratandoQueda) return;
    tratandoQueda = true;
    tratadorQueda();
    tratandoQueda = false;
}

} // namespace BancoDados

void Consulta::definirSql(const QString& sql) {
    sql_ = sql;
    limparParametros();
}

Consulta& Consulta::bind(const QString& nome, const QVariant& valor) {
    nomeados_.insert(nome.startsWith(':') ? nome : QStringLiteral(":") + nome, valor);
    return *this;
}

Consulta& Consulta::bind(const QVariant& valor) {
    posicionais_.append(valor);
    return *this;
}

void Consulta::limparParametros() {
    nomeados_.clear();
    posicionais_.clear();
}

bool Consulta::executar() {
    erro_.clear();
    codigo_ = 0;
    q_ = QSqlQuery(BancoDados::conexao());
    bool ok = false;
    if (nomeados_.isEmpty() && posicionais_.isEmpty()) {
        ok = q_.exec(sql_);
    } else {
        ok = q_.prepare(sql_);
        if (ok) {
            for (const QVariant& v : std::as_const(posicionais_)) q_.addBindValue(v);
            for (auto it = nomeados_.cbegin(); it != nomeados_.cend(); ++it)
                q_.bindValue(it.key(), it.value());
            ok = q_.exec();
        }
    }
    if (ok) return true;
    const QSqlError e = q_.lastError();
    erro_ = e.text();
    codigo_ = e.nativeErrorCode().toInt();
    if (BancoDados::ehQuedaDeConexao(codigo_)) BancoDados::avisarQueda();
    return false;
}

Consulta& Consulta::exigir() {
    if (!executar()) throw ErroBanco(erro_, codigo_);
    return *this;
}

bool Consulta::vazio() {
    if (!q_.isActive()) return true;
    if (q_.isSelect() && q_.size() >= 0) return q_.size() == 0;
    return !q_.first();
}

Consulta executarSql(const QString& sql, const QVariantList& valores) {
    Consulta c(sql);
    for (const QVariant& v : valores) c.bind(v);
    c.exigir();
    return c;
}

QVariant valorUnico(const QString& sql, const QVariantList& valores) {
    Consulta c = executarSql(sql, valores);
    if (c.proximo()) return c.valor(0);
    return {};
}

QString escaparLike(const QString& texto) {
    QString r;
    r.reserve(texto.size() + 4);
    for (const QChar ch : texto) {
        if (ch == '\\' || ch == '%' || ch == '_') r += '\\';
        r += ch;
    }
    return r;
}

} // namespace telvara
