#pragma once
// "LANÇAMENTO DE CHEQUES": one free own-cheque leaf filled from the payable
// being entered. "Editar" fills it (today as the issue date, the due date as
// the payment date, the history, the payee and the value); "Salvar" hands
// the leaf back to the entry, which writes it together with the payable.
#include "payables/LancamentoPagarRepositorio.h"
#include "payables/TfrmCHDisponiveis.h"
#include "screens/base/TfrmModelo.h"

#include <QPointer>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace telvara::pagar {

// The leaf filled from the entry's texts: the value without its thousands
// points, the due date as the payment date; nullopt when the value or the
// date is not readable.
std::optional<FolhaCheque> preencherFolha(int codcheque, qint64 numcheque, const DadosParaCheque& d,
                                          const QDate& hoje);

class TfrmLancContasPagar : public TfrmModelo {
    Q_OBJECT
public:
    TfrmLancContasPagar(int codcheque, const DadosParaCheque& dados, QWidget* dono = nullptr);

    void btnEditarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnSairClick();

    const std::optional<FolhaCheque>& folha() const { return folha_; }
    // Told the leaf once "Salvar" is confirmed.
    std::function<void(const FolhaCheque&)> aoSalvar;

    QLabel* lblNumCheque = nullptr;
    QWidget* pnlDados = nullptr;
    QLineEdit* edtValor = nullptr;
    QLineEdit* edtDtPagamento = nullptr;
    QLineEdit* edtHistorico = nullptr;
    QLineEdit* edtFavorecido = nullptr;
    QLineEdit* edtUsuario = nullptr;
    QPushButton* btnEditar = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QPushButton* btnSair = nullptr;

private:
    void botoes(bool editando);
    void mostrarFolha();

    int codcheque_ = 0;
    qint64 numcheque_ = 0;
    DadosParaCheque dados_;
    // The leaf as read: shown again by "Cancelar".
    QString valorLido_, pagamentoLido_, historicoLido_, favorecidoLido_, usuarioLido_;
    std::optional<FolhaCheque> folha_;
};

extern QPointer<TfrmLancContasPagar> frmLancContasPagar;

} // namespace telvara::pagar
