/*
 * Searches suppliers in the same way as the other TelaPesquisa windows: codfornec is the key
 * field, the base builds the frame and list, and pesquisar() turns the typed text into a query
 * that carregar() shows.
 */
#include "payables/TfrmBuscaFornec.h"

#include "payables/PesquisaPagarRepositorio.h"
#include "screens/base/Grade.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace telvara::pagar {

QPointer<TfrmBuscaFornec> frmBuscaFornec;

TfrmBuscaFornec::TfrmBuscaFornec(QWidget* dono) : TelaPesquisa(dono, QStringLiteral("codfornec")) {
    setObjectName(QStringLiteral("frmBuscaFornec"));
    resize(900, 460);
    QVBoxLayout* v = montar(QStringLiteral("Busca de Fornecedor"), QStringLiteral("DIGITE O FORNECEDOR"));
    // Most widths are measured from a sample text, so a formatted CNPJ or telephone number fits
    // its column.
    qryFornecedores = montarLista(
        v, QStringLiteral("qryFornecedores"),
        {{QStringLiteral("codfornec"), QStringLiteral("Código"), larguraColuna(QStringLiteral("Código0"))},
         {QStringLiteral("fornecedor"), QStringLiteral("Nome"), larguraColuna(QStringLiteral("DISTRIBUIDORA DE PECAS LTDA"))},
         {QStringLiteral("fantasia"), QStringLiteral("Fantasia"), 180},
         {QStringLiteral("cgc"), QStringLiteral("CNPJ"), larguraColuna(QStringLiteral("00.000.000/0000-00"))},
         {QStringLiteral("tel1"), QStringLiteral("Telefone"), larguraColuna(QStringLiteral("(00) 00000-0000"))}});
    // The first search runs with the window complete, before anything is typed.
    pesquisar();
}

void TfrmBuscaFornec::pesquisar() {
    Consulta q = PesquisaPagarRepositorio::fornecedoresPorNome(edtPesquisa->text());
    carregar(q);
}

} // namespace telvara::pagar
