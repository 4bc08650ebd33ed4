/*
 * Fills a product list from the typed text and returns the picked codprod as an int. Each change
 * of Edit1 runs ProcuraProdutos::buscar into a fresh Consulta, which is loaded into the grid's
 * model; procurarProduto opens the window through abrirBusca and narrows the key it returns.
 */
#include "sales/TfrmProcProd2.h"

#include "core/Formatos.h"
#include "sales/ProcuraProdutos.h"
#include "screens/base/Grade.h"

#include <QLineEdit>

namespace telvara::vendas {

QPointer<TfrmProcProd2> frmProcProd2;

TfrmProcProd2::TfrmProcProd2(QWidget* dono) : TfrmBuscaVendas(dono, QStringLiteral("codprod")) {
    setObjectName(QStringLiteral("frmProcProd2"));
    setWindowTitle(QStringLiteral("PROCURA PRODUTO"));
    resize(1000, 540);
    qryLista = new ModeloGrade(this);
    // The first field is the key named to the base constructor. Only the price is given a display
    // mask here.
    qryLista->definirColunas(
        {{QStringLiteral("codprod"), QStringLiteral("CÓDIGO"), larguraColuna(QStringLiteral("CÓDIGO000"))},
         {QStringLiteral("descricao"), QStringLiteral("DESCRIÇÃO"),
          larguraColuna(QStringLiteral("MANGUEIRA GASOLINA ALTA VAZAO 3/4 X 5 METROS"))},
         {QStringLiteral("QTESTOQUE"), QStringLiteral("ESTOQUE"), larguraColuna(QStringLiteral("ESTOQUE00"))},
         {QStringLiteral("marca"), QStringLiteral("MARCA"), larguraColuna(QStringLiteral("WAYNE DRESSER BR"))},
         {QStringLiteral("punit"), QStringLiteral("PREÇO"), larguraColuna(QStringLiteral("000.000,00")), false,
          mascaras::ValorLargo}});
    montarBuscaSimples(QStringLiteral("DIGITE A DESCRIÇÃO DO PRODUTO"));
    esticarColuna(1); // DESCRIÇÃO
    ligarBusca();
}

void TfrmProcProd2::Edit1Change() {
    // A failed read leaves the list empty rather than showing the previous text's rows.
    qryLista->limpar();
    Consulta q;
    ProcuraProdutos::buscar(q, Edit1->text());
    qryLista->carregar(q);
    irParaPrimeiraLinha();
}

std::optional<int> procurarProduto(QWidget* dono) {
    const auto escolha = abrirBusca(frmProcProd2, [dono] { return new TfrmProcProd2(dono); });
    // No pick stays nullopt, so a caller can tell it from a product code of 0.
    return escolha ? std::optional<int>(static_cast<int>(*escolha)) : std::nullopt;
}

} // namespace telvara::vendas
