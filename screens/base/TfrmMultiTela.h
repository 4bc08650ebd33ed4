#pragma once
// TfrmMultiTela: the base of the non-modal screens that live side by side in
// the main window's work area (a QMdiArea) as child windows. It gives the
// screen Panel2 and the scratch query qryEu, the program-wide formats, the
// focused-field highlight, Enter to the next field, Esc to "Sair [ESC]" and
// F7 (product lookup); it places the screen when shown (centred across the
// work area, at its top, as tall as it) and frees itself when closed, which
// empties the QPointer that references it.
#include "core/BancoDados.h"
#include "mail/SmtpClient.h"
#include "screens/base/ComportamentoTela.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

class QFrame;
class QKeyEvent;
class QMdiArea;
class QMdiSubWindow;

namespace telvara {


class TfrmMultiTela : public QWidget {
    Q_OBJECT
public:
    explicit TfrmMultiTela(QWidget* dono = nullptr);
    ~TfrmMultiTela() override;

    QFrame* Panel2 = nullptr;
    // Button pictures by index (ImagensHot 16x16, Imagens 32x32).
    static QIcon ImagensHot(int indice) { return imagemBotao(indice); }
    static QIcon Imagens(int indice) { return imagemBotao(indice); }
    Consulta qryEu;
    // Outgoing mail of the descendants (the receivables desk sends boletos):
    // port 25, no TLS; the descendant fills server, account and message from
    // the parameters table before sending.
    ConfiguracaoSmtp EnviarMail{.servidor = {}, .porta = 25, .seguranca = SegurancaSmtp::Nenhuma};
    // Sends with EnviarMail; an empty server is refused (never "localhost").
    ResultadoEnvio enviarMail(const MensagemEmail& mensagem) const;

    // Values of the text printouts of the non-modal screens (apart from the dialogs').
    static inline int LinhaImpressao = 0;
    static inline QString LinhaTracos;
    static inline QString LinhaTracosLonga;

    bool EnterProximoCampo = true;

    // F7 and Esc; a descendant's FormKeyDown calls this one first. No F3, no F12 here.
    virtual bool FormKeyDown(QKeyEvent* e);
    // Placement in the work area (also run when shown).
    void FormShow();
    void FormClose();

    // The placement: left = (area width - screen width) div 2, top 0, full height.
    static QRect posicaoNaArea(const QSize& area, int largura);

    // Puts the screen in the work area as a child window that frees itself on close.
    QMdiSubWindow* colocarEm(QMdiArea* area);
    QMdiSubWindow* janela() const;

    // Helpers of the non-modal screens.
    static QString SomenteNumeros(const QString& texto);
    static QString VirgulaParaPonto(const QString& texto);
    static QString RemoverPontos(const QString& texto);
    static QString RemoverAcentos(const QString& texto); // the reduced table
    static bool ConectadoInternet();
    static bool EhNumero(const QVariant& valor);
    void FormatarValores();
    void RealcarCampoAtivo();
    void FecharConsultas();
    void registrarConsulta(Consulta* c);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    ConsultasDaTela consultas_{&qryEu};
    bool fechando_ = false;
    bool dicas_ = false;
};

} // namespace telvara
