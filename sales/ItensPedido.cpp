/*
 * Prices the lines of an order or quote and writes them to pedidoitens, keeping stock, the linked
 * call part and the order's totals in step. Amounts are whole numbers of 1/10000, multiplied in
 * 128 bits and then rounded. gravar and excluir check and ask the user first, then open one
 * transaction that locks the order, writes the line, moves stock unless the order's kind is O, and
 * ends by summing the totals. A Recusa thrown inside leaves the transaction before the user is
 * told. Questions go through perguntar_ and notices through avisar_.
 */
#include "sales/ItensPedido.h"

#include "financeiro/ExecucaoSql.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <limits>

namespace telvara::vendas {

namespace {

// The product of two amounts can pass 64 bits: 1000000,00 x 1000000,00 is 10^10 x 10^10 = 10^20
// units, while qint64 ends near 9,2 x 10^18. __extension__ keeps pedantic builds from complaining
// about the non-standard type.
__extension__ typedef __int128 Largo;

constexpr qint64 Escala = Dinheiro::Escala;

// The range is checked before the cast, so a result that does not fit throws instead of wrapping
// round to a wrong amount.
qint64 paraInt64(Largo v) {
    if (v > std::numeric_limits<qint64>::max() || v < std::numeric_limits<qint64>::min())
        throw ErroDinheiro("valor fora do alcance");
    return static_cast<qint64>(v);
}

// num / den to the nearest whole number, halves to even.
qint64 dividirPar(Largo num, Largo den) {
    if (den == 0) throw ErroDinheiro("divisão por zero");
    // The rounding below compares the remainder with den, so den has to be positive; flipping both
    // signs leaves the quotient unchanged.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    Largo q = num / den;
    Largo r = num % den;
    // C++ division cuts toward zero. Moving to the floor makes the remainder run from 0 to den - 1
    // for negative amounts too, so one rounding test serves both signs: -5 / 2 gives q = -2, r =
    // -1, which becomes q = -3, r = 1.
    if (r < 0) { // floor
        q -= 1;
        r += den;
    }
    const Largo dobro = 2 * r;
    // Doubling the remainder avoids a fraction when comparing with one half. On an exact half,
    // only an odd q moves up: 5 / 2 stays at 2, 7 / 2 goes from 3 to 4, and -5 / 2 goes from -3 to
    // -2.
    if (dobro > den || (dobro == den && (q & 1) != 0)) q += 1;
    return paraInt64(q);
}

// num / den to the nearest whole number, halves away from zero (the
// server's ROUND on DECIMAL).
qint64 dividirAfastado(Largo num, Largo den) {
    if (den == 0) throw ErroDinheiro("divisão por zero");
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const bool neg = num < 0;
    // Rounds the magnitude and puts the sign back afterwards, which is what sends halves away from
    // zero: 5 / 2 gives 3 and -5 / 2 gives -3.
    const Largo a = neg ? -num : num;
    Largo q = a / den;
    if (2 * (a % den) >= den) q += 1;
    return paraInt64(neg ? -q : q);
}

Largo potencia10(int n) {
    Largo p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// Percentage (a - b) x 100 / a in 1/10000, rounded to `casas` places half
// away from zero; 0 when a is 0 (no price, no percentage).
Dinheiro percentualSobre(Dinheiro a, Dinheiro b, int casas) {
    if (a.ehZero()) return {};
    // casas must lie between 0 and 4: beyond that, Escala / fator below is a whole division that
    // yields 0.
    const Largo fator = potencia10(casas);
    // Scaling by fator before the division makes the quotient a count of the last wanted place.
    // With a = 10,00, b = 7,00 and two places: 30000 x 100 x 100 / 100000 = 3000 hundredths, which
    // the next line turns into 300000 units, or 30,00%.
    const qint64 emCasas = dividirAfastado(Largo(a.unidades() - b.unidades()) * 100 * fator, a.unidades());
    return Dinheiro::deUnidades(paraInt64(Largo(emCasas) * (Escala / fator)));
}

// pct / 100 x base, in 1/10000, halves to even.
Dinheiro percentualDe(Dinheiro pct, Dinheiro base) {
    // Both factors carry the scale, so one Escala is divided out together with the 100: 5% of
    // 10,00 is 50000 x 100000 / 1000000 = 5000 units, or 0,50.
    return Dinheiro::deUnidades(dividirPar(Largo(pct.unidades()) * base.unidades(), Largo(100) * Escala));
}

// Keeps a database null apart from a stored 0, a difference custoUnitario depends on.
std::optional<Dinheiro> opcional(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    return Dinheiro::deBanco(v);
}

Dinheiro din(const QVariant& v) { return Dinheiro::deBanco(v); }

// A null column reads as empty text and so counts as no.
bool letraS(const QVariant& v) { return v.toString().trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0; }

// A refusal found inside the transaction: rolled back, then told.
struct Recusa {
    SituacaoItem situacao;
    QString mensagem;
};

const QString TEXTO_SEM_CLIENTE = QStringLiteral("Não foi localizado o cliente");
const QString TEXTO_SEM_PEDIDO = QStringLiteral("Por favor, clicar em novo para poder prosseguir");
const QString TEXTO_ITEM_LANCADO = QStringLiteral("Item já lançado");
const QString TEXTO_SEM_PRODUTO = QStringLiteral("Produto não encontrado.");
const QString TEXTO_QUANTIDADE = QStringLiteral("Informe uma quantidade maior que zero.");
const QString TEXTO_PRECO_NEGATIVO = QStringLiteral("O valor unitário não pode ser negativo.");
const QString TEXTO_ITEM_SUMIU = QStringLiteral("Este item não está mais no pedido.");
const QString TEXTO_SEM_ITENS = QStringLiteral("Não itens a ser excluído");
const QString TEXTO_EXCLUIR_ITEM = QStringLiteral("Deseja excluir esse item?");

} // namespace

// ---- Pricing ----

std::optional<Dinheiro> valorDoCampo(const QString& texto) {
    const QString t = texto.trimmed();
    const qsizetype virgula = t.indexOf(QLatin1Char(','));
    // Text with up to four places, or without a comma, needs no rounding here and goes straight to
    // deTexto.
    if (virgula < 0 || t.size() - virgula - 1 <= Dinheiro::Casas) return Dinheiro::deTexto(t);
    // More than four places: the first four, then the rest decides.
    const QString resto = t.mid(virgula + 1 + Dinheiro::Casas);
    // The digits past the fourth place never reach deTexto, so they are checked here; otherwise
    // "1,2345x" would be accepted.
    static const QRegularExpression soDigitos(QStringLiteral("^[0-9]+$"));
    if (!soDigitos.match(resto).hasMatch()) return std::nullopt;
    const std::optional<Dinheiro> base = Dinheiro::deTexto(t.left(virgula + 1 + Dinheiro::Casas));
    if (!base) return std::nullopt;
    // The sign is taken from the text because the first four places may be zero and lose it:
    // "-0,00006" has base 0 and must still become -0,0001.
    const bool negativo = t.startsWith(QLatin1Char('-'));
    const qint64 u = base->unidades();
    const qint64 magnitude = negativo ? -u : u;
    // resto against one half: "5" followed by zeros only is exactly half.
    bool acima = false, metade = false;
    if (resto.at(0) > QLatin1Char('5')) acima = true;
    else if (resto.at(0) == QLatin1Char('5')) {
        bool zeros = true;
        for (qsizetype i = 1; i < resto.size(); ++i)
            if (resto.at(i) != QLatin1Char('0')) zeros = false;
        if (zeros) metade = true;
        else acima = true;
    }
    qint64 m = magnitude;
    // Rounding works on the magnitude, halves to even: "1,23455" has 12345 and an exact half, so
    // it becomes 1,2346; "1,23445" stays at 1,2344, while "1,234451" is above half and becomes
    // 1,2345.
    if (acima || (metade && (m & 1) != 0)) m += 1;
    return Dinheiro::deUnidades(negativo ? -m : m);
}

Dinheiro multiplicarPar(Dinheiro x, Dinheiro y) {
    // The product carries the scale twice, so one Escala is divided out: 1,5 x 2,25 is 15000 x
    // 22500 / 10000 = 33750 units, or 3,375.
    return Dinheiro::deUnidades(dividirPar(Largo(x.unidades()) * y.unidades(), Escala));
}

Dinheiro CalculaSubTotal(Dinheiro quantidade, Dinheiro unitario) { return multiplicarPar(quantidade, unitario); }

// Text that is not a number counts as 0, so a half-typed field gives a subtotal of 0 rather than
// an error.
Dinheiro CalculaSubTotal(const QString& quantidade, const QString& unitario) {
    return CalculaSubTotal(valorDoCampo(quantidade).value_or(Dinheiro{}), valorDoCampo(unitario).value_or(Dinheiro{}));
}

// The subtotal is computed from the unit price already rounded to four places, so quantity times
// the returned price agrees with it. With 10% off 50,00: 900000 x 500000 / 1000000 = 450000 units,
// or 45,00; a quantity of 2 gives 90,00.
PrecoCalculado CalculaPrecoComDesconto(Dinheiro quantidade, Dinheiro percDesconto, Dinheiro precoLista) {
    // (100% - discount) of the list price: (1000000 - d) / 100 x p / 10000.
    const qint64 u =
        dividirPar(Largo(100 * Escala - percDesconto.unidades()) * precoLista.unidades(), Largo(100) * Escala);
    const Dinheiro unitario = Dinheiro::deUnidades(u);
    return {unitario, CalculaSubTotal(quantidade, unitario)};
}

PrecoCalculado CalculaPrecoComDesconto(const QString& quantidade, const QString& percDesconto, Dinheiro precoLista) {
    return CalculaPrecoComDesconto(valorDoCampo(quantidade).value_or(Dinheiro{}),
                                   valorDoCampo(percDesconto).value_or(Dinheiro{}), precoLista);
}

// ---- Sale-price check ----

Dinheiro custoUnitario(const ProdutoVenda& p) {
    // Starts from pcusto and adds the charges that are filled in. percdebicms and percustoop act
    // only as switches: when not null, even if 0, their money amounts are added as they stand.
    Dinheiro c = p.pcusto;
    if (p.percdebicms) c += p.vldebicms;
    if (p.percustoop) c += p.vlcustooperacional;
    // These are true percentages, taken of prconcorrente and not of the cost: with pcusto 10,00,
    // prconcorrente 20,00 and only iss filled in at 5, the cost is 11,00.
    for (const std::optional<Dinheiro>* pct :
         {&p.iss, &p.perinss, &p.percsll, &p.perirpj, &p.percofins, &p.percdebpiscofins})
        if (*pct) c += percentualDe(**pct, p.prconcorrente);
    return c;
}

// Computes profit twice: against the cost with its charges, and against the bare pcusto (the
// "real" pair). Percentages are over the sale price, not the cost. At a price of 20,00 with custo
// 15,00 and pcusto 12,00, the results are 5,00 and 25%, then 8,00 and 40%. A price of 0 gives
// percentages of 0.
LucroItem calcularLucro(const ProdutoVenda& p, Dinheiro unitario, int casas) {
    LucroItem l;
    l.custo = custoUnitario(p);
    l.vllucro = (unitario - l.custo).arredondar(casas);
    l.perlucro = percentualSobre(unitario, l.custo, casas);
    l.vllucroreal = (unitario - p.pcusto).arredondar(casas);
    l.perlucroreal = percentualSobre(unitario, p.pcusto, casas);
    return l;
}

Perguntar perguntarPorMensagens() {
    return [](const QString& texto) { return mensagens().confirmar(texto); };
}

// The two limits are asked about separately, and one "no" refuses the price. With a cost of 10,00
// and a lowest price of 12,00, selling at 11,00 asks once and at 9,00 twice; a price equal to a
// limit passes. A promotion skips both questions.
bool ValidaPrecoVenda(const ProdutoVenda& p, Dinheiro unitario, bool emPromocao, const Perguntar& perguntar) {
    if (emPromocao) return true;
    if (unitario < custoUnitario(p) && !perguntar(TEXTO_ABAIXO_CUSTO)) return false;
    if (unitario < p.vlmenorpreco && !perguntar(TEXTO_ABAIXO_MENOR_PRECO)) return false;
    return true;
}

// ---- Lines ----

ItensPedido::ItensPedido(QSqlDatabase db)
    : db_(std::move(db)),
      perguntar_(perguntarPorMensagens()),
      avisar_([](const QString& texto, Icone icone) { mensagens().atencao(texto, icone); }) {}

// Common way out for refusals: shows the notice, if there is one, and returns 0 as the line
// number.
ResultadoItem ItensPedido::recusar(SituacaoItem s, const QString& mensagem, Icone icone) {
    if (!mensagem.isEmpty()) avisar_(mensagem, icone);
    return {s, 0, mensagem};
}

std::optional<ProdutoVenda> ItensPedido::produto(int codprod) const {
    QSqlQuery q = financeiro::executar(
        db_,
        QStringLiteral("SELECT codprod, descricao, und, TipoFracionamento, punit, vlmenorpreco, qtestoque, revenda,"
                       " percomis, pcusto, prconcorrente, iss, perinss, percsll, perirpj, percofins,"
                       " percdebpiscofins, percustoop, percdebicms, vlcustooperacional, vldebicms"
                       " FROM cadprod WHERE codprod = ?"),
        {codprod});
    if (!q.next()) return std::nullopt;
    // Columns are read by name, so the order of the SELECT may change, but a renamed column must
    // be changed in both places.
    auto v = [&q](const char* c) { return q.value(QString::fromLatin1(c)); };
    ProdutoVenda p;
    p.codprod = v("codprod").toInt();
    p.descricao = v("descricao").toString();
    p.und = v("und").toString();
    p.tipoFracionamento = v("TipoFracionamento").toString();
    p.punit = din(v("punit"));
    p.vlmenorpreco = din(v("vlmenorpreco"));
    p.qtestoque = din(v("qtestoque"));
    p.revenda = letraS(v("revenda"));
    p.percomis = din(v("percomis"));
    p.pcusto = din(v("pcusto"));
    p.prconcorrente = din(v("prconcorrente"));
    // These columns stay optional up to p.percdebicms because custoUnitario tests whether they are
    // filled in, not only their values.
    p.iss = opcional(v("iss"));
    p.perinss = opcional(v("perinss"));
    p.percsll = opcional(v("percsll"));
    p.perirpj = opcional(v("perirpj"));
    p.percofins = opcional(v("percofins"));
    p.percdebpiscofins = opcional(v("percdebpiscofins"));
    p.percustoop = opcional(v("percustoop"));
    p.percdebicms = opcional(v("percdebicms"));
    p.vlcustooperacional = din(v("vlcustooperacional"));
    p.vldebicms = din(v("vldebicms"));
    return p;
}

// BETWEEN includes both limits, and the date is the database server's, not this machine's. One
// matching promotion is enough.
bool ItensPedido::emPromocao(int codprod) const {
    QSqlQuery q = financeiro::executar(
        db_,
        QStringLiteral("SELECT 1 FROM cadpromocaoitens i JOIN cadpromocao p ON p.CodPromocao = i.CodPromocao"
                       " WHERE i.CodProd = ? AND CURDATE() BETWEEN p.DtInicio AND p.DtFim LIMIT 1"),
        {codprod});
    return q.next();
}

std::optional<ParteChamado> ItensPedido::parteChamado(qint64 codItemID) const {
    QSqlQuery q = financeiro::executar(
        db_,
        QStringLiteral("SELECT coditemID, codchamado, codprod, qt, numped, ItemPedido FROM cadchamadoitens"
                       " WHERE coditemID = ?"),
        {codItemID});
    if (!q.next()) return std::nullopt;
    ParteChamado p;
    p.codItemID = q.value(0).toLongLong();
    p.codchamado = q.value(1).toLongLong();
    p.codprod = q.value(2).toInt();
    p.qt = Dinheiro::deBanco(q.value(3));
    p.numped = q.value(4).toLongLong();
    p.itemPedido = q.value(5).toLongLong();
    return p;
}

// Reads the setting from the row with the lowest codfilial; without a row the answer is no.
bool ItensPedido::vendaQtRelativa() const {
    QSqlQuery q = financeiro::executar(
        db_, QStringLiteral("SELECT VendaQtRelativa FROM cadparametos ORDER BY codfilial LIMIT 1"));
    return q.next() && letraS(q.value(0));
}

namespace {

// The order's kind, its row locked until the end of the transaction; the
// refusal when the row is gone.
QString travarPedido(const QSqlDatabase& db, qint64 numped) {
    // gravar and excluir take this lock before any line lock, so two users working on the same
    // order take turns and acquire the locks in the same sequence. The kind is returned trimmed
    // and in capitals because the callers compare it with "O".
    QSqlQuery q = financeiro::executar(
        db, QStringLiteral("SELECT tipopedido FROM pedido WHERE numped = ? FOR UPDATE"), {numped});
    if (!q.next()) throw Recusa{SituacaoItem::SemPedido, TEXTO_SEM_PEDIDO};
    return q.value(0).toString().trimmed().toUpper();
}

// Stock of a resale product moved by `quantidade` (negative lowers it).
void moverEstoque(const QSqlDatabase& db, int codprod, Dinheiro quantidade) {
    if (quantidade.ehZero()) return;
    // COALESCE lets a product without a stock figure start from 0, as null plus a quantity would
    // stay null. The revenda condition makes this a no-op for products not marked S, so callers
    // need not check.
    financeiro::executar(db,
                         QStringLiteral("UPDATE cadprod SET qtestoque = COALESCE(qtestoque, 0) + CAST(? AS DECIMAL(20,4))"
                                        " WHERE codprod = ? AND revenda = 'S'"),
                         {quantidade.paraBanco(), codprod});
}

struct LinhaGravada {
    int codprod = 0;
    Dinheiro quantidadeListada; // qtRelativa when above 0, else qt
};

// Both numbers are in the condition, so a line number belonging to another order is not found.
// nullopt means the line is gone, perhaps deleted since the screen was loaded.
std::optional<LinhaGravada> travarLinha(const QSqlDatabase& db, qint64 numped, qint64 coditem) {
    QSqlQuery q = financeiro::executar(
        db,
        QStringLiteral("SELECT codprod, qt, qtRelativa FROM pedidoitens WHERE coditem = ? AND numped = ? FOR UPDATE"),
        {coditem, numped});
    if (!q.next()) return std::nullopt;
    const Dinheiro qt = Dinheiro::deBanco(q.value(1));
    const Dinheiro rel = Dinheiro::deBanco(q.value(2));
    return LinhaGravada{q.value(0).toInt(), rel > Dinheiro{} ? rel : qt};
}

} // namespace

// Writes a new line, or changes line coditem when it is given. The checks run from cheap to
// costly, and price questions come before the transaction so that no lock is held while the user
// decides. Only Recusa is caught; any other exception goes on to the caller.
ResultadoItem ItensPedido::gravar(const EntradaItem& e) {
    // Checks first: nothing is written for a refused line.
    if (!e.codcli) return recusar(SituacaoItem::SemCliente, TEXTO_SEM_CLIENTE);
    if (!e.pedidoEmEdicao || e.numped <= 0) return recusar(SituacaoItem::SemPedido, TEXTO_SEM_PEDIDO);
    const std::optional<ProdutoVenda> prod = produto(e.codprod);
    if (!prod) return recusar(SituacaoItem::ProdutoInexistente, TEXTO_SEM_PRODUTO);
    if (e.quantidade <= Dinheiro{}) return recusar(SituacaoItem::QuantidadeInvalida, TEXTO_QUANTIDADE);
    // A price of 0 is accepted; only a negative one is refused, under the same status as a bad
    // quantity.
    if (e.unitario.negativo()) return recusar(SituacaoItem::QuantidadeInvalida, TEXTO_PRECO_NEGATIVO);
    const bool alterando = e.coditem.has_value();
    // Spares the user the price questions when the call part is already on an order. It is read
    // without a lock, so the check is repeated inside the transaction.
    if (e.codItemID && !alterando) {
        const std::optional<ParteChamado> parte = parteChamado(*e.codItemID);
        if (!parte) return recusar(SituacaoItem::ItemInexistente, TEXTO_ITEM_SUMIU);
        if (parte->lancada()) return recusar(SituacaoItem::ItemJaLancado, TEXTO_ITEM_LANCADO);
    }
    const bool promocao = emPromocao(e.codprod);
    // No notice here: the user has just answered no to the question.
    if (!ValidaPrecoVenda(*prod, e.unitario, promocao, perguntar_)) return {SituacaoItem::PrecoRecusado, 0, {}};

    const Dinheiro subTotal = CalculaSubTotal(e.quantidade, e.unitario);
    // The unit price as the field shows it, with two places.
    const Dinheiro mostrado = Dinheiro::deUnidades(dividirPar(e.unitario.unidades(), 100) * 100);
    // Multiplies all three factors before the single rounding, so no cents are lost on the way;
    // the divisor removes the percent and two of the three scales. 5% on 2 units at 10,00 is 50000
    // x 100000 x 20000 / 10^10 = 10000 units, or 1,00. It uses the two-place price, while subTotal
    // uses the full one.
    const Dinheiro comissao = prod->percomis > Dinheiro{}
                                  ? Dinheiro::deUnidades(dividirPar(Largo(prod->percomis.unidades()) *
                                                                        mostrado.unidades() * e.quantidade.unidades(),
                                                                    Largo(100) * Escala * Escala))
                                  : Dinheiro{};
    // The profit figures get three places on a changed line and two on a new one.
    const LucroItem lucro = calcularLucro(*prod, e.unitario, alterando ? 3 : 2);
    // The setting is queried last, and only for a new line sold in M2.
    const bool dimensoes = !alterando && prod->und.trimmed().compare(QLatin1String("M2"), Qt::CaseInsensitive) == 0 &&
                           vendaQtRelativa();

    try {
        const qint64 coditem = financeiro::emTransacao(db_, [&]() -> qint64 {
            const QString tipo = travarPedido(db_, e.numped);
            const bool orcamento = tipo == QLatin1String("O");
            // A quote being changed drops out of the search until it is saved;
            // an order marks its earlier lines.
            if (orcamento)
                financeiro::executar(
                    db_, QStringLiteral("UPDATE pedido SET Estatistica = 'N', tipopedido = 'O' WHERE numped = ?"),
                    {e.numped});
            else
                financeiro::executar(db_, QStringLiteral("UPDATE pedidoitens SET Estatistica = 'N' WHERE numped = ?"),
                                     {e.numped});

            qint64 linha = 0;
            if (alterando) {
                const std::optional<LinhaGravada> antiga = travarLinha(db_, e.numped, *e.coditem);
                // Throwing rather than returning matters here: a normal return would let the
                // transaction complete with the marks above already changed.
                if (!antiga) throw Recusa{SituacaoItem::ItemInexistente, TEXTO_ITEM_SUMIU};
                financeiro::executar(
                    db_,
                    QStringLiteral(
                        "UPDATE pedidoitens SET codprod = ?, punit = ?, qt = ?, vlliq = ?, pcusto = ?, ptabela = ?,"
                        " vllucro = ?, perlucro = ?, vllucroreal = ?, perlucroreal = ?, perComissao = ?,"
                        " vlcomissao = ?, codfunc = 0, Estatistica = 'S', xUND = ?"
                        " WHERE coditem = ? AND numped = ?"),
                    {e.codprod, mostrado.paraBanco(), e.quantidade.paraBanco(), subTotal.paraBanco(),
                     prod->pcusto.paraBanco(), prod->punit.paraBanco(), lucro.vllucro.paraBanco(),
                     lucro.perlucro.paraBanco(), lucro.vllucroreal.paraBanco(), lucro.perlucroreal.paraBanco(),
                     prod->percomis.paraBanco(), comissao.paraBanco(), prod->und, *e.coditem, e.numped});
                if (!orcamento) {
                    // Gives back the stored quantity under the old product and then takes the new
                    // one, which also covers a change of product. From a stock of 10, changing a
                    // line from 3 to 5 goes to 13 and then to 8.
                    moverEstoque(db_, antiga->codprod, antiga->quantidadeListada);
                    moverEstoque(db_, e.codprod, -e.quantidade);
                }
                linha = *e.coditem;
            } else {
                if (e.codItemID) {
                    // Repeats the earlier check with the row locked, so two users cannot put the
                    // same call part on two orders. COALESCE makes a null numped count as free.
                    QSqlQuery p = financeiro::executar(
                        db_, QStringLiteral("SELECT COALESCE(numped, 0) FROM cadchamadoitens WHERE coditemID = ? FOR UPDATE"),
                        {*e.codItemID});
                    if (!p.next()) throw Recusa{SituacaoItem::ItemInexistente, TEXTO_ITEM_SUMIU};
                    if (p.value(0).toLongLong() != 0) throw Recusa{SituacaoItem::ItemJaLancado, TEXTO_ITEM_LANCADO};
                }
                // Columns, placeholders and the bound list below must keep the same order. The
                // optional parts that follow use literals only, so they do not shift the bound
                // values.
                QString colunas = QStringLiteral(
                    "numped, codcli, codprod, punit, qt, vldesc, perComissao, vlliq, vlorigin, dtpedido, pcusto,"
                    " ptabela, vllucro, perlucro, vllucroreal, perlucroreal, vlcomissao, codfunc, Estatistica, xUND,"
                    " dtpreventrega, codItemID");
                QString valores = QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?, ?, CURDATE(), ?, ?, ?, ?, ?, ?, ?, 0, 'S', ?,"
                                                 " CURDATE(), ?");
                if (promocao) {
                    colunas += QStringLiteral(", promocao");
                    valores += QStringLiteral(", 'S'");
                }
                if (dimensoes) {
                    colunas += QStringLiteral(", dimensao, qtRelativa, altura, largura, DescCompl, CorImpressao");
                    valores += QStringLiteral(", '0', 0, 0, 0, '', ''");
                }
                QSqlQuery ins = financeiro::executar(
                    db_, QStringLiteral("INSERT INTO pedidoitens (%1) VALUES (%2)").arg(colunas, valores),
                    {e.numped, *e.codcli, e.codprod, mostrado.paraBanco(), e.quantidade.paraBanco(),
                     (prod->punit - mostrado).paraBanco(), prod->percomis.paraBanco(), subTotal.paraBanco(),
                     subTotal.paraBanco(), prod->pcusto.paraBanco(), prod->punit.paraBanco(),
                     lucro.vllucro.paraBanco(), lucro.perlucro.paraBanco(), lucro.vllucroreal.paraBanco(),
                     lucro.perlucroreal.paraBanco(), comissao.paraBanco(), prod->und,
                     e.codItemID.value_or(0)});
                linha = ins.lastInsertId().toLongLong();
                // Without its number the line could be neither linked to the call part nor
                // returned to the caller, so the exception abandons the write.
                if (linha <= 0) throw ErroBanco::doPrograma(QStringLiteral("O número do novo item não foi informado pelo banco de dados."));
                if (e.codItemID)
                    financeiro::executar(
                        db_, QStringLiteral("UPDATE cadchamadoitens SET numped = ?, ItemPedido = ? WHERE coditemID = ?"),
                        {e.numped, linha, *e.codItemID});
                if (!orcamento) moverEstoque(db_, e.codprod, -e.quantidade);
            }
            // Comes last because it sums the stored lines, including the one just written.
            AtualizarTotaisPedido(e.numped, true);
            return linha;
        });
        return {SituacaoItem::Gravado, coditem, {}};
    } catch (const Recusa& r) {
        // Told only here because a message box inside the transaction would keep the order's row
        // locked for as long as it stayed open.
        return recusar(r.situacao, r.mensagem);
    }
}

// Deletes one line after confirmation. The question comes before the transaction so that no lock
// waits on the user; the line is therefore looked up again under lock afterwards, and may turn out
// to be gone.
ResultadoItem ItensPedido::excluir(qint64 numped, qint64 coditem) {
    QSqlQuery n = financeiro::executar(db_, QStringLiteral("SELECT COUNT(*) FROM pedidoitens WHERE numped = ?"), {numped});
    if (!n.next() || n.value(0).toLongLong() == 0)
        return recusar(SituacaoItem::SemItens, TEXTO_SEM_ITENS, Icone::Informacao);
    if (!perguntar_(TEXTO_EXCLUIR_ITEM)) return {SituacaoItem::NaoConfirmado, 0, {}};
    try {
        financeiro::emTransacao(db_, [&] {
            const QString tipo = travarPedido(db_, numped);
            // Product and quantity have to be read before the delete, as the stock return needs
            // them.
            const std::optional<LinhaGravada> linha = travarLinha(db_, numped, coditem);
            if (!linha) throw Recusa{SituacaoItem::ItemInexistente, TEXTO_ITEM_SUMIU};
            if (tipo != QLatin1String("O")) moverEstoque(db_, linha->codprod, linha->quantidadeListada);
            financeiro::executar(db_, QStringLiteral("DELETE FROM pedidoitens WHERE coditem = ? AND numped = ?"),
                                 {coditem, numped});
            // Frees the call part that pointed at this line, so it can be put on an order again;
            // when none did, no row matches.
            financeiro::executar(
                db_, QStringLiteral("UPDATE cadchamadoitens SET numped = 0, ItemPedido = 0 WHERE ItemPedido = ?"),
                {coditem});
            // With false, perlucroreal is left out of the update and keeps its stored value.
            AtualizarTotaisPedido(numped, false);
        });
        return {SituacaoItem::Gravado, coditem, {}};
    } catch (const Recusa& r) {
        return recusar(r.situacao, r.mensagem);
    }
}

void ItensPedido::AtualizarTotaisPedido(qint64 numped, bool comLucroReal) {
    // The sums of the lines; an order without lines gets zeros (its discount
    // stays for the next line). Percentages over a total of 0 are 0.
    const QString liquido =
        QStringLiteral("(CASE WHEN t.numped IS NULL THEN 0 ELSE t.tr - COALESCE(p.vldesconto, 0) END)");
    const QString lucroReal =
        comLucroReal ? QStringLiteral(", p.perlucroreal = CASE WHEN %1 = 0 THEN 0 ELSE (%1 - t.vpcvr) * 100 / %1 END")
                           .arg(liquido)
                     : QString();
    // The LEFT JOIN keeps the order in the update when it has no lines. perlucro is taken over the
    // gross total, PercComiss and perlucroreal over the net: with a total of 150,00 and a net of
    // 140,00, a vpcv of 120,00 gives 20%, a commission of 7,00 gives 5%, and a vpcvr of 105,00
    // gives 25%. numped is bound twice, for the inner sum and the outer row.
    financeiro::executar(
        db_,
        QStringLiteral(
            "UPDATE pedido p LEFT JOIN ("
            "SELECT numped, COALESCE(SUM(vlliq), 0) AS tr, COALESCE(SUM(vlcusto), 0) AS vc,"
            " COALESCE(SUM(vlcomissao), 0) AS vcom, COALESCE(SUM(qt * (punit - vllucro)), 0) AS vpcv,"
            " COALESCE(SUM(pcusto * qt), 0) AS vpcvr"
            " FROM pedidoitens WHERE numped = ? GROUP BY numped) t ON t.numped = p.numped"
            " SET p.vltotal = COALESCE(t.tr, 0),"
            " p.vlliquido = %1,"
            " p.vlorigin = %1,"
            " p.vlcusto = COALESCE(t.vc, 0),"
            " p.vlcomissao = COALESCE(t.vcom, 0),"
            " p.PercComiss = CASE WHEN %1 = 0 THEN 0 ELSE t.vcom * 100 / %1 END,"
            " p.perlucro = CASE WHEN COALESCE(t.tr, 0) = 0 THEN 0 ELSE ROUND((t.tr - t.vpcv) * 100 / t.tr, 3) END,"
            " p.vlpcustovenda = COALESCE(t.vpcv, 0),"
            " p.vlpcustovendareal = COALESCE(t.vpcvr, 0)%2"
            " WHERE p.numped = ?")
            .arg(liquido, lucroReal),
        {numped, numped});
}

} // namespace telvara::vendas
