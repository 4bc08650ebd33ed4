/*
 * Keeps the pointer behind mensagens() and the windowless object it starts with, which writes
 * messages to the standard error and answers without waiting for a user. The pointer owns nothing,
 * so a replacement must stay alive until another takes its place.
 */
#include "core/Mensagens.h"

#include <cstdio>

namespace telvara {

namespace {
MensagensSemJanela padrao;
Mensagens* atual = &padrao;

void escrever(const QString& titulo, const QString& texto) {
    std::fprintf(stderr, "%s: %s\n", titulo.toLocal8Bit().constData(), texto.toLocal8Bit().constData());
}
} // namespace

Mensagens& mensagens() { return *atual; }

Mensagens* definirMensagens(Mensagens* nova) {
    Mensagens* anterior = atual;
    // Null selects padrao, so atual is never null and mensagens() can dereference it without a
    // check.
    atual = nova ? nova : &padrao;
    return anterior;
}

void MensagensSemJanela::mostrar(const QString& titulo, const QString& texto, Icone) {
    escrever(titulo, texto);
}

void MensagensSemJanela::mostrarComDetalhe(const QString& titulo, const QString& texto, const QString& detalhe,
                                           Icone) {
    // The detail goes in brackets after the text, since there is no button here to hide it behind.
    escrever(titulo, detalhe.isEmpty() ? texto : texto + QStringLiteral(" (") + detalhe + QStringLiteral(")"));
}

Resposta MensagensSemJanela::perguntar(const QString& titulo, const QString& texto, bool comCancelar) {
    escrever(titulo, texto);
    return comCancelar ? Resposta::Cancelar : Resposta::Nao;
}

std::optional<QString> MensagensSemJanela::pedirTexto(const QString&, const QString&, const QString&) {
    return std::nullopt;
}

QString MensagensSemJanela::abrirArquivo(const QString&, const QString&, const QString&) { return {}; }

QString MensagensSemJanela::salvarArquivo(const QString&, const QString&, const QString&) { return {}; }

} // namespace telvara
