/*
 * Collects what is needed to print one order into a single DadosPedidoMatricial, using SELECTs
 * only. The company's settings come first, because one of them decides the sorting of the lines;
 * then come the company, the order with its customer, the names behind its codes, the lines and
 * the instalments. Only a missing order gives nullopt, while a missing settings or company row
 * leaves those fields at their defaults. Columns are read by position, so each SELECT list and the
 * code that reads it must change together.
 */
#include "sales/PedidoMatricial.h"

#include "core/BancoDados.h"

namespace telvara::vendas {

namespace {

QDate data(const QVariant& v) { return v.isNull() ? QDate() : v.toDate(); }
QString texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
std::optional<double> numero(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    return v.toDouble();
}
// A name looked up by code: nullopt when no row matches.
std::optional<QString> nomePorCodigo(const QString& sql, const QVariant& codigo) {
    Consulta q(sql);
    q.bind(codigo).exigir();
    // No row gives nullopt, but a row whose name is NULL gives an empty string, so the caller can
    // tell an unknown code from a nameless one.
    if (!q.proximo()) return std::nullopt;
    return texto(q.valor(0));
}

} // namespace

std::optional<DadosPedidoMatricial> carregarPedidoMatricial(qint64 numped, int codEmpresa) {
    DadosPedidoMatricial d;

    Consulta par(QStringLiteral("SELECT PedFabril, QtCopias, CodCliConsumidor, ImprCabecalho, OrdemDescricao"
                                " FROM cadparametos WHERE codfilial = ?"));
    par.bind(codEmpresa).exigir();
    if (par.proximo()) {
        // Trimming matters for OrdemDescricao, which is compared exactly with "N" below: "N "
        // would otherwise sort by description.
        d.PedFabril = texto(par.valor(0)).trimmed();
        d.QtCopias = texto(par.valor(1)).trimmed();
        d.CodCliConsumidor = par.valor(2).toInt();
        d.ImprCabecalho = texto(par.valor(3)).trimmed();
        d.OrdemDescricao = texto(par.valor(4)).trimmed();
    }
    Consulta emp(QStringLiteral("SELECT razaosocial, fantasia, cnpj, ie, endereco, numero, bairro, cidade, uf, cep,"
                                " telefone FROM cadempresa WHERE codempresa = ?"));
    emp.bind(codEmpresa).exigir();
    if (emp.proximo()) {
        EmpresaMatricial& e = d.empresa;
        // The pointers follow the SELECT list, entry i taking column i. A new column needs its
        // place in both lists and a higher loop bound.
        QString* campos[] = {&e.razaosocial, &e.fantasia, &e.cnpj, &e.ie,  &e.endereco, &e.numero,
                             &e.bairro,      &e.cidade,   &e.uf,   &e.cep, &e.telefone};
        for (int i = 0; i < 11; ++i) *campos[i] = texto(emp.valor(i));
    }

    // The LEFT JOIN keeps an order whose customer row is gone; its customer fields then come out
    // empty. p.cliente, the name written on the order, is read separately from c.cliente, the name
    // in the customer table.
    Consulta ped(QStringLiteral(
        "SELECT p.numped, p.dtpedido, p.dtprevisao, p.dtfatura, COALESCE(p.codfunc, 0), p.tipopedido, p.tipovenda,"
        " p.usuariodig, p.obs2, p.ModFrete, p.cliente, COALESCE(p.qtvolume, 0), COALESCE(p.vltotal, 0),"
        " COALESCE(p.vldesconto, 0), COALESCE(p.vlliquido, 0), p.ComandaOtica, p.TpMontagem, p.Odesferico,"
        " p.Odcilindrico, p.Odeixo, p.Oeesferico, p.Oecilindrico, p.Oeeixo, p.Adicao,"
        " COALESCE(p.codcli, 0), c.cliente, c.fantasia, c.endereco, c.numero, c.bairro, c.cidade, c.uf, c.cep,"
        " c.cnpj, c.cpf, c.tel1, c.tel2, c.tel3, c.contato, c.PontoReferencia, c.ie, c.rg,"
        " COALESCE(p.codforma, 0), COALESCE(p.codmoeda, 0), COALESCE(p.CodTab, 0), COALESCE(p.codusur, 0), p.obs1"
        " FROM pedido p LEFT JOIN cadcliente c ON c.codcli = p.codcli WHERE p.numped = ?"));
    ped.bind(numped).exigir();
    // Leaving here drops the settings and company data already read, so the caller gets a complete
    // order or nothing.
    if (!ped.proximo()) return std::nullopt;
    d.numped = ped.valor(0).toLongLong();
    d.dtpedido = data(ped.valor(1));
    d.dtprevisao = data(ped.valor(2));
    d.dtfatura = data(ped.valor(3));
    d.codfunc = ped.valor(4).toInt();
    d.tipopedido = texto(ped.valor(5)).trimmed();
    d.tipovenda = texto(ped.valor(6)).trimmed();
    d.usuariodig = texto(ped.valor(7));
    d.obs2 = texto(ped.valor(8));
    d.ModFrete = texto(ped.valor(9));
    d.nomeNoPedido = texto(ped.valor(10));
    d.qtvolume = ped.valor(11).toInt();
    d.vltotal = Dinheiro::deBanco(ped.valor(12));
    d.vldesconto = Dinheiro::deBanco(ped.valor(13));
    d.vlliquido = Dinheiro::deBanco(ped.valor(14));
    // Worked out from total and discount, independently of the stored vlliquido: a total of 100,00
    // with a discount of 5,00 gives 95,00 whatever that column holds.
    d.vlliquidoLista = d.vltotal - d.vldesconto;
    d.ComandaOtica = texto(ped.valor(15));
    d.TpMontagem = texto(ped.valor(16));
    std::optional<double>* otica[] = {&d.Odesferico, &d.Odcilindrico, &d.Odeixo, &d.Oeesferico,
                                      &d.Oecilindrico, &d.Oeeixo, &d.Adicao};
    // Columns 17 to 23, in the order of the pointers above; a NULL stays nullopt instead of
    // turning into 0.
    for (int i = 0; i < 7; ++i) *otica[i] = numero(ped.valor(17 + i));
    d.codcli = ped.valor(24).toInt();
    QString* cliente[] = {&d.cliente, &d.fantasia, &d.endereco, &d.numero, &d.bairro, &d.cidade,
                          &d.uf,      &d.cep,      &d.cnpj,     &d.cpf,    &d.tel1,   &d.tel2,
                          &d.tel3,    &d.contato,  &d.PontoReferencia, &d.ie, &d.rg};
    // Columns 25 to 41: entry 8, cnpj, takes column 33 and the last, rg, takes 41. A column
    // inserted earlier in the SELECT shifts this base and the fixed positions after it.
    for (int i = 0; i < 17; ++i) *cliente[i] = texto(ped.valor(25 + i));
    const int codforma = ped.valor(42).toInt();
    const int codmoeda = ped.valor(43).toInt();
    const int codtab = ped.valor(44).toInt();
    const int codusur = ped.valor(45).toInt();
    d.obs1 = texto(ped.valor(46));

    // These three stay optional, so a code without a row remains distinguishable; a NULL code
    // arrives as 0 and is looked up like the others.
    d.formaPagamento = nomePorCodigo(QStringLiteral("SELECT descricao FROM cadformapagamento WHERE CodForma = ?"), codforma);
    d.meioPagamento = nomePorCodigo(QStringLiteral("SELECT moeda FROM cadmoeda WHERE codmoeda = ?"), codmoeda);
    d.tabelaPrecos = nomePorCodigo(QStringLiteral("SELECT descricao FROM cadtabprecos WHERE CodTab = ?"), codtab);
    if (d.codfunc != 0)
        d.vendedor = nomePorCodigo(QStringLiteral("SELECT nome FROM cadfunc WHERE codfunc = ?"), d.codfunc).value_or(QString());
    // The user leads to the employee, whose apelido wins unless it is NULL. A user without a
    // matching employee gives no row and so an empty name.
    d.digitador = nomePorCodigo(QStringLiteral("SELECT COALESCE(f.apelido, f.nome) FROM cadusuario u"
                                               " JOIN cadfunc f ON f.codfunc = u.codfunc WHERE u.codusur = ?"),
                                codusur)
                      .value_or(QString());

    const QString ordem = d.OrdemDescricao == QStringLiteral("N") ? QStringLiteral("i.coditem")
                                                                  : QStringLiteral("pr.descricao, i.coditem");
    // The third column is the reference, or QVchassi when Veiculo is neither NULL nor 'N'. The
    // LEFT JOIN keeps a line whose product is gone, with empty texts and a weight of 0.
    Consulta itens(QStringLiteral(
                       "SELECT i.coditem, i.codprod,"
                       " CASE WHEN COALESCE(pr.Veiculo, 'N') = 'N' THEN pr.referencia ELSE pr.QVchassi END,"
                       " pr.descricao, pr.und, pr.ean13, COALESCE(i.qt, 0), COALESCE(i.punit, 0), COALESCE(i.vlliq, 0),"
                       " COALESCE(pr.peso, 0), i.promocao, i.dimensao, i.DescCompl, COALESCE(i.altura, 0),"
                       " COALESCE(i.largura, 0)"
                       " FROM pedidoitens i LEFT JOIN cadprod pr ON pr.codprod = i.codprod WHERE i.numped = ? ORDER BY ") +
                   ordem);
    itens.bind(numped).exigir();
    while (itens.proximo()) {
        ItemMatricial it;
        it.coditem = itens.valor(0).toLongLong();
        it.codprod = itens.valor(1).toLongLong();
        it.referencia = texto(itens.valor(2));
        it.descricao = texto(itens.valor(3));
        it.und = texto(itens.valor(4));
        it.ean13 = texto(itens.valor(5));
        it.qt = Dinheiro::deBanco(itens.valor(6));
        it.punit = Dinheiro::deBanco(itens.valor(7));
        it.vlliq = Dinheiro::deBanco(itens.valor(8));
        it.peso = Dinheiro::deBanco(itens.valor(9));
        it.promocao = texto(itens.valor(10)).trimmed();
        it.dimensao = texto(itens.valor(11));
        it.DescCompl = texto(itens.valor(12));
        it.altura = Dinheiro::deBanco(itens.valor(13));
        it.largura = Dinheiro::deBanco(itens.valor(14));
        d.itens << it;
    }

    Consulta parc(QStringLiteral("SELECT parcela, dtvencimento, COALESCE(valor, 0), entrada FROM cadformapag"
                                 " WHERE numped = ? ORDER BY parcela, codforma"));
    parc.bind(numped).exigir();
    // The values follow the field order of ParcelaMatricial. Only an entrada of "S" counts as
    // true; NULL or another text gives false.
    while (parc.proximo())
        d.parcelas << ParcelaMatricial{parc.valor(0).toInt(), data(parc.valor(1)), Dinheiro::deBanco(parc.valor(2)),
                                       texto(parc.valor(3)).trimmed() == QStringLiteral("S")};
    return d;
}

} // namespace telvara::vendas
