#pragma once
// The reservation of a row by a user (CodMarcacao): a user marks a pending
// order or a receivable by writing his user code into it and unmarks it by
// writing 0. Marks stay in the database until the operation that consumes the
// row clears them, so a user finds his marks again at the next opening.
//
// Every change is one conditional UPDATE judged by its affected-row count, so
// two workstations that mark the same free row at the same moment have exactly
// one winner, on InnoDB and on MyISAM alike:
//   marking:   ... SET CodMarcacao = me WHERE key = ? AND CodMarcacao IN (0, me)
//   unmarking: ... SET CodMarcacao = 0  WHERE key = ? AND CodMarcacao = me
// A row marked by another user is refused with "Lançamento já usado por "
// followed by that user's login, and nothing changes.
#include "core/BancoDados.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace telvara {

// A table whose rows can be reserved.
struct TabelaReservavel {
    QString tabela;
    QString chave;
    QString aoMarcar; // further assignments written with the mark ("" for none)
};

namespace reservaveis {
// Receivables, by codrec.
const TabelaReservavel& contasReceber();
// Pending orders, by numped; marking also writes marcado = 'X'.
const TabelaReservavel& pedidos();
} // namespace reservaveis

struct ResultadoReserva {
    enum Situacao {
        Marcado,        // the row now carries the user's mark
        JaEraMeu,       // it carried the user's mark already (reservar)
        Desmarcado,     // the user's own mark was taken off
        DeOutroUsuario, // another user's mark: refused, nothing changed
        NaoEncontrado,  // no row with that key
    };
    Situacao situacao = NaoEncontrado;
    int codigoDono = 0; // the user who holds the row (DeOutroUsuario)
    QString loginDono;  // his login

    bool aceito() const { return situacao == Marcado || situacao == JaEraMeu || situacao == Desmarcado; }
    bool meuAgora() const { return situacao == Marcado || situacao == JaEraMeu; }
    // "Lançamento já usado por " + login for a refusal; empty otherwise.
    QString mensagem() const;
};

class ReservaLancamentos {
public:
    explicit ReservaLancamentos(const TabelaReservavel& tabela,
                                QSqlDatabase db = BancoDados::conexao());

    // A click on a row's mark: the user's own mark comes off, a free row
    // becomes his, another user's row is refused.
    ResultadoReserva alternar(qint64 chave, int usuario);
    // Makes the row the user's (free or his already); another user's row is
    // refused. One statement when the row is free.
    ResultadoReserva reservar(qint64 chave, int usuario);
    // Takes the user's own mark off the row; false when the row was not his.
    bool liberar(qint64 chave, int usuario);
    // Takes the user's mark off every row he holds; the number of rows.
    int liberarTodas(int usuario);
    // The keys the user holds, in key order.
    QList<qint64> minhas(int usuario);
    // The code of the user who holds the row (0 when free); -1 when there is
    // no such row.
    int dono(qint64 chave);

private:
    // The row's holder as a result: JaEraMeu, DeOutroUsuario (codigoDono 0
    // when the row is free by now) or NaoEncontrado.
    ResultadoReserva situacaoAtual(qint64 chave, int usuario);

    TabelaReservavel t_;
    QSqlDatabase db_;
};

} // namespace telvara
