#include "calls/TfrmResponsaveis.h"

#include "core/Protegido.h"

#include "calls/ChamadoRepositorio.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace telvara::chamados {

QPointer<TfrmResponsaveis> frmResponsaveis;

TfrmResponsaveis::TfrmResponsaveis(qint64 codchamado, QWidget* dono) : TfrmModelo(dono), codchamado_(codchamado) {
    setObjectName(QStringLiteral("frmResponsaveis"));
    setWindowTitle(QStringLiteral("RESPONSÁVEIS"));
    resize(520, 420);
    auto* v = new QVBoxLayout(Panel2);
    qryUsuarios = new ModeloGrade(this);
    qryUsuarios->definirColunas({{QStringLiteral("codusur"), QStringLiteral("CODIGO"), 70},
                                 {QStringLiteral("login"), QStringLiteral("USUARIO"), 180},
                                 {QStringLiteral("depto"), QStringLiteral("DEPARTAMENTO"), 180}});
    DBGrid1 = new Grade(Panel2);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(qryUsuarios);
    v->addWidget(DBGrid1);
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    v->addWidget(btnSair, 0, Qt::AlignRight);
    Consulta q(sql::responsaveis());
    q.exigir();
    if (qryUsuarios->carregar(q) > 0) DBGrid1->selecionarLinha(0);
    connect(DBGrid1, &Grade::escolhido, this, protegido(this, &TfrmResponsaveis::DBGrid1DblClick));
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmResponsaveis::btnSairClick));
}

bool TfrmResponsaveis::FormKeyDown(QKeyEvent* e) {
    // Esc does nothing here.
    if (e->key() == Qt::Key_Escape) return true;
    return TfrmModelo::FormKeyDown(e);
}

void TfrmResponsaveis::DBGrid1DblClick(int linha) {
    if (linha < 0 || linha >= qryUsuarios->linhas()) return;
    const int codusur = qryUsuarios->valor(linha, QStringLiteral("codusur")).toInt();
    ChamadoRepositorio::definirResponsavel(codchamado_, codusur);
    escolhido_ = codusur;
    accept();
}

void TfrmResponsaveis::btnSairClick() { reject(); }

} // namespace telvara::chamados
