/*
 * Turns a finished report into paper or a PDF along two routes. The drawn route fits the page grid
 * to the sheet, joins the page's texts into runs and paints them with cached fonts, followed by
 * boxes, rules and pictures; the raw route builds each line as bytes with escape codes and hands
 * them to a print queue. The printer's name decides between the two, and both read the same grid
 * of lines and columns numbered from 1. Functions that can fail return false, and most accept a
 * null `erro` when the caller does not want the reason. The replaceable senders and printer list
 * are state of the whole program and stay in force until set again.
 */
#include "printing/SaidaRelatorio.h"
#include "core/Auxiliares.h"

#include "core/Mensagens.h"
#include "printing/VisualizacaoRelatorio.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <algorithm>
#include <cmath>
#include <memory>

namespace telvara {

// ---- printer families ----------------------------------------------------

FamiliaImpressora Mapeamento(const QString& nomeImpressora) {
    struct Fragmento {
        const char* texto;
        FamiliaImpressora familia;
    };
    // The fragments are in capitals because the name is raised to capitals before a case-sensitive
    // search. A new entry can change names that already match a shorter one.
    static const Fragmento tabela[] = {
        {"GRAFICO", FamiliaImpressora::Grafica},  {"HP", FamiliaImpressora::Grafica},
        {"DESKJET", FamiliaImpressora::Grafica},  {"LASERJET", FamiliaImpressora::Grafica},
        {"INKJET", FamiliaImpressora::Grafica},   {"STYLUS", FamiliaImpressora::Grafica},
        {"EPL", FamiliaImpressora::Grafica},      {"USB", FamiliaImpressora::Grafica},
        {"EPSON", FamiliaImpressora::Epson},      {"GENERIC", FamiliaImpressora::Epson},
        {"GENERICO", FamiliaImpressora::Epson},   {"TEXT", FamiliaImpressora::Epson},
        {"LX-300", FamiliaImpressora::Epson},     {"LX-810", FamiliaImpressora::Epson},
        {"FX-2170", FamiliaImpressora::Epson},    {"FX-1170", FamiliaImpressora::Epson},
        {"LQ-1170", FamiliaImpressora::Epson},    {"LQ-2170", FamiliaImpressora::Epson},
        {"OKIDATA", FamiliaImpressora::Epson},    {"RIMA", FamiliaImpressora::Rima},
        {"EMILIA", FamiliaImpressora::Rima},      {"PCL", FamiliaImpressora::Hp},
        {"DARUMA", FamiliaImpressora::Bobina},    {"DR700", FamiliaImpressora::Bobina},
        {"SIGTRON", FamiliaImpressora::Bobina},   {"SWEDA", FamiliaImpressora::Bobina},
        {"BEMATECH", FamiliaImpressora::Bobina},
    };
    const QString nome = nomeImpressora.toUpper();
    FamiliaImpressora melhor = FamiliaImpressora::Grafica;
    int tamanho = 0;
    for (const auto& f : tabela) {
        const QLatin1StringView frag(f.texto);
        // Strictly longer, so between fragments of equal length the earlier entry stays. "EPSON
        // USB" finds EPSON (5) and then USB (3), which cannot replace it, and ends as Epson.
        if (frag.size() > tamanho && nome.contains(frag)) {
            melhor = f.familia;
            tamanho = int(frag.size());
        }
    }
    return melhor;
}

namespace saida {

// ---- graphic output ------------------------------------------------------

namespace {

constexpr double mmPorPolegada = 25.4;

// Width of a grid column in points, before any reduction: 72 points per inch over the pitch. At 10
// characters per inch, cpiVezes10 gives 100 and the column is 7.2 points.
double larguraColunaPt(const GradeRelatorio& g) { return 720.0 / cpiVezes10(g.tamanhoPadrao); }

// The 5-pitch size is relative: it takes two columns of whatever the default pitch is, so doubled
// text stays on the grid. Other sizes have their own width and may fall between columns.
double larguraCaracterePt(const GradeRelatorio& g, TamanhoFonte t) {
    if (t == TamanhoFonte::S05cpp) return 2 * larguraColunaPt(g);
    return 720.0 / cpiVezes10(t);
}

// Fonts of one drawing: each pitch and style once, with its horizontal scale.
struct FonteDesenho {
    QFont fonte;
    double escalaX = 1;
    // In device units and already reduced to fit. The horizontal scale does not touch them, so
    // they can place the baseline directly.
    double ascent = 0, altura = 0;
};

// Holds the grid and the geometry by reference: both must outlive it, and the cached fonts are
// only good for the geometry values they were built with.
class Fontes {
public:
    Fontes(QPaintDevice* device, const GradeRelatorio& g, const Geometria& geo, double dpi)
        : device_(device), grade_(g), geo_(geo), dpi_(dpi) {}

    // Builds the font on first request and returns a reference into the hash. A later call that
    // inserts another font may move the entries, so use the result before asking for the next one.
    const FonteDesenho& obter(TamanhoFonte t, int estilos) {
        // The size and the low three style bits make the key. desenharComFontes computes the same
        // key to know when the font changes, so the two formulas must stay equal.
        const int chave = int(t) * 8 + (estilos & 7);
        auto it = cache_.find(chave);
        if (it != cache_.end()) return *it;
        FonteDesenho f;
        // Takes the resolution back out of the scale, leaving just the fit-to-paper factor: 1 when
        // the page fits, less when it was shrunk. Point sizes need this factor alone, since Qt
        // applies the device's resolution itself.
        const double reduz = geo_.escala * 72.0 / dpi_;
        const double cw = larguraCaracterePt(grade_, t);
        const double alturaLinhaPt = geo_.alturaLinha / geo_.escala;
        // A monospaced character is taken as 0.6 em wide, and the font may not be taller than the
        // line. At 10 per inch, 7.2 / 0.6 gives 12 points, which fits a 12-point line; at 8 lines
        // per inch the line is 9 points, so the font becomes 9 and is widened below.
        const double emPt = std::min(cw / 0.6, alturaLinhaPt);
        f.fonte = QFont(familiaFonte());
        f.fonte.setStyleHint(QFont::Monospace);
        // Hinting and kerning can shift advances away from the plain scaled width, and the grid
        // depends on every character having the same one.
        f.fonte.setHintingPreference(QFont::PreferNoHinting);
        f.fonte.setKerning(false);
        f.fonte.setPointSizeF(emPt * reduz);
        f.fonte.setBold(estilos & Negrito);
        f.fonte.setItalic(estilos & Italico);
        f.fonte.setUnderline(estilos & Sublinhado);
        const QFontMetricsF fm(f.fonte, device_);
        const double avanco = fm.horizontalAdvance(QStringLiteral("MMMMMMMMMM")) / 10.0;
        // Stretches the measured advance to the exact column width. A double-width text on a
        // 10-pitch grid needs 14.4 points, but its font is held to 12 by a 12-point line and
        // advances about 7.2, so the scale comes to about 2. A font with no measurable advance is
        // left unscaled.
        f.escalaX = avanco > 0 ? (cw * geo_.escala) / avanco : 1;
        f.ascent = fm.ascent();
        f.altura = fm.ascent() + fm.descent();
        return *cache_.insert(chave, f);
    }

private:
    QPaintDevice* device_;
    const GradeRelatorio& grade_;
    const Geometria& geo_;
    double dpi_;
    QHash<int, FonteDesenho> cache_;
};

} // namespace

QVector<Corrida> corridasDaPagina(const PaginaRelatorio& pagina, TamanhoFonte padrao) {
    // Sorts indexes, not texts, so the page stays untouched. The sort is stable: texts at the same
    // line and column keep the page's order, and the later one is drawn on top.
    QVector<int> ordem(pagina.textos.size());
    for (int i = 0; i < ordem.size(); ++i) ordem[i] = i;
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
        const auto& x = pagina.textos[a];
        const auto& y = pagina.textos[b];
        return x.linha != y.linha ? x.linha < y.linha : x.coluna < y.coluna;
    });
    QVector<Corrida> r;
    r.reserve(pagina.textos.size());
    for (int i = 0; i < ordem.size();) {
        const TextoPagina& t = pagina.textos[ordem[i]];
        int j = i + 1;
        if (t.texto.isEmpty()) {
            i = j;
            continue;
        }
        Corrida c{t.linha, t.coluna, t.texto, t.tamanho, t.estilos};
        // Only the default pitch advances one grid column per character. In another pitch, added
        // blanks would not be a column wide and the following text would drift.
        if (t.tamanho == padrao) {
            // `fim` is the first free column after the run. With "AB" at column 1 it is 3; a "CD"
            // at column 5 leaves a gap of 2, giving "AB  CD" and a new `fim` of 7. A text starting
            // before `fim` overlaps and begins its own run.
            int fim = t.coluna + int(t.texto.size());
            for (; j < ordem.size(); ++j) {
                const TextoPagina& u = pagina.textos[ordem[j]];
                if (u.linha != t.linha || u.tamanho != t.tamanho || u.estilos != t.estilos || u.coluna < fim)
                    break;
                const int vao = u.coluna - fim;
                if (vao > 0 && (t.estilos & Sublinhado)) break; // blanks would be underlined
                if (vao > 0) c.texto += QString(vao, u' ');
                c.texto += u.texto;
                fim = u.coluna + int(u.texto.size());
            }
        }
        r.push_back(std::move(c));
        i = j;
    }
    return r;
}

QString familiaFonte() {
    // Runs once, on the first call, and needs the Qt GUI application to exist by then because it
    // uses the font database.
    static const QString familia = [] {
        QString nome;
        const QString pasta = QStringLiteral("/usr/share/fonts/truetype/liberation/");
        for (const char* arq : {"LiberationMono-Regular.ttf", "LiberationMono-Bold.ttf",
                                "LiberationMono-Italic.ttf", "LiberationMono-BoldItalic.ttf"}) {
            const int id = QFontDatabase::addApplicationFont(pasta + QLatin1StringView(arq));
            // All four files are registered even after the name is known, so that bold and italic
            // find real faces. The name comes from the first file that loads.
            if (id >= 0 && nome.isEmpty()) {
                const QStringList fams = QFontDatabase::applicationFontFamilies(id);
                if (!fams.isEmpty()) nome = fams.first();
            }
        }
        if (nome.isEmpty()) nome = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
        return nome;
    }();
    return familia;
}

Geometria geometria(const GradeRelatorio& grade, const PaginaRelatorio& pagina, const QRectF& papel,
                    double dpi) {
    const double porPt = dpi / 72.0;
    const double colPt = larguraColunaPt(grade);
    const double linPt = 72.0 / int(pagina.lpp);
    // Size the whole grid would need in points. For example, 80 columns at 10 per inch need 576
    // points, and 66 lines at 6 per inch need 792.
    const double precisaL = grade.colunas * colPt;
    const double precisaA = pagina.qtdeLinhas * linPt;
    const double mm = 72.0 / mmPorPolegada;
    const double dispL = papel.width() / porPt - (grade.margemEsquerdaMm + grade.margemDireitaMm) * mm;
    const double dispA = papel.height() / porPt - (grade.margemSuperiorMm + grade.margemInferiorMm) * mm;
    // One factor serves both directions, so proportions hold, and it never enlarges. On A4 with 10
    // mm side margins about 538.6 points remain for those 576, giving about 0.935. A direction
    // with nothing to place, or with margins that use up the paper, does not take part.
    double reduz = 1;
    if (precisaL > 0 && dispL > 0) reduz = std::min(reduz, dispL / precisaL);
    if (precisaA > 0 && dispA > 0) reduz = std::min(reduz, dispA / precisaA);
    Geometria g;
    g.escala = porPt * reduz;
    // The margins are converted at full size, not with the reduced scale: shrinking the grid
    // leaves them at the millimetres asked for.
    g.x0 = papel.left() + grade.margemEsquerdaMm * mm * porPt;
    g.y0 = papel.top() + grade.margemSuperiorMm * mm * porPt;
    g.larguraColuna = colPt * g.escala;
    g.alturaLinha = linPt * g.escala;
    return g;
}

static void desenharComFontes(QPainter& p, Fontes& fontes, const Geometria& geo,
                              const GradeRelatorio& grade, const PaginaRelatorio& pagina, double dpi) {
    p.setPen(Qt::black);
    const QTransform base = p.transform();
    // Starting values that no font key or scale has, so the first run sets both. The colour starts
    // at 0, matching the black pen set above.
    int fonteAtual = -1;
    int cor = 0;
    double escalaAtual = 0;
    for (const Corrida& c : corridasDaPagina(pagina, grade.tamanhoPadrao)) {
        const FonteDesenho& f = fontes.obter(c.tamanho, c.estilos);
        const int chave = int(c.tamanho) * 8 + (c.estilos & 7);
        if (chave != fonteAtual) {
            p.setFont(f.fonte);
            fonteAtual = chave;
        }
        if (corDoTexto(c.estilos) != cor) {
            cor = corDoTexto(c.estilos);
            p.setPen(cor == Vermelho ? Qt::red : cor == Azul ? Qt::blue : Qt::black);
        }
        if (f.escalaX != escalaAtual) {
            // The stretch acts before the painter's own transform, so a preview's zoom or offset
            // still applies. It also multiplies positions, which is why x is divided by the same
            // scale when the text is drawn.
            p.setTransform(QTransform::fromScale(f.escalaX, 1) * base);
            escalaAtual = f.escalaX;
        }
        const double x = geo.x0 + (c.coluna - 1) * geo.larguraColuna;
        const double topo = geo.y0 + (c.linha - 1) * geo.alturaLinha;
        // drawText takes the baseline. The font's height is centred in the line; if it is taller
        // than the line, the excess is shared between top and bottom.
        const double y = topo + (geo.alturaLinha - f.altura) / 2 + f.ascent;
        p.drawText(QPointF(x / f.escalaX, y), c.texto);
    }
    // The stretch must be undone here, or boxes, rules and pictures would inherit the scale of the
    // last run.
    p.setTransform(base);

    const double finoPt = 0.5 * geo.escala, grossoPt = 1.5 * geo.escala;
    for (const auto& c : pagina.caixas) {
        p.setPen(QPen(Qt::black, c.espessa ? grossoPt : finoPt));
        p.setBrush(Qt::NoBrush);
        // The final column and line are not reduced by 1 because the box runs to their far edges:
        // columns 1 to 10 span ten full widths.
        p.drawRect(QRectF(QPointF(geo.x0 + (c.colunaInicial - 1) * geo.larguraColuna,
                                  geo.y0 + (c.linhaInicial - 1) * geo.alturaLinha),
                          QPointF(geo.x0 + c.colunaFinal * geo.larguraColuna,
                                  geo.y0 + c.linhaFinal * geo.alturaLinha)));
    }
    p.setPen(QPen(Qt::black, finoPt));
    for (const auto& r : pagina.regras) {
        // Half a line back from the bottom edge of the rule's line, which puts it through the
        // middle of the row.
        const double y = geo.y0 + (r.linha - 0.5) * geo.alturaLinha;
        p.drawLine(QPointF(geo.x0 + (r.colunaInicial - 1) * geo.larguraColuna, y),
                   QPointF(geo.x0 + r.colunaFinal * geo.larguraColuna, y));
    }
    // Pictures use the reduced scale, so they shrink together with the grid around them.
    const double porMm = geo.escala * 72.0 / mmPorPolegada;
    for (const auto& f : pagina.figuras) {
        double l = f.larguraMm, a = f.alturaMm;
        const double propor = double(f.imagem.height()) / std::max(1, f.imagem.width());
        // With neither size given, the picture counts as 96 pixels per inch: 192 pixels make 50.8
        // mm. With one given, the other follows the image's shape: a 200 x 100 picture at 20 mm
        // high becomes 40 mm wide.
        if (l <= 0 && a <= 0) {
            l = f.imagem.width() * mmPorPolegada / 96.0;
            a = f.imagem.height() * mmPorPolegada / 96.0;
        } else if (l <= 0) {
            l = a / propor;
        } else if (a <= 0) {
            a = l * propor;
        }
        p.drawImage(QRectF(geo.x0 + (f.coluna - 1) * geo.larguraColuna,
                           geo.y0 + (f.linha - 1) * geo.alturaLinha, l * porMm, a * porMm),
                    f.imagem);
    }
    Q_UNUSED(dpi);
}

// Builds geometry and fonts anew for this single page. Printing a whole report keeps them between
// pages instead.
void desenharPagina(QPainter& p, const GradeRelatorio& grade, const PaginaRelatorio& pagina,
                    const QRectF& papel, double dpi) {
    const Geometria geo = geometria(grade, pagina, papel, dpi);
    Fontes fontes(p.device(), grade, geo, dpi);
    desenharComFontes(p, fontes, geo, grade, pagina, dpi);
}

bool desenharRelatorio(const TextReport& r, QPagedPaintDevice& device, int copias, QString* erro) {
    QPainter p;
    if (!p.begin(&device)) {
        if (erro) *erro = QStringLiteral("Não foi possível iniciar a impressão.");
        return false;
    }
    const double dpi = device.logicalDpiY();
    // The whole device area counts as the sheet, since geometria adds the report's margins itself.
    // Callers must therefore set up the device without margins of its own, or they would be added
    // twice.
    const QRectF papel(0, 0, device.width(), device.height());
    const GradeRelatorio& grade = r.grade();
    // The geometry and fonts are the same for pages of the same length.
    std::optional<Geometria> geo;
    std::unique_ptr<Fontes> fontes;
    int linhasGeo = -1, lppGeo = -1;
    bool primeira = true;
    // Copies are made by drawing the entire report again, so they come out collated; zero or a
    // negative number gives one.
    for (int c = 0; c < std::max(1, copias); ++c) {
        for (const auto& pagina : r.paginas()) {
            // Starting the painter already opened the first page. The flag lives outside the
            // copies loop because the first page of a second copy does need a new sheet.
            if (!primeira && !device.newPage()) {
                if (erro) *erro = QStringLiteral("Não foi possível começar uma nova página.");
                p.end();
                return false;
            }
            primeira = false;
            if (pagina.qtdeLinhas != linhasGeo || int(pagina.lpp) != lppGeo) {
                geo = geometria(grade, pagina, papel, dpi);
                // The font cache goes with the geometry: assigning `geo` changes the object the
                // old cache refers to, while its fonts would keep the former size.
                fontes = std::make_unique<Fontes>(&device, grade, *geo, dpi);
                linhasGeo = pagina.qtdeLinhas;
                lppGeo = int(pagina.lpp);
            }
            desenharComFontes(p, *fontes, *geo, grade, pagina, dpi);
        }
    }
    return p.end();
}

bool gravarPdf(const TextReport& r, const QString& arquivo, QString* erro) {
    const QFileInfo info(arquivo);
    // Checked before either writer runs, so a missing folder gets its own message; the folder is
    // not created.
    if (!info.absoluteDir().exists()) {
        if (erro) *erro = QStringLiteral("A pasta do arquivo PDF não existe: %1").arg(info.absolutePath());
        return false;
    }
    return pdfProprioDisponivel() ? gravarPdfProprio(r, arquivo, erro) : gravarPdfPintado(r, arquivo, erro);
}

bool gravarPdfPintado(const TextReport& r, const QString& arquivo, QString* erro) {
    {
        QPdfWriter w(arquivo);
        // 720 units per inch is ten per point, so a 7.2-point column measures 72 units.
        w.setResolution(720);
        w.setTitle(r.TitulodoRelatorio);
        w.setCreator(QStringLiteral("Telvara"));
        w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                    r.grade().orientacao == TipoOrientacao::poLandscape
                                        ? QPageLayout::Landscape
                                        : QPageLayout::Portrait,
                                    QMarginsF(0, 0, 0, 0)));
        QString motivo;
        if (!desenharRelatorio(r, w, 1, &motivo)) {
            if (erro)
                *erro = QStringLiteral("Não foi possível gravar o arquivo PDF %1. %2").arg(arquivo, motivo);
            return false;
        }
    }
    // The writer was destroyed at the end of the block above, which finishes the file; only then
    // can its presence and size tell whether it was written.
    if (!QFileInfo(arquivo).isFile() || QFileInfo(arquivo).size() == 0) {
        if (erro) *erro = QStringLiteral("Não foi possível gravar o arquivo PDF %1.").arg(arquivo);
        return false;
    }
    return true;
}

// ---- raw text for dot-matrix printers ------------------------------------

namespace {

constexpr char ESC = 0x1b;

// Gives exactly one byte for each QChar, which the column counting of the raw lines depends on.
// Codes below 0x80 pass unchanged, control characters included; a letter outside the table loses
// its accent if that leaves one ASCII character, and otherwise prints as '?'.
char cp850(QChar c) {
    const ushort u = c.unicode();
    if (u < 0x80) return char(u);
    switch (u) {
    case u'Ç': return char(0x80); case u'ü': return char(0x81); case u'é': return char(0x82);
    case u'â': return char(0x83); case u'ä': return char(0x84); case u'à': return char(0x85);
    case u'ç': return char(0x87); case u'ê': return char(0x88); case u'ë': return char(0x89);
    case u'è': return char(0x8a); case u'ï': return char(0x8b); case u'î': return char(0x8c);
    case u'ì': return char(0x8d); case u'Ä': return char(0x8e); case u'É': return char(0x90);
    case u'ô': return char(0x93); case u'ö': return char(0x94); case u'ò': return char(0x95);
    case u'û': return char(0x96); case u'ù': return char(0x97); case u'Ö': return char(0x99);
    case u'Ü': return char(0x9a); case u'á': return char(0xa0); case u'í': return char(0xa1);
    case u'ó': return char(0xa2); case u'ú': return char(0xa3); case u'ñ': return char(0xa4);
    case u'Ñ': return char(0xa5); case u'ª': return char(0xa6); case u'º': return char(0xa7);
    case u'Á': return char(0xb5); case u'Â': return char(0xb6); case u'À': return char(0xb7);
    case u'ã': return char(0xc6); case u'Ã': return char(0xc7); case u'Ê': return char(0xd2);
    case u'Í': return char(0xd6); case u'Ó': return char(0xe0); case u'Ô': return char(0xe2);
    case u'õ': return char(0xe4); case u'Õ': return char(0xe5); case u'Ú': return char(0xe9);
    case u'°': return char(0xf8);
    default: break;
    }
    const QString plano = SemAcentos(QString(c));
    if (plano.size() == 1 && plano[0].unicode() < 0x80) return char(plano[0].unicode());
    return '?';
}

// Each pitch pairs a base (ESC P for 10, ESC M for 12, ESC g for 15) with condensed off (0x12) or
// on (0x0f). Both are sent each time, so the result does not depend on the previous pitch: 17 is
// condensed 10, and 20 is condensed 12.
void codigoTamanho(QByteArray& b, TamanhoFonte t, TamanhoFonte padrao) {
    // Double width has no pitch of its own: it uses the default one, or 10 if the default is
    // itself the double size, and the caller adds ESC W to double it.
    if (t == TamanhoFonte::S05cpp) t = padrao == TamanhoFonte::S05cpp ? TamanhoFonte::S10cpp : padrao;
    switch (t) {
    case TamanhoFonte::S10cpp: b += ESC; b += 'P'; b += char(0x12); break;
    case TamanhoFonte::S12cpp: b += ESC; b += 'M'; b += char(0x12); break;
    case TamanhoFonte::S15cpp: b += ESC; b += 'g'; b += char(0x12); break;
    case TamanhoFonte::S17cpp: b += ESC; b += 'P'; b += char(0x0f); break;
    case TamanhoFonte::S20cpp: b += ESC; b += 'M'; b += char(0x0f); break;
    case TamanhoFonte::S05cpp: break;
    }
}

// One piece of a raw line: a text, or the characters of a rule or box side.
struct Trecho {
    int coluna;
    QString texto;
    TamanhoFonte tamanho;
    int estilos;
    int ordem;
};

// Collects what one printed line holds, left to right. Boxes go in first, then rules, then texts,
// and the stable sort keeps that order within a column, so a text is sent after the frame it
// shares a column with.
QVector<Trecho> trechosDaLinha(const PaginaRelatorio& p, int linha, TamanhoFonte padrao) {
    QVector<Trecho> r;
    int ordem = 0;
    for (const auto& c : p.caixas) {
        if (linha == c.linhaInicial || linha == c.linhaFinal) {
            // The final column belongs to the box, hence the + 1: columns 3 to 7 give "+---+". The
            // corners are written into the string, so colunaFinal must not be less than
            // colunaInicial.
            QString s(c.colunaFinal - c.colunaInicial + 1, u'-');
            s[0] = u'+';
            s[s.size() - 1] = u'+';
            r.push_back({c.colunaInicial, s, padrao, Normal, ordem++});
        } else if (linha > c.linhaInicial && linha < c.linhaFinal) {
            r.push_back({c.colunaInicial, QStringLiteral("|"), padrao, Normal, ordem++});
            r.push_back({c.colunaFinal, QStringLiteral("|"), padrao, Normal, ordem++});
        }
    }
    for (const auto& g : p.regras)
        if (g.linha == linha)
            r.push_back({g.colunaInicial, QString(g.colunaFinal - g.colunaInicial + 1, u'-'), padrao, Normal,
                         ordem++});
    for (const auto& t : p.textos)
        if (t.linha == linha) r.push_back({t.coluna, t.texto, t.tamanho, t.estilos, ordem++});
    std::stable_sort(r.begin(), r.end(), [](const Trecho& a, const Trecho& b) { return a.coluna < b.coluna; });
    return r;
}

} // namespace

// Only texts, boxes and rules are sent; pictures and text colours have no raw form here. Roll
// printers get no pitch, positioning, italic or underline codes, just blanks, characters and bold.
QByteArray textoImpressoraMatricial(const TextReport& r, FamiliaImpressora familia, int copias) {
    const GradeRelatorio& g = r.grade();
    const bool bobina = familia == FamiliaImpressora::Bobina;
    QByteArray b;
    for (int copia = 0; copia < std::max(1, copias); ++copia) {
        // Resets the printer for each copy, so settings left by an earlier job or copy do not
        // carry over.
        b += ESC; b += '@';
        if (!bobina) {
            // Code page 850 in table 1, then table 1 selected.
            b += ESC; b += '('; b += 't'; b += char(3); b += char(0); b += char(1); b += char(3); b += char(0);
            b += ESC; b += 't'; b += char(1);
        }
        // Declared inside the copies loop because the reset has just cancelled spacing and page
        // length, which must be sent again.
        int lppAtual = -1, linhasAtual = -1;
        for (const auto& p : r.paginas()) {
            if (!bobina) {
                if (int(p.lpp) != lppAtual) {
                    // Line spacing goes before the page length because ESC C counts lines in the
                    // spacing in force at that moment.
                    b += ESC; b += p.lpp == LinhasPorPolegada::Oito ? '0' : '2';
                    lppAtual = int(p.lpp);
                }
                // ESC C accepts at most 127 lines; a longer page leaves the printer's current
                // length in place.
                if (p.qtdeLinhas != linhasAtual && p.qtdeLinhas <= 127) {
                    b += ESC; b += 'C'; b += char(p.qtdeLinhas);
                    linhasAtual = p.qtdeLinhas;
                }
                codigoTamanho(b, g.tamanhoPadrao, g.tamanhoPadrao);
            }
            // Nothing is sent below the last line in use: the form feed covers the rest of the
            // sheet, and a roll wastes no paper on it. Empty lines before it still send a line
            // end, which keeps the rows in place.
            int ultima = 0;
            for (const auto& t : p.textos) ultima = std::max(ultima, t.linha);
            for (const auto& c : p.caixas) ultima = std::max(ultima, c.linhaFinal);
            for (const auto& x : p.regras) ultima = std::max(ultima, x.linha);
            for (int linha = 1; linha <= ultima; ++linha) {
                const QVector<Trecho> trechos = trechosDaLinha(p, linha, g.tamanhoPadrao);
                int colunaTexto = 1; // for the roll printers: where the head stands
                for (const auto& t : trechos) {
                    if (bobina) {
                        // A roll printer can only move forward, so blanks fill the gap. After "AB"
                        // at column 1 the head is at 3, and a piece at column 10 gets 7 blanks.
                        if (t.coluna > colunaTexto) b += QByteArray(t.coluna - colunaTexto, ' ');
                    } else {
                        // ESC $ takes an absolute position in 1/60 inch, low byte first. At 10 per
                        // inch, column 51 is 300, sent as 0x2c 0x01. Rounding the whole product,
                        // not the column width, keeps the error from growing along the line.
                        const int pos = int(std::lround((t.coluna - 1) * 600.0 / cpiVezes10(g.tamanhoPadrao)));
                        b += ESC; b += '$'; b += char(pos & 0xff); b += char((pos >> 8) & 0xff);
                        if (t.tamanho != g.tamanhoPadrao) codigoTamanho(b, t.tamanho, g.tamanhoPadrao);
                        if (t.tamanho == TamanhoFonte::S05cpp) { b += ESC; b += 'W'; b += char(1); }
                        if (t.estilos & Italico) { b += ESC; b += '4'; }
                        if (t.estilos & Sublinhado) { b += ESC; b += '-'; b += char(1); }
                    }
                    if (t.estilos & Negrito) { b += ESC; b += 'E'; }
                    for (QChar c : t.texto) b += cp850(c);
                    colunaTexto = std::max(colunaTexto, t.coluna + int(t.texto.size()));
                    if (t.estilos & Negrito) { b += ESC; b += 'F'; }
                    if (!bobina) {
                        // Every style and size opened for the piece is closed after it, so the
                        // next piece starts plain in the default pitch.
                        if (t.estilos & Sublinhado) { b += ESC; b += '-'; b += char(0); }
                        if (t.estilos & Italico) { b += ESC; b += '5'; }
                        if (t.tamanho == TamanhoFonte::S05cpp) { b += ESC; b += 'W'; b += char(0); }
                        if (t.tamanho != g.tamanhoPadrao) codigoTamanho(b, g.tamanhoPadrao, g.tamanhoPadrao);
                    }
                }
                b += "\r\n";
            }
            b += bobina ? QByteArray("\n\n\n") : QByteArray(1, char(0x0c));
        }
    }
    return b;
}

namespace {
EnvioBruto envioAtual;
} // namespace

void definirEnvioBruto(EnvioBruto envio) { envioAtual = std::move(envio); }

// Blocks the caller until lp ends, for up to 10 seconds to start and 60 to finish. True means lp
// accepted the job, not that it has been printed.
bool enviarBruto(const QByteArray& dados, const QString& impressora, QString* erro) {
    if (envioAtual) return envioAtual(dados, impressora, erro);
#ifdef Q_OS_WIN
    if (erro) *erro = QStringLiteral("Impressão direta não disponível neste sistema.");
    return false;
#else
    QProcess lp;
    // The raw option keeps the queue from converting the data, which would spoil the escape codes.
    lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), impressora, QStringLiteral("-o"), QStringLiteral("raw")});
    if (!lp.waitForStarted(10000)) {
        if (erro) *erro = QStringLiteral("Não foi possível chamar o comando de impressão (lp).");
        return false;
    }
    lp.write(dados);
    // lp reads the job from its standard input until the end; without closing the channel it would
    // keep waiting and the call would time out.
    lp.closeWriteChannel();
    if (!lp.waitForFinished(60000) || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        if (erro)
            *erro = QStringLiteral("A impressora %1 recusou o relatório: %2")
                        .arg(impressora, QString::fromLocal8Bit(lp.readAllStandardError()).trimmed());
        return false;
    }
    return true;
#endif
}

bool imprimirNaImpressora(const TextReport& r, const QString& impressora, int copias, QString* erro) {
    const FamiliaImpressora familia = Mapeamento(impressora);
    // The raw families go straight to the queue by name, without looking the printer up in Qt.
    // Copies are written into the data or drawn again, not requested from the driver.
    if (familia == FamiliaImpressora::Epson || familia == FamiliaImpressora::Rima ||
        familia == FamiliaImpressora::Bobina)
        return enviarBruto(textoImpressoraMatricial(r, familia, copias), impressora, erro);
    const QPrinterInfo info = QPrinterInfo::printerInfo(impressora);
    if (info.isNull()) {
        if (erro) *erro = QStringLiteral("Impressora não encontrada: %1").arg(impressora);
        return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(r.TitulodoRelatorio);
    // Makes the device area the whole sheet, as desenharRelatorio expects, instead of only the
    // printable part.
    printer.setFullPage(true);
    printer.setPageOrientation(r.grade().orientacao == TipoOrientacao::poLandscape ? QPageLayout::Landscape
                                                                                 : QPageLayout::Portrait);
    return desenharRelatorio(r, printer, copias, erro);
}

namespace {
// An empty function means the real printers are used; each entry point tests this before calling.
ListaImpressoras listaAtual;
ImpressaoLinhas impressaoLinhasAtual;
} // namespace

void definirListaImpressoras(ListaImpressoras lista) { listaAtual = std::move(lista); }
void definirImpressaoLinhas(ImpressaoLinhas impressao) { impressaoLinhasAtual = std::move(impressao); }

QStringList impressorasInstaladas() { return listaAtual ? listaAtual() : QPrinterInfo::availablePrinterNames(); }

QString impressoraPadrao() {
    // value(0) gives an empty name when the replacement list is empty.
    if (listaAtual) return listaAtual().value(0);
    return QPrinterInfo::defaultPrinterName();
}

bool desenharLinhas(QPagedPaintDevice& device, const QStringList& linhas, double pontos, QString* erro) {
    QPainter p;
    if (!p.begin(&device)) {
        if (erro) *erro = QStringLiteral("Não foi possível iniciar a impressão.");
        return false;
    }
    QFont fonte(familiaFonte());
    fonte.setStyleHint(QFont::Monospace);
    fonte.setPointSizeF(pontos > 0 ? pontos : 7);
    p.setFont(fonte);
    p.setPen(Qt::black);
    const QFontMetricsF fm(fonte, &device);
    const double passo = fm.lineSpacing();
    // Height of the printable part in device pixels, with the device's own height in reserve if
    // the layout gives none.
    const QRect area = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const double altura = area.height() > 0 ? area.height() : device.height();
    double y = fm.ascent();
    for (const QString& linha : linhas) {
        // The second condition keeps a line taller than the page from asking for a new page before
        // it is drawn. With ascent 8, descent 2, step 10 and height 100, ten lines fit (the last
        // baseline is 98) and the eleventh starts a page.
        if (y + fm.descent() > altura && y > fm.ascent()) {
            if (!device.newPage()) {
                if (erro) *erro = QStringLiteral("Não foi possível começar uma nova página.");
                p.end();
                return false;
            }
            y = fm.ascent();
        }
        p.drawText(QPointF(0, y), linha);
        y += passo;
    }
    return p.end();
}

bool imprimirLinhas(const QStringList& linhas, const QString& impressora, double pontos, QString* erro) {
    // The replacement comes before the printer lookup, so it also works with names that are not
    // installed.
    if (impressaoLinhasAtual) return impressaoLinhasAtual(linhas, impressora, pontos, erro);
    const QPrinterInfo info = QPrinterInfo::printerInfo(impressora);
    if (info.isNull()) {
        if (erro) *erro = QStringLiteral("Impressora não encontrada: %1").arg(impressora);
        return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    return desenharLinhas(printer, linhas, pontos, erro);
}

// With the preview on, this waits for its window to close and prints nothing itself. Otherwise a
// successful print returns silently, and both a missing printer and a failed print end in the
// message at the bottom.
void destinoPadrao(TextReport& r) {
    if (r.Preview) {
        VisualizacaoRelatorio v(r);
        v.exec();
        return;
    }
    const QString impressora = r.Impressora.isEmpty() ? QPrinterInfo::defaultPrinterName() : r.Impressora;
    QString erro;
    if (impressora.isEmpty())
        erro = QStringLiteral("Nenhuma impressora instalada.");
    else if (imprimirNaImpressora(r, impressora, r.NumerodeCopias, &erro))
        return;
    mensagens().mostrar(QStringLiteral("Relatório"), erro, Icone::Erro);
}

} // namespace saida
} // namespace telvara
