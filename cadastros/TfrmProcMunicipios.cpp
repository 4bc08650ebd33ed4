/*
 * Shows a search dialog over the municipalities and hands back the row picked. Typing in the
 * search field leads through caixaDePesquisa to pesquisar, which fills the grid's model from the
 * repository; a pick in the grid reaches escolher, which copies the row into escolhido_ and
 * accepts the dialog. The exit button rejects it and leaves escolhido_ unset.
 */
#include "cadastros/TfrmProcMunicipios.h"

#include "core/Protegido.h"

#include "screens/base/LigacoesCampos.h"
#include "screens/base/Grade.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace telvara {

QPointer<TfrmProcMunicipios> frmProcMunicipios;

TfrmProcMunicipios::TfrmProcMunicipios(QWidget* dono) : TfrmModelo(dono)
{
    setObjectName(QStringLiteral("frmProcMunicipios"));
    setWindowTitle(QStringLiteral("PROCURA MUNICÍPIOS"));
    resize(620, 420);
    auto* v = new QVBoxLayout(Panel2);
    v->addWidget(new QLabel(QStringLiteral("Digite o nome do Município do Cliente:"), Panel2));
    edtMunicipio = new QLineEdit(Panel2);
    edtMunicipio->setObjectName(QStringLiteral("edtMunicipio"));
    v->addWidget(edtMunicipio);
    modelo = new ModeloGrade(this);
    modelo->definirColunas({{QStringLiteral("id"), QStringLiteral("CÓDIGO"), larguraColuna(QStringLiteral("0000000"))},
                            {QStringLiteral("iduf"), QStringLiteral("CÓD.UF"), larguraColuna(QStringLiteral("CÓD.UF"))},
                            {QStringLiteral("nome"), QStringLiteral("NOME"), larguraColuna(QStringLiteral("SANTA BÁRBARA D'OESTE"))},
                            {QStringLiteral("uf"), QStringLiteral("UF"), larguraColuna(QStringLiteral("UF"))}});
    DBGrid1 = new Grade(Panel2);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(modelo);
    v->addWidget(DBGrid1, 1);
    auto* h = new QHBoxLayout;
    h->addStretch();
    btnSair = new QPushButton(QStringLiteral("Sair [ESC]"), Panel2);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    h->addWidget(btnSair);
    v->addLayout(h);

    caixaDePesquisa(edtMunicipio, [this] { pesquisar(); });
    connect(DBGrid1, &Grade::escolhido, this, protegido(this, &TfrmProcMunicipios::escolher));
    connect(btnSair, &QPushButton::clicked, this, protegido([this] { reject(); }));
}

void TfrmProcMunicipios::pesquisar()
{
    Consulta q = ClienteRepositorio::procurarMunicipios(edtMunicipio->text());
    modelo->carregar(q);
    // Puts the selection on the first match, so that one can be picked without moving in the list;
    // an empty result has no row 0 to select.
    if (modelo->linhas() > 0)
        DBGrid1->selecionarLinha(0);
}

void TfrmProcMunicipios::escolher(int linha)
{
    // A row outside the loaded result is ignored and the dialog stays open: with 3 rows, 0 to 2
    // pass.
    if (linha < 0 || linha >= modelo->linhas())
        return;
    Municipio m;
    m.id = modelo->valor(linha, QStringLiteral("id")).toInt();
    m.iduf = modelo->valor(linha, QStringLiteral("iduf")).toInt();
    m.nome = modelo->valor(linha, QStringLiteral("nome")).toString();
    m.uf = modelo->valor(linha, QStringLiteral("uf")).toString();
    // codpais, pais and cepmu are not among the grid's columns, so they depend on the query
    // returning them and on the model answering for fields it does not show.
    m.codpais = modelo->valor(linha, QStringLiteral("codpais")).toString();
    m.pais = modelo->valor(linha, QStringLiteral("pais")).toString();
    m.cepmu = modelo->valor(linha, QStringLiteral("cepmu")).toString();
    // Stored before accept, so the pick is in place when the caller resumes.
    escolhido_ = m;
    accept();
}

} // namespace telvara
