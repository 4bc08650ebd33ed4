#pragma once
// TfrmReciboAvulso ("EMISSÃO DE RECIBO AVULSO"): the receipt of one
// instalment of an invoiced receivable. The desk's "GERAR RECIBO" finds or
// creates the receipt row, links the receivable to it and fills the screen;
// the user completes the reference and the observation and prints two copies
// on one A4 sheet. The screen itself writes nothing.
#include "core/Dinheiro.h"
#include "receivables/Recibos.h"
#include "receivables/RelReciboAvulso.h"
#include "screens/base/TfrmModelo.h"

#include <QDate>
#include <QPointer>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace telvara::receber {

class TfrmReciboAvulso : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmReciboAvulso(QWidget* dono = nullptr);

    // The print date (tests replace it).
    static inline std::function<QDate()> Hoje = [] { return QDate::currentDate(); };

    // The receipt row: "RECIBO:", "DATA:", "VALOR:".
    QLabel* lblNumRecibo = nullptr;
    QLabel* lblDtRecibo = nullptr;
    QLabel* lblVlRecibo = nullptr;
    QLabel* lblMoeda = nullptr;             // after "MOEDA:"
    QLineEdit* edtValor = nullptr;          // "VALOR", read-only
    QLineEdit* edtVlExtenso = nullptr;      // "VALOR POR EXTENSO", read-only
    QPlainTextEdit* edtReferencia = nullptr; // "REFERENTE A"
    QLineEdit* edtCliente = nullptr;
    QLineEdit* edtEndereco = nullptr;
    QLineEdit* edtBairro = nullptr;
    QLineEdit* edtCidade = nullptr;
    QLineEdit* edtUF = nullptr;
    QLabel* lblCPF = nullptr;               // "CPF:" or "CNPJ:"
    QLineEdit* edtCPF = nullptr;
    QCheckBox* CheckBox1 = nullptr;         // hidden: the document is a CNPJ
    QPlainTextEdit* memObs = nullptr;       // "OBSERVAÇÃO"
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnSair = nullptr;

    // The company row read when the screen was created and again before printing.
    const EmpresaRecibo& empresa() const { return empresa_; }

    // What "Imprimir" hands to the layout.
    ParametrosRecibo parametros() const;

public slots:
    void btnImprimirClick();
    void btnSairClick();

private:
    void edtValorChange();
    void CheckBox1Click();

    EmpresaRecibo empresa_;
};

// What the desk writes into the screen: the receipt row, the value, the
// reference "REFERE À PARCELA n DO PEDIDO Nº list", the payment form, the
// customer (name with trade name, address with number, district, city,
// state) and the document with its kind.
void preencherReciboParcela(TfrmReciboAvulso& tela, const ReciboParcela& dados);

// The desk's "GERAR RECIBO" on a receivable: the receipt found or created
// (dated `hoje`) and linked, then the screen filled and shown modally. A
// message when the receivable no longer exists.
void gerarReciboParcela(QWidget* dono, qint64 codrec, const QDate& hoje);

extern QPointer<TfrmReciboAvulso> frmReciboAvulso;

} // namespace telvara::receber
