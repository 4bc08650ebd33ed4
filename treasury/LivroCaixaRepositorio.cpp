#include "treasury/LivroCaixaRepositorio.h"

#include "core/Auxiliares.h"
#include "core/BancoDados.h"
#include "financeiro/EstadosReceber.h"
#include "financeiro/ExecucaoSql.h"
#include "financeiro/Historicos.h"
#include "financeiro/ListaNumeros.h"

#include <QMap>

namespace telvara::tesouraria {

namespace {

const QString kMovido =
    QStringLiteral("Este lançamento foi alterado em outra estação. A lista foi atualizada; confira e tente de novo.");

// The closed entries of a branch whose customer and first form exist, with
// the form they count under (card entries under their first form).
QString origem() {
    return QStringLiteral(" FROM contasreceber r JOIN cadcliente c ON c.codcli = r.codcli"
                          " JOIN cadmoeda mo ON mo.codmoeda = r.moedaorig"
                          " LEFT JOIN cadmoeda m ON m.codmoeda = r.moeda"
                          " WHERE r.codfilial = ? AND r.confirmado = 'C' AND (mo.tipo = 'CC' OR m.codmoeda IS NOT NULL)"
                          " AND ") +
           estadosReceber::condicao(EstadoReceber::Fechado, QStringLiteral("r")) + QStringLiteral(" AND ") +
           estadosReceber::condicaoDaCasa(QStringLiteral("r"));
}

const QString kForma = QStringLiteral("IF(mo.tipo = 'CC', mo.moeda, m.moeda)");

QDate primeiroDia(int ano, int mes) { return QDate(ano, mes, 1); }

struct Lancamento {
    qint64 numped = 0;
    QString cliente;
    Dinheiro valor;
    QDate conciliacao;
};

std::optional<Lancamento> fechado(const QSqlDatabase& db, qint64 codrec) {
    QSqlQuery q = financeiro::executar(
        db,
        QStringLiteral("SELECT r.numped, c.cliente, r.vlliq, r.DtConciliacao FROM contasreceber r"
                       " LEFT JOIN cadcliente c ON c.codcli = r.codcli WHERE r.codrec = ? AND ") +
            estadosReceber::condicao(EstadoReceber::Fechado, QStringLiteral("r")) + QStringLiteral(" FOR UPDATE"),
        {codrec});
    if (!q.next()) return std::nullopt;
    return Lancamento{q.value(0).toLongLong(), q.value(1).toString(), Dinheiro::deBanco(q.value(2)),
                      q.value(3).toDate()};
}

QString auditoria(const QString& oque, const QString& login, const Lancamento& l, qint64 codrec) {
    return oque + QStringLiteral(" pelo usuário: ") + login + QStringLiteral(". Esse lançamento pertencia ao cliente ") +
           RemoverAcentos(l.cliente) + QStringLiteral(" e era no valor de ") + textosAuditoria::valor(l.valor) +
           QStringLiteral(" numero do lancamento: ") + QString::number(codrec);
}

} // namespace

ComandoConciliacao LivroCaixaRepositorio::lista(const FiltroLivroCaixa& f) {
    ComandoConciliacao c;
    const QDate de = primeiroDia(f.ano, f.mes);
    c.sql = QStringLiteral("SELECT r.DtConciliacao, COALESCE(r.PedidosCR, CAST(r.numped AS CHAR)) AS NUMERO, ") + kForma +
            QStringLiteral(" AS moeda, r.vlliq, c.cliente, r.codrec, r.codcli, c.cnpj, r.numped, r.dtfaturamento") +
            origem() + QStringLiteral(" AND r.DtConciliacao >= ? AND r.DtConciliacao < ?");
    c.valores << f.filial << de << de.addMonths(1);
    const QString t = contendoTexto(f.texto);
    filtrarLista(c, f.campo, f.texto,
                 QStringLiteral("(r.PedidosCR LIKE ? OR r.pedidos LIKE ? OR CAST(r.numped AS CHAR) LIKE ?)"), {t, t, t});
    c.sql += QStringLiteral(" ORDER BY NUMERO, moeda, r.codrec");
    return c;
}

FigurasCaixa LivroCaixaRepositorio::figuras(int filial, int ano, int mes) {
    const QDate de = primeiroDia(ano, mes);
    const QDate ate = de.addMonths(1);
    // One pass over the branch's closed entries up to the month's end, summed
    // by current and first form (a few groups), then the forms' rule.
    Consulta q(QStringLiteral("SELECT IF(mo.tipo = 'CC', mo.moeda, m.moeda) AS forma, g.anterior, g.mes FROM ("
                              "SELECT r.moeda, r.moedaorig, SUM(IF(r.DtConciliacao < ?, r.vlliq, 0)) AS anterior,"
                              " SUM(IF(r.DtConciliacao >= ?, r.vlliq, 0)) AS mes"
                              " FROM contasreceber r WHERE r.codfilial = ? AND r.confirmado = 'C'"
                              " AND r.DtConciliacao < ? AND r.codcli IN (SELECT codcli FROM cadcliente) AND ") +
               estadosReceber::condicao(EstadoReceber::Fechado, QStringLiteral("r")) + QStringLiteral(" AND ") +
               estadosReceber::condicaoDaCasa(QStringLiteral("r")) +
               QStringLiteral(" GROUP BY r.moeda, r.moedaorig) g JOIN cadmoeda mo ON mo.codmoeda = g.moedaorig"
                              " LEFT JOIN cadmoeda m ON m.codmoeda = g.moeda"
                              " WHERE mo.tipo = 'CC' OR m.codmoeda IS NOT NULL"));
    q.bind(de).bind(de).bind(filial).bind(ate).exigir();
    FigurasCaixa f;
    QMap<QString, Dinheiro> porForma;
    while (q.proximo()) {
        const Dinheiro doMes = Dinheiro::deBanco(q.valor(2));
        f.saldoAnterior += Dinheiro::deBanco(q.valor(1));
        f.totalMes += doMes;
        porForma[q.valor(0).toString()] += doMes;
    }
    f.saldoFinal = f.saldoAnterior + f.totalMes;
    for (auto i = porForma.cbegin(); i != porForma.cend(); ++i)
        if (i.value() != Dinheiro()) f.porForma << TotalForma{i.key(), i.value()};
    return f;
}

int LivroCaixaRepositorio::normalizarAoAbrir() {
    Consulta q(QStringLiteral("UPDATE contasreceber SET PedidosCR = pedidos WHERE confirmado = 'C' AND ") +
               estadosReceber::condicao(EstadoReceber::Fechado) + QStringLiteral(" AND ") +
               estadosReceber::condicaoDaCasa() +
               QStringLiteral(" AND COALESCE(PedidosCR, '') <> '' AND COALESCE(pedidos, '') <> ''"
                              " AND PedidosCR <> pedidos AND CHAR_LENGTH(pedidos) <= ?"));
    q.bind(limites::PedidosCR).exigir();
    return q.linhasAfetadas();
}

ResultadoConciliacao LivroCaixaRepositorio::estornar(qint64 codrec, const Operador& op) {
    QSqlDatabase db = BancoDados::conexao();
    const bool ok = financeiro::emTransacao(db, [&] {
        const std::optional<Lancamento> l = fechado(db, codrec);
        if (!l) return false;
        financeiro::executar(db,
                             QStringLiteral("UPDATE contasreceber SET acertado = 'Z' WHERE codrec = ? AND ") +
                                 estadosReceber::condicao(EstadoReceber::Fechado),
                             {codrec});
        Historicos(db).auditoria(l->numped, auditoria(QStringLiteral("Lançamento do caixa estornado"), op.login, *l,
                                                      codrec));
        return true;
    });
    if (!ok) return {false, kMovido, 0, 0};
    return {true, {}, 1, 0};
}

ResultadoConciliacao LivroCaixaRepositorio::alterarData(qint64 codrec, const QDate& data, const Operador& op) {
    if (!data.isValid()) return {false, QStringLiteral("Informe uma data válida."), 0, 0};
    QSqlDatabase db = BancoDados::conexao();
    const bool ok = financeiro::emTransacao(db, [&] {
        const std::optional<Lancamento> l = fechado(db, codrec);
        if (!l) return false;
        if (l->conciliacao == data) return true;
        financeiro::executar(db,
                             QStringLiteral("UPDATE contasreceber SET DtConciliacao = ? WHERE codrec = ? AND ") +
                                 estadosReceber::condicao(EstadoReceber::Fechado),
                             {data, codrec});
        Historicos(db).auditoria(
            l->numped, auditoria(QStringLiteral("Data de conciliação alterada de ") +
                                     l->conciliacao.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" para ") +
                                     data.toString(QStringLiteral("dd/MM/yyyy")),
                                 op.login, *l, codrec));
        return true;
    });
    if (!ok) return {false, kMovido, 0, 0};
    return {true, {}, 1, 0};
}

} // namespace telvara::tesouraria
