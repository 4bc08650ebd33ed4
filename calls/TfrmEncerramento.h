#pragma once
// TfrmEncerramento ("ENCERRAMENTO DO CHAMADO"): the visit data and the
// solution of a call, and its closing.
#include "screens/base/TfrmModelo.h"

#include <QPointer>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace telvara::chamados {

class TfrmEncerramento : public TfrmModelo {
    Q_OBJECT
public:
    // Shows the call's values as they are saved.
    explicit TfrmEncerramento(qint64 codchamado, QWidget* dono = nullptr);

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
    qint64 codchamado_;
    bool encerrado_ = false;
};

extern QPointer<TfrmEncerramento> frmEncerramento;

} // namespace telvara::chamados
