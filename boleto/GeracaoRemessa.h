#pragma once
// The remittance of generated boletos: the list of those not yet sent and
// the writing of one CNAB 400 file with them.
//
// Listed: instalments (`parcela` other than 0) not `avulso`, with a boleto
// generated (`dtprocessamento`) and not yet sent (`RemessaQt` 0), neither
// cancelled (`dtcancelamento`) nor registered at the bank through its web
// service (a stored PIX code): those two must not reach the bank again.
//
// Writing, in one transaction: the account's remittance number advances by
// one (a sequence of the account, which the bank checks), the file is
// created under a name no other file has ("cb" + DDMM + 01..99 + ".rem",
// never overwriting) and written, and only then the rows are marked sent
// (`RemessaQt` 1, `envioRemessa` 'S', `dtbaixaremessa`, `hrbaixaremessa`,
// `arqremessa`), each guarded on still being unsent. Any failure leaves the
// rows unsent and removes the file.
#include "boleto/Cobranca.h"
#include "core/BancoDados.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace telvara::boleto {

// Runs inside the remittance's transaction, the listed rows locked, before
// they are marked sent (tests look at the locks from here).
inline std::function<void()> antesDeMarcarRemessa;

struct LinhaRemessa {
    int codrec = 0;
    QString pedidos;     // PedidosCR
    QString moeda;       // the payment form's name
    QDate faturamento;
    QDate vencimento;
    qint64 centavos = 0;
    QString cliente;
    QString marcado;
};

struct ResultadoRemessa {
    QString erro;        // empty when written
    QString arquivo;     // full path of the file written
    qint64 numeroRemessa = 0;
    int titulos = 0;
};

// The boletos waiting for a remittance, by due date and code.
QList<LinhaRemessa> boletosParaRemessa(const QSqlDatabase& db = BancoDados::conexao());
// The same list as a statement for a screen's grid: codrec, marcado,
// PedidosCR, moeda (the payment form's name), dtfaturamento, dtvencimento,
// vlliq, cliente.
QString sqlBoletosParaRemessa();
// The folder remittance files are written to: "Remessa" in the working folder.
QString pastaRemessa();

// The first free name of the day in the folder: "cbDDMM01.rem", "cbDDMM02.rem"...
// Empty when all 99 are taken.
QString nomeRemessaLivre(const QString& pasta, const QDate& dia);

// Writes the remittance of every listed boleto into `pasta` at `agora`.
ResultadoRemessa gerarRemessa(const QString& pasta, const QDateTime& agora,
                              const QSqlDatabase& db = BancoDados::conexao());

} // namespace telvara::boleto
