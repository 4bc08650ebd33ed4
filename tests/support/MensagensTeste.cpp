#include "tests/support/MensagensTeste.h"

namespace telvara::teste {

MensagensTeste::MensagensTeste() : anterior_(definirMensagens(this)) {}

MensagensTeste::~MensagensTeste() { definirMensagens(anterior_); }

void MensagensTeste::mostrar(const QString& titulo, const QString& texto, Icone icone) {
    mostrarComDetalhe(titulo, texto, QString(), icone);
}

void MensagensTeste::mostrarComDetalhe(const QString& titulo, const QString& texto, const QString& detalhe,
                                       Icone icone) {
    dialogos.append({Dialogo::Mensagem, titulo, texto, icone, detalhe});
    if (aoMostrar) {
        const Dialogo d = dialogos.last();
        aoMostrar(d);
    }
}

Resposta MensagensTeste::perguntar(const QString& titulo, const QString& texto, bool) {
    dialogos.append({Dialogo::Pergunta, titulo, texto, Icone::Pergunta});
    if (respostas.empty()) return Resposta::Nao;
    const Resposta r = respostas.front();
    respostas.pop_front();
    return r;
}

std::optional<QString> MensagensTeste::pedirTexto(const QString& titulo, const QString& rotulo,
                                                  const QString&) {
    dialogos.append({Dialogo::Entrada, titulo, rotulo, Icone::Nenhum});
    if (textos.empty()) return std::nullopt;
    std::optional<QString> r;
    r.swap(textos.front());
    textos.pop_front();
    return r;
}

QString MensagensTeste::abrirArquivo(const QString& titulo, const QString&, const QString&) {
    dialogos.append({Dialogo::AbrirArquivo, titulo, QString(), Icone::Nenhum});
    if (arquivos.empty()) return {};
    const QString r = arquivos.front();
    arquivos.pop_front();
    return r;
}

QString MensagensTeste::salvarArquivo(const QString& titulo, const QString&, const QString&) {
    dialogos.append({Dialogo::SalvarArquivo, titulo, QString(), Icone::Nenhum});
    if (arquivos.empty()) return {};
    const QString r = arquivos.front();
    arquivos.pop_front();
    return r;
}

QStringList MensagensTeste::mensagens() const {
    QStringList r;
    for (const auto& d : dialogos)
        if (d.tipo == Dialogo::Mensagem) r << d.texto;
    return r;
}

QStringList MensagensTeste::perguntas() const {
    QStringList r;
    for (const auto& d : dialogos)
        if (d.tipo == Dialogo::Pergunta) r << d.texto;
    return r;
}

Dialogo MensagensTeste::ultimo() const {
    if (dialogos.isEmpty()) return {Dialogo::Mensagem, {}, {}, Icone::Nenhum};
    return dialogos.last();
}

} // namespace telvara::teste
