#pragma once
// The main window: the frame of the application. It owns the start-up steps,
// the session's status bar and the work area where the non-modal screens live.
#include <QMainWindow>
#include <QPointer>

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

    // Start-up steps 3 to 12: module values, first tab, caption, connection,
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

public slots:
    void btnLogoffClick();
    void btnSairClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QList<QLabel*> paineis_;
    bool saindo_ = false;
};

// The one main window of the program (empty before start-up and after the end).
extern QPointer<TfrmPrincipalChamados> frmPrincipalChamados;

} // namespace telvara
