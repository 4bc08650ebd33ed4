/*
 * Declares the service call screen, its public widgets and the functions that open it from
 * elsewhere. The call's data sits in one record, while three separate values tell what can be done
 * with it: the state of the note, the mode of the call and whether it is view-only. Button and
 * grid slots are public, so other code can trigger the same actions as the user. Callers can read
 * the three states through getters, but the members behind them are private.
 */
#pragma once
// TfrmAberturaChamado ("CHAMADOS"): a service call opened, filled in,
// edited, saved, printed and handed to closing. One call at a time.
#include "calls/ConsultasChamado.h"
#include "printing/TextReport.h"
#include "screens/base/Registro.h"
#include "screens/base/TfrmMultiTela.h"

#include <QPointer>

// Forward declarations are enough for these types because the class holds them only as pointers.
// Code that calls their methods must include the real headers. Registro and TextReport are held by
// value, so their full definitions are included above.
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace telvara {
class Grade;
class ModeloGrade;
}

namespace telvara::chamados {

// Incomplete here, which is enough to declare acessoDaTelaDeChamados(). Calling that function
// needs the full definition, since it returns the struct by value.
struct AcessoTelaChamados;

// Every widget and model pointer starts null. Code that receives the screen from outside depends
// on them having been filled in before it uses them.
class TfrmAberturaChamado : public TfrmMultiTela {
    Q_OBJECT
public:
    explicit TfrmAberturaChamado(QWidget* dono = nullptr);
    ~TfrmAberturaChamado() override;

    // The call record (tblChamado) and the note being edited.
    Registro tblChamado;
    TextReport RDprint1;

    // Toolbar.
    QPushButton* btnNovo = nullptr;
    QPushButton* btnAlterar = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QPushButton* btnPesquisar = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnEncerrar = nullptr;
    QPushButton* btnSair = nullptr;
    // Header.
    QLabel* lblCliente = nullptr;
    QLabel* lblFantasia = nullptr;
    QLabel* lblCnpj = nullptr;
    QLabel* lblEndereco = nullptr;
    QLabel* lblCidade = nullptr;
    QLabel* lblTelefones = nullptr;
    QLabel* lblChamado = nullptr;
    QLabel* lblStatus = nullptr;
    QLineEdit* edtDtChamado = nullptr;
    QLabel* lblHora = nullptr;
    QLabel* lblTipo = nullptr;
    QLineEdit* edtDtPrevisao = nullptr;
    QLabel* lblResponsavel = nullptr;
    QComboBox* edtTecnico = nullptr;
    QComboBox* edtPrioridade = nullptr;
    QComboBox* edtCategoria = nullptr;
    QLineEdit* edtAssunto = nullptr;
    QLineEdit* edtSolicitante = nullptr;
    QComboBox* edtContratante = nullptr;
    QLineEdit* edtCodCli = nullptr; // hidden
    // Tabs.
    QTabWidget* RzPageControl1 = nullptr;
    QPlainTextEdit* edtComplemento = nullptr;
    Grade* RzDBGrid2 = nullptr;      // equipment of the call
    ModeloGrade* qryEquipChamado = nullptr;
    QAction* EXCLUIREQUIPAMENTO1 = nullptr;
    Grade* RzDBGrid1 = nullptr;      // equipment of the customer
    ModeloGrade* qryEquipamentos = nullptr;
    QPlainTextEdit* edtSolucao = nullptr;
    QPushButton* btnNovoDet = nullptr;
    QPushButton* btnSalvarDet = nullptr;
    QPushButton* btnCancelarDet = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnEditarDet = nullptr;
    QPushButton* btnDeleteDet = nullptr;
    QPlainTextEdit* edtDizeres = nullptr;
    Grade* grdDetalhes = nullptr;
    ModeloGrade* qryListaDet = nullptr;
    Grade* grdItens = nullptr;
    ModeloGrade* qryItens = nullptr;
    Grade* grdItensTroca = nullptr;
    ModeloGrade* qryItensTroca = nullptr;
    Grade* grdSelos = nullptr;
    ModeloGrade* qrySelos = nullptr;
    Grade* grdLacres = nullptr;
    ModeloGrade* qryLacres = nullptr;
    QLineEdit* edtCodProd = nullptr;
    QLineEdit* edtQt = nullptr;
    QLabel* lblDescricao = nullptr;
    QLabel* lblUnd = nullptr;
    QLabel* lblRef = nullptr;
    QLabel* lblEstoque = nullptr;
    QPushButton* btnInserir = nullptr;
    Grade* grdExtras = nullptr;
    ModeloGrade* qryExtras = nullptr;
    QAction* EXCLUIRITEMEXTRA1 = nullptr;

    // A list loads a call (view-only until "Editar").
    void carregarChamado(qint64 codchamado, ChamadoConsulta consulta = ChamadoConsulta::SomenteLeitura);
    // Call keys are 64-bit, while customer and equipment codes in this class are plain int. Keep
    // the result in a qint64, or large keys would be cut.
    qint64 codChamado() const;
    // Both tests count: a record that is open but holds no row gives false, and so does one in the
    // Fechado state.
    bool chamadoAberto() const { return !tblChamado.vazio() && tblChamado.estado() != Registro::Estado::Fechado; }
    EstadoNota estadoNota() const { return estadoNota_; }
    ModoChamado modoChamado() const { return modoChamado_; }
    ChamadoConsulta chamadoConsulta() const { return chamadoConsulta_; }

    bool FormKeyDown(QKeyEvent* e) override;

public slots:
    void btnNovoClick();
    void btnAlterarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnPesquisarClick();
    void btnImprimirClick();
    void btnEncerrarClick();
    void btnSairClick();
    void edtCodCliChange();
    void edtTecnicoCloseUp();
    void edtContratanteClick();
    void dscChamadoDataChange();
    // The row belongs to the customer's equipment grid, while RzDBGrid2DblClick gets a row of the
    // call's own grid. The same number means different equipment in each, so the two are not
    // interchangeable.
    void RzDBGrid1DblClick(int linha);
    void RzDBGrid2DblClick(int linha);
    void EXCLUIREQUIPAMENTO1Click();
    void btnNovoDetClick();
    void btnSalvarDetClick();
    void btnCancelarDetClick();
    void btnEditarDetClick();
    void btnDeleteDetClick();
    void btnRefreshClick();
    void edtCodProdChange();
    void btnInserirClick();
    void EXCLUIRITEMEXTRA1Click();
    // The customer search's pick.
    void clienteEscolhido(int codcli);

protected:
    // FormShow: the base placement, and an edit in progress is dropped.
    void showEvent(QShowEvent* e) override;

private:
    void abrirEquipamento(int codequipamento);
    void carregarTecnicos();
    void carregarContratantes();
    void mostrarValores(const QString& coluna);
    void lerNotas();
    void mostrarNota();
    void aplicarEstadoNotas();
    void lerEquipamentosChamado(bool completo);
    void lerSelosLacres();
    void lerExtras();
    void limparCliente();
    void definirConsulta(ChamadoConsulta c);
    EstadoNota estadoNota_ = EstadoNota::Parada;
    ModoChamado modoChamado_ = ModoChamado::SemChamado;
    // Starts as Editavel, yet carregarChamado() defaults to SomenteLeitura. A caller that wants a
    // loaded call to be editable at once has to pass the mode itself.
    ChamadoConsulta chamadoConsulta_ = ChamadoConsulta::Editavel;
    bool carregando_ = false;
};

void abrirAberturaChamado(QWidget* dono, class QMdiArea* area);
// The way the STATUS dashboard reaches this screen (acessoTelaChamados()).
AcessoTelaChamados acessoDaTelaDeChamados();
// A QPointer turns null by itself when the screen is destroyed, so test it before each use instead
// of keeping a raw copy.
extern QPointer<TfrmAberturaChamado> frmAberturaChamado;

} // namespace telvara::chamados
