#pragma once
// Account holders of received cheques (cadcorrentista): the register's list,
// the document checks (CPF or CNPJ, compared by their digits whatever mask
// they were stored with) and the write that refuses a document another
// holder has in the same statement, so that two workstations cannot both
// register it.
#include "core/BancoDados.h"
#include "screens/base/Correntistas.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

namespace telvara::tesouraria {

enum class TipoDocumento { Cpf, Cnpj };

// The characters that identify a document: its digits (and, for the
// alphanumeric CNPJ, its letters), in upper case; masks and blanks dropped.
QString chaveDocumento(const QString& documento);
// The document in its usual mask when it has the right length
// ("000.000.000-00", "00.000.000/0000-00"); otherwise as typed, trimmed.
QString documentoComMascara(TipoDocumento tipo, const QString& documento);
// Whether the document is a valid CPF or CNPJ (brasil/Documentos.h).
bool documentoValido(TipoDocumento tipo, const QString& documento);

// The messages of the register.
QString mensagemDocumentoIncorreto(TipoDocumento tipo);   // the question on leaving the box
QString mensagemDocumentoDuplicado(TipoDocumento tipo);
QString mensagemClienteJaCorrentista(TipoDocumento tipo);

struct ResultadoCorrentista {
    enum Situacao { Feito, SemDocumento, DocumentoInvalido, Duplicado } situacao = Feito;
    int codcor = 0;
    QString mensagem;
};

// The holder columns a customer (cadcliente) gives when the register imports
// it: the customer's name, documents, address and phones.
using ValoresCorrentista = QList<QPair<QString, QVariant>>;

class CorrentistaRepositorio {
public:
    // The holders whose name begins with the text, by name.
    static Consulta listaPorInicio(const QString& texto);
    // The holders whose name holds the text anywhere, by name (the picker's list).
    static Consulta listaPorParte(const QString& texto);
    // The customers whose name holds the text anywhere, by name (the import's picker).
    static Consulta listaClientes(const QString& texto);

    // The code of another holder with this document (0: none). `exceto` is
    // the holder being edited, left out. `db`: the program's connection
    // unless another workstation's (tests).
    static int donoDoDocumento(TipoDocumento tipo, const QString& documento, int exceto = 0,
                               const QSqlDatabase& db = BancoDados::conexao());

    // The checks of "Salvar": at least one document, each one given valid,
    // neither one another holder's. Empty when the holder may be written.
    static ResultadoCorrentista verificar(const QString& cpf, const QString& cnpj, int codcor,
                                          const QSqlDatabase& db = BancoDados::conexao());

    // Writes the holder (codcor 0: a new one) with the given columns; the CPF
    // and CNPJ in their masks. Refused, writing nothing, when a check fails,
    // also when another holder got the document meanwhile.
    static ResultadoCorrentista gravar(int codcor, const ValoresCorrentista& valores,
                                       const QSqlDatabase& db = BancoDados::conexao());

    // The holder whose CPF (cnpj false) or CNPJ has the document's digits.
    static std::optional<CorrentistaCheque> porDocumento(bool cnpj, const QString& documento);
    // Writes the holder (codcor 0: a new one, stamped with its date and
    // user) with the checks of gravar; a document left empty keeps the row's.
    static GravacaoCorrentista gravarCorrentista(const CorrentistaCheque& c);

    // Why a customer cannot be imported as a new holder: a holder already has
    // its CPF (more than 5 characters), else its CNPJ, compared by digits.
    // Empty when it can.
    static QString recusaDoCliente(int codcli);
    // The customer's data as holder columns (name, documents, address with
    // its number, district, city, state, postal code, phones), each cut to
    // the holder column's size. Empty when there is no such customer.
    static ValoresCorrentista dadosDoCliente(int codcli);
};

} // namespace telvara::tesouraria
