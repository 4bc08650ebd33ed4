#include "treasury/TfrmPesqCorrentista.h"

#include "core/BancoDados.h"
#include "core/Protegido.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"
#include "treasury/CorrentistaRepositorio.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace telvara::tesouraria {

QPointer<TfrmPesqCorrentista> frmPesqCorrentista;

TfrmPesqCorrentista::TfrmPesqCorrentista(QWidget* dono) : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmPesqCorrentista"));
    setWindowTitle(QStringLiteral("Pesquisa de Correntista"));
    resize(820, 480);
    qryCorrentista = novoModelo(
        this, QStringLiteral("qryCorrentista"),
        {{QStringLiteral("codcor"), QStringLiteral("CÓDIGO"), larguraColuna(QStringLiteral("CÓDIGO"))},
         {QStringLiteral("correntista"), QStringLiteral("CORRENTISTA"),
          larguraColuna(QStringLiteral("REDE BOA VIAGEM COMBUSTÍVEIS S/A"))},
         {QStringLiteral("cpf"), QStringLiteral("CPF"), larguraColuna(QStringLiteral("000.000.000-00"))},
         {QStringLiteral("cnpj"), QStringLiteral("CNPJ"), larguraColuna(QStringLiteral("00.000.000/0000-00"))}});
    const CorpoPesquisa c = corpoPesquisa(Panel2, QStringLiteral("DIGITE O NOME DO CORRENTISTA"), qryCorrentista);
    Edit1 = c.busca;
    DBGrid1 = c.grade;
    btnSair = c.sair;
    connect(Edit1, &QLineEdit::textChanged, this, protegido(this, &TfrmPesqCorrentista::Edit1Change));
    connect(DBGrid1, &Grade::escolhido, this, protegido(this, &TfrmPesqCorrentista::DBGrid1DblClick));
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmPesqCorrentista::btnSairClick));
    // The list stays empty until something is typed.
}

bool TfrmPesqCorrentista::FormKeyDown(QKeyEvent* e) {
    if (e->key() == Qt::Key_Down && Edit1->hasFocus()) {
        DBGrid1->setFocus();
        return true;
    }
    return TfrmModelo::FormKeyDown(e);
}

void TfrmPesqCorrentista::Edit1Change() {
    Consulta q = CorrentistaRepositorio::listaPorParte(Edit1->text());
    carregarLista(qryCorrentista, q);
    if (qryCorrentista->linhas() > 0) DBGrid1->selecionarLinha(0);
}

void TfrmPesqCorrentista::DBGrid1DblClick(int linha) {
    if (linha < 0 || linha >= qryCorrentista->linhas()) return;
    const int codcor = qryCorrentista->valor(linha, QStringLiteral("codcor")).toInt();
    if (aoEscolher) aoEscolher(codcor);
    accept();
}

void TfrmPesqCorrentista::btnSairClick() { reject(); }

} // namespace telvara::tesouraria
