/*
 * Prints an order, quote or bonus as a banded report, shown in a preview that can also send it by
 * e-mail as a PDF. carregarDadosImpressao reads the data from the database into one structure,
 * preencherPedido turns it into the texts and visibility flags of the layout, and visualizar loads
 * the pictures, builds the bands and opens the preview. That order matters: montar paginates at
 * its end, so texts, flags and pictures must be set before it. The bands' drawing functions keep a
 * pointer to the layout object, which must therefore outlive the report's use.
 */
#include "sales/TfrmRelPedidoLaser.h"

#include "core/AppPaths.h"
#include "core/BancoDados.h"
#include "core/Mensagens.h"
#include "mail/SmtpClient.h"
#include "screens/base/ImpressaoPedido.h"
#include "screens/mail/RegrasEnvioEmail.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>

namespace telvara::vendas {

namespace {

const QString kValor = QStringLiteral("#,##0.00");
constexpr double kLinha = 4.6;  // one text line of the body, mm

QString data(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// A null column becomes an invalid date, which data above prints as blank.
QDate lerData(const QVariant& v) { return v.isNull() ? QDate() : v.toDate(); }

// A picture beside the program; empty when it is missing or cannot be read.
QImage figura(const QString& nome) {
    const QString caminho = AppPaths::pastaExecutavel() + nome;
    if (!QFileInfo::exists(caminho)) return {};
    QImageReader leitor(caminho);
    return leitor.read();
}

// The two fonts differ in the second value alone: true for captions and texts that must stand out,
// false for ordinary values.
FonteBanda rotulo(double pontos = 8) { return {pontos, true}; }
FonteBanda campo(double pontos = 8) { return {pontos, false}; }

} // namespace

// Returns nullopt only when the order itself is missing. A missing company or customer leaves its
// part at the defaults, and an order with no items or instalments gives empty lists.
std::optional<DadosImpressaoPedido> carregarDadosImpressao(qint64 numped) {
    DadosImpressaoPedido d;
    // Values are read by position, so the numbers passed to valor must follow the SELECT list. The
    // LEFT JOINs keep an order that has no currency or payment form; those names then come out
    // empty.
    Consulta ped(QStringLiteral(
        "SELECT p.numped, p.tipopedido, p.dtpedido, p.NumRevisaoOrc, p.DtRevisaoOrc, p.vltotal, p.vldesconto,"
        " p.vlliquido, p.obs2, p.CodChamado, p.numos, p.dtatendimento, p.codmoeda, p.codforma, p.codcli,"
        " m.moeda, f.Descricao"
        " FROM pedido p LEFT JOIN cadmoeda m ON m.codmoeda = p.codmoeda"
        " LEFT JOIN cadformapagamento f ON f.CodForma = p.codforma"
        " WHERE p.numped = ?"));
    ped.bind(numped).exigir();
    if (!ped.proximo()) return std::nullopt;
    PedidoImpressao& p = d.pedido;
    p.numped = ped.valor(0).toLongLong();
    // Trimmed because preencherPedido compares the type with whole texts such as "O"; padding
    // would make a quote print as a sale.
    p.tipopedido = ped.valor(1).toString().trimmed();
    p.dtpedido = lerData(ped.valor(2));
    p.NumRevisaoOrc = ped.valor(3).toInt();
    p.DtRevisaoOrc = lerData(ped.valor(4));
    p.vltotal = Dinheiro::deBanco(ped.valor(5));
    p.vldesconto = Dinheiro::deBanco(ped.valor(6));
    p.vlliquido = Dinheiro::deBanco(ped.valor(7));
    p.obs2 = ped.valor(8).toString();
    p.codchamado = ped.valor(9).toString().trimmed();
    p.numos = ped.valor(10).toString().trimmed();
    p.dtatendimento = ped.valor(11).toString().trimmed();
    p.codmoeda = ped.valor(12).toInt();
    p.codforma = ped.valor(13).toInt();
    const int codcli = ped.valor(14).toInt();
    d.nomeMoeda = ped.valor(15).toString();
    d.nomeForma = ped.valor(16).toString();

    // The company with the lowest codempresa heads the print, whatever the order.
    Consulta emp(QStringLiteral("SELECT razaosocial, fantasia, cnpj, ie, telefone FROM cadempresa ORDER BY codempresa LIMIT 1"));
    emp.exigir();
    if (emp.proximo())
        d.empresa = {emp.valor(0).toString(), emp.valor(1).toString(), emp.valor(2).toString(), emp.valor(3).toString(),
                     emp.valor(4).toString()};

    // A formatted CNPJ, as in 00.000.000/0000-00, has 18 characters; any other length, or a null,
    // falls to the CPF. The result is called cpf in both cases.
    Consulta cli(QStringLiteral(
        "SELECT cliente, endereco, cidade, tel1, bairro,"
        " CASE WHEN CHAR_LENGTH(cnpj) = 18 THEN cnpj ELSE cpf END AS cpf"
        " FROM cadcliente WHERE codcli = ?"));
    cli.bind(codcli).exigir();
    if (cli.proximo())
        d.cliente = {cli.valor(0).toString(), cli.valor(1).toString(), cli.valor(2).toString(), cli.valor(3).toString(),
                     cli.valor(4).toString(), cli.valor(5).toString()};

    // The inner join leaves out an item whose product is not in cadprod, while a product without a
    // brand keeps its line. coditem fixes the order of the lines.
    Consulta itens(QStringLiteral(
        "SELECT i.coditem, i.codprod, p.codfabricante, p.descricao, p.und, p.referencia, m.marca, i.qt, i.punit, i.vlliq,"
        " p.NomenclaturaMercosul"
        " FROM pedidoitens i JOIN cadprod p ON p.codprod = i.codprod"
        " LEFT JOIN cadmarcas m ON m.codmarca = p.CodMarca"
        " WHERE i.numped = ? ORDER BY i.coditem"));
    itens.bind(numped).exigir();
    while (itens.proximo()) {
        ItemImpressao it;
        it.coditem = itens.valor(0).toLongLong();
        it.codprod = itens.valor(1).toLongLong();
        it.codfabricante = itens.valor(2).toString();
        it.descricao = itens.valor(3).toString();
        it.und = itens.valor(4).toString();
        it.referencia = itens.valor(5).toString();
        it.marca = itens.valor(6).toString();
        it.qt = Dinheiro::deBanco(itens.valor(7));
        it.punit = Dinheiro::deBanco(itens.valor(8));
        it.vlliq = Dinheiro::deBanco(itens.valor(9));
        it.ncm = itens.valor(10).toString();
        d.itens << it;
    }

    // dtvencimento IS NULL is 0 for dated rows and 1 for undated ones, so undated instalments come
    // last; equal dates follow the instalment number.
    Consulta parc(QStringLiteral(
        "SELECT f.parcela, COALESCE(m.moeda, 'SEM MOEDA'), f.dtvencimento, f.valor"
        " FROM cadformapag f LEFT JOIN cadmoeda m ON m.codmoeda = f.codmoeda"
        " WHERE f.numped = ? ORDER BY f.dtvencimento IS NULL, f.dtvencimento, f.parcela"));
    parc.bind(numped).exigir();
    while (parc.proximo())
        d.parcelas << ParcelaImpressao{parc.valor(0).toInt(), parc.valor(1).toString(), lerData(parc.valor(2)),
                                       Dinheiro::deBanco(parc.valor(3))};
    return d;
}

// ---- the layout ----------------------------------------------------------

TfrmRelPedidoLaser::TfrmRelPedidoLaser(DadosImpressaoPedido dados) : dados_(std::move(dados)) {
    RLReport1.titulo = QStringLiteral("Pedido");
    // The margins decide larguraUtilMm, which montar uses to place the contents: on a sheet 210 mm
    // wide, 210 - 5 - 2 leaves 203.
    RLReport1.margemEsquerdaMm = 5;
    RLReport1.margemDireitaMm = 2;
    RLReport1.margemSuperiorMm = 6;
    RLReport1.margemInferiorMm = 6;
}

// Must run before montar, which copies the watermark into the report and sets up the footer only
// if its picture is there. A picture that cannot be loaded stays null; for the footer the PNG is
// preferred to the JPG.
void TfrmRelPedidoLaser::carregarFiguras() {
    rlImgCabecalho = figura(QStringLiteral("cabecalhokw.jpg"));
    rlImgRodaPe = figura(QStringLiteral("rodapekw.png"));
    if (rlImgRodaPe.isNull()) rlImgRodaPe = figura(QStringLiteral("rodapekw.jpg"));
    marcaDagua = figura(QStringLiteral("marcadaguakw.jpg"));
}

// Sets up each band and adds them in print order: customer, items, totals, payment, instalments.
// The drawing functions read dados_ and the labels through this when they run, but the row counts,
// heights, watermark and footer are fixed here.
RelatorioBandas& TfrmRelPedidoLaser::montar() {
    RelatorioBandas& r = RLReport1;
    r.fundo = marcaDagua;
    const double L = r.larguraUtilMm();

    // Page header: picture, company, title, page and number.
    r.cabecalhoPagina.linhas = 1;
    // y is where the text begins: 23 below the 22 mm picture, or 0 without it. The number line
    // then falls at 43 or 20, and the closing rule at 53.2 or 30.2; its place is the same when the
    // revision line is hidden.
    r.cabecalhoPagina.desenhar = [this, L](DesenhoBanda& d, int) {
        double y = 0;
        if (!rlImgCabecalho.isNull()) {
            d.figura({0, 0, L, 22}, rlImgCabecalho, QStringLiteral("rlImgCabecalho"));
            y = 23;
        }
        d.texto({0, y, L, 5}, dados_.empresa.razaosocial, rotulo(11), AlinhamentoBanda::Centro, QStringLiteral("razaosocial"));
        d.texto({0, y + 5, L, 4.5},
                QStringLiteral("CNPJ: %1    IE: %2").arg(dados_.empresa.cnpj, dados_.empresa.ie), campo(9),
                AlinhamentoBanda::Centro, QStringLiteral("cnpj"));
        d.texto({0, y + 10, L, 8.5}, RLLabel1, rotulo(18), AlinhamentoBanda::Centro, QStringLiteral("RLLabel1"));
        const double l = y + 20;
        d.texto({0, l, 26, kLinha}, RLLabel2, rotulo(9), {}, QStringLiteral("RLLabel2"));
        d.texto({27, l, 40, kLinha}, lblPedCab, campo(9), {}, QStringLiteral("lblPedCab"));
        d.texto({70, l, 26, kLinha}, RLLabel3, rotulo(9), {}, QStringLiteral("RLLabel3"));
        d.texto({97, l, 30, kLinha}, data(dados_.pedido.dtpedido), campo(9), {}, QStringLiteral("dtpedido"));
        // The braces stay in the text as placeholders, because the page count is not known while
        // the pages are still being laid out.
        d.texto({L - 50, l, 50, kLinha}, QStringLiteral("Página {pagina} de  {paginas}"), campo(9),
                AlinhamentoBanda::Direita, QStringLiteral("pagina"));
        if (revisaoVisivel) {
            d.texto({0, l + kLinha, 26, kLinha}, QStringLiteral("Nº Revisão:"), rotulo(9), {}, QStringLiteral("RLLabel27"));
            d.texto({27, l + kLinha, 12, kLinha}, QString::number(dados_.pedido.NumRevisaoOrc), campo(9), {},
                    QStringLiteral("RLDBText20"));
            d.texto({40, l + kLinha, 4, kLinha}, QStringLiteral("-"), campo(9), {}, QStringLiteral("RLLabel28"));
            d.texto({45, l + kLinha, 30, kLinha}, data(dados_.pedido.DtRevisaoOrc), campo(9), {},
                    QStringLiteral("RLDBText21"));
        }
        d.linha({0, l + 2 * kLinha + 1}, {L, l + 2 * kLinha + 1}, 0.3);
    };

    // Customer block between dotted lines.
    Banda cliente;
    // Three lines of 4.6 plus 4 give 17.8 mm; the lower dotted rule lies at 15.8, which leaves 2
    // mm before the items.
    cliente.alturaMm = 3 * kLinha + 4;
    cliente.desenhar = [this, L](DesenhoBanda& d, int) {
        const ClienteImpressao& c = dados_.cliente;
        const double meio = L * 0.62;
        // Draws one caption and its value: the caption takes 18 mm and the value the rest of
        // largura. The parameter r is the caption and hides the report r outside.
        auto par = [&](double x, double y, const QString& r, const QString& v, double largura, const QString& nome) {
            d.texto({x, y, 18, kLinha}, r, rotulo(), {}, {});
            d.texto({x + 18, y, largura - 18, kLinha}, v, campo(), {}, nome);
        };
        d.linha({0, 0.5}, {L, 0.5}, 0.2, true);
        par(0, 1.5, QStringLiteral("Cliente.:"), c.cliente, meio, QStringLiteral("cliente"));
        par(meio, 1.5, QStringLiteral("Telefone:"), c.tel1, L - meio, QStringLiteral("tel1"));
        par(0, 1.5 + kLinha, QStringLiteral("Endereço:"), c.endereco, meio, QStringLiteral("endereco"));
        par(meio, 1.5 + kLinha, QStringLiteral("Bairro..:"), c.bairro, L - meio, QStringLiteral("bairro"));
        par(0, 1.5 + 2 * kLinha, QStringLiteral("Cidade..:"), c.cidade, meio, QStringLiteral("cidade"));
        par(meio, 1.5 + 2 * kLinha, QStringLiteral("CPF/CNPJ:"), c.cpf, L - meio, QStringLiteral("cpf"));
        d.linha({0, 2 + 3 * kLinha}, {L, 2 + 3 * kLinha}, 0.2, true);
    };
    r.adicionar(cliente);

    // The lines, under their column titles (again on every page they continue on).
    struct Coluna {
        const char* titulo;
        double largura;
        AlinhamentoBanda alinhamento;
    };
    // A width of 0 marks the column that takes what the others leave; there must be just one, as
    // each such column would get the whole remainder. Static, so the drawing functions can use the
    // table after montar has returned.
    static const Coluna colunas[] = {
        {"Código", 20, AlinhamentoBanda::Esquerda},  {"Descrição", 0, AlinhamentoBanda::Esquerda},
        {"Marca", 24, AlinhamentoBanda::Esquerda},   {"UND", 11, AlinhamentoBanda::Esquerda},
        {"Qtde.", 18, AlinhamentoBanda::Direita},    {"Vl.Unit.", 22, AlinhamentoBanda::Direita},
        {"Valor Total", 25, AlinhamentoBanda::Direita},
    };
    // Gives the left edge and width of each column. The fixed widths add up to 120, so with L at
    // 203 Descrição gets 83: it runs from 20 to 103, where Marca starts.
    auto posicoes = [L] {
        QVector<std::pair<double, double>> p;
        double fixas = 0;
        for (const Coluna& c : colunas) fixas += c.largura;
        double x = 0;
        for (const Coluna& c : colunas) {
            const double w = c.largura > 0 ? c.largura : L - fixas;
            p.push_back({x, w});
            x += w;
        }
        return p;
    };
    Banda itens;
    itens.linhas = dados_.itens.size();
    itens.alturaMm = kLinha;
    itens.alturaCabecalhoMm = kLinha + 1.5;
    itens.cabecalho = [this, posicoes](DesenhoBanda& d) {
        const auto p = posicoes();
        for (int i = 0; i < int(std::size(colunas)); ++i) {
            // Column 2 shows either the brand or the NCM, as colunaNcm says in the rows, so
            // tituloMarca has to be set to match.
            const QString titulo = i == 2 ? tituloMarca : QString::fromUtf8(colunas[i].titulo);
            d.texto({p[i].first + 0.8, 0.5, p[i].second - 1.6, kLinha}, titulo, rotulo(),
                    colunas[i].alinhamento, QStringLiteral("titulo%1").arg(i));
            if (i > 0) d.linha({p[i].first, 0}, {p[i].first, kLinha + 1});
        }
        d.caixa({0, 0, d.largura(), kLinha + 1});
    };
    itens.desenhar = [this, posicoes](DesenhoBanda& d, int linha) {
        const ItemImpressao& it = dados_.itens.at(linha);
        const auto p = posicoes();
        // The values and names follow the order of colunas; a new column needs an entry in each.
        const QString valores[] = {QString::number(it.codprod), it.descricao, colunaNcm ? it.ncm : it.marca, it.und,
                                   it.qt.formatar(kValor), it.punit.formatar(kValor), it.vlliq.formatar(kValor)};
        static const char* nomes[] = {"codprod", "descricao", "marca", "und", "qt", "punit", "vlliq"};
        for (int i = 0; i < int(std::size(colunas)); ++i) {
            d.texto({p[i].first + 0.8, 0, p[i].second - 1.6, kLinha}, valores[i], campo(), colunas[i].alinhamento,
                    QString::fromLatin1(nomes[i]));
            // Drawn over the full band height, so the vertical rules of successive rows join into
            // unbroken lines.
            if (i > 0) d.linha({p[i].first, 0}, {p[i].first, kLinha});
        }
        d.linha({0, 0}, {0, kLinha});
        d.linha({d.largura(), 0}, {d.largura(), kLinha});
        d.linha({0, kLinha}, {d.largura(), kLinha}, 0.1, true);
    };
    r.adicionar(itens);

    // Totals, notes, signature, call box and validity.
    Banda totais;
    totais.alturaMm = 10;
    totais.desenhar = [this, L](DesenhoBanda& d, int) {
        double y = 1.5;
        // Captions and values meet at L - 30: with L at 203 the caption runs from 128 to 173 and
        // the value from 173 to 203.
        const double xr = L - 75;
        d.texto({xr, y, 45, kLinha}, QStringLiteral("SUB-TOTAL:"), rotulo(9), AlinhamentoBanda::Direita);
        d.texto({L - 30, y, 30, kLinha}, lblTotal, campo(9), AlinhamentoBanda::Direita, QStringLiteral("lblTotal"));
        d.texto({xr, y + kLinha, 45, kLinha}, QStringLiteral("DESCONTO:"), rotulo(9), AlinhamentoBanda::Direita);
        d.texto({L - 30, y + kLinha, 30, kLinha}, lblDesconto, campo(9), AlinhamentoBanda::Direita,
                QStringLiteral("lblDesconto"));
        d.texto({xr, y + 2 * kLinha, 45, kLinha}, QStringLiteral("TOTAL A PAGAR:"), rotulo(10), AlinhamentoBanda::Direita);
        d.texto({L - 30, y + 2 * kLinha, 30, kLinha}, lblLiquido, rotulo(10), AlinhamentoBanda::Direita,
                QStringLiteral("lblLiquido"));
        y += 3 * kLinha + 1.5;
        d.texto({0, y, 40, kLinha}, QStringLiteral("Observações:"), rotulo(), {}, QStringLiteral("RLLabelObs"));
        y += kLinha;
        // memo returns the height the notes took, so the signature and what follows it move down
        // with a long text. With one line of 4.6 from 21.4, the signature rule lies at 32.
        y += d.memo({0, y, L, kLinha}, MemObs, campo(), AlinhamentoBanda::Justificado, QStringLiteral("MemObs")) + 6;
        d.linha({0, y}, {80, y}, 0.2);
        d.texto({0, y + 0.5, 80, kLinha}, QStringLiteral("Ass. do Cliente"), campo(), AlinhamentoBanda::Centro,
                QStringLiteral("assinatura"));
        if (chamadoVisivel) {
            const double x = L - 110;
            // The box begins 5 mm above the signature rule and is 14.8 high, three lines plus 1,
            // so it ends 9.8 below the rule.
            d.caixa({x, y - 5, 110, 3 * kLinha + 1});
            const QString rot[] = {QStringLiteral("Num. Chamado:"), QStringLiteral("Num. OS.....:"),
                                   QStringLiteral("Data de OS..:")};
            const QString val[] = {lblChamado, lblOS, lblDtOS};
            const char* nomes[] = {"lblChamado", "lblOS", "lblDtOS"};
            for (int i = 0; i < 3; ++i) {
                d.texto({x + 1, y - 4.5 + i * kLinha, 22, kLinha}, rot[i], rotulo(), {},
                        QStringLiteral("RLLabel%1").arg(24 + i));
                d.texto({x + 23, y - 4.5 + i * kLinha, 86, kLinha}, val[i], campo(7), {}, QString::fromLatin1(nomes[i]));
            }
            // Continues below whichever ends lower, the signature caption or the box: y + 4.6
            // against y + 9.8, so the box decides at this line height.
            y = std::max(y + kLinha, y - 5 + 3 * kLinha + 1);
        } else {
            y += kLinha;
        }
        if (validadeVisivel)
            d.texto({0, y + 1, L, kLinha}, lblValidade, rotulo(9), AlinhamentoBanda::Centro, QStringLiteral("lblValidade"));
        d.linha({0, y + kLinha + 2}, {L, y + kLinha + 2}, 0.3);
    };
    r.adicionar(totais);

    // Payment block and the instalments.
    Banda pagamento;
    pagamento.alturaMm = 2 * kLinha + 2;
    pagamento.desenhar = [this, L](DesenhoBanda& d, int) {
        d.texto({0, 1, 34, kLinha}, QStringLiteral("Form. de Pagamento:"), rotulo(), {});
        d.texto({34, 1, L / 2 - 35, kLinha}, lblForma, campo(), {}, QStringLiteral("lblForma"));
        d.texto({L / 2, 1, 34, kLinha}, QStringLiteral("Cond. de Pagamento:"), rotulo(), {});
        d.texto({L / 2 + 34, 1, L / 2 - 34, kLinha}, lblMoeda, campo(), {}, QStringLiteral("lblMoeda"));
        d.texto({0, 1 + kLinha, 50, kLinha}, RLLabel31, rotulo(), {}, QStringLiteral("RLLabel31"));
        d.texto({50, 1 + kLinha, L - 50, kLinha}, lblPedido, campo(), {}, QStringLiteral("lblPedido"));
    };
    r.adicionar(pagamento);

    Banda parcelas;
    // parcelasVisiveis is read here, not while drawing, so changing it after montar has no effect.
    parcelas.linhas = parcelasVisiveis ? dados_.parcelas.size() : 0;
    parcelas.alturaMm = kLinha;
    parcelas.alturaCabecalhoMm = kLinha + 1;
    static const double xs[] = {0, 20, 75, 120};
    parcelas.cabecalho = [](DesenhoBanda& d) {
        const char* t[] = {"Parcela", "Moeda", "Data de Vencimento", "Valor"};
        // Stops at 3 because each width is the distance to the next entry of xs; the last column
        // has none and is drawn on its own, 35 mm wide and right-aligned over its amounts.
        for (int i = 0; i < 3; ++i) d.texto({xs[i], 0, xs[i + 1] - xs[i], kLinha}, QString::fromUtf8(t[i]), rotulo());
        d.texto({120, 0, 35, kLinha}, QStringLiteral("Valor"), rotulo(), AlinhamentoBanda::Direita);
        d.linha({0, kLinha + 0.5}, {155, kLinha + 0.5}, 0.2);
    };
    parcelas.desenhar = [this](DesenhoBanda& d, int linha) {
        const ParcelaImpressao& p = dados_.parcelas.at(linha);
        d.texto({xs[0], 0, 20, kLinha}, QString::number(p.parcela), campo(), {}, QStringLiteral("parcela"));
        d.texto({xs[1], 0, 55, kLinha}, p.moeda, campo(), {}, QStringLiteral("moeda"));
        d.texto({xs[2], 0, 45, kLinha}, data(p.dtvencimento), campo(), {}, QStringLiteral("dtvencimento"));
        d.texto({120, 0, 35, kLinha}, p.vlliq.formatar(kValor), campo(), AlinhamentoBanda::Direita,
                QStringLiteral("vlparcela"));
    };
    r.adicionar(parcelas);

    // Page footer: the footer picture.
    if (!rlImgRodaPe.isNull()) {
        r.rodapePagina.linhas = 1;
        r.rodapePagina.alturaMm = 18;
        r.rodapePagina.desenhar = [this, L](DesenhoBanda& d, int) {
            d.figura({0, 1, L, 17}, rlImgRodaPe, QStringLiteral("rlImgRodaPe"));
        };
    }
    r.paginar();
    return r;
}

// Fills the labels and flags from the order already held by rel; it has to be called before
// montar. Type "O" is a quote, "B" a bonus, and any other value prints as a sale. The validity
// text is visible on a quote alone.
void preencherPedido(TfrmRelPedidoLaser& rel, const QString& moeda, const QString& forma) {
    const PedidoImpressao& p = rel.dados().pedido;
    const QString numero = QString::number(p.numped);
    const bool orcamento = p.tipopedido == QLatin1String("O");
    rel.lblPedido = numero;
    rel.validadeVisivel = orcamento;
    rel.lblValidade = QStringLiteral("Este orçamento é válido até 30 dias");
    rel.revisaoVisivel = true;
    rel.lblMoeda = moeda;
    rel.lblForma = forma;
    if (!orcamento) {
        rel.RLLabel1 = p.tipopedido == QLatin1String("B") ? QStringLiteral("BONIFICAÇÃO") : QStringLiteral("PEDIDO DE VENDA");
        rel.RLLabel2 = QStringLiteral("Nº Pedido:");
        rel.RLLabel3 = QStringLiteral("Dt.Pedido:");
        rel.RLLabel31 = QStringLiteral("Parcelamento Pedido: ");
    } else {
        rel.RLLabel1 = QStringLiteral("ORÇAMENTO");
        rel.RLLabel2 = QStringLiteral("Nº Orçamento:");
        rel.RLLabel3 = QStringLiteral("Dt.Orçamento:");
        rel.RLLabel31 = QStringLiteral("Parcelamento Orçamento: ");
    }
    // A quote shows its order number too (NumeroOrcamento is the order number).
    rel.lblPedCab = numero;
    rel.lblPedido = numero;
    // The amounts are those stored with the order, not a sum of its items.
    rel.lblTotal = p.vltotal.formatar(kValor);
    rel.lblDesconto = p.vldesconto.formatar(kValor);
    rel.lblLiquido = p.vlliquido.formatar(kValor);
    rel.MemObs = p.obs2;
    // Both an empty call number and "0" mean that there is no call, and the whole box is then left
    // out.
    rel.chamadoVisivel = !p.codchamado.isEmpty() && p.codchamado != QLatin1String("0");
    if (rel.chamadoVisivel) {
        rel.lblChamado = p.codchamado.left(48);
        rel.lblOS = p.numos.left(48);
        rel.lblDtOS = p.dtatendimento.left(48);
    }
}

void visualizarPedido(QWidget* dono, qint64 numped, const std::optional<QString>& moeda,
                    const std::optional<QString>& forma) {
    Q_UNUSED(dono);
    const auto dados = carregarDadosImpressao(numped);
    if (!dados) {
        mensagens().atencao(QStringLiteral("Pedido %1 não encontrado.").arg(numped));
        return;
    }
    // rel gets its own copy of the data, so dados can still supply the names below.
    TfrmRelPedidoLaser rel(*dados);
    // moeda and forma, when given, replace the names read with the order. An empty text counts as
    // given and prints blank; only nullopt falls back to the name read.
    preencherPedido(rel, moeda.value_or(dados->nomeMoeda), forma.value_or(dados->nomeForma));
    visualizar(rel);
}

void visualizar(TfrmRelPedidoLaser& rel) {
    rel.carregarFiguras();
    RelatorioBandas& r = rel.montar();
    const QString cabecalho = rel.lblPedCab;
    r.OnSendMail = [cabecalho](RelatorioBandas& rb) { EnviaRelatorioEmail(rb, cabecalho); };
    // Printed on paper: the preview's send action does nothing afterwards.
    r.AfterPrint = [](RelatorioBandas& rb) { rb.OnSendMail = nullptr; };
    r.mostrar();
}

// Screens reach this layout through the function registered here, without naming it. TfrmProcPed2
// asks in its constructor whether one is set, so this must run before that window is built, or its
// print commands stay disabled.
void ligarImpressaoPedido() {
    definirImpressorPedido([](QWidget* dono, qint64 numped) { visualizarPedido(dono, numped); });
}

// ---- e-mail --------------------------------------------------------------

void EnviaRelatorioEmail(RelatorioBandas& relatorio, const QString& numeroCabecalho) {
    // Each step ends the sending when it fails: nothing typed, a bad address, no PDF. A cancelled
    // prompt and blank text end it without a message.
    const auto digitado = mensagens().pedirTexto(QStringLiteral("Enviar relatório por e-mail"),
                                                 QStringLiteral("Preencha o(s) e-mail(s) abaixo:"));
    if (!digitado || digitado->trimmed().isEmpty()) return;
    const QStringList para = SmtpClient::separarEnderecos(*digitado);
    // One bad address stops the whole sending, so no message goes out to part of the list.
    for (const QString& endereco : para) {
        const QString motivo = SmtpClient::validarEndereco(endereco);
        if (!motivo.isEmpty()) {
            mensagens().atencao(QStringLiteral("E-mail inválido: %1\n%2").arg(endereco, motivo));
            return;
        }
    }
    // Text from which no address was taken passes the loop above and ends here.
    if (para.isEmpty()) return;

    // The PDF goes through a private temporary folder and is removed after sending.
    QTemporaryDir pasta;
    QString erro;
    QByteArray pdf;
    if (pasta.isValid()) {
        const QString arquivo = pasta.filePath(QStringLiteral("Pedido.pdf"));
        if (relatorio.gravarPdf(arquivo, &erro)) {
            // Read into memory here, so the attachment no longer depends on the file, which goes
            // with pasta at the end of the function.
            QFile f(arquivo);
            if (f.open(QIODevice::ReadOnly)) pdf = f.readAll();
            else erro = f.errorString();
        }
    } else {
        erro = QStringLiteral("Não foi possível criar a pasta temporária.");
    }
    // An empty pdf stands for the failures above: no folder, no file written or no file opened.
    // erro then holds the reason.
    if (pdf.isEmpty()) {
        mensagens().mostrar(QStringLiteral("Atenção"), QStringLiteral("ERRO\n\n") + erro, Icone::Erro);
        return;
    }

    const RegrasEnvioEmail::ContaEnvio cfg = RegrasEnvioEmail::contaEnvioDaEmpresa();
    MensagemEmail m;
    m.remetente = cfg.remetente;
    m.nomeRemetente = cfg.fantasia;
    m.para = para;
    m.assunto = QStringLiteral("Pedido de Venda ") + numeroCabecalho;
    // Each empty string becomes a blank line in the join, so five of them separate the telephone
    // from the closing note.
    m.corpo = QStringList{QStringLiteral("Empresa: ") + cfg.fantasia,
                          QString(),
                          QStringLiteral("CNPJ: ") + cfg.cnpj,
                          QString(),
                          QStringLiteral("Telefone: ") + cfg.telefone,
                          QString(), QString(), QString(), QString(), QString(),
                          QStringLiteral("* Este e-mail foi enviado automaticamente pelo aplicativo da Quorvel "
                                         "Sistemas.Favor não responder. ")}
                  .join(QStringLiteral("\n"));
    m.prioridadeAlta = true;
    m.confirmacaoLeitura = true;
    m.anexos << AnexoEmail{QStringLiteral("Pedido.pdf"), pdf, QStringLiteral("application/pdf")};
    const ResultadoEnvio r = SmtpClient(cfg.smtp).enviar(m);
    if (r.ok)
        mensagens().mostrar(QStringLiteral("Atenção"), QStringLiteral("Relatório enviado com sucesso"), Icone::Informacao);
    else
        mensagens().mostrar(QStringLiteral("Atenção"), QStringLiteral("ERRO\n\n") + r.erro, Icone::Erro);
}

} // namespace telvara::vendas
