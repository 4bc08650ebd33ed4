// Saving a new customer while the link to the server drops: the write is
// never repeated blindly, the row its lost INSERT wrote is taken as the save.
#include "cadastros/TfrmCadCliente.h"
#include "core/Sessao.h"
#include "screens/base/Grade.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/ProxyCorte.h"
#include "tests/support/TabelasCadastro.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace telvara;
using namespace telvara::teste;

namespace {

class ClienteQuedaConexaoTest : public TesteComBanco,
                                public ::testing::WithParamInterface<ProxyCorte::Momento> {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        sessao().UsuarioLogin = "JOANA";
        sessao().UsuarioCodigo = "7";
        sessao().EmpresaCodigo = "1";
        inserirMunicipios();
        proxy = std::make_unique<ProxyCorte>(portaServidorTeste());
        DadosConexao d = banco->dados();
        d.porta = proxy->porta();
        ASSERT_TRUE(BancoDados::conectar(d));
        // The silent reconnection of the main window.
        BancoDados::definirTratadorQueda([] { BancoDados::reconectar(); });
    }
    void TearDown() override {
        tela.reset();
        BancoDados::desconectar();
        proxy.reset();
        TesteComBanco::TearDown();
    }
    void clicar(const char* nome) { QTest::mouseClick(botaoDe(tela.get(), nome), Qt::LeftButton); }
    void digitar(const char* campo, const QString& texto) {
        QLineEdit* e = tela->campo(QString::fromLatin1(campo));
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
    }
    static int clientes(const QString& nome) {
        return valorUnico("SELECT COUNT(*) FROM cadcliente WHERE cliente = ?", {nome}).toInt();
    }

    std::unique_ptr<ProxyCorte> proxy;
    std::unique_ptr<TfrmCadCliente> tela;
};

} // namespace

TEST_P(ClienteQuedaConexaoTest, NovoClienteNuncaEhGravadoDuasVezes) {
    const bool chegou = GetParam() == ProxyCorte::Momento::DepoisDeChegar;
    inserirClienteCadastro(4, "POSTO ANTIGO");
    tela = std::make_unique<TfrmCadCliente>();
    frmCadCliente = tela.get();
    tela->show();
    clicar("btnNovo");
    digitar("edtCliente", "posto da serra");
    digitar("edtCodMunicipio", "3550308");
    proxy->cortarNoComando("INSERT INTO `cadcliente`", GetParam());
    clicar("btnSalvar");
    ASSERT_TRUE(proxy->cortou());

    if (chegou) {
        // Its own lost INSERT wrote code 5: that is the save, not someone else's row.
        EXPECT_TRUE(msg->mensagens().isEmpty()) << msg->mensagens().join('|').toStdString();
        EXPECT_EQ(clientes("POSTO DA SERRA"), 1);
        EXPECT_EQ(valorUnico("SELECT codcli FROM cadcliente WHERE cliente = 'POSTO DA SERRA'").toInt(), 5);
        EXPECT_EQ(estadosBotoes(tela.get()), "110001");
        EXPECT_EQ(tela->campo("edtCodCli")->text(), "5");
        return;
    }
    // Never reached the server: said in Portuguese, the screen stays in edit
    // with what was typed, and the next "Salvar" writes it once.
    ASSERT_EQ(msg->mensagens().size(), 1);
    EXPECT_TRUE(msg->mensagens().first().startsWith(
        "A conexão com o servidor caiu e o registro não foi gravado. Salve de novo."))
        << msg->mensagens().first().toStdString();
    EXPECT_EQ(clientes("POSTO DA SERRA"), 0);
    EXPECT_EQ(estadosBotoes(tela.get()), "001100");
    EXPECT_EQ(tela->campo("edtCliente")->text(), "POSTO DA SERRA");
    clicar("btnSalvar");
    EXPECT_EQ(msg->mensagens().size(), 1);
    EXPECT_EQ(clientes("POSTO DA SERRA"), 1);
    EXPECT_EQ(estadosBotoes(tela.get()), "110001");
}

// The list read at a keystroke meets the dropped link: after the silent
// reconnection it is read again, and the pane shows the matches, not nothing.
TEST_P(ClienteQuedaConexaoTest, ListaLidaNaQuedaVoltaCheia) {
    inserirClienteCadastro(1, "POSTO BETA");
    inserirClienteCadastro(2, "REDE GAMA");
    inserirClienteCadastro(3, "REDE DELTA");
    tela = std::make_unique<TfrmCadCliente>();
    frmCadCliente = tela.get();
    tela->show();
    proxy->cortarNoComando("FROM cadcliente WHERE", GetParam());
    QTest::keyClicks(tela->edtPesquisa, "rede");
    EXPECT_TRUE(proxy->cortou());
    EXPECT_TRUE(msg->mensagens().isEmpty()) << msg->mensagens().join('|').toStdString();
    ASSERT_EQ(tela->modeloClientes->linhas(), 2);
    EXPECT_EQ(tela->modeloClientes->valor(0, "cliente").toString(), "REDE DELTA");
    EXPECT_EQ(tela->modeloClientes->valor(1, "cliente").toString(), "REDE GAMA");
}

INSTANTIATE_TEST_SUITE_P(Momentos, ClienteQuedaConexaoTest,
                         ::testing::Values(ProxyCorte::Momento::DepoisDeChegar, ProxyCorte::Momento::AntesDeChegar),
                         [](const auto& info) {
                             return info.param == ProxyCorte::Momento::DepoisDeChegar ? "GravadoSemResposta"
                                                                                      : "NaoChegouAoServidor";
                         });
