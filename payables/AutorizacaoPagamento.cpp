/*
 * Reads one payable together with its payee and lays it out as a one-page text form. The reading
 * step fills a plain struct from the database, and the printing step places that struct at fixed
 * rows and columns without querying anything itself. The struct is all the two share, so a payable
 * can be read, kept and printed later. Whether it holds a supplier decides if the rows for the
 * deposit accounts are filled.
 */
#include "payables/AutorizacaoPagamento.h"

#include "brasil/Extenso.h"
#include "core/Auxiliares.h"
#include "core/BancoDados.h"
#include "core/Formatos.h"
#include "financeiro/EstadosPagar.h"
#include "printing/TextReport.h"

namespace telvara::pagar {

namespace {

constexpr int kColunas = 96;
// The label takes 11 characters and 11 + 85 gives the 96 columns, so this number changes together
// with kColunas.
constexpr int kHistoricoLinha1 = 85; // after "HISTÓRICO: "

// Up to `largura` characters from the start of `texto`, cut at the last blank
// when the cut would split a word.
QString pedaco(const QString& texto, int largura) {
    if (texto.size() <= largura) return texto;
    // The search starts at index `largura` itself, so a word that ends exactly at the width is
    // kept whole.
    const int branco = texto.lastIndexOf(u' ', largura);
    // A blank in the first half, or none at all (-1), is ignored and the word is cut instead, so
    // one long word cannot leave the row mostly empty. At 96 columns the blank has to lie beyond
    // index 48.
    if (branco > largura / 2) return texto.left(branco);
    return texto.left(largura);
}

} // namespace

std::pair<QString, QString> linhasDoHistorico(const QString& historico) {
    // Line breaks and runs of blanks become single blanks, so the text cannot break the row it is
    // printed on.
    const QString t = historico.simplified();
    const QString primeira = pedaco(t, kHistoricoLinha1);
    // Works because pedaco returns an exact prefix of `t`: its length is where the rest begins.
    const QString resto = t.mid(primeira.size()).trimmed();
    return {primeira.trimmed(), pedaco(resto, kColunas).trimmed()};
}

QString textoTipoConta(const QString& tipo) {
    const QString t = tipo.trimmed().toUpper();
    if (t == QLatin1String("CC")) return QStringLiteral("TIPO CONTA: Conta Corrente");
    if (t == QLatin1String("CP")) return QStringLiteral("TIPO CONTA: Conta Poupança");
    return QStringLiteral("TIPO CONTA: ");
}

DadosAutorizacao lerAutorizacao(qint64 coddebito, const QString& tipo) {
    Consulta q(QStringLiteral("SELECT coddebito, dtlancamento, dtvencimento, historico, valor, codfornec, codfunc"
                              " FROM contaspagar WHERE coddebito = ?"));
    q.bind(coddebito).exigir();
    DadosAutorizacao d;
    // An unknown key gives back the defaults, recognisable by coddebito 0.
    if (!q.proximo()) return d;
    d.coddebito = q.valor(0).toLongLong();
    d.lancamento = q.valor(1).toDate();
    d.vencimento = q.valor(2).toDate();
    d.historico = q.valor(3).toString();
    d.valor = Dinheiro::deBanco(q.valor(4));
    // Any kind other than "V" is read as a supplier.
    if (tipo == QLatin1String("V")) {
        Consulta f(QStringLiteral("SELECT nome, apelido FROM cadfunc WHERE codfunc = ?"));
        f.bind(q.valor(6)).exigir();
        if (f.proximo()) {
            d.favorecido = f.valor(0).toString();
            d.fantasia = estadosPagar::nomeFuncionario(f.valor(0), f.valor(1));
        }
    } else {
        d.fornecedor = LancamentoPagarRepositorio::fornecedor(q.valor(5).toInt());
        if (d.fornecedor) {
            d.favorecido = d.fornecedor->fornecedor;
            d.fantasia = d.fornecedor->fantasia;
        }
    }
    return d;
}

void imprimirAutorizacao(TextReport& r, const DadosAutorizacao& d, const QDateTime& emissao, const QString& emissor) {
    r.TamanhoQteLinhas = 33;
    r.TamanhoQteColunas = kColunas;
    r.TamanhoQteLPP = LinhasPorPolegada::Seis;
    r.FonteTamanhoPadrao = TamanhoFonte::S12cpp;
    r.Acentuacao = TipoAcentuacao::SemAcento;
    r.TitulodoRelatorio = QStringLiteral("Autorização de Pagamento");
    EscopoRelatorio escopo(r);
    // A report that did not open ends the printing here, before the first row is written.
    if (!escopo.aberto()) return;
    const Fonte negrito(Negrito);
    // Texts without accents, as the printers of the firm take them.
    auto t = [](const QString& s) { return SemAcentos(s); };
    r.imprimirCentro(1, 46, t(QStringLiteral("AUTORIZAÇÃO DE PAGAMENTO")), Fonte(TamanhoFonte::S10cpp, Negrito));
    r.imprimirFim(2, kColunas, t(QStringLiteral("LANÇAMENTO: ")) + formatarData(d.lancamento));
    r.imprimir(3, 1, QStringLiteral("CODIGO....: ") + QString::number(d.coddebito));
    r.imprimirFim(3, kColunas, QStringLiteral("VENCIMENTO: ") + formatarData(d.vencimento));
    r.imprimirAte(5, 1, kColunas, QStringLiteral("FAVORECIDO: ") + t(d.favorecido), negrito);
    r.imprimirAte(6, 1, kColunas, QStringLiteral("FANTASIA: ") + t(d.fantasia), negrito);
    // Accents go before the split, so the widths are measured on the text that is printed.
    const auto [h1, h2] = linhasDoHistorico(t(d.historico));
    r.imprimir(7, 1, QStringLiteral("HISTORICO: ") + h1, negrito);
    if (!h2.isEmpty()) r.imprimir(8, 1, h2, negrito);
    if (d.fornecedor) {
        // A block fills six rows from `linha` on: 9 to 14 and 16 to 21. Rows 15 and 22 stay blank,
        // and a seventh line would close the gap before the value on row 23.
        auto conta = [&](int linha, const QString& titulo, const ContaDeposito& c) {
            r.imprimir(linha, 1, t(titulo), negrito);
            r.imprimirAte(linha + 1, 1, kColunas, QStringLiteral("TITULAR DA CONTA: ") + t(c.titular), negrito);
            r.imprimirAte(linha + 2, 1, kColunas, QStringLiteral("BANCO: ") + t(c.banco), negrito);
            r.imprimirAte(linha + 3, 1, kColunas, QStringLiteral("AGENCIA: ") + t(c.agencia), negrito);
            r.imprimirAte(linha + 4, 1, kColunas, QStringLiteral("CONTA: ") + t(c.conta), negrito);
            r.imprimir(linha + 5, 1, t(textoTipoConta(c.tipo)), negrito);
        };
        conta(9, QStringLiteral("DADOS PARA DEPÓSITO 01"), d.fornecedor->conta1);
        conta(16, QStringLiteral("DADOS PARA DEPÓSITO 02"), d.fornecedor->conta2);
    }
    r.imprimir(23, 1, QStringLiteral("VALOR.....: "), negrito);
    // The label is 12 characters long, so the amount starts at column 13.
    r.imprimirValor(23, 13, d.valor, mascaras::ValorLargo, negrito);
    r.imprimirAte(24, 1, kColunas, QStringLiteral("EXTENSO...: ") + t(ValorPorExtenso(d.valor)).toUpper(), negrito);
    r.imprimirFim(26, kColunas, QString(49, u'_'));
    r.imprimirFim(27, kColunas, QStringLiteral("VISTO/AUTORIZACAO"));
    r.imprimir(29, 1, QStringLiteral("EMISSAO...: ") + formatarDataHora(emissao));
    r.imprimir(30, 1, QStringLiteral("EMISSOR...: ") + emissor);
    // Row 33 is the last of the page length set above.
    r.imprimir(33, 1, QString(kColunas, u'-'));
    r.fechar();
}

} // namespace telvara::pagar
