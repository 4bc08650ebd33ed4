/*
 * Lays out the text forms of one order on grids of numbered lines and columns. A form sets the
 * page size, installs or clears the header callback, opens the report and stops if that fails,
 * then prints the items, a closing block, and closes. Where a body range is used, avancarLinha
 * moves the line on and handles page breaks; many closing blocks sit on fixed lines below that
 * range, so header height, range and footer must agree. In the headers, right-hand texts go first
 * because centred and left-hand texts are cut where those begin. Some totals come from the printed
 * lines, others from the stored order.
 */
#include "sales/ImpressoesMatriciais.h"

#include "brasil/Extenso.h"
#include "core/Auxiliares.h"
#include "core/Configuracao.h"
#include "core/Formatos.h"
#include "printing/TextReport.h"

#include <QImage>
#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace telvara::vendas {

namespace {

const QString kValor = QStringLiteral("##,##0.00");
// Three decimals, for the forms that show unit prices more finely than amounts.
const QString kUnitario = QStringLiteral("##,##0.000");
// Fills the 96-column forms; the delivery order is wider and builds its own separator.
const QString kTracos = QString(96, u'-');

// Shared by the forms below. The number in a name is the characters per inch: on the usual
// 12-per-inch grid, 20 characters of f20 take the room of 12 columns.
const Fonte f12{TamanhoFonte::S12cpp};
const Fonte f12n{TamanhoFonte::S12cpp, Negrito};
const Fonte f12i{TamanhoFonte::S12cpp, Italico};
const Fonte f15{TamanhoFonte::S15cpp};
const Fonte f15n{TamanhoFonte::S15cpp, Negrito};
const Fonte f17{TamanhoFonte::S17cpp};
const Fonte f17n{TamanhoFonte::S17cpp, Negrito};
const Fonte f17ni{TamanhoFonte::S17cpp, Negrito | Italico};
const Fonte f20{TamanhoFonte::S20cpp};
const Fonte f20n{TamanhoFonte::S20cpp, Negrito};
const Fonte padrao{};

QString data(const QDate& d) { return formatarData(d); }
// Pads with zeros on the left: numero(7, 3) gives 007.
QString numero(qint64 n, int largura) { return zerosEsquerda(n, largura); }

bool cnpjNaLista(const QString& chave, const QString& cnpj) {
    // Both sides are reduced to their digits, so a CNPJ with its mask matches a configured one
    // without it.
    const QString digitos = SomenteNumeros(cnpj);
    // A company without a CNPJ is in no list. Without this return, a blank entry in the configured
    // list, such as the one after a trailing comma, would match it.
    if (digitos.isEmpty()) return false;
    // Entries may be parted by commas or semicolons, mixed as well; blanks around them do not
    // matter because only digits are compared.
    const QStringList lista = Configuracao::texto(chave).split(QRegularExpression(QStringLiteral("[,;]")));
    for (const QString& c : lista)
        if (SomenteNumeros(c) == digitos) return true;
    return false;
}

// The CNPJ when it is filled (not blank nor only the mask's first dot), else the CPF.
bool usaCnpj(const QString& cnpj) {
    // An unfilled mask such as "  .   .   /" begins with its dot once trimmed, so it is taken as
    // empty and the CPF is used.
    const QString t = cnpj.trimmed();
    return !t.isEmpty() && !t.startsWith(u'.');
}

// A text cut where its place ends: from `coluna` to `ultima`, both included.
void campo(TextReport& r, int linha, int coluna, int ultima, const QString& texto, const Fonte& f = {}) {
    r.imprimirAte(linha, coluna, ultima, texto, f);
}

// A text centred on `centro`, cut so that it ends before the next text
// already placed to its right (and starts at column 1 at the earliest).
void centroAte(TextReport& r, int linha, int centro, const QString& texto, const Fonte& f = {}) {
    // Sees only what is already on the line, so the right-hand text must be printed before this is
    // called; one added later would not shorten the centred text.
    const int limite = proximaColunaOcupada(r, linha, centro) - 1;
    // The same room is taken on both sides so the text stays centred. With centre 48 and a text
    // starting at 70, the limit is 69: 21 columns each side plus the centre, 43 in all, from 27 to
    // 69.
    const int colunas = 2 * std::min(limite - centro, centro - 1) + 1;
    const TamanhoFonte padraoR = r.grade().tamanhoPadrao;
    // The room is counted in grid columns, while the text may be in a wider or narrower font, so
    // it is turned into characters first. A font with no size of its own counts as the report's
    // default.
    r.imprimirCentro(linha, centro, texto.left(TextReport::caracteresQueCabem(colunas, f.tamanho.value_or(padraoR), padraoR)), f);
}

// The typist's name in the right-hand blocks: its first 20 characters.
QString nomeCurto(const QString& nome) { return nome.left(20); }

// Net / Discount is negative (a zero discount counts as not negative).
bool razaoNegativa(const Dinheiro& a, const Dinheiro& b) {
    // Returns early so that a zero on either side counts as not negative; the signs are then
    // compared without dividing. Net 110 with discount -10 gives true, net 90 with discount 10
    // gives false.
    if (a.ehZero() || b.ehZero()) return false;
    return a.negativo() != b.negativo();
}

// numerador / denominador x 100, 0 when the denominator is 0.
Dinheiro percentual(const Dinheiro& numerador, const Dinheiro& denominador) {
    if (denominador.ehZero()) return {};
    // Multiplies before dividing, so the small ratio is not rounded first: 5 of 200 becomes 500 /
    // 200 = 2.5.
    return numerador.vezes(Dinheiro::deReais(100)).divididoPor(denominador);
}

QString cabecaTexto(const QString& s, int n) { return s.left(n); }

// A text in lines of at most `largura` characters, broken at blanks (a word
// longer than a line is cut).
QStringList quebrarEmPalavras(const QString& texto, int largura) {
    QStringList linhas;
    QString atual;
    // Runs of blanks count as one, since empty parts are skipped; the original spacing is not
    // kept.
    for (const QString& palavra : texto.split(u' ', Qt::SkipEmptyParts)) {
        // The 1 is the blank that would join the word. With width 7, UM DOIS TRES gives "UM DOIS",
        // exactly 7, and then "TRES".
        if (!atual.isEmpty() && atual.size() + 1 + palavra.size() > largura) {
            linhas << atual;
            atual.clear();
        }
        // The part of an overlong word beyond the width is dropped, not carried to the next line.
        atual += (atual.isEmpty() ? QString() : QStringLiteral(" ")) + palavra.left(largura);
    }
    // An empty text still returns one empty line, so a caller that prints the result always uses
    // at least one line.
    if (!atual.isEmpty() || linhas.isEmpty()) linhas << atual;
    return linhas;
}

// The common report set-up of these forms.
void preparar(TextReport& r, int linhas, int colunas, TamanhoFonte fonte, const QString& titulo,
              LinhasPorPolegada lpp = LinhasPorPolegada::Seis) {
    // Height and width are the grid that the form's line and column numbers refer to. The receipt
    // passes 1 here and sets its real height at the end.
    r.TamanhoQteLinhas = linhas;
    r.TamanhoQteColunas = colunas;
    r.TamanhoQteLPP = lpp;
    r.FonteTamanhoPadrao = fonte;
    r.TitulodoRelatorio = titulo;
    r.Acentuacao = TipoAcentuacao::SemAcento;
    r.NumerodeCopias = 1;
    // Preview is the starting choice; a form that may print directly must change it after this
    // call, or the change is overwritten.
    r.Preview = true;
    r.Orientacao = TipoOrientacao::poPortrait;
}

// The customer block of the order headers, from `linha`: name and CNPJ or
// CPF, trade name and phone, address and city, district and postal code.
// `m` is the label case ("Raz.Soc.:" or "RAZ.SOC.:").
void blocoCliente(TextReport& r, const DadosPedidoMatricial& d, int linha, bool maiusculas, int colunaDireita = 55,
                  int colunas = 96, const Fonte& f = f12, bool cortarFantasia = true) {
    // Raises the case of the labels only; the customer's own data is printed as stored.
    auto rot = [&](const QString& s) { return maiusculas ? s.toUpper() : s; };
    // The customer number has at least three digits: customer 7 appears as "007 - " and the name.
    const QString nome = numero(d.codcli, 3) + QStringLiteral(" - ") + d.cliente.trimmed();
    // The left half ends just before the right one begins. With the default 55 it ends at 54, and
    // the 9-character label plus 44 characters of name, 53 in all, fit in it.
    const int fimEsquerda = colunaDireita - 1;
    campo(r, linha, 1, fimEsquerda, rot(QStringLiteral("Raz.Soc.:")) + cabecaTexto(nome, 44), f);
    if (usaCnpj(d.cnpj))
        campo(r, linha, colunaDireita, colunas, rot(QStringLiteral("CNPJ....:")) + d.cnpj, f);
    else
        campo(r, linha, colunaDireita, colunas, rot(QStringLiteral("CPF.....:")) + d.cpf, f);
    // Without cortarFantasia the trade name is limited just by the column where the left half
    // ends.
    campo(r, linha + 1, 1, fimEsquerda,
          rot(QStringLiteral("Fantasia:")) + (cortarFantasia ? cabecaTexto(d.fantasia, 44) : d.fantasia), f);
    campo(r, linha + 1, colunaDireita, colunas, rot(QStringLiteral("Fone....:")) + d.tel1, f);
    campo(r, linha + 2, 1, fimEsquerda,
          rot(QStringLiteral("Endereço:")) + d.endereco.trimmed() + QStringLiteral(", ") + d.numero, f);
    campo(r, linha + 2, colunaDireita, colunas, rot(QStringLiteral("Cidade..:")) + d.cidade + QStringLiteral(" - ") + d.uf, f);
    campo(r, linha + 3, 1, fimEsquerda, rot(QStringLiteral("Bairro..:")) + d.bairro, f);
    campo(r, linha + 3, colunaDireita, colunas, (maiusculas ? QStringLiteral("CEP.....:") : QStringLiteral("Cep.....:")) + d.cep, f);
}

// The column titles between two separators, from `linha`: separator, titles
// with the columns' rules (in the default font), separator.
struct Titulo {
    int coluna;
    // Read as UTF-8, since titles such as "Código" carry accents.
    const char* texto;
};
// Takes three lines, so the body starts at linha + 3: titles at 13 go with a body at 16, at 15
// with 18 and at 16 with 19. Moving one means moving the other.
void faixaTitulos(TextReport& r, int linha, std::initializer_list<Titulo> titulos, std::initializer_list<int> regras,
                  const Fonte& f, const QString& separador = kTracos) {
    r.imprimir(linha, 1, separador);
    for (const Titulo& t : titulos) r.imprimir(linha + 1, t.coluna, QString::fromUtf8(t.texto), f);
    // These bars must stand on the same columns as those the item rows print, or the column rules
    // break between titles and items.
    for (int c : regras) r.imprimir(linha + 1, c, QStringLiteral("|"));
    r.imprimir(linha + 2, 1, separador);
}

// Sums of the lines: quantity, weight, gross value (quantity x unit price).
struct Somas {
    Dinheiro qt, peso, bruto;
    // Called once for an item as its row is printed; the footers read the sums after the loop, so
    // they cover the items of earlier pages too.
    void somar(const ItemMatricial& it) {
        qt += it.qt;
        // it.peso is the weight of one unit: 3 units of 0.5 add 1.5.
        peso += it.qt.vezes(it.peso);
        bruto += it.qt.vezes(it.punit);
    }
};

// The labels and amounts of the order forms' footers: gross, percentage,
// discount and net, by the forms' rules.
struct LinhasTotais {
    int coluna = 70, colunaValor = 88;
    // No defaults: a form must give all four grid lines. They are filled by position, so {70, 88,
    // 29, 30, 31, 32} puts gross on 29, percentage on 30, discount on 31 and net on 32.
    int bruto, percentual, desconto, liquido;
    QString rBruto = QStringLiteral("Total Bruto:...."), rPercentual = QStringLiteral("% Desconto:.....");
    QString rDesconto = QStringLiteral("Total Desconto.:"), rLiquido = QStringLiteral("Total Líquido..:");
};
void totaisFormulario(TextReport& r, const LinhasTotais& l, const Dinheiro& bruto, const Dinheiro& liquido,
                      const Dinheiro& vldesconto) {
    // The discount shown is the gap between gross and net, so the three amounts agree with each
    // other; the percentage below is worked from vldesconto instead.
    const Dinheiro desconto = bruto - liquido;
    r.imprimir(l.bruto, l.coluna, l.rBruto);
    r.imprimirValor(l.bruto, l.colunaValor, bruto, kValor, f12n);
    // A net above the gross makes the gap negative: gross 100 and net 110 give -10, and the
    // percentage line is left out.
    if (!razaoNegativa(liquido, desconto)) {
        r.imprimir(l.percentual, l.coluna, l.rPercentual);
        r.imprimirValor(l.percentual, l.colunaValor, percentual(vldesconto, bruto), kValor, f12n);
    }
    // The discount is likewise left out when the net is above the gross. When they are equal the
    // line stays and shows zero. Its grid line is left blank rather than closed up.
    if (bruto >= liquido) {
        r.imprimir(l.desconto, l.coluna, l.rDesconto);
        r.imprimirValor(l.desconto, l.colunaValor, desconto, kValor, f12n);
    }
    r.imprimir(l.liquido, l.coluna, l.rLiquido);
    r.imprimirValor(l.liquido, l.colunaValor, liquido, kValor, f12n);
}

// Pieces of a text: characters [inicio, inicio + n) counted from 1.
QString pedaco(const QString& s, int inicio, int n) { return s.mid(inicio - 1, n); }

// ---- the order header of the order form and of the print shop's service order

enum class Gemeo { Formulario, OSGrafica };

void cabecalhoPedido(TextReport& r, const DadosPedidoMatricial& d, const MomentoImpressao& m, int pagina, Gemeo g) {
    const bool form = g == Gemeo::Formulario;
    // Companies in this list get the ROMANEIO heading, without the company block, price table and
    // payment lines.
    const bool romaneio = empresaComCabecalhoRomaneio(d.empresa.cnpj);
    const QString num = numero(d.numped, 10);
    // Right-hand and centred texts first: the left-hand ones are cut where they begin.
    if (!romaneio) {
        r.imprimirCentro(1, 48, QStringLiteral("ORÇAMENTO"), f12n);
        if (form) {
            r.imprimirFim(2, 96, QStringLiteral("Digitado por: ") + nomeCurto(d.digitador), f20);
            r.imprimirFim(3, 96, QStringLiteral("Impresso em.: ") + formatarDataHora(m.agora), f20);
            r.imprimirFim(4, 96, QStringLiteral("Página......: %1 de &page&").arg(pagina), f20);
            r.imprimirFim(5, 96, QStringLiteral("Impresso por: ") + m.login, f20);
        } else {
            r.imprimirFim(5, 96, QStringLiteral("Digitado por: ") + nomeCurto(d.digitador), f20);
        }
        // The company's own name and address appear just when the order data asks for them with S.
        if (d.ImprCabecalho == QStringLiteral("S")) {
            const EmpresaMatricial& e = d.empresa;
            centroAte(r, 2, 48, e.fantasia, f12n);
            if (form) {
                centroAte(r, 3, 48, e.endereco + QStringLiteral("-CEP: ") + e.cep, f12);
                centroAte(r, 4, 48, e.cidade + u'-' + e.uf + QStringLiteral(" Fone: ") + e.telefone, f12);
            } else {
                centroAte(r, 3, 48, e.endereco, f12);
                centroAte(r, 4, 48, e.cep + QStringLiteral(" - ") + e.cidade + QStringLiteral(" - ") + e.uf, f12);
                centroAte(r, 5, 48, QStringLiteral("Fone: ") + e.telefone, f12);
            }
        }
    } else {
        r.imprimirCentro(1, 48, QStringLiteral("ROMANEIO"), f12n);
    }
    if (!form) {
        r.imprimirFim(7, 96, QStringLiteral("   Página: %1 de &page&").arg(pagina), f12);
        r.imprimirFim(6, 96, QStringLiteral("   Impresso em: ") + formatarDataHora(m.agora), f20);
        // A codfunc of 0 means a sale without a seller, printed as "Venda Direta".
        if (d.codfunc != 0)
            centroAte(r, 6, 48, QStringLiteral("Vendedor(a): ") + d.vendedor, f12n);
        else
            r.imprimirCentro(6, 48, QStringLiteral("Venda Direta"), f12n);
    }
    // Cuts a left-hand text one column before whatever already stands on that line: if the
    // right-hand text starts at 70, this one ends by 69. It must run after the right-hand and
    // centred texts.
    auto esquerda = [&](int linha, const QString& texto, const Fonte& f) {
        r.imprimirAte(linha, 1, proximaColunaOcupada(r, linha, 1) - 1, texto, f);
    };
    if (!romaneio) {
        // The price table may be absent or empty; both leave the line without a "Tipo" label.
        if (d.tabelaPrecos && !d.tabelaPrecos->isEmpty())
            esquerda(1, QStringLiteral("Tipo.........: ") + *d.tabelaPrecos, form ? f17n : f12n);
        // Order type B prints BONIFICAÇÃO on both payment lines in place of the stored terms.
        if (d.tipopedido != QStringLiteral("B")) {
            // Without a stored condition its line is omitted, whereas the payment form below keeps
            // its label even with nothing after it.
            if (d.meioPagamento) esquerda(3, QStringLiteral("Cond. Pgto...: ") + *d.meioPagamento, form ? f17ni : f17n);
            esquerda(2, QStringLiteral("Forma Pgto...: ") + d.formaPagamento.value_or(QString()), form ? f17ni : f17n);
        } else {
            esquerda(3, QStringLiteral("Cond. Pgto...: BONIFICAÇÃO"), f17ni);
            esquerda(2, QStringLiteral("Forma Pgto...: BONIFICAÇÃO"), f17ni);
        }
        if (form)
            esquerda(5, QStringLiteral("Número: ") + num + QStringLiteral("   Dt.Pedido: ") + data(d.dtpedido), f12);
        else
            esquerda(7, QStringLiteral("Número: ") + num + QStringLiteral("   Dt.Pedido: ") + data(d.dtpedido) +
                            QStringLiteral("    Impresso por: ") + m.login,
                     f12);
        if (!empresaSemPrevisaoEntrega(d.empresa.cnpj))
            esquerda(form ? 4 : 5, QStringLiteral("Prev. Entrega: ") + data(d.dtprevisao), f12n);
    } else {
        // On the order form the customer starts at line 7: the order line goes up to line 4.
        esquerda(form ? 4 : 7, QStringLiteral("Pedido: ") + num + QStringLiteral("   Prev. Entrega: ") + data(d.dtprevisao), f12);
        esquerda(5, QStringLiteral("Dt.Pedido: ") + data(d.dtpedido), f12n);
    }
    if (form) {
        if (d.codfunc != 0)
            esquerda(6, QStringLiteral("Vendedor(a): ") + d.vendedor, f12n);
        else
            esquerda(6, QStringLiteral("Venda Direta"), f12n);
    }
    int linha = 7;
    if (!form) {
        r.imprimir(8, 1, kTracos);
        linha = 9;
    }
    blocoCliente(r, d, linha, false);
    if (form) {
        campo(r, 11, 1, 96, QStringLiteral("Contato.: ") + cabecaTexto(d.contato, 96), f12n);
        campo(r, 12, 1, 96, QStringLiteral("P.Ref...: ") + cabecaTexto(d.PontoReferencia, 96), f12n);
    }
    faixaTitulos(r, 13,
                 {{1, "Item"}, {7, "Código"}, {15, "Referencia"}, {29, "Descrição"},
                  {66, "UN"}, {70, "Qtde"}, {78, "Vl.Unit."}, {88, "Sub-Total"}},
                 {5, 13, 27, 65, 69, 76, 86}, f17);
}

// The item line of the order form and of the print shop's service order.
void linhaItemPedido(TextReport& r, int linha, int n, const ItemMatricial& it) {
    // The caller keeps the running number, so it goes on across page breaks.
    r.imprimirNumero(linha, 1, n, QStringLiteral("000"), f17);
    r.imprimirNumero(linha, 6, it.codprod, QStringLiteral("000000"), f17);
    campo(r, linha, 14, 26, it.referencia, f17);
    // Cut by length first and then by column, so the text stays left of the bar at 65.
    campo(r, linha, 28, 64, cabecaTexto(it.descricao, 40), f17);
    campo(r, linha, 66, 68, it.und, f17);
    // Right-aligned to 75, against the bar at 76, so quantities of different lengths line up on
    // their last character.
    r.imprimirFim(linha, 75, quantidadeCurta(it.qt), f17);
    r.imprimirValor(linha, 78, it.punit, kUnitario, f17);
    // Quantity times unit price, the same product that Somas adds to the gross, so the column adds
    // up to the total printed below.
    r.imprimirValor(linha, 88, it.qt.vezes(it.punit), kValor, f17);
    // The bars are drawn again on each row, on the columns used by cabecalhoPedido; the two lists
    // have to be changed together.
    for (int c : {5, 13, 27, 65, 69, 76, 86}) r.imprimir(linha, c, QStringLiteral("|"));
}

// The declaration of debt of the configured company, four lines from `linha`.
void declaracaoDivida(TextReport& r, const DadosPedidoMatricial& d, int linha) {
    r.imprimir(linha, 1, QStringLiteral("POR MEIO DO PRESENTE INSTRUMENTO, DECLARO POR LIVRE VONTADE E SEM COAÇÃO TER CIENCIA"), f15);
    // The one line here with variable text: a long company name is cut at column 96 instead of
    // running over the edge.
    campo(r, linha + 1, 1, 96,
          QStringLiteral("DA EXISTENCIA DE DÍVIDA LÍQUIDA, CERTA E  EXIGÍVEL  EM  FAVOR  DE ") + d.empresa.razaosocial, f15);
    r.imprimir(linha + 2, 1, QStringLiteral("ASSIM COMPROMETO-ME A QUITAR  O  VALOR  REFERENTE  DÍVIDA  CONFORME  PRAZO"), f15);
    r.imprimir(linha + 3, 1, QStringLiteral("ACORDADO NO FECHAMENTO DA NOTA."), f15);
}

} // namespace

// ---- shared -------------------------------------------------------------

bool empresaComConfissaoDeDivida(const QString& cnpj) { return cnpjNaLista(QStringLiteral("CnpjPedidoConfissao"), cnpj); }
// Used by cabecalhoPedido, so it affects the order form and the print shop's service order, not
// the form made by imprimirRomaneio.
bool empresaComCabecalhoRomaneio(const QString& cnpj) { return cnpjNaLista(QStringLiteral("CnpjCabecalhoRomaneio"), cnpj); }
// Checked just in the ORÇAMENTO heading; the ROMANEIO heading prints the delivery date regardless
// of this list.
bool empresaSemPrevisaoEntrega(const QString& cnpj) { return cnpjNaLista(QStringLiteral("CnpjSemPrevisaoEntrega"), cnpj); }
bool empresaComRomaneioCupom(const QString& cnpj) { return cnpjNaLista(QStringLiteral("CnpjsRomaneioCupom"), cnpj); }

// The order of the tests is the priority: a company in the declaration list gets that layout even
// when PedFabril is S. Any value other than exactly S falls through to the ordinary form.
LayoutPedidoMatricial layoutPedidoMatricial(const DadosPedidoMatricial& d) {
    if (empresaComConfissaoDeDivida(d.empresa.cnpj)) return LayoutPedidoMatricial::Confissao;
    if (d.PedFabril == QStringLiteral("S")) return LayoutPedidoMatricial::Recibo;
    return LayoutPedidoMatricial::Formulario;
}

int copiasDoRecibo(const QString& QtCopias) {
    bool ok = false;
    const int n = QtCopias.trimmed().toInt(&ok);
    // Blank, non-numeric, zero and negative settings, and numbers too large for an int, all mean
    // one copy; " 3 " gives 3.
    return ok && n >= 1 ? n : 1;
}

QString quantidadeCurta(const Dinheiro& q) {
    QString s = q.paraDecimal(Dinheiro::Casas);
    // Zeros are dropped just after a decimal point; without this test a text such as 100 would
    // shrink to 1.
    if (s.contains(u'.')) {
        while (s.endsWith(u'0')) s.chop(1);
        // 2.5000 has become 2.5 by now, but 3.0000 has become "3." and loses its point here.
        if (s.endsWith(u'.')) s.chop(1);
    }
    // The decimal comma goes in last, because the trimming above looks for the point.
    s.replace(u'.', u',');
    // A negative zero such as -0.0000 would be trimmed to -0, so it is printed as a plain 0.
    return s == QStringLiteral("-0") ? QStringLiteral("0") : s;
}

// ---- the order form -----------------------------------------------------

void imprimirPedidoFormulario(TextReport& r, const DadosPedidoMatricial& d, const MomentoImpressao& m) {
    preparar(r, 33, 96, TamanhoFonte::S12cpp, QStringLiteral("Orçamento"));
    // Installed before the report opens, as the header of page one comes from it too.
    r.OnNewPage = [&](int pagina) { cabecalhoPedido(r, d, m, pagina, Gemeo::Formulario); };
    EscopoRelatorio escopo(r);
    // When the report did not open, nothing has been printed and there is nothing to close here.
    if (!escopo.aberto()) return;
    const CorpoRelatorio corpo{16, 28, true, kTracos};
    int linha = 16;
    int n = 1;
    Somas s;
    for (const ItemMatricial& it : d.itens) {
        linhaItemPedido(r, linha, n++, it);
        s.somar(it);
        // Moves linha on and changes page when the body is full, so the loop needs no test of its
        // own.
        avancarLinha(r, linha, corpo);
    }
    // The footer has fixed lines, so it lands at the foot of the last page however few items there
    // are; an order with no items still gets it.
    r.imprimir(28, 1, kTracos);
    // Label and 100 characters are 106 at 20 per inch, about 64 columns of the 12-per-inch grid,
    // which keeps them left of the totals at column 70. The three lines show up to 300 characters
    // of the note.
    r.imprimir(29, 1, QStringLiteral("Obs.: ") + pedaco(d.obs2, 1, 100), f20n);
    r.imprimir(30, 1, pedaco(d.obs2, 101, 100), f20n);
    r.imprimir(31, 1, pedaco(d.obs2, 201, 100), f20n);
    campo(r, 32, 1, 69,
          QStringLiteral("Comprador:__________________________Qt.Vol: ") + QString::number(d.qtvolume) +
              QStringLiteral(" Qtde: ") + quantidadeCurta(s.qt) + QStringLiteral(" Peso: ") + quantidadeCurta(s.peso),
          f12n);
    // The gross is summed from the rows above, while the net is vlliquidoLista from the order, so
    // the discount line shows the difference between them.
    totaisFormulario(r, LinhasTotais{70, 88, 29, 30, 31, 32}, s.bruto, d.vlliquidoLista, d.vldesconto);
    r.imprimir(33, 1, kTracos);
    r.Preview = true;
    r.fechar();
}

// ---- the receipt-style order ----------------------------------------------

void imprimirPedidoRecibo(TextReport& r, const DadosPedidoMatricial& d, const MomentoImpressao& m) {
    preparar(r, 1, 96, TamanhoFonte::S12cpp, QStringLiteral("Pedido"));
    // The receipt draws its heading in the body; clearing the callback removes a page header left
    // by an earlier form on the same report.
    r.OnNewPage = {};
    EscopoRelatorio escopo(r);
    if (!escopo.aberto()) return;
    // QtCopias replaces the single copy that preparar set.
    r.NumerodeCopias = copiasDoRecibo(d.QtCopias);
    // l is the running line of the whole receipt. There is no fixed body range: it grows with the
    // content and ends up as the page height.
    int l = 3;
    r.imprimirCentro(l++, 45, QStringLiteral("Pedido de Venda"), f12n);
    r.imprimirCentro(l++, 45, QStringLiteral("Número do Pedido: ") + numero(d.numped, 10), f12n);
    // The order's own seller (not whatever the search was filtered by).
    r.imprimirCentro(l++, 45, QStringLiteral("Vendedor(a): ") + (d.codfunc != 0 ? d.vendedor : QStringLiteral("VENDA DIRETA")), f12);
    r.imprimirCentro(l++, 45,
                     QStringLiteral("Dt. Ped.:") + data(d.dtpedido) +
                         (d.tipovenda == QStringLiteral("V") ? QStringLiteral(" - Venda de Varejo")
                                                            : QStringLiteral(" - Venda de Atacado")),
                     f12n);
    r.imprimirCentro(l++, 45,
                     QStringLiteral("Digitador(a): ") + d.usuariodig + QStringLiteral(" - Impresso em: ") +
                         data(m.agora.date()) + QStringLiteral(" às ") + formatarHora(m.agora.time()),
                     f12);
    r.imprimir(l++, 1, kTracos);
    // For the consumer customer the address, district and city lines are replaced by the name.
    // Both branches leave l on their last used line, which is why the separator after them steps
    // on before printing.
    if (d.codcli != d.CodCliConsumidor) {
        r.imprimir(l, 1, QStringLiteral("Cliente...:"), f12n);
        campo(r, l, 12, 96, d.cliente, f12);
        ++l;
        r.imprimir(l, 1, QStringLiteral("Endereço..:"), f12n);
        campo(r, l, 12, 96, d.endereco, f12);
        ++l;
        r.imprimir(l, 1, QStringLiteral("Bairro....:"), f12n);
        campo(r, l, 12, 44, d.bairro, f12);
        r.imprimir(l, 45, QStringLiteral("Cidade....:"), f12n);
        campo(r, l, 57, 96, d.cidade + QStringLiteral(" - ") + d.uf, f12);
    } else {
        r.imprimir(l, 1, QStringLiteral("Cliente...:"), f12n);
        campo(r, l, 12, 96, d.cliente, f12);
        ++l;
        campo(r, l, 1, 96, d.cliente, f12n);
    }
    r.imprimir(++l, 1, kTracos);
    ++l;
    r.imprimir(l, 1, QStringLiteral("Qtde"), f12n);
    r.imprimir(l, 8, QStringLiteral("Descrição"), f12n);
    r.imprimir(l, 65, QStringLiteral("Código"), f12n);
    r.imprimirFim(l, 85, QStringLiteral("Preço Unit."), f12n);
    r.imprimirFim(l, 95, QStringLiteral("Sub-Total"), f12n);
    // The titles' line is stepped past before the separator and again after it, so the first item
    // falls directly below the rule.
    r.imprimir(++l, 1, kTracos);
    ++l;
    for (const ItemMatricial& it : d.itens) {
        r.imprimirFim(l, 6, quantidadeCurta(it.qt), f12);
        // The description stops before the code.
        campo(r, l, 8, 64, cabecaTexto(it.descricao, 65), f12);
        r.imprimirNumero(l, 65, it.codprod, QStringLiteral("00000000"), f12);
        r.imprimirValor(l, 75, it.punit, kValor, f12);
        // Shows the line's stored net value, not quantity times price as on the order form.
        r.imprimirValor(l, 85, it.vlliq, kValor, f12);
        // A plain step instead of avancarLinha: the receipt is meant to be one sheet as long as
        // its content.
        ++l;
    }
    r.imprimir(l, 1, kTracos);
    ++l;
    r.imprimir(l, 85, QStringLiteral("Total Geral"), f12n);
    r.imprimir(l, 1, QStringLiteral("Qtde. Itens"), f12n);
    ++l;
    r.imprimirValor(l, 85, d.vlliquido, kValor, f12);
    // Counts the item lines, not the units sold: 3 lines print as 03 whatever their quantities.
    r.imprimirNumero(l, 1, d.itens.size(), QStringLiteral("00"), f12);
    r.imprimir(++l, 1, kTracos);
    ++l;
    const QString obs = d.obs2.trimmed();
    // The trimmed text just decides whether the block appears; the pieces are cut from obs2
    // untrimmed, so leading blanks count towards the first 55 characters.
    if (!obs.isEmpty()) {
        r.imprimir(++l, 1, kTracos);
        r.imprimirCentro(++l, 45, QStringLiteral("Observação 1:"), f12n);
        r.imprimirCentro(++l, 45, pedaco(d.obs2, 1, 55), f12);
        ++l;
        // Pieces of 55 that continue the first one, up to character 275. A piece takes a line just
        // when the text reaches it: 120 characters print 1 to 55, 56 to 110 and 111 to 120.
        for (int inicio : {56, 111, 166, 221})
            if (d.obs2.size() >= inicio) r.imprimirCentro(l++, 28, pedaco(d.obs2, inicio, 55), f12);
    }
    l += 2;
    r.imprimirCentro(l, 45,
                     QStringLiteral("Caro Cliente, o pedido acima descrito ficará à sua disposição no período de até 60 dias,"),
                     f12n);
    ++l;
    // The 60 days added here are the same 60 named in the sentence above and must change with it:
    // an order of 1 March gives 30 April.
    r.imprimirCentro(l, 45,
                     QStringLiteral("após esse período a empresa não se responsabilisará pelo pedido a partir do dia ") +
                         data(d.dtpedido.addDays(60)),
                     f12n);
    l += 2;
    // The height is known just now, after the last text, and has to be set before closing;
    // preparar had started it at 1.
    r.TamanhoQteLinhas = l;
    r.fechar();
}

// ---- the order with a declaration of debt ---------------------------------

void imprimirPedidoConfissao(TextReport& r, const DadosPedidoMatricial& d, const MomentoImpressao& m, bool direto) {
    preparar(r, 44, 96, TamanhoFonte::S12cpp, QStringLiteral("Orçamento"), LinhasPorPolegada::Oito);
    // Must come after preparar, which turns the preview on. With direto the form goes out without
    // being previewed.
    r.Preview = !direto;
    r.OnNewPage = [&](int pagina) {
        auto esquerda = [&](int linha, const QString& texto, const Fonte& f) {
            r.imprimirAte(linha, 1, proximaColunaOcupada(r, linha, 1) - 1, texto, f);
        };
        r.imprimirCentro(1, 48, QStringLiteral("ORÇAMENTO"), f12n);
        r.imprimirFim(1, 96, QStringLiteral("PÁGINA: %1 de &page&").arg(pagina), f20);
        r.imprimirFim(2, 96, QStringLiteral("DIGITADOR POR: ") + nomeCurto(d.digitador), f20);
        r.imprimirFim(3, 96, QStringLiteral("IMPRESSO EM: ") + formatarDataHora(m.agora), f20);
        r.imprimirFim(4, 96, QStringLiteral("IMPRESSO POR: ") + m.login, f20);
        if (d.ImprCabecalho == QStringLiteral("S")) {
            const EmpresaMatricial& e = d.empresa;
            centroAte(r, 2, 48, e.fantasia, f12n);
            centroAte(r, 3, 48, e.endereco + QStringLiteral("-CEP: ") + e.cep, f12);
            centroAte(r, 4, 48, e.cidade + u'-' + e.uf + QStringLiteral(" Fone: ") + e.telefone, f12);
        }
        // Here both payment lines vanish when the order has no value for them, and no order type
        // is treated differently.
        if (d.formaPagamento) esquerda(1, QStringLiteral("FORMA PGTO...: ") + *d.formaPagamento, f12);
        if (d.meioPagamento) esquerda(2, QStringLiteral("COND. PGTO...: ") + *d.meioPagamento, f12);
        esquerda(3, QStringLiteral("PREV. ENTREGA: ") + data(d.dtprevisao), f12);
        esquerda(4, QStringLiteral("NÚMERO.......: ") + numero(d.numped, 4) + QStringLiteral(" | DT.PEDIDO: ") + data(d.dtpedido), f12);
        if (d.codfunc != 0)
            campo(r, 5, 1, 96, QStringLiteral("VENDEDOR(A)..: ") + d.vendedor, f12);
        else
            r.imprimir(5, 1, QStringLiteral("VENDA DIRETA"), f12n);
        // The price table has a line of its own, under the seller.
        if (d.tabelaPrecos && !d.tabelaPrecos->isEmpty())
            campo(r, 6, 1, 96, QStringLiteral("TIPO.........: ") + *d.tabelaPrecos, f12n);
        blocoCliente(r, d, 7, true);
        campo(r, 11, 1, 96, QStringLiteral("P.REF...: ") + cabecaTexto(d.PontoReferencia, 96), f12);
        // The note is limited to this one line of the header; this form has no note in its footer.
        campo(r, 12, 1, 96, QStringLiteral("OBS.....: ") + cabecaTexto(d.obs2, 96), f12i);
        // Occupies 13 to 15, just above the first item line, 16.
        faixaTitulos(r, 13,
                     {{1, "ITEM"}, {7, "CÓDIGO"}, {14, "DESCRIÇÃO"}, {60, "UN"},
                      {65, "QTDE"}, {73, "VL.UNIT."}, {81, "VL.DESC."}, {89, "SUB-TOTAL"}},
                     {5, 13, 59, 63, 70, 79, 87}, f15);
    };
    EscopoRelatorio escopo(r);
    if (!escopo.aberto()) return;
    // P: the order's discount as a share of what the lines were worth.
    const Dinheiro base = d.vldesconto + d.vlliquido;
    // With a discount of 10 and a net of 90 the base is 100 and p is 10. A zero base gives 0, so
    // the rows then show no reduction.
    const Dinheiro p = percentual(d.vldesconto, base);
    // The items share the page with a closing block that starts at 36, hence the shorter range for
    // this 44-line page.
    const CorpoRelatorio corpo{16, 36, true, kTracos};
    int linha = 16;
    int n = 1;
    Dinheiro bruto, somaLiquido;
    for (const ItemMatricial& it : d.itens) {
        const Dinheiro valor = it.qt.vezes(it.punit);
        // Spreads the order's discount evenly over the rows: with p at 10, a row worth 200 shows
        // 180.
        const Dinheiro comDesconto = valor - valor.vezes(p).divididoPor(Dinheiro::deReais(100));
        r.imprimirNumero(linha, 1, n++, QStringLiteral("00"), f15);
        r.imprimirNumero(linha, 6, it.codprod, QStringLiteral("0000"), f15);
        campo(r, linha, 14, 58, cabecaTexto(it.descricao, 55), f15);
        campo(r, linha, 60, 62, it.und, f15);
        r.imprimirFim(linha, 70, quantidadeCurta(it.qt), f15);
        r.imprimirValor(linha, 72, it.punit, kValor, f15);
        // This column holds what the row is worth after the discount, not the amount taken off.
        r.imprimirValor(linha, 80, comDesconto, kValor, f15);
        r.imprimirValor(linha, 89, valor, kValor, f15);
        for (int c : {5, 13, 59, 63, 70, 79, 87}) r.imprimir(linha, c, QStringLiteral("|"));
        bruto += valor;
        // Kept apart from bruto: this adds the stored net of the rows, bruto their quantity times
        // price.
        somaLiquido += it.vlliq;
        avancarLinha(r, linha, corpo);
    }
    // The discount belongs to the whole order and is taken off the sum of the rows here. Rows of
    // 100 with a discount of 10 give 90, and the discount line then shows 100 - 90 = 10.
    const Dinheiro totalLiquido = somaLiquido - d.vldesconto;
    r.imprimir(36, 1, kTracos);
    declaracaoDivida(r, d, 37);
    r.imprimir(42, 1, QStringLiteral("COMPRADOR:________________________________________"), f15);
    r.imprimir(39, 70, QStringLiteral("TOTAL BRUTO....:"));
    // Gross and net are the order's stored values; the percentage and discount between them are
    // worked out from the rows.
    r.imprimirValor(39, 88, d.vltotal, kValor, f12);
    // The percentage is left out when the discount is larger than the rows are worth: 15 on rows
    // of 10 leaves -5, a sign opposite to the discount's.
    if (!razaoNegativa(d.vldesconto, bruto - d.vldesconto)) {
        r.imprimir(40, 70, QStringLiteral("% DESCONTO.....:"));
        r.imprimirValor(40, 88, percentual(d.vldesconto, bruto), kValor, f12);
    }
    // As in totaisFormulario, the discount line is skipped when the net would exceed the gross.
    if (bruto >= totalLiquido) {
        r.imprimir(41, 70, QStringLiteral("TOTAL DESCONTO.:"));
        r.imprimirValor(41, 88, bruto - totalLiquido, kValor, f12);
    }
    r.imprimir(42, 70, QStringLiteral("TOTAL LÍQUIDO..:"));
    r.imprimirValor(42, 88, d.vlliquido, kValor, f12);
    r.imprimir(44, 1, kTracos);
    r.fechar();
}

// ---- the delivery order ----------------------------------------------------

void imprimirPedidoEntrega(TextReport& r, const DadosPedidoMatricial& d, const MomentoImpressao& m) {
    preparar(r, 66, 136, TamanhoFonte::S17cpp, QStringLiteral("Pedido Entrega"));
    // This form is set in 17 characters per inch over 136 columns, too wide for the 96-dash
    // separator of the others.
    const QString longa = QString(133, u'-');
    r.OnNewPage = [&](int pagina) {
        const EmpresaMatricial& e = d.empresa;
        r.imprimirFim(1, 126, QStringLiteral("Digitado por: ") + nomeCurto(d.digitador), f20);
        r.imprimirFim(2, 136, QStringLiteral("   Página: %1 de &page&").arg(pagina), f20);
        r.imprimirFim(3, 136, QStringLiteral("   Impresso em: ") + formatarDataHora(m.agora), f20);
        // Who printed stands with the other right-hand texts, clear of the payment lines.
        r.imprimirFim(4, 136, QStringLiteral("   Impresso por: ") + m.login, f20);
        if (d.ImprCabecalho == QStringLiteral("S")) {
            // The name is in the 12-per-inch font on a 17-per-inch grid, so fewer characters than
            // columns fit; centroAte allows for that. 68 is half of the 136 columns.
            centroAte(r, 1, 68, e.fantasia, f12n);
            centroAte(r, 2, 68, e.endereco + QStringLiteral(", ") + e.numero + QStringLiteral(" - ") + e.bairro, f17);
            centroAte(r, 3, 68, e.cidade + QStringLiteral(" - ") + e.uf + QStringLiteral(" Fone: ") + e.telefone, f17);
            campo(r, 4, 1, proximaColunaOcupada(r, 4, 1) - 1, longa);
        }
        // The same rule as in cabecalhoPedido: type B replaces both payment lines, and otherwise
        // just the condition may be missing.
        if (d.tipopedido != QStringLiteral("B")) {
            if (d.meioPagamento) campo(r, 5, 80, 136, QStringLiteral("Cond. Pgto...: ") + *d.meioPagamento, f17n);
            campo(r, 6, 80, 136, QStringLiteral("Forma Pgto...: ") + d.formaPagamento.value_or(QString()), f17n);
        } else {
            r.imprimir(5, 80, QStringLiteral("Cond. Pgto...: BONIFICAÇÃO"), f17n);
            r.imprimir(6, 80, QStringLiteral("Forma Pgto...: BONIFICAÇÃO"), f17n);
        }
        // Ends at 79 because the payment form starts at column 80 of this same line.
        campo(r, 6, 1, 79,
              QStringLiteral("Número: ") + numero(d.numped, 10) + QStringLiteral("   Dt.Pedido: ") + data(d.dtpedido) +
                  QStringLiteral("    Prev. Entrega: ") + data(d.dtprevisao),
              f20);
        if (d.codfunc != 0)
            campo(r, 5, 1, 79, QStringLiteral("Vendedor(a): ") + d.vendedor, f17n);
        else
            r.imprimirCentro(5, 68, QStringLiteral("Venda Direta"), f17n);
        r.imprimir(7, 1, longa);
        // Printed here and not through blocoCliente: the name has the full width to itself, and
        // this form shows neither CNPJ nor CPF.
        campo(r, 8, 1, 136, QStringLiteral("Raz.Soc.:") + numero(d.codcli, 3) + QStringLiteral(" - ") + d.cliente, f17);
        campo(r, 9, 1, 67, QStringLiteral("Fantasia:") + cabecaTexto(d.fantasia, 44), f17);
        campo(r, 9, 68, 136, QStringLiteral("Fone....:") + d.tel1, f17);
        campo(r, 10, 1, 67, QStringLiteral("Endereço:") + d.endereco + QStringLiteral(", ") + d.numero, f17);
        campo(r, 10, 68, 136, QStringLiteral("Cidade..:") + d.cidade + QStringLiteral(" - ") + d.uf, f17);
        campo(r, 11, 1, 67, QStringLiteral("Bairro..:") + d.bairro, f17);
        campo(r, 11, 68, 136, QStringLiteral("Cep.....:") + d.cep, f17);
        campo(r, 12, 1, 136, QStringLiteral("Referenc: ") + d.PontoReferencia, f17);
        faixaTitulos(r, 13,
                     {{1, "Item"}, {7, "Código"}, {15, "Descrição"}, {85, "Ean"},
                      {100, "UN"}, {105, "Qtde"}, {115, "Vl.Unit."}, {127, "Sub-Total"}},
                     {5, 13, 99, 102, 110, 124}, f17, longa);
    };
    EscopoRelatorio escopo(r);
    if (!escopo.aberto()) return;
    // Items from 16, with the footer on 56 to 60; the page has 66 lines, so the foot stays blank.
    const CorpoRelatorio corpo{16, 56, true, longa};
    int linha = 16;
    int n = 1;
    Somas s;
    for (const ItemMatricial& it : d.itens) {
        // Dots up to 75 characters; a longer description is cut there, before the unit.
        QString desc = cabecaTexto(it.descricao, 75);
        // Never a negative count, as the text was cut to 75 just before. A description of 60
        // characters gets 15 dots, which lead the eye across to the unit.
        desc += QString(75 - desc.size(), u'.');
        r.imprimirNumero(linha, 1, n++, QStringLiteral("000"), f17);
        r.imprimirNumero(linha, 6, it.codprod, QStringLiteral("00000"), f15);
        r.imprimir(linha, 14, desc, f15);
        campo(r, linha, 100, 101, it.und, f15);
        r.imprimirFim(linha, 109, quantidadeCurta(it.qt), f15);
        r.imprimirValor(linha, 112, it.punit, kUnitario, f15);
        // The row value is the product that somar adds, so the column agrees with the gross in the
        // footer.
        r.imprimirValor(linha, 126, it.qt.vezes(it.punit), kValor, f15);
        for (int c : {5, 13, 99, 103, 110, 124}) r.imprimir(linha, c, QStringLiteral("|"));
        s.somar(it);
        avancarLinha(r, linha, corpo);
    }
    // Fixed lines, printed after the loop and therefore on the last page.
    r.imprimir(56, 1, longa);
    // Two pieces of 100, so this form shows up to 200 characters of the note, against 300 on the
    // order form.
    r.imprimir(57, 1, QStringLiteral("Obs.: ") + pedaco(d.obs2, 1, 100), f20n);
    r.imprimir(58, 1, pedaco(d.obs2, 101, 100), f20n);
    r.imprimir(59, 1, QStringLiteral("Comprador:_________________________________      Qtde: ") + quantidadeCurta(s.qt), f17n);
    r.imprimir(57, 100, QStringLiteral("Total Bruto...:"));
    r.imprimirValor(57, 128, s.bruto, kValor, f17n);
    r.imprimir(58, 100, QStringLiteral("Total Desconto:"));
    // Gross minus net, printed in any case: unlike totaisFormulario, this footer has no test that
    // drops the line and shows no percentage.
    r.imprimirValor(58, 128, s.bruto - d.vlliquidoLista, kValor, f17n);
    r.imprimir(59, 100, QStringLiteral("Total Líquido.:"));
    r.imprimirValor(59, 128, d.vlliquidoLista, kValor, f17n);
    r.imprimir(60, 1, longa);
    r.fechar();
}

// ---- the contract -----------------------------------------------------------

void imprimirContrato(TextReport& r, const DadosPedidoMatricial& d, const QImage& logo) {
    preparar(r, 66, 96, TamanhoFonte::S12cpp, QStringLiteral("CONTRATO"));
    // Later pages have no header, so the callback is cleared and the customer block below is
    // printed on the first page alone.
    r.OnNewPage = {};
    EscopoRelatorio escopo(r);
    if (!escopo.aberto()) return;
    // The range begins at 6, well above the first item line of page one, 14, because continuation
    // pages have no titles to leave room for.
    const CorpoRelatorio corpo{6, 63, false, kTracos};
    // Without a logo the lines above 6 stay empty; the text below does not move up.
    if (!logo.isNull()) r.imprimirFigura(1, 1, 18, 0, logo);
    campo(r, 6, 1, 59, QStringLiteral("CLIENTE..: ") + d.cliente, f15);
    campo(r, 6, 60, 78, QStringLiteral("CPF...: ") + d.cpf, f15);
    r.imprimirFim(6, 96, QStringLiteral("PEDIDO...: ") + QString::number(d.numped), f12n);
    campo(r, 7, 1, 59, QStringLiteral("ENDEREÇO.: ") + d.endereco + QStringLiteral(", ") + d.numero, f15);
    campo(r, 7, 60, 96, QStringLiteral("RG....: ") + d.rg, f15);
    campo(r, 8, 1, 59, QStringLiteral("BAIRRO...: ") + d.bairro, f15);
    campo(r, 8, 60, 96, QStringLiteral("CIDADE: ") + d.cidade + QStringLiteral(" - ") + d.uf, f15);
    campo(r, 9, 1, 59, QStringLiteral("TELEFONES: ") + d.tel1 + QStringLiteral(" | ") + d.tel2 + QStringLiteral(" | ") + d.tel3, f15);
    campo(r, 9, 60, 96, QStringLiteral("CEP...: ") + d.cep, f15);
    r.imprimir(10, 1, kTracos);
    r.imprimirCentro(11, 48, QStringLiteral("I T E N S"), f12n);
    r.imprimir(12, 1, kTracos);
    r.imprimir(13, 1, QStringLiteral("CÓDIGO"), f17);
    r.imprimir(13, 10, QStringLiteral("DESCRIÇÃO"), f17);
    r.imprimir(13, 73, QStringLiteral("VL. UNIT"), f17);
    r.imprimir(13, 83, QStringLiteral("QTDE."), f17);
    r.imprimir(13, 90, QStringLiteral("VL. TOTAL"), f17);
    int l = 14;
    // The item count decides where everything after it falls: from here to the signatures the
    // lines follow l instead of a fixed footer.
    for (const ItemMatricial& it : d.itens) {
        campo(r, l, 1, 9, QString::number(it.codprod), f17);
        campo(r, l, 10, 72, it.descricao, f17);
        r.imprimirValor(l, 73, it.punit, kValor, f17);
        r.imprimirFim(l, 86, quantidadeCurta(it.qt), f15);
        // The stored net of the line, which need not equal quantity times the price beside it.
        r.imprimirValor(l, 90, it.vlliq, kValor, f17);
        avancarLinha(r, l, corpo);
    }
    r.imprimir(l, 1, kTracos);
    // Each step after the items goes through avancarLinha as well, so the total and the amount in
    // words can continue on another page.
    avancarLinha(r, l, corpo);
    // Trimmed so that the amount follows its label directly, without padding from the format.
    r.imprimir(l, 1, QStringLiteral("VALOR TOTAL: ") + d.vltotal.formatar(kValor).trimmed(), f12n);
    avancarLinha(r, l, corpo);
    // The amount in words goes on as many lines as it needs, broken between words.
    for (const QString& pedacoExtenso : quebrarEmPalavras(RemoverAcentos(ValorPorExtenso(d.vltotal)).toUpper(), 96 - 13)) {
        // The 13 blanks are the length of "VALOR TOTAL: ", so the words stand under the amount;
        // the text was broken at 96 - 13 = 83 characters to leave room for them.
        r.imprimir(l, 1, QString(13, u' ') + pedacoExtenso, f12n);
        avancarLinha(r, l, corpo);
    }
    r.imprimir(l, 1, kTracos);
    // A plain step that may leave the body range. The two blocks that can follow both test l
    // before printing.
    ++l;
    // An order without instalments skips the whole block, heading included, and goes on to the
    // clauses.
    if (!d.parcelas.isEmpty()) {
        if (l > 63) quebrarPagina(r, l, corpo);
        r.imprimirCentro(l, 48, QStringLiteral("V E N C I M E N T O S"), f12n);
        avancarLinha(r, l, corpo);
        r.imprimir(l, 1, kTracos);
        avancarLinha(r, l, corpo);
        r.imprimir(l, 1, QStringLiteral("PARCELA"), f17n);
        r.imprimir(l, 10, QStringLiteral("VENCIMENTO"), f17n);
        r.imprimir(l, 30, QStringLiteral("VALOR"), f17n);
        avancarLinha(r, l, corpo);
        // The list may be longer than the page; the titles are not repeated after a break.
        for (const ParcelaMatricial& p : d.parcelas) {
            r.imprimir(l, 1, QString::number(p.parcela), f17);
            r.imprimir(l, 10, data(p.dtvencimento), f17);
            r.imprimir(l, 30, p.valor.formatar(kValor).trimmed(), f17);
            avancarLinha(r, l, corpo);
        }
    }
    // The clauses and the signatures take the next 27 lines and are never
    // split: they start on a new page when the rest of this one cannot hold them.
    if (l + 27 > 66) quebrarPagina(r, l, corpo);
    // Counting from l before this line: rule at +1, title at +2, clauses from +4 to +12, last
    // signature line at +27. Starting from 39 this ends exactly on 66; from 40 a new page is
    // needed.
    r.imprimir(++l, 1, kTracos);
    r.imprimirCentro(++l, 48, QStringLiteral("CONTRATO DE CREDIÁRIO – TERMO DE CONFISSÃO DE DÍVIDA"), f12n);
    l += 2;
    const char* clausulas[] = {
        "1 – RECONHEÇO E PAGAREI A DÍVIDA REPRESENTADA NESTE CONTRATO.",
        "2 – AUTORIZO NESTA DATA A CONFECÇÃO DAS LENTES CONFORME AVALIAÇÃO DO OCULISTA.",
        "3 – SE POR ALGUM MOTIVO NÃO PUDER RETIRAR OS ÓCULOS, RECONHEÇO E PAGAREI AS LENTE NO SEU VALOR FINAL.",
        "4 – O ATRASO POR MAIS DE 15 DIAS EM QUALQUER UMA DAS PARCELAS NEGOCIADAS OU DA DATA  PREVISTA  PARA  O RECEBIMENTO DO(S)",
        "PRODUTO(S) NEGOCIADO(S), IMPLICA NA INCLUSÃO DO NOME NO SPC - SERVIÇO DE PROTEÇÃO DE CRÉDITO  E  NO  NÃO  COMPARECIMENTO",
        "PARA ACORDO, COBRANÇAS JUDICIAIS.",
        "5 – ESTANDO DE PLENO ACORDO, ASSINO O PRESENTE CONTRATO E TERMO DE CONDIÇÃO DE DÍVIDA EM LIVRE  E  ESPONTÂNEA VONTADE, E ",
        "PARA QUE PRODUZA OS EFEITOS LEGAIS E JURÍDICOS, TENDO PLENO CONHECIMENTO DO DESCRITO ACIMA.",
        "6 - CASO HAJA MUDANÇA DE ENDEREÇO ESTOU CIENTE QUE DEVO INFORMAR EM A ATÉ 07 (SETE) DIAS."};
    // Nine entries, with l left on the last one and not past it, since the signature lines are
    // measured from there. Another clause would also lengthen the block of 27 lines tested above.
    for (int i = 0; i < 9; ++i) {
        if (i > 0) ++l;
        // The clauses contain accents and long dashes, so they are read as UTF-8.
        r.imprimir(l, 1, QString::fromUtf8(clausulas[i]), f15);
    }
    // The last clause line. The signatures hang from it at fixed distances, down to L + 15, in two
    // columns starting at 1 and 55.
    const int L = l;
    const QString assinatura(43, u'_');
    r.imprimir(L + 4, 1, assinatura, f15);
    r.imprimir(L + 5, 1, QStringLiteral("TESTEMUNHA 01"), f15n);
    r.imprimir(L + 8, 1, assinatura, f15);
    r.imprimir(L + 9, 1, QStringLiteral("TESTEMUNHA 02"), f15n);
    r.imprimir(L + 4, 55, assinatura, f15);
    r.imprimir(L + 5, 55, QStringLiteral("AVALISTA"), f15);
    r.imprimir(L + 8, 55, assinatura, f15);
    // The company signs here; its name and number are cut at the edge, as their length is not
    // known.
    campo(r, L + 9, 55, 96, d.empresa.razaosocial, f15);
    campo(r, L + 10, 55, 96, d.empresa.cnpj, f15);
    r.imprimir(L + 12, 55, assinatura, f15);
    campo(r, L + 13, 55, 96, QString::number(d.codcli) + QStringLiteral(" - ") + d.cliente, f15);
    campo(r, L + 14, 55, 96, QStringLiteral("CPF: ") + d.cpf, f15);
    campo(r, L + 15, 55, 96, QStringLiteral("RG.: ") + d.rg, f15);
    r.fechar();
}

// ---- the optical work order -------------------------------------------------

void imprimirOrdemOtica(TextReport& r, const DadosPedidoMatricial& d, const MomentoImpressao& m) {
    preparar(r, 66, 96, TamanhoFonte::S12cpp, QStringLiteral("Ordem de Serviço"));
    // No callback: the loop below draws every page complete, with frame, header and footer.
    r.OnNewPage = {};
    EscopoRelatorio escopo(r);
    if (!escopo.aberto()) return;
    // A degree not recorded prints as nothing, while a recorded zero is still printed, so the two
    // can be told apart.
    auto grau = [](const std::optional<double>& v) {
        return v ? formatarMascara(*v, QStringLiteral("0.00")) : QString();
    };
    // Blank just when both are missing; one missing value counts as 0. A sphere of -2 with an
    // addition of 1.5 gives -0.5.
    auto soma = [](const std::optional<double>& a, const std::optional<double>& b) -> std::optional<double> {
        if (!a && !b) return std::nullopt;
        return a.value_or(0) + b.value_or(0);
    };
    // Written without forced decimals: an axis of 90 prints as 90.
    auto eixo = [](const std::optional<double>& v) { return v ? QString::number(*v) : QString(); };
    // A name typed on the order is used if it has at least four characters after trimming;
    // otherwise the customer's registered name is.
    const QString nome = d.nomeNoPedido.trimmed().size() > 3 ? d.nomeNoPedido : d.cliente;
    // Twelve item lines fit the grid: the rest go on further pages, each with its header.
    const int porPagina = 12;
    // Rounds up: 12 items give 23 / 12 = 1 page and 13 give 24 / 12 = 2. The lower bound of 1
    // keeps the form for an order without items.
    const int paginas = std::max<int>(1, (d.itens.size() + porPagina - 1) / porPagina);
    Dinheiro bruto;
    // Summed before the pages are drawn because the footer of each page shows the total of the
    // whole order.
    for (const ItemMatricial& it : d.itens) bruto += it.vlliq;
    for (int pag = 0; pag < paginas; ++pag) {
        // The first page is already there once the report is open; asking for it here would leave
        // a blank sheet in front.
        if (pag > 0) r.novaPagina();
        // Top line, left column, bottom line and right column of each frame. The texts below are
        // placed on the lines and columns between these edges, so a moved frame needs its texts
        // moved too.
        static const std::array<int, 4> caixas[] = {{1, 1, 33, 96}, {1, 1, 3, 96}, {1, 29, 3, 96}, {1, 70, 3, 96}, {3, 1, 5, 96},
                                       {3, 57, 5, 96}, {3, 70, 5, 96}, {5, 1, 7, 96}, {5, 1, 20, 51}, {5, 11, 20, 51},
                                       {5, 41, 20, 51}, {5, 47, 20, 51}, {5, 51, 20, 60}, {5, 60, 20, 70}, {5, 70, 31, 96},
                                       {20, 29, 29, 58}, {29, 1, 31, 21}, {29, 21, 31, 41}, {29, 41, 31, 70}, {31, 1, 33, 96}};
        for (const auto& c : caixas) r.caixa(c[0], c[1], c[2], c[3]);
        campo(r, 2, 2, 28, QStringLiteral("PEDIDO..: ") + numero(d.numped, 6) + QStringLiteral(" - ") + data(d.dtpedido), f17n);
        campo(r, 2, 30, 69,
              cabecaTexto(QString::number(d.codcli) + QStringLiteral(" - ") + d.fantasia + QStringLiteral(" - ") + nome, 55), f17n);
        campo(r, 2, 71, 95, QStringLiteral("IMPRESSO POR: ") + m.login, f17);
        campo(r, 4, 2, 56,
              d.endereco + QStringLiteral(", ") + d.numero + QStringLiteral(" - ") + d.cidade + QStringLiteral(" - ") + d.uf, f17);
        campo(r, 4, 58, 69, QStringLiteral("CEP.: ") + d.cep, f17);
        campo(r, 4, 71, 95, QStringLiteral("OS.: ") + d.ComandaOtica, f17n);
        r.imprimir(6, 2, QStringLiteral("CÓDIGO"), f17);
        r.imprimir(6, 12, QStringLiteral("DESCRIÇÃO"), f17);
        r.imprimir(6, 43, QStringLiteral("QTDE."), f17);
        r.imprimir(6, 49, QStringLiteral("UN"), f17);
        r.imprimir(6, 53, QStringLiteral("P. UNIT."), f17);
        r.imprimir(6, 62, QStringLiteral("P. TOTAL"), f17);
        campo(r, 6, 71, 95, QStringLiteral("IMPRESSO EM: ") + formatarDataHora(m.agora), f17);
        int l = 8;
        // Takes this page's slice: with 13 items the second page covers index 12 alone.
        for (int i = pag * porPagina; i < std::min<int>(d.itens.size(), (pag + 1) * porPagina); ++i, ++l) {
            const ItemMatricial& it = d.itens.at(i);
            campo(r, l, 2, 10, QString::number(it.codprod), f17);
            campo(r, l, 12, 40, it.descricao, f17);
            r.imprimirFim(l, 46, quantidadeCurta(it.qt), f17);
            campo(r, l, 49, 50, it.und, f17);
            r.imprimirValor(l, 53, it.punit, kValor, f17);
            r.imprimirValor(l, 63, it.vlliq, kValor, f17);
        }
        r.imprimir(21, 2, QStringLiteral("OLHO DIREITO:"), f17n);
        r.imprimir(22, 7, QStringLiteral("ESF.:") + grau(d.Odesferico), f17);
        r.imprimir(22, 17, QStringLiteral("CIL.:") + grau(d.Odcilindrico), f17);
        r.imprimir(23, 2, QStringLiteral("LONGE.:"), f17);
        r.imprimir(23, 20, QStringLiteral("EIXO..:") + eixo(d.Odeixo), f17);
        r.imprimir(24, 2, QStringLiteral("ADIÇÃO:") + grau(d.Adicao), f17);
        r.imprimir(24, 20, QStringLiteral("DNP...:"), f17);
        // The near correction is worked out, not stored: sphere plus addition, followed by the
        // unchanged cylinder.
        r.imprimir(25, 2, QStringLiteral("PERTO.:") + grau(soma(d.Odesferico, d.Adicao)) + QStringLiteral("   ") + grau(d.Odcilindrico), f17);
        r.imprimir(21, 30, QStringLiteral("OLHO ESQUERDO:"), f17n);
        r.imprimir(22, 35, QStringLiteral("ESF.:") + grau(d.Oeesferico), f17);
        r.imprimir(22, 45, QStringLiteral("CIL.:") + grau(d.Oecilindrico), f17);
        r.imprimir(23, 30, QStringLiteral("LONGE.:"), f17);
        r.imprimir(23, 48, QStringLiteral("EIXO..:") + eixo(d.Oeeixo), f17);
        r.imprimir(24, 30, QStringLiteral("ADIÇÃO:") + grau(d.Adicao), f17);
        r.imprimir(24, 48, QStringLiteral("DNP...:"), f17);
        // The left eye uses its own sphere and cylinder but the same addition as the right.
        r.imprimir(25, 30, QStringLiteral("PERTO.:") + grau(soma(d.Oeesferico, d.Adicao)) + QStringLiteral("   ") + grau(d.Oecilindrico), f17);
        r.imprimir(21, 60, QStringLiteral("TIPO MONTAGEM:"), f17n);
        campo(r, 22, 60, 69, d.TpMontagem, f17n);
        campo(r, 8, 72, 95, QStringLiteral("P. ENTREGA:") + data(d.dtprevisao), f17);
        r.imprimir(10, 72, QStringLiteral("SEPARADO.......: __________________"), f17);
        r.imprimir(13, 72, QStringLiteral("CONFERIDO......: __________________"), f17);
        r.linhaHorizontal(16, 70, 96);
        r.imprimir(19, 72, QStringLiteral("CONFERENCIAL 01: __________________"), f17);
        r.imprimir(22, 72, QStringLiteral("CORTE..........: __________________"), f17);
        r.imprimir(25, 72, QStringLiteral("ENCAIXE........: __________________"), f17);
        r.imprimir(28, 72, QStringLiteral("CONFERENCIAL 02: __________________"), f17);
        r.imprimir(30, 2, QStringLiteral("VALOR BRUTO...: ") + bruto.formatar(kValor).trimmed(), f17n);
        // The sum of the lines' net values less the order's net, so it shows what was taken off
        // the order as a whole.
        r.imprimir(30, 22, QStringLiteral("VALOR DESCONTO: ") + (bruto - d.vlliquido).formatar(kValor).trimmed(), f17n);
        r.imprimir(30, 42, QStringLiteral("VALOR LIQUIDO.: ") + d.vlliquido.formatar(kValor).trimmed(), f17n);
        // One line inside the bottom frame; a longer note is cut at its edge.
        campo(r, 32, 2, 95, QStringLiteral("OBS.:") + d.obs2, f17);
    }
    r.fechar();
}

// ---- the service order --------------------------------------------------------

void imprimirOrdemServico(TextReport& r, const DadosPedidoMatricial& d, const MomentoImpressao&) {
    // Shares its name with the service order that takes the company's terms; the last parameter
    // decides which is called. This one prints no print time or user, so its third argument is
    // left unnamed.
    preparar(r, 66, 96, TamanhoFonte::S12cpp, QStringLiteral("Impressão de OS"));
    const EmpresaMatricial& e = d.empresa;
    // Ignores the page number: the full header, customer included, is repeated on each page, and
    // items start at 19 everywhere.
    auto cabecalho = [&](int) {
        r.imprimirCentro(1, 48, QStringLiteral("Ordem de Serviço"), f12n);
        centroAte(r, 3, 48, e.fantasia, f12n);
        r.imprimirCentro(4, 48, QStringLiteral("CNPJ: ") + e.cnpj, f12);
        r.imprimirCentro(5, 48, QStringLiteral("IE: ") + e.ie, f12);
        centroAte(r, 6, 48, e.endereco + QStringLiteral(", ") + e.numero + QStringLiteral(" - ") + e.bairro, f12);
        centroAte(r, 7, 48, e.cidade + QStringLiteral(" - ") + e.uf, f12);
        centroAte(r, 8, 48, e.telefone, f12);
        r.imprimir(9, 1, kTracos);
        r.imprimir(10, 1, QStringLiteral("Data: ") + data(d.dtfatura), f12);
        r.imprimir(11, 1, kTracos);
        r.imprimir(12, 1, QStringLiteral("Cliente :"), f12);
        campo(r, 12, 10, 68, d.cliente, f12n);
        r.imprimir(12, 69, QStringLiteral("Pedido  :"), f12);
        r.imprimirNumero(12, 84, d.numped, QStringLiteral("0000000000000"), f12n);
        r.imprimir(13, 1, QStringLiteral("Endereço:"), f12);
        campo(r, 13, 10, 68, d.endereco + QStringLiteral(", ") + d.numero + QStringLiteral(" - ") + d.bairro, f12n);
        r.imprimir(13, 69, QStringLiteral("Telefone:"), f12);
        campo(r, 13, 84, 96, d.tel1, f12n);
        r.imprimir(14, 1, QStringLiteral("Cidade  :"), f12);
        campo(r, 14, 10, 68, d.cidade + QStringLiteral(" - ") + d.uf + QStringLiteral(" - ") + d.cep, f12n);
        const QString cpf = d.cpf.trimmed();
        // The CPF has priority here and the CNPJ is the fallback, the reverse of usaCnpj in the
        // other headers.
        if (!cpf.isEmpty() && cpf != QStringLiteral(".")) {
            r.imprimir(14, 69, QStringLiteral("CPF     :"), f12);
            campo(r, 14, 79, 96, d.cpf, f12n);
        } else {
            r.imprimir(14, 69, QStringLiteral("CNPJ    :"), f12);
            campo(r, 14, 79, 96, d.cnpj, f12n);
        }
        r.imprimir(15, 1, QStringLiteral("P.Refer.:"), f12);
        campo(r, 15, 10, 68, d.PontoReferencia, f12n);
        // A direct sale leaves this place empty instead of printing "Venda Direta".
        if (d.codfunc != 0) {
            r.imprimir(15, 69, QStringLiteral("Vendedor:"), f12);
            campo(r, 15, 79, 96, d.vendedor, f12n);
        }
        faixaTitulos(r, 16,
                     {{1, "Item"}, {7, "Código"}, {15, "Descrição"}, {60, "UN"},
                      {65, "Qtde"}, {75, "Vl.Unit."}, {88, "Sub-Total"}},
                     {6, 14, 59, 63, 73, 85}, f12);
    };
    r.OnNewPage = cabecalho;
    EscopoRelatorio escopo(r);
    if (!escopo.aberto()) return;
    // Items from line 19; a page holds them down to line 63, then continues.
    const CorpoRelatorio corpo{19, 63, true, kTracos};
    int l = 19;
    int n = 1;
    Somas s;
    for (const ItemMatricial& it : d.itens) {
        r.imprimirNumero(l, 1, n++, QStringLiteral("000"), f12);
        r.imprimirNumero(l, 7, it.codprod, QStringLiteral("000000"), f12);
        campo(r, l, 15, 58, cabecaTexto(it.descricao, 40), f12);
        campo(r, l, 60, 62, it.und, f12);
        r.imprimirFim(l, 72, quantidadeCurta(it.qt), f12);
        r.imprimirValor(l, 75, it.punit, QStringLiteral("#,##0.00"), f12);
        r.imprimirValor(l, 88, it.qt.vezes(it.punit), kValor, f12);
        for (int c : {6, 14, 59, 63, 73, 85}) r.imprimir(l, c, QStringLiteral("|"), f12);
        // Quantity and gross feed the closing block; the order's stored totals are not used on
        // this form.
        s.somar(it);
        avancarLinha(r, l, corpo);
    }
    // The rest of the form takes 33 lines: it goes whole on the next page when
    // this one cannot hold it.
    if (l + 32 > 66) quebrarPagina(r, l, corpo);
    // The block is measured from here: the notice's 11 lines run from L + 22 to L + 32. Starting
    // at 34 it ends on the last line, 66; at 35 it has moved to the next page.
    const int L = l;
    r.imprimir(L, 1, kTracos);
    // Rounded to whole units first and then brought down from the amount's ten-thousandths: 12.6
    // becomes 13.0000, that is 130000, and prints as 13. A single digit gets a leading zero.
    r.imprimir(L + 1, 1, QStringLiteral("Qtde: ") + zerosEsquerda(s.qt.arredondar(0).unidades() / 10000, 2), f12);
    r.imprimir(L + 1, 70, QStringLiteral("Total :"), f12);
    r.imprimirValor(L + 1, 88, s.bruto, kValor, f12n);
    r.imprimir(L + 2, 1, kTracos);
    r.imprimirCentro(L + 3, 48, QStringLiteral("* * * VÁLIDO SOMENTE COMO ORÇAMENTO * * *"), f12n);
    r.imprimir(L + 4, 1, kTracos);
    r.imprimir(L + 5, 1, QStringLiteral("As informações acima, foram por mim fornecidas,  por  livre  e  expotânea vontade assumindo toda "), f12);
    r.imprimir(L + 6, 1, QStringLiteral("responsabilidade pela veracidade e exatidão."), f12);
    r.imprimirFim(L + 7, 96, QString(50, u'_'), f12);
    r.imprimirFim(L + 8, 96, cabecaTexto(d.cliente, 60), f12n);
    r.imprimir(L + 10, 1, QStringLiteral("Referenciadas nas respectivas parcelas datadas abaixo:"), f12);
    // Listed by printed row, but the numbers run down the columns: entry to 05, then 06 to 10.
    const char* vagas[5][4] = {{"Ent", "06|", "11|", "16|"},
                               {"02|", "07|", "12|", "17|"},
                               {"03|", "08|", "13|", "18|"},
                               {"04|", "09|", "14|", "19|"},
                               {"05|", "10|", "15|", "20|"}};
    const int colunas[4] = {1, 25, 50, 75};
    // Five rows on L + 11 to L + 15, right above the receipt sentence on L + 16.
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 4; ++j) r.imprimir(L + 11 + i, colunas[j], QString::fromLatin1(vagas[i][j]), f12);
    r.imprimir(L + 16, 1,
               QStringLiteral("REFERENTE À ORDEM DE SERVIÇO CONTIDA NESSE PEDIDO DE Nº") + numero(d.numped, 10) +
                   QStringLiteral(" PELO QUE FIRMAMOS  O  PRESENTE"),
               f12);
    r.imprimir(L + 17, 1, QStringLiteral("RECIBO PARA TODOS OS FINS."), f12);
    r.imprimirFim(L + 19, 96, QString(34, u'_'), f12);
    // Stops at 61, since the 34 underscores that end at 96 begin at 63.
    campo(r, L + 19, 1, 61, e.cidade + QStringLiteral(", ____ de _____________________ de ______"), f12);
    r.imprimirFim(L + 20, 96, QStringLiteral("TÉCNICO RESPONSÁVEL       "), f12n);
    // The product named in the notice comes from the configuration, so just one line of the text
    // varies in length.
    const QString produto = Configuracao::texto(QStringLiteral("ProdutoTratamentoAgua"));
    const QStringList aviso{
        QStringLiteral("OBS.: CONFIRA A MERCADORIA NO ATO DA ENTREGA. Garantia renovada de  05  mêses  após instalação e"),
        QStringLiteral("confirmação de todos os pagamentos. A portaria 36GM de 19/10/1990 e portaria 1.469 de 29/12/2000"),
        QStringLiteral("do Ministério da Saúde, exige a presença de no mínino 0,2mg/L de cloro residual livre, em  águas"),
        QStringLiteral("distribuídas à população como potável. Portanto, esse residual deve estar  presente  em  toda  a"),
        QStringLiteral("rede (cisternas, caixas e linhas). A remoção do cloro por carvão  ativado,  somente  deverá  ser"),
        QStringLiteral("próximo ao ponto final da água distrbuída pela Cia. fornecedora deverá ser feita adição local  e"),
        QStringLiteral("controlada de cloro nas linhas, caixas e cisternas, para eliminar os efeitos possíveis fortes de"),
        QStringLiteral("contaminação de intensividades variáveis (esgoto direto através de  falhas  no  revestimento  de"),
        QStringLiteral("cisternas e nas tubulações enterradas, água de poço contaminada, urina e fezes de  ratos,  aves,"),
        QStringLiteral("baratas, etc). Consumo mensal de energia do ") + produto + QStringLiteral(" (1h/dia): 0,45 kWh, apenas"),
        QStringLiteral("12 centavos por mês.")};
    // Printed through campo because the line with the product name may outgrow the 96 columns.
    // Adding a line here also means raising the 32 in the page test above.
    for (int i = 0; i < aviso.size(); ++i) campo(r, L + 22 + i, 1, 96, aviso.at(i), f12);
    r.fechar();
}

// ---- the print shop's service order -------------------------------------------

void imprimirOSGrafica(TextReport& r, const DadosPedidoMatricial& d, const MomentoImpressao& m) {
    preparar(r, 44, 96, TamanhoFonte::S12cpp, QStringLiteral("Orçamento OS"), LinhasPorPolegada::Oito);
    // Same header as the order form in its other variant; both leave the items starting at 16.
    r.OnNewPage = [&](int pagina) { cabecalhoPedido(r, d, m, pagina, Gemeo::OSGrafica); };
    EscopoRelatorio escopo(r);
    if (!escopo.aberto()) return;
    // Items may use the lines down to the footer rule at 39; with a declaration of debt the part
    // from 34 is needed for it.
    const CorpoRelatorio corpo{16, 39, true, kTracos};
    int l = 16;
    int n = 1;
    Somas s;
    for (const ItemMatricial& it : d.itens) {
        // The unit is compared trimmed and in upper case, so " m2" counts as well.
        const bool m2 = it.und.trimmed().toUpper() == QStringLiteral("M2");
        // An item sold by area takes four lines: rule, item, measures and rule. Two of them fill
        // 16 to 23, where ordinary items would take two lines.
        if (m2) {
            r.imprimir(l, 1, kTracos);
            avancarLinha(r, l, corpo);
        }
        linhaItemPedido(r, l, n++, it);
        // The two rules and the measures line do not touch the sums or the running number; an item
        // counts once.
        s.somar(it);
        avancarLinha(r, l, corpo);
        if (m2) {
            campo(r, l, 1, 27, QStringLiteral("DIMENSÃO: ") + it.dimensao, f20n);
            campo(r, l, 28, 65, QStringLiteral("COMPL.: ") + it.DescCompl, f20n);
            // The area is width times height: 2 by 1.5 shows 3. It is shown for information and
            // does not enter the row value.
            campo(r, l, 66, 76, QStringLiteral("AREA: ") + quantidadeCurta(it.largura.vezes(it.altura)), f20n);
            campo(r, l, 77, 86, QStringLiteral("LARGURA: ") + quantidadeCurta(it.largura), f20n);
            campo(r, l, 87, 96, QStringLiteral("ALTURA: ") + quantidadeCurta(it.altura), f20n);
            avancarLinha(r, l, corpo);
            r.imprimir(l, 1, kTracos);
            avancarLinha(r, l, corpo);
        }
    }
    if (empresaComConfissaoDeDivida(d.empresa.cnpj)) {
        // The declaration needs lines 34 to 38 free of items.
        if (l > 34) quebrarPagina(r, l, corpo);
        // Rule on 34, text on 35 to 38, and the footer's own rule on 39 closes the block.
        r.imprimir(34, 1, kTracos);
        declaracaoDivida(r, d, 35);
    }
    // The footer takes 39 to 44, the last line of this page; the note's two lines share 40 and 41
    // with the totals.
    r.imprimir(39, 1, kTracos);
    r.imprimir(40, 1, QStringLiteral("Obs.: ") + pedaco(d.obs2, 1, 100), f20n);
    r.imprimir(41, 1, pedaco(d.obs2, 101, 100), f20n);
    // Ends at 69 because the net total's neighbour, the discount, starts at column 70 of this
    // line.
    campo(r, 42, 1, 69,
          QStringLiteral("Comprador:_________________________________  Qtde: ") + quantidadeCurta(s.qt) +
              QStringLiteral(" Peso: ") + quantidadeCurta(s.peso),
          f12n);
    totaisFormulario(r, LinhasTotais{70, 88, 40, 41, 42, 43}, s.bruto, d.vlliquidoLista, d.vldesconto);
    r.imprimir(44, 1, kTracos);
    r.fechar();
}

// ---- the romaneio ----------------------------------------------------------------

void imprimirRomaneio(TextReport& r, const DadosPedidoMatricial& d, const MomentoImpressao& m) {
    preparar(r, 66, 96, TamanhoFonte::S12cpp, QStringLiteral("Romaneio"));
    r.OnNewPage = [&](int pagina) {
        auto esquerda = [&](int linha, const QString& texto, const Fonte& f) {
            r.imprimirAte(linha, 1, proximaColunaOcupada(r, linha, 1) - 1, texto, f);
        };
        // This heading depends on the order type alone: O gives ORÇAMENTO and the rest ROMANEIO.
        // The company lists are not consulted.
        r.imprimirCentro(1, 48, d.tipopedido == QStringLiteral("O") ? QStringLiteral("ORÇAMENTO") : QStringLiteral("ROMANEIO"), f12n);
        r.imprimirFim(5, 96, QStringLiteral("   Impresso por: ") + m.login, f20);
        r.imprimirFim(6, 96, QStringLiteral("   Impresso em: ") + formatarDataHora(m.agora), f20);
        r.imprimirFim(7, 96, QStringLiteral("   Página: %1 de &page&").arg(pagina), f20);
        if (d.codfunc == 0) r.imprimirCentro(6, 48, QStringLiteral("Venda Direta"), f12n);
        campo(r, 8, 1, 96,
              QStringLiteral("Pedido: ") + numero(d.numped, 10) + QStringLiteral("   Prev. Entrega: ") + data(d.dtprevisao) +
                  QStringLiteral("   Tp. Frete: ") + d.ModFrete,
              f12);
        esquerda(5, QStringLiteral("Dt.Pedido: ") + data(d.dtpedido), f12n);
        if (d.tabelaPrecos && !d.tabelaPrecos->isEmpty()) esquerda(1, QStringLiteral("Tipo.........: ") + *d.tabelaPrecos, f15n);
        // Both payment lines are optional here, and order type B gets no wording of its own.
        if (d.formaPagamento) esquerda(3, QStringLiteral("Forma Pgto...: ") + *d.formaPagamento, f15n);
        if (d.meioPagamento) esquerda(2, QStringLiteral("Cond. Pgto...: ") + *d.meioPagamento, f15n);
        if (d.codfunc != 0) esquerda(7, QStringLiteral("Vendedor(a): ") + d.vendedor, f12n);
        r.imprimir(9, 1, kTracos);
        const QString nome = numero(d.codcli, 3) + QStringLiteral(" - ") + d.cliente;
        campo(r, 10, 1, 54, QStringLiteral("Raz.Soc.:") + nome, f12);
        if (usaCnpj(d.cnpj))
            campo(r, 10, 55, 96, QStringLiteral("CNPJ....:") + d.cnpj, f12);
        else
            campo(r, 10, 55, 96, QStringLiteral("CPF.....:") + d.cpf, f12);
        campo(r, 11, 1, 54, QStringLiteral("Fatansia:") + d.fantasia, f12);
        campo(r, 11, 55, 96, QStringLiteral("Fone....:") + d.tel1, f12);
        campo(r, 12, 1, 54, QStringLiteral("Endereço:") + d.endereco + QStringLiteral(", ") + d.numero, f12);
        campo(r, 12, 55, 96, QStringLiteral("Cidade..:") + d.cidade + QStringLiteral(" - ") + d.uf, f12);
        campo(r, 13, 1, 54, QStringLiteral("Bairro..:") + d.bairro, f12);
        campo(r, 13, 55, 96, QStringLiteral("Cep.....:") + d.cep, f12);
        if (!d.ie.trimmed().isEmpty()) campo(r, 14, 1, 96, QStringLiteral("Insc.Est:") + d.ie, f12);
        faixaTitulos(r, 15,
                     {{1, "Item"}, {7, "Código"}, {15, "Referencia"}, {25, "Descrição"},
                      {60, "UN"}, {65, "Qtde"}, {75, "Vl.Unit."}, {88, "Sub-Total"}},
                     {6, 14, 24, 59, 63, 73, 85}, f17);
    };
    EscopoRelatorio escopo(r);
    if (!escopo.aberto()) return;
    const CorpoRelatorio corpo{18, 56, true, kTracos};
    int l = 18;
    int n = 1;
    Somas s;
    for (const ItemMatricial& it : d.itens) {
        // Items on promotion have their whole row in bold; the bars between the columns stay in
        // the default font.
        const Fonte f = it.promocao == QStringLiteral("S") ? f17n : f17;
        r.imprimirNumero(l, 1, n++, QStringLiteral("000"), f);
        r.imprimirNumero(l, 7, it.codprod, QStringLiteral("000000"), f);
        campo(r, l, 15, 23, it.referencia, f);
        campo(r, l, 25, 58, cabecaTexto(it.descricao, 40), f);
        campo(r, l, 60, 62, it.und, f);
        r.imprimirFim(l, 72, quantidadeCurta(it.qt), f);
        r.imprimirValor(l, 75, it.punit, kUnitario, f);
        r.imprimirValor(l, 88, it.qt.vezes(it.punit), kValor, f);
        for (int c : {6, 14, 24, 59, 63, 73, 85}) r.imprimir(l, c, QStringLiteral("|"));
        // The sums are printed twice below, once in each half of the footer.
        s.somar(it);
        avancarLinha(r, l, corpo);
    }
    const Dinheiro liquido = d.vlliquidoLista;
    // Derived from the two amounts printed beside it, so gross less discount gives the net shown.
    const Dinheiro desconto = s.bruto - liquido;
    // Takes the three line numbers because the same totals are printed twice. All three lines
    // appear whatever the signs, without the tests of totaisFormulario.
    auto totais = [&](int lb, int ld, int ll) {
        r.imprimir(lb, 70, QStringLiteral("Total Bruto:"));
        r.imprimirValor(lb, 88, s.bruto, kValor, f12n);
        r.imprimir(ld, 70, QStringLiteral("Total Desconto:"));
        r.imprimirValor(ld, 88, desconto, kValor, f12n);
        r.imprimir(ll, 70, QStringLiteral("Total Líquido:"));
        r.imprimirValor(ll, 88, liquido, kValor, f12n);
    };
    // The page has 66 lines and the items end before 56, leaving room for two blocks: the order's
    // own footer on 57 to 59 and a receipt slip on 61 to 64.
    r.imprimir(56, 1, kTracos);
    r.imprimir(57, 1, QStringLiteral("Obs.: ") + pedaco(d.obs2, 1, 100), f20n);
    r.imprimir(58, 1, pedaco(d.obs2, 101, 100), f20n);
    r.imprimir(59, 1, QStringLiteral("Qtde: ") + quantidadeCurta(s.qt), f12n);
    totais(57, 58, 59);
    r.imprimir(60, 1, kTracos);
    // Start of the slip: it names the order and the customer again and leaves the date of receipt
    // to be filled in by hand. A long name is cut at 96.
    campo(r, 61, 1, 96,
          QStringLiteral("Pedido: ") + numero(d.numped, 5) + QStringLiteral(" - Data de Recebimento: ____/____/_____") +
              QStringLiteral(" - Cliente: ") + d.cliente,
          f12n);
    // The slip repeats note, quantity and totals from the values already worked out, so both
    // halves agree.
    r.imprimir(62, 1, QStringLiteral("Obs.: ") + pedaco(d.obs2, 1, 100), f20n);
    r.imprimir(63, 1, pedaco(d.obs2, 101, 100), f20n);
    // Cut at 69 to leave the net total of this line, from column 70, readable.
    campo(r, 64, 1, 69, QStringLiteral("Comprador:_________________________________      Qtde: ") + quantidadeCurta(s.qt), f12n);
    totais(62, 63, 64);
    r.imprimir(65, 1, kTracos);
    r.fechar();
}

} // namespace telvara::vendas
