/*
 * Reads one cheque by its code in the constructor and keeps that reading in lido_, which later
 * serves both as the base of the edited record and as the earlier state handed to gravar. Leaving
 * the holder code, document or bank box runs a lookup that refreshes labels and, when nothing
 * matches, offers a search or registration window. Whichever way the holder was found,
 * mostrarCorrentista fills its labels. The cheque is written from btnSairClick, which builds the
 * record with editado and checks holder and bank again, because a failed lookup leaves the typed
 * value in its box.
 */
#include "treasury/TfrmDadosCheque.h"

#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "screens/base/ComponentesTela.h"
#include "treasury/CorrentistaRepositorio.h"
#include "treasury/PesquisasDeposito.h"
#include "treasury/TfrmCadCorrentista.h"
#include "treasury/TfrmPesqCorrentista.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace telvara::tesouraria {

namespace {
// Each 9 is a required digit, 11 for a CPF and 14 for a CNPJ, and "_" marks an unfilled place.
// QLineEdit holds back editingFinished while the mask is incomplete, so a half-typed document
// starts no lookup.
const QString MascaraCpf = QStringLiteral("999.999.999-99;_");
const QString MascaraCnpj = QStringLiteral("99.999.999/9999-99;_");
} // namespace

TfrmDadosCheque::TfrmDadosCheque(qint64 codrec, QWidget* dono) : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmDadosCheque"));
    setWindowTitle(QStringLiteral("Dados do Cheque"));
    resize(900, 560);

    auto* v = new QVBoxLayout(Panel2);
    auto* g = new QGridLayout;
    int linha = 0;
    // Puts a caption in `coluna` and its widget in the next column of the current row. `linha` is
    // captured by reference, so the ++linha between calls moves later pairs down. With coluna 0
    // and extensao 3 the widget covers columns 1 to 3, the full width of a row holding two pairs.
    auto par = [&](const QString& nome, const QString& titulo, QWidget* w, int coluna = 0, int extensao = 1) {
        g->addWidget(rotulo(Panel2, nome, titulo), linha, coluna);
        g->addWidget(w, linha, coluna + 1, 1, extensao);
    };
    lblCliente = rotulo(Panel2, QStringLiteral("lblCliente"), QString());
    par(QStringLiteral("lblTituloCliente"), QStringLiteral("Cliente:"), lblCliente, 0, 3);
    ++linha;
    edtPedido = campoSomenteLeitura(Panel2, QStringLiteral("edtPedido"));
    par(QStringLiteral("lblPedido"), QStringLiteral("Pedido:"), edtPedido);
    dtVencimento = campoData(Panel2, QStringLiteral("dtVencimento"));
    dtVencimento->setReadOnly(true);
    par(QStringLiteral("lblVencimento"), QStringLiteral("Vencimento:"), dtVencimento, 2);
    ++linha;
    edtCodCorrentista = campo(Panel2, QStringLiteral("edtCodCorrentista"));
    par(QStringLiteral("lblCodCorrentista"), QStringLiteral("Código do Correntista:"), edtCodCorrentista);
    edtNumCheque = campo(Panel2, QStringLiteral("edtNumCheque"));
    edtNumCheque->setMaxLength(20);
    par(QStringLiteral("lblNumCheque"), QStringLiteral("Nº Cheque:"), edtNumCheque, 2);
    ++linha;
    edtNumBanco = campo(Panel2, QStringLiteral("edtNumBanco"));
    edtNumBanco->setMaxLength(10);
    par(QStringLiteral("lblNumBanco"), QStringLiteral("Nº Banco:"), edtNumBanco);
    lblBanco = rotulo(Panel2, QStringLiteral("lblBanco"), QString());
    par(QStringLiteral("lblTituloBanco"), QStringLiteral("Banco:"), lblBanco, 2);
    ++linha;
    memoHistorico = memo(Panel2, QStringLiteral("memoHistorico"));
    memoHistorico->setMaximumHeight(70);
    par(QStringLiteral("lblHistorico"), QStringLiteral("Histórico:"), memoHistorico, 0, 3);
    ++linha;
    // Creates an empty value label and derives its caption's name by dropping the "lbl" prefix:
    // lblCidade gets the caption lblTituloCidade.
    auto dado = [&](const QString& nome, const QString& titulo, int coluna) {
        QLabel* l = rotulo(Panel2, nome, QString());
        par(QStringLiteral("lblTitulo") + nome.mid(3), titulo, l, coluna);
        return l;
    };
    lblCorrentista = dado(QStringLiteral("lblCorrentista"), QStringLiteral("Correntista:"), 0);
    lblEndereco = dado(QStringLiteral("lblEndereco"), QStringLiteral("Endereço:"), 2);
    ++linha;
    lblBairro = dado(QStringLiteral("lblBairro"), QStringLiteral("Bairro:"), 0);
    lblCidade = dado(QStringLiteral("lblCidade"), QStringLiteral("Cidade:"), 2);
    ++linha;
    lblUf = dado(QStringLiteral("lblUf"), QStringLiteral("UF:"), 0);
    lblCnpj = dado(QStringLiteral("lblCnpj"), QStringLiteral("CNPJ:"), 2);
    ++linha;
    lblCpf = dado(QStringLiteral("lblCpf"), QStringLiteral("CPF:"), 0);
    ++linha;
    lblDocumento = rotulo(Panel2, QStringLiteral("lblDocumento"), QStringLiteral("Digite o CPF do(a) correntista desejado(a):"));
    g->addWidget(lblDocumento, linha, 0, 1, 2);
    edtDocumento = campo(Panel2, QStringLiteral("edtDocumento"));
    edtDocumento->setInputMask(MascaraCpf);
    g->addWidget(edtDocumento, linha, 2);
    chkCnpj = caixaMarcacao(Panel2, QStringLiteral("chkCnpj"), QStringLiteral("Colocar CNPJ"));
    g->addWidget(chkCnpj, linha, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    v->addLayout(g);
    v->addStretch(1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    botoes->addWidget(btnSair);
    v->addLayout(botoes);

    // Leaving a box (or Enter in it) looks its value up.
    connect(edtCodCorrentista, &QLineEdit::editingFinished, this, protegido(this, &TfrmDadosCheque::sairCorrentista));
    connect(edtNumBanco, &QLineEdit::editingFinished, this, protegido(this, &TfrmDadosCheque::sairBanco));
    connect(edtDocumento, &QLineEdit::editingFinished, this, protegido(this, &TfrmDadosCheque::sairDocumento));
    // clicked answers the operator alone, not setChecked, so sairCorrentista can untick the box
    // without running chkCnpjClick and has to set the mask itself.
    connect(chkCnpj, &QCheckBox::clicked, this, protegido([this](bool) { chkCnpjClick(); }));
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmDadosCheque::btnSairClick));

    // The load goes through the same protegido wrapper as the slots and is called on the spot.
    // When the cheque is not found, lido_ keeps its initial state, lido() stays false and
    // btnSairClick will close without writing.
    protegido([this, codrec] {
        const std::optional<DadosCheque> d = ManutencaoChequesRepositorio::ler(codrec);
        if (!d) {
            mensagens().atencao(QStringLiteral("Lançamento não encontrado."));
            return;
        }
        // Kept unchanged from here on: editado starts from it and gravar receives it beside the
        // edited record.
        lido_ = *d;
        lblCliente->setText(d->cliente);
        edtPedido->setText(QString::number(d->numped));
        edtCodCorrentista->setText(QString::number(d->codcor));
        edtNumCheque->setText(d->numcheque);
        edtNumBanco->setText(d->numbanco);
        if (d->vencimento.isValid()) dtVencimento->setDate(d->vencimento);
        memoHistorico->setPlainText(d->historico);
        // Filling a box from code does not emit editingFinished, so the holder's data and the
        // bank's name are looked up explicitly here.
        mostrarCorrentista(d->codcor);
        if (!d->numbanco.trimmed().isEmpty())
            lblBanco->setText(ManutencaoChequesRepositorio::banco(d->numbanco).value_or(QString()));
    })();
}

// The labels are filled by position, so their order must match the list that correntista returns.
// An unknown holder gives an empty list, and value(i) then yields an empty string for each label,
// which wipes the previous holder's data.
void TfrmDadosCheque::mostrarCorrentista(int codcor) {
    const QStringList d = ManutencaoChequesRepositorio::correntista(codcor).value_or(QStringList());
    const QList<QLabel*> rotulos = {lblCorrentista, lblEndereco, lblBairro, lblCidade, lblUf, lblCnpj, lblCpf};
    for (int i = 0; i < rotulos.size(); ++i) rotulos[i]->setText(d.value(i));
}

void TfrmDadosCheque::sairCorrentista() {
    // An emptied box becomes 0, the code btnSairClick accepts as a cheque without a holder. Text
    // that is not a number also converts to 0 below.
    if (edtCodCorrentista->text().trimmed().isEmpty()) edtCodCorrentista->setText(QStringLiteral("0"));
    const int codcor = edtCodCorrentista->text().trimmed().toInt();
    mostrarCorrentista(codcor);
    if (ManutencaoChequesRepositorio::correntista(codcor)) {
        // A holder known by a short or empty CPF: the cheque's number is next.
        if (lblCpf->text().trimmed().size() < 6) {
            edtNumCheque->setFocus();
        } else {
            // The holder's CPF is copied to the document box under the CPF mask, so the tick and
            // the mask are put back first. Filling the box this way does not trigger
            // sairDocumento.
            chkCnpj->setChecked(false);
            edtDocumento->setInputMask(MascaraCpf);
            edtDocumento->setText(lblCpf->text().trimmed());
        }
        return;
    }
    if (!mensagens().confirmar(QStringLiteral("Não foi encontrado esse correntista. Deseja pesquisá-lo em uma lista?")))
        return;
    // The picker is modal and hands the chosen code to aoEscolher. Closed without a choice, it
    // leaves the unknown code in the box, to be caught on exit.
    TfrmPesqCorrentista p(this);
    p.aoEscolher = [this](int escolhido) {
        edtCodCorrentista->setText(QString::number(escolhido));
        mostrarCorrentista(escolhido);
    };
    p.exec();
}

void TfrmDadosCheque::sairBanco() {
    const QString numero = edtNumBanco->text().trimmed();
    // An empty bank number is allowed: the name is cleared and no search is offered.
    if (numero.isEmpty()) {
        lblBanco->clear();
        return;
    }
    if (const std::optional<QString> nome = ManutencaoChequesRepositorio::banco(numero)) {
        lblBanco->setText(*nome);
        return;
    }
    lblBanco->clear();
    if (!mensagens().confirmar(QStringLiteral("Nãi foi encontrado esse banco. Deseja procurá-lo em uma lista?"))) return;
    TfrmProcuraBanco p(this);
    p.aoEscolher = [this](int numBanco) {
        edtNumBanco->setText(QString::number(numBanco));
        lblBanco->setText(ManutencaoChequesRepositorio::banco(edtNumBanco->text()).value_or(QString()));
    };
    p.exec();
}

void TfrmDadosCheque::sairDocumento() {
    const bool cnpj = chkCnpj->isChecked();
    // With an input mask, text() still returns the dots, slash and dash when no digit was typed,
    // so emptiness is judged on the key from chaveDocumento and not on the text itself.
    if (chaveDocumento(edtDocumento->text()).isEmpty()) return;
    const int codcor = CorrentistaRepositorio::donoDoDocumento(cnpj ? TipoDocumento::Cnpj : TipoDocumento::Cpf,
                                                               edtDocumento->text());
    if (codcor > 0) {
        edtCodCorrentista->setText(QString::number(codcor));
        mostrarCorrentista(codcor);
        return;
    }
    if (!mensagens().confirmar(QStringLiteral("Não foi encontrado este correntista. Deseja cadastrá-lo agora?"))) return;
    // Nothing is read back from the registration window, so the holder code of this cheque stays
    // as it was until one is typed or found.
    TfrmCadCorrentista c(this);
    c.exec();
}

void TfrmDadosCheque::chkCnpjClick() {
    const bool cnpj = chkCnpj->isChecked();
    // Emptied before the mask changes, so that digits typed for one kind of document are not
    // refitted into the other's layout.
    edtDocumento->clear();
    edtDocumento->setInputMask(cnpj ? MascaraCnpj : MascaraCpf);
    lblDocumento->setText(cnpj ? QStringLiteral("Digite o CNPJ do(a) correntista desejado(a):")
                               : QStringLiteral("Digite o CPF do(a) correntista desejado(a):"));
}

// Starts from the record as read, so what this screen does not edit, such as the order number and
// due date, passes through unchanged. A number stored as NULL shows as an empty box and returns as
// NULL, while a stored "123" that the operator erased returns as an empty text, a real change.
DadosCheque TfrmDadosCheque::editado() const {
    DadosCheque d = lido_;
    d.codcor = edtCodCorrentista->text().trimmed().toInt();
    d.numcheque = edtNumCheque->text().trimmed();
    d.numbanco = edtNumBanco->text().trimmed();
    d.historico = memoHistorico->toPlainText();
    // An untouched empty box keeps what the row held (NULL stays NULL).
    if (d.numcheque.isEmpty() && lido_.numcheque.isEmpty()) d.numcheque = lido_.numcheque;
    if (d.numbanco.isEmpty() && lido_.numbanco.isEmpty()) d.numbanco = lido_.numbanco;
    if (d.historico.isEmpty() && lido_.historico.isEmpty()) d.historico = lido_.historico;
    return d;
}

void TfrmDadosCheque::btnSairClick() {
    if (!lido()) {
        reject();
        return;
    }
    const DadosCheque d = editado();
    // A holder or a bank nobody has is not written into the cheque.
    QString invalido;
    // Code 0 and an empty bank number skip their checks, since both stand for "none". The holder
    // is tested first, so when both are unknown the message names the holder.
    if (d.codcor != 0 && !ManutencaoChequesRepositorio::correntista(d.codcor))
        invalido = QStringLiteral("O correntista %1 não está cadastrado.").arg(d.codcor);
    else if (!d.numbanco.isEmpty() && !ManutencaoChequesRepositorio::banco(d.numbanco))
        invalido = QStringLiteral("O banco %1 não está cadastrado.").arg(d.numbanco);
    if (!invalido.isEmpty()) {
        // Declining keeps the window open with the edits in place so the value can be corrected;
        // confirming leaves without writing.
        if (mensagens().confirmar(invalido + QStringLiteral(" Deseja sair sem gravar as alterações?"))) reject();
        return;
    }
    const ResultadoManutencao r = ManutencaoChequesRepositorio::gravar(lido_, d);
    if (!r.ok) mensagens().atencao(r.mensagem);
    accept();
}


} // namespace telvara::tesouraria
