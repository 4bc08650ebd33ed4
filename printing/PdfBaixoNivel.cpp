#include "printing/PdfBaixoNivel.h"
#include "core/Auxiliares.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QRawFont>
#include <QTemporaryFile>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

namespace telvara::pdf {

namespace {

// The codes 0x80..0x9f of WinAnsi (0: unused).
constexpr char16_t ansi80[32] = {0x20ac, 0,      0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021,
                                 0x02c6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017d, 0,
                                 0,      0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014,
                                 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0,      0x017e, 0x0178};

} // namespace

char winAnsi(QChar c) {
    const ushort u = c.unicode();
    if (u >= 0x20 && u < 0x7f) return char(u);
    if (u >= 0xa0 && u <= 0xff) return char(u);
    for (int i = 0; i < 32; ++i)
        if (ansi80[i] && ansi80[i] == u) return char(0x80 + i);
    const QString plano = SemAcentos(QString(c));
    if (plano.size() == 1 && plano[0].unicode() >= 0x20 && plano[0].unicode() < 0x7f) return char(plano[0].unicode());
    return '?';
}

QChar deWinAnsi(unsigned char codigo) {
    if (codigo >= 0x20 && codigo < 0x7f) return QChar(codigo);
    if (codigo >= 0xa0) return QChar(codigo);
    if (codigo >= 0x80) return QChar(ansi80[codigo - 0x80]);
    return QChar(0);
}

void texto(QByteArray& b, const QString& t) {
    b += '(';
    for (QChar c : t) {
        const char x = winAnsi(c);
        if (x == '(' || x == ')' || x == '\\') b += '\\';
        b += x;
    }
    b += ')';
}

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

int Escritor::reservar() {
    offsets_.push_back(-1);
    return int(offsets_.size());
}

void Escritor::objeto(int n, const QByteArray& corpo) {
    offsets_[n - 1] = out_.size();
    out_ += QByteArray::number(n) + " 0 obj\n" + corpo + "\nendobj\n";
}

void Escritor::fluxo(int n, const QByteArray& dic, const QByteArray& dados) {
    offsets_[n - 1] = out_.size();
    out_ += QByteArray::number(n) + " 0 obj\n<<" + dic + " /Length " + QByteArray::number(dados.size()) + ">>\nstream\n";
    out_ += dados;
    out_ += "\nendstream\nendobj\n";
}

int Escritor::informacao(const QString& titulo) {
    const int n = reservar();
    objeto(n, "<< /Title " + utf16Hex(titulo) + " /Creator (Telvara) /Producer (Telvara) /CreationDate (D:" +
                  QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + ") >>");
    return n;
}

QByteArray Escritor::terminar(int raiz, int info) {
    const qsizetype xref = out_.size();
    out_ += "xref\n0 " + QByteArray::number(offsets_.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype o : offsets_) out_ += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    out_ += "trailer\n<< /Size " + QByteArray::number(offsets_.size() + 1) + " /Root " + QByteArray::number(raiz) +
            " 0 R /Info " + QByteArray::number(info) + " 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return std::move(out_);
}

namespace {

struct DadosFonte : FonteComprimida {
    QByteArray caixa = "[-600 -300 1500 1000]";
    int ascendente = 900, descendente = -250;
};

quint16 u16(const QByteArray& d, qsizetype pos) {
    return pos + 2 <= d.size() ? qFromBigEndian<quint16>(d.constData() + pos) : 0;
}
qint16 s16(const QByteArray& d, qsizetype pos) { return qint16(u16(d, pos)); }

// The font's box and vertical metrics, in thousandths of an em, from its
// "head" and "hhea" tables.
void metricasDaFonte(const QByteArray& ttf, DadosFonte& f) {
    const int tabelas = u16(ttf, 4);
    qsizetype head = -1, hhea = -1;
    for (int i = 0; i < tabelas; ++i) {
        const qsizetype e = 12 + 16 * qsizetype(i);
        const QByteArray marca = ttf.mid(e, 4);
        const qsizetype pos = qsizetype(qFromBigEndian<quint32>(ttf.constData() + e + 8));
        if (marca == "head") head = pos;
        if (marca == "hhea") hhea = pos;
    }
    if (head < 0 || head + 54 > ttf.size()) return;
    const double upem = u16(ttf, head + 18);
    if (upem <= 0) return;
    auto mil = [&](double v) { return QByteArray::number(qRound(v * 1000 / upem)); };
    f.caixa = "[" + mil(s16(ttf, head + 36)) + " " + mil(s16(ttf, head + 38)) + " " + mil(s16(ttf, head + 40)) + " " +
              mil(s16(ttf, head + 42)) + "]";
    if (hhea >= 0 && hhea + 8 <= ttf.size()) {
        f.ascendente = qRound(s16(ttf, hhea + 4) * 1000 / upem);
        f.descendente = qRound(s16(ttf, hhea + 6) * 1000 / upem);
    }
}

} // namespace

const FonteComprimida* fonteComprimida(const QString& arquivo) {
    static QMutex trava;
    static std::map<QString, std::unique_ptr<DadosFonte>> cache;
    QMutexLocker lock(&trava);
    auto it = cache.find(arquivo);
    if (it != cache.end()) return it->second.get();
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return nullptr;
    const QByteArray ttf = f.readAll();
    auto dados = std::make_unique<DadosFonte>();
    dados->tamanho = ttf.size();
    dados->dados = comprimir(ttf);
    metricasDaFonte(ttf, *dados);
    const QRawFont bruta(ttf, 1000, QFont::PreferNoHinting);
    if (bruta.isValid()) {
        for (int c = 32; c < 256; ++c) {
            const QChar ch = deWinAnsi(uchar(c));
            if (ch.isNull()) continue;
            const QList<quint32> glifos = bruta.glyphIndexesForString(QString(ch));
            if (glifos.isEmpty()) continue;
            const QList<QPointF> avancos = bruta.advancesForGlyphIndexes(glifos, QRawFont::UseDesignMetrics);
            if (!avancos.isEmpty()) dados->larguras[c] = avancos.first().x();
        }
    }
    return cache.emplace(arquivo, std::move(dados)).first->second.get();
}

int embutirFonte(Escritor& w, const FonteComprimida& fonte, const QByteArray& nome, bool negrito, bool italico,
                 bool fixa) {
    const auto& f = static_cast<const DadosFonte&>(fonte);
    const int arq = w.reservar(), desc = w.reservar(), obj = w.reservar();
    w.fluxo(arq, " /Filter /FlateDecode /Length1 " + QByteArray::number(f.tamanho), f.dados);
    w.objeto(desc, "<< /Type /FontDescriptor /FontName /" + nome + " /Flags " +
                       QByteArray::number(32 + (fixa ? 1 : 0) + (italico ? 64 : 0)) + " /FontBBox " + f.caixa +
                       " /ItalicAngle " + QByteArray(italico ? "-12" : "0") + " /Ascent " +
                       QByteArray::number(f.ascendente) + " /Descent " + QByteArray::number(f.descendente) +
                       " /CapHeight " + QByteArray::number(qRound(f.ascendente * 0.75)) + " /StemV " +
                       QByteArray(negrito ? "120" : "80") + " /FontFile2 " + QByteArray::number(arq) + " 0 R >>");
    QByteArray larguras = "[";
    for (int c = 32; c < 256; ++c) {
        larguras += QByteArray::number(qRound(f.larguras[c]));
        larguras += ' ';
    }
    larguras += "]";
    w.objeto(obj, "<< /Type /Font /Subtype /TrueType /BaseFont /" + nome + " /FirstChar 32 /LastChar 255 /Widths " +
                      larguras + " /Encoding /WinAnsiEncoding /FontDescriptor " + QByteArray::number(desc) + " 0 R >>");
    return obj;
}

namespace {

struct ImagemComprimida {
    int largura = 0, altura = 0;
    QByteArray cores;       // " /ColorSpace ... /BitsPerComponent ..." and a /Decode when needed
    QByteArray dados;       // compressed
    QByteArray alfa;        // compressed; empty when opaque
};

ImagemComprimida comprimirImagem(const QImage& imagem) {
    ImagemComprimida r;
    r.largura = imagem.width();
    r.altura = imagem.height();
    const bool umBit = imagem.format() == QImage::Format_Mono || imagem.format() == QImage::Format_MonoLSB;
    if (umBit && !imagem.hasAlphaChannel()) {
        // Bars and QR codes: one bit a pixel, rows as PDF packs them (first
        // pixel in the high bit); the two colours of the table by /Decode.
        const QImage m = imagem.convertToFormat(QImage::Format_Mono);
        const QList<QRgb> tabela = m.colorTable();
        const auto cinza = [&](int i) { return i < tabela.size() ? qGray(tabela[i]) / 255.0 : double(i); };
        QByteArray d0, d1;
        num(d0, cinza(0));
        num(d1, cinza(1));
        r.cores = " /ColorSpace /DeviceGray /BitsPerComponent 1 /Decode [" + d0 + d1 + "]";
        const int bytesLinha = (m.width() + 7) / 8;
        QByteArray bits(qsizetype(bytesLinha) * m.height(), Qt::Uninitialized);
        for (int y = 0; y < m.height(); ++y)
            memcpy(bits.data() + qsizetype(y) * bytesLinha, m.constScanLine(y), size_t(bytesLinha));
        r.dados = comprimir(bits);
        return r;
    }
    if (!imagem.hasAlphaChannel() && imagem.allGray()) {
        const QImage g = imagem.convertToFormat(QImage::Format_Grayscale8);
        r.cores = " /ColorSpace /DeviceGray /BitsPerComponent 8";
        QByteArray bytes(qsizetype(g.width()) * g.height(), Qt::Uninitialized);
        for (int y = 0; y < g.height(); ++y)
            memcpy(bytes.data() + qsizetype(y) * g.width(), g.constScanLine(y), size_t(g.width()));
        r.dados = comprimir(bytes);
        return r;
    }
    const QImage img = imagem.convertToFormat(QImage::Format_ARGB32);
    r.cores = " /ColorSpace /DeviceRGB /BitsPerComponent 8";
    QByteArray rgb(qsizetype(img.width()) * img.height() * 3, Qt::Uninitialized);
    QByteArray alfa;
    if (img.hasAlphaChannel()) alfa.resize(qsizetype(img.width()) * img.height());
    char* c = rgb.data();
    char* a = img.hasAlphaChannel() ? alfa.data() : nullptr;
    bool transparente = false;
    for (int y = 0; y < img.height(); ++y) {
        const auto* linha = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = linha[x];
            *c++ = char(qRed(p));
            *c++ = char(qGreen(p));
            *c++ = char(qBlue(p));
            if (a) {
                *a++ = char(qAlpha(p));
                transparente |= qAlpha(p) != 255;
            }
        }
    }
    r.dados = comprimir(rgb);
    if (transparente) r.alfa = comprimir(alfa);
    return r;
}

} // namespace

int embutirImagem(Escritor& w, const QImage& imagem) {
    static QMutex trava;
    static QHash<QByteArray, ImagemComprimida> recentes;
    const QByteArray chave = QByteArray::number(imagem.width()) + "x" + QByteArray::number(imagem.height()) + ":" +
                             QByteArray::number(int(imagem.format())) + ":" +
                             QByteArray::number(qHashBits(imagem.constBits(), size_t(imagem.sizeInBytes())));
    ImagemComprimida dados;
    {
        QMutexLocker lock(&trava);
        auto it = recentes.constFind(chave);
        if (it != recentes.constEnd()) dados = *it;
    }
    if (dados.largura == 0) {
        dados = comprimirImagem(imagem);
        QMutexLocker lock(&trava);
        if (recentes.size() >= 16) recentes.clear();
        recentes.insert(chave, dados);
    }
    int mascara = 0;
    if (!dados.alfa.isEmpty()) {
        mascara = w.reservar();
        w.fluxo(mascara,
                " /Type /XObject /Subtype /Image /Width " + QByteArray::number(dados.largura) + " /Height " +
                    QByteArray::number(dados.altura) + " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode",
                dados.alfa);
    }
    const int obj = w.reservar();
    w.fluxo(obj,
            " /Type /XObject /Subtype /Image /Width " + QByteArray::number(dados.largura) + " /Height " +
                QByteArray::number(dados.altura) + dados.cores + " /Filter /FlateDecode" +
                (mascara ? " /SMask " + QByteArray::number(mascara) + " 0 R" : QByteArray()),
            dados.dados);
    return obj;
}

bool gravarArquivo(const QByteArray& pdf, const QString& arquivo, QString* erro) {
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

} // namespace telvara::pdf
