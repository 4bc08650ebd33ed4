/*
 * Moves finished service calls through billing: a call is attached to an order, closed without
 * charge, or put back to waiting. Both directions rest on one definition of a call that waits for
 * billing, held once as an SQL condition and once as a check on the row that was read. Writes
 * carry that condition in their own WHERE clause, and when no row changes the call is read again
 * to tell the reason. Attaching and detaching touch the call and the order, so they run inside a
 * transaction. The order searches share one column list and one reader.
 */
#include "calls/CobrancaRepositorio.h"

#include "core/BancoDados.h"
#include "core/TextoGravavel.h"
#include "financeiro/ExecucaoSql.h"

#include <QRegularExpression>

namespace telvara::chamados {

namespace {

// A call waiting for billing, as the billing pane lists it.
const QString AGUARDANDO = QStringLiteral(
    "status = 'FINALIZADO' AND COALESCE(numped, 0) = 0"
    " AND COALESCE(TipoFechamento, '') = '' AND COALESCE(Histfechamento, '') = ''");

// An order without a call link: the column holds 0, nothing or a blank.
const QString SEM_CHAMADO = QStringLiteral("(p.CodChamado IS NULL OR TRIM(p.CodChamado) IN ('', '0'))");

// The column order is a contract with lerPedidos, which reads by position. The alias p is also
// needed by SEM_CHAMADO. Because the customer is inner joined, an order whose codcli has no
// cadcliente row is not listed.
const QString COLUNAS_PEDIDO = QStringLiteral(
    "SELECT p.numped, p.dtpedido, p.codcli, c.cliente, p.vlliquido"
    " FROM pedido p JOIN cadcliente c ON c.codcli = p.codcli");

// Makes SQL NULL and an empty text the same value, which the comparison at the end of
// anexarNaTransacao relies on.
QString vazioSeNulo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// Expects a query that has already run with the columns of COLUNAS_PEDIDO; no rows give an empty
// vector.
std::vector<PedidoDoChamado> lerPedidos(Consulta& c) {
    std::vector<PedidoDoChamado> r;
    while (c.proximo()) {
        PedidoDoChamado p;
        p.numped = c.valor(0).toLongLong();
        p.dtpedido = c.valor(1).toDate();
        p.codcli = c.valor(2).toInt();
        p.cliente = c.valor(3).toString();
        p.vlliquido = c.valor(4).toDouble();
        r.push_back(p);
    }
    return r;
}

// The reason a call does not wait for billing (Feito when it does).
CobrancaRepositorio::Resultado motivo(const std::optional<SituacaoChamado>& s) {
    using R = CobrancaRepositorio::Resultado;
    // The order of these tests decides which reason is told when several apply: a call with numped
    // 51 and a closing type gives Cobrado, not Baixado. Together they mirror AGUARDANDO, so a
    // change to one has to be made in the other, or the updates and the messages disagree.
    if (!s) return R::Inexistente;
    if (s->numped != 0) return R::Cobrado;
    if (!s->TipoFechamento.trimmed().isEmpty() || !s->Histfechamento.trimmed().isEmpty()) return R::Baixado;
    if (s->status != QLatin1String("FINALIZADO")) return R::NaoFinalizado;
    return R::Feito;
}

QSqlDatabase conexao() { return BancoDados::conexao(); }

// A refusal found after the first write of a transaction: it rolls the
// transaction back and is told as its result.
struct Recusa {
    CobrancaRepositorio::Resultado resultado;
};

} // namespace

QStringList tiposFechamento() {
    return {QStringLiteral("GARANTIA"), QStringLiteral("ALERTA FALSO"), QStringLiteral("RETRABALHO"),
            QStringLiteral("CONTRATO"), QStringLiteral("OUTROS")};
}

// Blanks at both ends do not count, but those between words do: "  a b  " counts as 3 characters.
bool historicoSuficiente(const QString& historico) {
    return historico.trimmed().size() >= MinimoHistoricoFechamento;
}

// Leaves the decision to motivo, so the screen's answer and the refusal reasons cannot drift
// apart.
bool SituacaoChamado::aguardandoCobranca() const { return motivo(*this) == CobrancaRepositorio::Resultado::Feito; }

// The customer is left joined, so a call without a valid customer is still found, with an empty
// cliente. Null codes become 0, which the other methods read as "none"; nullopt means that the
// call does not exist.
std::optional<SituacaoChamado> CobrancaRepositorio::situacao(qint64 codchamado) {
    Consulta c(QStringLiteral(
        "SELECT ch.codchamado, COALESCE(ch.codcli, 0), COALESCE(ch.CodContratante, 0), COALESCE(ch.numped, 0),"
        " ch.status, ch.TipoFechamento, ch.Histfechamento, ch.numos, cli.cliente"
        " FROM cadchamado ch LEFT JOIN cadcliente cli ON cli.codcli = ch.codcli WHERE ch.codchamado = ?"));
    c.bind(codchamado).exigir();
    if (!c.proximo()) return std::nullopt;
    SituacaoChamado s;
    s.codchamado = c.valor(0).toLongLong();
    s.codcli = c.valor(1).toInt();
    s.CodContratante = c.valor(2).toInt();
    s.numped = c.valor(3).toLongLong();
    s.status = vazioSeNulo(c.valor(4));
    s.TipoFechamento = vazioSeNulo(c.valor(5));
    s.Histfechamento = vazioSeNulo(c.valor(6));
    s.numos = vazioSeNulo(c.valor(7));
    s.cliente = vazioSeNulo(c.valor(8));
    return s;
}

// Returns the message of the first call that cannot be billed, or an empty text when all of them
// can. With calls 10 and 11, atual 10 and call 11 already billed, the text names call 11; were
// call 10 the billed one, the general message would come back. This reads without locking, so
// anexarNaTransacao tests the state again when it writes.
QString CobrancaRepositorio::conferirCobranca(const QList<ChamadoACobrar>& chamados, qint64 atual) {
    if (chamados.isEmpty()) return QStringLiteral("Não há registro de cobrança");
    for (const ChamadoACobrar& ch : chamados) {
        const Resultado r = motivo(situacao(ch.chamado));
        if (r == Resultado::Feito) continue;
        // The call the action started on keeps the known message; another
        // selected call is named.
        if (r == Resultado::Cobrado && (ch.chamado == atual || chamados.size() == 1))
            return QStringLiteral("Pedido já digitado para esse chamado");
        const QString n = QString::number(ch.chamado);
        switch (r) {
        case Resultado::Cobrado:
            return QStringLiteral("Pedido já digitado para o chamado %1").arg(n);
        case Resultado::Baixado:
            return QStringLiteral("Chamado %1 já foi fechado sem cobrança").arg(n);
        case Resultado::NaoFinalizado:
            return QStringLiteral("Chamado %1 não está finalizado").arg(n);
        // From motivo, just Inexistente is left to arrive here.
        default:
            return QStringLiteral("Chamado %1 não encontrado").arg(n);
        }
    }
    return {};
}

// The contractor is charged when there is one, otherwise the customer: CodContratante 7 with
// codcli 30 gives 7, and CodContratante 0 gives 30. The chosen code must exist in cadcliente;
// there is no fallback from a missing contractor to the customer, the call throws ErroTexto
// instead.
int CobrancaRepositorio::clienteDaCobranca(qint64 codchamado) {
    const std::optional<SituacaoChamado> s = situacao(codchamado);
    if (!s) throw ErroTexto(QStringLiteral("Chamado %1 não encontrado").arg(codchamado));
    const int codigo = s->CodContratante != 0 ? s->CodContratante : s->codcli;
    Consulta c(QStringLiteral("SELECT codcli FROM cadcliente WHERE codcli = ?"));
    c.bind(codigo).exigir();
    if (!c.proximo())
        throw ErroTexto(s->CodContratante != 0
                            ? QStringLiteral("Contratante %1 do chamado não encontrado no cadastro de clientes").arg(codigo)
                            : QStringLiteral("Cliente %1 do chamado não encontrado no cadastro de clientes").arg(codigo));
    return codigo;
}

// The join leaves out items whose product is no longer in cadprod, so a call holding nothing but
// such items counts as having none.
bool CobrancaRepositorio::temItens(qint64 codchamado) {
    Consulta c(QStringLiteral(
        "SELECT 1 FROM cadchamadoitens i JOIN cadprod p ON p.codprod = i.codprod WHERE i.codchamado = ? LIMIT 1"));
    c.bind(codchamado).exigir();
    return c.proximo();
}

QString CobrancaRepositorio::mensagem(Resultado r) {
    switch (r) {
    case Resultado::Feito:
        return {};
    case Resultado::Inexistente:
        return QStringLiteral("Chamado ou pedido não encontrado");
    case Resultado::Cobrado:
        return QStringLiteral("Pedido já digitado para esse chamado");
    case Resultado::Baixado:
        return QStringLiteral("Chamado já foi fechado sem cobrança");
    case Resultado::NaoFinalizado:
        return QStringLiteral("Chamado não está finalizado");
    case Resultado::PedidoIndisponivel:
        return QStringLiteral("Pedido não está mais disponível para esse chamado");
    case Resultado::SemTipo:
        return QStringLiteral("Chamado não pode ser estornado");
    }
    return {};
}

// The text is prepared before the update, so what is stored is what textoGravavel returns. A
// closing type must not be empty, because estornarBaixa recognises a closed call by its
// TipoFechamento alone.
CobrancaRepositorio::Resultado CobrancaRepositorio::fecharSemCobranca(qint64 codchamado, const QString& tipo,
                                                                      const QString& historico, const QDate& data) {
    const QString texto = textoGravavel(historico, QStringLiteral("cadchamado"), QStringLiteral("Histfechamento"),
                                        QStringLiteral("HISTÓRICO"));
    // Only a call still waiting for billing: one billed or closed meanwhile is left as it is.
    Consulta c(QStringLiteral("UPDATE cadchamado SET TipoFechamento = ?, Histfechamento = ?, DtEncerrado = ?"
                              " WHERE codchamado = ? AND ") + AGUARDANDO);
    c.bind(tipo).bind(texto).bind(data).bind(codchamado).exigir();
    if (c.linhasAfetadas() == 1) return Resultado::Feito;
    return motivo(situacao(codchamado));
}

// Undoes fecharSemCobranca by restoring each column that AGUARDANDO tests, so the call can be
// billed or closed again. A call without a closing type is left untouched; the second read tells
// SemTipo from Inexistente.
CobrancaRepositorio::Resultado CobrancaRepositorio::estornarBaixa(qint64 codchamado) {
    Consulta c(QStringLiteral(
        "UPDATE cadchamado SET numped = 0, TipoFechamento = NULL, Histfechamento = NULL, status = 'FINALIZADO'"
        " WHERE codchamado = ? AND COALESCE(TipoFechamento, '') <> ''"));
    c.bind(codchamado).exigir();
    if (c.linhasAfetadas() == 1) return Resultado::Feito;
    return situacao(codchamado) ? Resultado::SemTipo : Resultado::Inexistente;
}

// Sets the statement and runs it on the caller's query object, leaving the rows unread; candidatos
// then collects them. The conditions on the order match those of the update in anexarNaTransacao,
// so that a listed order is one that can be attached.
void CobrancaRepositorio::consultaCandidatos(Consulta& c, const QString& texto) {
    c.definirSql(COLUNAS_PEDIDO +
                 QStringLiteral(" WHERE p.Estatistica = 'S' AND COALESCE(p.numchassi, '') = '' AND p.dtfatura IS NULL"
                                " AND COALESCE(p.tipopedido, '') <> 'O' AND ") +
                 SEM_CHAMADO +
                 QStringLiteral(" AND (c.cliente LIKE ? OR p.numped = ?) ORDER BY c.cliente, p.numped DESC"));
    // One text serves both searches: "Ana 12" looks for a customer name containing "Ana 12" or for
    // order 12. Up to 18 digits surely fit in a qint64, so longer input is treated like no digits.
    // An empty text gives the pattern "%%", which matches any name.
    const QString digitos = QString(texto).remove(QRegularExpression(QStringLiteral("[^0-9]")));
    c.bind(QStringLiteral("%") + escaparLike(texto.trimmed()) + QStringLiteral("%"));
    // No digits: no order number matches.
    c.bind(digitos.isEmpty() || digitos.size() > 18 ? QVariant(-1) : QVariant(digitos.toLongLong()));
    c.exigir();
}

std::vector<PedidoDoChamado> CobrancaRepositorio::candidatos(const QString& texto) {
    Consulta c;
    consultaCandidatos(c, texto);
    return lerPedidos(c);
}

// CodChamado can hold a comma-separated list, and FIND_IN_SET compares whole entries: in "12, 15"
// call 15 is found and call 5 is not. The blanks are removed first because " 15" would not equal
// "15".
void CobrancaRepositorio::consultaPedidosDoChamado(Consulta& c, qint64 codchamado) {
    // An order that bills several calls lists them all.
    c.definirSql(COLUNAS_PEDIDO + QStringLiteral(" WHERE p.Estatistica = 'S' AND FIND_IN_SET(?, REPLACE(p.CodChamado, ' ', '')) > 0"
                                                 " ORDER BY c.cliente, p.numped DESC"));
    c.bind(QString::number(codchamado)).exigir();
}

std::vector<PedidoDoChamado> CobrancaRepositorio::pedidosDoChamado(qint64 codchamado) {
    Consulta c;
    consultaPedidosDoChamado(c, codchamado);
    return lerPedidos(c);
}

// Turns the Recusa thrown inside the transaction back into a plain result. Other exceptions, such
// as the ErroTexto about the OS number, pass through to the caller.
CobrancaRepositorio::Resultado CobrancaRepositorio::anexar(qint64 codchamado, qint64 numped) {
    try {
        return anexarNaTransacao(codchamado, numped);
    } catch (const Recusa& r) {
        return r.resultado;
    }
}

CobrancaRepositorio::Resultado CobrancaRepositorio::anexarNaTransacao(qint64 codchamado, qint64 numped) {
    return financeiro::emTransacao(conexao(), [&]() -> Resultado {
        // The lock holds the call's row until the transaction ends, so the numos and date copied
        // to the order cannot change in between.
        Consulta chamado(QStringLiteral("SELECT numos, dtatendimento FROM cadchamado WHERE codchamado = ? FOR UPDATE"));
        chamado.bind(codchamado).exigir();
        if (!chamado.proximo()) return Resultado::Inexistente;
        const QVariant numos = chamado.valor(0);
        const QVariant data = chamado.valor(1);
        chamado.fechar();

        // The call first, and only while it still waits for billing.
        Consulta c(QStringLiteral("UPDATE cadchamado SET numped = ? WHERE codchamado = ? AND ") + AGUARDANDO);
        c.bind(numped).bind(codchamado).exigir();
        // A plain return is enough here because nothing has been written yet.
        if (c.linhasAfetadas() != 1) return motivo(situacao(codchamado));

        // Then the order, while it is still open and free of calls.
        const QVariant textoNumos = numos.isNull() || numos.toString().isEmpty() ? QVariant(QMetaType::fromType<QString>())
                                                                                : QVariant(numos.toString());
        // The date goes to the order as ISO text, such as 2024-03-05; a missing or invalid one is
        // bound as NULL.
        const QVariant textoData = data.isNull() || !data.toDate().isValid()
                                       ? QVariant(QMetaType::fromType<QString>())
                                       : QVariant(data.toDate().toString(Qt::ISODate));
        Consulta p(QStringLiteral("UPDATE pedido p SET p.CodChamado = ?, p.numos = ?, p.dtatendimento = ?"
                                  " WHERE p.numped = ? AND p.Estatistica = 'S' AND COALESCE(p.numchassi, '') = ''"
                                  " AND p.dtfatura IS NULL AND COALESCE(p.tipopedido, '') <> 'O' AND ") +
                   SEM_CHAMADO);
        p.bind(QString::number(codchamado)).bind(textoNumos).bind(textoData).bind(numped).exigir();
        // The call already carries numped at this point, so this must throw: returning would keep
        // a call that points to an order which does not point back.
        if (p.linhasAfetadas() != 1) throw Recusa{Resultado::PedidoIndisponivel};

        // What the order holds now is what the call has: a server that cuts
        // a long value instead of refusing it does not go unnoticed.
        Consulta conferir(QStringLiteral("SELECT numos FROM pedido WHERE numped = ?"));
        conferir.bind(numped).exigir();
        conferir.proximo();
        // Throwing here undoes both updates.
        if (vazioSeNulo(conferir.valor(0)) != vazioSeNulo(textoNumos))
            throw ErroTexto(QStringLiteral("O número da OS do chamado (%1 caracteres) não cabe no pedido")
                                .arg(textoNumos.toString().size()));
        return Resultado::Feito;
    });
}

// Frees the whole order, not just the given call: with CodChamado "12,15", detaching call 12 also
// sends call 15 back to waiting. PedidoIndisponivel means that the order does not exist or does
// not list the call.
CobrancaRepositorio::Resultado CobrancaRepositorio::desvincular(qint64 codchamado, qint64 numped) {
    return financeiro::emTransacao(conexao(), [&]() -> Resultado {
        Consulta pedido(QStringLiteral("SELECT REPLACE(CodChamado, ' ', '') FROM pedido"
                                       " WHERE numped = ? AND FIND_IN_SET(?, REPLACE(CodChamado, ' ', '')) > 0 FOR UPDATE"));
        pedido.bind(numped).bind(QString::number(codchamado)).exigir();
        if (!pedido.proximo()) return Resultado::PedidoIndisponivel;
        QList<qint64> chamados;
        // Entries that are no positive number are dropped. The given call was found in this list,
        // so a positive codchamado leaves at least one entry and the IN list below is not empty.
        for (const QString& item : pedido.valor(0).toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (const qint64 n = item.toLongLong(); n > 0) chamados << n;
        pedido.fechar();

        // The list is read before this line because the update erases it. The value '0' is one
        // that SEM_CHAMADO accepts as free of calls.
        executarSql(QStringLiteral("UPDATE pedido SET CodChamado = '0', numos = '0', dtatendimento = NULL WHERE numped = ?"),
                    {numped});
        // Every call the order billed waits for billing again; a call that
        // another order bills keeps it.
        QStringList marcas;
        // numped comes first because its placeholder stands before the IN list; two calls give "IN
        // (?,?)" and three values.
        QVariantList valores{numped};
        for (qint64 n : chamados) {
            marcas << QStringLiteral("?");
            valores << n;
        }
        executarSql(QStringLiteral("UPDATE cadchamado SET numped = 0 WHERE numped = ? AND codchamado IN (%1)")
                        .arg(marcas.join(QLatin1Char(','))),
                    valores);
        return Resultado::Feito;
    });
}

} // namespace telvara::chamados
