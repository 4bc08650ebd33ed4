/*
 * Shows the receivables handed over for settlement, recalculates the received amount and balance
 * as the user types, and turns the form into a settlement request. The constructor builds the
 * widgets first, then fills them from the hand-over and the account list, and finally runs the
 * first calculation. The receivable codes and receipt numbers travel as text in two memos, which
 * the process button parses back into numbers. Both the calculation and the button read the typed
 * amounts through the same helper, so they agree on what is valid. A caller can tell a completed
 * settlement from a plain exit through baixado().
 */
#include "receivables/TfrmBaixaTitulo.h"

#include "core/Formatos.h"
#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "core/Sessao.h"
#include "screens/base/ComponentesTela.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace telvara::receber {

namespace {

// An amount field: empty counts as 0; nullopt when it does not read.
std::optional<Dinheiro> lerValor(const QLineEdit* e) {
    const QString t = e->text().trimmed();
    if (t.isEmpty()) return Dinheiro();
    return Dinheiro::deTexto(t);
}

// The label starts empty; the constructor supplies its text once the layout exists.
QLabel* mostrador(QWidget* pai, const QString& nome) {
    QLabel* l = rotulo(pai, nome, QString());
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// An invalid date becomes an empty text, so a receivable without that date leaves its label blank.
QString textoData(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

// The numbers 12 and 34 give "12," and then "34" on the next line; an empty list gives an empty
// text. AdvGlowButton2Click() reads this form back with ListaNumeros::ler, so the two must stay
// compatible.
QString linhasDaLista(const QList<qint64>& numeros) {
    QStringList l;
    for (qint64 n : numeros) l << QString::number(n);
    return l.join(QStringLiteral(",\n"));
}

TfrmBaixaTitulo::TfrmBaixaTitulo(const EntregaBaixa& entrega, const QString& tipoOperacao, bool deducoesPermitidas,
                                 QWidget* dono)
    : TfrmModelo(dono), TipoOperacao(tipoOperacao), entrega_(entrega) {
    setObjectName(QStringLiteral("frmBaixaTitulo"));
    // Has to come before any of the texts below, because the widget pointers are null until
    // montar() creates them.
    montar();
    resize(640, 400);

    // What the desk writes before showing the screen.
    lblValor->setText(entrega.valor.formatar(mascaras::ValorLargo).trimmed());
    edtValor->setText(entrega.valor.formatar(mascaras::Valor));
    lblCliente->setText(entrega.cliente);
    lblPedido->setText(entrega.pedido);
    lblChamado->setText(entrega.chamado);
    lblFaturmento->setText(textoData(entrega.faturamento));
    lblVencimento->setText(textoData(entrega.vencimento));
    Memo1->setPlainText(linhasDaLista(entrega.codigos));
    memRecibos->setPlainText(linhasDaLista(entrega.recibos.numeros()));
    edtDeducoes->setEnabled(deducoesPermitidas);

    // FormShow.
    setWindowTitle(QStringLiteral("QUITAÇÃO ") + TipoOperacao);
    contas_ = BaixaRecebimentos().contas();
    // The first account is the default, and the one with code 1 replaces it wherever it stands in
    // the list. Without accounts the index stays -1 and nothing is selected.
    int escolhida = contas_.isEmpty() ? -1 : 0;
    for (int i = 0; i < contas_.size(); ++i) {
        cbBanco->addItem(contas_.at(i).nome, contas_.at(i).codbanco);
        if (contas_.at(i).codbanco == 1) escolhida = i;
    }
    cbBanco->setCurrentIndex(escolhida);
    const QDate hoje = Agora().date();
    dt1->setDate(hoje);
    dtProximoVencimento->setDate(hoje);
    // The comparison is exact: only the operation text "TOTAL", in capitals, disables the next due
    // date.
    dtProximoVencimento->setEnabled(TipoOperacao != QLatin1String("TOTAL"));
    // Needed once by hand, since the amount fields were filled before their signals were
    // connected.
    CalculaSaldo();
}

void TfrmBaixaTitulo::montar() {
    auto* raiz = new QVBoxLayout(Panel2);

    auto* topo = new QHBoxLayout;
    raiz->addLayout(topo);
    auto* dados = new QGroupBox(QStringLiteral("TÍTULO"), Panel2);
    dados->setObjectName(QStringLiteral("grpTitulo"));
    auto* gd = new QGridLayout(dados);
    // The label pointer is taken by reference, so the call stores the new widget straight into the
    // class member.
    const auto linha = [&](int n, const QString& titulo, QLabel*& valor, const QString& nome) {
        gd->addWidget(new QLabel(titulo, dados), n, 0);
        valor = mostrador(dados, nome);
        gd->addWidget(valor, n, 1);
    };
    linha(0, QStringLiteral("VALOR:"), lblValor, QStringLiteral("lblValor"));
    linha(1, QStringLiteral("CLIENTE:"), lblCliente, QStringLiteral("lblCliente"));
    linha(2, QStringLiteral("PEDIDO:"), lblPedido, QStringLiteral("lblPedido"));
    linha(3, QStringLiteral("CHAMADO:"), lblChamado, QStringLiteral("lblChamado"));
    linha(4, QStringLiteral("FATURAMENTO:"), lblFaturmento, QStringLiteral("lblFaturmento"));
    linha(5, QStringLiteral("VENCIMENTO:"), lblVencimento, QStringLiteral("lblVencimento"));
    gd->setColumnStretch(1, 1);
    topo->addWidget(dados, 1);

    auto* recibos = new QVBoxLayout;
    auto* titulo = rotulo(Panel2, QStringLiteral("lblRecibos"), QStringLiteral("RECIBOS\nSELECIONADOS"));
    titulo->setAlignment(Qt::AlignCenter);
    recibos->addWidget(titulo);
    memRecibos = memo(Panel2, QStringLiteral("memRecibos"));
    memRecibos->setReadOnly(true);
    memRecibos->setMaximumWidth(130);
    recibos->addWidget(memRecibos, 1);
    // Hidden from the user but still in use: its text is the source of the codes when the
    // settlement is processed.
    Memo1 = memo(Panel2, QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->hide();
    recibos->addWidget(Memo1);
    topo->addLayout(recibos);

    auto* entrada = new QGroupBox(QStringLiteral("RECEBIMENTO"), Panel2);
    entrada->setObjectName(QStringLiteral("grpRecebimento"));
    auto* ge = new QGridLayout(entrada);
    ge->addWidget(new QLabel(QStringLiteral("BANCO"), entrada), 0, 0);
    cbBanco = lista(entrada, QStringLiteral("cbBanco"));
    cbBanco->setMinimumWidth(220);
    ge->addWidget(cbBanco, 1, 0, 1, 2);
    ge->addWidget(new QLabel(QStringLiteral("DT. RECEBIMENTO"), entrada), 0, 2);
    dt1 = campoData(entrada, QStringLiteral("dt1"));
    ge->addWidget(dt1, 1, 2);
    ge->addWidget(new QLabel(QStringLiteral("PRÓXIMO VENCIMENTO"), entrada), 0, 3);
    dtProximoVencimento = campoData(entrada, QStringLiteral("dtProximoVencimento"));
    ge->addWidget(dtProximoVencimento, 1, 3);
    // Puts the caption in row 2 and its field in row 3 of the same column, and returns the field
    // for the caller to keep.
    const auto campoValor = [&](int coluna, const QString& nome, const QString& rotuloCampo) {
        ge->addWidget(new QLabel(rotuloCampo, entrada), 2, coluna);
        QLineEdit* e = campo(entrada, nome);
        e->setAlignment(Qt::AlignRight);
        ge->addWidget(e, 3, coluna);
        return e;
    };
    edtDeducoes = campoValor(0, QStringLiteral("edtDeducoes"), QStringLiteral("( - ) DEDUÇÕES"));
    edtAcrescimos = campoValor(1, QStringLiteral("edtAcrescimos"), QStringLiteral("( + ) ACRÉSSIMOS"));
    edtValor = campoValor(2, QStringLiteral("edtValor"), QStringLiteral("VALOR RECEBIDO"));
    edtSaldo = campoValor(3, QStringLiteral("edtSaldo"), QStringLiteral("SALDO"));
    // These two show results only; they take neither typing nor focus, so the Tab key skips them.
    for (QLineEdit* e : {edtValor, edtSaldo}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    // Zeros are written before the connections below, so filling the fields does not trigger a
    // calculation while the form is being built.
    edtDeducoes->setText(Dinheiro().formatar(mascaras::Valor));
    edtAcrescimos->setText(Dinheiro().formatar(mascaras::Valor));
    raiz->addWidget(entrada);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    AdvGlowButton2 = botao(Panel2, QStringLiteral("AdvGlowButton2"), QStringLiteral("PROCESSAR RECEBIMENTO"));
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    botoes->addWidget(AdvGlowButton2);
    botoes->addWidget(btnSair);
    raiz->addLayout(botoes);

    // Only the two editable amounts are connected. CalculaSaldo() writes to the other two, so it
    // cannot trigger itself.
    for (QLineEdit* e : {edtDeducoes, edtAcrescimos})
        connect(e, &QLineEdit::textChanged, this, protegido([this] { CalculaSaldo(); }));
    connect(AdvGlowButton2, &QPushButton::clicked, this, protegido(this, &TfrmBaixaTitulo::AdvGlowButton2Click));
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmBaixaTitulo::btnSairClick));
}

void TfrmBaixaTitulo::CalculaSaldo() {
    const std::optional<Dinheiro> d = lerValor(edtDeducoes);
    const std::optional<Dinheiro> a = lerValor(edtAcrescimos);
    if (!d || !a) { // a half-typed amount shows nothing until it reads
        edtValor->clear();
        edtSaldo->clear();
        return;
    }
    // Works from the amount handed over, not from the one displayed, so repeated edits do not
    // build on each other. An emptied field counts as 0 here.
    edtValor->setText(regrasBaixa::valorRecebido(entrega_.valor, *d, *a).formatar(mascaras::Valor));
    edtSaldo->setText(regrasBaixa::saldo(*d, *a).formatar(mascaras::Valor));
}

void TfrmBaixaTitulo::AdvGlowButton2Click() {
    const std::optional<Dinheiro> deducoes = lerValor(edtDeducoes);
    const std::optional<Dinheiro> acrescimos = lerValor(edtAcrescimos);
    // The amounts are read again at the click, since a field may still hold half-typed text. If
    // both are unreadable, the deductions are named and focused first; the additions are reported
    // on the next attempt.
    if (!deducoes || !acrescimos) {
        mensagens().atencao(QStringLiteral("Valor inválido em ") +
                            (deducoes ? QStringLiteral("( + ) ACRÉSSIMOS") : QStringLiteral("( - ) DEDUÇÕES")) +
                            QStringLiteral(". Digite o valor como 1.234,56."));
        (deducoes ? edtAcrescimos : edtDeducoes)->setFocus();
        return;
    }
    // Asked before the reason prompt, so a user who declines here is not made to type one.
    if (!mensagens().confirmar(
            QStringLiteral("Tem certeza de que quer baixar esse título e escolheu código do banco correto?")))
        return;
    PedidoBaixa p;
    if (regrasBaixa::temAjuste(*deducoes, *acrescimos)) {
        const std::optional<QString> motivo =
            mensagens().pedirTexto(QStringLiteral("Observação"), QStringLiteral("Informar Observação"));
        // The check takes the optional itself and must refuse an empty one, because the value is
        // dereferenced right after it. A refused reason ends the attempt, with the form still open
        // and its amounts kept.
        if (!regrasBaixa::motivoAceito(motivo)) {
            mensagens().atencao(QStringLiteral("Por favor, informar um motivo antes de prosseguir"));
            return;
        }
        p.motivo = *motivo;
    }
    // Codes and receipts come from the memo texts, while the order list is taken directly from the
    // hand-over.
    p.codigos = ListaNumeros::ler(Memo1->toPlainText()).numeros();
    p.recibos = ListaNumeros::ler(memRecibos->toPlainText());
    p.listaPedidos = entrega_.listaPedidos;
    // The combo carries the account code as item data. With nothing selected the data is invalid
    // and the code becomes 0.
    p.conta = cbBanco->currentData().toInt();
    p.data = dt1->date();
    p.deducoes = *deducoes;
    p.acrescimos = *acrescimos;
    // The moment is the clock at processing time, kept apart from the receipt date, which the user
    // may have changed.
    p.momento = Agora();
    p.filial = sessao().codigoEmpresa();
    p.operador = Operador::daSessao();
    const ResultadoBaixa r = BaixaRecebimentos().processar(p);
    if (!r.ok) {
        mensagens().atencao(r.mensagem);
        return;
    }
    // Set only after processing succeeded, so a refusal or leaving by the exit button keeps
    // baixado() false.
    baixado_ = true;
    mensagens().mostrar(QStringLiteral("Informação"), r.mensagem, Icone::Informacao);
    accept();
}

void TfrmBaixaTitulo::btnSairClick() {
    close();
}

} // namespace telvara::receber
