// The customer register driven as a person does: clicks on rows, buttons and
// tabs, typed text, Tab to leave a field, the function keys.
#include "cadastros/TfrmCadCliente.h"
#include "cadastros/TfrmProcMunicipios.h"
#include "calls/TfrmCadEquipamentos.h"
#include "core/Sessao.h"
#include "printing/TextReport.h"
#include "screens/base/Grade.h"
#include "tests/support/Entrada.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Modais.h"
#include "tests/support/TabelasCadastro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace telvara;
using namespace telvara::chamados;
using namespace telvara::teste;

namespace {

// Checks the customer register by the rows it writes to cadcliente, the state of its widgets and
// the messages it raises. Tests insert their customers before calling abrir, because the window
// loads its list on opening. They then go through Novo or Editar, fill in fields and end with
// Salvar or Cancelar, while registro tells whether the record is being browsed, inserted or edited
// and the buttons follow that state. Answers to questions must be in msg->respostas before the key
// or click that raises them. The global frmCadCliente points to the window under test and is
// cleared in TearDown.
class TfrmCadClienteTest : public TesteComBanco {
protected:
    // The session values come back in saved rows as usuario, codusuario and codfilial. The
    // municipalities are needed because typed codes are looked up among them.
    void SetUp() override
    {
        TesteComBanco::SetUp();
        sessao().UsuarioLogin = "JOANA";
        sessao().UsuarioCodigo = "7";
        sessao().EmpresaCodigo = "1";
        inserirMunicipios();
    }
    // The window is owned by the test body and already destroyed at this point, so the global is
    // reset before the base cleans up.
    void TearDown() override
    {
        frmCadCliente = nullptr;
        TesteComBanco::TearDown();
    }
    // The register on screen, its window active (leaving a field needs the focus).
    std::unique_ptr<TfrmCadCliente> abrir()
    {
        auto t = std::make_unique<TfrmCadCliente>();
        // Set before show, so the global already points to the window when it first appears. The
        // caller keeps ownership.
        frmCadCliente = t.get();
        t->show();
        t->activateWindow();
        // An EXPECT is used because a fatal ASSERT can only stand in a function that returns void.
        EXPECT_TRUE(QTest::qWaitForWindowActive(t.get()));
        return t;
    }
    static void clicarBotao(QWidget* t, const char* nome) { clicar(botaoDe(t, nome)); }
    static void digitar(TfrmCadCliente* t, const char* nome, const QString& texto)
    {
        // The member function hides the one of the same name in the namespace, so the call has to
        // be qualified.
        teste::digitar(t->campo(QString::fromLatin1(nome)), texto);
    }
    // Types into a field and leaves it with Tab, which runs its checks.
    static void digitarESair(TfrmCadCliente* t, const char* nome, const QString& texto)
    {
        digitar(t, nome, texto);
        QTest::keyClick(t->campo(QString::fromLatin1(nome)), Qt::Key_Tab);
    }
    // A new customer that passes every check, not yet saved.
    static void preencherCompleto(TfrmCadCliente* t)
    {
        // The text is typed in lower case on purpose: the saved row is expected in capitals.
        digitar(t, "edtCliente", "auto posto boa viagem ltda");
        digitar(t, "edtFantasia", "posto boa viagem");
        digitar(t, "edtEndereco", "rua das bombas");
        digitar(t, "edtNumero", "120");
        digitar(t, "edtBairro", "centro");
        digitar(t, "edtTel1", "(13)3222-1000");
        // Leaving this field looks up the municipality and fills in city, state and CEP; 3548500
        // gives SANTOS, SP and 11010000. CNPJ and IE are left untouched.
        digitarESair(t, "edtCodMunicipio", "3548500");
    }
    // The values come back in the order of nomes, so expected lists must keep that same order.
    static QStringList colunas(int codcli, const QStringList& nomes)
    {
        return lerLinha(QStringLiteral("cadcliente"), nomes, QStringLiteral("codcli"), codcli);
    }
};

} // namespace

TEST_F(TfrmCadClienteTest, AbreNaListagemComTodosOsClientes) {
    inserir(ClienteTeste{.codcli = 1, .cliente = "POSTO BETA", .cnpj = "11.222.333/0001-81", .tipocontrado = "C"});
    inserir(ClienteTeste{.codcli = 2, .cliente = "POSTO ALFA"});
    auto t = abrir();
    EXPECT_EQ(t->windowTitle(), "CADASTRO DE CLIENTE");
    EXPECT_EQ(t->PageControl1->currentWidget(), t->tsListagem);
    QStringList abas;
    for (int i = 0; i < t->PageControl1->count(); ++i)
        abas << t->PageControl1->tabText(i);
    EXPECT_EQ(abas, (QStringList{"DETALHES", "EQUIPAMENTOS", "LISTAGEM"}));
    EXPECT_EQ(t->cbTipoContrato->currentText(), "TODOS");
    ASSERT_EQ(t->modeloClientes->linhas(), 2);
    // The list is sorted by name, so customer 2, ALFA, comes before customer 1, BETA.
    EXPECT_EQ(t->modeloClientes->valor(0, "cliente").toString(), "POSTO ALFA");
    // One digit per button, 1 meaning enabled. The first is Novo, the second Editar and the last
    // Sair, so here only Novo and Sair can be used.
    EXPECT_EQ(estadosBotoes(t.get()), "100001");
    EXPECT_EQ(botaoDe(t.get(), "btnNovo")->text(), "Novo [F1]");
    EXPECT_EQ(botaoDe(t.get(), "btnSalvar")->text(), "Salvar [F5]");
    EXPECT_FALSE(t->campo("edtCliente")->isEnabled());
    // the current row is loaded into the record
    EXPECT_EQ(t->campo("edtCliente")->text(), "POSTO ALFA");
    // contract customers on yellow, unless selected
    EXPECT_EQ(t->DBGrid1->corDaLinha(1).fundo, QColor(Qt::yellow));
    // An absent fundo means the row asks for no background of its own, as with this customer
    // without a contract.
    EXPECT_FALSE(t->DBGrid1->corDaLinha(0).fundo.has_value());
    // One click both loads the record and takes the yellow away from the row, since it is now the
    // selected one.
    clicarLinha(t->DBGrid1, 1);
    EXPECT_EQ(t->campo("edtCliente")->text(), "POSTO BETA");
    EXPECT_EQ(t->campo("edtCNPJ")->text(), "11.222.333/0001-81");
    EXPECT_FALSE(t->DBGrid1->corDaLinha(1).fundo.has_value());
}

TEST_F(TfrmCadClienteTest, PesquisaATodaTeclaEPorTipoDeContrato) {
    inserir(ClienteTeste{.codcli = 1, .cliente = "POSTO BETA", .tipocontrado = "C"});
    inserir(ClienteTeste{.codcli = 2, .cliente = "POSTO ALFA", .cidade = "CAMPINAS"});
    inserir(ClienteTeste{.codcli = 3, .cliente = "REDE GAMA", .tipocontrado = "C", .cidade = "CAMPINAS"});
    auto t = abrir();
    // None of the names contains "campi"; customers 2 and 3 are found by their city, so the search
    // looks beyond the name.
    QTest::keyClicks(t->edtPesquisa, "campi");
    EXPECT_EQ(t->edtPesquisa->text(), "CAMPI");
    EXPECT_EQ(t->modeloClientes->linhas(), 2);
    // The two filters add up: BETA has a contract but is not in Campinas, which leaves only GAMA.
    escolher(t->cbTipoContrato, "CONTRATO");
    ASSERT_EQ(t->modeloClientes->linhas(), 1);
    EXPECT_EQ(t->modeloClientes->valor(0, "cliente").toString(), "REDE GAMA");
    // Changing the type replaces the earlier choice while the typed text still applies, so only
    // ALFA remains.
    escolher(t->cbTipoContrato, "PARTICULAR");
    ASSERT_EQ(t->modeloClientes->linhas(), 1);
    EXPECT_EQ(t->modeloClientes->valor(0, "cliente").toString(), "POSTO ALFA");
}

TEST_F(TfrmCadClienteTest, EscolhaNaListaMostraDetalhesELiberaEditar) {
    inserir(ClienteTeste{.codcli = 1, .cliente = "POSTO A"});
    inserir(EquipamentoTeste{.codcli = 1, .numserie = "S1"});
    inserir(EquipamentoTeste{.codcli = 1, .numserie = "S2", .tipo = "TANQUE"});
    auto t = abrir();
    // The equipment list follows the current customer as soon as the window opens, before any row
    // is clicked.
    EXPECT_EQ(t->modeloEquipamentos->linhas(), 2);
    duploCliqueLinha(t->DBGrid1, 0);
    EXPECT_EQ(t->PageControl1->currentWidget(), t->tsDetalhes);
    // Compared with the 100001 of a freshly opened window, choosing the customer by double click
    // has also enabled Editar.
    EXPECT_EQ(estadosBotoes(t.get()), "110001");
    clicarBotao(t.get(), "btnAlterar");
    EXPECT_EQ(estadosBotoes(t.get()), "001100");
    EXPECT_TRUE(t->campo("edtCliente")->isEnabled());
    // The city stays closed even in editing because it is filled in from the municipality code.
    EXPECT_FALSE(t->campo("edtCidade")->isEnabled());
    // The list and the search are locked so that the current customer cannot change under an open
    // edit.
    EXPECT_FALSE(t->DBGrid1->isEnabled());
    EXPECT_FALSE(t->edtPesquisa->isEnabled());
    digitar(t.get(), "edtContato", "maria");
    clicarBotao(t.get(), "btnSalvar");
    // Salvar stores more than the typed contact: it records who made the change and sets importado
    // to N.
    EXPECT_EQ(colunas(1, {"contato", "usualteracao", "importado"}), (QStringList{"MARIA", "JOANA", "N"}));
    EXPECT_EQ(estadosBotoes(t.get()), "110001") << "after Salvar: Novo, Editar and Sair";
}

// A click on a row loads that row: Editar then changes the clicked customer,
// not the one highlighted before; right after Salvar, Editar edits it again.
TEST_F(TfrmCadClienteTest, EditarAgeNaLinhaClicada) {
    // The names sort in the same order as the codes, so a row index is always the code less one:
    // row 2 is customer 3.
    for (int c = 1; c <= 4; ++c)
        inserir(ClienteTeste{.codcli = c, .cliente = QStringLiteral("POSTO %1").arg(c)});
    auto t = abrir();
    clicarLinha(t->DBGrid1, 2);
    EXPECT_EQ(t->campo("edtCliente")->text(), "POSTO 3");
    EXPECT_EQ(t->codigoClienteAtual(), 3);
    duploCliqueLinha(t->DBGrid1, 1);
    EXPECT_EQ(t->campo("edtCliente")->text(), "POSTO 2");
    teclar(t.get(), Qt::Key_F2);
    digitar(t.get(), "edtContato", "ana");
    // F5 goes to the field still being typed in, so the save must pick up its text without the
    // focus leaving first.
    QTest::keyClick(t->campo("edtContato"), Qt::Key_F5);
    EXPECT_EQ(colunas(2, {"contato"}), QStringList{"ANA"});
    // Counting over the whole table shows that the contact reached customer 2 and no other row.
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadcliente WHERE contato = 'ANA'").toInt(), 1);
    EXPECT_EQ(t->codigoClienteAtual(), 2) << "the list stands on the saved customer";

    // Editar straight after Salvar
    teclar(t.get(), Qt::Key_F2);
    // F2 must work here without choosing the row again, because the saved customer is still the
    // current one.
    ASSERT_EQ(t->registro.estado(), Registro::Estado::Editando);
    digitar(t.get(), "edtContato", "bia");
    clicarBotao(t.get(), "btnSalvar");
    EXPECT_EQ(colunas(2, {"contato"}), QStringList{"BIA"});

    // the keys move the record as well
    escolherAba(t->PageControl1, "LISTAGEM");
    clicarLinha(t->DBGrid1, 0);
    // From row 0, two steps down reach row 2, which is customer 3; Return then opens it as a
    // double click would.
    QTest::keyClick(t->DBGrid1, Qt::Key_Down);
    QTest::keyClick(t->DBGrid1, Qt::Key_Down);
    QTest::keyClick(t->DBGrid1, Qt::Key_Return);
    EXPECT_EQ(t->campo("edtCliente")->text(), "POSTO 3");
    clicarBotao(t.get(), "btnAlterar");
    digitar(t.get(), "edtContato", "caio");
    clicarBotao(t.get(), "btnSalvar");
    EXPECT_EQ(colunas(3, {"contato"}), QStringList{"CAIO"});
    // Customer 1 was clicked on the way but never edited, so its contact must still be empty.
    EXPECT_EQ(colunas(1, {"contato"}), QStringList{""});
}

TEST_F(TfrmCadClienteTest, NovoComPadroesENumeracaoAbaixoDoReservado) {
    for (int c = 1; c <= 57; ++c)
        inserir(ClienteTeste{.codcli = c, .cliente = "X"});
    // The reserved code is the highest in the table but must not drive the numbering: after 57
    // ordinary customers the next code is 58, not 111111112.
    inserir(ClienteTeste{.codcli = 111111111, .cliente = "RESERVADO"});
    auto t = abrir();
    teclar(t.get(), Qt::Key_F1);
    EXPECT_EQ(t->PageControl1->currentWidget(), t->tsDetalhes);
    EXPECT_EQ(estadosBotoes(t.get()), "001100");
    EXPECT_EQ(t->campo("edtPais")->text(), "BRASIL");
    EXPECT_EQ(t->campo("edtCodPais")->text(), "1058");
    EXPECT_EQ(t->campo("edtPeriodicidade")->text(), "30");
    EXPECT_FALSE(t->chkContratante->isChecked());
    EXPECT_EQ(t->cbTipoCliente->currentText(), "PARTICULAR");
    EXPECT_TRUE(t->campo("edtCNPJ")->isEnabled());
    // The cursor starts in the CNPJ field, ready for typing.
    EXPECT_EQ(t->focusWidget(), t->campo("edtCNPJ"));
    preencherCompleto(t.get());
    clicarBotao(t.get(), "btnSalvar");
    EXPECT_TRUE(msg->mensagens().isEmpty()) << msg->mensagens().join('|').toStdString();
    const QString hoje = QDate::currentDate().toString(Qt::ISODate);
    // Names and expected values match by position. The blank IE becomes ISENTO, the address data
    // comes from the municipality, and the CEP is stored as bare digits while the phone keeps its
    // punctuation.
    EXPECT_EQ(colunas(58, {"cliente", "ie", "cidade", "uf", "cep", "pais", "codpais", "periodicidade", "Contratante",
                           "tipovenda", "dtcadastro", "usuario", "codusuario", "dtultalteracao", "usualteracao",
                           "codfilial", "importado", "tel1"}),
              (QStringList{"AUTO POSTO BOA VIAGEM LTDA", "ISENTO", "SANTOS", "SP", "11010000", "BRASIL", "1058",
                              "30", "N", "V", hoje, "JOANA", "7", hoje, "JOANA", "1", "N", "(13)3222-1000"}));
    EXPECT_EQ(estadosBotoes(t.get()), "110001");
    // The register stays on the customer just saved, so Editar can follow at once.
    EXPECT_EQ(t->codigoClienteAtual(), 58);
    EXPECT_EQ(t->campo("edtCodCli")->text(), "58");
    EXPECT_FALSE(t->campo("edtCliente")->isEnabled());
}

TEST_F(TfrmCadClienteTest, PrimeiroClienteRecebeCodigoUm) {
    auto t = abrir();
    EXPECT_EQ(t->modeloClientes->linhas(), 0);
    clicarBotao(t.get(), "btnNovo");
    digitar(t.get(), "edtCliente", "PRIMEIRO");
    digitar(t.get(), "edtCodMunicipio", "3550308");
    clicarBotao(t.get(), "btnSalvar");
    // With no customer to count from, numbering starts at 1. The query needs no filter because the
    // table holds only this row.
    EXPECT_EQ(valorUnico("SELECT codcli FROM cadcliente").toInt(), 1);
    EXPECT_EQ(t->modeloClientes->linhas(), 1);
}

TEST_F(TfrmCadClienteTest, InscricaoVaziaOuZeradaViraIsento) {
    for (const char* ie : {"", "000", "ISENTO"}) {
        // The table is emptied on each pass because the final query has no filter and must find
        // only the row of this pass.
        executarSql("DELETE FROM cadcliente");
        auto t = abrir();
        clicarBotao(t.get(), "btnNovo");
        digitar(t.get(), "edtCliente", "POSTO");
        digitar(t.get(), "edtIE", ie);
        digitar(t.get(), "edtCodMunicipio", "3550308");
        clicarBotao(t.get(), "btnSalvar");
        EXPECT_EQ(valorUnico("SELECT ie FROM cadcliente").toString(), "ISENTO") << ie;
    }
}

TEST_F(TfrmCadClienteTest, SemCriticaBastamNomeEMunicipio) {
    // The setting is changed before the window opens. With N, address, number and phone may stay
    // blank and nothing is asked.
    definirCriticaCadCli("N");
    auto t = abrir();
    clicarBotao(t.get(), "btnNovo");
    digitar(t.get(), "edtCliente", "SO O NOME");
    digitar(t.get(), "edtCodMunicipio", "3550308");
    clicarBotao(t.get(), "btnSalvar");
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadcliente WHERE cliente = 'SO O NOME'").toInt(), 1);
    EXPECT_TRUE(msg->dialogos.isEmpty());
}

TEST_F(TfrmCadClienteTest, MunicipioDeQuatroDigitosParaOSalvar) {
    auto t = abrir();
    clicarBotao(t.get(), "btnNovo");
    digitar(t.get(), "edtCliente", "POSTO");
    // 3550 is only the beginning of 3550308 and must not be taken for it, so the save stops to
    // ask.
    digitar(t.get(), "edtCodMunicipio", "3550");
    // Answering no keeps the search window from opening. The save is still abandoned and the new
    // record stays open with its fields enabled.
    msg->respostas = {Resposta::Nao};
    QTest::keyClick(t->campo("edtCodMunicipio"), Qt::Key_F5);
    EXPECT_EQ(msg->perguntas(), QStringList{"Não foi encontrado esse município. Deseja procura-lo agora?"});
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadcliente").toInt(), 0);
    EXPECT_EQ(t->registro.estado(), Registro::Estado::Inserindo);
    EXPECT_TRUE(t->campo("edtCliente")->isEnabled());
}

TEST_F(TfrmCadClienteTest, CriticaRecusaEPoeOCursorNoCampo) {
    definirCriticaCadCli("S");
    auto t = abrir();
    clicarBotao(t.get(), "btnNovo");
    preencherCompleto(t.get());
    // Everything else is filled in, so the missing number is the only thing the check can complain
    // about.
    digitar(t.get(), "edtNumero", "");
    clicarBotao(t.get(), "btnSalvar");
    EXPECT_EQ(msg->mensagens(), QStringList{"Campo de Número não está preenchido"});
    // The refused save leaves the cursor in the blank field and the record still being inserted,
    // so the user can correct it and press Salvar again.
    EXPECT_EQ(t->focusWidget(), t->campo("edtNumero"));
    EXPECT_EQ(t->registro.estado(), Registro::Estado::Inserindo);
    EXPECT_TRUE(t->campo("edtNumero")->isEnabled());
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadcliente").toInt(), 0);
    // corrected, it is saved
    QTest::keyClicks(t->campo("edtNumero"), "12");
    clicarBotao(t.get(), "btnSalvar");
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadcliente").toInt(), 1);
}

TEST_F(TfrmCadClienteTest, CriticaTrocaCepDeOutraRegiaoEMantemSemMunicipio) {
    definirCriticaCadCli("S");
    auto t = abrir();
    clicarBotao(t.get(), "btnNovo");
    preencherCompleto(t.get());
    // The CEP is typed after preencherCompleto, because leaving the municipality field would
    // otherwise overwrite it. It does not fit Santos, so the save puts back 11010000.
    digitar(t.get(), "edtCEP", "01310100");
    clicarBotao(t.get(), "btnSalvar");
    EXPECT_EQ(valorUnico("SELECT cep FROM cadcliente").toString(), "11010000");
}

TEST_F(TfrmCadClienteTest, MunicipioPeloCodigoTiraAcentosEPreencheCep) {
    auto t = abrir();
    clicarBotao(t.get(), "btnNovo");
    digitarESair(t.get(), "edtCodMunicipio", "3550308");
    EXPECT_EQ(t->campo("edtCidade")->text(), "SAO PAULO");
    EXPECT_EQ(t->campo("edtUF")->text(), "SP");
    EXPECT_EQ(t->campo("edtPais")->text(), "BRASIL");
    EXPECT_EQ(t->campo("edtCodPais")->text(), "1058");
    // The field shows the CEP with its mask, whereas the table holds only the digits.
    EXPECT_EQ(t->campo("edtCEP")->text(), "01.001-000");
    EXPECT_TRUE(msg->dialogos.isEmpty());
}

TEST_F(TfrmCadClienteTest, MunicipioDesconhecidoAbreAProcuraQueNaoMexeNoCep) {
    auto t = abrir();
    clicarBotao(t.get(), "btnNovo");
    // This CEP is typed before the search on purpose, to show at the end that picking a city from
    // the window leaves it alone.
    digitar(t.get(), "edtCEP", "24020123");
    msg->respostas = {Resposta::Sim};
    auto espera = quandoAbrir<TfrmProcMunicipios>([](TfrmProcMunicipios* p) {
        EXPECT_EQ(p->windowTitle(), "PROCURA MUNICÍPIOS");
        EXPECT_EQ(p->modelo->linhas(), 0) << "empty until something is typed";
        // Part of the name is enough, and the text turns to capitals as it is typed. The double
        // click then chooses the only match.
        QTest::keyClicks(p->edtMunicipio, "niter");
        EXPECT_EQ(p->edtMunicipio->text(), "NITER");
        ASSERT_EQ(p->modelo->linhas(), 1);
        duploCliqueLinha(p->DBGrid1, 0);
    });
    digitarESair(t.get(), "edtCodMunicipio", "99");
    EXPECT_TRUE(espera->liberada());
    EXPECT_EQ(msg->perguntas(), QStringList{"Não foi encontrado esse município. Deseja procura-lo agora?"});
    // the same rule as the look-up by code: upper case without accents
    EXPECT_EQ(t->campo("edtCidade")->text(), "NITEROI");
    EXPECT_EQ(t->campo("edtUF")->text(), "RJ");
    // The code of the chosen city replaces the 99 that started the search.
    EXPECT_EQ(t->campo("edtCodMunicipio")->text(), "3303302");
    // Still the typed 24020123, now shown through the mask; the look-up by code would have filled
    // in the city's own CEP.
    EXPECT_EQ(t->campo("edtCEP")->text(), "24.020-123");
    EXPECT_FALSE(frmProcMunicipios);
}

TEST_F(TfrmCadClienteTest, ProcuraDeMunicipioSaiSemEscolhaPeloEsc) {
    auto t = abrir();
    clicarBotao(t.get(), "btnNovo");
    msg->respostas = {Resposta::Sim};
    auto espera = quandoAbrir<TfrmProcMunicipios>([](TfrmProcMunicipios* p) {
        QTest::keyClicks(p->edtMunicipio, "santos");
        // A match may be listed at this point, but Escape closes the window without choosing it.
        QTest::keyClick(p->edtMunicipio, Qt::Key_Escape);
    });
    digitarESair(t.get(), "edtCodMunicipio", "99");
    EXPECT_TRUE(espera->liberada());
    EXPECT_EQ(t->campo("edtCidade")->text(), "");
    // Nothing is filled in and nothing is undone: the unknown code stays as typed and the city
    // stays blank.
    EXPECT_EQ(t->campo("edtCodMunicipio")->text(), "99");
}

TEST_F(TfrmCadClienteTest, CnpjIncorretoPergunta) {
    auto t = abrir();
    clicarBotao(t.get(), "btnNovo");
    msg->respostas = {Resposta::Sim};
    // The valid number ends in 81; ending it in 82 breaks the last check digit.
    digitarESair(t.get(), "edtCNPJ", "11222333000182");
    EXPECT_EQ(msg->perguntas(), QStringList{"O CNPJ informado está incorreto. Deseja corrigi-lo agora?"});
    EXPECT_EQ(t->campo("edtCNPJ")->text(), "11.222.333/0001-82");
    EXPECT_EQ(t->focusWidget(), t->campo("edtCNPJ")) << "Sim: back to the field";
    msg->respostas = {Resposta::Nao};
    // Leaving the field again with the same number raises the question again. Answering no lets
    // the cursor go but drops the number, so the record holds null.
    QTest::keyClick(t->campo("edtCNPJ"), Qt::Key_Tab);
    EXPECT_TRUE(t->registro.valor("cnpj").isNull());
    // a valid one and an empty one ask nothing
    msg->dialogos.clear();
    digitarESair(t.get(), "edtCNPJ", "11222333000181");
    EXPECT_TRUE(msg->dialogos.isEmpty());
    // The record keeps the CNPJ with its punctuation, the form in which the inserted customers
    // also carry it.
    EXPECT_EQ(t->registro.texto("cnpj"), "11.222.333/0001-81");
}

TEST_F(TfrmCadClienteTest, CnpjDuplicadoBloqueiaSalvar) {
    inserir(ClienteTeste{.codcli = 1, .cliente = "POSTO A", .cnpj = "11.222.333/0001-81"});
    // Customer 2 has no CNPJ, which gives the empty value at the end something to be wrongly
    // matched with.
    inserir(ClienteTeste{.codcli = 2, .cliente = "POSTO B"});
    auto t = abrir();
    // another customer's CNPJ on a new customer
    clicarBotao(t.get(), "btnNovo");
    digitarESair(t.get(), "edtCNPJ", "11222333000181");
    EXPECT_EQ(msg->mensagens(),
              QStringList{"Este CNPJ já está cadastrado em outro cliente, não posso permitir a gravação."});
    // The duplicate disables Salvar as soon as the field is left, before any attempt to save.
    EXPECT_FALSE(botaoDe(t.get(), "btnSalvar")->isEnabled());
    // changed and left again: Salvar comes back
    digitarESair(t.get(), "edtCNPJ", "19314170000179");
    EXPECT_TRUE(botaoDe(t.get(), "btnSalvar")->isEnabled());
    // an empty CNPJ is not a duplicate of another empty one
    msg->dialogos.clear();
    digitarESair(t.get(), "edtCNPJ", "");
    EXPECT_TRUE(msg->dialogos.isEmpty());
    EXPECT_TRUE(botaoDe(t.get(), "btnSalvar")->isEnabled());
}

TEST_F(TfrmCadClienteTest, CnpjProprioNaEdicaoEAceitoEDuplicadoEVerificadoAoSalvar) {
    inserir(ClienteTeste{.codcli = 1, .cliente = "POSTO A", .cnpj = "11.222.333/0001-81"});
    inserir(ClienteTeste{.codcli = 2, .cliente = "POSTO B", .cnpj = "19.314.170/0001-79"});
    auto t = abrir();
    duploCliqueLinha(t->DBGrid1, 0);
    clicarBotao(t.get(), "btnAlterar");
    // The field is entered and left without a change, which still runs the check. The customer's
    // own CNPJ is in the table, so the comparison has to leave out the customer being edited.
    t->campo("edtCNPJ")->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(t->campo("edtCNPJ"), Qt::Key_Tab);
    EXPECT_TRUE(msg->dialogos.isEmpty());
    EXPECT_TRUE(botaoDe(t.get(), "btnSalvar")->isEnabled());
    // the CNPJ of customer 2 typed and saved by its key without leaving the field
    digitar(t.get(), "edtCNPJ", "19314170000179");
    // F5 saves without leaving the field, so the check on leaving has not run; the save itself
    // must find the duplicate and keep the edit open.
    QTest::keyClick(t->campo("edtCNPJ"), Qt::Key_F5);
    EXPECT_EQ(msg->mensagens(),
              QStringList{"Este CNPJ já está cadastrado em outro cliente, não posso permitir a gravação."});
    EXPECT_EQ(valorUnico("SELECT cnpj FROM cadcliente WHERE codcli = 1").toString(), "11.222.333/0001-81");
    EXPECT_EQ(t->registro.estado(), Registro::Estado::Editando);
    EXPECT_FALSE(botaoDe(t.get(), "btnSalvar")->isEnabled());
}

TEST_F(TfrmCadClienteTest, CancelarDescarta) {
    inserir(ClienteTeste{.codcli = 1, .cliente = "POSTO A"});
    auto t = abrir();
    duploCliqueLinha(t->DBGrid1, 0);
    clicarBotao(t.get(), "btnAlterar");
    digitar(t.get(), "edtCliente", "OUTRO NOME");
    // F6 is pressed inside the changed field, so the text still being typed must be discarded
    // along with the rest.
    QTest::keyClick(t->campo("edtCliente"), Qt::Key_F6);
    EXPECT_EQ(t->campo("edtCliente")->text(), "POSTO A");
    EXPECT_EQ(valorUnico("SELECT cliente FROM cadcliente").toString(), "POSTO A");
    // After cancelling, Editar is disabled again, as when the window opens.
    EXPECT_EQ(estadosBotoes(t.get()), "100001");
}

TEST_F(TfrmCadClienteTest, TeclasDeFuncaoSoComOBotaoHabilitado) {
    inserir(ClienteTeste{.codcli = 1, .cliente = "POSTO A"});
    auto t = abrir();
    clicarLinha(t->DBGrid1, 0);
    // A single click loads the customer but does not enable Editar, so its key has to be ignored
    // as well.
    teclar(t.get(), Qt::Key_F2);
    EXPECT_EQ(t->registro.estado(), Registro::Estado::Navegando) << "Editar is still disabled";
    teclar(t.get(), Qt::Key_F1);
    EXPECT_EQ(t->registro.estado(), Registro::Estado::Inserindo);
    EXPECT_EQ(t->focusWidget(), t->campo("edtCNPJ"));
    // Escape is the key of Sair and obeys its state: it is ignored during the insertion and closes
    // the window once F6 has cancelled it.
    teclar(t.get(), Qt::Key_Escape);
    EXPECT_TRUE(t->isVisible()) << "Sair is disabled while a customer is new";
    teclar(t.get(), Qt::Key_F6);
    EXPECT_EQ(t->registro.estado(), Registro::Estado::Navegando);
    teclar(t.get(), Qt::Key_Escape);
    EXPECT_FALSE(t->isVisible());
}

TEST_F(TfrmCadClienteTest, EquipamentosDeClienteEmInsercaoRecusado) {
    auto t = abrir();
    clicarBotao(t.get(), "btnNovo");
    escolherAba(t->PageControl1, "EQUIPAMENTOS");
    clicar(t->btnEquipamentos);
    EXPECT_EQ(msg->mensagens(), QStringList{"Cliente em inserção de cadastro. Salve o primeiro"});
    EXPECT_EQ(msg->dialogos.value(0).icone, Icone::Aviso);
    // The refusal must come before the equipment window is created, not just be shown on top of
    // it.
    EXPECT_FALSE(frmCadEquipamentos);
}

TEST_F(TfrmCadClienteTest, RelacaoDeClientesDaListaFiltrada) {
    inserir(ClienteTeste{.codcli = 1, .cliente = "POSTO BETA", .cnpj = "11.222.333/0001-81", .tipocontrado = "C"});
    inserir(ClienteTeste{.codcli = 2, .cliente = "POSTO ALFA"});
    inserir(ClienteTeste{.codcli = 3, .cliente = "REDE GAMA", .tipocontrado = "C"});
    QList<PaginaRelatorio> paginas;
    // The report's pages are captured here for checking. The callback refers to a local list, so
    // the destination is reset below, before that list goes away.
    TextReport::definirDestino([&](TextReport& r) { paginas = r.paginas(); });
    auto t = abrir();
    escolher(t->cbTipoContrato, "CONTRATO");
    // The second row is chosen first, so that the return to row 0 checked at the end is a real
    // move.
    clicarLinha(t->DBGrid1, 1);
    clicar(t->btnRelacaoClientes);
    TextReport::definirDestino({});
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_EQ(paginas[0].textosDaLinha(1).value(0).texto, "RELACAO DE CLIENTES - CONTRATO");
    EXPECT_EQ(paginas[0].textosDaLinha(3).value(0).texto, "Impresso por: JOANA");
    EXPECT_EQ(paginas[0].textosDaLinha(6).value(0).texto, "RAZAO SOCIAL..: POSTO BETA - 0001");
    EXPECT_EQ(paginas[0].textosDaLinha(8).value(0).texto, "CPF/CNPJ......: 11.222.333/0001-81");
    EXPECT_EQ(paginas[0].textosDaLinha(13).value(0).texto, "RAZAO SOCIAL..: REDE GAMA - 0003");
    EXPECT_TRUE(paginas[0].textosDaLinha(20).isEmpty());
    EXPECT_FALSE(t->ProgressBar1->isVisible());
    EXPECT_EQ(t->DBGrid1->linhaAtual(), 0) << "the list returns to its first row";
    EXPECT_EQ(t->campo("edtCliente")->text(), "POSTO BETA") << "and the record with it";
}

TEST_F(TfrmCadClienteTest, SairDoCampoRodaAsVerificacoes) {
    inserir(ClienteTeste{.codcli = 1, .cliente = "POSTO A", .cnpj = "11.222.333/0001-81"});
    auto t = abrir();
    clicarBotao(t.get(), "btnNovo");
    QLineEdit* cnpj = t->campo("edtCNPJ");
    // The field is masked and typing starts at the cursor, so the cursor is put at the start to
    // make the digits fall in their places.
    cnpj->setCursorPosition(0);
    QTest::keyClicks(cnpj, "11222333000181");
    QTest::keyClick(cnpj, Qt::Key_Tab);
    EXPECT_EQ(msg->mensagens(),
              QStringList{"Este CNPJ já está cadastrado em outro cliente, não posso permitir a gravação."});
    EXPECT_FALSE(botaoDe(t.get(), "btnSalvar")->isEnabled());

    QLineEdit* municipio = t->campo("edtCodMunicipio");
    // A blocked Salvar does not stop the rest of the form: the next field can still be entered,
    // and leaving it looks up the city.
    municipio->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(municipio, "3303302");
    QTest::keyClick(municipio, Qt::Key_Tab);
    EXPECT_EQ(t->campo("edtCidade")->text(), "NITEROI");
}
