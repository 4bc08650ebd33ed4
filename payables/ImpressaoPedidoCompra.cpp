/*
 * Prints a purchase order in two stages: the order, its items, totals, company and supplier are
 * first read into one structure, and the report is then drawn from it. The constructor turns the
 * totals and dates into text, and montar() sets up the page header, the item band and the closing
 * band before paginating. The drawing is done by callbacks that read the report object, so that
 * object has to outlive them. Positions and sizes are in millimetres.
 */
#include "payables/ImpressaoPedidoCompra.h"

#include "core/Configuracao.h"
#include "core/Mensagens.h"
#include "core/Sessao.h"
#include "financeiro/ExecucaoSql.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QSqlQuery>

namespace telvara::pagar {

namespace {

constexpr double kLinha = 4.6;  // a text line of 8-10 pt, mm
const QString kValor = QStringLiteral("##,##0.00");

FonteBanda negrito(double pontos) { return {pontos, true}; }
FonteBanda normal(double pontos) { return {pontos, false}; }

// Letters are kept along with the digits and put in capitals; only the mask goes, so that two
// spellings of a document compare equal.
QString soDigitos(const QString& t) {
    QString d;
    for (QChar c : t)
        if (c.isLetterOrNumber()) d += c.toUpper();
    return d;
}

// A blank part is dropped together with its separator: "Rua A" and an empty number joined by " - "
// give "Rua A", with no dash left over.
QString juntar(const QStringList& partes, const QString& sep) {
    QStringList cheias;
    for (const QString& p : partes)
        if (!p.trimmed().isEmpty()) cheias << p.trimmed();
    return cheias.join(sep);
}

} // namespace

// Only a missing order gives no value. A company, parameter or supplier row that is not found
// leaves its fields empty, and the order still prints.
std::optional<DadosPedidoCompra> carregarPedidoCompra(qint64 numped, int codempresa) {
    PedidoCompraRepositorio repo;
    std::optional<CabecalhoPedidoCompra> cab = repo.ler(numped);
    if (!cab) return std::nullopt;
    DadosPedidoCompra d;
    d.pedido = *cab;
    d.rodape = repo.rodape(numped);

    Consulta itens = PedidoCompraRepositorio::itens(numped);
    while (itens.proximo()) {
        LinhaImpressaoCompra l;
        l.numitem = itens.valor(QStringLiteral("NumItem")).toInt();
        l.codfabricante = itens.valor(QStringLiteral("codfabricante")).toString();
        l.descricao = itens.valor(QStringLiteral("descricao")).toString();
        l.und = itens.valor(QStringLiteral("undprod")).toString();
        // Quantity, prices and percentages all pass through Dinheiro, so the report formats them
        // in one way, differing only in the pattern.
        l.qtde = Dinheiro::deBanco(itens.valor(QStringLiteral("qtde")));
        l.vlunit = Dinheiro::deBanco(itens.valor(QStringLiteral("vlunit")));
        l.percDesc = Dinheiro::deBanco(itens.valor(QStringLiteral("percDesc")));
        l.desconto = Dinheiro::deBanco(itens.valor(QStringLiteral("desconto")));
        l.percIpi = Dinheiro::deBanco(itens.valor(QStringLiteral("PercIPI")));
        l.vltotal = Dinheiro::deBanco(itens.valor(QStringLiteral("vltotal")));
        d.itens << l;
    }

    Consulta emp(QStringLiteral("SELECT razaosocial, endereco, numero, bairro, cep, cidade, uf, cnpj, ie, telefone, email,"
                                " logotipo FROM cadempresa WHERE codempresa = ?"));
    emp.bind(codempresa).exigir();
    if (emp.proximo()) {
        EmpresaPedidoCompra& e = d.empresa;
        // The pointers follow the order of the SELECT's twelve columns. A column added or moved
        // there must be matched here, and in the loop's count, or texts land in the wrong fields.
        QString* campos[] = {&e.razaosocial, &e.endereco, &e.numero, &e.bairro, &e.cep, &e.cidade,
                             &e.uf, &e.cnpj, &e.ie, &e.telefone, &e.email, &e.logotipo};
        for (int i = 0; i < 12; ++i) *campos[i] = emp.valor(i).toString().trimmed();
    }
    Consulta par(QStringLiteral("SELECT fotos FROM cadparametos WHERE codfilial = ?"));
    par.bind(codempresa).exigir();
    const QString fotos = par.proximo() ? par.valor(0).toString().trimmed() : QString();
    // Folder and file name are joined as they are, so fotos has to end with its separator:
    // "C:/fotos/" and "logo.png" give "C:/fotos/logo.png". With either one empty there is no path
    // and no picture.
    if (!fotos.isEmpty() && !d.empresa.logotipo.isEmpty()) d.logomarca = fotos + d.empresa.logotipo;

    Consulta forn(QStringLiteral("SELECT fornecedor, cgc, cpf, ie, endereco, numero, bairro, cidade, uf, tel1, email"
                                 " FROM cadfornec WHERE codfornec = ?"));
    forn.bind(d.pedido.codfornec).exigir();
    if (forn.proximo()) {
        FornecedorPedidoCompra& f = d.fornecedor;
        // Eleven columns, again matched to the SELECT by position only.
        QString* campos[] = {&f.fornecedor, &f.cgc, &f.cpf, &f.ie, &f.endereco, &f.numero,
                             &f.bairro, &f.cidade, &f.uf, &f.tel1, &f.email};
        for (int i = 0; i < 11; ++i) *campos[i] = forn.valor(i).toString().trimmed();
    }
    return d;
}

TfrmRelPedidoCompra::TfrmRelPedidoCompra(DadosPedidoCompra dados, QString usuario) : dados_(std::move(dados)) {
    // The totals come from the repository's footer and are only formatted here; this class adds
    // nothing up. They are read from dados_, as the parameter has already been moved away.
    const RodapePedidoCompra& r = dados_.rodape;
    SubTotal = r.bruto.formatar(kValor);
    Desconto = r.desconto.formatar(kValor);
    VlIPI = r.ipi.formatar(kValor);
    vlSt = r.st.formatar(kValor);
    // What the lines add up to: gross - discount + IPI + ST, each line at cents.
    VlTotal = r.total.formatar(kValor);
    OrdemCompra = numeroOrdemCompra(dados_.pedido.codordem, dados_.pedido.dtprevrec);
    DtEmissao = formatarData(dados_.pedido.dtpedido);
    // Anything other than exactly "CIF" prints as FOB, an empty freight type included.
    TpFrete = dados_.pedido.tipofrete == QLatin1String("CIF") ? QStringLiteral("CIF") : QStringLiteral("FOB");
    Usuario = std::move(usuario);
    // A file that is absent or cannot be decoded leaves logotipo null, which the page header takes
    // as a sign to print without a picture.
    if (!dados_.logomarca.isEmpty() && QFileInfo::exists(dados_.logomarca)) {
        QImageReader leitor(dados_.logomarca);
        logotipo = leitor.read();
    }
    RvProject.titulo = QStringLiteral("Ordem de Compra");
    // Set before montar() asks for the usable width, from which the boxes and columns are placed.
    RvProject.orientacao = QPageLayout::Landscape;
}

bool TfrmRelPedidoCompra::layoutEmpresaConfigurada() const {
    // An empty setting has to answer false by itself; otherwise it would equal the empty CNPJ of a
    // company without one and choose the special layout.
    const QString configurada = soDigitos(Configuracao::texto(QStringLiteral("CnpjEmpresaConfigurada")));
    return !configurada.isEmpty() && soDigitos(dados_.empresa.cnpj) == configurada;
}

RelatorioBandas& TfrmRelPedidoCompra::montar() {
    RelatorioBandas& r = RvProject;
    // The callbacks below take copies of this width, of the column edges and of the layout choice,
    // because they can run after these locals are gone.
    const double L = r.larguraUtilMm();
    const bool configurada = layoutEmpresaConfigurada();

    r.cabecalhoPagina.linhas = 1;
    r.cabecalhoPagina.desenhar = [this, L](DesenhoBanda& d, int) {
        const EmpresaPedidoCompra& e = dados_.empresa;
        const FornecedorPedidoCompra& f = dados_.fornecedor;
        const CabecalhoPedidoCompra& p = dados_.pedido;
        d.texto({0, 0, L, 6}, QStringLiteral("ORDEM DE COMPRA"), negrito(14), AlinhamentoBanda::Centro,
                QStringLiteral("titulo"));
        d.texto({0, 6.5, L, 5.5}, OrdemCompra, negrito(12), AlinhamentoBanda::Centro, QStringLiteral("OrdemCompra"));
        double x = 0;
        if (!logotipo.isNull()) {
            d.figura({0, 0, 28, 20}, logotipo, QStringLiteral("logotipo"));
            x = 30;
        }
        // The right edge stays at L / 2 - 25 with or without a logo, leaving room beside the
        // centred title. With L = 277 the text is 113.5 wide, or 83.5 when the logo moves x to 30.
        const double wEmpresa = L / 2 - 25 - x;
        const QString empresa[] = {e.razaosocial,
                                   juntar({e.endereco, e.numero}, QStringLiteral(" - ")),
                                   e.bairro,
                                   juntar({e.cep, e.cidade, e.uf}, QStringLiteral(" - ")),
                                   juntar({e.cnpj, e.ie}, QStringLiteral(" - ")),
                                   juntar({e.telefone, e.email}, QStringLiteral(" - "))};
        for (int i = 0; i < 6; ++i)
            d.texto({x, i * 3.6, wEmpresa, 3.6}, empresa[i], normal(8), {}, QStringLiteral("empresa%1").arg(i));
        // The logo's path is printed in small type under the six company lines, from 21.6 to 24.1
        // mm, just above the boxes that start at 26.
        d.texto({x, 6 * 3.6, wEmpresa, 2.5}, dados_.logomarca, normal(5), {}, QStringLiteral("logomarca"));
        d.texto({L - 60, 0, 60, kLinha}, QStringLiteral("EMISSÃO"), negrito(8), AlinhamentoBanda::Direita);
        d.texto({L - 60, kLinha, 60, kLinha}, DtEmissao, normal(10), AlinhamentoBanda::Direita,
                QStringLiteral("DtEmissao"));
        // Page number and count are passed on as placeholders, since nothing in this callback
        // knows them.
        d.texto({L - 60, 2 * kLinha + 1, 60, kLinha}, QStringLiteral("Página: {pagina} de {paginas}"), normal(8),
                AlinhamentoBanda::Direita, QStringLiteral("pagina"));

        // The terms' boxes.
        const double yb = 26, wb = L / 5, hb = 10;
        const QString titulos[] = {QStringLiteral("TRANSPORTADORA"), QStringLiteral("TIPO DE FRETE"),
                                   QStringLiteral("FORMA DE PAGAMENTO"), QStringLiteral("PRAZO DE ENTREGA"),
                                   QStringLiteral("NATUREZA DA OPERAÇÃO")};
        const QString valores[] = {p.transportadora, TpFrete, p.formapgto, p.prazoentrega, p.natoper};
        const char* nomes[] = {"Transportadora", "TpFrete", "Pgto", "PzEntrega", "NatOper"};
        // Titles, values and names are matched by index. In a box 10 mm high the title starts at
        // 0.5 and the value at 4.5, ending at 9.1.
        for (int i = 0; i < 5; ++i) {
            d.caixa({i * wb, yb, wb, hb});
            d.texto({i * wb + 1, yb + 0.5, wb - 2, 3.5}, titulos[i], negrito(7));
            d.texto({i * wb + 1, yb + 4.5, wb - 2, kLinha}, valores[i], normal(8), {}, QString::fromLatin1(nomes[i]));
        }

        // The supplier, and where to deliver and bill.
        const double ys = yb + hb + 2, wr = 44, wf = L * 0.62;
        const QString rotulos[] = {QStringLiteral("FORNECEDOR........:"), QStringLiteral("CNPJ/CPF..........:"),
                                   QStringLiteral("INSCRIÇÃO ESTADUAL:"), QStringLiteral("ENDEREÇO..........:"),
                                   QStringLiteral("CIDADE............:"), QStringLiteral("FONE/E-MAIL.......:")};
        // Joining in two steps gives the number a comma and the district a dash, and either can be
        // missing without a stray separator.
        const QString endereco = juntar({juntar({f.endereco, f.numero}, QStringLiteral(", ")), f.bairro},
                                        QStringLiteral(" - "));
        // The second entry is the CNPJ, or the CPF when nothing but mask characters is left in the
        // CNPJ.
        const QString dadosForn[] = {f.fornecedor,
                                     f.cgc.isEmpty() || soDigitos(f.cgc).isEmpty() ? f.cpf : f.cgc,
                                     f.ie,
                                     endereco,
                                     juntar({f.cidade, f.uf}, QStringLiteral(" - ")),
                                     juntar({f.tel1, f.email}, QStringLiteral(" - "))};
        const char* nomesForn[] = {"fornecedor", "cgc", "ie", "endereco", "cidade", "fone"};
        for (int i = 0; i < 6; ++i) {
            d.texto({0, ys + i * kLinha, wr, kLinha}, rotulos[i], negrito(10));
            d.texto({wr + 1, ys + i * kLinha, wf - wr - 2, kLinha}, dadosForn[i], normal(10), {},
                    QString::fromLatin1(nomesForn[i]));
        }
        const double xe = wf + 2, we = L - xe;
        d.texto({xe, ys, we, kLinha}, QStringLiteral("ENDEREÇO DE ENTREGA.:"), negrito(8));
        // The delivery address has the two lines between its title and the billing title; the
        // billing address has two as well, down to the rule.
        d.memo({xe, ys + kLinha, we, kLinha}, p.endentrega, normal(8), AlinhamentoBanda::Esquerda,
               QStringLiteral("EndEntrega"));
        d.texto({xe, ys + 3 * kLinha, we, kLinha}, QStringLiteral("ENDEREÇO DE COBRANÇA:"), negrito(8));
        d.memo({xe, ys + 4 * kLinha, we, kLinha}, p.endcobranca, normal(8), AlinhamentoBanda::Esquerda,
               QStringLiteral("EndCobranca"));
        d.linha({0, ys + 6 * kLinha + 1}, {L, ys + 6 * kLinha + 1}, 0.3);
    };

    // The lines under their titles, with vertical rules.
    struct Coluna {
        const char* titulo;
        double largura;  // 0: what the others leave
        AlinhamentoBanda alinhamento;
    };
    // Being static, the table can be read by the callbacks without capture and lives on after
    // montar() returns. Only one column may have width 0, since each such column would be given
    // the whole remainder.
    static const Coluna colunas[] = {
        {"Item", 12, AlinhamentoBanda::Direita},       {"Cod. Fornecedor", 36, AlinhamentoBanda::Esquerda},
        {"Descrição", 0, AlinhamentoBanda::Esquerda},  {"UN", 12, AlinhamentoBanda::Esquerda},
        {"QTDE.", 24, AlinhamentoBanda::Direita},      {"Vl. Und.", 26, AlinhamentoBanda::Direita},
        {"% IPI", 18, AlinhamentoBanda::Direita},      {"% Desconto", 24, AlinhamentoBanda::Direita},
        {"Total", 28, AlinhamentoBanda::Direita}};
    constexpr int n = int(std::size(colunas));
    // Holds the n + 1 edges of the columns, the last being the right margin. The fixed widths add
    // up to 180, so with L = 277 the description gets 97 and the edges run 0, 12, 48, 145, 157 and
    // on to 277.
    QVector<double> xs(n + 1, 0);
    double fixas = 0;
    for (const Coluna& c : colunas) fixas += c.largura;
    for (int i = 0; i < n; ++i) xs[i + 1] = xs[i] + (colunas[i].largura > 0 ? colunas[i].largura : L - fixas);

    Banda linhas;
    linhas.linhas = dados_.itens.size();
    linhas.alturaMm = kLinha;
    linhas.alturaCabecalhoMm = kLinha + 1;
    linhas.cabecalho = [xs](DesenhoBanda& d) {
        for (int i = 0; i < n; ++i) {
            d.texto({xs[i] + 0.8, 0.5, xs[i + 1] - xs[i] - 1.6, kLinha}, QString::fromUtf8(colunas[i].titulo),
                    negrito(8), colunas[i].alinhamento, QStringLiteral("coluna%1").arg(i));
            // The first column needs no rule of its own, because the box around the titles draws
            // the outer edges.
            if (i > 0) d.linha({xs[i], 0}, {xs[i], kLinha + 1});
        }
        d.caixa({0, 0, d.largura(), kLinha + 1});
    };
    linhas.desenhar = [this, xs, configurada](DesenhoBanda& d, int linha) {
        // The row number indexes the items directly, so it must stay between 0 and the size given
        // to the band above.
        const LinhaImpressaoCompra& l = dados_.itens.at(linha);
        // The configured company's layout shows the discount percentage, the
        // general one the discount per unit; both the line's own IPI rate.
        const QString valores[] = {QString::number(l.numitem),
                                   l.codfabricante,
                                   l.descricao,
                                   l.und,
                                   l.qtde.formatar(QStringLiteral("##,##0.000")),
                                   l.vlunit.formatar(kValor),
                                   l.percIpi.formatar(kValor),
                                   configurada ? l.percDesc.formatar(kValor) : l.desconto.formatar(kValor),
                                   l.vltotal.formatar(kValor)};
        // The eighth cell is named desconto in both layouts, even when it holds the percentage.
        static const char* nomes[] = {"NumItem", "codfabricante", "descricao", "und", "qtde",
                                      "vlunit",  "PercIPI",       "desconto",  "vltotal"};
        for (int i = 0; i < n; ++i) {
            d.texto({xs[i] + 0.8, 0, xs[i + 1] - xs[i] - 1.6, kLinha}, valores[i], normal(8), colunas[i].alinhamento,
                    QString::fromLatin1(nomes[i]));
            d.linha({xs[i], 0}, {xs[i], kLinha});
        }
        // The loop draws only the left side of each cell, so the right edge of the last column is
        // added here, then the thin rule under the row.
        d.linha({d.largura(), 0}, {d.largura(), kLinha});
        d.linha({0, kLinha}, {d.largura(), kLinha}, 0.1);
    };
    r.adicionar(linhas);

    Banda fechamento;
    // The right-hand side fits in this height: five totals of 5 mm run from 2 to 27, and the
    // signature line lies at 34.6.
    fechamento.alturaMm = 40;
    fechamento.desenhar = [this, L](DesenhoBanda& d, int) {
        // The notes stop 5 mm short of the totals, which begin at L - 95.
        const double wNotas = L - 100;
        double y = 2;
        // What memo() returns is added to y, so a note that wraps over more lines pushes the
        // following texts down instead of being overprinted.
        y += d.memo({0, y, wNotas, kLinha},
                    QStringLiteral("Nota 01: Reservamo-nos o direito de cancelar esta Ordem de Compra total ou parcial, "
                                   "caso as mercadorias venham em desacordo ou após o prazo estipulado para entrega."),
                    normal(8), AlinhamentoBanda::Esquerda, QStringLiteral("nota1"));
        y += d.memo({0, y, wNotas, kLinha},
                    QStringLiteral("Nota 02: Só aceitaremos as mercadorias se na sua nota fiscal constar o número de "
                                   "nossa ordem de compra. "),
                    normal(8), AlinhamentoBanda::Esquerda, QStringLiteral("nota2"));
        y += kLinha;
        y += d.memo({0, y, wNotas, kLinha},
                    QStringLiteral("Fornecedores emitentes de NF-e: Obrigatório enviar arquivo XML para: ") +
                        Configuracao::texto(QStringLiteral("EmailCompras")),
                    normal(8), AlinhamentoBanda::Esquerda, QStringLiteral("notaXml"));
        y += 1;
        d.texto({0, y, 25, kLinha}, QStringLiteral("Observação:"), negrito(8));
        // The text starts beside its label, 25 mm in, and is the last item on the left, so its
        // height is not added to y.
        d.memo({25, y, wNotas - 25, kLinha}, dados_.pedido.obs, normal(8), AlinhamentoBanda::Esquerda,
               QStringLiteral("obs"));

        // Label and value, 35 and 60 mm wide, fill the 95 mm up to the right margin, where the
        // amounts line up.
        const double xr = L - 95;
        const QString rotulos[] = {QStringLiteral("Sub-Total:"), QStringLiteral("Desconto.:"),
                                   QStringLiteral("Vl. IPI..:"), QStringLiteral("Vl. ST...:"),
                                   QStringLiteral("Total....:")};
        const QString valores[] = {SubTotal, Desconto, VlIPI, vlSt, VlTotal};
        const char* nomes[] = {"SubTotal", "Desconto", "VlIPI", "vlSt", "VlTotal"};
        for (int i = 0; i < 5; ++i) {
            d.texto({xr, 2 + i * 5, 35, 5}, rotulos[i], negrito(10));
            d.texto({xr + 35, 2 + i * 5, 60, 5}, valores[i], negrito(10), AlinhamentoBanda::Direita,
                    QString::fromLatin1(nomes[i]));
        }
        d.texto({xr, 30, 40, kLinha}, QStringLiteral("AUTORIZADO POR:"), negrito(8));
        d.texto({xr + 40, 30, 55, kLinha}, Usuario, normal(8), {}, QStringLiteral("Usuario"));
        d.linha({xr + 40, 30 + kLinha}, {L, 30 + kLinha}, 0.2);
    };
    r.adicionar(fechamento);
    // Comes after both bands are added, as the pages are worked out from their contents.
    r.paginar();
    return r;
}

void imprimirPedidoCompra(QWidget* dono, qint64 numped) {
    Q_UNUSED(dono);
    PedidoCompraRepositorio repo;
    // Renumbering has to precede the load, or the print would show the old item numbers.
    repo.renumerarItens(numped);
    // The company printed, and with it the logo and the layout, is that of the session and not one
    // read from the order.
    std::optional<DadosPedidoCompra> dados = carregarPedidoCompra(numped, sessao().codigoEmpresa());
    if (!dados) {
        mensagens().atencao(QStringLiteral("O pedido de compra não foi encontrado."), Icone::Erro);
        return;
    }
    // The callbacks set up by montar() point into this local object, so it has to stay in scope
    // until mostrar() has finished with them.
    TfrmRelPedidoCompra rel(std::move(*dados), sessao().UsuarioLogin);
    rel.montar().mostrar();
}

} // namespace telvara::pagar
