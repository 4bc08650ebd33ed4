#include "app/Inicializacao.h"

#include "app/TLogin.h"
#include "app/TfrmPrincipalChamados.h"
#include "app/core/Programa.h"

#include <QApplication>

namespace telvara {

int executarPrograma(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("Telvara"));
    QApplication::setApplicationDisplayName(QStringLiteral("Telvara"));
    auto* janela = new TfrmPrincipalChamados;
    janela->setAttribute(Qt::WA_DeleteOnClose);
    if (!janela->iniciar()) return 0;
    {
        TLogin login(janela);
        login.exec();
    }
    if (programa::encerramentoPedido()) return 0;
    app.setProperty("telvaraLacoAtivo", true);
    janela->showMaximized();
    return app.exec();
}

} // namespace telvara
