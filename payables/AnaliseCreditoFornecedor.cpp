#include "payables/AnaliseCreditoFornecedor.h"

#include "core/Auxiliares.h"
#include "core/BancoDados.h"
#include "core/Formatos.h"
#include "printing/TextReport.h"

#include <algorithm>

namespace telvara::pagar {

LancamentosFornecedor lerLancamentosFornecedor(int codfornec, const QDate& hoje) {
    LancamentosFornecedor l;
    l.codfornec = codfornec;
    Consulta f(QStringLiteral("SELECT fornecedor, cgc, cpf FROM cadfornec WHERE codfornec = ?"));
    f.bind(codfornec).exigir();
    if (f.proximo()) {
        l.nome = f.valor(0).toString();
        const QString cnpj = f.valor(1).toString().trimmed();
        const bool temCnpj = std::any_of(cnpj.begin(), cnpj.end(), [](QChar c) { return c.isDigit() && c != u'0'; });
        l.documento = temCnpj ? cnpj : f.valor(2).toString().trimmed();
    }
    Consulta q(QStringLiteral("SELECT p.coddebito, p.dtvencimento, p.dtlancamento, p.dtpagamento, p.valor, g.descricao,"
                              " p.historico FROM contaspagar p JOIN cadcontagerencial g ON g.codconta = p.codconta"
                              " WHERE p.codfornec = ? ORDER BY p.dtvencimento, p.coddebito"));
    q.bind(codfornec).exigir();
    bool algum = false;
    while (q.proximo()) {
        TituloFornecedor t;
        t.coddebito = q.valor(0).toLongLong();
        t.vencimento = q.valor(1).toDate();
        t.lancamento = q.valor(2).toDate();
        t.pagamento = q.valor(3).toDate();
        t.valor = Dinheiro::deBanco(q.valor(4));
        t.conta = q.valor(5).toString();
        t.historico = q.valor(6).toString();
        const bool aberto = q.valor(3).isNull();
        t.atraso = t.vencimento.isValid() ? int(t.vencimento.daysTo(aberto ? hoje : t.pagamento)) : 0;
        FigurasFornecedor& g = l.figuras;
        g.compras += t.valor;
        if (aberto) {
            g.aberto += t.valor;
            if (t.vencimento.isValid() && t.vencimento < hoje) {
                g.atraso += t.valor;
                ++g.qtAtrasados;
            }
            l.abertos << t;
        } else {
            g.quitado += t.valor;
            l.quitados << t;
        }
        g.maximoAtraso = algum ? std::max(g.maximoAtraso, t.atraso) : t.atraso;
        algum = true;
    }
    return l;
}

namespace {

constexpr int kLinhas = 66;
constexpr int kColunas = 96;
constexpr int kPrimeiraLinha = 8;

QString dias(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Writes the printout line by line, breaking pages before a block that does
// not fit and repeating what each page carries.
class Analise {
public:
    Analise(TextReport& r, const LancamentosFornecedor& l) : r_(r), l_(l) { cabecalhoPagina(); }

    void secao(const QString& titulo, const QString& segundaData, const QList<TituloFornecedor>& ts, bool marcarVencidos,
               int antes) {
        if (ts.isEmpty()) return;
        linha_ += antes;
        // The title, the headings and at least one row go together.
        garantir(4);
        r_.imprimir(linha_, 1, titulo, Fonte(TamanhoFonte::S05cpp));
        linha_ += 2;
        titulos(segundaData);
        for (const TituloFornecedor& t : ts) {
            if (linha_ > kLinhas) {
                novaPagina();
                titulos(segundaData);
            }
            const Fonte fonte(marcarVencidos && t.atraso >= 0 ? Vermelho : Normal);
            r_.imprimir(linha_, 1, formatarData(t.vencimento), fonte);
            r_.imprimir(linha_, 30, formatarData(marcarVencidos ? t.lancamento : t.pagamento), fonte);
            r_.imprimirFim(linha_, 50, dias(t.atraso), fonte);
            r_.imprimirAte(linha_, 64, 86, SemAcentos(t.conta), fonte);
            r_.imprimirValor(linha_, 87, t.valor, mascaras::ValorLargo, fonte);
            ++linha_;
        }
    }

    void resumo() {
        linha_ += 2;
        garantir(3);
        const FigurasFornecedor& g = l_.figuras;
        const Fonte miudo(TamanhoFonte::S17cpp);
        const auto valor = [](const Dinheiro& d) { return d.formatar(mascaras::ValorLargo); };
        r_.imprimir(linha_, 1, QStringLiteral("Resumo:"), Fonte(Negrito));
        ++linha_;
        r_.imprimir(linha_, 1, QStringLiteral("Total em Compras:"), miudo);
        r_.imprimir(linha_, 20, valor(g.compras), miudo);
        r_.imprimir(linha_, 40, QStringLiteral("Total em Aberto.:"), miudo);
        r_.imprimir(linha_, 60, valor(g.aberto), miudo);
        r_.imprimir(linha_, 70, QStringLiteral("Total em Atraso.:"), miudo);
        r_.imprimir(linha_, 90, valor(g.atraso), miudo);
        ++linha_;
        r_.imprimir(linha_, 1, QStringLiteral("Total Quitado...:"), miudo);
        r_.imprimir(linha_, 20, valor(g.quitado), miudo);
        r_.imprimir(linha_, 40, SemAcentos(QStringLiteral("Máximo Atraso...:")), miudo);
        r_.imprimir(linha_, 65, dias(g.maximoAtraso), miudo);
        r_.imprimir(linha_, 70, QStringLiteral("Qtde. Atrasados.:"), miudo);
        r_.imprimir(linha_, 95, dias(g.qtAtrasados), miudo);
        ++linha_;
    }

private:
    void cabecalhoPagina() {
        r_.imprimirCentro(1, 48, SemAcentos(QStringLiteral("Análise de Crédito do Fornecedor")), Fonte(Negrito));
        r_.imprimirAte(3, 1, kColunas,
                       QStringLiteral("Fornecedor: %1 - %2").arg(l_.codfornec).arg(SemAcentos(l_.nome)), Fonte(Negrito));
        r_.imprimir(4, 1, QStringLiteral("CNPJ/CPF..: ") + l_.documento);
        r_.imprimirFim(1, kColunas, QStringLiteral("Pagina %1").arg(r_.paginaAtual()), Fonte(TamanhoFonte::S17cpp));
        linha_ = kPrimeiraLinha;
    }
    void novaPagina() {
        r_.novaPagina();
        cabecalhoPagina();
    }
    void garantir(int linhas) {
        if (linha_ + linhas - 1 > kLinhas) novaPagina();
    }
    void titulos(const QString& segundaData) {
        r_.imprimir(linha_, 1, QStringLiteral("Vencimento"));
        r_.imprimir(linha_, 30, segundaData);
        r_.imprimir(linha_, 45, QStringLiteral("Atraso"));
        r_.imprimir(linha_, 64, QStringLiteral("Descricao"));
        r_.imprimir(linha_, 91, QStringLiteral("Valor"));
        ++linha_;
    }

    TextReport& r_;
    const LancamentosFornecedor& l_;
    int linha_ = kPrimeiraLinha;
};

} // namespace

void imprimirAnaliseCredito(TextReport& r, const LancamentosFornecedor& l, bool somenteAbertos) {
    r.TamanhoQteLinhas = kLinhas;
    r.TamanhoQteColunas = kColunas;
    r.TamanhoQteLPP = LinhasPorPolegada::Seis;
    r.FonteTamanhoPadrao = TamanhoFonte::S12cpp;
    r.Acentuacao = TipoAcentuacao::SemAcento;
    r.TitulodoRelatorio = QStringLiteral("Análise de Crédito do Fornecedor");
    EscopoRelatorio escopo(r);
    if (!escopo.aberto()) return;
    Analise a(r, l);
    a.secao(QStringLiteral("Contas a Pagar em Aberto:"), QStringLiteral("Lancamento."), l.abertos, true, 0);
    if (!somenteAbertos)
        a.secao(QStringLiteral("Contas a Pagar Quitado:"), QStringLiteral("Pagamento"), l.quitados, false, 2);
    a.resumo();
    r.fechar();
}

} // namespace telvara::pagar
