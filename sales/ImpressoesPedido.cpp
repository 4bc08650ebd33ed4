/*
 * Reads from the database what an order's printouts need and shapes it into ready text. The
 * functions share no state and need no order of calls, since those that use the database run their
 * own queries. Two of them also write: validadeOrcamento and gravarValidadeOrcamento store the
 * validity date in pedido. The company's data comes from the cadempresa row with the lowest
 * codempresa.
 */
#include "sales/ImpressoesPedido.h"

#include "core/Auxiliares.h"
#include "core/BancoDados.h"
#include "core/Configuracao.h"
#include "financeiro/ListaNumeros.h"

#include <QLocale>
#include <QRegularExpression>

namespace telvara::vendas {

QString cnpjLayoutPedido() { return Configuracao::texto(QStringLiteral("CnpjLayoutPedido")).trimmed(); }

bool empresaComLayoutProprio() {
    const QString cnpj = cnpjLayoutPedido();
    // Without this return, a company stored with a blank cnpj would match an empty setting.
    if (cnpj.isEmpty()) return false;
    return valorUnico(QStringLiteral("SELECT cnpj FROM cadempresa ORDER BY codempresa LIMIT 1")).toString().trimmed() == cnpj;
}

QString pedidosCRDoPedido(qint64 numped) {
    // The text search only narrows the rows; the list decides by whole element.
    Consulta q(QStringLiteral("SELECT PedidosCR, numped FROM contasreceber WHERE numped = ? OR INSTR(PedidosCR, ?) > 0"
                              " ORDER BY codrec"));
    q.bind(numped).bind(QString::number(numped)).exigir();
    while (q.proximo()) {
        const QString lista = q.valor(0).toString();
        // A receivable under the order's own number ends the search even when its list is empty or
        // does not name the order.
        if (q.valor(1).toLongLong() == numped || ListaNumeros::ler(lista).contem(numped)) return lista;
    }
    return {};
}

QDate validadeOrcamento(qint64 numped) {
    // Runs before the read so that the first call already returns dtpedido; the IS NULL condition
    // keeps a date stored earlier.
    executarSql(QStringLiteral("UPDATE pedido SET dtValOrcamento = dtpedido WHERE numped = ? AND dtValOrcamento IS NULL"),
                {numped});
    const QVariant v = valorUnico(QStringLiteral("SELECT dtValOrcamento FROM pedido WHERE numped = ?"), {numped});
    return v.isNull() ? QDate() : v.toDate();
}

void gravarValidadeOrcamento(qint64 numped, const QDate& data) {
    executarSql(QStringLiteral("UPDATE pedido SET dtValOrcamento = ? WHERE numped = ?"), {data, numped});
}

std::optional<QDate> lerDataDigitada(const QString& texto) {
    static const QRegularExpression forma(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const auto m = forma.match(texto.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    // QDate takes year, month, day, hence the reversed captures. The pattern checks only the form:
    // 31/02/2024 passes it and is refused by isValid.
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid()) return std::nullopt;
    return d;
}

QString mesPorExtenso(int mes) {
    return SemAcentos(QLocale(QLocale::Portuguese, QLocale::Brazil).standaloneMonthName(mes, QLocale::LongFormat)).toUpper();
}

// The LEFT JOIN keeps a pre-sale whose client record is gone; the client's fields then come back
// empty.
std::optional<ParametrosPreVenda> parametrosPreVenda(qint64 numped) {
    Consulta p(QStringLiteral("SELECT p.numped, p.dtfatura, p.dtpedido, p.PrazoEntrega, c.cliente, c.cpf, c.rg, c.endereco,"
                              " c.numero, c.cidade, c.uf FROM pedido p LEFT JOIN cadcliente c ON c.codcli = p.codcli"
                              " WHERE p.numped = ? AND p.tipopedido = 'P'"));
    p.bind(numped).exigir();
    if (!p.proximo()) return std::nullopt;
    auto t = [&](int i) { return p.valor(i).toString(); };
    // Cuts only trailing spaces, so that the separators join straight on: "Rua A  " and "10"
    // become "Rua A, 10".
    auto semFim = [&](int i) {
        QString s = t(i);
        while (s.endsWith(u' ')) s.chop(1);
        return s;
    };
    ParametrosPreVenda r;
    r.DtVenda = p.valor(1).isNull() ? QString() : p.valor(1).toDate().toString(QStringLiteral("dd/MM/yyyy"));
    r.Cliente = semFim(4);
    r.CPF = t(5);
    r.RG = semFim(6);
    r.Endereco = semFim(7) + QStringLiteral(", ") + t(8);
    r.Cidade = semFim(9) + QStringLiteral(" - ") + t(10);
    const QDate data = p.valor(2).toDate();
    r.dia = data.isValid() ? QStringLiteral("%1").arg(data.day(), 2, 10, QChar(u'0')) : QString();
    r.mes = data.isValid() ? mesPorExtenso(data.month()) : QString();
    r.ano = data.isValid() ? QString::number(data.year()) : QString();
    // Pads to at least four digits and never cuts: 57 gives "0057", 12345 stays as it is.
    r.numped = QStringLiteral("%1").arg(p.valor(0).toLongLong(), 4, 10, QChar(u'0'));
    r.Prazo = p.valor(3).isNull() ? QStringLiteral("00") : QStringLiteral("%1").arg(p.valor(3).toLongLong(), 2, 10, QChar(u'0'));
    Consulta e(QStringLiteral("SELECT razaosocial, cnpj, cidade, uf FROM cadempresa ORDER BY codempresa LIMIT 1"));
    e.exigir();
    if (e.proximo()) {
        r.RazaoSocial = e.valor(0).toString();
        r.CNPJ = e.valor(1).toString();
        r.EndEmpresa = e.valor(2).toString() + QStringLiteral(" - ") + e.valor(3).toString();
    }
    return r;
}

} // namespace telvara::vendas
