#pragma once
// The cancellation of a receivable's boleto. The receivable stays, marked
// cancelled (`dtcancelamento`, the server's date) and freed from any mark
// (`CodMarcacao` 0); a copy of it takes its place as the same instalment
// without a boleto (no boleto number, processing date, PIX code or bar code,
// and not sent in any remittance), so that a new boleto may be issued for
// it; and the boleto's history gets a row with the reason. All of it in one
// transaction, on a receivable that is still the one the user saw: the same
// boleto number, not cancelled, not settled meanwhile.
//
// The bank is not told here: a boleto the bank already holds (sent in a
// remittance or registered through its web service) stays payable there
// until the bank writes it off, which the result says.
#include "core/BancoDados.h"
#include "core/Dinheiro.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace telvara::boleto {

// A receivable as the cancellation shows and checks it.
struct BoletoParaCancelar {
    qint64 codrec = 0;
    QString pedidos;      // PedidosCR, or the order number when it has none
    QString cliente;
    Dinheiro valor;       // vlliq
    QString moeda;        // the payment form's name
    QString tipoMoeda;    // its kind ("DS" for a boleto)
    QString nossoNumero;
    bool cancelado = false;
};
// nullopt when the receivable does not exist. Throws ErroBanco.
std::optional<BoletoParaCancelar> lerBoletoParaCancelar(qint64 codrec, const QSqlDatabase& db = BancoDados::conexao());

// The columns the copy takes from the cancelled receivable, in order.
const QStringList& colunasCopiaCancelamento();

// The most a reason may hold (historicoBoleto.motivoTroca).
constexpr int TamanhoMotivo = 250;

struct PedidoCancelamento {
    qint64 codrec = 0;
    QString nossoNumero;  // as the user saw it
    QString pedidos;      // the order numbers shown (PedidosCR)
    QString motivo;       // may be empty
    int codUsuario = 0;
    QString login;
};

struct ResultadoCancelamento {
    QString erro;            // empty when cancelled
    qint64 codrecCopia = 0;  // the receivable that took its place
    bool noBanco = false;    // the bank holds the boleto (remittance or web service)
    // What the user reads when it is done.
    QString mensagem() const;
};

ResultadoCancelamento cancelarBoleto(const PedidoCancelamento& pedido,
                                     const QSqlDatabase& db = BancoDados::conexao());

} // namespace telvara::boleto
