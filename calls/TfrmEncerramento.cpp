#include "calls/TfrmEncerramento.h"

#include "core/Protegido.h"

#include "core/Formatos.h"
#include "core/Mensagens.h"
#include "core/Sessao.h"
#include "calls/ChamadoRepositorio.h"
#include "calls/TextoChamado.h"
#include "core/TextoGravavel.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/LigacoesCampos.h"
#include "screens/base/Registro.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace telvara::chamados {

QPointer<TfrmEncerramento> frmEncerramento;

namespace {
const QString kTituloData = QStringLiteral("DT. ATENDIMENTO");
} // namespace

TfrmEncerramento::TfrmEncerramento(Registro& chamado, QWidget* dono)
    : TfrmModelo(dono), chamado_(chamado), codchamado_(chamado.valor(QStringLiteral("codchamado")).toLongLong()) {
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
    edtDtAtendimento->setMinimumWidth(edtDtAtendimento->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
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

    edtNumOS->setText(chamado_.texto(QStringLiteral("numos")));
    edtDtAtendimento->setText(formatarData(chamado_.valor(QStringLiteral("dtatendimento")).toDate()));
    const QTime h = chamado_.valor(QStringLiteral("hratendimento")).toTime();
    edtHrAtendimento->setText(h.isValid() ? h.toString(QStringLiteral("HH:mm")) : QString());
    edtAssunto->setPlainText(chamado_.texto(QStringLiteral("assunto")));
    edtSolucao->setPlainText(chamado_.texto(QStringLiteral("solucao")));

    connect(btnSalvar, &QPushButton::clicked, this, protegido(this, &TfrmEncerramento::btnSalvarClick));
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmEncerramento::btnSairClick));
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
    const QString problemaData = problemaDaData(edtDtAtendimento, kTituloData, DataVazia::Permitida, false);
    if (!problemaData.isEmpty()) {
        mensagens().atencao(problemaData, Icone::Aviso);
        edtDtAtendimento->setFocus();
        return;
    }
    d.dtatendimento = lerCampoData(edtDtAtendimento).data;
    const QString hora = edtHrAtendimento->displayText();
    if (temDigito(hora)) {
        const QTime t = QTime::fromString(hora, QStringLiteral("HH:mm"));
        if (!t.isValid()) {
            mensagens().atencao(QStringLiteral("Hora de atendimento inválida"), Icone::Aviso);
            return;
        }
        d.hratendimento = t;
    }
    d.assunto = assuntoDeUmaLinha(edtAssunto->toPlainText());
    d.solucao = edtSolucao->toPlainText();
    if (!mensagens().confirmar(QStringLiteral("Deseja encerrar o chamado?"))) return;
    ChamadoRepositorio::Encerramento r;
    try {
        r = ChamadoRepositorio::encerrar(codchamado_, d, QDateTime::currentDateTime(), sessao().UsuarioLogin,
                                         sessao().codigoUsuario());
    } catch (const ErroTexto& e) {
        mensagens().atencao(e.texto(), Icone::Aviso);
        return;
    }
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

void TfrmEncerramento::passarAoRegistro() {
    QList<QPair<QString, QVariant>> valores;
    valores.append({QStringLiteral("numos"), edtNumOS->text().trimmed()});
    const DataDoCampo data = lerCampoData(edtDtAtendimento);
    if (data.situacao != DataDoCampo::Invalida)
        valores.append({QStringLiteral("dtatendimento"),
                        data.situacao == DataDoCampo::Valida ? QVariant(data.data) : QVariant(QMetaType::fromType<QDate>())});
    const QTime hora = QTime::fromString(edtHrAtendimento->displayText(), QStringLiteral("HH:mm"));
    if (hora.isValid() || !temDigito(edtHrAtendimento->displayText()))
        valores.append({QStringLiteral("hratendimento"), hora.isValid() ? QVariant(hora) : QVariant(QMetaType::fromType<QTime>())});
    valores.append({QStringLiteral("assunto"), assuntoDeUmaLinha(edtAssunto->toPlainText())});
    valores.append({QStringLiteral("solucao"), edtSolucao->toPlainText()});
    // Only what was typed here: the values the record shows already stay as they are.
    auto mudou = [this](const QPair<QString, QVariant>& v) {
        const QVariant atual = chamado_.valor(v.first);
        if (v.second.isNull() || v.second.toString().isEmpty()) return !(atual.isNull() || atual.toString().isEmpty());
        if (v.second.typeId() == QMetaType::QDate) return atual.toDate() != v.second.toDate();
        if (v.second.typeId() == QMetaType::QTime) return atual.toTime().toString(QStringLiteral("HH:mm")) != v.second.toTime().toString(QStringLiteral("HH:mm"));
        return atual.toString() != v.second.toString();
    };
    bool algum = false;
    for (const auto& v : std::as_const(valores)) algum = algum || mudou(v);
    if (!algum || chamado_.vazio()) return;
    if (!chamado_.editando() && !chamado_.editar()) return;
    for (const auto& v : std::as_const(valores)) {
        if (!chamado_.editando()) return; // a view-only call drops the edit at once
        if (mudou(v)) chamado_.definir(v.first, v.second);
    }
}

void TfrmEncerramento::btnSairClick() {
    // What was typed stays with the call; a date or time that cannot is said first.
    const QString problemaData = problemaDaData(edtDtAtendimento, kTituloData, DataVazia::Permitida, false);
    if (!problemaData.isEmpty()) {
        mensagens().atencao(problemaData, Icone::Aviso);
        edtDtAtendimento->setFocus();
        return;
    }
    const QString hora = edtHrAtendimento->displayText();
    if (temDigito(hora) && !QTime::fromString(hora, QStringLiteral("HH:mm")).isValid()) {
        mensagens().atencao(QStringLiteral("Hora de atendimento inválida"), Icone::Aviso);
        edtHrAtendimento->setFocus();
        return;
    }
    passarAoRegistro();
    reject();
}

} // namespace telvara::chamados
