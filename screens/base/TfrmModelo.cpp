#include "screens/base/TfrmModelo.h"

#include "core/Auxiliares.h"
#include "core/Configuracao.h"
#include "core/Mensagens.h"
#include "net/BaixarArquivo.h"
#include "screens/base/ComportamentoTela.h"
#include "screens/base/Grade.h"
#include "screens/base/Lancador.h"
#include "screens/base/SuporteRemoto.h"
#include "screens/base/TeclaConsultaProdutos.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QProcess>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace telvara {

TfrmModelo::TfrmModelo(QWidget* dono) : QDialog(dono) {
    // No border icons, a single border; the screen sees keys before its controls.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setSizeGripEnabled(false);

    montarTelaBase(this); // FormCreate
}

TfrmModelo::~TfrmModelo() = default;

bool TfrmModelo::FormKeyDown(QKeyEvent* e) {
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    switch (e->key()) {
    case Qt::Key_F3:
        teclaCalculadora();
        return true;
    case Qt::Key_F7:
        teclaConsultaProdutos();
        return true;
    case Qt::Key_F12:
        teclaSuporteRemoto();
        return true;
    case Qt::Key_Escape:
        clicarSair(this);
        return true; // never the dialog's own reject
    default:
        return false;
    }
}

void TfrmModelo::teclaCalculadora() {
    const QString programa = Configuracao::texto(QStringLiteral("ProgramaCalculadora"));
    if (!ExecutarPrograma(programa))
        mensagens().atencao(QStringLiteral("Não foi possível abrir a calculadora (") + programa +
                                QStringLiteral(")."),
                            Icone::Aviso);
}

void TfrmModelo::teclaConsultaProdutos() { abrirConsultaProdutosPelaTecla(this); }

void TfrmModelo::teclaSuporteRemoto() { SuporteRemoto().executar(); }

void TfrmModelo::FormClose() { FecharConsultas(); }

void TfrmModelo::showEvent(QShowEvent* e) {
    if (!mostrada_) {
        mostrada_ = true;
        // The client area opens 25 pixels taller than designed.
        resize(width(), height() + 25);
        aplicarDicas(this);
    }
    QDialog::showEvent(e);
}

void TfrmModelo::setVisible(bool visivel) {
    // Enter never clicks a button the user did not pick: QDialog would make
    // the first button the default. Only a button made default on purpose
    // answers Enter.
    if (visivel)
        for (QPushButton* b : findChildren<QPushButton*>())
            if (!b->isDefault()) b->setAutoDefault(false);
    QDialog::setVisible(visivel);
}

void TfrmModelo::closeEvent(QCloseEvent* e) {
    FormClose();
    QDialog::closeEvent(e);
}

void TfrmModelo::done(int r) {
    FormClose();
    QDialog::done(r);
}

void TfrmModelo::keyPressEvent(QKeyEvent* e) {
    // Esc reaches here only when FormKeyDown was switched off by a descendant
    // that handles keys itself; the dialog never closes on its own.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// ---- Helpers ----

QString TfrmModelo::SomenteNumeros(const QString& t) { return telvara::SomenteNumeros(t); }
QString TfrmModelo::VirgulaParaPonto(const QString& t) { return telvara::VirgulaParaPonto(t); }
QString TfrmModelo::RemoverPontos(const QString& t) { return telvara::RemoverPontos(t); }
QString TfrmModelo::RemoverAcentos(const QString& t) { return telvara::RemoverAcentos(t); }
QDate TfrmModelo::UltimoDiaDoMes(const QDate& d) { return telvara::UltimoDiaDoMes(d); }
QDateTime TfrmModelo::UltimoDiaDoMes(const QDateTime& d) { return telvara::UltimoDiaDoMes(d); }
QString TfrmModelo::TirarZerosEsquerda(const QString& t) { return telvara::TirarZerosEsquerda(t); }
bool TfrmModelo::ConectadoInternet() { return telvara::ConectadoInternet(); }
bool TfrmModelo::BaixarArquivo(const QString& e, const QString& a) { return telvara::BaixarArquivo(e, a); }
void TfrmModelo::LiberarMemoria() { telvara::LiberarMemoria(); }

QString TfrmModelo::CodigoMoedaPorTipo(const QString& tipo) { return telvara::CodigoMoedaPorTipo(tipo); }

bool TfrmModelo::ExecutarPrograma(const QString& programa, const QString& parametros) {
    return lancador().iniciar(programa, QProcess::splitCommand(parametros));
}

void TfrmModelo::FormatarValores() { formatarModelos(this, FormatoNumero::Valores); }

void TfrmModelo::FormatarValoresSimples() { formatarModelos(this, FormatoNumero::ValoresSimples); }

void TfrmModelo::FecharConsultas() {
    consultas_.fechar();
}

void TfrmModelo::RealcarCampoAtivo() { realcarCampoAtivo(this, focusWidget()); }

void TfrmModelo::registrarConsulta(Consulta* c) {
    consultas_.registrar(c);
}

} // namespace telvara
