#pragma once
// What the deposit screens share: a numbered deposit opened by "Novo" with
// the user and the day, its fields enabled only while it is open, "Salvar",
// "Cancelar" (which asks, then discards it), "Sair [ESC]", closing by the
// frame (which cancels an open deposit first), and the bank box: the bank's
// number with its name beside it, and the list of banks when the number is
// unknown.
#include "financeiro/Operador.h"
#include "screens/base/TfrmModelo.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

class QDateEdit;
class QDateTime;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace telvara::tesouraria {

class PesquisaBancos;

class TelaDeposito : public TfrmModelo {
    Q_OBJECT
public:
    QLabel* lblCodUsuario = nullptr;
    QLabel* lblUsuario = nullptr;
    QLineEdit* edtNumBanco = nullptr;   // the bank's number
    QLabel* lblNomeBanco = nullptr;
    QLineEdit* edtAgencia = nullptr;
    QLineEdit* edtContaCorrente = nullptr;
    QDateEdit* dtDeposito = nullptr;
    QPushButton* btnNovo = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QPushButton* btnSair = nullptr;

    qint64 deposito() const { return codDeposito_; }

public slots:
    void btnNovoClick();
    virtual void btnSalvarClick() = 0;
    void btnCancelarClick();
    void btnSairClick();
    void edtNumBancoExit();

protected:
    explicit TelaDeposito(QWidget* dono);

    // Creates the bank box, the agency, the account and the day of the
    // deposit, in this order (which is also their tab order); the screen lays
    // them out.
    void criarCamposBanco();
    // Adds "Novo", "Salvar", "Cancelar" and "Sair [ESC]" at the end of the
    // screen's button row and wires them.
    void adicionarBotoes(QHBoxLayout* linha);
    // The fields usable only while a deposit is open.
    void definirCampos(const QList<QWidget*>& campos) { campos_ = campos; }
    // Enables the fields and buttons for an open deposit or none; with none
    // the deposit number goes back to 0 and the screen clears its fields.
    void emEdicao(bool aberto);

    // The deposit row "Novo" creates, and its number.
    virtual qint64 abrirDeposito(const QDateTime& agora, const Operador& op) = 0;
    // Removes the deposit "Cancelar" discards.
    virtual void descartarDeposito(qint64 codDeposito) = 0;
    // Shows the deposit "Novo" has just opened.
    virtual void depositoAberto() = 0;
    // Clears what the screen shows of a deposit once none is open.
    virtual void limparDeposito() = 0;
    virtual std::optional<QString> nomeBanco(int numBanco) = 0;
    // The list of banks offered for an unknown bank number.
    virtual std::unique_ptr<PesquisaBancos> pesquisaBancos() = 0;

    void closeEvent(QCloseEvent* e) override;

    qint64 codDeposito_ = 0;
    bool bancoEncontrado_ = false; // the bank box holds a known bank

private:
    QList<QWidget*> campos_;
};

} // namespace telvara::tesouraria
