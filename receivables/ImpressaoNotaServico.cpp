/*
 * Fills a pre-printed service invoice form by putting each value at the line and column its layout
 * row gives. `recusaImpressaoNota` decides beforehand whether the items fit; `imprimirNotaServico`
 * doesn't repeat that check, so it has to be called first. The printing itself goes through two
 * small helpers that skip places not on the form.
 */
#include "receivables/ImpressaoNotaServico.h"

#include "printing/TextReport.h"

namespace telvara::receber {

QString recusaImpressaoNota(const std::optional<LayoutNota>& layout, const QList<ItemNota>& itens) {
    if (!layout) return NotasServico::semLayout();
    // A `QtdeItens` of 0 or less means no limit. With 10, ten items pass and eleven are refused.
    if (layout->QtdeItens > 0 && itens.size() > layout->QtdeItens)
        return NotasServico::itensDemais(layout->QtdeItens) + QStringLiteral(" A nota não foi impressa.");
    return {};
}

QString dataDoFormulario(const QDate& data) {
    if (!data.isValid()) return {};
    // 5 March 2024 becomes "05", eight blanks, "03", eight blanks, "2024": 24 characters. An
    // invalid date gives an empty text, which `campo` then skips.
    const QString vao(8, u' ');
    return data.toString(QStringLiteral("dd")) + vao + data.toString(QStringLiteral("MM")) + vao +
           data.toString(QStringLiteral("yyyy"));
}

void imprimirNotaServico(TextReport& r, const LayoutNota& l, const CabecalhoNota& c, const ClienteNota& cli,
                         const QList<ItemNota>& itens, const QStringList& observacoes) {
    r.TitulodoRelatorio = QStringLiteral("Nota de Serviço %1").arg(c.numnota);
    // A layout without a page size still gives a page of at least one line by one column.
    r.TamanhoQteLinhas = std::max(1, l.QtLinhasDoc);
    r.TamanhoQteColunas = std::max(1, l.QtColunasDoc);
    r.TamanhoQteLPP = LinhasPorPolegada::Seis;
    r.FonteTamanhoPadrao = TamanhoFonte::S12cpp;
    r.Orientacao = TipoOrientacao::poPortrait;
    r.Acentuacao = TipoAcentuacao::SemAcento;
    r.NumerodeCopias = 1;
    r.Preview = true;
    // Clears any handler an earlier printout left on `r`; its heading would land on the form.
    r.OnNewPage = nullptr;
    r.OnSendMail = nullptr;

    EscopoRelatorio escopo(r);
    if (!escopo.aberto()) return;
    // A field at its place, cut to its size (0: as long as it is).
    const auto campo = [&r](int linha, int coluna, const QString& texto, int tamanho = 0) {
        if (linha <= 0 || coluna <= 0 || texto.isEmpty()) return;
        r.imprimir(linha, coluna, tamanho > 0 ? texto.left(tamanho) : texto);
    };
    const auto valor = [&r](int linha, int coluna, Dinheiro v, const QString& mascara) {
        if (linha <= 0 || coluna <= 0) return;
        r.imprimirValor(linha, coluna, v, mascara);
    };

    campo(l.LinNome, l.ColNome, cli.cliente, l.TamNome);
    // A CNPJ shorter than seven characters counts as not filled in, and the CPF takes its place.
    campo(l.LinCNPJ, l.ColCNPJ, cli.cnpj.trimmed().size() < 7 ? cli.cpf : cli.cnpj);
    campo(l.LinEndereco, l.ColEndereco, cli.endereco, l.TamEndereco);
    campo(l.LinNumero, l.ColNumero, cli.numero, l.TamEndereco);
    campo(l.LinBairro, l.ColBairro, cli.bairro, l.TamBairro);
    campo(l.LinMunicipio, l.ColMunicipio, cli.cidade);
    campo(l.LinUF, l.ColUF, cli.uf);
    campo(l.LinIECliente, l.ColIECliente, cli.ie);
    campo(l.LinDtEmissao, l.ColDtEmissao, dataDoFormulario(c.dtemissao));

    Dinheiro total;
    int linha = l.LinDescricao;
    const int passo = std::max(1, l.PulaLinhas);
    for (const ItemNota& i : itens) {
        campo(linha, l.ColDescricao, i.descricaoCompleta(), l.TamDescricao);
        campo(linha, l.ColUnd, i.und);
        valor(linha, l.ColQtde, i.quantidade, QStringLiteral("##0"));
        valor(linha, l.ColVlUnit, i.unitario, QStringLiteral("###,##0.00"));
        valor(linha, l.ColVlTotal, i.total, QStringLiteral("###,##0.00"));
        total += i.total;
        linha += passo;
    }
    valor(l.LinVlTotalProdutos, l.ColVlTotalProdutos, total, QStringLiteral("##,##0.00"));
    campo(l.LinVlTotalNF, l.ColVlTotalNF, QStringLiteral("-- -- -- --"));
    if (l.LinObsAleatoria > 0 && l.ColObsAleatoria > 0)
        r.imprimirCentro(l.LinObsAleatoria, l.ColObsAleatoria, QStringLiteral("OPTANTE PELO SIMPLES NACIONAL"));
    for (int k = 0; k < 5 && k < observacoes.size(); ++k)
        campo(l.LinObsAleatoria2 > 0 ? l.LinObsAleatoria2 + k : 0, l.ColObsAleatoria2, observacoes.at(k).trimmed(),
              l.TamObsAleatoria2);
    r.fechar();
}

} // namespace telvara::receber
