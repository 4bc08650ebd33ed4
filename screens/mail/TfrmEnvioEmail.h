#pragma once
// TfrmEnvioEmail ("Envio de E-Mail"): sends a report's PDF (RelatorioArquivoPDF)
// with the company's mail settings of the parameters table, lets the
// administrator change and save those settings, and deletes the PDF on every
// way out of the screen.
#include "screens/mail/RegrasEnvioEmail.h"
#include "screens/base/TfrmModelo.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace telvara {

class EnvioEmSegundoPlano;

class TfrmEnvioEmail : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmEnvioEmail(QWidget* dono = nullptr);
    ~TfrmEnvioEmail() override;

    // Header
    QLineEdit* edPara;
    QLineEdit* edAssunto;
    QTabWidget* PageControl1;
    // "Mensagem"
    QPlainTextEdit* MemoTEXTO;
    // "Anexos"
    QListWidget* ListBox1;
    // "Opções"
    QLineEdit* edtCC;
    QLineEdit* edtBCC;
    QCheckBox* chkConfirmacao;
    QCheckBox* chkTXT;
    QCheckBox* chkHTML;
    QCheckBox* chkThread;
    QComboBox* cbDefaultCharset;
    QComboBox* cbIDECharset;
    // "Servidor de Email "
    QLineEdit* edSMTP;
    QLineEdit* edPOP3;
    QLineEdit* edEMail;
    QLineEdit* edUserName;
    QLineEdit* edPassword;
    QLineEdit* edtPorta;
    QCheckBox* chkTLS;
    QCheckBox* chkSSL;
    QComboBox* ComboBox1;
    QComboBox* cbAutenticacao; // hidden
    QComboBox* cbTipoTLS;      // hidden
    // Bottom bar
    QPushButton* btnAtualizar;
    QPushButton* btnSalvar;
    QPushButton* btnENVIAR;
    QPushButton* btnSair;
    QLabel* lblSituacao;

    // Handlers
    void FormShow();
    void btnENVIARClick();
    void btnSalvarClick();
    void btnAtualizarClick();
    void ComboBox1Change();
    void AplicarProvedorEmail(const QString& item);
    void InserirAnexos1Click();
    void btnSairClick();
    bool FormKeyDown(QKeyEvent* e) override;
    void CarregarConfiguracaoEmail();

    // The sending in a thread, while it runs (tests wait on it).
    EnvioEmSegundoPlano* envioEmAndamento() const { return envio_; }

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void apagarPdf();

    RegrasEnvioEmail::DadosEmpresa empresa_;
    QString sslLido_, tlsLido_;
    bool mostrada_ = false;
    QPointer<EnvioEmSegundoPlano> envio_;
};

} // namespace telvara
