/*
 * Prints two reports on an 88-line page: a listing of orders under a category heading, and the
 * service order of one order. Both store a page-header callback on the report before opening it,
 * give up when it does not open, then take body lines one at a time from a shared line counter.
 * The counter breaks the page when the last line is used up, which makes the callback draw the
 * next header. The counter's first body line must therefore match the height of those headers.
 * Totals are added up while the lines are printed and closed off after the last one.
 */
#include "sales/ImpressoesCategoria.h"

#include "core/Formatos.h"
#include "printing/TextReport.h"
#include "sales/RelatoriosPedidos.h"

namespace telvara::vendas {

namespace {

// The height set here, 88 lines, must agree with the last line given to the Linhas counters below;
// a taller counter would run past the page and a shorter one would break early.
void configurar(TextReport& r, const QString& titulo) {
    configurarRelatorio(r, titulo, 88, LinhasPorPolegada::Oito, TamanhoFonte::S12cpp, TipoAcentuacao::SemAcento, 5);
}

// The body's lines: each takes the counter's place; past the last line the
// page breaks first and the counter starts again at the first body line.
struct Linhas {
    // Held by reference: the counter asks this same report for its new page, so it must not
    // outlive the report.
    TextReport& r;
    // First body line of the pages after a break. It may differ from the starting value of linha,
    // because page one can carry a longer heading.
    int primeira;
    int ultima;
    // The next free line, not the last one used; it may stand at ultima + 1 until another line is
    // asked for.
    int linha;
    int proxima() {
        if (linha > ultima) {
            r.novaPagina();
            linha = primeira;
        }
        // A call spends a line, so a row with several texts must keep the result in a variable.
        // Calling again for the second column would put it one line lower.
        return linha++;
    }
    // Skipped lines go through proxima, so a gap near the foot can also open the page and continue
    // at its top.
    void pular(int n) {
        for (int i = 0; i < n; ++i) proxima();
    }
};

// As long as the 96 columns that the right-aligned texts end on.
const QString kSeparador = QString(96, u'-');

} // namespace

void imprimirVendasCategoria(TextReport& r, const PercorrerVendasCategoria& linhas, const CabecalhoVendaCategoria& c) {
    configurar(r, QStringLiteral("Relação de Vendas por Categoria"));
    // Drops whatever mail handler the report was carrying before this listing.
    r.OnSendMail = nullptr;
    const Fonte f17(TamanhoFonte::S17cpp), n17(TamanhoFonte::S17cpp, Negrito), f20(TamanhoFonte::S20cpp);
    const QString agora = c.agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    // Set before the report opens, since nothing else draws the heading of page one. The heading
    // data is copied into the callback, while the report itself is held by reference.
    r.OnNewPage = [&r, c, agora, f17, n17, f20](int pagina) {
        r.imprimirCentro(1, 48, QStringLiteral("Relação de Vendas por Categoria"), Fonte(TamanhoFonte::S12cpp, Negrito));
        r.imprimirCentro(2, 48, c.categoria, f17);
        r.imprimirCentro(3, 48, QStringLiteral("PERIODO: ") + formatarData(c.de) + QStringLiteral(" a ") + formatarData(c.ate), f17);
        // The page number is filled in here; &page& stays in the text as it is handed to the
        // report.
        r.imprimirFim(1, 96, QStringLiteral("Página: %1 de &page&").arg(pagina), f20);
        r.imprimirFim(2, 96, QStringLiteral("Impresso em: ") + agora, f20);
        r.imprimirFim(3, 96, QStringLiteral("Impresso por: ") + c.usuario, f20);
        r.imprimir(4, 1, QStringLiteral("DT. PEDIDO"), n17);
        r.imprimir(4, 10, QStringLiteral("FINALIZADO"), n17);
        r.imprimir(4, 20, QStringLiteral("PEDIDO"), n17);
        r.imprimir(4, 30, QStringLiteral("CÓD. CLIENTE"), n17);
        r.imprimir(4, 40, QStringLiteral("CLIENTE"), n17);
        r.imprimirFim(4, 96, QStringLiteral("VL. LIQUIDO"), n17);
        r.linhaHorizontal(5, 1, 96);
    };
    EscopoRelatorio escopo(r);
    if (!escopo.aberto()) return;
    Linhas n{r, 6, 88, 6};
    Dinheiro total;
    qint64 registros = 0;
    const Fonte i17(TamanhoFonte::S17cpp, Italico);
    // The walk calls this once for an order and nothing is stored, so the total and the count have
    // to be built up here. An empty walk still prints the closing line with a count of 00.
    linhas([&](const LinhaVendaCategoria& l) {
        // Taken once and reused for the whole row, because asking may already have turned the
        // page.
        const int x = n.proxima();
        r.imprimir(x, 1, formatarData(l.dtpedido), f17);
        r.imprimir(x, 10, formatarData(l.dtFinalizacao), f17);
        r.imprimirNumero(x, 20, l.numped, QStringLiteral("0000"), f17);
        r.imprimir(x, 30, QString::number(l.codcli), f17);
        // The name stops short of the amount.
        r.imprimirAte(x, 40, 84, l.cliente, f17);
        r.imprimirFim(x, 96, l.vlliquido.formatar(QStringLiteral("#,##0.00")), f17);
        if (c.comLucro) {
            // The profit line takes a line of its own from the counter, so with comLucro a page
            // holds about half as many orders.
            const int y = n.proxima();
            r.imprimir(y, 5, QStringLiteral("% LUCRO: ") + l.perlucroreal.formatar(QStringLiteral("#,##0.00")), i17);
            r.imprimir(y, 40, QStringLiteral("VL.LUCRO: ") + l.vlpcustovendareal.formatar(QStringLiteral("#,##0.00")), i17);
        }
        // Adds the net value as printed; the profit figures are shown per order and not totalled.
        total += l.vlliquido;
        ++registros;
    });
    r.linhaHorizontal(n.proxima(), 1, 96);
    const int t = n.proxima();
    // At least two digits, padded with zeros: 7 prints as 07 and 123 stays 123.
    r.imprimir(t, 1, QStringLiteral("Total de Registros: ") + QStringLiteral("%1").arg(registros, 2, 10, QChar(u'0')), n17);
    r.imprimir(t, 70, QStringLiteral("Valor Total...: "), n17);
    r.imprimirFim(t, 96, total.formatar(QStringLiteral("##,##0.00")), n17);
    r.fechar();
}

void imprimirOrdemServico(TextReport& r, const DadosPedidoMatricial& d, const QStringList& termos) {
    configurar(r, QStringLiteral("Impressão Ordem Serviço"));
    const Fonte f12(TamanhoFonte::S12cpp), n12(TamanhoFonte::S12cpp, Negrito);
    const EmpresaMatricial& e = d.empresa;
    // Copied out so that the page callback carries the number itself and needs nothing from d.
    const qint64 numped = d.numped;
    auto titulosItens = [&r, f12](int l) {
        r.imprimir(l, 1, QStringLiteral("Item"), f12);
        r.imprimir(l, 7, QStringLiteral("Código"), f12);
        r.imprimir(l, 15, QStringLiteral("Descrição"), f12);
        r.imprimir(l, 60, QStringLiteral("UN"), f12);
        r.imprimir(l, 65, QStringLiteral("Qtde"), f12);
        r.imprimir(l, 75, QStringLiteral("Vl.Unit."), f12);
        r.imprimir(l, 88, QStringLiteral("Sub-Total"), f12);
        for (int c : {6, 14, 59, 63, 73, 85}) r.imprimir(l, c, QStringLiteral("|"));
    };
    r.OnNewPage = [&r, e, numped, f12, n12, titulosItens](int pagina) {
        r.imprimirCentro(1, 48, QStringLiteral("Ordem de Serviço"), n12);
        // Later pages get a short heading of five lines, so their body starts at 6; page one has
        // the company block here and the customer block further down.
        if (pagina > 1) {
            // The pages after the first go on with the items or the closing block.
            r.imprimir(2, 1, QStringLiteral("Pedido  : "), f12);
            r.imprimirNumero(2, 11, numped, QStringLiteral("0000000000000"), n12);
            r.imprimirFim(2, 96, QStringLiteral("Página %1").arg(pagina), f12);
            r.imprimir(3, 1, kSeparador);
            titulosItens(4);
            r.imprimir(5, 1, kSeparador);
            return;
        }
        r.imprimirCentro(3, 48, e.fantasia, n12);
        r.imprimirCentro(4, 48, QStringLiteral("CNPJ: ") + e.cnpj, f12);
        r.imprimirCentro(5, 48, QStringLiteral("IE: ") + e.ie, f12);
        r.imprimirCentro(6, 48, e.endereco + QStringLiteral(", ") + e.numero + QStringLiteral(" - ") + e.bairro, f12);
        r.imprimirCentro(7, 48, e.cidade + QStringLiteral(" - ") + e.uf, f12);
        r.imprimirCentro(8, 48, e.telefone, f12);
        r.imprimir(9, 1, kSeparador);
    };
    EscopoRelatorio escopo(r);
    if (!escopo.aberto()) return;

    // The customer block is printed once, outside the callback, directly below the nine heading
    // lines of page one.
    r.imprimir(10, 1, QStringLiteral("Data: ") + formatarData(d.dtfatura), f12);
    r.imprimir(11, 1, kSeparador);
    r.imprimir(12, 1, QStringLiteral("Cliente : "), f12);
    r.imprimirAte(12, 10, 68, d.cliente, n12);
    r.imprimir(12, 69, QStringLiteral("Pedido  : "), f12);
    r.imprimirNumero(12, 84, d.numped, QStringLiteral("0000000000000"), n12);
    r.imprimir(13, 1, QStringLiteral("Endereço: "), f12);
    r.imprimirAte(13, 10, 68, d.endereco + QStringLiteral(", ") + d.numero + QStringLiteral(" - ") + d.bairro, n12);
    r.imprimir(13, 69, QStringLiteral("Telefone: "), f12);
    r.imprimirAte(13, 84, 96, d.tel1, n12);
    r.imprimir(14, 1, QStringLiteral("Cidade  : "), f12);
    r.imprimirAte(14, 10, 68, d.cidade + QStringLiteral(" - ") + d.uf + QStringLiteral(" - ") + d.cep, n12);
    const QString cpf = d.cpf.trimmed();
    // A CPF that is blank or just the mask's dot counts as missing, and the CNPJ is shown in its
    // place under its own label.
    const bool comCpf = !cpf.isEmpty() && cpf != QLatin1String(".");
    r.imprimir(14, 69, comCpf ? QStringLiteral("CPF     : ") : QStringLiteral("CNPJ    : "), f12);
    r.imprimirAte(14, 79, 96, comCpf ? d.cpf : d.cnpj, n12);
    r.imprimir(15, 1, QStringLiteral("P.Refer.: "), f12);
    r.imprimirAte(15, 10, 68, d.PontoReferencia, n12);
    if (!d.vendedor.isEmpty()) {
        r.imprimir(15, 69, QStringLiteral("Vendedor:"), f12);
        r.imprimirAte(15, 79, 96, d.vendedor, n12);
    }
    r.imprimir(16, 1, kSeparador);
    titulosItens(17);
    r.imprimir(18, 1, kSeparador);

    Linhas n{r, 6, 88, 19};
    Dinheiro qtde, total;
    int item = 0;
    for (const ItemMatricial& it : d.itens) {
        const int l = n.proxima();
        // The line value is price times quantity, and the total below is the sum of these values,
        // not a total stored with the order.
        const Dinheiro sub = it.punit.vezes(it.qt);
        r.imprimirNumero(l, 1, ++item, QStringLiteral("000"), f12);
        r.imprimirNumero(l, 7, it.codprod, QStringLiteral("000000"), f12);
        r.imprimir(l, 15, it.descricao.left(40), f12);
        r.imprimir(l, 60, it.und, f12);
        r.imprimirFim(l, 72, it.qt.formatar(QStringLiteral("#,##0.##")), f12);
        r.imprimirValor(l, 75, it.punit, QStringLiteral("#,##0.00"), f12);
        r.imprimirValor(l, 88, sub, QStringLiteral("##,##0.00"), f12);
        for (int c : {6, 14, 59, 63, 73, 85}) r.imprimir(l, c, QStringLiteral("|"));
        qtde += it.qt;
        total += sub;
    }
    // From here on the closing block also draws its lines from the counter, so it runs on to
    // another page wherever the current one ends.
    r.imprimir(n.proxima(), 1, kSeparador);
    int l = n.proxima();
    r.imprimir(l, 1, QStringLiteral("Qtde: ") + qtde.formatar(QStringLiteral("00")), f12);
    r.imprimir(l, 70, QStringLiteral("Total :"));
    r.imprimirValor(l, 88, total, QStringLiteral("##,##0.00"), n12);
    r.imprimir(n.proxima(), 1, kSeparador);
    r.imprimirCentro(n.proxima(), 48, QStringLiteral("* * * VÁLIDO SOMENTE COMO ORÇAMENTO * * *"), n12);
    r.imprimir(n.proxima(), 1, kSeparador);
    r.imprimir(n.proxima(), 1,
               QStringLiteral("As informações acima, foram por mim fornecidas,  por  livre  e  expotânea vontade assumindo toda"),
               f12);
    r.imprimir(n.proxima(), 1, QStringLiteral("responsabilidade pela veracidade e exatidão."), f12);
    r.imprimirFim(n.proxima(), 96, QString(50, u'_'), f12);
    r.imprimirFim(n.proxima(), 96, d.cliente, n12);
    n.pular(1);
    r.imprimir(n.proxima(), 1, QStringLiteral("Referenciadas nas respectivas parcelas datadas abaixo:"), f12);
    // Stored by printed row but numbered down the columns: Ent to 05, then 06 to 10, and so on, so
    // the second row reads 02, 07, 12, 17.
    const char* const parcelas[5][4] = {{"Ent", "06|", "11|", "16|"},
                                        {"02|", "07|", "12|", "17|"},
                                        {"03|", "08|", "13|", "18|"},
                                        {"04|", "09|", "14|", "19|"},
                                        {"05|", "10|", "15|", "20|"}};
    for (const auto& linha : parcelas) {
        l = n.proxima();
        const int colunas[4] = {1, 25, 50, 75};
        for (int i = 0; i < 4; ++i) r.imprimir(l, colunas[i], QLatin1String(linha[i]), f12);
    }
    r.imprimir(n.proxima(), 1,
               QStringLiteral("REFERENTE À ORDEM DE SERVIÇO CONTIDA NESSE PEDIDO DE Nº") +
                   QStringLiteral("%1").arg(d.numped, 10, 10, QChar(u'0')) + QStringLiteral(" PELO QUE FIRMAMOS  O  PRESENTE"),
               f12);
    r.imprimir(n.proxima(), 1, QStringLiteral("RECIBO PARA TODOS OS FINS."), f12);
    n.pular(1);
    // Place, date and signature share this line. The 34 underscores end at column 96 and so begin
    // at 63, right of the date.
    l = n.proxima();
    r.imprimir(l, 1, e.cidade + QStringLiteral(", ____ de _____________________ de ______"), f12);
    r.imprimirFim(l, 96, QString(34, u'_'), f12);
    r.imprimirFim(n.proxima(), 96, QStringLiteral("TÉCNICO RESPONSÁVEL       "), n12);
    n.pular(1);
    // One line per term, neither wrapped nor cut here, so the caller has to supply them already
    // fitted to the width.
    for (const QString& t : termos) r.imprimir(n.proxima(), 1, t, f12);
    r.fechar();
}

} // namespace telvara::vendas
