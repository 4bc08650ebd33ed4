#include "tests/support/EsquemaDeTeste.h"

#include "core/BancoDados.h"
#include "schema/AtualizadorBanco.h"
#include "schema/ColunasEmail.h"
#include "schema/EsquemaCompartilhado.h"
#include "tests/support/BancoDeTeste.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <stdexcept>

namespace telvara::teste {

namespace {

void aplicarEsquema() {
    carregarTabelasCompartilhadas();
    AtualizadorBanco atualizador;
    const ResultadoAtualizacao r = atualizador.executar();
    if (!r.sucesso) throw std::runtime_error(AtualizadorBanco::mensagemFinal(r).toStdString());
    acrescentarColunasEmail();
}

// The template database is named after everything that shapes it, so a
// change of the files or of the steps builds a new one.
QString nomeDoModelo() {
    QCryptographicHash h(QCryptographicHash::Sha1);
    const QDir dir(pastaTabelasCompartilhadas());
    for (const QString& f : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile arq(dir.filePath(f));
        if (arq.open(QIODevice::ReadOnly)) h.addData(arq.readAll());
        h.addData(f.toUtf8());
    }
    for (const PassoAtualizacao& p : passosAtualizacao()) {
        h.addData(p.id.toUtf8());
        h.addData(p.sql.toUtf8());
    }
    for (const QString& sql : comandosColunasEmail()) h.addData(sql.toUtf8());
    return QStringLiteral("tmodelo_") + QString::fromLatin1(h.result().toHex().left(16));
}

bool modeloPronto(const QString& modelo) {
    return valorUnico(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES"
                                     " WHERE TABLE_SCHEMA = ? AND TABLE_NAME = 'modelo_pronto'"),
                      {modelo})
               .toInt() > 0;
}

// Builds the template once per server (the first test that needs it; the
// others wait on the lock). Leaves the program's connection where it was.
void garantirModelo(const QString& modelo) {
    if (modeloPronto(modelo)) return;
    const DadosConexao atual = BancoDados::dadosAtuais();
    executarAdmin(QStringLiteral("DO GET_LOCK('telvara_modelo', 300)"));
    try {
        if (!modeloPronto(modelo)) {
            // Templates of older schemas kept in the server's folder go.
            Consulta velhos(QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA"
                                           " WHERE SCHEMA_NAME LIKE 'tmodelo\\_%'"));
            velhos.exigir();
            QStringList nomes;
            while (velhos.proximo()) nomes << velhos.valor(0).toString();
            for (const QString& n : nomes)
                executarAdmin(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(n));
            executarAdmin(QStringLiteral("CREATE DATABASE `%1`").arg(modelo));
            DadosConexao dm = atual;
            dm.banco = modelo;
            if (!BancoDados::conectar(dm))
                throw std::runtime_error(BancoDados::ultimoErro().toStdString());
            aplicarEsquema();
            executarSql(QStringLiteral("CREATE TABLE modelo_pronto (x INT) ENGINE=MyISAM"));
            if (!BancoDados::conectar(atual))
                throw std::runtime_error(BancoDados::ultimoErro().toStdString());
        }
    } catch (...) {
        BancoDados::conectar(atual);
        executarAdmin(QStringLiteral("DO RELEASE_LOCK('telvara_modelo')"));
        throw;
    }
    executarAdmin(QStringLiteral("DO RELEASE_LOCK('telvara_modelo')"));
}

} // namespace

void prepararEsquemaDeTeste() {
    // Building the schema statement by statement takes ~0.4 s; a copy of a
    // template built the same way once per test server takes a fraction.
    const QString modelo = nomeDoModelo();
    garantirModelo(modelo);
    Consulta tabelas(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES"
                                    " WHERE TABLE_SCHEMA = ? AND TABLE_NAME <> 'modelo_pronto'"
                                    " ORDER BY TABLE_NAME"));
    tabelas.bind(modelo).exigir();
    QStringList nomes;
    while (tabelas.proximo()) nomes << tabelas.valor(0).toString();
    for (const QString& t : nomes) {
        executarSql(QStringLiteral("CREATE TABLE `%1` LIKE `%2`.`%1`").arg(t, modelo));
        executarSql(QStringLiteral("INSERT INTO `%1` SELECT * FROM `%2`.`%1`").arg(t, modelo));
    }
    // A copied table has none of the template's triggers: made again here.
    Consulta gatilhos(QStringLiteral("SELECT TRIGGER_NAME, ACTION_TIMING, EVENT_MANIPULATION, EVENT_OBJECT_TABLE,"
                                     " ACTION_STATEMENT FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = ?"
                                     " ORDER BY EVENT_OBJECT_TABLE, ACTION_ORDER"));
    gatilhos.bind(modelo).exigir();
    QStringList criar;
    while (gatilhos.proximo())
        criar << QStringLiteral("CREATE TRIGGER `%1` %2 %3 ON `%4` FOR EACH ROW %5")
                     .arg(gatilhos.valor(0).toString(), gatilhos.valor(1).toString(), gatilhos.valor(2).toString(),
                          gatilhos.valor(3).toString(), gatilhos.valor(4).toString());
    for (const QString& sql : criar) executarSql(sql);
}

} // namespace telvara::teste
