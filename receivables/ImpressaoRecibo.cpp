/*
 * Prints a receipt twice from one set of data: as a graphic report built of bands and as a text
 * copy on a character grid. `lerDadosImpressaoRecibo` gathers receipt, company, customer, items,
 * order and instalments into a `DadosImpressaoRecibo`, and both printouts read only from that. The
 * graphic one registers drawing callbacks and then paginates; the text one keeps its own line
 * counter and decides itself where pages break. `imprimirRecibo` runs the whole sequence: read,
 * load the logo, show the graphic report, print the text copy.
 */
#include "receivables/ImpressaoRecibo.h"

#include "brasil/Extenso.h"
#include "core/Auxiliares.h"
#include "core/Formatos.h"
#include "core/Mensagens.h"
#include "core/Sessao.h"
#include "financeiro/ExecucaoSql.h"
#include "printing/TextReport.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLocale>

namespace telvara::receber {

namespace {

// NULL becomes an invalid date, which the rest of the code reads as "no date".
QDate data(const QVariant& v) { return v.isNull() ? QDate() : v.toDate(); }
QString dataCurta(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
QString valor(const Dinheiro& d) { return d.formatar(mascaras::ValorLargo).trimmed(); }
// A stored text that means "none": empty or "0".
bool preenchido(const QString& s) { return !s.trimmed().isEmpty() && s.trimmed() != QLatin1String("0"); }

// A quantity as typed: whole numbers without decimals, others with up to four.
QString quantidade(const Dinheiro& q) {
    // The mask gives four decimals: 12,5000 loses its zeros and becomes 12,5.
    QString t = q.formatar(QStringLiteral("#,##0.0000"));
    while (t.endsWith(u'0')) t.chop(1);
    // The zeros stop at the comma, so those of the whole part survive: 100,0000 becomes "100," and
    // then "100".
    if (t.endsWith(u',')) t.chop(1);
    return t;
}

// Words of a text in pieces of at most `largura` characters (a word longer
// than that is cut).
QStringList quebrarPalavras(const QString& texto, int largura) {
    // `largura` must be above zero, or the inner loop would never shorten the word. Runs of spaces
    // count as one. With a width of 10, "um dois abcdefghijklm" gives "um dois", "abcdefghij" and
    // "klm".
    QStringList linhas;
    QString atual;
    for (QString palavra : texto.split(u' ', Qt::SkipEmptyParts)) {
        while (palavra.size() > largura) {
            // What has been gathered so far goes out first, so that the pieces of a long word keep
            // their place in the text.
            if (!atual.isEmpty()) {
                linhas << atual;
                atual.clear();
            }
            linhas << palavra.left(largura);
            palavra = palavra.mid(largura);
        }
        if (atual.isEmpty()) {
            atual = palavra;
        } else if (atual.size() + 1 + palavra.size() <= largura) {
            atual += u' ' + palavra;
        } else {
            linhas << atual;
            atual = palavra;
        }
    }
    // An empty text still gives one empty line, so the result has at least one entry.
    if (!atual.isEmpty() || linhas.isEmpty()) linhas << atual;
    return linhas;
}

} // namespace

QString DadosImpressaoRecibo::valorPorExtenso() const { return ValorPorExtenso(valor); }

QString dataLongaRecibo(const QDate& d) {
    // The fixed parts are quoted because Qt would read the "d" of "de" as a day number. The fixed
    // locale keeps the names Portuguese on any workstation: 1 March 2024 gives "sexta-feira , 01
    // de março de 2024". Callers test the date for validity first.
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(d, QStringLiteral("dddd' , 'dd' de 'MMMM' de 'yyyy"));
}

// The CNPJ has to stay at the very end: the text copy cuts it off by its length when the line is
// too long.
QString linhaClienteRecibo(const ClienteImpressaoRecibo& c) {
    return QStringLiteral("Recebemos de ") + c.cliente + u' ' + c.cidade + u'-' + c.uf + QStringLiteral(" - ") + c.cnpj;
}

// Gives nullopt only when the receipt itself has no row; a missing company, customer or order
// leaves its part at the defaults. The discount isn't among the columns read: it comes from the
// caller and is taken off the sum of the items.
std::optional<DadosImpressaoRecibo> lerDadosImpressaoRecibo(int codrecibo, const Dinheiro& desconto, QSqlDatabase db) {
    using financeiro::executar;
    QSqlQuery q = executar(db,
                           QStringLiteral("SELECT codrecibo, dtrecibo, codcliente, numped, obs, cancelado, CURRENT_DATE"
                                          " FROM recibo WHERE codrecibo = ?"),
                           {codrecibo});
    if (!q.next()) return std::nullopt;
    DadosImpressaoRecibo d;
    d.codrecibo = q.value(0).toInt();
    d.dtrecibo = data(q.value(1));
    const int codcliente = q.value(2).toInt();
    const qint64 numped = q.value(3).toLongLong();
    d.obs = q.value(4).toString();
    d.cancelado = q.value(5).toString().trimmed() == QLatin1String("S");
    // The database's date, not the workstation's; it stands in below for instalments without a due
    // date.
    const QDate hoje = q.value(6).toDate();

    q = executar(db, QStringLiteral("SELECT razaosocial, cnpj, ie, telefone, endereco, numero, bairro, cidade, uf, logotipo"
                                    " FROM cadempresa ORDER BY codempresa LIMIT 1"));
    QString logotipo;
    if (q.next()) {
        d.empresa = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                     q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toString(),
                     q.value(8).toString()};
        logotipo = q.value(9).toString().trimmed();
    }
    // The company row holds only the logo's file name; its folder comes from the parameters table.
    // Without a name the path stays empty, and `lerLogotipoRecibo` takes that as "no logo".
    if (!logotipo.isEmpty()) {
        q = executar(db, QStringLiteral("SELECT fotos FROM cadparametos ORDER BY codfilial LIMIT 1"));
        const QString fotos = q.next() ? q.value(0).toString().trimmed() : QString();
        // A slash is added only where it's missing: "fotos" and "logo.png" give "fotos/logo.png",
        // and so does "fotos/". An empty folder leaves the bare name, without a leading slash that
        // would point to the root.
        const bool separado = fotos.isEmpty() || fotos.endsWith(u'/') || fotos.endsWith(u'\\');
        d.caminhoLogo = fotos + (separado ? QString() : QStringLiteral("/")) + logotipo;
    }

    q = executar(db, QStringLiteral("SELECT cliente, cidade, uf, cnpj FROM cadcliente WHERE codcli = ?"), {codcliente});
    if (q.next())
        d.cliente = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};

    q = executar(db,
                 QStringLiteral("SELECT coditem, codprod, descricao, und, qt, punit, total FROM reciboitens"
                                " WHERE codrecibo = ? ORDER BY coditem"),
                 {codrecibo});
    while (q.next()) {
        LinhaImpressaoRecibo l;
        const qint64 codprod = q.value(1).toLongLong();
        l.codprod = QString::number(codprod);
        // An item without a product shows its item number instead: `codprod` 0 with `coditem` 3
        // gives `codigo` "3". The text copy prints `codigo`, the graphic table `codprod`.
        l.codigo = codprod != 0 ? l.codprod : q.value(0).toString();
        l.descricao = q.value(2).toString();
        l.und = q.value(3).toString();
        l.qt = Dinheiro::deBanco(q.value(4));
        l.punit = Dinheiro::deBanco(q.value(5));
        l.total = Dinheiro::deBanco(q.value(6));
        // Adds the stored line totals rather than quantity times price, so the sum agrees with the
        // Total column as printed.
        d.totalItens += l.total;
        d.linhas << l;
    }
    d.desconto = desconto;
    // Needs the finished sum, so it comes after the loop. Items of 150,00 with a discount of 10,00
    // give 140,00, the amount used in the figures and in the words.
    d.valor = d.totalItens - desconto;

    // A NULL order number also reads as 0. Then `pedido` stays unset and `parcelas` empty, which
    // both printouts allow for.
    if (numped != 0) {
        q = executar(db,
                     QStringLiteral("SELECT numos, dtatendimento, numped, dtpedido, CodChamado FROM pedido WHERE numped = ?"),
                     {numped});
        // The braces fill the members in their declared order, which differs from the query's:
        // column 4, the call number, goes in before column 3, the order date.
        if (q.next())
            d.pedido = PedidoImpressaoRecibo{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                             q.value(4).toString(), data(q.value(3))};
        // The left join keeps instalments whose currency has no row; their name comes back NULL
        // and is shown as "SEM MOEDA".
        q = executar(db,
                     QStringLiteral("SELECT f.parcela, f.forma, m.moeda, f.dtvencimento, f.valor FROM cadformapag f"
                                    " LEFT JOIN cadmoeda m ON m.codmoeda = f.codmoeda"
                                    " WHERE f.numped = ? ORDER BY f.parcela, f.codforma"),
                     {numped});
        while (q.next()) {
            ParcelaImpressaoRecibo p;
            p.parcela = q.value(0).toString();
            p.forma = q.value(1).toString();
            p.moeda = q.value(2).isNull() ? QStringLiteral("SEM MOEDA") : q.value(2).toString();
            p.dtvencimento = q.value(3).isNull() ? hoje : q.value(3).toDate();
            p.valor = Dinheiro::deBanco(q.value(4));
            d.parcelas << p;
        }
    }
    return d;
}

// A blank path is no error and leaves `aviso` alone. When reading fails, the result is a null
// image and `aviso`, if given, gets the reason, so the caller can warn and print without the logo.
QImage lerLogotipoRecibo(const QString& caminho, QString* aviso) {
    if (caminho.trimmed().isEmpty()) return {};
    QImageReader leitor(caminho);
    QImage imagem = leitor.read();
    if (imagem.isNull() && aviso)
        *aviso = QStringLiteral("Não foi possível ler o logotipo \"%1\" (%2). O recibo será impresso sem ele.")
                     .arg(caminho, QFileInfo::exists(caminho) ? leitor.errorString()
                                                              : QStringLiteral("arquivo não encontrado"));
    return imagem;
}

// ---- Page layout ----

namespace {

const FonteBanda kCorpo{9};
const FonteBanda kNegrito{9, true};
const FonteBanda kPequena{8};
const FonteBanda kPequenaNegrito{8, true};
// Height in millimetres of one text row. Table rows and the lines of the receipt block are both
// spaced by it.
constexpr double kLinha = 4.5;

// Columns of the lines' table and of the instalments, in millimetres.
struct ColunaBanda {
    double x, largura;
    AlinhamentoBanda alinhamento;
};
// Each x is the previous x plus its width (20 + 100 = 120, 120 + 14 = 134), up to 190 mm. Widening
// a column means moving all those after it.
const ColunaBanda kItens[] = {{0, 20, AlinhamentoBanda::Esquerda},   {20, 100, AlinhamentoBanda::Esquerda},
                              {120, 14, AlinhamentoBanda::Centro},  {134, 17, AlinhamentoBanda::Direita},
                              {151, 19, AlinhamentoBanda::Direita}, {170, 20, AlinhamentoBanda::Direita}};
// Also ends at 190 mm, with a 2 mm gap after the right-aligned amount, which ends at 117, before
// the column at 119.
const ColunaBanda kParcelas[] = {{0, 20, AlinhamentoBanda::Esquerda},  {20, 42, AlinhamentoBanda::Esquerda},
                                 {62, 30, AlinhamentoBanda::Centro},   {92, 25, AlinhamentoBanda::Direita},
                                 {119, 31, AlinhamentoBanda::Centro},  {150, 40, AlinhamentoBanda::Esquerda}};

void tracejado(DesenhoBanda& d, double y) { d.linha({0, y}, {d.largura(), y}, 0.2, true); }

void celula(DesenhoBanda& d, const ColunaBanda& c, double y, const QString& texto, const FonteBanda& f,
            const QString& nome) {
    // One millimetre is kept free on each side, clear of the vertical rules: the column at 120, 14
    // wide, has its text from 121 to 133.
    d.texto({c.x + 1, y, c.largura - 2, kLinha}, texto, f, c.alinhamento, nome);
}

} // namespace

// Takes its own copy of the data and the logo, since the drawing callbacks reach both through
// `this`.
TfrmImpressaoRecibo::TfrmImpressaoRecibo(DadosImpressaoRecibo dados, QImage logo)
    : d_(std::move(dados)), logo_(std::move(logo)) {
    RLReport1.titulo = QStringLiteral("Recibo");
    RLReport1.familia = QStringLiteral("Liberation Sans");
}

// Adds the bands from top to bottom, sets the page footer and paginates last. The callbacks hold
// `this`, so the object must stay alive and in place for as long as `RLReport1` may draw. Bands
// are added without clearing earlier ones, so call it once per object.
RelatorioBandas& TfrmImpressaoRecibo::montar() {
    RelatorioBandas& r = RLReport1;
    const DadosImpressaoRecibo& d = d_;

    r.adicionar(Banda{20, 1, [this](DesenhoBanda& b, int) {
        const DadosImpressaoRecibo& d = d_;
        const double L = b.largura();
        // Leaving 40 mm on both sides keeps the title centred on the page, between the logo at the
        // left (36 mm wide) and the receipt number at the right.
        b.texto({40, 0, L - 80, 6}, QStringLiteral("RECIBO"), {14, true}, AlinhamentoBanda::Centro,
                QStringLiteral("titulo"));
        if (!logo_.isNull()) b.figura({0, 0, 36, 26}, logo_, QStringLiteral("logo"));
        b.texto({L - 40, 0, 40, 6}, QStringLiteral("RECIBO"), {12, true}, AlinhamentoBanda::Direita);
        b.texto({L - 40, 7, 40, 7}, QString::number(d.codrecibo), {14, true}, AlinhamentoBanda::Direita,
                QStringLiteral("numero"));
        b.texto({40, 8, L - 80, 5}, d.empresa.razaosocial, {10, true}, AlinhamentoBanda::Centro,
                QStringLiteral("empresa"));
        b.texto({40, 13, L - 80, kLinha},
                QStringLiteral("CNPJ: ") + d.empresa.cnpj + QStringLiteral("     IE: ") + d.empresa.ie, kCorpo,
                AlinhamentoBanda::Centro, QStringLiteral("documentos"));
        b.texto({40, 18, L - 80, kLinha}, d.empresa.telefone, kCorpo, AlinhamentoBanda::Centro,
                QStringLiteral("telefone"));
        // Starts below the logo, whose box ends at 26 mm.
        double y = 28;
        tracejado(b, y);
        y += 2;
        // memo() returns the height it used, so a long customer line pushes the amount down: if it
        // takes 9 mm, the amount starts at 30 + 9 + 1 = 40.
        y += b.memo({0, y, L, kLinha}, linhaClienteRecibo(d.cliente), kCorpo, AlinhamentoBanda::Esquerda,
                    QStringLiteral("recebemos"));
        y += 1;
        y += b.memo({0, y, L, kLinha},
                    QStringLiteral("A importância de: R$ ") + valor(d.valor) + QStringLiteral(" (") +
                        d.valorPorExtenso() + u')',
                    kNegrito, AlinhamentoBanda::Esquerda, QStringLiteral("importancia"));
        tracejado(b, y + 2);
    }, {}, 0});

    // The lines, under the heading that every page where they continue repeats.
    static const QStringList titulosItens = {QStringLiteral("Código"), QStringLiteral("Descrição"),
                                             QStringLiteral("UND"),    QStringLiteral("Qtde"),
                                             QStringLiteral("P. Únit."), QStringLiteral("Total")};
    Banda itens;
    itens.alturaMm = kLinha;
    // At least one row, so that the table has something to hang its heading on when there are no
    // items; `desenhar` then leaves that row empty. The explicit <int> is needed because 1 and
    // size() can differ in type.
    itens.linhas = std::max<int>(1, d.linhas.size());
    // The heading's last dashed line is at 18.5 mm, which leaves 1.5 mm before the first row.
    itens.alturaCabecalhoMm = 20;
    // Captures nothing: `titulosItens` is static and so outlives this call.
    itens.cabecalho = [](DesenhoBanda& b) {
        const double L = b.largura();
        b.texto({0, 3, L - 30, 5},
                QStringLiteral("REFERENTE AO(S) SERVIÇO(S) E/OU MATERIAL(AIS) ABAIXO RELACIONADO(S):"), kNegrito,
                AlinhamentoBanda::Centro, QStringLiteral("referente"));
        // `{pagina}` and `{paginas}` are passed on as plain text; the page total can't be known
        // before paginar().
        b.texto({L - 30, 2, 30, 4}, QStringLiteral("Pág. {pagina}"), kPequena, AlinhamentoBanda::Direita,
                QStringLiteral("pagina"));
        b.texto({L - 30, 6, 30, 4}, QStringLiteral("de {paginas}"), kPequena, AlinhamentoBanda::Direita,
                QStringLiteral("paginas"));
        tracejado(b, 12);
        for (int c = 0; c < 6; ++c) celula(b, kItens[c], 13.5, titulosItens.at(c), kPequenaNegrito, {});
        tracejado(b, 18.5);
    };
    itens.desenhar = [this](DesenhoBanda& b, int i) {
        // True only for the placeholder row of an empty list.
        if (i >= d_.linhas.size()) return;
        const LinhaImpressaoRecibo& l = d_.linhas.at(i);
        const QString n = QStringLiteral("item.%1.").arg(i + 1);
        // Matched by position with `nomes`, `kItens` and `titulosItens`; a change of column order
        // must be made in all four.
        const QString textos[] = {l.codprod, l.descricao, l.und, quantidade(l.qt), valor(l.punit), valor(l.total)};
        static const char* nomes[] = {"codigo", "descricao", "und", "qt", "punit", "total"};
        for (int c = 0; c < 6; ++c) celula(b, kItens[c], 0, textos[c], kPequena, n + QLatin1String(nomes[c]));
        // Starts at 1, so rules are drawn between columns but not at the left edge. Each row draws
        // its own piece at full row height, and stacked rows join into one line.
        for (int c = 1; c < 6; ++c) b.linha({kItens[c].x, 0}, {kItens[c].x, kLinha}, 0.1);
    };
    r.adicionar(itens);

    // The receipt block: the order at the left, the totals at the right, then
    // the observation in a block of its own that grows downwards.
    r.adicionar(Banda{30, 1, [this](DesenhoBanda& b, int) {
        const DadosImpressaoRecibo& d = d_;
        const double L = b.largura();
        tracejado(b, 0.5);
        // Without an order the left side stays blank; the totals keep their place because their
        // positions don't depend on it.
        if (d.pedido) {
            const PedidoImpressaoRecibo& p = *d.pedido;
            b.texto({0, 2, 100, kLinha}, QStringLiteral("CHAMADO....: ") + p.codchamado, kCorpo,
                    AlinhamentoBanda::Esquerda, QStringLiteral("chamado"));
            b.texto({0, 2 + kLinha, 100, kLinha}, QStringLiteral("O.S........: ") + p.numos, kCorpo,
                    AlinhamentoBanda::Esquerda, QStringLiteral("os"));
            b.texto({0, 2 + 2 * kLinha, 100, kLinha}, QStringLiteral("DT. O.S....: ") + p.dtatendimento, kCorpo,
                    AlinhamentoBanda::Esquerda, QStringLiteral("dtos"));
            b.texto({0, 2 + 3 * kLinha, 55, kLinha}, QStringLiteral("PEDIDO.....: ") + p.numped, kCorpo,
                    AlinhamentoBanda::Esquerda, QStringLiteral("pedido"));
            b.texto({55, 2 + 3 * kLinha, 55, kLinha}, QStringLiteral("DT. PEDIDO.: ") + dataCurta(p.dtpedido), kCorpo,
                    AlinhamentoBanda::Esquerda, QStringLiteral("dtpedido"));
        }
        const struct {
            const char* rotulo;
            Dinheiro v;
            const char* nome;
        } totais[] = {{"Sub-Total...:", d.totalItens, "subtotal"},
                      {"Desconto....:", d.desconto, "desconto"},
                      {"Valor.......:", d.valor, "valor"}};
        for (int i = 0; i < 3; ++i) {
            // The rows fall at 2, 6.5 and 11 mm, level with the first three order lines. On a
            // width of 190 mm the labels start at 115, clear of the order texts, which end at 110.
            const double y = 2 + i * kLinha;
            b.texto({L - 75, y, 35, kLinha}, QLatin1String(totais[i].rotulo), kNegrito);
            b.texto({L - 40, y, 40, kLinha}, totais[i].v.formatar(mascaras::Valor), kNegrito,
                    AlinhamentoBanda::Direita, QLatin1String(totais[i].nome));
        }
        b.texto({0, 22, L, kLinha}, QStringLiteral("Observações"), kNegrito);
        // Drawn last and lowest, so that a long observation has nothing below it in this band to
        // run into.
        b.memo({0, 22 + kLinha, L, kLinha}, d.obs, kCorpo, AlinhamentoBanda::Justificado, QStringLiteral("obs"));
    }, {}, 0});

    static const QStringList titulosParcelas = {
        QStringLiteral("PARCELA"), QStringLiteral("MOEDA"),           QStringLiteral("DT. VENCIMENTO"),
        QStringLiteral("VALOR"),   QStringLiteral("DT. RECEBIMENTO"), QStringLiteral("MOEDA DE RECEBIMENTO")};
    Banda parcelas;
    parcelas.alturaMm = kLinha;
    // As with the items, one empty row keeps the heading when there are no instalments.
    parcelas.linhas = std::max<int>(1, d.parcelas.size());
    parcelas.alturaCabecalhoMm = 17;
    parcelas.cabecalho = [](DesenhoBanda& b) {
        tracejado(b, 2);
        b.texto({0, 3, b.largura(), 5}, QStringLiteral("DETALHES DO RECEBIMENTO/PARCELAS"), kNegrito,
                AlinhamentoBanda::Centro, QStringLiteral("detalhes"));
        tracejado(b, 8.5);
        for (int c = 0; c < 6; ++c) celula(b, kParcelas[c], 10, titulosParcelas.at(c), kPequenaNegrito, {});
        tracejado(b, 15);
    };
    // Fills the first four of the six columns; the two about the actual receipt keep their
    // headings over empty cells.
    parcelas.desenhar = [this](DesenhoBanda& b, int i) {
        if (i >= d_.parcelas.size()) return;
        const ParcelaImpressaoRecibo& p = d_.parcelas.at(i);
        const QString n = QStringLiteral("parcela.%1.").arg(i + 1);
        celula(b, kParcelas[0], 0, p.parcela, kPequena, n + QStringLiteral("parcela"));
        celula(b, kParcelas[1], 0, p.forma, kPequena, n + QStringLiteral("forma"));
        celula(b, kParcelas[2], 0, dataCurta(p.dtvencimento), kPequena, n + QStringLiteral("vencimento"));
        celula(b, kParcelas[3], 0, p.valor.formatar(mascaras::Valores), kPequena, n + QStringLiteral("valor"));
    };
    r.adicionar(parcelas);

    r.adicionar(Banda{36, 1, [this](DesenhoBanda& b, int) {
        const DadosImpressaoRecibo& d = d_;
        const double L = b.largura();
        tracejado(b, 1);
        QString local = d.empresa.cidade + QStringLiteral(" - ") + d.empresa.uf;
        // Without a valid date only city and state are printed, with no trailing comma.
        if (d.dtrecibo.isValid()) local += QStringLiteral(", ") + dataLongaRecibo(d.dtrecibo);
        b.texto({0, 4, L, 5}, local, kCorpo, AlinhamentoBanda::Direita, QStringLiteral("local"));
        // A 100 mm line centred on the page (45 to 145 on a width of 190), with 17 mm of free
        // space above it for the signature.
        b.linha({L / 2 - 50, 26}, {L / 2 + 50, 26}, 0.2, true);
        b.texto({0, 27, L, 5}, d.empresa.razaosocial, kNegrito, AlinhamentoBanda::Centro,
                QStringLiteral("assinatura"));
    }, {}, 0});

    // Assigned to the report rather than added, so it isn't part of the sequence of bands above.
    r.rodapePagina = Banda{10, 1, [this](DesenhoBanda& b, int) {
        const EmpresaImpressaoRecibo& e = d_.empresa;
        const double L = b.largura();
        b.linha({0, 1}, {L, 1}, 0.2);
        QString endereco = e.endereco;
        // Each separator goes in with its part, so a missing number or district leaves no stray
        // comma or dash: "Rua A, 10 - Centro", or just "Rua A".
        if (!e.numero.trimmed().isEmpty()) endereco += QStringLiteral(", ") + e.numero;
        if (!e.bairro.trimmed().isEmpty()) endereco += QStringLiteral(" - ") + e.bairro;
        b.texto({0, 2, L, kLinha}, endereco, kPequena, AlinhamentoBanda::Centro, QStringLiteral("rodape"));
        b.texto({0, 2 + kLinha, L, kLinha}, e.cidade + QStringLiteral(" - ") + e.uf, kPequena,
                AlinhamentoBanda::Centro, QStringLiteral("rodapeCidade"));
    }, {}, 0};

    // Last, because bands and footer must be complete before pages are worked out.
    r.paginar();
    return r;
}

// ---- Text copy ----

namespace {

// At 12 characters and 8 lines per inch, 96 by 88 makes 8 by 11 inches.
constexpr int kColunas = 96;
constexpr int kUltimaLinha = 88;
constexpr int kPrimeiraLinha = 6;
// At 17 characters per inch, 100 take about 5.9 inches, or some 71 columns at 12 per inch, so a
// piece just clears the totals box at column 72.
constexpr int kPedacoObs = 100;
constexpr int kMaximoPedacosObs = 10;

} // namespace

// Prints from top to bottom with `L` as the line counter. Through the items it is the next free
// line; from the totals box on, each block leaves it on its closing separator, and the next block
// moves on from there. Keep to this when adding a block, or lines overprint.
void imprimirReciboTexto(TextReport& r, const DadosImpressaoRecibo& d, const QString& login,
                         const QDateTime& impressao) {
    r.TitulodoRelatorio = QStringLiteral("Recibo");
    r.TamanhoQteLinhas = kUltimaLinha;
    r.TamanhoQteColunas = kColunas;
    r.TamanhoQteLPP = LinhasPorPolegada::Oito;
    r.FonteTamanhoPadrao = TamanhoFonte::S12cpp;
    r.Orientacao = TipoOrientacao::poPortrait;
    r.Acentuacao = TipoAcentuacao::SemAcento;
    r.NumerodeCopias = 1;
    r.Preview = true;
    r.OnSendMail = nullptr;

    const QString tracos(kColunas, u'-');
    const Fonte f12(TamanhoFonte::S12cpp);
    const Fonte n12(TamanhoFonte::S12cpp, Negrito);
    const Fonte f15(TamanhoFonte::S15cpp);
    const Fonte n15(TamanhoFonte::S15cpp, Negrito);
    const Fonte f17(TamanhoFonte::S17cpp);
    const Fonte n17(TamanhoFonte::S17cpp, Negrito);
    const Fonte f20(TamanhoFonte::S20cpp);
    // At least three digits: 7 becomes "007", while 1234 stays as it is.
    const QString numero = QStringLiteral("%1").arg(d.codrecibo, 3, 10, QLatin1Char('0'));
    const QString quando = formatarDataHora(impressao);
    // Set before opening so that the first page gets it too. It refers to locals of this function,
    // so the report must be closed before returning.
    r.OnNewPage = [&](int pagina) {
        r.imprimirCentro(1, 46, QStringLiteral("Recibo Nº: ") + numero, Fonte(TamanhoFonte::S05cpp, Negrito));
        r.imprimirFim(1, kColunas, QStringLiteral("Página: %1 de &page&").arg(pagina), f20);
        r.imprimirFim(2, kColunas, QStringLiteral("Impresso em: ") + quando, f20);
        r.imprimirFim(3, kColunas, QStringLiteral("Impresso por: ") + login, f20);
        r.imprimir(5, 1, tracos);
    };

    EscopoRelatorio escopo(r);
    if (!escopo.aberto()) return;

    int L = kPrimeiraLinha;
    // A block of `linhas` lines that must stay on one page starts on a new
    // page when it would pass the last line.
    const auto caber = [&](int linhas) {
        // Counts line `L` itself: with `L` at 85 four lines end on 88 and fit, at 86 they would
        // reach 89 and go to a new page. No block asked for here comes near the 83 lines a page
        // offers.
        if (L + linhas - 1 > kUltimaLinha) {
            r.novaPagina();
            L = kPrimeiraLinha;
        }
    };

    // Customer: a line longer than 95 characters puts the CNPJ on the next line.
    const QString cliente = linhaClienteRecibo(d.cliente);
    if (cliente.size() > 95) {
        // The CNPJ is the end of the line, so cutting off its length leaves the name and city.
        r.imprimir(L, 1, cliente.left(cliente.size() - d.cliente.cnpj.size()), f12);
        // Thirteen blanks, the length of "Recebemos de ", put the CNPJ under the customer's name.
        r.imprimir(L + 1, 1, QString(13, u' ') + d.cliente.cnpj, f12);
        ++L;
    } else {
        r.imprimir(L, 1, cliente, f12);
    }
    ++L;
    // The amount and its words, carried on to the next lines when they pass the page's width.
    const QStringList importancia =
        quebrarPalavras(QStringLiteral("A importância de: ") + QStringLiteral("R$ ") + valor(d.valor) +
                            QStringLiteral(" (") + d.valorPorExtenso() + u')',
                        kColunas);
    // `L` moves once per piece, so the words of a large amount push everything below them down.
    for (const QString& pedaco : importancia) r.imprimir(L++, 1, pedaco, f12);
    ++L;
    r.imprimir(L, 1, QStringLiteral("Referente ao(s) serviço(s) e/ou material(ais) abaixo relacionado(s):"), f12);
    L += 2;

    const auto titulosItens = [&](int l) {
        r.imprimir(l, 1, tracos);
        r.imprimir(l + 1, 1, QStringLiteral("CODIGO"), n17);
        r.imprimir(l + 1, 10, QStringLiteral("Descrição de Serviços/Materiais"), n17);
        r.imprimir(l + 1, 60, QStringLiteral("UN"), n17);
        r.imprimir(l + 1, 70, QStringLiteral("Qtde."), n17);
        r.imprimir(l + 1, 80, QStringLiteral("Preço"), n17);
        r.imprimir(l + 1, 90, QStringLiteral("Total"), n17);
        r.imprimir(l + 2, 1, tracos);
    };
    // Three lines for the column headings and one more.
    caber(4);
    titulosItens(L);
    L += 3;
    for (const LinhaImpressaoRecibo& l : d.linhas) {
        if (L >= kUltimaLinha) {
            r.novaPagina();
            titulosItens(7);
            L = 10;
        }
        r.imprimirAte(L, 1, 9, l.codigo, f17);
        // Seventy characters at 17 per inch take about 49 columns at 12 per inch, so the text ends
        // just before the unit at column 60.
        r.imprimir(L, 10, l.descricao.left(70), f17);
        r.imprimirAte(L, 60, 66, l.und, f17);
        r.imprimirFim(L, 72, quantidade(l.qt), f17);
        r.imprimirValor(L, 80, l.punit, mascaras::ValorLargo, f17);
        r.imprimirValor(L, 90, l.total, mascaras::ValorLargo, f17);
        ++L;
    }

    // The totals box with the observation beside it; the separator closes
    // whichever of the two ends lower.
    QStringList obs;
    // Ten pieces of 100: anything past 1000 characters isn't printed, which also bounds the height
    // of the block.
    const QString textoObs = d.obs.left(kPedacoObs * kMaximoPedacosObs);
    // Cuts at fixed lengths, also inside a word: 250 characters give pieces of 100, 100 and 50. An
    // empty observation gives none.
    for (int i = 0; i < textoObs.size(); i += kPedacoObs) obs << textoObs.mid(i, kPedacoObs);
    // One line for the label plus the pieces, but never less than the three totals: three pieces
    // need 4 lines, none needs 3, ten need 11.
    const int alturaBloco = std::max(3, 1 + int(obs.size()));
    // The two extra lines are the separators above and below the box.
    caber(alturaBloco + 2);
    r.imprimir(L, 1, tracos);
    const int N = L + 1;
    r.imprimir(N, 1, QStringLiteral("OBSERVAÇÃO:"), n17);
    const struct {
        const char* rotulo;
        Dinheiro v;
    } totais[] = {{"  TOTAL BRUTO..:", d.totalItens}, {"  DESCONTO.....:", d.desconto}, {"  TOTAL LIQUIDO:", d.valor}};
    for (int i = 0; i < 3; ++i) {
        r.imprimir(N + i, 72, QStringLiteral("|"), n17);
        r.imprimir(N + i, 73, QLatin1String(totais[i].rotulo), n17);
        r.imprimirValor(N + i, 90, totais[i].v, mascaras::ValorLargo, n17);
    }
    for (int i = 0; i < obs.size(); ++i) r.imprimir(N + 1 + i, 1, obs.at(i), f17);
    // With `L` at 20 and three pieces, the label is on 21, the pieces on 22 to 24 and the closing
    // separator on 25, where `L` stays.
    L = N + alturaBloco;
    r.imprimir(L, 1, tracos);

    // The order block.
    if (d.pedido) {
        const PedidoImpressaoRecibo& p = *d.pedido;
        QVector<std::pair<QString, QString>> linhasPedido;
        // Each row appears only when its own number is filled in, so the block is zero to three
        // rows high.
        if (preenchido(p.numos))
            linhasPedido.append({QStringLiteral("O.S........: ") + p.numos, QStringLiteral("DT. O.S....: ") + p.dtatendimento});
        if (preenchido(p.numped))
            linhasPedido.append({QStringLiteral("PEDIDO.....: ") + p.numped, QStringLiteral("DT.PEDIDO..: ") + dataCurta(p.dtpedido)});
        if (preenchido(p.codchamado)) linhasPedido.append({QStringLiteral("CHAMADO....: ") + p.codchamado, QString()});
        // Counts the separator `L` is on, a blank line, the rows and the closing separator. With
        // `L` at 25 and two rows, these go on 27 and 28 and the separator on 29.
        caber(2 + int(linhasPedido.size()) + 1);
        L += 2;
        for (const auto& [esquerda, direita] : linhasPedido) {
            r.imprimir(L, 1, esquerda, f15);
            if (!direita.isEmpty()) r.imprimir(L, 50, direita, f15);
            ++L;
        }
        r.imprimir(L, 1, tracos);
    }

    // Instalments.
    const auto titulosParcelas = [&](int l) {
        r.imprimir(l, 1, QStringLiteral("DETALHAMENTO: "), n12);
        r.imprimir(l + 1, 1, QStringLiteral("PARCELA"), n15);
        r.imprimir(l + 1, 10, QStringLiteral("MOEDA"), n15);
        r.imprimir(l + 1, 30, QStringLiteral("DT.VENCIMENTO"), n15);
        r.imprimir(l + 1, 45, QStringLiteral("VALOR"), n15);
        r.imprimir(l + 1, 55, QStringLiteral("DT.RECEBIMENTO"), n15);
        r.imprimir(l + 1, 70, QStringLiteral("MOEDA RECEBIMENTO"), n15);
        r.imprimir(l + 2, 1, tracos);
    };
    if (L + 4 > kUltimaLinha) {
        r.novaPagina();
        titulosParcelas(kPrimeiraLinha);
        L = kPrimeiraLinha + 3;
    } else {
        titulosParcelas(L + 1);
        L += 4;
    }
    for (const ParcelaImpressaoRecibo& p : d.parcelas) {
        if (L > kUltimaLinha - 1) {
            r.novaPagina();
            titulosParcelas(kPrimeiraLinha);
            L = kPrimeiraLinha + 3;
        }
        r.imprimirAte(L, 1, 9, p.parcela, f15);
        r.imprimirAte(L, 10, 29, p.moeda, f15);
        r.imprimir(L, 30, dataCurta(p.dtvencimento), f15);
        r.imprimirValor(L, 45, p.valor, mascaras::ValorLargo, f15);
        ++L;
    }
    caber(1);
    r.imprimir(L, 1, tracos);

    // Place, date and signature.
    caber(9);
    QString local = d.empresa.cidade + QStringLiteral(" - ") + d.empresa.uf + u',';
    if (d.dtrecibo.isValid()) local += u' ' + SemAcentos(u' ' + dataLongaRecibo(d.dtrecibo)).toUpper();
    r.imprimirFim(L + 2, kColunas, local + u'.', n17);
    // Centred on 48, the middle of the 96 columns; the four lines above are left free for the
    // signature.
    r.imprimirCentro(L + 7, 48, QString(50, u'_'), f12);
    r.imprimirCentro(L + 8, 48, d.empresa.razaosocial, n12);
    r.fechar();
}

// The result tells only whether the receipt was found: true doesn't mean that anything left the
// printer. Both printouts use the same data, read once, so they can't differ in amounts.
bool imprimirRecibo(int codrecibo, const Dinheiro& desconto) {
    const std::optional<DadosImpressaoRecibo> dados = lerDadosImpressaoRecibo(codrecibo, desconto);
    if (!dados) {
        mensagens().atencao(QStringLiteral("Recibo não encontrado."));
        return false;
    }
    QString aviso;
    const QImage logo = lerLogotipoRecibo(dados->caminhoLogo, &aviso);
    // A logo that can't be read is only a warning; the graphic report leaves its place empty.
    if (!aviso.isEmpty()) mensagens().atencao(aviso);
    {
        // The inner block destroys the graphic report and its image before the text copy begins.
        // montar() must come before mostrar(), since it adds the bands and paginates.
        TfrmImpressaoRecibo layout(*dados, logo);
        layout.montar();
        layout.RLReport1.mostrar();
    }
    TextReport texto;
    imprimirReciboTexto(texto, *dados, sessao().UsuarioLogin, QDateTime::currentDateTime());
    return true;
}

} // namespace telvara::receber
