#pragma once
// TfrmRecibo ("RECIBO AVULSO DE SERVIÇO"): the receipt editor. A receipt is
// loaded from the receipt search; the user then corrects its header
// (customer, service invoice, date, discount), adds lines and saves it. The
// lines are written as they are inserted; the receipt row (its amount, the
// lines' total less the discount, with the header and the observation) at
// each "Inserir", each time "Desconto Global" is left, and at "Salvar". A
// cancelled receipt is shown read-only.
#include "receivables/Recibos.h"
#include "screens/base/TfrmModelo.h"

#include <QPointer>
#include <optional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace telvara {
class Grade;
class ModeloGrade;
}

namespace telvara::receber {

class TfrmRecibo : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmRecibo(QWidget* dono = nullptr);

    enum class Estado { SemRecibo, Editando, Cancelado, Salvo };
    Estado estado() const { return estado_; }

    // Toolbar.
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnLocalizar = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnSair = nullptr;
    // Customer.
    QLineEdit* EdtCodCli = nullptr;
    QLabel* lblCliente = nullptr;
    QLabel* lblCidade = nullptr;
    QLabel* lblCnpj = nullptr;
    QLabel* lblFantasia = nullptr;
    // Receipt.
    QLineEdit* edtRecibo = nullptr;      // "Recibo:"
    QLineEdit* edtUsuario = nullptr;     // "Usuário:"
    QLineEdit* EdtNfServico = nullptr;
    QDateEdit* EdtData = nullptr;        // an empty date shows blank
    QLineEdit* EdtNfAdicional = nullptr; // "Desconto Global:"
    // Line entry.
    QLineEdit* EdtUnidade = nullptr;
    QLineEdit* EdtQuantidade = nullptr;
    QLineEdit* EdtPreco = nullptr;
    QLineEdit* EdtTotal = nullptr;
    QPushButton* btnInserir = nullptr;
    QLineEdit* edtServico = nullptr;     // "Descriçaõ do Serviço:"
    QPlainTextEdit* DBMemo1 = nullptr;   // "Observação:"
    Grade* DBGrid1 = nullptr;
    ModeloGrade* qryItens = nullptr;
    QLabel* lblTotal = nullptr;          // the bottom "Total:"

    // Loads a receipt (the search does it); false when there is no such receipt.
    bool carregarRecibo(int codrecibo);
    const std::optional<Recibo>& recibo() const { return recibo_; }

    bool FormKeyDown(QKeyEvent* e) override;

public slots:
    void btnSalvarClick();
    void btnLocalizarClick();
    void btnImprimirClick();
    void btnInserirClick();
    void btnSairClick();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montar();
    void ajustarEstado(Estado e);
    void lerCliente();
    void EdtCodCliEnter();
    void sairDe(QObject* campo);
    void calcularTotal();
    void lerTotalDeNovo();
    void lerItens();
    void mostrarValor(const Dinheiro& valor);
    // The header as typed; empty after telling the user what cannot be read.
    std::optional<CabecalhoRecibo> cabecalho();
    std::optional<Dinheiro> lerValor(QLineEdit* campo, const QString& nome);
    // The line being typed (quantity and price read); empty after telling why not.
    std::optional<ItemRecibo> linhaDigitada();
    // Shows the amount written, or tells the refusal; whether it was written.
    bool gravado(const GravacaoRecibo& g);

    ReciboRepositorio repo_;
    std::optional<Recibo> recibo_;
    Estado estado_ = Estado::SemRecibo;
    QDate dataVazia_;
};

extern QPointer<TfrmRecibo> frmRecibo;

} // namespace telvara::receber
