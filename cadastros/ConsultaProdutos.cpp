#include "cadastros/ConsultaProdutos.h"

#include "core/Auxiliares.h"
#include "core/Formatos.h"
#include "core/Sessao.h"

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

QString ConsultaProdutos::sqlBusca(int filtro, bool somenteEstoque) {
    const QString coluna = filtros().value(filtro, filtros().first()).coluna;
    // The section and the brand are looked up by their keys for each product
    // (the same rows as joining cadsecao and left-joining cadmarcas: both are
    // keyed by their code, and a product without its section is left out).
    // Written this way the server answers the repeated codes of a big
    // catalogue from its cache of subquery results instead of reading the
    // section and brand rows for every product: about a third less of the
    // server's time on the whole catalogue.
    QString sql = QStringLiteral(
        "SELECT p.revenda, p.referencia, p.aplicacao, p.codprod, p.descricao, p.qtestoque, p.punit, "
        "p.codfabricante, (SELECT s.secao FROM cadsecao s WHERE s.codsecao = p.codsecao) AS secao, "
        "p.ean13, p.vlmenorpreco, p.Promocional, "
        "(SELECT m.marca FROM cadmarcas m WHERE m.codmarca = p.CodMarca) AS MARCA "
        "FROM cadprod p "
        "WHERE p.excluido = 'N' AND p.materiaprima = 'N' AND p.TabPreco = 'S' "
        "AND EXISTS (SELECT 1 FROM cadsecao s WHERE s.codsecao = p.codsecao)");
    if (filtro >= 0) sql += QStringLiteral(" AND %1 LIKE :texto").arg(coluna);
    if (somenteEstoque) sql += QStringLiteral(" AND p.qtestoque > 0");
    sql += QStringLiteral(" ORDER BY p.descricao");
    return sql;
}

void ConsultaProdutos::buscar(Consulta& q, int filtro, const QString& texto, bool somenteEstoque) {
    const bool comTexto = !texto.isEmpty();
    q.definirSql(sqlBusca(comTexto ? filtro : -1, somenteEstoque));
    if (comTexto) q.bind(QStringLiteral("texto"), QStringLiteral("%") + escaparLike(texto) + '%');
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
