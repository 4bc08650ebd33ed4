#include "boleto/Simbolos.h"

#include <QPainter>
#include <memory>
#include <zint.h>

namespace telvara::boleto {

namespace {

struct ApagaSimbolo {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

Simbolo gerar(int simbologia, const QByteArray& dados, int opcao1) {
    Simbolo r;
    if (dados.isEmpty()) {
        r.erro = QStringLiteral("Nada a codificar.");
        return r;
    }
    std::unique_ptr<zint_symbol, ApagaSimbolo> s(ZBarcode_Create());
    if (!s) {
        r.erro = QStringLiteral("Sem memória para desenhar o código.");
        return r;
    }
    s->symbology = simbologia;
    s->show_hrt = 0;
    s->scale = 1.0f;
    if (opcao1 > 0) s->option_1 = opcao1;
    const int rc = ZBarcode_Encode_and_Buffer_Vector(
        s.get(), reinterpret_cast<const unsigned char*>(dados.constData()), dados.size(), 0);
    if (rc >= ZINT_ERROR || !s->vector) {
        r.erro = QStringLiteral("Código não pôde ser desenhado: %1").arg(QString::fromLatin1(s->errtxt));
        return r;
    }
    // The vector's units are a fixed multiple of the module: keep modules.
    const double k = s->vector->width > 0 ? double(s->width) / s->vector->width : 1.0;
    r.tamanho = QSizeF(s->vector->width * k, s->vector->height * k);
    for (const zint_vector_rect* q = s->vector->rectangles; q; q = q->next)
        if (q->colour == -1) r.modulos.append(QRectF(q->x * k, q->y * k, q->width * k, q->height * k));
    if (r.modulos.isEmpty()) r.erro = QStringLiteral("Código sem barras.");
    return r;
}

} // namespace

Simbolo barrasIntercalado2de5(const QString& digitos) {
    for (QChar c : digitos)
        if (c < u'0' || c > u'9') {
            Simbolo r;
            r.erro = QStringLiteral("O código de barras deve ter só dígitos.");
            return r;
        }
    if (digitos.size() % 2 != 0) {
        Simbolo r;
        r.erro = QStringLiteral("O código de barras deve ter um número par de dígitos.");
        return r;
    }
    return gerar(BARCODE_C25INTER, digitos.toLatin1(), 0);
}

Simbolo qrCode(const QString& texto) {
    return gerar(BARCODE_QRCODE, texto.toUtf8(), 2 /* M */);
}

void desenharSimbolo(QPainter& p, const Simbolo& s, const QRectF& destino, bool manterProporcao) {
    if (!s.valido() || s.tamanho.isEmpty() || destino.isEmpty()) return;
    double ex = destino.width() / s.tamanho.width();
    double ey = destino.height() / s.tamanho.height();
    QPointF origem = destino.topLeft();
    if (manterProporcao) {
        const double e = std::min(ex, ey);
        origem += QPointF((destino.width() - s.tamanho.width() * e) / 2,
                          (destino.height() - s.tamanho.height() * e) / 2);
        ex = ey = e;
    }
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (const QRectF& m : s.modulos)
        p.drawRect(QRectF(origem.x() + m.x() * ex, origem.y() + m.y() * ey, m.width() * ex,
                          m.height() * ey));
    p.restore();
}

} // namespace telvara::boleto
