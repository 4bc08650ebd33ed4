// The supplier register driven as a person: keys, clicks on rows and buttons,
// the company-registry look-up answered by a loopback HTTPS stand-in.
#include "payables/ExportacaoFornecedores.h"
#include "payables/PainelLancamentosFornecedor.h"
#include "payables/TfrmCadastroFornecedores.h"
#include "payables/TfrmEdicaoContPagar.h"
#include "payables/TfrmFornecConsultaCNPJ.h"
#include "payables/TfrmProcMunicipiosFornec.h"

#include "core/Configuracao.h"
#include "screens/base/Grade.h"
#include "tests/payables/DadosBaixa.h"
#include "tests/support/Entrada.h"
#include "tests/support/LeituraPdf.h"
#include "tests/support/Modais.h"
#include "tests/support/ServidorHttpsRoteiro.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace telvara;
using namespace telvara::pagar;
using namespace telvara::teste;

namespace {

// Registry answer written to need work before it fits the form: the company name has mixed case
// and a double blank, the CEP has no mask, and there is no municipality code, only a city name.
const QByteArray kEmpresa = R"({
  "cnpj": "12345678000195", "razao_social": "Distribuidora de Peças Serra  Azul Ltda",
  "nome_fantasia": "SERRA AZUL", "descricao_tipo_de_logradouro": "AVENIDA", "logradouro": "PAULISTA",
  "numero": "1500", "complemento": "CONJ 12", "bairro": "BELA VISTA", "municipio": "SAO PAULO",
  "uf": "SP", "cep": "01310100"
})";

// Fixture for the register screen with two suppliers, 5 with a CNPJ and 6 with a CPF, and a
// loopback server for the look-up. The screen is not opened by SetUp: each test first adds the
// rows and server answers it needs and then calls abrir().
class TelaFornecedoresTest : public DadosBaixa {
protected:
    void SetUp() override {
        DadosBaixa::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // the server.
        ASSERT_TRUE(servidor.ativo());
        // Supplier 5's CNPJ is stored as bare digits and supplier 6's CPF with its mask, so the
        // duplicate checks are tried against both ways of writing a number.
        executarSql("UPDATE cadfornec SET cgc = '11222333000181', cidade = 'SANTOS', uf = 'SP', codmunicipio = 3548500"
                    " WHERE codfornec = 5");
        executarSql("UPDATE cadfornec SET cpf = '529.982.247-25', tel1 = '(13)3222-0000', contato = 'ANA'"
                    " WHERE codfornec = 6");
        // Two of the three names begin with São, so a search has to go on to the next word to
        // leave one.
        executarSql("INSERT INTO u_nfe_municipios (id, iduf, nome, codpais, uf, pais, cepmu) VALUES"
                    " (3550308, 35, 'São Paulo', '1058', 'SP', 'BRASIL', '01000000'),"
                    " (3548500, 35, 'Santos', '1058', 'SP', 'BRASIL', '11000000'),"
                    " (3548708, 35, 'São Bernardo do Campo', '1058', 'SP', 'BRASIL', '09600000')");
        executarSql("INSERT INTO TipoLogradouro (CodLogradouro, Logradouro) VALUES (35, 'RUA'), (12, 'AVENIDA')");
        // Sends the look-up to the loopback server, with {cnpj} marking where the number goes in
        // the path. The server's own CA is configured as well, because a TLS client would
        // otherwise reject its certificate.
        Configuracao::definir(QStringLiteral("EnderecoConsultaCnpj"),
                              servidor.endereco(QStringLiteral("/api/cnpj/v1/{cnpj}")));
        Configuracao::definir(QStringLiteral("CertificadoCAConsultaCnpj"), servidor.ca());
    }
    void TearDown() override {
        // The screen is destroyed while its configuration and the base fixture still exist.
        // Clearing the configuration keeps these addresses from reaching the next test.
        tela.reset();
        Configuracao::limpar();
        DadosBaixa::TearDown();
    }
    void abrir() {
        tela = std::make_unique<TfrmCadastroFornecedores>();
        tela->show();
        ativar();
    }
    // The register in front again (after a modal screen it opened closed).
    void ativar() {
        tela->activateWindow();
        // As in any helper with an ASSERT, a failure here returns from the helper only and the
        // calling test carries on, with the failure recorded.
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
    }
    QLineEdit* campo(const char* nome) const { return tela->campo(QLatin1String(nome)); }
    // Searches only the rows now listed, so a supplier hidden by the filter also gives minus one.
    int linhaDe(int codfornec) const {
        for (int i = 0; i < tela->qryFornecedores->linhas(); ++i)
            if (tela->qryFornecedores->valor(i, QStringLiteral("codfornec")).toInt() == codfornec) return i;
        return -1;
    }
    // The list read again as the user does: a filter clicked.
    void pesquisarDeNovo() {
        escolherAba(tela->PageControl1, QStringLiteral("Listagem"));
        // Passing through another filter and back makes the list be read again, which is how a
        // supplier inserted by SQL after opening comes to show.
        clicar(tela->rgFiltro->button(1));
        clicar(tela->rgFiltro->button(0));
    }
    void abrirDaLista(int codfornec) {
        escolherAba(tela->PageControl1, QStringLiteral("Listagem"));
        const int linha = linhaDe(codfornec);
        // The supplier has to be in the list under the current filter. Stopping here avoids a
        // double click on row minus one.
        ASSERT_GE(linha, 0);
        duploCliqueLinha(tela->DBGrid1, linha);
        // The double click must lead to the data page, since the callers go straight on to its
        // buttons and fields.
        ASSERT_EQ(tela->PageControl1->currentWidget(), tela->tsDados);
    }
    void capturar(const QString& nome) {
        // The folder must exist already, as it is not created here.
        const QString pasta = qEnvironmentVariable("TELVARA_CAPTURAS");
        if (!pasta.isEmpty()) tela->grab().save(pasta + u'/' + nome + QStringLiteral(".png"));
    }
    // The look-up as the user answers it: Consultar, or Esc.
    static std::shared_ptr<EsperaModal> consultaCom(bool consultar, QString* cnpjMostrado = nullptr) {
        // Must be called before the key that opens the look-up, which waits until this action has
        // closed it. cnpjMostrado is written at that moment, so the string has to outlive the
        // wait.
        return quandoAbrir<TfrmFornecConsultaCNPJ>([consultar, cnpjMostrado](TfrmFornecConsultaCNPJ* c) {
            c->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(c));
            // Read before the button is pressed, while the look-up screen is certain to be there.
            if (cnpjMostrado) *cnpjMostrado = c->edtCNPJ->text();
            if (consultar)
                clicar(c->btnConsultar);
            else
                teclar(c, Qt::Key_Escape);
        });
    }
    QString texto(const char* sql, const QVariantList& v = {}) { return valorUnico(QString::fromUtf8(sql), v).toString(); }

    // Declared before tela, so it is destroyed after it and outlives a screen that may still be
    // using it.
    ServidorHttpsRoteiro servidor;
    std::unique_ptr<TfrmCadastroFornecedores> tela;
};

} // namespace

TEST_F(TelaFornecedoresTest, FornecedorPelaConsultaDoCnpjGravadoEFeitoCliente) {
    // The path has bare digits although the look-up screen shows the number masked, so the mask
    // must be taken off before the request is sent.
    servidor.responder("GET", QStringLiteral("/api/cnpj/v1/12345678000195"), 200, kEmpresa);
    abrir();
    EXPECT_FALSE(campo("edtCNPJ")->isEnabled()) << "fields closed while browsing";
    teclar(tela.get(), Qt::Key_F1);
    ASSERT_TRUE(campo("edtCNPJ")->hasFocus());
    // While a new supplier is being typed, New and Exit are closed; the ways on are to save or to
    // cancel.
    EXPECT_FALSE(tela->botoes.btnNovo->isEnabled());
    EXPECT_FALSE(tela->botoes.btnSair->isEnabled());

    QString mostrado;
    auto consulta = consultaCom(true, &mostrado);
    teclar(campo("edtCNPJ"), QStringLiteral("12345678000195"));
    teclar(tela.get(), Qt::Key_Tab); // leaves the CNPJ: checked, then looked up
    EXPECT_TRUE(consulta->liberada());
    // The look-up screen had the focus, and the keys that follow are meant for the register.
    ativar();
    EXPECT_EQ(mostrado, "12.345.678/0001-95");
    EXPECT_EQ(campo("edtFornecedor")->text(), "DISTRIBUIDORA DE PEÇAS SERRA AZUL LTDA") << "double blanks removed";
    EXPECT_EQ(campo("edtEndereco")->text(), "AVENIDA PAULISTA");
    EXPECT_EQ(campo("edtCEP")->text(), "01.310-100");
    // The registry gave only the city name; the code is that of São Paulo in the municipality
    // table filled by SetUp.
    EXPECT_EQ(campo("edtCodMunicipio")->text(), "3550308");
    EXPECT_EQ(campo("edtCidade")->text(), "SAO PAULO");
    EXPECT_FALSE(campo("edtCPF")->isEnabled()) << "a supplier with a CNPJ has no CPF";
    capturar(QStringLiteral("fornecedores-dados"));

    // The dialogs have been silent up to here and must stay so: a complete supplier is saved
    // without a question.
    teclar(tela.get(), Qt::Key_F5);
    EXPECT_TRUE(msg->mensagens().isEmpty()) << msg->mensagens().join(u'|').toStdString();
    Consulta q = executarSql("SELECT codfornec, fornecedor, cgc, codmunicipio, TipoLogradouro, TipoBairro, ativo,"
                             " codpais, Classificacao, diasentregamercadoria FROM cadfornec WHERE fantasia = 'SERRA AZUL'");
    ASSERT_TRUE(q.proximo());
    const int codigo = q.valor(0).toInt();
    EXPECT_EQ(q.valor(2).toString(), "12.345.678/0001-95");
    QStringList resto;
    // Columns 3 to 9 in the order of the SELECT. Most were never typed and show what a new
    // supplier gets by itself. The street type is 35, RUA in SetUp's table, even with AVENIDA in
    // the address text.
    for (int i = 3; i < 10; ++i) resto << q.valor(i).toString();
    EXPECT_EQ(resto, QStringList({"3550308", "35", "1", "S", "1058", "D", "0"}));
    EXPECT_GE(linhaDe(codigo), 0) << "the list read again";
    // After saving the form is browsing again, and turning a supplier into a customer is open only
    // while editing, hence the F2 that follows.
    EXPECT_FALSE(tela->btnTransformarCliente->isEnabled());

    teclar(tela.get(), Qt::Key_F2);
    clicar(tela->btnTransformarCliente);
    EXPECT_EQ(msg->mensagens(), QStringList{"Este fornecedor agora também é um cliente!"});
    // The customer's name is stored without the cedilla, PECAS, while the supplier's field showed
    // PEÇAS.
    EXPECT_EQ(texto("SELECT cliente FROM cadcliente WHERE cnpj = '12.345.678/0001-95'"),
              "DISTRIBUIDORA DE PECAS SERRA AZUL LTDA");
    // The second click finds the customer by CNPJ and refuses; the count below proves that no
    // second row was written.
    clicar(tela->btnTransformarCliente);
    EXPECT_EQ(msg->mensagens().value(1), "Já existe um cliente com este CNPJ!");
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadcliente").toInt(), 1);
}

TEST_F(TelaFornecedoresTest, ConsultaLentaOuRecusadaDeixaOQueFoiDigitado) {
    RespostaRoteiro parado;
    // This answer never arrives, so the look-up has to give up by itself. The limit is set to 2
    // seconds to keep the test short, and the message must quote that same figure.
    parado.pendurar = true;
    servidor.responder("GET", QStringLiteral("/api/cnpj/v1/12345678000195"), {parado});
    servidor.responder("GET", QStringLiteral("/api/cnpj/v1/04252011000110"), 404, R"({"message":"CNPJ nao encontrado"})");
    Configuracao::definir(QStringLiteral("TempoConsultaCnpj"), 2);
    abrir();
    teclar(tela.get(), Qt::Key_F1);
    // Going to the name leaves the CNPJ empty, which raises the question. Yes sends the cursor
    // back to the CNPJ, so the name is typed again afterwards.
    msg->respostas = {Resposta::Sim};
    digitar(campo("edtFornecedor"), QStringLiteral("nome digitado")); // an empty CNPJ left: asked, corrected later
    EXPECT_EQ(msg->perguntas(), QStringList{"O CNPJ informado está incorreto. Deseja corrigi-lo agora?"});
    digitar(campo("edtFornecedor"), QStringLiteral("nome digitado"));
    digitar(campo("edtEndereco"), QStringLiteral("rua um"));
    struct Caso {
        const char* cnpj;
        const char* motivo;
    };
    // One case is silence and the other a 404. Each must give its own reason and leave the typed
    // name and address as they were.
    for (const Caso& c : {Caso{"12345678000195", "não respondeu em 2 segundos"},
                          Caso{"04252011000110", "não foi encontrado"}}) {
        SCOPED_TRACE(c.cnpj);
        // Emptied on each round so that exactly one message can be expected from this case.
        msg->dialogos.clear();
        auto consulta = consultaCom(true);
        digitar(campo("edtCNPJ"), QLatin1String(c.cnpj));
        teclar(tela.get(), Qt::Key_Tab);
        EXPECT_TRUE(consulta->liberada());
        ASSERT_EQ(msg->mensagens().size(), 1);
        EXPECT_TRUE(msg->mensagens()[0].contains(QString::fromUtf8(c.motivo))) << msg->mensagens()[0].toStdString();
        EXPECT_TRUE(msg->mensagens()[0].contains(QStringLiteral("Os dados digitados não foram alterados.")));
        EXPECT_EQ(campo("edtFornecedor")->text(), "NOME DIGITADO");
        EXPECT_EQ(campo("edtEndereco")->text(), "RUA UM");
        // The next round types into the register, which must be in front again after the look-up
        // screen.
        ativar();
    }
}

TEST_F(TelaFornecedoresTest, CnpjErradoPerguntaEDuplicadoNaoGrava) {
    abrir();
    teclar(tela.get(), Qt::Key_F1);
    // A wrong number: Sim goes back to it, Não empties it (nothing to look up).
    msg->respostas = {Resposta::Sim};
    // The check digits are wrong: this number ends in 00, where 95 is right for the same company.
    digitar(campo("edtCNPJ"), QStringLiteral("12345678000100"));
    teclar(tela.get(), Qt::Key_Tab);
    EXPECT_EQ(msg->perguntas(), QStringList{"O CNPJ informado está incorreto. Deseja corrigi-lo agora?"});
    EXPECT_TRUE(campo("edtCNPJ")->hasFocus());
    msg->respostas = {Resposta::Nao};
    teclar(tela.get(), Qt::Key_Tab);
    EXPECT_EQ(msg->perguntas().size(), 2);
    // Answering No leaves the record with a null CNPJ rather than an empty or wrong one, and since
    // a supplier with no CNPJ may have a CPF, that field opens.
    EXPECT_TRUE(tela->registro.valor(QStringLiteral("cgc")).isNull());
    EXPECT_TRUE(campo("edtCPF")->isEnabled());

    // Supplier 5 keeps the number bare; typed masked it is the same one.
    msg->dialogos.clear();
    digitar(campo("edtCNPJ"), QStringLiteral("11222333000181"));
    teclar(tela.get(), Qt::Key_Tab);
    EXPECT_EQ(msg->mensagens(),
              QStringList{"Este CNPJ já está cadastrado em outro fornecedor, não posso permitir a gravação."});
    // A duplicate closes the save button, so Cancel is the way out used here.
    EXPECT_FALSE(tela->botoes.btnSalvar->isEnabled());
    clicar(tela->botoes.btnCancelar);

    // Editing supplier 5 its own number is no duplicate; supplier 6's CPF is.
    abrirDaLista(5);
    teclar(tela.get(), Qt::Key_F2);
    EXPECT_TRUE(tela->botoes.btnExcluir->isEnabled());
    msg->dialogos.clear();
    // The look-up is expected to open, which shows that the number passed the duplicate check. It
    // is closed with Esc, as no server answer was prepared for it.
    auto consulta = consultaCom(false);
    campo("edtCNPJ")->setFocus(Qt::TabFocusReason);
    teclar(tela.get(), Qt::Key_Tab);
    EXPECT_TRUE(consulta->liberada()) << "own number: looked up";
    ativar();
    EXPECT_TRUE(msg->mensagens().isEmpty());
    EXPECT_TRUE(tela->botoes.btnSalvar->isEnabled());
    clicar(tela->botoes.btnCancelar);

    // A supplier without documents given supplier 6's CPF, saved with the
    // cursor still in the field: the check runs again on saving.
    executarSql("INSERT INTO cadfornec (codfornec, fornecedor, fantasia, codmunicipio) VALUES (9, 'SEM DOC', 'SEM DOC', 3548500)");
    // Supplier 9 was inserted by SQL while the screen was open, so the list does not have it yet.
    pesquisarDeNovo();
    abrirDaLista(9);
    teclar(tela.get(), Qt::Key_F2);
    msg->dialogos.clear();
    // Typed as bare digits, while supplier 6 holds 529.982.247-25; both must count as the same
    // CPF.
    digitar(campo("edtCPF"), QStringLiteral("52998224725"));
    teclar(tela.get(), Qt::Key_F5);
    EXPECT_EQ(msg->mensagens(),
              QStringList{"Este CPF já está cadastrado em outro fornecedor, não posso permitir a gravação."});
    EXPECT_TRUE(campo("edtCPF")->hasFocus());
    // COALESCE makes a null and an empty CPF read alike, since either one proves that the refused
    // number was not written.
    EXPECT_TRUE(texto("SELECT COALESCE(cpf, '') FROM cadfornec WHERE codfornec = 9").isEmpty());
    EXPECT_FALSE(tela->botoes.btnSalvar->isEnabled());
    digitar(campo("edtCPF"), QStringLiteral("11144477735"));
    teclar(tela.get(), Qt::Key_Tab); // leaving a number that passes opens "Salvar" again
    teclar(tela.get(), Qt::Key_F5);
    EXPECT_EQ(texto("SELECT cpf FROM cadfornec WHERE codfornec = 9"), "111.444.777-35");
}

TEST_F(TelaFornecedoresTest, MunicipioPelaProcuraESalvarSemCodigoNaoGrava) {
    abrir();
    const int antes = valorUnico("SELECT COUNT(*) FROM cadfornec").toInt();
    teclar(tela.get(), Qt::Key_F1);
    digitar(campo("edtFornecedor"), QStringLiteral("OFICINA DO ZE")); // the empty CNPJ: Não
    // No municipality has the code 35; it is the state's number in the table, so saving has to
    // stop and offer the search.
    digitar(campo("edtCodMunicipio"), QStringLiteral("35"));
    msg->dialogos.clear();
    msg->respostas = {Resposta::Sim};
    // Registered before F5, because F5 does not return while the search screen is open.
    auto procura = quandoAbrir<TfrmProcMunicipiosFornec>([](TfrmProcMunicipiosFornec* p) {
        p->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(p));
        EXPECT_EQ(p->qryMunicipios->linhas(), 0) << "empty until typed";
        teclar(p->edtPesquisa, QStringLiteral("são b"));
        EXPECT_EQ(p->qryMunicipios->linhas(), 1);
        // Down moves from the search box to the grid, where Enter picks the row and closes the
        // screen.
        teclar(p, Qt::Key_Down);
        teclar(p->DBGrid1, Qt::Key_Return);
    });
    teclar(tela.get(), Qt::Key_F5);
    EXPECT_TRUE(procura->liberada());
    EXPECT_EQ(msg->perguntas(), QStringList{"Não foi encontrado esse município. Deseja procura-lo agora?"});
    // Choosing a municipality does not resume the save. The fields are filled, but the user has to
    // press F5 again.
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadfornec").toInt(), antes) << "nothing written";
    EXPECT_EQ(campo("edtCodMunicipio")->text(), "3548708");
    // The table has São Bernardo do Campo; the field receives it in capitals and without the
    // accent.
    EXPECT_EQ(campo("edtCidade")->text(), "SAO BERNARDO DO CAMPO");
    EXPECT_EQ(campo("edtUF")->text(), "SP");
    ativar();

    // A wrong state registration for the state is asked about; Não saves it as typed.
    digitar(campo("edtIE"), QStringLiteral("123"));
    msg->respostas = {Resposta::Sim};
    // The municipality is valid now, so this time the save gets as far as the state registration.
    // Yes returns to the field and again nothing is written.
    teclar(tela.get(), Qt::Key_F5);
    EXPECT_EQ(msg->perguntas().value(1), "Inscrição estadual incorreta. Deseja corrigir?");
    EXPECT_TRUE(campo("edtIE")->hasFocus());
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadfornec").toInt(), antes);
    digitar(campo("edtIE"), QStringLiteral("110.042.490.114"));
    teclar(tela.get(), Qt::Key_F5);
    EXPECT_EQ(texto("SELECT cidade FROM cadfornec WHERE fornecedor = 'OFICINA DO ZE'"), "SAO BERNARDO DO CAMPO");
}

TEST_F(TelaFornecedoresTest, ExcluirRecusadoComContasAPagar) {
    // One payable is enough to count as use of supplier 5. Supplier 9 has none and can be deleted.
    titulo({.codfornec = 5});
    executarSql("INSERT INTO cadfornec (codfornec, fornecedor, fantasia) VALUES (9, 'SEM USO LTDA', 'SEM USO')");
    abrir();
    abrirDaLista(5);
    teclar(tela.get(), Qt::Key_F2);
    msg->respostas = {Resposta::Sim};
    // The Yes confirms the deletion, and the check for use still stops it, naming where the
    // supplier is used.
    teclar(tela.get(), Qt::Key_F8);
    EXPECT_EQ(msg->mensagens(),
              QStringList{"Este fornecedor não pode ser excluído, pois está em uso em: contas a pagar."});
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadfornec WHERE codfornec = 5").toInt(), 1);

    abrirDaLista(9);
    teclar(tela.get(), Qt::Key_F2);
    msg->dialogos.clear();
    msg->respostas = {Resposta::Nao};
    teclar(tela.get(), Qt::Key_F8);
    EXPECT_EQ(msg->mensagens(), QStringList{"Operação abortada com sucesso!"});
    EXPECT_FALSE(tela->botoes.btnAlterar->isEnabled()) << "opened again from the list";
    // After the abandoned deletion the form no longer offers Alter, so the supplier is opened from
    // the list again before F2.
    abrirDaLista(9);
    teclar(tela.get(), Qt::Key_F2);
    msg->respostas = {Resposta::Sim};
    teclar(tela.get(), Qt::Key_F8);
    // Index 1, because the message of the abandoned deletion is still in the list.
    EXPECT_EQ(msg->mensagens().value(1), "Forncedor excluído com sucesso!");
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadfornec WHERE codfornec = 9").toInt(), 0);
    EXPECT_EQ(linhaDe(9), -1);
}

TEST_F(TelaFornecedoresTest, ListagemPorFiltroAbreOFornecedorComSeusLancamentos) {
    titulo({.codfornec = 6, .valor = QStringLiteral("250"), .vencimento = QDate::currentDate().addDays(-5)});
    abrir();
    escolherAba(tela->PageControl1, QStringLiteral("Listagem"));
    EXPECT_EQ(tela->lblQuantidade->text(), "Quantidade: 2");
    capturar(QStringLiteral("fornecedores-listagem"));
    // This filter searches by CPF and, before any text is typed, already drops suppliers without
    // one, which leaves supplier 6.
    clicar(tela->rgFiltro->button(3));
    EXPECT_EQ(tela->lblPesquisa->text(), "Digite o CPF Fornecedor:");
    EXPECT_EQ(tela->lblQuantidade->text(), "Quantidade: 1") << "suppliers with a CPF";
    teclar(tela->edtPesquisa, QStringLiteral("529.9"));
    ASSERT_EQ(tela->qryFornecedores->linhas(), 1);
    clicar(tela->rgFiltro->button(2));
    EXPECT_EQ(tela->lblPesquisa->text(), "Digite o CNPJ Fornecedor:");
    EXPECT_EQ(tela->qryFornecedores->linhas(), 0);
    // The start of supplier 5's number as stored, in bare digits.
    digitar(tela->edtPesquisa, QStringLiteral("1122"));
    ASSERT_EQ(tela->qryFornecedores->linhas(), 1);
    digitar(tela->edtPesquisa, QString());
    clicar(tela->rgFiltro->button(0));
    EXPECT_EQ(tela->lblPesquisa->text(), "Digite o Nome do Fantasia Fornecedor:");

    abrirDaLista(6);
    EXPECT_EQ(campo("edtFornecedor")->text(), "AGUA E ESGOTO SA");
    EXPECT_EQ(campo("edtCPF")->text(), "529.982.247-25");
    EXPECT_TRUE(tela->botoes.btnAlterar->isEnabled());
    escolherAba(tela->PageControl1, QStringLiteral("Lançamentos"));
    // The total and the single row come from the payable of 250 created at the top, which is five
    // days overdue and still counts as open.
    EXPECT_EQ(tela->painelLancamentos->lblTotalAberto->text(), "250,00");
    EXPECT_EQ(tela->painelLancamentos->qryAbertos->linhas(), 1);
    capturar(QStringLiteral("fornecedores-lancamentos"));
    escolherAba(tela->PageControl1, QStringLiteral("Extras"));
    EXPECT_EQ(tela->cbTipoBairro->currentText(), "BAIRRO");
    capturar(QStringLiteral("fornecedores-extras"));
}

TEST_F(TelaFornecedoresTest, ExtrasGravamTiposEContas) {
    abrir();
    abrirDaLista(5);
    teclar(tela.get(), Qt::Key_F2);
    escolherAba(tela->PageControl1, QStringLiteral("Extras"));
    // The lists show names and the table keeps codes: AVENIDA is saved as 12, from SetUp's table,
    // JARDIM as 11 and Conta Poupança as CP.
    escolher(tela->cbTipoLogradouro, QStringLiteral("AVENIDA"));
    escolher(tela->cbTipoBairro, QStringLiteral("JARDIM"));
    escolher(tela->cbTipoConta1, QStringLiteral("Conta Poupança"));
    // Typed in lower case and expected back in capitals, like the other text fields.
    digitar(campo("edtBanco1"), QStringLiteral("banco do brasil"));
    digitar(campo("edtConta1"), QStringLiteral("12345-6"));
    teclar(tela.get(), Qt::Key_F5);
    Consulta q = executarSql("SELECT TipoLogradouro, TipoBairro, tipoconta1, banco, contacorrente FROM cadfornec"
                             " WHERE codfornec = 5");
    ASSERT_TRUE(q.proximo());
    QStringList lidos;
    for (int i = 0; i < 5; ++i) lidos << q.valor(i).toString();
    EXPECT_EQ(lidos, QStringList({"12", "11", "CP", "BANCO DO BRASIL", "12345-6"}));
}

TEST_F(TelaFornecedoresTest, ExportarAListaDoFiltro) {
    abrir();
    escolherAba(tela->PageControl1, QStringLiteral("Listagem"));
    teclar(tela->edtPesquisa, QStringLiteral("SAB"));
    QStringList abertos;
    // abrirPlanilha() hands out the function that opens the finished sheet. It is replaced so that
    // the test only notes the path and no spreadsheet program starts.
    const auto antes = ExportacaoFornecedores::abrirPlanilha();
    ExportacaoFornecedores::abrirPlanilha() = [&](const QString& c) { abertos << c; };
    // The queued answer for the file dialog, inside the test's own folder and without an
    // extension.
    msg->arquivos = {pasta.filePath(QStringLiteral("fornecedores"))};
    clicar(tela->btnExportar);
    // Put back before the ASSERT below. That may end the test early, and the replacement refers to
    // the local abertos, which would then be gone.
    ExportacaoFornecedores::abrirPlanilha() = antes;
    ASSERT_EQ(abertos.size(), 1);
    // An xlsx file is a zip archive, so unzip -p prints the sheet's XML as text and the names can
    // be searched in it directly.
    const QString folha =
        rodarPrograma(QStringLiteral("unzip"), {QStringLiteral("-p"), abertos[0], QStringLiteral("xl/worksheets/sheet1.xml")});
    EXPECT_TRUE(folha.contains(QStringLiteral("AGUA E ESGOTO SA")));
    EXPECT_FALSE(folha.contains(QStringLiteral("POSTO SUL LTDA"))) << "only the suppliers listed";
}

TEST_F(TelaFornecedoresTest, NovoFornecedorDaEdicaoDoPagarAbreOCadastro) {
    const qint64 coddebito = titulo({});
    TfrmEdicaoContPagar edicao(coddebito);
    edicao.show();
    edicao.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edicao));
    // The register opens as a modal screen over the payable's editor, so its closing has to be
    // arranged before the button is clicked.
    auto cadastro = quandoAbrir<TfrmCadastroFornecedores>([](TfrmCadastroFornecedores* c) {
        c->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(c));
        EXPECT_EQ(c->windowTitle(), "Cadastro de Fornecedores");
        teclar(c, Qt::Key_Escape);
    });
    clicar(edicao.btnNovoFornecedor);
    EXPECT_TRUE(cadastro->liberada());
    // Esc on a register that is only browsing closes it without asking or saying anything.
    EXPECT_TRUE(msg->mensagens().isEmpty());
}
