#pragma once
// "Cadastro de Contas Gerenciais": the management accounts the payables are
// booked to, each in a group; the list by description ("Listagem"), one
// account edited on "Detalhes", the printed list, and on leaving the accounts
// without a valid group moved into the first group.
#include "payables/ContaGerencialRepositorio.h"
#include "printing/TextReport.h"
#include "screens/base/BotoesCadastro.h"
#include "screens/base/TfrmModelo.h"

#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace telvara {
class Grade;
class ModeloGrade;
} // namespace telvara

namespace telvara::pagar {

class TfrmCadastroContaGerencial : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmCadastroContaGerencial(QWidget* dono = nullptr);

    void lerLista();
    void carregarConta(int linha);
    void NovoClick();
    void EditarClick();
    void SalvarClick();
    void CancelarClick();
    void ExcluirClick();
    void ImprimirClick();
    void conferirGrupo();

    QTabWidget* PageControl1 = nullptr; // "Detalhes", "Listagem"
    QLineEdit* edtCodigo = nullptr;
    QLineEdit* edtCodGrupo = nullptr;
    QLabel* lblGrupo = nullptr;
    QComboBox* cbGrupo = nullptr;
    QLineEdit* edtDescricao = nullptr;
    QComboBox* cbTipo = nullptr; // "Despesa", "Investimento"
    QComboBox* cbFixa = nullptr; // "Sim", "Não"
    QLineEdit* edtPesquisa = nullptr;
    QPushButton* btnImprimir = nullptr;
    Grade* DBGrid1 = nullptr;
    ModeloGrade* qryContas = nullptr;
    BotoesCadastro botoes;
    TextReport RDprint1;

protected:
    bool FormKeyDown(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void editavel(bool sim);
    void mostrar(const ContaGerencial& c);
    void lerGrupos();
    ContaGerencial conta_;
    bool emEdicao_ = false;
};

extern QPointer<TfrmCadastroContaGerencial> frmCadastroContaGerencial;

} // namespace telvara::pagar
