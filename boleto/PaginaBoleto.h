#pragma once
// The boleto pages: the bank's compensation slip (typed line, the fields of
// the title, the instructions, the Interleaved 2 of 5 bars and, when the bank
// returned one, the PIX QR code) laid out on A4 in the account's print layout
// (the standard page: the payer's receipt above the cut line, the slip below
// it). Drawn by the banded layout engine, so it goes to the preview, a
// printer or a PDF like any printout.
#include "boleto/Cobranca.h"
#include "boleto/LayoutsBoleto.h"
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

// A line of the order, for the detailed invoice. Amounts in cents.
struct ItemFatura {
    QString codigo;
    QString descricao;
    QString unidade;
    QString quantidade;   // as printed ("2", "1,5")
    qint64 unitarioCentavos = 0;
    qint64 totalCentavos = 0;
};

struct DadosBoleto {
    int codrec = 0;
    qint64 numped = 0;
    QString nomeBanco = QStringLiteral("Banco do Brasil");
    QString numeroBanco = QStringLiteral("001");
    QImage logo;                  // the bank's logo; null: its name is printed
    QString beneficiario;         // name and CNPJ
    QString nomeBeneficiario;
    QString documentoBeneficiario;
    QString enderecoBeneficiario; // street, district, city, postal code and telephone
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
    QString nomePagador;
    QString documentoPagador;
    QString enderecoPagador;
    QString pix;                  // the PIX copy-and-paste code; empty: no QR code
    QString softwareHouse;        // the line of the program that printed it
    QList<ItemFatura> itens;      // the order's lines
    LayoutBoleto layoutConta = LayoutBoleto::Padrao; // the account's own layout
};

// The instalment as the boleto prints it: "n/m" from the receivable's
// `parcela`, each part 1 when it is not a number.
QString parcelaBoleto(const QString& parcela);

// The data of a receivable's generated boleto, with the account's layout,
// the bank's logo, the software-house line and the order's lines; nullopt
// (with the reason) when it has no boleto number or the account cannot make
// its bar code.
std::optional<DadosBoleto> lerDadosBoleto(int codrec, QString* erro, const QSqlDatabase& db = BancoDados::conexao());

// The order's lines, first typed first. Throws ErroBanco.
QList<ItemFatura> lerItensFatura(qint64 numped, const QSqlDatabase& db = BancoDados::conexao());

// The bars of a bar code and the QR code of a text as pictures sharp at
// print resolution (whole pixels per module).
QImage imagemBarras(const QString& codigoBarras);
QImage imagemQrCode(const QString& texto);

// The boletos added to the report (title, paper and bands) in a layout: one
// page each, or three a page for the booklet, or as many pages as the
// detailed invoice's lines take.
void montarBoletos(RelatorioBandas& relatorio, const QList<DadosBoleto>& boletos,
                   LayoutBoleto layout = LayoutBoleto::Padrao);

} // namespace telvara::boleto
