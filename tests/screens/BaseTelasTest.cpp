// The two base screens: size, highlight, Enter, Esc, F3/F7/F12, placement in
// the work area, release on close.
#include "core/Configuracao.h"
#include "screens/base/AbrirTela.h"
#include "screens/base/ComportamentoTela.h"
#include "screens/base/Grade.h"
#include "screens/base/TeclaConsultaProdutos.h"
#include "screens/base/TfrmModelo.h"
#include "screens/base/TfrmMultiTela.h"
#include "tests/support/LancadorTeste.h"
#include "tests/support/Modais.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

using namespace telvara;
using namespace telvara::teste;

namespace {

// A dialog like the program's: fields and "Sair [ESC]" on Panel2.
class DialogoExemplo : public TfrmModelo {
public:
    // The fields are created in the order edtA, edtB, edtC, spnD, and the button last. Qt takes
    // the tab order from the order of creation, and the Enter tests count on it.
    explicit DialogoExemplo(QWidget* dono = nullptr) : TfrmModelo(dono) {
        auto* v = new QVBoxLayout(Panel2);
        for (const char* nome : {"edtA", "edtB", "edtC"}) {
            auto* e = new QLineEdit(Panel2);
            e->setObjectName(QString::fromLatin1(nome));
            v->addWidget(e);
        }
        auto* s = new QSpinBox(Panel2);
        s->setObjectName(QStringLiteral("spnD"));
        v->addWidget(s);
        sair = new QPushButton(QStringLiteral("Sair [ESC]"), Panel2);
        sair->setObjectName(QStringLiteral("btnSair"));
        v->addWidget(sair);
        // The click is counted apart from the closing, so a test can tell whether the button was
        // pressed or the window just went away.
        QObject::connect(sair, &QPushButton::clicked, this, [this] {
            ++saidas;
            close();
        });
        resize(400, 300);
    }
    // Gives null for a name that does not exist; the tests pass only names set in the constructor.
    QLineEdit* campo(const char* nome) { return findChild<QLineEdit*>(QString::fromLatin1(nome)); }
    QPushButton* sair = nullptr;
    int saidas = 0;
};

// The non-modal counterpart, with two fields and no Sair button. Its size matters: the placement
// tests expect the width of 900 to be kept and the height of 400 to be replaced by that of the
// work area.
class TelaExemplo : public TfrmMultiTela {
public:
    explicit TelaExemplo(QWidget* dono = nullptr) : TfrmMultiTela(dono) {
        setObjectName(QStringLiteral("frmExemplo"));
        auto* v = new QVBoxLayout(Panel2);
        for (const char* nome : {"edtA", "edtB"}) {
            auto* e = new QLineEdit(Panel2);
            e->setObjectName(QString::fromLatin1(nome));
            v->addWidget(e);
        }
        resize(900, 400);
    }
};

// The highlight is read from the Base colour of the palette, the background of an input field.
QColor fundo(QWidget* w) { return w->palette().color(QPalette::Base); }

// Focus and key presses reach a field reliably only in the active window, so tests that type call
// this first. It returns void because ASSERT_TRUE can only be used in such a function.
void mostrarAtivo(QWidget* w) {
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

} // namespace

class BaseTelas : public TesteSemBanco {};

TEST_F(BaseTelas, DialogoAbre25PixelsMaisAltoUmaVez) {
    DialogoExemplo d;
    d.show();
    // The constructor asks for 300 and the first showing adds 25. If each showing added them, the
    // check after the second show would find 350.
    EXPECT_EQ(d.height(), 325);
    d.hide();
    d.show();
    EXPECT_EQ(d.height(), 325) << "the extra height is added at the first showing only";
    EXPECT_EQ(TfrmModelo::LinhaTracos, QString(96, '-'));
    EXPECT_EQ(TfrmModelo::LinhaTracosLonga, QString(133, '-'));
    EXPECT_EQ(d.Panel2->objectName(), QStringLiteral("Panel2"));
    EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
    for (int i : {1, 2, 3, 6, 8, 16, 34, 37})
        EXPECT_FALSE(TfrmModelo::Imagens(i).isNull()) << "picture " << i;
    // Valid numbers end below the count, so the count itself is the first one out of range and
    // must give a null picture.
    EXPECT_TRUE(TfrmModelo::Imagens(kQuantidadeImagens).isNull());
}

TEST_F(BaseTelas, RealceSegueOFoco) {
    DialogoExemplo d;
    mostrarAtivo(&d);
    QLineEdit* a = d.campo("edtA");
    QLineEdit* b = d.campo("edtB");
    auto* s = d.findChild<QSpinBox*>(QStringLiteral("spnD"));
    a->setFocus();
    // Lets pending focus events run before the colours are read.
    QApplication::processEvents();
    EXPECT_EQ(fundo(a), QColor(Qt::yellow));
    EXPECT_EQ(fundo(b), QColor(Qt::white));
    b->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(fundo(a), QColor(Qt::white));
    EXPECT_EQ(fundo(b), QColor(Qt::yellow));
    // The spin box holds an inner editor, but the colour is checked on the spin box itself.
    s->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(fundo(s), QColor(Qt::yellow));
    EXPECT_EQ(fundo(b), QColor(Qt::white));
}

TEST_F(BaseTelas, EnterVaiAoProximoCampoQuandoLigado) {
    DialogoExemplo d;
    mostrarAtivo(&d);
    d.campo("edtA")->setFocus();
    QTest::keyClick(d.campo("edtA"), Qt::Key_Return);
    EXPECT_TRUE(d.campo("edtB")->hasFocus());
    // The keypad's Enter has a key code of its own, so it is tried as well as Return.
    QTest::keyClick(d.campo("edtB"), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(d.campo("edtC")->hasFocus());

    // A check box is not toggled by Enter; the focus moves on.
    auto* caixa = new QCheckBox(QStringLiteral("opção"), d.Panel2);
    // Created last, the box would come after the Sair button; this puts it right behind edtC.
    QWidget::setTabOrder(d.campo("edtC"), caixa);
    // A child added to a window already on screen stays hidden until shown, and a hidden widget
    // cannot take the focus.
    caixa->show();
    caixa->setFocus();
    QTest::keyClick(caixa, Qt::Key_Return);
    EXPECT_FALSE(caixa->isChecked());
    EXPECT_FALSE(caixa->hasFocus());
    // A focused push button is pressed.
    d.sair->setFocus();
    QTest::keyClick(d.sair, Qt::Key_Return);
    EXPECT_EQ(d.saidas, 1);
    // The click on Sair closed the dialog, so it is shown and made active again, and the counter
    // goes back to zero for the next part.
    mostrarAtivo(&d);
    d.saidas = 0;
    d.campo("edtC")->setFocus();

    d.EnterProximoCampo = false; // the sales and e-mail screens
    // With the option off the focus must stay. A QDialog by itself answers Enter by pressing its
    // default button, which here would be Sair, so the counter is checked as well.
    QTest::keyClick(d.campo("edtC"), Qt::Key_Return);
    EXPECT_TRUE(d.campo("edtC")->hasFocus());
    EXPECT_EQ(d.saidas, 0) << "Enter must not click any button";
}

TEST_F(BaseTelas, EscClicaSairSomenteHabilitado) {
    DialogoExemplo d;
    mostrarAtivo(&d);
    d.campo("edtA")->setFocus();
    d.sair->setEnabled(false);
    // Esc by itself rejects a QDialog, so both things are checked: no click is counted and the
    // dialog stays visible.
    QTest::keyClick(d.campo("edtA"), Qt::Key_Escape);
    EXPECT_EQ(d.saidas, 0);
    EXPECT_TRUE(d.isVisible()) << "a disabled Sair keeps the screen open";
    d.sair->setEnabled(true);
    QTest::keyClick(d.campo("edtA"), Qt::Key_Escape);
    EXPECT_EQ(d.saidas, 1);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(BaseTelas, EscSemBotaoSairNaoFechaODialogo) {
    // The bare base class, with no Sair button for Esc to press. The usual closing of a QDialog on
    // Esc must not happen either.
    TfrmModelo d;
    auto* e = new QLineEdit(d.Panel2);
    d.resize(300, 200);
    mostrarAtivo(&d);
    e->setFocus();
    QTest::keyClick(e, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
}

TEST_F(BaseTelas, F3IniciaACalculadoraDaConfiguracao) {
    LancadorTeste lancador;
    Configuracao::definir(QStringLiteral("ProgramaCalculadora"), QStringLiteral("/usr/bin/galculator"));
    DialogoExemplo d;
    mostrarAtivo(&d);
    d.campo("edtA")->setFocus();
    QTest::keyClick(d.campo("edtA"), Qt::Key_F3);
    // The launcher of the test lists the programs asked for, so the path in the setting need not
    // exist on this machine.
    ASSERT_EQ(lancador.iniciados.size(), 1);
    EXPECT_EQ(lancador.iniciados[0].first, QStringLiteral("/usr/bin/galculator"));
    EXPECT_TRUE(msg->mensagens().isEmpty());

    // From here on a start reports failure. The first press left no message, so the single one
    // counted below comes from this press.
    lancador.resultado = false;
    QTest::keyClick(d.campo("edtA"), Qt::Key_F3);
    ASSERT_EQ(msg->mensagens().size(), 1) << "a calculator that does not start is reported";
    EXPECT_TRUE(msg->mensagens()[0].contains(QStringLiteral("calculadora")));
}

TEST_F(BaseTelas, F12ChegaAoSuporteRemoto) {
    // Not configured (no digest): the user is told, nothing starts.
    LancadorTeste lancador;
    DialogoExemplo d;
    mostrarAtivo(&d);
    d.campo("edtA")->setFocus();
    QTest::keyClick(d.campo("edtA"), Qt::Key_F12);
    EXPECT_TRUE(lancador.iniciados.isEmpty());
    ASSERT_EQ(msg->mensagens().size(), 1);
    EXPECT_EQ(msg->mensagens()[0], QStringLiteral("O programa de suporte remoto não está configurado."));
}

TEST_F(BaseTelas, TelaNaoModalColocadaNoCentroComAlturaToda) {
    // Left is half of the spare width, (1300 - 900) / 2 = 200; top is 0 and the height is that of
    // the area.
    EXPECT_EQ(TfrmMultiTela::posicaoNaArea(QSize(1300, 700), 900), QRect(200, 0, 900, 700));
    // The spare width is 401, and half of it, 200.5, becomes 200.
    EXPECT_EQ(TfrmMultiTela::posicaoNaArea(QSize(1301, 700), 900).left(), 200) << "div drops the fraction";
    // In an area narrower than the screen the left edge goes negative, (800 - 900) / 2 = -50: the
    // screen stays centred and is cut on both sides, not moved to 0.
    EXPECT_EQ(TfrmMultiTela::posicaoNaArea(QSize(800, 500), 900).left(), 0 - 50);

    QMdiArea area;
    area.resize(1300, 900);
    area.show();
    QPointer<TelaExemplo> ref;
    // The function is given the reference to fill, the area and a way to create the screen, which
    // it calls only when there is none open.
    abrirNaoModal(ref, &area, [&] { return new TelaExemplo(&area); });
    ASSERT_TRUE(ref);
    QMdiSubWindow* j = ref->janela();
    ASSERT_TRUE(j);
    // The viewport is measured and not the area, whose own frame takes up some of its size.
    const QSize vista = area.viewport()->size();
    EXPECT_EQ(j->geometry().left(), (vista.width() - j->width()) / 2);
    EXPECT_EQ(j->geometry().top(), 0);
    EXPECT_EQ(j->height(), vista.height()) << "as tall as the work area whatever its designed height";
}

// The screen keeps its designed width in the work area, also when it is put
// there before the area has been shown (the dashboard at the first sizing).
TEST_F(BaseTelas, NaoModalGuardaALarguraDesenhada) {
    // The two orders of opening: into a visible area, and into a hidden one that is shown
    // afterwards.
    for (const bool areaVisivel : {true, false}) {
        QMdiArea area;
        area.resize(1300, 900);
        if (areaVisivel) area.show();
        QPointer<TelaExemplo> ref;
        abrirNaoModal(ref, &area, [&] { return new TelaExemplo(&area); });
        area.show();
        // Showing the area can bring late resizes; they must be over before anything is measured.
        QCoreApplication::processEvents();
        ASSERT_TRUE(ref);
        EXPECT_EQ(ref->width(), 900) << (areaVisivel ? "area shown first" : "area shown later");
        const QSize vista = area.viewport()->size();
        // Centring counts the child window with its frame, while the 900 above is the width of the
        // screen inside it.
        EXPECT_EQ(ref->janela()->geometry().left(), (vista.width() - ref->janela()->width()) / 2);
    }
}

TEST_F(BaseTelas, NaoModalUmaSoInstanciaEFrescaDepoisDeFechar) {
    QMdiArea area;
    area.resize(1300, 900);
    area.show();
    QPointer<TelaExemplo> ref;
    TelaExemplo* primeira = abrirNaoModal(ref, &area, [&] { return new TelaExemplo(&area); });
    // Marks this instance: a screen created afresh later must have this field empty.
    digitar(primeira->findChild<QLineEdit*>(QStringLiteral("edtA")), QStringLiteral("estado"));
    // Starts at 1 for the screen just opened, whose creation is not counted. The second opening
    // must reuse it, so its counting function must not run.
    int criadas = 1;
    TelaExemplo* segunda = abrirNaoModal(ref, &area, [&] {
        ++criadas;
        return new TelaExemplo(&area);
    });
    EXPECT_EQ(primeira, segunda);
    EXPECT_EQ(criadas, 1);
    EXPECT_EQ(area.subWindowList().size(), 1);
    // Opening again brings the existing screen to the front.
    EXPECT_EQ(area.activeSubWindow(), primeira->janela());

    // Closed by its own window frame: freed, the reference empties.
    primeira->janela()->close();
    // Closing only schedules the deletion, which waits for an event loop that this test does not
    // run. Sending the event by hand frees the screen, and the QPointer then turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ref.isNull());
    EXPECT_TRUE(area.subWindowList().isEmpty());

    TelaExemplo* nova = abrirNaoModal(ref, &area, [&] {
        ++criadas;
        return new TelaExemplo(&area);
    });
    // The one real creation since the count began: 1 + 1.
    EXPECT_EQ(criadas, 2);
    EXPECT_TRUE(nova->findChild<QLineEdit*>(QStringLiteral("edtA"))->text().isEmpty());

    // Closed from inside (its Sair calls close()): the child window goes too.
    QPointer<QMdiSubWindow> janela = nova->janela();
    // Closes the screen and not its child window, the reverse of the case above; both must be gone
    // afterwards.
    nova->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ref.isNull());
    EXPECT_TRUE(janela.isNull());
}

TEST_F(BaseTelas, EmailDaTelaNaoModalRecusaServidorVazio) {
    TelaExemplo t;
    EXPECT_EQ(t.EnviarMail.porta, 25);
    EXPECT_EQ(t.EnviarMail.seguranca, SegurancaSmtp::Nenhuma);
    // Sender, recipient and subject are filled in, so the missing server is what is left to
    // refuse.
    MensagemEmail m;
    m.remetente = QStringLiteral("a@b.com.br");
    m.para = {QStringLiteral("c@d.com.br")};
    m.assunto = QStringLiteral("Boleto");
    const ResultadoEnvio r = t.enviarMail(m);
    EXPECT_FALSE(r.ok) << "no fallback to a server on this machine";
    EXPECT_TRUE(r.erro.contains(QStringLiteral("não informado")));
}

TEST_F(BaseTelas, NaoModalSemF3NemF12) {
    LancadorTeste lancador;
    QMdiArea area;
    area.resize(1300, 900);
    // The screen lives inside the area, so it is the area's window that must be active for the
    // keys to arrive.
    mostrarAtivo(&area);
    QPointer<TelaExemplo> ref;
    abrirNaoModal(ref, &area, [&] { return new TelaExemplo(&area); });
    QLineEdit* e = ref->findChild<QLineEdit*>(QStringLiteral("edtA"));
    e->setFocus();
    QTest::keyClick(e, Qt::Key_F3);
    QTest::keyClick(e, Qt::Key_F12);
    EXPECT_TRUE(lancador.iniciados.isEmpty());
    // In a dialog, F12 without a configuration gives a message; here even that must not appear.
    EXPECT_TRUE(msg->dialogos.isEmpty());
    // Enter still moves on, and the highlight works inside the work area.
    QTest::keyClick(e, Qt::Key_Return);
    QLineEdit* b = ref->findChild<QLineEdit*>(QStringLiteral("edtB"));
    EXPECT_TRUE(b->hasFocus());
    EXPECT_EQ(fundo(b), QColor(Qt::yellow));
    EXPECT_EQ(fundo(e), QColor(Qt::white));
}

TEST_F(BaseTelas, DialogoLiberadoEReferenciaVaziaMesmoComErro) {
    // Fails at the moment of showing, when the dialog already exists and the reference already
    // points to it.
    struct DialogoComErro : TfrmModelo {
        int exec() override { throw std::runtime_error("erro ao mostrar"); }
    };
    QPointer<DialogoComErro> ref;
    // A second pointer to the same dialog. The reference could be emptied without freeing
    // anything, but this one turns null only when the object is destroyed.
    QPointer<DialogoComErro> criado;
    EXPECT_THROW(abrirDialogo(ref, [&] { return criado = new DialogoComErro; }), std::runtime_error);
    EXPECT_TRUE(ref.isNull());
    EXPECT_TRUE(criado.isNull()) << "freed";

    // The normal road: shown modally, then freed.
    QPointer<DialogoExemplo> normal;
    QPointer<DialogoExemplo> visto;
    // Must be registered before the dialog opens, because abrirDialogo does not return until it is
    // closed. The click on Sair inside is what ends it.
    quandoAbrir<TfrmModelo>([&](TfrmModelo* t) {
        // Valid because the only dialog opened here is a DialogoExemplo.
        auto* d = static_cast<DialogoExemplo*>(t);
        visto = d;
        EXPECT_EQ(normal.data(), d) << "kept in its reference while shown";
        EXPECT_TRUE(d->isModal());
        clicar(d->sair);
    });
    abrirDialogo(normal, [] { return new DialogoExemplo; });
    EXPECT_TRUE(normal.isNull());
    EXPECT_TRUE(visto.isNull());
}

class BaseTelasBanco : public TesteComBanco {};

TEST_F(BaseTelasBanco, ConsultasFechadasAoFechar) {
    DialogoExemplo d;
    Consulta propria;
    // The screen knows its own qryEu and qryRotina; a query from outside must be registered to be
    // closed with them.
    d.registrarConsulta(&propria);
    d.qryEu.definirSql(QStringLiteral("SELECT 1"));
    d.qryEu.exigir();
    d.qryRotina.definirSql(QStringLiteral("SELECT 2"));
    d.qryRotina.exigir();
    propria.definirSql(QStringLiteral("SELECT 3"));
    propria.exigir();
    d.show();
    // Shows that the query was open before, or the checks after the closing would prove nothing.
    ASSERT_TRUE(d.qryEu.q().isActive());
    d.close();
    EXPECT_FALSE(d.qryEu.q().isActive());
    EXPECT_FALSE(d.qryRotina.q().isActive());
    EXPECT_FALSE(propria.q().isActive());

    TelaExemplo t;
    t.qryEu.definirSql(QStringLiteral("SELECT 1"));
    t.qryEu.exigir();
    // This screen is a local variable, and deletion on close would free memory that was never
    // allocated with new.
    t.setAttribute(Qt::WA_DeleteOnClose, false);
    t.show();
    t.close();
    EXPECT_FALSE(t.qryEu.q().isActive());
}

TEST_F(BaseTelasBanco, CodigoMoedaPorTipo) {
    // Leaves just the two rows inserted below, so each type has one possible answer.
    executarSql(QStringLiteral("DELETE FROM cadmoeda"));
    executarSql(QStringLiteral("INSERT INTO cadmoeda (codmoeda, moeda, tipo) VALUES (3, 'DINHEIRO', 'D'), (7, 'BOLETO', 'DS')"));
    DialogoExemplo d;
    EXPECT_EQ(d.CodigoMoedaPorTipo(QStringLiteral("DS")), QStringLiteral("7"));
    // A type without a row gives an empty text, not an error.
    EXPECT_EQ(d.CodigoMoedaPorTipo(QStringLiteral("CH")), QString());
    // The quotes must reach the server as part of the value. Pasted into the SQL, the condition
    // would be true for both rows and a code would come back.
    EXPECT_EQ(d.CodigoMoedaPorTipo(QStringLiteral("D' OR '1'='1")), QString());
}

TEST_F(BaseTelas, F7ChamaAConsultaDeProdutosDaTelaComoDono) {
    QList<QWidget*> donos;
    // Puts a recorder in place of the opener and keeps the earlier one, which the call returns.
    const AbridorConsultaProdutos anterior =
        definirAbridorConsultaProdutos([&](QWidget* dono) { donos.append(dono); });
    DialogoExemplo d;
    mostrarAtivo(&d);
    d.campo("edtA")->setFocus();
    QTest::keyClick(d.campo("edtA"), Qt::Key_F7);
    ASSERT_EQ(donos.size(), 1);
    // The owner is the screen, not the field that had the focus; for the non-modal one below it is
    // likewise the screen, not its child window or the area.
    EXPECT_EQ(donos[0], &d);

    // From a non-modal screen too.
    QMdiArea area;
    area.resize(1300, 900);
    mostrarAtivo(&area);
    QPointer<TelaExemplo> ref;
    abrirNaoModal(ref, &area, [&] { return new TelaExemplo(&area); });
    QLineEdit* e = ref->findChild<QLineEdit*>(QStringLiteral("edtA"));
    e->setFocus();
    QTest::keyClick(e, Qt::Key_F7);
    ASSERT_EQ(donos.size(), 2);
    EXPECT_EQ(donos[1], ref.data());
    // The opener outlives the test, while the recorder refers to the local list, so the earlier
    // one is put back.
    definirAbridorConsultaProdutos(anterior);
}
