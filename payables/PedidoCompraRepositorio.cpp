/*
 * Stores purchase orders and their item lines in pedidocompra and pedidocompraitens, and looks up
 * the products and suppliers they refer to. An order starts in novo(), which inserts a numbered
 * row and reads it back; its lines are then added, changed or removed by their own methods. Those
 * three run in a transaction that ends in recalcularCabecalho(), so the totals kept on the order
 * follow from its lines and are committed with them. A row that is not found comes back as nullopt
 * or false, while a failing statement raises ErroBanco. The list methods hand the caller an
 * already executed Consulta.
 */
#include "payables/PedidoCompraRepositorio.h"

#include "core/TextoGravavel.h"
#include "financeiro/ExecucaoSql.h"

#include <QSqlQuery>

#include <algorithm>

namespace telvara::pagar {

using financeiro::emTransacao;
using financeiro::executar;

namespace {

// Takes the raw unit count of a Dinheiro, the form in which ValoresItemCompra holds its figures.
// Quantities and percentages go through it just like amounts.
QVariant dinheiro(qint64 unidades) { return Dinheiro::deUnidades(unidades).paraBanco(); }

QVariant dataOuNulo(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

// A null column becomes an invalid QDate, which is what numeroOrdemCompra() tests for.
QDate lerData(const QVariant& v) { return v.isNull() ? QDate() : v.toDate(); }

// lerCabecalho() reads these columns by position, 0 to 19, so the order here is a contract between
// the two. A column added in the middle shifts the ones after it; at the end it takes index 20.
const QString kCamposCabecalho = QStringLiteral(
    "NumPed, CodOrdem, DtPedido, HrPedido, dtPrevRec, DtRecReal, CodFornec, Usuario, CodUsuario, Valor, vlipi,"
    " liberado, TipoFrete, Transportadora, FormaPgto, PrazoEntrega, NatOper, EndEntrega, EndCobranca, obs");

CabecalhoPedidoCompra lerCabecalho(const QSqlQuery& q) {
    CabecalhoPedidoCompra c;
    c.numped = q.value(0).toLongLong();
    c.codordem = q.value(1).toInt();
    c.dtpedido = lerData(q.value(2));
    c.hrpedido = q.value(3).toTime();
    c.dtprevrec = lerData(q.value(4));
    c.dtrecreal = lerData(q.value(5));
    c.codfornec = q.value(6).toInt();
    c.usuario = q.value(7).toString();
    c.codusuario = q.value(8).toInt();
    c.valor = Dinheiro::deBanco(q.value(9));
    c.vlipi = Dinheiro::deBanco(q.value(10));
    c.liberado = q.value(11).toString();
    c.tipofrete = q.value(12).toString();
    c.transportadora = q.value(13).toString();
    c.formapgto = q.value(14).toString();
    c.prazoentrega = q.value(15).toString();
    c.natoper = q.value(16).toString();
    c.endentrega = q.value(17).toString();
    c.endcobranca = q.value(18).toString();
    c.obs = q.value(19).toString();
    return c;
}

QString gravavel(const QString& texto, const char* coluna) {
    return textoGravavel(texto, QStringLiteral("pedidocompra"), QString::fromLatin1(coluna), QString::fromLatin1(coluna));
}

} // namespace

PedidoCompraRepositorio::PedidoCompraRepositorio(QSqlDatabase db) : db_(std::move(db)) {}

// The setting comes from a single row, the first by codfilial, and so holds for all branches. Case
// and surrounding blanks do not matter (" s " blocks), while a null value or an empty table means
// not blocked.
bool PedidoCompraRepositorio::comprasBloqueadas() {
    QSqlQuery q = executar(db_, QStringLiteral("SELECT BloqueioPCompras FROM cadparametos ORDER BY codfilial LIMIT 1"));
    return q.next() && q.value(0).toString().trimmed().toUpper() == QLatin1String("S");
}

// While purchases are blocked the order is born with liberado "N", otherwise with "S". The result
// is read back from the table, so the caller sees what was stored, such as the shortened login and
// the "FOB" freight, and not what was passed in.
CabecalhoPedidoCompra PedidoCompraRepositorio::novo(const QString& login, int codusuario, const QDate& hoje,
                                                    const QTime& agora) {
    const QString liberado = comprasBloqueadas() ? QStringLiteral("N") : QStringLiteral("S");
    // The number and the row in one statement: MyISAM locks the table for
    // it and InnoDB's unique key (year, number) refuses a number taken by a
    // concurrent insert, which then tries the next one.
    const QString sql = QStringLiteral(
        "INSERT INTO pedidocompra (CodOrdem, DtPedido, HrPedido, dtPrevRec, Usuario, CodUsuario, Valor, TipoFrete,"
        " obs, liberado)"
        " SELECT COALESCE(MAX(CodOrdem), 0) + 1, ?, ?, ?, ?, ?, 0, 'FOB', '', ? FROM pedidocompra"
        " WHERE dtPrevRec >= MAKEDATE(YEAR(CURDATE()), 1) AND dtPrevRec < MAKEDATE(YEAR(CURDATE()) + 1, 1)");
    // The login comes from the user table, written by the same rules.
    const QString usuario = login.left(30);
    // The loop ends by return or by throw. A new attempt runs the whole statement again, so
    // MAX(CodOrdem) is evaluated afresh and sees the number that collided.
    for (int tentativa = 1;; ++tentativa) {
        try {
            QSqlQuery q = financeiro::repetirSeImpasse([&] {
                return executar(db_, sql, {hoje, agora, hoje, usuario, codusuario, liberado});
            });
            // NumPed is the generated key of the row and identifies the order everywhere in this
            // class; CodOrdem is the yearly number, which repeats from one year to another.
            const qint64 numped = q.lastInsertId().toLongLong();
            std::optional<CabecalhoPedidoCompra> c = ler(numped);
            if (!c) throw ErroBanco::doPrograma(QStringLiteral("O pedido de compra gravado não foi encontrado."));
            return *c;
        } catch (const ErroBanco& e) {
            // Errors other than a duplicate key go straight to the caller, as does the duplicate
            // met on attempt number TentativasNumero.
            if (!e.chaveDuplicada() || tentativa >= TentativasNumero) throw;
        }
    }
}

std::optional<CabecalhoPedidoCompra> PedidoCompraRepositorio::ler(qint64 numped) {
    QSqlQuery q = executar(db_, QStringLiteral("SELECT ") + kCamposCabecalho +
                                    QStringLiteral(" FROM pedidocompra WHERE NumPed = ?"),
                           {numped});
    if (!q.next()) return std::nullopt;
    return lerCabecalho(q);
}

// Valor is summed from the stored lines and c.valor is ignored, so a stale header on screen cannot
// overwrite the total. Freight other than exactly "CIF" is saved as "FOB", which includes "cif"
// and an empty text. The dates, the order number, the user and liberado are left as they are.
// False means that the order does not exist.
bool PedidoCompraRepositorio::salvarCabecalho(const CabecalhoPedidoCompra& c) {
    QSqlQuery q = executar(
        db_,
        QStringLiteral("UPDATE pedidocompra SET CodFornec = ?, TipoFrete = ?, Transportadora = ?, FormaPgto = ?,"
                       " PrazoEntrega = ?, NatOper = ?, EndEntrega = ?, EndCobranca = ?, obs = ?,"
                       " Valor = (SELECT COALESCE(SUM(i.vltotal), 0) FROM pedidocompraitens i WHERE i.NumPed = ?)"
                       " WHERE NumPed = ?"),
        {c.codfornec, c.tipofrete == QLatin1String("CIF") ? QStringLiteral("CIF") : QStringLiteral("FOB"),
         gravavel(c.transportadora, "Transportadora"), gravavel(c.formapgto, "FormaPgto"),
         gravavel(c.prazoentrega, "PrazoEntrega"), gravavel(c.natoper, "NatOper"), gravavel(c.endentrega, "EndEntrega"),
         gravavel(c.endcobranca, "EndCobranca"), gravavel(c.obs, "obs"), c.numped, c.numped});
    if (q.numRowsAffected() > 0) return true;
    // Nothing changed is not a missing row.
    return executar(db_, QStringLiteral("SELECT 1 FROM pedidocompra WHERE NumPed = ?"), {c.numped}).next();
}

// A manufacturer's code is compared as text, and when several products share it the lowest codprod
// wins. The product's own code must read as a positive whole number: " 0015 " finds product 15,
// while "12a" and "0" give nullopt without a query.
std::optional<ProdutoCompra> PedidoCompraRepositorio::produto(const QString& codigo, bool porFabricante) {
    const QString c = codigo.trimmed();
    if (c.isEmpty()) return std::nullopt;
    QString sql = QStringLiteral("SELECT codprod, descricao, und, referencia, codfabricante, pcompra FROM cadprod WHERE ");
    QVariant chave;
    if (porFabricante) {
        sql += QStringLiteral("codfabricante = ? ORDER BY codprod LIMIT 1");
        chave = c;
    } else {
        bool ok = false;
        const qint64 n = c.toLongLong(&ok);
        if (!ok || n <= 0) return std::nullopt;
        sql += QStringLiteral("codprod = ?");
        chave = n;
    }
    QSqlQuery q = executar(db_, sql, {chave});
    if (!q.next()) return std::nullopt;
    ProdutoCompra p;
    p.codprod = q.value(0).toLongLong();
    p.descricao = q.value(1).toString();
    p.und = q.value(2).toString();
    p.referencia = q.value(3).toString();
    p.codfabricante = q.value(4).toString();
    p.pcompra = Dinheiro::deBanco(q.value(5));
    return p;
}

// A missing supplier gives nullopt; a supplier whose name is null gives an empty text, so the two
// cases can be told apart.
std::optional<QString> PedidoCompraRepositorio::nomeFornecedor(int codfornec) {
    if (codfornec <= 0) return std::nullopt;
    QSqlQuery q = executar(db_, QStringLiteral("SELECT fornecedor FROM cadfornec WHERE codfornec = ?"), {codfornec});
    if (!q.next()) return std::nullopt;
    return q.value(0).toString();
}

// VlIPI is an amount per unit and is multiplied by the quantity, while vltotal already covers the
// whole line. A line of 3 units with a VlIPI of 1.50 adds 4.50 to vlipi. COALESCE turns the sums
// into 0 once the last line is gone. It opens no transaction of its own: callers run it inside
// theirs, after the line has been written.
void PedidoCompraRepositorio::recalcularCabecalho(qint64 numped) {
    executar(db_,
             QStringLiteral("UPDATE pedidocompra p SET"
                            " vlipi = (SELECT COALESCE(SUM(i.VlIPI * i.qtde), 0) FROM pedidocompraitens i"
                            " WHERE i.NumPed = p.NumPed),"
                            " Valor = (SELECT COALESCE(SUM(i.vltotal), 0) FROM pedidocompraitens i"
                            " WHERE i.NumPed = p.NumPed)"
                            " WHERE p.NumPed = ?"),
             {numped});
}

// Gives the key of the new line, or nullopt when the order no longer exists. NumItem is not filled
// in here; renumerarItens() assigns it.
std::optional<qint64> PedidoCompraRepositorio::inserirItem(qint64 numped, const LinhaPedidoCompra& l) {
    const QString und = textoGravavel(l.und, QStringLiteral("pedidocompraitens"), QStringLiteral("und"),
                                      QStringLiteral("UN."));
    return emTransacao(db_, [&]() -> std::optional<qint64> {
        // The order row is locked while its line goes in: a deletion elsewhere waits.
        if (!executar(db_, QStringLiteral("SELECT NumPed FROM pedidocompra WHERE NumPed = ? FOR UPDATE"), {numped})
                 .next())
            return std::nullopt;
        const ValoresItemCompra& v = l.valores;
        // vltotal is written with two decimal places, unlike the other figures, so the order's
        // Valor is a sum of amounts already brought to cents.
        QSqlQuery q = executar(
            db_,
            QStringLiteral("INSERT INTO pedidocompraitens (NumPed, codprod, qtde, und, vlunit, percDesc, desconto,"
                           " PercIPI, VlIPI, percSt, vlSt, vlliq, vltotal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {numped, l.codprod, dinheiro(v.quantidade), und, dinheiro(v.unitario), dinheiro(v.percDesconto),
             dinheiro(v.desconto), dinheiro(v.percIpi), dinheiro(v.ipi), dinheiro(v.percSt), dinheiro(v.st),
             dinheiro(v.liquido), Dinheiro::deUnidades(v.total).paraDecimal(2)});
        const qint64 coditem = q.lastInsertId().toLongLong();
        recalcularCabecalho(numped);
        return coditem;
    });
}

// The order is found through the line itself, so the caller needs just the line's key. The product
// cannot be changed this way, as codprod is not among the columns written. False means the line is
// gone and nothing was written.
bool PedidoCompraRepositorio::alterarItem(qint64 coditem, const LinhaPedidoCompra& l) {
    const QString und = textoGravavel(l.und, QStringLiteral("pedidocompraitens"), QStringLiteral("und"),
                                      QStringLiteral("UN."));
    return emTransacao(db_, [&] {
        QSqlQuery n = executar(db_, QStringLiteral("SELECT NumPed FROM pedidocompraitens WHERE CodItem = ? FOR UPDATE"),
                               {coditem});
        if (!n.next()) return false;
        const qint64 numped = n.value(0).toLongLong();
        const ValoresItemCompra& v = l.valores;
        executar(db_,
                 QStringLiteral("UPDATE pedidocompraitens SET qtde = ?, und = ?, vlunit = ?, percDesc = ?, desconto = ?,"
                                " PercIPI = ?, VlIPI = ?, percSt = ?, vlSt = ?, vlliq = ?, vltotal = ? WHERE CodItem = ?"),
                 {dinheiro(v.quantidade), und, dinheiro(v.unitario), dinheiro(v.percDesconto), dinheiro(v.desconto),
                  dinheiro(v.percIpi), dinheiro(v.ipi), dinheiro(v.percSt), dinheiro(v.st), dinheiro(v.liquido),
                  Dinheiro::deUnidades(v.total).paraDecimal(2), coditem});
        recalcularCabecalho(numped);
        return true;
    });
}

// NumPed has to be read before the deletion, because afterwards nothing links coditem to the order
// whose totals need recalculating. The remaining lines keep their NumItem, which leaves a gap
// until renumerarItens() runs.
bool PedidoCompraRepositorio::excluirItem(qint64 coditem) {
    return emTransacao(db_, [&] {
        QSqlQuery n = executar(db_, QStringLiteral("SELECT NumPed FROM pedidocompraitens WHERE CodItem = ? FOR UPDATE"),
                               {coditem});
        if (!n.next()) return false;
        const qint64 numped = n.value(0).toLongLong();
        executar(db_, QStringLiteral("DELETE FROM pedidocompraitens WHERE CodItem = ?"), {coditem});
        recalcularCabecalho(numped);
        return true;
    });
}

RodapePedidoCompra PedidoCompraRepositorio::rodape(qint64 numped) {
    // Discount, IPI and ST are stored per unit and multiplied by the quantity: 10 units at 5.00
    // with a discount of 0.50 give a gross of 50.00 and a discount of 5.00. Lines of 2 KG, 500 GR
    // and 4 UN. give 2, 500 and 4 in the three quantities and 506 in the overall one. A null unit
    // counts as pieces; without its COALESCE the NOT IN test would be null and the line would drop
    // out of that sum.
    QSqlQuery q = executar(
        db_,
        QStringLiteral("SELECT COALESCE(SUM(qtde * vlunit), 0), COALESCE(SUM(desconto * qtde), 0),"
                       " COALESCE(SUM(VlIPI * qtde), 0), COALESCE(SUM(vlSt * qtde), 0), COALESCE(SUM(vltotal), 0),"
                       " COALESCE(SUM(CASE WHEN UPPER(TRIM(und)) = 'KG' THEN qtde END), 0),"
                       " COALESCE(SUM(CASE WHEN UPPER(TRIM(und)) = 'GR' THEN qtde END), 0),"
                       " COALESCE(SUM(CASE WHEN UPPER(TRIM(COALESCE(und, ''))) NOT IN ('KG', 'GR') THEN qtde END), 0),"
                       " COALESCE(SUM(qtde), 0), COUNT(*)"
                       " FROM pedidocompraitens WHERE NumPed = ?"),
        {numped});
    RodapePedidoCompra r;
    // The aggregate returns a row even for an order without lines, which then shows zeros and a
    // count of 0.
    if (!q.next()) return r;
    // Products of two four-place numbers: to four places, as the footer shows them.
    auto valor = [&](int i) { return Dinheiro::deBanco(q.value(i)); };
    r.bruto = valor(0);
    r.desconto = valor(1);
    r.ipi = valor(2);
    r.st = valor(3);
    r.total = valor(4);
    r.qtdeKg = valor(5);
    r.qtdeGr = valor(6);
    r.qtdePeca = valor(7);
    r.qtdeTotal = valor(8);
    r.linhas = q.value(9).toInt();
    return r;
}

// The test for lines and the deletion are one statement, so there is no separate check that could
// be outdated by the time the order is deleted. False covers both an order that has lines and one
// that does not exist.
bool PedidoCompraRepositorio::descartarSeVazio(qint64 numped) {
    QSqlQuery q = executar(db_,
                           QStringLiteral("DELETE FROM pedidocompra WHERE NumPed = ? AND NOT EXISTS"
                                          " (SELECT 1 FROM pedidocompraitens i WHERE i.NumPed = ?)"),
                           {numped, numped});
    return q.numRowsAffected() > 0;
}

// Lines and order go in one transaction, so a failure halfway does not leave an order stripped of
// its lines. The result reflects the order row alone: lines without an order are deleted too, yet
// the answer is false.
bool PedidoCompraRepositorio::excluirPedido(qint64 numped) {
    return emTransacao(db_, [&] {
        executar(db_, QStringLiteral("DELETE FROM pedidocompraitens WHERE NumPed = ?"), {numped});
        return executar(db_, QStringLiteral("DELETE FROM pedidocompra WHERE NumPed = ?"), {numped}).numRowsAffected() > 0;
    });
}

int PedidoCompraRepositorio::renumerarItens(qint64 numped) {
    return emTransacao(db_, [&] {
        QSqlQuery q = executar(
            db_, QStringLiteral("SELECT CodItem FROM pedidocompraitens WHERE NumPed = ? ORDER BY CodItem FOR UPDATE"),
            {numped});
        // The keys are collected first so that the result is fully read before updates run on the
        // same connection.
        QList<qint64> itens;
        while (q.next()) itens << q.value(0).toLongLong();
        for (int i = 0; i < itens.size(); ++i)
            executar(db_, QStringLiteral("UPDATE pedidocompraitens SET NumItem = ? WHERE CodItem = ?"), {i + 1, itens[i]});
        return int(itens.size());
    });
}

// The LEFT JOIN keeps lines whose product is no longer in cadprod, with null product columns.
// undprod is the unit in the product register and und the one stored on the line; they may differ.
Consulta PedidoCompraRepositorio::itens(qint64 numped) {
    Consulta q(QStringLiteral(
        "SELECT i.CodItem, i.NumItem, i.codprod, p.referencia, p.codfabricante, p.descricao, p.und AS undprod, i.und,"
        " i.qtde, i.vlunit, i.percDesc, i.desconto, i.PercIPI, i.VlIPI, i.percSt, i.vlSt, i.vlliq, i.vltotal"
        " FROM pedidocompraitens i LEFT JOIN cadprod p ON p.codprod = i.codprod"
        " WHERE i.NumPed = ? ORDER BY i.CodItem"));
    q.bind(numped).exigir();
    return q;
}

Consulta PedidoCompraRepositorio::pesquisar(const QString& texto, const QDate& de, const QDate& ate, int limite) {
    const QString busca = texto.trimmed();
    // The text is escaped before the wildcards are put around it; the other way round, these two
    // would be escaped as well.
    const QString padrao = QStringLiteral("%") + escaparLike(busca) + QStringLiteral("%");
    QString filtro = QStringLiteral("f.fornecedor LIKE ?");
    // filtro and valores change together: there must be one value per placeholder, because they
    // are bound ahead of the dates and the limit. An empty search keeps this first form, whose
    // pattern "%%" matches any name that is not null.
    QVariantList valores{padrao};
    if (!busca.isEmpty()) {
        // How many suppliers the text names decides how the orders are read:
        // a few of them (a tenth of the register at most) by their codes, on
        // the supplier index; more, newest orders first until the page is
        // full, which then comes soon.
        Consulta nomeados(QStringLiteral("SELECT codfornec FROM cadfornec WHERE fornecedor LIKE ?"));
        nomeados.bind(padrao).exigir();
        QVariantList codigos;
        while (nomeados.proximo()) codigos << nomeados.valor(0);
        const qint64 fornecedores = valorUnico(QStringLiteral("SELECT COUNT(*) FROM cadfornec")).toLongLong();
        // With 300 suppliers in the register, 30 matches are still searched by code (300 <= 300),
        // while 31 keep the LIKE (310 > 300).
        if (codigos.size() * 10LL <= fornecedores) {
            if (codigos.isEmpty()) {
                // An empty IN list is not valid SQL, so a condition that is never true stands in
                // for it. The query still runs and gives the caller the usual columns with no
                // rows.
                filtro = QStringLiteral("1 = 0");
                valores.clear();
            } else {
                // Builds one placeholder per code: three codes give "?, " twice and then "?)",
                // that is IN (?, ?, ?).
                filtro = QStringLiteral("p.CodFornec IN (") + QStringLiteral("?, ").repeated(codigos.size() - 1) +
                         QStringLiteral("?)");
                valores = codigos;
            }
        }
    }
    // The inner JOIN leaves out orders whose CodFornec has no row in cadfornec. The filter
    // inserted as text contains placeholders or a constant, not what was typed.
    Consulta q(QStringLiteral(
        "SELECT p.NumPed, p.DtPedido, p.CodOrdem, f.fornecedor, p.Valor, p.dtPrevRec, p.DtRecReal, f.tel1"
        " FROM pedidocompra p JOIN cadfornec f ON f.codfornec = p.CodFornec"
        " WHERE %1 AND p.DtPedido BETWEEN ? AND ?"
        " ORDER BY p.NumPed DESC LIMIT ?").arg(filtro));
    for (const QVariant& v : std::as_const(valores)) q.bind(v);
    // Both dates are included in the period. A limit of zero or less is raised to 1.
    q.bind(de).bind(ate).bind(std::max(limite, 1)).exigir();
    return q;
}

// Matches the beginning of the name, unlike pesquisar(), which finds the text anywhere in it. An
// empty text lists every supplier with a name, without a limit.
Consulta PedidoCompraRepositorio::fornecedores(const QString& inicio) {
    Consulta q(QStringLiteral("SELECT codfornec, fornecedor, fantasia, tel1 FROM cadfornec WHERE fornecedor LIKE ?"
                              " ORDER BY fornecedor"));
    q.bind(escaparLike(inicio.trimmed()) + QStringLiteral("%")).exigir();
    return q;
}

// Also matches by beginning, but stops at the first 2000 products by description, so a short text
// may not show them all.
Consulta PedidoCompraRepositorio::produtos(const QString& inicio) {
    Consulta q(QStringLiteral("SELECT codprod, referencia, codfabricante, descricao FROM cadprod WHERE descricao LIKE ?"
                              " ORDER BY descricao LIMIT 2000"));
    q.bind(escaparLike(inicio.trimmed()) + QStringLiteral("%")).exigir();
    return q;
}

// Order 7 expected in 2024 reads "007/2024"; numbers above 999 are not cut, as in "1234/2024". The
// year comes from dtPrevRec, the same column by which novo() restarts the count. An invalid date
// gives the year 0, as in "007/0".
QString numeroOrdemCompra(int codordem, const QDate& dtprevrec) {
    return QStringLiteral("%1/%2").arg(codordem, 3, 10, QLatin1Char('0')).arg(dtprevrec.isValid() ? dtprevrec.year() : 0);
}

} // namespace telvara::pagar
