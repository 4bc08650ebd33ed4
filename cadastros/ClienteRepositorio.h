#pragma once
// The rules and statements of the customer register that need no window: the
// list search, the municipality look-up and search, the duplicate-CNPJ check
// and the numbering of new customers.
#include "core/BancoDados.h"

#include <QString>
#include <functional>
#include <optional>

namespace telvara {

// The choice "Tipo de Contrato:" of the customer list.
enum class TipoContratoFiltro { Contrato, Particular, Todos };

// The text of a choice as the list offers it ("CONTRATO", "PARTICULAR", "TODOS").
QString textoTipoContrato(TipoContratoFiltro tipo);
TipoContratoFiltro tipoContratoDoTexto(const QString& texto);

// A row of u_nfe_municipios.
struct Municipio {
    int id = 0;
    int iduf = 0;
    QString nome;
    QString codpais;
    QString uf;
    QString pais;
    QString cepmu;
};

class ClienteRepositorio {
public:
    // Codes from this one up are not counted by the numbering of new customers.
    static constexpr int kCodigoReservado = 111111111;

    // The customer list: customers whose CNPJ, name, city, phones, trade name or
    // district contain `texto` (typed wildcards are plain text), restricted by
    // the contract type, ordered by name. The query is executed; it carries
    // every column of cadcliente.
    static Consulta consultaClientes(const QString& texto, TipoContratoFiltro tipo = TipoContratoFiltro::Todos);

    // One customer's row (every column), executed; empty when the code is unknown.
    static Consulta consultaCliente(int codcli);

    // The municipality of an IBGE code; nullopt when the code matches none.
    static std::optional<Municipio> municipioPorCodigo(const QString& codigo);

    // The municipality search: municipalities whose name contains `texto`,
    // ordered by name (columns id, iduf, nome, uf, codpais, pais, cepmu). An
    // empty text lists none.
    static Consulta procurarMunicipios(const QString& texto);

    // How a customer's city is stored, by the code look-up and by the search
    // alike: the municipality's name in upper case without accents.
    static QString cidadeDoMunicipio(const QString& nome);

    // Whether another customer holds this CNPJ: for a new customer
    // (codigoProprio empty) any customer, otherwise any with another code. A
    // CNPJ without digits (an empty field) is never a duplicate.
    static bool cnpjDuplicado(const QString& cnpj, std::optional<int> codigoProprio);

    // The next customer code: the highest code below 111111111 plus one, 1 on
    // a table without such codes.
    static int proximoCodigo();

    // Numbers and writes a new customer: `inserir` writes the row with the code
    // it receives and throws ErroBanco on failure. When the code is taken (a
    // duplicate key, e.g. by another workstation at the same moment) the next
    // free number is tried. Returns the code written; other errors propagate.
    static int inserirComNumeracao(const std::function<void(int codigo)>& inserir);
};
} // namespace telvara
