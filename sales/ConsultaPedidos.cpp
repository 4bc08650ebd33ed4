#include "sales/ConsultaPedidos.h"

#include "core/Auxiliares.h"
#include "core/BancoDados.h"

namespace telvara::vendas {

const QStringList& itensTipoConsulta() {
    static const QStringList itens{
        QStringLiteral("Interno"),       QStringLiteral("Externo"),        QStringLiteral("Pré-Venda"),
        QStringLiteral("Orçamento"),     QStringLiteral("Transferência"),  QStringLiteral("Todos"),
        QStringLiteral("Força de Venda"), QStringLiteral("Bonificação"),   QStringLiteral("CFE"),
        QStringLiteral("Bloqueado"),     QStringLiteral("Cancelado")};
    return itens;
}

QString legendaTipoConsulta(TipoConsulta t) {
    if (t == TipoConsulta::ForcaDeVenda) return QStringLiteral("Força de Venda - DEMANDER");
    return itensTipoConsulta().at(int(t));
}

QString rotuloTextoConsulta(TextoConsulta t) {
    switch (t) {
    case TextoConsulta::Cliente: return QStringLiteral("DIGITE O NOME DO CLIENTE");
    case TextoConsulta::Pedido: return QStringLiteral("DIGITE O NÚMERO DO PEDIDO");
    case TextoConsulta::Fantasia: return QStringLiteral("DIGITE O NOME FANTASIA");
    }
    return {};
}

QString legendaFaturaConsulta(FaturaConsulta f) {
    switch (f) {
    case FaturaConsulta::Faturados: return QStringLiteral("SOMENTE FATURADOS");
    case FaturaConsulta::NaoFaturados: return QStringLiteral("NÃO FATURADOS");
    case FaturaConsulta::Todos: return QStringLiteral("TODOS");
    }
    return {};
}

namespace {

// The conditions every statement of the search shares, with their values.
struct Condicoes {
    QString where;
    QVariantList valores;
    // The condition on the customers, when the text filters by name, with its value.
    QString clientes;
    QVariantList valoresClientes;
};

Condicoes condicoes(const FiltroConsulta& f) {
    QStringList c;
    QVariantList v;
    QString clientes;
    QVariantList valoresClientes;
    switch (f.tipo) {
    case TipoConsulta::Interno: c << QStringLiteral("p.tipopedido = 'I' AND p.Estatistica = 'S'"); break;
    case TipoConsulta::Externo: c << QStringLiteral("p.tipopedido = 'E' AND p.Estatistica = 'S'"); break;
    case TipoConsulta::PreVenda: c << QStringLiteral("p.tipopedido = 'P' AND p.Estatistica = 'S'"); break;
    case TipoConsulta::Orcamento: c << QStringLiteral("p.tipopedido = 'O' AND p.Estatistica = 'S'"); break;
    case TipoConsulta::Transferencia: c << QStringLiteral("p.tipopedido = 'T' AND p.Estatistica = 'S'"); break;
    case TipoConsulta::Todos: c << QStringLiteral("p.Estatistica = 'S'"); break;
    case TipoConsulta::ForcaDeVenda:
        c << QStringLiteral("(COALESCE(p.NumPedExt + 0, 0) > 0 OR COALESCE(p.IdItemDemander + 0, 0) > 0)"
                            " AND p.Estatistica = 'S'");
        break;
    case TipoConsulta::Bonificacao: c << QStringLiteral("p.tipopedido = 'B' AND p.Estatistica = 'S'"); break;
    case TipoConsulta::Cfe: c << QStringLiteral("p.numpedpdv <> 0 AND p.Estatistica = 'S'"); break;
    case TipoConsulta::Bloqueado: c << QStringLiteral("p.bloqueado = 'S' AND p.Estatistica = 'S'"); break;
    case TipoConsulta::Cancelado: c << QStringLiteral("p.tipopedido = 'C' AND p.dtcancel IS NOT NULL"); break;
    }
    if (f.vendedor) {
        c << QStringLiteral("p.codfunc = ?");
        v << *f.vendedor;
    }
    if (f.fatura == FaturaConsulta::Faturados) c << QStringLiteral("p.dtfatura IS NOT NULL");
    if (f.fatura == FaturaConsulta::NaoFaturados) c << QStringLiteral("p.dtfatura IS NULL");
    // Branches: the one chosen, else those the user may see (none: nothing).
    if (f.filial != 0) {
        c << QStringLiteral("p.codfilial = ?");
        v << f.filial;
    } else if (!f.todasFiliais) {
        if (f.filiaisPermitidas.isEmpty()) {
            c << QStringLiteral("1 = 0");
        } else {
            QStringList marcas;
            for (int cod : f.filiaisPermitidas) {
                marcas << QStringLiteral("?");
                v << cod;
            }
            c << QStringLiteral("p.codfilial IN (%1)").arg(marcas.join(u','));
        }
    }
    switch (f.campoTexto) {
    case TextoConsulta::Cliente:
        if (!f.texto.isEmpty()) {
            clientes = QStringLiteral("cliente LIKE ?");
            valoresClientes << QStringLiteral("%") + escaparLike(f.texto) + QStringLiteral("%");
        }
        break;
    case TextoConsulta::Fantasia:
        // An empty text still leaves out customers without a trade name.
        clientes = QStringLiteral("fantasia LIKE ?");
        valoresClientes << QStringLiteral("%") + escaparLike(f.texto) + QStringLiteral("%");
        break;
    case TextoConsulta::Pedido: {
        // A text without digits gives 0, which is no order's number.
        c << QStringLiteral("p.numped = ?");
        v << SomenteNumeros(f.texto).left(18).toLongLong();
        break;
    }
    }
    const QString coluna = f.data == DataConsulta::Pedido ? QStringLiteral("p.dtpedido") : QStringLiteral("p.dtfatura");
    c << coluna + QStringLiteral(" BETWEEN ? AND ?");
    v << f.de << f.ate;
    return {c.join(QStringLiteral(" AND ")), v, clientes, valoresClientes};
}

} // namespace

namespace {

// FROM and WHERE of the list and of its totals.
QString deOnde(const FiltroConsulta& f, const QString& juntar = {}, bool totais = false) {
    const Condicoes c = condicoes(f);
    // A short text (or none) matches most customers: the page's orders are
    // walked in the period's order and each one's customer tested by its
    // key, so that the first page is found after a few hundred orders
    // instead of after every order of each matching customer. The totals
    // read every order anyway, and the small table below is cheaper then.
    if (!totais && ConsultaPedidos::cortarPorData(f))
        return QStringLiteral(" FROM pedido p STRAIGHT_JOIN cadcliente c ON c.codcli = p.codcli%1 WHERE %2%3")
            .arg(juntar, c.where, c.clientes.isEmpty() ? QString() : QStringLiteral(" AND c.") + c.clientes);
    // Otherwise a name picks the customers first, read once into a small table
    // the orders of the period are matched against (joining each order to
    // the customer table to test its name costs far more); the page's
    // statements then walk each customer's orders of the period by date.
    if (c.clientes.isEmpty())
        return QStringLiteral(" FROM pedido p JOIN cadcliente c ON c.codcli = p.codcli%1 WHERE %2").arg(juntar, c.where);
    const QString clientes =
        QStringLiteral("(SELECT DISTINCT codcli, cliente, fantasia FROM cadcliente WHERE %1) c").arg(c.clientes);
    if (totais) return QStringLiteral(" FROM pedido p JOIN %1 ON c.codcli = p.codcli WHERE %2").arg(clientes, c.where);
    return QStringLiteral(" FROM %1 STRAIGHT_JOIN pedido p ON p.codcli = c.codcli%2 WHERE %3").arg(clientes, juntar, c.where);
}

} // namespace

QString ConsultaPedidos::sqlLista(const FiltroConsulta& f) {
    return QStringLiteral(
               "SELECT p.bloqueado, p.numped, p.dtpedido, p.codcli, c.cliente, c.fantasia,"
               " COALESCE(p.vltotal, 0) - COALESCE(p.vldesconto, 0) AS vlliquido, p.tipopedido, p.dtfatura,"
               " p.faturado, p.vltotal, p.vldesconto, m.moeda") +
           deOnde(f, QStringLiteral(" LEFT JOIN cadmoeda m ON m.codmoeda = p.codmoeda"));
}

namespace {

QString colunaData(const FiltroConsulta& f) {
    return f.data == DataConsulta::Pedido ? QStringLiteral("p.dtpedido") : QStringLiteral("p.dtfatura");
}

bool decrescente(const FiltroConsulta& f) { return f.campoTexto == TextoConsulta::Cliente; }

} // namespace

QString ConsultaPedidos::ordem(const FiltroConsulta& f) {
    return QStringLiteral("%1 %2, c.cliente").arg(colunaData(f), decrescente(f) ? QStringLiteral("DESC") : QStringLiteral("ASC"));
}

QString ConsultaPedidos::sqlCorte(const FiltroConsulta& f) {
    return QStringLiteral("SELECT %1").arg(colunaData(f)) + deOnde(f) +
           QStringLiteral(" ORDER BY %1 %2").arg(colunaData(f), decrescente(f) ? QStringLiteral("DESC") : QStringLiteral("ASC"));
}

QString ConsultaPedidos::condicaoCorte(const FiltroConsulta& f) {
    return colunaData(f) + (decrescente(f) ? QStringLiteral(" >= ?") : QStringLiteral(" <= ?"));
}

bool ConsultaPedidos::cortarPorData(const FiltroConsulta& f) {
    return f.campoTexto != TextoConsulta::Pedido && f.texto.trimmed().size() <= 2;
}

QString ConsultaPedidos::desempate() { return QStringLiteral("p.numped"); }

QString ConsultaPedidos::sqlTotais(const FiltroConsulta& f) {
    return QStringLiteral("SELECT COUNT(*) AS qtde,"
                          " COALESCE(SUM(COALESCE(p.vltotal, 0) - COALESCE(p.vldesconto, 0)), 0) AS valor") +
           deOnde(f, {}, true);
}

QString ConsultaPedidos::sql(const FiltroConsulta& f) {
    return sqlLista(f) + QStringLiteral(" ORDER BY ") + ordem(f) + QStringLiteral(", ") + desempate();
}

QVariantList ConsultaPedidos::valores(const FiltroConsulta& f) {
    const Condicoes c = condicoes(f);
    // In the order of the marks deOnde writes.
    return cortarPorData(f) ? c.valores + c.valoresClientes : c.valoresClientes + c.valores;
}

QVariantList ConsultaPedidos::valoresTotais(const FiltroConsulta& f) {
    const Condicoes c = condicoes(f);
    return c.valoresClientes + c.valores;
}

std::optional<int> vendedorTravado(const QString& usuarioFuncionario) {
    const QString digitos = SomenteNumeros(usuarioFuncionario);
    Consulta q(QStringLiteral("SELECT codfunc FROM cadfunc WHERE codfunc = ? AND recebecomissao = 'S' AND supervisor = 'N'"));
    q.bind(digitos.left(9).toInt()).exigir();
    if (!q.proximo()) return std::nullopt;
    return q.valor(0).toInt();
}

QList<FilialConsulta> filiaisDoUsuario(int codusur) {
    Consulta q(QStringLiteral("SELECT u.codfilial, e.apelido FROM cadusurfilial u JOIN cadempresa e ON e.codempresa = u.codfilial"
                              " WHERE u.codusur = ? ORDER BY e.apelido"));
    q.bind(codusur).exigir();
    QList<FilialConsulta> r;
    while (q.proximo()) r << FilialConsulta{q.valor(0).toInt(), q.valor(1).toString()};
    return r;
}

QList<VendedorConsulta> vendedoresComissionados() {
    Consulta q(QStringLiteral("SELECT codfunc, COALESCE(NULLIF(TRIM(apelido), ''), nome) AS nome2 FROM cadfunc"
                              " WHERE recebecomissao = 'S' ORDER BY nome2"));
    q.exigir();
    QList<VendedorConsulta> r;
    while (q.proximo()) r << VendedorConsulta{q.valor(0).toInt(), q.valor(1).toString()};
    return r;
}

std::optional<VendedorConsulta> vendedor(int codfunc) {
    Consulta q(QStringLiteral("SELECT codfunc, COALESCE(NULLIF(TRIM(apelido), ''), nome) FROM cadfunc WHERE codfunc = ?"));
    q.bind(codfunc).exigir();
    if (!q.proximo()) return std::nullopt;
    return VendedorConsulta{q.valor(0).toInt(), q.valor(1).toString()};
}

} // namespace telvara::vendas
