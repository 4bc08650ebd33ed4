#include "app/Inicializacao.h"

#include "app/TLogin.h"
#include "app/TfrmPrincipalChamados.h"
#include "core/Programa.h"
#include "screens/base/InterfaceGrafica.h"

#include <QApplication>
#include <QScreen>

namespace telvara {

int executarPrograma(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("Telvara"));
    QApplication::setApplicationDisplayName(QStringLiteral("Telvara"));
    instalarInterfaceGrafica();
    auto* janela = new TfrmPrincipalChamados;
    janela->setAttribute(Qt::WA_DeleteOnClose);
    if (!janela->iniciar()) return 0;
    {
        TLogin login(janela);
        login.exec();
    }
    if (programa::encerramentoPedido()) return 0;
    app.setProperty("telvaraLacoAtivo", true);
    // Without a window manager (a bare X server) maximising does nothing:
    // take the screen's working area first.
    if (QScreen* tela = QGuiApplication::primaryScreen()) janela->setGeometry(tela->availableGeometry());
    janela->showMaximized();
    return app.exec();
}

} // namespace telvara
