#pragma once
// The sign-in dialog, at start-up and at every logoff.
#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

namespace telvara {

class TfrmPrincipalChamados;

class TLogin : public QDialog {
    Q_OBJECT
public:
    explicit TLogin(TfrmPrincipalChamados* principal, QWidget* parent = nullptr);

    // The dialog's own copy of the helper: the digits of a text, or eleven zeros.
    static QString SomenteNumeros(const QString& texto);

    QLineEdit* ValorNome = nullptr;
    QLineEdit* ValorSenha = nullptr;
    QPushButton* BitBtn1 = nullptr; // "OK"
    QPushButton* BitBtn2 = nullptr; // "Cancelar"

public slots:
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void pintarCampo(QLineEdit* campo, bool ativo);

    QPointer<TfrmPrincipalChamados> principal_;
    QLabel* lblSite_ = nullptr;
    bool verificando_ = false;
};

} // namespace telvara
