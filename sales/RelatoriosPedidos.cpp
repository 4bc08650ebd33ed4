/*
 * Prints order and commission reports on a 96-column text page from rows the caller has read. Each
 * print function sets up the page, assigns the page-header callback, opens the report through an
 * EscopoRelatorio, writes the body and ends with fechar(). A running counter gives the body its
 * next line and calls novaPagina() when the page is full, so header and body must agree on where
 * the body starts. The order lists count with Contador, the commission reports with a lambda that
 * breaks later.
 */
#include "sales/RelatoriosPedidos.h"

#include "core/BancoDados.h"
#include "printing/TextReport.h"

#include <QFileInfo>
#include <QImageReader>

namespace telvara::vendas {

namespace {

const QString kMascaraValor = QStringLiteral("##,##0.00");
const QString kFormatoAgora = QStringLiteral("dd/MM/yyyy hh:mm:ss");

// An invalid date prints as a blank.
QString data(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// The body's line counter: a line is taken where the counter stands; past
// the last line the page breaks and the counter starts again at the first.
struct Contador {
    TextReport& r;
    int primeira, ultima;
    int linha;
    void avancar(int passo = 1) {
        linha += passo;
        if (linha > ultima) {
            r.novaPagina();
            linha = primeira;
        }
    }
};

} // namespace

// Page length and pitch go together: 88 lines at 8 per inch and 66 at 6 per inch both make 11
// inches. The line count must also match the last line used by the caller's counter.
void configurarRelatorio(TextReport& r, const QString& titulo, int linhas, LinhasPorPolegada lpp, TamanhoFonte padrao,
                         TipoAcentuacao acentos, double margemMm) {
    r.TitulodoRelatorio = titulo;
    r.TamanhoQteLinhas = linhas;
    r.TamanhoQteColunas = 96;
    r.TamanhoQteLPP = lpp;
    r.FonteTamanhoPadrao = padrao;
    r.Orientacao = TipoOrientacao::poPortrait;
    r.Acentuacao = acentos;
    r.NumerodeCopias = 1;
    r.Preview = true;
    r.MargemEsquerda = r.MargemDireita = r.MargemSuperior = r.MargemInferior = margemMm;
}

void imprimirRelacaoPedidos(TextReport& r, const QVector<LinhaRelacaoPedido>& linhas, const CabecalhoRelacao& c) {
    configurarRelatorio(r, QStringLiteral("Relação de Pedidos"), 88, LinhasPorPolegada::Oito, TamanhoFonte::S12cpp,
               TipoAcentuacao::SemAcento);
    const Fonte f17(TamanhoFonte::S17cpp), f20(TamanhoFonte::S20cpp), n17(TamanhoFonte::S17cpp, Negrito);
    const QString periodo = data(c.de) + QStringLiteral(" a ") + data(c.ate);
    const QString agora = c.agora.toString(kFormatoAgora);
    r.OnNewPage = [&r, c, periodo, agora, f17, f20, n17](int pagina) {
        r.imprimirCentro(1, 48, QStringLiteral("RELAÇÃO DE PEDIDOS"), Fonte(TamanhoFonte::S12cpp, Negrito));
        // The page number ends at the grid's last column (the page has 96).
        r.imprimirFim(1, 96, QStringLiteral("PÁGINA: %1 de &page&").arg(pagina), f20);
        r.imprimir(2, 1, QStringLiteral("TIPO DE PEDIDO: ") + c.tipoPedido, f17);
        r.imprimirCentro(2, 48, QStringLiteral("PERÍODO: ") + periodo, f17);
        r.imprimirFim(2, 96, QStringLiteral("IMPRESSO POR: ") + c.usuario, f20);
        r.imprimir(3, 1, QStringLiteral("TIPO DE FATURA: ") + c.tipoFatura, f17);
        r.imprimirCentro(3, 48, QStringLiteral("VENDEDOR: ") + c.vendedor, n17);
        r.imprimirFim(3, 96, QStringLiteral("IMPRESSO EM: ") + agora, f20);
        r.imprimir(4, 1, QStringLiteral("DATA"), n17);
        r.imprimir(4, 10, QStringLiteral("PEDIDO"), n17);
        r.imprimir(4, 17, QStringLiteral("CÓDIGO"), n17);
        r.imprimir(4, 25, QStringLiteral("CLIENTE"), n17);
        r.imprimir(4, 70, QStringLiteral("MOEDA"), n17);
        r.imprimirFim(4, 96, QStringLiteral("VALOR"), n17);
        r.linhaHorizontal(5, 1, 96);
    };
    // When the report does not open, the function leaves here with nothing printed and fechar()
    // not called.
    EscopoRelatorio escopo(r);
    if (!escopo.aberto()) return;
    Contador n{r, 6, 88, 6};
    Dinheiro total;
    for (const LinhaRelacaoPedido& l : linhas) {
        r.imprimir(n.linha, 1, data(l.dtpedido), f17);
        r.imprimir(n.linha, 10, QString::number(l.numped), f17);
        r.imprimir(n.linha, 17, QString::number(l.codcli), f17);
        // The name runs up to the payment form's column.
        r.imprimirAte(n.linha, 25, 69, l.cliente, f17);
        // Stops at column 89 so that a long name cannot run into the value.
        if (!l.moeda.isEmpty()) r.imprimirAte(n.linha, 70, 89, l.moeda, f17);
        // From column 90; a value wider than the mask still ends on the page's edge.
        r.imprimirFim(n.linha, 96, l.vlliquido.formatar(kMascaraValor), f17);
        total += l.vlliquido;
        n.avancar();
    }
    r.linhaHorizontal(n.linha, 1, 96);
    n.avancar();
    const Fonte n12(TamanhoFonte::S12cpp, Negrito);
    r.imprimir(n.linha, 1, QStringLiteral("QUANTIDADE: "), n12);
    r.imprimirNumero(n.linha, 30, linhas.size(), QStringLiteral("00"), n12);
    r.imprimir(n.linha, 70, QStringLiteral("TOTAL: "), n12);
    r.imprimirFim(n.linha, 96, total.formatar(kMascaraValor), n12);
    r.fechar();
}

void imprimirRelacaoSintetica(TextReport& r, const QVector<LinhaRelacaoPedido>& linhas, const CabecalhoRelacao& c) {
    configurarRelatorio(r, QStringLiteral("Impressão Sintética"), 66, LinhasPorPolegada::Seis, TamanhoFonte::S12cpp,
               TipoAcentuacao::SemAcento);
    const Fonte f12(TamanhoFonte::S12cpp), f17(TamanhoFonte::S17cpp), f20(TamanhoFonte::S20cpp);
    const QString periodo = data(c.de) + QStringLiteral(" a ") + data(c.ate);
    const QString agora = c.agora.toString(kFormatoAgora);
    r.OnNewPage = [&r, c, periodo, agora, f12, f17, f20](int pagina) {
        r.imprimir(1, 1, QStringLiteral("Tipo de Pedido: ") + c.tipoPedido, f17);
        r.imprimirCentro(1, 45, QStringLiteral("Sintética por Vendedor"), Fonte(TamanhoFonte::S12cpp, Negrito));
        r.imprimirFim(1, 96, QStringLiteral("   Página: %1 de &page&").arg(pagina), f12);
        r.imprimir(2, 1, QStringLiteral("Tipo de Fatura: ") + c.tipoFatura, f17);
        r.imprimirCentro(2, 48, QStringLiteral("Período: ") + periodo, f12);
        r.imprimirFim(2, 96, QStringLiteral("   Impresso por: ") + c.usuario, f20);
        r.imprimir(3, 1, QStringLiteral("Vendedor: ") + c.vendedor, Fonte(TamanhoFonte::S17cpp, Negrito));
        r.imprimirFim(3, 96, QStringLiteral("   Impresso em: ") + agora, f20);
        r.imprimir(4, 1, QStringLiteral("Data"), f17);
        r.imprimir(4, 10, QStringLiteral("Cliente"), f17);
        r.imprimir(4, 45, QStringLiteral("Valor"), f17);
        r.imprimir(4, 52, QStringLiteral("Pedido"), f17);
        r.imprimir(4, 65, QStringLiteral("AV"), f17);
        r.imprimir(4, 77, QStringLiteral("CH"), f17);
        r.imprimir(4, 90, QStringLiteral("DP"), f17);
        r.linhaHorizontal(5, 1, 96);
    };
    EscopoRelatorio escopo(r);
    if (!escopo.aberto()) return;
    Contador n{r, 6, 66, 6};
    Dinheiro total;
    const QString branco(15, u'_');
    for (const LinhaRelacaoPedido& l : linhas) {
        r.imprimir(n.linha, 1, data(l.dtpedido), f17);
        r.imprimir(n.linha, 10, QString::number(l.codcli), f17);
        r.imprimir(n.linha, 15, l.cliente.left(35), f17);
        r.imprimirValor(n.linha, 43, l.vlliquido, kMascaraValor, f17);
        // Dots fill the number up to ten characters: 1234 is followed by six of them. A longer
        // number is not cut.
        r.imprimir(n.linha, 53, QString::number(l.numped).leftJustified(10, u'.'), f17);
        r.imprimir(n.linha, 60, branco, f17);
        r.imprimir(n.linha, 73, branco, f17);
        r.imprimir(n.linha, 86, branco, f17);
        total += l.vlliquido;
        n.avancar(2);
    }
    r.linhaHorizontal(n.linha, 1, 96);
    n.avancar();
    r.imprimir(n.linha, 1, QStringLiteral("TOTAL...: ") + total.formatar(kMascaraValor), Fonte(TamanhoFonte::S12cpp, Negrito));
    r.fechar();
}

// Prints the order's commission and total as supplied, without adding up its items. An order takes
// five lines before its items, so eight with three items. A page break can fall inside it, and its
// column titles are not repeated.
void imprimirComissao(TextReport& r, const QVector<PedidoComissao>& pedidos, const QString& usuario,
                      const QDateTime& agora, const QImage& logo) {
    configurarRelatorio(r, QStringLiteral("Impressão Comissão"), 88, LinhasPorPolegada::Oito, TamanhoFonte::S17cpp,
               TipoAcentuacao::Transliterate);
    const Fonte f15(TamanhoFonte::S15cpp), n15(TamanhoFonte::S15cpp, Negrito), f17(TamanhoFonte::S17cpp),
        f20(TamanhoFonte::S20cpp);
    const QString quando = agora.toString(kFormatoAgora);
    // Drops a mail handler that an earlier use of the same report may have left.
    r.OnSendMail = nullptr;
    // QImage shares its data implicitly, so capturing the logo by value copies no pixels and keeps
    // it valid as long as the callback exists.
    r.OnNewPage = [&r, logo, usuario, quando, n15, f20](int pagina) {
        if (!logo.isNull()) r.imprimirFigura(1, 1, 10, 10, logo);
        r.imprimirCentro(1, 48, QStringLiteral("IMPRESSÃO DE PEDIDOS COM COMISSÃO"), n15);
        r.imprimirFim(1, 96, QStringLiteral("   Página: %1 de &page&").arg(pagina), f20);
        r.imprimirFim(2, 96, QStringLiteral("   Impresso por: ") + usuario, f20);
        r.imprimirFim(3, 96, QStringLiteral("   Impresso em: ") + quando, f20);
    };
    EscopoRelatorio escopo(r);
    if (!escopo.aberto()) return;
    // The page is tested before each line is printed, so nothing lands past line 88.
    int linha = 5;
    auto proxima = [&r, &linha]() {
        if (linha > 88) {
            r.novaPagina();
            linha = 5;
        }
        return linha++;
    };
    const QString mascara = QStringLiteral("#,##0.00");
    for (const PedidoComissao& p : pedidos) {
        r.linhaHorizontal(proxima(), 1, 96);
        // Kept in a variable because each call of proxima() uses up a line, and the five titles
        // must share one.
        const int titulos = proxima();
        r.imprimir(titulos, 1, QStringLiteral("CÓDIGO"), n15);
        r.imprimirCentro(titulos, 15, QStringLiteral("DATA"), n15);
        r.imprimir(titulos, 25, QStringLiteral("CLIENTE"), n15);
        r.imprimir(titulos, 66, QStringLiteral("VALOR COMISSÃO"), n15);
        // At this pitch the title from column 85 would run off the page: it ends on its edge.
        r.imprimirFim(titulos, 96, QStringLiteral("VALOR TOTAL"), n15);
        r.linhaHorizontal(proxima(), 1, 96);
        const int l = proxima();
        r.imprimir(l, 1, QString::number(p.numped), f15);
        r.imprimir(l, 10, data(p.dtpedido), f15);
        r.imprimirAte(l, 25, 67, p.cliente, f15);
        r.imprimirValor(l, 68, p.vlcomissao, mascara, f15);
        r.imprimirFim(l, 96, p.vltotal.formatar(mascara), f15);
        r.linhaHorizontal(proxima(), 1, 96);
        for (const ItemComissao& it : p.itens) {
            const int li = proxima();
            r.imprimir(li, 1, QStringLiteral("Cod: ") + QString::number(it.codprod), f17);
            // With the masks the three numbers need more room than bare ones:
            // the description starts a little further left, the numbers follow
            // with a blank between, and the total ends on the page's edge.
            r.imprimir(li, 17, it.descricao.left(35), f17);
            r.imprimir(li, 53, QStringLiteral("QT.: ") + it.qt.formatar(mascara), f17);
            r.imprimir(li, 66, QStringLiteral("COMISSÃO: ") + it.vlcomissao.formatar(mascara), f17);
            r.imprimirFim(li, 96, QStringLiteral("TOTAL: ") + it.vlliq.formatar(mascara), f17);
        }
    }
    r.fechar();
}

// Each item's rounded total goes into totalPedido, which is added to geral after the order's last
// item; each item's commission goes straight into comissaoGeral. The commission on an order's
// totals line is p.vlcomissao as supplied, so those figures add up to the final one only while it
// equals the sum of the items. The dates only fill the header and filter nothing.
void imprimirPedidosComComissao(TextReport& r, const QVector<PedidoImpressaoComissao>& pedidos, const QDate& de,
                                const QDate& ate, const QString& usuario, const QDateTime& agora, const QImage& logo) {
    configurarRelatorio(r, QStringLiteral("Impressão Comissão"), 88, LinhasPorPolegada::Oito, TamanhoFonte::S12cpp,
               TipoAcentuacao::SemAcento);
    const Fonte f17(TamanhoFonte::S17cpp), n17(TamanhoFonte::S17cpp, Negrito), f20(TamanhoFonte::S20cpp);
    const QString quando = agora.toString(kFormatoAgora);
    const QString periodo = QStringLiteral("PERÍODO ") + data(de) + QStringLiteral(" A ") + data(ate);
    r.OnSendMail = nullptr;
    r.OnNewPage = [&r, logo, usuario, quando, periodo, f17, f20](int pagina) {
        if (!logo.isNull()) r.imprimirFigura(1, 1, 10, 10, logo);
        r.imprimirCentro(1, 48, QStringLiteral("IMPRESSÃO DE PEDIDOS COM COMISSÃO"), Fonte(TamanhoFonte::S12cpp, Negrito));
        r.imprimirCentro(2, 48, periodo, f17);
        r.imprimirFim(1, 96, QStringLiteral("   PÁGINA: %1 de &page&").arg(pagina), f20);
        r.imprimirFim(2, 96, QStringLiteral("   IMPRESSO POR: ") + usuario, f20);
        r.imprimirFim(3, 96, QStringLiteral("   IMPRESSO EM: ") + quando, f20);
    };
    EscopoRelatorio escopo(r);
    if (!escopo.aberto()) return;
    // Each line takes the counter's place; past line 88 the page breaks first.
    int linha = 5;
    auto proxima = [&r, &linha]() {
        if (linha > 88) {
            r.novaPagina();
            linha = 5;
        }
        return linha++;
    };
    Dinheiro geral, comissaoGeral;
    for (const PedidoImpressaoComissao& p : pedidos) {
        r.linhaHorizontal(proxima(), 1, 96);
        int l = proxima();
        r.imprimir(l, 1, QStringLiteral("PEDIDO"), n17);
        r.imprimirCentro(l, 15, QStringLiteral("DATA"), n17);
        r.imprimir(l, 25, QStringLiteral("CLIENTE"), n17);
        r.linhaHorizontal(proxima(), 1, 96);
        l = proxima();
        r.imprimir(l, 1, QString::number(p.numped), f17);
        // This is the invoice date; imprimirComissao shows the order date under the same title.
        r.imprimir(l, 10, data(p.dtfatura), f17);
        r.imprimir(l, 25, p.cliente.left(30), f17);
        r.linhaHorizontal(proxima(), 1, 96);
        l = proxima();
        r.imprimir(l, 1, QStringLiteral("CÓDIGO"), n17);
        r.imprimir(l, 10, QStringLiteral("DESCRIÇÃO"), n17);
        r.imprimir(l, 60, QStringLiteral("QTDE."), n17);
        // These columns are aligned on their right ends, 76, 86 and 96; the item and totals lines
        // repeat the same numbers, so move them together.
        r.imprimirFim(l, 76, QStringLiteral("% COMISSÃO"), n17);
        r.imprimirFim(l, 86, QStringLiteral("COMISSÃO"), n17);
        r.imprimirFim(l, 96, QStringLiteral("TOTAL"), n17);
        Dinheiro totalPedido;
        for (const ItemImpressaoComissao& it : p.itens) {
            // Rounded before it is added, so the order's total is the sum of the printed figures.
            // Three lines of 3.33 with factor 0.95 give 3.1635 each, printed as 3.16, and a total
            // of 9.48; rounding only the sum would give 9.49.
            const Dinheiro total = it.vlliq.vezes(p.fator).arredondar2();
            l = proxima();
            r.imprimir(l, 1, QString::number(it.codprod), f17);
            r.imprimir(l, 10, it.descricao.left(45), f17);
            r.imprimir(l, 60, it.qt.formatar(QStringLiteral("#,##0.00")), f17);
            r.imprimirFim(l, 76, it.perComissao.formatar(kMascaraValor) + QStringLiteral("%"), f17);
            r.imprimirFim(l, 86, it.vlcomissao.formatar(kMascaraValor), f17);
            r.imprimirFim(l, 96, total.formatar(kMascaraValor), f17);
            totalPedido += total;
            comissaoGeral += it.vlcomissao;
        }
        geral += totalPedido;
        l = proxima();
        r.imprimir(l, 70, QStringLiteral("TOTALIZADORES:"), n17);
        r.imprimirFim(l, 86, p.vlcomissao.formatar(kMascaraValor), n17);
        r.imprimirFim(l, 96, totalPedido.formatar(kMascaraValor), n17);
    }
    // Outside the loop, so an empty list still prints the rule and both grand totals.
    r.linhaHorizontal(proxima(), 1, 96);
    int l = proxima();
    r.imprimirFim(l, 75, QStringLiteral("VALOR GERAL...:"), n17);
    r.imprimirFim(l, 96, geral.formatar(kMascaraValor), f17);
    l = proxima();
    r.imprimirFim(l, 75, QStringLiteral("VALOR COMISSÃO:"), n17);
    r.imprimirFim(l, 96, comissaoGeral.formatar(kMascaraValor), f17);
    r.fechar();
}

// The path is the folder text directly followed by the file name: "/fotos/" and "logo.png" give
// "/fotos/logo.png". No separator is inserted, so the stored folder has to end with one.
QImage logoEmpresa() {
    const QString pasta = valorUnico(QStringLiteral("SELECT fotos FROM cadparametos ORDER BY codfilial LIMIT 1")).toString();
    const QString arquivo =
        valorUnico(QStringLiteral("SELECT logotipo FROM cadempresa ORDER BY codempresa LIMIT 1")).toString();
    if (arquivo.trimmed().isEmpty()) return {};
    const QString caminho = pasta.trimmed() + arquivo.trimmed();
    if (!QFileInfo(caminho).isFile()) return {};
    // read() returns a null image when the file cannot be decoded, so callers need to test only
    // isNull().
    return QImageReader(caminho).read();
}

} // namespace telvara::vendas
