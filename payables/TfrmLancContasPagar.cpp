/*
 * Shows one cheque leaf and lets it be filled from the texts of the payable being entered. The
 * constructor keeps the leaf as read in the Lido_ members; editing replaces the displayed texts
 * with those of dados_, and cancelling puts the read ones back. Saving passes the fields through
 * preencherFolha, keeps the result in folha_ and gives it to aoSalvar. Nothing is written to the
 * database here. The form is either viewing or editing, and botoes() switches between the two.
 */
#include "payables/TfrmLancContasPagar.h"

#include "core/Auxiliares.h"
#include "core/Formatos.h"
#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "core/Sessao.h"
#include "payables/PesquisaPagarRepositorio.h"
#include "screens/base/ComponentesTela.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace telvara::pagar {

QPointer<TfrmLancContasPagar> frmLancContasPagar;

// Both editing and saving build the leaf here, so they read the texts by the same rules. The issue
// date comes in as a parameter rather than from the clock.
std::optional<FolhaCheque> preencherFolha(int codcheque, qint64 numcheque, const DadosParaCheque& d,
                                          const QDate& hoje) {
    // The thousands points go before parsing: "1.234,56" becomes "1234,56".
    const auto valor = Dinheiro::deTexto(RemoverPontos(d.valor.trimmed()));
    const auto pagamento = lerData(d.vencimento.trimmed());
    // Only unreadable text is turned away here; a readable value of zero passes, and
    // btnSalvarClick applies the lower limit.
    if (!valor || !pagamento) return std::nullopt;
    FolhaCheque f;
    f.codcheque = codcheque;
    f.numcheque = numcheque;
    f.emissao = hoje;
    f.pagamento = *pagamento;
    f.historico = d.historico.trimmed();
    f.favorecido = d.favorecido.trimmed();
    f.valor = *valor;
    return f;
}

TfrmLancContasPagar::TfrmLancContasPagar(int codcheque, const DadosParaCheque& dados, QWidget* dono)
    : TfrmModelo(dono), codcheque_(codcheque), dados_(dados) {
    setObjectName(QStringLiteral("frmLancContasPagar"));
    setWindowTitle(QStringLiteral("LANÇAMENTO DE CHEQUES"));
    resize(620, 300);
    auto* v = new QVBoxLayout(Panel2);
    lblNumCheque = rotulo(Panel2, QStringLiteral("lblNumCheque"), QStringLiteral("Nº CHEQUE"));
    QFont f = lblNumCheque->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    lblNumCheque->setFont(f);
    v->addWidget(lblNumCheque);
    pnlDados = new QWidget(Panel2);
    pnlDados->setObjectName(QStringLiteral("pnlDados"));
    auto* g = new QGridLayout(pnlDados);
    auto linha = [&](int l, const QString& titulo, const QString& nome, bool somenteLeitura) {
        g->addWidget(new QLabel(titulo, pnlDados), l, 0);
        QLineEdit* e = somenteLeitura ? campoSomenteLeitura(pnlDados, nome) : campo(pnlDados, nome);
        g->addWidget(e, l, 1);
        return e;
    };
    edtValor = linha(0, QStringLiteral("VALOR"), QStringLiteral("edtValor"), false);
    edtDtPagamento = linha(1, QStringLiteral("DT.PAGAMENTO"), QStringLiteral("edtDtPagamento"), true);
    edtHistorico = linha(2, QStringLiteral("HISTÓRICO"), QStringLiteral("edtHistorico"), false);
    edtHistorico->setMaxLength(200);
    edtFavorecido = linha(3, QStringLiteral("FAVORECIDO"), QStringLiteral("edtFavorecido"), false);
    edtFavorecido->setMaxLength(80);
    edtUsuario = linha(4, QStringLiteral("USUÁRIO"), QStringLiteral("edtUsuario"), true);
    g->setColumnStretch(1, 1);
    v->addWidget(pnlDados);
    v->addStretch();
    auto* h = new QHBoxLayout;
    btnEditar = botao(Panel2, QStringLiteral("btnEditar"), QStringLiteral("Editar"));
    btnSalvar = botao(Panel2, QStringLiteral("btnSalvar"), QStringLiteral("Salvar"));
    btnCancelar = botao(Panel2, QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"));
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    for (QPushButton* b : {btnEditar, btnSalvar, btnCancelar, btnSair}) h->addWidget(b);
    h->addStretch();
    v->addLayout(h);
    connect(btnEditar, &QPushButton::clicked, this, protegido(this, &TfrmLancContasPagar::btnEditarClick));
    connect(btnSalvar, &QPushButton::clicked, this, protegido(this, &TfrmLancContasPagar::btnSalvarClick));
    connect(btnCancelar, &QPushButton::clicked, this, protegido(this, &TfrmLancContasPagar::btnCancelarClick));
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmLancContasPagar::btnSairClick));

    // The columns are taken by position: number, value, payment date, history, payee, user. A
    // change to the query's order must be matched here. With no row found, the number stays 0 and
    // the texts stay empty.
    Consulta q = PesquisaPagarRepositorio::folha(codcheque);
    if (q.proximo()) {
        numcheque_ = q.valor(0).toLongLong();
        valorLido_ = Dinheiro::deBanco(q.valor(1)).formatar();
        pagamentoLido_ = q.valor(2).isNull() ? QString() : formatarData(q.valor(2).toDate());
        historicoLido_ = q.valor(3).toString();
        favorecidoLido_ = q.valor(4).toString();
        usuarioLido_ = q.valor(5).toString();
    }
    lblNumCheque->setText(QStringLiteral("Nº CHEQUE: ") + QString::number(numcheque_));
    mostrarFolha();
    botoes(false);
}

void TfrmLancContasPagar::mostrarFolha() {
    edtValor->setText(valorLido_);
    edtDtPagamento->setText(pagamentoLido_);
    edtHistorico->setText(historicoLido_);
    edtFavorecido->setText(favorecidoLido_);
    edtUsuario->setText(usuarioLido_);
}

// Disabling the panel disables all the fields in it at once. While editing, the exit button is
// off, so the buttons offer only saving or cancelling.
void TfrmLancContasPagar::botoes(bool editando) {
    btnEditar->setEnabled(!editando);
    btnSair->setEnabled(!editando);
    btnSalvar->setEnabled(editando);
    btnCancelar->setEnabled(editando);
    pnlDados->setEnabled(editando);
}

// Editing is switched on first because setFocus() has no effect on a field inside a disabled
// panel. The texts come from the entry, replacing whatever the leaf showed.
void TfrmLancContasPagar::btnEditarClick() {
    botoes(true);
    const auto f = preencherFolha(codcheque_, numcheque_, dados_, QDate::currentDate());
    // Parsed apart from the leaf, which is missing when either text is unreadable. A good value is
    // thus still formatted beside a bad date, and an unreadable text is shown as it came.
    const auto valor = Dinheiro::deTexto(RemoverPontos(dados_.valor.trimmed()));
    edtValor->setText(valor ? valor->formatar() : dados_.valor);
    edtDtPagamento->setText(f ? formatarData(f->pagamento) : dados_.vencimento);
    edtHistorico->setText(dados_.historico.trimmed());
    edtFavorecido->setText(dados_.favorecido.trimmed());
    edtUsuario->setText(sessao().UsuarioLogin);
    edtValor->setFocus();
}

void TfrmLancContasPagar::btnSalvarClick() {
    if (!mensagens().confirmar(QStringLiteral("Deseja mesmo salvar esta alteração?"))) return;
    // A copy is changed, so dados_ keeps the entry's own texts and another edit would start from
    // them.
    DadosParaCheque d = dados_;
    d.valor = edtValor->text();
    d.historico = edtHistorico->text();
    d.favorecido = edtFavorecido->text();
    d.vencimento = edtDtPagamento->text();
    const auto f = preencherFolha(codcheque_, numcheque_, d, QDate::currentDate());
    if (!f || f->valor <= Dinheiro()) {
        mensagens().atencao(QStringLiteral("Por favor, informe um valor para o cheque."));
        edtValor->setFocus();
        return;
    }
    botoes(false);
    pnlDados->setEnabled(false);
    // Kept before the callback runs, so folha() already answers inside it. The callback is
    // optional, and calling an empty one would throw.
    folha_ = f;
    if (aoSalvar) aoSalvar(*f);
    btnSairClick();
}

// Restores the texts read at construction without querying again, dropping what was typed.
void TfrmLancContasPagar::btnCancelarClick() {
    mostrarFolha();
    botoes(false);
}

// Saving also ends here and not in accept(), so a caller learns of a filled leaf from folha() or
// aoSalvar, not from an accepted result.
void TfrmLancContasPagar::btnSairClick() { close(); }

} // namespace telvara::pagar
