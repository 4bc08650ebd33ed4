#include "screens/mail/TfrmEnvioEmail.h"
#include "screens/base/ComponentesTela.h"

#include "core/Protegido.h"

#include "core/BancoDados.h"
#include "core/Mensagens.h"
#include "core/Sessao.h"
#include "mail/SmtpClient.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace telvara {

using namespace RegrasEnvioEmail;

namespace {

const QString titulo = QStringLiteral("Envio de E-Mail");

// Keeps a field in one case as the user types.
void manterCaixa(QLineEdit* e, bool maiusculas) {
    QObject::connect(e, &QLineEdit::textEdited, e, protegido([e, maiusculas](const QString& t) {
        const QString novo = maiusculas ? t.toUpper() : t.toLower();
        if (novo == t) return;
        const int pos = e->cursorPosition();
        e->setText(novo);
        e->setCursorPosition(pos);
    }));
}

// The letters of the two hidden choices as this screen's first form read them.
const QStringList letrasAutenticacao{QStringLiteral("N"), QStringLiteral("D"), QStringLiteral("S")};
const QStringList letrasTipoTls{QStringLiteral("I"), QStringLiteral("R"), QStringLiteral("E"), QStringLiteral("N")};

} // namespace

TfrmEnvioEmail::TfrmEnvioEmail(QWidget* dono) : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmEnvioEmail"));
    setWindowTitle(titulo);
    EnterProximoCampo = false;

    auto* raiz = new QVBoxLayout(Panel2);

    // Header.
    auto* cab = new QFormLayout;
    edPara = campo(Panel2, QStringLiteral("edPara"));
    edAssunto = campo(Panel2, QStringLiteral("edAssunto"));
    manterCaixa(edPara, false);
    manterCaixa(edAssunto, true);
    cab->addRow(QStringLiteral("Para:"), edPara);
    cab->addRow(QStringLiteral("Assunto:"), edAssunto);
    raiz->addLayout(cab);

    PageControl1 = new QTabWidget(Panel2);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1, 1);

    // "Mensagem"
    auto* tsMensagem = new QWidget;
    tsMensagem->setObjectName(QStringLiteral("tsMensagem"));
    MemoTEXTO = new QPlainTextEdit(tsMensagem);
    MemoTEXTO->setObjectName(QStringLiteral("MemoTEXTO"));
    (new QVBoxLayout(tsMensagem))->addWidget(MemoTEXTO);
    PageControl1->addTab(tsMensagem, QStringLiteral("Mensagem"));

    // "Anexos"
    auto* tsAnexos = new QWidget;
    tsAnexos->setObjectName(QStringLiteral("tsAnexos"));
    ListBox1 = new QListWidget(tsAnexos);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setToolTip(QStringLiteral("Clique com o botão direito e insira mais anexos"));
    ListBox1->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* InserirAnexos1 = new QAction(QStringLiteral("Inserir Anexos"), ListBox1);
    InserirAnexos1->setObjectName(QStringLiteral("InserirAnexos1"));
    ListBox1->addAction(InserirAnexos1);
    connect(InserirAnexos1, &QAction::triggered, this, protegido(this, &TfrmEnvioEmail::InserirAnexos1Click));
    (new QVBoxLayout(tsAnexos))->addWidget(ListBox1);
    PageControl1->addTab(tsAnexos, QStringLiteral("Anexos"));

    // "Opções"
    auto* tsOpcoes = new QWidget;
    tsOpcoes->setObjectName(QStringLiteral("tsOpcoes"));
    auto* op = new QFormLayout(tsOpcoes);
    edtCC = campo(tsOpcoes, QStringLiteral("edtCC"));
    edtBCC = campo(tsOpcoes, QStringLiteral("edtBCC"));
    op->addRow(QStringLiteral("Cópia para:"), edtCC);
    op->addRow(QStringLiteral("BCC:"), edtBCC);
    chkConfirmacao = caixaMarcacao(tsOpcoes, QStringLiteral("chkConfirmacao"), QStringLiteral("Solicitar Confirmação"), true);
    chkTXT = caixaMarcacao(tsOpcoes, QStringLiteral("chkTXT"), QStringLiteral("Enviar Mensagem em TXT"), true);
    chkHTML = caixaMarcacao(tsOpcoes, QStringLiteral("chkHTML"), QStringLiteral("Enviar Mensagem em HTML"), true);
    chkThread = caixaMarcacao(tsOpcoes, QStringLiteral("chkThread"), QStringLiteral("Usar thread"), false);
    for (QCheckBox* c : {chkConfirmacao, chkTXT, chkHTML, chkThread}) op->addRow(c);
    cbDefaultCharset = new QComboBox(tsOpcoes);
    cbDefaultCharset->setObjectName(QStringLiteral("cbDefaultCharset"));
    cbIDECharset = new QComboBox(tsOpcoes);
    cbIDECharset->setObjectName(QStringLiteral("cbIDECharset"));
    for (QComboBox* c : {cbDefaultCharset, cbIDECharset}) {
        c->addItems({QStringLiteral("ISO-8859-1"), QStringLiteral("UTF-8")});
        c->setCurrentIndex(0);
    }
    op->addRow(QStringLiteral("Default Charset:"), cbDefaultCharset);
    op->addRow(QStringLiteral("IDE Charset:"), cbIDECharset);
    PageControl1->addTab(tsOpcoes, QStringLiteral("Opções"));

    // "Servidor de Email "
    auto* tsServidor = new QWidget;
    tsServidor->setObjectName(QStringLiteral("tsServidor"));
    auto* sv = new QFormLayout(tsServidor);
    edSMTP = campo(tsServidor, QStringLiteral("edSMTP"));
    edPOP3 = campo(tsServidor, QStringLiteral("edPOP3"));
    edEMail = campo(tsServidor, QStringLiteral("edEMail"));
    edUserName = campo(tsServidor, QStringLiteral("edUserName"));
    edPassword = campo(tsServidor, QStringLiteral("edPassword"));
    edPassword->setEchoMode(QLineEdit::Password);
    edtPorta = campo(tsServidor, QStringLiteral("edtPorta"));
    sv->addRow(QStringLiteral("SMTP"), edSMTP);
    sv->addRow(QStringLiteral("POP3"), edPOP3);
    sv->addRow(QStringLiteral("EMail "), edEMail);
    sv->addRow(QStringLiteral("UserName"), edUserName);
    sv->addRow(QStringLiteral("Password"), edPassword);
    sv->addRow(QStringLiteral("Porta"), edtPorta);
    chkTLS = caixaMarcacao(tsServidor, QStringLiteral("chkTLS"), QStringLiteral("TLS"), true);
    chkSSL = caixaMarcacao(tsServidor, QStringLiteral("chkSSL"), QStringLiteral("SSL"), false);
    sv->addRow(chkTLS);
    sv->addRow(chkSSL);
    ComboBox1 = new QComboBox(tsServidor);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(itensProvedores());
    sv->addRow(ComboBox1);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, protegido([this] { ComboBox1Change(); }));
    cbAutenticacao = new QComboBox(tsServidor);
    cbAutenticacao->setObjectName(QStringLiteral("cbAutenticacao"));
    cbAutenticacao->addItems({QStringLiteral("NONE"), QStringLiteral("DAFAULT"), QStringLiteral("SASL")});
    cbAutenticacao->setCurrentIndex(1);
    cbAutenticacao->setVisible(false);
    cbTipoTLS = new QComboBox(tsServidor);
    cbTipoTLS->setObjectName(QStringLiteral("cbTipoTLS"));
    cbTipoTLS->addItems({QStringLiteral("IMPLICITO"), QStringLiteral("REQUERIDO"), QStringLiteral("EXPLICITO"),
                         QStringLiteral("NÃO SUPORTADO")});
    cbTipoTLS->setCurrentIndex(0);
    cbTipoTLS->setVisible(false);
    PageControl1->addTab(tsServidor, QStringLiteral("Servidor de Email "));

    // Bottom bar.
    auto* barra = new QHBoxLayout;
    lblSituacao = new QLabel(Panel2);
    lblSituacao->setObjectName(QStringLiteral("lblSituacao"));
    barra->addWidget(lblSituacao, 1);
    auto botao = [&](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, Panel2);
        b->setObjectName(QLatin1StringView(nome));
        barra->addWidget(b);
        return b;
    };
    btnAtualizar = botao("btnAtualizar", QStringLiteral("Atualizar Configurações"));
    btnSalvar = botao("btnSalvar", QStringLiteral("Salvar Configurações"));
    btnENVIAR = botao("btnENVIAR", QStringLiteral("Enviar"));
    btnSair = botao("btnSair", QStringLiteral("Sair [ESC]"));
    raiz->addLayout(barra);
    connect(btnAtualizar, &QPushButton::clicked, this, protegido([this] { btnAtualizarClick(); }));
    connect(btnSalvar, &QPushButton::clicked, this, protegido([this] { btnSalvarClick(); }));
    connect(btnENVIAR, &QPushButton::clicked, this, protegido([this] { btnENVIARClick(); }));
    connect(btnSair, &QPushButton::clicked, this, protegido([this] { btnSairClick(); }));

    // The company's mail account is the administrator's to change: others
    // see the server tab but can neither edit it nor save it (a changed
    // server would receive the stored password).
    if (!podeAlterarConfiguracao()) {
        for (QLineEdit* e : {edSMTP, edPOP3, edEMail, edUserName, edPassword, edtPorta}) e->setReadOnly(true);
        for (QWidget* w : std::initializer_list<QWidget*>{chkTLS, chkSSL, ComboBox1, btnSalvar}) w->setEnabled(false);
    }

    // FormCreate: the report as the only attachment, the company row.
    ListBox1->addItem(sessao().RelatorioArquivoPDF);
    try {
        empresa_ = carregarEmpresa(codigoFilial());
    } catch (const ErroBanco& e) {
        avisarErro(e);
    }
    resize(620, 460);
}

TfrmEnvioEmail::~TfrmEnvioEmail() { apagarPdf(); }

void TfrmEnvioEmail::showEvent(QShowEvent* e) {
    TfrmModelo::showEvent(e);
    if (!mostrada_) {
        mostrada_ = true;
        FormShow();
    }
}

void TfrmEnvioEmail::FormShow() {
    PageControl1->setCurrentIndex(0);
    edAssunto->setText(sessao().RelatorioTitulo);
    MemoTEXTO->setPlainText(textoPadrao(empresa_).join(u'\n'));
    CarregarConfiguracaoEmail();
}

void TfrmEnvioEmail::CarregarConfiguracaoEmail() {
    std::optional<ParametrosEmail> p;
    try {
        p = carregarParametros(codigoFilial());
    } catch (const ErroBanco& e) {
        avisarErro(e);
        return;
    }
    if (!p) return; // the branch has no row yet: the fields stay as they are
    const ParametrosEmail v = *p;
    edSMTP->setText(v.SMTPMail);
    edPOP3->setText(v.POPMail);
    edtPorta->setText(v.PortaEmail);
    edUserName->setText(v.UsernameEmail);
    edPassword->setText(v.PasswordEmail);
    edEMail->setText(v.HostEmail);
    // The security boxes come from the row, in the letters every sender reads.
    sslLido_ = v.SSLEmail;
    tlsLido_ = v.TLSEmail;
    chkSSL->setChecked(caixaDaLetra(v.SSLEmail));
    chkTLS->setChecked(caixaDaLetra(v.TLSEmail));
    if (int i = letrasAutenticacao.indexOf(v.SSLEmail.trimmed()); i >= 0) cbAutenticacao->setCurrentIndex(i);
    if (int i = letrasTipoTls.indexOf(v.TLSEmail.trimmed()); i >= 0) cbTipoTLS->setCurrentIndex(i);
}

void TfrmEnvioEmail::btnAtualizarClick() {
    btnENVIAR->setEnabled(true);
    CarregarConfiguracaoEmail();
}

void TfrmEnvioEmail::btnSalvarClick() {
    if (!podeAlterarConfiguracao()) {
        mensagens().mostrar(titulo, QStringLiteral("Somente o administrador pode alterar as configurações de e-mail."),
                            Icone::Aviso);
        return;
    }
    ParametrosEmail p;
    p.UsernameEmail = edUserName->text();
    p.PasswordEmail = edPassword->text();
    p.PortaEmail = edtPorta->text();
    p.HostEmail = edEMail->text();
    p.SMTPMail = edSMTP->text();
    p.POPMail = edPOP3->text();
    p.SSLEmail = letraDaCaixa(chkSSL->isChecked(), sslLido_);
    p.TLSEmail = letraDaCaixa(chkTLS->isChecked(), tlsLido_);
    try {
        salvarParametros(codigoFilial(), p);
        sslLido_ = p.SSLEmail;
        tlsLido_ = p.TLSEmail;
    } catch (const ErroBanco& e) {
        avisarErro(e);
    }
}

void TfrmEnvioEmail::ComboBox1Change() { AplicarProvedorEmail(ComboBox1->currentText()); }

void TfrmEnvioEmail::AplicarProvedorEmail(const QString& item) {
    const auto p = presetProvedor(item);
    if (!p) return;
    edSMTP->setText(p->smtp);
    edtPorta->setText(QString::number(p->porta));
    chkSSL->setChecked(p->ssl);
    chkTLS->setChecked(p->tls);
}

void TfrmEnvioEmail::InserirAnexos1Click() {
    const QString arq = mensagens().abrirArquivo(QStringLiteral("Inserir Anexos"), QDir::rootPath(),
                                                 QStringLiteral("Todos os arquivos (*)"));
    if (!arq.isEmpty()) ListBox1->addItem(arq);
}

void TfrmEnvioEmail::btnENVIARClick() {
    CamposEnvio c;
    c.para = edPara->text();
    c.assunto = edAssunto->text();
    c.cc = edtCC->text();
    c.bcc = edtBCC->text();
    c.texto = MemoTEXTO->toPlainText();
    c.enviarTxt = chkTXT->isChecked();
    c.confirmacao = chkConfirmacao->isChecked();
    c.charset = cbDefaultCharset->currentText();
    for (int i = 0; i < ListBox1->count(); ++i) c.anexos << ListBox1->item(i)->text();
    c.remetente = edEMail->text();
    c.usuarioLogin = sessao().UsuarioLogin;
    c.empresa = empresa_;
    QString erro;
    const std::optional<MensagemEmail> m = montarMensagem(c, &erro);
    if (!m) {
        mensagens().mostrar(titulo, erro, Icone::Aviso);
        return;
    }
    const ConfiguracaoSmtp cfg = configuracaoSmtp(edSMTP->text(), edtPorta->text(), edUserName->text(),
                                                  edPassword->text(), chkSSL->isChecked(), chkTLS->isChecked());
    if (chkThread->isChecked()) {
        EnvioEmSegundoPlano* envio = EnvioEmSegundoPlano::iniciar(cfg, *m, nullptr, &erro);
        if (!envio) {
            mensagens().mostrar(titulo, erro, Icone::Aviso);
            return;
        }
        envio_ = envio;
        btnENVIAR->setEnabled(false);
        lblSituacao->setText(QStringLiteral("Enviando..."));
        connect(envio, &EnvioEmSegundoPlano::concluido, this, protegido([this](bool ok, const QString& motivo) {
            btnENVIAR->setEnabled(true);
            lblSituacao->setText(ok ? QStringLiteral("E-mail enviado.") : motivo);
        }));
        // The outcome is told even when the screen has been left meanwhile.
        connect(envio, &EnvioEmSegundoPlano::concluido, envio, protegido([envio](bool ok, const QString& motivo) {
            if (ok)
                mensagens().mostrar(titulo, QStringLiteral("E-mail enviado."), Icone::Informacao);
            else
                mensagens().mostrar(titulo, motivo, Icone::Erro);
            envio->deleteLater();
        }));
        return;
    }
    lblSituacao->setText(QStringLiteral("Enviando..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ResultadoEnvio r = SmtpClient(cfg).enviar(*m);
    QApplication::restoreOverrideCursor();
    if (r.ok) {
        lblSituacao->setText(QStringLiteral("E-mail enviado."));
    } else {
        lblSituacao->setText(QStringLiteral("E-mail não enviado."));
        mensagens().mostrar(titulo, r.erro, Icone::Erro);
    }
}

void TfrmEnvioEmail::apagarPdf() {
    const QString arq = sessao().RelatorioArquivoPDF;
    if (!arq.isEmpty() && QFile::exists(arq)) QFile::remove(arq);
}

void TfrmEnvioEmail::btnSairClick() {
    apagarPdf();
    reject();
}

void TfrmEnvioEmail::done(int r) {
    apagarPdf();
    TfrmModelo::done(r);
}

bool TfrmEnvioEmail::FormKeyDown(QKeyEvent* e) {
    // Esc leaves; the base keys F3, F7 and F12 do nothing here.
    switch (e->key()) {
    case Qt::Key_Escape:
        btnSair->click();
        return true;
    case Qt::Key_F3:
    case Qt::Key_F7:
    case Qt::Key_F12:
        return true;
    default:
        return false;
    }
}

} // namespace telvara
