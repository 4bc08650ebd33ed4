/*
 * Searches customers through PesquisaTesouraria, which takes the titles and columns from the
 * constructor; lista supplies the rows for the typed text and escolher handles the chosen row.
 */
#include "treasury/TfrmPesqCliente.h"

#include "core/Mensagens.h"
#include "treasury/CorrentistaRepositorio.h"

namespace telvara::tesouraria {

QPointer<TfrmPesqCliente> frmPesqCliente;

TfrmPesqCliente::TfrmPesqCliente(QWidget* dono)
    : PesquisaTesouraria(
          dono, QStringLiteral("frmPesqCliente"), QStringLiteral("Pesquisa de Clientes"),
          QStringLiteral("DIGITE O CLIENTE"), QStringLiteral("qryCliente"),
          {{QStringLiteral("codcli"), QStringLiteral("CÓDIGO"), larguraColuna(QStringLiteral("CÓDIGO"))},
           {QStringLiteral("cliente"), QStringLiteral("CLIENTE"),
            larguraColuna(QStringLiteral("REDE BOA VIAGEM COMBUSTÍVEIS S/A"))},
           {QStringLiteral("cpf"), QStringLiteral("CPF"), larguraColuna(QStringLiteral("000.000.000-00"))},
           {QStringLiteral("cnpj"), QStringLiteral("CNPJ"), larguraColuna(QStringLiteral("00.000.000/0000-00"))}}) {
    // A second name for the base's model, not a copy, so rows loaded by the base are read here
    // directly.
    qryCliente = modelo_;
}

Consulta TfrmPesqCliente::lista(const QString& texto) { return CorrentistaRepositorio::listaClientes(texto); }

// An empty text from recusaDoCliente means the customer may be used. The callback gets the code
// only after that check; with no callback set, the dialog still closes as accepted.
void TfrmPesqCliente::escolher(int linha) {
    const int codcli = qryCliente->valor(linha, QStringLiteral("codcli")).toInt();
    const QString recusa = CorrentistaRepositorio::recusaDoCliente(codcli);
    if (!recusa.isEmpty()) {
        mensagens().atencao(recusa);
        return; // stays open for another pick
    }
    if (aoEscolher) aoEscolher(codcli);
    accept();
}

} // namespace telvara::tesouraria
