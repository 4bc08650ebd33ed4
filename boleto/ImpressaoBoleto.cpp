/*
 * Decides whether a receivable may print a boleto and runs its first generation. situacaoImpressao
 * only reads and reports; gerarERegistrar writes the columns and number, then registers the boleto
 * at the bank. A failure in either step comes back as a ResultadoRegistro, whose reason
 * mensagemFalhaRegistro adds to the fixed text.
 */
#include "boleto/ImpressaoBoleto.h"

#include "boleto/EmissaoBoleto.h"
#include "boleto/LeituraCobranca.h"
#include "financeiro/ExecucaoSql.h"

namespace telvara::boleto {

SituacaoImpressao situacaoImpressao(qint64 codrec, const QSqlDatabase& db) {
    SituacaoImpressao s;
    try {
        QSqlQuery q = financeiro::executar(
            db,
            QStringLiteral("SELECT UPPER(TRIM(COALESCE(m.tipo, ''))), r.dtprocessamento FROM contasreceber r"
                           " LEFT JOIN cadmoeda m ON m.codmoeda = r.moedaorig WHERE r.codrec = ?"),
            {codrec});
        if (!q.next()) {
            s.recusa = QStringLiteral("O lançamento %1 não existe mais.").arg(codrec);
            return s;
        }
        // A payment form that is not found gives an empty kind and is refused too.
        if (q.value(0).toString() != QLatin1String("DS")) {
            s.recusa = QStringLiteral("Essa parcela não é boleto");
            return s;
        }
        s.processado = !q.value(1).isNull();
        QString erro;
        if (!lerContaCobranca(&erro, db)) s.recusa = erro;
    } catch (const ErroBanco& e) {
        s.recusa = e.mensagem();
    }
    return s;
}

ResultadoRegistro gerarERegistrar(qint64 codrec, const QString& mensagemExtra, const AcessoApiCobranca& acesso,
                                  const QDateTime& momento, const QSqlDatabase& db) {
    // The null moment leaves the processing date unset, so if registration fails a new attempt is
    // still accepted and keeps the number.
    const ResultadoEmissao e = emitirBoleto(int(codrec), mensagemExtra, QDateTime(), db);
    if (!e.erro.isEmpty()) {
        ResultadoRegistro r;
        r.motivo = e.erro;
        return r;
    }
    return registrarBoleto(int(codrec), acesso, momento, db);
}

QString mensagemFalhaRegistro(const ResultadoRegistro& r) {
    QString t = QStringLiteral("Houve algum problema na Geração desse Boleto. Por favor, verificar com o nosso suporte.");
    if (!r.motivo.isEmpty()) t += QStringLiteral("\n\n") + r.motivo;
    return t;
}

} // namespace telvara::boleto
