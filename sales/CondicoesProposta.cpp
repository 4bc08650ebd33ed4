/*
 * Loads, checks and stores the delivery term and payment conditions of one pedido row. The write
 * does not run the check, so callers must call conferirCondicoesProposta first and go on only when
 * it returns an empty string. Without it, a term with letters would be stored as 0, because
 * toLongLong gives 0 for text it can't convert.
 */
#include "sales/CondicoesProposta.h"

#include "core/BancoDados.h"
#include "core/TextoGravavel.h"

#include <QRegularExpression>

namespace telvara::vendas {

std::optional<CondicoesProposta> lerCondicoesProposta(qint64 numped) {
    Consulta c(QStringLiteral("SELECT PrazoEntrega, CondicaoPagamento FROM pedido WHERE numped = ?"));
    c.bind(numped).exigir();
    if (!c.proximo()) return std::nullopt;
    return CondicoesProposta{c.valor(0).isNull() ? QString() : c.valor(0).toString(), c.valor(1).toString()};
}

QString conferirCondicoesProposta(const CondicoesProposta& c) {
    // The star also lets an empty term through; gravarCondicoesProposta stores that as 0, not
    // NULL.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]*$"));
    if (!digitos.match(c.prazoEntrega.trimmed()).hasMatch())
        return QStringLiteral("O PRAZO ENTREGA é o número de dias: digite só números.");
    // Nine digits give at most 999999999, far inside what toLongLong holds.
    if (c.prazoEntrega.trimmed().size() > TamanhoPrazo)
        return QStringLiteral("O PRAZO ENTREGA tem no máximo %1 dígitos.").arg(TamanhoPrazo);
    if (c.condicaoPagamento.size() > TamanhoCondicao)
        return QStringLiteral("As CONDIÇÕES DE PAGAMENTO têm no máximo %1 caracteres.").arg(TamanhoCondicao);
    return {};
}

void gravarCondicoesProposta(qint64 numped, const CondicoesProposta& c) {
    const QString prazo = c.prazoEntrega.trimmed();
    const QString condicao = textoGravavel(c.condicaoPagamento.toUpper(), QStringLiteral("pedido"),
                                           QStringLiteral("CondicaoPagamento"), QStringLiteral("CONDIÇÕES DE PAGAMENTO"));
    executarSql(QStringLiteral("UPDATE pedido SET PrazoEntrega = ?, CondicaoPagamento = ? WHERE numped = ?"),
                {prazo.isEmpty() ? QVariant(0) : QVariant(prazo.toLongLong()), condicao, numped});
}

} // namespace telvara::vendas
