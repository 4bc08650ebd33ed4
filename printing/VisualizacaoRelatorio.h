#pragma once
// The preview of a finished text report: its pages at a zoom, page by page,
// with printing, saving as PDF and, when the printout offers it, e-mail.
#include "printing/TextReport.h"

#include <QDialog>
#include <QImage>
#include <functional>

class QComboBox;
class QLineEdit;
class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;

namespace telvara {

class VisualizacaoRelatorio : public QDialog {
    Q_OBJECT
public:
    explicit VisualizacaoRelatorio(TextReport& relatorio, QWidget* parent = nullptr);

    int paginaMostrada() const { return pagina_; }
    int zoom() const { return zoom_; }
    void mostrarPagina(int pagina);
    void definirZoom(int percentual);
    // The page as drawn on the screen now.
    const QImage& imagemAtual() const { return imagem_; }

    // The printer choice (a QPrintDialog by default); tests answer it. The
    // function returns false when the user cancels.
    using EscolhaImpressora = std::function<bool(QPrinter& printer)>;
    static void definirEscolhaImpressora(EscolhaImpressora escolha);

    // The next page (after the one shown, wrapping round) with a text that
    // holds `texto`, case ignored; 0 when no page has it.
    int localizar(const QString& texto) const;

public slots:
    void imprimir();
    void localizarTexto();
    void salvarPdf();
    void enviarEmail();

private:
    void desenhar();

    TextReport& relatorio_;
    int pagina_ = 1;
    int zoom_ = 100;
    QImage imagem_;
    QLabel* lblImagem_;
    QLabel* lblPagina_;
    QScrollArea* area_;
    QComboBox* cbZoom_;
    QLineEdit* edtLocalizar_;
    QPushButton* btnAnterior_;
    QPushButton* btnProxima_;
    QPushButton* btnEmail_;
};

} // namespace telvara
