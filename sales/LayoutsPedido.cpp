/*
 * Previews one stored order as an order or as a quote, and builds a consignment term from
 * parameters alone. Both printing functions load the order's data, stop with false when there is
 * none, fill the banded layout and hand it to the preview. The common fill runs first and the
 * variant's own settings overwrite it, so that order matters. The term reads no order here: its
 * constructor sets title and margins, then montar() lays out the report held in the object, with
 * texto() supplying the paragraph.
 */
#include "sales/LayoutsPedido.h"

#include "sales/TfrmRelPedidoLaser.h"

namespace telvara::vendas {

// True means that the preview call returned, not that paper came out. The layout and its data are
// locals, so visualizar() must be done with them when it returns.
bool imprimirPedidoLayoutProprio(qint64 numped) {
    const auto dados = carregarDadosImpressao(numped);
    if (!dados) return false;
    TfrmRelPedidoLaser rel(*dados);
    preencherPedido(rel, dados->nomeMoeda, dados->nomeForma);
    // Set after preencherPedido(), so this order list is what stays in the field.
    rel.lblPedido = pedidosCRDoPedido(numped);
    rel.validadeVisivel = false;
    rel.revisaoVisivel = true;
    visualizar(rel);
    return true;
}

void preencherOrcamento(TfrmRelPedidoLaser& rel, const OpcoesOrcamento& o) {
    preencherPedido(rel, rel.dados().nomeMoeda, rel.dados().nomeForma);
    rel.RLLabel1 = QStringLiteral("ORÇAMENTO");
    rel.RLLabel2 = QStringLiteral("Nº Orçamento:");
    rel.RLLabel3 = QStringLiteral("Dt.Orçamento:");
    rel.RLLabel31 = QStringLiteral("Parcelamento Orçamento: ");
    rel.parcelasVisiveis = false;
    rel.validadeVisivel = true;
    rel.lblValidade = o.validade;
    rel.revisaoVisivel = true;
    // With the own layout, the call lines keep whatever visibility preencherPedido() gave them.
    if (!o.layoutProprio) rel.chamadoVisivel = false;
    // An unset ncm leaves the column and its title as filled, and without layoutProprio a set ncm
    // is ignored.
    if (o.layoutProprio && o.ncm) {
        rel.colunaNcm = *o.ncm;
        rel.tituloMarca = *o.ncm ? QStringLiteral("NCM") : QStringLiteral("Marcas");
    }
}

bool imprimirOrcamento(qint64 numped, const OpcoesOrcamento& o) {
    const auto dados = carregarDadosImpressao(numped);
    if (!dados) return false;
    TfrmRelPedidoLaser rel(*dados);
    preencherOrcamento(rel, o);
    visualizar(rel);
    return true;
}

// ---- the pre-sale term ------------------------------------------------------

TermoPreVenda::TermoPreVenda(ParametrosPreVenda p) : p_(std::move(p)) {
    RvPreVenda.titulo = QStringLiteral("Termo da Pré-Venda");
    // Needed before montar(), which reads the usable width once and lays everything out on it.
    RvPreVenda.margemEsquerdaMm = RvPreVenda.margemDireitaMm = 20;
    RvPreVenda.margemSuperiorMm = RvPreVenda.margemInferiorMm = 20;
}

QString TermoPreVenda::texto() const {
    // The nine-argument arg() fills %1 to %9 in one pass; %10 is then the lowest marker left, so
    // the second arg() puts the term in days there.
    return QStringLiteral(
               "Eu, %1, portador(a) do CPF %2 e do RG %3, residente à %4, %5, declaro ter recebido de %6, "
               "CNPJ %7, em consignação, as mercadorias da pré-venda nº %8, vendida em %9, e me responsabilizo "
               "por mantê-las sob minha guarda pelo prazo de %10 dias a contar desta data, ao fim do qual prestarei "
               "contas das mercadorias vendidas e devolverei as restantes.")
        .arg(p_.Cliente, p_.CPF, p_.RG, p_.Endereco, p_.Cidade, p_.RazaoSocial, p_.CNPJ, p_.numped,
             p_.DtVenda.isEmpty() ? QStringLiteral("__/__/____") : p_.DtVenda)
        .arg(p_.Prazo);
}

RelatorioBandas& TermoPreVenda::montar() {
    RelatorioBandas& r = RvPreVenda;
    const double L = r.larguraUtilMm();
    Banda corpo;
    corpo.alturaMm = 120;
    // The lambda keeps this and reads p_ when it draws, so the object must stay alive and in place
    // while the report is in use.
    corpo.desenhar = [this, L](DesenhoBanda& d, int) {
        d.texto({0, 0, L, 8}, QStringLiteral("TERMO DE RESPONSABILIDADE"), {16, true}, AlinhamentoBanda::Centro,
                QStringLiteral("titulo"));
        d.texto({0, 9, L, 6}, QStringLiteral("PRÉ-VENDA Nº ") + p_.numped, {11, true}, AlinhamentoBanda::Centro,
                QStringLiteral("numped"));
        double y = 24;
        // The value memo() returns pushes down what follows, so a longer paragraph moves the date
        // and signature. With 30 mm returned, y = 24 + 30 + 16 = 70 for the date, and the
        // signature rule falls at 100.
        y += d.memo({0, y, L, 6}, texto(), {11}, AlinhamentoBanda::Justificado, QStringLiteral("texto")) + 16;
        d.texto({0, y, L, 6}, QStringLiteral("%1, %2 de %3 de %4.").arg(p_.EndEmpresa, p_.dia, p_.mes, p_.ano), {11},
                AlinhamentoBanda::Direita, QStringLiteral("data"));
        y += 30;
        d.linha({L / 2 - 50, y}, {L / 2 + 50, y});
        d.texto({0, y + 1, L, 6}, p_.Cliente, {10}, AlinhamentoBanda::Centro, QStringLiteral("assinatura"));
        d.texto({0, y + 6, L, 6}, QStringLiteral("CPF: ") + p_.CPF, {10}, AlinhamentoBanda::Centro, QStringLiteral("cpf"));
    };
    r.adicionar(corpo);
    r.paginar();
    return r;
}

} // namespace telvara::vendas
