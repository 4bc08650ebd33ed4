#include "payables/TfrmPesquisaFornecedores.h"

#include "payables/PesquisaPagarRepositorio.h"
#include "screens/base/Grade.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace telvara::pagar {

QPointer<TfrmPesquisaFornecedores> frmPesquisaFornecedores;

TfrmPesquisaFornecedores::TfrmPesquisaFornecedores(QWidget* dono) : TelaPesquisa(dono, QStringLiteral("codfornec")) {
    setObjectName(QStringLiteral("frmPesquisaFornecedores"));
    resize(1000, 480);
    QVBoxLayout* v = montar(QStringLiteral("PESQUISAR FORECEDOR"), QStringLiteral("DIGITE O NOME FORNECEDOR"));
    qryFornecedores = montarLista(
        v, QStringLiteral("qryFornecedores"),
        {{QStringLiteral("codfornec"), QStringLiteral("CÓDIGO"), larguraColuna(QStringLiteral("CÓDIGO0"))},
         {QStringLiteral("fornecedor"), QStringLiteral("FORNECEDOR"),
          larguraColuna(QStringLiteral("DISTRIBUIDORA DE PECAS PETROLIFERAS LTDA"))},
         {QStringLiteral("fantasia"), QStringLiteral("FANTASIA"), 200},
         {QStringLiteral("cgc"), QStringLiteral("CNPJ"), larguraColuna(QStringLiteral("00.000.000/0000-00"))},
         {QStringLiteral("cidade"), QStringLiteral("CIDADE"), 130},
         {QStringLiteral("uf"), QStringLiteral("UF"), larguraColuna(QStringLiteral("UF0"))}});
    pesquisar();
}

void TfrmPesquisaFornecedores::pesquisar() {
    Consulta q = PesquisaPagarRepositorio::fornecedores(edtPesquisa->text());
    carregar(q);
}

} // namespace telvara::pagar
