#pragma once
// TfrmRecebimentos ("RECEBIMENTOS"): the receivables desk. Side by side, the
// orders waiting to be invoiced ("PEDIDOS PEDENTES"), the invoiced
// receivables waiting to be received ("FATURADOS PENDENTES") and the received
// entries waiting for the cash closing ("CAIXA"), each with its filters and
// totals. A double click (Enter in the pending and cash lists) marks or
// unmarks a row for the user; every action starts from the lists' pop-up
// menus and works on the user's marked rows or on the current row.
//
// Adding an action: give it a QAction in the list's menu (montarMenus), a
// slot here, and the enabling rule in ajustarMenus; the slot reads the marked
// sets (pedidosMarcados / faturadosMarcados) or the current row and calls
// AtualizaGrades when it is done.
#include "receivables/AcoesPedidosPendentes.h"
#include "receivables/RecebimentosRepositorio.h"
#include "screens/base/TfrmMultiTela.h"

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;

namespace telvara {
class EnvioEmSegundoPlano;
class Grade;
class ModeloGrade;
}

namespace telvara::receber {

class TfrmRecebimentos : public TfrmMultiTela {
    Q_OBJECT
public:
    explicit TfrmRecebimentos(QWidget* dono = nullptr);
    ~TfrmRecebimentos() override;

    // Today's date (tests replace it).
    static inline std::function<QDate()> Hoje = [] { return QDate::currentDate(); };
    // The workstation's clock of the cash printouts and closing (tests replace it).
    static inline std::function<QDateTime()> Agora = [] { return QDateTime::currentDateTime(); };

    // Top bar.
    QPushButton* btnConsultarBoletos = nullptr; // "Consultar Boletos no Banco"
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* btnSair = nullptr;

    // Pending orders.
    QLineEdit* edtPedPendente = nullptr;
    QComboBox* cbCampoPendente = nullptr;
    QPushButton* btnImprimirPendentes = nullptr;
    QCheckBox* chkOrcamentos = nullptr;      // "SOMENTE ORÇAMENTOS"
    QPushButton* btnAtualizarPendentes = nullptr;
    QCheckBox* chkPeriodoPendente = nullptr; // "PERÍODO"
    QDateEdit* dtPendente1 = nullptr;
    QDateEdit* dtPendente2 = nullptr;
    ModeloGrade* qryPendencias = nullptr;
    Grade* RzDBGrid1 = nullptr;
    QLabel* lblValorPendente = nullptr;      // after "VALOR SELECIONADO:"
    QLabel* lblQtdePendente = nullptr;       // after "QTDE. SELECIONADA:"

    // Invoiced receivables.
    QLineEdit* edtFatPendente = nullptr;
    QComboBox* cbCampoFaturado = nullptr;
    QPushButton* btnImprimirFaturados = nullptr;
    QCheckBox* chkPeriodoFaturado = nullptr;
    QDateEdit* dtFaturado1 = nullptr;
    QDateEdit* dtFaturado2 = nullptr;
    ModeloGrade* qryFaturados = nullptr;
    Grade* RzDBGrid2 = nullptr;
    QLabel* lblValorFaturado = nullptr;
    QLabel* lblQtdeFaturado = nullptr;

    // Cash.
    QPushButton* btnImprimirCaixa = nullptr;
    QLineEdit* Edit1 = nullptr;              // "DIGITE O PEDIDO"
    QPushButton* btnFecharCaixa = nullptr;
    ModeloGrade* qryValoresAnaliticos = nullptr;
    Grade* RzDBGrid3 = nullptr;
    QLabel* lblQuantidadeCaixa = nullptr;    // after "QUANTIDADE:"
    QLabel* lblValorCaixa = nullptr;         // after "VALOR TOTAL:"

    // Pop-up menus and their entries.
    QMenu* PopupPendentes = nullptr;
    QAction* GERARBOLERO1 = nullptr;          // "GERAR FATURAMENTO"
    QAction* T1 = nullptr;                    // "TRANSFORMAR PEDIDO EM ORÇAMENTO"
    QAction* T2 = nullptr;                    // "TRANSFORMAR ORÇAMENTO EM PEDIDO"
    QAction* CANCELARPEDIDO1 = nullptr;       // "CANCELAR PEDIDO"
    QMenu* PopupFaturados = nullptr;
    QAction* ALTERARNUMERODOPEDIDO1 = nullptr;
    QAction* ALTERARFORMADERECEBIMENTO1 = nullptr;
    QAction* PROCESSARFATURAMENTO1 = nullptr;
    QAction* DELETAR1 = nullptr;
    QAction* CANCELARBOLETO1 = nullptr;
    QAction* ESTORNARFATURAMENTO1 = nullptr;
    QAction* ALTERARPARCELADOPEDIDO1 = nullptr;
    QAction* GERARRECIBO1 = nullptr;
    QAction* IMPRIMIRBOLETO1 = nullptr;       // Ctrl+I
    QAction* ENVIARBOLETOPOREMAIL1 = nullptr; // Ctrl+E
    QAction* CHAVECOPIAECOLA1 = nullptr;
    QMenu* PopupCaixa = nullptr;
    QAction* EXCLUIRLANCAMENTO1 = nullptr;    // "EXCLUIR LAÇAMENTO"
    QAction* ESTORNARLANCAMENTO1 = nullptr;

    // The marked sets, as last rebuilt.
    const QList<PedidoMarcado>& pedidosMarcados() const { return pedidosMarcados_; }
    const QList<qint64>& faturadosMarcados() const { return faturadosMarcados_; }
    // Whether the user may take the privileged actions (UsuariosPrivilegiados).
    bool privilegiado() const { return direitos_.privilegiado; }

public slots:
    void edtPedPendenteChange();
    void edtFatPendenteChange();
    void Edit1Change();
    void AtualizaGrades();
    void CarregaPedidosMarcados();
    void CarregaFaturadosMarcados();
    void RzDBGrid1DblClick();
    void RzDBGrid2DblClick();
    void RzDBGrid3DblClick();
    void GERARBOLERO1Click();
    void G1Click();  // "GERAR RECIBO" on the current invoiced receivable
    void T1Click();
    void T2Click();
    void CANCELARPEDIDO1Click();
    void ALTERARPARCELADOPEDIDO1Click();
    void ROCADENUMERRIOS1Click(); // "ALTERAR FORMA DE RECEBIMENTO"
    void btnSairClick();
    // Receiving the marked invoiced receivables, the cash report and the
    // cash closing (TfrmRecebimentosCaixa.cpp).
    void QUITARTOTAL1Click();
    void btnImprimirClick();
    void btnEncerrarClick();
    // The boleto actions of the invoiced list (TfrmRecebimentosBoletos.cpp).
    void CANCELARBOLETP1Click();
    // Corrections and reversals (TfrmRecebimentosCorrecoes.cpp).
    void ESTORNARLANAMENTO3Click(); // "ESTORNAR FATURAMENTO"
    void DELETAR1Click();
    void ROCADENUMERRIO1Click();    // "ALTERAR NUMERO DO PEDIDO"
    void EXCLUIRLAAMENTO1Click();
    void ESTORNARLANAMENTO2Click(); // "ESTORNAR LANÇAMENTO"
    void ENVIARBOLETOPOREMAIL1Click();
    void CHAVECOPIAECOLADOBOLETO1Click();
    // The boleto e-mail still on its way (nullptr when none): its outcome
    // is told when the server answers.
    EnvioEmSegundoPlano* envioBoletoEmAndamento() const { return envioBoleto_.data(); }
    // The pending and invoiced lists' printouts (TfrmRecebimentosListas.cpp).
    void btnImprimirPendentesClick();
    void btnImprimirFaturadosClick();
    // The boleto of the current invoiced receivable, generated and registered
    // the first time (TfrmRecebimentosBanco.cpp).
    void IMPRIMIRBOLETO1Click();
    // "Consultar Boletos no Banco": TfrmConsultaSituacao over the desk, the
    // lists read again when it closes (it may have settled receivables).
    void btnConsultarBoletosClick();

protected:
    bool FormKeyDown(QKeyEvent* e) override;

private:
    void montar();
    void montarMenus();
    void ajustarMenus();
    void definirCores();
    void naoDisponivel();
    void reposicionar(Grade* g, ModeloGrade* m, const QString& campo, const QVariant& chave);
    // The codrec of a list's current row; 0 when none.
    qint64 codrecAtual(Grade* g, ModeloGrade* m) const;
    // The order of the pending list's current row (0 when none), after the
    // question `pergunta` was answered yes.
    qint64 pedidoAtualConfirmado(const QString& pergunta);
    void depoisDaAcaoNoPendente(const ResultadoAcao& r);

    QList<PedidoMarcado> pedidosMarcados_;
    QList<qint64> faturadosMarcados_;
    DireitosBalcao direitos_;
    bool abrindo_ = true;
    bool sincronizadas_ = false; // the next read of the invoiced list needs no resynchronisation
    QPointer<EnvioEmSegundoPlano> envioBoleto_;
};

extern QPointer<TfrmRecebimentos> frmRecebimentos;

// Reads the open desk's lists again (the instalment plan and the other
// screens after their work); nothing when the desk is closed.
void atualizarRecebimentosAberto();

} // namespace telvara::receber
