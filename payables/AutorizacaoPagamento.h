#pragma once
// The payment authorisation ("Autorização de Pagamento"): one payable on a
// text printout of 33 lines by 96 columns at 6 lines per inch, 12 characters
// per inch, accents left out: the payee, the history, the supplier's two
// deposit accounts (none for an employee), the value with its amount in words
// and the place for the approval.
#include "core/Dinheiro.h"
#include "payables/LancamentoPagarRepositorio.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <utility>

namespace telvara {
class TextReport;
}

namespace telvara::pagar {

struct DadosAutorizacao {
    qint64 coddebito = 0;
    QDate lancamento;
    QDate vencimento;
    QString favorecido;
    QString fantasia;
    QString historico;
    Dinheiro valor;
    // The supplier's deposit accounts; none for an employee's payable.
    std::optional<FornecedorPagar> fornecedor;
};

// Reads a payable of the list by its key and its kind ("F" supplier, "V" employee).
DadosAutorizacao lerAutorizacao(qint64 coddebito, const QString& tipo);

// The history on its two lines: up to 85 characters after "HISTÓRICO: " and
// up to 96 on the next, broken between words where it can be; what does not
// fit is left out.
std::pair<QString, QString> linhasDoHistorico(const QString& historico);

// "TIPO CONTA: Conta Corrente" / "TIPO CONTA: Conta Poupança" / "TIPO CONTA: ".
QString textoTipoConta(const QString& tipo);

// Sets the report up, builds the authorisation and closes it (the preview,
// or the destination set).
void imprimirAutorizacao(TextReport& r, const DadosAutorizacao& d, const QDateTime& emissao, const QString& emissor);

} // namespace telvara::pagar
