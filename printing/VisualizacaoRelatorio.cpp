/*
 * Shows a printable document page by page in a dialog and sends it to a printer, a PDF file or an
 * e-mail handler. The window reaches the document through DocumentoImpresso, and an adapter gives
 * a TextReport that interface. Paging and zooming store a page number or a percentage and end in
 * desenhar(), which rebuilds the page image and refreshes the buttons. Pages are numbered from 1,
 * and the document must outlive the window, which works through a reference.
 */
#include "printing/VisualizacaoRelatorio.h"

#include "core/Protegido.h"

#include "core/AppPaths.h"
#include "core/Mensagens.h"
#include "printing/SaidaRelatorio.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace telvara {

namespace {
// Shared by the preview windows and read when printing starts; while it is empty, imprimir() shows
// the print dialog.
VisualizacaoRelatorio::EscolhaImpressora escolhaAtual;

// A finished text report as the preview sees it. Dot-matrix printers get the
// raw text; the others are drawn through their driver.
class DocumentoTexto : public DocumentoImpresso {
public:
    explicit DocumentoTexto(TextReport& r) : r_(r) {}

    QString tituloDocumento() const override { return r_.TitulodoRelatorio; }
    int quantidadePaginas() const override { return r_.paginas().size(); }
    QSizeF tamanhoPaginaMm(int) const override {
        QSizeF mm = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
        // A4 is 210 x 297 mm, so landscape gives 297 x 210.
        if (paisagem()) mm.transpose();
        return mm;
    }
    void desenharPagina(QPainter& p, int pagina, const QRectF& papel, double dpi) const override {
        saida::desenharPagina(p, r_.grade(), r_.paginas().at(pagina - 1), papel, dpi);
    }
    // Looks inside one placed text at a time, so a phrase spread over two texts is not found.
    bool paginaContem(int pagina, const QString& texto) const override {
        for (const auto& t : r_.paginas().at(pagina - 1).textos)
            if (t.texto.contains(texto, Qt::CaseInsensitive)) return true;
        return false;
    }
    int copias() const override { return std::max(1, r_.NumerodeCopias); }
    bool paisagem() const override { return r_.grade().orientacao == TipoOrientacao::poLandscape; }
    bool imprimirEm(QPrinter& printer, QString* erro) override {
        const FamiliaImpressora familia = Mapeamento(printer.printerName());
        // Raw text goes out only in the native format: with PDF output chosen, the report is drawn
        // even if the printer name maps to a dot-matrix family. The raw path hands the copy count
        // to the text builder, because no drawing through the driver takes place there.
        if (printer.outputFormat() == QPrinter::NativeFormat &&
            (familia == FamiliaImpressora::Epson || familia == FamiliaImpressora::Rima ||
             familia == FamiliaImpressora::Bobina))
            return saida::enviarBruto(saida::textoImpressoraMatricial(r_, familia, printer.copyCount()),
                                      printer.printerName(), erro);
        // Copies are the driver's business here (the dialog's copy count).
        return saida::desenharRelatorio(r_, printer, 1, erro);
    }
    bool exportarPdf(const QString& arquivo) override { return r_.exportarPdf(arquivo); }
    bool temEmail() const override { return bool(r_.OnSendMail); }
    void enviarEmail() override {
        if (r_.OnSendMail) r_.OnSendMail(r_);
    }

private:
    TextReport& r_;
};
} // namespace

void VisualizacaoRelatorio::definirEscolhaImpressora(EscolhaImpressora escolha) {
    escolhaAtual = std::move(escolha);
}

// The class must declare proprio_ before documento_: members are initialised in declaration order,
// and the other way round an empty pointer would be dereferenced.
VisualizacaoRelatorio::VisualizacaoRelatorio(TextReport& relatorio, QWidget* parent)
    : QDialog(parent), proprio_(std::make_unique<DocumentoTexto>(relatorio)), documento_(*proprio_) {
    montar();
}

// Here proprio_ stays empty and the caller keeps ownership of the document.
VisualizacaoRelatorio::VisualizacaoRelatorio(DocumentoImpresso& documento, QWidget* parent)
    : QDialog(parent), documento_(documento) {
    montar();
}

VisualizacaoRelatorio::~VisualizacaoRelatorio() = default;

void VisualizacaoRelatorio::montar() {
    setObjectName(QStringLiteral("VisualizacaoRelatorio"));
    const QString titulo = documento_.tituloDocumento();
    setWindowTitle(titulo.isEmpty() ? QStringLiteral("Visualização") : titulo);
    auto* barra = new QHBoxLayout;
    auto botao = [&](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QLatin1StringView(nome));
        // Enter in a QDialog presses an auto-default button, so Return in the search field would
        // otherwise trigger a button as well as the search.
        b->setAutoDefault(false);
        barra->addWidget(b);
        return b;
    };
    auto* btnImprimir = botao("btnImprimir", QStringLiteral("Imprimir"));
    auto* btnPdf = botao("btnPdf", QStringLiteral("PDF"));
    btnEmail_ = botao("btnEmail", QStringLiteral("E-mail"));
    btnAnterior_ = botao("btnAnterior", QStringLiteral("< Anterior"));
    btnProxima_ = botao("btnProxima", QStringLiteral("Próxima >"));
    lblPagina_ = new QLabel(this);
    lblPagina_->setObjectName(QStringLiteral("lblPagina"));
    barra->addWidget(lblPagina_);
    cbZoom_ = new QComboBox(this);
    cbZoom_->setObjectName(QStringLiteral("cbZoom"));
    for (int z : {50, 75, 100, 125, 150, 200}) cbZoom_->addItem(QStringLiteral("%1%").arg(z), z);
    barra->addWidget(cbZoom_);
    edtLocalizar_ = new QLineEdit(this);
    edtLocalizar_->setObjectName(QStringLiteral("edtLocalizar"));
    edtLocalizar_->setPlaceholderText(QStringLiteral("Localizar"));
    barra->addWidget(edtLocalizar_);
    auto* btnLocalizar = botao("btnLocalizar", QStringLiteral("Localizar"));
    connect(btnLocalizar, &QPushButton::clicked, this, protegido(this, &VisualizacaoRelatorio::localizarTexto));
    connect(edtLocalizar_, &QLineEdit::returnPressed, this, protegido(this, &VisualizacaoRelatorio::localizarTexto));
    barra->addStretch();
    auto* btnFechar = botao("btnFechar", QStringLiteral("Fechar"));

    area_ = new QScrollArea(this);
    area_->setObjectName(QStringLiteral("areaPagina"));
    area_->setAlignment(Qt::AlignHCenter);
    area_->setBackgroundRole(QPalette::Dark);
    lblImagem_ = new QLabel;
    lblImagem_->setObjectName(QStringLiteral("lblImagem"));
    // The scroll area takes ownership of the label but, with widgetResizable off by default,
    // leaves its size to desenhar().
    area_->setWidget(lblImagem_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addWidget(area_, 1);

    btnEmail_->setEnabled(documento_.temEmail());
    connect(btnImprimir, &QPushButton::clicked, this, protegido(this, &VisualizacaoRelatorio::imprimir));
    connect(btnPdf, &QPushButton::clicked, this, protegido(this, &VisualizacaoRelatorio::salvarPdf));
    connect(btnEmail_, &QPushButton::clicked, this, protegido(this, &VisualizacaoRelatorio::enviarEmail));
    connect(btnAnterior_, &QPushButton::clicked, this, protegido([this] { mostrarPagina(pagina_ - 1); }));
    connect(btnProxima_, &QPushButton::clicked, this, protegido([this] { mostrarPagina(pagina_ + 1); }));
    connect(btnFechar, &QPushButton::clicked, this, protegido(this, &QDialog::accept));
    connect(cbZoom_, &QComboBox::currentIndexChanged, this,
            protegido([this](int i) { definirZoom(cbZoom_->itemData(i).toInt()); }));
    // Moves from entry 0 to entry 2, so the handler connected above runs definirZoom(100), which
    // already draws. The labels, buttons and scroll area must therefore exist by now.
    cbZoom_->setCurrentIndex(cbZoom_->findData(100));
    resize(900, 700);
    desenhar();
}

void VisualizacaoRelatorio::mostrarPagina(int pagina) {
    const int total = documento_.quantidadePaginas();
    // The paging buttons pass pagina_ - 1 or pagina_ + 1 unchecked and rely on this clamp. The
    // inner max covers an empty document, as std::clamp is undefined when the upper bound is below
    // the lower.
    pagina_ = std::clamp(pagina, 1, std::max(1, total));
    desenhar();
}

void VisualizacaoRelatorio::definirZoom(int percentual) {
    zoom_ = std::clamp(percentual, 10, 400);
    const int i = cbZoom_->findData(zoom_);
    // Changing the index emits the signal and enters this method again; the index then matches, so
    // the nesting stops there. A value without an entry, such as 110, leaves the combo box alone.
    if (i >= 0 && i != cbZoom_->currentIndex()) cbZoom_->setCurrentIndex(i);
    desenhar();
}

void VisualizacaoRelatorio::desenhar() {
    const int total = documento_.quantidadePaginas();
    lblPagina_->setText(QStringLiteral("Página %1 de %2").arg(total ? pagina_ : 0).arg(total));
    btnAnterior_->setEnabled(pagina_ > 1);
    btnProxima_->setEnabled(pagina_ < total);
    if (total == 0) {
        imagem_ = QImage();
        lblImagem_->clear();
        return;
    }
    const double dpi = 96.0 * zoom_ / 100.0;
    const QSizeF mm = documento_.tamanhoPaginaMm(pagina_);
    // At 100% a portrait A4 page is 210 / 25.4 x 96 = 794 by 1123 pixels; at 50% the resolution is
    // 48 and the page 397 by 561.
    const QSize px(qRound(mm.width() / 25.4 * dpi), qRound(mm.height() / 25.4 * dpi));
    imagem_ = QImage(px, QImage::Format_RGB32);
    // Qt converts point sizes with the device's resolution, so the image has to carry the zoomed
    // one.
    imagem_.setDotsPerMeterX(qRound(dpi / 0.0254));
    imagem_.setDotsPerMeterY(qRound(dpi / 0.0254));
    imagem_.fill(Qt::white);
    {
        // The enclosing braces end the painter before the image is read for the pixmap.
        QPainter p(&imagem_);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        documento_.desenharPagina(p, pagina_, QRectF(0, 0, px.width(), px.height()), dpi);
    }
    lblImagem_->setPixmap(QPixmap::fromImage(imagem_));
    lblImagem_->resize(px);
}

int VisualizacaoRelatorio::localizar(const QString& texto) const {
    const int total = documento_.quantidadePaginas();
    if (texto.isEmpty() || total == 0) return 0;
    for (int k = 1; k <= total; ++k) {
        // With 5 pages and page 4 showing, the order is 5, 1, 2, 3, 4. The current page comes
        // last, so repeating a search moves on to the next match.
        const int i = (pagina_ - 1 + k) % total; // from the next page, wrapping round
        if (documento_.paginaContem(i + 1, texto)) return i + 1;
    }
    return 0;
}

void VisualizacaoRelatorio::localizarTexto() {
    const QString texto = edtLocalizar_->text();
    // localizar() returns 0 for an empty text too, which would bring up the not-found message.
    if (texto.isEmpty()) return;
    const int achou = localizar(texto);
    if (achou == 0)
        mensagens().atencao(QStringLiteral("Texto não encontrado: %1").arg(texto), Icone::Informacao);
    else
        mostrarPagina(achou);
}

void VisualizacaoRelatorio::imprimir() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documento_.tituloDocumento());
    // Coordinates start at the paper's edge instead of the printable area, like the full sheet
    // drawn in the preview.
    printer.setFullPage(true);
    // Set before the choice, so the dialog opens with these values and imprimirEm() receives what
    // the user changed.
    printer.setCopyCount(documento_.copias());
    printer.setPageOrientation(documento_.paisagem() ? QPageLayout::Landscape : QPageLayout::Portrait);
    bool escolheu;
    if (escolhaAtual) {
        escolheu = escolhaAtual(printer);
    } else {
        QPrintDialog dlg(&printer, this);
        escolheu = dlg.exec() == QDialog::Accepted;
    }
    if (!escolheu) return;
    QString erro;
    if (!documento_.imprimirEm(printer, &erro))
        mensagens().mostrar(QStringLiteral("Impressão"), erro, Icone::Erro);
    // Printing may take the e-mail away (a printout sent on paper).
    btnEmail_->setEnabled(documento_.temEmail());
}

void VisualizacaoRelatorio::salvarPdf() {
    const QString sugestao = AppPaths::naPastaTrabalho(nomeArquivoSeguro(documento_.tituloDocumento()) +
                                                       QStringLiteral(".pdf"));
    QString arquivo = mensagens().salvarArquivo(QStringLiteral("Salvar como PDF"), sugestao,
                                                QStringLiteral("Arquivos PDF (*.pdf)"));
    if (arquivo.isEmpty()) return;
    // The test ignores case: "Venda.PDF" is kept, while "Venda" becomes "Venda.pdf".
    if (!arquivo.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) arquivo += QStringLiteral(".pdf");
    // For a text report the result can be dropped, as TextReport::exportarPdf() shows its own
    // message on failure.
    documento_.exportarPdf(arquivo);
}

void VisualizacaoRelatorio::enviarEmail() {
    // The button state is refreshed only in montar() and after printing, so the handler is checked
    // again here.
    if (documento_.temEmail()) documento_.enviarEmail();
}

} // namespace telvara
