/*
 * Searches management accounts through the window that TelaPesquisa supplies: the constructor
 * names codconta as its key field and has the base build the frame and list, then each search
 * sends the typed text to the repository and loads the result with carregar().
 */
#include "payables/TfrmBuscaContaGerencial.h"

#include "payables/PesquisaPagarRepositorio.h"
#include "screens/base/Grade.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace telvara::pagar {

QPointer<TfrmBuscaContaGerencial> frmBuscaContaGerencial;

TfrmBuscaContaGerencial::TfrmBuscaContaGerencial(QWidget* dono) : TelaPesquisa(dono, QStringLiteral("codconta")) {
    setObjectName(QStringLiteral("frmBuscaContaGerencial"));
    resize(620, 440);
    QVBoxLayout* v = montar(QStringLiteral("Buscar Conta Gerencial"), QStringLiteral("DIGITE A DESCRIÇÃO DA CONTA GERENCIAL"));
    qryContas = montarLista(v, QStringLiteral("qryContas"),
                            {{QStringLiteral("codconta"), QStringLiteral("CÓDIGO"), larguraColuna(QStringLiteral("CÓDIGO0"))},
                             {QStringLiteral("descricao"), QStringLiteral("DESCRIÇÃO"), 420}});
    // Has to come last, since the search needs the text field and the list set up above.
    pesquisar();
}

void TfrmBuscaContaGerencial::pesquisar() {
    Consulta q = PesquisaPagarRepositorio::contas(edtPesquisa->text(), 0);
    carregar(q);
}

} // namespace telvara::pagar
