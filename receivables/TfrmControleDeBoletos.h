#pragma once
// TfrmControleDeBoletos ("CONTROLE DE BOLETOS "): every boleto found by a
// typed text, a situation and a due-date range, coloured by its situation,
// with the printout of the list ("Imprimir [F3]") and, on a double click,
// the boleto's history (TfrmDetalhesBoleto).
#include "boleto/ControleBoletos.h"
#include "screens/base/TfrmModelo.h"

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <functional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace telvara {
class Grade;
class ModeloGrade;
}

namespace telvara::receber {

class TfrmControleDeBoletos : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmControleDeBoletos(QWidget* dono = nullptr);

    // Today (the default range) and the printout's moment; tests set their own.
    static inline std::function<QDate()> Hoje = [] { return QDate::currentDate(); };
    static inline std::function<QDateTime()> Agora = [] { return QDateTime::currentDateTime(); };

    QLineEdit* edtPesquisa = nullptr;   // "DIGITE O NUMERO DO PEDIDO, BOLETO OU NOME DO CLEINTE "
    QComboBox* cbFiltro = nullptr;      // "FILTROS"
    QDateEdit* dtInicial = nullptr;     // "VENCIMENTO"
    QDateEdit* dtFinal = nullptr;
    QPushButton* pnlEmAberto = nullptr; // the coloured legends, which also choose their filter
    QPushButton* pnlLiquidado = nullptr;
    QPushButton* pnlCancelado = nullptr;
    QPushButton* btnImprimir = nullptr; // "Imprimir [F3]"
    QPushButton* btnSair = nullptr;
    ModeloGrade* qryBoletos = nullptr;
    Grade* DBGrid1 = nullptr;

    void Pesquisar();
    void btnImprimirClick();
    void DBGrid1DblClick();

protected:
    bool FormKeyDown(QKeyEvent* e) override;

private:
    bool abrindo_ = true;
};

extern QPointer<TfrmControleDeBoletos> frmControleDeBoletos;

} // namespace telvara::receber
