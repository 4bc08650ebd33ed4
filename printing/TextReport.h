#pragma once
// TextReport: the engine of every text printout. A printout sets the report
// up, opens it, places texts at lines and columns of a fixed grid, breaks
// pages, and closes it; the engine keeps the pages as a model (lines, columns,
// fonts) that the renderers draw on the preview, a printer or a PDF file, or
// write as raw text for dot-matrix printers.
//
// Placement. Columns are the page's grid: TamanhoQteColunas columns, each as
// wide as one character of the default pitch. A text in another pitch is
// n = length x default cpi / its cpi columns wide (17 cpi counts as 17.1; an
// expanded text, 5 cpi, counts 2 columns a character):
//   at column C          starts at C;
//   ending at column C   starts at C - floor(n) (one character: C minus its
//                        width rounded to the nearest column);
//   centred on column C  starts at C - floor(n / 2);
// a start before column 1 is column 1. Amounts are formatted with their mask
// and padded on the left to the mask's width.
//
// Only one report is open at a time in the whole program. Texts outside the
// page, texts or new pages while no report is open, and opening while another
// report is open are rejected with a message; the printout goes on.
#include "core/Dinheiro.h"
#include "printing/Formatos.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

namespace telvara {

// Pitches in characters per inch.
enum class TamanhoFonte { S05cpp, S10cpp, S12cpp, S15cpp, S17cpp, S20cpp };
// Characters per inch times 10 (17 cpi is 17.1).
int cpiVezes10(TamanhoFonte t);

// Vermelho, Azul: red or blue letters on the preview, the printer's driver
// and the PDF (a dot-matrix printer prints them black); red wins when both
// are given.
enum EstiloFonte : int { Normal = 0, Negrito = 1, Italico = 2, Sublinhado = 4, Vermelho = 8, Azul = 16 };

// The colour of a text's letters: Vermelho, Azul or 0 (black).
inline int corDoTexto(int estilos) {
    return (estilos & Vermelho) ? Vermelho : (estilos & Azul) ? Azul : 0;
}

// A pitch and styles; without a pitch the report's default pitch is used.
struct Fonte {
    std::optional<TamanhoFonte> tamanho;
    int estilos = Normal;

    Fonte() = default;
    Fonte(TamanhoFonte t, int e = Normal) : tamanho(t), estilos(e) {}
    explicit Fonte(int e) : estilos(e) {}
};

enum class LinhasPorPolegada { Seis = 6, Oito = 8 };
enum class TipoAcentuacao { Transliterate, SemAcento };
enum class TipoOrientacao { poPortrait, poLandscape };

// One text as placed: its start column, after the alignment.
struct TextoPagina {
    int linha = 0;
    int coluna = 0;
    QString texto;
    TamanhoFonte tamanho = TamanhoFonte::S12cpp;
    int estilos = Normal;

    bool negrito() const { return estilos & Negrito; }
    bool italico() const { return estilos & Italico; }
    bool sublinhado() const { return estilos & Sublinhado; }
    bool vermelho() const { return estilos & Vermelho; }
    bool azul() const { return (estilos & Azul) && !(estilos & Vermelho); }
};

// A rectangle along grid edges: from the top-left of (linhaInicial,
// colunaInicial) to the bottom-right of (linhaFinal, colunaFinal).
struct CaixaPagina {
    int linhaInicial = 0, colunaInicial = 0, linhaFinal = 0, colunaFinal = 0;
    bool espessa = false;
};

// A horizontal rule through the middle of a line, from the left edge of
// colunaInicial to the right edge of colunaFinal.
struct RegraPagina {
    int linha = 0, colunaInicial = 0, colunaFinal = 0;
};

// A picture with its top-left corner at (linha, coluna); a size of 0 is
// computed from the other one in proportion (both 0: the picture's own size
// at 96 dots per inch).
struct FiguraPagina {
    int linha = 0, coluna = 0;
    double alturaMm = 0, larguraMm = 0;
    QImage imagem;
};

// The grid of the report, fixed when it opens.
struct GradeRelatorio {
    int colunas = 96;
    TamanhoFonte tamanhoPadrao = TamanhoFonte::S12cpp;
    TipoOrientacao orientacao = TipoOrientacao::poPortrait;
    double margemEsquerdaMm = 10, margemDireitaMm = 10, margemSuperiorMm = 10, margemInferiorMm = 10;
};

struct PaginaRelatorio {
    int numero = 0;
    int qtdeLinhas = 66;            // the page length in force when the page ended
    LinhasPorPolegada lpp = LinhasPorPolegada::Seis;
    QVector<TextoPagina> textos;    // in the order placed
    QVector<CaixaPagina> caixas;
    QVector<RegraPagina> regras;
    QVector<FiguraPagina> figuras;

    // The texts placed on a line, by start column (then in placing order).
    QVector<TextoPagina> textosDaLinha(int linha) const;
    // The line as plain characters: each text written from its start column,
    // one character a column whatever its pitch (the widths are in
    // textosDaLinha), a later text over an earlier one, end blanks trimmed.
    QString linhaTexto(int linha) const;
};

class TextReport;
using EventoNovaPagina = std::function<void(int pagina)>;
using EventoEmail = std::function<void(TextReport&)>;
using DestinoRelatorio = std::function<void(TextReport&)>;

class TextReport {
public:
    TextReport();
    ~TextReport();
    TextReport(const TextReport&) = delete;
    TextReport& operator=(const TextReport&) = delete;

    // Settings (set up before opening; TamanhoQteLinhas may change while printing).
    int TamanhoQteLinhas = 66;
    int TamanhoQteColunas = 96;
    LinhasPorPolegada TamanhoQteLPP = LinhasPorPolegada::Seis;
    TamanhoFonte FonteTamanhoPadrao = TamanhoFonte::S12cpp;
    TipoOrientacao Orientacao = TipoOrientacao::poPortrait;
    QString TitulodoRelatorio;
    TipoAcentuacao Acentuacao = TipoAcentuacao::Transliterate;
    int NumerodeCopias = 1;
    bool Preview = true;
    double MargemEsquerda = 10, MargemDireita = 10, MargemSuperior = 10, MargemInferior = 10; // mm
    // The printer for printing without the preview; empty: the default printer.
    QString Impressora;

    // Events: the page header (runs inside abrir() and novaPagina()) and the
    // preview's e-mail button (no handler: no e-mail button).
    EventoNovaPagina OnNewPage;
    EventoEmail OnSendMail;

    // Starts the report at page 1 and runs the page header for it.
    bool abrir();
    // Texts. The default font is the default pitch without styles.
    void imprimir(int linha, int coluna, const QString& texto, const Fonte& fonte = {});
    void imprimirFim(int linha, int coluna, const QString& texto, const Fonte& fonte = {});
    void imprimirCentro(int linha, int coluna, const QString& texto, const Fonte& fonte = {});
    // A text at a column, cut to the characters that fit up to the right edge
    // of `ultimaColuna` (a field that must not run into the next one or off
    // the page).
    void imprimirAte(int linha, int coluna, int ultimaColuna, const QString& texto, const Fonte& fonte = {});
    // An amount with a mask, right-aligned in a field as wide as the mask
    // that starts at the column.
    void imprimirValor(int linha, int coluna, Dinheiro valor, const QString& mascara,
                       const Fonte& fonte = {});
    // A whole number (codes, item and order numbers) with a mask such as "000000".
    void imprimirNumero(int linha, int coluna, qint64 numero, const QString& mascara,
                        const Fonte& fonte = {});
    void imprimirFigura(int linha, int coluna, double alturaMm, double larguraMm, const QImage& figura);
    void caixa(int linhaInicial, int colunaInicial, int linhaFinal, int colunaFinal, bool espessa = false);
    void linhaHorizontal(int linha, int colunaInicial, int colunaFinal);
    // Ends the page; the page header runs with the new page number.
    void novaPagina();
    // Ends the report ("&page&" becomes the page count) and hands it to its
    // destination: the preview, or the printer when Preview is off.
    void fechar();
    // Ends the report without showing or printing it (a build that failed).
    void abandonar();

    // Writes the finished report as a PDF file; false with a message on failure.
    bool exportarPdf(const QString& arquivo);

    bool aberto() const { return aberto_; }
    bool concluido() const { return concluido_; }
    int paginaAtual() const { return paginas_.size(); }
    const QVector<PaginaRelatorio>& paginas() const { return paginas_; }
    const GradeRelatorio& grade() const { return grade_; }
    // The messages of the rejected calls, in order (they were also shown).
    const QStringList& rejeicoes() const { return rejeicoes_; }

    // Placement arithmetic (columns and widths on the grid).
    enum class Alinhamento { Inicio, Fim, Centro };
    // Width in grid columns times the returned denominator: exact arithmetic.
    static int colunaInicial(Alinhamento a, int coluna, int comprimento, TamanhoFonte tamanho,
                             TamanhoFonte padrao);
    static double largura(int comprimento, TamanhoFonte tamanho, TamanhoFonte padrao);
    // The most characters in `tamanho` that fit in `colunas` grid columns.
    static int caracteresQueCabem(int colunas, TamanhoFonte tamanho, TamanhoFonte padrao);

    // The report open now in the program, or nullptr.
    static TextReport* relatorioAberto();

    // Where fechar() hands finished reports; an empty function restores the
    // default (the preview window, or the printer without the preview).
    static void definirDestino(DestinoRelatorio destino);

private:
    bool dentroDaPagina(int linha, int coluna, const QString& oque, const QString* texto = nullptr);
    void colocar(Alinhamento a, int linha, int coluna, const QString& texto, const Fonte& fonte);
    void iniciarPagina();
    void encerrarPagina();
    void concluir();
    void rejeitar(const QString& texto);
    PaginaRelatorio& pagina() { return paginas_.last(); }

    bool aberto_ = false;
    bool concluido_ = false;
    GradeRelatorio grade_;
    QVector<PaginaRelatorio> paginas_;
    QStringList rejeicoes_;
};

// Opens a report and closes it again if it is still open when the scope ends
// (a build that threw or returned early), so that the next printout can open.
class EscopoRelatorio {
public:
    explicit EscopoRelatorio(TextReport& r) : r_(r) { aberto_ = r_.abrir(); }
    ~EscopoRelatorio() {
        if (aberto_ && r_.aberto()) r_.abandonar();
    }
    EscopoRelatorio(const EscopoRelatorio&) = delete;
    EscopoRelatorio& operator=(const EscopoRelatorio&) = delete;
    bool aberto() const { return aberto_; }

private:
    TextReport& r_;
    bool aberto_ = false;
};

// The column where the next text already placed on `linha` of the current
// page begins, after `coluna`; one past the page's last column when there is
// none. A field placed after its neighbours is cut there.
int proximaColunaOcupada(const TextReport& r, int linha, int coluna);

// Body lines of a printout: the counter LinhaImpressao advances from the first
// body line; past the last one the page breaks (optionally after the
// "Continua...." block) and the counter starts again at the first line.
struct CorpoRelatorio {
    int primeiraLinha = 1;
    int ultimaLinha = 60;
    bool blocoContinua = false;
    QString separador = QString(96, u'-');
};
// LinhaImpressao + 1; a break when it passes the last body line.
void avancarLinha(TextReport& r, int& LinhaImpressao, const CorpoRelatorio& corpo);
// The page break itself.
void quebrarPagina(TextReport& r, int& LinhaImpressao, const CorpoRelatorio& corpo);

} // namespace telvara
