#pragma once
// The rules of the desk's boleto actions that reach the customer: the
// boleto mailed as a PDF, and the PIX copy-and-paste codes of an order put
// together for the clipboard.
#include "boleto/PaginaBoleto.h"
#include "core/Dinheiro.h"
#include "mail/SmtpClient.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace telvara::receber::boletosBalcao {

// What the e-mail action checks of a receivable: the kind of its first
// payment form (`moedaorig`) and whether its boleto was generated
// (`dtprocessamento`). nullopt when it does not exist. Throws ErroBanco.
struct EstadoBoleto {
    QString tipoMoedaOriginal;
    bool gerado = false;
};
std::optional<EstadoBoleto> estadoBoleto(qint64 codrec);

// ---- e-mail ----

inline const QString AssuntoEmail = QStringLiteral("Envio de Boleto por E-mail");
// "Olá,", "Atenção, segue boleto bancário em anexo.", "", "Imprimir e programar pagamento.".
const QStringList& corpoEmail();

// The customer's addresses as registered (cadcliente.email). Throws ErroBanco.
QString emailDoCliente(int codcli);

// The typed recipients split at ';', ',' and '|'; nullopt with the reason in
// `erro` when none is given or one is not an address (a line break inside
// one included: nothing may be added to the message's headers).
std::optional<QStringList> destinatarios(const QString& digitado, QString* erro);

// The boleto's PDF in the collecting account's print layout, as bytes; empty
// with `erro` set on failure.
QByteArray pdfDoBoleto(const boleto::DadosBoleto& b, QString* erro);
// The attachment's file name: "Boleto_<número do documento>.pdf".
QString nomeArquivoBoleto(const boleto::DadosBoleto& b);

// The message: from the company's sender and name, to `para`, the fixed
// subject and body, high priority, read receipt asked, the PDF attached.
MensagemEmail mensagemBoleto(const QString& remetente, const QString& nomeRemetente, const QStringList& para,
                             const QString& nomeArquivo, const QByteArray& pdf);

// ---- PIX copy-and-paste ----

struct CodigoPix {
    Dinheiro valor;
    QDate vencimento;
    QString codigo;   // QrCode
};

// The PIX codes the bank returned for the order's boletos, earliest due
// date first; cancelled boletos are left out (their code must not reach the
// customer). Throws ErroBanco.
QList<CodigoPix> codigosPixDoPedido(qint64 numped);

// Six lines a boleto: "*Código Copia e Cola:*", the code, "   ",
// "*Valor:* 1.234,56", "*Vencimento:* dd/mm/yyyy", "   ".
QString textoCopiaECola(const QList<CodigoPix>& codigos);

} // namespace telvara::receber::boletosBalcao
