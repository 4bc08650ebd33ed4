#include "cadastros/ConsultaProdutos.h"

#include "core/Auxiliares.h"
#include "core/Formatos.h"
#include "core/Sessao.h"

#include <algorithm>
#include <vector>

namespace telvara {

const QList<ConsultaProdutos::Filtro>& ConsultaProdutos::filtros() {
    static const QList<Filtro> f = {
        {QStringLiteral("Descrição"), QStringLiteral("Digite a Descrição do Produto desejado:"),
         QStringLiteral("p.descricao"), QStringLiteral("descricao")},
        {QStringLiteral("Cód. Interno"), QStringLiteral("Digite o Código Inteno do Produto desejado:"),
         QStringLiteral("p.codprod"), QStringLiteral("codprod")},
        {QStringLiteral("Cód. Fabricante"),
         QStringLiteral("Digite o Código do Fabricante do Produto desejado:"),
         QStringLiteral("p.codfabricante"), QStringLiteral("codfabricante")},
        {QStringLiteral("Cód. Barras"), QStringLiteral("Digite o Código de Barras do Produto desejado:"),
         QStringLiteral("p.ean13"), QStringLiteral("ean13")},
        {QStringLiteral("Referência"), QStringLiteral("Digite a Referência do Produto desejado:"),
         QStringLiteral("p.referencia"), QStringLiteral("referencia")},
        {QStringLiteral("Aplicação"), QStringLiteral("Digite a Aplicação do Produto desejado:"),
         QStringLiteral("p.aplicacao"), QStringLiteral("aplicacao")},
    };
    return f;
}

namespace {

// The section and the brand are looked up by their keys for each product
// (the same rows as joining cadsecao and left-joining cadmarcas: both are
// keyed by their code, and a product without its section is left out).
// Written this way the server answers the repeated codes of a big catalogue
// from its cache of subquery results instead of reading the section and
// brand rows for every product: about a third less of the server's time on
// the whole catalogue.
const char* const kColunas =
    "SELECT p.revenda, p.referencia, p.aplicacao, p.codprod, p.descricao, p.qtestoque, p.punit, "
    "p.codfabricante, (SELECT s.secao FROM cadsecao s WHERE s.codsecao = p.codsecao) AS secao, "
    "p.ean13, p.vlmenorpreco, p.Promocional, "
    "(SELECT m.marca FROM cadmarcas m WHERE m.codmarca = p.CodMarca) AS MARCA ";

const char* const kCondicoes =
    "WHERE p.excluido = 'N' AND p.materiaprima = 'N' AND p.TabPreco = 'S' "
    "AND EXISTS (SELECT 1 FROM cadsecao s WHERE s.codsecao = p.codsecao)";

QString fim(bool somenteEstoque) {
    QString sql;
    if (somenteEstoque) sql += QStringLiteral(" AND p.qtestoque > 0");
    sql += QStringLiteral(" ORDER BY p.descricao, p.codprod");
    return sql;
}

// Pieces a search reads, and pieces weighed to choose them.
constexpr int kTrigramasUsados = 3;
constexpr int kTrigramasContados = 16;

} // namespace

QString ConsultaProdutos::sqlBusca(int filtro, bool somenteEstoque) {
    const QString coluna = filtros().value(filtro, filtros().first()).coluna;
    QString sql = QLatin1String(kColunas) + QStringLiteral("FROM cadprod p ") + QLatin1String(kCondicoes);
    if (filtro >= 0) sql += QStringLiteral(" AND %1 LIKE :texto").arg(coluna);
    return sql + fim(somenteEstoque);
}

QStringList ConsultaProdutos::trigramas(const QString& texto) {
    // By characters, as the server's SUBSTRING counts them.
    const QList<uint> c = texto.toUcs4();
    QStringList r;
    for (qsizetype i = 0; i + 2 < c.size(); ++i)
        r << QString::fromUcs4(reinterpret_cast<const char32_t*>(c.constData()) + i, 3);
    r.removeDuplicates();
    return r;
}

QStringList ConsultaProdutos::trigramasMaisRaros(const QString& texto) {
    QStringList todos = trigramas(texto);
    if (todos.size() <= kTrigramasUsados) return todos;
    if (todos.size() > kTrigramasContados) {
        // A long text: pieces spread over it.
        QStringList espalhados;
        for (int k = 0; k < kTrigramasContados; ++k)
            espalhados << todos.at(k * (todos.size() - 1) / (kTrigramasContados - 1));
        espalhados.removeDuplicates();
        todos = espalhados;
    }
    // How many products hold each piece, as the server's index estimates
    // it: one EXPLAIN reads each piece's range in the index without reading
    // the rows (counting them cost more than the search itself). Only the
    // choice of pieces depends on it; the products found do not.
    QStringList partes;
    for (int i = 0; i < todos.size(); ++i)
        partes << QStringLiteral("SELECT 1 FROM cadprod_trigrama WHERE trigrama = :g%1").arg(i);
    Consulta q(QStringLiteral("EXPLAIN ") + partes.join(QStringLiteral(" UNION ALL ")));
    for (int i = 0; i < todos.size(); ++i) q.bind(QStringLiteral(":g%1").arg(i), todos[i]);
    q.exigir();
    const int colunaId = q.registro().indexOf(QStringLiteral("id"));
    const int colunaLinhas = q.registro().indexOf(QStringLiteral("rows"));
    std::vector<qint64> estimativa(static_cast<size_t>(todos.size()), -1);
    while (q.proximo()) {
        const int id = q.valor(colunaId).toInt();
        if (id >= 1 && id <= todos.size() && !q.valor(colunaLinhas).isNull())
            estimativa[static_cast<size_t>(id - 1)] = q.valor(colunaLinhas).toLongLong();
    }
    std::vector<std::pair<qint64, int>> contagem;
    for (int i = 0; i < todos.size(); ++i) {
        // A piece the plan does not count (no row at all) is the rarest.
        const qint64 n = estimativa[static_cast<size_t>(i)];
        contagem.emplace_back(n < 0 ? 0 : n, i);
    }
    std::stable_sort(contagem.begin(), contagem.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList r;
    for (int k = 0; k < kTrigramasUsados; ++k) r << todos.at(contagem[static_cast<size_t>(k)].second);
    return r;
}

bool ConsultaProdutos::usaTrigramas(int filtro, const QString& texto) {
    return filtro == 0 && !trigramas(texto).isEmpty();
}

QString ConsultaProdutos::sqlCodigosPorTrigramas(int quantidade) {
    // The products holding every piece: the pieces' ranges read in index
    // order and grouped by product (cheaper than looking each candidate up
    // in the other pieces' ranges). Each piece is tested by itself, in the
    // column's own comparison, so that two typed pieces the column holds as
    // one still count once each.
    QStringList marcas, todas;
    for (int i = 0; i < quantidade; ++i) {
        marcas << QStringLiteral(":g%1").arg(i);
        todas << QStringLiteral("MAX(trigrama = :g%1) = 1").arg(i);
    }
    return QStringLiteral("SELECT codprod FROM cadprod_trigrama WHERE trigrama IN (") + marcas.join(QStringLiteral(", ")) +
           QStringLiteral(") GROUP BY codprod HAVING ") + todas.join(QStringLiteral(" AND "));
}

ConsultaProdutos::Busca ConsultaProdutos::codigosPorDescricao(const QString& texto) {
    Busca b;
    const QStringList pecas = trigramasMaisRaros(texto);
    if (pecas.isEmpty()) return b;
    b.sql = sqlCodigosPorTrigramas(static_cast<int>(pecas.size()));
    for (int i = 0; i < pecas.size(); ++i) b.valores.insert(QStringLiteral(":g%1").arg(i), pecas[i]);
    return b;
}

QString ConsultaProdutos::sqlBuscaPorTrigramas(int quantidade, bool somenteEstoque) {
    // The products holding every piece, then the description's own LIKE on
    // those products.
    return QLatin1String(kColunas) + QStringLiteral("FROM (") + sqlCodigosPorTrigramas(quantidade) +
           QStringLiteral(") ids JOIN cadprod p ON p.codprod = ids.codprod ") + QLatin1String(kCondicoes) +
           QStringLiteral(" AND p.descricao LIKE :texto") + fim(somenteEstoque);
}

ConsultaProdutos::Busca ConsultaProdutos::montarBusca(int filtro, const QString& texto, bool somenteEstoque,
                                                      int limite) {
    Busca b;
    if (texto.isEmpty()) {
        b.sql = sqlBusca(-1, somenteEstoque);
    } else if (usaTrigramas(filtro, texto)) {
        b = codigosPorDescricao(texto);
        b.sql = sqlBuscaPorTrigramas(static_cast<int>(b.valores.size()), somenteEstoque);
    } else {
        b.sql = sqlBusca(filtro, somenteEstoque);
    }
    if (!texto.isEmpty()) b.valores.insert(QStringLiteral(":texto"), QStringLiteral("%") + escaparLike(texto) + '%');
    if (limite > 0) {
        b.sql += QStringLiteral(" LIMIT :limite");
        b.valores.insert(QStringLiteral(":limite"), limite);
    }
    return b;
}

void ConsultaProdutos::buscar(Consulta& q, int filtro, const QString& texto, bool somenteEstoque, int limite) {
    const Busca b = montarBusca(filtro, texto, somenteEstoque, limite);
    q.definirSql(b.sql);
    for (auto it = b.valores.cbegin(); it != b.valores.cend(); ++it) q.bind(it.key(), it.value());
    q.exigir();
}

QString ConsultaProdutos::textoQuantidade(int linhas) { return zerosEsquerda(linhas, 2); }

QString ConsultaProdutos::quantidadeValida(const QString& digitada) {
    const auto n = decomporNumero(digitada, ',', true);
    if (!n || n->negativo) return {};
    QString inteiro = n->inteiro;
    while (inteiro.size() > 1 && inteiro.startsWith('0')) inteiro.remove(0, 1);
    if (inteiro.isEmpty()) inteiro = QStringLiteral("0");
    QString fracao = n->fracao;
    while (fracao.endsWith('0')) fracao.chop(1);
    if (inteiro == QLatin1String("0") && fracao.isEmpty()) return {};
    if (fracao.size() > 4 || inteiro.size() > 11) return {}; // DECIMAL(15,4)
    return fracao.isEmpty() ? inteiro : inteiro + '.' + fracao;
}

void ConsultaProdutos::informarFalta(const QVariant& codprod, const QString& quantidade,
                                     const QVariant& precoUnitario) {
    const Sessao& s = sessao();
    Consulta q(QStringLiteral(
        "INSERT INTO ruptura (CodFilial, CodProd, CodCli, Qt, Data, Hora, CodUsur, Usuario, NumPed, VLUNIT) "
        "VALUES (:filial, :prod, 0, :qt, CURRENT_DATE(), CURRENT_TIME(), :codusur, :usuario, 0, :vlunit)"));
    q.bind(QStringLiteral("filial"), SomenteNumeros(s.EmpresaCodigo).toLongLong());
    q.bind(QStringLiteral("prod"), codprod);
    q.bind(QStringLiteral("qt"), quantidade);
    q.bind(QStringLiteral("codusur"), s.codigoUsuario());
    q.bind(QStringLiteral("usuario"), s.UsuarioLogin);
    q.bind(QStringLiteral("vlunit"), precoUnitario.isNull() ? QVariant(QStringLiteral("0")) : precoUnitario);
    q.exigir();
}

} // namespace telvara
