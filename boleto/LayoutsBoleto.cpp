#include "boleto/LayoutsBoleto.h"

#include "boleto/DesenhoBoleto.h"
#include "boleto/PaginaBoleto.h"
#include "printing/RelatorioBandas.h"

namespace telvara::boleto {

const QList<OpcaoLayoutBoleto>& layoutsBoleto() {
    static const QList<OpcaoLayoutBoleto> l = {
        {LayoutBoleto::Padrao, QStringLiteral("0"), QStringLiteral("PADRÃO")},
        {LayoutBoleto::Carne, QStringLiteral("1"), QStringLiteral("CARNÊ")},
        {LayoutBoleto::Fatura, QStringLiteral("2"), QStringLiteral("FATURA")},
        {LayoutBoleto::PadraoEntrega, QStringLiteral("4"), QStringLiteral("PADRÃO ENTREGA")},
        {LayoutBoleto::ReciboTopo, QStringLiteral("5"), QStringLiteral("RECIBO TOPO")},
        {LayoutBoleto::PadraoEntrega2, QStringLiteral("6"), QStringLiteral("PADRÃO ENTREGA 2")},
        {LayoutBoleto::FaturaDetalhada, QStringLiteral("7"), QStringLiteral("FATURA DETALHADA")},
    };
    return l;
}

LayoutBoleto layoutArmazenado(const QString& valor) {
    bool numero = false;
    const int v = valor.trimmed().toInt(&numero);
    if (numero)
        for (const OpcaoLayoutBoleto& o : layoutsBoleto())
            if (int(o.layout) == v) return o.layout;
    return LayoutBoleto::Padrao;
}

QString rotuloLayout(LayoutBoleto layout) {
    for (const OpcaoLayoutBoleto& o : layoutsBoleto())
        if (o.layout == layout) return o.rotulo;
    return {};
}

namespace {

// The printable height of the A4 page with 10 mm margins, less a hair.
constexpr double AlturaPagina = 276;
// The booklet: three slips a page, the stub on the left.
constexpr double AlturaCarne = 92;
constexpr double LarguraCanhoto = 46;

using namespace desenho;

// The layouts of one page a boleto.
void desenharPagina(DesenhoBanda& d, const DadosBoleto& b, LayoutBoleto layout) {
    const double L = d.largura();
    // The slip at the page's foot, below a cut line.
    auto fichaNoFundo = [&] {
        const double y = AlturaPagina - alturaFicha(false);
        corte(d, y - 6, 0, L);
        ficha(d, b, 0, y, L, false);
    };
    // The receipt, a cut line and the slip from `y` down; returns the bottom.
    auto padrao = [&](double y) {
        y += reciboPagador(d, b, y) + 6;
        corte(d, y, 0, L);
        y += 6;
        return y + ficha(d, b, 0, y, L, false);
    };
    switch (layout) {
    case LayoutBoleto::PadraoEntrega: {
        const double y = comprovanteEntrega(d, b, 0, false) + 6;
        corte(d, y, 0, L);
        padrao(y + 6);
        break;
    }
    case LayoutBoleto::PadraoEntrega2: {
        padrao(0);
        const double hEntrega = alturaComprovanteEntrega(true);
        corte(d, AlturaPagina - hEntrega - 6, 0, L);
        comprovanteEntrega(d, b, AlturaPagina - hEntrega, true);
        break;
    }
    case LayoutBoleto::ReciboTopo:
        reciboCompleto(d, b, 0);
        fichaNoFundo();
        break;
    case LayoutBoleto::Fatura:
        // The notes end above the cut line's note.
        corpoFatura(d, b, cabecalhoFatura(d, b, 0) + 3, AlturaPagina - alturaFicha(false) - 6 - 4);
        fichaNoFundo();
        break;
    default:
        padrao(0);
        break;
    }
}

void montarCarne(RelatorioBandas& r, const QList<DadosBoleto>& boletos) {
    Banda b;
    b.alturaMm = AlturaCarne;
    b.linhas = int(boletos.size());
    b.desenhar = [boletos](DesenhoBanda& d, int i) {
        const DadosBoleto& bol = boletos.at(i);
        const double topo = 2;
        canhotoCarne(d, bol, 0, topo, LarguraCanhoto);
        corteVertical(d, LarguraCanhoto + 1.5, 0, AlturaCarne - 1);
        ficha(d, bol, LarguraCanhoto + 3, topo, d.largura() - LarguraCanhoto - 3, true);
        corte(d, AlturaCarne - 1, 0, d.largura());
    };
    r.adicionar(b);
}

// The detailed invoice flows: its heading on a new page, the order's lines
// (their titles again on each page they continue on), the totals, and the
// slip at the foot of the last page.
void montarFaturaDetalhada(RelatorioBandas& r, const DadosBoleto& bol) {
    Banda cabecalho;
    cabecalho.novaPagina = true;
    cabecalho.alturaMm = 42;
    cabecalho.desenhar = [bol](DesenhoBanda& d, int) { cabecalhoFatura(d, bol, 0); };
    r.adicionar(cabecalho);

    Banda itens;
    itens.linhas = int(bol.itens.size());
    itens.alturaMm = 4.5;
    itens.alturaCabecalhoMm = 11;
    itens.cabecalho = [bol](DesenhoBanda& d) { tituloItens(d, bol); };
    itens.desenhar = [bol](DesenhoBanda& d, int i) { itemFatura(d, bol.itens.at(i)); };
    r.adicionar(itens);

    Banda totais;
    totais.alturaMm = 10;
    totais.desenhar = [bol](DesenhoBanda& d, int) { totaisFatura(d, bol); };
    r.adicionar(totais);

    Banda slip;
    slip.noFundo = true;
    slip.alturaMm = alturaFicha(false) + 6;
    slip.desenhar = [bol](DesenhoBanda& d, int) {
        corte(d, 1, 0, d.largura());
        ficha(d, bol, 0, 6, d.largura(), false);
    };
    r.adicionar(slip);
}

} // namespace

void montarBoletos(RelatorioBandas& r, const QList<DadosBoleto>& boletos, LayoutBoleto layout) {
    r.titulo = QStringLiteral("BOLETO");
    r.margemEsquerdaMm = r.margemDireitaMm = 10;
    r.margemSuperiorMm = r.margemInferiorMm = 10;
    // Arial's metric twin, the usual face of a bank slip.
    r.familia = QStringLiteral("Liberation Sans");
    switch (layout) {
    case LayoutBoleto::Carne:
        montarCarne(r, boletos);
        return;
    case LayoutBoleto::FaturaDetalhada:
        for (const DadosBoleto& b : boletos) montarFaturaDetalhada(r, b);
        return;
    default:
        break;
    }
    Banda b;
    b.alturaMm = AlturaPagina; // a whole page each
    b.linhas = int(boletos.size());
    b.desenhar = [boletos, layout](DesenhoBanda& d, int i) { desenharPagina(d, boletos.at(i), layout); };
    r.adicionar(b);
}

} // namespace telvara::boleto
