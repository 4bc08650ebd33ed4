#pragma once
// TfrmCadastroBanco ("Cadastro de Banco"): the register of the firm's cash
// boxes and bank accounts, with the boleto settings of the collecting account.
#include "screens/base/BotoesCadastro.h"
#include "screens/base/Registro.h"
#include "screens/base/TfrmModelo.h"

#include <QHash>
#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace telvara {
class Grade;
class ModeloGrade;
}

namespace telvara::receber {

class TfrmCadastroBanco : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmCadastroBanco(QWidget* dono = nullptr);

    QTabWidget* RzPageControl1 = nullptr;   // "Listagem", "Detalhes"
    QWidget* tsListagem = nullptr;
    QWidget* tsDetalhes = nullptr;
    QTabWidget* RzPageControl2 = nullptr;   // "Dados do Banco", "Dados do Cedente"
    QWidget* tsDadosBanco = nullptr;
    QWidget* tsDadosCedente = nullptr;
    QLineEdit* edtBusca = nullptr;          // "BUSCA O BANCO"
    Grade* DBGrid1 = nullptr;
    ModeloGrade* qryLista = nullptr;
    QLabel* lblCedente = nullptr;           // "Cedente" and the company's name
    QComboBox* cbNomeBanco = nullptr;       // the bank-name picker beside numbanco
    QComboBox* cbTipo = nullptr;            // "CAIXA" / "BANCO"
    QComboBox* cbBancoCobranca = nullptr;   // numbancoCob
    QComboBox* cbLayout = nullptr;          // LayoutImpBoleto
    QComboBox* cbEspecie = nullptr;         // Especie
    BotoesCadastro botoes;
    Registro registro;

    // The field tied to a column of cadbanco (nullptr for an unknown one).
    QLineEdit* campoDe(const QString& coluna) const { return campos_.value(coluna); }

public slots:
    void edtBuscaChange();
    void btnNovoClick();
    void btnAlterarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnSairClick();

protected:
    bool FormKeyDown(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void montarListagem();
    void montarDetalhes();
    QLineEdit* novoCampo(QWidget* pai, const QString& coluna, int largura, bool maiusculas = true);
    void lerContas(int posicionarEm = 0);
    void abrirLinha(int linha);
    void dscDataChange();
    void mostrarNomeBanco();

    QHash<QString, QLineEdit*> campos_;
    QList<QWidget*> editaveis_;
};

extern QPointer<TfrmCadastroBanco> frmCadastroBanco;

} // namespace telvara::receber
