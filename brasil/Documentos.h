#pragma once
// Checks of the Brazilian tax identifiers: CPF, CNPJ and the state
// registration (inscrição estadual) under the rules of each state's tax office.
//
// Every check takes the number as typed: bare digits or the usual masked text
// ("123.456.789-09", "12.345.678/0001-95", "110.042.490.114"); blanks, '.',
// '-', '/' and ',' are ignored, anything else makes the number invalid.
#include <QString>
#include <QStringList>

namespace telvara {

// CPF: 11 digits, two modulo-11 check digits; a sequence of one repeated
// digit ("111.111.111-11") is invalid.
bool CpfValido(const QString& cpf);

// CNPJ: 14 characters, two modulo-11 check digits; a sequence of one repeated
// digit is invalid. The twelve leading characters may also be upper-case
// letters (the alphanumeric CNPJ of the Receita Federal, each letter worth its
// character code minus 48); the two check digits are always digits.
bool CnpjValido(const QString& cnpj);

// State registration under the rules of the state whose abbreviation is `uf`
// ("SP", "mg", ...): length, fixed prefixes, weights and check digits as the
// state's tax office publishes them. "ISENTO" is valid for every state; an
// unknown state makes every other number invalid.
bool InscricaoEstadualValida(const QString& ie, const QString& uf);

// The 27 state abbreviations the checks know, in alphabetical order.
const QStringList& UnidadesFederativas();

} // namespace telvara

