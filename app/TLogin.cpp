#include "app/TLogin.h"

#include "core/Protegido.h"

#include "app/Autenticacao.h"
#include "app/TfrmPrincipalChamados.h"
#include "core/BancoDados.h"
#include "core/Mensagens.h"
#include "core/Programa.h"

#include <QDesktopServices>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

namespace telvara {

namespace {
const char* const kSite = "https://suporte.telvara.com.br";
const char* const kTelefone = "(11) 0000-0000";

// Keeps the typed text in one case as it is typed.
class CaixaFixa : public QObject {
public:
    CaixaFixa(QLineEdit* campo, bool maiusculas) : QObject(campo) {
        QObject::connect(campo, &QLineEdit::textEdited, this, protegido([campo, maiusculas](const QString& t) {
            const QString novo = maiusculas ? t.toUpper() : t.toLower();
            if (novo != t) {
                const int pos = campo->cursorPosition();
                campo->setText(novo);
                campo->setCursorPosition(pos);
            }
        }));
    }
};
} // namespace

TLogin::TLogin(TfrmPrincipalChamados* principal, QWidget* parent)
    : QDialog(parent), principal_(principal) {
    setObjectName(QStringLiteral("Login"));
    setWindowTitle(QStringLiteral("Login do Sistema"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(377, 174);
    setWindowOpacity(220.0 / 255.0);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 128));
    setPalette(pal);

    auto* titulo = new QLabel(QStringLiteral("Login do Sistema\nTelvara"), this);
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    titulo->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: 14pt;"));
    titulo->setGeometry(16, 8, 345, 44);

    auto* lblUsuario = new QLabel(QStringLiteral("Usuário:"), this);
    lblUsuario->setStyleSheet(QStringLiteral("color: white;"));
    lblUsuario->setGeometry(16, 62, 70, 22);
    ValorNome = new QLineEdit(this);
    ValorNome->setObjectName(QStringLiteral("ValorNome"));
    ValorNome->setMaxLength(15);
    QFont f = ValorNome->font();
    f.setBold(true);
    ValorNome->setFont(f);
    ValorNome->setGeometry(90, 60, 180, 24);
    new CaixaFixa(ValorNome, true);

    auto* lblSenha = new QLabel(QStringLiteral("Senha:"), this);
    lblSenha->setStyleSheet(QStringLiteral("color: white;"));
    lblSenha->setGeometry(16, 94, 70, 22);
    ValorSenha = new QLineEdit(this);
    ValorSenha->setObjectName(QStringLiteral("ValorSenha"));
    ValorSenha->setMaxLength(7);
    ValorSenha->setEchoMode(QLineEdit::Password);
    ValorSenha->setGeometry(90, 92, 120, 24);
    new CaixaFixa(ValorSenha, false);

    lblSite_ = new QLabel(QString::fromLatin1(kSite), this);
    lblSite_->setObjectName(QStringLiteral("lblSite"));
    lblSite_->setStyleSheet(QStringLiteral("color: white; font-size: 7pt;"));
    lblSite_->setGeometry(16, 128, 250, 16);
    lblSite_->setCursor(Qt::PointingHandCursor);
    lblSite_->installEventFilter(this);
    auto* tel = new QLabel(QString::fromLatin1(kTelefone), this);
    tel->setStyleSheet(QStringLiteral("color: white; font-size: 7pt;"));
    tel->setGeometry(16, 146, 250, 16);

    // The buttons lie below the visible area: the dialog is driven by keys.
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(90, 200, 80, 25);
    BitBtn2 = new QPushButton(QStringLiteral("Cancelar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(180, 200, 80, 25);
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, protegido(this, &TLogin::BitBtn1Click));
    connect(BitBtn2, &QPushButton::clicked, this, protegido(this, &TLogin::BitBtn2Click));

    setTabOrder(ValorNome, ValorSenha);
    setTabOrder(ValorSenha, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    ValorNome->installEventFilter(this);
    ValorSenha->installEventFilter(this);
}

QString TLogin::SomenteNumeros(const QString& texto) {
    QString r;
    for (const QChar c : texto)
        if (c >= '0' && c <= '9') r += c;
    return r.isEmpty() ? QStringLiteral("00000000000") : r;
}

void TLogin::pintarCampo(QLineEdit* campo, bool ativo) {
    campo->setStyleSheet(ativo ? QStringLiteral("background-color: yellow;")
                               : QStringLiteral("background-color: white;"));
}

void TLogin::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    ValorNome->setFocus();
}

void TLogin::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        BitBtn2Click();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TLogin::eventFilter(QObject* o, QEvent* e) {
    if (o == lblSite_) {
        if (e->type() == QEvent::Enter)
            lblSite_->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline; font-size: 7pt;"));
        else if (e->type() == QEvent::Leave)
            lblSite_->setStyleSheet(QStringLiteral("color: white; font-size: 7pt;"));
        else if (e->type() == QEvent::MouseButtonRelease)
            QDesktopServices::openUrl(QUrl(QString::fromLatin1(kSite)));
        return false;
    }
    auto* campo = qobject_cast<QLineEdit*>(o);
    if (campo && e->type() == QEvent::FocusIn) pintarCampo(campo, true);
    if (campo && e->type() == QEvent::FocusOut) {
        pintarCampo(campo, false);
        // Leaving the password clicks "OK" (Enter, Tab or a click elsewhere).
        if (campo == ValorSenha && isVisible() && result() == 0) BitBtn1Click();
    }
    if (campo && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            BitBtn2Click();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TLogin::BitBtn1Click() {
    if (verificando_) return; // the focus leaving the password must not check twice
    verificando_ = true;
    struct Fim { bool& f; ~Fim() { f = false; } } fim{verificando_};

    std::optional<UsuarioEncontrado> u;
    try {
        u = autenticarUsuario(ValorNome->text(), ValorSenha->text());
    } catch (const ErroBanco& e) {
        avisarErro(e);
        return;
    }
    if (!u) {
        mensagens().mostrar(QStringLiteral("Informação"), QStringLiteral("Senha ou login errado."), Icone::Aviso);
        ValorSenha->clear();
        ValorNome->setFocus();
        return;
    }
    try {
        abrirSessao(*u);
    } catch (const ErroBanco& e) {
        avisarErro(e);
        return;
    }
    if (principal_) principal_->mostrarSessao();
    if (usuarioBloqueado(*u)) {
        mensagens().mostrar(QStringLiteral("Login não autorizado"),
                            QStringLiteral("Você está cadastrado no sistema, mas, não\n"
                                           "possui autorização para usá-lo neste momento. \n\n"
                                           "Consulte o administrador do sistema."),
                            Icone::Erro);
        // Asked first, so that the main window's closing ends with the refusal's status.
        programa::encerrar(programa::SaidaFalha);
        if (principal_) principal_->close();
        reject();
        return;
    }
    if (principal_) principal_->definirLogoff(u->login);
    accept();
}

void TLogin::BitBtn2Click() {
    BancoDados::desconectar();
    programa::encerrar();
    reject();
}

} // namespace telvara
