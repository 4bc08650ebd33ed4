// TfrmParametros: the row of the session's branch, browse/edit rules, letters.
#include "app/TfrmParametros.h"
#include "app/TfrmSuporte.h"
#include "core/Sessao.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace telvara;
using namespace telvara::teste;

namespace {

// Drives the parameters screen against a test database that holds one cadparametos row for branch
// 1 and one for branch 2, with the session on branch 2 so that reading or writing the wrong row
// shows. Tests build the form once the session is set, act through clicks and keys, then compare
// the widgets with the stored columns. The state of qryParametros links the two: Alterar or typing
// in an address starts editing, and a successful Salvar returns to browsing. The last test covers
// the support screen, which does not depend on these rows.
class ParametrosTeste : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // The base SetUp has to come first, since this INSERT needs its database. The two rows
        // differ in every column but SSLEmail, so a value read back tells which branch it came
        // from.
        executarSql(QStringLiteral(
            "INSERT INTO cadparametos (codfilial, SMTPMail, PortaEmail, UsernameEmail, PasswordEmail, HostEmail, "
            "SSLEmail, TLSEmail, EmailEnvio, FromEmail) VALUES "
            "(1, 'smtp.filial1', '25', 'um', 'segredo1', 'um@x', 'N', 'N', 'envio1@x', 'FROM1@X'),"
            "(2, 'smtp.filial2', '587', 'dois', 'segredo2', 'dois@x', 'N', 'S', 'envio2@x', 'FROM2@X')"));
        sessao().EmpresaCodigo = QStringLiteral("2");
        sessao().UsuarioPerfil = QStringLiteral("1"); // the administrator profile
    }
    // Reads the stored value, not the widget. The column name is spliced into the SQL because an
    // identifier cannot be a bound parameter, so pass only literal names; the branch number is
    // bound.
    QString banco(const QString& coluna, int filial) {
        return valorUnico(QStringLiteral("SELECT %1 FROM cadparametos WHERE codfilial = ?").arg(coluna), {filial})
            .toString();
    }
    // Key focus belongs to the active window, so tests that type wait here first. A failed
    // ASSERT_TRUE leaves only this helper, not the test that called it.
    void mostrarAtivo(QWidget& w) {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
};

} // namespace

TEST_F(ParametrosTeste, EditaALinhaDaFilialDaSessao) {
    TfrmParametros t;
    EXPECT_EQ(t.windowTitle(), QStringLiteral("PARÂMETROS DO SISTEMA"));
    EXPECT_EQ(t.edtSMTPMail->text(), QStringLiteral("smtp.filial2"));
    EXPECT_EQ(t.cbTLSEmail->currentText(), QStringLiteral("SIM"));
    EXPECT_EQ(t.cbSSLEmail->currentText(), QStringLiteral("NÃO"));
    EXPECT_EQ(t.edtPasswordEmail->echoMode(), QLineEdit::Password) << "the password shows as dots";
    mostrarAtivo(t);
    clicar(t.btnAlterar);
    // Typed in upper case, so that reading back smtp.novo proves the conversion and not just the
    // write.
    digitar(t.edtSMTPMail, QStringLiteral("SMTP.NOVO"));
    escolher(t.cbSSLEmail, QStringLiteral("SIM"));
    clicar(t.btnSalvar);
    EXPECT_EQ(banco(QStringLiteral("SMTPMail"), 2), QStringLiteral("smtp.novo")) << "lower case";
    EXPECT_EQ(banco(QStringLiteral("SSLEmail"), 2), QStringLiteral("S")) << "SIM stores S";
    EXPECT_EQ(banco(QStringLiteral("SMTPMail"), 1), QStringLiteral("smtp.filial1")) << "branch 1 untouched";
    EXPECT_EQ(banco(QStringLiteral("PasswordEmail"), 2), QStringLiteral("segredo2")) << "unchanged columns not written";
    EXPECT_EQ(t.qryParametros.estado(), Registro::Estado::Navegando);
}

TEST_F(ParametrosTeste, CancelarMantemOValorGravado) {
    TfrmParametros t;
    mostrarAtivo(t);
    clicar(t.btnAlterar);
    digitar(t.edtSMTPMail, QStringLiteral("outro"));
    EXPECT_EQ(t.edtSMTPMail->text(), QStringLiteral("outro"));
    // The typed text was never saved, so the field has to return to the value of the row, and the
    // row itself must be as SetUp left it.
    clicar(t.btnCancelar);
    EXPECT_EQ(t.edtSMTPMail->text(), QStringLiteral("smtp.filial2"));
    EXPECT_EQ(banco(QStringLiteral("SMTPMail"), 2), QStringLiteral("smtp.filial2"));
}

TEST_F(ParametrosTeste, RegraDeHabilitacao) {
    using E = Registro::Estado;
    struct Caso {
        E estado;
        bool linha;
        bool editar, salvar, cancelar, sair, campos;
    };
    // The third case is a branch without a row: in the same browsing state as the first, Alterar
    // is off and only leaving remains possible.
    const QList<Caso> casos = {
        {E::Navegando, true, true, false, false, true, false},
        {E::Editando, true, false, true, true, false, true},
        {E::Navegando, false, false, false, false, true, false},
    };
    for (const Caso& c : casos) {
        // The rule is static, so the table runs without a form. With the third argument left out
        // it answers as for the administrator: campos is true while editing, which an explicit
        // false turns off.
        const auto h = TfrmParametros::regra(c.estado, c.linha);
        EXPECT_EQ(h.editar, c.editar);
        EXPECT_EQ(h.salvar, c.salvar);
        EXPECT_EQ(h.cancelar, c.cancelar);
        EXPECT_EQ(h.sair, c.sair);
        EXPECT_EQ(h.campos, c.campos);
        // This holds even for the case without a row, where the address fields are enabled but
        // still refuse text.
        EXPECT_TRUE(h.emails) << "E-MAIL and FROM E-MAIL are always enabled";
    }
    TfrmParametros t;
    EXPECT_TRUE(t.btnAlterar->isEnabled());
    EXPECT_FALSE(t.btnSalvar->isEnabled());
    EXPECT_FALSE(t.edtSMTPMail->isEnabled());
    EXPECT_FALSE(t.cbTLSEmail->isEnabled());
    EXPECT_TRUE(t.edtEmailEnvio->isEnabled());
    mostrarAtivo(t);
    clicar(t.btnAlterar);
    EXPECT_FALSE(t.btnAlterar->isEnabled());
    EXPECT_FALSE(t.btnSair->isEnabled());
    EXPECT_TRUE(t.edtSMTPMail->isEnabled());
    EXPECT_TRUE(t.btnSalvar->isEnabled());
}

// Any user opens the screen; only the administrator profile changes the mail
// server's settings. Another user edits the two addresses.
TEST_F(ParametrosTeste, ServidorDeEmailSoParaOAdministrador) {
    // The same state and row as the editing case above, but for a user who is not the
    // administrator: the server fields close while saving stays possible, because the addresses
    // can still change.
    const auto h = TfrmParametros::regra(Registro::Estado::Editando, true, false);
    EXPECT_FALSE(h.campos);
    EXPECT_TRUE(h.emails);
    EXPECT_TRUE(h.salvar);

    // The profile changes before the form is built, so the form belongs to the other user from the
    // start.
    sessao().UsuarioPerfil = QStringLiteral("2");
    TfrmParametros t;
    mostrarAtivo(t);
    QTest::mouseClick(t.btnAlterar, Qt::LeftButton);
    EXPECT_EQ(t.qryParametros.estado(), Registro::Estado::Editando);
    for (QWidget* w : {static_cast<QWidget*>(t.edtUsernameEmail), static_cast<QWidget*>(t.edtPasswordEmail),
                       static_cast<QWidget*>(t.edtPortaEmail), static_cast<QWidget*>(t.edtHostEmail),
                       static_cast<QWidget*>(t.edtSMTPMail), static_cast<QWidget*>(t.cbSSLEmail),
                       static_cast<QWidget*>(t.cbTLSEmail)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_FALSE(w->isEnabled());
    }
    // Keys sent to the disabled server field must leave no trace: SMTPMail is still smtp.filial2
    // after the save below.
    QTest::keyClicks(t.edtSMTPMail, QStringLiteral("x"));
    t.edtFromEmail->setFocus();
    // Setting the focus from code does not select the text, so Y is appended to FROM2@X and gives
    // FROM2@XY.
    QTest::keyClicks(t.edtFromEmail, QStringLiteral("Y"));
    QTest::mouseClick(t.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(banco(QStringLiteral("FromEmail"), 2), QStringLiteral("FROM2@XY"));
    EXPECT_EQ(banco(QStringLiteral("SMTPMail"), 2), QStringLiteral("smtp.filial2"));
}

TEST_F(ParametrosTeste, DigitarNoEmailComecaAEdicaoEEscSoNavegando) {
    TfrmParametros t;
    mostrarAtivo(t);
    t.edtFromEmail->setFocus();
    // Alterar is not clicked here: the first key typed in an address is what moves the record from
    // browsing to editing.
    QTest::keyClicks(t.edtFromEmail, QStringLiteral("z"));
    EXPECT_EQ(t.qryParametros.estado(), Registro::Estado::Editando);
    EXPECT_EQ(t.edtFromEmail->text(), QStringLiteral("FROM2@XZ")) << "upper case";
    QTest::keyClick(t.edtFromEmail, Qt::Key_Escape);
    EXPECT_TRUE(t.isVisible()) << "Esc while editing does nothing";
    clicar(t.btnSalvar);
    EXPECT_EQ(banco(QStringLiteral("FromEmail"), 2), QStringLiteral("FROM2@XZ"));
    // The save has put the record back to browsing, so the same key that was ignored a moment ago
    // now closes the form.
    t.edtEmailEnvio->setFocus();
    QTest::keyClick(t.edtEmailEnvio, Qt::Key_Escape);
    EXPECT_FALSE(t.isVisible()) << "Esc while browsing closes";
}

TEST_F(ParametrosTeste, SemLinhaDaFilialNadaEditavel) {
    // SetUp creates no row for branch 9. It must be chosen before the form is built, as the form
    // shows its row on construction.
    sessao().EmpresaCodigo = QStringLiteral("9");
    TfrmParametros t;
    EXPECT_TRUE(t.edtSMTPMail->text().isEmpty());
    EXPECT_FALSE(t.btnAlterar->isEnabled());
    mostrarAtivo(t);
    clicar(t.btnAlterar);
    // The address field is enabled but there is no row to edit, so the key neither starts an edit
    // nor stays in the field.
    digitar(t.edtEmailEnvio, QStringLiteral("x"));
    EXPECT_EQ(t.qryParametros.estado(), Registro::Estado::Navegando);
    EXPECT_TRUE(t.edtEmailEnvio->text().isEmpty());
}

TEST_F(ParametrosTeste, FalhaAoGravarAvisaEFicaEmEdicao) {
    TfrmParametros t;
    mostrarAtivo(t);
    clicar(t.btnAlterar);
    // Thirty digits are more than PortaEmail takes, which makes the UPDATE fail on the server.
    digitar(t.edtPortaEmail, QString(30, '9'));
    // Without strict mode the server would cut the value short with a warning and the save would
    // succeed. The setting lasts for this session only, so it works because the form saves through
    // the same connection.
    executarSql(QStringLiteral("SET SESSION sql_mode = 'STRICT_ALL_TABLES'"));
    clicar(t.btnSalvar);
    EXPECT_EQ(msg->mensagens().size(), 1);
    // The failed save leaves the form in editing, so the user can correct the value and try again;
    // the row keeps 587.
    EXPECT_EQ(t.qryParametros.estado(), Registro::Estado::Editando);
    EXPECT_EQ(banco(QStringLiteral("PortaEmail"), 2), QStringLiteral("587"));
}

TEST_F(ParametrosTeste, TelaDeSuporte) {
    TfrmSuporte s;
    mostrarAtivo(s);
    EXPECT_EQ(s.windowTitle(), QStringLiteral("SUPORTE QUORVEL"));
    EXPECT_EQ(s.imgSuporte->size(), QSize(300, 300));
    EXPECT_EQ(s.imgFinanceiro->size(), QSize(300, 300));
    EXPECT_TRUE(s.findChild<QLabel*>(QStringLiteral("lblTelefone")));
    s.btnSair->setFocus();
    // The key goes to the focused button, not to the form, and still has to close the window.
    QTest::keyClick(s.btnSair, Qt::Key_Escape);
    EXPECT_FALSE(s.isVisible());
}
