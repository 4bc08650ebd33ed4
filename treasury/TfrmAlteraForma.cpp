#include "treasury/TfrmAlteraForma.h"

#include "core/Formatos.h"
#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "core/Sessao.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"
#include "treasury/CorrentistaRepositorio.h"
#include "treasury/TelasTesouraria.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace telvara::tesouraria {

QPointer<TfrmAlteraForma> frmAlteraForma;

namespace {
QString valorTexto(Dinheiro v) { return v.formatar(mascaras::ValorLargo).trimmed(); }
} // namespace

TfrmAlteraForma::TfrmAlteraForma(const SelecaoRedivisao& selecao, QWidget* dono)
    : TfrmModelo(dono), selecao_(selecao) {
    setObjectName(QStringLiteral("frmAlteraForma"));
    setWindowTitle(QStringLiteral("FORMA DE PAGAMENTO "));
    auto* v = new QVBoxLayout(Panel2);
    auto* g = new QGridLayout;
    int l = 0;
    auto par = [&](const QString& nome, const QString& texto, QWidget* w, int col = 0) {
        g->addWidget(rotulo(Panel2, nome, texto), l, col);
        g->addWidget(w, l, col + 1);
    };
    lblCliente = tituloLista(Panel2, QStringLiteral("lblCliente"), selecao_.cliente);
    lblCliente->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    par(QStringLiteral("Label1"), QStringLiteral("CLIENTE:"), lblCliente);
    lblPedido = rotulo(Panel2, QStringLiteral("lblPedido"), selecao_.pedidosCR);
    par(QStringLiteral("Label2"), QStringLiteral("PEDIDOS:"), lblPedido, 2);
    ++l;
    lblValor = tituloLista(Panel2, QStringLiteral("lblValor"), valorTexto(selecao_.total));
    par(QStringLiteral("Label3"), QStringLiteral("VALOR:"), lblValor);
    ++l;
    cbForma = lista(Panel2, QStringLiteral("cbForma"));
    par(QStringLiteral("Label4"), QStringLiteral("FORMA:"), cbForma);
    edtVencimento = campoData(Panel2, QStringLiteral("edtVencimento"));
    edtVencimento->setDate(Hoje());
    par(QStringLiteral("Label5"), QStringLiteral("VENCIMENTO:"), edtVencimento, 2);
    ++l;
    edtValor = campo(Panel2, QStringLiteral("edtValor"), valorTexto(selecao_.total));
    par(QStringLiteral("Label6"), QStringLiteral("VALOR A PARCELAR:"), edtValor);
    edtNumCheque = campo(Panel2, QStringLiteral("edtNumCheque"));
    par(QStringLiteral("Label7"), QStringLiteral("Nº CHEQUE:"), edtNumCheque, 2);
    ++l;
    CheckBox1 = caixaMarcacao(Panel2, QStringLiteral("CheckBox1"), QStringLiteral("Colocar CNPJ"));
    g->addWidget(CheckBox1, l, 0);
    edtDocCorrentista = campo(Panel2, QStringLiteral("edtDocCorrentista"));
    edtDocCorrentista->setInputMask(QStringLiteral("999.999.999-99;_"));
    g->addWidget(edtDocCorrentista, l, 1);
    lblCorrentista = rotulo(Panel2, QStringLiteral("lblCorrentista"), QString());
    g->addWidget(lblCorrentista, l, 2, 1, 2);
    ++l;
    AdvGlowButton1 = botao(Panel2, QStringLiteral("AdvGlowButton1"), QStringLiteral("INSERIR"));
    g->addWidget(AdvGlowButton1, l, 3);
    v->addLayout(g);

    CDSparcelas = novoModelo(this, QStringLiteral("CDSparcelas"),
                             {{QStringLiteral("parcela"), QStringLiteral("PARC."), 50},
                              {QStringLiteral("valor"), QStringLiteral("VALOR"), 90},
                              {QStringLiteral("vencimento"), QStringLiteral("VENCIMENTO"), 90},
                              {QStringLiteral("forma"), QStringLiteral("FORMA"), 150},
                              {QStringLiteral("cheque"), QStringLiteral("Nº CHEQUE"), 100}});
    DBGrid1 = novaGrade(Panel2, QStringLiteral("DBGrid1"), CDSparcelas);
    v->addWidget(DBGrid1, 1);
    QMenu* menu = menuDaGrade(this, DBGrid1, QStringLiteral("PopupParcelas"));
    EXCLUIR1 = menu->addAction(QStringLiteral("EXCLUIR"));
    EXCLUIR1->setObjectName(QStringLiteral("EXCLUIR1"));

    auto* totais = new QHBoxLayout;
    auto total = [&](const QString& nome, const QString& texto) {
        totais->addWidget(rotulo(Panel2, QStringLiteral("lblTitulo") + nome, texto));
        QLabel* r = tituloLista(Panel2, nome, QString());
        totais->addWidget(r);
        totais->addSpacing(20);
        return r;
    };
    lblValorParcelas = total(QStringLiteral("lblValorParcelas"), QStringLiteral("VALOR DA PARCELAS:"));
    lblQtdeParcelas = total(QStringLiteral("lblQtdeParcelas"), QStringLiteral("QTDE. PARCELAS:"));
    lblSaldo = total(QStringLiteral("lblSaldo"), QStringLiteral("SALDO A PARCELAR:"));
    totais->addStretch(1);
    v->addLayout(totais);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnProcessar = botao(Panel2, QStringLiteral("btnProcessar"), QStringLiteral("PROCESSAR FATURAMENTO"));
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    botoes->addWidget(btnProcessar);
    botoes->addWidget(btnSair);
    v->addLayout(botoes);
    resize(820, 520);

    formas_ = RedivisaoRepositorio::formas();
    for (const FormaRedivisao& f : formas_) cbForma->addItem(f.moeda, f.codmoeda);
    mostrarParcelas();

    connect(AdvGlowButton1, &QPushButton::clicked, this, protegido(this, &TfrmAlteraForma::AdvGlowButton1Click));
    connect(EXCLUIR1, &QAction::triggered, this, protegido(this, &TfrmAlteraForma::EXCLUIR1Click));
    connect(btnProcessar, &QPushButton::clicked, this, protegido(this, &TfrmAlteraForma::btnProcessarClick));
    connect(btnSair, &QPushButton::clicked, this, [this] { reject(); });
    connect(edtDocCorrentista, &QLineEdit::returnPressed, this,
            protegido(this, &TfrmAlteraForma::edtDocCorrentistaKeyPress));
    connect(CheckBox1, &QCheckBox::clicked, this, protegido(this, &TfrmAlteraForma::CheckBox1Click));
}

void TfrmAlteraForma::CheckBox1Click() {
    edtDocCorrentista->setInputMask(CheckBox1->isChecked() ? QStringLiteral("99.999.999/9999-99;_")
                                                           : QStringLiteral("999.999.999-99;_"));
    edtDocCorrentista->clear();
    codcor_ = 0;
    lblCorrentista->clear();
}

void TfrmAlteraForma::edtDocCorrentistaKeyPress() {
    const std::optional<CorrentistaCheque> c =
        CorrentistaRepositorio::porDocumento(CheckBox1->isChecked(), edtDocCorrentista->text());
    codcor_ = c ? c->codcor : 0;
    lblCorrentista->setText(c ? c->correntista : QString());
    if (!c) mensagens().atencao(QStringLiteral("Correntista não encontrado. Cadastre-o em \"CADASTRO DE CORRENTISTA\"."));
}

void TfrmAlteraForma::mostrarParcelas() {
    LinhasLidas l;
    l.campos = {QStringLiteral("parcela"), QStringLiteral("valor"), QStringLiteral("vencimento"),
                QStringLiteral("forma"), QStringLiteral("cheque")};
    l.numerico = {false, true, false, false, false};
    Dinheiro soma;
    for (const ParcelaRedivisao& p : parcelas_) {
        ++l.linhas;
        for (const QVariant& x : {QVariant(l.linhas), QVariant(p.valor.paraDouble()), QVariant(p.vencimento),
                                  QVariant(p.moeda), QVariant(p.numCheque)})
            l.dados.push_back(x);
        soma += p.valor;
    }
    CDSparcelas->adotar(std::move(l));
    const Dinheiro saldo = RedivisaoRepositorio::saldo(selecao_, parcelas_);
    lblValorParcelas->setText(valorTexto(soma));
    lblQtdeParcelas->setText(QStringLiteral("%1").arg(parcelas_.size(), 2, 10, QLatin1Char('0')));
    lblSaldo->setText(valorTexto(saldo));
    edtValor->setText(valorTexto(saldo));
}

void TfrmAlteraForma::AdvGlowButton1Click() {
    const std::optional<Dinheiro> valor = Dinheiro::deTexto(edtValor->text());
    if (!valor || *valor <= Dinheiro()) {
        mensagens().atencao(QStringLiteral("Por favor, informe um valor maior que ZERO"));
        return;
    }
    const Dinheiro saldo = RedivisaoRepositorio::saldo(selecao_, parcelas_);
    if (*valor > saldo) {
        mensagens().atencao(QStringLiteral("O valor da parcela supera o saldo a parcelar."));
        return;
    }
    const int i = cbForma->currentIndex();
    if (i < 0 || i >= formas_.size()) return;
    const FormaRedivisao& f = formas_.at(i);
    parcelas_ << ParcelaRedivisao{*valor,    edtVencimento->date(), f.codmoeda,
                                  f.moeda,   f.tipo,                SomenteNumeros(edtNumCheque->text()),
                                  codcor_,   codcor_ ? edtDocCorrentista->text() : QString()};
    if (saldo - *valor > Dinheiro()) edtVencimento->setDate(edtVencimento->date().addDays(32));
    edtNumCheque->clear();
    mostrarParcelas();
}

void TfrmAlteraForma::EXCLUIR1Click() {
    const int linha = DBGrid1->linhaAtual();
    if (linha < 0 || linha >= parcelas_.size()) return;
    parcelas_.removeAt(CDSparcelas->valor(linha, QStringLiteral("parcela")).toInt() - 1);
    mostrarParcelas();
}

void TfrmAlteraForma::btnProcessarClick() {
    const ResultadoConciliacao r = RedivisaoRepositorio::processar(selecao_, parcelas_, Operador::daSessao(),
                                                                   sessao().codigoEmpresa(), Hoje());
    if (!r.ok) {
        mensagens().mostrar(QStringLiteral("Atenção"), r.mensagem, Icone::Pergunta);
        return;
    }
    processado_ = true;
    accept();
}

} // namespace telvara::tesouraria
