#include "treasury/LivroCaixaRepositorio.h"

#include "core/Auxiliares.h"
#include "core/BancoDados.h"
#include "financeiro/EstadosReceber.h"
#include "financeiro/ExecucaoSql.h"
#include "financeiro/Historicos.h"
#include "financeiro/ListaNumeros.h"
#include "screens/base/LeituraParalela.h"

#include <QMap>

namespace telvara::tesouraria {

namespace {

const QString kMovido =
    QStringLiteral("Este lançamento foi alterado em outra estação. A lista foi atualizada; confira e tente de novo.");

// The closed entries of a branch whose customer and first form exist, with
// the form they count under (card entries under their first form).
QString origem() {
    return QStringLiteral(" FROM contasreceber r FORCE INDEX (caixa_mensal) JOIN cadcliente c ON c.codcli = r.codcli"
                          " JOIN cadmoeda mo ON mo.codmoeda = r.moedaorig"
                          " LEFT JOIN cadmoeda m ON m.codmoeda = r.moeda"
                          " WHERE r.codfilial = ? AND r.confirmado = 'C' AND (mo.tipo = 'CC' OR m.codmoeda IS NOT NULL)"
                          " AND ") +
           estadosReceber::condicao(EstadoReceber::Fechado, QStringLiteral("r")) + QStringLiteral(" AND ") +
           estadosReceber::condicaoDaCasa(QStringLiteral("r"));
}

const QString kForma = QStringLiteral("IF(mo.tipo = 'CC', mo.moeda, m.moeda)");

QDate primeiroDia(int ano, int mes) { return QDate(ano, mes, 1); }

struct Lancamento {
    qint64 numped = 0;
    QString cliente;
    Dinheiro valor;
    QDate conciliacao;
};

std::optional<Lancamento> fechado(const QSqlDatabase& db, qint64 codrec) {
    QSqlQuery q = financeiro::executar(
        db,
        QStringLiteral("SELECT r.numped, c.cliente, r.vlliq, r.DtConciliacao FROM contasreceber r"
                       " LEFT JOIN cadcliente c ON c.codcli = r.codcli WHERE r.codrec = ? AND ") +
            estadosReceber::condicao(EstadoReceber::Fechado, QStringLiteral("r")) + QStringLiteral(" FOR UPDATE"),
        {codrec});
    if (!q.next()) return std::nullopt;
    return Lancamento{q.value(0).toLongLong(), q.value(1).toString(), Dinheiro::deBanco(q.value(2)),
                      q.value(3).toDate()};
}

QString auditoria(const QString& oque, const QString& login, const Lancamento& l, qint64 codrec) {
    return oque + QStringLiteral(" pelo usuário: ") + login + QStringLiteral(". Esse lançamento pertencia ao cliente ") +
           RemoverAcentos(l.cliente) + QStringLiteral(" e era no valor de ") + textosAuditoria::valor(l.valor) +
           QStringLiteral(" numero do lancamento: ") + QString::number(codrec);
}

} // namespace

ComandoConciliacao LivroCaixaRepositorio::lista(const FiltroLivroCaixa& f, int parte, int partes) {
    ComandoConciliacao c;
    const QDate de = primeiroDia(f.ano, f.mes);
    c.sql = QStringLiteral("SELECT r.DtConciliacao, COALESCE(r.PedidosCR, CAST(r.numped AS CHAR)) AS NUMERO, ") + kForma +
            QStringLiteral(" AS moeda, r.vlliq, c.cliente, r.codrec, r.codcli, c.cnpj, r.numped, r.dtfaturamento,"
                           " WEIGHT_STRING(RTRIM(COALESCE(r.PedidosCR, CAST(r.numped AS CHAR)))) AS ordem_numero,"
                           " WEIGHT_STRING(RTRIM(") +
            kForma + QStringLiteral(")) AS ordem_moeda") + origem() +
            QStringLiteral(" AND r.DtConciliacao >= ? AND r.DtConciliacao < ? AND CRC32(r.codrec) MOD ? = ?");
    c.valores << f.filial << de << de.addMonths(1) << partes << parte;
    const QString t = contendoTexto(f.texto);
    filtrarLista(c, f.campo, f.texto,
                 QStringLiteral("(r.PedidosCR LIKE ? OR r.pedidos LIKE ? OR CAST(r.numped AS CHAR) LIKE ?)"), {t, t, t});
    return c;
}

namespace {

// The previous balance is read in this many date spans at once.
constexpr int kPartesSaldoAnterior = 6;

// The signed sums of the branch's closed entries reconciled in [de, ate)
// (from the first one when `de` is null) whose customer exists, summed by
// current and first form (a few groups) and then kept by the forms' rule.
// With `porForma` a row per group with the name it counts under, otherwise
// one row with the total. Read from the covering index alone, whatever the
// statistics say: the span may hold most of the branch's rows.
LeituraParalela::Pedido somas(int filial, const QDate& de, const QDate& ate, bool porForma) {
    LeituraParalela::Pedido p;
    p.sql = (porForma ? QStringLiteral("SELECT IF(mo.tipo = 'CC', mo.moeda, m.moeda) AS forma, g.total")
                      : QStringLiteral("SELECT COALESCE(SUM(g.total), 0) AS total")) +
            QStringLiteral(" FROM (SELECT r.moeda, r.moedaorig, SUM(r.vlliq) AS total"
                           " FROM contasreceber r FORCE INDEX (caixa_mensal)"
                           " WHERE r.codfilial = ? AND r.confirmado = 'C' AND r.DtConciliacao < ?");
    p.posicionais << filial << ate;
    if (!de.isNull()) {
        p.sql += QStringLiteral(" AND r.DtConciliacao >= ?");
        p.posicionais << de;
    }
    p.sql += QStringLiteral(" AND r.codcli IN (SELECT codcli FROM cadcliente) AND ") +
             estadosReceber::condicao(EstadoReceber::Fechado, QStringLiteral("r")) + QStringLiteral(" AND ") +
             estadosReceber::condicaoDaCasa(QStringLiteral("r")) +
             QStringLiteral(" GROUP BY r.moeda, r.moedaorig) g JOIN cadmoeda mo ON mo.codmoeda = g.moedaorig"
                            " LEFT JOIN cadmoeda m ON m.codmoeda = g.moeda"
                            " WHERE mo.tipo = 'CC' OR m.codmoeda IS NOT NULL");
    return p;
}

// The spans of the previous balance: from the branch's first reconciliation
// date up to the month, cut into parts of about the same length (the first
// one open below, for an entry dated earlier meanwhile). None when nothing
// was closed before the month.
QList<QPair<QDate, QDate>> partesAnteriores(int filial, const QDate& mes) {
    // MIN skips the nulls: no further condition, so that the server answers
    // from the index's first key alone.
    Consulta q(QStringLiteral("SELECT MIN(DtConciliacao) FROM contasreceber WHERE codfilial = ? AND confirmado = 'C'"));
    q.bind(filial).exigir();
    const QDate primeiro = q.proximo() ? q.valor(0).toDate() : QDate();
    QList<QPair<QDate, QDate>> r;
    if (!primeiro.isValid() || primeiro >= mes) return r;
    const qint64 dias = primeiro.daysTo(mes);
    QDate de;
    for (int i = 1; i <= kPartesSaldoAnterior; ++i) {
        const QDate ate = i == kPartesSaldoAnterior ? mes : primeiro.addDays(dias * i / kPartesSaldoAnterior);
        if (!de.isNull() && ate <= de) continue;
        r.append({de, ate});
        de = ate;
    }
    return r;
}

// The list is read in this many parts at once, the month's entries dealt
// among them by a hash of their number (whatever their days).
constexpr int kPartesLista = 6;

// The parts of the list as one, in the order of the number text, then the
// form's name, then the entry (the server's sort keys of its collation in
// the last two fields, which the result leaves out).
LinhasLidas juntarLista(std::vector<LinhasLidas>&& partes) {
    LinhasLidas r;
    if (partes.empty()) return r;
    const auto campos = static_cast<size_t>(partes.front().campos.size());
    const size_t mostrados = campos - 2;
    const int codrec = static_cast<int>(partes.front().campos.indexOf(QStringLiteral("codrec")));
    r.campos = partes.front().campos.mid(0, static_cast<qsizetype>(mostrados));
    r.numerico.assign(partes.front().numerico.begin(), partes.front().numerico.begin() + static_cast<long>(mostrados));
    struct Linha {
        QByteArray numero, moeda;
        qint64 codrec;
        size_t parte, indice;
    };
    std::vector<Linha> linhas;
    for (size_t p = 0; p < partes.size(); ++p)
        for (size_t i = 0; i < static_cast<size_t>(partes[p].linhas); ++i) {
            const QVariant* v = &partes[p].dados[i * campos];
            linhas.push_back({v[mostrados].toByteArray(), v[mostrados + 1].toByteArray(), v[codrec].toLongLong(), p, i});
        }
    std::sort(linhas.begin(), linhas.end(), [](const Linha& a, const Linha& b) {
        if (a.numero != b.numero) return a.numero < b.numero;
        if (a.moeda != b.moeda) return a.moeda < b.moeda;
        return a.codrec < b.codrec;
    });
    r.dados.reserve(linhas.size() * mostrados);
    for (const Linha& l : linhas) {
        QVariant* v = &partes[l.parte].dados[l.indice * campos];
        for (size_t c = 0; c < mostrados; ++c) r.dados.push_back(std::move(v[c]));
    }
    r.linhas = static_cast<int>(linhas.size());
    return r;
}

// The figures from the month's rows by form and the previous balance's parts.
FigurasCaixa figurasLidas(const LinhasLidas& doMes, const std::vector<LinhasLidas>& anteriores) {
    FigurasCaixa f;
    QMap<QString, Dinheiro> porForma;
    const auto campos = static_cast<size_t>(doMes.campos.size());
    for (size_t i = 0; i < static_cast<size_t>(doMes.linhas); ++i) {
        const Dinheiro v = Dinheiro::deBanco(doMes.dados[i * campos + 1]);
        f.totalMes += v;
        porForma[doMes.dados[i * campos].toString()] += v;
    }
    for (const LinhasLidas& a : anteriores)
        if (a.linhas > 0) f.saldoAnterior += Dinheiro::deBanco(a.dados.front());
    f.saldoFinal = f.saldoAnterior + f.totalMes;
    for (auto i = porForma.cbegin(); i != porForma.cend(); ++i)
        if (i.value() != Dinheiro()) f.porForma << TotalForma{i.key(), i.value()};
    return f;
}

// Reads the figures, and the list (in parts) when a filter is given.
CaixaLido ler(int filial, int ano, int mes, const FiltroLivroCaixa* filtro) {
    const QDate de = primeiroDia(ano, mes);
    std::vector<LeituraParalela::Pedido> pedidos;
    if (filtro)
        for (int parte = 0; parte < kPartesLista; ++parte) {
            const ComandoConciliacao c = LivroCaixaRepositorio::lista(*filtro, parte, kPartesLista);
            pedidos.push_back({c.sql, {}, c.valores});
        }
    const size_t partesLista = pedidos.size();
    pedidos.push_back(somas(filial, de, de.addMonths(1), true));
    for (const auto& [inicio, fim] : partesAnteriores(filial, de)) pedidos.push_back(somas(filial, inicio, fim, false));
    std::vector<LinhasLidas> lidas = LeituraParalela::lerTodas(pedidos);
    CaixaLido r;
    const auto doMes = lidas.begin() + static_cast<long>(partesLista);
    if (filtro)
        r.lista = juntarLista(std::vector<LinhasLidas>(std::make_move_iterator(lidas.begin()),
                                                       std::make_move_iterator(doMes)));
    r.figuras = figurasLidas(*doMes, std::vector<LinhasLidas>(std::make_move_iterator(doMes + 1),
                                                              std::make_move_iterator(lidas.end())));
    return r;
}

} // namespace

CaixaLido LivroCaixaRepositorio::carregar(const FiltroLivroCaixa& f) { return ler(f.filial, f.ano, f.mes, &f); }

FigurasCaixa LivroCaixaRepositorio::figuras(int filial, int ano, int mes) {
    return ler(filial, ano, mes, nullptr).figuras;
}

int LivroCaixaRepositorio::normalizarAoAbrir() {
    Consulta q(QStringLiteral("UPDATE contasreceber SET PedidosCR = pedidos WHERE confirmado = 'C' AND ") +
               estadosReceber::condicao(EstadoReceber::Fechado) + QStringLiteral(" AND ") +
               estadosReceber::condicaoDaCasa() +
               QStringLiteral(" AND COALESCE(PedidosCR, '') <> '' AND COALESCE(pedidos, '') <> ''"
                              " AND PedidosCR <> pedidos AND CHAR_LENGTH(pedidos) <= ?"));
    q.bind(limites::PedidosCR).exigir();
    return q.linhasAfetadas();
}

ResultadoConciliacao LivroCaixaRepositorio::estornar(qint64 codrec, const Operador& op) {
    QSqlDatabase db = BancoDados::conexao();
    const bool ok = financeiro::emTransacao(db, [&] {
        const std::optional<Lancamento> l = fechado(db, codrec);
        if (!l) return false;
        financeiro::executar(db,
                             QStringLiteral("UPDATE contasreceber SET acertado = 'Z' WHERE codrec = ? AND ") +
                                 estadosReceber::condicao(EstadoReceber::Fechado),
                             {codrec});
        Historicos(db).auditoria(l->numped, auditoria(QStringLiteral("Lançamento do caixa estornado"), op.login, *l,
                                                      codrec));
        return true;
    });
    if (!ok) return {false, kMovido, 0, 0};
    return {true, {}, 1, 0};
}

ResultadoConciliacao LivroCaixaRepositorio::alterarData(qint64 codrec, const QDate& data, const Operador& op) {
    if (!data.isValid()) return {false, QStringLiteral("Informe uma data válida."), 0, 0};
    QSqlDatabase db = BancoDados::conexao();
    const bool ok = financeiro::emTransacao(db, [&] {
        const std::optional<Lancamento> l = fechado(db, codrec);
        if (!l) return false;
        if (l->conciliacao == data) return true;
        financeiro::executar(db,
                             QStringLiteral("UPDATE contasreceber SET DtConciliacao = ? WHERE codrec = ? AND ") +
                                 estadosReceber::condicao(EstadoReceber::Fechado),
                             {data, codrec});
        Historicos(db).auditoria(
            l->numped, auditoria(QStringLiteral("Data de conciliação alterada de ") +
                                     l->conciliacao.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" para ") +
                                     data.toString(QStringLiteral("dd/MM/yyyy")),
                                 op.login, *l, codrec));
        return true;
    });
    if (!ok) return {false, kMovido, 0, 0};
    return {true, {}, 1, 0};
}

} // namespace telvara::tesouraria
