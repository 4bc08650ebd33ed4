#pragma once
// Small helpers of the start-up and sign-in tests.
#include "core/AppPaths.h"
#include "core/Configuracao.h"
#include "tests/support/BancoDeTeste.h"

#include <QDir>
#include <QFile>

namespace telvara::teste {

inline void escreverArquivo(const QString& caminho, const QByteArray& conteudo) {
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

// Points the program's configuration at the test server and this database.
inline void configurarConexao(const BancoTemporario& banco) {
    escreverArquivo(AppPaths::pastaExecutavel() + "sys.txt", "127.0.0.1\r\n");
    escreverArquivo(AppPaths::pastaExecutavel() + "banco.txt", banco.nome().toUtf8() + "\n");
    Configuracao::definir("PortaBancoDados", portaServidorTeste());
    Configuracao::definir("UsuarioBancoDados", usuarioTeste());
    Configuracao::definir("SenhaBancoDados", senhaTeste());
}

} // namespace telvara::teste
