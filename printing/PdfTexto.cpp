// The PDF of a text report written directly: one content stream a page, one
// text operator per run of a line, Liberation Mono embedded as TrueType with
// WinAnsi encoding. Thousands of pages take a fraction of the time the
// general painter engine needs, and the grid is exact: the font's advance
// (600/1000 em) is scaled to the pitch's character width.
#include "printing/SaidaRelatorio.h"
#include "core/Auxiliares.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QDir>
#include <QTemporaryFile>
#include <cmath>
#include <optional>

namespace telvara::saida {

namespace {

const char* const arquivosFonte[4] = {"LiberationMono-Regular.ttf", "LiberationMono-Bold.ttf",
                                      "LiberationMono-Italic.ttf", "LiberationMono-BoldItalic.ttf"};
const char* const nomesFonte[4] = {"LiberationMono", "LiberationMono-Bold", "LiberationMono-Italic",
                                   "LiberationMono-BoldItalic"};
constexpr double ascentEm = 0.833, descentEm = 0.300;

QString pastaFontes() { return QStringLiteral("/usr/share/fonts/truetype/liberation/"); }

char winAnsi(QChar c) {
    const ushort u = c.unicode();
    if (u >= 0x20 && u < 0x7f) return char(u);
    if (u >= 0xa0 && u <= 0xff) return char(u);
    switch (u) {
    case 0x20ac: return char(0x80); case 0x201a: return char(0x82); case 0x0192: return char(0x83);
    case 0x201e: return char(0x84); case 0x2026: return char(0x85); case 0x2020: return char(0x86);
    case 0x2021: return char(0x87); case 0x02c6: return char(0x88); case 0x2030: return char(0x89);
    case 0x0160: return char(0x8a); case 0x2039: return char(0x8b); case 0x0152: return char(0x8c);
    case 0x017d: return char(0x8e); case 0x2018: return char(0x91); case 0x2019: return char(0x92);
    case 0x201c: return char(0x93); case 0x201d: return char(0x94); case 0x2022: return char(0x95);
    case 0x2013: return char(0x96); case 0x2014: return char(0x97); case 0x02dc: return char(0x98);
    case 0x2122: return char(0x99); case 0x0161: return char(0x9a); case 0x203a: return char(0x9b);
    case 0x0153: return char(0x9c); case 0x017e: return char(0x9e); case 0x0178: return char(0x9f);
    default: break;
    }
    const QString plano = SemAcentos(QString(c));
    if (plano.size() == 1 && plano[0].unicode() >= 0x20 && plano[0].unicode() < 0x7f) return char(plano[0].unicode());
    return '?';
}

void textoPdf(QByteArray& b, const QString& t) {
    b += '(';
    for (QChar c : t) {
        const char x = winAnsi(c);
        if (x == '(' || x == ')' || x == '\\') b += '\\';
        b += x;
    }
    b += ')';
}

// Numbers with up to 3 decimals, no exponent, no trailing zeros.
void num(QByteArray& b, double v) {
    const long long milesimos = std::llround(v * 1000.0);
    if (milesimos < 0) b += '-';
    const unsigned long long a = milesimos < 0 ? -milesimos : milesimos;
    b += QByteArray::number(a / 1000);
    unsigned f = unsigned(a % 1000);
    if (f) {
        char s[5] = {'.', char('0' + f / 100), char('0' + f / 10 % 10), char('0' + f % 10), 0};
        int n = 4;
        while (s[n - 1] == '0') --n;
        b.append(s, n);
    }
    b += ' ';
}

QByteArray comprimir(const QByteArray& dados) {
    // qCompress: 4 bytes of length, then a zlib stream (what FlateDecode reads).
    return qCompress(dados, 3).mid(4);
}

QByteArray utf16Hex(const QString& t) {
    QByteArray r = "<FEFF";
    for (QChar c : t) r += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return r + ">";
}

class Escritor {
public:
    int reservar() { offsets_.push_back(-1); return int(offsets_.size()); }
    void objeto(int n, const QByteArray& corpo) {
        offsets_[n - 1] = out_.size();
        out_ += QByteArray::number(n) + " 0 obj\n" + corpo + "\nendobj\n";
    }
    void fluxo(int n, const QByteArray& dic, const QByteArray& dados) {
        offsets_[n - 1] = out_.size();
        out_ += QByteArray::number(n) + " 0 obj\n<<" + dic + " /Length " + QByteArray::number(dados.size()) +
                ">>\nstream\n";
        out_ += dados;
        out_ += "\nendstream\nendobj\n";
    }
    QByteArray terminar(int raiz, int info) {
        const qsizetype xref = out_.size();
        out_ += "xref\n0 " + QByteArray::number(offsets_.size() + 1) + "\n0000000000 65535 f \n";
        for (qsizetype o : offsets_) out_ += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
        out_ += "trailer\n<< /Size " + QByteArray::number(offsets_.size() + 1) + " /Root " +
                QByteArray::number(raiz) + " 0 R /Info " + QByteArray::number(info) + " 0 R >>\nstartxref\n" +
                QByteArray::number(xref) + "\n%%EOF\n";
        return std::move(out_);
    }
    QByteArray out_ = QByteArray("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");

private:
    std::vector<qsizetype> offsets_;
};

} // namespace

// The font files are the same for every document: each is read and
// compressed once in the program's life.
struct FonteComprimida {
    qint64 tamanho = 0;
    QByteArray dados;
};
const FonteComprimida* fonteComprimida(int estilo) {
    static QMutex trava;
    static std::optional<FonteComprimida> cache[4];
    QMutexLocker lock(&trava);
    if (!cache[estilo]) {
        QFile f(pastaFontes() + QLatin1StringView(arquivosFonte[estilo]));
        if (!f.open(QIODevice::ReadOnly)) return nullptr;
        const QByteArray ttf = f.readAll();
        cache[estilo] = FonteComprimida{ttf.size(), comprimir(ttf)};
    }
    return &*cache[estilo];
}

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

    Escritor w;
    const int catalogo = w.reservar(), paginas = w.reservar(), info = w.reservar();
    int fonte[4] = {0, 0, 0, 0};
    QByteArray larguras = "[";
    for (int i = 32; i <= 255; ++i) larguras += "600 ";
    larguras += "]";
    for (int e = 0; e < 4; ++e) {
        if (!usado[e]) continue;
        const FonteComprimida* ttf = fonteComprimida(e);
        if (!ttf) {
            if (erro) *erro = QStringLiteral("Fonte não encontrada: %1").arg(pastaFontes() + QLatin1StringView(arquivosFonte[e]));
            return false;
        }
        const int arq = w.reservar(), desc = w.reservar();
        fonte[e] = w.reservar();
        w.fluxo(arq, " /Filter /FlateDecode /Length1 " + QByteArray::number(ttf->tamanho), ttf->dados);
        const QByteArray nome = nomesFonte[e];
        w.objeto(desc, "<< /Type /FontDescriptor /FontName /" + nome + " /Flags " +
                           QByteArray::number(33 + ((e & 2) ? 64 : 0)) +
                           " /FontBBox [-50 -300 650 900] /ItalicAngle " + QByteArray((e & 2) ? "-12" : "0") +
                           " /Ascent 833 /Descent -300 /CapHeight 659 /StemV " + QByteArray((e & 1) ? "120" : "80") +
                           " /FontFile2 " + QByteArray::number(arq) + " 0 R >>");
        w.objeto(fonte[e], "<< /Type /Font /Subtype /TrueType /BaseFont /" + nome +
                               " /FirstChar 32 /LastChar 255 /Widths " + larguras +
                               " /Encoding /WinAnsiEncoding /FontDescriptor " + QByteArray::number(desc) + " 0 R >>");
    }

    // Pictures: one image object each.
    QHash<const FiguraPagina*, QByteArray> nomesFigura;
    QByteArray xobjetos;
    int nFigura = 0;
    for (const auto& p : r.paginas())
        for (const auto& fig : p.figuras) {
            QImage img = fig.imagem.convertToFormat(QImage::Format_ARGB32);
            QImage fundo(img.size(), QImage::Format_RGB888);
            fundo.fill(Qt::white);
            {
                QPainter pintor(&fundo);
                pintor.drawImage(0, 0, img);
            }
            QByteArray rgb;
            rgb.reserve(fundo.width() * fundo.height() * 3);
            for (int y = 0; y < fundo.height(); ++y)
                rgb.append(reinterpret_cast<const char*>(fundo.constScanLine(y)), fundo.width() * 3);
            const int obj = w.reservar();
            w.fluxo(obj,
                    " /Type /XObject /Subtype /Image /Width " + QByteArray::number(fundo.width()) + " /Height " +
                        QByteArray::number(fundo.height()) +
                        " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode",
                    comprimir(rgb));
            const QByteArray nome = "Im" + QByteArray::number(nFigura++);
            nomesFigura.insert(&fig, nome);
            xobjetos += " /" + nome + " " + QByteArray::number(obj) + " 0 R";
        }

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
        const Geometria geo = geometria(g, p, area, 72.0);
        const double emLinha = geo.alturaLinha;
        QByteArray c;
        c.reserve(int(p.textos.size()) * 80 + 256);
        QByteArray graficos;
        c += "BT\n";
        int fonteAtual = -1;
        bool vermelho = false;
        for (const Corrida& k : corridasDaPagina(p, g.tamanhoPadrao)) {
            if (bool(k.estilos & Vermelho) != vermelho) {
                vermelho = k.estilos & Vermelho;
                c += vermelho ? "1 0 0 rg\n" : "0 g\n";
            }
            const double cw = (k.tamanho == TamanhoFonte::S05cpp ? 2 * 720.0 / cpiVezes10(g.tamanhoPadrao)
                                                                 : 720.0 / cpiVezes10(k.tamanho)) *
                              geo.escala;
            const double em = std::min(cw / 0.6, emLinha);
            const int e = k.estilos & 3;
            if (e != fonteAtual) {
                c += "/F" + QByteArray::number(e) + " 1 Tf\n";
                fonteAtual = e;
            }
            const double x = geo.x0 + (k.coluna - 1) * geo.larguraColuna;
            const double topo = geo.y0 + (k.linha - 1) * geo.alturaLinha;
            const double base = topo + (geo.alturaLinha - (ascentEm + descentEm) * em) / 2 + ascentEm * em;
            num(c, cw / 0.6);
            c += "0 ";
            c += "0 ";
            num(c, em);
            num(c, x);
            num(c, H - base);
            c += "Tm ";
            textoPdf(c, k.texto);
            c += " Tj\n";
            if (k.estilos & Sublinhado) {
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
            num(c, H - topo - a * porMm);
            c += "cm /" + nomesFigura.value(&fig) + " Do Q\n";
        }
        const int conteudo = w.reservar(), pagina = w.reservar();
        w.fluxo(conteudo, " /Filter /FlateDecode", comprimir(c));
        w.objeto(pagina, "<< /Type /Page /Parent " + QByteArray::number(paginas) + " 0 R /MediaBox " + caixaMidia +
                             " /Resources " + QByteArray::number(recursos) + " 0 R /Contents " +
                             QByteArray::number(conteudo) + " 0 R >>");
        filhos += QByteArray::number(pagina) + " 0 R ";
    }
    if (r.paginas().isEmpty()) {
        // An empty report is one blank page.
        const int conteudo = w.reservar(), pagina = w.reservar();
        w.fluxo(conteudo, QByteArray(), QByteArray());
        w.objeto(pagina, "<< /Type /Page /Parent " + QByteArray::number(paginas) + " 0 R /MediaBox " + caixaMidia +
                             " /Resources " + QByteArray::number(recursos) + " 0 R /Contents " +
                             QByteArray::number(conteudo) + " 0 R >>");
        filhos += QByteArray::number(pagina) + " 0 R ";
    }
    const int total = std::max<int>(1, r.paginas().size());
    w.objeto(paginas, "<< /Type /Pages /Kids [" + filhos + "] /Count " + QByteArray::number(total) + " >>");
    w.objeto(catalogo, "<< /Type /Catalog /Pages " + QByteArray::number(paginas) + " 0 R >>");
    w.objeto(info, "<< /Title " + utf16Hex(r.TitulodoRelatorio) + " /Creator (Telvara) /Producer (Telvara) /CreationDate (D:" +
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + ") >>");
    const QByteArray pdf = w.terminar(catalogo, info);

    // Written whole or not at all: a temporary file beside it, renamed over
    // it. A document to preview, print or send is not forced to the disk
    // (a thousand of them in a row would wait on the disk for each).
    const QFileInfo destino(arquivo);
    QTemporaryFile f(destino.absoluteDir().filePath(QStringLiteral(".pdf-XXXXXX")));
    if (!f.open() || f.write(pdf) != pdf.size() || !f.flush()) {
        if (erro) *erro = QStringLiteral("Não foi possível gravar o arquivo PDF %1: %2").arg(arquivo, f.errorString());
        return false;
    }
    f.close();
    if (destino.exists()) QFile::remove(arquivo);
    if (!f.rename(arquivo)) {
        if (erro) *erro = QStringLiteral("Não foi possível gravar o arquivo PDF %1: %2").arg(arquivo, f.errorString());
        return false;
    }
    f.setAutoRemove(false);
    return true;
}

} // namespace telvara::saida
