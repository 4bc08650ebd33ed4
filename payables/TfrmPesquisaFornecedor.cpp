#include "payables/TfrmPesquisaFornecedor.h"

#include "payables/PedidoCompraRepositorio.h"
#include "screens/base/Grade.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace telvara::pagar {

QPointer<TfrmPesquisaFornecedor> frmPesquisaFornecedor;
QPointer<TfrmPesquisaProdPedidoCOmpra> frmPesquisaProdPedidoCOmpra;

TfrmPesquisaFornecedor::TfrmPesquisaFornecedor(QWidget* dono) : TelaPesquisa(dono, QStringLiteral("codfornec")) {
    setObjectName(QStringLiteral("frmPesquisaFornecedor"));
    resize(900, 460);
    QVBoxLayout* v = montar(QStringLiteral("Pesquisa por Fornecedor"), QStringLiteral("Digite o Fornecedor:"));
    qryFornecedor = montarLista(
        v, QStringLiteral("qryFornecedor"),
        {{QStringLiteral("codfornec"), QStringLiteral("CÓDIGO"), larguraColuna(QStringLiteral("CÓDIGO0"))},
         {QStringLiteral("fornecedor"), QStringLiteral("FORNECEDOR"),
          larguraColuna(QStringLiteral("DISTRIBUIDORA DE PECAS PETROLIFERAS LTDA"))},
         {QStringLiteral("fantasia"), QStringLiteral("FANTASIA"), 220},
         {QStringLiteral("tel1"), QStringLiteral("TELEFONE"), larguraColuna(QStringLiteral("(00)00000-00000"))}});
    pesquisar();
}

void TfrmPesquisaFornecedor::pesquisar() {
    Consulta q = PedidoCompraRepositorio::fornecedores(edtPesquisa->text());
    carregar(q);
}

TfrmPesquisaProdPedidoCOmpra::TfrmPesquisaProdPedidoCOmpra(QWidget* dono)
    : TelaPesquisa(dono, QStringLiteral("codprod")) {
    setObjectName(QStringLiteral("frmPesquisaProdPedidoCOmpra"));
    resize(900, 460);
    QVBoxLayout* v = montar(QStringLiteral("Pesquisa Produto"), QStringLiteral("Digite o produto:"));
    qryProdutos = montarLista(
        v, QStringLiteral("qryProdutos"),
        {{QStringLiteral("codprod"), QStringLiteral("Código"), larguraColuna(QStringLiteral("Código00"))},
         {QStringLiteral("referencia"), QStringLiteral("Referencia"), 130},
         {QStringLiteral("codfabricante"), QStringLiteral("Cód. Fabricante"), 130},
         {QStringLiteral("descricao"), QStringLiteral("Descricao"), 420}});
    pesquisar();
}

void TfrmPesquisaProdPedidoCOmpra::pesquisar() {
    Consulta q = PedidoCompraRepositorio::produtos(edtPesquisa->text());
    carregar(q);
}

} // namespace telvara::pagar
