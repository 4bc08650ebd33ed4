#pragma once
// RelatorioBandas: the engine of the graphic layouts (orders, quotes,
// receipts, purchase orders). A layout is a page (size, orientation, margins,
// an optional picture centred behind everything) and bands stacked from the
// top: a page header and a page footer on every page, and between them the
// body bands in order, each drawn once or once a row (the lines of an order,
// its instalments), with an optional heading repeated when its rows continue
// on a new page. A band draws its elements (texts, texts that wrap and grow,
// pictures, rules, boxes) in millimetres from its own top-left corner; its
// height is the larger of the height it declares and the bottom of what it
// drew. paginar() lays the bands out on pages; the pages are a model (every
// element where it landed, with its name, for tests) that the renderers draw
// on the preview, a printer or a PDF file.
//
// In any text, "{pagina}" becomes the page's number and "{paginas}" the
// number of pages.
#include "printing/DocumentoImpresso.h"

#include <QImage>
#include <QLineF>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QRectF>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

class QPagedPaintDevice;
class QPaintDevice;
class QFont;

namespace telvara {

struct FonteBanda {
    double pontos = 10;
    bool negrito = false;
    bool italico = false;
    QString familia;  // empty: the layout's family
};

// The QFont of a layout's text (its size still to be set), and the device
// texts are measured on: 72 dots per inch, where one pixel is one point.
QFont fonteBanda(const FonteBanda& f, const QString& familia);
QPaintDevice* dispositivoMedidaBandas();

enum class AlinhamentoBanda { Esquerda, Centro, Direita, Justificado };

// Elements as placed on a page, in millimetres from the paper's top-left.
struct TextoBanda {
    QString nome;
    QRectF retMm;
    QString texto;
    FonteBanda fonte;
    AlinhamentoBanda alinhamento = AlinhamentoBanda::Esquerda;
    bool quebra = false;  // wraps at the width (a memo)
};

struct FiguraBanda {
    QString nome;
    QRectF retMm;  // the picture is stretched over it
    QImage imagem;
};

struct TracoBanda {
    QLineF linhaMm;
    double espessuraMm = 0.2;
    bool pontilhado = false;
};

struct CaixaBanda {
    QRectF retMm;
    double espessuraMm = 0.2;
};

struct PaginaBandas {
    int numero = 0;
    QVector<FiguraBanda> figuras;
    QVector<CaixaBanda> caixas;
    QVector<TracoBanda> tracos;
    QVector<TextoBanda> textos;

    // The text of the first element with that name; empty when none.
    QString texto(const QString& nome) const;
    bool tem(const QString& nome) const;
    // Every text of the page, top to bottom, left to right.
    QStringList textosEmOrdem() const;
};

// Where a band draws: coordinates in millimetres from the band's top-left.
class DesenhoBanda {
public:
    DesenhoBanda(double larguraMm, QString familia);

    double largura() const { return largura_; }

    // A one-line text in its rectangle (cut at the rectangle's width).
    void texto(const QRectF& ret, const QString& texto, const FonteBanda& fonte = {},
               AlinhamentoBanda alinhamento = AlinhamentoBanda::Esquerda, const QString& nome = {});
    // A text that wraps at the rectangle's width and grows downwards as far
    // as it needs (never less than the rectangle); returns its height.
    double memo(const QRectF& ret, const QString& texto, const FonteBanda& fonte = {},
                AlinhamentoBanda alinhamento = AlinhamentoBanda::Justificado, const QString& nome = {});
    // A picture stretched over the rectangle; a null picture leaves it empty.
    void figura(const QRectF& ret, const QImage& imagem, const QString& nome = {});
    void linha(const QPointF& de, const QPointF& ate, double espessuraMm = 0.2, bool pontilhada = false);
    void caixa(const QRectF& ret, double espessuraMm = 0.2);

    // A one-line text made to fit its rectangle: its size reduced step by
    // step down to `minimoPontos` and, when it still does not fit there, cut
    // at the end with "...". Returns the size it was drawn at.
    double textoAjustado(const QRectF& ret, const QString& texto, FonteBanda fonte, double minimoPontos,
                         AlinhamentoBanda alinhamento = AlinhamentoBanda::Esquerda, const QString& nome = {});
    // A wrapped text made to fit its rectangle's height the same way (its
    // last words left out for "..." at the smallest size); it never grows.
    double memoAjustado(const QRectF& ret, const QString& texto, FonteBanda fonte, double minimoPontos,
                        AlinhamentoBanda alinhamento = AlinhamentoBanda::Esquerda, const QString& nome = {});
    // The width of a one-line text and the height of a wrapped one, in
    // millimetres, as the renderers lay them out.
    double larguraTexto(const QString& texto, const FonteBanda& fonte) const;
    double alturaMemo(const QString& texto, const FonteBanda& fonte, double larguraMm) const;
    // The largest size, by steps down to `minimoPontos`, at which the text
    // wrapped fits the box (`minimoPontos` when none does).
    double pontosQueCabem(const QString& texto, const FonteBanda& fonte, double minimoPontos, const QSizeF& caixaMm) const;
    // The text cut at the end, with "...", to the width; whole when it fits.
    QString cortarTexto(const QString& texto, const FonteBanda& fonte, double larguraMm) const;

    // The height the band takes: its declared height or the bottom of what it drew.
    double altura(double declarada) const;

    // Moves everything by (dx, dy) into a page.
    void colocarEm(PaginaBandas& pagina, double dx, double dy) const;

    // The height of a wrapped text at a width, in millimetres.
    static double alturaTexto(const QString& texto, const FonteBanda& fonte, const QString& familia,
                              double larguraMm);

private:
    double largura_;
    QString familia_;
    double fundo_ = 0;
    PaginaBandas elementos_;
};

struct Banda {
    double alturaMm = 5;
    // How many times the band is drawn (a band of rows: one per row; 0: not at all).
    int linhas = 1;
    // Draws row `linha` (0-based) of the band.
    std::function<void(DesenhoBanda&, int linha)> desenhar;
    // Drawn above the first row, and again at the top of a page where the
    // rows continue (a band of rows' column titles).
    std::function<void(DesenhoBanda&)> cabecalho;
    double alturaCabecalhoMm = 0;
    // Starts on a new page unless the current page's body is still empty
    // (a document of its own, such as the next invoice of a batch).
    bool novaPagina = false;
    // Each row sits at the foot of the page's body, below whatever came
    // before it (on the next page when it no longer fits there).
    bool noFundo = false;
};

class RelatorioBandas : public DocumentoImpresso {
public:
    RelatorioBandas();

    QString titulo;
    QPageSize::PageSizeId papel = QPageSize::A4;
    QPageLayout::Orientation orientacao = QPageLayout::Portrait;
    double margemEsquerdaMm = 10, margemDireitaMm = 10, margemSuperiorMm = 10, margemInferiorMm = 10;
    // The layout's font family (Liberation Mono, the metric twin of Courier New, by default).
    QString familia;
    QImage fundo;  // drawn centred behind each page at its own size (96 dpi)
    int NumerodeCopias = 1;
    // The preview's e-mail button; without it there is none.
    std::function<void(RelatorioBandas&)> OnSendMail;
    // Runs after the report has been printed (not after a PDF).
    std::function<void(RelatorioBandas&)> AfterPrint;

    Banda cabecalhoPagina;  // linhas 0: none
    Banda rodapePagina;     // linhas 0: none
    void adicionar(Banda banda);

    QSizeF papelMm() const;
    double larguraUtilMm() const;

    // Lays the bands out on pages (again, when called again).
    const QVector<PaginaBandas>& paginar();
    const QVector<PaginaBandas>& paginas() const { return paginas_; }

    // Lays out and hands the report to its destination (the preview by default).
    void mostrar();
    using DestinoBandas = std::function<void(RelatorioBandas&)>;
    // Tests replace the destination; an empty function restores the preview.
    static void definirDestino(DestinoBandas destino);

    // Draws every page (and copies) on a paged device (QPrinter, QPdfWriter).
    bool desenhar(QPagedPaintDevice& device, int copias, QString* erro) const;
    // The same on a painter already drawing on the device; `primeira` says
    // whether the device is still on its first, empty page.
    bool desenharEm(QPainter& p, QPagedPaintDevice& device, int copias, bool& primeira, QString* erro) const;
    // Writes the PDF file without asking anything; false with the reason.
    bool gravarPdf(const QString& arquivo, QString* erro) const;
    // Several finished reports one after the other in one PDF file (a batch
    // of orders printed at once); the paper of the first one.
    static bool gravarPdfEmLote(const QVector<const RelatorioBandas*>& relatorios, const QString& arquivo, QString* erro);

    // DocumentoImpresso
    QString tituloDocumento() const override { return titulo; }
    int quantidadePaginas() const override { return paginas_.size(); }
    QSizeF tamanhoPaginaMm(int) const override { return papelMm(); }
    void desenharPagina(QPainter& p, int pagina, const QRectF& papel, double dpi) const override;
    bool paginaContem(int pagina, const QString& texto) const override;
    int copias() const override { return std::max(1, NumerodeCopias); }
    bool paisagem() const override { return orientacao == QPageLayout::Landscape; }
    bool imprimirEm(QPrinter& printer, QString* erro) override;
    bool exportarPdf(const QString& arquivo) override;  // tells the user on failure
    bool temEmail() const override { return bool(OnSendMail); }
    void enviarEmail() override;

private:
    // The program's own PDF writer; `feito` false when some font of the
    // layouts is not one it embeds (then Qt's engine writes the file).
    static bool gravarPdfDireto(const QVector<const RelatorioBandas*>& relatorios, const QString& arquivo,
                                QString* erro, bool* feito);

    QVector<Banda> bandas_;
    QVector<PaginaBandas> paginas_;
};

} // namespace telvara
