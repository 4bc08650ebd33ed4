#pragma once
// TfrmEncerramento ("ENCERRAMENTO DO CHAMADO"): the visit data and the
// solution of a call, and its closing.
#include "screens/base/TfrmModelo.h"

#include <QPointer>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace telvara {
class Registro;
}

namespace telvara::chamados {

class TfrmEncerramento : public TfrmModelo {
    Q_OBJECT
public:
    // Shows the values of the call screen's record `chamado`. "Encerrar"
    // writes the closing; "Sair [ESC]" leaves what was typed in the record
    // as unsaved changes (the record goes into editing unless it is view-only).
    explicit TfrmEncerramento(Registro& chamado, QWidget* dono = nullptr);

    QLineEdit* edtNumOS = nullptr;
    QLineEdit* edtDtAtendimento = nullptr;
    QLineEdit* edtHrAtendimento = nullptr;
    QPlainTextEdit* edtAssunto = nullptr;   // "DEFEITO"
    QPlainTextEdit* edtSolucao = nullptr;   // "SOLUÇÃO"
    QPushButton* btnSalvar = nullptr;       // "Encerrar"
    QPushButton* btnSair = nullptr;

    bool encerrado() const { return encerrado_; }
    bool FormKeyDown(QKeyEvent* e) override;

public slots:
    void btnSalvarClick();
    void btnSairClick();

private:
    // Puts what differs from the record into it (nothing for a view-only call).
    void passarAoRegistro();
    Registro& chamado_;
    qint64 codchamado_;
    bool encerrado_ = false;
};

extern QPointer<TfrmEncerramento> frmEncerramento;

} // namespace telvara::chamados
