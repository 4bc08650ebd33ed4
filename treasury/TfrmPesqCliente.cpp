#include "treasury/TfrmPesqCliente.h"

#include "core/BancoDados.h"
#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"
#include "treasury/CorrentistaRepositorio.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace telvara::tesouraria {

QPointer<TfrmPesqCliente> frmPesqCliente;

TfrmPesqCliente::TfrmPesqCliente(QWidget* dono) : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmPesqCliente"));
    setWindowTitle(QStringLiteral("Pesquisa de Clientes"));
    resize(820, 480);
    qryCliente = novoModelo(this, QStringLiteral("qryCliente"),
                            {{QStringLiteral("codcli"), QStringLiteral("CÓDIGO"), larguraColuna(QStringLiteral("CÓDIGO"))},
                             {QStringLiteral("cliente"), QStringLiteral("CLIENTE"),
                              larguraColuna(QStringLiteral("REDE BOA VIAGEM COMBUSTÍVEIS S/A"))},
                             {QStringLiteral("cpf"), QStringLiteral("CPF"), larguraColuna(QStringLiteral("000.000.000-00"))},
                             {QStringLiteral("cnpj"), QStringLiteral("CNPJ"),
                              larguraColuna(QStringLiteral("00.000.000/0000-00"))}});
    const CorpoPesquisa c = corpoPesquisa(Panel2, QStringLiteral("DIGITE O CLIENTE"), qryCliente);
    Edit1 = c.busca;
    DBGrid1 = c.grade;
    btnSair = c.sair;
    connect(Edit1, &QLineEdit::textChanged, this, protegido(this, &TfrmPesqCliente::Edit1Change));
    connect(DBGrid1, &Grade::escolhido, this, protegido(this, &TfrmPesqCliente::DBGrid1DblClick));
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmPesqCliente::btnSairClick));
    // The list stays empty until something is typed.
}

bool TfrmPesqCliente::FormKeyDown(QKeyEvent* e) {
    if (e->key() == Qt::Key_Down && Edit1->hasFocus()) {
        DBGrid1->setFocus();
        return true;
    }
    return TfrmModelo::FormKeyDown(e);
}

void TfrmPesqCliente::Edit1Change() {
    Consulta q = CorrentistaRepositorio::listaClientes(Edit1->text());
    carregarLista(qryCliente, q);
    if (qryCliente->linhas() > 0) DBGrid1->selecionarLinha(0);
}

void TfrmPesqCliente::DBGrid1DblClick(int linha) {
    if (linha < 0 || linha >= qryCliente->linhas()) return;
    const int codcli = qryCliente->valor(linha, QStringLiteral("codcli")).toInt();
    const QString recusa = CorrentistaRepositorio::recusaDoCliente(codcli);
    if (!recusa.isEmpty()) {
        mensagens().atencao(recusa);
        return; // stays open for another pick
    }
    if (aoEscolher) aoEscolher(codcli);
    accept();
}

void TfrmPesqCliente::btnSairClick() { reject(); }

} // namespace telvara::tesouraria
