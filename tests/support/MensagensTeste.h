#pragma once
// The test double of the dialogs: records every text shown or asked and
// answers from what the test scripted, in order.
#include "core/Mensagens.h"

#include <QList>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

namespace telvara::teste {

struct Dialogo {
    enum Tipo { Mensagem, Pergunta, Entrada, AbrirArquivo, SalvarArquivo } tipo;
    QString titulo;
    QString texto;
    Icone icone = Icone::Nenhum;
    QString detalhe; // the technical text behind the message's button
};

class MensagensTeste : public Mensagens {
public:
    MensagensTeste();
    ~MensagensTeste() override;

    void mostrar(const QString& titulo, const QString& texto, Icone icone) override;
    void mostrarComDetalhe(const QString& titulo, const QString& texto, const QString& detalhe,
                           Icone icone) override;
    Resposta perguntar(const QString& titulo, const QString& texto, bool comCancelar) override;
    std::optional<QString> pedirTexto(const QString& titulo, const QString& rotulo,
                                      const QString& inicial) override;
    QString abrirArquivo(const QString& titulo, const QString& pasta, const QString& filtro) override;
    QString salvarArquivo(const QString& titulo, const QString& sugestao,
                          const QString& filtro) override;

    // Scripted answers, taken in order; when none is left a question is
    // answered Nao, an input box is cancelled and a file dialog gives "".
    std::deque<Resposta> respostas;
    std::deque<std::optional<QString>> textos;
    std::deque<QString> arquivos;
    // Runs while a message box is up (after it is recorded), as the user
    // would act while it is shown; empty by default.
    std::function<void(const Dialogo&)> aoMostrar;

    QList<Dialogo> dialogos;
    // The texts of the message boxes (not the questions), in order.
    QStringList mensagens() const;
    // The texts of the questions, in order.
    QStringList perguntas() const;
    // The last dialog of any kind; a default one when there was none.
    Dialogo ultimo() const;

private:
    Mensagens* anterior_;
};

} // namespace telvara::teste
