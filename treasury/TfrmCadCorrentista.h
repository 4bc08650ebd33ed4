#pragma once
// TfrmCadCorrentista ("Cadastro de Correntista"): the register of the account
// holders of received cheques, searched by the beginning of the name.
#include "screens/base/BotoesCadastro.h"
#include "screens/base/Registro.h"
#include "screens/base/TfrmModelo.h"
#include "treasury/CorrentistaRepositorio.h"

#include <QHash>
#include <QPointer>

class QAction;
class QLineEdit;
class QTabWidget;

namespace telvara {
class Grade;
class ModeloGrade;
}

namespace telvara::tesouraria {

class TfrmCadCorrentista : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmCadCorrentista(QWidget* dono = nullptr);

    QTabWidget* PageControl1 = nullptr;  // "Listagem", "Detalhes"
    QWidget* tsListagem = nullptr;
    QWidget* tsDetalhes = nullptr;
    QLineEdit* edtBusca = nullptr;       // "DIGITE DO NOME DO CORRENTISTA"
    Grade* DBGrid1 = nullptr;
    ModeloGrade* qryCorrentista = nullptr;
    QLineEdit* edtCPF = nullptr;
    QLineEdit* edtCNPJ = nullptr;
    // The right-click menu of "Detalhes": a new holder from a customer.
    QAction* ImportardoCadastrodeClientes1 = nullptr;
    BotoesCadastro botoes;
    Registro registro;

    // The field tied to a column of cadcorrentista (nullptr for an unknown one).
    QLineEdit* campoDe(const QString& coluna) const { return campos_.value(coluna); }

public slots:
    void edtBuscaChange();
    void btnNovoClick();
    void btnAlterarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnSairClick();
    // "Importar do Cadastro de Clientes": the customer picked in
    // TfrmPesqCliente fills the new holder's name, documents, address and
    // phones; "Salvar" writes it after the usual checks.
    void ImportardoCadastrodeClientes1Click();

protected:
    bool FormKeyDown(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QLineEdit* novoCampo(const QString& coluna, int largura, bool maiusculas);
    void abrirLinha(int linha);
    void navegar();
    void editarDetalhes();
    // Leaving a document box: the check and the duplicate look-up.
    void sairDoDocumento(TipoDocumento tipo, QLineEdit* caixa);

    QHash<QString, QLineEdit*> campos_;
    bool conferindo_ = false;
};

extern QPointer<TfrmCadCorrentista> frmCadCorrentista;

} // namespace telvara::tesouraria
