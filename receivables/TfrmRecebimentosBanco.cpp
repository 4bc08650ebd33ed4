// The desk's work with the bank's boleto service: "IMPRIMIR BOLETO" (the
// first time the boleto is generated and registered at the bank, then its
// page goes to the preview, printer and PDF from there; later runs only print
// it again) and "Consultar Boletos no Banco". The rules are in
// boleto/ImpressaoBoleto and boleto/ConsultaSituacaoBB.
#include "boleto/ImpressaoBoleto.h"
#include "boleto/PaginaBoleto.h"
#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "financeiro/NormalizacaoListas.h"
#include "printing/RelatorioBandas.h"
#include "receivables/TfrmConsultaSituacao.h"
#include "receivables/TfrmRecebimentos.h"
#include "screens/base/Grade.h"

namespace telvara::receber {

void TfrmRecebimentos::IMPRIMIRBOLETO1Click() {
    const int linha = RzDBGrid2->linhaAtual();
    if (qryFaturados->linhas() == 0 || linha < 0) {
        mensagens().atencao(QStringLiteral("Não há registros"));
        return;
    }
    const qint64 codrec = qryFaturados->valor(linha, QStringLiteral("codrec")).toLongLong();
    const boleto::SituacaoImpressao s = boleto::situacaoImpressao(codrec);
    if (!s.recusa.isEmpty()) {
        mensagens().atencao(s.recusa);
        return;
    }
    NormalizacaoListas().normalizarPedidos(codrec);
    if (!s.processado) {
        if (!mensagens().confirmar(QStringLiteral("Deseja gerar o boleto?"))) return;
        const QString extra =
            mensagens().pedirTexto(QStringLiteral("MINHA MENSAGEM"), QStringLiteral("DIGITE:")).value_or(QString());
        const boleto::ResultadoRegistro r =
            boleto::gerarERegistrar(codrec, extra, boleto::AcessoApiCobranca::daConfiguracao(), Agora());
        edtFatPendenteChange();
        reposicionar(RzDBGrid2, qryFaturados, QStringLiteral("codrec"), codrec);
        if (!r.registrado) {
            mensagens().atencao(boleto::mensagemFalhaRegistro(r));
            return;
        }
        if (!r.avisoLog.isEmpty()) mensagens().atencao(r.avisoLog);
    }
    QString erro;
    const std::optional<boleto::DadosBoleto> dados = boleto::lerDadosBoleto(int(codrec), &erro);
    if (!dados) {
        mensagens().atencao(erro);
        return;
    }
    // The desk prints the standard page with its PIX code, whatever layout
    // the account sets (that one is for the e-mailed boleto).
    RelatorioBandas relatorio;
    boleto::montarBoletos(relatorio, {*dados}, boleto::LayoutBoleto::Padrao);
    relatorio.mostrar();
}

void TfrmRecebimentos::btnConsultarBoletosClick() {
    abrirConsultaSituacao(this);
    tentarEAvisar([this] {
        AtualizaGrades();
        CarregaFaturadosMarcados();
    });
}

} // namespace telvara::receber
