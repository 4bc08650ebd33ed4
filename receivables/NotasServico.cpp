/*
 * Keeps service invoices in the database from the empty header to the printed page, building each
 * SQL statement and turning rows into plain structs. The header written by criar exists before its
 * first line, so later calls find it by its key. Header fields, lines and complements go through
 * separate methods, but both a line inserted and a line removed end in gravarTotais, which sums
 * the stored lines again instead of adjusting the old total. Business refusals come back as text
 * in ResultadoNota, while database failures travel as ErroBanco, except duplicate keys, which are
 * handled where they arise. The object holds only the connection.
 */
#include "receivables/NotasServico.h"

#include "core/TextoGravavel.h"
#include "financeiro/ExecucaoSql.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace telvara::receber {

using financeiro::emTransacao;
using financeiro::executar;

namespace {

// The highest number of seconds "Novo" moves on looking for a free key.
constexpr int TentativasChave = 3600;

// Looks the column up by name, so the order of the SELECT list doesn't matter to callers. A NULL
// column comes out as an empty string.
QString textoDo(const QSqlQuery& q, const char* campo) {
    return q.value(QString::fromLatin1(campo)).toString();
}

// The typed text is escaped before the wildcard is added, so only the final % acts as one. An
// empty text gives a bare "%", which lists every row whose name is not NULL.
QString comecandoCom(const QString& texto) {
    return escaparLike(texto) + QStringLiteral("%");
}

// A lone zero counts as no number, as does a text of blanks: " 0 " is refused, while "10" passes.
bool numeroInformado(const QString& numnota) {
    const QString n = numnota.trimmed();
    return !n.isEmpty() && n != QLatin1String("0");
}

} // namespace

// The trim only decides whether there is a complement to show; the text itself is joined as
// stored. A blank complement adds no trailing space to the description.
QString ItemNota::descricaoCompleta() const {
    return complemento.trimmed().isEmpty() ? descricao : descricao + QLatin1Char(' ') + complemento;
}

// The series is named only when it is known and not blank. The handlers of a duplicate key pass an
// empty one, as they have not read it, and so get the shorter message.
QString NotasServico::numeroEmUso(const QString& numnota, const QString& serie) {
    return serie.trimmed().isEmpty()
               ? QStringLiteral("Já existe uma nota de serviço com o número %1. Informe outro número.").arg(numnota)
               : QStringLiteral("Já existe uma nota de serviço com o número %1 na série %2. Informe outro número.")
                     .arg(numnota, serie.trimmed());
}

QString NotasServico::itensDemais(int maximo) {
    return QStringLiteral("ATENÇÃO: Quantidade de itens excedeu os limites da Nota Fiscal (no máximo %1 itens).")
        .arg(maximo);
}

QString NotasServico::semLayout() {
    return QStringLiteral("Não foi encontrado o layout da nota de serviço (código do layout nos parâmetros). "
                          "A nota não foi impressa.");
}

// For 18 December 2026 at 09:05:07 the key is "18122026090507". The day comes first, so sorting
// keys as text does not give the order of creation.
QString NotasServico::chaveDoMomento(const QDateTime& momento) {
    return momento.toString(QStringLiteral("ddMMyyyyHHmmss"));
}

// Blanks around the state and letter case are ignored: "sp " against "SP" gives 5102, and "RJ"
// against "SP" gives 6102. A customer without a state differs from a company that has one, and so
// gets 6102.
QString NotasServico::cfop(const QString& ufCliente, const QString& ufEmpresa) {
    return ufCliente.trimmed().compare(ufEmpresa.trimmed(), Qt::CaseInsensitive) != 0 ? QStringLiteral("6102")
                                                                                      : QStringLiteral("5102");
}

QString NotasServico::criar(const QDateTime& momento, const Operador& op) const {
    const QString login = textoGravavel(op.login, QStringLiteral("nfsaidas"), QStringLiteral("usuario"), {}, db_);
    for (int i = 0; i < TentativasChave; ++i) {
        // Only the key moves forward; the date and time stored stay those of the original moment.
        // If 31122026235959 is taken, addSecs carries into the next day and the key tried is
        // 01012027000000, with 31 December still written as the issue date.
        const QDateTime quando = momento.addSecs(i);
        const QString chave = chaveDoMomento(quando);
        try {
            executar(db_,
                     QStringLiteral("INSERT INTO nfsaidas (numtranssaida, EntSai, tipo, codcli, dtemissao, hremissao,"
                                    " vlprod, vlnota, codusur, usuario) VALUES (?, 'SAIDA', 'S', 0, ?, ?, 0, 0, ?, ?)"),
                     {chave, momento.date(), momento.time(), op.codigo, login});
            return chave;
        } catch (const ErroBanco& e) {
            // Only a key already taken leads to another attempt. Any other database error would
            // fail the same way each time, so it goes straight to the caller.
            if (!e.chaveDuplicada()) throw;
        }
    }
    // Reached when the moment's own second and the 3599 after it are all taken.
    throw ErroBanco::doPrograma(QStringLiteral("Não foi possível numerar a nova nota de serviço."));
}

std::optional<ClienteNota> NotasServico::cliente(int codcli) const {
    // Zero is what a new header holds before a customer is chosen, so it means "none" and needs no
    // query.
    if (codcli <= 0) return std::nullopt;
    QSqlQuery q = executar(db_,
                           QStringLiteral("SELECT codcli, cliente, endereco, numero, bairro, cidade, uf, cnpj, cpf, ie"
                                          " FROM cadcliente WHERE codcli = ?"),
                           {codcli});
    if (!q.next()) return std::nullopt;
    // The values fill the struct by position, so they must follow the field order of ClienteNota.
    // Nearly all are strings, and two swapped ones would still compile.
    return ClienteNota{q.value(0).toInt(),       textoDo(q, "cliente"), textoDo(q, "endereco"), textoDo(q, "numero"),
                       textoDo(q, "bairro"),     textoDo(q, "cidade"),  textoDo(q, "uf"),       textoDo(q, "cnpj"),
                       textoDo(q, "cpf"),        textoDo(q, "ie")};
}

std::optional<ServicoNota> NotasServico::servico(int codprod) const {
    if (codprod <= 0) return std::nullopt;
    // A product with another revenda value is treated as not found, so its code cannot enter a
    // service invoice through inserirItem.
    QSqlQuery q = executar(
        db_, QStringLiteral("SELECT codprod, descricao, und, punit FROM cadprod WHERE codprod = ? AND revenda = 'N'"),
        {codprod});
    if (!q.next()) return std::nullopt;
    return ServicoNota{q.value(0).toInt(), textoDo(q, "descricao"), textoDo(q, "und"),
                       Dinheiro::deBanco(q.value(QStringLiteral("punit")))};
}

QString NotasServico::ufEmpresa() const {
    // The company with the lowest code decides the state. With no company the result is empty, and
    // cfop then takes any customer with a state as being from outside it.
    QSqlQuery q = executar(db_, QStringLiteral("SELECT uf FROM cadempresa ORDER BY codempresa LIMIT 1"));
    return q.next() ? q.value(0).toString() : QString();
}

QString NotasServico::conferirNumero(const QString& numtranssaida, const QString& numnota) const {
    // The header n supplies its own series, and o is any other service invoice with the same
    // number in it. A NULL series and an empty one count as the same, hence the COALESCE on both
    // sides. If the header itself is gone the join finds nothing and the number passes;
    // inserirItem notices the missing header later, when it locks the row.
    QSqlQuery q = executar(db_,
                           QStringLiteral("SELECT COALESCE(o.serie, '') FROM nfsaidas o"
                                          " JOIN nfsaidas n ON n.numtranssaida = ?"
                                          " WHERE o.tipo = 'S' AND o.numnota = ? AND o.numtranssaida <> n.numtranssaida"
                                          " AND COALESCE(o.serie, '') = COALESCE(n.serie, '') LIMIT 1"),
                           {numtranssaida, numnota.trimmed()});
    return q.next() ? numeroEmUso(numnota.trimmed(), q.value(0).toString()) : QString();
}

void NotasServico::gravarCabecalho(const QString& numtranssaida, const DadosCabecalho& cab) const {
    const std::optional<ClienteNota> c = cliente(cab.codcli);
    // An empty fiscal code tells the UPDATE below to leave the stored cfop alone. So an unknown
    // customer is saved as codcli 0 without wiping the code set earlier. The value is bound twice,
    // once for the test and once for the assignment.
    const QString codigoFiscal = c ? cfop(c->uf, ufEmpresa()) : QString();
    executar(db_,
             QStringLiteral("UPDATE nfsaidas SET codcli = ?, dtemissao = ?, numnota = ?, cfop = IF(? = '', cfop, ?)"
                            " WHERE numtranssaida = ?"),
             {c ? c->codcli : 0, cab.dtemissao, cab.numnota.trimmed(), codigoFiscal, codigoFiscal, numtranssaida});
}

void NotasServico::gravarTotais(const QString& numtranssaida) const {
    // A SUM without GROUP BY gives one row even when no line is left, and COALESCE makes it 0, so
    // removing the last line resets the totals. Lines of 10.50 and 4.25 put 14.75 in both vlprod
    // and vlnota. Within a transaction this must run after the lines have changed.
    executar(db_,
             QStringLiteral("UPDATE nfsaidas n, (SELECT COALESCE(ROUND(SUM(vltotalnf), 2), 0) AS total"
                            " FROM nfsaidasitens WHERE numtranssaida = ?) i"
                            " SET n.vlprod = i.total, n.vlnota = i.total WHERE n.numtranssaida = ?"),
             {numtranssaida, numtranssaida});
}

ResultadoNota NotasServico::inserirItem(const QString& numtranssaida, const DadosCabecalho& cab,
                                        const EntradaItemNota& item, const Operador& op) const {
    // The checks up to the number's run before the transaction, so a refused entry holds no lock.
    // Their order decides which message the user sees when several things are wrong.
    if (!cliente(cab.codcli)) return {false, semCliente()};
    if (!numeroInformado(cab.numnota)) return {false, semNumero()};
    const std::optional<ServicoNota> s = servico(item.codprod);
    if (!s) return {false, QStringLiteral("Por favor, informe o serviço.")};
    if (item.quantidade.unidades() <= 0) return {false, QStringLiteral("Informe uma quantidade maior que zero.")};
    if (item.unitario.negativo()) return {false, QStringLiteral("O valor unitário não pode ser negativo.")};
    if (const QString r = conferirNumero(numtranssaida, cab.numnota); !r.isEmpty()) return {false, r};
    // Without a layout there is no line limit; the insertion is not refused for it.
    const std::optional<LayoutNota> l = layout();
    const QString login = textoGravavel(op.login, QStringLiteral("nfsaidasitens"), QStringLiteral("usuario"), {}, db_);
    try {
        // A deadlock victim is rolled back whole and runs again, seeing the winner's number.
        return financeiro::repetirSeImpasse([&] { return emTransacao(db_, [&]() -> ResultadoNota {
            // Locks the header so that two workstations adding lines to the same invoice take
            // turns. With a limit of 10 and 9 lines stored, the second waits here and counts only
            // after the first has finished. The count must stay after this lock, or both could see
            // 9.
            QSqlQuery h = executar(db_, QStringLiteral("SELECT numtranssaida FROM nfsaidas WHERE numtranssaida = ?"
                                                       " FOR UPDATE"),
                                   {numtranssaida});
            if (!h.next()) return {false, QStringLiteral("Esta nota não existe mais; nada foi gravado.")};
            // A limit of 0 means none. The test runs before the new line is written, so with a
            // limit of 10 a count of 9 lets the tenth in and a count of 10 refuses. This refusal
            // and the one above precede the first write, so returning leaves nothing half done.
            if (l && l->QtdeItens > 0) {
                QSqlQuery n = executar(db_, QStringLiteral("SELECT COUNT(*) FROM nfsaidasitens WHERE numtranssaida = ?"),
                                       {numtranssaida});
                n.next();
                if (n.value(0).toInt() >= l->QtdeItens) return {false, itensDemais(l->QtdeItens)};
            }
            if (antesDeGravar) antesDeGravar();
            gravarCabecalho(numtranssaida, cab);
            // The price is the one typed, not the service's own punit, while the unit comes from
            // the service. The line total is stored here, and gravarTotais sums these stored
            // totals.
            QSqlQuery i = executar(
                db_,
                QStringLiteral("INSERT INTO nfsaidasitens (numtranssaida, codprod, qtsaida, prvenda, vltotalnf, und,"
                               " numnota, codusur, usuario) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {numtranssaida, s->codprod, item.quantidade.paraBanco(), item.unitario.paraBanco(),
                 item.quantidade.vezes(item.unitario).paraBanco(), s->und, cab.numnota.trimmed(), op.codigo, login});
            const qint64 numsaidas = i.lastInsertId().toLongLong();
            // The row is needed even without a text: itens joins it and would leave the line out,
            // and gravarComplemento only updates an existing row.
            executar(db_, QStringLiteral("INSERT INTO cadcomplementoitens (NumSaidas, Complemento) VALUES (?, NULL)"),
                     {numsaidas});
            gravarTotais(numtranssaida);
            return {true, {}, numsaidas};
        }); });
    } catch (const ErroBanco& e) {
        // Another workstation wrote the same number meanwhile: the unique key refused it.
        if (e.chaveDuplicada()) return {false, numeroEmUso(cab.numnota.trimmed(), QString())};
        throw;
    }
}

void NotasServico::excluirItem(const QString& numtranssaida, qint64 numsaidas) const {
    emTransacao(db_, [&] {
        // The complement goes first because it is found through its line; with the line already
        // deleted the join would match nothing and the complement would stay behind. Asking for
        // the invoice as well keeps a line of another invoice untouched.
        executar(db_, QStringLiteral("DELETE c FROM cadcomplementoitens c JOIN nfsaidasitens i ON i.numsaidas = c.NumSaidas"
                                     " WHERE i.numsaidas = ? AND i.numtranssaida = ?"),
                 {numsaidas, numtranssaida});
        executar(db_, QStringLiteral("DELETE FROM nfsaidasitens WHERE numsaidas = ? AND numtranssaida = ?"),
                 {numsaidas, numtranssaida});
        gravarTotais(numtranssaida);
    });
}

void NotasServico::gravarComplemento(qint64 numsaidas, const QString& complemento) const {
    const QString texto = textoGravavel(complemento.trimmed().toUpper(), QStringLiteral("cadcomplementoitens"),
                                        QStringLiteral("Complemento"), QStringLiteral("Complemento"), db_);
    // A text that ends up empty is stored as NULL, the same state a new line starts with.
    executar(db_, QStringLiteral("UPDATE cadcomplementoitens SET Complemento = ? WHERE NumSaidas = ?"),
             {texto.isEmpty() ? QVariant() : QVariant(texto), numsaidas});
}

ResultadoNota NotasServico::salvar(const QString& numtranssaida, const DadosCabecalho& cab) const {
    // An invoice may be saved with no number yet, so the check is skipped for blank or "0".
    // Inserting a line is stricter and demands one.
    if (numeroInformado(cab.numnota))
        if (const QString r = conferirNumero(numtranssaida, cab.numnota); !r.isEmpty()) return {false, r};
    try {
        gravarCabecalho(numtranssaida, cab);
    } catch (const ErroBanco& e) {
        // The check above and the UPDATE are separate statements, so another workstation can take
        // the number in between. The duplicate key then gives the same kind of refusal instead of
        // an error.
        if (e.chaveDuplicada()) return {false, numeroEmUso(cab.numnota.trimmed(), QString())};
        throw;
    }
    return {true, {}};
}

void NotasServico::excluir(const QString& numtranssaida) const {
    emTransacao(db_, [&] {
        // Complements, then lines, then the header: the first DELETE needs the lines to find its
        // rows.
        executar(db_, QStringLiteral("DELETE c FROM cadcomplementoitens c JOIN nfsaidasitens i ON i.numsaidas = c.NumSaidas"
                                     " WHERE i.numtranssaida = ?"),
                 {numtranssaida});
        executar(db_, QStringLiteral("DELETE FROM nfsaidasitens WHERE numtranssaida = ?"), {numtranssaida});
        executar(db_, QStringLiteral("DELETE FROM nfsaidas WHERE numtranssaida = ? AND tipo = 'S'"), {numtranssaida});
    });
}

bool NotasServico::descartarSeVazia(const QString& numtranssaida) const {
    // The test for lines is part of the DELETE itself, so no earlier count has to be trusted. The
    // result is false both when the invoice has lines and when the header no longer exists.
    QSqlQuery q = executar(db_,
                           QStringLiteral("DELETE FROM nfsaidas WHERE numtranssaida = ? AND tipo = 'S' AND NOT EXISTS"
                                          " (SELECT 1 FROM nfsaidasitens i WHERE i.numtranssaida = ?)"),
                           {numtranssaida, numtranssaida});
    return q.numRowsAffected() > 0;
}

void NotasServico::atualizarTotais(const QString& numtranssaida) const { gravarTotais(numtranssaida); }

std::optional<CabecalhoNota> NotasServico::cabecalho(const QString& numtranssaida) const {
    QSqlQuery q = executar(db_,
                           QStringLiteral("SELECT numtranssaida, codcli, dtemissao, hremissao, numnota, cfop, serie,"
                                          " vlprod, vlnota FROM nfsaidas WHERE numtranssaida = ?"),
                           {numtranssaida});
    if (!q.next()) return std::nullopt;
    CabecalhoNota c;
    c.numtranssaida = textoDo(q, "numtranssaida");
    c.codcli = q.value(QStringLiteral("codcli")).toInt();
    c.dtemissao = q.value(QStringLiteral("dtemissao")).toDate();
    c.hremissao = q.value(QStringLiteral("hremissao")).toTime();
    c.numnota = textoDo(q, "numnota");
    c.cfop = textoDo(q, "cfop");
    c.serie = textoDo(q, "serie");
    c.vlprod = Dinheiro::deBanco(q.value(QStringLiteral("vlprod")));
    c.vlnota = Dinheiro::deBanco(q.value(QStringLiteral("vlnota")));
    return c;
}

QList<ItemNota> NotasServico::itens(const QString& numtranssaida) const {
    // The LEFT JOIN keeps a line whose product was removed, with an empty description. The fields
    // are read by position below, so a change to the SELECT list must be matched there. Ordering
    // by numsaidas keeps the list stable between calls.
    QSqlQuery q = executar(db_,
                           QStringLiteral("SELECT i.numsaidas, i.codprod, p.descricao, c.Complemento, i.und, i.qtsaida,"
                                          " i.prvenda, i.vltotalnf FROM nfsaidasitens i"
                                          " JOIN cadcomplementoitens c ON c.NumSaidas = i.numsaidas"
                                          " LEFT JOIN cadprod p ON p.codprod = i.codprod"
                                          " WHERE i.numtranssaida = ? ORDER BY i.numsaidas"),
                           {numtranssaida});
    QList<ItemNota> r;
    while (q.next()) {
        ItemNota i;
        i.numsaidas = q.value(0).toLongLong();
        i.codprod = q.value(1).toInt();
        i.descricao = q.value(2).toString();
        i.complemento = q.value(3).toString();
        i.und = q.value(4).toString();
        i.quantidade = Dinheiro::deBanco(q.value(5));
        i.unitario = Dinheiro::deBanco(q.value(6));
        i.total = Dinheiro::deBanco(q.value(7));
        r << i;
    }
    return r;
}

std::optional<LayoutNota> NotasServico::layout() const {
    // The parameter row with the lowest codfilial chooses the layout.
    QSqlQuery q = executar(db_, QStringLiteral("SELECT l.* FROM cadlayoutnf l WHERE l.codlayout ="
                                               " (SELECT codLayoutservico FROM cadparametos ORDER BY codfilial LIMIT 1)"));
    if (!q.next()) return std::nullopt;
    const QSqlRecord reg = q.record();
    // A column the table lacks, or one holding NULL, reads as 0. Every field is assigned below, so
    // the struct's defaults do not survive: a missing QtLinhasDoc gives 0, not 66.
    auto v = [&](const char* campo) {
        const int i = reg.indexOf(QString::fromLatin1(campo));
        return i < 0 ? 0 : q.value(i).toInt();
    };
    LayoutNota l;
    l.codlayout = v("codlayout");
    l.QtLinhasDoc = v("QtLinhasDoc");
    l.QtColunasDoc = v("QtColunasDoc");
    l.LinNome = v("LinNome"), l.ColNome = v("ColNome"), l.TamNome = v("TamNome");
    l.LinCNPJ = v("LinCNPJ"), l.ColCNPJ = v("ColCNPJ");
    l.LinEndereco = v("LinEndereco"), l.ColEndereco = v("ColEndereco"), l.TamEndereco = v("TamEndereco");
    l.LinNumero = v("LinNumero"), l.ColNumero = v("ColNumero");
    l.LinBairro = v("LinBairro"), l.ColBairro = v("ColBairro"), l.TamBairro = v("TamBairro");
    l.LinMunicipio = v("LinMunicipio"), l.ColMunicipio = v("ColMunicipio");
    l.LinUF = v("LinUF"), l.ColUF = v("ColUF");
    l.LinIECliente = v("LinIECliente"), l.ColIECliente = v("ColIECliente");
    l.LinDtEmissao = v("LinDtEmissao"), l.ColDtEmissao = v("ColDtEmissao");
    l.LinDescricao = v("LinDescricao"), l.ColDescricao = v("ColDescricao"), l.TamDescricao = v("TamDescricao");
    l.ColUnd = v("ColUnd"), l.ColQtde = v("ColQtde"), l.ColVlUnit = v("ColVlUnit"), l.ColVlTotal = v("ColVlTotal");
    l.PulaLinhas = v("PulaLinhas"), l.QtdeItens = v("QtdeItens");
    l.LinVlTotalProdutos = v("LinVlTotalProdutos"), l.ColVlTotalProdutos = v("ColVlTotalProdutos");
    l.LinVlTotalNF = v("LinVlTotalNF"), l.ColVlTotalNF = v("ColVlTotalNF");
    l.LinObsAleatoria = v("LinObsAleatoria"), l.ColObsAleatoria = v("ColObsAleatoria");
    l.LinObsAleatoria2 = v("LinObsAleatoria2"), l.ColObsAleatoria2 = v("ColObsAleatoria2");
    l.TamObsAleatoria2 = v("TamObsAleatoria2");
    return l;
}

// The pattern is appended to the caller's list, not put in place of its contents, so the list
// should arrive empty for the single placeholder to match.
QString NotasServico::sqlClientes(const QString& inicio, QVariantList* valores) {
    *valores << comecandoCom(inicio);
    return QStringLiteral("SELECT codcli, cliente, cnpj FROM cadcliente WHERE cliente LIKE ? ORDER BY cliente");
}

QString NotasServico::sqlServicos(const QString& inicio, QVariantList* valores) {
    *valores << comecandoCom(inicio);
    return QStringLiteral("SELECT codprod, descricao FROM cadprod WHERE revenda = 'N' AND descricao LIKE ?"
                          " ORDER BY descricao");
}

// The inner join leaves out invoices whose codcli matches no customer, such as a header just
// created with 0 when no customer has that code.
QString NotasServico::sqlNotas(const QString& inicio, QVariantList* valores) {
    *valores << comecandoCom(inicio);
    return QStringLiteral("SELECT n.numtranssaida, n.numnota, n.dtemissao, c.cliente, n.vlnota FROM nfsaidas n"
                          " JOIN cadcliente c ON c.codcli = n.codcli WHERE n.tipo = 'S' AND c.cliente LIKE ?"
                          " ORDER BY c.cliente, n.numnota");
}

} // namespace telvara::receber
