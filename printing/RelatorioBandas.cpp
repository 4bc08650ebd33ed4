/*
 * Turns band callbacks that draw in millimetres into a list of placed pages, then paints those
 * pages on a preview, a printer or a PDF. Each band draws into a DesenhoBanda, which collects
 * elements in band coordinates and tracks their lowest edge; paginar() uses that height to choose
 * a page and copies the elements there. Painting reads only the stored pages, so paginar() has to
 * run first; mostrar() does so itself, while the printing and PDF methods take paginas_ as they
 * find it. Text is fitted with metrics taken on a small 72-dpi image, so a layout does not depend
 * on the output device.
 */
#include "printing/RelatorioBandas.h"

#include "core/Mensagens.h"
#include "printing/SaidaRelatorio.h"
#include "printing/VisualizacaoRelatorio.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace telvara {

namespace {

// A point is 1/72 inch, so 12 points are about 4.23 mm.
constexpr double mmPorPonto = 25.4 / 72.0;

// One destination shared by the whole program, built on first use. The reference lets
// definirDestino() assign the same object that mostrar() calls.
RelatorioBandas::DestinoBandas& destinoAtual() {
    static RelatorioBandas::DestinoBandas d;
    return d;
}

} // namespace

QFont fonteBanda(const FonteBanda& f, const QString& familia) {
    QFont fonte(f.familia.isEmpty() ? familia : f.familia);
    // If the named family is missing, the hint steers Qt's font matching towards a fixed-pitch
    // one.
    fonte.setStyleHint(QFont::TypeWriter);
    // Outlines as designed: the same widths on every device, and no hinting
    // program run for each new page device (most of a PDF's time).
    fonte.setHintingPreference(QFont::PreferNoHinting);
    fonte.setBold(f.negrito);
    fonte.setItalic(f.italico);
    return fonte;
}

QPaintDevice* dispositivoMedidaBandas() {
    static QImage r = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(qRound(72 / 0.0254));
        i.setDotsPerMeterY(qRound(72 / 0.0254));
        return i;
    }();
    return &r;
}

namespace {

// Alignment and wrapping flags for Qt, used both to measure in alturaTexto() and to paint, so the
// two must stay in step. Justifying needs wrapped lines; a one-line text falls back to the left.
int bandeiras(AlinhamentoBanda a, bool quebra) {
    int f = Qt::AlignTop;
    switch (a) {
    case AlinhamentoBanda::Esquerda: f |= Qt::AlignLeft; break;
    case AlinhamentoBanda::Centro: f |= Qt::AlignHCenter; break;
    case AlinhamentoBanda::Direita: f |= Qt::AlignRight; break;
    case AlinhamentoBanda::Justificado: f |= quebra ? Qt::AlignJustify : Qt::AlignLeft; break;
    }
    f |= quebra ? Qt::TextWordWrap : Qt::TextSingleLine;
    return f;
}

// The order of the two replacements does not matter: the closing brace keeps "{pagina}" from
// matching inside "{paginas}".
void substituir(QString& t, int pagina, int total) {
    if (!t.contains(u'{')) return;
    t.replace(QStringLiteral("{pagina}"), QString::number(pagina));
    t.replace(QStringLiteral("{paginas}"), QString::number(total));
}

} // namespace

// ---- pages ---------------------------------------------------------------

QString PaginaBandas::texto(const QString& nome) const {
    // An element found with an empty text gives the same result as a missing one; tem() tells the
    // two apart.
    for (const auto& t : textos)
        if (t.nome == nome) return t.texto;
    return {};
}

// Looks at texts and pictures only, since rules and boxes carry no name.
bool PaginaBandas::tem(const QString& nome) const {
    for (const auto& t : textos)
        if (t.nome == nome) return true;
    for (const auto& f : figuras)
        if (f.nome == nome) return true;
    return false;
}

// Sorts pointers, so the texts stay in drawing order on the page itself. Tops no more than 0.01 mm
// apart count as one row, where the left edge decides: 20.000 and 20.004 read left to right. Texts
// at the same spot keep the order they were drawn in.
QStringList PaginaBandas::textosEmOrdem() const {
    QVector<const TextoBanda*> ordem;
    for (const auto& t : textos) ordem << &t;
    std::stable_sort(ordem.begin(), ordem.end(), [](const TextoBanda* a, const TextoBanda* b) {
        if (std::abs(a->retMm.top() - b->retMm.top()) > 0.01) return a->retMm.top() < b->retMm.top();
        return a->retMm.left() < b->retMm.left();
    });
    QStringList r;
    for (const auto* t : ordem) r << t->texto;
    return r;
}

// ---- drawing a band ------------------------------------------------------

DesenhoBanda::DesenhoBanda(double larguraMm, QString familia) : largura_(larguraMm), familia_(std::move(familia)) {}

// The text is stored unmeasured, and its rectangle counts towards the band's height even when the
// text is empty.
void DesenhoBanda::texto(const QRectF& ret, const QString& texto, const FonteBanda& fonte, AlinhamentoBanda alinhamento,
                         const QString& nome) {
    elementos_.textos.push_back({nome, ret, texto, fonte, alinhamento, false});
    fundo_ = std::max(fundo_, ret.bottom());
}

// Measures at 72 dpi, where a pixel is a point: a width of 50 mm becomes about 141.7 units, and
// the height is converted back the same way. The 1e7 height leaves room for any number of lines.
// Alignment is fixed to the left because only the height is used.
double DesenhoBanda::alturaTexto(const QString& texto, const FonteBanda& fonte, const QString& familia,
                                 double larguraMm) {
    if (texto.isEmpty()) return 0;
    QFont f = fonteBanda(fonte, familia);
    f.setPointSizeF(fonte.pontos);
    const QFontMetricsF m(f, dispositivoMedidaBandas());
    const QRectF r = m.boundingRect(QRectF(0, 0, larguraMm / mmPorPonto, 1e7),
                                    bandeiras(AlinhamentoBanda::Esquerda, true), texto);
    return r.height() * mmPorPonto;
}

// The stored rectangle is the grown one, so the band's height follows the text. With a rectangle 5
// mm high and a text needing 12.7 mm, 12.7 is stored and returned, and the caller can place the
// next element below it.
double DesenhoBanda::memo(const QRectF& ret, const QString& texto, const FonteBanda& fonte,
                          AlinhamentoBanda alinhamento, const QString& nome) {
    const double altura = std::max(ret.height(), alturaTexto(texto, fonte, familia_, ret.width()));
    const QRectF r(ret.topLeft(), QSizeF(ret.width(), altura));
    elementos_.textos.push_back({nome, r, texto, fonte, alinhamento, true});
    fundo_ = std::max(fundo_, r.bottom());
    return altura;
}

namespace {

// Texts are measured at 1200 dots per inch (the 72-dpi measuring device with
// the font that much larger), without kerning, as the PDF writer places them.
constexpr double escalaMedida = 1200.0 / 72.0;

// A 10-point font becomes about 166.7 points here, so whatever is measured with it must be divided
// by escalaMedida.
QFont fonteMedida(const FonteBanda& fonte, const QString& familia) {
    QFont f = fonteBanda(fonte, familia);
    f.setPointSizeF(fonte.pontos * escalaMedida);
    f.setKerning(false);
    return f;
}

// What is left of a text to fit: a hair less than the room, so that a
// rounding on the way to the paper never cuts it.
constexpr double folgaAjuste = 0.985;
// In points: sizes are tried a quarter point apart, such as 10, 9.75, 9.5.
constexpr double passoAjuste = 0.25;

} // namespace

// The advance comes out in 1/1200 inch, goes to points and then to millimetres: 1200 units are 72
// points, or 25.4 mm.
double DesenhoBanda::larguraTexto(const QString& texto, const FonteBanda& fonte) const {
    if (texto.isEmpty()) return 0;
    const QFontMetricsF m(fonteMedida(fonte, familia_), dispositivoMedidaBandas());
    return m.horizontalAdvance(texto) / escalaMedida * mmPorPonto;
}

// Lays the text out line by line with QTextLayout and adds up the heights, at the enlarged scale
// until the last line converts to millimetres. The fitting methods for wrapped texts rely on it.
double DesenhoBanda::alturaMemo(const QString& texto, const FonteBanda& fonte, double larguraMm) const {
    if (texto.isEmpty()) return 0;
    const QFont f = fonteMedida(fonte, familia_);
    QString s = texto;
    // QTextLayout does not break a line at a newline character, only at the Unicode line
    // separator.
    s.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(s, f, dispositivoMedidaBandas());
    QTextOption opcao;
    // A word wider than the whole box is broken inside, so it adds lines instead of running past
    // the edge.
    opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opcao);
    const double entrelinha = QFontMetricsF(f, dispositivoMedidaBandas()).leading();
    double altura = 0;
    int linhas = 0;
    layout.beginLayout();
    for (;;) {
        QTextLine l = layout.createLine();
        if (!l.isValid()) break;
        l.setLineWidth(larguraMm / mmPorPonto * escalaMedida);
        altura += l.height();
        ++linhas;
    }
    layout.endLayout();
    // The line heights summed above leave out the font's leading, so it is added between lines:
    // three lines take it twice, one line not at all.
    altura += std::max(0, linhas - 1) * entrelinha;
    return altura / escalaMedida * mmPorPonto;
}

QString DesenhoBanda::cortarTexto(const QString& texto, const FonteBanda& fonte, double larguraMm) const {
    if (larguraTexto(texto, fonte) <= larguraMm * folgaAjuste) return texto;
    const QString reticencias = QStringLiteral("...");
    // The longest beginning that fits with its "...".
    qsizetype cabe = 0, nao = texto.size();
    // Binary search on the number of characters: `cabe` is zero or a length that fitted with its
    // dots, `nao` one taken as too long. For 10 characters of which 6 fit, it tries 5 (fits), 7
    // (does not), 6 (fits) and stops at 6.
    while (nao - cabe > 1) {
        const qsizetype meio = (cabe + nao) / 2;
        if (larguraTexto(texto.left(meio).trimmed() + reticencias, fonte) <= larguraMm * folgaAjuste) cabe = meio;
        else nao = meio;
    }
    // When not even one character fits beside the dots, the result is empty rather than dots
    // alone.
    return cabe == 0 ? QString() : texto.left(cabe).trimmed() + reticencias;
}

// Shrinks first and cuts only as a last resort. A 10-point text 60 mm wide in a 50 mm rectangle
// has 49.25 mm to use: 10 * 49.25 / 60 is 8.2, rounded down to 8 points, at which it is about 48
// mm wide.
double DesenhoBanda::textoAjustado(const QRectF& ret, const QString& texto, FonteBanda fonte, double minimoPontos,
                                   AlinhamentoBanda alinhamento, const QString& nome) {
    const double largura = ret.width() * folgaAjuste;
    const double natural = larguraTexto(texto, fonte);
    if (natural > largura) {
        // The width goes with the size: straight to the step that fits,
        // then down a step more should a rounding need it.
        const double pontos = fonte.pontos;
        fonte.pontos = std::max(minimoPontos, std::floor(pontos * largura / natural / passoAjuste) * passoAjuste);
        while (fonte.pontos - passoAjuste >= minimoPontos - 1e-9 && larguraTexto(texto, fonte) > largura)
            fonte.pontos -= passoAjuste;
    }
    // cortarTexto() applies the same margin as above, so a text that already fits passes
    // unchanged. `this->` is needed because the parameter hides the method of the same name.
    this->texto(ret, cortarTexto(texto, fonte, ret.width()), fonte, alinhamento, nome);
    return fonte.pontos;
}

// Binary search over quarter-point steps counted up from the minimum. From 10 points down to 7
// there are 12 steps; if 8.5 is the largest that fits, it tries step 6 (8.5, fits), 9 (9.25, no),
// 7 (8.75, no) and returns 7 + 6 * 0.25. The minimum itself is never tested, so callers must check
// whether the text fits there.
double DesenhoBanda::pontosQueCabem(const QString& texto, const FonteBanda& fonte, double minimoPontos,
                                    const QSizeF& caixaMm) const {
    FonteBanda f = fonte;
    auto cabe = [&](double pontos) {
        f.pontos = pontos;
        return alturaMemo(texto, f, caixaMm.width()) <= caixaMm.height() * folgaAjuste;
    };
    if (cabe(fonte.pontos)) return fonte.pontos;
    // The largest step from the smallest size up that fits (the smallest
    // when none does).
    int sim = 0, nao = int(std::floor((fonte.pontos - minimoPontos) / passoAjuste + 1e-9));
    // No whole step lies between the minimum and the requested size, so there is nothing to
    // search.
    if (nao <= 0) return minimoPontos;
    while (nao - sim > 1) {
        const int meio = (sim + nao) / 2;
        if (cabe(minimoPontos + meio * passoAjuste)) sim = meio;
        else nao = meio;
    }
    return minimoPontos + sim * passoAjuste;
}

// Settles the size first, then drops words at that size if the text is still too high. The
// rectangle is stored as given, so the band's height never depends on the text's length.
double DesenhoBanda::memoAjustado(const QRectF& ret, const QString& texto, FonteBanda fonte, double minimoPontos,
                                  AlinhamentoBanda alinhamento, const QString& nome) {
    fonte.pontos = pontosQueCabem(texto, fonte, minimoPontos, ret.size());
    auto cabe = [&](const QString& t) { return alturaMemo(t, fonte, ret.width()) <= ret.height() * folgaAjuste; };
    QString t = texto;
    if (!cabe(t)) {
        // The most words that fit, followed by "...".
        const QStringList palavras = texto.split(u' ');
        // Same search as in cortarTexto(), counting words instead of characters. Splitting at
        // spaces alone keeps line breaks inside the words, so they survive the join.
        qsizetype sim = 0, nao = palavras.size();
        while (nao - sim > 1) {
            const qsizetype meio = (sim + nao) / 2;
            if (cabe(palavras.mid(0, meio).join(u' ').trimmed() + QStringLiteral("..."))) sim = meio;
            else nao = meio;
        }
        t = sim == 0 ? QString() : palavras.mid(0, sim).join(u' ').trimmed() + QStringLiteral("...");
    }
    elementos_.textos.push_back({nome, ret, t, fonte, alinhamento, true});
    fundo_ = std::max(fundo_, ret.bottom());
    return fonte.pontos;
}

// A null picture is not recorded at all: it adds no height and tem() does not find its name.
void DesenhoBanda::figura(const QRectF& ret, const QImage& imagem, const QString& nome) {
    if (imagem.isNull()) return;
    elementos_.figuras.push_back({nome, ret, imagem});
    fundo_ = std::max(fundo_, ret.bottom());
}

// Height follows the end points alone; the thickness of the stroke is not counted.
void DesenhoBanda::linha(const QPointF& de, const QPointF& ate, double espessuraMm, bool pontilhada) {
    elementos_.tracos.push_back({QLineF(de, ate), espessuraMm, pontilhada});
    fundo_ = std::max({fundo_, de.y(), ate.y()});
}

void DesenhoBanda::caixa(const QRectF& ret, double espessuraMm) {
    elementos_.caixas.push_back({ret, espessuraMm});
    fundo_ = std::max(fundo_, ret.bottom());
}

double DesenhoBanda::altura(double declarada) const { return std::max(declarada, fundo_); }

// Works on copies, so the same drawing can be placed again, as paginar() does with a heading
// repeated on several pages.
void DesenhoBanda::colocarEm(PaginaBandas& pagina, double dx, double dy) const {
    const QPointF d(dx, dy);
    for (auto t : elementos_.textos) {
        t.retMm.translate(d);
        // Fixes the family the text was measured with, so that painting uses the same one.
        if (t.fonte.familia.isEmpty()) t.fonte.familia = familia_;
        pagina.textos.push_back(t);
    }
    for (auto f : elementos_.figuras) {
        f.retMm.translate(d);
        pagina.figuras.push_back(f);
    }
    for (auto c : elementos_.caixas) {
        c.retMm.translate(d);
        pagina.caixas.push_back(c);
    }
    for (auto l : elementos_.tracos) {
        l.linhaMm.translate(d);
        pagina.tracos.push_back(l);
    }
}

// ---- the layout ----------------------------------------------------------

RelatorioBandas::RelatorioBandas() : familia(saida::familiaFonte()) {
    // A Banda is drawn once by default; zero here means no page header or footer until the caller
    // asks for one.
    cabecalhoPagina.linhas = 0;
    rodapePagina.linhas = 0;
}

// Bands are laid out in the order they were added and are kept afterwards, so paginar() can run
// again.
void RelatorioBandas::adicionar(Banda banda) { bandas_.push_back(std::move(banda)); }

// A4 is 210 x 297 mm, or 297 x 210 in landscape.
QSizeF RelatorioBandas::papelMm() const {
    QSizeF mm = QPageSize(papel).size(QPageSize::Millimeter);
    if (orientacao == QPageLayout::Landscape) mm.transpose();
    return mm;
}

double RelatorioBandas::larguraUtilMm() const {
    return papelMm().width() - margemEsquerdaMm - margemDireitaMm;
}

// Rebuilds the pages from nothing by running the callbacks again, so these must stand being
// repeated. The body and page headers are placed first; footers and page numbers wait for the end,
// when the number of pages is known.
const QVector<PaginaBandas>& RelatorioBandas::paginar() {
    paginas_.clear();
    const double largura = larguraUtilMm();
    const double topo = margemSuperiorMm;
    const double base = papelMm().height() - margemInferiorMm;

    // Draws a row on a fresh surface, so its height is known before a place is chosen. Without a
    // callback the band is blank but still takes its declared height.
    auto desenhada = [&](const std::function<void(DesenhoBanda&, int)>& f, int linha) {
        DesenhoBanda d(largura, familia);
        if (f) f(d, linha);
        return d;
    };
    // The footer is drawn once as for the first page just to learn its height, and every page
    // reserves that same height.
    double alturaRodape = 0;
    if (rodapePagina.linhas > 0)
        alturaRodape = desenhada(rodapePagina.desenhar, 0).altura(rodapePagina.alturaMm);
    // The lowest point the body may reach: on A4 portrait with 10 mm margins and a 15 mm footer,
    // 297 - 10 - 15 = 272 mm.
    const double limite = base - alturaRodape;

    double y = topo;
    double corpo = topo;  // where the body starts on the current page
    auto novaPagina = [&] {
        PaginaBandas p;
        p.numero = paginas_.size() + 1;
        paginas_.push_back(p);
        y = topo;
        if (cabecalhoPagina.linhas > 0) {
            // The header callback receives the 0-based page index in place of a row number; the
            // footer's does too.
            const DesenhoBanda d = desenhada(cabecalhoPagina.desenhar, p.numero - 1);
            d.colocarEm(paginas_.last(), margemEsquerdaMm, y);
            y += d.altura(cabecalhoPagina.alturaMm);
        }
        // While y equals this value the body is empty; the tests below use that to avoid leaving
        // blank pages.
        corpo = y;
    };
    auto colocar = [&](const DesenhoBanda& d, double altura) {
        d.colocarEm(paginas_.last(), margemEsquerdaMm, y);
        y += altura;
    };

    novaPagina();
    for (const Banda& banda : bandas_) {
        // The heading is drawn once per band and placed as often as needed. A band without rows
        // draws none.
        std::optional<DesenhoBanda> cabecalho;
        double alturaCabecalho = 0;
        if (banda.cabecalho && banda.linhas > 0) {
            cabecalho.emplace(largura, familia);
            banda.cabecalho(*cabecalho);
            alturaCabecalho = cabecalho->altura(banda.alturaCabecalhoMm);
        }
        if (banda.novaPagina && banda.linhas > 0 && y > corpo + 1e-6) novaPagina();
        for (int i = 0; i < banda.linhas; ++i) {
            const DesenhoBanda d = desenhada(banda.desenhar, i);
            const double h = d.altura(banda.alturaMm);
            // The first row is measured together with its heading, so a heading is not left alone
            // at the foot of a page. With the limit at 272, y at 262, a heading of 6 and a row of
            // 5, 273 is too far and both move on.
            const double precisa = h + (i == 0 ? alturaCabecalho : 0);
            // A band that does not fit goes to the next page, unless the
            // page has nothing else yet (then it would never fit).
            if (y + precisa > limite + 1e-6 && y > corpo + 1e-6) {
                novaPagina();
                // Repeats the heading for continuing rows only; the first row's heading is placed
                // just below, whether or not a page was opened.
                if (cabecalho && i > 0) colocar(*cabecalho, alturaCabecalho);
            }
            if (cabecalho && i == 0) colocar(*cabecalho, alturaCabecalho);
            // Pushes the row down to the foot, never up: a row of 30 mm with the limit at 272
            // starts at 242. The body is then full, and whatever takes height after it opens a new
            // page.
            if (banda.noFundo) y = std::max(y, limite - h);
            colocar(d, h);
        }
    }

    const int total = paginas_.size();
    for (auto& p : paginas_) {
        // Footers go in before the placeholders are replaced, so theirs are filled as well.
        // Fitting and wrapping were measured with the placeholder still in the text, not with the
        // final number.
        if (rodapePagina.linhas > 0) desenhada(rodapePagina.desenhar, p.numero - 1).colocarEm(p, margemEsquerdaMm, limite);
        for (auto& t : p.textos) substituir(t.texto, p.numero, total);
    }
    return paginas_;
}

void RelatorioBandas::definirDestino(DestinoBandas destino) { destinoAtual() = std::move(destino); }

// Lays the pages out first, so a replaced destination finds them ready; when one is set, the
// preview is not opened.
void RelatorioBandas::mostrar() {
    paginar();
    if (destinoAtual()) {
        destinoAtual()(*this);
        return;
    }
    VisualizacaoRelatorio v(*this);
    v.exec();
}

// `pagina` counts from 1 and must exist in paginas_. Only the top-left of the paper rectangle is
// used; the scale comes from `dpi` alone.
void RelatorioBandas::desenharPagina(QPainter& p, int pagina, const QRectF& papelDispositivo, double dpi) const {
    const PaginaBandas& pg = paginas_.at(pagina - 1);
    const double k = dpi / 25.4;  // device units per millimetre
    const QPointF origem = papelDispositivo.topLeft();
    auto ret = [&](const QRectF& mm) {
        return QRectF(origem.x() + mm.left() * k, origem.y() + mm.top() * k, mm.width() * k, mm.height() * k);
    };
    p.save();
    // Painted first so that everything else lies over it. A picture of 480 x 240 pixels is 127 x
    // 63.5 mm and lands at (41.5, 116.75) on A4 portrait. One larger than the sheet is shrunk in
    // proportion; a smaller one is not enlarged.
    if (!fundo.isNull()) {
        QSizeF mm(fundo.width() / 96.0 * 25.4, fundo.height() / 96.0 * 25.4);
        const QSizeF folha = papelMm();
        if (mm.width() > folha.width() || mm.height() > folha.height()) mm.scale(folha, Qt::KeepAspectRatio);
        p.drawImage(ret(QRectF(QPointF((folha.width() - mm.width()) / 2, (folha.height() - mm.height()) / 2), mm)), fundo);
    }
    for (const auto& f : pg.figuras) p.drawImage(ret(f.retMm), f.imagem);
    for (const auto& c : pg.caixas) {
        // Lines are kept at least one device unit wide: 0.2 mm at 96 dpi would be only about 0.76.
        p.setPen(QPen(Qt::black, std::max(1.0, c.espessuraMm * k)));
        p.setBrush(Qt::NoBrush);
        p.drawRect(ret(c.retMm));
    }
    for (const auto& l : pg.tracos) {
        QPen caneta(Qt::black, std::max(1.0, l.espessuraMm * k));
        if (l.pontilhado) caneta.setStyle(Qt::DotLine);
        p.setPen(caneta);
        p.drawLine(QPointF(origem.x() + l.linhaMm.x1() * k, origem.y() + l.linhaMm.y1() * k),
                   QPointF(origem.x() + l.linhaMm.x2() * k, origem.y() + l.linhaMm.y2() * k));
    }
    p.setPen(Qt::black);
    // Qt converts points to pixels by the device's own resolution, so the size is scaled by the
    // ratio of the two. To draw at 150 dpi on a 96-dpi device, 10 points are set as 15.6.
    const double dpiFonte = p.device() ? p.device()->logicalDpiY() : dpi;
    for (const auto& t : pg.textos) {
        QFont f = fonteBanda(t.fonte, familia);
        // Points of the text at the painter's resolution, whatever the device's own.
        f.setPointSizeF(t.fonte.pontos * dpi / dpiFonte);
        p.setFont(f);
        p.drawText(ret(t.retMm), bandeiras(t.alinhamento, t.quebra), t.texto);
    }
    p.restore();
}

// Searches the final texts, with page numbers already filled in, one element at a time: a phrase
// split between two elements is not found.
bool RelatorioBandas::paginaContem(int pagina, const QString& texto) const {
    for (const auto& t : paginas_.at(pagina - 1).textos)
        if (t.texto.contains(texto, Qt::CaseInsensitive)) return true;
    return false;
}

bool RelatorioBandas::desenharEm(QPainter& p, QPagedPaintDevice& device, int copias, bool& primeira,
                                 QString* erro) const {
    const double dpi = device.logicalDpiX();
    const QSizeF mm = papelMm();
    // The whole sheet measured from the paper's corner, so the device must be set to full page
    // without margins, as the callers here do; the report's own margins are already in the element
    // positions.
    const QRectF folha(0, 0, mm.width() / 25.4 * dpi, mm.height() / 25.4 * dpi);
    // Copies come out as complete sets: two copies of three pages run 1, 2, 3, 1, 2, 3. A count
    // below one still draws one.
    for (int c = 0; c < std::max(1, copias); ++c)
        for (int i = 1; i <= paginas_.size(); ++i) {
            // A paged device starts with a page already open, so a new one is requested before
            // every page except the very first.
            if (!primeira && !device.newPage()) {
                if (erro) *erro = QStringLiteral("Não foi possível iniciar uma nova página.");
                return false;
            }
            primeira = false;
            desenharPagina(p, i, folha, dpi);
        }
    return true;
}

// The device's paper and margins must be set before this call. The result includes closing the
// painter, so a failure to finish the output is also reported as false.
bool RelatorioBandas::desenhar(QPagedPaintDevice& device, int copias, QString* erro) const {
    QPainter p;
    if (!p.begin(&device)) {
        if (erro) *erro = QStringLiteral("Não foi possível iniciar a impressão.");
        return false;
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    bool primeira = true;
    if (!desenharEm(p, device, copias, primeira, erro)) return false;
    return p.end();
}

// The reports stay the caller's, must not be null and need their pages laid out already.
bool RelatorioBandas::gravarPdfEmLote(const QVector<const RelatorioBandas*>& relatorios, const QString& arquivo,
                                      QString* erro) {
    if (relatorios.isEmpty()) {
        if (erro) *erro = QStringLiteral("Nenhum relatório para gravar.");
        return false;
    }
    bool feito = false;
    const bool ok = gravarPdfDireto(relatorios, arquivo, erro, &feito);
    // The direct writer's result counts only when `feito` is set, and then even a failure is
    // final. Otherwise Qt's writer produces the file below.
    if (feito) return ok;
    const RelatorioBandas& primeiro = *relatorios.first();
    QPdfWriter pdf(arquivo);
    pdf.setTitle(primeiro.titulo);
    pdf.setCreator(QStringLiteral("Telvara"));
    pdf.setResolution(1200);
    pdf.setPageLayout(QPageLayout(QPageSize(primeiro.papel), primeiro.orientacao, QMarginsF(0, 0, 0, 0)));
    // Declared after the writer so that it is destroyed first: on an early return the painter must
    // finish before its device goes away.
    QPainter p;
    if (!p.begin(&pdf)) {
        if (erro) *erro = QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo);
        return false;
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Shared by all the reports, so each one after the first drawn page begins on a new page
    // instead of over the previous one.
    bool primeira = true;
    for (const RelatorioBandas* r : relatorios)
        if (!r->desenharEm(p, pdf, 1, primeira, erro)) return false;
    return p.end();
}

bool RelatorioBandas::gravarPdf(const QString& arquivo, QString* erro) const {
    bool feito = false;
    const bool ok = gravarPdfDireto({this}, arquivo, erro, &feito);
    if (feito) return ok;
    QPdfWriter pdf(arquivo);
    pdf.setTitle(titulo);
    pdf.setCreator(QStringLiteral("Telvara"));
    pdf.setResolution(1200);
    pdf.setPageLayout(QPageLayout(QPageSize(papel), orientacao, QMarginsF(0, 0, 0, 0)));
    if (!desenhar(pdf, 1, erro)) {
        // desenhar() gives a reason for a failed start or a failed new page but none when closing
        // fails; this supplies one, provided the caller's string was empty to begin with.
        if (erro && erro->isEmpty()) *erro = QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo);
        return false;
    }
    return true;
}

bool RelatorioBandas::imprimirEm(QPrinter& printer, QString* erro) {
    // Puts the origin at the paper's corner instead of the printable area, which the millimetre
    // positions count on. It has to be set before painting begins.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(papel), orientacao, QMarginsF(0, 0, 0, 0)));
    // Copies are the driver's business (the dialog's copy count).
    if (!desenhar(printer, 1, erro)) return false;
    // Reached only after the painter has closed successfully; a failed job returns earlier without
    // the callback.
    if (AfterPrint) AfterPrint(*this);
    return true;
}

// The local message starts empty, which lets gravarPdf() fill in its general reason when no other
// was given.
bool RelatorioBandas::exportarPdf(const QString& arquivo) {
    QString erro;
    if (gravarPdf(arquivo, &erro)) return true;
    mensagens().mostrar(QStringLiteral("Relatório"), erro, Icone::Erro);
    return false;
}

// Does nothing without a handler; temEmail() tells beforehand whether there is one.
void RelatorioBandas::enviarEmail() {
    if (OnSendMail) OnSendMail(*this);
}

} // namespace telvara
