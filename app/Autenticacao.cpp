#include "app/Autenticacao.h"

#include "core/BancoDados.h"
#include "core/Configuracao.h"
#include "core/Sessao.h"

namespace telvara {

namespace {

// The digits of the typed name as a user code; 0 when there are none.
qlonglong codigoDoNome(const QString& nome) {
    QString d;
    for (const QChar c : nome)
        if (c.isDigit() && c.unicode() < 128) d += c;
    if (d.isEmpty() || d.size() > 18) return 0;
    return d.toLongLong();
}

std::optional<UsuarioEncontrado> procurar(const QString& condicaoSenha, const QString& nome,
                                          qlonglong codigo, const QVariantList& senha) {
    Consulta c(QStringLiteral(
                   "SELECT u.login, u.codusur, u.perfil, u.codcaixa, u.codfunc, p.AlteraJuros, u.status "
                   "FROM cadusuario u INNER JOIN cadperfil p ON p.codperfil = u.perfil "
                   "WHERE (u.login = ? OR u.codusur = ?) AND ") + condicaoSenha);
    c.bind(nome).bind(codigo);
    for (const QVariant& v : senha) c.bind(v);
    c.exigir();
    std::optional<UsuarioEncontrado> porNumero;
    while (c.proximo()) {
        UsuarioEncontrado u{c.valor(0).toString(), c.valor(1).toString(), c.valor(2).toString(),
                            c.valor(3).toString(), c.valor(4).toString(), c.valor(5).toString(),
                            c.valor(6).toString()};
        if (u.login.compare(nome, Qt::CaseInsensitive) == 0) return u;
        if (!porNumero) porNumero = u;
    }
    return porNumero;
}

} // namespace

std::optional<UsuarioEncontrado> autenticarUsuario(const QString& nome, const QString& senha) {
    const qlonglong codigo = codigoDoNome(nome);
    const QString chave = Configuracao::texto(QStringLiteral("ChaveSenhaUsuario"));
    if (auto u = procurar(QStringLiteral("u.senha = AES_ENCRYPT(?, ?)"), nome, codigo, {senha, chave}))
        return u;
    return procurar(QStringLiteral("u.senha = ?"), nome, codigo, {senha.trimmed()});
}

void abrirSessao(const UsuarioEncontrado& u) {
    Sessao& s = sessao();
    s.UsuarioPerfil = u.perfil;
    s.UsuarioLogin = u.login;
    s.UsuarioCodigo = u.codusur;
    s.UsuarioCaixa = u.codcaixa;
    s.UsuarioFuncionario = u.codfunc;
    s.UsuarioAlteraJuros = u.alteraJuros;
    // The first company row, in the table's own order.
    Consulta c(QStringLiteral("SELECT codempresa FROM cadempresa LIMIT 1"));
    c.exigir();
    s.EmpresaCodigo = c.proximo() ? c.valor(0).toString() : QString();
}

bool usuarioBloqueado(const UsuarioEncontrado& u) { return u.status == QLatin1String("N"); }

QString textoPainelCodigoUsuario(const QString& codigo) {
    bool ok = false;
    const qlonglong n = codigo.toLongLong(&ok);
    if (!ok) return codigo;
    return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
}

QString textoPainelServidor() {
    const DadosConexao& d = BancoDados::dadosAtuais();
    return QStringLiteral("Servidor: ") + d.servidor.toUpper() + QStringLiteral(" - ") + d.banco;
}

} // namespace telvara
