// The desk's boleto actions on the invoiced list: cancelling a boleto, and
// (below) mailing it and copying its PIX codes.
#include "receivables/TfrmRecebimentos.h"

#include "boleto/CancelamentoBoleto.h"
#include "boleto/EmissaoBoleto.h"
#include "boleto/LeituraCobranca.h"
#include "boleto/PaginaBoleto.h"
#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "core/Sessao.h"
#include "financeiro/NormalizacaoListas.h"
#include "receivables/BoletosBalcao.h"
#include "receivables/TfrmCancelamentoBoleto.h"
#include "screens/base/AbrirTela.h"
#include "screens/base/Grade.h"
#include "screens/mail/RegrasEnvioEmail.h"

#include <QApplication>
#include <QClipboard>

namespace telvara::receber {

// Cancels the boleto of the receivable under the cursor. The lists are first put in order and read
// again, then marks, rights, currency type and cancelled state are checked in that order, each
// with its own warning, before the user is asked and the dialog opens.
void TfrmRecebimentos::CANCELARBOLETP1Click() {
    const int linha = RzDBGrid2->linhaAtual();
    if (linha < 0) {
        mensagens().atencao(QStringLiteral("Não há registros"));
        return;
    }
    // Taken before the reload below: afterwards `linha` may point at another receivable, so from
    // here on everything goes by codrec.
    const qint64 codrec = qryFaturados->valor(linha, QStringLiteral("codrec")).toLongLong();
    // The order lists put right and the list read again on the same receivable.
    NormalizacaoListas().normalizarPedidos(codrec);
    edtFatPendenteChange();
    reposicionar(RzDBGrid2, qryFaturados, QStringLiteral("codrec"), codrec);
    CarregaFaturadosMarcados();
    // The marks only decide whether to go on; the boleto worked on is still the one of `codrec`.
    if (faturadosMarcados_.isEmpty()) {
        mensagens().atencao(QStringLiteral("Não há resgistros selecionados"));
        return;
    }
    if (!direitos_.privilegiado) {
        mensagens().atencao(QStringLiteral("Usuário sem acesso"));
        return;
    }
    // Read from the database, not from the grid, so a receivable deleted meanwhile comes back
    // empty and the type and cancelled checks see the stored values.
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
    // The dialog gets its own copy of what it shows, with the amount already formatted as text;
    // the lambda captures `d` by value, so it does not depend on this local.
    DadosCancelamento d;
    d.codrec = b->codrec;
    d.pedidos = b->pedidos;
    d.cliente = b->cliente;
    d.valor = b->valor.formatar(mascaras::Valor);
    d.moeda = b->moeda;
    d.nossoNumero = b->nossoNumero;
    abrirDialogo(frmCancelamentoBoleto, [this, d] { return new TfrmCancelamentoBoleto(d, this); });
    // Read again whatever happened in the dialog, as no result is asked of it here.
    CarregaFaturadosMarcados();
    edtFatPendenteChange();
}

// Mails the boleto as a PDF. It goes from checking the billing account and the instalment, through
// generating the boleto if there is none yet, to reading its data, asking for the addresses,
// building the PDF and starting a background send. Each step that fails warns and returns, and
// `erro` is shared by the calls that report a reason.
void TfrmRecebimentos::ENVIARBOLETOPOREMAIL1Click() {
    const QString titulo = QStringLiteral("Envio de E-mail");
    const int linha = RzDBGrid2->linhaAtual();
    if (linha < 0) {
        mensagens().atencao(QStringLiteral("Não há registros"));
        return;
    }
    const qint64 codrec = qryFaturados->valor(linha, QStringLiteral("codrec")).toLongLong();
    // The client's address is looked up while `linha` still fits the list; generating the boleto
    // below reads the list again and can move the rows.
    const QString proposto = boletosBalcao::emailDoCliente(qryFaturados->valor(linha, QStringLiteral("codcli")).toInt());
    NormalizacaoListas().normalizarPedidos(codrec);
    QString erro;
    // Checked before anything is generated, so a missing billing account stops the action without
    // leaving a new boleto behind.
    if (!boleto::lerContaCobranca(&erro)) {
        mensagens().atencao(erro);
        return;
    }
    const std::optional<boletosBalcao::EstadoBoleto> estado = boletosBalcao::estadoBoleto(codrec);
    if (!estado) {
        mensagens().atencao(QStringLiteral("O lançamento %1 não existe mais.").arg(codrec));
        return;
    }
    // The original currency type counts here, whereas the cancelling above tests `tipoMoeda`.
    if (estado->tipoMoedaOriginal != QLatin1String("DS")) {
        mensagens().atencao(QStringLiteral("Essa parcela não é boleto"));
        return;
    }
    if (!estado->gerado) {
        // Generated here with its processing date: it reaches the bank in a
        // remittance, not through the web service.
        if (!mensagens().confirmar(QStringLiteral("Deseja gerar o boleto?"))) return;
        // Cancelling this prompt counts as an empty message and the boleto is still generated;
        // only the question before it can stop the generation.
        const QString extra =
            mensagens().pedirTexto(QStringLiteral("MINHA MENSAGEM"), QStringLiteral("DIGITE:"), QString()).value_or(QString());
        const boleto::ResultadoEmissao r = boleto::emitirBoleto(int(codrec), extra, Agora());
        if (!r.erro.isEmpty()) {
            mensagens().atencao(r.erro);
            return;
        }
        // The boleto has been issued by now. This only brings the list up to date with the same
        // receivable selected; the mailing below works from codrec and does not need it.
        tentarEAvisar([this, codrec] {
            edtFatPendenteChange();
            reposicionar(RzDBGrid2, qryFaturados, QStringLiteral("codrec"), codrec);
        });
    }
    // Read after the generating step, so that a boleto issued a moment ago is found with its data.
    std::optional<boleto::DadosBoleto> dados = boleto::lerDadosBoleto(int(codrec), &erro);
    if (!dados) {
        mensagens().atencao(erro);
        return;
    }
    // Changes only this copy, which the PDF and the file name are made from. Going through a
    // number drops leading zeros: document "000123" with instalment 2 becomes "123 | 2", and a
    // text that is not a number would give 0.
    dados->numeroDocumento = QStringLiteral("%1 | %2").arg(dados->numeroDocumento.toLongLong()).arg(dados->parcela);

    const std::optional<QString> digitado =
        mensagens().pedirTexto(titulo, QStringLiteral("Emails do Cliente:"), proposto);
    if (!digitado) return; // cancelled: nothing is sent
    // An empty result means the typed text gave no usable list of addresses; `erro` then holds the
    // reason shown.
    const std::optional<QStringList> para = boletosBalcao::destinatarios(*digitado, &erro);
    if (!para) {
        mensagens().atencao(erro);
        return;
    }
    // Failure is signalled by an empty byte array, with the reason in `erro`.
    const QByteArray pdf = boletosBalcao::pdfDoBoleto(*dados, &erro);
    if (pdf.isEmpty()) {
        mensagens().mostrar(titulo, QStringLiteral("Não foi possível gerar o PDF do boleto.\n") + erro, Icone::Erro);
        return;
    }
    const RegrasEnvioEmail::ContaEnvio conta = RegrasEnvioEmail::contaEnvioDaEmpresa();
    const MensagemEmail m = boletosBalcao::mensagemBoleto(conta.remetente, conta.fantasia, *para,
                                                          boletosBalcao::nomeArquivoBoleto(*dados), pdf);
    // A null return means the sending never started, so `concluido` will not come and the reason
    // has to be shown here.
    EnvioEmSegundoPlano* envio = EnvioEmSegundoPlano::iniciar(conta.smtp, m, nullptr, &erro);
    if (!envio) {
        mensagens().mostrar(titulo, erro, Icone::Aviso);
        return;
    }
    envioBoleto_ = envio;
    // Told when the server has answered, even if the desk was closed meanwhile.
    const QString enderecos = para->join(QStringLiteral(", "));
    // The sender itself is the context of the connection and the lambda holds copies of the title
    // and addresses, nothing of the window; using `this` here would tie the answer to the desk's
    // lifetime.
    connect(envio, &EnvioEmSegundoPlano::concluido, envio, protegido([envio, titulo, enderecos](bool ok, const QString& motivo) {
        if (ok)
            mensagens().mostrar(titulo, QStringLiteral("Boleto enviado por e-mail para %1.").arg(enderecos), Icone::Informacao);
        else
            mensagens().mostrar(titulo, QStringLiteral("O boleto não foi enviado por e-mail.\n") + motivo, Icone::Erro);
        // Deferred because the sender is still emitting the signal that runs this lambda.
        envio->deleteLater();
    }));
}

// Copies the PIX codes of the whole order: the search goes by numped, not by codrec, so it may
// give several codes, which are joined into one text.
void TfrmRecebimentos::CHAVECOPIAECOLADOBOLETO1Click() {
    const int linha = RzDBGrid2->linhaAtual();
    if (linha < 0) {
        mensagens().atencao(QStringLiteral("Não há registros para essa operação"));
        return;
    }
    const qint64 numped = qryFaturados->valor(linha, QStringLiteral("numped")).toLongLong();
    const QList<boletosBalcao::CodigoPix> codigos = boletosBalcao::codigosPixDoPedido(numped);
    if (codigos.isEmpty()) {
        // Emptied so that a code copied earlier cannot be pasted as if it belonged to this order.
        QApplication::clipboard()->clear();
        mensagens().atencao(QStringLiteral("Código inexistente"));
        return;
    }
    QApplication::clipboard()->setText(boletosBalcao::textoCopiaECola(codigos));
    mensagens().atencao(QStringLiteral("Código copiado com sucesso!!!"), Icone::Informacao);
}

} // namespace telvara::receber
