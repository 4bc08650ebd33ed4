#pragma once
// What the program's windows put in place at start-up over the window-less
// defaults of core: the Qt dialogs behind mensagens(), and the closing of
// every window when the program ends (programa::encerrar).
#include "core/Mensagens.h"

namespace telvara {

// The dialogs as the user sees them (QMessageBox, QInputDialog, QFileDialog).
class MensagensQt : public Mensagens {
public:
    void mostrar(const QString& titulo, const QString& texto, Icone icone) override;
    void mostrarComDetalhe(const QString& titulo, const QString& texto, const QString& detalhe,
                           Icone icone) override;
    Resposta perguntar(const QString& titulo, const QString& texto, bool comCancelar) override;
    std::optional<QString> pedirTexto(const QString& titulo, const QString& rotulo,
                                      const QString& inicial) override;
    QString abrirArquivo(const QString& titulo, const QString& pasta, const QString& filtro) override;
    QString salvarArquivo(const QString& titulo, const QString& sugestao,
                          const QString& filtro) override;
};

// Installs MensagensQt as mensagens() and has programa::encerrar close every
// window before the message loop stops. Called once by the program's start.
void instalarInterfaceGrafica();

} // namespace telvara
