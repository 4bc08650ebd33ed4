#pragma once
// Title maintenance without a window: the receivables whose value or due
// date a privileged user corrects, the payables whose settlement is reversed
// or whose columns are edited. Every change is one transaction with its audit
// line (old and new values), refused when the row changed meanwhile, and
// reserved to the users of the setting UsuariosPrivilegiados.
//
// A settlement is reversed whole: every payable it settled is open again, its
// instalments, journal lines and cheque records are removed, the received
// cheques it passed on are back in the cheque control and the own-cheque
// leaves it used are free. The balance payable it made stays (it is owed).
#include "core/BancoDados.h"
#include "core/Dinheiro.h"
#include "financeiro/Operador.h"
#include "payables/MenuBaixaPagar.h"

#include <QDate>
#include <QList>
#include <QString>

namespace telvara::pagar {

struct FiltroReceberManutencao {
    enum class Campo { Cliente, Fantasia, Pedido } campo = Campo::Cliente;
    enum class Situacao { Todos, NaoQuitados, Quitados } situacao = Situacao::Todos;
    QString texto;
};

struct FiltroPagarManutencao {
    enum class Campo { RazaoSocial, Fantasia } campo = Campo::RazaoSocial;
    enum class Data { Lancamento, Vencimento, Pagamento } data = Data::Lancamento;
    QDate de;
    QDate ate;
    QString texto;
};

// What the edit dialog changes of a payable.
struct EdicaoPagar {
    qint64 coddebito = 0;
    bool funcionario = false; // the payee's kind stays the row's own
    int favorecido = 0;       // codfornec, or codfunc for an employee's payable
    QDate lancamento;
    QDate vencimento;
    QDate pagamento;          // null while open
    Dinheiro valor;
    Dinheiro vlpago;
    QString historico;
    int codconta = 0;
    int codbanco = 0;
};

class ManutencaoTitulos {
public:
    static bool privilegiado(int usuario);
    static const QString SemAcesso;     // "Usuário sem acesso"
    static const QString ValorInvalido; // "Valor informado inválido"

    // Fields: codrec, numped, cliente, moeda, vlliq, dtfaturamento,
    // dtvencimento, dtquitacao; by customer name.
    static Consulta receber(const FiltroReceberManutencao& f);
    // Fields: coddebito, codigo, fornecedor, conta, banco, dtlancamento,
    // dtvencimento, dtpagamento, valor, vlpago, Tipo2 ("F", "V"); by due date
    // and payee name.
    static Consulta pagar(const FiltroPagarManutencao& f);

    // The typed answer of the input boxes, read as what it is.
    static Recusa alterarValor(qint64 codrec, const QString& texto, const Operador& op);
    static Recusa alterarVencimento(qint64 codrec, const QString& texto, const Operador& op);

    static Recusa estornar(qint64 coddebito, const Operador& op);

    static std::optional<EdicaoPagar> lerEdicao(qint64 coddebito);
    // Checks the fields (a payee of the row's kind, the dates, a value above
    // 0, an existing account and bank), then writes what changed, only while
    // the payable is as `antes` read it.
    static Recusa gravarEdicao(const EdicaoPagar& antes, const EdicaoPagar& depois, const Operador& op);
};

} // namespace telvara::pagar
