#pragma once
// The statements of the supplier register: the repair of the street and
// district types, the list by the beginning of one column, the duplicate
// documents (by their characters, not by their masks), the municipality by
// code, by the beginning of its name or by the name and state a registry
// answers, the deletion (refused while anything refers to the supplier) and a
// customer made from a supplier.
#include "brasil/ConsultaCnpj.h"
#include "cadastros/ClienteRepositorio.h"
#include "core/BancoDados.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace telvara::pagar {

// The column the list begins with ("Filtro:").
enum class FiltroFornecedor { Fantasia, RazaoSocial, Cnpj, Cpf };

// The nineteen district types, in the order whose position plus one is stored
// in TipoBairro.
const QStringList& tiposDeBairro();

// A CPF or CNPJ as compared: its letters and digits only, in capitals
// ("12.345.678/0001-95" and "12345678000195" are the same number).
QString documentoComparavel(const QString& documento);

// The fields of a supplier a customer is made from (as on the screen).
struct FornecedorParaCliente {
    QString fornecedor, fantasia, endereco, numero, bairro, cidade, uf, cep;
    QString cpf, cgc, ie, tel1, tel2, tel3, contato;
    int codmunicipio = 0;
};

enum class ResultadoCliente {
    Criado,
    SemDocumento,  // neither CNPJ nor CPF to tell whether the customer exists
    ClienteExiste, // a customer with the same CNPJ (or CPF, without a CNPJ)
};

struct ClienteCriado {
    ResultadoCliente resultado = ResultadoCliente::SemDocumento;
    int codcli = 0;
};

// A postal code as the register shows it ("99.999-999"), from its digits
// whatever the text's punctuation; a code that is not eight digits stays as it is.
QString cepDoRegistro(const QString& cep);

class FornecedorRepositorio {
public:
    // The supplier's columns a registry answer fills: name, trade name, the
    // address parts and the postal code; then the municipality of the city
    // and state answered, when there is one, gives codmunicipio.
    static QList<QPair<QString, QVariant>> valoresDaEmpresa(const EmpresaConsultada& e);

    // Suppliers without a street type, or with the text "AVENIDA", get 35;
    // without a district type, or with the text "BAIRRO", get 1.
    static void normalizarTipos();

    // The list: suppliers whose chosen column begins with `texto` (typed
    // wildcards are plain text), ordered by that column. Executed; it carries
    // every column the list and the spreadsheet show.
    static Consulta listar(FiltroFornecedor filtro, const QString& texto);

    // Another supplier with the same CNPJ (`coluna` "cgc") or CPF ("cpf"),
    // compared character by character without the mask: for a new supplier
    // (`proprio` empty) any, otherwise one with another code. A number
    // without digits is never a duplicate.
    static bool documentoDuplicado(const QString& coluna, const QString& documento, std::optional<int> proprio);

    // The street types (TipoLogradouro) by name: code and name.
    static QList<QPair<int, QString>> tiposLogradouro();

    // Municipalities whose name begins with `texto`, by name; none when empty.
    static Consulta procurarMunicipios(const QString& texto);
    // The municipality of a city and state as a registry writes them (upper
    // case, with or without accents).
    static std::optional<Municipio> municipioPorNome(const QString& cidade, const QString& uf);

    // What still refers to the supplier, in words ("contas a pagar", ...);
    // empty when nothing does.
    static QStringList referencias(int codfornec);
    // Deletes the supplier unless something refers to it (one statement,
    // guarded by the same conditions); false when it was kept.
    static bool excluir(int codfornec);

    // A customer made from the supplier, numbered as the customer register
    // numbers, unless a customer has the same CNPJ (or, without a CNPJ, the
    // same CPF), compared without masks; the check and the insert are one
    // statement, so two workstations cannot both create it.
    static ClienteCriado transformarEmCliente(const FornecedorParaCliente& f);
};

} // namespace telvara::pagar
