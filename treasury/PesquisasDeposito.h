#pragma once
// The pickers of the cheque deposit: the bank account (TfrmProcBanco12,
// accounts that are not cash boxes), the bank (TfrmProcBanco2, the banks'
// list) and a free cheque (TfrmBuscaCheque4). Each lists every row when it
// opens and hands its pick to the screen that opened it.
#include "treasury/DepositoChequesRepositorio.h"
#include "treasury/PesquisaTesouraria.h"

#include <functional>

class QButtonGroup;
class QLabel;

namespace telvara::tesouraria {

class TfrmProcBanco12 : public PesquisaTesouraria {
    Q_OBJECT
public:
    explicit TfrmProcBanco12(QWidget* dono = nullptr);
    std::function<void(int codbanco)> aoEscolher;

protected:
    Consulta lista(const QString& texto) override;
    void escolher(int linha) override;
};

class TfrmProcBanco2 : public PesquisaTesouraria {
    Q_OBJECT
public:
    explicit TfrmProcBanco2(QWidget* dono = nullptr);
    std::function<void(int numBanco)> aoEscolher;

protected:
    Consulta lista(const QString& texto) override;
    void escolher(int linha) override;
};

class TfrmBuscaCheque4 : public PesquisaTesouraria {
    Q_OBJECT
public:
    explicit TfrmBuscaCheque4(QWidget* dono = nullptr);
    QButtonGroup* rgFiltros = nullptr;
    QLabel* lblPrompt = nullptr;
    std::function<void(qint64 codrec)> aoEscolher;

protected:
    Consulta lista(const QString& texto) override;
    void escolher(int linha) override;
};

} // namespace telvara::tesouraria
