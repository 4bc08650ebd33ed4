// The report hand-over and the e-mail screen, against the test database and
// a real SMTP server on loopback.
#include "core/AppPaths.h"
#include "core/BancoDados.h"
#include "core/Configuracao.h"
#include "core/Sessao.h"
#include "screens/mail/EnviarRelatorioPorEmail.h"
#include "screens/mail/TfrmEnvioEmail.h"
#include "printing/VisualizacaoRelatorio.h"
#include "tests/support/ServidorSmtp.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/Modais.h"
#include "tests/support/Parametros.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::teste;

namespace {

// Each test gets a fresh database and a server of its own. The screen reaches that server only
// through the cadparametos row, just as it would find a real one.
class EnvioEmailTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // Started before the inserts because its port goes into the parameters row.
        srv = std::make_unique<ServidorSmtp>(ServidorSmtp::Plain);
        ASSERT_GT(srv->porta(), 0);
        executarSql(QStringLiteral("INSERT INTO cadempresa (codempresa, fantasia, razaosocial, endereco, numero, "
                                   "bairro, cidade, email, telefone, telefone2) VALUES (1, 'POSTO ÁGUIA', "
                                   "'ÁGUIA COMBUSTÍVEIS LTDA', 'Rua das Bombas', '100', 'Centro', 'Campinas', "
                                   "'contato@postoaguia.com.br', '(19) 3333-4444', '(19) 99999-0000')"));
        // HostEmail holds the sender's address, which the screen shows in edEMail; the server name
        // comes from SMTPMail. Login and password are empty because the loopback server was
        // started without any.
        executarSql(QStringLiteral("INSERT INTO cadparametos (codfilial, SMTPMail, POPMail, PortaEmail, "
                                   "UsernameEmail, PasswordEmail, HostEmail, SSLEmail, TLSEmail) VALUES "
                                   "(1, '127.0.0.1', 'pop.postoaguia.com.br', ?, '', '', "
                                   "'vendas@postoaguia.com.br', 'N', 'N')"),
                    {QString::number(srv->porta())});
        sessao().EmpresaCodigo = QStringLiteral("1");
        sessao().UsuarioLogin = QStringLiteral("joao");
        // Profile 1 may change the mail settings; the administrator test switches to 2 to lose
        // that right.
        sessao().UsuarioPerfil = QStringLiteral("1");
        // The session is shared by the whole process, so a path or title left by an earlier test
        // must not reach this one.
        sessao().RelatorioArquivoPDF.clear();
        sessao().RelatorioTitulo.clear();
        // The destination is static as well: reports closed in these tests go to one that does
        // nothing, and TearDown puts the empty one back for whoever comes next.
        TextReport::definirDestino([](TextReport&) {});
    }
    void TearDown() override {
        TextReport::definirDestino({});
        srv.reset();
        TesteComBanco::TearDown();
    }

    // A closed report of two pages.
    void relatorio(TextReport& r, const QString& titulo) {
        r.TitulodoRelatorio = titulo;
        // Set before abrir so that the first page gets its heading too. It holds r by reference
        // and runs only while the report is being produced.
        r.OnNewPage = [&r](int n) {
            r.imprimirCentro(1, 48, r.TitulodoRelatorio, Fonte(TamanhoFonte::S12cpp, Negrito));
            // The total is unknown while page 1 is drawn, so &page& stands in for it and becomes
            // the final count: the delivered PDF reads PÁGINA: 2 de 2.
            r.imprimirFim(2, 96, QStringLiteral("PÁGINA: %1 de &page&").arg(n), Fonte(TamanhoFonte::S20cpp));
        };
        ASSERT_TRUE(r.abrir());
        r.imprimir(5, 1, QStringLiteral("LINHA DO CORPO"));
        r.novaPagina();
        r.fechar();
    }

    // A screen as the hand-over opens it, with a PDF of its own.
    std::unique_ptr<TfrmEnvioEmail> tela(const QString& titulo = QStringLiteral("RELATORIO DE VENDAS")) {
        // This shortcut skips EnviarRelatorioPorEmail, so the file lies directly in the working
        // folder and not in a private one. Its content is only a stub, which is enough where no
        // test reads the PDF back.
        const QString pdf = AppPaths::naPastaTrabalho(titulo + QStringLiteral(".pdf"));
        QFile f(pdf);
        f.open(QIODevice::WriteOnly);
        f.write("%PDF-1.4 teste");
        f.close();
        // The session is the channel between hand-over and screen, so both fields are filled
        // before the screen is created.
        sessao().RelatorioArquivoPDF = pdf;
        sessao().RelatorioTitulo = titulo;
        auto t = std::make_unique<TfrmEnvioEmail>();
        t->show();
        return t;
    }

    // A column name cannot be bound as a parameter, so it is placed in the SQL text; the callers
    // pass literals.
    QString parametro(const char* coluna) {
        return valorUnico(QStringLiteral("SELECT %1 FROM cadparametos WHERE codfilial = 1").arg(QLatin1StringView(coluna)))
            .toString();
    }

    std::unique_ptr<ServidorSmtp> srv;
};

QStringList lista(const QJsonValue& v) {
    QStringList r;
    for (const auto& x : v.toArray()) r << x.toString();
    return r;
}

TEST_F(EnvioEmailTest, EntregaDoRelatorioEnviaOPdfEApagaAoSair) {
    TextReport r;
    relatorio(r, QStringLiteral("RELATORIO DE VENDAS"));
    QString esperado;
    // Prepared before the hand-over is called, because that call returns only once the screen has
    // been left. Everything done to the screen therefore happens inside the callback.
    auto espera = quandoAbrir<TfrmEnvioEmail>([&](TfrmEnvioEmail* t) {
        EXPECT_EQ(t->windowTitle(), QStringLiteral("Envio de E-Mail"));
        // A private folder of its own, not the shared working folder.
        esperado = sessao().RelatorioArquivoPDF;
        const QFileInfo info(esperado);
        EXPECT_EQ(info.fileName(), QStringLiteral("RELATORIO DE VENDAS.pdf"));
        EXPECT_NE(info.absolutePath(), QFileInfo(AppPaths::pastaTrabalho()).absoluteFilePath());
        // Nobody but the owner may read the folder, and outsiders may not write to it; a zero
        // result means that none of those bits is set.
        EXPECT_EQ(QFileInfo(info.absolutePath()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
        EXPECT_EQ(sessao().RelatorioTitulo, QStringLiteral("RELATORIO DE VENDAS"));
        EXPECT_TRUE(QFile::exists(esperado));
        EXPECT_EQ(t->edAssunto->text(), QStringLiteral("RELATORIO DE VENDAS"));
        ASSERT_EQ(t->ListBox1->count(), 1);
        EXPECT_EQ(t->ListBox1->item(0)->text(), esperado);
        EXPECT_EQ(t->PageControl1->currentIndex(), 0);
        // The spacer lines hold one blank each and are not empty, and the street and number
        // columns are joined on one line. Comparing the whole list also fixes the order of the
        // company data.
        const QStringList linhas = t->MemoTEXTO->toPlainText().split(u'\n');
        EXPECT_EQ(linhas, (QStringList{"Olá", " ", " ", "Segue anexo relatório solicitado em anexo no formato PDF.",
                                       " ", " ", "Empresa:", "POSTO ÁGUIA", "ÁGUIA COMBUSTÍVEIS LTDA",
                                       "Endereço: Rua das Bombas, 100", "Bairro: Centro", "Cidade: Campinas",
                                       "contato@postoaguia.com.br", "(19) 3333-4444", "(19) 99999-0000"}));
        EXPECT_EQ(t->edSMTP->text(), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(t->edEMail->text(), QStringLiteral("vendas@postoaguia.com.br"));
        digitar(t->edPara, QStringLiteral("Cliente@Exemplo.com; outro@exemplo.com"));
        EXPECT_EQ(t->edPara->text(), QStringLiteral("cliente@exemplo.com; outro@exemplo.com")) << "lower case";
        clicar(t->btnENVIAR);
        EXPECT_TRUE(msg->mensagens().isEmpty()) << msg->mensagens().join(u'|').toStdString();
        // The file has to outlive the sending, since the user may send it again to another address
        // from the same screen.
        EXPECT_TRUE(QFile::exists(esperado)) << "still there after sending, until the screen is left";
        teclar(t, Qt::Key_Escape); // to the button just clicked, which has the focus
    });
    EXPECT_TRUE(EnviarRelatorioPorEmail(r));
    EXPECT_TRUE(espera->liberada());
    // The callback fills this. If it stayed empty, the checks below would pass for a file that was
    // never named.
    ASSERT_FALSE(esperado.isEmpty());
    EXPECT_FALSE(QFile::exists(esperado));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(esperado).absolutePath())) << "the folder goes too";

    const auto recebidas = srv->recebidas();
    ASSERT_EQ(recebidas.size(), 1);
    const QJsonObject j = recebidas[0];
    EXPECT_EQ(lista(j["rcpt_tos"]), (QStringList{"cliente@exemplo.com", "outro@exemplo.com"}));
    EXPECT_EQ(j["assunto"].toString(), QStringLiteral("RELATORIO DE VENDAS"));
    // The display name joins the login and the trade name, and the address comes from HostEmail.
    // Answers go elsewhere, to the company's own address in cadempresa.
    EXPECT_TRUE(j["de"].toString().contains(QStringLiteral("joao - POSTO ÁGUIA")));
    EXPECT_TRUE(j["de"].toString().contains(QStringLiteral("vendas@postoaguia.com.br")));
    EXPECT_EQ(j["responder"].toString(), QStringLiteral("contato@postoaguia.com.br"));
    EXPECT_TRUE(j["corpo"].toString().contains(QStringLiteral("Segue anexo relatório")));
    // The login closes the body after two lines of one blank each. Both line endings are accepted
    // because the check is about the text, not about how the parser returns it.
    EXPECT_TRUE(j["corpo"].toString().trimmed().endsWith(QStringLiteral(" \r\n \r\njoao")) ||
                j["corpo"].toString().trimmed().endsWith(QStringLiteral(" \n \njoao")));
    const QJsonArray anexos = j["anexos"].toArray();
    ASSERT_EQ(anexos.size(), 1);
    EXPECT_EQ(anexos[0]["nome"].toString(), QStringLiteral("RELATORIO DE VENDAS.pdf"));
    // The attachment is the report: read back with poppler.
    const QString copia = pasta.filePath(QStringLiteral("recebido.pdf"));
    QFile f(copia);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromBase64(anexos[0]["base64"].toString().toLatin1()));
    f.close();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {copia, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(QStringLiteral("LINHA DO CORPO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("PÁGINA: 2 de 2")));
}

TEST_F(EnvioEmailTest, BotaoEmailDaVisualizacaoLevaATelaDeEnvio) {
    // The whole chain a printout offers: preview -> e-mail button -> hand-over
    // -> e-mail screen -> loopback server; the file is gone afterwards.
    TextReport r;
    // The report carries the action for the preview's e-mail button, so it is set before the
    // preview is built on it.
    r.OnSendMail = [](TextReport& rel) { EnviarRelatorioPorEmail(rel); };
    relatorio(r, QStringLiteral("PEDIDOS PENDENTES"));
    VisualizacaoRelatorio v(r);
    v.show();
    QString esperado;
    auto espera = quandoAbrir<TfrmEnvioEmail>([&esperado](TfrmEnvioEmail* t) {
        esperado = sessao().RelatorioArquivoPDF;
        digitar(t->edPara, QStringLiteral("cliente@exemplo.com"));
        clicar(t->btnENVIAR);
        teclar(t, Qt::Key_F7); // the base keys do nothing here
        QTest::mouseClick(t->btnSair, Qt::LeftButton);
    });
    // The click does not return until the e-mail screen is closed, which is why the callback was
    // prepared above.
    QTest::mouseClick(v.findChild<QPushButton*>(QStringLiteral("btnEmail")), Qt::LeftButton);
    EXPECT_TRUE(espera->liberada());
    EXPECT_TRUE(msg->mensagens().isEmpty()) << msg->mensagens().join(u'|').toStdString();
    ASSERT_EQ(srv->recebidas().size(), 1);
    EXPECT_EQ(srv->recebidas()[0]["assunto"].toString(), QStringLiteral("PEDIDOS PENDENTES"));
    EXPECT_EQ(srv->recebidas()[0].value(QStringLiteral("anexos")).toArray().at(0).toObject().value(QStringLiteral("nome")).toString(), QStringLiteral("PEDIDOS PENDENTES.pdf"));
    ASSERT_FALSE(esperado.isEmpty());
    EXPECT_FALSE(QFile::exists(esperado));
    // Leaving the e-mail screen must close only that screen and not the preview it was opened
    // from.
    EXPECT_TRUE(v.isVisible()) << "back in the preview";
}

TEST_F(EnvioEmailTest, TituloComBarraViraNomeValidoEFecharPelaJanelaTambemApaga) {
    TextReport r;
    // A slash would be taken as a folder separator, so 01/03/2026 becomes 01_03_2026 in the file
    // name, while the subject keeps the title as written.
    relatorio(r, QStringLiteral("VENDAS 01/03/2026 A 31/03/2026"));
    QString esperado;
    bool existia = false;
    auto espera = quandoAbrir<TfrmEnvioEmail>([&](TfrmEnvioEmail* t) {
        esperado = sessao().RelatorioArquivoPDF;
        EXPECT_EQ(QFileInfo(esperado).fileName(), QStringLiteral("VENDAS 01_03_2026 A 31_03_2026.pdf"));
        // Noted while the screen is open. Without it, the final check could not tell a deleted
        // file from one that was never written.
        existia = QFile::exists(esperado);
        EXPECT_EQ(t->edAssunto->text(), QStringLiteral("VENDAS 01/03/2026 A 31/03/2026"));
        t->close(); // the window's own close, not "Sair"
    });
    EXPECT_TRUE(EnviarRelatorioPorEmail(r));
    EXPECT_TRUE(espera->liberada());
    EXPECT_TRUE(existia);
    EXPECT_FALSE(QFile::exists(esperado));
}

TEST_F(EnvioEmailTest, RelatorioQueNaoGravaNaoAbreATela) {
    TextReport r; // never closed: cannot be exported
    r.TitulodoRelatorio = QStringLiteral("X");
    // With no PDF there is nothing to attach, so the user gets a message, the result is false and
    // the session keeps no path that another screen could pick up.
    EXPECT_FALSE(EnviarRelatorioPorEmail(r));
    EXPECT_FALSE(msg->mensagens().isEmpty());
    EXPECT_TRUE(sessao().RelatorioArquivoPDF.isEmpty());
}

// The first fields are what is typed or stored, the last three what must arrive: the envelope
// recipients, the Cc header and the reply address. An empty text means that the header is missing
// or empty.
struct CasoMensagem {
    const char* nome;
    const char* para;
    const char* cc;
    const char* bcc;
    const char* emailEmpresa;
    bool txt;
    QStringList rcpt;
    QString cabecalhoCc;
    QString responder;
};

void PrintTo(const CasoMensagem& c, std::ostream* os) { *os << c.nome; }

// EnvioEmailTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in Test a second time.
class MensagemCapturada : public EnvioEmailTest, public ::testing::WithParamInterface<CasoMensagem> {};

TEST_P(MensagemCapturada, RegrasDosCampos) {
    const auto& c = GetParam();
    // Changed before the screen is created, so the new address counts whether the screen reads it
    // on opening or on sending.
    executarSql(QStringLiteral("UPDATE cadempresa SET email = ? WHERE codempresa = 1"), {QString::fromUtf8(c.emailEmpresa)});
    auto t = tela();
    digitar(t->edPara, QString::fromUtf8(c.para));
    digitar(t->edtCC, QString::fromUtf8(c.cc));
    digitar(t->edtBCC, QString::fromUtf8(c.bcc));
    // chkTXT is on this page, which has to be in front before the box can be clicked.
    escolherAba(t->PageControl1, QStringLiteral("Opções"));
    marcar(t->chkTXT, c.txt);
    clicar(t->btnENVIAR);
    ASSERT_TRUE(msg->mensagens().isEmpty()) << msg->mensagens().join(u'|').toStdString();
    const auto recebidas = srv->recebidas();
    ASSERT_EQ(recebidas.size(), 1);
    const QJsonObject j = recebidas[0];
    EXPECT_EQ(lista(j["rcpt_tos"]), c.rcpt);
    EXPECT_EQ(j["cc"].toString(), c.cabecalhoCc);
    // Checked for every case: a blind copy appears in the envelope list only.
    EXPECT_EQ(j["bcc"].toString(), QString());
    EXPECT_EQ(j["responder"].toString(), c.responder);
    QString corpo = j["corpo"].toString();
    corpo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // chkTXT decides whether the text of the memo is sent. Without it the body shrinks to the
    // closing lines, two single blanks and the login.
    if (c.txt) {
        EXPECT_TRUE(corpo.startsWith(QStringLiteral("Olá\n"))) << corpo.toStdString();
    } else {
        EXPECT_EQ(corpo.trimmed(), QStringLiteral("joao")) << "only the two blank lines and the login";
        EXPECT_TRUE(corpo.startsWith(QStringLiteral(" \n \njoao")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, MensagemCapturada,
    ::testing::Values(
        CasoMensagem{"cc_de_5_ignorada", "a@x.com", "b@c.d", "", "contato@postoaguia.com.br", true, {"a@x.com"}, "",
                     "contato@postoaguia.com.br"},
        CasoMensagem{"cc_de_6_usada", "a@x.com", "b@cd.e", "", "contato@postoaguia.com.br", true,
                     {"a@x.com", "b@cd.e"}, "b@cd.e", "contato@postoaguia.com.br"},
        CasoMensagem{"cc_com_duas", "a@x.com", "c1@x.com;c2@x.com", "", "", true, {"a@x.com", "c1@x.com", "c2@x.com"},
                     "c1@x.com, c2@x.com", ""},
        CasoMensagem{"para_com_duas_por_virgula", "a@x.com, b@y.com", "", "", "", true, {"a@x.com", "b@y.com"}, "", ""},
        CasoMensagem{"bcc_so_no_envelope", "a@x.com", "", "oculto@x.com", "", true, {"a@x.com", "oculto@x.com"}, "",
                     ""},
        CasoMensagem{"bcc_de_5_ignorada", "a@x.com", "", "o@x.c", "", true, {"a@x.com"}, "", ""},
        CasoMensagem{"email_empresa_de_10_nao_responde", "a@x.com", "", "", "ab@cde.com", true, {"a@x.com"}, "", ""},
        CasoMensagem{"email_empresa_de_11_responde", "a@x.com", "", "", "abc@cde.com", true, {"a@x.com"}, "",
                     "abc@cde.com"},
        CasoMensagem{"sem_txt", "a@x.com", "", "", "", false, {"a@x.com"}, "", ""}),
    NomeDoCaso());

TEST_F(EnvioEmailTest, AnexoInseridoVaiDepoisDoRelatorio) {
    auto t = tela();
    const QString extra = pasta.filePath(QStringLiteral("contrato.txt"));
    QFile f(extra);
    f.open(QIODevice::WriteOnly);
    f.write("segundo");
    f.close();
    // Queued before the menu is used: it is the answer to the file selection that Inserir Anexos
    // asks for.
    msg->arquivos.push_back(extra);
    escolherAba(t->PageControl1, QStringLiteral("Anexos"));
    escolherNoMenuDeContexto(t->ListBox1, QStringLiteral("Inserir Anexos"));
    ASSERT_EQ(t->ListBox1->count(), 2);
    digitar(t->edPara, QStringLiteral("a@x.com"));
    clicar(t->btnENVIAR);
    ASSERT_EQ(srv->recebidas().size(), 1);
    const QJsonArray anexos = srv->recebidas()[0]["anexos"].toArray();
    ASSERT_EQ(anexos.size(), 2);
    // The report stays first and the added file follows, in the order of the list box.
    EXPECT_EQ(anexos[0]["nome"].toString(), QStringLiteral("RELATORIO DE VENDAS.pdf"));
    EXPECT_EQ(anexos[1]["nome"].toString(), QStringLiteral("contrato.txt"));
    EXPECT_EQ(QByteArray::fromBase64(anexos[1]["base64"].toString().toLatin1()), QByteArray("segundo"));
}

TEST_F(EnvioEmailTest, EnderecoInvalidoERecusadoAntesDeEnviar) {
    auto t = tela();
    for (const QString& para : {QStringLiteral("cliente.exemplo.com"), QStringLiteral("a@x.com\r\nRCPT TO:<b@y.com>"),
                                QString()}) {
        // Emptied on each round so that the count of one belongs to this address alone.
        msg->dialogos.clear();
        digitar(t->edPara, para);
        clicar(t->btnENVIAR);
        // Exactly one message per attempt, for a missing at sign, a line break and an empty field
        // alike.
        ASSERT_EQ(msg->mensagens().size(), 1) << para.toStdString();
    }
    EXPECT_TRUE(srv->recebidas().isEmpty());
}

TEST_F(EnvioEmailTest, RecusaDoServidorEMostradaENadaMuda) {
    auto t = tela();
    digitar(t->edPara, QStringLiteral("recusa@x.com"));
    clicar(t->btnENVIAR);
    ASSERT_EQ(msg->mensagens().size(), 1);
    EXPECT_TRUE(msg->mensagens()[0].contains(QStringLiteral("550"))) << msg->mensagens()[0].toStdString();
    EXPECT_TRUE(srv->recebidas().isEmpty());
    // Everything needed for another try is kept: the open screen, the typed address and the PDF,
    // which would be lost if a failed sending closed the screen.
    EXPECT_TRUE(t->isVisible()) << "the screen stays open";
    EXPECT_EQ(t->edPara->text(), QStringLiteral("recusa@x.com"));
    EXPECT_TRUE(QFile::exists(sessao().RelatorioArquivoPDF));
}

TEST_F(EnvioEmailTest, ThreadRelataSucessoEFalha) {
    auto t = tela();
    escolherAba(t->PageControl1, QStringLiteral("Opções"));
    marcar(t->chkThread, true);
    for (const QString& para : {QStringLiteral("a@x.com"), QStringLiteral("recusa@x.com")}) {
        msg->dialogos.clear();
        digitar(t->edPara, para);
        clicar(t->btnENVIAR);
        // The click returns while the sending is still running, so the object exists at this point
        // and can be watched.
        ASSERT_TRUE(t->envioEmAndamento());
        EXPECT_FALSE(t->btnENVIAR->isEnabled()) << "one sending at a time";
        QSignalSpy spy(t->envioEmAndamento(), &EnvioEmSegundoPlano::concluido);
        ASSERT_TRUE(spy.wait(20000));
        // The result has to enable the button again whether it was good or bad; the second round
        // clicks it after the first has succeeded.
        EXPECT_TRUE(t->btnENVIAR->isEnabled());
        // In the background too the outcome is shown once, as a message, because the user has no
        // other sign that the sending ended.
        ASSERT_EQ(msg->mensagens().size(), 1);
        if (para.startsWith(u'a'))
            EXPECT_EQ(msg->mensagens()[0], QStringLiteral("E-mail enviado."));
        else
            EXPECT_TRUE(msg->mensagens()[0].contains(QStringLiteral("550"))) << msg->mensagens()[0].toStdString();
    }
    EXPECT_EQ(srv->recebidas().size(), 1);
}

TEST_F(EnvioEmailTest, SairApagaOPdfMesmoSemEnviar) {
    auto t = tela();
    // Read before leaving, so that the test keeps the path whatever the screen does to the session
    // on its way out.
    const QString pdf = sessao().RelatorioArquivoPDF;
    ASSERT_TRUE(QFile::exists(pdf));
    QTest::mouseClick(t->btnSair, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(t->isVisible());
}

TEST_F(EnvioEmailTest, SalvarEAtualizarMantemAsLetrasQueOsOutrosLeem) {
    executarSql(QStringLiteral("UPDATE cadparametos SET SSLEmail = 'S', TLSEmail = 'I' WHERE codfilial = 1"));
    auto t = tela();
    EXPECT_TRUE(t->chkSSL->isChecked()) << "loaded from the row";
    EXPECT_FALSE(t->chkTLS->isChecked()) << "'I' is read as off, as the other senders read it";
    escolherAba(t->PageControl1, QStringLiteral("Servidor de Email "));
    // The blanks around the server name are there to show that saving trims them.
    digitar(t->edSMTP, QStringLiteral("  smtp.novo.com.br "));
    digitar(t->edEMail, QStringLiteral("novo@postoaguia.com.br"));
    digitar(t->edtPorta, QStringLiteral("465"));
    digitar(t->edUserName, QStringLiteral("conta"));
    digitar(t->edPassword, QStringLiteral("segredo"));
    clicar(t->btnSalvar);
    EXPECT_TRUE(msg->mensagens().isEmpty()) << "nothing shown after saving";
    EXPECT_EQ(parametro("SMTPMail"), QStringLiteral("smtp.novo.com.br"));
    EXPECT_EQ(parametro("HostEmail"), QStringLiteral("novo@postoaguia.com.br"));
    EXPECT_EQ(parametro("PortaEmail"), QStringLiteral("465"));
    // Also untouched, and still S: saving the text fields does not disturb either letter.
    EXPECT_EQ(parametro("SSLEmail"), QStringLiteral("S"));
    EXPECT_EQ(parametro("TLSEmail"), QStringLiteral("I")) << "an untouched box keeps the stored letter";

    digitar(t->edSMTP, QStringLiteral("editado.sem.salvar"));
    marcar(t->chkTLS, true);
    // Reloads the row and throws away unsaved edits, both the typed server and the ticked box.
    clicar(t->btnAtualizar);
    EXPECT_EQ(t->edSMTP->text(), QStringLiteral("smtp.novo.com.br"));
    EXPECT_EQ(t->edEMail->text(), QStringLiteral("novo@postoaguia.com.br"));
    EXPECT_FALSE(t->chkTLS->isChecked());

    marcar(t->chkTLS, true);
    marcar(t->chkSSL, false);
    clicar(t->btnSalvar);
    EXPECT_EQ(parametro("TLSEmail"), QStringLiteral("S"));
    EXPECT_EQ(parametro("SSLEmail"), QStringLiteral("N"));
}

TEST_F(EnvioEmailTest, SemLinhaDeParametrosSalvarCriaALinhaDaFilial) {
    // A branch without a parameters row has to open with empty fields and be able to save; an
    // update alone would change no row and lose the typed data without notice.
    executarSql(QStringLiteral("DELETE FROM cadparametos"));
    auto t = tela();
    EXPECT_TRUE(t->edSMTP->text().isEmpty());
    escolherAba(t->PageControl1, QStringLiteral("Servidor de Email "));
    digitar(t->edSMTP, QStringLiteral("smtp.x.com"));
    clicar(t->btnSalvar);
    // parametro looks for codfilial 1, so finding the value proves that the new row was created
    // for the session's company.
    EXPECT_EQ(parametro("SMTPMail"), QStringLiteral("smtp.x.com"));
    // A new row gets S here although the test never touches the box.
    EXPECT_EQ(parametro("TLSEmail"), QStringLiteral("S"));
}

TEST_F(EnvioEmailTest, SoOAdministradorAlteraAsConfiguracoes) {
    // Set before the screen is created, because the checks right after opening expect the fields
    // to be locked already.
    sessao().UsuarioPerfil = QStringLiteral("2");
    auto t = tela();
    EXPECT_FALSE(t->btnSalvar->isEnabled());
    EXPECT_TRUE(t->edSMTP->isReadOnly());
    EXPECT_TRUE(t->edPassword->isReadOnly());
    EXPECT_FALSE(t->ComboBox1->isEnabled());
    // The password is masked, so a user who may not change it does not see it either.
    EXPECT_EQ(t->edPassword->echoMode(), QLineEdit::Password);
    escolherAba(t->PageControl1, QStringLiteral("Servidor de Email "));
    digitar(t->edSMTP, QStringLiteral("captura.exemplo.com"));
    EXPECT_EQ(t->edSMTP->text(), QStringLiteral("127.0.0.1")) << "typing changes nothing";
    clicar(t->btnSalvar);
    EXPECT_TRUE(msg->mensagens().isEmpty()) << "the button does not answer";
    EXPECT_EQ(parametro("SMTPMail"), QStringLiteral("127.0.0.1"));
    // The save refuses such a user by itself too, whatever reaches it.
    t->edSMTP->setText(QStringLiteral("captura.exemplo.com"));
    // Called directly, past the disabled button, just as setText gets past the read-only field.
    // The refusal shows one message and leaves the row as it was.
    t->btnSalvarClick();
    ASSERT_EQ(msg->mensagens().size(), 1);
    EXPECT_EQ(parametro("SMTPMail"), QStringLiteral("127.0.0.1"));
}

TEST_F(EnvioEmailTest, PredefinicoesDosProvedores) {
    auto t = tela();
    escolherAba(t->PageControl1, QStringLiteral("Servidor de Email "));
    escolher(t->ComboBox1, QStringLiteral("YAHOO"));
    // Port 465 goes with TLS from the start of the connection and 587 with the STARTTLS upgrade,
    // so each choice has to set the port and both boxes together. A box left over from the
    // previous provider would make the connection fail.
    EXPECT_EQ(t->edtPorta->text(), QStringLiteral("465"));
    EXPECT_TRUE(t->chkSSL->isChecked());
    EXPECT_FALSE(t->chkTLS->isChecked());
    EXPECT_EQ(t->edSMTP->text(), QStringLiteral("smtp.mail.yahoo.com"));
    escolher(t->ComboBox1, QStringLiteral("GMAIL"));
    EXPECT_EQ(t->edtPorta->text(), QStringLiteral("587"));
    EXPECT_FALSE(t->chkSSL->isChecked());
    EXPECT_TRUE(t->chkTLS->isChecked());
    escolher(t->ComboBox1, QStringLiteral("OUTLOOK"));
    const QString outlook = t->edSMTP->text();
    escolher(t->ComboBox1, QStringLiteral("MSN"));
    EXPECT_EQ(t->edSMTP->text(), outlook) << "one server for the four";
    digitar(t->edSMTP, QStringLiteral("meu.servidor"));
    // Choosing no provider changes nothing: the typed server stays, and so does the 587 left by
    // the choice before.
    escolher(t->ComboBox1, QStringLiteral("<< NENHUM >>"));
    EXPECT_EQ(t->edSMTP->text(), QStringLiteral("meu.servidor"));
    EXPECT_EQ(t->edtPorta->text(), QStringLiteral("587"));
}

TEST_F(EnvioEmailTest, OpcoesIniciaisEEsc) {
    auto t = tela();
    EXPECT_TRUE(t->chkConfirmacao->isChecked());
    EXPECT_TRUE(t->chkTXT->isChecked());
    EXPECT_TRUE(t->chkHTML->isChecked());
    EXPECT_FALSE(t->chkThread->isChecked());
    EXPECT_FALSE(t->cbAutenticacao->isVisible());
    EXPECT_FALSE(t->cbTipoTLS->isVisible());
    EXPECT_EQ(t->cbDefaultCharset->currentText(), QStringLiteral("ISO-8859-1"));
    EXPECT_FALSE(t->EnterProximoCampo);
    // Typed after the existing title and turned into capitals, unlike the recipient field, which
    // turns its text into lower case.
    QTest::keyClicks(t->edAssunto, QStringLiteral(" de marco"));
    EXPECT_EQ(t->edAssunto->text(), QStringLiteral("RELATORIO DE VENDAS DE MARCO"));
    const QString pdf = sessao().RelatorioArquivoPDF;
    // Escape pressed inside a text field leaves the screen as well, and this way out deletes the
    // PDF like the others.
    QTest::keyClick(t->edAssunto, Qt::Key_Escape);
    EXPECT_FALSE(t->isVisible());
    EXPECT_FALSE(QFile::exists(pdf));
}

} // namespace
