#pragma once
// Payables (contaspagar): who a title is owed to and where it stands.
//
// A payable has one payee, told by the column that holds the code: a
// supplier (codfornec), an employee (codfunc, named by apelido or else nome)
// or a doctor (codmedico). Its state:
//   open      dtpagamento null
//   blocked   open, liberado 'N', while cadparametos.BloqueioPagamentos is 'S'
//   settled   dtpagamento set, quitado 'S', vlpago set
// A reversal of the settlement reopens the title and keeps what was paid.
// Each change is one UPDATE guarded by the from-state.
#include "core/BancoDados.h"
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

namespace telvara {

enum class TipoFavorecido { Fornecedor, Funcionario, Medico, Nenhum };
enum class EstadoPagar { Aberto, Bloqueado, Quitado };

namespace estadosPagar {

// The payee kind from the three code columns (the first non-zero one, in the
// order supplier, employee, doctor).
TipoFavorecido favorecido(const QVariant& codfornec, const QVariant& codfunc, const QVariant& codmedico);
// "F" / "V" of the entry list and title maintenance (doctors: "M").
QString letra(TipoFavorecido t);
// "FORN" / "FUNC" / "MED" of the settlement lists.
QString sigla(TipoFavorecido t);
// An employee's name: the nickname when there is one, else the name.
QString nomeFuncionario(const QVariant& nome, const QVariant& apelido);

EstadoPagar estado(const QVariant& dtpagamento, const QVariant& liberado, bool bloqueioAtivo);
QString nome(EstadoPagar e); // "ABERTA", "BLOQUEADA", "QUITADA"

} // namespace estadosPagar

struct TituloPagar {
    qint64 coddebito = 0;
    TipoFavorecido tipo = TipoFavorecido::Nenhum;
    qint64 codigoFavorecido = 0;
    QString favorecido;
    QDate vencimento;
    Dinheiro valor;
    Dinheiro pago;
    EstadoPagar estado = EstadoPagar::Aberto;
    qint64 codconta = 0;
};

class ContasPagar {
public:
    explicit ContasPagar(QSqlDatabase db = BancoDados::conexao()) : db_(std::move(db)) {}

    // cadparametos.BloqueioPagamentos of the branch is "S".
    bool bloqueioAtivo(int filial);

    // The titles of every payee kind, one half of a union per kind, in due
    // date order; a title whose management account does not exist is listed.
    QList<TituloPagar> listar(int filial, bool somenteAbertas);

    // Settles an open, released title: false when it is settled already or
    // blocked (blocking on) or gone.
    bool quitar(qint64 coddebito, const QDate& data, const Dinheiro& pago, const Dinheiro& juros,
                const Dinheiro& desconto, int conta, int usuario, int filial);
    // Reopens a settled title; what was paid stays recorded.
    bool estornarBaixa(qint64 coddebito);
    // Releases a blocked title.
    bool liberar(qint64 coddebito);

private:
    QSqlDatabase db_;
};

} // namespace telvara
