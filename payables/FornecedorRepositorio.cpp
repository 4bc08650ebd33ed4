/*
 * Builds and runs the SQL of the supplier register without keeping state between calls: each
 * method composes its statement, binds the values and returns an executed query or plain results.
 * Documents are compared with their masks removed on both sides, in C++ for the value given and in
 * SQL for the column, so the two have to agree. One list of referring tables serves both to tell
 * why a supplier stays and to guard its deletion. A customer made from a supplier takes its number
 * from the customer repository.
 */
#include "payables/FornecedorRepositorio.h"

#include "core/Auxiliares.h"
#include "core/TextoGravavel.h"

namespace telvara::pagar {

namespace {

// The columns of the list, those of the spreadsheet included.
const char* const kColunasLista =
    "codfornec, fornecedor, fantasia, endereco, numero, bairro, cidade, uf, cep, cgc, ie, cpf, tel1, tel2, tel3,"
    " contato, telcontato";

// The column name is joined into the SQL as text, so it comes only from this fixed set; the return
// after the switch covers a value outside the enum.
QString colunaDoFiltro(FiltroFornecedor f) {
    switch (f) {
    case FiltroFornecedor::Fantasia: return QStringLiteral("fantasia");
    case FiltroFornecedor::RazaoSocial: return QStringLiteral("fornecedor");
    case FiltroFornecedor::Cnpj: return QStringLiteral("cgc");
    case FiltroFornecedor::Cpf: return QStringLiteral("cpf");
    }
    return QStringLiteral("fantasia");
}

// A document column without its mask, for comparing with documentoComparavel().
QString semMascara(const QString& coluna) {
    // COALESCE turns a null document into empty text, which cannot equal a number with digits. A
    // mask that used another character would need its own REPLACE here.
    return QStringLiteral("UPPER(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(COALESCE(%1, ''), '.', ''), '/', ''),"
                          " '-', ''), ' ', ''), '_', ''))")
        .arg(coluna);
}

// Tells a document from an empty mask: "__.___.___/____-__" has no digit and counts as not filled
// in.
bool temDigitos(const QString& t) {
    for (const QChar c : t)
        if (c.isDigit()) return true;
    return false;
}

// The tables that keep a supplier's code, with what they hold in words.
struct Referencia {
    const char* tabela;
    const char* coluna;
    const char* descricao;
};
// Read by referencias() and by excluir(), so a table added here is at once reported and guarded.
// The names are fixed text because SQL identifiers cannot be bound as values.
const Referencia kReferencias[] = {
    {"contaspagar", "codfornec", "contas a pagar"},
    {"pedidocompra", "CodFornec", "pedidos de compra"},
    {"cadprod", "codfornec", "produtos"},
    {"nfentradas", "codfornec", "notas de entrada"},
    {"cadmoeda", "codfornec", "formas de pagamento"},
    {"financeiroaux", "codfornec", "baixas de contas a pagar"},
    {"portador", "CodFornec", "movimentos de portador"},
    {"cadmovimento", "CodFornec", "movimentos do caixa"},
};

} // namespace

// Rows already saved hold positions in this list, so a new type belongs at the end; inserting or
// reordering would change what those rows mean.
const QStringList& tiposDeBairro() {
    static const QStringList t = {
        QStringLiteral("BAIRRO"),      QStringLiteral("BOSQUE"),      QStringLiteral("CHÁCARA"),
        QStringLiteral("CONJUNTO"),    QStringLiteral("DESMEMBRAMENTO"), QStringLiteral("DISTIRITO"),
        QStringLiteral("FAVELA"),      QStringLiteral("FAZENDA"),     QStringLiteral("GLEBA"),
        QStringLiteral("HORTO"),       QStringLiteral("JARDIM"),      QStringLiteral("LOTEAMENTO"),
        QStringLiteral("NÚCLEO"),      QStringLiteral("PARQUE"),      QStringLiteral("RESIDENCIAL"),
        QStringLiteral("SÍTIO"),       QStringLiteral("TROPICAL"),    QStringLiteral("VILA"),
        QStringLiteral("ZONA")};
    return t;
}

QString documentoComparavel(const QString& documento) {
    QString r;
    for (const QChar c : documento)
        if (c.isLetterOrNumber()) r += c.toUpper();
    return r;
}

QString cepDoRegistro(const QString& cep) {
    QString digitos;
    for (const QChar c : cep)
        if (c.isDigit()) digitos += c;
    // For example "01310-100" has the eight digits 01310100 and becomes "01.310-100", while
    // "1310-100" has seven and is returned untouched.
    if (digitos.size() != 8) return cep;
    return digitos.left(2) + QLatin1Char('.') + digitos.mid(2, 3) + QLatin1Char('-') + digitos.mid(5);
}

QList<QPair<QString, QVariant>> FornecedorRepositorio::valoresDaEmpresa(const EmpresaConsultada& e) {
    QList<QPair<QString, QVariant>> v{
        {QStringLiteral("fornecedor"), e.razaoSocial}, {QStringLiteral("fantasia"), e.fantasia},
        {QStringLiteral("endereco"), e.endereco},      {QStringLiteral("numero"), e.numero},
        {QStringLiteral("complemento"), e.complemento}, {QStringLiteral("bairro"), e.bairro},
        {QStringLiteral("cidade"), e.cidade},          {QStringLiteral("uf"), e.uf},
        {QStringLiteral("cep"), e.cep.isEmpty() ? QVariant() : QVariant(cepDoRegistro(e.cep))},
    };
    // Without a match the pair is left out altogether, so whoever applies the list gets no zero or
    // null for the municipality.
    if (const auto m = municipioPorNome(e.cidade, e.uf)) v.append({QStringLiteral("codmunicipio"), m->id});
    return v;
}

// Can be run again at no cost to the data: a repaired row no longer meets either condition.
void FornecedorRepositorio::normalizarTipos() {
    executarSql(QStringLiteral(
        "UPDATE cadfornec SET TipoLogradouro = '35' WHERE TipoLogradouro IS NULL OR TipoLogradouro = 'AVENIDA'"));
    executarSql(
        QStringLiteral("UPDATE cadfornec SET TipoBairro = '1' WHERE TipoBairro IS NULL OR TipoBairro = 'BAIRRO'"));
}

Consulta FornecedorRepositorio::listar(FiltroFornecedor filtro, const QString& texto) {
    const QString coluna = colunaDoFiltro(filtro);
    // The chosen column both filters and orders; codfornec breaks ties, so suppliers with equal
    // names keep a steady order.
    Consulta q(QStringLiteral("SELECT %1 FROM cadfornec WHERE %2 LIKE ? ORDER BY %2, codfornec")
                   .arg(QLatin1String(kColunasLista), coluna));
    // Escaping comes before the wildcard is added, so only the final % acts as one. An empty text
    // leaves just %, which matches each supplier whose column is not null.
    q.bind(escaparLike(texto) + QLatin1Char('%'));
    q.exigir();
    return q;
}

bool FornecedorRepositorio::documentoDuplicado(const QString& coluna, const QString& documento,
                                               std::optional<int> proprio) {
    // The name goes into the SQL as text, so anything but the two known columns is refused before
    // a statement is built.
    if (coluna != QLatin1String("cgc") && coluna != QLatin1String("cpf"))
        throw ErroBanco::doPrograma(QStringLiteral("Coluna de documento desconhecida: ") + coluna);
    const QString numero = documentoComparavel(documento);
    // Without this test, suppliers with blank documents would count as duplicates of one another.
    if (!temDigitos(numero)) return false;
    QString sql = QStringLiteral("SELECT COUNT(*) FROM cadfornec WHERE ") + semMascara(coluna) + QStringLiteral(" = ?");
    QVariantList valores{numero};
    // Leaving out the supplier's own code keeps a saved record from being found as its own
    // duplicate.
    if (proprio) {
        sql += QStringLiteral(" AND codfornec <> ?");
        valores << *proprio;
    }
    return valorUnico(sql, valores).toInt() > 0;
}

QList<QPair<int, QString>> FornecedorRepositorio::tiposLogradouro() {
    Consulta q(QStringLiteral("SELECT CodLogradouro, Logradouro FROM TipoLogradouro ORDER BY Logradouro, CodLogradouro"));
    q.exigir();
    QList<QPair<int, QString>> r;
    while (q.proximo()) r.append({q.valor(0).toInt(), q.valor(1).toString()});
    return r;
}

Consulta FornecedorRepositorio::procurarMunicipios(const QString& texto) {
    const QString busca = texto.trimmed();
    Consulta q(QStringLiteral("SELECT id, iduf, nome, uf, codpais, pais, cepmu FROM u_nfe_municipios"
                              " WHERE nome LIKE ? ORDER BY nome, id"));
    // LIKE with a null is never true, so blank text gives an executed query with no rows; a bare %
    // would list the whole table.
    q.bind(busca.isEmpty() ? QVariant() : QVariant(escaparLike(busca) + QLatin1Char('%')));
    q.exigir();
    return q;
}

std::optional<Municipio> FornecedorRepositorio::municipioPorNome(const QString& cidade, const QString& uf) {
    // Accents, case and repeated spaces are levelled on both sides, so "São  Paulo" and "SAO
    // PAULO" meet as "SAO PAULO".
    const QString procurado = SemAcentos(cidade.simplified()).toUpper();
    if (procurado.isEmpty()) return std::nullopt;
    // Compared here without accents, whatever the column's collation does.
    Consulta nomes(QStringLiteral("SELECT id, nome FROM u_nfe_municipios WHERE uf = ? ORDER BY id"));
    nomes.bind(uf.trimmed().toUpper()).exigir();
    // The lowest id wins when two names come out equal; the full record is then read by that code.
    while (nomes.proximo())
        if (SemAcentos(nomes.valor(1).toString().simplified()).toUpper() == procurado)
            return ClienteRepositorio::municipioPorCodigo(nomes.valor(0).toString());
    return std::nullopt;
}

QStringList FornecedorRepositorio::referencias(int codfornec) {
    QStringList r;
    for (const Referencia& ref : kReferencias) {
        const QString sql = QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2 = ?)")
                                .arg(QLatin1String(ref.tabela), QLatin1String(ref.coluna));
        if (valorUnico(sql, {codfornec}).toInt() > 0) r << QString::fromUtf8(ref.descricao);
    }
    return r;
}

bool FornecedorRepositorio::excluir(int codfornec) {
    QString sql = QStringLiteral("DELETE FROM cadfornec WHERE codfornec = ?");
    QVariantList valores{codfornec};
    // Each table adds one condition and one bound code, after the supplier's own, so text and
    // values must grow together. With the check inside the DELETE, a reference saved after
    // referencias() was read still keeps the supplier.
    for (const Referencia& ref : kReferencias) {
        sql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 WHERE %2 = ?)")
                   .arg(QLatin1String(ref.tabela), QLatin1String(ref.coluna));
        valores << codfornec;
    }
    // False also covers a code that no supplier has.
    return executarSql(sql, valores).linhasAfetadas() > 0;
}

ClienteCriado FornecedorRepositorio::transformarEmCliente(const FornecedorParaCliente& f) {
    // The customer is looked for by the CNPJ, or by the CPF when there is no CNPJ.
    QString coluna = QStringLiteral("cnpj");
    QString documento = documentoComparavel(f.cgc);
    // A CNPJ field holding only mask characters counts as missing and gives way to the CPF.
    if (!temDigitos(documento)) {
        coluna = QStringLiteral("cpf");
        documento = documentoComparavel(f.cpf);
    }
    if (!temDigitos(documento)) return {ResultadoCliente::SemDocumento, 0};

    // The cut comes before textoGravavel(), which receives the target table and column; -1 means
    // no cut, and only numero has a limit, eight characters.
    auto gravavel = [](const QString& texto, const char* col, int tamanho = -1) {
        const QString t = tamanho >= 0 ? texto.left(tamanho) : texto;
        return textoGravavel(t, QStringLiteral("cadcliente"), QLatin1String(col));
    };
    // Sixteen values in the order of the INSERT's columns from cliente onwards; codcli is put in
    // front of them when the number is known.
    const QVariantList valores{
        gravavel(SemAcentos(f.fornecedor), "cliente"),
        gravavel(SemAcentos(f.fantasia), "fantasia"),
        gravavel(SemAcentos(f.endereco), "endereco"),
        gravavel(SemAcentos(f.numero), "numero", 8),
        gravavel(SemAcentos(f.bairro), "bairro"),
        gravavel(SemAcentos(f.cidade), "cidade"),
        gravavel(SemAcentos(f.uf), "uf"),
        gravavel(f.cep, "cep"),
        gravavel(f.cpf, "cpf"),
        gravavel(f.cgc, "cnpj"),
        gravavel(f.ie, "ie"),
        gravavel(f.tel1, "tel1"),
        gravavel(f.tel2, "tel2"),
        gravavel(f.tel3, "tel3"),
        gravavel(SemAcentos(f.contato), "contato"),
        f.codmunicipio,
    };
    // Seventeen marks fill the columns and the eighteenth, in the guard, takes the stripped
    // document. Selecting from DUAL lets an INSERT of constants carry a WHERE.
    const QString sql =
        QStringLiteral("INSERT INTO cadcliente (codcli, cliente, fantasia, endereco, numero, bairro, cidade, uf, cep,"
                       " cpf, cnpj, ie, tel1, tel2, tel3, contato, codmunicipio)"
                       " SELECT ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? FROM DUAL"
                       " WHERE NOT EXISTS (SELECT 1 FROM cadcliente WHERE ") +
        semMascara(coluna) + QStringLiteral(" = ?)");
    bool existe = false;
    // The numbering hands the code to the callback, which inserts with it. No affected row means
    // the guard found a customer; the flag is set anew at each run, so it tells the outcome of the
    // last one.
    const int codcli = ClienteRepositorio::inserirComNumeracao([&](int codigo) {
        QVariantList v{codigo};
        v << valores << documento;
        existe = executarSql(sql, v).linhasAfetadas() == 0;
    });
    if (existe) return {ResultadoCliente::ClienteExiste, 0};
    return {ResultadoCliente::Criado, codcli};
}

} // namespace telvara::pagar
