/*
 * Builds the coupon as a list of text lines, top to bottom, from order data the caller has already
 * loaded. cupomPedido first sets the print width in the shared estadoPrincipal(), then appends
 * through a local Cupom, whose methods read that width on each call to cut or wrap. The gross is
 * summed while the items are printed, so the totals block has to come after the item loop.
 */
#include "sales/CupomPedido.h"

#include "core/Auxiliares.h"
#include "core/Formatos.h"
#include "core/Sessao.h"
#include "printing/Cupom.h"

namespace telvara::vendas {

namespace {

const QString kValor = QStringLiteral("##,##0.00");

// Read from the shared state at each call, so a changed width affects the lines added afterwards
// but not those already in the list.
int largura() { return estadoPrincipal().LarguraImpressao; }

QString valor(const Dinheiro& v) { return v.formatar(kValor).trimmed(); }

// A text preceded by blanks up to `n` characters (none when it is longer).
QString aDireita(const QString& t, int n) { return QString(std::max(0, n - int(t.size())), u' ') + t; }

// Digits that make a number above zero.
bool temDigitos(const QString& t) {
    // Punctuation is dropped first, so a blank mask or a number made of zeros, such as
    // 000.000.000-00, counts as not filled in and its line is left out.
    const QString d = SomenteNumeros(t);
    for (QChar c : d)
        if (c != u'0') return true;
    return false;
}

// Collects the lines in print order. Text longer than the width loses its right end, except in
// pontilhada, which moves the amount to a line of its own.
class Cupom {
public:
    void linha(const QString& t) { linhas_ << t.left(largura()); }
    void separador() { linhas_ << cupom::linhaSeparadora(); }
    void branco() { linhas_ << cupom::linhaEmBranco(); }
    void centro(const QString& t) { linhas_ << cupom::linhaCentralizada(t).left(largura()); }
    // Label, dots, amount; when both do not fit, the amount goes right-aligned on the next line.
    void pontilhada(const QString& rotulo, const QString& v) {
        // VALOR BRUTO (11 characters) with 1.234,56 (8) needs 19 of 48 columns and stays on one
        // line.
        if (rotulo.size() + v.size() <= largura()) {
            linhas_ << cupom::linhaRotuloValor(rotulo, v);
        } else {
            linha(rotulo);
            // Takes the rightmost characters, so an amount wider than the paper would keep its
            // last digits and decimals.
            linhas_ << aDireita(v, largura()).right(largura());
        }
    }
    QStringList linhas() const { return linhas_; }

private:
    QStringList linhas_;
};

} // namespace

QStringList cupomPedido(const DadosPedidoMatricial& d, const MomentoImpressao& m, bool comParcelamento) {
    // Must come before the first line is added, since every width below is read from here. Both
    // settings stay in the shared state after the function returns.
    estadoPrincipal().LarguraImpressao = 48;
    estadoPrincipal().TamanhoFonteImpressao = 7;
    Cupom c;
    c.separador();
    c.centro(QStringLiteral("COMANDA SIMPLES CONFERENCIA"));
    c.separador();
    c.linha(QStringLiteral("IMPRESSO POR: ") + m.login);
    c.linha(QStringLiteral("IMPRESSO EM.: ") + formatarDataHora(m.agora));
    c.separador();
    c.linha(QStringLiteral("PEDIDO: ") + zerosEsquerda(d.numped, 4));
    if (temDigitos(d.cpf)) c.linha(QStringLiteral("CPF: ") + d.cpf);
    if (temDigitos(d.cnpj)) c.linha(QStringLiteral("CNPJ: ") + d.cnpj);
    c.linha(d.cliente.trimmed());
    c.linha(d.endereco + QStringLiteral(", ") + d.numero);
    c.linha(d.bairro);
    c.linha(d.cidade + QStringLiteral(" - ") + d.uf);
    c.branco();
    // This heading is printed even when none of the three numbers has digits.
    c.linha(QStringLiteral("TELEFONES:"));
    for (const QString& tel : {d.tel1, d.tel2, d.tel3})
        if (temDigitos(tel)) c.linha(QStringLiteral(" * ") + tel);
    c.separador();
    c.linha(QStringLiteral("CÓDIGO UND DESCRIÇÃO"));
    c.linha(QStringLiteral("       QTDE      P.UINT.                SUBTOTAL"));
    c.separador();

    Dinheiro bruto;
    for (const ItemMatricial& it : d.itens) {
        c.linha(zerosEsquerda(it.codprod, 6) + u' ' + it.und + QStringLiteral("  ") + it.descricao.trimmed());
        const QString qt = quantidadeCurta(it.qt);
        const QString unit = it.punit.formatar(kValor).trimmed();
        // The printed subtotal is quantity times unit price rounded to two places, while the gross
        // below adds the item's vlliq.
        const QString total = it.qt.vezes(it.punit).arredondar2().formatar(kValor).trimmed();
        // Normally 9 + 3 + 10 = 22 characters, which with the 26 of the subtotal fill the 48
        // columns exactly. aDireita pads but never cuts, so a longer quantity or price widens this
        // part.
        const QString conta = aDireita(qt, 9) + QStringLiteral(" x ") + aDireita(unit, 10);
        // A 12-character quantity makes the left part 25, and 25 + 26 = 51 exceeds 48, so the
        // subtotal moves down instead of losing its last digits to the cut in linha. A subtotal
        // longer than 26 is counted at its real size.
        if (conta.size() + std::max<int>(26, total.size()) <= largura()) {
            c.linha(conta + aDireita(total, 26));
        } else {  // too wide for one line: the line value whole on the next one
            c.linha(conta);
            c.linha(aDireita(total, largura()));
        }
        c.linha(QStringLiteral(" "));
        bruto += it.vlliq;
    }

    if (!d.obs1.isEmpty()) {
        c.linha(QStringLiteral("OBSERVAÇÃO:"));
        c.linha(d.obs1.mid(0, 48));
        if (d.obs1.size() > 41) c.linha(d.obs1.mid(48, 48));
        c.branco();
    }

    c.separador();
    c.pontilhada(QStringLiteral("VALOR BRUTO"), valor(bruto));
    c.pontilhada(QStringLiteral("VALOR DESCONTO"), valor(d.vldesconto));
    c.pontilhada(QStringLiteral("VALOR A RECEBER"), valor(bruto - d.vldesconto));
    c.separador();
    c.centro(QStringLiteral("PARCELAMENTO"));
    // The PARCELAMENTO heading appears on both kinds of coupon; only the rows depend on the flag.
    if (comParcelamento) {
        // The down payment once, then the instalments numbered from 1 in the plan's order.
        int n = 0;
        // Only instalments advance n, so a down payment takes no number wherever it stands in the
        // list.
        for (const ParcelaMatricial& p : d.parcelas) {
            if (p.entrada)
                c.pontilhada(QStringLiteral("ENTRADA: "), valor(p.valor));
            else
                c.pontilhada(QStringLiteral("PARCELA Nº") + QString::number(++n), valor(p.valor));
        }
    }
    c.linha(QString(31, u' '));
    c.linha(QStringLiteral("PAGAMENTO: ") + d.formaPagamento.value_or(QString()));
    // Eleven blanks match the length of the PAGAMENTO label with its space, which puts the means
    // of payment under the payment form.
    if (d.meioPagamento) c.linha(QString(11, u' ') + *d.meioPagamento);
    c.linha(QStringLiteral(" "));
    // A seller code of 0 means the order has no seller to name.
    if (d.codfunc != 0)
        c.linha(QStringLiteral("ATENDENTE: ") + d.vendedor);
    else
        c.centro(QStringLiteral("VENDA DIRETA"));
    c.branco();
    c.centro(QStringLiteral("OBRIGADO PELA PREFERENCIA"));
    c.branco();
    c.separador();
    return c.linhas();
}

} // namespace telvara::vendas
