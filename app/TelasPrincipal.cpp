#include "app/TelasPrincipal.h"

#include "app/TfrmParametros.h"
#include "app/TfrmSuporte.h"
#include "core/Configuracao.h"
#include "core/Sessao.h"
#include "cadastros/TfrmCadCliente.h"
#include "calls/TfrmCadEquipamentos.h"
#include "calls/TfrmAberturaChamado.h"
#include "calls/TfrmCadSelo.h"
#include "calls/TfrmResultados.h"
#include "app/TfrmGerarBanco.h"
#include "payables/TfrmBaixaDeTituloAPagar.h"
#include "receivables/TfrmCadastroBanco.h"
#include "receivables/TfrmControleDeBoletos.h"
#include "receivables/TfrmGeradorRemessa.h"
#include "receivables/TfrmRecebimentos.h"
#include "receivables/TfrmGeradorNFServico.h"
#include "receivables/TfrmNotasServico.h"
#include "receivables/TfrmRecibo.h"
#include "receivables/TfrmRelRecibo.h"
#include "sales/TfrmConsultaPedidos.h"
#include "sales/TfrmManutencaoPedidosPendentes.h"
#include "sales/TfrmVendas.h"
#include "sales/TfrmVendasComissao.h"
#include "treasury/TfrmCaixa.h"
#include "treasury/TfrmChecagem.h"
#include "treasury/TfrmControleCheques.h"
#include "treasury/TfrmDepositoCheque.h"
#include "treasury/TfrmDepositoDinheiro.h"
#include "treasury/TfrmTransferenciaNumerarios.h"
#include "payables/TfrmCadastroContasAPagar.h"
#include "payables/TfrmCadastroFornecedores.h"
#include "payables/TfrmManutencaoTitulos.h"
#include "payables/TfrmPedidoCompra.h"

namespace telvara {

namespace {
const QString kOperacao = QStringLiteral("OPERAÇÃO");
const QString kFinanceiro = QStringLiteral("FINANCEIRO");
const QString kUtilitarios = QStringLiteral("UTILITÁRIOS");
} // namespace

const QList<BotaoPrincipal>& botoesPrincipal() {
    static const QList<BotaoPrincipal> botoes = {
        // OPERAÇÃO ("Logoff" and "SAIR" close the tab, apart from this table).
        {kOperacao, "CLIENTES", "CadCliente", "btnCadCliente", false, Direito::Livre, false, false, dialogo(frmCadCliente)},
        {kOperacao, "SELOS E LACRES", "CadSelosLacres", "btnCadSelosLacres", false, Direito::Livre, false, false, dialogo(chamados::frmCadSelo)},
        {kOperacao, "EQUIPAMENTOS", "CadEquipamentos", "btnCadEquipamentos", false, Direito::Livre, false, false, dialogo(chamados::frmCadEquipamentos)},
        {kOperacao, "FORNECEDORES", "CadFornecedores", "btnCadFornecedores", false, Direito::Livre, false, false, dialogo(pagar::frmCadastroFornecedores)},
        {kOperacao, "CHAMADOS", "OpChamados", "btnOpChamados", true, Direito::Livre, false, false, naoModal(chamados::frmAberturaChamado)},
        {kOperacao, "STATUS", "OpStatus", "btnOpStatus", true, Direito::Livre, false, false, naoModal(chamados::frmResultados)},
        {kOperacao, "RECEBIMENTOS", "OpRecebimentos", "btnOpRecebimentos", true, Direito::Livre, false, false, naoModal(receber::frmRecebimentos)},
        {kOperacao, "RECIBO", "OpOficina", "btnOpOficina", false, Direito::Perfil, false, false, dialogo(receber::frmRecibo)},
        {kOperacao, "ORÇAMENTO", "OpOrcamento", "btnOpOrcamento", false, Direito::Livre, false, true, dialogo(vendas::frmVendas)},
        {kOperacao, "CONSULTA PEDIDOS", "OpRelPedidos", "btnOpRelPedidos", false, Direito::Livre, false, false, dialogo(vendas::frmConsultaPedidos)},
        {kOperacao, "SUPORTE", "AdvGlowButton44Click", "AdvGlowButton44", false, Direito::Livre, false, false, dialogo(frmSuporte)},
        // FINANCEIRO.
        {kFinanceiro, "CHEGAGEM", "OpChecagem", "btnOpChecagem", true, Direito::Checagem, false, false, tesouraria::abrirChecagem},
        {kFinanceiro, "RELATÓRIO DE RECIBOS", "RelRecibos", "btnRelRecibos", true, Direito::Livre, false, false, naoModal(receber::frmRelRecibo)},
        {kFinanceiro, "BAIXA PAGAMENTOS", "OpContasagar", "btnOpContasagar", false, Direito::Livre, false, false, dialogo(pagar::frmBaixaDeTituloAPagar)},
        {kFinanceiro, "CAIXA", "OpFatuamento", "btnOpFatuamento", true, Direito::Caixa, false, false, naoModal(tesouraria::frmCaixa)},
        {kFinanceiro, "LANÇAMENTOS PAGAMENTOS", "OpLancPagamento", "btnOpLancPagamento", false, Direito::Livre, false, false, dialogo(pagar::frmCadastroContasAPagar)},
        {kFinanceiro, "MANUTENÇÃO DE TÍTULOS", "OpManutencaoTitulos", "btnOpManutencaoTitulos", false, Direito::Livre, true, false, dialogo(pagar::frmManutencaoTitulos)},
        {kFinanceiro, "CONSULTA CHEQUES", "OpControlCheque", "btnOpControlCheque", false, Direito::Livre, true, false, dialogo(tesouraria::frmControleCheques)},
        {kFinanceiro, "DEPÓSITO CHEQUES", "OpDepositoCheque", "btnOpDepositoCheque", false, Direito::Livre, true, false, dialogo(tesouraria::frmDepositoCheque)},
        {kFinanceiro, "DEPÓSITO DINHEIRO", "OpDepositoDinheiro", "btnOpDepositoDinheiro", false, Direito::Livre, true, false, dialogo(tesouraria::frmDepositoDinheiro)},
        {kFinanceiro, "TRANSFERENCIA DE NUMERÁRIOS", "OpTransferenciaNumerarios", "btnOpTransferenciaNumerarios", false, Direito::Livre, true, false, dialogo(tesouraria::frmTransferenciaNumerarios)},
        {kFinanceiro, "GERADOR DE REMESSA BANCÁRIA", "OpGerRemessa", "btnOpGerRemessa", false, Direito::Livre, true, false, dialogo(receber::frmGeradorRemessa)},
        {kFinanceiro, "CADASTRO DE BANCO", "OpCadastroBanco", "btnOpCadastroBanco", false, Direito::Livre, true, false, dialogo(receber::frmCadastroBanco)},
        {kFinanceiro, "DIGITAÇÃO DE NOTAS DE SERVIÇOS", "OpDigitacaoServico", "btnOpDigitacaoServico", false, Direito::Livre, true, false, dialogo(receber::frmGeradorNFServico)},
        {kFinanceiro, "RELAÇÃO NOTAS DE SERVIÇO", "OpRelNotasServico", "btnOpRelNotasServico", false, Direito::Livre, true, false, dialogo(receber::frmNotasServico)},
        {kFinanceiro, "CONTROLE DE BOLETO", "OpControledeBoleto", "btnOpControledeBoleto", false, Direito::Livre, true, false, dialogo(receber::frmControleDeBoletos)},
        {kFinanceiro, "PEDIDO    COMPRA", "OpPedidoCompraExecute", "btnOpPedidoCompraExecute", false, Direito::Livre, true, false, dialogo(pagar::frmPedidoCompra)},
        {kFinanceiro, "MANUTENÇÃO PEDIDOS PENDENTES", "opManutencaoPedidosPendentes", "btnopManutencaoPedidosPendentes", false, Direito::Livre, true, false, dialogo(vendas::frmManutencaoPedidosPendentes)},
        {kFinanceiro, "VENDAS COMISSÃO", "AdvGlowButton42Click", "AdvGlowButton42", false, Direito::Livre, true, false, dialogo(vendas::frmVendasComissao)},
        {kFinanceiro, "CADASTRO BANCO", "OpCadastroBanco", "btnOpCadastroBanco2", false, Direito::Livre, true, false, dialogo(receber::frmCadastroBanco)},
        // UTILITÁRIOS: open to every user; the parameters screen keeps the mail
        // server's settings to the administrator profile itself.
        {kUtilitarios, "GERAR BANCO DE DADOS", "GerarBD", "btnGerarBD", false, Direito::Livre, false, false, dialogo(frmGerarBanco)},
        {kUtilitarios, "PARÂMETROS DO SISTEMA", "CadParametro", "btnCadParametro", false, Direito::Livre, false, false, dialogo(frmParametros)},
    };
    return botoes;
}

QString recusaDireito(Direito direito) {
    const Sessao& s = sessao();
    switch (direito) {
    case Direito::Livre:
        return {};
    case Direito::Perfil:
        return perfilAdministrador() ? QString() : QStringLiteral("Usuário sem acesso à rotina");
    case Direito::Checagem:
        return Configuracao::listaInteiros(QStringLiteral("UsuariosChecagem")).contains(s.codigoUsuario()) &&
                       !s.UsuarioCodigo.trimmed().isEmpty()
                   ? QString()
                   : QStringLiteral("Usuário sem acesso");
    case Direito::Caixa:
        return Configuracao::listaInteiros(QStringLiteral("UsuariosCaixa")).contains(s.codigoUsuario()) &&
                       !s.UsuarioCodigo.trimmed().isEmpty()
                   ? QString()
                   : QStringLiteral("Usuário sem acesso");
    }
    return {};
}

} // namespace telvara
