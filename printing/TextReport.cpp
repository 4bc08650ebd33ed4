/*
 * Builds a text report in memory as a list of pages and hands the finished report to a
 * destination. abrir() copies the grid settings and starts page 1; the printing methods check a
 * position, turn the alignment into a start column and append to the last page. fechar() and
 * abandonar() both end in concluir(), which fills in the page count and frees the program-wide
 * slot for the next report. Calls out of order or outside the page are recorded and shown as
 * messages, so the printout goes on.
 */
#include "printing/TextReport.h"
#include "core/Auxiliares.h"

#include "core/Formatos.h"
#include "core/Mensagens.h"
#include "printing/SaidaRelatorio.h"

#include <algorithm>

namespace telvara {

namespace {

// Not owned. abrir() sets it and concluir() clears it; the destructor concludes a report still
// open, so the pointer does not outlive its object.
TextReport* abertoAgora = nullptr;
DestinoRelatorio destinoAtual;

const QString marcadorPagina = QStringLiteral("&page&");

} // namespace

int cpiVezes10(TamanhoFonte t) {
    switch (t) {
    case TamanhoFonte::S05cpp: return 50;
    case TamanhoFonte::S10cpp: return 100;
    case TamanhoFonte::S12cpp: return 120;
    case TamanhoFonte::S15cpp: return 150;
    case TamanhoFonte::S17cpp: return 171;
    case TamanhoFonte::S20cpp: return 200;
    }
    // Reached only by a value outside the enum. It must not be zero, because the placement code
    // divides by the result.
    return 120;
}

// ---- placement ----------------------------------------------------------

double TextReport::largura(int comprimento, TamanhoFonte tamanho, TamanhoFonte padrao) {
    // Expanded text takes two whole columns a character under any default pitch; the general
    // formula would give 2.4 with a 12 cpi default (120 / 50).
    if (tamanho == TamanhoFonte::S05cpp) return 2.0 * comprimento;
    return double(comprimento) * cpiVezes10(padrao) / cpiVezes10(tamanho);
}

// Rounds down so that the text stays inside the field: 10 columns at 17 cpi over a 12 cpi default
// give 10 x 171 / 120 = 14 characters, 9.8 columns wide, while 15 would need 10.5.
int TextReport::caracteresQueCabem(int colunas, TamanhoFonte tamanho, TamanhoFonte padrao) {
    if (colunas <= 0) return 0;
    if (tamanho == TamanhoFonte::S05cpp) return colunas / 2;
    // n x padrao / tamanho <= colunas, in whole numbers.
    return int(qint64(colunas) * cpiVezes10(tamanho) / cpiVezes10(padrao));
}

// Example with 10 characters at 17 cpi, a 12 cpi default and column 50: num / den is 1200 / 171,
// just over 7, so Fim starts at 43 and Centro at 50 - 3 = 47.
int TextReport::colunaInicial(Alinhamento a, int coluna, int comprimento, TamanhoFonte tamanho,
                              TamanhoFonte padrao) {
    // The width as the fraction num/den of grid columns, so that floor() is exact.
    qint64 num, den;
    if (tamanho == TamanhoFonte::S05cpp) {
        num = 2LL * comprimento;
        den = 1;
    } else {
        num = qint64(comprimento) * cpiVezes10(padrao);
        den = cpiVezes10(tamanho);
    }
    int inicio = coluna;
    if (a == Alinhamento::Fim) {
        // A single narrow character would floor to zero columns and start on the anchor itself. At
        // 20 cpi over 12, rounding gives (240 + 200) / 400 = 1 column instead.
        if (comprimento == 1)
            inicio = coluna - int((2 * num + den) / (2 * den)); // nearest whole column
        else
            inicio = coluna - int(num / den);
    } else if (a == Alinhamento::Centro) {
        inicio = coluna - int(num / (2 * den));
    }
    return std::max(1, inicio);
}

// ---- the page model -----------------------------------------------------

QVector<TextoPagina> PaginaRelatorio::textosDaLinha(int linha) const {
    QVector<TextoPagina> r;
    for (const auto& t : textos)
        if (t.linha == linha) r.push_back(t);
    std::stable_sort(r.begin(), r.end(),
                     [](const TextoPagina& a, const TextoPagina& b) { return a.coluna < b.coluna; });
    return r;
}

QString PaginaRelatorio::linhaTexto(int linha) const {
    QString r;
    for (const auto& t : textos) {
        if (t.linha != linha) continue;
        // colocar() stores no start below 1, so pos is never negative. "ABC" at column 5 gives pos
        // 4 and fim 7: the line is padded to 7 characters, then three are overwritten without
        // shifting the rest.
        const int pos = t.coluna - 1;
        const int fim = pos + int(t.texto.size());
        if (r.size() < fim) r.append(QString(fim - r.size(), u' '));
        r.replace(pos, t.texto.size(), t.texto);
    }
    while (r.endsWith(u' ')) r.chop(1);
    return r;
}

// ---- the report ---------------------------------------------------------

TextReport::TextReport() = default;

TextReport::~TextReport() {
    if (aberto_) abandonar();
}

TextReport* TextReport::relatorioAberto() { return abertoAgora; }

void TextReport::definirDestino(DestinoRelatorio destino) { destinoAtual = std::move(destino); }

void TextReport::rejeitar(const QString& texto) {
    rejeicoes_ << texto;
    mensagens().mostrar(QStringLiteral("Relatório"), texto, Icone::Aviso);
}

// Both checks come before any change, so a refused call keeps the pages of an earlier run. A
// report that is already open itself is refused too.
bool TextReport::abrir() {
    if (abertoAgora) {
        rejeitar(QStringLiteral("Já existe um relatório aberto (\"%1\"). Feche-o antes de abrir outro.")
                     .arg(abertoAgora->TitulodoRelatorio));
        return false;
    }
    if (TamanhoQteColunas < 1 || TamanhoQteLinhas < 1) {
        rejeitar(QStringLiteral("O relatório precisa de ao menos uma linha e uma coluna por página."));
        return false;
    }
    abertoAgora = this;
    aberto_ = true;
    concluido_ = false;
    paginas_.clear();
    // Placing works from this copy, so a column count or default pitch changed after opening waits
    // for the next abrir().
    grade_.colunas = TamanhoQteColunas;
    grade_.tamanhoPadrao = FonteTamanhoPadrao;
    grade_.orientacao = Orientacao;
    grade_.margemEsquerdaMm = MargemEsquerda;
    grade_.margemDireitaMm = MargemDireita;
    grade_.margemSuperiorMm = MargemSuperior;
    grade_.margemInferiorMm = MargemInferior;
    iniciarPagina();
    return true;
}

void TextReport::iniciarPagina() {
    PaginaRelatorio p;
    // Pages of a report are alike: room for as many texts as the last one had.
    if (!paginas_.isEmpty()) p.textos.reserve(paginas_.last().textos.size());
    p.numero = paginas_.size() + 1;
    p.qtdeLinhas = TamanhoQteLinhas;
    p.lpp = TamanhoQteLPP;
    if (paginas_.size() == paginas_.capacity()) paginas_.reserve(paginas_.size() * 2 + 8);
    paginas_.push_back(std::move(p));
    // The page must be in the list first, because whatever the header places goes to the last
    // page.
    if (OnNewPage) OnNewPage(paginas_.size());
}

void TextReport::encerrarPagina() {
    // A page length changed while printing holds for the page being ended.
    pagina().qtdeLinhas = std::max(1, TamanhoQteLinhas);
    pagina().lpp = TamanhoQteLPP;
}

// Records the reason before returning false, so callers simply return. Lines may go up to 999
// whatever the page length, which can still change until the page ends. Only the given column is
// checked: a long text may run past the right edge.
bool TextReport::dentroDaPagina(int linha, int coluna, const QString& oqueBase, const QString* texto) {
    // The description is built only for a rejection: placing is the hot path.
    auto oque = [&] { return texto ? QStringLiteral("%1 \"%2\"").arg(oqueBase, *texto) : oqueBase; };
    if (!aberto_) {
        rejeitar(QStringLiteral("Nenhum relatório aberto: %1 não foi impresso.").arg(oque()));
        return false;
    }
    if (linha <= 0 || linha >= 1000 || coluna <= 0 || coluna > grade_.colunas) {
        // The description goes in last: arg() fills the lowest marker in the whole string, so a
        // "%2" inside a printed text would otherwise take one of the numbers.
        rejeitar(QStringLiteral("Posição fora da página (linha %1, coluna %2; a página tem %3 colunas): "
                                "%4 não foi impresso.")
                     .arg(linha)
                     .arg(coluna)
                     .arg(grade_.colunas)
                     .arg(oque()));
        return false;
    }
    return true;
}

void TextReport::colocar(Alinhamento a, int linha, int coluna, const QString& texto, const Fonte& fonte) {
    if (!dentroDaPagina(linha, coluna, QStringLiteral("o texto"), &texto)) return;
    TextoPagina t;
    t.linha = linha;
    // Accents are handled before the length is measured below, so the alignment is computed from
    // the characters actually stored.
    t.texto = Acentuacao == TipoAcentuacao::SemAcento ? SemAcentos(texto) : texto;
    t.tamanho = fonte.tamanho.value_or(grade_.tamanhoPadrao);
    t.estilos = fonte.estilos;
    t.coluna = colunaInicial(a, coluna, t.texto.size(), t.tamanho, grade_.tamanhoPadrao);
    pagina().textos.push_back(std::move(t));
}

void TextReport::imprimir(int linha, int coluna, const QString& texto, const Fonte& fonte) {
    colocar(Alinhamento::Inicio, linha, coluna, texto, fonte);
}

void TextReport::imprimirFim(int linha, int coluna, const QString& texto, const Fonte& fonte) {
    colocar(Alinhamento::Fim, linha, coluna, texto, fonte);
}

void TextReport::imprimirCentro(int linha, int coluna, const QString& texto, const Fonte& fonte) {
    colocar(Alinhamento::Centro, linha, coluna, texto, fonte);
}

// Columns 10 to 29 are 20 columns and hold 28 characters at 17 cpi over a 12 cpi default. If
// ultimaColuna lies before coluna, an empty text is placed, which proximaColunaOcupada() still
// counts.
void TextReport::imprimirAte(int linha, int coluna, int ultimaColuna, const QString& texto, const Fonte& fonte) {
    const TamanhoFonte padrao = aberto_ ? grade_.tamanhoPadrao : FonteTamanhoPadrao;
    const int cabem = caracteresQueCabem(ultimaColuna - coluna + 1, fonte.tamanho.value_or(padrao), padrao);
    colocar(Alinhamento::Inicio, linha, coluna, texto.left(cabem), fonte);
}

void TextReport::imprimirValor(int linha, int coluna, Dinheiro valor, const QString& mascara,
                               const Fonte& fonte) {
    const QString texto = formatarMascaraFixo(valor.unidades(), Dinheiro::Casas, mascara);
    // rightJustified() pads but does not cut: a value longer than its mask keeps its characters
    // and runs on to the right.
    colocar(Alinhamento::Inicio, linha, coluna, texto.rightJustified(larguraMascara(mascara), u' '), fonte);
}

void TextReport::imprimirNumero(int linha, int coluna, qint64 numero, const QString& mascara,
                                const Fonte& fonte) {
    const QString texto = formatarMascaraFixo(numero, 0, mascara);
    colocar(Alinhamento::Inicio, linha, coluna, texto.rightJustified(larguraMascara(mascara), u' '), fonte);
}

void TextReport::imprimirFigura(int linha, int coluna, double alturaMm, double larguraMm,
                                const QImage& figura) {
    if (!dentroDaPagina(linha, coluna, QStringLiteral("a figura"))) return;
    if (figura.isNull()) {
        rejeitar(QStringLiteral("Figura vazia ou em formato não reconhecido: não foi impressa."));
        return;
    }
    if (alturaMm < 0 || larguraMm < 0) {
        rejeitar(QStringLiteral("Tamanho de figura negativo: não foi impressa."));
        return;
    }
    pagina().figuras.push_back(FiguraPagina{linha, coluna, alturaMm, larguraMm, figura});
}

void TextReport::caixa(int linhaInicial, int colunaInicial, int linhaFinal, int colunaFinal, bool espessa) {
    if (!dentroDaPagina(linhaInicial, colunaInicial, QStringLiteral("a caixa"))) return;
    if (!dentroDaPagina(linhaFinal, colunaFinal, QStringLiteral("a caixa"))) return;
    if (linhaFinal < linhaInicial || colunaFinal < colunaInicial) {
        rejeitar(QStringLiteral("Caixa com o fim antes do início (linhas %1 a %2, colunas %3 a %4): "
                                "não foi impressa.")
                     .arg(linhaInicial)
                     .arg(linhaFinal)
                     .arg(colunaInicial)
                     .arg(colunaFinal));
        return;
    }
    pagina().caixas.push_back(CaixaPagina{linhaInicial, colunaInicial, linhaFinal, colunaFinal, espessa});
}

void TextReport::linhaHorizontal(int linha, int colunaInicial, int colunaFinal) {
    if (!dentroDaPagina(linha, colunaInicial, QStringLiteral("a linha horizontal"))) return;
    if (!dentroDaPagina(linha, colunaFinal, QStringLiteral("a linha horizontal"))) return;
    if (colunaFinal < colunaInicial) std::swap(colunaInicial, colunaFinal);
    pagina().regras.push_back(RegraPagina{linha, colunaInicial, colunaFinal});
}

void TextReport::novaPagina() {
    if (!aberto_) {
        rejeitar(QStringLiteral("Nenhum relatório aberto: a nova página não foi criada."));
        return;
    }
    // The old page is ended first, because pagina() means the new one once iniciarPagina() has
    // run.
    encerrarPagina();
    iniciarPagina();
}

// Needs an open report, as encerrarPagina() works on the last page. The count is known only now,
// so the marker is replaced in the stored text while the start column stays: in the default pitch
// "&page&" ending at column 90 starts at 84, and so does its number.
void TextReport::concluir() {
    encerrarPagina();
    const QString total = formatarMascaraFixo(paginas_.size(), 0, QStringLiteral("#,##0"));
    for (auto& p : paginas_)
        for (auto& t : p.textos)
            if (t.texto.contains(u'&') && t.texto.contains(marcadorPagina, Qt::CaseInsensitive))
                t.texto.replace(marcadorPagina, total, Qt::CaseInsensitive);
    aberto_ = false;
    concluido_ = true;
    if (abertoAgora == this) abertoAgora = nullptr;
}

void TextReport::fechar() {
    if (!aberto_) {
        rejeitar(QStringLiteral("Nenhum relatório aberto para fechar."));
        return;
    }
    // Comes before the destination, which then sees the final page count, can call exportarPdf()
    // and may let another report open.
    concluir();
    if (destinoAtual)
        destinoAtual(*this);
    else
        saida::destinoPadrao(*this);
}

void TextReport::abandonar() {
    if (!aberto_) return;
    concluir();
}

bool TextReport::exportarPdf(const QString& arquivo) {
    if (!concluido_) {
        rejeitar(QStringLiteral("O relatório só pode ser exportado depois de fechado."));
        return false;
    }
    QString erro;
    if (!saida::gravarPdf(*this, arquivo, &erro)) {
        mensagens().mostrar(QStringLiteral("Relatório"), erro, Icone::Erro);
        return false;
    }
    return true;
}

// Considers texts only, not figures or boxes. With 96 columns and nothing to the right it returns
// 97, so the result minus 1 is the last free column either way.
int proximaColunaOcupada(const TextReport& r, int linha, int coluna) {
    int proxima = r.grade().colunas + 1;
    if (r.paginas().isEmpty()) return proxima;
    for (const TextoPagina& t : r.paginas().last().textos)
        if (t.linha == linha && t.coluna > coluna) proxima = std::min(proxima, t.coluna);
    return proxima;
}

// ---- body lines ---------------------------------------------------------

void quebrarPagina(TextReport& r, int& LinhaImpressao, const CorpoRelatorio& corpo) {
    if (corpo.blocoContinua) {
        r.imprimir(LinhaImpressao, 1, corpo.separador);
        r.imprimir(LinhaImpressao + 1, 1, QStringLiteral("Continua...."));
        r.imprimir(LinhaImpressao + 2, 1, corpo.separador);
    }
    // Reset before novaPagina() runs the page header; a handler that moves the same counter would
    // otherwise have its value overwritten.
    LinhaImpressao = corpo.primeiraLinha;
    r.novaPagina();
}

void avancarLinha(TextReport& r, int& LinhaImpressao, const CorpoRelatorio& corpo) {
    ++LinhaImpressao;
    if (LinhaImpressao > corpo.ultimaLinha) quebrarPagina(r, LinhaImpressao, corpo);
}

} // namespace telvara
