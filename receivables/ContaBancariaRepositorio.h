#pragma once
// The firm's own money accounts (cadbanco): cash boxes and bank accounts,
// and, for the one account boletos are collected through, its boleto
// settings. The lists of the register's choices, the search, the write with
// the one-collecting-account guard and the guarded deletion.
#include "core/BancoDados.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace telvara::receber {

// A collecting bank type (numbancoCob): its value, the label the screen
// shows and the boleto component's type name.
struct TipoCobranca {
    int valor;
    QString rotulo;
    QString componente;
};
const QList<TipoCobranca>& tiposCobranca();

// A choice stored as text: the value and its label.
struct OpcaoTexto {
    QString valor;
    QString rotulo;
};
// Boleto print layouts (LayoutImpBoleto); there is no value 3.
const QList<OpcaoTexto>& layoutsBoleto();
// Document kinds written on the boletos (Especie).
const QList<OpcaoTexto>& especiesDocumento();

// Whether a numbancoCob value makes the account the collecting one: NULL,
// blank and zero ("0", "00") do not.
bool ehContaCobranca(const QVariant& numbancoCob);

// The outcome of a write or a deletion.
struct ResultadoConta {
    enum Situacao { Feito, OutraCobranca, EmUso, NaoEncontrada } situacao = Feito;
    int codbanco = 0;   // the account written (its new code after an insert)
    QString mensagem;   // what the user reads when refused
};

class ContaBancariaRepositorio {
public:
    // The columns the register writes, as the table names them.
    static const QStringList& colunas();

    // The accounts whose name holds the text anywhere, by code; every value bound.
    static Consulta lista(const QString& texto);
    // The bank list (bancos) by name, for the bank-name picker.
    static Consulta bancos();
    // The company's name shown after "Cedente" (the row of the session's company,
    // or the lowest code when that one is missing).
    static QString razaoSocialEmpresa();

    // The collecting account's code, 0 when there is none. `db`: the
    // program's connection unless another workstation's (tests).
    static int contaCobranca(const QSqlDatabase& db = BancoDados::conexao());

    // Writes the given columns of the account `codbanco` (0: a new account).
    // Setting a collecting type while another account has one is refused in
    // the same statement, so two workstations cannot both make one.
    static ResultadoConta gravar(int codbanco, const QList<QPair<QString, QVariant>>& valores,
                                 const QSqlDatabase& db = BancoDados::conexao());

    // What points to the account, each named for the user; empty when nothing.
    static QStringList referencias(int codbanco);
    // Deletes the account unless a receivable, payable, user's cash box,
    // cash movement or deposit points to it; the check and the deletion are
    // one statement.
    static ResultadoConta excluir(int codbanco);
};

// The refusal of a deletion, naming what points to the account.
QString mensagemContaEmUso(const QStringList& referencias);
// The refusal of a second collecting account.
QString mensagemOutraCobranca(int codbanco, const QString& nome);

} // namespace telvara::receber
