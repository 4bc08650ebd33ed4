#include "printing/Cupom.h"

#include "core/Sessao.h"

#include <algorithm>

namespace telvara::cupom {

namespace {
int largura() { return std::max(0, estadoPrincipal().LarguraImpressao); }
} // namespace

QString linhaSeparadora() { return QString(largura(), u'-'); }

QString linhaEmBranco() { return QString(largura(), u' '); }

int calcularEspacosCentralizar(const QString& texto) {
    // Whole-number division truncates toward zero, as trunc(L/2 - n/2) does.
    const int espacos = std::max(0, (largura() - int(texto.size())) / 2);
    estadoPrincipal().EspacosCentralizar = espacos;
    return espacos;
}

QString linhaCentralizada(const QString& texto) {
    return QString(calcularEspacosCentralizar(texto), u' ') + texto;
}

QString linhaRotuloValor(const QString& rotulo, const QString& valor) {
    const int pontos = std::max(0, largura() - int(rotulo.size()) - int(valor.size()));
    return rotulo + QString(pontos, u'.') + valor;
}

} // namespace telvara::cupom
