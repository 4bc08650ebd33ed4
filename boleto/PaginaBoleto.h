#pragma once
// The boleto page (A4, one boleto a page): the payer's receipt above the cut
// line, and the bank's compensation slip below it with the typed line, the
// fields of the title, the instructions, the Interleaved 2 of 5 bars and,
// when the bank returned one, the PIX QR code. Drawn by the banded layout
// engine, so it goes to the preview, a printer or a PDF like any printout.
#include "boleto/Cobranca.h"
#include "core/BancoDados.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace telvara {
class RelatorioBandas;
}

namespace telvara::boleto {

struct DadosBoleto {
    int codrec = 0;
    QString nomeBanco = QStringLiteral("Banco do Brasil");
    QString numeroBanco = QStringLiteral("001");
    QString beneficiario;         // name and CNPJ
    QString agenciaCodigo;        // "1234-X / 12345-7"
    QString codigoBarras;         // 44 digits
    QString nossoNumero;          // as printed (17 digits for Banco do Brasil)
    QString numeroDocumento;
    QString parcela;              // "2/3"
    QString especieDocumento;
    QString aceite;
    QString carteira;
    QDate vencimento;
    QDate dataDocumento;
    QDate dataProcessamento;
    qint64 centavos = 0;
    QString localPagamento;
    QStringList instrucoes;
    QString pagador;              // name and CPF/CNPJ
    QString enderecoPagador;
    QString pix;                  // the PIX copy-and-paste code; empty: no QR code
};

// The instalment as the boleto prints it: "n/m" from the receivable's
// `parcela`, each part 1 when it is not a number.
QString parcelaBoleto(const QString& parcela);

// The data of a receivable's generated boleto; nullopt (with the reason)
// when it has no boleto number or the account cannot make its bar code.
std::optional<DadosBoleto> lerDadosBoleto(int codrec, QString* erro, const QSqlDatabase& db = BancoDados::conexao());

// The bars of a bar code and the QR code of a text as pictures sharp at
// print resolution (whole pixels per module).
QImage imagemBarras(const QString& codigoBarras);
QImage imagemQrCode(const QString& texto);

// One page per boleto added to the report (title, paper and bands).
void montarBoletos(RelatorioBandas& relatorio, const QList<DadosBoleto>& boletos);

} // namespace telvara::boleto
