/*
 * Runs a customer lookup that hands one code back to its caller. The constructor builds the list
 * and the filter and ends with a first read; from then on a change of the text or of the chosen
 * column goes through Edit1Change, which queries again. A pick closes the dialog and calls
 * aoEscolher, which procurarClienteRecibo sets to fill its result, so leaving without a pick
 * returns an empty optional.
 */
#include "receivables/TfrmProcCli2.h"

#include "cadastros/TfrmProcCliente.h"
#include "core/Protegido.h"
#include "receivables/Recibos.h"
#include "screens/base/AbrirTela.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace telvara::receber {

QPointer<TfrmProcCli2> frmProcCli2;

TfrmProcCli2::TfrmProcCli2(QWidget* dono) : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmProcCli2"));
    setWindowTitle(QStringLiteral("PROCURA CLIENTE"));
    resize(920, 500);
    qryCliente = novoModelo(this, QStringLiteral("qryCliente"),
                            {{QStringLiteral("codcli"), QStringLiteral("CÓDIGO"), 80},
                             {QStringLiteral("cliente"), QStringLiteral("CLIENTE"), 290},
                             {QStringLiteral("fantasia"), QStringLiteral("FANTASIA"), 180},
                             {QStringLiteral("cidade"), QStringLiteral("CIDADE"), 150},
                             {QStringLiteral("bairro"), QStringLiteral("BAIRRO"), 110},
                             {QStringLiteral("uf"), QStringLiteral("UF"), 40}});
    const TelaBusca t = montarTelaBusca(this, QStringLiteral("Digite o nome do cliente desejado:"), qryCliente);
    Edit1 = t.edit;
    DBGrid1 = t.grade;
    btnSair = t.sair;
    auto* filtro = new QHBoxLayout;
    rgFiltro = grupoRadio(Panel2, filtro, QStringLiteral("rgFiltro"), QStringLiteral("Filtro:"),
                          {QStringLiteral("Cliente"), QStringLiteral("Fantasia"), QStringLiteral("CPF"),
                           QStringLiteral("CNPJ")},
                          0);
    filtro->addStretch(1);
    // Between the text box and the list.
    static_cast<QVBoxLayout*>(Panel2->layout())->insertLayout(2, filtro);

    connect(Edit1, &QLineEdit::textChanged, this, protegido(this, &TfrmProcCli2::Edit1Change));
    // idToggled fires for the button losing the check as well as for the one gaining it; reacting
    // only to marcado reads the list once per change.
    connect(rgFiltro, &QButtonGroup::idToggled, this, protegido([this](int, bool marcado) {
                if (marcado) Edit1Change();
            }));
    connect(DBGrid1, &Grade::escolhido, this, protegido(this, &TfrmProcCli2::DBGrid1DblClick));
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmProcCli2::btnSairClick));
    Edit1Change();
}

bool TfrmProcCli2::FormKeyDown(QKeyEvent* e) {
    if (e->key() == Qt::Key_Down && Edit1->hasFocus()) {
        DBGrid1->setFocus();
        return true;
    }
    return TfrmModelo::FormKeyDown(e);
}

void TfrmProcCli2::Edit1Change() {
    // The id of the checked button is cast straight to FiltroCliente, so the captions of rgFiltro
    // have to stay in the order of that enum.
    Consulta c = ReciboRepositorio().procurarClientes(Edit1->text(), static_cast<FiltroCliente>(rgFiltro->checkedId()));
    carregarLista(qryCliente, c);
    if (qryCliente->linhas() > 0) DBGrid1->selecionarLinha(0);
}

void TfrmProcCli2::DBGrid1DblClick(int linha) {
    if (linha < 0 || linha >= qryCliente->linhas()) return;
    // The code is read and the dialog accepted before the callback runs, so aoEscolher starts with
    // the search already finished.
    const int codcli = qryCliente->valor(linha, QStringLiteral("codcli")).toInt();
    accept();
    if (aoEscolher) aoEscolher(codcli);
}

void TfrmProcCli2::btnSairClick() { reject(); }

std::optional<int> procurarClienteRecibo(QWidget* dono) {
    std::optional<int> r;
    abrirDialogo(frmProcCli2, [dono, &r] {
        auto* t = new TfrmProcCli2(dono);
        // r is captured by reference, which holds because the dialog runs modally and ends before
        // this function returns.
        t->aoEscolher = [&r](int codcli) { r = codcli; };
        return t;
    });
    return r;
}

} // namespace telvara::receber
