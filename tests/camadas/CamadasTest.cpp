// The one-way rule of the layers: no file includes a header of a folder of
// its own or a higher layer (camadas.txt); the checker itself on a small tree.
#include "tests/camadas/VerificadorCamadas.h"

#include <gtest/gtest.h>

using namespace telvara::teste;

namespace {
// TELVARA_SOURCE_DIR comes from the build and must be a string literal, since it is joined to the
// literal beside it below.
const QString raiz = QStringLiteral(TELVARA_SOURCE_DIR);
const QString exemplo = QStringLiteral(TELVARA_SOURCE_DIR "/tests/camadas/exemplo");
} // namespace

TEST(Camadas, NenhumArquivoIncluiCamadaAcimaOuAoLado) {
    const TabelaCamadas tabela = lerTabelaCamadas(raiz + QStringLiteral("/camadas.txt"));
    // The default of -1 tells a missing "core" from a real layer 0. These checks on the table come
    // first because an unreadable one is empty, and an empty table yields no violations.
    ASSERT_EQ(tabela.camadaDaPasta.value(QStringLiteral("core"), -1), 0);
    ASSERT_GT(tabela.camadaDaPasta.value(QStringLiteral("app")), tabela.camadaDaPasta.value(QStringLiteral("calls")));
    ASSERT_EQ(tabela.exclusivos.size(), 2);
    EXPECT_EQ(tabela.exclusivos.at(0).first, QStringLiteral("curl/"));
    EXPECT_EQ(tabela.exclusivos.at(0).second, QStringLiteral("net"));
    EXPECT_EQ(tabela.exclusivos.at(1).first, QStringLiteral("zint.h"));
    EXPECT_EQ(tabela.exclusivos.at(1).second, QStringLiteral("boleto"));
    const QStringList violacoes = violacoesDeCamadas(raiz, tabela);
    EXPECT_TRUE(violacoes.isEmpty()) << violacoes.join(u'\n').toStdString();
}

TEST(Camadas, VerificadorAchaCadaInclusaoProibidaDoExemplo) {
    const TabelaCamadas tabela = lerTabelaCamadas(exemplo + QStringLiteral("/camadas.txt"));
    // Four folders only: topo/sub has no entry, so its files count as part of topo.
    ASSERT_EQ(tabela.camadaDaPasta.size(), 4);
    // The include inside a comment in A.cpp is not reported, while the one with blanks around the
    // # is, with its "../b" resolved to meio/b. Base.h may include rede.h because base owns it.
    EXPECT_EQ(violacoesDeCamadas(exemplo, tabela),
              QStringList({
                  "meio/a/A.cpp:3: \"meio/b/B.h\" de meio/b (camada 1) em meio/a (camada 1)",
                  "meio/a/A.cpp:4: \"topo/T.h\" de topo (camada 2) em meio/a (camada 1)",
                  "meio/a/A.cpp:5: <rede/rede.h> só em base",
                  "meio/a/A.cpp:6: \"../b/B.h\" de meio/b (camada 1) em meio/a (camada 1)",
                  "meio/b/B.h:2: \"tests/support/Apoio.h\" fora das camadas",
              }));
}
