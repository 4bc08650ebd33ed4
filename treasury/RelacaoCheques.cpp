#include "treasury/RelacaoCheques.h"

#include "core/Formatos.h"
#include "screens/mail/EnviarRelatorioPorEmail.h"

#include <QPointer>
#include <QWidget>

namespace telvara::tesouraria {

namespace {

constexpr int kPrimeiraLinha = 7;
constexpr int kUltimaLinha = 88;
constexpr int kColunas = 96;

// An invalid date becomes an empty text, so a period with one open end still prints.
QString data(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

} // namespace

void imprimirRelacaoCheques(TextReport& r, const QList<ChequeRelacao>& cheques, const CabecalhoRelacaoCheques& c,
                            QWidget* dono) {
    r.TitulodoRelatorio = QStringLiteral("Relação de Cheques");
    r.TamanhoQteLinhas = kUltimaLinha;
    r.TamanhoQteColunas = kColunas;
    r.TamanhoQteLPP = LinhasPorPolegada::Oito;
    r.FonteTamanhoPadrao = TamanhoFonte::S12cpp;
    r.Orientacao = TipoOrientacao::poPortrait;
    r.Acentuacao = TipoAcentuacao::SemAcento;
    r.NumerodeCopias = 1;
    r.Preview = true;
    // The mail callback stays in the report and may run after the owner is gone; QPointer then
    // yields null instead of a dangling pointer.
    QPointer<QWidget> janela(dono);
    r.OnSendMail = [janela](TextReport& rel) { EnviarRelatorioPorEmail(rel, janela.data()); };

    const QString tracos(kColunas, u'-');
    const Fonte f17(TamanhoFonte::S17cpp);
    const Fonte f17n(TamanhoFonte::S17cpp, Negrito);
    const Fonte f20(TamanhoFonte::S20cpp);
    const QString periodo = c.semDatas ? QStringLiteral("Faturamento sem filtro de datas")
                                       : c.filtroDatas + QStringLiteral(": ") + data(c.de) + QStringLiteral(" a ") +
                                             data(c.ate);
    const QString impressoEm = c.impressoEm.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    // The texts and fonts are captured by copy, so the callback does not depend on this function's
    // locals. The report itself is held by reference.
    r.OnNewPage = [&r, c, tracos, f17n, f20, periodo, impressoEm](int pagina) {
        r.imprimirCentro(1, 48, QStringLiteral("Relação de Cheques"), Fonte(TamanhoFonte::S12cpp, Negrito));
        // The page's right edge: the page number ends where the other
        // header lines end.
        r.imprimirFim(1, kColunas, QStringLiteral("Página %1 de &page&").arg(pagina), f20);
        r.imprimir(2, 1, c.quitacao, f17n);
        r.imprimirCentro(2, 48, periodo, f17n);
        r.imprimirFim(2, kColunas, QStringLiteral("  Impresso por: ") + c.usuario, f20);
        r.imprimirCentro(3, 48, QStringLiteral("SITUAÇÃO: ") + c.situacao, f17n);
        r.imprimirFim(3, kColunas, QStringLiteral("   Impresso em: ") + impressoEm, f20);
        r.imprimirCentro(4, 48, c.campoBusca + QStringLiteral(": ") + c.textoBusca, f17n);
        r.imprimir(5, 1, QStringLiteral("VENCIMENTO"), f17n);
        r.imprimir(5, 10, QStringLiteral("CLIENTE"), f17n);
        r.imprimirFim(5, 35, QStringLiteral("PEDIDO"), f17n);
        r.imprimirFim(5, 45, QStringLiteral("CHEQUE"), f17n);
        r.imprimirFim(5, 50, QStringLiteral("BANCO"), f17n);
        r.imprimir(5, 55, QStringLiteral("STATUS"), f17n);
        r.imprimir(5, 75, QStringLiteral("QUITAÇÃO"), f17n);
        r.imprimir(5, 90, QStringLiteral("VALOR"), f17n);
        r.imprimir(6, 1, tracos);
    };

    EscopoRelatorio escopo(r);
    if (!escopo.aberto()) return;

    int linha = kPrimeiraLinha;
    auto avancar = [&] {
        if (++linha > kUltimaLinha) {
            r.novaPagina();
            linha = kPrimeiraLinha;
        }
    };
    Dinheiro total;
    for (const ChequeRelacao& ch : cheques) {
        if (ch.vencimento.isValid()) r.imprimir(linha, 1, data(ch.vencimento), f17);
        // Cut to 30 characters to leave room for the order number, which ends at column 35.
        r.imprimir(linha, 10, ch.cliente.left(30), f17);
        r.imprimirFim(linha, 35, QString::number(ch.numped), f17);
        r.imprimirFim(linha, 45, ch.numcheque, f17);
        r.imprimirFim(linha, 50, ch.numbanco, f17);
        r.imprimir(linha, 55, ch.situacao, f17);
        if (ch.quitacao.isValid()) r.imprimir(linha, 75, data(ch.quitacao), f17);
        r.imprimirFim(linha, 90, ch.valor.formatar(mascaras::ValorLargo), f17);
        // Summed from the rows printed, so the total at the foot agrees with the list above it.
        total += ch.valor;
        avancar();
    }
    r.imprimir(linha, 1, tracos);
    avancar();
    // The count is padded to two digits: 7 prints as 07, while 120 stays as it is.
    r.imprimir(linha, 1, QStringLiteral("Quantidade: %1").arg(cheques.size(), 2, 10, QLatin1Char('0')), f17n);
    r.imprimir(linha, 70, QStringLiteral("Total:"), f17n);
    r.imprimirFim(linha, 90, total.formatar(mascaras::ValorLargo), f17n);
    r.fechar();
}

} // namespace telvara::tesouraria
