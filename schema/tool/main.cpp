// telvara-esquema: creates a database (when missing), loads the tables of the
// wider business system into it when it has no tables yet, and runs the
// schema upgrade. An administration tool for the demo and for servers of
// tests; the desktop program does not use it.
//
//   telvara-esquema [--host H] [--port P] [--user U] [--database D]
//                   [--shared-dir DIR]
//
// Each option falls back to an environment variable: TELVARA_DB_HOST
// (127.0.0.1), TELVARA_DB_PORT (3306), TELVARA_DB_USER, TELVARA_DB_NAME.
// The password is read only from TELVARA_DB_PASSWORD (never from the command
// line, where other users of the machine could read it) and never printed.
// Exit status: 0 success, 1 failure, 2 wrong usage.
#include "core/BancoDados.h"
#include "schema/AtualizadorBanco.h"
#include "schema/EsquemaCompartilhado.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <cstdio>

using namespace telvara;

namespace {

void erro(const QString& texto) { std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData()); }
void info(const QString& texto) { std::printf("%s\n", texto.toLocal8Bit().constData()); }

QString ambiente(const char* nome, const QString& padrao = {}) {
    const QByteArray v = qgetenv(nome);
    return v.isEmpty() ? padrao : QString::fromLocal8Bit(v);
}

int uso() {
    erro(QStringLiteral(
        "uso: telvara-esquema [--host H] [--port P] [--user U] --database D [--shared-dir DIR]\n"
        "a senha vem da variável de ambiente TELVARA_DB_PASSWORD"));
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    DadosConexao d;
    d.servidor = ambiente("TELVARA_DB_HOST", QStringLiteral("127.0.0.1"));
    d.usuario = ambiente("TELVARA_DB_USER");
    d.senha = ambiente("TELVARA_DB_PASSWORD");
    QString porta = ambiente("TELVARA_DB_PORT", QStringLiteral("3306"));
    QString banco = ambiente("TELVARA_DB_NAME");
    QString pastaCompartilhada = pastaTabelasCompartilhadas();

    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) return uso(), 0;
        if (a == QLatin1String("--password")) {
            erro(QStringLiteral("a senha não é aceita na linha de comando: use TELVARA_DB_PASSWORD"));
            return 2;
        }
        if (i + 1 >= args.size()) return uso();
        const QString v = args[++i];
        if (a == QLatin1String("--host")) d.servidor = v;
        else if (a == QLatin1String("--port")) porta = v;
        else if (a == QLatin1String("--user")) d.usuario = v;
        else if (a == QLatin1String("--database")) banco = v;
        else if (a == QLatin1String("--shared-dir")) pastaCompartilhada = v;
        else return uso();
    }
    bool portaOk = false;
    d.porta = porta.toInt(&portaOk);
    if (!portaOk || d.porta <= 0 || d.porta > 65535) {
        erro(QStringLiteral("porta inválida: ") + porta);
        return 2;
    }
    // The name goes into CREATE DATABASE, where it cannot be a bound value.
    static const QRegularExpression nomeValido(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    if (!nomeValido.match(banco).hasMatch()) {
        erro(QStringLiteral("nome de banco inválido (letras, dígitos e _): ") + banco);
        return 2;
    }

    if (!BancoDados::conectar(d)) {
        erro(QStringLiteral("não foi possível conectar a %1:%2 como %3: %4")
                 .arg(d.servidor).arg(d.porta).arg(d.usuario, BancoDados::ultimoErro()));
        return 1;
    }
    try {
        executarSql(QStringLiteral("CREATE DATABASE IF NOT EXISTS `%1`").arg(banco));
        BancoDados::desconectar();
        d.banco = banco;
        if (!BancoDados::conectar(d)) {
            erro(QStringLiteral("não foi possível abrir o banco %1: %2").arg(banco, BancoDados::ultimoErro()));
            return 1;
        }
        const int tabelas = valorUnico(QStringLiteral(
            "SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()")).toInt();
        if (tabelas == 0) {
            carregarTabelasCompartilhadas(pastaCompartilhada);
            info(QStringLiteral("tabelas compartilhadas criadas em ") + banco);
        } else {
            info(QStringLiteral("o banco %1 já tem %2 tabelas: só a atualização será feita").arg(banco).arg(tabelas));
        }
    } catch (const ErroBanco& e) {
        erro(e.texto());
        return 1;
    }

    AtualizadorBanco atualizador;
    const ResultadoAtualizacao r = atualizador.executar();
    if (!r.sucesso) {
        erro(AtualizadorBanco::mensagemFinal(r));
        return 1;
    }
    info(AtualizadorBanco::mensagemFinal(r));
    return 0;
}
