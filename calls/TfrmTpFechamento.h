#pragma once
// TfrmTpFechamento ("FECHAMENTO"): closes a call waiting for billing without
// billing it, with a closing kind and a history.
#include "screens/base/TfrmModelo.h"

#include <QDate>
#include <QPointer>
#include <functional>

class QButtonGroup;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace telvara::chamados {

class TfrmTpFechamento : public TfrmModelo {
    Q_OBJECT
public:
    // The closing date (today on the workstation; tests fix it).
    static inline std::function<QDate()> Hoje = [] { return QDate::currentDate(); };

    // Shows the call's customer and number and what the call holds of a
    // closing already. Throws ErroBanco when the call cannot be read.
    explicit TfrmTpFechamento(qint64 codchamado, QWidget* dono = nullptr);

    QLabel* lblCliente = nullptr;
    QLabel* lblChamado = nullptr;
    QButtonGroup* rgTipoFechamento = nullptr; // "TIPO FECHAMENTO": ids are the kinds' positions
    QPlainTextEdit* memHistorico = nullptr;   // "HISTÓRICO:"
    QPushButton* btnProcessar = nullptr;      // "PROCESSAR FECHAMENTO"
    QPushButton* btnSair = nullptr;

    // The call was closed here.
    bool fechado() const { return fechado_; }

    void btnProcessarClick();

private:
    qint64 codchamado_;
    bool fechado_ = false;
};

extern QPointer<TfrmTpFechamento> frmTpFechamento;

} // namespace telvara::chamados
