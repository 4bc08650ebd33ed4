/*
 * Collects the boletos waiting to go to the bank, writes them to a remittance file and marks them
 * as sent. The listing functions and gerarRemessa share one condition, so the screen and the file
 * choose by the same rule. gerarRemessa works in one transaction: it locks the account's row,
 * finds and locks the receivables, joins the payers' data to them, builds the content, creates the
 * file, marks the rows and stores the new sequence number. The database can undo its part but not
 * the file, so the path of a created file is kept outside the transaction and the error handlers
 * delete it.
 */
#include "boleto/GeracaoRemessa.h"

#include "boleto/Cnab.h"
#include "boleto/LeituraCobranca.h"
#include "boleto/RemessaCnab400.h"
#include "core/AppPaths.h"
#include "core/Dinheiro.h"
#include "financeiro/ExecucaoSql.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <algorithm>

namespace telvara::boleto {

namespace {

// Shared by the screen's list and by both reads in gerarRemessa, so a change here reaches all
// three. It starts with a space because it is glued straight after WHERE, and it needs
// contasreceber under the alias c. The COALESCE calls make NULL count as not `avulso`, not sent
// and without a PIX code.
const QString condicaoLista = QStringLiteral(
    " c.parcela IS NOT NULL AND TRIM(c.parcela) NOT IN ('', '0') AND COALESCE(c.avulso, '') <> 'S'"
    " AND COALESCE(c.RemessaQt, 0) = 0 AND c.dtprocessamento IS NOT NULL AND c.dtcancelamento IS NULL"
    " AND COALESCE(c.QrCode, '') = ''");

qint64 centavos(const QVariant& v) {
    return Dinheiro::deBanco(v).centavos();
}

} // namespace

// The LEFT JOINs keep a boleto in the list when its customer or payment form is not found; that
// name is then NULL. boletosParaRemessa reads these columns by position, so their order must
// change in both places together.
QString sqlBoletosParaRemessa() {
    return QStringLiteral("SELECT c.codrec, c.marcado, c.PedidosCR, m.moeda, c.dtfaturamento, c.dtvencimento, c.vlliq,"
                          " cl.cliente FROM contasreceber c"
                          " LEFT JOIN cadcliente cl ON cl.codcli = c.codcli"
                          " LEFT JOIN cadmoeda m ON m.codmoeda = c.moeda WHERE") +
           condicaoLista + QStringLiteral(" ORDER BY c.dtvencimento, c.codrec");
}

QString pastaRemessa() {
    return AppPaths::naPastaTrabalho(QStringLiteral("Remessa"));
}

// Has no handler of its own: a database error or a bad amount goes up to the caller as an
// exception.
QList<LinhaRemessa> boletosParaRemessa(const QSqlDatabase& db) {
    QList<LinhaRemessa> r;
    QSqlQuery q = financeiro::executar(db, sqlBoletosParaRemessa());
    while (q.next()) {
        LinhaRemessa l;
        l.codrec = q.value(0).toInt();
        l.marcado = q.value(1).toString();
        l.pedidos = q.value(2).toString();
        l.moeda = q.value(3).toString();
        l.faturamento = q.value(4).toDate();
        l.vencimento = q.value(5).toDate();
        l.centavos = centavos(q.value(6));
        l.cliente = q.value(7).toString();
        r << l;
    }
    return r;
}

// Tries the numbers in order, so a gap left by a deleted file is filled first. For 5 March with 01
// and 03 present the answer is "cb050302.rem". The name is only found free, not reserved;
// gerarRemessa settles that when it creates the file.
QString nomeRemessaLivre(const QString& pasta, const QDate& dia) {
    const QDir d(pasta);
    for (int n = 1; n <= 99; ++n) {
        const QString nome = QStringLiteral("cb%1%2.rem").arg(dia.toString(QStringLiteral("ddMM"))).arg(n, 2, 10, QLatin1Char('0'));
        if (!QFile::exists(d.filePath(nome))) return nome;
    }
    return {};
}

// Failures inside the transaction are thrown, not returned, because leaving the lambda by an
// exception is what keeps the changes from being committed. The early returns above it happen
// before anything is locked or written.
ResultadoRemessa gerarRemessa(const QString& pasta, const QDateTime& agora, const QSqlDatabase& db) {
    ResultadoRemessa r;
    QString arquivoCriado;
    try {
        QString erro;
        const std::optional<ContaCobranca> conta = lerContaCobranca(&erro, db);
        if (!conta) {
            r.erro = erro;
            return r;
        }
        // mkpath also succeeds when the folder already exists.
        if (!QDir().mkpath(pasta)) {
            r.erro = QStringLiteral("Não foi possível criar a pasta da remessa %1.").arg(pasta);
            return r;
        }
        financeiro::emTransacao(db, [&] {
            // The lock on the account's row lasts for the whole transaction, so two remittances of
            // one account run one after the other and cannot take the same number. A stored 41
            // makes this one 42; NULL counts as 0 and gives 1.
            QSqlQuery s = financeiro::executar(
                db, QStringLiteral("SELECT COALESCE(SeqRemessa, 0) FROM cadbanco WHERE codbanco = ? FOR UPDATE"),
                {conta->codbanco});
            const qint64 numero = s.next() ? s.value(0).toLongLong() + 1 : 1;
            // The boletos waiting, read without locks (a scan of the table
            // must not hold every receivable of the firm for the remittance's
            // length); then exactly those rows are locked and read again by
            // their keys, still waiting, so the file holds their current data.
            QList<int> codigos;
            {
                QSqlQuery l = financeiro::executar(
                    db, QStringLiteral("SELECT c.codrec FROM contasreceber c WHERE") + condicaoLista);
                while (l.next()) codigos << l.value(0).toInt();
            }
            QList<TituloRemessa> titulos;
            titulos.reserve(codigos.size());
            // Runs parallel to titulos: clientes.at(i) is the customer of titulos[i] until the
            // payers have been copied.
            QList<int> clientes;
            {
                // One statement for the whole list, its keys in one value,
                // each row found by its key (a scan would lock every row it
                // passes).
                QSqlQuery q = financeiro::executar(
                    db,
                    QStringLiteral("SELECT STRAIGHT_JOIN c.codrec, c.NossoNumero, c.numped, c.parcela, c.dtvencimento,"
                                   " c.dtfaturamento, c.vlliq, c.especie, c.aceite, c.txjuros, c.Multa, c.codcli FROM ") +
                        financeiro::tabelaDeCodigos(QStringLiteral("k")) +
                        QStringLiteral(" JOIN contasreceber c FORCE INDEX (PRIMARY) ON c.codrec = k.codigo WHERE") +
                        condicaoLista + QStringLiteral(" FOR UPDATE"),
                    {financeiro::codigosJson(codigos)});
                // A boleto sent or cancelled since the first read no longer meets the condition
                // and does not come back here, so titulos may be shorter than codigos.
                while (q.next()) {
                    TituloRemessa t;
                    t.codrec = q.value(0).toInt();
                    bool ok = false;
                    t.nossoNumero = q.value(1).toString().trimmed().toLongLong(&ok);
                    // One boleto without a positive number stops the whole remittance, and the
                    // message names the receivable to look at.
                    if (!ok || t.nossoNumero <= 0)
                        throw ErroBanco::doPrograma(QStringLiteral("O lançamento %1 não tem número de boleto válido (\"%2\").")
                                                        .arg(t.codrec)
                                                        .arg(q.value(1).toString()));
                    // Order and instalment together, such as "1234 | 2".
                    t.numeroDocumento = q.value(2).toString() + QStringLiteral(" | ") + q.value(3).toString();
                    t.vencimento = q.value(4).toDate();
                    t.emissao = q.value(5).toDate();
                    const Dinheiro valor = Dinheiro::deBanco(q.value(6));
                    t.centavos = valor.centavos();
                    t.especie = q.value(7).toString();
                    t.aceite = q.value(8).toString().trimmed().toUpper() == QLatin1String("S");
                    const Dinheiro taxa = Dinheiro::deBanco(q.value(9));
                    // The day's interest comes in thousandths and is divided by 10 into cents. NBR
                    // 5891 sends an exact tie to the even digit: 125 thousandths become 12 cents
                    // and 135 become 14.
                    t.jurosDiaCentavos = arredondarNbr5891(jurosDiaMilesimos(valor.unidades(), taxa.unidades()), 10);
                    t.multaCentavos = centavos(q.value(10));
                    titulos << t;
                    clientes << q.value(11).toInt();
                }
            }
            // The payers, read once each (many titles share one) and not
            // locked: the remittance holds the receivables, not the customers.
            {
                // Maps a customer's code to its position in pagadores; -1 means asked for but not
                // read. The entry also keeps a repeated customer out of codigosClientes.
                QHash<int, qsizetype> lidos;
                QList<int> codigosClientes;
                for (int c : std::as_const(clientes))
                    if (!lidos.contains(c)) {
                        lidos.insert(c, -1);
                        codigosClientes << c;
                    }
                // A CNPJ counts only when it has the 18 characters of its punctuated form;
                // otherwise the CPF is taken. The house number is added after a comma when there
                // is one: "RUA A" and "10" give "RUA A, 10", and without a number the street
                // stands alone.
                QSqlQuery q = financeiro::executar(
                    db,
                    QStringLiteral("SELECT STRAIGHT_JOIN cl.codcli, IF(CHAR_LENGTH(COALESCE(cl.cnpj, '')) = 18, cl.cnpj, cl.cpf),"
                                   " cl.cliente, TRIM(CONCAT(COALESCE(cl.endereco, ''),"
                                   " IF(COALESCE(cl.numero, '') = '', '', CONCAT(', ', cl.numero)))),"
                                   " cl.bairro, cl.cep, cl.cidade, cl.uf FROM ") +
                        financeiro::tabelaDeCodigos(QStringLiteral("k")) +
                        QStringLiteral(" JOIN cadcliente cl ON cl.codcli = k.codigo"),
                    {financeiro::codigosJson(codigosClientes)});
                QList<TituloRemessa> pagadores;
                while (q.next()) {
                    TituloRemessa p;
                    p.documentoPagador = q.value(1).toString();
                    p.nomePagador = q.value(2).toString();
                    p.enderecoPagador = q.value(3).toString();
                    p.bairroPagador = q.value(4).toString();
                    p.cepPagador = q.value(5).toString();
                    p.cidadePagador = q.value(6).toString();
                    p.ufPagador = q.value(7).toString();
                    // The size before the append is the index the payer is about to get, so this
                    // line must stay ahead of the append.
                    lidos[q.value(0).toInt()] = pagadores.size();
                    pagadores << p;
                }
                // Must run before the sort below, which reorders titulos but not clientes and
                // would pair titles with other customers' data.
                for (qsizetype i = 0; i < titulos.size(); ++i) {
                    const qsizetype j = lidos.value(clientes.at(i), -1);
                    if (j < 0) continue; // no customer: the payer's fields stay empty
                    TituloRemessa& t = titulos[i];
                    const TituloRemessa& p = pagadores.at(j);
                    t.documentoPagador = p.documentoPagador;
                    t.nomePagador = p.nomePagador;
                    t.enderecoPagador = p.enderecoPagador;
                    t.bairroPagador = p.bairroPagador;
                    t.cepPagador = p.cepPagador;
                    t.cidadePagador = p.cidadePagador;
                    t.ufPagador = p.ufPagador;
                }
            }
            // Covers both an empty list and one whose boletos were all sent between the two reads.
            // Throwing here means no file is made and no sequence number is used.
            if (titulos.isEmpty()) throw ErroBanco::doPrograma(QStringLiteral("Remessa já foi gerada"));
            // By due date and code, as listed (sorted here: the server would
            // sort every row with all its columns).
            std::sort(titulos.begin(), titulos.end(), [](const TituloRemessa& a, const TituloRemessa& b) {
                return a.vencimento != b.vencimento ? a.vencimento < b.vencimento : a.codrec < b.codrec;
            });
            // The content is built whole in memory first, so a title the layout refuses stops the
            // work before any file exists.
            const ArquivoRemessa a = remessaBancoDoBrasil400(*conta, numero, agora.date(), titulos);
            if (!a.erro.isEmpty()) throw ErroBanco::doPrograma(a.erro);

            const QString nome = nomeRemessaLivre(pasta, agora.date());
            if (nome.isEmpty())
                throw ErroBanco::doPrograma(QStringLiteral("Já há 99 remessas deste dia na pasta %1.").arg(pasta));
            QFile f(QDir(pasta).filePath(nome));
            // NewOnly: another workstation that took the same name a moment ago wins.
            if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                throw ErroBanco::doPrograma(QStringLiteral("Não foi possível criar o arquivo de remessa %1: %2")
                                                .arg(f.fileName(), f.errorString()));
            // Set only once the file has been created here. Were it set before the open, a failure
            // on a name taken by another workstation would make the handlers delete that
            // workstation's file.
            arquivoCriado = f.fileName();
            // Writes are buffered, so a full disk may show only at the flush; it has to be seen
            // before the rows are marked sent.
            if (f.write(a.conteudo) != a.conteudo.size() || !f.flush())
                throw ErroBanco::doPrograma(QStringLiteral("Não foi possível gravar o arquivo de remessa %1: %2")
                                                .arg(f.fileName(), f.errorString()));
            f.close();

            // The hook is empty unless someone sets it, and calling an empty std::function throws.
            if (antesDeMarcarRemessa) antesDeMarcarRemessa();
            {
                QList<int> enviados;
                enviados.reserve(titulos.size());
                for (const TituloRemessa& t : titulos) enviados << t.codrec;
                // Marks by key just the titles that went into the file. Each updated row goes from
                // 0 or NULL to 1 in RemessaQt, so it counts as changed and the number of affected
                // rows can be compared with the number sent.
                QSqlQuery u = financeiro::executar(
                    db,
                    QStringLiteral("UPDATE ") + financeiro::tabelaDeCodigos(QStringLiteral("k")) +
                        QStringLiteral(" STRAIGHT_JOIN contasreceber c FORCE INDEX (PRIMARY) ON c.codrec = k.codigo SET c.RemessaQt = 1,"
                                       " c.envioRemessa = 'S', c.dtbaixaremessa = ?, c.hrbaixaremessa = ?, c.arqremessa = ?"
                                       " WHERE COALESCE(c.RemessaQt, 0) = 0"),
                    {financeiro::codigosJson(enviados), agora.date().toString(Qt::ISODate),
                     agora.time().toString(QStringLiteral("HH:mm:ss")), nome});
                // Fewer rows than titles means the file holds a boleto that was not marked here,
                // so everything is given up and the handler removes the file.
                if (u.numRowsAffected() != enviados.size())
                    throw ErroBanco::doPrograma(
                        QStringLiteral("Outro usuário enviou boletos desta lista enquanto a remessa era gerada. Nada foi marcado."));
            }
            // Stored in the same transaction as the marks, so a failed remittance does not use up
            // a number and the next attempt takes the same one.
            financeiro::executar(db, QStringLiteral("UPDATE cadbanco SET SeqRemessa = ? WHERE codbanco = ?"),
                                 {numero, conta->codbanco});
            r.arquivo = arquivoCriado;
            r.numeroRemessa = numero;
            r.titulos = int(titulos.size());
        });
    } catch (const ErroBanco& e) {
        // The rows stay unsent, so the file must go too, or its boletos could reach the bank again
        // in the next one. An empty path means nothing was created.
        if (!arquivoCriado.isEmpty()) QFile::remove(arquivoCriado);
        ResultadoRemessa falha;
        falha.erro = e.mensagem();
        return falha;
    } catch (const ErroDinheiro& e) {
        // Amounts are converted inside the transaction, so an invalid one ends here and needs the
        // same clean-up as a database error.
        if (!arquivoCriado.isEmpty()) QFile::remove(arquivoCriado);
        ResultadoRemessa falha;
        falha.erro = QStringLiteral("Valor inválido num boleto da lista: %1").arg(QString::fromUtf8(e.what()));
        return falha;
    }
    return r;
}

} // namespace telvara::boleto
