/*
 * Closes one call without billing it. The constructor reads the call's state once and fills in the
 * customer, the closing kind and the history already held. btnProcessarClick then checks the kind
 * and the history, asks for confirmation and writes through
 * CobrancaRepositorio::fecharSemCobranca. The radio button ids tie the two steps together: each is
 * a position in tiposFechamento(), used to build the buttons and later to find the chosen text.
 */
#include "calls/TfrmTpFechamento.h"

#include "calls/CobrancaRepositorio.h"
#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "core/TextoGravavel.h"
#include "screens/base/ComponentesTela.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace telvara::chamados {

// A QPointer turns null by itself when the dialog is destroyed, so it never dangles.
QPointer<TfrmTpFechamento> frmTpFechamento;

TfrmTpFechamento::TfrmTpFechamento(qint64 codchamado, QWidget* dono) : TfrmModelo(dono), codchamado_(codchamado) {
    setObjectName(QStringLiteral("frmTpFechamento"));
    setWindowTitle(QStringLiteral("FECHAMENTO"));
    resize(560, 400);
    // When the call is not found the dialog still opens: the number comes from the argument, while
    // the customer, the kind and the history stay blank.
    const std::optional<SituacaoChamado> s = CobrancaRepositorio::situacao(codchamado);

    auto* g = new QGridLayout(Panel2);
    g->addWidget(rotulo(Panel2, QStringLiteral("lblTituloCliente"), QStringLiteral("CLIENTE:")), 0, 0);
    lblCliente = rotulo(Panel2, QStringLiteral("lblCliente"), s ? s->cliente : QString());
    g->addWidget(lblCliente, 0, 1, 1, 2);
    g->addWidget(rotulo(Panel2, QStringLiteral("lblTituloChamado"), QStringLiteral("CHAMADO:")), 1, 0);
    lblChamado = rotulo(Panel2, QStringLiteral("lblChamado"), QString::number(codchamado));
    g->addWidget(lblChamado, 1, 1, 1, 2);

    auto* caixa = new QGroupBox(QStringLiteral("TIPO FECHAMENTO"), Panel2);
    caixa->setObjectName(QStringLiteral("RadioGroup1"));
    auto* v = new QVBoxLayout(caixa);
    rgTipoFechamento = new QButtonGroup(caixa);
    rgTipoFechamento->setObjectName(QStringLiteral("rgTipoFechamento"));
    const QStringList tipos = tiposFechamento();
    for (int i = 0; i < tipos.size(); ++i) {
        auto* r = new QRadioButton(tipos[i], caixa);
        r->setObjectName(QStringLiteral("rbTipo%1").arg(i));
        // The explicit id matters: QButtonGroup would otherwise hand out negative ids, which
        // btnProcessarClick takes for "nothing chosen".
        rgTipoFechamento->addButton(r, i);
        v->addWidget(r);
        // The match is exact, so a stored kind that is not in the list leaves every button
        // unchecked.
        if (s && s->TipoFechamento == tipos[i]) r->setChecked(true);
    }
    g->addWidget(caixa, 2, 0, 1, 1);

    auto* h = new QVBoxLayout;
    h->addWidget(rotulo(Panel2, QStringLiteral("lblHistorico"), QStringLiteral("HISTÓRICO:")));
    memHistorico = memo(Panel2, QStringLiteral("memHistorico"));
    if (s) memHistorico->setPlainText(s->Histfechamento);
    h->addWidget(memHistorico, 1);
    g->addLayout(h, 2, 1, 1, 2);

    btnProcessar = botao(Panel2, QStringLiteral("btnProcessar"), QStringLiteral("PROCESSAR FECHAMENTO"));
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    g->addWidget(btnProcessar, 3, 1);
    g->addWidget(btnSair, 3, 2);
    g->setColumnStretch(1, 1);

    connect(btnProcessar, &QPushButton::clicked, this, protegido(this, &TfrmTpFechamento::btnProcessarClick));
    connect(btnSair, &QPushButton::clicked, this, protegido([this] { reject(); }));
}

void TfrmTpFechamento::btnProcessarClick() {
    const int tipo = rgTipoFechamento->checkedId();
    // checkedId gives -1 while no button is checked; past this test the id is a valid index into
    // tiposFechamento().
    if (tipo < 0) {
        mensagens().atencao(QStringLiteral("Não foi informao o TIPO DE FECHAMENTO"), Icone::Informacao);
        return;
    }
    const QString historico = memHistorico->toPlainText();
    if (!historicoSuficiente(historico)) {
        mensagens().atencao(QStringLiteral("Necessito que informe um histórico"), Icone::Aviso);
        memHistorico->setStyleSheet(QStringLiteral("background-color: yellow;"));
        memHistorico->setFocus();
        return;
    }
    if (!mensagens().confirmar(QStringLiteral("Confirma as informações para fehamento?"))) return;
    CobrancaRepositorio::Resultado r;
    try {
        // The kind is passed as its text, not its position, and the date is taken at this moment
        // rather than when the dialog opened. An ErroTexto leaves the dialog open with the typed
        // history intact.
        r = CobrancaRepositorio::fecharSemCobranca(codchamado_, tiposFechamento().at(tipo), historico, Hoje());
    } catch (const ErroTexto& e) {
        mensagens().atencao(e.texto(), Icone::Aviso);
        return;
    }
    if (r != CobrancaRepositorio::Resultado::Feito) {
        // Billed or closed by someone else meanwhile: nothing is written.
        mensagens().atencao(CobrancaRepositorio::mensagem(r), Icone::Aviso);
        reject();
        return;
    }
    // Set before accept, whose signals may run code that asks fechado().
    fechado_ = true;
    accept();
}

} // namespace telvara::chamados
