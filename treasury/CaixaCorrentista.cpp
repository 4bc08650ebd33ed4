/*
 * Builds the group box that finds, shows and registers the account holder behind a cheque. Enter
 * in the document box looks the holder up; when none is found, the user is offered a panel to type
 * a new one, and saving it runs the look-up again so that it becomes current. The holder in force
 * is codcor_ with documento_, where code 0 means none. It changes in mostrar alone, which also
 * tells listeners through correntistaMudou.
 */
#include "treasury/CaixaCorrentista.h"

#include "brasil/ConsultaCep.h"
#include "core/Auxiliares.h"
#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "core/Sessao.h"
#include "screens/base/ComponentesTela.h"
#include "treasury/TelasTesouraria.h"
#include "screens/base/EsperaSegundoPlano.h"
#include "treasury/CorrentistaRepositorio.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace telvara::tesouraria {

namespace {

// In a Qt input mask, 9 stands for a required digit and the part after the semicolon sets the
// character shown in blank places.
const QString MascaraCpf = QStringLiteral("999.999.999-99;_");
const QString MascaraCnpj = QStringLiteral("99.999.999/9999-99;_");


// A masked box's text, or empty when nothing was typed in it.
QString textoDigitado(const QLineEdit* e) {
    // A masked box never reads as empty: the separators stay in text(), so an untouched CPF box
    // gives "..-". One letter or digit is enough to count as typed, and the text then comes back
    // with its separators.
    for (QChar c : e->text())
        if (c.isLetterOrNumber()) return e->text().trimmed();
    return {};
}

} // namespace

// The box starts in CPF mode with saving switched off; a look-up or a click on the CNPJ check box
// switches it on.
CaixaCorrentista::CaixaCorrentista(QWidget* pai, const OpcoesCaixaCorrentista& opcoes)
    : QGroupBox(QStringLiteral("CORRENTISTA"), pai), opcoes_(opcoes) {
    setObjectName(QStringLiteral("grpCorrentista"));
    auto* g = new QGridLayout(this);
    lblDocumento = rotulo(this, QStringLiteral("lblDocumento"), QStringLiteral("CPF DO CORRENTISTA:"));
    edtDocumento = campo(this, opcoes_.nomeDocumento);
    edtDocumento->setInputMask(MascaraCpf);
    // When this option is off, the box stays locked until the CNPJ check box is clicked.
    edtDocumento->setEnabled(opcoes_.documentoLiberado);
    chkCnpj = caixaMarcacao(this, opcoes_.nomeCnpj, QStringLiteral("Colocar CNPJ"));
    btnSalvarCorrentista = botao(this, QStringLiteral("btnSalvarCorrentista"), QStringLiteral("SALVAR CORRENTISTA"));
    btnSalvarCorrentista->setEnabled(false);
    g->addWidget(lblDocumento, 0, 0);
    g->addWidget(edtDocumento, 0, 1);
    g->addWidget(chkCnpj, 0, 2);
    g->addWidget(btnSalvarCorrentista, 0, 3);
    // Order matters: the entry panel is placed at the grid's current row count, so the data rows
    // have to exist before it.
    montarDados(g);
    montarEntrada(g);

    // clicked follows the user's action and not setChecked, so code that sets the check box does
    // not wipe the document.
    connect(chkCnpj, &QCheckBox::clicked, this, protegido([this](bool) { chkCnpjClick(); }));
    connect(btnSalvarCorrentista, &QPushButton::clicked, this,
            protegido(this, &CaixaCorrentista::btnSalvarCorrentistaClick));
}

void CaixaCorrentista::montarDados(QGridLayout* g) {
    int linha = 1, coluna = 0;
    // Adds a title and a bold value side by side and moves on two columns. Four pairs fill the
    // eight columns, so the eight values take rows 1 and 2, below the document row.
    auto dado = [&](const QString& nome, const QString& titulo) {
        // Drops the "lbl" prefix to name the title: lblCep gives lblTituloCep.
        g->addWidget(rotulo(this, QStringLiteral("lblTitulo") + nome.mid(3), titulo), linha, coluna);
        QLabel* l = negrito(rotulo(this, nome, QString()));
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
    // The odd columns hold the values, so these take the spare width and the titles stay narrow.
    for (int c : {1, 3, 5, 7}) g->setColumnStretch(c, 1);
}

void CaixaCorrentista::montarEntrada(QGridLayout* g) {
    pnlNovoCorrentista = new QGroupBox(QStringLiteral("NOVO CORRENTISTA"), this);
    pnlNovoCorrentista->setObjectName(QStringLiteral("pnlNovoCorrentista"));
    auto* n = new QGridLayout(pnlNovoCorrentista);
    int col = 0, lin = 0;
    // Adds a label and a box that spans extensao columns. Name and address span three, so 1 + 3
    // twice fills the first row of eight; the four boxes after them fill the second.
    auto entrada = [&](const QString& nome, const QString& titulo, int tamanho, int extensao = 1) {
        n->addWidget(rotulo(pnlNovoCorrentista, QStringLiteral("lbl") + nome.mid(3), titulo), lin, col);
        QLineEdit* e = campoMaiusculas(pnlNovoCorrentista, nome);
        // A length of 0 sets no limit; the postal code uses it because its mask already fixes the
        // length.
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
    g->addWidget(pnlNovoCorrentista, g->rowCount(), 0, 1, 8);
    pnlNovoCorrentista->hide();
}

// Makes a holder current and fills the labels. The values in dados must come in the order of
// rotulos; missing ones read as empty, so an empty list blanks the labels.
void CaixaCorrentista::mostrar(int codcor, const QString& documento, const QStringList& dados) {
    const QList<QLabel*> rotulos = {lblCorrentista, lblEndereco, lblBairro, lblCidade, lblCep, lblTel1, lblTel2, lblUf};
    for (int i = 0; i < rotulos.size(); ++i) rotulos[i]->setText(dados.value(i));
    const bool mudou = codcor != codcor_;
    codcor_ = codcor;
    documento_ = codcor ? documento : QString();
    // Sent after both fields are stored, so a listener that reads them back gets the new holder.
    // Finding the same holder again sends nothing.
    if (mudou) emit correntistaMudou(codcor_);
}

void CaixaCorrentista::procurarCorrentista() {
    const bool cnpj = chkCnpj->isChecked();
    const QString documento = edtDocumento->text();
    // An invalid document is said; the look-up goes on, and the register
    // refuses to write it.
    if (opcoes_.avisarDocumentoInvalido &&
        !documentoValido(cnpj ? TipoDocumento::Cnpj : TipoDocumento::Cpf, documento))
        mensagens().atencao(QStringLiteral("Documento inválido"));
    // Enabled whatever the look-up brings; saving a holder who is already registered simply
    // returns.
    btnSalvarCorrentista->setEnabled(true);
    if (const std::optional<CorrentistaCheque> c = CorrentistaRepositorio::porDocumento(cnpj, documento)) {
        // The document kept is the one from the register, not the text as typed.
        mostrar(c->codcor, cnpj ? c->cnpj : c->cpf,
                {c->correntista, c->endereco, c->bairro, c->cidade, c->cep, c->tel1, c->tel2, c->uf});
        pnlNovoCorrentista->hide();
        return;
    }
    // New cheques are not given the holder of an earlier look-up.
    mostrar(0, {}, {});
    // With entradaSoComSim the panel waits for a Yes. Without it the panel is open before the
    // question is asked and stays open after a No.
    pnlNovoCorrentista->setVisible(!opcoes_.entradaSoComSim);
    if (mensagens().confirmar(QStringLiteral("Não foi encontrado este correntista. Deseja cadastrá-lo agora?"))) {
        pnlNovoCorrentista->show();
        edtNome->setFocus();
    }
}

// Switches between CPF and CNPJ. What was typed is cleared, as the two masks differ in length, and
// the box is unlocked even if it started locked.
void CaixaCorrentista::chkCnpjClick() {
    const bool cnpj = chkCnpj->isChecked();
    edtDocumento->clear();
    edtDocumento->setInputMask(cnpj ? MascaraCnpj : MascaraCpf);
    // A width of 0 leaves the size to the layout.
    if (opcoes_.larguraDocumento > 0) edtDocumento->setFixedWidth(opcoes_.larguraDocumento);
    lblDocumento->setText(cnpj ? QStringLiteral("CNPJ DO CORRENTISTA") : QStringLiteral("CPF DO CORRENTISTA"));
    edtDocumento->setEnabled(true);
    btnSalvarCorrentista->setEnabled(true);
    // The box is empty again: no holder is in force until the next look-up.
    mostrar(0, {}, {});
    // Comes after setEnabled, since a disabled box cannot take the focus.
    edtDocumento->setFocus();
}

void CaixaCorrentista::btnSalvarCorrentistaClick() {
    const bool cnpj = chkCnpj->isChecked();
    const QString documento = edtDocumento->text().trimmed();
    if (CorrentistaRepositorio::porDocumento(cnpj, documento)) return; // registered already
    CorrentistaCheque c;
    c.correntista = edtNome->text().trimmed();
    // The name is demanded here when a document was typed; with both empty, the decision is left
    // to gravarCorrentista and its recusa.
    if (!textoDigitado(edtDocumento).isEmpty() && c.correntista.isEmpty()) {
        mensagens().atencao(QStringLiteral("Informe o nome do correntista."));
        // The panel may be closed after a No, and a hidden box is no use for the focus.
        if (pnlNovoCorrentista->isVisible()) edtNome->setFocus();
        return;
    }
    c.endereco = edtEndereco->text().trimmed();
    c.bairro = edtBairro->text().trimmed();
    c.cidade = edtCidade->text().trimmed();
    c.uf = edtUf->text().trimmed();
    // An untouched postal code is stored as empty, not as the bare separators of its mask.
    c.cep = textoDigitado(edtCep);
    c.tel1 = edtTel1->text().trimmed();
    c.tel2 = edtTel2->text().trimmed();
    (cnpj ? c.cnpj : c.cpf) = textoDigitado(edtDocumento);
    c.dtcadastro = QDate::currentDate();
    c.codusuario = sessao().codigoUsuario();
    c.usuario = sessao().UsuarioLogin;
    const GravacaoCorrentista g = CorrentistaRepositorio::gravarCorrentista(c);
    // On a refusal the boxes keep their text, so the user can correct it and save again.
    if (!g.recusa.isEmpty()) {
        mensagens().atencao(g.recusa);
        return;
    }
    // The document box is left out on purpose: the look-up at the end needs it to find the new
    // holder.
    for (QLineEdit* e : {edtNome, edtEndereco, edtBairro, edtCidade, edtUf, edtCep, edtTel1, edtTel2}) e->clear();
    pnlNovoCorrentista->hide();
    mensagens().atencao(QStringLiteral("Cadastrado com Sucesso"), Icone::Informacao);
    // Read back, so that the new holder is the current one.
    procurarCorrentista();
}

// Enter in the postal-code box: when the workstation is online, the address
// of the code fills the street, district, city and state; a failed look-up
// leaves what was typed and says why.
void CaixaCorrentista::consultarCep() {
    if (!ConectadoInternet()) return;
    const QString cep = edtCep->text();
    // The background task and this method share the reply, so it stays alive as long as either
    // holds it. The task works on copies and touches no widget.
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

// Returns true when the key was used here, so the caller can tell it from an Enter meant for
// another box. Both the main and the keypad Enter count.
bool CaixaCorrentista::teclaEnter(QKeyEvent* e) {
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
    if (edtDocumento->hasFocus()) {
        protegido(this, &CaixaCorrentista::procurarCorrentista)();
        return true;
    }
    if (edtCep->hasFocus()) {
        protegido(this, &CaixaCorrentista::consultarCep)();
        return true;
    }
    return false;
}

} // namespace telvara::tesouraria
