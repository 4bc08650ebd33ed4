#pragma once
// The outputs of a finished TextReport: drawing on a QPainter (preview,
// printer, PDF through QPdfWriter), raw text with escape codes for the
// dot-matrix printers, and the choice between them by the printer's name.
#include "printing/TextReport.h"

#include <QByteArray>
#include <QRectF>
#include <QString>
#include <functional>

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace telvara {

// Printer families, chosen from a fragment of the printer's name (Mapeamento).
enum class FamiliaImpressora {
    Grafica,   // drawn through the driver
    Epson,     // dot-matrix, ESC/P
    Rima,      // dot-matrix, Epson-compatible codes
    Hp,        // PCL printers: drawn through the driver
    Bobina     // 40-column roll printers: plain text
};

// The family of a printer by its name: the longest fragment of the table
// found in the name wins (so "EPSON Stylus" is graphic, "EPSON LX-300 USB" is
// Epson); a name with none of them prints graphically.
FamiliaImpressora Mapeamento(const QString& nomeImpressora);

namespace saida {

// The grid in device units: where line l and column c begin.
struct Geometria {
    double escala = 1;          // device units per point, after reducing to fit
    double x0 = 0, y0 = 0;      // top-left of column 1, line 1
    double larguraColuna = 0;   // one grid column
    double alturaLinha = 0;     // one line
};
// The page of the report laid on a paper rectangle (device units, whole
// sheet) at a resolution of `dpi`: margins, reduced to fit the paper.
Geometria geometria(const GradeRelatorio& grade, const PaginaRelatorio& pagina, const QRectF& papel,
                    double dpi);

// Texts of one line in the default pitch and the same style that follow each
// other on the grid, joined into one run (blanks fill the gaps): the font is
// monospaced, so every character lands where it would alone. Other texts are
// runs of their own. By line, then column.
struct Corrida {
    int linha;
    int coluna;
    QString texto;
    TamanhoFonte tamanho;
    int estilos;
};
QVector<Corrida> corridasDaPagina(const PaginaRelatorio& pagina, TamanhoFonte padrao);

// Draws one page; the painter's device is `papel` large at `dpi`.
void desenharPagina(QPainter& p, const GradeRelatorio& grade, const PaginaRelatorio& pagina,
                    const QRectF& papel, double dpi);

// Draws every page (and copies) on a paged device (QPrinter, QPdfWriter).
bool desenharRelatorio(const TextReport& r, QPagedPaintDevice& device, int copias, QString* erro);

// Writes the report as a PDF file with the monospaced font embedded: written
// directly (gravarPdfProprio) when Liberation Mono is installed, otherwise
// drawn through QPdfWriter with the system's fixed font.
bool gravarPdf(const TextReport& r, const QString& arquivo, QString* erro);
bool pdfProprioDisponivel();
bool gravarPdfProprio(const TextReport& r, const QString& arquivo, QString* erro);
bool gravarPdfPintado(const TextReport& r, const QString& arquivo, QString* erro);

// Raw text of the report for a dot-matrix family, all copies included.
QByteArray textoImpressoraMatricial(const TextReport& r, FamiliaImpressora familia, int copias);

// Sends raw bytes to a printer queue (on Linux: lp -d PRINTER -o raw).
// Tests replace the sender; an empty function restores the default.
using EnvioBruto = std::function<bool(const QByteArray& dados, const QString& impressora, QString* erro)>;
bool enviarBruto(const QByteArray& dados, const QString& impressora, QString* erro);
void definirEnvioBruto(EnvioBruto envio);

// Prints the report on the named printer: raw for the dot-matrix families,
// drawn for the others. False with the reason on failure.
bool imprimirNaImpressora(const TextReport& r, const QString& impressora, int copias, QString* erro);

// The printers installed on this workstation (QPrinterInfo), and the one
// the workstation prints on by default (empty when none).
QStringList impressorasInstaladas();
QString impressoraPadrao();
// Tests put their own list of printers (the first is the default); an empty
// function restores the workstation's.
using ListaImpressoras = std::function<QStringList()>;
void definirListaImpressoras(ListaImpressoras lista);

// Plain text lines (the 48-column coupons) one after the other, in the
// monospaced font at `pontos` points, from the top of the printable area,
// a new page when the page is full.
bool desenharLinhas(QPagedPaintDevice& device, const QStringList& linhas, double pontos, QString* erro);
// The same on a printer chosen by name, through its driver: one job.
bool imprimirLinhas(const QStringList& linhas, const QString& impressora, double pontos, QString* erro);
// Tests take the jobs of imprimirLinhas; an empty function restores the printer.
using ImpressaoLinhas = std::function<bool(const QStringList& linhas, const QString& impressora, double pontos, QString* erro)>;
void definirImpressaoLinhas(ImpressaoLinhas impressao);

// The font of the graphic outputs (Liberation Mono, metric-compatible with
// Courier New), loaded once; falls back to the system's fixed font.
QString familiaFonte();

// fechar()'s default: the preview, or the printer when the preview is off.
void destinoPadrao(TextReport& r);

} // namespace saida
} // namespace telvara
