/*
 * Reads, writes and deletes rows of cadbanco and supplies the choice lists for their fields. Its
 * two rules, a single collecting account and no deletion of an account in use, sit in the WHERE of
 * the writing statement itself; when that statement touches no row, follow-up queries find out why
 * and fill the ResultadoConta. gravar judges the incoming numbancoCob with ehContaCobranca and the
 * stored ones with condicaoCobranca, while the deletion and its explanation share
 * tabelasQueReferem. No state passes between calls; only constant lists built on first use are
 * kept.
 */
#include "receivables/ContaBancariaRepositorio.h"

#include "boleto/LayoutsBoleto.h"
#include "core/BancoDados.h"
#include "core/Sessao.h"
#include "core/TextoGravavel.h"
#include "financeiro/ExecucaoSql.h"

namespace telvara::receber {

namespace {

// The collecting condition on a row of cadbanco, as SQL: the same rule as
// ehContaCobranca (NULL, blank and zeros are no type).
QString condicaoCobranca(const QString& alias) {
    // " 00 " is trimmed to "00" and then to nothing, so it is no type, while "01" leaves "1" and
    // is one. The alias carries its own dot ("o.") or is empty for a query on cadbanco alone.
    return QStringLiteral("TRIM(LEADING '0' FROM TRIM(COALESCE(%1numbancoCob, ''))) <> ''").arg(alias);
}

// Where an account may be pointed to from: the table, its columns and the
// name the user reads.
struct Referencia {
    QString tabela;
    QStringList colunas;
    QString nome;
};

// Read by both excluir and referencias, so a table added here blocks the deletion and is also
// named in the refusal. The table and column names are concatenated into SQL, so they have to stay
// constants of the program.
const QList<Referencia>& tabelasQueReferem() {
    static const QList<Referencia> r = {
        {QStringLiteral("contasreceber"), {QStringLiteral("codbanco"), QStringLiteral("codcaixa")},
         QStringLiteral("contas a receber")},
        {QStringLiteral("contasrecebercanc"), {QStringLiteral("codbanco"), QStringLiteral("codcaixa")},
         QStringLiteral("contas a receber canceladas")},
        {QStringLiteral("contaspagar"), {QStringLiteral("codbanco")}, QStringLiteral("contas a pagar")},
        {QStringLiteral("cadusuario"), {QStringLiteral("codcaixa")}, QStringLiteral("caixa de usuário")},
        {QStringLiteral("movcaixa"), {QStringLiteral("CodBanco")}, QStringLiteral("movimentos de caixa")},
        {QStringLiteral("depositodinheiro"), {QStringLiteral("CodBancoOrig"), QStringLiteral("CodBancoDest")},
         QStringLiteral("depósitos e transferências em dinheiro")},
        {QStringLiteral("depositoitens"), {QStringLiteral("CodCaixa")}, QStringLiteral("depósitos de cheques")},
    };
    return r;
}

// "(a = ? OR b = ?)" for the columns of a reference.
QString condicaoReferencia(const Referencia& r) {
    // Each column brings its own placeholder, so the caller must bind the account's code once per
    // column: contasreceber gives "(codbanco = ? OR codcaixa = ?)" and needs two values.
    QStringList partes;
    for (const QString& c : r.colunas) partes << c + QStringLiteral(" = ?");
    return QLatin1Char('(') + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QString nomeDaConta(int codbanco, const QSqlDatabase& db) {
    // Runs on the connection the caller is using, so the name in a refusal comes from the same
    // view of the data as the code found by contaCobranca.
    QSqlQuery q = financeiro::executar(db, QStringLiteral("SELECT banco FROM cadbanco WHERE codbanco = ?"), {codbanco});
    return q.next() ? q.value(0).toString() : QString();
}

} // namespace

const QList<TipoCobranca>& tiposCobranca() {
    static const QList<TipoCobranca> t = {
        {0, QStringLiteral("NENHUM"), QStringLiteral("cobNenhum")},
        {1, QStringLiteral("BANCO DO BRASIL"), QStringLiteral("cobBancoDoBrasil")},
        {2, QStringLiteral("SANTANDER"), QStringLiteral("cobSantander")},
        {3, QStringLiteral("CAIXA ECONOMICA"), QStringLiteral("cobCaixaEconomica")},
        {4, QStringLiteral("CAIXA SICOB"), QStringLiteral("cobCaixaSicob")},
        {5, QStringLiteral("BRADESCO"), QStringLiteral("cobBradesco")},
        {6, QStringLiteral("ITAU"), QStringLiteral("cobItau")},
        {7, QStringLiteral("BANCO MERCANTIL"), QStringLiteral("cobBancoMercantil")},
        {8, QStringLiteral("SICRED"), QStringLiteral("cobSicred")},
        {9, QStringLiteral("BANCOOB"), QStringLiteral("cobBancoob")},
        {10, QStringLiteral("BANRISUL"), QStringLiteral("cobBanrisul")},
        {11, QStringLiteral("BANESTES"), QStringLiteral("cobBanestes")},
        {12, QStringLiteral("HSBC"), QStringLiteral("cobHSBC")},
        {13, QStringLiteral("BANCO DO NORDESTE"), QStringLiteral("cobBancoDoNordeste")},
        {14, QStringLiteral("BRB"), QStringLiteral("cobBRB")},
        {15, QStringLiteral("BI CBANCO"), QStringLiteral("cobBicBanco")},
        {16, QStringLiteral("BRADESCO SICOOB"), QStringLiteral("cobBradescoSICOOB")},
        {17, QStringLiteral("BANCO SAFRA"), QStringLiteral("cobBancoSafra")},
        {18, QStringLiteral("SAFRA BRADESCO"), QStringLiteral("cobSafraBradesco")},
        {19, QStringLiteral("BANCO CECRED"), QStringLiteral("cobBancoCECRED")},
        {20, QStringLiteral("BANCO DA AMAZONIA,"), QStringLiteral("cobBancoDaAmazonia")},
        {21, QStringLiteral("BANCO DO BRASIL SICOOB"), QStringLiteral("cobBancoDoBrasilSICOOB")},
    };
    return t;
}

const QList<OpcaoTexto>& layoutsBoleto() {
    static const QList<OpcaoTexto> l = [] {
        // The boleto component's list is converted once, on the first call, so the layouts offered
        // here follow the ones it defines without a second list to maintain.
        QList<OpcaoTexto> r;
        for (const boleto::OpcaoLayoutBoleto& o : boleto::layoutsBoleto()) r << OpcaoTexto{o.valor, o.rotulo};
        return r;
    }();
    return l;
}

const QList<OpcaoTexto>& especiesDocumento() {
    static const QList<OpcaoTexto> e = {
        {QStringLiteral("DM"), QStringLiteral("DUPLICATA MERCANTIL (DM)")},
        {QStringLiteral("DS"), QStringLiteral("DUPLICATA DE SERVIÇO (DP)")},
        {QStringLiteral("NP"), QStringLiteral("NOTA PROMISSÓRIA (NP)")},
    };
    return e;
}

// Has to change together with condicaoCobranca: if the two disagreed, a value could count as
// collecting when written but not when another account is checked against it. A blank text has no
// character to test and ends as false.
bool ehContaCobranca(const QVariant& numbancoCob) {
    if (numbancoCob.isNull()) return false;
    const QString t = numbancoCob.toString().trimmed();
    for (const QChar c : t)
        if (c != QLatin1Char('0')) return true;
    return false;
}

// Also the list of names gravar accepts: a column missing here makes it throw, so a new field of
// the register has to be added here first.
const QStringList& ContaBancariaRepositorio::colunas() {
    static const QStringList c = {
        QStringLiteral("banco"), QStringLiteral("caixa"), QStringLiteral("agencia"), QStringLiteral("DigitoAgencia"),
        QStringLiteral("contacorrente"), QStringLiteral("DigConta"), QStringLiteral("numbanco"),
        QStringLiteral("CodBacen"), QStringLiteral("SaldoInicial"), QStringLiteral("Especie"),
        QStringLiteral("numbancoCob"), QStringLiteral("LayoutImpBoleto"), QStringLiteral("Convennio"),
        QStringLiteral("Carteira"), QStringLiteral("NossoNumAtual"), QStringLiteral("TaxaJuros"),
        QStringLiteral("Multa"), QStringLiteral("mensagem01"), QStringLiteral("mensagem02"),
        QStringLiteral("mensagem03"), QStringLiteral("mensagem04"), QStringLiteral("pastaremessa"),
        QStringLiteral("pastaretorno"), QStringLiteral("razao"), QStringLiteral("cnpj"), QStringLiteral("endereco"),
        QStringLiteral("numero"), QStringLiteral("bairro"), QStringLiteral("cidade"), QStringLiteral("uf"),
        QStringLiteral("Cep"), QStringLiteral("Telefone"),
    };
    return c;
}

Consulta ContaBancariaRepositorio::lista(const QString& texto) {
    Consulta q(QStringLiteral("SELECT codbanco, banco, agencia, contacorrente, numbanco, caixa, numbancoCob "
                              "FROM cadbanco WHERE banco LIKE ? ORDER BY codbanco"));
    // The outer percent signs are added after escaparLike has run, so they stay wildcards; an
    // empty search text then matches any name that is not NULL.
    q.bind(QLatin1Char('%') + escaparLike(texto) + QLatin1Char('%'));
    return q;
}

Consulta ContaBancariaRepositorio::bancos() {
    return Consulta(QStringLiteral("SELECT codbanco, banco FROM bancos ORDER BY banco"));
}

QString ContaBancariaRepositorio::razaoSocialEmpresa() {
    // The comparison yields 1 for the session's company and 0 for the others, so DESC puts it
    // first and the code orders the rest: with codes 1, 2, 3 and session company 2 the order is 2,
    // 1, 3, and LIMIT 1 takes 2.
    Consulta q(QStringLiteral("SELECT razaosocial FROM cadempresa ORDER BY codempresa = ? DESC, codempresa LIMIT 1"));
    q.bind(sessao().EmpresaCodigo.toInt()).exigir();
    return q.proximo() ? q.valor(0).toString() : QString();
}

int ContaBancariaRepositorio::contaCobranca(const QSqlDatabase& db) {
    // With an empty alias the condition names the bare column. Should several rows qualify, the
    // lowest code is returned.
    QSqlQuery q = financeiro::executar(db, QStringLiteral("SELECT codbanco FROM cadbanco WHERE ") + condicaoCobranca({}) +
                                               QStringLiteral(" ORDER BY codbanco LIMIT 1"));
    return q.next() ? q.value(0).toInt() : 0;
}

// Collects the columns and values in parallel lists, then inserts when codbanco is zero or
// negative and updates otherwise. The order of `vals` must follow the order of the placeholders in
// the finished SQL, with the guard's value last.
ResultadoConta ContaBancariaRepositorio::gravar(int codbanco, const QList<QPair<QString, QVariant>>& valores,
                                                const QSqlDatabase& db) {
    ResultadoConta r;
    QStringList cols;
    QVariantList vals;
    // Stays false when numbancoCob is not among the given columns, so a write that leaves the type
    // alone carries no guard.
    bool cobranca = false;
    for (const auto& [coluna, valor] : valores) {
        // Column names cannot be bound and go into the SQL as text, so an unknown one stops the
        // write before any statement runs.
        if (!colunas().contains(coluna)) throw ErroBanco::doPrograma(QStringLiteral("Coluna desconhecida: ") + coluna);
        cols << coluna;
        // Only text goes through textoGravavel, which is told the table and column it is meant
        // for; numbers, dates and NULLs of other types are bound as they came.
        vals << (valor.typeId() == QMetaType::QString
                     ? QVariant(textoGravavel(valor.toString(), QStringLiteral("cadbanco"), coluna, {}, db))
                     : valor);
        if (coluna == QLatin1String("numbancoCob")) cobranca = ehContaCobranca(valor);
    }
    // Another account already collecting: the statement writes nothing. On
    // InnoDB two such statements at once may deadlock on the rows the check
    // reads; the victim runs again and then finds the winner's account.
    const QString semOutra = QStringLiteral(" NOT EXISTS (SELECT 1 FROM cadbanco o WHERE o.codbanco <> ? AND ") +
                             condicaoCobranca(QStringLiteral("o.")) + QLatin1Char(')');
    // The whole statement is executed again on a deadlock, and the new id is read inside the
    // repeated part, so it belongs to the attempt that succeeded.
    const auto escrever = [&db](const QString& sql, const QVariantList& valores, QVariant* id = nullptr) {
        return financeiro::repetirSeImpasse([&] {
            QSqlQuery q = financeiro::executar(db, sql, valores);
            if (id) *id = q.lastInsertId();
            return q.numRowsAffected();
        });
    };
    if (codbanco <= 0) {
        QStringList marcas;
        for (qsizetype i = 0; i < cols.size(); ++i) marcas << QStringLiteral("?");
        // A VALUES list cannot carry a condition, hence the SELECT from DUAL: for banco and
        // numbancoCob of a collecting account it reads "INSERT INTO cadbanco (banco, numbancoCob)
        // SELECT ?, ? FROM DUAL WHERE NOT EXISTS (...)". Without a collecting type the condition
        // is simply true.
        QString sql = QStringLiteral("INSERT INTO cadbanco (") + cols.join(QStringLiteral(", ")) +
                      QStringLiteral(") SELECT ") + marcas.join(QStringLiteral(", ")) + QStringLiteral(" FROM DUAL WHERE ") +
                      (cobranca ? semOutra : QStringLiteral("1 = 1"));
        // With no columns the SELECT list would be empty and the SQL invalid, so a row with a NULL
        // name is inserted just to obtain a code.
        if (cols.isEmpty()) sql = QStringLiteral("INSERT INTO cadbanco (banco) VALUES (NULL)");
        // Fills the guard's "o.codbanco <> ?". A new account has no code yet, and 0 leaves every
        // stored account with a positive code in the check.
        if (cobranca) vals << 0;
        QVariant id;
        // No inserted row is taken as the guard having found another collecting account, which is
        // looked up only now, for the message.
        if (escrever(sql, vals, &id) < 1) {
            const int outra = contaCobranca(db);
            return {ResultadoConta::OutraCobranca, 0, mensagemOutraCobranca(outra, nomeDaConta(outra, db))};
        }
        r.codbanco = id.toInt();
        return r;
    }
    r.codbanco = codbanco;
    // An UPDATE needs at least one column to set, so an empty list ends as Feito without a query.
    if (cols.isEmpty()) return r;
    QStringList sets;
    for (const QString& c : cols) sets << c + QStringLiteral(" = ?");
    // The code is bound first for "WHERE codbanco = ?" and, for a collecting type, again for the
    // guard, which leaves out the account itself so that saving the current collecting account is
    // not refused.
    vals << codbanco;
    if (cobranca) vals << codbanco;
    const int afetadas = escrever(QStringLiteral("UPDATE cadbanco SET ") + sets.join(QStringLiteral(", ")) +
                                      QStringLiteral(" WHERE codbanco = ?") +
                                      (cobranca ? QStringLiteral(" AND") + semOutra : QString()),
                                  vals);
    // Zero rows is ambiguous: MySQL by default counts changed rows, so saving identical values
    // also gives zero. The account's existence is tested first, then a competing collecting
    // account; when neither explains it, the write counts as done.
    if (afetadas < 1) {
        QSqlQuery existe =
            financeiro::executar(db, QStringLiteral("SELECT COUNT(*) FROM cadbanco WHERE codbanco = ?"), {codbanco});
        if (!existe.next() || existe.value(0).toInt() == 0)
            return {ResultadoConta::NaoEncontrada, codbanco, QStringLiteral("Esta conta foi excluída por outro usuário.")};
        const int outra = contaCobranca(db);
        // contaCobranca may return the very account being saved, when it already collects and
        // nothing changed; that is no conflict.
        if (cobranca && outra != 0 && outra != codbanco)
            return {ResultadoConta::OutraCobranca, codbanco, mensagemOutraCobranca(outra, nomeDaConta(outra, db))};
    }
    return r;
}

QStringList ContaBancariaRepositorio::referencias(int codbanco) {
    QStringList r;
    for (const Referencia& ref : tabelasQueReferem()) {
        // Users are listed one by one by login, so that the reader knows whose cash box to change;
        // the other tables give a single entry however many rows point to the account.
        if (ref.tabela == QLatin1String("cadusuario")) {
            Consulta q(QStringLiteral("SELECT login FROM cadusuario WHERE codcaixa = ? ORDER BY login"));
            q.bind(codbanco).exigir();
            while (q.proximo()) r << QStringLiteral("caixa do usuário ") + q.valor(0).toString();
            continue;
        }
        Consulta q(QStringLiteral("SELECT 1 FROM ") + ref.tabela + QStringLiteral(" WHERE ") + condicaoReferencia(ref) +
                   QStringLiteral(" LIMIT 1"));
        // One value per column of the reference, matching the placeholders of condicaoReferencia.
        for (qsizetype i = 0; i < ref.colunas.size(); ++i) q.bind(codbanco);
        q.exigir();
        if (q.proximo()) r << ref.nome;
    }
    return r;
}

ResultadoConta ContaBancariaRepositorio::excluir(int codbanco) {
    // Grows by one NOT EXISTS per referring table, with `marcas` counting placeholders along the
    // way: the tables listed above bring 10 columns, so 11 values are bound. All of them are the
    // same code, so their order does not matter.
    QString sql = QStringLiteral("DELETE FROM cadbanco WHERE codbanco = ?");
    int marcas = 1;
    for (const Referencia& ref : tabelasQueReferem()) {
        sql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ") + ref.tabela + QStringLiteral(" WHERE ") +
               condicaoReferencia(ref) + QLatin1Char(')');
        marcas += static_cast<int>(ref.colunas.size());
    }
    Consulta q(sql);
    for (int i = 0; i < marcas; ++i) q.bind(codbanco);
    q.exigir();
    if (q.linhasAfetadas() > 0) return {ResultadoConta::Feito, codbanco, {}};
    // Nothing deleted means the account is in use or already gone. The references are read
    // afterwards only to tell these apart and to name them; the decision itself was made by the
    // DELETE.
    const QStringList refs = referencias(codbanco);
    if (refs.isEmpty()) return {ResultadoConta::NaoEncontrada, codbanco, QStringLiteral("Esta conta já foi excluída.")};
    return {ResultadoConta::EmUso, codbanco, mensagemContaEmUso(refs)};
}

QString mensagemContaEmUso(const QStringList& referencias) {
    // With "contas a pagar" and "movimentos de caixa" the second line ends "contas a pagar,
    // movimentos de caixa."; excluir calls this only with a list that is not empty.
    return QStringLiteral("Este registro não pode ser excluído por causa de existirem transações financeiras "
                          "utilizando esse código.\nUtilizam esta conta: ") +
           referencias.join(QStringLiteral(", ")) + QLatin1Char('.');
}

QString mensagemOutraCobranca(int codbanco, const QString& nome) {
    // The code is filled in before the name, so a percent sequence inside an account's name is not
    // taken for a placeholder.
    return QStringLiteral("Já existe uma conta de cobrança de boletos: %1 - %2.\nSó uma conta pode ter o banco de "
                          "emissão; deixe esta em NENHUM ou mude a outra antes.")
        .arg(codbanco)
        .arg(nome.trimmed());
}

} // namespace telvara::receber
