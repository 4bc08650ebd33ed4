#pragma once
// The arithmetic of an instalment plan, without a window or a database: the
// split of an amount into N instalments, their monthly due dates, the boleto
// numbers, and the fields each payment-form kind uses.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace telvara::receber {

constexpr int MaximoParcelas = 12;

// The split of `valor` into `parcelas` instalments: every one but the last is
// the amount divided by N, rounded half away from zero to cents; the last
// takes what is left, so that the N add up to the amount exactly. A single
// instalment is the amount cut (not rounded) to cents.
// nullopt when N is outside 1..MaximoParcelas, the amount is not above zero,
// or some instalment would come out at zero or below (more instalments than
// cents, or 0,66 in 12, whose last would be 0,00).
std::optional<std::vector<Dinheiro>> dividirValor(Dinheiro valor, int parcelas);
// Why dividirValor refused, for the user; empty when it would not.
QString recusaDivisao(Dinheiro valor, int parcelas);

// Monthly due dates: the first is `primeiro`, each next one month after the
// previous one; a day the month lacks becomes its last day, and the shorter
// day carries on (31/01 -> 28/02 -> 28/03).
QList<QDate> vencimentosMensais(const QDate& primeiro, int parcelas);

// Boleto numbers: when the typed number is above zero, the first instalment
// takes it and each next one the next number; otherwise every one gets "0".
QStringList nossosNumeros(const QString& digitado, int parcelas);

// The fields of the entry by payment-form kind (cadmoeda.tipo).
struct CamposDaForma {
    bool cheque = false;         // cheque and bank numbers, holder document, "Colocar CNPJ"
    bool vencimentoHoje = false; // due date fixed at today (cash, 'D' and 'PO')
    bool nossoNumero = false;    // boleto number ('DS')
};
CamposDaForma camposDaForma(const QString& tipo);

// The payment-form kinds the plan offers.
const QStringList& tiposDeFormaDoPlano();

} // namespace telvara::receber
