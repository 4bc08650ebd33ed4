#include "calls/TfrmEncerramento.h"

#include "core/Formatos.h"
#include "core/Mensagens.h"
#include "core/Sessao.h"
#include "calls/ChamadoRepositorio.h"
#include "screens/base/ComponentesTela.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace telvara::chamados {

QPointer<TfrmEncerramento> frmEncerramento;

namespace {
// A masked field the user filled in (not only the mask's blanks).
bool SomenteDigitosPreenchidos(const QString& texto) {
    for (const QChar c : texto)
        if (c.isDigit()) return true;
    return false;
}
} // namespace

TfrmEncerramento::TfrmEncerramento(qint64 codchamado, QWidget* dono) : TfrmModelo(dono), codchamado_(codchamado) {
    setObjectName(QStringLiteral("frmEncerramento"));
    setWindowTitle(QStringLiteral("ENCERRAMENTO DO CHAMADO"));
    resize(640, 480);
    auto* g = new QGridLayout(Panel2);
    g->addWidget(rotulo(Panel2, QStringLiteral("lblNumOS"), QStringLiteral("Nº \"OS\":")), 0, 0);
    edtNumOS = campo(Panel2, QStringLiteral("edtNumOS"));
    edtNumOS->setMaxLength(80);
    emMaiusculas(edtNumOS);
    g->addWidget(edtNumOS, 1, 0);
    g->addWidget(rotulo(Panel2, QStringLiteral("lblDtAtendimento"), QStringLiteral("DT. ATENDIMENTO:")), 0, 1);
    edtDtAtendimento = campo(Panel2, QStringLiteral("edtDtAtendimento"));
    edtDtAtendimento->setInputMask(QStringLiteral("99/99/9999;_"));
    g->addWidget(edtDtAtendimento, 1, 1);
    g->addWidget(rotulo(Panel2, QStringLiteral("lblHrAtendimento"), QStringLiteral("HR. ATENDIMENTO:")), 0, 2);
    edtHrAtendimento = campo(Panel2, QStringLiteral("edtHrAtendimento"));
    edtHrAtendimento->setInputMask(QStringLiteral("99:99;_"));
    g->addWidget(edtHrAtendimento, 1, 2);
    g->addWidget(rotulo(Panel2, QStringLiteral("lblDefeito"), QStringLiteral("DEFEITO")), 2, 0);
    edtAssunto = memo(Panel2, QStringLiteral("edtAssunto"));
    g->addWidget(edtAssunto, 3, 0, 1, 3);
    g->addWidget(rotulo(Panel2, QStringLiteral("lblSolucao"), QStringLiteral("SOLUÇÃO")), 4, 0);
    edtSolucao = memo(Panel2, QStringLiteral("edtSolucao"));
    g->addWidget(edtSolucao, 5, 0, 1, 3);
    btnSalvar = botao(Panel2, QStringLiteral("btnSalvar"), QStringLiteral("Encerrar"));
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    g->addWidget(btnSalvar, 6, 1);
    g->addWidget(btnSair, 6, 2);

    const QVariantMap c = ChamadoRepositorio::lerChamado(codchamado_);
    edtNumOS->setText(c.value(QStringLiteral("numos")).toString());
    edtDtAtendimento->setText(formatarData(c.value(QStringLiteral("dtatendimento")).toDate()));
    const QTime h = c.value(QStringLiteral("hratendimento")).toTime();
    edtHrAtendimento->setText(h.isValid() ? h.toString(QStringLiteral("HH:mm")) : QString());
    edtAssunto->setPlainText(c.value(QStringLiteral("assunto")).toString());
    edtSolucao->setPlainText(c.value(QStringLiteral("solucao")).toString());

    connect(btnSalvar, &QPushButton::clicked, this, &TfrmEncerramento::btnSalvarClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmEncerramento::btnSairClick);
}

bool TfrmEncerramento::FormKeyDown(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) return true; // no key of its own
    return TfrmModelo::FormKeyDown(e);
}

void TfrmEncerramento::btnSalvarClick() {
    if (!textoSuficiente(edtSolucao->toPlainText())) {
        mensagens().atencao(
            QStringLiteral("Não foi possível encerrar esse chamado, por falta da DESCRIÇÃO DA SOLUÇÃO"), Icone::Aviso);
        return;
    }
    DadosEncerramento d;
    d.numos = edtNumOS->text().trimmed();
    const QString data = edtDtAtendimento->text();
    if (SomenteDigitosPreenchidos(data)) {
        const auto lida = lerData(data);
        if (!lida) {
            mensagens().atencao(QStringLiteral("Data de atendimento inválida"), Icone::Aviso);
            return;
        }
        d.dtatendimento = *lida;
    }
    const QString hora = edtHrAtendimento->text();
    if (SomenteDigitosPreenchidos(hora)) {
        const QTime t = QTime::fromString(hora, QStringLiteral("HH:mm"));
        if (!t.isValid()) {
            mensagens().atencao(QStringLiteral("Hora de atendimento inválida"), Icone::Aviso);
            return;
        }
        d.hratendimento = t;
    }
    d.assunto = edtAssunto->toPlainText().left(100);
    d.solucao = edtSolucao->toPlainText();
    if (!mensagens().confirmar(QStringLiteral("Deseja encerrar o chamado?"))) return;
    const auto r = ChamadoRepositorio::encerrar(codchamado_, d, QDateTime::currentDateTime(), sessao().UsuarioLogin,
                                                sessao().codigoUsuario());
    switch (r) {
    case ChamadoRepositorio::Encerramento::Encerrado:
        encerrado_ = true;
        accept();
        return;
    case ChamadoRepositorio::Encerramento::JaFinalizado:
        mensagens().atencao(QStringLiteral("Esse chamado já está FINALIZADO"), Icone::Aviso);
        return;
    case ChamadoRepositorio::Encerramento::Cobrado:
        mensagens().atencao(QStringLiteral("Chamado já cobrado não é possível editar"), Icone::Aviso);
        return;
    case ChamadoRepositorio::Encerramento::Inexistente:
        mensagens().atencao(QStringLiteral("Chamado não encontrado"), Icone::Erro);
        return;
    }
}

void TfrmEncerramento::btnSairClick() { reject(); }

} // namespace telvara::chamados
