#pragma once
// Saving a customer record (cadcliente), without the window: the rules the
// register applies between "Salvar" and the write, in order:
//   - an empty state registration, or one of zeros, becomes "ISENTO";
//   - a CNPJ held by another customer refuses the save;
//   - with the parameter CriticaCadCli = 'S', the full check (ValidarCadastro);
//   - a municipality code shorter than 5 characters stops the save (the
//     screen then runs the municipality look-up);
//   - the stamps of the change (date, user, branch, not imported);
//   - the write: a new customer gets the next code below the reserved ones.
// The record stays in edit on every outcome but Gravado.
#include "cadastros/ValidarCadastro.h"

#include <QDate>
#include <QString>

namespace telvara {

class Registro;
struct Sessao;

namespace GravacaoCliente {

enum class Resultado {
    Gravado,
    CnpjDeOutroCliente,  // another customer holds the CNPJ
    Recusado,            // the full check refused a field (campo)
    MunicipioIncompleto, // the municipality code is too short
    ErroAoGravar,        // the database refused the write (erro)
};

struct Saida {
    Resultado resultado = Resultado::Gravado;
    CampoCliente campo = CampoCliente::Nenhum;
    QString erro;
    int codcli = 0; // the saved customer
};

// "ISENTO" for a state registration that is empty or whose digits form 0.
QString inscricaoEstadualAoSalvar(const QString& ie);
// Whether the parameters ask for the full check (CriticaCadCli of the first
// parameters row is 'S').
bool criticaLigada();
// Whether a municipality code (trimmed) is too short to be one.
bool municipioIncompleto(const QString& codmunicipio);
// Whether another customer holds the record's CNPJ (for a record being
// edited, a customer with another code).
bool cnpjDeOutroCliente(const Registro& registro);
// The fields the full check reads, from the record.
DadosValidacaoCliente dadosDoRegistro(const Registro& registro);
// The full check over the record; a postal code replaced by the
// municipality's goes into the record. Returns the refused field or Nenhum.
CampoCliente validar(Registro& registro);

// Runs the rules above on a record being inserted or edited and writes it.
Saida salvar(Registro& registro, const Sessao& sessao, const QDate& hoje);

} // namespace GravacaoCliente
} // namespace telvara
