/*
 * Builds the edit dialog of one payable and carries its changes back to ManutencaoTitulos. The
 * constructor reads the record once into antes_ and fills the fields from it; leaving the payee or
 * the account field refreshes the name beside it, through a search if need be. Saving overlays the
 * fields on a copy of antes_ and hands over both records, so antes_ must stay as read until then.
 * If nothing was read, the fields stay blank and saving does nothing. Both field checks share
 * procurando_, which keeps them from running again while a search is open.
 */
#include "payables/TfrmEdicaoContPagar.h"

#include "core/Formatos.h"
#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "payables/LancamentoPagarRepositorio.h"
#include "payables/TfrmBuscaContaGerencial.h"
#include "payables/TfrmBuscaFornec.h"
#include "payables/TfrmCadastroContaGerencial.h"
#include "payables/TfrmCadastroFornecedores.h"
#include "screens/base/AbrirTela.h"
#include "screens/base/ComponentesTela.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace telvara::pagar {

QPointer<TfrmEdicaoContPagar> frmEdicaoContPagar;

// The opener is a static built on the first call and handed out by reference, so assigning to the
// result replaces it for the whole program. The button asks for it at each click, so a replacement
// also reaches a form already open.
std::function<void(QWidget*)>& abrirCadastroFornecedores() {
    static std::function<void(QWidget*)> f = [](QWidget* dono) {
        abrirDialogo(frmCadastroFornecedores, [dono] { return new TfrmCadastroFornecedores(dono); });
    };
    return f;
}
std::function<void(QWidget*)>& abrirCadastroContaGerencial() {
    static std::function<void(QWidget*)> f = [](QWidget* dono) {
        abrirDialogo(frmCadastroContaGerencial, [dono] { return new TfrmCadastroContaGerencial(dono); });
    };
    return f;
}

namespace {

// A payable without a payment date shows a blank field, and btnSalvarClick turns that blank back
// into a null date.
QString textoData(const QDate& d) { return d.isValid() ? formatarData(d) : QString(); }
QString valor(const Dinheiro& d) { return d.formatar(mascaras::Valor); }
// Blank or non-numeric text, and a number too large for int, gives 0, which the supplier check
// treats as no code.
int numero(const QLineEdit* e) { return e->text().trimmed().toInt(); }

// Calling an empty std::function throws, so an opener that was emptied is told to the user
// instead.
void abrirOuAvisar(const std::function<void(QWidget*)>& f, QWidget* dono) {
    if (f)
        f(dono);
    else
        mensagens().mostrar(QStringLiteral("Atenção"), QStringLiteral("Esta rotina ainda não está disponível."),
                            Icone::Informacao);
}

// Opens a search modally and hands back the code picked (0: none).
template <class T>
int escolherCom(QPointer<T>& referencia, QWidget* dono) {
    // The lambdas write to this local by reference, which holds only because abrirDialogo returns
    // after the dialog has closed. The code is copied while accepted is being emitted, so the
    // dialog is not read afterwards; a cancelled search leaves 0.
    int escolhido = 0;
    abrirDialogo(referencia, [&] {
        auto* t = new T(dono);
        QObject::connect(t, &QDialog::accepted, t, [&escolhido, t] { escolhido = t->escolhido(); });
        return t;
    });
    return escolhido;
}

} // namespace

TfrmEdicaoContPagar::TfrmEdicaoContPagar(qint64 coddebito, QWidget* dono) : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmEdicaoContPagar"));
    setWindowTitle(QStringLiteral("Edição de Contas a Pagar"));
    resize(760, 420);
    auto* v = new QVBoxLayout(Panel2);
    auto* g = new QGridLayout;
    v->addLayout(g);
    int linha = 0;
    // Adds one label and field as a grid row and then advances linha, so a caller placing
    // something more on that row uses linha - 1. After edtCodConta, which is row 7, linha is 8 and
    // lblConta goes to 8 - 1 = 7.
    const auto campoEm = [&](const QString& nome, const QString& titulo, QLineEdit* e = nullptr) {
        auto* r = new QLabel(titulo, Panel2);
        g->addWidget(r, linha, 0);
        if (!e) e = campo(Panel2, nome);
        g->addWidget(e, linha, 1);
        ++linha;
        return e;
    };
    // Read before any row is built, because the title of the first row depends on the kind of
    // payee.
    antes_ = ManutencaoTitulos::lerEdicao(coddebito);
    const bool funcionario = antes_ && antes_->funcionario;
    edtCodFornecedor = campoEm(QStringLiteral("edtCodFornecedor"),
                               funcionario ? QStringLiteral("Cód. Funcionário:") : QStringLiteral("Cód. Fornecedor:"));
    // campoEm returns only the field, so the label is fetched back from its cell. This relies on
    // the payee being row 0.
    lblCodigo = qobject_cast<QLabel*>(g->itemAtPosition(0, 0)->widget());
    lblFornecedor = rotulo(Panel2, QStringLiteral("lblFornecedor"), QString());
    lblFornecedor->setMinimumWidth(360);
    g->addWidget(lblFornecedor, 0, 2);
    edtDtLancamento = campoEm(QStringLiteral("edtDtLancamento"), QStringLiteral("Dt. Lançamento:"));
    edtDtVencimento = campoEm(QStringLiteral("edtDtVencimento"), QStringLiteral("Dt. Vencimento:"));
    edtDtPagamento = campoEm(QStringLiteral("edtDtPagamento"), QStringLiteral("Dt. Pagamento:"));
    edtValor = campoEm(QStringLiteral("edtValor"), QStringLiteral("Valor:"));
    edtVlPago = campoEm(QStringLiteral("edtVlPago"), QStringLiteral("Vl. Pago:"));
    edtHistorico = campoEm(QStringLiteral("edtHistorico"), QStringLiteral("Histórico"),
                           campoMaiusculas(Panel2, QStringLiteral("edtHistorico")));
    // Adding the field again moves it within the same row, now across columns 1 and 2, as Qt takes
    // a widget out of its old cell first.
    g->addWidget(edtHistorico, linha - 1, 1, 1, 2);
    edtCodConta = campoEm(QStringLiteral("edtCodConta"), QStringLiteral("Cod. Conta:"));
    lblConta = rotulo(Panel2, QStringLiteral("lblConta"), QString());
    g->addWidget(lblConta, linha - 1, 2);
    edtCodBanco = campoEm(QStringLiteral("edtCodBanco"), QStringLiteral("Cod. Caixa ou Banco da baixa:"));
    for (QLineEdit* e : {edtCodFornecedor, edtDtLancamento, edtDtVencimento, edtDtPagamento, edtValor, edtVlPago,
                         edtCodConta, edtCodBanco})
        e->setMaximumWidth(140);
    g->setColumnStretch(2, 1);
    v->addStretch(1);

    auto* h = new QHBoxLayout;
    btnNovoFornecedor = botao(Panel2, QStringLiteral("btnNovoFornecedor"), QStringLiteral("&Novo Fornecedor"));
    btnNovaConta = botao(Panel2, QStringLiteral("btnNovaConta"), QStringLiteral("Nova Conta Gerencial"));
    btnSalvar = botao(Panel2, QStringLiteral("btnSalvar"), QStringLiteral("Salvar [F5]"));
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    h->addWidget(btnNovoFornecedor);
    h->addWidget(btnNovaConta);
    h->addStretch(1);
    h->addWidget(btnSalvar);
    h->addWidget(btnSair);
    v->addLayout(h);

    if (antes_) {
        const EdicaoPagar& e = *antes_;
        edtCodFornecedor->setText(e.favorecido > 0 ? QString::number(e.favorecido) : QString());
        edtDtLancamento->setText(textoData(e.lancamento));
        edtDtVencimento->setText(textoData(e.vencimento));
        edtDtPagamento->setText(textoData(e.pagamento));
        edtValor->setText(valor(e.valor));
        edtVlPago->setText(valor(e.vlpago));
        edtHistorico->setText(e.historico);
        edtCodConta->setText(QString::number(e.codconta));
        edtCodBanco->setText(QString::number(e.codbanco));
        // The supplier look-up returns a record and the employee one a name, so the lambda narrows
        // the record to give both branches one type. A payee not found leaves the label blank.
        const auto nome = funcionario ? LancamentoPagarRepositorio::funcionario(e.favorecido)
                                      : [&]() -> std::optional<QString> {
            const auto f = LancamentoPagarRepositorio::fornecedor(e.favorecido);
            return f ? std::optional<QString>(f->fornecedor) : std::nullopt;
        }();
        lblFornecedor->setText(nome.value_or(QString()));
        lblConta->setText(LancamentoPagarRepositorio::contaGerencial(e.codconta).value_or(QString()));
    }

    // editingFinished comes with Enter and with loss of focus, not with setText, so filling the
    // fields above or from a search starts no check.
    connect(edtCodFornecedor, &QLineEdit::editingFinished, this,
            protegido(this, &TfrmEdicaoContPagar::conferirFavorecido));
    connect(edtCodConta, &QLineEdit::editingFinished, this, protegido(this, &TfrmEdicaoContPagar::conferirConta));
    connect(btnSalvar, &QPushButton::clicked, this, protegido(this, &TfrmEdicaoContPagar::btnSalvarClick));
    connect(btnSair, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnNovoFornecedor, &QPushButton::clicked, this,
            protegido([this] { abrirOuAvisar(abrirCadastroFornecedores(), this); }));
    connect(btnNovaConta, &QPushButton::clicked, this,
            protegido([this] { abrirOuAvisar(abrirCadastroContaGerencial(), this); }));
}

// An employee code is only looked up and an unknown one reported, while a supplier code falls back
// to the search. The typed code is never cleared here: leaving the search without a pick only
// blanks the name.
void TfrmEdicaoContPagar::conferirFavorecido() {
    if (procurando_ || !antes_) return;
    const int codigo = numero(edtCodFornecedor);
    if (antes_->funcionario) {
        const auto nome = LancamentoPagarRepositorio::funcionario(codigo);
        lblFornecedor->setText(nome.value_or(QString()));
        if (!nome) mensagens().mostrar(QStringLiteral("Atenção"), QStringLiteral("Funcionário não encontrado."), Icone::Aviso);
        return;
    }
    auto f = codigo > 0 ? LancamentoPagarRepositorio::fornecedor(codigo) : std::nullopt;
    if (!f) {
        // Empty or unknown: the search picks one.
        procurando_ = true;
        const int escolhido = escolherCom(frmBuscaFornec, this);
        procurando_ = false;
        if (escolhido > 0) edtCodFornecedor->setText(QString::number(escolhido));
        f = escolhido > 0 ? LancamentoPagarRepositorio::fornecedor(escolhido) : std::nullopt;
    }
    lblFornecedor->setText(f ? f->fornecedor : QString());
}

// Blankness is judged on the text, not the number, so a typed 0 is still looked up as an account
// before the search opens.
void TfrmEdicaoContPagar::conferirConta() {
    if (procurando_) return;
    auto conta = edtCodConta->text().trimmed().isEmpty() ? std::nullopt
                                                         : LancamentoPagarRepositorio::contaGerencial(numero(edtCodConta));
    if (!conta) {
        procurando_ = true;
        const int escolhido = escolherCom(frmBuscaContaGerencial, this);
        procurando_ = false;
        if (escolhido > 0) edtCodConta->setText(QString::number(escolhido));
        conta = escolhido > 0 ? LancamentoPagarRepositorio::contaGerencial(escolhido) : std::nullopt;
    }
    lblConta->setText(conta.value_or(QString()));
}

void TfrmEdicaoContPagar::btnSalvarClick() {
    if (!antes_) return;
    // Starting from the record as read keeps the values that have no field here, such as
    // funcionario.
    EdicaoPagar d = *antes_;
    const QString atencao = QStringLiteral("Atenção");
    d.favorecido = numero(edtCodFornecedor);
    const auto lancamento = lerData(edtDtLancamento->text());
    const auto vencimento = lerData(edtDtVencimento->text());
    const QString textoPagamento = edtDtPagamento->text().trimmed();
    const auto pagamento = lerData(textoPagamento);
    // Only the payment date may be blank. Once something is typed there, it has to be readable
    // like the other two.
    if (!lancamento || !vencimento || (!textoPagamento.isEmpty() && !pagamento)) {
        mensagens().mostrar(atencao, QStringLiteral("Informe as datas como dd/mm/aaaa."), Icone::Aviso);
        return;
    }
    d.lancamento = *lancamento;
    d.vencimento = *vencimento;
    d.pagamento = pagamento.value_or(QDate());
    const auto v = Dinheiro::deTexto(edtValor->text().trimmed());
    // A blank paid value counts as 0, while a blank value is passed on as it is for deTexto to
    // judge.
    const auto vp = Dinheiro::deTexto(edtVlPago->text().trimmed().isEmpty() ? QStringLiteral("0") : edtVlPago->text().trimmed());
    if (!v || !vp) {
        mensagens().mostrar(atencao, ManutencaoTitulos::ValorInvalido, Icone::Aviso);
        return;
    }
    d.valor = *v;
    d.vlpago = *vp;
    d.historico = edtHistorico->text().trimmed();
    d.codconta = numero(edtCodConta);
    d.codbanco = numero(edtCodBanco);
    // A refusal leaves the dialog open with everything as typed, so the user can correct it and
    // save again.
    const Recusa r = ManutencaoTitulos::gravarEdicao(*antes_, d, Operador::daSessao());
    if (r.recusado()) {
        mensagens().mostrar(r.titulo, r.texto, Icone::Aviso);
        return;
    }
    // Set before accept(), so whoever reacts to the closing already finds salvo() true.
    salvo_ = true;
    accept();
}

// The base form handles the key first. F5 goes through click(), so it takes the same protected
// path as the mouse and does nothing while the button is disabled.
bool TfrmEdicaoContPagar::FormKeyDown(QKeyEvent* e) {
    if (TfrmModelo::FormKeyDown(e)) return true;
    if (e->key() == Qt::Key_F5) {
        btnSalvar->click();
        return true;
    }
    return false;
}

} // namespace telvara::pagar
