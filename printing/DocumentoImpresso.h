#pragma once
// What the preview needs of a finished printout, whatever engine made it (the
// text grid of TextReport or the banded layouts): its pages drawn at a
// resolution, the text of a page for the search, printing, a PDF copy and,
// when the printout offers it, e-mail.
#include <QSizeF>
#include <QString>

class QPainter;
class QPrinter;
class QRectF;

namespace telvara {

class DocumentoImpresso {
public:
    virtual ~DocumentoImpresso() = default;

    virtual QString tituloDocumento() const = 0;
    virtual int quantidadePaginas() const = 0;
    // The paper of a page in millimetres, orientation applied (1-based).
    virtual QSizeF tamanhoPaginaMm(int pagina) const = 0;
    // Draws a page (1-based) on a painter whose device is `papel` large at `dpi`.
    virtual void desenharPagina(QPainter& p, int pagina, const QRectF& papel, double dpi) const = 0;
    // Whether a page (1-based) holds the text, case ignored.
    virtual bool paginaContem(int pagina, const QString& texto) const = 0;
    // How many copies the printout asks for (the print dialog starts with it).
    virtual int copias() const = 0;
    // True when the paper is wider than high.
    virtual bool paisagem() const = 0;
    // Prints on a chosen printer; false with the reason on failure.
    virtual bool imprimirEm(QPrinter& printer, QString* erro) = 0;
    // Writes a PDF file; false (the user already told) on failure.
    virtual bool exportarPdf(const QString& arquivo) = 0;
    virtual bool temEmail() const = 0;
    virtual void enviarEmail() = 0;
};

} // namespace telvara
