#pragma once
// The full check of a customer before it is saved (on when the parameter
// CriticaCadCli is 'S'), as ordered steps that stop at the first refusal.
#include <QString>
#include <functional>
#include <optional>

namespace telvara {

// The fields of the customer record the check reads (as typed).
struct DadosValidacaoCliente {
    QString endereco;
    QString numero;
    QString codmunicipio;
    QString cep; // may be replaced by the municipality's postal code
    QString cliente;
    QString bairro;
    QString tel1;
    QString cnpj;
    QString ie;
    QString fantasia;
    QString uf;
};

// The field the cursor goes to after a refusal.
enum class CampoCliente {
    Nenhum,
    Endereco,
    Numero,
    CodMunicipio,
    Cep,
    Nome,
    Bairro,
    Telefone,
    InscricaoEstadual,
    Fantasia,
};

// Whether the digits of a text form a number above zero (a document or a
// state registration that is filled in, not blank or zeros).
bool digitosAcimaDeZero(const QString& texto);

// The postal code of a municipality code (u_nfe_municipios.cepmu); nullopt
// when the code matches no municipality.
using CepDoMunicipio = std::function<std::optional<QString>(const QString& codmunicipio)>;

// Runs the steps in order. A refusal shows its message through mensagens()
// ("Atenção", or "Atenção!" for the state registration and the trade name)
// and returns the field to focus; an accepted record returns Nenhum. An
// invalid state registration asks "Inscrição estadual incorreta. Deseja
// corrigir?": Sim refuses, Não lets the record through.
// The postal code is replaced by the municipality's when they disagree on
// the first two figures; a code matching no municipality (or one without a
// postal code) keeps the typed one.
CampoCliente ValidarCadastro(DadosValidacaoCliente& dados, const CepDoMunicipio& cepDoMunicipio);
// The same with the municipality's postal code read from the database.
CampoCliente ValidarCadastro(DadosValidacaoCliente& dados);

} // namespace telvara
