#pragma once
// TfrmResultados ("STATUS"): the dashboard that sits behind every other screen
// in the main window. Tab "STATUS GERAL" holds the three panes (pending calls,
// calls in service, calls waiting for billing), each with its filter box and
// printout; tab "CHAMADOS" the list of calls with its eight filters and its
// printout. It re-reads itself every five minutes (Timer1) and on F5, and
// opens a call view-only in the call screen. Its billing actions hand the
// selected calls to the sales screen, close a call without billing, attach
// or detach orders and undo a closing (TfrmResultadosCobranca.cpp).
#include "core/BancoDados.h"
#include "calls/CobrancaRepositorio.h"
#include "calls/ConsultasChamado.h"
#include "calls/ImpressaoResultados.h"
#include "calls/ResultadosRepositorio.h"
#include "printing/TextReport.h"
#include "screens/base/CobrancaChamados.h"
#include "screens/base/TfrmMultiTela.h"

#include <QDate>
#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;

namespace telvara {
class Grade;
class ModeloGrade;
}

namespace telvara::chamados {

// How the dashboard reaches the call screen (TfrmAberturaChamado): whether it
// is open, bringing it forward, and creating it with one call loaded
// view-only (ModoChamado 1). By default the program's call screen in the main
// window's work area; tests may put a stand-in in its place.
struct AcessoTelaChamados {
    std::function<bool()> aberta;
    std::function<void()> trazerParaFrente;
    // Creates the screen, loads the call (view-only or not, as `consulta`
    // says) and shows it; false when the call could not be loaded.
    std::function<bool(qint64 codchamado, QWidget* dono, chamados::ChamadoConsulta consulta)> abrirChamado;
};
AcessoTelaChamados& acessoTelaChamados();
// Back to the program's call screen.
void restaurarAcessoTelaChamados();

class TfrmResultados : public TfrmMultiTela {
    Q_OBJECT
public:
    // The re-read interval of Timer1 for dashboards created from now on
    // (five minutes; tests make it short).
    static inline int IntervaloAtualizacaoMs = 300000;
    // Today's date for the period filter and the colours (tests fix it).
    static inline std::function<QDate()> Hoje = [] { return QDate::currentDate(); };

    explicit TfrmResultados(QWidget* dono = nullptr);
    ~TfrmResultados() override;

    // Header strip.
    QPushButton* btnAtualizar = nullptr;
    QPushButton* btnSair = nullptr;
    QTabWidget* pgcResultados = nullptr;

    // "STATUS GERAL": the three panes.
    QComboBox* ComboBox1 = nullptr; // category of the pending pane
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLabel* lblPendentes = nullptr;
    QLabel* lblAtendimento = nullptr;
    QLabel* lblCobranca = nullptr;
    QPushButton* AdvGlowButton1 = nullptr;
    QPushButton* AdvGlowButton2 = nullptr;
    QPushButton* AdvGlowButton3 = nullptr;
    Grade* RzDBGrid2 = nullptr; // pending
    Grade* RzDBGrid3 = nullptr; // in service
    Grade* RzDBGrid4 = nullptr; // billing
    ModeloGrade* qryPendentes = nullptr;
    ModeloGrade* qryAtendimemento = nullptr;
    ModeloGrade* qryCobranca = nullptr;

    // "CHAMADOS": the list and its filters.
    QLineEdit* Edit1 = nullptr;
    QToolButton* btnPesquisar = nullptr;
    QComboBox* cbFiltro01 = nullptr;
    QComboBox* cbFiltro02 = nullptr;
    QComboBox* cbFiltro03 = nullptr;
    QCheckBox* chkPeriodo = nullptr;
    QDateEdit* dt1 = nullptr;
    QDateEdit* dt2 = nullptr;
    QComboBox* cbUF = nullptr;
    QComboBox* ComboBox2 = nullptr; // category of the list
    QComboBox* cbCidade = nullptr;
    QComboBox* cbTecnico = nullptr;
    QLabel* lblQtde = nullptr;
    QPushButton* btnImprimir = nullptr;
    Grade* grdLista = nullptr;
    ModeloGrade* qryLista = nullptr;

    QTimer* Timer1 = nullptr;

    // Popup of the billing pane and of the list.
    QMenu* PopupCobranca = nullptr;
    QAction* FATURAR1 = nullptr;                 // "FATURAR"
    QAction* ENEXARPEDIDOSAOCHAMADO1 = nullptr;  // "ENEXAR PEDIDOS AO CHAMADO"
    QMenu* PopupLista = nullptr;
    QAction* ESTORNARBAIXA1 = nullptr;           // "ESTORNAR BAIXA"
    QAction* DESVINCULARPEDIDO1 = nullptr;       // "DESVINCULAR PEDIDO"

    // The four printouts.
    TextReport RDprint1, RDprint2, RDprint3, RDprint4;

    // Handlers.
    void btnAtualizarClick();
    void Edit1Change();
    // A pane's filter box narrows the pane's rows on screen (each pane is
    // read whole by F5, the timer and after an action).
    void Edit2Change();
    void Edit3Change();
    void Edit4Change();
    void Timer1Timer();
    void AdvGlowButton1Click();
    void AdvGlowButton2Click();
    void AdvGlowButton3Click();
    void btnImprimirClick();
    bool FormKeyDown(QKeyEvent* e) override;

    // Billing (TfrmResultadosCobranca.cpp). A double click or Enter on the
    // billing pane asks "Gerar Cobrança?": Yes bills the selected calls in the
    // sales screen, No closes the current one without billing. "FATURAR"
    // bills at once. Every selected call is checked again first.
    void RzDBGrid4DblClick();
    void FATURAR1Click();
    void ENEXARPEDIDOSAOCHAMADO1Click();
    // On the current call of the list; administrator profile only.
    void ESTORNARBAIXA1Click();
    void DESVINCULARPEDIDO1Click();

    // The calls selected in the billing pane now, in pane order, with their
    // service-order numbers; with no selection, the current row. `atual`
    // gets the call the action works on (0 when none). The customer is not
    // filled in.
    CobrancaChamados cobrancaSelecionada(qint64* atual = nullptr) const;

    // Opening the call of a row: from the pending or in-service pane (with the
    // order check) or from the list (without it).
    void abrirChamadoDoPainel(Grade* painel, int linha);
    void abrirChamadoDaLista(int linha);

    // The filters of the list as they stand.
    FiltrosLista filtrosLista() const;
    // A row of a pane or of the list as a call.
    static LinhaChamado linhaDoModelo(const ModeloGrade& m, int linha);

    bool imprimindo() const { return imprimindo_; }

    // Takes the whole work area of the main window (its width and height);
    // run when shown and whenever the main window changes size.
    void ocuparArea();

protected:
    void showEvent(QShowEvent* e) override;
    // The dashboard stays while a printout runs (the pending printout lets events through).
    void closeEvent(QCloseEvent* e) override;

private:
    void montarTela();
    void abrirListasDeEscolha();
    void abrirChamado(qint64 codchamado);
    // A pane read whole from the database, then narrowed by its box.
    void lerPendentes();
    void lerAtendimento();
    void lerCobranca();
    // The three panes (and the list first, when asked) read at once, each by
    // a worker on a connection of its own: the re-read takes the time of the
    // slowest statement instead of their sum.
    void lerJuntos(bool comLista);
    // Reads one pane or the list; a failed statement leaves it empty and is reported.
    bool ler(ModeloGrade* modelo, const std::function<void(Consulta&)>& consulta);
    // One refresh (a tick, F5, a filter typed, the opening): its reads run and
    // their failures, however many, make one message at its end, with the
    // timer held while the message is up.
    void atualizando(const std::function<void()>& leituras);
    void falhou(const ErroBanco& e);
    // Runs a printout with the re-read timer held: a tick meanwhile re-reads afterwards.
    // Runs a printout of the list shown in `grade`, which is left on its last row.
    void imprimindoCom(Grade* grade, const std::function<void()>& impressao);
    Impressao dadosImpressao() const;
    void montarMenusCobranca();
    // The sales-screen part of billing: parts on the current call, the
    // customer who pays, the hand-over.
    void faturar(CobrancaChamados cobranca, qint64 atual);
    // The current call of the list (0 when none).
    qint64 chamadoAtualDaLista() const;
    // The list's current call as stored, for an action of the administrator
    // profile; nullopt (and the user told why, unless no row is current)
    // when the user lacks the profile or the call is gone.
    std::optional<SituacaoChamado> chamadoDaListaDoAdministrador();

    Consulta consultaPendentes_, consultaAtendimento_, consultaCobranca_, consultaLista_;
    bool iniciando_ = true;
    bool imprimindo_ = false;
    bool atualizacaoPendente_ = false;
    int atualizando_ = 0;
    std::optional<ErroBanco> falha_;
    bool avisando_ = false;
};

// The one dashboard (empty until the main window creates it, and after it closes).
extern QPointer<TfrmResultados> frmResultados;

} // namespace telvara::chamados
