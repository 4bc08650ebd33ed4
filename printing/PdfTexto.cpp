// The PDF of a text report written directly: one content stream a page, one
// text operator per run of a line, Liberation Mono embedded as TrueType with
// WinAnsi encoding. Thousands of pages take a fraction of the time the
// general painter engine needs, and the grid is exact: the font's advance
// (600/1000 em) is scaled to the pitch's character width.
#include "printing/SaidaRelatorio.h"
#include "printing/PdfBaixoNivel.h"

#include <QFileInfo>
#include <QHash>
#include <QPageSize>
#include <cmath>

namespace telvara::saida {

using pdf::num;

namespace {

// The index is the two low style bits: 0 regular, 1 bold, 2 italic, 3 both. Both tables must keep
// this order.
const char* const arquivosFonte[4] = {"LiberationMono-Regular.ttf", "LiberationMono-Bold.ttf",
                                      "LiberationMono-Italic.ttf", "LiberationMono-BoldItalic.ttf"};
const char* const nomesFonte[4] = {"LiberationMono", "LiberationMono-Bold", "LiberationMono-Italic",
                                   "LiberationMono-BoldItalic"};
// Heights above and below the baseline, in ems; together 1.133 em, used to centre a run in its
// line.
constexpr double ascentEm = 0.833, descentEm = 0.300;

QString pastaFontes() { return QStringLiteral("/usr/share/fonts/truetype/liberation/"); }

} // namespace

// Asks for all four files, though gravarPdfProprio() loads only the styles a report uses.
bool pdfProprioDisponivel() {
    for (const char* a : arquivosFonte)
        if (!QFileInfo::exists(pastaFontes() + QLatin1StringView(a))) return false;
    return true;
}

bool gravarPdfProprio(const TextReport& r, const QString& arquivo, QString* erro) {
    const GradeRelatorio& g = r.grade();
    QSizeF papel = QPageSize(QPageSize::A4).size(QPageSize::Point);
    if (g.orientacao == TipoOrientacao::poLandscape) papel.transpose();
    const double W = papel.width(), H = papel.height();

    // Which styles are used (bold and italic pick the font file).
    bool usado[4] = {true, false, false, false};
    for (const auto& p : r.paginas())
        for (const auto& t : p.textos) usado[t.estilos & 3] = true;

    pdf::Escritor w;
    const int catalogo = w.reservar(), paginas = w.reservar();
    int fonte[4] = {0, 0, 0, 0};
    for (int e = 0; e < 4; ++e) {
        if (!usado[e]) continue;
        const QString arquivoFonte = pastaFontes() + QLatin1StringView(arquivosFonte[e]);
        const pdf::FonteComprimida* ttf = pdf::fonteComprimida(arquivoFonte);
        // Leaves before anything reaches the disk, as the file is written only by the last
        // statement.
        if (!ttf) {
            if (erro) *erro = QStringLiteral("Fonte não encontrada: %1").arg(arquivoFonte);
            return false;
        }
        fonte[e] = pdf::embutirFonte(w, *ttf, nomesFonte[e], e & 1, e & 2, true);
    }

    // Pictures: one image object each.
    QHash<const FiguraPagina*, QByteArray> nomesFigura;
    QByteArray xobjetos;
    int nFigura = 0;
    for (const auto& p : r.paginas())
        for (const auto& fig : p.figuras) {
            const int obj = pdf::embutirImagem(w, fig.imagem);
            const QByteArray nome = "Im" + QByteArray::number(nFigura++);
            nomesFigura.insert(&fig, nome);
            xobjetos += " /" + nome + " " + QByteArray::number(obj) + " 0 R";
        }

    // Fonts and pictures are all known by now, so the resources can be written before the pages.
    const int recursos = w.reservar();
    QByteArray fontes;
    for (int e = 0; e < 4; ++e)
        if (fonte[e]) fontes += " /F" + QByteArray::number(e) + " " + QByteArray::number(fonte[e]) + " 0 R";
    w.objeto(recursos, "<< /Font <<" + fontes + " >>" + (xobjetos.isEmpty() ? QByteArray() : " /XObject <<" + xobjetos + " >>") +
                           " /ProcSet [/PDF /Text /ImageC] >>");

    QByteArray filhos;
    const QByteArray caixaMidia = "[0 0 " + QByteArray::number(W, 'f', 2) + " " + QByteArray::number(H, 'f', 2) + "]";
    const QRectF area(0, 0, W, H);
    for (const auto& p : r.paginas()) {
        // At 72 dots per inch the geometry comes out in points. Its y runs downwards, hence the
        // subtractions from H below.
        const Geometria geo = geometria(g, p, area, 72.0);
        const double emLinha = geo.alturaLinha;
        QByteArray c;
        c.reserve(int(p.textos.size()) * 80 + 256);
        // Underlines are collected apart because PDF allows no path drawing between BT and ET;
        // they are added after the text.
        QByteArray graficos;
        c += "BT\n";
        // -1 matches no style, so the first run selects its font. A PDF page starts in black, so
        // colour 0 needs no operator at first.
        int fonteAtual = -1;
        int cor = 0;
        for (const Corrida& k : corridasDaPagina(p, g.tamanhoPadrao)) {
            if (corDoTexto(k.estilos) != cor) {
                cor = corDoTexto(k.estilos);
                c += cor == Vermelho ? "1 0 0 rg\n" : cor == Azul ? "0 0 1 rg\n" : "0 g\n";
            }
            // The width of a character in points: a pitch of 10 per inch gives 720 / 100 = 7.2.
            // S05cpp takes double the width of the report's default size, here 14.4.
            const double cw = (k.tamanho == TamanhoFonte::S05cpp ? 2 * 720.0 / cpiVezes10(g.tamanhoPadrao)
                                                                 : 720.0 / cpiVezes10(k.tamanho)) *
                              geo.escala;
            // The letter height follows the width but not beyond the line: 7.2 / 0.6 = 12. With
            // lines of 12 points, a width of 14.4 would want 24 and is held at 12, giving letters
            // twice as wide as usual.
            const double em = std::min(cw / 0.6, emLinha);
            const int e = k.estilos & 3;
            if (e != fonteAtual) {
                // The font is chosen at size 1 because the text matrix carries the real size; a
                // change of pitch alone needs no new Tf.
                c += "/F" + QByteArray::number(e) + " 1 Tf\n";
                fonteAtual = e;
            }
            const double x = geo.x0 + (k.coluna - 1) * geo.larguraColuna;
            const double topo = geo.y0 + (k.linha - 1) * geo.alturaLinha;
            // Centres the 1.133 em in the line: with a line of 12 and an em of 10, the baseline
            // lies 0.335 + 8.33 = 8.665 below the top.
            const double base = topo + (geo.alturaLinha - (ascentEm + descentEm) * em) / 2 + ascentEm * em;
            // Horizontal scale cw / 0.6 times the advance of 0.6 em gives exactly cw per
            // character. Tm replaces the matrix, so each run is placed on its own and errors do
            // not add up.
            num(c, cw / 0.6);
            c += "0 ";
            c += "0 ";
            num(c, em);
            num(c, x);
            num(c, H - base);
            c += "Tm ";
            pdf::texto(c, k.texto);
            c += " Tj\n";
            if (k.estilos & Sublinhado) {
                // At an em of 10 the line runs 1.2 points under the baseline and is 0.5 thick, as
                // long as the run's characters times their width.
                const double y = H - base - 0.12 * em;
                num(graficos, 0.05 * em);
                graficos += "w ";
                num(graficos, x);
                num(graficos, y);
                graficos += "m ";
                num(graficos, x + k.texto.size() * cw);
                num(graficos, y);
                graficos += "l S\n";
            }
        }
        c += "ET\n";
        c += graficos;
        for (const auto& b : p.caixas) {
            num(c, (b.espessa ? 1.5 : 0.5) * geo.escala);
            c += "w ";
            const double x1 = geo.x0 + (b.colunaInicial - 1) * geo.larguraColuna;
            // Final columns and lines are included, so there is no -1 here: columns 1 to 80 at 7.2
            // points span 0 to 576.
            const double x2 = geo.x0 + b.colunaFinal * geo.larguraColuna;
            const double y1 = geo.y0 + (b.linhaInicial - 1) * geo.alturaLinha;
            const double y2 = geo.y0 + b.linhaFinal * geo.alturaLinha;
            num(c, x1);
            num(c, H - y2);
            num(c, x2 - x1);
            num(c, y2 - y1);
            c += "re S\n";
        }
        for (const auto& l : p.regras) {
            num(c, 0.5 * geo.escala);
            c += "w ";
            // Half a line back puts the rule in the middle of its row: row 3 with lines of 12 lies
            // 30 points below the origin.
            const double y = H - (geo.y0 + (l.linha - 0.5) * geo.alturaLinha);
            num(c, geo.x0 + (l.colunaInicial - 1) * geo.larguraColuna);
            num(c, y);
            c += "m ";
            num(c, geo.x0 + l.colunaFinal * geo.larguraColuna);
            num(c, y);
            c += "l S\n";
        }
        const double porMm = geo.escala * 72.0 / 25.4;
        for (const auto& fig : p.figuras) {
            double l = fig.larguraMm, a = fig.alturaMm;
            const double propor = double(fig.imagem.height()) / std::max(1, fig.imagem.width());
            // Without any size the picture counts as 96 pixels per inch. With one side given, the
            // other follows the proportions: 40 mm wide at a ratio of 0.5 is 20 mm high.
            if (l <= 0 && a <= 0) {
                l = fig.imagem.width() * 25.4 / 96.0;
                a = fig.imagem.height() * 25.4 / 96.0;
            } else if (l <= 0) {
                l = a / propor;
            } else if (a <= 0) {
                a = l * propor;
            }
            const double x = geo.x0 + (fig.coluna - 1) * geo.larguraColuna;
            const double topo = geo.y0 + (fig.linha - 1) * geo.alturaLinha;
            c += "q ";
            num(c, l * porMm);
            c += "0 0 ";
            num(c, a * porMm);
            num(c, x);
            // The figure hangs from the top of its line, while the matrix wants its lower edge, so
            // the height is subtracted as well.
            num(c, H - topo - a * porMm);
            c += "cm /" + nomesFigura.value(&fig) + " Do Q\n";
        }
        const int conteudo = w.reservar(), pagina = w.reservar();
        w.fluxo(conteudo, " /Filter /FlateDecode", pdf::comprimir(c));
        w.objeto(pagina, "<< /Type /Page /Parent " + QByteArray::number(paginas) + " 0 R /MediaBox " + caixaMidia +
                             " /Resources " + QByteArray::number(recursos) + " 0 R /Contents " +
                             QByteArray::number(conteudo) + " 0 R >>");
        filhos += QByteArray::number(pagina) + " 0 R ";
    }
    if (r.paginas().isEmpty()) {
        // An empty report is one blank page.
        const int conteudo = w.reservar(), pagina = w.reservar();
        // The stream has no data, so it is written without a filter: zero bytes are not valid
        // Flate data.
        w.fluxo(conteudo, QByteArray(), QByteArray());
        w.objeto(pagina, "<< /Type /Page /Parent " + QByteArray::number(paginas) + " 0 R /MediaBox " + caixaMidia +
                             " /Resources " + QByteArray::number(recursos) + " 0 R /Contents " +
                             QByteArray::number(conteudo) + " 0 R >>");
        filhos += QByteArray::number(pagina) + " 0 R ";
    }
    // Counts the blank page too, so that Count agrees with the entries in Kids.
    const int total = std::max<int>(1, r.paginas().size());
    w.objeto(paginas, "<< /Type /Pages /Kids [" + filhos + "] /Count " + QByteArray::number(total) + " >>");
    w.objeto(catalogo, "<< /Type /Catalog /Pages " + QByteArray::number(paginas) + " 0 R >>");
    const int info = w.informacao(r.TitulodoRelatorio);
    return pdf::gravarArquivo(w.terminar(catalogo, info), arquivo, erro);
}

} // namespace telvara::saida
