// The PDF of banded layouts written directly from their page model: one
// content stream a page, each text placed where the painter would put it
// (lines broken by Qt's own text layout, so a memo wraps where the preview
// wraps), the Liberation fonts embedded whole and compressed once in the
// program's life, pictures compressed once however many documents carry
// them. A thousand one-page orders take a fraction of the time the general
// painter engine needs, which embeds the fonts again in every file.
#include "printing/PdfBaixoNivel.h"
#include "printing/RelatorioBandas.h"

#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QMutex>
#include <QTextLayout>
#include <cmath>

namespace telvara {

using pdf::num;

namespace {

// The page model is in millimetres from the top left, PDF wants points from the bottom left; 210
// mm become 595.28 points.
constexpr double pontosPorMm = 72.0 / 25.4;
// Texts are laid out at the printer's and Qt PDF engine's 1200 dots per inch
// (the 72-dpi measuring device with the font that much larger): metrics
// rounded to whole pixels at 72 dpi would space lines apart differently.
constexpr double escalaLayout = 1200.0 / 72.0;

QString pastaFontes() { return QStringLiteral("/usr/share/fonts/truetype/liberation/"); }

// The file of a font as Qt resolves it, when it is one of the Liberation
// families (empty otherwise: that layout goes through Qt's engine).
QString arquivoDaFonte(const QFont& fonte) {
    // The lock is held for the whole lookup, QFontInfo included, because both the hash and its
    // insertion are shared by every thread that writes a PDF.
    static QMutex trava;
    static QHash<QString, QString> cache;
    // The size takes no part in the key. That is what lets medidas() ask with its enlarged font
    // and get the same file prepararFontes() registered.
    const QString chave = fonte.family() + QLatin1Char('|') + QString::number(fonte.bold()) + QString::number(fonte.italic());
    QMutexLocker lock(&trava);
    auto it = cache.constFind(chave);
    if (it != cache.constEnd()) return *it;
    // QFontInfo tells the font Qt really matched, not the one asked for, so a family that the
    // system substitutes with a Liberation one is accepted too.
    const QFontInfo info(fonte);
    QString base;
    const QString fam = info.family();
    if (fam == QLatin1String("Liberation Mono")) base = QStringLiteral("LiberationMono");
    else if (fam == QLatin1String("Liberation Sans")) base = QStringLiteral("LiberationSans");
    else if (fam == QLatin1String("Liberation Serif")) base = QStringLiteral("LiberationSerif");
    else if (fam == QLatin1String("Liberation Sans Narrow")) base = QStringLiteral("LiberationSansNarrow");
    QString arquivo;
    if (!base.isEmpty()) {
        // Weight and slant also come from the matched font, since they choose the file to embed.
        const bool b = info.bold(), i = info.italic();
        const QString estilo = b && i ? QStringLiteral("BoldItalic") : b ? QStringLiteral("Bold")
                                                          : i ? QStringLiteral("Italic") : QStringLiteral("Regular");
        arquivo = pastaFontes() + base + QLatin1Char('-') + estilo + QStringLiteral(".ttf");
        if (!QFileInfo::exists(arquivo)) arquivo.clear();
    }
    // An empty answer is kept as well: a font file installed later is not noticed until the
    // program starts again.
    cache.insert(chave, arquivo);
    return arquivo;
}

// One entry per font file. The data belongs to the cache behind fonteComprimida(), and objeto
// stays 0 until embutirFontes() has run.
struct FonteUsada {
    const pdf::FonteComprimida* dados = nullptr;
    QByteArray recurso;  // "F0", "F1"...
    int objeto = 0;
};

// What the content stream has set, so that nothing is repeated.
struct EstadoTexto {
    QByteArray fonte;
    // No text has size -1, so the first one of a page writes its font. 0 and 100 are PDF's own
    // initial word spacing and scale, which need no operator.
    double tamanho = -1, espacoPalavra = 0, escala = 100;
};

// The calls have an order: prepararFontes(), embutirFontes(), conteudo() for each page, then
// recursos(). Fonts, measures and pictures last for the whole document; the stream, the text state
// and the height start anew with each page.
class PaginasPdf {
public:
    explicit PaginasPdf(pdf::Escritor& w) : w_(w) {}

    // False when some text's font is not one this writer can embed.
    bool prepararFontes(const QVector<const RelatorioBandas*>& relatorios) {
        // All texts are checked before anything is written, so that a refusal still leaves the
        // caller free to use another engine.
        for (const RelatorioBandas* r : relatorios)
            for (const auto& p : r->paginas())
                for (const auto& t : p.textos) {
                    const QString arquivo = arquivoDaFonte(fonteBanda(t.fonte, r->familia));
                    if (arquivo.isEmpty()) return false;
                    if (fontes_.contains(arquivo)) continue;
                    const pdf::FonteComprimida* dados = pdf::fonteComprimida(arquivo);
                    if (!dados) return false;
                    FonteUsada f;
                    f.dados = dados;
                    // The number is taken before the insertion, so names run F0, F1, F2 in the
                    // order the fonts are first met, whatever order the map keeps its paths in.
                    f.recurso = "F" + QByteArray::number(fontes_.size());
                    fontes_.insert(arquivo, f);
                }
        return true;
    }

    void embutirFontes() {
        // Fills in the object numbers that recursos() writes; the page streams use only the
        // resource names.
        for (auto it = fontes_.begin(); it != fontes_.end(); ++it) {
            // The style flags are read off the file name: "LiberationSans-BoldItalic" gives bold
            // and italic.
            const QString nome = QFileInfo(it.key()).completeBaseName();
            it->objeto = pdf::embutirFonte(w_, *it->dados, nome.toLatin1(), nome.contains(QLatin1String("Bold")),
                                           nome.contains(QLatin1String("Italic")), nome.startsWith(QLatin1String("LiberationMono")));
        }
    }

    QByteArray conteudo(const RelatorioBandas& r, const PaginaBandas& pg) {
        const QSizeF mm = r.papelMm();
        altura_ = mm.height() * pontosPorMm;
        c_.clear();
        // Each page's content stream begins with PDF's default graphics state, so what the
        // previous page had set no longer counts.
        estado_ = {};
        // Projecting square caps and bevel joins, the same as Qt's default pen.
        c_ += "2 J 2 j\n";
        if (!r.fundo.isNull()) {
            // The background counts as 96 pixels per inch and is only ever shrunk. On A4, 960 x
            // 480 pixels are 254 x 127 mm, reduced to 210 x 105 and centred 96 mm from the top.
            QSizeF t(r.fundo.width() / 96.0 * 25.4, r.fundo.height() / 96.0 * 25.4);
            if (t.width() > mm.width() || t.height() > mm.height()) t.scale(mm, Qt::KeepAspectRatio);
            figura(r.fundo, QRectF(QPointF((mm.width() - t.width()) / 2, (mm.height() - t.height()) / 2), t));
        }
        // Later marks cover earlier ones, so the order is background, pictures, boxes, lines and
        // texts.
        for (const auto& f : pg.figuras) figura(f.imagem, f.retMm);
        double espessura = -1;
        // Boxes and lines share this pen, and the width is written only when it changes; the
        // initial -1 forces the first one out. The width in points is returned because the dots
        // are sized by it.
        auto caneta = [&](double mmEsp) {
            // The painter never draws thinner than one dot of its 1200 dpi.
            const double pt = std::max(mmEsp * pontosPorMm, 72.0 / 1200);
            if (std::abs(pt - espessura) > 1e-6) {
                num(c_, pt);
                c_ += "w\n";
                espessura = pt;
            }
            return pt;
        };
        for (const auto& cx : pg.caixas) {
            caneta(cx.espessuraMm);
            num(c_, cx.retMm.left() * pontosPorMm);
            // The "re" operator starts at the lower left corner, hence the bottom edge. On A4, a
            // bottom 20 mm down gives 841.89 - 56.69 = 785.20.
            num(c_, altura_ - cx.retMm.bottom() * pontosPorMm);
            num(c_, cx.retMm.width() * pontosPorMm);
            num(c_, cx.retMm.height() * pontosPorMm);
            c_ += "re S\n";
        }
        bool pontilhado = false;
        for (const auto& l : pg.tracos) {
            const double pt = caneta(l.espessuraMm);
            // A dotted line writes its pattern each time, since it depends on the width; a solid
            // line writes the reset only when it follows a dotted one.
            if (l.pontilhado || pontilhado) {
                // Qt's dotted pen: a dot and two widths of gap.
                if (l.pontilhado) {
                    c_ += "[";
                    num(c_, pt);
                    num(c_, 2 * pt);
                    c_ += "] 0 d\n";
                } else {
                    c_ += "[] 0 d\n";
                }
                pontilhado = l.pontilhado;
            }
            num(c_, l.linhaMm.x1() * pontosPorMm);
            num(c_, altura_ - l.linhaMm.y1() * pontosPorMm);
            c_ += "m ";
            num(c_, l.linhaMm.x2() * pontosPorMm);
            num(c_, altura_ - l.linhaMm.y2() * pontosPorMm);
            c_ += "l S\n";
        }
        for (const auto& t : pg.textos) texto(r, t);
        return c_;
    }

    // One dictionary serves all pages. It is complete only after embutirFontes() and the last
    // conteudo(), as pictures join the map while pages are drawn.
    QByteArray recursos() const {
        QByteArray fontes;
        for (const auto& f : fontes_) fontes += " /" + f.recurso + " " + QByteArray::number(f.objeto) + " 0 R";
        QByteArray imagens;
        for (auto it = imagens_.begin(); it != imagens_.end(); ++it)
            imagens += " /" + it.value().first + " " + QByteArray::number(it.value().second) + " 0 R";
        return "<< /Font <<" + fontes + " >>" + (imagens.isEmpty() ? QByteArray() : " /XObject <<" + imagens + " >>") +
               " /ProcSet [/PDF /Text /ImageC /ImageB] >>";
    }

private:
    void figura(const QImage& imagem, const QRectF& mm) {
        if (imagem.isNull()) return;
        // Copies of a QImage that still share their pixels have the same key and end up as one
        // object, drawn as often as needed.
        const qint64 chave = imagem.cacheKey();
        auto it = imagens_.find(chave);
        if (it == imagens_.end()) {
            // The picture object goes straight to the writer in the middle of a page. That does no
            // harm, as the page's own stream is still gathering in c_.
            const int obj = pdf::embutirImagem(w_, imagem);
            it = imagens_.insert(chave, {"Im" + QByteArray::number(imagens_.size()), obj});
        }
        // An image XObject fills a unit square; the matrix stretches it to the rectangle and moves
        // it to its lower left corner. Without q and Q the matrix would also apply to everything
        // drawn after it.
        c_ += "q ";
        num(c_, mm.width() * pontosPorMm);
        c_ += "0 0 ";
        num(c_, mm.height() * pontosPorMm);
        num(c_, mm.left() * pontosPorMm);
        num(c_, altura_ - mm.bottom() * pontosPorMm);
        c_ += "cm /" + it->first + " Do Q\n";
    }

    struct Medidas {
        QFont fonte;
        double ascendente = 0, descendente = 0, entrelinha = 0;
        // Points into fontes_, which therefore must not change once pages are being drawn.
        const FonteUsada* usada = nullptr;
    };

    const Medidas& medidas(const RelatorioBandas& r, const FonteBanda& fb) {
        // The report's family stands in for an empty one, so reports with different default
        // families can share this cache.
        const QString chave = (fb.familia.isEmpty() ? r.familia : fb.familia) + QLatin1Char('|') +
                              QString::number(fb.negrito) + QString::number(fb.italico) + QLatin1Char('|') +
                              QString::number(fb.pontos);
        auto it = medidas_.find(chave);
        if (it != medidas_.end()) return *it;
        Medidas m;
        m.fonte = fonteBanda(fb, r.familia);
        // A 10-point font is measured at 166.67 and the metrics divided back to points. The font
        // kept in Medidas stays large, because the text layout uses it at that size.
        m.fonte.setPointSizeF(fb.pontos * escalaLayout);
        const QFontMetricsF fm(m.fonte, dispositivoMedidaBandas());
        m.ascendente = fm.ascent() / escalaLayout;
        m.descendente = fm.descent() / escalaLayout;
        m.entrelinha = fm.leading() / escalaLayout;
        // Relies on prepararFontes() having accepted this report: the file must already be in the
        // map, as the result is not checked.
        m.usada = &*fontes_.constFind(arquivoDaFonte(m.fonte));
        // The reference holds only until the next insertion into the hash; texto() uses it for a
        // single text and asks again for the next.
        return *medidas_.insert(chave, m);
    }

    // Adds the advances without kerning, as the Tj operator will set them: 500 and 250 at 10
    // points make 7.5 points.
    static double largura(const FonteUsada& f, const QString& t, double pontos) {
        double soma = 0;
        // Goes through winAnsi() so that replaced characters count with their replacement's width.
        // The cast keeps codes above 127 from becoming negative indexes where char is signed.
        for (QChar c : t) soma += f.dados->larguras[uchar(pdf::winAnsi(c))];
        return soma * pontos / 1000.0;
    }

    // Takes x and the baseline in points from the top left. Font, word spacing and scale outlive
    // ET, so only differences are written; the position does not, as BT resets the text matrix and
    // makes each Td absolute.
    void linha(const FonteUsada& f, double pontos, double x, double base, const QString& t, double espacoPalavra,
               double escala) {
        c_ += "BT ";
        if (estado_.fonte != f.recurso || estado_.tamanho != pontos) {
            c_ += "/" + f.recurso + " ";
            num(c_, pontos);
            c_ += "Tf ";
            estado_.fonte = f.recurso;
            estado_.tamanho = pontos;
        }
        if (std::abs(estado_.espacoPalavra - espacoPalavra) > 1e-4) {
            num(c_, espacoPalavra);
            c_ += "Tw ";
            estado_.espacoPalavra = espacoPalavra;
        }
        if (std::abs(estado_.escala - escala) > 1e-4) {
            num(c_, escala);
            c_ += "Tz ";
            estado_.escala = escala;
        }
        num(c_, x);
        num(c_, altura_ - base);
        c_ += "Td ";
        pdf::texto(c_, t);
        c_ += " Tj ET\n";
    }

    void texto(const RelatorioBandas& r, const TextoBanda& t) {
        if (t.texto.isEmpty()) return;
        const Medidas& m = medidas(r, t.fonte);
        const FonteUsada& f = *m.usada;
        const double pontos = t.fonte.pontos;
        const double esq = t.retMm.left() * pontosPorMm, larg = t.retMm.width() * pontosPorMm;
        const double topo = t.retMm.top() * pontosPorMm, alt = t.retMm.height() * pontosPorMm;
        // With the left edge at 100, a width of 200 and a text of 150, centred starts at 125 and
        // right-aligned at 150. Justified text starts at the left like the default.
        auto posicao = [&](double natural) {
            switch (t.alinhamento) {
            case AlinhamentoBanda::Centro: return esq + (larg - natural) / 2;
            case AlinhamentoBanda::Direita: return esq + larg - natural;
            default: return esq;
            }
        };
        if (!t.quebra) {
            QString s = t.texto;
            // An unwrapped text stays on one line, so its breaks and tabs become spaces before it
            // is measured.
            for (QChar& c : s)
                if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator) c = u' ';
            const double natural = largura(f, s, pontos);
            // The painter cuts a text at its rectangle.
            const bool cortar = natural > larg + 0.01 || m.ascendente + m.descendente > alt + 0.01;
            // Q brings back the font, spacing and scale in force before q, so estado_ has to go
            // back with it; otherwise the next text would leave out operators it needs.
            const EstadoTexto antes = estado_;
            if (cortar) {
                c_ += "q ";
                num(c_, esq);
                num(c_, altura_ - topo - alt);
                num(c_, larg);
                num(c_, alt);
                // "W n" makes the rectangle the clipping area without painting it.
                c_ += "re W n\n";
            }
            linha(f, pontos, posicao(natural), topo + m.ascendente, s, 0, 100);
            if (cortar) {
                c_ += "Q\n";
                estado_ = antes;
            }
            return;
        }
        QString s = t.texto;
        // QTextLayout lays out a single paragraph and breaks at line separators, not at newlines.
        // One character replaces one, so line positions still index s.
        s.replace(u'\n', QChar::LineSeparator);
        QTextLayout layout(s, m.fonte, dispositivoMedidaBandas());
        QTextOption opcao;
        opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(opcao);
        layout.beginLayout();
        QVector<QTextLine> linhas;
        for (;;) {
            QTextLine l = layout.createLine();
            if (!l.isValid()) break;
            // The layout works in units of 1200 per inch, so the width goes in enlarged and each
            // measure taken from a line is divided back.
            l.setLineWidth(larg * escalaLayout);
            linhas << l;
        }
        layout.endLayout();
        // Starting one leading above the top cancels the one added before the first line: with
        // leading 1 and height 11 the lines start at 0, 12 and 24.
        double y = -m.entrelinha;
        for (int i = 0; i < linhas.size(); ++i) {
            const QTextLine& l = linhas[i];
            y += m.entrelinha;
            const double base = topo + y + l.ascent() / escalaLayout;
            y += l.height() / escalaLayout;
            QString trecho = s.mid(l.textStart(), l.textLength());
            // Must be read before trailing blanks are cut, since that removes the separator too.
            const bool quebraForcada = trecho.endsWith(QChar::LineSeparator);
            while (!trecho.isEmpty() && (trecho.back().isSpace() || trecho.back() == QChar::LineSeparator)) trecho.chop(1);
            // A blank line has already moved y down, so it keeps its space although nothing is
            // written.
            if (trecho.isEmpty()) continue;
            const double natural = largura(f, trecho, pontos);
            double espaco = 0, escala = 100;
            // The last line of the text and a line ended by a forced break keep their natural
            // spacing.
            const bool justificar =
                t.alinhamento == AlinhamentoBanda::Justificado && i + 1 < linhas.size() && !quebraForcada;
            // Qt chose the breaks by its own measures, while the sum of advances may come out
            // wider. Such a line is squeezed to fit: 204 points in 200 gives a scale of 98.04 per
            // cent.
            if (natural > larg && natural > 0) {
                escala = 100 * larg / natural;
            } else if (justificar) {
                const int espacos = int(trecho.count(u' '));
                // Spreads the slack over the spaces: 200 wide, 188 natural and 4 spaces add 3
                // points to each. A single word has none and stays at the left.
                if (espacos > 0) espaco = (larg - natural) / espacos;
            }
            // Capping the width at the box makes a squeezed line start at the left edge in every
            // alignment.
            linha(f, pontos, justificar ? esq : posicao(std::min(natural, larg)), base, trecho, espaco, escala);
        }
    }

    pdf::Escritor& w_;
    QMap<QString, FonteUsada> fontes_;
    QHash<QString, Medidas> medidas_;
    // From a picture's cache key to its resource name and object number.
    QMap<qint64, QPair<QByteArray, int>> imagens_;
    QByteArray c_;
    EstadoTexto estado_;
    // Set by conteudo() before anything is drawn; every y is subtracted from it.
    double altura_ = 0;
};

} // namespace

// A return of true with feito false means that nothing was written and another engine has to do
// it. With feito true the return value is the outcome, and erro gets the reason from
// gravarArquivo().
bool RelatorioBandas::gravarPdfDireto(const QVector<const RelatorioBandas*>& relatorios, const QString& arquivo,
                                      QString* erro, bool* feito) {
    *feito = false;
    pdf::Escritor w;
    PaginasPdf paginas(w);
    if (!paginas.prepararFontes(relatorios)) return true;  // not ours to write
    *feito = true;
    // Reserved early because each page names the tree as its parent, while the tree can list the
    // pages only once all are numbered.
    const int catalogo = w.reservar(), arvore = w.reservar();
    paginas.embutirFontes();
    QVector<QByteArray> conteudos;
    QVector<QByteArray> caixas;
    for (const RelatorioBandas* r : relatorios) {
        const QSizeF mm = r->papelMm();
        const QByteArray caixa = "[0 0 " + QByteArray::number(mm.width() * pontosPorMm, 'f', 2) + " " +
                                 QByteArray::number(mm.height() * pontosPorMm, 'f', 2) + "]";
        for (const auto& p : r->paginas()) {
            conteudos << paginas.conteudo(*r, p);
            caixas << caixa;
        }
        // A report without pages still gives one blank sheet of its own paper size.
        if (r->paginas().isEmpty()) {
            conteudos << QByteArray();
            caixas << caixa;
        }
    }
    // Pictures are embedded while the pages are drawn: the resources come last.
    const int recursos = w.reservar();
    w.objeto(recursos, paginas.recursos());
    QByteArray filhos;
    for (int i = 0; i < conteudos.size(); ++i) {
        const int conteudo = w.reservar(), pagina = w.reservar();
        w.fluxo(conteudo, " /Filter /FlateDecode", pdf::comprimir(conteudos[i]));
        w.objeto(pagina, "<< /Type /Page /Parent " + QByteArray::number(arvore) + " 0 R /MediaBox " + caixas[i] +
                             " /Resources " + QByteArray::number(recursos) + " 0 R /Contents " +
                             QByteArray::number(conteudo) + " 0 R >>");
        filhos += QByteArray::number(pagina) + " 0 R ";
    }
    w.objeto(arvore, "<< /Type /Pages /Kids [" + filhos + "] /Count " + QByteArray::number(conteudos.size()) + " >>");
    w.objeto(catalogo, "<< /Type /Catalog /Pages " + QByteArray::number(arvore) + " 0 R >>");
    const int info = w.informacao(relatorios.isEmpty() ? QString() : relatorios.first()->titulo);
    // The document is built wholly in memory, and the disk is touched only here.
    return pdf::gravarArquivo(w.terminar(catalogo, info), arquivo, erro);
}

} // namespace telvara
