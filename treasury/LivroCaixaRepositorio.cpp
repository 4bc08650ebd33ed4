#include "treasury/LivroCaixaRepositorio.h"

#include "core/Auxiliares.h"
#include "core/BancoDados.h"
#include "financeiro/EstadosReceber.h"
#include "financeiro/ExecucaoSql.h"
#include "financeiro/Historicos.h"
#include "financeiro/ListaNumeros.h"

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

QString contendo(const QString& texto) { return QStringLiteral("%") + escaparLike(texto) + QStringLiteral("%"); }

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
    switch (f.campo) {
    case CampoFiltro::Pedido:
        c.sql += QStringLiteral(" AND (r.PedidosCR LIKE ? OR r.pedidos LIKE ? OR CAST(r.numped AS CHAR) LIKE ?)");
        c.valores << contendo(f.texto) << contendo(f.texto) << contendo(f.texto);
        break;
    case CampoFiltro::Cliente:
        c.sql += QStringLiteral(" AND c.cliente LIKE ?");
        c.valores << contendo(f.texto);
        break;
    case CampoFiltro::Cnpj:
        c.sql += QStringLiteral(" AND c.cnpj LIKE ?");
        c.valores << contendo(f.texto);
        break;
    }
    c.sql += QStringLiteral(" ORDER BY NUMERO, moeda, r.codrec");
    return c;
}

FigurasCaixa LivroCaixaRepositorio::figuras(int filial, int ano, int mes) {
    const QDate de = primeiroDia(ano, mes);
    const QDate ate = de.addMonths(1);
    FigurasCaixa f;
    Consulta saldos(QStringLiteral("SELECT COALESCE(SUM(IF(r.DtConciliacao < ?, r.vlliq, 0)), 0),"
                                   " COALESCE(SUM(IF(r.DtConciliacao >= ?, r.vlliq, 0)), 0)") +
                    origem() + QStringLiteral(" AND r.DtConciliacao < ?"));
    saldos.bind(de).bind(de).bind(filial).bind(ate).exigir();
    if (saldos.proximo()) {
        f.saldoAnterior = Dinheiro::deBanco(saldos.valor(0));
        f.totalMes = Dinheiro::deBanco(saldos.valor(1));
    }
    f.saldoFinal = f.saldoAnterior + f.totalMes;
    Consulta formas(QStringLiteral("SELECT ") + kForma + QStringLiteral(" AS moeda, SUM(r.vlliq)") + origem() +
                    QStringLiteral(" AND r.DtConciliacao >= ? AND r.DtConciliacao < ? GROUP BY 1"
                                   " HAVING SUM(r.vlliq) <> 0 ORDER BY 1"));
    formas.bind(filial).bind(de).bind(ate).exigir();
    while (formas.proximo()) f.porForma << TotalForma{formas.valor(0).toString(), Dinheiro::deBanco(formas.valor(1))};
    return f;
}

int LivroCaixaRepositorio::normalizarAoAbrir() {
    Consulta q(QStringLiteral("UPDATE contasreceber SET PedidosCR = pedidos WHERE ") +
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
