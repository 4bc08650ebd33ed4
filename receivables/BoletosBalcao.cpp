/*
 * Serves two desk actions with free functions that keep no state between calls: mailing one boleto
 * and copying an order's PIX codes. For the mail, the receivable's state and the customer's
 * address are read from the database, the typed recipients are checked, the boleto is rendered to
 * bytes and the message is assembled in memory; sending it is left to the caller. For PIX, one
 * query collects the codes and textoCopiaECola lays them out without touching the database.
 * Refused recipients and PDF failures come back through `erro`, which may be null.
 */
#include "receivables/BoletosBalcao.h"

#include "core/BancoDados.h"
#include "core/Formatos.h"
#include "printing/Formatos.h"
#include "printing/RelatorioBandas.h"

#include <QFile>
#include <QTemporaryDir>

namespace telvara::receber::boletosBalcao {

std::optional<EstadoBoleto> estadoBoleto(qint64 codrec) {
    // The LEFT JOIN keeps a receivable whose moedaorig matches no cadmoeda row: it comes back with
    // an empty type, so nullopt means only that codrec does not exist.
    Consulta q(QStringLiteral("SELECT m.tipo, c.dtprocessamento IS NOT NULL FROM contasreceber c"
                              " LEFT JOIN cadmoeda m ON m.codmoeda = c.moedaorig WHERE c.codrec = ?"));
    q.bind(codrec).exigir();
    if (!q.proximo()) return std::nullopt;
    return EstadoBoleto{q.valor(0).toString().trimmed(), q.valor(1).toBool()};
}

const QStringList& corpoEmail() {
    static const QStringList c = {QStringLiteral("Olá,"), QStringLiteral("Atenção, segue boleto bancário em anexo."),
                                  QString(), QStringLiteral("Imprimir e programar pagamento.")};
    return c;
}

QString emailDoCliente(int codcli) {
    Consulta q(QStringLiteral("SELECT email FROM cadcliente WHERE codcli = ?"));
    q.bind(codcli).exigir();
    return q.proximo() ? q.valor(0).toString().trimmed() : QString();
}

std::optional<QStringList> destinatarios(const QString& digitado, QString* erro) {
    const QStringList para = SmtpClient::separarEnderecos(digitado);
    if (para.isEmpty()) {
        if (erro) *erro = QStringLiteral("Informe ao menos um e-mail do cliente.");
        return std::nullopt;
    }
    // The first address refused ends the check, so the caller gets either the full list or
    // nothing, never a part of what was typed.
    for (const QString& e : para)
        if (const QString motivo = SmtpClient::validarEndereco(e); !motivo.isEmpty()) {
            if (erro) *erro = motivo;
            return std::nullopt;
        }
    return para;
}

QByteArray pdfDoBoleto(const boleto::DadosBoleto& b, QString* erro) {
    // Written in a folder of this run only, read back and removed with it.
    QTemporaryDir pasta;
    if (!pasta.isValid()) {
        if (erro) *erro = QStringLiteral("Não foi possível criar uma pasta temporária para o PDF.");
        return {};
    }
    RelatorioBandas r;
    boleto::montarBoletos(r, {b}, b.layoutConta);
    r.paginar();
    const QString arquivo = pasta.filePath(QStringLiteral("boleto.pdf"));
    if (!r.gravarPdf(arquivo, erro)) return {};
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        if (erro) *erro = f.errorString();
        return {};
    }
    // The bytes must be in memory before returning, because `pasta` deletes the folder when it
    // goes out of scope; `f`, declared later, is closed before that.
    return f.readAll();
}

QString nomeArquivoBoleto(const boleto::DadosBoleto& b) {
    QString doc = b.numeroDocumento;
    // A document number "12 | 3/4" reaches nomeArquivoSeguro as "12_3-4"; a slash left in would
    // read as a folder separator.
    doc.replace(QStringLiteral(" | "), QStringLiteral("_")).replace(u'/', u'-');
    return QStringLiteral("Boleto_%1.pdf").arg(nomeArquivoSeguro(doc));
}

MensagemEmail mensagemBoleto(const QString& remetente, const QString& nomeRemetente, const QStringList& para,
                             const QString& nomeArquivo, const QByteArray& pdf) {
    MensagemEmail m;
    m.remetente = remetente;
    m.nomeRemetente = nomeRemetente;
    m.para = para;
    m.assunto = AssuntoEmail;
    // The empty third entry of corpoEmail becomes the blank line between the notice and the
    // instruction.
    m.corpo = corpoEmail().join(u'\n');
    m.prioridadeAlta = true;
    m.confirmacaoLeitura = true;
    m.anexos << AnexoEmail{nomeArquivo, pdf, QStringLiteral("application/pdf")};
    return m;
}

QList<CodigoPix> codigosPixDoPedido(qint64 numped) {
    // COALESCE drops NULL and empty codes alike, and codrec settles the order of boletos due on
    // the same day.
    Consulta q(QStringLiteral("SELECT vlliq, dtvencimento, QrCode FROM contasreceber WHERE numped = ?"
                              " AND COALESCE(QrCode, '') <> '' AND dtcancelamento IS NULL"
                              " ORDER BY dtvencimento, codrec"));
    q.bind(numped).exigir();
    QList<CodigoPix> r;
    while (q.proximo()) r << CodigoPix{Dinheiro::deBanco(q.valor(0)), q.valor(1).toDate(), q.valor(2).toString().trimmed()};
    return r;
}

QString textoCopiaECola(const QList<CodigoPix>& codigos) {
    QStringList l;
    for (const CodigoPix& c : codigos)
        l << QStringLiteral("*Código Copia e Cola:*") << c.codigo << QStringLiteral("   ")
          << QStringLiteral("*Valor:* ") + c.valor.formatar(mascaras::ValorLargo).trimmed()
          << QStringLiteral("*Vencimento:* ") + formatarData(c.vencimento) << QStringLiteral("   ");
    // Line breaks go only between lines, so two codes give twelve lines with none trailing, and an
    // empty list gives an empty text.
    return l.join(u'\n');
}

} // namespace telvara::receber::boletosBalcao
