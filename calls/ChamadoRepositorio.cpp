/*
 * Keeps the service calls and what hangs from them: notes, equipment, parts used and removed, and
 * seals. Small rule functions come first, then the repository methods that write, then the sql
 * functions, which only return query text whose parameters the caller binds in the order of the
 * question marks. Rows are tied to a call by codchamado and to one equipment of that call by
 * codID. Where another user may get in between, the condition goes into the statement itself and
 * the count of affected rows tells the outcome.
 */
#include "calls/ChamadoRepositorio.h"

#include "core/BancoDados.h"
#include "core/TextoGravavel.h"
#include "calls/TextoChamado.h"

namespace telvara::chamados {

namespace {

// An invalid date becomes a null that still carries the date type, so the column receives NULL.
QVariant dataOuNulo(const QDate& d) {
    return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
}
// Midnight is a valid time and is stored as 00:00; only an unset time becomes NULL.
QVariant horaOuNulo(const QTime& t) {
    return t.isValid() ? QVariant(t) : QVariant(QMetaType::fromType<QTime>());
}

// Shared by the insertion and the change of an equipment, so both prepare the text for the same
// column and under the same label.
QString defeitoGravavel(const QString& defeito) {
    return textoGravavel(defeito, QStringLiteral("cadchamadoequipamento"), QStringLiteral("defeito"),
                         QStringLiteral("DEFEITO"));
}

// Gives a fixed table name to be placed in the SQL text, where a parameter cannot stand.
const char* tabelaPeca(TipoPeca t) {
    return t == TipoPeca::Utilizada ? "cadchamadoitens" : "cadchamadoitenstroca";
}

} // namespace

QStringList categorias() {
    return {QStringLiteral("AGEND. DE VISITA/ORÇAMENTO"), QStringLiteral("CHAMADO TÉCNICO"),
            QStringLiteral("CONSULTORIA"),                QStringLiteral("ENSAIO DE ESTANQUEIDADE"),
            QStringLiteral("MANUTENÇÃO PREVENTIVA"),     QStringLiteral("OBRA/SERVIÇO"),
            QStringLiteral("SOLICITAÇÃO DE MATERIAL")};
}

// The position in this list is the value stored in the call: 0 is ALTA, 1 is MÉDIA and 2 is BAIXA.
// Reordering it would change the meaning of saved calls.
QStringList prioridades() {
    return {QStringLiteral("ALTA"), QStringLiteral("MÉDIA "), QStringLiteral("BAIXA")};
}

QString textoPrioridade(const QVariant& prioridade) {
    // Tested first because a null can convert to 0, which would show as ALTA. Text that is no
    // number and values outside 0 to 2 also give an empty string.
    if (prioridade.isNull()) return {};
    bool ok = false;
    const int p = prioridade.toInt(&ok);
    const QStringList l = prioridades();
    if (!ok || p < 0 || p >= l.size()) return {};
    return l.at(p);
}

// "P", "p" and " P " give PARTICULAR; anything else, an empty text included, counts as CONTRATO.
QString tipoContrato(const QString& tipocontrado) {
    return tipocontrado.trimmed().compare(QStringLiteral("P"), Qt::CaseInsensitive) == 0
               ? QStringLiteral("PARTICULAR")
               : QStringLiteral("CONTRATO");
}

// Adds calendar days, weekends included: from the 10th, a private customer gets the 12th and a
// contract customer the 11th.
QDate previsaoAtendimento(const QString& tipocontrado, const QDate& hoje) {
    return hoje.addDays(tipoContrato(tipocontrado) == QStringLiteral("PARTICULAR") ? 2 : 1);
}

// A finished call keeps its status whatever the technician. Otherwise code 0, the "NENHUM" row of
// sql::tecnicos, puts the call back to pending.
QString statusAposTecnico(const QString& statusAtual, int codTecnico) {
    if (statusAtual == STATUS_FINALIZADO) return statusAtual;
    return codTecnico != 0 ? STATUS_EM_ATENDIMENTO : STATUS_PENDENTE;
}

// Either mark is enough. A null numped converts to 0 and does not count, whereas TipoFechamento
// counts as soon as it is not null, even when it holds 0. The WHERE of encerrar states the same
// rule in SQL, so the two must change together.
bool chamadoCobrado(const QVariant& numped, const QVariant& tipoFechamento) {
    return numped.toLongLong() > 0 || !tipoFechamento.isNull();
}

// Spaces at the ends do not count but those inside do: "  abc def  " has 7 characters and is too
// short.
bool textoSuficiente(const QString& texto) { return texto.trimmed().size() >= 10; }

// Pads to three figures without cutting: 7 becomes "007" and 1234 stays "1234".
QString numeroChamadoTexto(qint64 numero) { return QStringLiteral("%1").arg(numero, 3, 10, QLatin1Char('0')); }

QString doisDigitos(qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Reserves nothing: two stations asking at the same moment get the same number, and novoChamado
// settles that when it inserts. An empty table gives 1.
qint64 ChamadoRepositorio::proximoNumero() {
    return valorUnico(QStringLiteral("SELECT COALESCE(MAX(codchamado), 0) + 1 FROM cadchamado")).toLongLong();
}

// Tries at most twice. It returns the number written, or nullopt when both numbers turned out to
// be taken; other failures are thrown.
std::optional<qint64> ChamadoRepositorio::novoChamado(const QDateTime& agora, int codResponsavel) {
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        const qint64 numero = proximoNumero();
        // Runs once per attempt, so it may be called a second time with another number.
        if (antesDeInserir) antesDeInserir(numero);
        // Only the values are bound below, so this order has to match the column list of the
        // INSERT. The names serve conferirGravacao, which compares the stored row with the same
        // list.
        const QList<QPair<QString, QVariant>> valores{
            {QStringLiteral("codchamado"), numero},
            {QStringLiteral("dtchamado"), agora.date()},
            {QStringLiteral("hrchamado"), agora.time()},
            {QStringLiteral("tipo"), QStringLiteral("1")},
            {QStringLiteral("codresponsavel"), codResponsavel},
            {QStringLiteral("prioridade"), 0},
            {QStringLiteral("CodContratante"), 0},
            {QStringLiteral("status"), STATUS_PENDENTE},
            {QStringLiteral("categoria"), CATEGORIA_PADRAO},
        };
        Consulta c(QStringLiteral(
            "INSERT INTO cadchamado (codchamado, dtchamado, hrchamado, tipo, codresponsavel, prioridade, "
            "CodContratante, status, categoria) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const auto& par : valores) c.bind(par.second);
        if (c.executar()) return numero;
        const ErroBanco e = c.falha();
        // Someone else took the number first; the next turn reads the maximum again.
        if (e.chaveDuplicada()) continue;
        if (!e.escritaIncerta()) throw e;
        // The link dropped with the reply: the call is looked up by its number
        // and taken when it is the one just written, so that no orphan is left.
        switch (BancoDados::conferirGravacao(QStringLiteral("cadchamado"), QStringLiteral("codchamado"), numero,
                                             valores)) {
        case BancoDados::Gravacao::Gravada: return numero;
        // The row under this number belongs to another call, so ours was not written and a new
        // number is tried. The continue acts on the for loop, not on the switch.
        case BancoDados::Gravacao::ChaveDeOutro: continue;
        // Without proof that the row was written, the first error goes to the caller instead of a
        // second insertion.
        case BancoDados::Gravacao::NaoGravada:
        case BancoDados::Gravacao::Desconhecida: throw e;
        }
    }
    return std::nullopt;
}

// Seals are released both by call number and through the equipment rows of the call, which is why
// the number is bound twice. That update has to precede the deletion from cadchamadoequipamento,
// which its subquery reads.
void ChamadoRepositorio::excluirChamadoNovo(qint64 codchamado) {
    // Dependants first, the call row last: an interruption leaves the call
    // on screen to be cancelled again, never orphans under a free number.
    executarSql(QStringLiteral(
                    "UPDATE cadselo SET chamado = 0, datauso = NULL, codcli = 0, status = 'DISPONIVEL', codid = 0 "
                    "WHERE chamado = ? OR codid IN (SELECT codID FROM cadchamadoequipamento WHERE codchamado = ?)"),
                {codchamado, codchamado});
    executarSql(QStringLiteral("DELETE FROM ChamadosItens WHERE CodChamado = ?"), {codchamado});
    executarSql(QStringLiteral("DELETE FROM cadchamadoitens WHERE codchamado = ?"), {codchamado});
    executarSql(QStringLiteral("DELETE FROM cadchamadoitenstroca WHERE codchamado = ?"), {codchamado});
    executarSql(QStringLiteral("DELETE FROM cadchamadoequipamento WHERE codchamado = ?"), {codchamado});
    executarSql(QStringLiteral("DELETE FROM cadchamado WHERE codchamado = ?"), {codchamado});
}

// Type and forecast are written as given, together with the customer; an invalid forecast date
// clears the column.
void ChamadoRepositorio::definirCliente(qint64 codchamado, int codcli, const QString& tipo, const QDate& previsao) {
    executarSql(QStringLiteral("UPDATE cadchamado SET codcli = ?, tipo = ?, dtprevisao = ? WHERE codchamado = ?"),
                {codcli, tipo, dataOuNulo(previsao), codchamado});
}

void ChamadoRepositorio::definirResponsavel(qint64 codchamado, int codusur) {
    executarSql(QStringLiteral("UPDATE cadchamado SET codresponsavel = ? WHERE codchamado = ?"),
                {codusur, codchamado});
}

qint64 ChamadoRepositorio::inserirNota(qint64 codchamado, const QDateTime& agora, const QString& texto,
                                       int codusuario, const QString& usuario) {
    // A call without a number takes no note; 0 tells the caller that nothing was written, as
    // opposed to the id of the new row.
    if (codchamado <= 0) return 0;
    const QString dizeres = textoGravavel(texto, QStringLiteral("ChamadosItens"), QStringLiteral("Dizeres"),
                                          QStringLiteral("ANOTAÇÃO"));
    Consulta c = executarSql(
        QStringLiteral("INSERT INTO ChamadosItens (CodChamado, Data, Hora, Dizeres, CodUsuario, Usuario) "
                       "VALUES (?, ?, ?, ?, ?, ?)"),
        {codchamado, agora.date(), agora.time(), dizeres, codusuario, usuario});
    return c.ultimoId().toLongLong();
}

// Changes the text only: the date, time and user recorded with the note stay as they were.
void ChamadoRepositorio::alterarNota(qint64 codItem, const QString& texto) {
    const QString dizeres = textoGravavel(texto, QStringLiteral("ChamadosItens"), QStringLiteral("Dizeres"),
                                          QStringLiteral("ANOTAÇÃO"));
    executarSql(QStringLiteral("UPDATE ChamadosItens SET Dizeres = ? WHERE CodItem = ?"), {dizeres, codItem});
}

void ChamadoRepositorio::excluirNota(qint64 codItem) {
    executarSql(QStringLiteral("DELETE FROM ChamadosItens WHERE CodItem = ?"), {codItem});
}

// Should the same equipment be in the call twice, say with codID 8 and 15, the earlier row, 8, is
// returned. nullopt means that the equipment is not in the call.
std::optional<qint64> ChamadoRepositorio::equipamentoDoChamado(qint64 codchamado, int codequipamento) {
    const QVariant v = valorUnico(
        QStringLiteral("SELECT codID FROM cadchamadoequipamento WHERE codchamado = ? AND codequipamento = ? "
                       "ORDER BY codID LIMIT 1"),
        {codchamado, codequipamento});
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toLongLong();
}

// The id returned is the codID that parts and seals use to refer to this equipment within the
// call.
qint64 ChamadoRepositorio::inserirEquipamento(qint64 codchamado, int codequipamento, const QDateTime& agora,
                                              int codusur, const QString& usuario, const QString& defeito) {
    Consulta c = executarSql(
        QStringLiteral("INSERT INTO cadchamadoequipamento (codchamado, codequipamento, codusur, usuario, data, "
                       "hora, defeito) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {codchamado, codequipamento, codusur, usuario, agora.date(), agora.time(), defeitoGravavel(defeito)});
    return c.ultimoId().toLongLong();
}

void ChamadoRepositorio::alterarEquipamento(qint64 codID, const QString& defeito) {
    executarSql(QStringLiteral("UPDATE cadchamadoequipamento SET defeito = ? WHERE codID = ?"),
                {defeitoGravavel(defeito), codID});
}

// Returns the seals of this equipment to stock and deletes its parts before the row they refer to,
// so an interruption leaves that row there to be removed again. The call itself is not touched.
void ChamadoRepositorio::removerEquipamento(qint64 codID) {
    executarSql(QStringLiteral(
                    "UPDATE cadselo SET chamado = 0, datauso = NULL, codcli = 0, status = 'DISPONIVEL', codid = 0 "
                    "WHERE codid = ?"),
                {codID});
    executarSql(QStringLiteral("DELETE FROM cadchamadoitens WHERE codID = ?"), {codID});
    executarSql(QStringLiteral("DELETE FROM cadchamadoitenstroca WHERE codID = ?"), {codID});
    executarSql(QStringLiteral("DELETE FROM cadchamadoequipamento WHERE codID = ?"), {codID});
}

// Returns the id of the new part, or nullopt when the product code matches nothing. The SELECT
// then yields no row, so the check and the insertion are one statement.
std::optional<qint64> ChamadoRepositorio::inserirPeca(TipoPeca tipo, qint64 codchamado, qint64 codID,
                                                      qint64 codprod, double qt, const QString& serial,
                                                      int codusur, const QString& usuario) {
    // The row is written only when the product exists; date and time are
    // the server's.
    Consulta c(QStringLiteral("INSERT INTO %1 (codprod, codchamado, codID, qt, serial, data, hora, codusur, "
                              "usuario) SELECT codprod, ?, ?, ?, ?, CURDATE(), CURTIME(), ?, ? "
                              "FROM cadprod WHERE codprod = ? LIMIT 1")
                   .arg(QLatin1String(tabelaPeca(tipo))));
    // Accents are removed before the text is fitted to the column, which belongs to whichever of
    // the two tables was chosen.
    const QString serialGravavel = textoGravavel(serialSemAcentos(serial), QLatin1String(tabelaPeca(tipo)),
                                                 QStringLiteral("serial"), QStringLiteral("SERIAL/Nº CONTROLE"));
    // The product code is bound last because its question mark stands in the WHERE; the codprod at
    // the head of the SELECT is read from cadprod.
    c.bind(codchamado).bind(codID).bind(qt).bind(serialGravavel).bind(codusur).bind(usuario).bind(codprod);
    c.exigir();
    if (c.linhasAfetadas() != 1) return std::nullopt;
    return c.ultimoId().toLongLong();
}

// A used part that already carries an order number in numped is kept, while a removed part has no
// such condition. False therefore means either that the row does not exist or that it is held by
// an order.
bool ChamadoRepositorio::excluirPeca(TipoPeca tipo, qint64 coditemID) {
    Consulta c(tipo == TipoPeca::Utilizada
                   ? QStringLiteral("DELETE FROM cadchamadoitens WHERE coditemID = ? AND COALESCE(numped, 0) = 0")
                   : QStringLiteral("DELETE FROM cadchamadoitenstroca WHERE coditemID = ?"));
    c.bind(coditemID).exigir();
    return c.linhasAfetadas() == 1;
}

// An extra is a product charged to the call without an equipment. The pair codID 0 and serial
// '0000' marks it: sql::extras selects by that pair and sql::pecasChamado leaves out codID 0, so
// the three must agree.
std::optional<qint64> ChamadoRepositorio::inserirExtra(qint64 codchamado, qint64 codprod, double qt, int codusur,
                                                       const QString& usuario) {
    Consulta c(QStringLiteral("INSERT INTO cadchamadoitens (codprod, codchamado, codID, qt, serial, data, hora, "
                              "codusur, usuario) SELECT codprod, ?, 0, ?, '0000', CURDATE(), CURTIME(), ?, ? "
                              "FROM cadprod WHERE codprod = ? LIMIT 1"));
    c.bind(codchamado).bind(qt).bind(codusur).bind(usuario).bind(codprod);
    c.exigir();
    if (c.linhasAfetadas() != 1) return std::nullopt;
    return c.ultimoId().toLongLong();
}

// Closes the call if it is still open and not billed, and otherwise says why it could not.
// COALESCE matters in the conditions: a NULL status or numped compared directly would give NULL,
// and the row would not match.
ChamadoRepositorio::Encerramento ChamadoRepositorio::encerrar(qint64 codchamado, const DadosEncerramento& d,
                                                              const QDateTime& agora, const QString& login,
                                                              int codigo) {
    // One conditional statement: a call closed, billed or written off
    // meanwhile is not closed (again).
    Consulta c(QStringLiteral(
        "UPDATE cadchamado SET numos = ?, dtatendimento = ?, hratendimento = ?, assunto = ?, solucao = ?, "
        "status = 'FINALIZADO', DtEncerrado = ?, HrEncerrado = ?, FuncEncerra = ?, codFuncEncerra = ? "
        "WHERE codchamado = ? AND COALESCE(status, '') <> 'FINALIZADO' AND COALESCE(numped, 0) = 0 "
        "AND TipoFechamento IS NULL"));
    const QString tabela = QStringLiteral("cadchamado");
    const QString numos = textoGravavel(d.numos.toUpper(), tabela, QStringLiteral("numos"), QStringLiteral("Nº \"OS\""));
    const QString assunto = textoGravavel(assuntoDeUmaLinha(d.assunto), tabela, QStringLiteral("assunto"),
                                          QStringLiteral("DEFEITO"));
    const QString solucao = textoGravavel(d.solucao, tabela, QStringLiteral("solucao"), QStringLiteral("SOLUÇÃO"));
    // The ten values follow the question marks of the statement, with the call number last for the
    // WHERE.
    c.bind(numos).bind(dataOuNulo(d.dtatendimento)).bind(horaOuNulo(d.hratendimento))
        .bind(assunto).bind(solucao).bind(agora.date()).bind(agora.time()).bind(login).bind(codigo)
        .bind(codchamado);
    c.exigir();
    if (c.linhasAfetadas() == 1) return Encerramento::Encerrado;
    // No row matched, so the call is read again to find the reason. Billing is tested before the
    // remaining case: a call both billed and finished is reported as Cobrado.
    const QVariantMap atual = lerChamado(codchamado);
    if (atual.isEmpty()) return Encerramento::Inexistente;
    if (chamadoCobrado(atual.value(QStringLiteral("numped")), atual.value(QStringLiteral("TipoFechamento"))))
        return Encerramento::Cobrado;
    return Encerramento::JaFinalizado;
}

// Returns true when the call holds the requested status afterwards and was not closed. Writing
// PENDENTE over PENDENTE may affect no row, yet the count below finds it and gives true. Asking
// for FINALIZADO on a call already finished gives false, because of the last condition; on an open
// call the update itself succeeds.
bool ChamadoRepositorio::gravarStatus(qint64 codchamado, const QString& status) {
    Consulta c(QStringLiteral("UPDATE cadchamado SET status = ? WHERE codchamado = ? "
                              "AND COALESCE(status, '') <> 'FINALIZADO'"));
    c.bind(status).bind(codchamado).exigir();
    if (c.linhasAfetadas() == 1) return true;
    // Nothing changed: the row may hold this status already, or be closed.
    return valorUnico(QStringLiteral("SELECT COUNT(*) FROM cadchamado WHERE codchamado = ? AND status = ?"),
                      {codchamado, status})
               .toInt() == 1 &&
           status != STATUS_FINALIZADO;
}

// An empty map means that no such call exists. The keys are the column names as the database
// reports them and the map is case-sensitive, so lookups such as "TipoFechamento" must match that
// spelling.
QVariantMap ChamadoRepositorio::lerChamado(qint64 codchamado) {
    Consulta c(QStringLiteral("SELECT * FROM cadchamado WHERE codchamado = ?"));
    c.bind(codchamado).exigir();
    QVariantMap r;
    if (!c.proximo()) return r;
    const QSqlRecord rec = c.registro();
    for (int i = 0; i < rec.count(); ++i) r.insert(rec.fieldName(i), c.valor(i));
    return r;
}

namespace sql {

// CONCAT gives NULL as soon as one part is NULL, hence a COALESCE around the parts. For street RUA
// A, number 10 and no complement, ENDCLI starts with "RUA A, 10 - ".
QString cliente() {
    return QStringLiteral(
        "SELECT codcli, cliente, fantasia, cnpj, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, CIDADE, UF, tel1, tel2, "
        "tel3, tipocontrado, Contratante, "
        "CONCAT(COALESCE(ENDERECO, ''), ', ', COALESCE(NUMERO, ''), ' - ', "
        "IF(COALESCE(COMPLEMENTO, '') = '', ' ', COMPLEMENTO)) AS ENDCLI, "
        "CONCAT(COALESCE(BAIRRO, ''), ' - ', COALESCE(CIDADE, ''), ' - ', COALESCE(UF, '')) AS CIDADECLI, "
        "IF(tipocontrado = 'P', 'PARTICULAR', 'CONTRATO') AS TpContrato "
        "FROM cadcliente WHERE codcli = ?");
}

namespace {
// Shared by the three equipment queries so that they deliver the same fields; each must give
// cadequipamentos the alias e.
const char* const kColunasEquipamento =
    "e.codequipamento, e.codcli, e.dtcadastro, e.ativo, e.numserie, e.tipo, e.fabricante, e.tpcombustivel, "
    "e.tpbico, e.modelo, e.numequipamento, e.numOS";
}

QString equipamentosCliente() {
    return QStringLiteral("SELECT ") + QLatin1String(kColunasEquipamento) +
           QStringLiteral(" FROM cadequipamentos e WHERE e.codcli = ? AND e.ativo = 'S' ORDER BY e.numequipamento");
}

// Unlike equipamentosCliente, this includes inactive equipment and follows the register code
// instead of the customer's own numbering.
QString todosEquipamentosCliente() {
    return QStringLiteral("SELECT ") + QLatin1String(kColunasEquipamento) +
           QStringLiteral(" FROM cadequipamentos e WHERE e.codcli = ? ORDER BY e.codequipamento");
}

// Gives one row per entry in the call, in the order entered. An entry whose equipment is gone from
// the register is dropped by the inner join.
QString equipamentosChamado() {
    return QStringLiteral("SELECT ") + QLatin1String(kColunasEquipamento) +
           QStringLiteral(", ce.codID AS codId, ce.defeito FROM cadchamadoequipamento ce "
                          "JOIN cadequipamentos e ON e.codequipamento = ce.codequipamento "
                          "WHERE ce.codchamado = ? ORDER BY ce.codID");
}

namespace {
// Common text of the four part lists, newest row first. Table and filter are literals from the
// functions below, while the values stay as question marks for the caller. A part whose product no
// longer exists is not listed.
QString pecas(const char* tabela, const char* filtro) {
    return QStringLiteral("SELECT i.coditemID, i.codprod, i.serial, p.descricao, i.qt, i.codID, i.codchamado "
                          "FROM %1 i JOIN cadprod p ON p.codprod = i.codprod WHERE %2 ORDER BY i.coditemID DESC")
        .arg(QLatin1String(tabela), QLatin1String(filtro));
}
} // namespace

// Takes the call number only; the test on codID keeps the extras out of the parts list.
QString pecasChamado() { return pecas("cadchamadoitens", "i.codchamado = ? AND i.codID <> 0"); }
QString pecasEquipamento() { return pecas("cadchamadoitens", "i.codchamado = ? AND i.codID = ?"); }
// Needs no test on codID, since inserirExtra does not write to this table.
QString trocasChamado() { return pecas("cadchamadoitenstroca", "i.codchamado = ?"); }
QString trocasEquipamento() { return pecas("cadchamadoitenstroca", "i.codchamado = ? AND i.codID = ?"); }

// Lists the oldest first, the reverse of the part lists.
QString extras() {
    return QStringLiteral("SELECT i.coditemID, i.codprod, p.descricao, p.und, i.qt FROM cadchamadoitens i "
                          "JOIN cadprod p ON p.codprod = i.codprod "
                          "WHERE i.codchamado = ? AND i.codID = 0 AND i.serial = '0000' ORDER BY i.coditemID");
}

// Bind the type first and the call number second. A seal not tied to an equipment row is left out
// by the inner join, whereas one whose equipment is missing from the register stays, with those
// fields NULL.
QString selosChamado() {
    return QStringLiteral("SELECT s.codselo, s.descricao, e.numserie, e.fabricante, e.modelo, e.numequipamento, "
                          "e.tpcombustivel FROM cadselo s "
                          "JOIN cadchamadoequipamento ce ON ce.codID = s.codid "
                          "LEFT JOIN cadequipamentos e ON e.codequipamento = ce.codequipamento "
                          "WHERE s.tipo = ? AND s.chamado = ? ORDER BY s.descricao");
}

QString notas() {
    return QStringLiteral("SELECT CodItem, CodChamado, Data, Hora, Dizeres, CodUsuario, Usuario FROM ChamadosItens "
                          "WHERE CodChamado = ? ORDER BY CodItem");
}

QString produto() {
    return QStringLiteral("SELECT codprod, descricao, und, Referencia, QTESTOQUE FROM cadprod WHERE codprod = ?");
}

// Adds a row with code 0 for no technician. The ordem column keeps it on top whatever the names;
// sorting by name alone would not guarantee that.
QString tecnicos() {
    return QStringLiteral("SELECT 0 AS codfunc, ' << NENHUM >> ' AS nome, 0 AS ordem UNION ALL "
                          "SELECT codfunc, nome, 1 FROM cadfunc ORDER BY ordem, nome");
}

// Built in the same way: code 0 stands for the customer itself and is also the CodContratante that
// novoChamado gives a new call.
QString contratantes() {
    return QStringLiteral("SELECT 0 AS codcli, '<<< O PRÓPRIO >>>' AS cliente, 0 AS ordem UNION ALL "
                          "SELECT codcli, cliente, 1 FROM cadcliente WHERE Contratante = 'S' ORDER BY ordem, cliente");
}

QString usuariosAtivos() {
    return QStringLiteral("SELECT codusur, login FROM cadusuario WHERE status = 'S' ORDER BY login");
}

// Lists users whatever their status, so someone deactivated since still appears here, though not
// in usuariosAtivos.
QString responsaveis() {
    return QStringLiteral("SELECT codusur, login, depto FROM cadusuario ORDER BY login");
}

} // namespace sql

} // namespace telvara::chamados

#include "core/Auxiliares.h"
#include "core/Formatos.h"

namespace telvara::chamados {

// Looks a product up by what was typed. Input without digits, a number too large for 64 bits, or
// zero returns before the database is asked.
ProdutoChamado lerProdutoChamado(const QString& codigoDigitado) {
    ProdutoChamado p;
    const QString digitos = codigoDigitado.trimmed().isEmpty() ? QString() : SomenteNumeros(codigoDigitado);
    bool ok = false;
    const qint64 codigo = digitos.toLongLong(&ok);
    if (!ok || codigo <= 0) return p;
    Consulta c = executarSql(sql::produto(), {codigo});
    if (!c.proximo()) return p;
    // Set only once a row was read; the caller must test it before using the other fields, which
    // otherwise keep their defaults.
    p.achado = true;
    p.codprod = codigo;
    p.descricao = c.valor(QStringLiteral("descricao")).toString();
    p.und = c.valor(QStringLiteral("und")).toString();
    p.referencia = c.valor(QStringLiteral("Referencia")).toString();
    p.estoque = formatarValor(c.valor(QStringLiteral("QTESTOQUE")).toDouble());
    return p;
}

std::optional<double> lerQuantidade(const QString& texto) { return lerNumero(texto); }

} // namespace telvara::chamados
