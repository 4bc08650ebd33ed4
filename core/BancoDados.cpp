#include "core/BancoDados.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QThread>
#include <vector>

namespace telvara {

ErroBanco::ErroBanco(const QString& detalhe, int codigo)
    : std::runtime_error(detalhe.toStdString()), codigo_(codigo), detalhe_(detalhe) {
    utf8_ = texto().toStdString();
}

ErroBanco ErroBanco::doPrograma(const QString& mensagem, int codigo) {
    ErroBanco e(mensagem, codigo);
    e.detalhe_.clear();
    e.mensagem_ = mensagem;
    e.utf8_ = e.texto().toStdString();
    return e;
}

void ErroBanco::marcarEscritaIncerta() {
    incerta_ = true;
    utf8_ = texto().toStdString();
}

bool ErroBanco::chaveDuplicada() const {
    return codigo_ == CodigoErro::ChaveDuplicada || codigo_ == CodigoErro::ChaveDuplicadaNomeada;
}

bool ErroBanco::quedaDeConexao() const { return BancoDados::ehQuedaDeConexao(codigo_); }

bool ErroBanco::semConexao() const {
    return codigo_ == CodigoErro::ServidorLocalInacessivel || codigo_ == CodigoErro::ServidorInacessivel ||
           codigo_ == CodigoErro::ServidorDesconhecido || codigo_ == CodigoErro::ErroTls;
}

bool ErroBanco::objetoInexistente() const {
    return codigo_ == CodigoErro::TabelaInexistente || codigo_ == CodigoErro::ColunaInexistente;
}

bool ErroBanco::valorNaoCabe() const {
    return codigo_ == CodigoErro::ValorIncorreto || codigo_ == CodigoErro::DadoLongo ||
           codigo_ == CodigoErro::ForaDaFaixa || codigo_ == CodigoErro::DadoTruncado;
}

bool ErroBanco::bloqueio() const {
    return codigo_ == CodigoErro::EsperaBloqueio || codigo_ == CodigoErro::Impasse;
}

QString ErroBanco::mensagem() const {
    if (!mensagem_.isEmpty()) return mensagem_;
    if (incerta_)
        return QStringLiteral("A conexão com o servidor caiu durante a gravação e não foi possível confirmar se "
                              "os dados foram gravados. Confira antes de gravar de novo.");
    if (quedaDeConexao()) return QStringLiteral("A conexão com o servidor de banco de dados caiu.");
    if (semConexao()) return QStringLiteral("Não foi possível conectar ao servidor de banco de dados.");
    if (chaveDuplicada()) return QStringLiteral("Já existe um registro com esta chave.");
    if (objetoInexistente())
        return QStringLiteral("O banco de dados não tem uma tabela ou coluna de que esta operação precisa.");
    if (valorNaoCabe()) return QStringLiteral("Um dos valores não cabe no campo do banco de dados.");
    if (bloqueio()) return QStringLiteral("Os dados estão em uso por outra estação. Tente de novo.");
    if (codigo_ == CodigoErro::AcessoNegado || codigo_ == CodigoErro::SemPermissao)
        return QStringLiteral("O servidor de banco de dados recusou o acesso.");
    if (codigo_ == CodigoErro::BancoDesconhecido) return QStringLiteral("O banco de dados não existe no servidor.");
    return QStringLiteral("Erro no banco de dados.");
}

QString ErroBanco::texto() const {
    const QString m = mensagem();
    if (detalhe_.trimmed().isEmpty() || detalhe_ == m) return m;
    return m + QStringLiteral("\n\nDetalhe: ") + detalhe_.trimmed();
}

namespace BancoDados {

namespace {
DadosConexao dados;
QString erroUltimo;
std::vector<std::function<void()>> passos;
std::function<void()> tratadorQueda;
bool tratandoQueda = false;
int geracao = 0;
qint64 idSessao = 0;
bool anteriorEncerrada = true;

void aplicar(QSqlDatabase& db, const DadosConexao& d) {
    db.setHostName(d.servidor);
    db.setDatabaseName(d.banco);
    db.setUserName(d.usuario);
    db.setPassword(d.senha);
    db.setPort(d.porta);
    db.setConnectOptions(opcoesConexao(d));
}

// The session's own number on the server (0 when it cannot be read).
qint64 lerIdSessao() {
    QSqlQuery q(conexao());
    if (!q.exec(QStringLiteral("SELECT CONNECTION_ID()")) || !q.next()) return 0;
    return q.value(0).toLongLong();
}

// The session of a dropped link may still be running the statement whose
// reply was lost. Waits until it is over (ended, or idle after its
// statement); one that stays busy is stopped. False when its end cannot be
// confirmed.
bool aguardarFimDaSessao(qint64 id) {
    constexpr int kConsultas = 40;      // about two seconds in all
    constexpr int kPararNa = 20;        // busy after about one second: stopped
    constexpr unsigned long kPausaMs = 50;
    for (int i = 0; i < kConsultas; ++i) {
        QSqlQuery q(conexao());
        q.prepare(QStringLiteral("SELECT COMMAND FROM information_schema.PROCESSLIST WHERE ID = ?"));
        q.addBindValue(id);
        if (!q.exec()) return false;
        if (!q.next()) return true;
        if (q.value(0).toString() == QLatin1String("Sleep")) return true;
        if (i == kPararNa) {
            QSqlQuery k(conexao());
            k.prepare(QStringLiteral("KILL CONNECTION ?"));
            k.addBindValue(id);
            k.exec(); // already gone, or not ours: the next reading tells
        }
        QThread::msleep(kPausaMs);
    }
    return false;
}

bool abrir() {
    QSqlDatabase db = conexao();
    if (db.isOpen()) db.close();
    if (dados.usarTls && !QFileInfo(dados.certificadoCA.trimmed()).isReadable()) {
        // Without the CA the server's certificate could not be checked.
        erroUltimo = QStringLiteral("Arquivo do certificado da autoridade (CA) não encontrado: ") + dados.certificadoCA;
        return false;
    }
    aplicar(db, dados);
    if (!db.open()) {
        erroUltimo = db.lastError().text();
        return false;
    }
    if (dados.usarTls && cifraTls().isEmpty()) {
        db.close();
        erroUltimo = QStringLiteral("O servidor não aceitou uma conexão com TLS.");
        return false;
    }
    erroUltimo.clear();
    ++geracao;
    idSessao = lerIdSessao();
    return true;
}

void depoisDeConectar() {
    for (const auto& passo : passos) passo();
}
} // namespace

QString opcoesConexao(const DadosConexao& d) {
    // A short wait: a server that is down must not freeze the screen long.
    QStringList o{QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=5")};
    if (d.usarTls) {
        // The client library then requires TLS and checks the server's
        // certificate chain against this CA; ';' and '=' cannot be passed.
        auto arquivo = [](const QString& caminho) {
            QString c = caminho.trimmed();
            c.remove(QLatin1Char(';'));
            return c;
        };
        o << QStringLiteral("SSL_CA=") + arquivo(d.certificadoCA);
        if (!d.certificadoCliente.trimmed().isEmpty())
            o << QStringLiteral("SSL_CERT=") + arquivo(d.certificadoCliente);
        if (!d.chaveCliente.trimmed().isEmpty()) o << QStringLiteral("SSL_KEY=") + arquivo(d.chaveCliente);
    }
    return o.join(QLatin1Char(';'));
}

QString cifraTls() {
    QSqlQuery q(conexao());
    if (!q.exec(QStringLiteral("SHOW SESSION STATUS LIKE 'Ssl_cipher'")) || !q.next()) return {};
    return q.value(1).toString();
}

int geracaoConexao() { return geracao; }

bool sessaoAnteriorEncerrada() { return anteriorEncerrada; }

QSqlDatabase conexao() {
    if (!QSqlDatabase::contains(QSqlDatabase::defaultConnection))
        return QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"));
    return QSqlDatabase::database(QSqlDatabase::defaultConnection, false);
}

bool conectar(const DadosConexao& d) {
    dados = d;
    anteriorEncerrada = true;
    if (!abrir()) return false;
    depoisDeConectar();
    return true;
}

bool reconectar() {
    const qint64 anterior = idSessao;
    if (!abrir()) return false;
    anteriorEncerrada = anterior == 0 || aguardarFimDaSessao(anterior);
    depoisDeConectar();
    return true;
}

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

bool ehQuedaDeConexao(int codigo) {
    return codigo == CodigoErro::ServidorSumiu || codigo == CodigoErro::ConexaoPerdida;
}

bool ehLeitura(const QString& sql) {
    static const QRegularExpression inicio(QStringLiteral("^\\s*\\(*\\s*(SELECT|SHOW|DESCRIBE|DESC|EXPLAIN)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    // What depends on the session (or writes from a SELECT) cannot be
    // read again on a new one.
    static const QRegularExpression sessao(
        QStringLiteral("@|\\b(LAST_INSERT_ID|FOUND_ROWS|ROW_COUNT|GET_LOCK|RELEASE_LOCK|NEXTVAL|SETVAL|INTO)\\b|"
                       "\\bFOR\\s+UPDATE\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return inicio.match(sql).hasMatch() && !sessao.match(sql).hasMatch();
}

Gravacao conferirGravacao(const QString& tabela, const QString& colunaChave, const QVariant& chave,
                          const QList<QPair<QString, QVariant>>& valores) {
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!conectado() || !sessaoAnteriorEncerrada()) return Gravacao::Desconhecida;
    if (!nome.match(tabela).hasMatch() || !nome.match(colunaChave).hasMatch()) return Gravacao::Desconhecida;
    QStringList iguais;
    for (const auto& [coluna, valor] : valores) {
        if (!nome.match(coluna).hasMatch()) return Gravacao::Desconhecida;
        iguais << QStringLiteral("`%1` <=> ?").arg(coluna);
    }
    if (iguais.isEmpty()) iguais << QStringLiteral("1");
    QSqlQuery q(conexao());
    q.prepare(QStringLiteral("SELECT COUNT(*), COALESCE(MAX(%1), 0) FROM `%2` WHERE `%3` = ?")
                  .arg(iguais.join(QStringLiteral(" AND ")), tabela, colunaChave));
    for (const auto& par : valores) q.addBindValue(par.second);
    q.addBindValue(chave);
    if (!q.exec() || !q.next()) return Gravacao::Desconhecida;
    if (q.value(0).toLongLong() == 0) return Gravacao::NaoGravada;
    return q.value(1).toInt() == 1 ? Gravacao::Gravada : Gravacao::ChaveDeOutro;
}

QSqlDatabase abrirConexaoPropria(const DadosConexao& d, const QString& nome) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nome);
    aplicar(db, d);
    if (!db.open()) {
        const QSqlError e = db.lastError();
        const QString texto = e.text();
        const int codigo = e.nativeErrorCode().toInt();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(nome);
        throw ErroBanco(texto, codigo);
    }
    return db;
}

void fecharConexaoPropria(const QString& nome) {
    {
        QSqlDatabase db = QSqlDatabase::database(nome, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(nome);
}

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
    incerta_ = false;
    if (rodar()) return true;
    if (!BancoDados::ehQuedaDeConexao(codigo_)) return false;
    const int antes = BancoDados::geracaoConexao();
    BancoDados::avisarQueda();
    const bool voltou = BancoDados::geracaoConexao() != antes && BancoDados::conectado();
    if (repetir_ && BancoDados::ehLeitura(sql_)) {
        // A read is safe to run again, once, on the new link.
        if (!voltou) return false;
        if (rodar()) return true;
        if (BancoDados::ehQuedaDeConexao(codigo_)) BancoDados::avisarQueda();
        return false;
    }
    incerta_ = true;
    return false;
}

QString Consulta::erro() const {
    if (erro_.isEmpty() && codigo_ == 0) return {};
    return falha().texto();
}

ErroBanco Consulta::falha() const {
    ErroBanco e(erro_, codigo_);
    if (incerta_) e.marcarEscritaIncerta();
    return e;
}

bool Consulta::rodar() {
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
    return false;
}

Consulta& Consulta::exigir() {
    if (!executar()) throw falha();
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
