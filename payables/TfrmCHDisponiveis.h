#pragma once
// The free own-cheque leaves ("CHEQUES DIPONÍVEIS") for a payable being
// entered: all banks or one ("BANCO DO CHEQUE"), by bank name and cheque
// number. A double click or Enter on a leaf opens "LANÇAMENTO DE CHEQUES"
// for it; the leaf filled there is handed back to the entry, which writes it
// together with the payable.
#include "payables/LancamentoPagarRepositorio.h"
#include "screens/base/TfrmModelo.h"

#include <QPointer>
#include <optional>

class QComboBox;
class QPushButton;

namespace telvara {
class Grade;
class ModeloGrade;
} // namespace telvara

namespace telvara::pagar {

// What the entry screen shows of the payable, from which a leaf is filled.
struct DadosParaCheque {
    QString vencimento; // "dd/mm/yyyy"
    QString historico;
    QString valor;      // as typed, thousands points allowed
    QString favorecido; // the payee's name shown
};

class TfrmCHDisponiveis : public TfrmModelo {
    Q_OBJECT
public:
    TfrmCHDisponiveis(const DadosParaCheque& dados, QWidget* dono = nullptr);

    void lerFolhas();
    void escolher(int linha);
    const std::optional<FolhaCheque>& folha() const { return folha_; }

    QComboBox* cbBanco = nullptr; // "BANCO DO CHEQUE"
    Grade* DBGrid1 = nullptr;
    ModeloGrade* qryCheques = nullptr;
    QPushButton* btnSair = nullptr;

private:
    DadosParaCheque dados_;
    std::optional<FolhaCheque> folha_;
};

extern QPointer<TfrmCHDisponiveis> frmCHDisponiveis;

} // namespace telvara::pagar
