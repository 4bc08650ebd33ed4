#pragma once
// The main window: the frame of the application. It owns the start-up steps,
// the session's status bar and the work area where the non-modal screens live.
#include "app/TelasPrincipal.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QPushButton;
class QTabWidget;

namespace telvara {

class TfrmPrincipalChamados : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kPaineis = 14;

    explicit TfrmPrincipalChamados(QWidget* parent = nullptr);
    ~TfrmPrincipalChamados() override;

    // The start-up: module values, first tab, caption, connection,
    // company count. False when the program must end (the message was shown).
    bool iniciar();

    // The status bar's panels.
    QString painel(int i) const;
    void definirPainel(int i, const QString& texto);
    // Panels 2, 3 and 13 from the session.
    void mostrarSessao();
    // The logoff button's caption after a sign-in.
    void definirLogoff(const QString& login);

    QTabWidget* RzPageControl1 = nullptr;
    QMdiArea* Image1 = nullptr; // the work area of the non-modal screens
    QPushButton* btnLogoff = nullptr;
    QPushButton* btnSair = nullptr;

    // The actions of the tabs' buttons (ActionList1), by action name.
    QAction* acao(const QString& nome) const { return acoes_.value(nome); }
    // Runs an action as its button does: the right first (its refusal, and
    // nothing is created), then the screen's opener.
    void executarAcao(const QString& nome);
    // Gives an action its opener (enables its buttons); an empty one disables them.
    void definirAbertura(const QString& nome, AbrirTelaPrincipal abrir);

    // The STATUS dashboard brought forward (created when its reference is
    // empty) at every change of size. Tests may put another in its place.
    static inline std::function<void(TfrmPrincipalChamados*)> trazerPainel;
    void FormResize();

public slots:
    void btnLogoffClick();
    void btnSairClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void construirBotoes();
    QHash<QString, QAction*> acoes_;
    QHash<QString, AbrirTelaPrincipal> aberturas_;

    QList<QLabel*> paineis_;
    bool saindo_ = false;
};

// The one main window of the program (empty before start-up and after the end).
extern QPointer<TfrmPrincipalChamados> frmPrincipalChamados;

} // namespace telvara
