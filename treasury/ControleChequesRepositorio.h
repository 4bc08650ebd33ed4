#pragma once
// The list of received cheques of the cheque control and the one change the
// screen makes itself (the cheque's number). The moves between states go
// through ChequesRecebidos (financeiro/EstadosCheque.h).
#include "core/BancoDados.h"
#include "core/Dinheiro.h"
#include "financeiro/EstadosCheque.h"
#include "financeiro/Operador.h"
#include "treasury/RelacaoCheques.h"

#include <QDate>
#include <QString>
#include <optional>

namespace telvara::tesouraria {

// The search field, in the order of the "Filtros:" options.
enum class CampoBuscaCheque { Correntista, Cliente, Cpf, Cnpj, NumCheque, Pedido, Historico };
// The date filter, in the order of the "Filtro Datas:" options.
enum class DataCheque { Faturamento, Vencimento, Todas, Quitacao };
// The settlement filter, in the order of the "Quitação" options.
enum class QuitacaoCheque { Quitados, NaoQuitados, Todos };

struct FiltroCheques {
    CampoBuscaCheque campo = CampoBuscaCheque::Cliente;
    QString texto;
    std::optional<EstadoCheque> situacao; // none: "Todos"
    DataCheque data = DataCheque::Todas;
    QDate de;
    QDate ate;
    QuitacaoCheque quitacao = QuitacaoCheque::Todos;
    bool semDevolvidos = true; // "NÃO INCLUIR CH DEVOLVIDOS"
    // A title click's order (a field of the list); empty: due date, customer.
    QString ordem;
    bool descendente = false;
};

// "TOTAL:" and "QTDE:" of every cheque the filter takes, listed or not yet.
struct TotaisCheques {
    Dinheiro total;
    int quantidade = 0;
};

struct ResultadoNumero {
    bool ok = false;
    QString mensagem;
};

class ControleChequesRepositorio {
public:
    // The cheques the filter takes (rows whose form at invoicing is of kind
    // 'CH'), by due date and customer (or the filter's order), with the
    // state's label in `situacao`; the first `limite` of them (0: all).
    static Consulta lista(const FiltroCheques& f, int limite = 0);
    // Every cheque the filter takes, in the list's order, for the printout.
    static QList<ChequeRelacao> relacao(const FiltroCheques& f);
    // The sum and count of the same rows.
    static TotaisCheques totais(const FiltroCheques& f);
    // Whether the list may be sorted by a field.
    static bool ordenavel(const QString& campo);
    // The label above the search box for a field.
    static QString rotuloBusca(CampoBuscaCheque campo);
    // The cheque's history lines, in the order they were written.
    static Consulta historico(qint64 codrec);
    // The name of an account holder; none for 0 or an unknown code.
    static std::optional<QString> nomeCorrentista(int codcor);
    // The new number as typed (at least 3 characters) and its history line,
    // in one transaction.
    static ResultadoNumero alterarNumero(qint64 codrec, const QString& numero, const Operador& op);
};

} // namespace telvara::tesouraria
