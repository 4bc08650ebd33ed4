// "RECIBO" of the OPERAÇÃO tab opens the receipt editor for the
// administrator profile only.
#include "app/TfrmPrincipalChamados.h"
#include "core/Sessao.h"
#include "receivables/TfrmRecibo.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/Modais.h"

#include <QPushButton>

using namespace telvara;
using namespace telvara::teste;

namespace {

// Clicks the same button of one main window under two profiles: the first click must end in a
// refusal, the second must open the receipt editor and leave its reference empty after closing.
class ReciboPrincipalTest : public TesteComBanco {};

TEST_F(ReciboPrincipalTest, ReciboAbreOEditorSoParaOPerfilAdministrador) {
    TfrmPrincipalChamados j;
    QPushButton* b = j.findChild<QPushButton*>("btnOpOficina");
    ASSERT_TRUE(b);
    ASSERT_EQ(b->text(), "RECIBO");
    ASSERT_TRUE(b->isEnabled());

    sessao().UsuarioCodigo = QStringLiteral("7");
    sessao().UsuarioPerfil = QStringLiteral("2");
    clicar(b);
    EXPECT_EQ(msg->mensagens(), QStringList({QStringLiteral("Usuário sem acesso à rotina")}));
    EXPECT_TRUE(receber::frmRecibo.isNull()) << "nothing opens";

    // Only the profile changes; user 7 stays, so the profile alone decides.
    sessao().UsuarioPerfil = QStringLiteral("1");
    bool visto = false;
    auto espera = quandoAbrir<receber::TfrmRecibo>([&](receber::TfrmRecibo* t) {
        visto = true;
        EXPECT_EQ(receber::frmRecibo.data(), t);
        EXPECT_EQ(t->estado(), receber::TfrmRecibo::Estado::SemRecibo);
        EXPECT_TRUE(t->btnLocalizar->isEnabled());
        EXPECT_FALSE(t->btnSalvar->isEnabled());
        // With no receipt loaded Esc closes the editor, which lets the click return.
        teclar(t, Qt::Key_Escape);
    });
    clicar(b);
    EXPECT_TRUE(visto);
    EXPECT_TRUE(espera->liberada());
    EXPECT_TRUE(receber::frmRecibo.isNull()) << "freed when closed";
    // Still the refusal from the first click: opening and closing added no message.
    EXPECT_EQ(msg->mensagens().size(), 1);
}

} // namespace
