#pragma once
// The list and the actions of the settlement menu of payables
// (TfrmBaixaDeTituloAPagar), without a window: the open supplier and employee
// payables by due period and filter, the supplier-name repair done before
// every read, the check before a selection is handed to the settlement
// screen, and the deletion of an open payable.
//
// Keys of the payables travel as ListaNumeros (one bound placeholder per
// key), never as text spliced into a statement.
#include "core/BancoDados.h"
#include "financeiro/ListaNumeros.h"
#include "financeiro/Operador.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace telvara::pagar {

// The entries of "FILTRO", in the order of the list.
enum class CampoFiltro { Fornecedor, Fantasia, Valor, Lancamento, CodConta, ContaGerencial };
QStringList nomesCamposFiltro(); // "FORNECEDOR", "FANTASIA", "VALOR", "LANÇAMENTO", "CÓD. CONTA", "CONTA GERENCIAL"

struct FiltroMenu {
    QDate de;
    QDate ate;
    CampoFiltro campo = CampoFiltro::Fornecedor;
    QString texto;
};

// The outcome of a check or an action: empty `recusa` when it may go on.
struct Recusa {
    QString titulo;
    QString texto;
    bool recusado() const { return !texto.isEmpty(); }
};

class MenuBaixaPagar {
public:
    // The columns of every list of the menu, in the grid's order, then Tipo2
    // ("F" supplier, "V" employee) and liberado.
    static const QStringList& campos();

    // A blank supplier name becomes its trade name, or "SEM NOME" when both
    // are blank (a null name is left alone).
    static void repararNomes();
    // The open payables of the period under the filter, by due date. A text
    // that the numeric fields cannot read lists the rows whose value is 0
    // (an empty text as well).
    static Consulta lista(const FiltroMenu& f);
    // "Mostrar Todos": the open supplier payables whose supplier name
    // contains the text, whatever the due date; no employees.
    static Consulta todosFornecedores(const QString& texto);
    // One open payable by its key alone, whatever its due date.
    static Consulta lancamento(qint64 coddebito);

    // Whether the payables may go to the settlement screen together: each
    // must still be open and released (while the payment block is on), and
    // all must be owed to one payee.
    static Recusa conferirSelecao(const ListaNumeros& chaves, int filial);

    // Deletes an open payable that has no settlement instalments, with an
    // audit line; refused (nothing written) otherwise.
    static Recusa excluir(qint64 coddebito, const Operador& op);

    static const QString NaoLiberado;      // "Título não pode ser baixado por não estar liberado"
    static const QString FavorecidosMistos;
};

} // namespace telvara::pagar
