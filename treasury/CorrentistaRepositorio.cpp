/*
 * Keeps the account holders of cadcorrentista and turns a customer of cadcliente into the same
 * list of column and value pairs that gravar takes. Documents are compared by key, the bare digits
 * and letters, worked out by chaveDocumento for the typed text and by a matching SQL expression
 * for the stored column. A write goes through gravar: column names are checked, documents masked
 * and merged with the stored ones, verificar gives the readable refusal, and one statement then
 * writes and tests again for another holder. gravarCorrentista only prepares the columns and
 * passes them on, and nothing is remembered between calls.
 */
#include "treasury/CorrentistaRepositorio.h"

#include "brasil/Documentos.h"
#include "core/BancoDados.h"
#include "core/TextoGravavel.h"
#include "financeiro/ExecucaoSql.h"

#include <QHash>
#include <QStringList>

namespace telvara::tesouraria {

namespace {

// gravar joins column names into its SQL text, so a name has to be in this list before it gets
// there. codcor is left out, which keeps a holder's code from being rewritten.
const QStringList& colunasGravaveis() {
    static const QStringList c = {
        QStringLiteral("correntista"), QStringLiteral("cpf"),      QStringLiteral("cnpj"),
        QStringLiteral("rg"),          QStringLiteral("endereco"), QStringLiteral("bairro"),
        QStringLiteral("cidade"),      QStringLiteral("uf"),       QStringLiteral("cep"),
        QStringLiteral("tel1"),        QStringLiteral("tel2"),     QStringLiteral("tel3"),
        QStringLiteral("dtcadastro"),  QStringLiteral("codusuario"), QStringLiteral("usuario"),
    };
    return c;
}

// The holder's text columns as the register's fields take them.
int larguraDe(const QString& coluna) {
    // A column without an entry here gets width 0, and dadosDoCliente would then cut its value to
    // nothing, so a column added there needs its width here too.
    static const QHash<QString, int> l = {
        {QStringLiteral("correntista"), 80}, {QStringLiteral("cpf"), 15},    {QStringLiteral("cnpj"), 20},
        {QStringLiteral("rg"), 20},          {QStringLiteral("endereco"), 50}, {QStringLiteral("bairro"), 30},
        {QStringLiteral("cidade"), 30},      {QStringLiteral("uf"), 2},      {QStringLiteral("cep"), 15},
        {QStringLiteral("tel1"), 15},        {QStringLiteral("tel2"), 15},   {QStringLiteral("tel3"), 15},
    };
    return l.value(coluna, 0);
}

QString colunaDe(TipoDocumento tipo) { return tipo == TipoDocumento::Cpf ? QStringLiteral("cpf") : QStringLiteral("cnpj"); }

// The stored document reduced to its key on the server (the same rule as chaveDocumento).
QString chaveNoBanco(const QString& coluna) {
    // COALESCE makes a NULL document compare as an empty one. The column name goes in as text, not
    // as a bound value, so pass fixed names only. A change to the characters kept here has to be
    // made in chaveDocumento as well, or stored and typed documents stop matching.
    return QStringLiteral("REGEXP_REPLACE(UPPER(COALESCE(%1, '')), '[^0-9A-Z]', '')").arg(coluna);
}

} // namespace

QString chaveDocumento(const QString& documento) {
    QString r;
    // The ranges are plain ASCII on purpose of the comparison: accented letters and other scripts'
    // digits are dropped, where QChar's own letter and digit tests would keep them.
    for (const QChar c : documento.toUpper())
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z')) r += c;
    return r;
}

QString documentoComMascara(TipoDocumento tipo, const QString& documento) {
    const QString k = chaveDocumento(documento);
    // The mask is built from the key, so a text that already has one comes out unchanged. For
    // 12345678909 the pieces are 123, 456, 789 and 09, giving 123.456.789-09.
    if (tipo == TipoDocumento::Cpf && k.size() == 11)
        return k.left(3) + u'.' + k.mid(3, 3) + u'.' + k.mid(6, 3) + u'-' + k.mid(9, 2);
    // For 12345678000195 the pieces are 12, 345, 678, 0001 and 95, giving 12.345.678/0001-95.
    if (tipo == TipoDocumento::Cnpj && k.size() == 14)
        return k.left(2) + u'.' + k.mid(2, 3) + u'.' + k.mid(5, 3) + u'/' + k.mid(8, 4) + u'-' + k.mid(12, 2);
    return documento.trimmed();
}

bool documentoValido(TipoDocumento tipo, const QString& documento) {
    return tipo == TipoDocumento::Cpf ? CpfValido(documento) : CnpjValido(documento);
}

QString mensagemDocumentoIncorreto(TipoDocumento tipo) {
    return tipo == TipoDocumento::Cpf ? QStringLiteral("Este CPF está incorreto deseja conserta-lo agora?")
                                      : QStringLiteral("Este CNPJ está incorreto deseja conserta-lo agora?");
}

QString mensagemDocumentoDuplicado(TipoDocumento tipo) {
    return tipo == TipoDocumento::Cpf
               ? QStringLiteral("Este CPF já está presente em um dos correntistas cadastrasdos.")
               : QStringLiteral("Este CNPJ já está presente em um dos correntistas cadastrasdos.");
}

QString mensagemClienteJaCorrentista(TipoDocumento tipo) {
    return tipo == TipoDocumento::Cpf ? QStringLiteral("Este cliente já está cadastrado com este CPF como correntista.")
                                      : QStringLiteral("Este cliente já está cadastrado com este CNPJ como correntista.");
}

Consulta CorrentistaRepositorio::listaPorInicio(const QString& texto) {
    Consulta q(QStringLiteral("SELECT codcor, correntista, cpf, rg, cnpj FROM cadcorrentista "
                              "WHERE correntista LIKE ? ORDER BY correntista, codcor"));
    // The text is escaped before the wildcard is added; the other way round the added % would be
    // escaped too. An empty text leaves just the %, which lists every holder that has a name.
    q.bind(escaparLike(texto) + u'%');
    return q;
}

Consulta CorrentistaRepositorio::listaPorParte(const QString& texto) {
    Consulta q(QStringLiteral("SELECT codcor, correntista, cpf, cnpj FROM cadcorrentista "
                              "WHERE correntista LIKE ? ORDER BY correntista, codcor"));
    q.bind(u'%' + escaparLike(texto) + u'%');
    return q;
}

Consulta CorrentistaRepositorio::listaClientes(const QString& texto) {
    Consulta q(QStringLiteral("SELECT codcli, cliente, cpf, cnpj FROM cadcliente "
                              "WHERE cliente LIKE ? ORDER BY cliente, codcli"));
    q.bind(u'%' + escaparLike(texto) + u'%');
    return q;
}

int CorrentistaRepositorio::donoDoDocumento(TipoDocumento tipo, const QString& documento, int exceto,
                                            const QSqlDatabase& db) {
    const QString chave = chaveDocumento(documento);
    // Without this return an empty key would equal the reduced form of every holder that has no
    // document, and one of them would be reported as the owner.
    if (chave.isEmpty()) return 0;
    // When several holders share the document the lowest code is returned. New holders pass 0 as
    // `exceto`.
    QSqlQuery q = financeiro::executar(db,
                                       QStringLiteral("SELECT codcor FROM cadcorrentista WHERE ") +
                                           chaveNoBanco(colunaDe(tipo)) +
                                           QStringLiteral(" = ? AND codcor <> ? ORDER BY codcor LIMIT 1"),
                                       {chave, exceto});
    return q.next() ? q.value(0).toInt() : 0;
}

ResultadoCorrentista CorrentistaRepositorio::verificar(const QString& cpf, const QString& cnpj, int codcor,
                                                     const QSqlDatabase& db) {
    // Presence is judged by the key, so a box holding only mask characters such as "..-" counts as
    // empty.
    const bool temCpf = !chaveDocumento(cpf).isEmpty();
    const bool temCnpj = !chaveDocumento(cnpj).isEmpty();
    if (!temCpf && !temCnpj)
        return {ResultadoCorrentista::SemDocumento, codcor, QStringLiteral("Informe o CPF ou o CNPJ do correntista.")};
    // The CPF is tried first, so its message is the one shown when both documents fail.
    for (const auto& [tipo, doc, tem] : {std::tuple{TipoDocumento::Cpf, cpf, temCpf},
                                         std::tuple{TipoDocumento::Cnpj, cnpj, temCnpj}}) {
        if (!tem) continue;
        // The form of the document is checked before the database is asked, so an invalid one
        // costs no query and is never reported as a duplicate.
        if (!documentoValido(tipo, doc))
            return {ResultadoCorrentista::DocumentoInvalido, codcor,
                    tipo == TipoDocumento::Cpf ? QStringLiteral("O CPF informado é inválido.")
                                               : QStringLiteral("O CNPJ informado é inválido.")};
        if (donoDoDocumento(tipo, doc, codcor, db) != 0)
            return {ResultadoCorrentista::Duplicado, codcor, mensagemDocumentoDuplicado(tipo)};
    }
    // Feito here means only that the checks passed; nothing has been written, and codcor is the
    // one received.
    return {ResultadoCorrentista::Feito, codcor, {}};
}

ResultadoCorrentista CorrentistaRepositorio::gravar(int codcor, const ValoresCorrentista& valores,
                                                  const QSqlDatabase& db) {
    QString cpf, cnpj;
    ValoresCorrentista v;
    // The pair is taken by value because valor is rewritten below, and the caller's list must stay
    // as it was.
    for (auto [coluna, valor] : valores) {
        if (!colunasGravaveis().contains(coluna))
            throw ErroBanco::doPrograma(QStringLiteral("Coluna desconhecida: ") + coluna);
        // The mask goes on before textoGravavel, which this way receives the document in the form
        // meant for the column.
        if (coluna == QLatin1String("cpf")) valor = documentoComMascara(TipoDocumento::Cpf, valor.toString());
        if (coluna == QLatin1String("cnpj")) valor = documentoComMascara(TipoDocumento::Cnpj, valor.toString());
        // Only text takes this path; dates and numbers such as dtcadastro and codusuario keep
        // their own type for the binding.
        if (valor.typeId() == QMetaType::QString)
            valor = textoGravavel(valor.toString(), QStringLiteral("cadcorrentista"), coluna, {}, db);
        v.append({coluna, valor});
    }
    // The documents the row will hold: those given, else those stored.
    if (codcor > 0) {
        // An edit may give neither document. Saving only a new phone would otherwise reach
        // verificar with both empty and be refused as SemDocumento.
        QSqlQuery q = financeiro::executar(db, QStringLiteral("SELECT cpf, cnpj FROM cadcorrentista WHERE codcor = ?"),
                                           {codcor});
        if (q.next()) {
            cpf = q.value(0).toString();
            cnpj = q.value(1).toString();
        }
    }
    // A given value replaces the stored one even when it is empty, so clearing the CPF passes
    // while the row keeps a CNPJ, and clearing both is refused.
    for (const auto& [coluna, valor] : v) {
        if (coluna == QLatin1String("cpf")) cpf = valor.toString();
        if (coluna == QLatin1String("cnpj")) cnpj = valor.toString();
    }
    ResultadoCorrentista r = verificar(cpf, cnpj, codcor, db);
    if (r.situacao != ResultadoCorrentista::Feito) return r;

    // No other holder with either document, checked by the writing statement
    // itself; the unique keys on the documents' digits refuse what slips by.
    const QString livre = QStringLiteral(" NOT EXISTS (SELECT 1 FROM cadcorrentista o WHERE o.codcor <> ? AND ((? <> '' AND ") +
                          chaveNoBanco(QStringLiteral("o.cpf")) + QStringLiteral(" = ?) OR (? <> '' AND ") +
                          chaveNoBanco(QStringLiteral("o.cnpj")) + QStringLiteral(" = ?)))");
    // The keys come from the merged documents, so a stored document that this call does not touch
    // is tested again too.
    const QString kCpf = chaveDocumento(cpf), kCnpj = chaveDocumento(cnpj);
    QStringList cols;
    QVariantList vals;
    // Names and values are split in the same order, since the placeholders are matched by
    // position.
    for (const auto& par : v) {
        cols << par.first;
        vals << par.second;
    }
    QString sql;
    // INSERT ... VALUES cannot carry a WHERE, so the new row is written as a SELECT from DUAL:
    // when the condition fails it selects no row and none is inserted.
    if (codcor <= 0) {
        QStringList marcas;
        for (qsizetype i = 0; i < cols.size(); ++i) marcas << QStringLiteral("?");
        sql = QStringLiteral("INSERT INTO cadcorrentista (") + cols.join(QStringLiteral(", ")) +
              QStringLiteral(") SELECT ") + marcas.join(QStringLiteral(", ")) + QStringLiteral(" FROM DUAL WHERE") + livre;
    } else {
        QStringList sets;
        for (const QString& c : cols) sets << c + QStringLiteral(" = ?");
        sql = QStringLiteral("UPDATE cadcorrentista SET ") + sets.join(QStringLiteral(", ")) +
              QStringLiteral(" WHERE codcor = ? AND") + livre;
        // The row's code comes after the SET values and before those of the condition, as the
        // placeholders stand in the text.
        vals << codcor;
    }
    // Five values for the five placeholders of `livre`: the code to leave out, then each key
    // twice, once for the "not empty" test and once for the comparison. The first test switches
    // its half off when the key is empty, so holders without a CPF do not clash with one another.
    vals << (codcor > 0 ? codcor : 0) << kCpf << kCpf << kCnpj << kCnpj;
    int afetadas = 0;
    QVariant novo;
    try {
        // Both results are assigned inside the lambda, so if it runs again they are those of the
        // last run.
        financeiro::repetirSeImpasse([&] {
            QSqlQuery q = financeiro::executar(db, sql, vals);
            afetadas = q.numRowsAffected();
            novo = q.lastInsertId();
        });
    } catch (const ErroBanco& e) {
        // A duplicate key is treated as a write that touched no row, so it ends in the same
        // explanation below; other database errors go on to the caller.
        if (!e.chaveDuplicada()) throw;
        afetadas = 0;
    }
    if (afetadas < 1) {
        // Another holder got a document meanwhile, or nothing changed.
        const ResultadoCorrentista depois = verificar(cpf, cnpj, codcor, db);
        if (depois.situacao != ResultadoCorrentista::Feito) return depois;
        // A new holder must produce a row, so none written is a refusal even when the second check
        // finds no owner to name.
        if (codcor <= 0) return {ResultadoCorrentista::Duplicado, 0, QStringLiteral("O correntista não foi gravado.")};
        // For an edit zero is no failure: MySQL by default does not count a row whose values were
        // already the same.
        return {ResultadoCorrentista::Feito, codcor, {}};
    }
    // The generated id matters only for an INSERT; an edit answers with the code it was given.
    return {ResultadoCorrentista::Feito, codcor > 0 ? codcor : novo.toInt(), {}};
}

QString CorrentistaRepositorio::recusaDoCliente(int codcli) {
    Consulta q(QStringLiteral("SELECT cpf, cnpj FROM cadcliente WHERE codcli = ?"));
    q.bind(codcli).exigir();
    if (!q.proximo()) return {};
    // The length is taken with any mask characters included: a filler such as "00000" is not
    // compared, "000000" is. The CPF goes first, so its message wins when both documents belong to
    // holders.
    for (const auto& [tipo, doc] : {std::pair{TipoDocumento::Cpf, q.valor(0).toString()},
                                    std::pair{TipoDocumento::Cnpj, q.valor(1).toString()}})
        if (doc.trimmed().size() > 5 && donoDoDocumento(tipo, doc) != 0) return mensagemClienteJaCorrentista(tipo);
    return {};
}

ValoresCorrentista CorrentistaRepositorio::dadosDoCliente(int codcli) {
    Consulta q(QStringLiteral("SELECT cliente, cpf, cnpj, rg, endereco, numero, bairro, cidade, uf, cep, tel1, tel2, tel3 "
                              "FROM cadcliente WHERE codcli = ?"));
    q.bind(codcli).exigir();
    if (!q.proximo()) return {};
    const auto texto = [&q](const char* coluna) { return q.valor(QLatin1String(coluna)).toString().trimmed(); };
    QString endereco = texto("endereco");
    // "RUA A" with number "12" becomes "RUA A, 12", because the holder has a single address
    // column.
    if (!texto("numero").isEmpty()) endereco += QStringLiteral(", ") + texto("numero");
    const QList<QPair<QString, QString>> dados = {
        {QStringLiteral("correntista"), texto("cliente").toUpper()},
        {QStringLiteral("cpf"), texto("cpf")},
        {QStringLiteral("cnpj"), texto("cnpj")},
        {QStringLiteral("rg"), texto("rg").toUpper()},
        {QStringLiteral("endereco"), endereco.toUpper()},
        {QStringLiteral("bairro"), texto("bairro").toUpper()},
        {QStringLiteral("cidade"), texto("cidade").toUpper()},
        {QStringLiteral("uf"), texto("uf").toUpper()},
        {QStringLiteral("cep"), texto("cep")},
        {QStringLiteral("tel1"), texto("tel1")},
        {QStringLiteral("tel2"), texto("tel2")},
        {QStringLiteral("tel3"), texto("tel3")},
    };
    ValoresCorrentista r;
    // The cut is made after the upper-casing, which can lengthen a text, and the second trim
    // removes a space the cut may leave at the end. The columns here are all accepted by gravar.
    for (const auto& [coluna, valor] : dados)
        r.append({coluna, valor.left(larguraDe(coluna)).trimmed()});
    return r;
}

std::optional<CorrentistaCheque> CorrentistaRepositorio::porDocumento(bool cnpj, const QString& documento) {
    const int codcor = donoDoDocumento(cnpj ? TipoDocumento::Cnpj : TipoDocumento::Cpf, documento);
    if (codcor <= 0) return std::nullopt;
    Consulta q(QStringLiteral("SELECT codcor, correntista, cpf, cnpj, endereco, bairro, cidade, uf, cep, tel1, tel2,"
                              " dtcadastro, codusuario, usuario FROM cadcorrentista WHERE codcor = ?"));
    q.bind(codcor).exigir();
    // The holder can be deleted between the search for its code and this read, so the row is
    // tested again.
    if (!q.proximo()) return std::nullopt;
    CorrentistaCheque c;
    c.codcor = q.valor(QStringLiteral("codcor")).toInt();
    c.correntista = q.valor(QStringLiteral("correntista")).toString();
    c.cpf = q.valor(QStringLiteral("cpf")).toString();
    c.cnpj = q.valor(QStringLiteral("cnpj")).toString();
    c.endereco = q.valor(QStringLiteral("endereco")).toString();
    c.bairro = q.valor(QStringLiteral("bairro")).toString();
    c.cidade = q.valor(QStringLiteral("cidade")).toString();
    c.uf = q.valor(QStringLiteral("uf")).toString();
    c.cep = q.valor(QStringLiteral("cep")).toString();
    c.tel1 = q.valor(QStringLiteral("tel1")).toString();
    c.tel2 = q.valor(QStringLiteral("tel2")).toString();
    c.dtcadastro = q.valor(QStringLiteral("dtcadastro")).toDate();
    c.codusuario = q.valor(QStringLiteral("codusuario")).toInt();
    c.usuario = q.valor(QStringLiteral("usuario")).toString();
    return c;
}

GravacaoCorrentista CorrentistaRepositorio::gravarCorrentista(const CorrentistaCheque& c) {
    // rg and tel3 are not in this list, so an edit leaves them as the row has them.
    ValoresCorrentista v = {
        {QStringLiteral("correntista"), c.correntista}, {QStringLiteral("endereco"), c.endereco},
        {QStringLiteral("bairro"), c.bairro},           {QStringLiteral("cidade"), c.cidade},
        {QStringLiteral("uf"), c.uf},                   {QStringLiteral("cep"), c.cep},
        {QStringLiteral("tel1"), c.tel1},               {QStringLiteral("tel2"), c.tel2},
    };
    // A document left empty keeps what the row holds.
    if (!c.cpf.trimmed().isEmpty()) v.append({QStringLiteral("cpf"), c.cpf});
    if (!c.cnpj.trimmed().isEmpty()) v.append({QStringLiteral("cnpj"), c.cnpj});
    // Date and user record who registered the holder, so an edit does not send them.
    if (c.codcor <= 0) {
        v.append({QStringLiteral("dtcadastro"), c.dtcadastro});
        v.append({QStringLiteral("codusuario"), c.codusuario});
        v.append({QStringLiteral("usuario"), c.usuario});
    }
    const ResultadoCorrentista r = gravar(c.codcor, v);
    // A refusal answers with code 0 and the message; success gives the code, new or existing, and
    // an empty message.
    if (r.situacao != ResultadoCorrentista::Feito) return {0, r.mensagem};
    return {r.codcor, {}};
}

} // namespace telvara::tesouraria
