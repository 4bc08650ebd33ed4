/*
 * Builds the whole remittance in memory from an account and its titles. Account data is tested
 * first, then the header is written, then each title is laid over a copy of a shared detail record
 * and may be followed by a fine record, and a trailer closes the file. Every record goes through
 * one lambda that stamps the running sequence number and appends the line. The first problem found
 * ends the work with its reason in the result; the bytes sit in a local buffer until the end, so a
 * failed call returns no partial content.
 */
#include "boleto/RemessaCnab400.h"

#include "boleto/Cnab.h"

namespace telvara::boleto {

namespace {

// Keeps ASCII digits and drops everything else, so a punctuated "1.234.567" becomes "1234567"
// before its length is tested.
QString soDigitos(const QString& t) {
    QString r;
    for (QChar c : t)
        if (c >= u'0' && c <= u'9') r.append(c);
    return r;
}

// The size test comes first, which keeps both at() calls inside the string.
bool doisDigitos(const QString& t) {
    return t.size() == 2 && t.at(0).isDigit() && t.at(1).isDigit();
}

// 01 CPF (11 digits), 02 CNPJ (14 digits), 0 for anything else.
int tipoInscricao(const QString& documento) {
    // Counts digits without looking at punctuation: "12.345.678/0001-95" has 14 and gives 2. Only
    // the length decides; check digits are not verified here.
    qsizetype n = 0;
    for (QChar c : documento)
        if (c >= u'0' && c <= u'9') ++n;
    return n == 11 ? 1 : n == 14 ? 2 : 0;
}

// The kind's code, remembered from the title before: a remittance's titles
// nearly always share one kind.
class CodigosEspecie {
public:
    // Returns a reference to the remembered code, so a later call with another kind changes what
    // an earlier reference shows. The title loop uses it up before asking for the next one.
    const QString& de(const QString& especie) {
        if (!lido_ || especie != ultima_) {
            ultima_ = especie;
            codigo_ = codigoEspecie(especie);
            lido_ = true;
        }
        return codigo_;
    }

private:
    bool lido_ = false;
    QString ultima_, codigo_;
};

} // namespace

// The fixed words take 36 characters, so a number of up to four digits fits the 40 columns
// (352-391) this text gets in each detail.
QString mensagemLimitePagamento() {
    return QStringLiteral("NAO RECEBER APOS %1 DIAS DO VENCIMENTO").arg(DiasLimitePagamento);
}

QString codigoEspecie(const QString& especie) {
    // Case and surrounding blanks do not matter: " dm " gives "01". An unknown kind gives an empty
    // string, which the remittance takes as a reason to refuse the title.
    const QString e = especie.trimmed().toUpper();
    if (e == QLatin1String("DM")) return QStringLiteral("01");
    if (e == QLatin1String("NP")) return QStringLiteral("02");
    if (e == QLatin1String("DS")) return QStringLiteral("12");
    return {};
}

ArquivoRemessa remessaBancoDoBrasil400(const ContaCobranca& conta, qint64 numeroRemessa,
                                       const QDate& data, const QList<TituloRemessa>& titulos) {
    ArquivoRemessa r;
    const QString convenio = soDigitos(conta.convenio);
    // Seven digits are required because the same value fills the seven-column fields 32-38, 64-70
    // and 130-136. In a detail, columns 64-70 are followed by the ten-digit title number in 71-80,
    // and together they form the 17 digits that the return file's reader splits again.
    if (convenio.size() != 7) {
        r.erro = QStringLiteral("O convênio da conta de cobrança deve ter 7 dígitos (tem \"%1\").").arg(conta.convenio);
        return r;
    }
    const int tipoBeneficiario = tipoInscricao(conta.documentoBeneficiario);
    if (tipoBeneficiario == 0) {
        r.erro = QStringLiteral("O CNPJ/CPF da empresa (\"%1\") não tem 14 nem 11 dígitos.").arg(conta.documentoBeneficiario);
        return r;
    }
    if (titulos.isEmpty()) {
        r.erro = QStringLiteral("Não há boletos para a remessa.");
        return r;
    }
    int sequencia = 0;
    QByteArray saida;
    // Room for the largest outcome: two records per title plus header and trailer, each 400 bytes
    // and CR LF. Three titles reserve 8 * 402 = 3216 bytes.
    saida.reserve((titulos.size() * 2 + 2) * 402);
    auto acrescentar = [&](RegistroCnab& reg) {
        // The increment comes before the write, so the header gets 1. Numbers follow the order of
        // the calls; append a record only once it is complete and its falha() has been looked at.
        reg.numero(395, 400, ++sequencia, "sequência do registro");
        saida += reg.linha();
        saida += "\r\n";
    };

    RegistroCnab h(400);
    h.numero(1, 1, 0, "tipo").numero(2, 2, 1, "operação").texto(3, 9, QStringLiteral("REMESSA"))
        .numero(10, 11, 1, "serviço").texto(12, 19, QStringLiteral("COBRANCA"))
        .digitos(27, 30, conta.agencia, "agência").texto(31, 31, conta.digitoAgencia)
        .digitos(32, 39, conta.conta, "conta").texto(40, 40, conta.digitoConta)
        .numero(41, 46, 0, "zeros").texto(47, 76, conta.nomeBeneficiario)
        .texto(77, 79, QStringLiteral("001")).texto(80, 94, QStringLiteral("BANCODOBRASIL"))
        .dataDdMmAa(95, 100, data).numero(101, 107, numeroRemessa, "número da remessa")
        .digitos(130, 136, convenio, "convênio líder");
    if (!h.falha().isEmpty()) {
        r.erro = QStringLiteral("Cabeçalho da remessa: %1").arg(h.falha());
        return r;
    }
    acrescentar(h);

    // The fields every detail of this file shares, written once.
    RegistroCnab modelo(400);
    modelo.numero(1, 1, 7, "tipo").numero(2, 3, tipoBeneficiario, "tipo de inscrição da empresa")
        .digitos(4, 17, conta.documentoBeneficiario, "CNPJ da empresa")
        .digitos(18, 21, conta.agencia, "agência").texto(22, 22, conta.digitoAgencia)
        .digitos(23, 30, conta.conta, "conta").texto(31, 31, conta.digitoConta)
        .digitos(32, 38, convenio, "convênio")
        .digitos(64, 70, convenio, "convênio do nosso número")
        .numero(81, 82, 0, "zeros").numero(83, 84, 0, "zeros")
        .digitos(92, 94, conta.variacao, "variação da carteira")
        .numero(95, 95, 0, "zero").numero(96, 101, 0, "zeros")
        .digitos(107, 108, conta.carteira, "carteira").numero(109, 110, 1, "comando")
        .numero(140, 142, 1, "banco cobrador").numero(143, 146, 0, "agência cobradora")
        .numero(174, 179, 0, "data de desconto").numero(180, 192, 0, "desconto")
        .numero(193, 205, 0, "IOF").numero(206, 218, 0, "abatimento")
        .texto(352, 391, mensagemLimitePagamento()).numero(392, 393, 0, "dias de protesto");
    CodigosEspecie especies;
    for (const TituloRemessa& t : titulos) {
        // A lambda, so the title's description is built only when an error message needs it.
        const auto quem = [&t] { return QStringLiteral("Boleto %1 (%2)").arg(t.nossoNumero).arg(t.numeroDocumento); };
        const int tipoPagador = tipoInscricao(t.documentoPagador);
        if (tipoPagador == 0) {
            r.erro = QStringLiteral("%1: o CPF/CNPJ do cliente (\"%2\") não tem 11 nem 14 dígitos.").arg(quem(), t.documentoPagador);
            return r;
        }
        const QString& especie = especies.de(t.especie);
        if (especie.isEmpty()) {
            r.erro = QStringLiteral("%1: espécie de documento \"%2\" desconhecida (DM, DS ou NP).").arg(quem(), t.especie);
            return r;
        }
        // Both instructions must be present: "00" passes, while an empty text or "7" refuses the
        // whole file.
        if (!doisDigitos(t.instrucao1) || !doisDigitos(t.instrucao2)) {
            r.erro = QStringLiteral("%1: instruções \"%2\" e \"%3\" devem ter dois dígitos.").arg(quem(), t.instrucao1, t.instrucao2);
            return r;
        }
        if (!t.vencimento.isValid() || t.centavos <= 0) {
            r.erro = QStringLiteral("%1: sem vencimento ou sem valor.").arg(quem());
            return r;
        }
        // A fresh copy per title keeps the shared columns and ensures that nothing from the
        // previous title carries over. Only columns that differ between titles are written below.
        RegistroCnab d = modelo;
        d.texto(39, 63, QString::number(t.codrec))
            .numero(71, 80, t.nossoNumero, "nosso número")
            .texto(111, 120, t.numeroDocumento).dataDdMmAa(121, 126, t.vencimento)
            .numero(127, 139, t.centavos, "valor").texto(148, 149, especie)
            .texto(150, 150, t.aceite ? QStringLiteral("A") : QStringLiteral("N"))
            .dataDdMmAa(151, 156, t.emissao).texto(157, 158, t.instrucao1).texto(159, 160, t.instrucao2)
            .numero(161, 173, t.jurosDiaCentavos, "juros de mora por dia")
            .numero(219, 220, tipoPagador, "tipo de inscrição do cliente")
            .digitos(221, 234, t.documentoPagador, "CPF/CNPJ do cliente")
            .texto(235, 271, t.nomePagador).texto(275, 314, t.enderecoPagador)
            .texto(315, 326, t.bairroPagador).digitos(327, 334, t.cepPagador, "CEP do cliente")
            .texto(335, 349, t.cidadePagador).texto(350, 351, t.ufPagador);
        if (!d.falha().isEmpty()) {
            r.erro = QStringLiteral("%1: %2").arg(quem(), d.falha());
            return r;
        }
        acrescentar(d);
        // The fine record holds no title number, so only its place directly after the detail ties
        // it to its title. Nothing may be appended between the two.
        if (t.multaCentavos > 0) {
            RegistroCnab m(400);
            // Fine code 1: a fixed amount (2 would be a percentage).
            m.numero(1, 1, 5, "tipo").numero(2, 3, 99, "tipo de serviço").numero(4, 4, 1, "código da multa")
                .dataDdMmAa(5, 10, t.vencimento.addDays(5)).numero(11, 22, t.multaCentavos, "multa");
            if (!m.falha().isEmpty()) {
                r.erro = QStringLiteral("%1: %2").arg(quem(), m.falha());
                return r;
            }
            acrescentar(m);
        }
    }
    RegistroCnab f(400);
    f.numero(1, 1, 9, "tipo");
    acrescentar(f);
    // Reached only when every title was accepted. One title with a fine gives header 1, detail 2,
    // fine 3 and trailer 4, so registros is 4.
    r.conteudo = saida;
    r.registros = sequencia;
    return r;
}

} // namespace telvara::boleto
