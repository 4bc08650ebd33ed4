#pragma once
// TfrmConsultaPedidos ("Consulta de Pedidos"): orders and quotes of a period
// by type, invoicing, branch, seller and a text, with their count and total,
// coloured by situation; the list's menu acts on the order of the current row.
#include "printing/TextReport.h"
#include "sales/ConsultaPedidos.h"
#include "sales/RelatoriosPedidos.h"
#include "screens/base/ModeloPaginado.h"
#include "screens/base/TfrmModelo.h"

#include <QPointer>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace telvara {
class Grade;
}

namespace telvara::vendas {

class PainelCarregamento;

class TfrmConsultaPedidos : public TfrmModelo {
    Q_OBJECT
public:
    // `hoje`: the day the period ends at (invalid: the workstation's date).
    explicit TfrmConsultaPedidos(QWidget* dono = nullptr, QDate hoje = {});

    QPushButton* btnPesquisa = nullptr;   // "Pesquisar [F5]"
    QDateEdit* d1 = nullptr;
    QDateEdit* d2 = nullptr;
    QComboBox* cbFilial = nullptr;
    QButtonGroup* rgData = nullptr;       // "Data:"
    QButtonGroup* rgFiltro = nullptr;     // "Filtro:"
    QButtonGroup* rgFatura = nullptr;     // "Filtro Faturamento:"
    QButtonGroup* rgTipo = nullptr;       // "Tipo de Pedido:"
    QLabel* lblTexto = nullptr;
    QLineEdit* edtTexto = nullptr;
    QLabel* lblQuantidadeTopo = nullptr;  // "A quantidade de pedidos é de: "
    QCheckBox* chkVendedor = nullptr;     // "Filtrar por Vendedor"
    QComboBox* DBLookupComboBox1 = nullptr;
    QLabel* lblVendedor = nullptr;
    QPushButton* btnImprimir = nullptr;   // "Imprimir [F3]"
    QPushButton* btnSair = nullptr;
    QPushButton* btnVendasCategorias = nullptr;
    QPushButton* btnVendasComissao = nullptr;
    Grade* DBGrid1 = nullptr;
    ModeloPaginado* qryEst = nullptr;  // a page at a time; the totals of every row
    QLabel* lblTituloQuantidade = nullptr;
    QLabel* lblQuantidade = nullptr;
    QLabel* lblTituloTotal = nullptr;
    QLabel* lblTotal = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* ImprimirPedido1 = nullptr;
    QAction* ImprimirOramento1 = nullptr;
    QAction* AlterarPrazodeEntregaeCondiodePagamento1 = nullptr;
    QAction* EnviarparaCarregamento1 = nullptr;
    QAction* ransformarPedidoemOramento1 = nullptr;
    QAction* AlterarPrazodePrestaode1 = nullptr;
    QAction* ImprimirRelaoSinttica1 = nullptr;
    QAction* ermodaPrVenda1 = nullptr;
    QAction* ImpressodeControle1 = nullptr;
    QAction* ConfernciadeMaterial1 = nullptr;
    QAction* PedidoLUMBREL1 = nullptr;
    QAction* ConfecodeCanetasLUMBREL1 = nullptr;
    QAction* ImprimirGrade1 = nullptr;
    PainelCarregamento* pnlCarregamento = nullptr;

    // The filters as the screen holds them.
    FiltroConsulta filtro() const;
    // The order of the current row; 0 when none.
    qint64 pedidoAtual() const;
    // The seller lock of this screen's user (decided once when it opens).
    bool vendedorTravado() const { return travado_.has_value(); }

    // What the printouts of the list read of the last search.
    static inline QString TipoPedidoFiltro;
    static inline QString TipoFaturaFiltro;
    static inline QString VendedorFiltro;

    bool FormKeyDown(QKeyEvent* e) override;

    // The list's printouts: the order list, the synthetic list and the
    // orders with commission.
    TextReport RDprint3;
    TextReport RdSinteticaRel;
    TextReport RDprint12;
    // The order's fabrication grid.
    TextReport RDprint10;

public slots:
    void btnPesquisaClick();
    void btnImprimirClick();
    void ImprimirRelaoSinttica1Click();
    void AdvGlowButton1Click();
    void ermodaPrVenda1Click();
    void ImpressodeControle1Click();
    void ConfernciadeMaterial1Click();
    void PedidoLUMBREL1Click();
    void ConfecodeCanetasLUMBREL1Click();
    void ImprimirGrade1Click();
    void ImprimirPedido1Click();
    void ImprimirOramento1Click();
    void AlterarPrazodeEntregaeCondiodePagamento1Click();
    void EnviarparaCarregamento1Click();
    void ransformarPedidoemOramento1Click();
    void AlterarPrazodePrestaode1Click();

private:
    void montarMenu();
    // Searches with the screen's filters; false (the user told) when they cannot be used.
    bool pesquisar();
    // Every row of the list (those not yet on screen are read now).
    QVector<LinhaRelacaoPedido> linhasDaLista();
    // The count and total under the list (none: blank, while they are read).
    void mostrarTotais(const std::optional<TotaisConsulta>& t);
    CabecalhoRelacao cabecalhoRelacao() const;
    void carregarVendedores();
    void filtroTrocado();
    QString tipoAtual() const;

    std::optional<int> travado_;
    QList<int> filiais_;
    bool todasFiliais_ = false;
};

extern QPointer<TfrmConsultaPedidos> frmConsultaPedidos;

} // namespace telvara::vendas
