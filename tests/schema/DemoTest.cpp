// The demo rows load on the schema the tool builds (shared tables + upgrade).
#include "core/BancoDados.h"
#include "core/ScriptSql.h"
#include "schema/EsquemaCompartilhado.h"
#include "tests/support/BancoDeTeste.h"

#include <QDir>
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

} // namespace
