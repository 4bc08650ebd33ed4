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

// A picker of the list of banks (bancos): the banks whose name begins with
// the text, by name; a pick hands over the bank's number.
class PesquisaBancos : public PesquisaTesouraria {
    Q_OBJECT
public:
    std::function<void(int numBanco)> aoEscolher;

protected:
    PesquisaBancos(QWidget* dono, const QString& nome, const QString& titulo, const QString& prompt);
    Consulta lista(const QString& texto) override;
    void escolher(int linha) override;
};

class TfrmProcBanco2 : public PesquisaBancos {
    Q_OBJECT
public:
    explicit TfrmProcBanco2(QWidget* dono = nullptr);
};

// "Procura Banco" of the cheque data.
class TfrmProcuraBanco : public PesquisaBancos {
    Q_OBJECT
public:
    explicit TfrmProcuraBanco(QWidget* dono = nullptr);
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

namespace telvara::tesouraria {

// The pickers of the cash deposit: the bank where the cash went
// (TfrmProcBanco3, the banks' list) and the origin and destination accounts
// (TfrmProcBanco8, TfrmProcBanco9: accounts whose name starts with the text).
class TfrmProcBanco3 : public PesquisaBancos {
    Q_OBJECT
public:
    explicit TfrmProcBanco3(QWidget* dono = nullptr);
};

// TfrmProcBanco8 ("Procura Origem") and TfrmProcBanco9 ("Procura Destino").
class TfrmProcContaCaixa : public PesquisaTesouraria {
    Q_OBJECT
public:
    TfrmProcContaCaixa(QWidget* dono, const QString& nome, const QString& titulo);
    std::function<void(int codbanco)> aoEscolher;

protected:
    Consulta lista(const QString& texto) override;
    void escolher(int linha) override;
};

class TfrmProcBanco8 : public TfrmProcContaCaixa {
    Q_OBJECT
public:
    explicit TfrmProcBanco8(QWidget* dono = nullptr);
};

class TfrmProcBanco9 : public TfrmProcContaCaixa {
    Q_OBJECT
public:
    explicit TfrmProcBanco9(QWidget* dono = nullptr);
};

} // namespace telvara::tesouraria
