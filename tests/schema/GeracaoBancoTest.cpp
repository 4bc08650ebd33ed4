// "GERAR BANCO DE DADOS" without the window: open to every user, the
// closing message and the gauge.
#include "core/BancoDados.h"
#include "core/Configuracao.h"
#include "core/Sessao.h"
#include "schema/GeracaoBanco.h"
#include "tests/support/BancoDeTeste.h"

#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::teste;

namespace {

// Tells whether the upgrade did its work: 0 while the column is dropped, 1 once it is back. It
// reads the database of the current connection.
int colunasTipocontrado() {
    return valorUnico(QStringLiteral("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()"
                                     " AND TABLE_NAME = 'cadcliente' AND COLUMN_NAME = 'tipocontrado'"))
        .toInt();
}

class GeracaoBancoTest : public TesteComBanco {
protected:
    // The base set-up must come first, since the ALTER needs the connection and the table.
    void SetUp() override {
        TesteComBanco::SetUp();
        // A database the upgrade still has work on.
        executarSql(QStringLiteral("ALTER TABLE cadcliente DROP tipocontrado"));
    }
};

TEST_F(GeracaoBancoTest, AdministradorGeraEVeBancoCriado) {
    // The administrator profile and the user's profile get the same value, which makes this user
    // an administrator.
    Configuracao::definir(QStringLiteral("PerfilAdministrador"), QStringLiteral("3"));
    sessao().UsuarioPerfil = QStringLiteral("3");
    // Starting at -1 shows a gauge that never moved: the two would still be equal, but the check
    // for more than 88 steps would fail.
    int total = -1, ultima = -1;
    // Each call overwrites the last, so after the run the pair holds the final position. Equal
    // values mean that the gauge ended full.
    const ResultadoAtualizacao r = GeracaoBanco::gerar([&](int p, int t) { ultima = p, total = t; });
    EXPECT_TRUE(r.sucesso);
    EXPECT_EQ(ultima, total);
    EXPECT_GT(total, 88);
    EXPECT_EQ(colunasTipocontrado(), 1);
    // Stops here if there is no dialog, because the checks below read the last one.
    ASSERT_EQ(msg->dialogos.size(), 1);
    EXPECT_EQ(msg->ultimo().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(msg->ultimo().texto, QStringLiteral("Banco Criado"));
    EXPECT_EQ(msg->ultimo().icone, Icone::Aviso);
}

// The routine is open to every user, whatever the profile.
TEST_F(GeracaoBancoTest, QualquerPerfilGera) {
    bool primeiro = true;
    for (const char* perfil : {"2", "", " "}) {
        SCOPED_TRACE(perfil);
        // SetUp already dropped the column for the first pass, and a second DROP would fail. Later
        // passes must drop it again, since the pass before put it back.
        if (!primeiro) executarSql(QStringLiteral("ALTER TABLE cadcliente DROP tipocontrado"));
        primeiro = false;
        sessao().UsuarioPerfil = QString::fromLatin1(perfil);  // default administrator profile: "1"
        // Dialogs pile up over the passes; without this the second pass would hold two messages
        // and differ from the list of one below.
        msg->dialogos.clear();
        bool andou = false;
        const ResultadoAtualizacao r = GeracaoBanco::gerar([&](int, int) { andou = true; });
        EXPECT_TRUE(r.sucesso);
        EXPECT_TRUE(andou);
        EXPECT_EQ(colunasTipocontrado(), 1);
        // Compares the whole list, so an extra warning about the profile would fail too.
        EXPECT_EQ(msg->mensagens(), QStringList{QStringLiteral("Banco Criado")});
    }
}

TEST_F(GeracaoBancoTest, FalhaMostraOPassoEOTextoDoServidor) {
    sessao().UsuarioPerfil = QStringLiteral("1");
    // Takes away a table that a later step needs, so the upgrade fails midway and not at its
    // start.
    executarSql(QStringLiteral("DROP TABLE pedidoitens"));
    const ResultadoAtualizacao r = GeracaoBanco::gerar();
    EXPECT_FALSE(r.sucesso);
    ASSERT_EQ(msg->dialogos.size(), 1);
    const Dialogo d = msg->ultimo();
    EXPECT_EQ(d.icone, Icone::Erro);
    EXPECT_NE(d.texto, QStringLiteral("Banco Criado"));
    // Tied to the numbering of the steps: a step added before this one would change the expected
    // number.
    EXPECT_TRUE(d.texto.contains(QStringLiteral("passo 65"))) << d.texto.toStdString();
    EXPECT_TRUE(d.texto.contains(QStringLiteral("pedidoitens"))) << d.texto.toStdString();
    // The steps before the failure were applied.
    EXPECT_EQ(colunasTipocontrado(), 1);
}

} // namespace
