#pragma once
// TfrmBaixaTitulo ("QUITAÇÃO " + the operation): receives the receivables
// the desk handed over into the chosen account on the chosen date, with
// optional deductions and additions ("VALOR RECEBIDO" and "SALDO" follow
// what is typed). "PROCESSAR RECEBIMENTO" asks, asks for a reason when there
// is an adjustment, and settles through BaixaRecebimentos; the screen closes
// on success and stays open with the refusal otherwise.
#include "receivables/BaixaRecebimentos.h"
#include "screens/base/TfrmModelo.h"

#include <QDate>
#include <QDateTime>
#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace telvara::receber {

class TfrmBaixaTitulo : public TfrmModelo {
    Q_OBJECT
public:
    TfrmBaixaTitulo(const EntregaBaixa& entrega, const QString& tipoOperacao, bool deducoesPermitidas,
                    QWidget* dono = nullptr);

    // The workstation's clock (tests replace it).
    static inline std::function<QDateTime()> Agora = [] { return QDateTime::currentDateTime(); };

    QString TipoOperacao;

    QLabel* lblValor = nullptr;        // "VALOR:"
    QLabel* lblCliente = nullptr;
    QLabel* lblPedido = nullptr;
    QLabel* lblChamado = nullptr;
    QLabel* lblFaturmento = nullptr;
    QLabel* lblVencimento = nullptr;
    QPlainTextEdit* Memo1 = nullptr;   // the codes, hidden
    QPlainTextEdit* memRecibos = nullptr;
    QComboBox* cbBanco = nullptr;      // "BANCO"
    QDateEdit* dt1 = nullptr;          // "DT. RECEBIMENTO"
    QLineEdit* edtDeducoes = nullptr;  // "( - ) DEDUÇÕES"
    QLineEdit* edtAcrescimos = nullptr; // "( + ) ACRÉSSIMOS"
    QLineEdit* edtValor = nullptr;     // "VALOR RECEBIDO"
    QLineEdit* edtSaldo = nullptr;     // "SALDO"
    QDateEdit* dtProximoVencimento = nullptr; // "PRÓXIMO VENCIMENTO"
    QPushButton* AdvGlowButton2 = nullptr;    // "PROCESSAR RECEBIMENTO"
    QPushButton* btnSair = nullptr;

    bool baixado() const { return baixado_; }

    void CalculaSaldo();
    void AdvGlowButton2Click();
    void btnSairClick();

private:
    void montar();

    EntregaBaixa entrega_;
    QList<ContaRecebimento> contas_;
    bool baixado_ = false;
};

// The lines of a hidden hand-over list: one number a line, every line but
// the last ending in a comma.
QString linhasDaLista(const QList<qint64>& numeros);

} // namespace telvara::receber
