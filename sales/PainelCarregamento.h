#pragma once
// The loading-batch panel of the order search: shown over the list, it lists
// the open batches whose name holds the text typed above them, newest first;
// a double click or Enter on a batch puts the order in it, "Cancelar" closes
// the panel without a change. The text typed stays for the next use.
#include <QFrame>

class QLineEdit;
class QPushButton;

namespace telvara {
class Grade;
class ModeloGrade;
}

namespace telvara::vendas {

class PainelCarregamento : public QFrame {
    Q_OBJECT
public:
    explicit PainelCarregamento(QWidget* pai);

    // Shows the panel over its parent for the order and fills the list.
    void abrir(qint64 numped);

    QLineEdit* edtLote = nullptr;
    Grade* grdLotes = nullptr;
    ModeloGrade* qryLote = nullptr;
    QPushButton* btnCancelar = nullptr;

signals:
    // The order went into the batch.
    void enviado(qint64 numped, int codlote);

private:
    void preencher();
    void escolher(int linha);

    qint64 numped_ = 0;
};

} // namespace telvara::vendas
