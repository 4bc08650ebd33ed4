/*
 * Draws the printed parts of a boleto and its invoice on a DesenhoBanda, taking the contents from
 * a DadosBoleto. Positions are in millimetres and text sizes in points. The stacked parts take the
 * y of their top and return the height they used, so a caller places the next one by adding the
 * result to y; the detailed invoice's heading, item and totals start at the top of the band they
 * are given. The slip and the full receipt share the same helpers, told apart by a compact flag
 * and a prefix on the element names. No state is kept between calls, but the heights announced by
 * alturaFicha and alturaComprovanteEntrega must agree with what is drawn.
 */
#include "boleto/DesenhoBoleto.h"

#include "boleto/CodigoBarras.h"
#include "brasil/Extenso.h"
#include "core/Auxiliares.h"

#include <algorithm>
#include <limits>

namespace telvara::boleto::desenho {

namespace {

// Amounts travel as whole cents and become text only here, so the slip, the receipts and the
// invoice all show an amount in the same form.
QString valor(qint64 centavos) {
    return formatarValor(Dinheiro::deCentavos(centavos));
}

// An invalid date gives an empty text, so its cell is drawn with its label and no value.
QString data(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The check digit is worked out from the bank's number on each call, not read from the data. The
// remainder by 10 keeps it to a single digit: a modulo 11 result of 10 would print as 0.
QString codigoBanco(const DadosBoleto& b) {
    return QStringLiteral("%1-%2").arg(b.numeroBanco, QString::number(modulo11Geral(b.numeroBanco) % 10));
}

// The sizes are tied to the cell heights: 8 points for values in cells 8 mm high, 7 points in the
// 7 mm ones, with 5.5 point labels above. A larger value font needs taller cells, or value and
// label meet.
const FonteBanda rotulo{5.5, false, false, {}};
const FonteBanda campo{8, true, false, {}};
const FonteBanda campoCompacto{7, true, false, {}};
constexpr auto Esq = AlinhamentoBanda::Esquerda;
constexpr auto Dir = AlinhamentoBanda::Direita;
constexpr auto Centro = AlinhamentoBanda::Centro;
// The smallest a text of the boleto is made to fit its box.
constexpr double MinimoPontos = 5;
// The delivery receipt's address box: two lines.
constexpr double AlturaEnderecoEntrega = 11;

// A labelled cell: its box, the small label on top and the value at the foot.
void celula(DesenhoBanda& d, double x, double y, double w, double h, const QString& titulo, const QString& texto,
            const QString& nome, AlinhamentoBanda alinhar = Esq, const FonteBanda& fonte = campo) {
    d.caixa(QRectF(x, y, w, h), 0.15);
    d.texto(QRectF(x + 0.8, y + 0.3, w - 1.6, 2.5), titulo, rotulo);
    // The value's box is as high as one line of its font: 8 points give 3.8 mm. In a cell 8 mm
    // high it then starts 3.8 mm down, 1 mm below the label, which ends at 2.8 mm.
    const double alto = fonte.pontos * 0.475;
    d.textoAjustado(QRectF(x + 0.8, y + h - alto - 0.4, w - 1.6, alto), texto, fonte, MinimoPontos, alinhar, nome);
}

// The payer as it fits the width at the smallest size: whole when it can be,
// otherwise the name cut short and the CPF or CNPJ kept whole.
QString pagadorQueCabe(const DesenhoBanda& d, const DadosBoleto& b, FonteBanda f, double largura) {
    // The font is a copy, so measuring at the smallest size leaves the caller's font alone. The
    // caller still passes its normal font to the drawing call, which shrinks the text only as far
    // as needed.
    f.pontos = MinimoPontos;
    // For a width of 108.4 mm the whole payer stays when it measures up to about 106.2 mm. Past
    // that the name gets about 105.1 mm less the document's width; the margins absorb small
    // differences between measuring and drawing. Without a document there is nothing to protect,
    // so the text is returned as it is, even when too wide.
    if (b.documentoPagador.isEmpty() || d.larguraTexto(b.pagador, f) <= largura * 0.98) return b.pagador;
    const QString documento = QStringLiteral(" - ") + b.documentoPagador;
    return d.cortarTexto(b.nomePagador, f, largura * 0.97 - d.larguraTexto(documento, f)) + documento;
}

// The instructions in their box, each on a line of its own (wrapped when
// long): smaller down to the boleto's smallest size when they do not fit,
// then every line longer than some length cut there (the longest length that
// fits), so that the short ones (interest, fine, the payment limit) always
// stay whole.
void instrucoesNaCaixa(DesenhoBanda& d, const QRectF& r, const QStringList& linhas, FonteBanda fonte,
                       const QString& nome) {
    // Only 98.5% of the height counts as room, so a text that just fits when measured is not
    // clipped when drawn.
    const double cabe = r.height() * 0.985;
    // The font is captured by reference: once its size is changed below, this measures at the
    // reduced size. Capturing a copy would make the search for the cut use the original, larger
    // size.
    auto altura = [&](const QString& t) { return d.alturaMemo(t, fonte, r.width()); };
    QString texto = linhas.join(u'\n');
    fonte.pontos = d.pontosQueCabem(texto, fonte, MinimoPontos, r.size());
    if (altura(texto) > cabe) {
        // Each line cut at a word before `n` characters, with "...".
        auto limitadas = [&](qsizetype n) {
            QStringList r;
            for (const QString& l : linhas) {
                // A line within the limit goes in untouched, without dots. This is what keeps the
                // short lines whole while the long ones are cut.
                if (l.size() <= n) {
                    r << l;
                    continue;
                }
                QString t = l.left(n);
                const qsizetype espaco = t.lastIndexOf(u' ');
                // With n = 20, "Cobrar juros de mora de 2%" is first cut to "Cobrar juros de
                // mora"; its last space is at 15, past the half, so the result is "Cobrar juros
                // de...". When the last space is in the first half, or there is none (-1), the cut
                // stays in mid-word, so that one long word does not cost most of the line. The
                // dots come on top of the n characters.
                if (espaco > n / 2) t.truncate(espaco);
                r << t.trimmed() + QStringLiteral("...");
            }
            return r.join(u'\n');
        };
        qsizetype sim = 0, nao = 0;
        // The upper bound starts at the longest line's length, where nothing would be cut: that is
        // the whole text, already known not to fit.
        for (const QString& l : linhas) nao = std::max(nao, l.size());
        // Binary search: `sim` is the longest limit found to fit and `nao` the shortest found not
        // to. With a longest line of 100 it tries 50; if that fits, 75; if that does not, 62; and
        // it stops when the two are neighbours. Each try measures the whole text again, so halving
        // keeps the number of measurements small.
        while (nao - sim > 1) {
            const qsizetype meio = (sim + nao) / 2;
            if (altura(limitadas(meio)) <= cabe) sim = meio;
            else nao = meio;
        }
        // `sim` still at 0 means that no limit tried would fit, for instance when there are too
        // many lines for the box; the box is then left empty.
        texto = sim > 0 ? limitadas(sim) : QString();
    }
    // The size already chosen is also passed as the minimum, so the drawing cannot shrink the text
    // a second time.
    d.memoAjustado(r, texto, fonte, fonte.pontos, Esq, nome);
}

// The bank's logo fitted in the rectangle (keeping its proportions), or its
// name when there is no logo.
void marcaBanco(DesenhoBanda& d, const DadosBoleto& b, const QRectF& r, double pontos, const QString& prefixo) {
    // The size checks also protect the division below from a logo with no height.
    if (b.logo.isNull() || b.logo.width() <= 0 || b.logo.height() <= 0) {
        d.textoAjustado(r, b.nomeBanco, FonteBanda{pontos, true, false, {}}, MinimoPontos, Esq,
                        prefixo + QStringLiteral("nomeBanco"));
        return;
    }
    // The width is filled first, and the height takes over when it would overflow. A logo three
    // times as wide as high, in a box of 50 by 7 mm, would be 16.7 mm high, so it becomes 21 by 7.
    // It stays at the left edge and is centred only in height.
    const double proporcao = double(b.logo.width()) / b.logo.height();
    double w = r.width();
    double h = w / proporcao;
    if (h > r.height()) {
        h = r.height();
        w = h * proporcao;
    }
    d.figura(QRectF(r.left(), r.top() + (r.height() - h) / 2, w, h), b.logo, prefixo + QStringLiteral("logo"));
}

// The slip's heading: the bank, its code with digit and the typed line.
double cabecalhoBanco(DesenhoBanda& d, const DadosBoleto& b, double x, double y, double L, bool compacta,
                      const QString& prefixo) {
    // The offsets below are all derived from these two widths. In the full form the rules fall at
    // 51 and 71 mm, with the code between them and the typed line from 72 mm to the right edge; in
    // the compact one the rules are at 39 and 56 mm and the line starts at 57.
    const double nb = compacta ? 38 : 50; // the bank's mark
    const double cb = compacta ? 15 : 18; // its code
    marcaBanco(d, b, QRectF(x, y, nb, 7), compacta ? 9.5 : 11, prefixo);
    d.linha(QPointF(x + nb + 1, y), QPointF(x + nb + 1, y + 7), 0.4);
    d.texto(QRectF(x + nb + 2, y, cb, 7), codigoBanco(b), FonteBanda{compacta ? 10.0 : 12.0, true, false, {}}, Centro,
            prefixo + QStringLiteral("banco"));
    d.linha(QPointF(x + nb + cb + 3, y), QPointF(x + nb + cb + 3, y + 7), 0.4);
    // The typed line is computed from the same bar code text that the slip draws as bars, so the
    // two cannot disagree. Its smallest size is 6 points, above the 5 used for the other fields,
    // because people have to read and type it.
    d.textoAjustado(QRectF(x + nb + cb + 4, y + 0.8, L - nb - cb - 4, 6.2),
                    linhaDigitavelFormatada(linhaDigitavel(b.codigoBarras)),
                    FonteBanda{compacta ? 8.5 : 10.5, true, false, {}}, 6, Dir, prefixo + QStringLiteral("linhaDigitavel"));
    // The rules are 7 mm high; the extra 0.5 mm separates them from the first row of cells.
    return 7.5;
}

// Shared by the rows of fields and by the deductions under them, so that the right-hand column
// keeps one straight edge down the slip.
double larguraValores(bool compacta) { return compacta ? 40 : 50; }

// The slip's four rows of fields, values on the right.
double camposFicha(DesenhoBanda& d, const DadosBoleto& b, double x, double y, double L, bool compacta,
                   const QString& p) {
    const double h = compacta ? 7 : 8;
    const double wd = larguraValores(compacta);
    const double dir = L - wd;
    const FonteBanda& f = compacta ? campoCompacto : campo;
    // Where the cells of the third and fourth rows begin, and the end.
    const QList<double> c3 = compacta ? QList<double>{0, 22, 52, 68, 78, dir} : QList<double>{0, 28, 70, 90, 104, dir};
    // Six edges make five cells, and the last edge is the start of the values column, so the row
    // closes without a gap. The slip must be wide enough for `dir` to stay beyond the last fixed
    // edge: over 118 mm in all for the compact form and over 154 mm for the full one, or the fifth
    // cell gets no width.
    const QList<double> c4 = compacta ? QList<double>{0, 22, 36, 50, 76, dir} : QList<double>{0, 28, 48, 70, 104, dir};
    auto nome = [&](const char* n) { return p + QLatin1String(n); };
    celula(d, x, y, dir, h, QStringLiteral("Local de Pagamento"), b.localPagamento, nome("localPagamento"), Esq, f);
    celula(d, x + dir, y, wd, h, QStringLiteral("Vencimento"), data(b.vencimento), nome("vencimento"), Dir, f);
    y += h;
    celula(d, x, y, dir, h, QStringLiteral("Beneficiário"), b.beneficiario, nome("beneficiario"), Esq, f);
    celula(d, x + dir, y, wd, h, QStringLiteral("Agência/Código do Beneficiário"), b.agenciaCodigo,
           nome("agenciaCodigo"), Dir, f);
    y += h;
    const QStringList t3 = {QStringLiteral("Data do Documento"), QStringLiteral("Nº do Documento"),
                            QStringLiteral("Espécie Doc."), QStringLiteral("Aceite"), QStringLiteral("Data Processamento")};
    const QStringList v3 = {data(b.dataDocumento), b.numeroDocumento, b.especieDocumento, b.aceite,
                            data(b.dataProcessamento)};
    for (int i = 0; i < 5; ++i)
        celula(d, x + c3.at(i), y, c3.at(i + 1) - c3.at(i), h, t3.at(i), v3.at(i),
               i == 1 ? nome("numeroDocumento") : QString(), Esq, f);
    celula(d, x + dir, y, wd, h, QStringLiteral("Nosso Número"), b.nossoNumero, nome("nossoNumero"), Dir, f);
    y += h;
    const QStringList t4 = {QStringLiteral("Uso do Banco"), QStringLiteral("Carteira"), QStringLiteral("Espécie"),
                            QStringLiteral("Quantidade"), QStringLiteral("Valor")};
    // The quantity and value cells stay blank on purpose of the layout: the amount is printed once
    // in this row, in the values column.
    const QStringList v4 = {QString(), b.carteira, QStringLiteral("R$"), QString(), QString()};
    for (int i = 0; i < 5; ++i)
        celula(d, x + c4.at(i), y, c4.at(i + 1) - c4.at(i), h, t4.at(i), v4.at(i), {}, Esq, f);
    celula(d, x + dir, y, wd, h, QStringLiteral("(=) Valor do Documento"), valor(b.centavos), nome("valor"), Dir, f);
    // Four rows of equal height, 28 mm compact or 32 mm full. alturaFicha counts on these figures.
    return 4 * h;
}

// The payer's box of the slip and of the full receipt.
double pagador(DesenhoBanda& d, const DadosBoleto& b, double x, double y, double L, bool compacta, const QString& p) {
    const double h = compacta ? 11 : 13;
    d.caixa(QRectF(x, y, L, h), 0.15);
    d.texto(QRectF(x + 0.8, y + 0.3, 10.5, 2.5), QStringLiteral("Pagador"), rotulo);
    // The width given to pagadorQueCabe is that of the box drawn into. If the two differ, the name
    // is cut too early, or the document number may no longer fit.
    d.textoAjustado(QRectF(x + 12, y + (compacta ? 0.6 : 1), L - 14, compacta ? 3.4 : 4),
                    pagadorQueCabe(d, b, compacta ? campoCompacto : campo, L - 14),
                    compacta ? campoCompacto : campo, MinimoPontos, Esq, p + QStringLiteral("pagador"));
    // The address on one line in the compact slip, on up to two in the full one.
    if (compacta)
        d.textoAjustado(QRectF(x + 12, y + 4.2, L - 14, 3.2), b.enderecoPagador, FonteBanda{6.5, false, false, {}},
                        MinimoPontos, Esq, p + QStringLiteral("enderecoPagador"));
    else
        d.memoAjustado(QRectF(x + 12, y + 4.9, L - 14, h - 8.6), b.enderecoPagador, FonteBanda{7.5, false, false, {}},
                       MinimoPontos, Esq, p + QStringLiteral("enderecoPagador"));
    d.texto(QRectF(x + 0.8, y + h - 3.5, 40, 3), QStringLiteral("Pagador/Avalista"), rotulo);
    // The box plus 1 mm of space: 12 mm compact, 14 mm full.
    return h + 1;
}

} // namespace

// The terms follow ficha from top to bottom: heading, four rows of fields, instructions, payer,
// and bars with their margin. They add up to 83.5 mm compact and 107.5 mm full. A height changed
// in ficha or its helpers has to be changed here too, or the space planned for the slip no longer
// matches the drawing.
double alturaFicha(bool compacta) {
    return compacta ? 7.5 + 28 + 22 + 12 + 14 : 7.5 + 32 + 40 + 14 + 14;
}

double ficha(DesenhoBanda& d, const DadosBoleto& b, double x, double y0, double L, bool compacta) {
    double y = y0;
    // The empty prefix leaves the slip's element names bare, while the full receipt passes
    // "recibo." to the same helpers, so both can be on one page without sharing names.
    y += cabecalhoBanco(d, b, x, y, L, compacta, {});
    y += camposFicha(d, b, x, y, L, compacta, {});
    // Instructions on the left (with the PIX QR code at their right), the
    // deductions and additions on the right.
    const double wd = larguraValores(compacta);
    const double dir = L - wd;
    const double hi = compacta ? 22 : 40;
    const double q = compacta ? 17 : 32; // the QR code's side
    // With a QR code the text gives up the code's side plus margins: it ends 2.2 mm before the
    // code in both forms. Without PIX data it uses the whole left part.
    const double larguraTexto = b.pix.isEmpty() ? dir - 2 : dir - q - 6;
    d.caixa(QRectF(x, y, dir, hi), 0.15);
    d.texto(QRectF(x + 0.8, y + 0.3, larguraTexto, 2.5),
            compacta || !b.pix.isEmpty() ? QStringLiteral("Instruções (de responsabilidade do beneficiário)")
                     : QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva "
                                      "responsabilidade do beneficiário)"),
            rotulo);
    instrucoesNaCaixa(d, QRectF(x + 0.8, y + 3.3, larguraTexto, hi - 3.6), b.instrucoes,
                      FonteBanda{compacta ? 6.5 : 7.5, false, false, {}}, QStringLiteral("instrucoes"));
    if (!b.pix.isEmpty()) {
        // The code, its caption and the margin above must fit the box: 2 + 17 + 0.2 + 2.6 = 21.8
        // mm of the 22 compact, 37.8 of the 40 full. A larger code would push the caption over the
        // border.
        const double topo = compacta ? 2 : 3;
        d.figura(QRectF(x + dir - q - 3, y + topo, q, q), imagemQrCode(b.pix), QStringLiteral("qrcode"));
        d.texto(QRectF(x + dir - q - 4, y + topo + q + 0.2, q + 2, 2.6), QStringLiteral("Pague com PIX"), rotulo, Centro);
    }
    const QStringList lados =
        compacta ? QStringList{QStringLiteral("(-) Desconto / Abatimento"), QStringLiteral("(+) Mora / Multa"),
                               QStringLiteral("(=) Valor Cobrado")}
                 : QStringList{QStringLiteral("(-) Desconto / Abatimento"), QStringLiteral("(-) Outras Deduções"),
                               QStringLiteral("(+) Mora / Multa"), QStringLiteral("(+) Outros Acréscimos"),
                               QStringLiteral("(=) Valor Cobrado")};
    // The cells share the height of the instructions' box exactly, 22 / 3 = 7.33 mm or 40 / 5 = 8
    // mm, so both sides end on the same line. The compact form lists three because five would be
    // too low for a label and a value.
    const double hl = hi / lados.size();
    for (int i = 0; i < lados.size(); ++i) celula(d, x + dir, y + i * hl, wd, hl, lados.at(i), {}, {});
    y += hi;
    y += pagador(d, b, x, y, L, compacta, {});
    // The bars' left edge: in the booklet, clear of the cut line beside it
    // by more than the ten narrow bars a reader needs of white.
    const double xb = compacta ? x + 2.5 : x;
    // The authentication's place, right of the bars (on two lines in the
    // narrow slip).
    if (compacta) {
        // The text starts 2 mm after the end of the bars, and the width takes back the shift of
        // `xb`, so that it still ends at the slip's right edge.
        d.texto(QRectF(xb + 105, y, L - xb + x - 105, 3), QStringLiteral("Autenticação Mecânica"), rotulo, Dir);
        d.texto(QRectF(xb + 105, y + 3, L - xb + x - 105, 3), QStringLiteral("Ficha de Compensação"), rotulo, Dir);
    } else {
        d.texto(QRectF(x + dir - 30, y, wd + 30, 3), QStringLiteral("Autenticação Mecânica - Ficha de Compensação"),
                rotulo, Dir);
    }
    // FEBRABAN's bars: 103 mm by 13 mm.
    d.figura(QRectF(xb, y + 1, 103, 13), imagemBarras(b.codigoBarras), QStringLiteral("barras"));
    if (!b.softwareHouse.isEmpty())
        d.textoAjustado(QRectF(xb + 105, y + 11, L - xb + x - 105, 3), b.softwareHouse, rotulo, 4.5, Dir,
                        QStringLiteral("softwareHouse"));
    // The bars start 1 mm down and are 13 mm high, which makes the 14 mm at the end of
    // alturaFicha. The result is the height used, not a position.
    return y + 14 - y0;
}

// The caption sits above the line, so the caller must leave at least 3.5 mm free over `y`.
void corte(DesenhoBanda& d, double y, double x0, double x1) {
    d.linha(QPointF(x0, y), QPointF(x1, y), 0.2, true);
    d.texto(QRectF(x0, y - 3.5, x1 - x0, 3), QStringLiteral("Corte na linha pontilhada"), rotulo, Dir);
}

void corteVertical(DesenhoBanda& d, double x, double y0, double y1) {
    d.linha(QPointF(x, y0), QPointF(x, y1), 0.2, true);
}

// A short receipt of fixed height, 7 mm of heading and three rows of 8, 31 mm in all. The columns
// end at 110 and 150 mm and the last takes the rest, so the band must be wider than 150 mm.
double reciboPagador(DesenhoBanda& d, const DadosBoleto& b, double y0) {
    const double L = d.largura();
    marcaBanco(d, b, QRectF(0, y0, 60, 6), 11, QStringLiteral("recibo."));
    d.texto(QRectF(62, y0, 20, 6), codigoBanco(b), FonteBanda{11, true, false, {}}, Centro);
    d.texto(QRectF(84, y0 + 1, L - 84, 5), QStringLiteral("RECIBO DO PAGADOR"), FonteBanda{9, true, false, {}}, Dir);
    double y = y0 + 7;
    celula(d, 0, y, 110, 8, QStringLiteral("Beneficiário"), b.beneficiario, QStringLiteral("recibo.beneficiario"));
    celula(d, 110, y, 40, 8, QStringLiteral("Agência/Código do Beneficiário"), b.agenciaCodigo, {});
    celula(d, 150, y, L - 150, 8, QStringLiteral("Vencimento"), data(b.vencimento), QStringLiteral("recibo.vencimento"),
           Dir);
    y += 8;
    // The 1.6 mm are the side margins that celula takes from its width; the payer must be measured
    // against the same inner width in which it is drawn.
    celula(d, 0, y, 110, 8, QStringLiteral("Pagador"), pagadorQueCabe(d, b, campo, 110 - 1.6),
           QStringLiteral("recibo.pagador"));
    celula(d, 110, y, 40, 8, QStringLiteral("Nosso Número"), b.nossoNumero, {});
    celula(d, 150, y, L - 150, 8, QStringLiteral("(=) Valor do Documento"), valor(b.centavos),
           QStringLiteral("recibo.valor"), Dir);
    y += 8;
    celula(d, 0, y, 50, 8, QStringLiteral("Nº do Documento"), b.numeroDocumento, {});
    celula(d, 50, y, 30, 8, QStringLiteral("Parcela"), b.parcela, QStringLiteral("recibo.parcela"));
    celula(d, 80, y, 70, 8, QStringLiteral("Data de Processamento"), data(b.dataProcessamento), {});
    celula(d, 150, y, L - 150, 8, QStringLiteral("Autenticação Mecânica"), {}, {});
    return y + 8 - y0;
}

// Everything but the instructions has a fixed height, 71 mm together, so the receipt is between 91
// and 123 mm high. Callers must use the returned height to place what follows.
double reciboCompleto(DesenhoBanda& d, const DadosBoleto& b, double y0) {
    const double L = d.largura();
    const QString p = QStringLiteral("recibo.");
    double y = y0;
    d.texto(QRectF(0, y, L, 5), QStringLiteral("RECIBO DO PAGADOR"), FonteBanda{9, true, false, {}}, Dir,
            QStringLiteral("recibo.titulo"));
    y += 5.5;
    y += cabecalhoBanco(d, b, 0, y, L, false, p);
    y += camposFicha(d, b, 0, y, L, false, p);
    // The statement: the instalment and the instructions, as the slip has them.
    const FonteBanda texto{7.5, false, false, {}};
    d.texto(QRectF(0.8, y + 0.3, 60, 2.5), QStringLiteral("Demonstrativo"), rotulo);
    d.texto(QRectF(0.8, y + 3.3, L - 1.6, 3.6), QStringLiteral("Parcela %1").arg(b.parcela), texto, Esq,
            QStringLiteral("recibo.parcela"));
    // As tall as the instructions need, from 20 mm up to what the page
    // leaves above the slip.
    const double hm = std::clamp(d.alturaMemo(b.instrucoes.join(u'\n'), texto, L - 1.6) + 0.5, 20.0, 52.0);
    instrucoesNaCaixa(d, QRectF(0.8, y + 7, L - 1.6, hm), b.instrucoes, texto, QStringLiteral("recibo.instrucoes"));
    d.caixa(QRectF(0, y, L, hm + 8), 0.15);
    // The 8 mm are 7 for the label and the instalment above the instructions, and 1 of margin
    // under them.
    y += hm + 8;
    y += pagador(d, b, 0, y, L, false, p);
    d.texto(QRectF(0, y, L, 3), QStringLiteral("Autenticação Mecânica - Recibo do Pagador"), rotulo, Dir);
    return y + 4 - y0;
}

// The booklet's stub, `W` wide from `x`: 10.5 mm of heading, nine rows of 7, the payer's box and
// the closing label, 87 mm in all. That is 3.5 mm more than the compact slip, so a booklet page
// has to be planned by the taller of the two.
double canhotoCarne(DesenhoBanda& d, const DadosBoleto& b, double x, double y0, double W) {
    const QString p = QStringLiteral("canhoto.");
    marcaBanco(d, b, QRectF(x, y0, W - 16, 6), 9, p);
    d.texto(QRectF(x + W - 15, y0, 15, 6), codigoBanco(b), FonteBanda{9, true, false, {}}, Centro);
    d.texto(QRectF(x, y0 + 6.5, W, 3.5), QStringLiteral("RECIBO DO PAGADOR"), FonteBanda{6.5, true, false, {}}, Esq);
    double y = y0 + 10.5;
    const struct {
        QString titulo;
        QString texto;
        const char* nome;
    } linhas[] = {
        {QStringLiteral("Vencimento"), data(b.vencimento), "vencimento"},
        {QStringLiteral("Agência/Código do Beneficiário"), b.agenciaCodigo, "agenciaCodigo"},
        {QStringLiteral("Nosso Número"), b.nossoNumero, "nossoNumero"},
        {QStringLiteral("Nº do Documento"), b.numeroDocumento, "numeroDocumento"},
        {QStringLiteral("Parcela"), b.parcela, "parcela"},
        {QStringLiteral("(=) Valor do Documento"), valor(b.centavos), "valor"},
        {QStringLiteral("(-) Desconto / Abatimento"), {}, ""},
        {QStringLiteral("(+) Mora / Multa"), {}, ""},
        {QStringLiteral("(=) Valor Cobrado"), {}, ""},
    };
    for (const auto& l : linhas) {
        // An empty name marks the cells filled in by hand; they are passed on without the prefix,
        // so they do not all end up called "canhoto.".
        celula(d, x, y, W, 7, l.titulo, l.texto, *l.nome ? p + QLatin1String(l.nome) : QString(), Dir, campoCompacto);
        y += 7;
    }
    d.caixa(QRectF(x, y, W, 10), 0.15);
    d.texto(QRectF(x + 0.8, y + 0.3, W - 1.6, 2.5), QStringLiteral("Pagador"), rotulo);
    // The stub is narrow, so the whole payer is wrapped over the box's lines instead of having the
    // name cut to fit a single one.
    d.memoAjustado(QRectF(x + 0.8, y + 3, W - 1.6, 6.8), b.pagador, FonteBanda{6, false, false, {}}, MinimoPontos, Esq,
                   p + QStringLiteral("pagador"));
    y += 10.5;
    d.texto(QRectF(x, y, W, 3), QStringLiteral("Autenticação Mecânica"), rotulo, Dir);
    return y + 3 - y0;
}

// The sum of the steps in comprovanteEntrega: 33 mm, or 44 with the address. The address box's
// height is a shared constant, so only the other rows have to be kept equal by hand.
double alturaComprovanteEntrega(bool comEndereco) {
    return 7 + 8 + 8 + 10 + (comEndereco ? AlturaEnderecoEntrega : 0);
}

double comprovanteEntrega(DesenhoBanda& d, const DadosBoleto& b, double y0, bool comEndereco) {
    const double L = d.largura();
    const QString p = QStringLiteral("entrega.");
    marcaBanco(d, b, QRectF(0, y0, 50, 6), 10, p);
    d.texto(QRectF(60, y0 + 1, L - 60, 5), QStringLiteral("COMPROVANTE DE ENTREGA"), FonteBanda{9, true, false, {}}, Dir,
            p + QStringLiteral("titulo"));
    double y = y0 + 7;
    celula(d, 0, y, 110, 8, QStringLiteral("Beneficiário"), b.beneficiario, {});
    celula(d, 110, y, 40, 8, QStringLiteral("Nosso Número"), b.nossoNumero, p + QStringLiteral("nossoNumero"));
    celula(d, 150, y, L - 150, 8, QStringLiteral("Vencimento"), data(b.vencimento), p + QStringLiteral("vencimento"), Dir);
    y += 8;
    celula(d, 0, y, 110, 8, QStringLiteral("Pagador"), pagadorQueCabe(d, b, campo, 110 - 1.6),
           p + QStringLiteral("pagador"));
    // Both values are filled in by a single call, so a percent sign inside the document's number
    // is not taken for the second placeholder.
    celula(d, 110, y, 40, 8, QStringLiteral("Nº do Documento / Parcela"),
           QStringLiteral("%1 - %2").arg(b.numeroDocumento, b.parcela), {});
    celula(d, 150, y, L - 150, 8, QStringLiteral("(=) Valor do Documento"), valor(b.centavos), p + QStringLiteral("valor"),
           Dir);
    y += 8;
    if (comEndereco) {
        // The whole address, on two lines when it needs them.
        d.caixa(QRectF(0, y, L, AlturaEnderecoEntrega), 0.15);
        d.texto(QRectF(0.8, y + 0.3, L - 1.6, 2.5), QStringLiteral("Endereço de Entrega"), rotulo);
        d.memoAjustado(QRectF(0.8, y + 3, L - 1.6, AlturaEnderecoEntrega - 3.3), b.enderecoPagador, campo, MinimoPontos,
                       Esq, p + QStringLiteral("endereco"));
        y += AlturaEnderecoEntrega;
    }
    celula(d, 0, y, 40, 10, QStringLiteral("Data do Recebimento"), QStringLiteral("____/____/________"), {});
    celula(d, 40, y, 100, 10, QStringLiteral("Assinatura do Recebedor"), {}, {});
    celula(d, 140, y, L - 140, 10, QStringLiteral("Documento do Recebedor (RG/CPF)"), {}, {});
    return y + 10 - y0;
}

// Two blocks side by side, the issuer in the first 128 mm and the invoice's box from 130 mm on,
// both within 20 mm; then a 2 mm gap and the customer's box of 16. The result is always 38 mm.
double cabecalhoFatura(DesenhoBanda& d, const DadosBoleto& b, double y0) {
    const double L = d.largura();
    const QString p = QStringLiteral("fatura.");
    d.textoAjustado(QRectF(0, y0, 128, 6), b.nomeBeneficiario, FonteBanda{12, true, false, {}}, 7, Esq,
                    p + QStringLiteral("beneficiario"));
    d.texto(QRectF(0, y0 + 6.5, 128, 4), QStringLiteral("CNPJ %1").arg(b.documentoBeneficiario),
            FonteBanda{8, false, false, {}});
    d.memoAjustado(QRectF(0, y0 + 11, 128, 8.5), b.enderecoBeneficiario, FonteBanda{7.5, false, false, {}}, MinimoPontos,
                   Esq, p + QStringLiteral("enderecoBeneficiario"));
    d.caixa(QRectF(130, y0, L - 130, 20), 0.3);
    d.texto(QRectF(130, y0 + 1, L - 130, 6.5), QStringLiteral("FATURA"), FonteBanda{14, true, false, {}}, Centro,
            p + QStringLiteral("titulo"));
    d.texto(QRectF(130, y0 + 8, L - 130, 4), QStringLiteral("Nº %1").arg(b.numeroDocumento), FonteBanda{9, true, false, {}},
            Centro, p + QStringLiteral("numero"));
    d.texto(QRectF(130, y0 + 12.5, L - 130, 3.5), QStringLiteral("Emissão: %1").arg(data(b.dataDocumento)),
            FonteBanda{7.5, false, false, {}}, Centro);
    d.texto(QRectF(130, y0 + 16, L - 130, 3.5), QStringLiteral("Vencimento: %1").arg(data(b.vencimento)),
            FonteBanda{7.5, true, false, {}}, Centro, p + QStringLiteral("vencimento"));
    double y = y0 + 22;
    d.caixa(QRectF(0, y, L, 16), 0.15);
    d.texto(QRectF(0.8, y + 0.3, 60, 2.5), QStringLiteral("Dados do Cliente"), rotulo);
    // The font appears twice, once for measuring and once for drawing, and both must stay the
    // same, since a bold text is wider than a plain one.
    d.textoAjustado(QRectF(0.8, y + 3, L - 1.6, 4.5), pagadorQueCabe(d, b, FonteBanda{9, true, false, {}}, L - 1.6),
                    FonteBanda{9, true, false, {}}, MinimoPontos, Esq,
                    p + QStringLiteral("cliente"));
    d.memoAjustado(QRectF(0.8, y + 8, L - 1.6, 7.6), b.enderecoPagador, FonteBanda{7.5, false, false, {}}, MinimoPontos,
                   Esq, p + QStringLiteral("enderecoCliente"));
    return y + 16 - y0;
}

namespace {

// The amount in words and the notes (the slip's instructions), in boxes
// as tall as their texts; the notes' box ends by `ate` at the latest.
double extensoEObservacoes(DesenhoBanda& d, const DadosBoleto& b, double y, double ate) {
    const double L = d.largura();
    const FonteBanda texto{7.5, false, false, {}};
    d.texto(QRectF(0.8, y + 0.3, 60, 2.5), QStringLiteral("Valor por extenso"), rotulo);
    // The memo may grow past the 3.6 mm given. Its real height is known only after drawing, so the
    // box around it comes next and the notes are placed from the same figure.
    const double he = d.memo(QRectF(0.8, y + 3.2, L - 1.6, 3.6), ValorPorExtenso(b.centavos).toUpper(), texto, Esq,
                             QStringLiteral("fatura.extenso"));
    d.caixa(QRectF(0, y, L, he + 4), 0.15);
    y += he + 6;
    d.texto(QRectF(0.8, y + 0.3, 60, 2.5), QStringLiteral("Observações"), rotulo);
    // With `ate` at 120 and `y` at 90 the notes may take up to 26 mm: a text of 10 gets 10.5 and
    // one of 40 gets 26, shrunk or cut. The inner max keeps the upper limit from falling under the
    // lower one, which std::clamp does not allow; when little room is left the notes still get 3.6
    // mm.
    const double ho = std::clamp(d.alturaMemo(b.instrucoes.join(u'\n'), texto, L - 1.6) + 0.5, 3.6,
                                 std::max(3.6, ate - y - 4));
    instrucoesNaCaixa(d, QRectF(0.8, y + 3.2, L - 1.6, ho), b.instrucoes, texto, QStringLiteral("fatura.observacoes"));
    d.caixa(QRectF(0, y, L, ho + 4), 0.15);
    return y + ho + 4;
}

} // namespace

// `ate` is a position on the band, measured like `y0`, not a height. The table takes 12.5 mm and a
// gap of 2 follows, hence the 14.5 below.
double corpoFatura(DesenhoBanda& d, const DadosBoleto& b, double y0, double ate) {
    const QString p = QStringLiteral("fatura.");
    // Seven edges for six columns, the last being the band's right side, which must lie beyond 160
    // mm.
    const QList<double> x = {0, 55, 85, 110, 135, 160, d.largura()};
    const QStringList titulos = {QStringLiteral("Documento"), QStringLiteral("Pedido"), QStringLiteral("Parcela"),
                                 QStringLiteral("Emissão"), QStringLiteral("Vencimento"), QStringLiteral("Valor (R$)")};
    const QStringList valores = {b.numeroDocumento,     QString::number(b.numped), b.parcela,
                                 data(b.dataDocumento), data(b.vencimento),        valor(b.centavos)};
    const QStringList nomes = {p + QStringLiteral("documento"), p + QStringLiteral("pedido"), p + QStringLiteral("parcela"),
                               QString(), QString(), p + QStringLiteral("valor")};
    const FonteBanda negrito{7.5, true, false, {}};
    for (int i = 0; i < 6; ++i) {
        const auto alinhar = i == 5 ? Dir : Esq;
        d.caixa(QRectF(x.at(i), y0, x.at(i + 1) - x.at(i), 5.5), 0.15);
        d.texto(QRectF(x.at(i) + 0.8, y0 + 1, x.at(i + 1) - x.at(i) - 1.6, 3.6), titulos.at(i), negrito, alinhar);
        d.caixa(QRectF(x.at(i), y0 + 5.5, x.at(i + 1) - x.at(i), 7), 0.15);
        d.textoAjustado(QRectF(x.at(i) + 0.8, y0 + 7, x.at(i + 1) - x.at(i) - 1.6, 4), valores.at(i), campo,
                        MinimoPontos, alinhar, nomes.at(i));
    }
    return extensoEObservacoes(d, b, y0 + 14.5, ate) - y0;
}

namespace {
// Where the detailed invoice's columns begin, and the end.
QList<double> colunasItens(double L) { return {0, 22, 110, 122, 140, 165, L}; }
} // namespace

double tituloItens(DesenhoBanda& d, const DadosBoleto& b) {
    const QList<double> x = colunasItens(d.largura());
    d.texto(QRectF(0, 0, d.largura(), 4.5),
            QStringLiteral("Itens do pedido %1 - Fatura Nº %2").arg(b.numped).arg(b.numeroDocumento),
            FonteBanda{8, true, false, {}}, Esq, QStringLiteral("fatura.tituloItens"));
    const QStringList t = {QStringLiteral("Código"),   QStringLiteral("Descrição"),    QStringLiteral("Und"),
                           QStringLiteral("Qtde"),     QStringLiteral("Unitário"), QStringLiteral("Total")};
    d.caixa(QRectF(0, 5, d.largura(), 5.5), 0.15);
    // Quantity, unit price and total, from index 3 on, are aligned right, as itemFatura aligns
    // their figures.
    for (int i = 0; i < 6; ++i)
        d.texto(QRectF(x.at(i) + 0.8, 6, x.at(i + 1) - x.at(i) - 1.6, 3.6), t.at(i), FonteBanda{7.5, true, false, {}},
                i >= 3 ? Dir : Esq);
    return 11;
}

// Draws one item from the top of its band, so each item needs a new position or band from the
// caller.
double itemFatura(DesenhoBanda& d, const ItemFatura& item) {
    const QList<double> x = colunasItens(d.largura());
    const FonteBanda f{7.5, false, false, {}};
    auto coluna = [&](int i) { return QRectF(x.at(i) + 0.8, 0.6, x.at(i + 1) - x.at(i) - 1.6, 3.6); };
    d.textoAjustado(coluna(0), item.codigo, f, MinimoPontos);
    // Only the description may wrap, and its height sets the row's; the other columns shrink to
    // stay on one line. The rule and the returned height follow from it, so a long description
    // pushes the next item down instead of running into it.
    const double h = d.memo(coluna(1), item.descricao, f, Esq, QStringLiteral("fatura.item"));
    d.textoAjustado(coluna(2), item.unidade, f, MinimoPontos);
    d.textoAjustado(coluna(3), item.quantidade, f, MinimoPontos, Dir);
    d.textoAjustado(coluna(4), valor(item.unitarioCentavos), f, MinimoPontos, Dir);
    d.textoAjustado(coluna(5), valor(item.totalCentavos), f, MinimoPontos, Dir, QStringLiteral("fatura.itemTotal"));
    d.linha(QPointF(0, h + 1), QPointF(d.largura(), h + 1), 0.1);
    return h + 1.2;
}

double totaisFatura(DesenhoBanda& d, const DadosBoleto& b) {
    const double L = d.largura();
    double y = 1;
    if (b.itens.isEmpty()) {
        d.texto(QRectF(0, y, L, 4), QStringLiteral("Pedido sem itens registrados."), FonteBanda{8, false, true, {}}, Esq,
                QStringLiteral("fatura.semItens"));
    } else {
        qint64 total = 0;
        // The sum is made in whole cents, so no rounding builds up. It is the order's total, which
        // may differ from the amount of this instalment printed below it.
        for (const ItemFatura& i : b.itens) total += i.totalCentavos;
        d.texto(QRectF(L - 120, y, 78, 4), QStringLiteral("Total do pedido"), FonteBanda{8, true, false, {}}, Dir);
        d.textoAjustado(QRectF(L - 40, y, 40, 4), valor(total), FonteBanda{8, true, false, {}}, MinimoPontos, Dir,
                        QStringLiteral("fatura.totalPedido"));
    }
    y += 5;
    d.textoAjustado(QRectF(0, y, L - 42, 4.5),
                    QStringLiteral("Esta fatura: parcela %1, vencimento %2").arg(b.parcela, data(b.vencimento)),
                    FonteBanda{9, true, false, {}}, MinimoPontos, Dir);
    d.textoAjustado(QRectF(L - 40, y, 40, 4.5), valor(b.centavos), FonteBanda{9, true, false, {}}, MinimoPontos, Dir,
                    QStringLiteral("fatura.valor"));
    y += 6.5;
    // With no lower limit the notes' box grows to the full height of its text. As this band starts
    // at 0, the position returned is also the height used, and 2 mm of margin are added.
    return extensoEObservacoes(d, b, y, std::numeric_limits<double>::infinity()) + 2;
}

} // namespace telvara::boleto::desenho
