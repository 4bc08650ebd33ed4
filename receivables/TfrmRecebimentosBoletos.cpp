// The desk's boleto actions on the invoiced list: cancelling a boleto, and
// (below) mailing it and copying its PIX codes.
#include "receivables/TfrmRecebimentos.h"

#include "boleto/CancelamentoBoleto.h"
#include "core/Mensagens.h"
#include "core/Sessao.h"
#include "financeiro/NormalizacaoListas.h"
#include "receivables/TfrmCancelamentoBoleto.h"
#include "screens/base/AbrirTela.h"
#include "screens/base/Grade.h"

namespace telvara::receber {

void TfrmRecebimentos::CANCELARBOLETP1Click() {
    const int linha = RzDBGrid2->linhaAtual();
    if (linha < 0) {
        mensagens().atencao(QStringLiteral("Não há registros"));
        return;
    }
    const qint64 codrec = qryFaturados->valor(linha, QStringLiteral("codrec")).toLongLong();
    // The order lists put right and the list read again on the same receivable.
    NormalizacaoListas().normalizarPedidos(codrec);
    edtFatPendenteChange();
    reposicionar(RzDBGrid2, qryFaturados, QStringLiteral("codrec"), codrec);
    CarregaFaturadosMarcados();
    if (faturadosMarcados_.isEmpty()) {
        mensagens().atencao(QStringLiteral("Não há resgistros selecionados"));
        return;
    }
    if (!direitos_.privilegiado) {
        mensagens().atencao(QStringLiteral("Usuário sem acesso"));
        return;
    }
    const std::optional<boleto::BoletoParaCancelar> b = boleto::lerBoletoParaCancelar(codrec);
    if (!b) {
        mensagens().atencao(QStringLiteral("O lançamento %1 não existe mais.").arg(codrec));
        return;
    }
    if (b->tipoMoeda != QLatin1String("DS")) {
        mensagens().atencao(QStringLiteral("Esse pedido não é boleto"));
        return;
    }
    if (b->cancelado) {
        mensagens().atencao(QStringLiteral("Boleto já cancelado"));
        return;
    }
    if (!mensagens().confirmar(QStringLiteral("Deseja realmente cancelar este boleto"))) return;
    DadosCancelamento d;
    d.codrec = b->codrec;
    d.pedidos = b->pedidos;
    d.cliente = b->cliente;
    d.valor = b->valor.formatar(mascaras::Valor);
    d.moeda = b->moeda;
    d.nossoNumero = b->nossoNumero;
    abrirDialogo(frmCancelamentoBoleto, [this, d] { return new TfrmCancelamentoBoleto(d, this); });
    CarregaFaturadosMarcados();
    edtFatPendenteChange();
}

} // namespace telvara::receber
