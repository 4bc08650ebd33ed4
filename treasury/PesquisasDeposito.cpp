/*
 * Gives the search window its concrete pickers, each supplying columns, a query and what a pick
 * hands over. The constructors end by running Edit1Change with the box still empty, which fills
 * the list at opening. A pick reads the key from the model row, passes it to aoEscolher and closes
 * the window as accepted. The small subclasses at the ends of the hierarchy only set object name,
 * title and prompt.
 */
#include "treasury/PesquisasDeposito.h"

#include "core/Protegido.h"
#include "treasury/MovimentoCaixaRepositorio.h"
#include "screens/base/ComponentesTela.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace telvara::tesouraria {

namespace {
// Shared by the account and the bank pickers, so their queries must both name their columns
// codbanco and banco.
QList<ColunaGrade> colunasBanco() {
    return {{QStringLiteral("codbanco"), QStringLiteral("CÓDIGO"), larguraColuna(QStringLiteral("CÓDIGO")), false, {}, 3},
            {QStringLiteral("banco"), QStringLiteral("BANCO"), larguraColuna(QStringLiteral("BANCO COOPERATIVO DO BRASIL S.A."))}};
}
} // namespace

TfrmProcBanco12::TfrmProcBanco12(QWidget* dono)
    : PesquisaTesouraria(dono, QStringLiteral("frmProcBanco12"), QStringLiteral("Procura Banco"),
                         QStringLiteral("DIGITE O BANCO"), QStringLiteral("qryBanco"), colunasBanco()) {
    // Called here and not in the base, because only now does the virtual lista lead to this class.
    protegido(this, &PesquisaTesouraria::Edit1Change)();
}

Consulta TfrmProcBanco12::lista(const QString& texto) { return DepositoChequesRepositorio::contasBancarias(texto); }

void TfrmProcBanco12::escolher(int linha) {
    // The callback is optional, and it runs before accept, so the opener has the value while the
    // window is still open.
    if (aoEscolher) aoEscolher(modelo_->valor(linha, QStringLiteral("codbanco")).toInt());
    accept();
}

PesquisaBancos::PesquisaBancos(QWidget* dono, const QString& nome, const QString& titulo, const QString& prompt)
    : PesquisaTesouraria(dono, nome, titulo, prompt, QStringLiteral("qryBancos"), colunasBanco()) {
    // During this call lista is the one of PesquisaBancos, even when a subclass is being built; an
    // override further down wouldn't be used for the first load.
    protegido(this, &PesquisaTesouraria::Edit1Change)();
}

Consulta PesquisaBancos::lista(const QString& texto) { return DepositoChequesRepositorio::bancos(texto); }

void PesquisaBancos::escolher(int linha) {
    if (aoEscolher) aoEscolher(modelo_->valor(linha, QStringLiteral("codbanco")).toInt());
    accept();
}

TfrmProcBanco2::TfrmProcBanco2(QWidget* dono)
    : PesquisaBancos(dono, QStringLiteral("frmProcBanco2"), QStringLiteral("Procurar Banco"),
                     QStringLiteral("DIGITE O BANCO")) {}

TfrmProcuraBanco::TfrmProcuraBanco(QWidget* dono)
    : PesquisaBancos(dono, QStringLiteral("frmProcuraBanco"), QStringLiteral("Procura Banco"),
                     QStringLiteral("DIGITE O NOME DO BANCO")) {}

namespace {
// Indexed by the radio button's id, so the order must follow the buttons of rgFiltros: 0 customer,
// 1 cheque number, 2 holder.
const QStringList PromptsCheque = {QStringLiteral("DIGITE O NOME DO CLIENTE"),
                                   QStringLiteral("DIGITE O NÚMERO DO CHEQUE"),
                                   QStringLiteral("DIGITE O NOME DO CORRENTISTA")};
}

// The filter is added to a window the base has already built, so the order matters: the radio
// group must exist before the first Edit1Change, because lista asks it for the checked id.
TfrmBuscaCheque4::TfrmBuscaCheque4(QWidget* dono)
    : PesquisaTesouraria(
          dono, QStringLiteral("frmBuscaCheque4"), QStringLiteral("Procura Cheque"), PromptsCheque.at(1),
          QStringLiteral("qryCheques"),
          {{QStringLiteral("dtvencimento"), QStringLiteral("VENCIMENTO"), larguraColuna(QStringLiteral("00/00/0000"))},
           {QStringLiteral("codcli"), QStringLiteral("CÓDIGO"), larguraColuna(QStringLiteral("CÓDIGO"))},
           {QStringLiteral("cliente"), QStringLiteral("CLIENTE"), larguraColuna(QStringLiteral("AUTO POSTO ESTRELA DO SUL"))},
           {QStringLiteral("vlliq"), QStringLiteral("VALOR"), larguraColuna(QStringLiteral("000.000,00"))},
           {QStringLiteral("numcheque"), QStringLiteral("Nº CHEQUE"), larguraColuna(QStringLiteral("Nº CHEQUE"))},
           {QStringLiteral("numbanco"), QStringLiteral("Nº BANCO"), larguraColuna(QStringLiteral("Nº BANCO"))}}) {
    lblPrompt = Panel2->findChild<QLabel*>(QStringLiteral("lblPrompt"));
    auto* v = qobject_cast<QVBoxLayout*>(Panel2->layout());
    auto* linha = new QHBoxLayout;
    rgFiltros = grupoRadio(Panel2, linha, QStringLiteral("rgFiltros"), QStringLiteral("Filtros:"),
                           {QStringLiteral("Cliente"), QStringLiteral("Nº Cheque"), QStringLiteral("Correntista")}, 1);
    // Position 0 puts the filter above the prompt and the search box.
    v->insertLayout(0, linha);
    // Choosing another filter keeps the typed text and searches again with it. Clicking id 2 shows
    // the holder prompt and looks the same text up among holders.
    connect(rgFiltros, &QButtonGroup::idClicked, this, protegido([this](int id) {
                lblPrompt->setText(PromptsCheque.at(id));
                Edit1Change();
            }));
    FormatarValores();
    protegido(this, &PesquisaTesouraria::Edit1Change)();
}

Consulta TfrmBuscaCheque4::lista(const QString& texto) {
    // The button id is cast straight to BuscaChequeDeposito, so the values of that enum must keep
    // the order of the buttons.
    return DepositoChequesRepositorio::chequesLivres(static_cast<BuscaChequeDeposito>(rgFiltros->checkedId()), texto);
}

void TfrmBuscaCheque4::escolher(int linha) {
    // codrec isn't among the grid's columns, so the query has to deliver it for the pick to work.
    // It is read as 64 bits, unlike the int codes of the other pickers.
    if (aoEscolher) aoEscolher(modelo_->valor(linha, QStringLiteral("codrec")).toLongLong());
    accept();
}

} // namespace telvara::tesouraria

namespace telvara::tesouraria {

TfrmProcBanco3::TfrmProcBanco3(QWidget* dono)
    : PesquisaBancos(dono, QStringLiteral("frmProcBanco3"), QStringLiteral("Procura Banco"),
                     QStringLiteral("DIGITE  BANCO")) {}

// Origin and destination use the same list and differ only in name and title; nothing here stops
// the same account being picked for both, which recusaPar refuses at saving.
TfrmProcContaCaixa::TfrmProcContaCaixa(QWidget* dono, const QString& nome, const QString& titulo)
    : PesquisaTesouraria(dono, nome, titulo, QStringLiteral("DIGITE O BANCO"), QStringLiteral("qryBanco"),
                         colunasBanco()) {
    protegido(this, &PesquisaTesouraria::Edit1Change)();
}

// Takes the accounts from the ledger repository, whereas TfrmProcBanco12 asks the cheque deposit
// repository for its own.
Consulta TfrmProcContaCaixa::lista(const QString& texto) { return MovimentoCaixaRepositorio::contasPorInicio(texto); }

void TfrmProcContaCaixa::escolher(int linha) {
    if (aoEscolher) aoEscolher(modelo_->valor(linha, QStringLiteral("codbanco")).toInt());
    accept();
}

TfrmProcBanco8::TfrmProcBanco8(QWidget* dono)
    : TfrmProcContaCaixa(dono, QStringLiteral("frmProcBanco8"), QStringLiteral("Procura Origem")) {}

TfrmProcBanco9::TfrmProcBanco9(QWidget* dono)
    : TfrmProcContaCaixa(dono, QStringLiteral("frmProcBanco9"), QStringLiteral("Procura Destino")) {}

} // namespace telvara::tesouraria
