#pragma once
// The history lines every money screen writes: the bearer history of a
// receivable (portador), the audit lines (log_sistema) and the history of a
// received cheque (extratocheque). Dates and times come from the database
// server's clock, never the workstation's.
#include "core/BancoDados.h"
#include "core/Dinheiro.h"
#include "financeiro/Operador.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace telvara {

// The audit texts. Names are written without accents and amounts as
// "R$ ##,##0.00".
namespace textosAuditoria {
QString valor(const Dinheiro& v); // "R$ 1.234,56"
QString pedidoExcluido(const QString& login, const QString& cliente, const Dinheiro& v);
QString pedidoEstornado(const QString& login, const QString& cliente, const Dinheiro& v);
QString receberAlterado(const QString& login, const QString& cliente, const Dinheiro& v, qint64 codrec);
QString pagarEstornado(const QString& login, const QString& favorecido, const Dinheiro& v, qint64 coddebito);
// An open payable deleted (settlement menu, payable entry).
QString pagarExcluido(const QString& login, const QString& favorecido, const Dinheiro& v, qint64 coddebito);
} // namespace textosAuditoria

// The cheque history texts.
namespace textosCheque {
QString devolvido(int vez);                       // "CHEQUE DEVOLVIDO PELA 1ª VEZ"
QString retiradoDoDeposito(qint64 deposito);      // "CHEQUE RETIRADO DO DEPÓSITO: 12"
QString retiradoDaCustodia(qint64 custodia);      // "CHEQUE RETIRADO DA CUSTODIA: 3"
QString numeroAlterado();                         // "ALTERADO O NUMERO DO CHEQUE"
QString depositado(const QString& banco);         // "CHEQUE DEPOSITADO PARA O " + bank
QString pagamentoFornecedor(const QString& nome); // "PAGAMENTO DO FORNECEDOR " + name without accents
} // namespace textosCheque

// Who holds a title after an event of its bearer history.
struct Portador {
    int codFunc = 0;
    int codBanco = 0;
    int codFornec = 0;
};

class Historicos {
public:
    explicit Historicos(QSqlDatabase db = BancoDados::conexao()) : db_(std::move(db)) {}

    void auditoria(qint64 numped, const QString& texto);
    void portador(qint64 codrec, const QString& historico, const Portador& quem, const Operador& op);
    // The same event for several titles, in one statement.
    void portador(const QList<qint64>& codrecs, const QString& historico, const Portador& quem, const Operador& op);
    void extratoCheque(qint64 codrec, const Dinheiro& valor, const QString& historico, const Operador& op);
    // The server's date and time as the bearer history writes them in its
    // text: " dia dd/mm/yyyy às hh:mm:ss por " + login.
    QString momentoPor(const QString& login);

private:
    QSqlDatabase db_;
};

} // namespace telvara
