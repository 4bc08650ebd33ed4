/*
 * Prints the rows of a grid model as a paged report with a closing quantity and total. The rows
 * are read from the model by field name, but the two closing figures arrive as ready text and are
 * not recomputed, so the caller must pass figures that belong to the same rows. One overload works
 * on a report supplied by the caller; the other creates a report and delegates to it.
 */
#include "treasury/RelatorioConferencia.h"

#include "core/Dinheiro.h"
#include "core/Formatos.h"
#include "printing/TextReport.h"
#include "screens/base/Grade.h"

namespace telvara::tesouraria {

using namespace conferencia;

void imprimirConferencia(TextReport& r, const ModeloGrade& lista, const QString& quantidade, const QString& total,
                         const QString& login, const QDateTime& momento) {
    r.TitulodoRelatorio = QStringLiteral("Relatório de Conferência de Recibo");
    r.TamanhoQteLinhas = UltimaLinha;
    r.TamanhoQteColunas = Colunas;
    r.TamanhoQteLPP = LinhasPorPolegada::Oito;
    r.FonteTamanhoPadrao = TamanhoFonte::S12cpp;
    r.Orientacao = TipoOrientacao::poPortrait;
    r.Acentuacao = TipoAcentuacao::SemAcento;
    r.Preview = true;
    // Clears any mail handler the supplied report may already carry.
    r.OnSendMail = nullptr;

    const Fonte f17(TamanhoFonte::S17cpp);
    const Fonte f20(TamanhoFonte::S20cpp);
    const Fonte negrito17(TamanhoFonte::S17cpp, Negrito);
    const QString tracos(Colunas, u'-');
    const QString emissao = momento.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    r.OnNewPage = [&](int pagina) {
        r.imprimirCentro(1, 48, QStringLiteral("RELATÓRIO DE CONFERÊNCIA"), Fonte(TamanhoFonte::S12cpp, Negrito));
        r.imprimirFim(1, Colunas, QStringLiteral("PÁGINA: %1 de &page&").arg(pagina), f20);
        r.imprimirFim(2, Colunas, QStringLiteral("IMPRESSO EM: ") + emissao, f20);
        r.imprimirFim(3, Colunas, QStringLiteral("IMPRESSO POR: ") + login, f20);
        r.imprimir(4, 1, QStringLiteral("FATURAMENTO"), negrito17);
        r.imprimir(4, 10, QStringLiteral("CÓDIGO"), negrito17);
        r.imprimir(4, 17, QStringLiteral("CLIENTE"), negrito17);
        r.imprimir(4, 42, QStringLiteral("MOEDA"), negrito17);
        r.imprimir(4, 55, QStringLiteral("PEDIDOS"), negrito17);
        r.imprimirFim(4, Colunas, QStringLiteral("VALOR"), negrito17);
        r.imprimir(5, 1, tracos);
    };

    EscopoRelatorio escopo(r);
    if (!escopo.aberto()) return;
    int linha = PrimeiraLinha;
    const auto avancar = [&] {
        if (++linha > UltimaLinha) {
            r.novaPagina();
            linha = PrimeiraLinha;
        }
    };
    for (int i = 0; i < lista.linhas(); ++i) {
        // Reads a field of the current row; the names must match those of the grid's model.
        const auto v = [&](const char* campo) { return lista.valor(i, QString::fromLatin1(campo)); };
        // A missing date gives an empty text, so the column is left blank.
        r.imprimir(linha, 1, v("dtfaturamento").toDate().toString(QStringLiteral("dd/MM/yyyy")), f17);
        r.imprimir(linha, 10, v("codcli").toString(), f17);
        r.imprimir(linha, 17, v("cliente").toString().left(30), f17);
        r.imprimir(linha, 42, v("moeda").toString().left(12), f17);
        // The orders are given columns 55 to 85, which keeps them apart from the value ending at
        // the right edge.
        r.imprimirAte(linha, 55, 85, v("PEDIDOS").toString(), f17);
        // Short values are padded on the left to ten characters; longer ones are not cut.
        r.imprimirFim(linha, Colunas, Dinheiro::deBanco(v("vlliq")).formatar(mascaras::ValorLargo).rightJustified(10),
                      f17);
        avancar();
    }
    r.imprimir(linha, 1, tracos);
    avancar();
    r.imprimir(linha, 1, QStringLiteral("QUANTIDADE: ") + quantidade, negrito17);
    r.imprimirFim(linha, Colunas, QStringLiteral("VALOR.....: ") + total, negrito17);
    r.fechar();
}

void imprimirConferencia(const ModeloGrade& lista, const QString& quantidade, const QString& total,
                         const QString& login, const QDateTime& momento) {
    // The report is local, so the call below has to build and close it before this function ends.
    TextReport r;
    imprimirConferencia(r, lista, quantidade, total, login, momento);
}

} // namespace telvara::tesouraria
