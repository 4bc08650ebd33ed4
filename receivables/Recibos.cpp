/*
 * Reads and writes service receipts, their lines and the receipts issued for single receivables.
 * Changes to an existing receipt follow one path inside a transaction: lock the row and refuse if
 * it is gone or cancelled, insert the line if there is one, then write the header, whose amount
 * the database sums from the stored lines minus the discount. A receivable's receipt is instead
 * found or created under a lock on the receivable. The remaining functions only read, for showing,
 * printing or picking a customer.
 */
#include "receivables/Recibos.h"

#include "core/Auxiliares.h"
#include "core/TextoGravavel.h"
#include "financeiro/ExecucaoSql.h"

namespace telvara::receber {

namespace {

// NULL becomes an invalid QDate, which callers can test with isValid().
QDate data(const QVariant& v) { return v.isNull() ? QDate() : v.toDate(); }

// The statement that writes the header and the amount from the lines stored now.
const QString kGravarCabecalho = QStringLiteral(
    "UPDATE recibo SET codcliente = ?, nfservico = ?, dtrecibo = ?, desconto = ?, obs = ?,"
    " valor = (SELECT COALESCE(SUM(i.total), 0) FROM reciboitens i WHERE i.codrecibo = ?) - CAST(? AS DECIMAL(20,4))"
    " WHERE codrecibo = ?");

// A text without the punctuation of a CPF or CNPJ, in capitals.
QString semPontuacao(const QString& texto) {
    // Letters stay along with digits, so a document number containing letters can still be found:
    // "12.3a/4" becomes "123A4".
    QString r;
    for (const QChar c : texto)
        if (c.isLetterOrNumber()) r += c.toUpper();
    return r;
}

} // namespace

Dinheiro ReciboRepositorio::totalDaLinha(const Dinheiro& qt, const Dinheiro& punit) {
    // Each line is rounded before it is stored, so the receipt adds up rounded amounts: 1.25 at
    // 3.33 is 4.1625 and is kept as 4.16.
    return punit.vezes(qt).arredondar2();
}

std::optional<Recibo> ReciboRepositorio::ler(int codrecibo) const {
    QSqlQuery q = financeiro::executar(
        db_,
        QStringLiteral("SELECT codrecibo, dtrecibo, numped, codcliente, valor, desconto, nfservico, codusuario, usuario,"
                       " obs, dtquitacao, cancelado FROM recibo WHERE codrecibo = ?"),
        {codrecibo});
    // No row means no receipt, which the caller must tell apart from a receipt with empty fields.
    if (!q.next()) return std::nullopt;
    Recibo r;
    r.codrecibo = q.value(0).toInt();
    r.dtrecibo = data(q.value(1));
    r.numped = q.value(2).toLongLong();
    r.codcliente = q.value(3).toInt();
    r.valor = Dinheiro::deBanco(q.value(4));
    r.desconto = Dinheiro::deBanco(q.value(5));
    r.nfservico = q.value(6).toString();
    r.codusuario = q.value(7).toInt();
    r.usuario = q.value(8).toString();
    r.obs = q.value(9).toString();
    r.dtquitacao = data(q.value(10));
    // Only "S" counts as cancelled; NULL or any other text reads as active, the same test
    // travarParaEscrita() makes.
    r.cancelado = q.value(11).toString().trimmed() == QLatin1String("S");
    return r;
}

ClienteRecibo ReciboRepositorio::cliente(int codcli) const {
    QSqlQuery q = financeiro::executar(
        db_, QStringLiteral("SELECT cliente, cidade, cnpj, fantasia FROM cadcliente WHERE codcli = ?"), {codcli});
    ClienteRecibo c;
    // An unknown customer comes back with `existe` not set here and the texts as the struct starts
    // them, not as an error.
    if (!q.next()) return c;
    c.existe = true;
    c.cliente = q.value(0).toString();
    c.cidade = q.value(1).toString();
    c.cnpj = q.value(2).toString();
    c.fantasia = q.value(3).toString();
    return c;
}

Dinheiro ReciboRepositorio::totalItens(int codrecibo) const {
    // The sum of the lines before the discount, so it differs from the stored `valor` by that
    // discount.
    QSqlQuery q = financeiro::executar(
        db_, QStringLiteral("SELECT COALESCE(SUM(total), 0) FROM reciboitens WHERE codrecibo = ?"), {codrecibo});
    return q.next() ? Dinheiro::deBanco(q.value(0)) : Dinheiro();
}

Consulta ReciboRepositorio::itens(int codrecibo) const {
    Consulta c(QStringLiteral("SELECT coditem, descricao, und, qt, punit, total FROM reciboitens"
                              " WHERE codrecibo = ? ORDER BY coditem"));
    // The query has already run when it is returned, so the caller can go straight to reading
    // rows.
    c.bind(codrecibo).exigir();
    return c;
}

QString ReciboRepositorio::travarParaEscrita(int codrecibo) const {
    // The row is locked first: a receipt cancelled meanwhile elsewhere is
    // refused, and the amount is worked out after any line written before.
    QSqlQuery atual = financeiro::executar(
        db_, QStringLiteral("SELECT cancelado FROM recibo WHERE codrecibo = ? FOR UPDATE"), {codrecibo});
    if (!atual.next()) return QStringLiteral("O recibo %1 não existe mais; nada foi gravado.").arg(codrecibo);
    if (atual.value(0).toString().trimmed() == QLatin1String("S"))
        return QStringLiteral("O recibo %1 está cancelado e não pode ser alterado; nada foi gravado.").arg(codrecibo);
    return {};
}

Dinheiro ReciboRepositorio::escreverCabecalho(int codrecibo, const CabecalhoRecibo& c) const {
    // A blank service invoice number is stored as "0".
    const QString nf = c.nfservico.trimmed().isEmpty() ? QStringLiteral("0") : c.nfservico.trimmed();
    // The discount and the receipt number are each bound twice: the discount for its own column
    // and for the subtraction, the number for the sum of the lines and for the row to update. An
    // invalid date is stored as a NULL date. Lines totalling 150.00 with a discount of 10.00 give
    // 140.00.
    financeiro::executar(db_, kGravarCabecalho,
                         {c.codcliente,
                          textoGravavel(nf, QStringLiteral("recibo"), QStringLiteral("nfservico"),
                                        QStringLiteral("NF Serviço"), db_),
                          c.dtrecibo.isValid() ? QVariant(c.dtrecibo) : QVariant(QMetaType(QMetaType::QDate)),
                          c.desconto.paraBanco(),
                          textoGravavel(c.obs, QStringLiteral("recibo"), QStringLiteral("obs"),
                                        QStringLiteral("Observação"), db_),
                          codrecibo, c.desconto.paraBanco(), codrecibo});
    // The amount is read back because the database worked it out; this way the caller shows
    // exactly what was stored.
    QSqlQuery v = financeiro::executar(db_, QStringLiteral("SELECT valor FROM recibo WHERE codrecibo = ?"), {codrecibo});
    return v.next() ? Dinheiro::deBanco(v.value(0)) : Dinheiro();
}

GravacaoRecibo ReciboRepositorio::gravarCabecalho(int codrecibo, const CabecalhoRecibo& cabecalho) const {
    return financeiro::emTransacao(db_, [&] {
        GravacaoRecibo r;
        r.recusa = travarParaEscrita(codrecibo);
        // A refusal is an ordinary return: the transaction ends with nothing written, and
        // `gravado` is not set.
        if (!r.recusa.isEmpty()) return r;
        r.valor = escreverCabecalho(codrecibo, cabecalho);
        r.gravado = true;
        return r;
    });
}

GravacaoRecibo ReciboRepositorio::inserirItem(int codrecibo, const ItemRecibo& item,
                                               const CabecalhoRecibo& cabecalho) const {
    // Both texts are prepared before the transaction opens, so the receipt is not kept locked
    // meanwhile. The description is stored without accents and in capitals, and a blank unit
    // becomes "UN".
    const QString descricao = textoGravavel(RemoverAcentos(item.descricao).toUpper(), QStringLiteral("reciboitens"),
                                            QStringLiteral("descricao"), QStringLiteral("Descrição do Serviço"), db_);
    const QString und = textoGravavel(item.und.trimmed().isEmpty() ? QStringLiteral("UN") : item.und.trimmed(),
                                      QStringLiteral("reciboitens"), QStringLiteral("und"), QStringLiteral("Unidade"),
                                      db_);
    return financeiro::emTransacao(db_, [&] {
        GravacaoRecibo r;
        r.recusa = travarParaEscrita(codrecibo);
        if (!r.recusa.isEmpty()) return r;
        // The line must go in before the header is written, since the header's amount is summed
        // from the stored lines. With 100.00 already there, a new line of 2 at 25.00 and a
        // discount of 10.00, the receipt ends at 140.00.
        financeiro::executar(db_,
                             QStringLiteral("INSERT INTO reciboitens (codrecibo, descricao, und, qt, punit, total,"
                                            " codprod) VALUES (?, ?, ?, ?, ?, ?, 0)"),
                             {codrecibo, descricao, und, item.qt.paraBanco(), item.punit.paraBanco(),
                              totalDaLinha(item.qt, item.punit).paraBanco()});
        r.valor = escreverCabecalho(codrecibo, cabecalho);
        r.gravado = true;
        return r;
    });
}

std::optional<int> ReciboRepositorio::reciboDaParcela(qint64 codrec, const QDate& hoje, int codusuario,
                                                      const QString& usuario) const {
    return financeiro::emTransacao(db_, [&]() -> std::optional<int> {
        // The receivable's row is locked: a second workstation waits here and
        // then finds the receipt the first one linked.
        QSqlQuery r = financeiro::executar(
            db_, QStringLiteral("SELECT codcli, vlliq, CodReciboParcela FROM contasreceber WHERE codrec = ? FOR UPDATE"),
            {codrec});
        // Without the receivable there is nothing to link, so no receipt is created.
        if (!r.next()) return std::nullopt;
        const int codcli = r.value(0).toInt();
        const QVariant vlliq = r.value(1);
        // The link is read as text and reduced to its digits; an empty or NULL link gives 0,
        // meaning no receipt yet.
        const qint64 ligado = SomenteNumeros(r.value(2).toString()).toLongLong();
        int codrecibo = 0;
        if (ligado > 0) {
            // The linked receipt may have been deleted since, so it is looked up; if it is gone,
            // codrecibo stays 0 and a new one is made below.
            QSqlQuery e =
                financeiro::executar(db_, QStringLiteral("SELECT codrecibo FROM recibo WHERE codrecibo = ?"), {ligado});
            if (e.next()) codrecibo = e.value(0).toInt();
        }
        if (codrecibo == 0) {
            // The new receipt takes the receivable's customer and net amount and gets no lines.
            // Saving its header through gravarCabecalho() would therefore replace that amount with
            // the sum of zero lines minus the discount.
            QSqlQuery i = financeiro::executar(
                db_,
                QStringLiteral("INSERT INTO recibo (codcliente, valor, desconto, dtrecibo, codusuario, usuario)"
                               " VALUES (?, ?, NULL, ?, ?, ?)"),
                {codcli, Dinheiro::deBanco(vlliq).paraBanco(), hoje, codusuario,
                 textoGravavel(usuario, QStringLiteral("recibo"), QStringLiteral("usuario"), {}, db_)});
            codrecibo = i.lastInsertId().toInt();
        }
        // Written for a reused receipt too. It shares the transaction with the insert, so a new
        // receipt and its link are stored together or not at all.
        financeiro::executar(db_, QStringLiteral("UPDATE contasreceber SET CodReciboParcela = ? WHERE codrec = ?"),
                             {codrecibo, codrec});
        return codrecibo;
    });
}

std::optional<ReciboParcela> ReciboRepositorio::dadosParcela(qint64 codrec) const {
    QSqlQuery q = financeiro::executar(
        db_,
        QStringLiteral(
            "SELECT rc.codrecibo, rc.dtrecibo, rc.valor, r.vlliq, r.parcela,"
            " COALESCE(NULLIF(TRIM(r.PedidosCR), ''), CAST(r.numped AS CHAR)), m.moeda,"
            " c.cliente, c.fantasia, c.endereco, c.numero, c.bairro, c.cidade, c.uf, c.cnpj, c.cpf"
            " FROM contasreceber r LEFT JOIN recibo rc ON rc.codrecibo = r.CodReciboParcela"
            " LEFT JOIN cadmoeda m ON m.codmoeda = r.moeda"
            " LEFT JOIN cadcliente c ON c.codcli = r.codcli WHERE r.codrec = ?"),
        {codrec});
    // The other tables are left joined, so only a missing receivable ends here. One without a
    // receipt comes back with codrecibo 0 and an invalid receipt date.
    if (!q.next()) return std::nullopt;
    ReciboParcela p;
    p.codrecibo = q.value(0).toInt();
    p.dtrecibo = data(q.value(1));
    p.valorRecibo = Dinheiro::deBanco(q.value(2));
    p.vlliq = Dinheiro::deBanco(q.value(3));
    p.parcela = q.value(4).toString().trimmed();
    p.pedidos = q.value(5).toString();
    p.moeda = q.value(6).toString();
    p.cliente = q.value(7).toString();
    p.fantasia = q.value(8).toString();
    p.endereco = q.value(9).toString();
    p.numero = q.value(10).toString();
    p.bairro = q.value(11).toString();
    p.cidade = q.value(12).toString();
    p.uf = q.value(13).toString();
    const QString cnpj = q.value(14).toString().trimmed();
    // A punctuated CNPJ has 18 characters (14 digits and 4 signs); anything shorter is taken as
    // not filled in, and the CPF is used in its place.
    p.documento = cnpj.size() < 18 ? q.value(15).toString().trimmed() : cnpj;
    return p;
}

Consulta ReciboRepositorio::procurarClientes(const QString& texto, FiltroCliente filtro) const {
    QString sql = QStringLiteral("SELECT codcli, cliente, fantasia, cidade, bairro, uf FROM cadcliente");
    QString padrao;
    QString ordem = QStringLiteral("cliente");
    switch (filtro) {
    case FiltroCliente::Cliente:
        sql += QStringLiteral(" WHERE cliente LIKE ?");
        padrao = texto;
        break;
    case FiltroCliente::Fantasia:
        sql += QStringLiteral(" WHERE fantasia LIKE ?");
        padrao = texto;
        ordem = QStringLiteral("fantasia");
        break;
    case FiltroCliente::Cpf:
    case FiltroCliente::Cnpj: {
        const QString coluna = filtro == FiltroCliente::Cpf ? QStringLiteral("cpf") : QStringLiteral("cnpj");
        // The stored number is stripped of dots, hyphens, slashes and spaces and put in capitals,
        // to match what semPontuacao() does to the typed text. COALESCE keeps customers without a
        // document in the list when nothing was typed.
        sql += QStringLiteral(" WHERE UPPER(REPLACE(REPLACE(REPLACE(REPLACE(COALESCE(%1, ''), '.', ''), '-', ''),"
                              " '/', ''), ' ', '')) LIKE ?")
                   .arg(coluna);
        // "12.345" is searched as "12345". Typing only "./-" leaves an empty pattern that would
        // match everybody, hence the extra condition below; its placeholder stays in the
        // statement, so the bind at the end still fits.
        padrao = semPontuacao(texto);
        // Typed text with nothing of a document in it finds nobody.
        if (padrao.isEmpty() && !texto.trimmed().isEmpty()) sql += QStringLiteral(" AND 1 = 0");
        break;
    }
    }
    // codcli settles equal names, so repeated searches list them in the same order.
    sql += QStringLiteral(" ORDER BY ") + ordem + QStringLiteral(", codcli");
    Consulta c(sql);
    // Every branch above leaves exactly one placeholder, filled here. An empty pattern becomes
    // "%%": the name searches then list every customer whose column is not NULL.
    c.bind(QStringLiteral("%") + escaparLike(padrao) + QStringLiteral("%")).exigir();
    return c;
}

} // namespace telvara::receber
