#include "treasury/ControleChequesRepositorio.h"

#include "financeiro/ExecucaoSql.h"
#include "financeiro/Historicos.h"

#include <QStringList>
#include <QVariantList>

namespace telvara::tesouraria {

namespace {

// The payment forms of kind 'CH'.
QVariantList formasCheque() {
    Consulta q(QStringLiteral("SELECT codmoeda FROM cadmoeda WHERE tipo = 'CH' ORDER BY codmoeda"));
    q.exigir();
    QVariantList r;
    while (q.proximo()) r << q.valor(0);
    return r;
}

// The column the search compares, per field.
QString colunaBusca(CampoBuscaCheque c) {
    switch (c) {
    case CampoBuscaCheque::Correntista: return QStringLiteral("cr.correntista");
    case CampoBuscaCheque::Cliente: return QStringLiteral("c.cliente");
    case CampoBuscaCheque::Cpf: return QStringLiteral("c.cpf");
    case CampoBuscaCheque::Cnpj: return QStringLiteral("c.cnpj");
    case CampoBuscaCheque::NumCheque: return QStringLiteral("r.NumCheque");
    case CampoBuscaCheque::Pedido: return QStringLiteral("r.numped");
    case CampoBuscaCheque::Historico: return QStringLiteral("r.historico");
    }
    return QStringLiteral("c.cliente");
}

QString colunaData(DataCheque d) {
    switch (d) {
    case DataCheque::Faturamento: return QStringLiteral("r.dtfaturamento");
    case DataCheque::Vencimento: return QStringLiteral("r.dtvencimento");
    case DataCheque::Quitacao: return QStringLiteral("r.dtquitacao");
    case DataCheque::Todas: break;
    }
    return {};
}

} // namespace

QString ControleChequesRepositorio::rotuloBusca(CampoBuscaCheque campo) {
    switch (campo) {
    case CampoBuscaCheque::Correntista: return QStringLiteral("Digite o nome do Correntista");
    case CampoBuscaCheque::Cliente: return QStringLiteral("Digite o nome do Cliente:");
    case CampoBuscaCheque::Cpf: return QStringLiteral("Digite o CPF do Cliente:");
    case CampoBuscaCheque::Cnpj: return QStringLiteral("Digite o CNPJ do Cliente:");
    case CampoBuscaCheque::NumCheque: return QStringLiteral("Digite o número do Cheque:");
    case CampoBuscaCheque::Pedido: return QStringLiteral("Digite o número do Pedido:");
    case CampoBuscaCheque::Historico: return QStringLiteral("Digite o Histórico:");
    }
    return {};
}

namespace {

// The FROM and WHERE of the list (and of its totals), with their values.
struct CondicaoLista {
    QString deOnde;
    QVariantList valores;
};

// How the receivables are joined to their customers: `direto` reads the
// receivables first, in the order of their own index (the wide lists, where
// nothing narrows the customers); otherwise the server chooses.
enum class Juncao { Livre, Direto };

CondicaoLista condicao(const FiltroCheques& f, Juncao juncao = Juncao::Livre) {
    CondicaoLista c;
    const QString junta = juncao == Juncao::Direto ? QStringLiteral(" STRAIGHT_JOIN ") : QStringLiteral(" JOIN ");
    c.deOnde = QStringLiteral(" FROM contasreceber r") + junta + QStringLiteral("cadcliente c ON c.codcli = r.codcli");
    QStringList onde;
    // The forms of kind 'CH' bound one by one: a list of values lets the
    // server read the index by form, which a subquery does not.
    QStringList marcas;
    for (const QVariant& m : formasCheque()) {
        marcas << QStringLiteral("?");
        c.valores << m;
    }
    onde << (marcas.isEmpty() ? QStringLiteral("1 = 0")
                              : QStringLiteral("r.moedaorig IN (") + marcas.join(QLatin1Char(',')) + QLatin1Char(')'));
    // Searching by holder leaves out the cheques without one.
    if (f.campo == CampoBuscaCheque::Correntista)
        c.deOnde += junta + QStringLiteral("cadcorrentista cr ON cr.codcor = r.codcor");
    // An empty search takes every row whose field is set (what "contains
    // nothing" gives), without a pattern compared on each of them.
    if (f.texto.isEmpty()) {
        onde << colunaBusca(f.campo) + QStringLiteral(" IS NOT NULL");
    } else {
        onde << colunaBusca(f.campo) + QStringLiteral(" LIKE ?");
        c.valores << QStringLiteral("%") + escaparLike(f.texto) + QStringLiteral("%");
    }
    if (f.situacao) {
        onde << QStringLiteral("r.StatusCH = ?");
        c.valores << estadosCheque::codigo(*f.situacao);
    }
    const QString data = colunaData(f.data);
    if (!data.isEmpty()) {
        onde << data + QStringLiteral(" BETWEEN ? AND ?");
        c.valores << f.de << f.ate;
    }
    if (f.quitacao == QuitacaoCheque::Quitados) onde << QStringLiteral("r.dtquitacao IS NOT NULL");
    if (f.quitacao == QuitacaoCheque::NaoQuitados) onde << QStringLiteral("r.dtquitacao IS NULL");
    const bool situacaoDevolvida =
        f.situacao && (*f.situacao == EstadoCheque::CD1 || *f.situacao == EstadoCheque::CD2);
    // Leaving out the returned cheques keeps those without a state.
    if (f.semDevolvidos && !situacaoDevolvida)
        onde << QStringLiteral("(r.StatusCH IS NULL OR r.StatusCH NOT IN ('CD1', 'CD2'))");
    c.deOnde += QStringLiteral(" WHERE ") + onde.join(QStringLiteral(" AND "));
    return c;
}

// The columns a title click may sort by, and what the statement sorts.
QString expressaoOrdem(const QString& campo) {
    static const QList<QPair<QString, QString>> colunas = {
        {QStringLiteral("dtvencimento"), QStringLiteral("r.dtvencimento")},
        {QStringLiteral("cliente"), QStringLiteral("c.cliente")},
        {QStringLiteral("numped"), QStringLiteral("r.numped")},
        {QStringLiteral("parcela"), QStringLiteral("r.parcela")},
        {QStringLiteral("vlliq"), QStringLiteral("r.vlliq")},
        {QStringLiteral("numcheque"), QStringLiteral("r.NumCheque")},
        {QStringLiteral("situacao"), QStringLiteral("situacao")},
        {QStringLiteral("dtfaturamento"), QStringLiteral("r.dtfaturamento")},
        {QStringLiteral("dtquitacao"), QStringLiteral("r.dtquitacao")},
        {QStringLiteral("numbanco"), QStringLiteral("r.NumBanco")},
        {QStringLiteral("cpf"), QStringLiteral("c.cpf")},
        {QStringLiteral("cnpj"), QStringLiteral("c.cnpj")},
    };
    for (const auto& c : colunas)
        if (c.first.compare(campo, Qt::CaseInsensitive) == 0) return c.second;
    return {};
}

} // namespace

bool ControleChequesRepositorio::ordenavel(const QString& campo) { return !expressaoOrdem(campo).isEmpty(); }

Consulta ControleChequesRepositorio::lista(const FiltroCheques& f, int limite) {
    // The state's label, from the same table the rest of the program uses.
    // Written into the statement: they are this program's own constants, and
    // a result column made of bound texts comes back from the prepared
    // statement too narrow for its longest label.
    auto literal = [](const QString& t) { return QLatin1Char('\'') + QString(t).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); };
    QString rotulo = QStringLiteral("CASE UPPER(TRIM(r.StatusCH))");
    for (EstadoCheque e : estadosCheque::todos())
        rotulo += QStringLiteral(" WHEN ") + literal(estadosCheque::codigo(e)) + QStringLiteral(" THEN ") +
                  literal(estadosCheque::rotulo(e));
    rotulo += QStringLiteral(" ELSE ") + literal(estadosCheque::rotulo(EstadoCheque::Nenhum)) + QStringLiteral(" END");

    CondicaoLista c = condicao(f);
    // A wide list in its usual order: the page ends at the due date of its
    // last row, found by the due-date index, so that the server sorts that
    // page and not every cheque.
    const bool amplo = f.texto.isEmpty() && !f.situacao && f.ordem.isEmpty();
    if (limite > 0 && amplo) {
        const CondicaoLista d = condicao(f, Juncao::Direto);
        Consulta corte(QStringLiteral("SELECT r.dtvencimento") + d.deOnde +
                       QStringLiteral(" ORDER BY r.dtvencimento LIMIT 1 OFFSET ?"));
        for (const QVariant& x : d.valores) corte.bind(x);
        corte.bind(limite - 1).exigir();
        if (corte.proximo()) {
            const QVariant ate = corte.valor(0);
            // Rows without a due date come first.
            if (ate.isNull()) {
                c.deOnde += QStringLiteral(" AND r.dtvencimento IS NULL");
            } else {
                c.deOnde += QStringLiteral(" AND (r.dtvencimento IS NULL OR r.dtvencimento <= ?)");
                c.valores << ate;
            }
        }
    }
    QString sql = QStringLiteral(
                      "SELECT r.codrec, r.PedidosCR AS pedidosCR, r.CodChamado, r.dtvencimento, r.QtDevolucao,"
                      " r.dtRecebimento, r.numped, r.parcela, r.vlliq, r.NumCheque AS numcheque,"
                      " r.NumBanco AS numbanco, r.dtfaturamento, r.dtquitacao, r.historico, r.CodDeposito,"
                      " r.CodCustodia, r.StatusCH, r.codcor, ") +
                  rotulo + QStringLiteral(" AS situacao, c.cliente, c.codcli, c.cpf, c.cnpj") + c.deOnde;
    const QString ordem = expressaoOrdem(f.ordem);
    if (!ordem.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + ordem + (f.descendente ? QStringLiteral(" DESC") : QString()) +
               QStringLiteral(", r.codrec");
    else
        sql += QStringLiteral(" ORDER BY r.dtvencimento, c.cliente, r.codrec");
    if (limite > 0) sql += QStringLiteral(" LIMIT ?");
    Consulta q(sql);
    for (const QVariant& x : c.valores) q.bind(x);
    if (limite > 0) q.bind(limite);
    return q;
}

QList<ChequeRelacao> ControleChequesRepositorio::relacao(const FiltroCheques& f) {
    Consulta q = lista(f);
    q.exigir();
    QList<ChequeRelacao> r;
    while (q.proximo()) {
        ChequeRelacao c;
        c.vencimento = q.valor(QStringLiteral("dtvencimento")).toDate();
        c.cliente = q.valor(QStringLiteral("cliente")).toString();
        c.numped = q.valor(QStringLiteral("numped")).toLongLong();
        c.numcheque = q.valor(QStringLiteral("numcheque")).toString();
        c.numbanco = q.valor(QStringLiteral("numbanco")).toString();
        c.situacao = q.valor(QStringLiteral("situacao")).toString();
        c.quitacao = q.valor(QStringLiteral("dtquitacao")).toDate();
        c.valor = Dinheiro::deBanco(q.valor(QStringLiteral("vlliq")));
        r << c;
    }
    return r;
}

TotaisCheques ControleChequesRepositorio::totais(const FiltroCheques& f) {
    // Without a search text every customer counts: the receivables' index
    // holds all the sum needs.
    const CondicaoLista c = condicao(f, f.texto.isEmpty() ? Juncao::Direto : Juncao::Livre);
    Consulta q(QStringLiteral("SELECT COALESCE(SUM(r.vlliq), 0), COUNT(*)") + c.deOnde);
    for (const QVariant& x : c.valores) q.bind(x);
    q.exigir();
    TotaisCheques t;
    if (q.proximo()) {
        t.total = Dinheiro::deBanco(q.valor(0));
        t.quantidade = q.valor(1).toInt();
    }
    return t;
}

Consulta ControleChequesRepositorio::historico(qint64 codrec) {
    Consulta q(QStringLiteral("SELECT codextr, historico, data, hora, valor, codusuario, usuario FROM extratocheque"
                              " WHERE codrec = ? ORDER BY codextr"));
    q.bind(codrec);
    return q;
}

std::optional<QString> ControleChequesRepositorio::nomeCorrentista(int codcor) {
    if (codcor <= 0) return std::nullopt;
    const QVariant v = valorUnico(QStringLiteral("SELECT correntista FROM cadcorrentista WHERE codcor = ?"), {codcor});
    if (v.isNull()) return std::nullopt;
    return v.toString();
}

ResultadoNumero ControleChequesRepositorio::alterarNumero(qint64 codrec, const QString& numero, const Operador& op) {
    if (numero.size() < 3) return {false, QStringLiteral("NÚMERO INCORRETO")};
    QSqlDatabase db = BancoDados::conexao();
    return financeiro::emTransacao(db, [&]() -> ResultadoNumero {
        QSqlQuery q = financeiro::executar(
            db,
            QStringLiteral("SELECT vlliq FROM contasreceber WHERE codrec = ? AND"
                           " moedaorig IN (SELECT codmoeda FROM cadmoeda WHERE tipo = 'CH') FOR UPDATE"),
            {codrec});
        if (!q.next()) return {false, QStringLiteral("Lançamento não encontrado ou não é um cheque.")};
        const Dinheiro valor = Dinheiro::deBanco(q.value(0));
        financeiro::executar(db, QStringLiteral("UPDATE contasreceber SET NumCheque = ? WHERE codrec = ?"),
                             {numero, codrec});
        Historicos(db).extratoCheque(codrec, valor, textosCheque::numeroAlterado(), op);
        return {true, {}};
    });
}

} // namespace telvara::tesouraria
