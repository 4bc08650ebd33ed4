/*
 * Cancels a receivable's boleto and leaves a copy of the receivable ready for a new one.
 * lerBoletoParaCancelar() reads what the user is shown, without a lock; cancelarBoleto() later
 * reads the row again under a lock and compares the boleto number with the one shown. Then, in
 * this order, it copies the row, marks the original cancelled and writes the history. Refusals
 * found inside the transaction are thrown, and come out as the error text of the result.
 */
#include "boleto/CancelamentoBoleto.h"

#include "core/TextoGravavel.h"
#include "financeiro/ExecucaoSql.h"

namespace telvara::boleto {

namespace {

// The remittance columns start over on the copy: its new boleto has not
// been sent anywhere, and a copy marked sent would never reach a remittance.
const QStringList& colunasZeradas() {
    static const QStringList c = {QStringLiteral("RemessaQt"), QStringLiteral("envioRemessa"),
                                  QStringLiteral("dtbaixaremessa"), QStringLiteral("hrbaixaremessa"),
                                  QStringLiteral("arqremessa"), QStringLiteral("marcado")};
    return c;
}

// Gives SQL text that goes straight into the SELECT list of the copy, not a bound value. RemessaQt
// is a number tested against zero, so it restarts at 0; the other columns restart empty.
QString valorZerado(const QString& coluna) {
    return coluna == QLatin1String("RemessaQt") ? QStringLiteral("0") : QStringLiteral("NULL");
}

} // namespace

// The same list names the target and the source columns of the copy. A column left out takes the
// table's default on the new row: codrec, NossoNumero and QrCode are absent for that reason. A
// column added to the table is carried over only if it is named here. Names are split at single
// spaces, so each continued line begins with one, and a double space would produce an empty name.
const QStringList& colunasCopiaCancelamento() {
    static const QStringList c = QStringLiteral(
        "numped PedidosCR CodChamado Pedidos dtfaturamento dtvencimento dtquitacao parcela codcli codfunc vltotal vldesc"
        " vlliq moeda moedaorig codbanco codconta txadministrativa txjuros vlsubtotal numcheque numbanco acertado Acerto"
        " cxencerrado lote numerodocumento historico codusur nomeusur codusurbaixa codcaixa codcorretor dtpagcomissao"
        " vlcomissao vlcomissaopaga diferencacomiss dtpagdifcomissao codseguros percapp perrcf perccomiss vlbasecomissao"
        " perc24hs dtvenccomissao codcor cpf codvendedor codchefe PerComissVendedor PerComissChefe DtPagComissVendedor"
        " DtPagComissChefe CodLote obs Proaves CodFilial DtTransferencia Transferido UsuarioTransferencia"
        " CodUsuarioTransferencia comanda CodCobrador PerComissCobrador VlComissCobrador DtPagComissCobrador CodContaN4"
        " CodRecOrig TransfFornec Custodiado AUTORIZACAO avulso StatusCH CodCustodia CodDeposito DtDevolucao"
        " UsuarioDevolucao CodUsuarioDevolucao QtDevolucao FormaPag PedidoComiss NumPedOrig Senha Usuario CodUsuario"
        " vlareceber recibo CodReciboParcela Tipo qtparcela pontos dtquitapontos codusurquitapontos usuarioquitapontos"
        " vloriginal formaquitacao Pontuado codsangria pktemp SerieHistorico GrauHistorico VlDescontado ArqCaixaRet"
        " dtcancelamento codusurcancelamento codclientekit codintcli Boleto Remessa BoletoQt RemessaQt arqremessa"
        " arqretorno dtbaixaremessa hrbaixaremessa dataaltera horaaltera usualtera dtoriginal mesa NumTransSaida NumNota"
        " numficha DtConciliacao dtRecebimento confirmado vlcomissaocliente CodDebito marcado CodMarcacao localPgto"
        " especie aceite carteira ValorAbatimento MultaValorFixo Multa mensagem01 mensagem02 mensagem03 mensagem04"
        " ValorDocumento LayoutImpBoleto envioRemessa EmNegociacao")
                                       .split(u' ');
    return c;
}

// The joins are LEFT, so a receivable whose client or payment form is missing is still found, with
// those fields empty. An empty PedidosCR falls back to the order number: '' with numped 812 shows
// "812".
std::optional<BoletoParaCancelar> lerBoletoParaCancelar(qint64 codrec, const QSqlDatabase& db) {
    QSqlQuery q = financeiro::executar(
        db,
        QStringLiteral("SELECT c.codrec, COALESCE(NULLIF(c.PedidosCR, ''), CAST(c.numped AS CHAR)), cl.cliente, c.vlliq,"
                       " m.moeda, m.tipo, c.NossoNumero, c.dtcancelamento IS NOT NULL FROM contasreceber c"
                       " LEFT JOIN cadcliente cl ON cl.codcli = c.codcli LEFT JOIN cadmoeda m ON m.codmoeda = c.moeda"
                       " WHERE c.codrec = ?"),
        {codrec});
    if (!q.next()) return std::nullopt;
    BoletoParaCancelar b;
    b.codrec = q.value(0).toLongLong();
    b.pedidos = q.value(1).toString();
    b.cliente = q.value(2).toString();
    b.valor = Dinheiro::deBanco(q.value(3));
    b.moeda = q.value(4).toString();
    b.tipoMoeda = q.value(5).toString().trimmed();
    b.nossoNumero = q.value(6).toString().trimmed();
    b.cancelado = q.value(7).toBool();
    return b;
}

// The warning about the bank is added only after a successful cancellation; an error is returned
// by itself.
QString ResultadoCancelamento::mensagem() const {
    if (!erro.isEmpty()) return erro;
    QString m = QStringLiteral("Boleto cancelado com sucesso!");
    if (noBanco)
        m += QStringLiteral("\n\nAtenção: este boleto já está registrado no banco e continua pagável lá. "
                            "Peça ao banco a baixa do título para que o cliente não o pague em duplicidade.");
    return m;
}

// Database and text errors are caught here and returned in `erro`, so the caller looks there and
// need not catch those two.
ResultadoCancelamento cancelarBoleto(const PedidoCancelamento& p, const QSqlDatabase& db) {
    ResultadoCancelamento r;
    try {
        // The reason is prepared for its column before the transaction opens, so a text that is
        // refused locks nothing. The length is measured on the text that comes back, which is the
        // one stored: 250 characters pass, 251 do not.
        const QString motivo = textoGravavel(p.motivo.trimmed(), QStringLiteral("historicoBoleto"),
                                             QStringLiteral("motivoTroca"), QStringLiteral("MOTIVO DO CANCELAMENTO"), db);
        if (motivo.size() > TamanhoMotivo) {
            r.erro = QStringLiteral("O motivo do cancelamento passa de %1 caracteres (tem %2).")
                         .arg(TamanhoMotivo)
                         .arg(motivo.size());
            return r;
        }
        financeiro::emTransacao(db, [&] {
            // The row stays locked until the transaction ends, so what is checked here still holds
            // when it is written. Settled means a date in cxencerrado or 'S' in acertado. The bank
            // is taken to hold the boleto when RemessaQt is not zero or a QrCode is filled in.
            // COALESCE keeps a NULL from making these conditions NULL.
            QSqlQuery q = financeiro::executar(
                db,
                QStringLiteral("SELECT c.NossoNumero, c.dtcancelamento IS NOT NULL, c.cxencerrado IS NOT NULL OR"
                               " COALESCE(c.acertado, '') = 'S', COALESCE(m.tipo, ''),"
                               " COALESCE(c.RemessaQt, 0) <> 0 OR COALESCE(c.QrCode, '') <> ''"
                               " FROM contasreceber c LEFT JOIN cadmoeda m ON m.codmoeda = c.moeda"
                               " WHERE c.codrec = ? FOR UPDATE"),
                {p.codrec});
            if (!q.next()) throw ErroBanco::doPrograma(QStringLiteral("O lançamento %1 não existe mais.").arg(p.codrec));
            // Tested before the other conditions, so that a second attempt on the same receivable
            // reads this message and not the one about another user's change.
            if (q.value(1).toBool()) throw ErroBanco::doPrograma(QStringLiteral("Boleto já cancelado"));
            // A receivable without a payment form has an empty kind here and is refused too.
            if (q.value(3).toString().trimmed() != QLatin1String("DS"))
                throw ErroBanco::doPrograma(QStringLiteral("Esse pedido não é boleto"));
            // Both sides are trimmed, so padding in the column does not look like a change. A
            // receivable settled since the user saw it is refused with the same message.
            if (q.value(0).toString().trimmed() != p.nossoNumero.trimmed() || q.value(2).toBool())
                throw ErroBanco::doPrograma(QStringLiteral("Outro usuário alterou este lançamento enquanto o "
                                                           "cancelamento era preparado. Nada foi cancelado."));
            r.noBanco = q.value(4).toBool();

            QStringList destino, origem;
            for (const QString& c : colunasCopiaCancelamento()) {
                destino << c;
                // Both lists grow together, so each position pairs a column with its source:
                // codcli takes codcli, RemessaQt takes 0, arqremessa takes NULL.
                origem << (colunasZeradas().contains(c) ? valorZerado(c) : c);
            }
            // The copy must come before the UPDATE: dtcancelamento is among the copied columns and
            // is still NULL at this point. After the UPDATE, the copy would be born cancelled. The
            // names put into the statement come from the fixed lists above; only the code is
            // bound.
            QSqlQuery i = financeiro::executar(db,
                                               QStringLiteral("INSERT INTO contasreceber (%1) SELECT %2 FROM contasreceber"
                                                              " WHERE codrec = ?")
                                                   .arg(destino.join(u','), origem.join(u',')),
                                               {p.codrec});
            // Read right after the INSERT, before the history row is inserted on the same
            // connection.
            r.codrecCopia = i.lastInsertId().toLongLong();
            QSqlQuery u = financeiro::executar(
                db,
                QStringLiteral("UPDATE contasreceber SET dtcancelamento = CURDATE(), CodMarcacao = 0"
                               " WHERE codrec = ? AND dtcancelamento IS NULL"),
                {p.codrec});
            // Exactly one row must have been marked. Throwing here gives up the copy inserted
            // above as well, so there is no copy beside a receivable that was not marked by this
            // call.
            if (u.numRowsAffected() != 1)
                throw ErroBanco::doPrograma(QStringLiteral("Boleto já cancelado"));
            // Date and time come from the database server, like the cancellation date. The boleto
            // number is the one the user saw, already found equal to the row's.
            financeiro::executar(db,
                                 QStringLiteral("INSERT INTO historicoBoleto (dtTroca, hrTroca, numped, codUsuario,"
                                                " usuarioTroca, motivoTroca, nossonumero)"
                                                " VALUES (CURDATE(), CURTIME(), ?, ?, ?, ?, ?)"),
                                 {p.pedidos, QString::number(p.codUsuario), p.login, motivo, p.nossoNumero.trimmed()});
        });
    } catch (const ErroBanco& e) {
        // A new result is returned because `r` may already hold the code of a copy and the bank
        // flag from the attempt that failed.
        ResultadoCancelamento falha;
        falha.erro = e.mensagem();
        return falha;
    } catch (const ErroTexto& e) {
        ResultadoCancelamento falha;
        falha.erro = e.texto();
        return falha;
    }
    return r;
}

} // namespace telvara::boleto
