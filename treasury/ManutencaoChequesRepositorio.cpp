/*
 * Lists received cheques for upkeep, reads and edits one at a time, and ties it to a holder in the
 * register. A cheque is a contasreceber row: ler takes a snapshot of it, and gravar compares that
 * snapshot with the edited copy, writes just the differences and refuses when the row no longer
 * holds the values read. The holder can also be made from the cheque's own customer, found by
 * document or registered on the spot. What links a read to its save is the DadosCheque the caller
 * keeps between the two calls.
 */
#include "treasury/ManutencaoChequesRepositorio.h"

#include "core/Auxiliares.h"
#include "core/Sessao.h"
#include "financeiro/ExecucaoSql.h"
#include "treasury/CorrentistaRepositorio.h"

#include <QSqlQuery>
#include <QStringList>

namespace telvara::tesouraria {

namespace {

// Needs contasreceber under the alias r in the query that uses it.
const QString SoCheques = QStringLiteral("r.moeda IN (SELECT codmoeda FROM cadmoeda WHERE tipo = 'CH')");

struct Recusa {
    QString mensagem;
};

} // namespace

// The tests run from the weakest state to the strongest and each overwrites the last, so their
// order is the precedence. A cheque due today without a holder and with both numbers filled
// becomes Vencido, then SemCorrentista, which is returned; a blank numbanco would turn it into
// FaltaDados.
SituacaoManutencao situacaoManutencao(const QDate& vencimento, const QDate& hoje, const QVariant& codcor,
                                      const QString& numcheque, const QString& numbanco) {
    SituacaoManutencao s = SituacaoManutencao::SemProblemas;
    if (vencimento.isValid() && vencimento <= hoje) s = SituacaoManutencao::Vencido;
    if (codcor.toInt() == 0) s = SituacaoManutencao::SemCorrentista;
    if (numcheque.trimmed().isEmpty() || numbanco.trimmed().isEmpty()) s = SituacaoManutencao::FaltaDados;
    return s;
}

Consulta ManutencaoChequesRepositorio::lista(const QString& inicioNome, bool soSemCorrentista) {
    // The inner join leaves out cheques whose customer row is gone. atraso is signed: 3 for a
    // cheque due three days ago, -3 for one due in three days, 0 without a due date.
    QString sql = QStringLiteral(
        "SELECT r.codrec, r.codcli, r.dtvencimento, r.vlliq, r.dtfaturamento, r.codcor, r.NumCheque AS numcheque,"
        " r.NumBanco AS numbanco, c.cliente, c.cpf, c.cnpj,"
        " COALESCE(DATEDIFF(CURDATE(), r.dtvencimento), 0) AS atraso"
        " FROM contasreceber r JOIN cadcliente c ON c.codcli = r.codcli WHERE ") +
                  SoCheques + QStringLiteral(" AND c.cliente LIKE ?");
    // A null codcor and a 0 both mean no holder.
    if (soSemCorrentista) sql += QStringLiteral(" AND COALESCE(r.codcor, 0) = 0");
    sql += QStringLiteral(" ORDER BY r.dtvencimento, r.codrec");
    Consulta q(sql);
    // The wildcard is added after the escaping so that it stays one; an empty name gives "%" alone
    // and restricts nothing by its start.
    q.bind(escaparLike(inicioNome) + QStringLiteral("%"));
    return q;
}

ResultadoManutencao ManutencaoChequesRepositorio::clienteComoCorrentista(qint64 codrec) {
    Consulta q(QStringLiteral("SELECT c.cliente, c.cpf, c.cnpj FROM contasreceber r JOIN cadcliente c"
                              " ON c.codcli = r.codcli WHERE r.codrec = ?"));
    q.bind(codrec).exigir();
    if (!q.proximo()) return {false, QStringLiteral("Lançamento não encontrado."), 0};
    const QString cpf = q.valor(1).toString().trimmed();
    const QString cnpj = q.valor(2).toString().trimmed();
    // A firm is known by its CNPJ: it is not made the holder of every
    // customer without a CPF.
    const bool porCnpj = chaveDocumento(cpf).isEmpty();
    const QString documento = porCnpj ? cnpj : cpf;
    if (chaveDocumento(documento).isEmpty())
        return {false, QStringLiteral("O cliente não tem CPF nem CNPJ no cadastro."), 0};
    // A holder already registered under this document is reused; a new one is written just when no
    // positive code comes back.
    int codcor = CorrentistaRepositorio::donoDoDocumento(porCnpj ? TipoDocumento::Cnpj : TipoDocumento::Cpf, documento);
    if (codcor <= 0) {
        CorrentistaCheque c;
        c.correntista = RemoverAcentos(q.valor(0).toString());
        (porCnpj ? c.cnpj : c.cpf) = documento;
        c.dtcadastro = QDate::currentDate();
        c.codusuario = sessao().codigoUsuario();
        c.usuario = sessao().UsuarioLogin;
        const GravacaoCorrentista g = CorrentistaRepositorio::gravarCorrentista(c);
        // A refused registration ends here, before the cheque is touched.
        if (!g.recusa.isEmpty()) return {false, g.recusa, 0};
        codcor = g.codcor;
    }
    // Replaces whatever holder the cheque had, without comparing old values as gravar does.
    financeiro::executar(BancoDados::conexao(), QStringLiteral("UPDATE contasreceber SET codcor = ? WHERE codrec = ?"),
                         {codcor, codrec});
    return {true, {}, codcor};
}

std::optional<DadosCheque> ManutencaoChequesRepositorio::ler(qint64 codrec) {
    // The left join still returns a cheque whose customer is gone, with an empty name. A null
    // codcor is read as 0.
    Consulta q(QStringLiteral("SELECT r.codrec, c.cliente, r.numped, COALESCE(r.codcor, 0), r.NumCheque, r.NumBanco,"
                              " r.dtvencimento, r.historico FROM contasreceber r LEFT JOIN cadcliente c"
                              " ON c.codcli = r.codcli WHERE r.codrec = ?"));
    q.bind(codrec).exigir();
    if (!q.proximo()) return std::nullopt;
    DadosCheque d;
    d.codrec = q.valor(0).toLongLong();
    d.cliente = q.valor(1).toString();
    d.numped = q.valor(2).toLongLong();
    d.codcor = q.valor(3).toInt();
    d.numcheque = q.valor(4).toString();
    d.numbanco = q.valor(5).toString();
    d.vencimento = q.valor(6).toDate();
    d.historico = q.valor(7).toString();
    return d;
}

std::optional<QStringList> ManutencaoChequesRepositorio::correntista(int codcor) {
    if (codcor <= 0) return std::nullopt;
    Consulta q(QStringLiteral("SELECT correntista, endereco, bairro, cidade, uf, cnpj, cpf FROM cadcorrentista"
                              " WHERE codcor = ?"));
    q.bind(codcor).exigir();
    if (!q.proximo()) return std::nullopt;
    QStringList r;
    // The position in the list is the column's position in the SELECT, so both change together; a
    // null column becomes an empty string and the list keeps its seven entries.
    for (int i = 0; i < 7; ++i) r << q.valor(i).toString();
    return r;
}

std::optional<QString> ManutencaoChequesRepositorio::banco(const QString& numBanco) {
    bool numero = false;
    // The number is compared as an integer, so "001" finds bank 1; blank or non-numeric text gives
    // no bank and runs no query.
    const int n = numBanco.trimmed().toInt(&numero);
    if (!numero) return std::nullopt;
    const QVariant v = valorUnico(QStringLiteral("SELECT banco FROM bancos WHERE codbanco = ?"), {n});
    if (v.isNull()) return std::nullopt;
    return v.toString();
}

ResultadoManutencao ManutencaoChequesRepositorio::gravar(const DadosCheque& lido, const DadosCheque& editado) {
    QStringList sets, guardas;
    QVariantList valores, valoresGuarda;
    // Each changed column adds an assignment and a guard on its old value. Changing just NumCheque
    // from 12 to 15 gives SET NumCheque = ? with 15, and the guard COALESCE(NumCheque, '') = ?
    // with 12; another user's change to historico would not block that save.
    auto coluna = [&](const QString& nome, const QVariant& antes, const QVariant& depois) {
        if (antes == depois) return;
        sets << nome + QStringLiteral(" = ?");
        valores << depois;
        guardas << QStringLiteral("COALESCE(") + nome + QStringLiteral(", '') = ?");
        valoresGuarda << (antes.isNull() ? QVariant(QString()) : antes);
    };
    coluna(QStringLiteral("codcor"), lido.codcor, editado.codcor);
    coluna(QStringLiteral("NumCheque"), lido.numcheque, editado.numcheque);
    coluna(QStringLiteral("NumBanco"), lido.numbanco, editado.numbanco);
    coluna(QStringLiteral("historico"), lido.historico, editado.historico);
    if (sets.isEmpty()) return {true, {}, editado.codcor};
    // The values follow the order of the placeholders: new values, codrec, then old values.
    const int n = financeiro::executar(BancoDados::conexao(),
                                       QStringLiteral("UPDATE contasreceber SET ") + sets.join(QStringLiteral(", ")) +
                                           QStringLiteral(" WHERE codrec = ? AND ") +
                                           guardas.join(QStringLiteral(" AND ")),
                                       valores + QVariantList{lido.codrec} + valoresGuarda)
                      .numRowsAffected();
    if (n != 1)
        return {false,
                QStringLiteral("Este cheque foi alterado por outro usuário enquanto você o editava. Suas alterações"
                               " não foram gravadas; abra-o de novo para ver os dados atuais."),
                0};
    return {true, {}, editado.codcor};
}

} // namespace telvara::tesouraria
