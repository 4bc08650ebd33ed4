#pragma once
// Every message box, question, input box and file dialog of the program goes
// through Mensagens, so that tests can read what was said and script answers.
#include <QString>
#include <QStringList>
#include <optional>

namespace telvara {

enum class Icone { Nenhum, Informacao, Aviso, Erro, Pergunta };
enum class Resposta { Sim, Nao, Cancelar, Ok };

class Mensagens {
public:
    virtual ~Mensagens() = default;

    // A message box with an OK button.
    virtual void mostrar(const QString& titulo, const QString& texto, Icone icone) = 0;
    // A message box whose technical detail (a server's text) stays behind a
    // button; the text alone must make sense to the user.
    virtual void mostrarComDetalhe(const QString& titulo, const QString& texto, const QString& detalhe,
                                   Icone icone) {
        (void)detalhe;
        mostrar(titulo, texto, icone);
    }
    // A question: Sim/Nao, or Sim/Nao/Cancelar when comCancelar is set.
    virtual Resposta perguntar(const QString& titulo, const QString& texto,
                               bool comCancelar = false) = 0;
    // A simple input box; nullopt when the user cancels.
    virtual std::optional<QString> pedirTexto(const QString& titulo, const QString& rotulo,
                                              const QString& inicial = {}) = 0;
    // File dialogs; an empty text when the user cancels.
    virtual QString abrirArquivo(const QString& titulo, const QString& pasta,
                                 const QString& filtro) = 0;
    virtual QString salvarArquivo(const QString& titulo, const QString& sugestao,
                                  const QString& filtro) = 0;

    // Shorthands for the captions the program uses most.
    void atencao(const QString& texto, Icone icone = Icone::Aviso) {
        mostrar(QStringLiteral("Atenção"), texto, icone);
    }
    bool confirmar(const QString& texto) {
        return perguntar(QStringLiteral("Atenção"), texto) == Resposta::Sim;
    }
};

// The dialogs of a program without windows (the command-line tools, or before
// the program put its own in place): messages go to the standard error, every
// question gets the careful answer (Nao, or Cancelar when it may be given),
// input boxes and file dialogs are cancelled. The program's windows install
// the Qt dialogs at start-up (screens/base/InterfaceGrafica.h).
class MensagensSemJanela : public Mensagens {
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

// The one instance the program talks to; MensagensSemJanela unless replaced.
Mensagens& mensagens();
// Replaces the instance (start-up, tests); returns the previous one; nullptr
// puts MensagensSemJanela back. Ownership stays with the caller.
Mensagens* definirMensagens(Mensagens* nova);

} // namespace telvara
