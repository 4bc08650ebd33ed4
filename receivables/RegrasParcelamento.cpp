/*
 * Works out an instalment plan from plain values and keeps nothing between calls. dividirValor
 * makes the split, and recusaDivisao runs it again to word a refusal, so the two must agree on the
 * limits. Due dates and boleto numbers are built apart from the amounts, one entry per instalment.
 */
#include "receivables/RegrasParcelamento.h"

namespace telvara::receber {

namespace {
constexpr qint64 UnidadesPorCentavo = Dinheiro::Escala / 100;
}

std::optional<std::vector<Dinheiro>> dividirValor(Dinheiro valor, int parcelas) {
    if (parcelas < 1 || parcelas > MaximoParcelas || valor <= Dinheiro()) return std::nullopt;
    if (parcelas == 1) {
        // Cut to whole cents towards zero.
        const qint64 u = valor.unidades() - valor.unidades() % UnidadesPorCentavo;
        if (u <= 0) return std::nullopt;
        return std::vector<Dinheiro>{Dinheiro::deUnidades(u)};
    }
    // 100,00 in 3 gives 33,33 twice and 100,00 - 66,66 = 33,34 last. Rounding up can overshoot,
    // hence the check on ultima: 0,02 in 4 gives 0,01 three times and -0,01 last.
    const Dinheiro regular = valor.divididoPor(qint64(parcelas)).arredondar2();
    const Dinheiro ultima = valor - regular * qint64(parcelas - 1);
    if (regular <= Dinheiro() || ultima <= Dinheiro()) return std::nullopt;
    std::vector<Dinheiro> r(size_t(parcelas - 1), regular);
    r.push_back(ultima);
    return r;
}

QString recusaDivisao(Dinheiro valor, int parcelas) {
    if (dividirValor(valor, parcelas)) return {};
    if (parcelas < 1 || parcelas > MaximoParcelas)
        return QStringLiteral("A quantidade de parcelas deve ser de 1 a %1.").arg(MaximoParcelas);
    if (valor <= Dinheiro()) return QStringLiteral("Por favor, informe um valor maior que ZERO");
    // Reached only when count and amount are both in range, so the cause is an instalment without
    // value.
    return QStringLiteral("Não é possível dividir %1 em %2 parcelas: alguma parcela ficaria sem valor. "
                          "Informe menos parcelas.")
        .arg(valor.formatar(), QString::number(parcelas));
}

QList<QDate> vencimentosMensais(const QDate& primeiro, int parcelas) {
    QList<QDate> r;
    QDate d = primeiro;
    for (int i = 0; i < parcelas; ++i) {
        r << d;
        // Stepping from d, not from primeiro, is what makes a shortened day carry on.
        d = d.addMonths(1); // a missing day becomes the month's last
    }
    return r;
}

QStringList nossosNumeros(const QString& digitado, int parcelas) {
    bool ok = false;
    // Text that is not wholly a number leaves ok false; leading zeros are lost, so "0012" gives
    // 12, 13.
    const qint64 n = digitado.trimmed().toLongLong(&ok);
    QStringList r;
    for (int i = 0; i < parcelas; ++i) r << (ok && n > 0 ? QString::number(n + i) : QStringLiteral("0"));
    return r;
}

CamposDaForma camposDaForma(const QString& tipo) {
    // Case and outer spaces do not matter; an unknown kind leaves all three flags false.
    const QString t = tipo.trimmed().toUpper();
    CamposDaForma c;
    c.cheque = t == QLatin1String("CH");
    c.vencimentoHoje = t == QLatin1String("D") || t == QLatin1String("PO");
    c.nossoNumero = t == QLatin1String("DS");
    return c;
}

const QStringList& tiposDeFormaDoPlano() {
    static const QStringList t = {QStringLiteral("PR"), QStringLiteral("D"),  QStringLiteral("CH"), QStringLiteral("CC"),
                                  QStringLiteral("CD"), QStringLiteral("DS"), QStringLiteral("DB")};
    return t;
}

} // namespace telvara::receber
