#include "app/Inicializacao.h"

#include "app/TLogin.h"
#include "app/TfrmPrincipalChamados.h"
#include "core/Programa.h"
#include "screens/base/InterfaceGrafica.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>

namespace telvara {

void prepararAplicacao() {
    // The application's title. No display name: the platform would append it
    // to every window's title.
    QApplication::setApplicationName(QStringLiteral("Telvara"));
}

int executarPrograma(QApplication& app) {
    prepararAplicacao();
    instalarInterfaceGrafica();
    return iniciarPrograma(app);
}

int iniciarPrograma(QApplication& app) {
    QPointer<TfrmPrincipalChamados> janela = new TfrmPrincipalChamados;
    janela->setAttribute(Qt::WA_DeleteOnClose);
    const auto terminar = [&janela] {
        delete janela.data();
        return programa::statusEncerramento();
    };
    if (!janela->iniciar()) return terminar();
    {
        TLogin login(janela);
        login.exec();
    }
    if (programa::encerramentoPedido()) return terminar();
    app.setProperty("telvaraLacoAtivo", true);
    // Without a window manager (a bare X server) maximising does nothing:
    // take the screen's working area first.
    if (QScreen* tela = QGuiApplication::primaryScreen()) janela->setGeometry(tela->availableGeometry());
    janela->showMaximized();
    return app.exec();
}

} // namespace telvara
