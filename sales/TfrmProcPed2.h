#pragma once
// TfrmProcPed2 ("LOCALIZAR PEDIDO"): the order search of the sales screen.
// Lists the orders and quotes of a period not yet marked by an invoicing,
// filtered by kind and by a text (part of the customer's name, or the order's
// number) as the user types; opens the chosen one for change in the sales
// screen (a double click or Enter, after the checks of ProcuraPedidos) and
// prints it without opening it ("IMPRIMIR", Ctrl+P).
#include "sales/TfrmBuscaVendas.h"

#include <QDate>

class QAction;
class QComboBox;
class QDateEdit;

namespace telvara::vendas {

struct FiltroPedidos;

class TfrmProcPed2 : public TfrmBuscaVendas {
    Q_OBJECT
public:
    // `hoje`: the day the period ends at (the last 30 days); invalid = the
    // workstation's date (estacaoTrabalho(), as the sales screen's).
    explicit TfrmProcPed2(QWidget* dono = nullptr, QDate hoje = {});

    QComboBox* ComboBox1 = nullptr;
    QDateEdit* dt1 = nullptr;
    QDateEdit* dt2 = nullptr;
    QPushButton* btnImprimir = nullptr;
    QAction* i1 = nullptr; // the list's popup "IMPRIMIR" (Ctrl+P)

    // The filters as the screen's fields hold them.
    FiltroPedidos filtro() const;

public slots:
    void Edit1Change() override;
    void i1Click();

protected:
    // The order as it is now: refused with a warning, or open for change.
    bool podeEscolher(qint64 numped) override;
};

// Opens the search modally (owner `dono`) and returns the order picked, read
// again and allowed to this user, or nothing when it was closed without one.
// `hoje` as for the screen.
std::optional<qint64> procurarPedido(QWidget* dono, QDate hoje = {});

extern QPointer<TfrmProcPed2> frmProcPed2;

} // namespace telvara::vendas
