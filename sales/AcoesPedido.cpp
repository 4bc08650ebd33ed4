/*
 * Changes one stored order at a time, straight in the database: puts it into a loading batch,
 * turns it into a quote or stores a term in days. The batch and the term are written by a single
 * UPDATE with its conditions in the WHERE clause; when it does not report one changed row, a
 * second read tells an unchanged order from a refused one. The turn into a quote runs as a
 * transaction that locks the order, tests it and only then writes. The methods keep nothing
 * between calls, so each decision rests on what the database holds at that moment.
 */
#include "sales/AcoesPedido.h"

#include "core/BancoDados.h"
#include "financeiro/ExecucaoSql.h"
#include "sales/PedidoRepositorio.h"

#include <QRegularExpression>

namespace telvara::vendas {

bool AcoesPedido::emCarregamento(qint64 numped) {
    const QVariant lote = valorUnico(QStringLiteral("SELECT lote FROM pedido WHERE numped = ?"), {numped});
    if (lote.isNull()) return false;
    const QString t = lote.toString().trimmed();
    // NULL has been dealt with above; after trimming, blanks alone and "0" count as no batch,
    // while "12" counts as one.
    return !t.isEmpty() && t != QLatin1String("0");
}

QString AcoesPedido::sqlLotesAbertos() {
    return QStringLiteral("SELECT codlote, lote FROM cadlote WHERE dtconclusao IS NULL AND COALESCE(lote, '') LIKE ?"
                          " ORDER BY codlote DESC");
}

QVariantList AcoesPedido::valoresLotesAbertos(const QString& texto) {
    // "7" becomes "%7%" and matches anywhere in the name. An empty text leaves only the wildcards
    // and matches each open batch, even one whose name is NULL, because the statement compares ''
    // in its place.
    return {QStringLiteral("%") + escaparLike(texto) + QStringLiteral("%")};
}

QList<LoteCarregamento> AcoesPedido::lotesAbertos(const QString& texto) {
    Consulta q(sqlLotesAbertos());
    for (const QVariant& v : valoresLotesAbertos(texto)) q.bind(v);
    q.exigir();
    QList<LoteCarregamento> r;
    while (q.proximo()) r << LoteCarregamento{q.valor(0).toInt(), q.valor(1).toString()};
    return r;
}

bool AcoesPedido::enviarParaCarregamento(qint64 numped, int codlote) {
    // The batch must still be open when the order goes into it.
    Consulta q(QStringLiteral("UPDATE pedido SET lote = ? WHERE numped = ?"
                              " AND EXISTS (SELECT 1 FROM cadlote WHERE codlote = ? AND dtconclusao IS NULL)"));
    // The order's lote column receives the batch's code as text, not the batch's name, which is
    // what cadlote keeps under the same column name.
    q.bind(QString::number(codlote)).bind(numped).bind(codlote).exigir();
    if (q.linhasAfetadas() == 1) return true;
    // Nothing changed: the order may already be in that very batch.
    return valorUnico(QStringLiteral("SELECT COUNT(*) FROM pedido WHERE numped = ? AND lote = ?"
                                     " AND EXISTS (SELECT 1 FROM cadlote WHERE codlote = ? AND dtconclusao IS NULL)"),
                      {numped, QString::number(codlote), codlote})
               .toInt() == 1;
}

ResultadoOrcamento AcoesPedido::transformarEmOrcamento(qint64 numped, int usuario) {
    return financeiro::emTransacao(BancoDados::conexao(), [&]() -> ResultadoOrcamento {
        // FOR UPDATE keeps the order's row locked until the transaction ends, so the values tested
        // below still hold when the order is written.
        Consulta c(QStringLiteral("SELECT tipopedido, dtpedido, dtfatura, COALESCE(CodMarcacao, 0) FROM pedido"
                                  " WHERE numped = ? FOR UPDATE"));
        c.naoRepetir();
        c.bind(numped).exigir();
        if (!c.proximo()) return ResultadoOrcamento::Inexistente;
        const QString tipo = c.valor(0).toString().trimmed().toUpper();
        const QDate dtpedido = c.valor(1).toDate();
        const bool faturado = !c.valor(2).isNull();
        const int marcacao = c.valor(3).toInt();
        if (tipo == QLatin1String("O")) return ResultadoOrcamento::JaOrcamento;
        // The order's own day counts: for an order of 10 March, an inventory of 10 March refuses
        // the change and one of 9 March does not. This test comes before the invoice test, so an
        // order that fails both reports Inventario.
        const int inventarios =
            valorUnico(QStringLiteral("SELECT COUNT(*) FROM cadinventario WHERE dtatualiza >= ?"), {dtpedido}).toInt();
        if (inventarios > 0) return ResultadoOrcamento::Inventario;
        if (faturado) return ResultadoOrcamento::Faturado;
        // 0 means that nobody holds the order. For user 4, the marks 0 and 4 pass and 7 is
        // refused.
        if (marcacao != 0 && marcacao != usuario) return ResultadoOrcamento::Reservado;
        // Only the write that really turns the order gives its stock back.
        Consulta turno(QStringLiteral("UPDATE pedido SET tipopedido = 'O' WHERE numped = ? AND tipopedido <> 'O'"
                                      " AND dtfatura IS NULL AND (COALESCE(CodMarcacao, 0) = 0 OR CodMarcacao = ?)"));
        turno.bind(numped).bind(usuario).exigir();
        // Leaving here keeps the lines and the stock untouched, so the stock of an order is not
        // given back a second time.
        if (turno.linhasAfetadas() != 1) return ResultadoOrcamento::JaOrcamento;
        executarSql(QStringLiteral("UPDATE pedidoitens SET Estatistica = 'N' WHERE numped = ?"), {numped});
        PedidoRepositorio::moverEstoqueDasLinhas(numped, 1);
        return ResultadoOrcamento::Transformado;
    });
}

QString AcoesPedido::mensagem(ResultadoOrcamento r) {
    switch (r) {
    case ResultadoOrcamento::Transformado: return {};
    case ResultadoOrcamento::JaOrcamento: return QStringLiteral("Este pedido já está como orçamento.");
    case ResultadoOrcamento::Inventario:
        return QStringLiteral("Existe um invetário após a data do pedido.Não é possível transformar em orçamento");
    case ResultadoOrcamento::Faturado: return QStringLiteral("Este pedido já passou pelo caixa.");
    case ResultadoOrcamento::Reservado:
        return QStringLiteral("Este pedido está em uso por outro usuário no caixa. Nada foi alterado.");
    case ResultadoOrcamento::Inexistente: return QStringLiteral("Pedido não encontrado.");
    }
    return {};
}

std::optional<QString> AcoesPedido::conferirPrazo(const QString& texto) {
    // Nine digits at most keep the number inside a 32-bit int (999999999 is below 2147483647). "
    // 30 " passes because it is trimmed first; a sign, a decimal mark or an empty text does not.
    static const QRegularExpression numero(QStringLiteral("^[0-9]{1,9}$"));
    if (!numero.match(texto.trimmed()).hasMatch())
        return QStringLiteral("Digite o prazo em dias: um número inteiro de 0 a 999999999.");
    return std::nullopt;
}

ResultadoPrazo AcoesPedido::gravarPrazoPrestacao(qint64 numped, int dias) {
    // The delivery term of a quote shares the column: only a pre-sale's is written here.
    Consulta q(QStringLiteral("UPDATE pedido SET PrazoEntrega = ? WHERE numped = ? AND tipopedido = 'P'"));
    q.bind(dias).bind(numped).exigir();
    if (q.linhasAfetadas() == 1) return ResultadoPrazo::Gravado;
    // No changed row can mean a missing order, another kind of order or a term that was already
    // the same; reading the kind tells the three apart.
    const QVariant tipo = valorUnico(QStringLiteral("SELECT tipopedido FROM pedido WHERE numped = ?"), {numped});
    if (!tipo.isValid()) return ResultadoPrazo::Inexistente;
    // Same value already stored (MariaDB counts changed rows only).
    return tipo.toString().trimmed() == QLatin1String("P") ? ResultadoPrazo::Gravado : ResultadoPrazo::NaoPreVenda;
}

} // namespace telvara::vendas
