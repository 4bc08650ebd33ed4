// The dialogs of core without windows: what a command-line tool says and
// answers when nothing else was installed.
#include "core/Mensagens.h"

#include <gtest/gtest.h>

using namespace telvara;

TEST(MensagensSemJanela, PadraoEscreveNoErroEDaARespostaCuidadosa) {
    // Passing null removes the installed implementation and returns the earlier one, which is put
    // back at the end so that other tests keep theirs.
    Mensagens* anterior = definirMensagens(nullptr);
    Mensagens& m = mensagens();
    EXPECT_NE(dynamic_cast<MensagensSemJanela*>(&m), nullptr);

    testing::internal::CaptureStderr();
    m.atencao(QStringLiteral("Arquivo não encontrado."));
    const Resposta simples = m.perguntar(QStringLiteral("Excluir"), QStringLiteral("Excluir o registro?"));
    const Resposta comCancelar = m.perguntar(QStringLiteral("Sair"), QStringLiteral("Salvar?"), true);
    const std::string escrito = testing::internal::GetCapturedStderr();

    // With nobody to answer, a plain question gets No and one that offers cancelling gets Cancel,
    // so nothing is deleted or saved unattended.
    EXPECT_EQ(simples, Resposta::Nao);
    EXPECT_EQ(comCancelar, Resposta::Cancelar);
    // Each call leaves one line, title and text joined by a colon, in the local 8-bit encoding.
    EXPECT_EQ(QString::fromLocal8Bit(escrito.c_str()),
              QStringLiteral("Atenção: Arquivo não encontrado.\nExcluir: Excluir o registro?\nSair: Salvar?\n"));
    // The suggested text "x" is not taken as an answer; nullopt means that none was given.
    EXPECT_EQ(m.pedirTexto(QStringLiteral("Senha"), QStringLiteral("Senha:"), QStringLiteral("x")), std::nullopt);
    EXPECT_EQ(m.abrirArquivo(QStringLiteral("Abrir"), QStringLiteral("/tmp"), QStringLiteral("*")), QString());
    EXPECT_EQ(m.salvarArquivo(QStringLiteral("Salvar"), QStringLiteral("/tmp/a.txt"), QStringLiteral("*")),
              QString());
    definirMensagens(anterior);
}
