#include "screens/base/TfrmMultiTela.h"

#include "core/Auxiliares.h"
#include "screens/base/ComportamentoTela.h"
#include "screens/base/Grade.h"
#include "screens/base/TeclaConsultaProdutos.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QVBoxLayout>

namespace telvara {

TfrmMultiTela::TfrmMultiTela(QWidget* dono) : QWidget(dono) {
    setAttribute(Qt::WA_DeleteOnClose);
    montarTelaBase(this); // FormCreate
}

TfrmMultiTela::~TfrmMultiTela() = default;

bool TfrmMultiTela::FormKeyDown(QKeyEvent* e) {
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    if (e->key() == Qt::Key_F7) {
        abrirConsultaProdutosPelaTecla(this);
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        // Never on to the main window, whose Esc asks to leave the program.
        clicarSair(this);
        return true;
    }
    return false;
}

QRect TfrmMultiTela::posicaoNaArea(const QSize& area, int largura) {
    // Whole-number division that drops the fraction (towards zero).
    return QRect((area.width() - largura) / 2, 0, largura, area.height());
}

QMdiSubWindow* TfrmMultiTela::janela() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

QMdiSubWindow* TfrmMultiTela::colocarEm(QMdiArea* area) {
    if (!area) return nullptr;
    if (QMdiSubWindow* j = janela()) return j;
    const int largura = width();
    QMdiSubWindow* j = area->addSubWindow(this, Qt::SubWindow | Qt::CustomizeWindowHint |
                                                    Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    j->setAttribute(Qt::WA_DeleteOnClose);
    j->setObjectName(objectName() + QStringLiteral("_janela"));
    // The child window is the screen's designed width plus its frame; the
    // frame comes from the style, since the window has not been laid out yet.
    const int moldura = j->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, j);
    j->resize(largura + 2 * moldura, j->height());
    return j;
}

void TfrmMultiTela::FormShow() {
    QMdiSubWindow* j = janela();
    if (!j || !j->mdiArea()) return;
    const QSize area = j->mdiArea()->viewport()->size();
    j->setGeometry(posicaoNaArea(area, j->width()));
}

void TfrmMultiTela::showEvent(QShowEvent* e) {
    if (!dicas_) {
        dicas_ = true;
        aplicarDicas(this);
    }
    QWidget::showEvent(e);
    FormShow();
}

void TfrmMultiTela::FormClose() { FecharConsultas(); }

void TfrmMultiTela::closeEvent(QCloseEvent* e) {
    FormClose();
    QWidget::closeEvent(e);
    // Closed from inside (its "Sair"), the child window goes with it.
    if (QMdiSubWindow* j = janela(); j && !fechando_) {
        fechando_ = true;
        j->close();
    }
}

QString TfrmMultiTela::SomenteNumeros(const QString& t) { return telvara::SomenteNumeros(t); }
QString TfrmMultiTela::VirgulaParaPonto(const QString& t) { return telvara::VirgulaParaPonto(t); }
QString TfrmMultiTela::RemoverPontos(const QString& t) { return telvara::RemoverPontos(t); }
QString TfrmMultiTela::RemoverAcentos(const QString& t) { return telvara::RemoverAcentosReduzido(t); }
bool TfrmMultiTela::ConectadoInternet() { return telvara::ConectadoInternet(); }
bool TfrmMultiTela::EhNumero(const QVariant& v) { return telvara::EhNumero(v); }

ResultadoEnvio TfrmMultiTela::enviarMail(const MensagemEmail& mensagem) const {
    if (EnviarMail.servidor.trimmed().isEmpty())
        return {false, QStringLiteral("Servidor de e-mail (SMTP) não informado nos parâmetros.")};
    return SmtpClient(EnviarMail).enviar(mensagem);
}

void TfrmMultiTela::FormatarValores() { formatarModelos(this, FormatoNumero::Valores); }

void TfrmMultiTela::RealcarCampoAtivo() { realcarCampoAtivo(this, focusWidget()); }

void TfrmMultiTela::FecharConsultas() {
    consultas_.fechar();
}

void TfrmMultiTela::registrarConsulta(Consulta* c) {
    consultas_.registrar(c);
}

} // namespace telvara
