/*
 * Reads, lists, checks, writes and deletes payables in contaspagar, along with the look-ups their
 * entry needs. The methods keep no state between calls; they share only the database connection
 * and the rule that a row with dtpagamento filled is closed to changes. Typed texts go through
 * verificar, which hands back a parsed due date and amount. gravar repeats none of those checks,
 * so a caller runs verificar first. gravar and excluir each lock the payable's row inside one
 * transaction, so the state they test cannot change before they write, and refusals come back as a
 * situacao with a message while database failures are thrown.
 */
#include "payables/LancamentoPagarRepositorio.h"

#include "core/Auxiliares.h"
#include "core/Formatos.h"
#include "core/Sessao.h"
#include "financeiro/EstadosPagar.h"
#include "financeiro/ExecucaoSql.h"
#include "financeiro/Historicos.h"
#include "financeiro/Operador.h"
#include "payables/FolhasCheque.h"

namespace telvara::pagar {

namespace {

QSqlDatabase db() { return BancoDados::conexao(); }

// A leaf taken meanwhile by another payable: the whole write is undone.
struct FolhaRecusada {
    QString mensagem;
};

// Gives 0 when no digits are left or the number does not fit an int, because toInt returns 0 on
// failure. verificar relies on this: an empty code becomes 0 instead of an error.
int codigoDigitado(const QString& texto) { return SomenteNumeros(texto).toInt(); }

// Looks the name up on the connection it is given, so excluir reads it inside its own transaction.
// The supplier wins when both codes are filled, and a missing row or two empty codes give an empty
// name.
QString nomeFavorecido(QSqlDatabase& banco, qint64 codfornec, qint64 codfunc) {
    if (codfornec > 0) {
        QSqlQuery q = financeiro::executar(banco, QStringLiteral("SELECT fornecedor FROM cadfornec WHERE codfornec = ?"),
                                           {codfornec});
        return q.next() ? q.value(0).toString() : QString();
    }
    if (codfunc > 0) {
        QSqlQuery q =
            financeiro::executar(banco, QStringLiteral("SELECT nome, apelido FROM cadfunc WHERE codfunc = ?"), {codfunc});
        return q.next() ? estadosPagar::nomeFuncionario(q.value(0), q.value(1)) : QString();
    }
    return {};
}

} // namespace

// Whitelist for the column names that gravar pastes into its SQL text, where a bound parameter
// cannot stand for a name. dtpagamento is absent, so a payment date cannot come in through the
// changed values; gravar leaves settlement to ContasPagar::quitar. A new field of the entry must
// be added here or gravar throws.
const QStringList& LancamentoPagarRepositorio::colunasGravaveis() {
    static const QStringList colunas = {
        QStringLiteral("codfornec"),   QStringLiteral("codfunc"),    QStringLiteral("dtlancamento"),
        QStringLiteral("dtvencimento"), QStringLiteral("dtemissaonf"), QStringLiteral("valor"),
        QStringLiteral("vljuros"),     QStringLiteral("vldesconto"), QStringLiteral("historico"),
        QStringLiteral("codconta"),    QStringLiteral("moeda"),      QStringLiteral("liberado"),
        QStringLiteral("tipo"),        QStringLiteral("DocRecebido"), QStringLiteral("CodFilial"),
        QStringLiteral("numnota"),     QStringLiteral("Duplicata"),  QStringLiteral("Barras"),
        QStringLiteral("foto"),        QStringLiteral("Usuario"),    QStringLiteral("CodUsuario"),
        QStringLiteral("quitado"),
    };
    return colunas;
}

// Takes the row with the lowest codfilial as the settings for the whole entry. With no row the
// defaults stand: no blocking and an empty folder. Only an "S", in either case and with spaces
// around it ignored, turns blocking on.
ParametrosPagar LancamentoPagarRepositorio::parametros() {
    Consulta q(QStringLiteral("SELECT BloqueioPagamentos, fotos FROM cadparametos ORDER BY codfilial LIMIT 1"));
    q.exigir();
    ParametrosPagar p;
    if (q.proximo()) {
        p.bloqueio = q.valor(0).toString().trimmed().toUpper() == QLatin1String("S");
        p.fotos = q.valor(1).toString();
    }
    return p;
}

// Returns nullopt when the code has no row, which verificar uses as its existence test. The values
// are read by position, so the select list and the indexes below must change together.
std::optional<FornecedorPagar> LancamentoPagarRepositorio::fornecedor(int codfornec) {
    Consulta q(QStringLiteral(
        "SELECT codfornec, fornecedor, fantasia, titularconta1, banco, agencia, contacorrente, tipoconta1,"
        " titularconta2, banco1, agencia1, contacorrente1, tipoconta2 FROM cadfornec WHERE codfornec = ?"));
    q.bind(codfornec).exigir();
    if (!q.proximo()) return std::nullopt;
    FornecedorPagar f;
    f.codfornec = q.valor(0).toInt();
    f.fornecedor = q.valor(1).toString();
    f.fantasia = q.valor(2).toString();
    // Filled in the field order of ContaDeposito: titular, banco, agencia, conta, tipo. The column
    // suffixes do not line up between the accounts: this one joins titularconta1 and tipoconta1
    // with the unsuffixed banco, agencia and contacorrente, while banco1, agencia1 and
    // contacorrente1 belong to conta2.
    f.conta1 = {q.valor(3).toString(), q.valor(4).toString(), q.valor(5).toString(), q.valor(6).toString(),
                q.valor(7).toString().trimmed()};
    f.conta2 = {q.valor(8).toString(), q.valor(9).toString(), q.valor(10).toString(), q.valor(11).toString(),
                q.valor(12).toString().trimmed()};
    return f;
}

// nullopt means there is no such employee, while a row without usable names still counts as found.
// verificar depends on that difference.
std::optional<QString> LancamentoPagarRepositorio::funcionario(int codfunc) {
    Consulta q(QStringLiteral("SELECT nome, apelido FROM cadfunc WHERE codfunc = ?"));
    q.bind(codfunc).exigir();
    if (!q.proximo()) return std::nullopt;
    return estadosPagar::nomeFuncionario(q.valor(0), q.valor(1));
}

std::optional<QString> LancamentoPagarRepositorio::contaGerencial(int codconta) {
    Consulta q(QStringLiteral("SELECT descricao FROM cadcontagerencial WHERE codconta = ?"));
    q.bind(codconta).exigir();
    if (!q.proximo()) return std::nullopt;
    return q.valor(0).toString();
}

// The number is trimmed before the comparison, and one matching row is enough. verificar turns a
// missing note into a notice, not a refusal.
bool LancamentoPagarRepositorio::notaEntradaExiste(const QString& numnota) {
    Consulta q(QStringLiteral("SELECT 1 FROM nfentradas WHERE numnota = ? LIMIT 1"));
    q.bind(numnota.trimmed()).exigir();
    return q.proximo();
}

// The result is trimmed and upper-cased because gravar compares the kind with "CP" exactly. No
// form chosen (0 or less) skips the query and gives the same empty text as an unknown code.
QString LancamentoPagarRepositorio::tipoForma(int codmoeda) {
    if (codmoeda <= 0) return {};
    Consulta q(QStringLiteral("SELECT tipo FROM cadmoeda WHERE codmoeda = ?"));
    q.bind(codmoeda).exigir();
    return q.proximo() ? q.valor(0).toString().trimmed().toUpper() : QString();
}

// The query comes back executed but not yet on a row, so the caller must call proximo() before
// reading a value. The same holds for filiais, contasDoFiltro and lista.
Consulta LancamentoPagarRepositorio::formasPagamento() {
    Consulta q(QStringLiteral("SELECT codmoeda, moeda, tipo FROM cadmoeda WHERE tipo IN ('CP', 'D') ORDER BY moeda"));
    q.exigir();
    return q;
}

Consulta LancamentoPagarRepositorio::filiais() {
    Consulta q(QStringLiteral("SELECT codempresa, fantasia FROM cadempresa ORDER BY codempresa"));
    q.exigir();
    return q;
}

// COALESCE and TRIM together drop accounts whose description is NULL, empty or only spaces.
Consulta LancamentoPagarRepositorio::contasDoFiltro() {
    Consulta q(QStringLiteral("SELECT codconta, descricao FROM cadcontagerencial"
                              " WHERE COALESCE(TRIM(descricao), '') <> '' ORDER BY descricao"));
    q.exigir();
    return q;
}

// Builds one statement from two selects, suppliers and employees, that receive the same filters.
// The halves cannot overlap: the first needs codfornec above 0, the second needs it 0 or NULL, so
// UNION ALL repeats no payable, and one with both codes filled is listed as a supplier's. The
// joins are inner, so a payable whose payee row is gone does not appear.
Consulta LancamentoPagarRepositorio::lista(const FiltroPagar& f) {
    // The conditions of both halves, each with its own bound values; the
    // name columns differ by half.
    auto condicoes = [&f](bool funcionario, QVariantList& valores) {
        // Text and values must grow in step, one value for each question mark and in the same
        // order, since binding is by position. With a date range, an account and a name typed,
        // each half adds 2 + 1 + 1 = 4 values, so 8 are bound in all.
        QString w;
        if (!f.todasAsDatas) {
            w += QStringLiteral(" AND p.dtvencimento BETWEEN ? AND ?");
            valores << f.inicio << f.fim;
        }
        // Open or settled is judged by dtpagamento alone, not by the quitado column. Todas matches
        // neither test and adds no condition.
        if (f.situacao == FiltroPagar::Situacao::Abertas) w += QStringLiteral(" AND p.dtpagamento IS NULL");
        if (f.situacao == FiltroPagar::Situacao::Quitadas) w += QStringLiteral(" AND p.dtpagamento IS NOT NULL");
        if (f.codconta > 0) {
            w += QStringLiteral(" AND p.codconta = ?");
            valores << f.codconta;
        }
        // An employee has no separate trade name, so the Fornecedor and Fantasia searches both use
        // this expression in the employee half.
        const QString nomeFunc = QStringLiteral("COALESCE(c.apelido, c.nome, '')");
        switch (f.campo) {
        case FiltroPagar::Campo::Fornecedor:
            w += funcionario ? QStringLiteral(" AND ") + nomeFunc + QStringLiteral(" LIKE ?")
                             : QStringLiteral(" AND COALESCE(f.fornecedor, '') LIKE ?");
            // escaparLike is applied to the typed text only, before the outer percent signs are
            // added, so those two remain wildcards. An empty text becomes "%%" and filters
            // nothing; the COALESCE in the condition keeps rows with a NULL name in that case.
            valores << QStringLiteral("%") + escaparLike(f.texto.trimmed()) + QStringLiteral("%");
            break;
        case FiltroPagar::Campo::Fantasia:
            w += funcionario ? QStringLiteral(" AND ") + nomeFunc + QStringLiteral(" LIKE ?")
                             : QStringLiteral(" AND COALESCE(f.fantasia, '') LIKE ?");
            valores << QStringLiteral("%") + escaparLike(f.texto.trimmed()) + QStringLiteral("%");
            break;
        case FiltroPagar::Campo::Valor: {
            // The typed amount with its decimal comma; what is no amount reads as 0.
            const auto v = Dinheiro::deTexto(f.texto.trimmed());
            // The stored value is rounded to cents and the typed one cast to DECIMAL, so the
            // equality compares exact numbers: "1.234,56" finds a stored 1234.5600.
            w += QStringLiteral(" AND ROUND(p.valor, 2) = CAST(? AS DECIMAL(20,4))");
            valores << (v ? *v : Dinheiro()).paraBanco();
            break;
        }
        case FiltroPagar::Campo::Lancamento:
            w += QStringLiteral(" AND p.coddebito = ?");
            // Matches the whole entry number, not a part of it. A text without digits searches for
            // 0.
            valores << SomenteNumeros(f.texto).toLongLong();
            break;
        }
        return w;
    };
    QVariantList valores;
    const QString colunas = QStringLiteral("p.coddebito, p.dtvencimento, p.valor, ");
    const QString fim = QStringLiteral(", p.dtlancamento, p.dtpagamento, p.codconta");
    // The first select names the columns of the whole union, so the aliases codigo and Tipo2 are
    // needed only here. The second half must keep the same number and order of columns: apelido
    // falls under fantasia and nome under fornecedor.
    QString sql = QStringLiteral("SELECT ") + colunas +
                  QStringLiteral("p.codfornec AS codigo, f.fantasia, f.fornecedor") + fim +
                  QStringLiteral(", 'F' AS Tipo2 FROM contaspagar p JOIN cadfornec f ON f.codfornec = p.codfornec"
                                 " WHERE p.codfornec > 0") +
                  condicoes(false, valores);
    // This call to condicoes stays in a later statement than the first, so the values of the
    // supplier half enter the list before those of the employee half, matching the order of the
    // marks.
    sql += QStringLiteral(" UNION ALL SELECT ") + colunas +
           QStringLiteral("p.codfunc, c.apelido, c.nome") + fim +
           QStringLiteral(", 'V' FROM contaspagar p JOIN cadfunc c ON c.codfunc = p.codfunc"
                          " WHERE COALESCE(p.codfornec, 0) = 0 AND p.codfunc > 0") +
           condicoes(true, valores);
    // Sorts the combined rows, so it uses the result's column names without the p. prefix.
    // coddebito gives payables with the same due date a fixed order.
    sql += QStringLiteral(" ORDER BY dtvencimento, coddebito");
    Consulta q(sql);
    for (const QVariant& v : valores) q.bind(v);
    q.exigir();
    return q;
}

// Stops at the first refusal, so the message concerns the payee before any empty field. vencimento
// and valor are filled only when situacao is Ok; on a refusal the caller must not use them.
ChecagemLancamento LancamentoPagarRepositorio::verificar(const CamposLancamento& c, bool notaEletronica,
                                                         const QString& numnota) {
    ChecagemLancamento r;
    const int codigo = codigoDigitado(c.codigo);
    const bool existe = c.funcionario ? funcionario(codigo).has_value() : fornecedor(codigo).has_value();
    if (!existe) {
        r.situacao = ChecagemLancamento::FavorecidoInexistente;
        r.mensagem = c.funcionario ? QStringLiteral("Não foi encontrado esse funcionário,")
                                   : QStringLiteral("Não foi encontrado esse fornecedor,");
        return r;
    }
    // Does not return: avisoNota can accompany either Ok or CamposVazios, so the caller has to
    // test it separately from situacao.
    if (notaEletronica && !notaEntradaExiste(numnota)) r.avisoNota = true;
    const auto vencimento = lerData(c.vencimento.trimmed());
    const auto valor = Dinheiro::deTexto(c.valor.trimmed());
    // Zero and negative amounts count as not filled in, just like text that is no amount: "0,00"
    // ends in CamposVazios.
    const bool valorBom = valor && *valor > Dinheiro();
    if (codigo <= 0 || !vencimento || !valorBom || c.historico.trimmed().isEmpty() ||
        c.codconta.trimmed().isEmpty()) {
        r.situacao = ChecagemLancamento::CamposVazios;
        r.mensagem = QStringLiteral("Por favor, verifique se algum campo ficou em sem ser preenchido.");
        return r;
    }
    r.vencimento = *vencimento;
    r.valor = *valor;
    return r;
}

// Runs in a fixed order: payable, cheque leaf, settlement. The leaf and the journal need the
// payable's id, and the settlement reads the row as just written.
ResultadoGravacao LancamentoPagarRepositorio::gravar(const GravacaoLancamento& g) {
    QSqlDatabase banco = db();
    // Checked before the transaction opens, so an unknown column throws with nothing touched.
    // Letter case is ignored.
    for (const auto& [coluna, valor] : g.valores)
        if (!colunasGravaveis().contains(coluna, Qt::CaseInsensitive))
            throw ErroBanco::doPrograma(QStringLiteral("A coluna %1 não é gravada pelo lançamento.").arg(coluna));
    // The try surrounds emTransacao and not the body of the lambda. The refusal has to leave the
    // transaction as an exception to be rolled back; a plain return would keep the payable already
    // written, as the blocked case further down does on purpose.
    try {
    return financeiro::emTransacao(banco, [&]() -> ResultadoGravacao {
        ResultadoGravacao r;
        qint64 coddebito = g.coddebito;
        if (coddebito > 0) {
            // Someone may have settled or deleted it since it was opened.
            QSqlQuery atual = financeiro::executar(
                banco, QStringLiteral("SELECT dtpagamento FROM contaspagar WHERE coddebito = ? FOR UPDATE"),
                {coddebito});
            if (!atual.next()) {
                r.situacao = ResultadoGravacao::Inexistente;
                r.mensagem = QStringLiteral("Este lançamento foi excluído por outro usuário.");
                return r;
            }
            if (!atual.value(0).isNull()) {
                r.situacao = ResultadoGravacao::JaQuitado;
                r.mensagem =
                    QStringLiteral("Não posso fazer essa alteração pelo fato desse lançamento já está baixado.");
                return r;
            }
            // A save may change only the leaf or ask only for settlement. An empty list would give
            // an UPDATE with nothing after SET, which is invalid SQL.
            if (!g.valores.isEmpty()) {
                QStringList partes;
                QVariantList valores;
                for (const auto& [coluna, valor] : g.valores) {
                    partes << coluna + QStringLiteral(" = ?");
                    valores << valor;
                }
                // Bound last because its mark stands in the WHERE, after those of the columns.
                valores << coddebito;
                financeiro::executar(banco,
                                     QStringLiteral("UPDATE contaspagar SET ") + partes.join(QStringLiteral(", ")) +
                                         QStringLiteral(" WHERE coddebito = ? AND dtpagamento IS NULL"),
                                     valores);
            }
        } else {
            QStringList colunas, marcas;
            QVariantList valores;
            for (const auto& [coluna, valor] : g.valores) {
                colunas << coluna;
                marcas << QStringLiteral("?");
                valores << valor;
            }
            QSqlQuery ins = financeiro::executar(banco,
                                                 QStringLiteral("INSERT INTO contaspagar (") +
                                                     colunas.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                                     marcas.join(QStringLiteral(", ")) + QStringLiteral(")"),
                                                 valores);
            // A new payable has no id until now, and the leaf, the settlement and the journal all
            // refer to it.
            coddebito = ins.lastInsertId().toLongLong();
        }
        r.coddebito = coddebito;

        // The leaf: taken only while it is free (or already this payable's).
        if (g.folha) {
            const FolhaCheque& f = *g.folha;
            QSqlQuery folha = financeiro::executar(
                banco,
                QStringLiteral("SELECT DtPagamento, coddebito FROM cadchequeproprio WHERE CodCheque = ? FOR UPDATE"),
                {f.codcheque});
            // A leaf is free while DtPagamento is NULL. For payable 50, a leaf with the date
            // filled and coddebito 48 is refused, while one with coddebito 50 is accepted again,
            // so a payable can be saved repeatedly with its own cheque. A leaf that does not exist
            // is refused with the same message.
            if (!folha.next() || (!folha.value(0).isNull() && folha.value(1).toLongLong() != coddebito))
                throw FolhaRecusada{
                    QStringLiteral("O cheque nº %1 já foi utilizado em outro lançamento. Escolha outro cheque.")
                        .arg(f.numcheque)};
            liberarFolhas(banco, coddebito, f.codcheque);
            const Operador op = Operador::daSessao();
            // Filling DtPagamento is what marks the leaf as taken for the test above, and
            // coddebito ties it to this payable. The two texts are cut to 200 and 80 characters
            // before they are bound.
            financeiro::executar(
                banco,
                QStringLiteral("UPDATE cadchequeproprio SET DtEmissaoCheque = ?, DtPagamento = ?, Historico = ?,"
                               " Favorecido = ?, Valor = CAST(? AS DECIMAL(20,4)), UsuarioPagamento = ?,"
                               " CodUsuarioPagamento = ?, coddebito = ? WHERE CodCheque = ?"),
                {f.emissao, f.pagamento, f.historico.left(200), f.favorecido.left(80), f.valor.paraBanco(), op.login,
                 op.codigo, coddebito, f.codcheque});
        } else if (g.tipoForma != QLatin1String("CP")) {
            // Paid otherwise now: a leaf it held is free again.
            liberarFolhas(banco, coddebito);
        }

        if (g.baixar) {
            // Read back from the table because g.valores holds only the changed columns; the
            // unchanged ones are known only to the row. Being in the same transaction, it sees the
            // write made above.
            QSqlQuery p = financeiro::executar(
                banco,
                QStringLiteral("SELECT valor, liberado, historico, codfornec, codfunc, moeda, CodFilial"
                               " FROM contaspagar WHERE coddebito = ?"),
                {coddebito});
            p.next();
            // Both conditions are needed: with blocking on and liberado "N" the settlement stops,
            // while any other liberado lets it go on. This is a normal return, so the payable and
            // its leaf are kept; the caller finds coddebito filled and baixado false.
            if (parametros().bloqueio && p.value(1).toString().trimmed().toUpper() == QLatin1String("N")) {
                // Written, and left open until it is released.
                r.situacao = ResultadoGravacao::Bloqueado;
                r.mensagem = QStringLiteral("Título não pode ser baixado por não estar liberado");
                return r;
            }
            const Dinheiro valor = Dinheiro::deBanco(p.value(0));
            const Operador op = Operador::daSessao();
            // A payable without a branch is settled and journalled under branch 1.
            const int filial = p.value(6).toInt() > 0 ? p.value(6).toInt() : 1;
            ContasPagar contas(banco);
            // Throwing here undoes the payable and the leaf as well. It is an ErroBanco, which the
            // catch below does not take, so it reaches the caller.
            if (!contas.quitar(coddebito, g.dataBaixa, valor, Dinheiro(), Dinheiro(), g.contaBaixa, op.codigo, filial))
                throw ErroBanco::doPrograma(QStringLiteral("O lançamento não pôde ser baixado."));
            // The money that left, in the movement journal.
            financeiro::executar(
                banco,
                QStringLiteral("INSERT INTO cadmovimento (NumDoc, Historico, CodFilial, VlBruto, VlDesconto, VlLiquido,"
                               " vljuros, CodFunc, CodMoeda, CodFornec, DtOperacao, HrOperacao, CodUsur, Usuario,"
                               " EntSai, Tipo) VALUES (?, ?, ?, CAST(? AS DECIMAL(20,4)), 0, CAST(? AS DECIMAL(20,4)),"
                               " 0, ?, ?, ?, ?, CURTIME(), ?, ?, 'S', 'D')"),
                {coddebito, p.value(2).toString(), filial, valor.paraBanco(), valor.paraBanco(), p.value(4).toInt(),
                 p.value(5).toInt(), p.value(3).toInt(), g.dataBaixa, op.codigo, op.login});
            r.baixado = true;
        }
        return r;
    });
    } catch (const FolhaRecusada& e) {
        // Rolled back: neither the payable nor the leaf was written.
        ResultadoGravacao r;
        // coddebito stays 0 in this new result, because the id of a row inserted before the
        // rollback no longer refers to anything.
        r.situacao = ResultadoGravacao::FolhaUsada;
        r.mensagem = e.mensagem;
        return r;
    }
}

// Every refusal is decided before the first write, so those early returns leave the data as it
// was. The row stays locked from the first read, so nobody can settle the payable between the test
// and the DELETE.
ResultadoExclusao LancamentoPagarRepositorio::excluir(qint64 coddebito) {
    QSqlDatabase banco = db();
    return financeiro::emTransacao(banco, [&]() -> ResultadoExclusao {
        ResultadoExclusao r;
        QSqlQuery p = financeiro::executar(
            banco,
            QStringLiteral("SELECT dtpagamento, quitado, valor, codfornec, codfunc FROM contaspagar"
                           " WHERE coddebito = ? FOR UPDATE"),
            {coddebito});
        if (!p.next()) {
            r.situacao = ResultadoExclusao::Inexistente;
            r.mensagem = QStringLiteral("Este lançamento já foi excluído por outro usuário.");
            return r;
        }
        // Either sign of payment is enough: a payment date, or quitado "S" even without a date.
        if (!p.value(0).isNull() || p.value(1).toString().trimmed().toUpper() == QLatin1String("S")) {
            r.situacao = ResultadoExclusao::Quitado;
            r.mensagem = QStringLiteral("Este título já está pago, não posso excluir!");
            return r;
        }
        // Instalments in financeiroaux point to the payable through codorig. A payable can have
        // them while still open, so the test above does not cover this case.
        QSqlQuery parcelas = financeiro::executar(
            banco, QStringLiteral("SELECT COUNT(*) FROM financeiroaux WHERE codorig = ?"), {coddebito});
        if (parcelas.next() && parcelas.value(0).toLongLong() > 0) {
            r.situacao = ResultadoExclusao::ComParcelas;
            r.mensagem = QStringLiteral("Este título tem parcelas de baixa lançadas, não posso excluir!");
            return r;
        }
        const QString favorecido = nomeFavorecido(banco, p.value(3).toLongLong(), p.value(4).toLongLong());
        const Dinheiro valor = Dinheiro::deBanco(p.value(2));
        liberarFolhas(banco, coddebito);
        financeiro::executar(banco,
                             QStringLiteral("DELETE FROM contaspagar WHERE coddebito = ? AND dtpagamento IS NULL"),
                             {coddebito});
        // Written in the same transaction as the DELETE, so the audit line exists only if the
        // deletion holds. Payee and amount come from the row read at the start, since the payable
        // itself can no longer be queried.
        Historicos(banco).auditoria(
            0, textosAuditoria::pagarExcluido(sessao().UsuarioLogin, favorecido, valor, coddebito));
        return r;
    });
}

// An unsaved payable has id 0 and gets 0 without a query, which keeps it from matching a leaf
// whose coddebito is stored as 0.
int LancamentoPagarRepositorio::folhaDoLancamento(qint64 coddebito) {
    if (coddebito <= 0) return 0;
    Consulta q(QStringLiteral("SELECT CodCheque FROM cadchequeproprio WHERE coddebito = ? LIMIT 1"));
    q.bind(coddebito).exigir();
    return q.proximo() ? q.valor(0).toInt() : 0;
}

} // namespace telvara::pagar
