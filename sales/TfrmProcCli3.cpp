/*
 * Runs the customer query again at each change of Edit1 and goes to the first row; procurarCliente
 * opens the window through abrirBusca and turns the key of the picked row, read from codcli, into
 * an int.
 */
#include "sales/TfrmProcCli3.h"

#include "cadastros/TfrmProcCliente.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"

#include <QLineEdit>

namespace telvara::vendas {

QPointer<TfrmProcCli3> frmProcCli3;

TfrmProcCli3::TfrmProcCli3(QWidget* dono) : TfrmBuscaVendas(dono, QStringLiteral("codcli")) {
    setObjectName(QStringLiteral("frmProcCli3"));
    setWindowTitle(QStringLiteral("PROCURA CLIENTES"));
    resize(1200, 540);
    qryLista = new ModeloGrade(this);
    qryLista->definirColunas(colunasProcCliente());
    montarBuscaSimples(QStringLiteral("DIGITE O NOME FANTASIA, RAZÃO SOCIAL OU CNPJ:"));
    esticarColuna(2); // CLIENTE
    ligarBusca();
}

void TfrmProcCli3::Edit1Change() {
    carregarLista(qryLista, sqlProcCliente(), parametrosProcCliente(Edit1->text()));
    irParaPrimeiraLinha();
}

std::optional<int> procurarCliente(QWidget* dono) {
    const auto escolha = abrirBusca(frmProcCli3, [dono] { return new TfrmProcCli3(dono); });
    // Closing without a pick is passed on as nullopt, not as a customer code of 0.
    return escolha ? std::optional<int>(static_cast<int>(*escolha)) : std::nullopt;
}

} // namespace telvara::vendas
