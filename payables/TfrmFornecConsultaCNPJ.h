#pragma once
// "CONSULTA CNPJ": the company-registry look-up of the supplier register.
// "Consultar" asks the configured registry for the CNPJ typed (the screen
// stays painted meanwhile, its buttons off) and closes; the company found is
// handed back with empresa(), the register fills its fields from it. A
// failed or late answer is told with its reason and hands nothing back, so
// the fields typed stay as they were. "Sair [ESC]" closes without a change.
#include "brasil/ConsultaCnpj.h"
#include "screens/base/TfrmModelo.h"

#include <QPointer>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace telvara::pagar {

class TfrmFornecConsultaCNPJ : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmFornecConsultaCNPJ(const QString& cnpj, QWidget* dono = nullptr);

    void btnConsultarClick();
    const std::optional<EmpresaConsultada>& empresa() const { return empresa_; }

    QLineEdit* edtCNPJ = nullptr;
    QCheckBox* chkRemoverEspacos = nullptr;
    QPushButton* btnConsultar = nullptr;
    QPushButton* btnSair = nullptr;

private:
    std::optional<EmpresaConsultada> empresa_;
};

extern QPointer<TfrmFornecConsultaCNPJ> frmFornecConsultaCNPJ;

} // namespace telvara::pagar
