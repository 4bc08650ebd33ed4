/*
 * Searches account holders through PesquisaTesouraria: lista finds them by part of the text, and
 * escolher hands the chosen code to the caller's callback and closes the dialog.
 */
#include "treasury/TfrmPesqCorrentista.h"

#include "treasury/CorrentistaRepositorio.h"

namespace telvara::tesouraria {

QPointer<TfrmPesqCorrentista> frmPesqCorrentista;

TfrmPesqCorrentista::TfrmPesqCorrentista(QWidget* dono)
    : PesquisaTesouraria(
          dono, QStringLiteral("frmPesqCorrentista"), QStringLiteral("Pesquisa de Correntista"),
          QStringLiteral("DIGITE O NOME DO CORRENTISTA"), QStringLiteral("qryCorrentista"),
          {{QStringLiteral("codcor"), QStringLiteral("CÓDIGO"), larguraColuna(QStringLiteral("CÓDIGO"))},
           {QStringLiteral("correntista"), QStringLiteral("CORRENTISTA"),
            larguraColuna(QStringLiteral("REDE BOA VIAGEM COMBUSTÍVEIS S/A"))},
           {QStringLiteral("cpf"), QStringLiteral("CPF"), larguraColuna(QStringLiteral("000.000.000-00"))},
           {QStringLiteral("cnpj"), QStringLiteral("CNPJ"), larguraColuna(QStringLiteral("00.000.000/0000-00"))}}) {
    // Points at the base's own model, so escolher reads the same rows the grid shows.
    qryCorrentista = modelo_;
}

Consulta TfrmPesqCorrentista::lista(const QString& texto) { return CorrentistaRepositorio::listaPorParte(texto); }

// Unlike the customer picker, this one takes a row without a check. The callback is optional, and
// accept runs with or without it.
void TfrmPesqCorrentista::escolher(int linha) {
    if (aoEscolher) aoEscolher(qryCorrentista->valor(linha, QStringLiteral("codcor")).toInt());
    accept();
}

} // namespace telvara::tesouraria
