#pragma once
// The preview of a finished printout (a text report or a banded layout): its
// pages at a zoom, page by page, with printing, saving as PDF and, when the
// printout offers it, e-mail.
#include "printing/DocumentoImpresso.h"
#include "printing/TextReport.h"

#include <QDialog>
#include <QImage>
#include <functional>
#include <memory>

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
    explicit VisualizacaoRelatorio(DocumentoImpresso& documento, QWidget* parent = nullptr);
    ~VisualizacaoRelatorio() override;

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
    void montar();
    void desenhar();

    std::unique_ptr<DocumentoImpresso> proprio_;  // the text report's adapter
    DocumentoImpresso& documento_;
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
