/*
 * Reads the received entries a user holds for the cash closing, sums them per payment form for the
 * report, and closes a list of them. The closing takes only entry codes: each entry is moved to
 * its closed state first, then the bearer history and cheque states follow, and last the rows are
 * read back from the database to write the cash statement. These steps share one transaction on
 * db_, and a single entry that refuses to move ends it by an exception, which becomes the refusal
 * shown to the user.
 */
#include "receivables/FechamentoCaixa.h"

#include "core/Auxiliares.h"
#include "financeiro/EstadosCheque.h"
#include "financeiro/EstadosReceber.h"
#include "financeiro/ExecucaoSql.h"
#include "financeiro/Historicos.h"
#include "financeiro/ListaNumeros.h"
#include "receivables/BaixaRecebimentos.h"

#include <QMap>
#include <algorithm>

namespace telvara::receber {

namespace {

// An entry that moved meanwhile: the closing is rolled back.
struct Movida {
    // The entry whose update was refused; its code goes into the refusal message.
    qint64 codrec;
};

ListaNumeros listaDe(const QList<qint64>& codrecs) {
    ListaNumeros l;
    for (qint64 c : codrecs) l.acrescentar(c);
    return l;
}

} // namespace

// An order list of two characters or fewer gives way to numped: "12" is passed over, while "7,8"
// is returned as it stands.
QString EntradaCaixa::referencia() const {
    return pedidos.size() > 2 ? pedidos : QString::number(numped);
}

// Adds up in a map keyed by payment form code, then copies out the sums above zero. Entries of
// 50.00 and -50.00 under one form cancel out, so that form has no line.
QList<ResumoCaixa> resumirCaixa(const QList<EntradaCaixa>& entradas) {
    QMap<int, ResumoCaixa> porForma;
    for (const EntradaCaixa& e : entradas) {
        // The choice moves code and name together: a card entry whose moedaOrig is 4 and whose
        // moeda is now 1 adds to form 4 under form 4's name.
        const bool cartao = e.tipoMoedaOrig == QLatin1String("CC");
        const int codigo = cartao ? e.moedaOrig : e.moeda;
        ResumoCaixa& r = porForma[codigo];
        r.codmoeda = codigo;
        r.moeda = cartao ? e.nomeMoedaOrig : e.nomeMoeda;
        r.valor += e.valor;
    }
    QList<ResumoCaixa> r;
    for (const ResumoCaixa& c : porForma)
        if (c.valor > Dinheiro()) r << c;
    // The map hands the forms over by code, and the stable sort keeps that order between equal
    // names. QString's < compares character codes, so an accented initial comes after Z.
    std::stable_sort(r.begin(), r.end(), [](const ResumoCaixa& a, const ResumoCaixa& b) { return a.moeda < b.moeda; });
    return r;
}

// The hour runs from 00 to 23 with two digits, so nine in the morning reads "às 09:00:00".
QString historicoFechamento(const QDateTime& momento, const QString& login) {
    return QStringLiteral("Fechamento de caixa dia ") + momento.toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral(" às ") + momento.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(" por ") + login;
}

// The left joins keep an entry that has no customer, account or payment form on file; its names
// then come back empty.
QList<EntradaCaixa> FechamentoCaixa::entradas(int usuario, int filial) {
    QSqlQuery q = financeiro::executar(
        db_,
        QStringLiteral("SELECT r.codrec, r.numped, r.Pedidos, r.parcela, r.dtRecebimento, r.moeda, m.moeda,"
                       " r.moedaorig, mo.moeda, mo.tipo, r.dtquitacao, b.banco, c.cliente, r.vlliq"
                       " FROM contasreceber r LEFT JOIN cadcliente c ON c.codcli = r.codcli"
                       " LEFT JOIN cadmoeda m ON m.codmoeda = r.moeda LEFT JOIN cadmoeda mo ON mo.codmoeda = r.moedaorig"
                       " LEFT JOIN cadbanco b ON b.codbanco = r.codbanco"
                       " WHERE r.acertado = 'S' AND r.cxencerrado IS NULL AND r.CodMarcacao = ? AND r.codfilial = ?"
                       " AND ") +
            estadosReceber::condicaoDaCasa(QStringLiteral("r")) + QStringLiteral(" ORDER BY c.cliente, r.codrec"),
        {usuario, filial});
    QList<EntradaCaixa> r;
    // Columns are read by position, since two of them are a form's code and two its name under the
    // same column name, moeda. A change to the SELECT list must be matched here.
    while (q.next()) {
        EntradaCaixa e;
        e.codrec = q.value(0).toLongLong();
        e.numped = q.value(1).toLongLong();
        e.pedidos = q.value(2).toString();
        e.parcela = q.value(3).toString();
        e.recebimento = q.value(4).toDate();
        e.moeda = q.value(5).toInt();
        e.nomeMoeda = q.value(6).toString();
        e.moedaOrig = q.value(7).toInt();
        e.nomeMoedaOrig = q.value(8).toString();
        e.tipoMoedaOrig = q.value(9).toString().trimmed();
        e.quitacao = q.value(10).toDate();
        e.banco = q.value(11).toString();
        e.cliente = q.value(12).toString();
        e.valor = Dinheiro::deBanco(q.value(13));
        r << e;
    }
    return r;
}

// Drops whatever is not a digit 0 to 9 before converting: "F-012" gives 12, and "-5" gives 5.
std::optional<int> FechamentoCaixa::funcionarioDoFechamento(int usuario, const QString& funcionario,
                                                            int administrador) {
    if (usuario == administrador) return 0;
    QString digitos;
    for (const QChar c : funcionario)
        if (c >= u'0' && c <= u'9') digitos += c;
    bool ok = false;
    const qint64 n = digitos.toLongLong(&ok);
    // Text without digits fails the conversion, and zero is refused because it stands for the
    // administrator's closing. The upper limit keeps the cast to int from changing the code.
    if (!ok || n <= 0 || n > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(n);
}

// An empty list is refused before a transaction is opened. Only Movida is turned into a result
// here; other exceptions go on to the caller.
ResultadoFechamento FechamentoCaixa::fechar(const QList<qint64>& codrecs, int filial, const Operador& op,
                                            const QDateTime& momento) {
    const ListaNumeros lista = listaDe(codrecs);
    if (lista.vazia()) return {false, QStringLiteral("Não há itens confrmados"), 0};
    try {
        return financeiro::repetirSeImpasse([&] {
            return financeiro::emTransacao(db_, [&] {
                const int conta = contaVendaMercadorias(db_);
                EstadosReceber estados(db_);
                Historicos historicos(db_);
                // Built from the caller's momento rather than a fresh clock reading, so a repeated
                // run of this block writes the same text.
                const QString texto = historicoFechamento(momento, op.login);
                for (qint64 codrec : lista.numeros()) {
                    // Also writes the goods-sale account to the entry's codconta. The throw leaves
                    // the transaction block, so entries already moved in this loop are not kept;
                    // skipping the entry instead would close part of the cash.
                    if (!estados.aplicar(codrec, OperacaoReceber::EncerrarCaixa, {}, op.codigo,
                                         {{QStringLiteral("codconta"), conta}}))
                        throw Movida{codrec};
                }
                historicos.portador(lista.numeros(), texto, Portador{op.funcionario, 0, 0}, op);
                ChequesRecebidos(db_).atribuirEstadosNoEncerramento(lista.numeros());
                if (antesDoExtrato) antesDoExtrato();

                // The statement rows, by payment form name and due date.
                QSqlQuery q = financeiro::executar(
                    db_,
                    QStringLiteral("SELECT r.dtfaturamento, r.historico, r.vlliq, r.codbanco, r.moeda, r.codrec,"
                                   " r.codcli, r.numped, r.parcela, r.dtvencimento, COALESCE(r.codfunc, 0)"
                                   " FROM contasreceber r LEFT JOIN cadmoeda m ON m.codmoeda = r.moeda WHERE ") +
                        lista.emRestricao(QStringLiteral("r.codrec")) +
                        QStringLiteral(" ORDER BY m.moeda, r.dtvencimento, r.codrec"),
                    lista.valores());
                // Counts the statement rows written, which becomes fechadas in the result.
                int n = 0;
                while (q.next()) {
                    // The movement date is the entry's dtfaturamento, while the posting date and
                    // time come from the database server, not from momento. The branch is the
                    // caller's filial, and the history text loses its accents on the way.
                    financeiro::executar(
                        db_,
                        QStringLiteral("INSERT INTO extratocaixa (DtMov, Historico, Valor, CodUsuario, Usuario,"
                                       " DtLancamento, HrLancamento, CodBanco, Tipo, CodMoeda, CodRec, CodFilial,"
                                       " codcli, numped, parcela, dtvencimento, codfunc)"
                                       " VALUES (?, ?, CAST(? AS DECIMAL(20,4)), ?, ?, CURDATE(), CURTIME(), ?, 'C',"
                                       " ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {q.value(0), RemoverAcentos(q.value(1).toString()),
                         Dinheiro::deBanco(q.value(2)).paraBanco(), op.codigo, op.login, q.value(3), q.value(4),
                         q.value(5), filial, q.value(6), q.value(7), q.value(8), q.value(9), q.value(10).toInt()});
                    ++n;
                }
                return ResultadoFechamento{true, QStringLiteral("Caixa fechado com sucesso."), n};
            });
        });
    } catch (const Movida& m) {
        return {false,
                QStringLiteral("O lançamento %1 foi alterado em outra estação durante o fechamento. O caixa não foi "
                               "fechado; confira a lista e feche de novo.")
                    .arg(m.codrec),
                0};
    }
}

} // namespace telvara::receber
