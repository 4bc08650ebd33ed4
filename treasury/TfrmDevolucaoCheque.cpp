#include "treasury/TfrmDevolucaoCheque.h"
#include "brasil/ConsultaCep.h"
#include "core/Auxiliares.h"
#include "screens/base/EsperaSegundoPlano.h"

#include "core/Formatos.h"
#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "core/Sessao.h"
#include "screens/base/ComponentesTela.h"
#include "treasury/CorrentistaRepositorio.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace telvara::tesouraria {

namespace {

const QString MascaraCpf = QStringLiteral("999.999.999-99;_");
const QString MascaraCnpj = QStringLiteral("99.999.999/9999-99;_");

QLabel* destaque(QWidget* pai, const QString& nome) {
    auto* l = rotulo(pai, nome, QString());
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// A masked box's text, or empty when nothing was typed in it.
QString textoDigitado(const QLineEdit* e) {
    for (QChar c : e->text())
        if (c.isLetterOrNumber()) return e->text().trimmed();
    return {};
}

} // namespace

TfrmDevolucaoCheque::TfrmDevolucaoCheque(const ChequeRenegociado& cheque, QWidget* dono)
    : TfrmModelo(dono), cheque_(cheque), plano_(cheque.valor) {
    setObjectName(QStringLiteral("frmDevolucaoCheque"));
    setWindowTitle(QStringLiteral("DEVOLUÇÃO"));
    resize(1180, 700);

    auto* v = new QVBoxLayout(Panel2);
    auto* cab = new QGridLayout;
    auto par = [&](const QString& nome, const QString& titulo, int linha, int coluna) {
        cab->addWidget(rotulo(Panel2, QStringLiteral("lblTitulo") + nome.mid(3), titulo), linha, coluna);
        QLabel* l = destaque(Panel2, nome);
        cab->addWidget(l, linha, coluna + 1);
        return l;
    };
    lblPedido = par(QStringLiteral("lblPedido"), QStringLiteral("PEDIDO:"), 0, 0);
    lblCliente = par(QStringLiteral("lblCliente"), QStringLiteral("CLIENTE:"), 0, 2);
    lblValor = par(QStringLiteral("lblValor"), QStringLiteral("VALOR:"), 1, 0);
    lblTotalPedido = par(QStringLiteral("lblTotalPedido"), QStringLiteral("TOTAL PEDIDO:"), 1, 2);
    cab->setColumnStretch(3, 1);
    v->addLayout(cab);
    lblPedido->setText(QString::number(cheque_.numped));
    lblCliente->setText(cheque_.cliente);
    lblValor->setText(cheque_.valor.formatar(mascaras::ValorLargo));
    lblTotalPedido->setText(lblValor->text());

    montarLancamento(v);

    qryParcelas = novoModelo(this, QStringLiteral("qryParcelas"),
                             {{QStringLiteral("parcela"), QStringLiteral("PARCELA"), larguraColuna(QStringLiteral("PARCELA"))},
                              {QStringLiteral("forma"), QStringLiteral("FORMA"), 260},
                              {QStringLiteral("numcheque"), QStringLiteral("Nº CHEQUE"), 140},
                              {QStringLiteral("dtvencimento"), QStringLiteral("VENCIMENTO"), 120},
                              {QStringLiteral("valor"), QStringLiteral("VALOR"), 130}});
    DBGrid1 = novaGrade(Panel2, QStringLiteral("DBGrid1"), qryParcelas);
    auto* menu = new QMenu(DBGrid1);
    ExcluirRegistro1 = menu->addAction(QStringLiteral("Excluir Registro"));
    ExcluirRegistro1->setObjectName(QStringLiteral("ExcluirRegistro1"));
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            protegido([this, menu](const QPoint& p) { menu->exec(DBGrid1->viewport()->mapToGlobal(p)); }));
    v->addWidget(DBGrid1, 1);

    auto* totais = new QHBoxLayout;
    auto total = [&](const QString& nome, const QString& titulo) {
        totais->addWidget(rotulo(Panel2, QStringLiteral("lblTitulo") + nome.mid(3), titulo));
        QLabel* l = destaque(Panel2, nome);
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("000.000.000,00")));
        totais->addWidget(l);
        totais->addSpacing(24);
        return l;
    };
    lblQtdeParcelas = total(QStringLiteral("lblQtdeParcelas"), QStringLiteral("QTDE. PARCELAS:"));
    lblValorParcelas = total(QStringLiteral("lblValorParcelas"), QStringLiteral("VALOR DA PARCELAS:"));
    lblSaldo = total(QStringLiteral("lblSaldo"), QStringLiteral("SALDO A PARCELAR:"));
    totais->addStretch(1);
    v->addLayout(totais);

    montarCorrentista(v);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnProcessar = botao(Panel2, QStringLiteral("btnProcessar"), QStringLiteral("PROCESSAR FATURAMENTO"));
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    botoes->addWidget(btnProcessar);
    botoes->addWidget(btnSair);
    v->addLayout(botoes);

    connect(cbMoeda, &QComboBox::currentIndexChanged, this, protegido([this](int) { cbMoedaChange(); }));
    connect(btnInserir, &QPushButton::clicked, this, protegido(this, &TfrmDevolucaoCheque::btnInserirClick));
    // Enter that the screen's keys did not take (FormKeyDown) reaches the box.
    connect(edtValor, &QLineEdit::returnPressed, btnInserir, &QPushButton::click);
    connect(edtDocumento, &QLineEdit::returnPressed, this, protegido(this, &TfrmDevolucaoCheque::procurarCorrentista));
    connect(ExcluirRegistro1, &QAction::triggered, this, protegido(this, &TfrmDevolucaoCheque::ExcluirRegistro1Click));
    connect(chkCnpj, &QCheckBox::clicked, this, protegido([this](bool) { chkCnpjClick(); }));
    connect(btnSalvarCorrentista, &QPushButton::clicked, this,
            protegido(this, &TfrmDevolucaoCheque::btnSalvarCorrentistaClick));
    connect(btnProcessar, &QPushButton::clicked, this, protegido(this, &TfrmDevolucaoCheque::btnProcessarClick));
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmDevolucaoCheque::btnSairClick));

    protegido([this] {
        formas_ = RenegociacaoChequeRepositorio::formas();
        for (const FormaRenegociacao& f : formas_) cbMoeda->addItem(f.nome, f.codmoeda);
        for (const ContaRenegociacao& c : RenegociacaoChequeRepositorio::contas()) cbBanco->addItem(c.nome, c.codbanco);
        if (cbMoeda->count() > 0) cbMoeda->setCurrentIndex(0);
        if (cbBanco->count() > 0) cbBanco->setCurrentIndex(0);
        cbMoedaChange();
        mostrarPlano();
    })();
}

void TfrmDevolucaoCheque::montarLancamento(QVBoxLayout* v) {
    auto* g = new QGridLayout;
    int coluna = 0;
    auto colocar = [&](const QString& nome, const QString& titulo, QWidget* w, int esticar = 0) {
        g->addWidget(rotulo(Panel2, nome, titulo), 0, coluna);
        g->addWidget(w, 1, coluna);
        g->setColumnStretch(coluna, esticar);
        ++coluna;
    };
    cbMoeda = lista(Panel2, QStringLiteral("cbMoeda"));
    cbBanco = lista(Panel2, QStringLiteral("cbBanco"));
    edtNumBanco = campo(Panel2, QStringLiteral("edtNumBanco"));
    edtNumBanco->setMaxLength(10);
    edtNumCheque = campo(Panel2, QStringLiteral("edtNumCheque"));
    edtNumCheque->setMaxLength(20);
    dtDeposito = campoData(Panel2, QStringLiteral("dtDeposito"));
    dtVencimento = campoData(Panel2, QStringLiteral("dtVencimento"));
    dtDeposito->setDate(QDate::currentDate());
    dtVencimento->setDate(QDate::currentDate());
    edtValor = campo(Panel2, QStringLiteral("edtValor"));
    edtValor->setAlignment(Qt::AlignRight);
    btnInserir = botao(Panel2, QStringLiteral("btnInserir"), QStringLiteral("Inserir"));
    colocar(QStringLiteral("lblMoeda"), QStringLiteral("MOEDA:"), cbMoeda, 2);
    colocar(QStringLiteral("lblBanco"), QStringLiteral("BANCO:"), cbBanco, 2);
    colocar(QStringLiteral("lblNumBanco"), QStringLiteral("N° DO BANCO:"), edtNumBanco, 1);
    colocar(QStringLiteral("lblNumCheque"), QStringLiteral("N° DO CHEQUE:"), edtNumCheque, 1);
    colocar(QStringLiteral("lblDeposito"), QStringLiteral("DEPÓSITO:"), dtDeposito);
    colocar(QStringLiteral("lblVencimento"), QStringLiteral("VENCIMENTO:"), dtVencimento);
    colocar(QStringLiteral("lblValorParcelar"), QStringLiteral("VALOR A PARCELAR"), edtValor, 1);
    g->addWidget(btnInserir, 1, coluna);
    v->addLayout(g);
}

void TfrmDevolucaoCheque::montarCorrentista(QVBoxLayout* v) {
    auto* caixa = new QGroupBox(QStringLiteral("CORRENTISTA"), Panel2);
    caixa->setObjectName(QStringLiteral("grpCorrentista"));
    auto* g = new QGridLayout(caixa);
    lblDocumento = rotulo(caixa, QStringLiteral("lblDocumento"), QStringLiteral("CPF DO CORRENTISTA:"));
    edtDocumento = campo(caixa, QStringLiteral("edtDocumento"));
    edtDocumento->setInputMask(MascaraCpf);
    chkCnpj = caixaMarcacao(caixa, QStringLiteral("chkCnpj"), QStringLiteral("Colocar CNPJ"));
    btnSalvarCorrentista = botao(caixa, QStringLiteral("btnSalvarCorrentista"), QStringLiteral("SALVAR CORRENTISTA"));
    btnSalvarCorrentista->setEnabled(false);
    g->addWidget(lblDocumento, 0, 0);
    g->addWidget(edtDocumento, 0, 1);
    g->addWidget(chkCnpj, 0, 2);
    g->addWidget(btnSalvarCorrentista, 0, 3);

    // The holder found.
    int linha = 1, coluna = 0;
    auto dado = [&](const QString& nome, const QString& titulo) {
        g->addWidget(rotulo(caixa, QStringLiteral("lblTitulo") + nome.mid(3), titulo), linha, coluna);
        QLabel* l = destaque(caixa, nome);
        g->addWidget(l, linha, coluna + 1);
        coluna += 2;
        if (coluna >= 8) {
            coluna = 0;
            ++linha;
        }
        return l;
    };
    lblCorrentista = dado(QStringLiteral("lblCorrentista"), QStringLiteral("CORRENTISTA"));
    lblEndereco = dado(QStringLiteral("lblEndereco"), QStringLiteral("ENDEREÇO"));
    lblBairro = dado(QStringLiteral("lblBairro"), QStringLiteral("BAIRRO"));
    lblCidade = dado(QStringLiteral("lblCidade"), QStringLiteral("CIDADE"));
    lblCep = dado(QStringLiteral("lblCep"), QStringLiteral("CEP"));
    lblTel1 = dado(QStringLiteral("lblTel1"), QStringLiteral("TEL.01"));
    lblTel2 = dado(QStringLiteral("lblTel2"), QStringLiteral("TEL.02"));
    lblUf = dado(QStringLiteral("lblUf"), QStringLiteral("UF"));
    for (int c : {1, 3, 5, 7}) g->setColumnStretch(c, 1);

    // A new holder's data, shown while the last look-up found none.
    pnlNovoCorrentista = new QGroupBox(QStringLiteral("NOVO CORRENTISTA"), caixa);
    pnlNovoCorrentista->setObjectName(QStringLiteral("pnlNovoCorrentista"));
    auto* n = new QGridLayout(pnlNovoCorrentista);
    int col = 0, lin = 0;
    auto entrada = [&](const QString& nome, const QString& titulo, int tamanho, int extensao = 1) {
        n->addWidget(rotulo(pnlNovoCorrentista, QStringLiteral("lbl") + nome.mid(3), titulo), lin, col);
        QLineEdit* e = campoMaiusculas(pnlNovoCorrentista, nome);
        if (tamanho > 0) e->setMaxLength(tamanho);
        n->addWidget(e, lin, col + 1, 1, extensao);
        col += 1 + extensao;
        if (col >= 8) {
            col = 0;
            ++lin;
        }
        return e;
    };
    // Each box as long as its column in the holder register.
    edtNome = entrada(QStringLiteral("edtNome"), QStringLiteral("NOME"), 80, 3);
    edtEndereco = entrada(QStringLiteral("edtEndereco"), QStringLiteral("ENDEREÇO"), 50, 3);
    edtBairro = entrada(QStringLiteral("edtBairro"), QStringLiteral("BAIRRO"), 30);
    edtCidade = entrada(QStringLiteral("edtCidade"), QStringLiteral("CIDADE"), 30);
    edtUf = entrada(QStringLiteral("edtUf"), QStringLiteral("UF"), 2);
    edtCep = entrada(QStringLiteral("edtCep"), QStringLiteral("CEP"), 0);
    edtCep->setInputMask(QStringLiteral("99.999-999;_"));
    edtTel1 = entrada(QStringLiteral("edtTel1"), QStringLiteral("TEL.01"), 15);
    edtTel2 = entrada(QStringLiteral("edtTel2"), QStringLiteral("TEL.02"), 15);
    g->addWidget(pnlNovoCorrentista, linha + 1, 0, 1, 8);
    pnlNovoCorrentista->hide();
    v->addWidget(caixa);
}

FormaRenegociacao TfrmDevolucaoCheque::formaAtual() const {
    const int i = cbMoeda->currentIndex();
    return i >= 0 && i < formas_.size() ? formas_[i] : FormaRenegociacao{};
}

void TfrmDevolucaoCheque::cbMoedaChange() {
    const FormaRenegociacao f = formaAtual();
    dtDeposito->setEnabled(f.deposito());
    dtVencimento->setEnabled(f.cheque());
    edtNumBanco->setEnabled(f.cheque() || f.deposito());
    edtNumCheque->setEnabled(f.cheque());
}

void TfrmDevolucaoCheque::mostrarPlano() {
    LinhasLidas l;
    l.campos = {QStringLiteral("parcela"), QStringLiteral("forma"), QStringLiteral("numcheque"),
                QStringLiteral("dtvencimento"), QStringLiteral("valor")};
    l.numerico = {false, false, false, false, true};
    const QList<ParcelaRenegociacao>& ps = plano_.parcelas();
    for (int i = 0; i < ps.size(); ++i) {
        const ParcelaRenegociacao& p = ps[i];
        l.dados.insert(l.dados.end(), {QVariant(i + 1), QVariant(p.forma.nome), QVariant(p.numcheque),
                                       QVariant(p.vencimento), QVariant(p.valor.paraDouble())});
    }
    l.linhas = static_cast<int>(ps.size());
    qryParcelas->adotar(std::move(l));
    FormatarValores();
    lblQtdeParcelas->setText(QString::number(ps.size()));
    lblValorParcelas->setText(plano_.soma().formatar(mascaras::ValorLargo));
    lblSaldo->setText(plano_.saldo().formatar(mascaras::ValorLargo));
    if (!ps.isEmpty()) DBGrid1->selecionarLinha(static_cast<int>(ps.size()) - 1);
}

void TfrmDevolucaoCheque::btnInserirClick() {
    ParcelaRenegociacao p;
    p.forma = formaAtual();
    if (p.forma.codmoeda == 0) {
        mensagens().atencao(QStringLiteral("Escolha a forma de pagamento."));
        return;
    }
    // Only a cheque has a due date of its own; the rest is paid today.
    p.vencimento = p.forma.cheque() ? dtVencimento->date() : QDate::currentDate();
    const std::optional<Dinheiro> valor = Dinheiro::deTexto(edtValor->text().trimmed());
    // Whole cents: the plan adds up to the cheque to the cent.
    p.valor = valor ? valor->arredondar2() : Dinheiro();
    if (edtNumCheque->isEnabled()) p.numcheque = edtNumCheque->text().trimmed();
    if (edtNumBanco->isEnabled()) p.numbanco = edtNumBanco->text().trimmed();
    p.codbanco = cbBanco->currentData().toInt();
    p.codcor = p.forma.cheque() ? codcor_ : 0;
    if (const std::optional<RecusaParcela> r = plano_.recusa(p)) {
        mensagens().atencao(r->mensagem, r->icone);
        if (r->campo == RecusaParcela::NumCheque) edtNumCheque->setFocus();
        if (r->campo == RecusaParcela::NumBanco) edtNumBanco->setFocus();
        if (r->campo == RecusaParcela::Valor) edtValor->setFocus();
        return;
    }
    plano_.acrescentar(p);
    dtVencimento->setDate(dtVencimento->date().addMonths(1));
    mostrarPlano();
}

void TfrmDevolucaoCheque::ExcluirRegistro1Click() {
    const int l = DBGrid1->linhaAtual();
    if (l < 0 || l >= plano_.parcelas().size()) return;
    if (!mensagens().confirmar(QStringLiteral("Deseja excluir este registro?"))) return;
    plano_.remover(l);
    mostrarPlano();
}

void TfrmDevolucaoCheque::mostrarCorrentista(const QStringList& dados) {
    const QList<QLabel*> rotulos = {lblCorrentista, lblEndereco, lblBairro, lblCidade, lblCep, lblTel1, lblTel2, lblUf};
    for (int i = 0; i < rotulos.size(); ++i) rotulos[i]->setText(dados.value(i));
}

void TfrmDevolucaoCheque::procurarCorrentista() {
    const bool cnpj = chkCnpj->isChecked();
    const QString documento = edtDocumento->text();
    // An invalid document is said; the look-up goes on, and the register
    // refuses to write it.
    if (!documentoValido(cnpj ? TipoDocumento::Cnpj : TipoDocumento::Cpf, documento))
        mensagens().atencao(QStringLiteral("Documento inválido"));
    btnSalvarCorrentista->setEnabled(true);
    if (const std::optional<CorrentistaCheque> c = CorrentistaRepositorio::porDocumento(cnpj, documento)) {
        codcor_ = c->codcor;
        mostrarCorrentista({c->correntista, c->endereco, c->bairro, c->cidade, c->cep, c->tel1, c->tel2, c->uf});
        pnlNovoCorrentista->hide();
        return;
    }
    // New cheques are not given the holder of an earlier look-up.
    codcor_ = 0;
    mostrarCorrentista({});
    pnlNovoCorrentista->show();
    if (mensagens().confirmar(QStringLiteral("Não foi encontrado este correntista. Deseja cadastrá-lo agora?")))
        edtNome->setFocus();
}

void TfrmDevolucaoCheque::chkCnpjClick() {
    const bool cnpj = chkCnpj->isChecked();
    edtDocumento->clear();
    edtDocumento->setInputMask(cnpj ? MascaraCnpj : MascaraCpf);
    lblDocumento->setText(cnpj ? QStringLiteral("CNPJ DO CORRENTISTA") : QStringLiteral("CPF DO CORRENTISTA"));
    edtDocumento->setEnabled(true);
    btnSalvarCorrentista->setEnabled(true);
}

void TfrmDevolucaoCheque::btnSalvarCorrentistaClick() {
    const bool cnpj = chkCnpj->isChecked();
    const QString documento = edtDocumento->text().trimmed();
    if (CorrentistaRepositorio::porDocumento(cnpj, documento)) return; // registered already
    CorrentistaCheque c;
    c.correntista = edtNome->text().trimmed();
    c.endereco = edtEndereco->text().trimmed();
    c.bairro = edtBairro->text().trimmed();
    c.cidade = edtCidade->text().trimmed();
    c.uf = edtUf->text().trimmed();
    c.cep = textoDigitado(edtCep);
    c.tel1 = edtTel1->text().trimmed();
    c.tel2 = edtTel2->text().trimmed();
    (cnpj ? c.cnpj : c.cpf) = textoDigitado(edtDocumento);
    c.dtcadastro = QDate::currentDate();
    c.codusuario = sessao().codigoUsuario();
    c.usuario = sessao().UsuarioLogin;
    const GravacaoCorrentista g = CorrentistaRepositorio::gravarCorrentista(c);
    if (!g.recusa.isEmpty()) {
        mensagens().atencao(g.recusa);
        return;
    }
    for (QLineEdit* e : {edtNome, edtEndereco, edtBairro, edtCidade, edtUf, edtCep, edtTel1, edtTel2}) e->clear();
    pnlNovoCorrentista->hide();
    mensagens().atencao(QStringLiteral("Cadastrado com Sucesso"), Icone::Informacao);
    procurarCorrentista();
}

void TfrmDevolucaoCheque::btnProcessarClick() {
    if (!mensagens().confirmar(QStringLiteral("Concluir o processo agora?"))) return;
    const Sessao& s = sessao();
    const ResultadoRenegociacao r = RenegociacaoChequeRepositorio::processar(
        cheque_, plano_, QDate::currentDate(), s.UsuarioCaixa.toInt(), s.codigoEmpresa(), Operador::daSessao());
    if (!r.ok) {
        mensagens().atencao(r.mensagem);
        return;
    }
    mensagens().atencao(QStringLiteral("Operação realizada com sucesso"), Icone::Informacao);
    accept();
}

// Enter in the postal-code box: when the workstation is online, the address
// of the code fills the street, district, city and state; a failed look-up
// leaves what was typed and says why.
void TfrmDevolucaoCheque::consultarCep() {
    if (!ConectadoInternet()) return;
    const QString cep = edtCep->text();
    auto resposta = std::make_shared<RespostaConsultaCep>();
    const auto consulta = consultaCep();
    aguardarEmSegundoPlano([consulta, cep, resposta] { *resposta = consulta(cep); });
    if (!resposta->ok) {
        mensagens().mostrar(QStringLiteral("Atenção"), resposta->erro, Icone::Aviso);
        return;
    }
    edtEndereco->setText(resposta->endereco.logradouro);
    edtBairro->setText(resposta->endereco.bairro);
    edtCidade->setText(resposta->endereco.cidade);
    edtUf->setText(resposta->endereco.uf);
}

void TfrmDevolucaoCheque::btnSairClick() { reject(); }

bool TfrmDevolucaoCheque::FormKeyDown(QKeyEvent* e) {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && edtValor->hasFocus()) {
        btnInserir->click();
        return true;
    }
    if (enter && edtDocumento->hasFocus()) {
        protegido(this, &TfrmDevolucaoCheque::procurarCorrentista)();
        return true;
    }
    if (enter && edtCep->hasFocus()) {
        protegido(this, &TfrmDevolucaoCheque::consultarCep)();
        return true;
    }
    if (e->key() == Qt::Key_Delete && DBGrid1->hasFocus()) {
        ExcluirRegistro1->trigger();
        return true;
    }
    return TfrmModelo::FormKeyDown(e);
}

} // namespace telvara::tesouraria
