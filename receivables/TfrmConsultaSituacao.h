#pragma once
// TfrmConsultaSituacao ("Consulta Situação do Boleto"): asks the bank which
// of the collecting account's boletos were written off in a period of
// movement dates (yesterday to today unless changed) and lists them, every
// page of the bank's answer, ordered by movement date; a click on a column's
// title sorts by it (ascending, then descending). "Quitar" settles the paid
// ones here by the rules of a return file. Opened from the desk's
// "Consultar Boletos no Banco"; freed when it closes.
#include "boleto/ConsultaSituacaoBB.h"
#include "screens/base/TfrmModelo.h"

#include <QDate>
#include <functional>

class QDateEdit;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace telvara::receber {

class TfrmConsultaSituacao : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmConsultaSituacao(QWidget* dono = nullptr);

    // Today's date (tests replace it).
    static inline std::function<QDate()> Hoje = [] { return QDate::currentDate(); };

    QDateEdit* dtInicio = nullptr;          // "PERÍODO"
    QDateEdit* dtFim = nullptr;
    QPushButton* btnPesquisar = nullptr;
    QPushButton* btnQuitar = nullptr;
    QPushButton* btnSair = nullptr;         // "Sair [ESC]"
    QLabel* lblSituacao = nullptr;          // how many boletos were listed
    QStandardItemModel* cdsConsultaBoletos = nullptr;
    QTableView* DBGrid1 = nullptr;

    void btnPesquisarClick();
    void btnQuitarClick();
    // The list sorted by a column, as a click on its title does.
    void ordenarPor(int coluna);

    const QList<boleto::BoletoConsultado>& boletos() const { return boletos_; }

protected:
    bool FormKeyDown(QKeyEvent* e) override;

private:
    void mostrar(const QList<boleto::BoletoConsultado>& boletos);
    void habilitar(bool sim);

    QList<boleto::BoletoConsultado> boletos_;
    int colunaOrdem_ = -1;
    bool crescente_ = true;
};

// Opens the query modally over the desk.
void abrirConsultaSituacao(QWidget* dono);

} // namespace telvara::receber
