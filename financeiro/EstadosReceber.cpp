/*
 * Works out which state a contasreceber row is in and moves it from one state to the next.
 * estado() reads the state from fetched values, condicao() expresses the same table as SQL, and
 * transicoes() pairs an operation with its from-state and to-state. aplicar() looks up the
 * transition, joins the assignments of atribuicoes() with the caller's extras and puts the
 * from-state's condition in the WHERE, so check and write are one statement. A change to what
 * defines a state must be made in estado(), condicao() and atribuicoes() together.
 */
#include "financeiro/EstadosReceber.h"

#include "financeiro/ExecucaoSql.h"

#include <QRegularExpression>
#include <stdexcept>

namespace telvara {

namespace estadosReceber {

namespace {

// seNulo replaces a null only; an empty string stays empty and so matches none of the flags that
// estado() tests.
QString letra(const QVariant& v, const QString& seNulo = {}) {
    if (v.isNull() || !v.isValid()) return seNulo;
    return v.toString().trimmed().toUpper();
}

bool temData(const QVariant& v) { return v.isValid() && !v.isNull() && v.toDate().isValid(); }

using O = OperacaoReceber;
using E = EstadoReceber;

} // namespace

// The four values count only as a whole combination. 'S', 'X', a date and null give
// CaixaEncerrado, while 'S', 'X' and two nulls fit no row of the table and give Indefinido.
EstadoReceber estado(const QVariant& acertado, const QVariant& confirmado, const QVariant& cxencerrado,
                     const QVariant& dtConciliacao) {
    const QString a = letra(acertado);
    const QString c = letra(confirmado, QStringLiteral("N"));
    const bool cx = temData(cxencerrado);
    const bool dc = temData(dtConciliacao);
    if (a == QLatin1String("Z") && c == QLatin1String("N") && !cx && !dc) return E::Faturado;
    // A 'Z' row that failed the test above, for example with confirmado 'X', stops here; the tests
    // below rely on acertado being 'S'.
    if (a != QLatin1String("S")) return E::Indefinido;
    if (c == QLatin1String("N") && !cx && !dc) return E::Recebido;
    if (c == QLatin1String("X") && cx && !dc) return E::CaixaEncerrado;
    if (c == QLatin1String("X") && cx && dc) return E::Conciliado;
    if (c == QLatin1String("C") && cx && dc) return E::Fechado;
    return E::Indefinido;
}

QString nome(EstadoReceber e) {
    switch (e) {
    case E::Faturado: return QStringLiteral("Faturado");
    case E::Recebido: return QStringLiteral("Recebido");
    case E::CaixaEncerrado: return QStringLiteral("Caixa encerrado");
    case E::Conciliado: return QStringLiteral("Conciliado");
    case E::Fechado: return QStringLiteral("Conciliação fechada");
    case E::Indefinido: break;
    }
    return QStringLiteral("Indefinido");
}

QString nome(OperacaoReceber o) {
    switch (o) {
    case O::Receber: return QStringLiteral("Receber");
    case O::EstornarRecebimento: return QStringLiteral("Estornar recebimento");
    case O::EncerrarCaixa: return QStringLiteral("Encerrar caixa");
    case O::BaixarPeloRetorno: return QStringLiteral("Baixar pelo retorno");
    case O::Conciliar: return QStringLiteral("Conciliar");
    case O::Desconciliar: return QStringLiteral("Desconciliar");
    case O::FecharConciliacao: return QStringLiteral("Fechar conciliação");
    case O::EstornarConciliacao: return QStringLiteral("Estornar conciliação");
    }
    return {};
}

// Built on the first call and kept for the rest of the program, so the references that transicao()
// returns into it stay valid.
const QList<TransicaoReceber>& transicoes() {
    static const QList<TransicaoReceber> t{
        {O::Receber, E::Faturado, E::Recebido, false, false},
        {O::EstornarRecebimento, E::Recebido, E::Faturado, false, false},
        {O::EncerrarCaixa, E::Recebido, E::CaixaEncerrado, true, true},
        {O::BaixarPeloRetorno, E::Faturado, E::CaixaEncerrado, true, false},
        {O::Conciliar, E::CaixaEncerrado, E::Conciliado, true, true},
        {O::Desconciliar, E::Conciliado, E::CaixaEncerrado, false, false},
        {O::FecharConciliacao, E::Conciliado, E::Fechado, false, false},
        {O::EstornarConciliacao, E::CaixaEncerrado, E::Faturado, false, false},
    };
    return t;
}

const TransicaoReceber& transicao(OperacaoReceber o) {
    for (const TransicaoReceber& t : transicoes())
        if (t.operacao == o) return t;
    // Reached when an operation was added to the enum but not to transicoes().
    throw std::logic_error("operação de contas a receber sem transição");
}

std::optional<EstadoReceber> destino(EstadoReceber de, OperacaoReceber o) {
    const TransicaoReceber& t = transicao(o);
    if (t.de != de) return std::nullopt;
    return t.para;
}

QString condicao(EstadoReceber e, const QString& alias) {
    const QString p = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    const QString conf = QStringLiteral("COALESCE(%1confirmado, 'N')").arg(p);
    auto cond = [&](const char* a, const char* c, bool cx, bool dc) {
        // The six arguments go in with one arg() call, so %1 can serve as the column prefix in
        // three places. With alias 'c', Recebido starts with (c.acertado = 'S' AND
        // COALESCE(c.confirmado, 'N') = 'N'.
        return QStringLiteral("(%1acertado = '%2' AND %3 = '%4' AND %1cxencerrado IS %5 AND %1DtConciliacao IS %6)")
            .arg(p, QLatin1String(a), conf, QLatin1String(c), cx ? QStringLiteral("NOT NULL") : QStringLiteral("NULL"),
                 dc ? QStringLiteral("NOT NULL") : QStringLiteral("NULL"));
    };
    switch (e) {
    case E::Faturado: return cond("Z", "N", false, false);
    case E::Recebido: return cond("S", "N", false, false);
    case E::CaixaEncerrado: return cond("S", "X", true, false);
    case E::Conciliado: return cond("S", "X", true, true);
    case E::Fechado: return cond("S", "C", true, true);
    case E::Indefinido: break;
    }
    // Indefinido has no combination of its own to test, so its condition selects no row.
    return QStringLiteral("1 = 0");
}

QString condicaoDaCasa(const QString& alias) {
    const QString p = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    // Without COALESCE a null parcela or avulso would make the comparison null and drop the row;
    // with it, null counts as an ordinary row and stays in.
    return QStringLiteral("(COALESCE(TRIM(%1parcela), '') <> '0' AND COALESCE(%1avulso, '') <> 'S')").arg(p);
}

} // namespace estadosReceber

namespace {

// What an operation writes, apart from the further columns of its caller.
// A '?' stands for the operation's date.
QString atribuicoes(OperacaoReceber o) {
    // The branches with a '?' must be the ones marked usaData in transicoes(), or aplicar() binds
    // one value too many or too few.
    switch (o) {
    case OperacaoReceber::Receber: return QStringLiteral("acertado = 'S', CodMarcacao = 0");
    case OperacaoReceber::EstornarRecebimento: return QStringLiteral("acertado = 'Z'");
    case OperacaoReceber::EncerrarCaixa:
        return QStringLiteral("confirmado = 'X', cxencerrado = COALESCE(?, CURDATE()), CodMarcacao = 0");
    case OperacaoReceber::BaixarPeloRetorno:
        return QStringLiteral("acertado = 'S', confirmado = 'X', cxencerrado = COALESCE(?, CURDATE())");
    case OperacaoReceber::Conciliar: return QStringLiteral("DtConciliacao = COALESCE(?, CURDATE())");
    case OperacaoReceber::Desconciliar: return QStringLiteral("DtConciliacao = NULL");
    case OperacaoReceber::FecharConciliacao: return QStringLiteral("confirmado = 'C'");
    // Back to the invoiced state whole: confirmado returns to 'N' with the
    // cash date, or the row would be in no state at all.
    case OperacaoReceber::EstornarConciliacao:
        // DtConciliacao needs no reset here: the from-state, CaixaEncerrado, already requires it
        // to be null.
        return QStringLiteral("acertado = 'Z', confirmado = 'N', cxencerrado = NULL");
    }
    return {};
}

// A column name cannot be bound and goes into the SQL text, so its shape is checked: 'valor_pago'
// passes, 'c.valor' and '1x' do not.
bool nomeDeColuna(const QString& c) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(c).hasMatch();
}

} // namespace

bool EstadosReceber::aplicar(qint64 codrec, OperacaoReceber operacao, const QDate& data, int marcadoPor,
                             const QList<Atribuicao>& extras) {
    const TransicaoReceber& t = estadosReceber::transicao(operacao);
    QString sql = QStringLiteral("UPDATE contasreceber SET ") + atribuicoes(operacao);
    // Values are bound by position, so they are added in the order of the '?' marks: the date, the
    // extras, codrec, then marcadoPor.
    QVariantList valores;
    // An invalid date is bound as a null, which makes COALESCE(?, CURDATE()) fall back to the
    // server's date.
    if (t.usaData) valores << (data.isValid() ? QVariant(data) : QVariant(QMetaType(QMetaType::QDate)));
    for (const Atribuicao& a : extras) {
        if (!nomeDeColuna(a.coluna)) throw std::invalid_argument("nome de coluna inválido");
        sql += QStringLiteral(", ") + a.coluna + QStringLiteral(" = ?");
        valores << a.valor;
    }
    // The WHERE sees the row as it was before the SET, so an operation may overwrite acertado, or
    // clear CodMarcacao, and still be guarded by the old values.
    sql += QStringLiteral(" WHERE codrec = ? AND ") + estadosReceber::condicao(t.de);
    valores << codrec;
    if (t.soLancamentosDaCasa) sql += QStringLiteral(" AND ") + estadosReceber::condicaoDaCasa();
    if (marcadoPor > 0) {
        sql += QStringLiteral(" AND CodMarcacao = ?");
        valores << marcadoPor;
    }
    // A transition changes at least one state column, so a row that was moved counts as 1; 0 means
    // that some part of the WHERE did not hold.
    return financeiro::executar(db_, sql, valores).numRowsAffected() == 1;
}

// This is a plain read without a lock, and the row may move right after it. The decision to write
// belongs to the WHERE in aplicar(), not to this result.
std::optional<EstadoReceber> EstadosReceber::estadoAtual(qint64 codrec) {
    QSqlQuery q = financeiro::executar(
        db_,
        QStringLiteral("SELECT acertado, confirmado, cxencerrado, DtConciliacao FROM contasreceber WHERE codrec = ?"),
        {codrec});
    if (!q.next()) return std::nullopt;
    return estadosReceber::estado(q.value(0), q.value(1), q.value(2), q.value(3));
}

} // namespace telvara
