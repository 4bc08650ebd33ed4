#pragma once
// The pieces the program's own PDF writers share (text reports and banded
// layouts): objects and streams with their cross-reference table, numbers and
// strings in PDF syntax, WinAnsi text, TrueType font files embedded whole and
// compressed once in the program's life, pictures, and the file written whole
// or not at all.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

namespace telvara::pdf {

// The WinAnsi code of a character; accented letters outside it lose the
// accent, anything else becomes '?'.
char winAnsi(QChar c);
// The character a WinAnsi code stands for (0 where the code means nothing).
QChar deWinAnsi(unsigned char codigo);
// A PDF string of the text in WinAnsi, parentheses and backslashes escaped.
void texto(QByteArray& b, const QString& t);
// A number with up to 3 decimals, no exponent, no trailing zeros, then a space.
void num(QByteArray& b, double v);
QByteArray comprimir(const QByteArray& dados);
// A text string for the document's information (title).
QByteArray utf16Hex(const QString& t);

class Escritor {
public:
    // A number for an object written later.
    int reservar();
    void objeto(int n, const QByteArray& corpo);
    void fluxo(int n, const QByteArray& dic, const QByteArray& dados);
    // The information dictionary (title, creator, date); its object number.
    int informacao(const QString& titulo);
    QByteArray terminar(int raiz, int info);

private:
    QByteArray out_ = QByteArray("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
    std::vector<qsizetype> offsets_;
};

// A TrueType file, compressed for /FontFile2; read once per path and kept.
struct FonteComprimida {
    qint64 tamanho = 0;
    QByteArray dados;
    // The advance of each WinAnsi code 32..255 in thousandths of an em.
    double larguras[256] = {};
};
const FonteComprimida* fonteComprimida(const QString& arquivo);

// Embeds the font as a TrueType font in WinAnsi encoding; the font object's number.
int embutirFonte(Escritor& w, const FonteComprimida& f, const QByteArray& nome, bool negrito, bool italico,
                 bool fixa);

// A picture as an image XObject (its transparency as a soft mask); the
// compressed data of recent pictures is kept, so a logo on a thousand
// documents is compressed once.
int embutirImagem(Escritor& w, const QImage& imagem);

// Writes the bytes to a temporary file beside the target and renames it over
// the target; false with the reason.
bool gravarArquivo(const QByteArray& pdf, const QString& arquivo, QString* erro);

} // namespace telvara::pdf
