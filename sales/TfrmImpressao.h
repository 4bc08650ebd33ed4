#pragma once
// TfrmImpressao ("IMPRESSÃO"): previews a text coupon composed line by line
// and prints it on a printer chosen from the workstation's list, through its
// driver, in TamanhoFonteImpressao points. Esc asks whether to print and how
// many copies (each copy a job of its own); any other key closes it.
#include "screens/base/TfrmModelo.h"

#include <QPointer>

class QComboBox;
class QPlainTextEdit;

namespace telvara::vendas {

class TfrmImpressao : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmImpressao(QWidget* dono = nullptr);

    QPlainTextEdit* Memo1 = nullptr;
    QComboBox* ComboBox1 = nullptr;  // "IMPRESSORAS"

    bool FormKeyDown(QKeyEvent* e) override;

    // The most copies one confirmation prints.
    static constexpr int MaximoCopias = 99;

private:
    void imprimirCupom();
    bool ImprimeMemo();
};

extern QPointer<TfrmImpressao> frmImpressao;

// Shows the coupon's lines modally in the screen (the usual way to print one).
void mostrarCupom(QWidget* dono, const QStringList& linhas);

} // namespace telvara::vendas
