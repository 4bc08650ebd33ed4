// The customer save without the window: a Registro over cadcliente, as the
// register fills it.
#include "cadastros/GravacaoCliente.h"
#include "core/BancoDados.h"
#include "core/Sessao.h"
#include "screens/base/Registro.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/TabelasCadastro.h"

#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::teste;
using GravacaoCliente::Resultado;

namespace {

// Fixture for the tests that save: a test fills registro through novo(), calls salvar(), then
// checks both the returned Saida and the rows left in cadcliente.
class GravacaoClienteTest : public TesteComBanco {
protected:
    void SetUp() override
    {
        // The base set-up runs first; the municipalities are then in place before a test saves a
        // customer with codmunicipio 3548500.
        TesteComBanco::SetUp();
        inserirMunicipios();
        usuario.UsuarioLogin = QStringLiteral("JOANA");
        // The company code is text in the session and is read back as the number 3 from codfilial.
        usuario.EmpresaCodigo = QStringLiteral("3");
        registro.definirTabela(QStringLiteral("cadcliente"), QStringLiteral("codcli"));
    }
    // A new customer with the fields a person typed.
    void novo(const QList<QPair<QString, QVariant>>& campos)
    {
        registro.inserir(campos);
    }
    GravacaoCliente::Saida salvar() { return GravacaoCliente::salvar(registro, usuario, hoje); }
    int clientes() { return valorUnico(QStringLiteral("SELECT COUNT(*) FROM cadcliente")).toInt(); }

    Registro registro;
    Sessao usuario;
    // A fixed date lets the dtultalteracao stamp be compared exactly, whatever day the tests run.
    const QDate hoje{2026, 12, 17};
};

} // namespace

TEST(GravacaoClienteRegras, InscricaoVaziaOuDeZerosViraIsento) {
    // Punctuation does not count when looking for zeros, so "0.000-0" becomes ISENTO like "000". A
    // number with other digits keeps its dots, and "X1" stays as typed.
    const struct {
        const char* digitada;
        const char* gravada;
    } casos[] = {{"", "ISENTO"},   {"   ", "ISENTO"},         {"000", "ISENTO"},
                 {"0.000-0", "ISENTO"}, {"ISENTO", "ISENTO"}, {"110.042.490.114", "110.042.490.114"},
                 {"X1", "X1"}};
    for (const auto& c : casos)
        EXPECT_EQ(GravacaoCliente::inscricaoEstadualAoSalvar(QString::fromLatin1(c.digitada)),
                  QString::fromLatin1(c.gravada))
            << c.digitada;
}

// The length is taken after trimming: " 3550 " has six characters, but the four that remain are
// too few. Five, as in "35503", is the shortest length accepted here.
TEST(GravacaoClienteRegras, MunicipioDeMenosDeCincoCaracteres) {
    EXPECT_TRUE(GravacaoCliente::municipioIncompleto(QString()));
    EXPECT_TRUE(GravacaoCliente::municipioIncompleto(QStringLiteral(" 3550 ")));
    EXPECT_FALSE(GravacaoCliente::municipioIncompleto(QStringLiteral("35503")));
}

TEST_F(GravacaoClienteTest, NovoRecebeONumeroSeguinteEOsCarimbos) {
    inserir(ClienteTeste{.codcli = 41});
    // This code is the highest in the table, yet it must not drive the numbering: the next
    // customer gets 42, from 41 + 1, and not 111111112.
    inserir(ClienteTeste{.codcli = 111111111});
    // No state registration is given, so the ISENTO read back below comes from the save itself.
    novo({{"cliente", "POSTO NOVO"}, {"codmunicipio", 3548500}});
    const auto saida = salvar();
    ASSERT_EQ(saida.resultado, Resultado::Gravado) << saida.erro.toStdString();
    EXPECT_EQ(saida.codcli, 42);
    Consulta q(QStringLiteral("SELECT cliente, ie, dtultalteracao, usualteracao, codfilial, importado"
                              " FROM cadcliente WHERE codcli = 42"));
    q.exigir();
    // Stops the test when there is no row, since the valor() calls below need a current one.
    ASSERT_TRUE(q.proximo());
    EXPECT_EQ(q.valor(0).toString(), "POSTO NOVO");
    EXPECT_EQ(q.valor(1).toString(), "ISENTO");
    EXPECT_EQ(q.valor(2).toDate(), hoje);
    EXPECT_EQ(q.valor(3).toString(), "JOANA");
    EXPECT_EQ(q.valor(4).toInt(), 3);
    EXPECT_EQ(q.valor(5).toString(), "N");
    EXPECT_EQ(registro.estado(), Registro::Estado::Navegando);
}

TEST_F(GravacaoClienteTest, CnpjDeOutroClienteRecusaSemGravar) {
    inserir(ClienteTeste{.codcli = 1, .cnpj = QStringLiteral("11.222.333/0001-81")});
    novo({{"cliente", "POSTO NOVO"}, {"codmunicipio", 3548500}, {"cnpj", "11.222.333/0001-81"}});
    // A refusal leaves the record in insertion, so what was typed is still there to correct, and
    // the table keeps its single row.
    EXPECT_EQ(salvar().resultado, Resultado::CnpjDeOutroCliente);
    EXPECT_EQ(clientes(), 1);
    EXPECT_EQ(registro.estado(), Registro::Estado::Inserindo);

    // The customer's own CNPJ, edited, is not another's.
    registro.cancelar();
    registro.abrirPorChave(1);
    // The record has to be in edit mode before definir() changes a field.
    ASSERT_TRUE(registro.editar());
    registro.definir(QStringLiteral("cliente"), QStringLiteral("OUTRO NOME"));
    // The CNPJ is in the table, but under codcli 1, the customer being saved, so it does not count
    // as a duplicate.
    EXPECT_EQ(salvar().resultado, Resultado::Gravado);
    EXPECT_EQ(valorUnico(QStringLiteral("SELECT cliente FROM cadcliente WHERE codcli = 1")).toString(), "OUTRO NOME");
}

TEST_F(GravacaoClienteTest, CriticaSoQuandoOParametroPede) {
    const QList<QPair<QString, QVariant>> soNome{{"cliente", "SO O NOME"}, {"codmunicipio", 3548500}};
    definirCriticaCadCli(QStringLiteral("S"));
    novo(soNome);
    const auto recusa = salvar();
    EXPECT_EQ(recusa.resultado, Resultado::Recusado);
    // Number, district and telephone are missing too; the address is reported because it is
    // checked before them.
    EXPECT_EQ(recusa.campo, CampoCliente::Endereco);
    EXPECT_EQ(msg->mensagens(), QStringList{"Campo de Endereço não está preenchido"});
    EXPECT_EQ(clientes(), 0);
    EXPECT_EQ(registro.estado(), Registro::Estado::Inserindo);

    // The same refused record is saved again without being refilled, so the parameter alone makes
    // the difference.
    definirCriticaCadCli(QStringLiteral("N"));
    EXPECT_EQ(salvar().resultado, Resultado::Gravado);
    EXPECT_EQ(clientes(), 1);
}

TEST_F(GravacaoClienteTest, CriticaTrocaOCepPeloDoMunicipio) {
    definirCriticaCadCli(QStringLiteral("S"));
    // The fields the check asks for are all filled, so the save gets as far as comparing postal
    // codes: 01310100 is of another region than 11010000, the municipality's, and is replaced.
    novo({{"cliente", "AUTO POSTO BOA VIAGEM"}, {"endereco", "RUA DAS BOMBAS"}, {"numero", "120"},
          {"bairro", "CENTRO"}, {"tel1", "(13)3222-1000"}, {"codmunicipio", 3548500}, {"cep", "01310100"}});
    ASSERT_EQ(salvar().resultado, Resultado::Gravado);
    EXPECT_EQ(valorUnico(QStringLiteral("SELECT cep FROM cadcliente")).toString(), "11010000");
}

TEST_F(GravacaoClienteTest, MunicipioCurtoParaAntesDeGravar) {
    // 3550 is a number here, but its text has four characters, one short of the minimum. The check
    // parameter is not set in this test.
    novo({{"cliente", "POSTO"}, {"codmunicipio", 3550}});
    EXPECT_EQ(salvar().resultado, Resultado::MunicipioIncompleto);
    EXPECT_EQ(clientes(), 0);
    EXPECT_EQ(registro.estado(), Registro::Estado::Inserindo);
}

TEST_F(GravacaoClienteTest, ErroDoBancoFicaEmEdicaoComOTexto) {
    novo({{"cliente", "POSTO"}, {"codmunicipio", 3548500}});
    // The save fills importado, so dropping the column makes the write fail in the database after
    // the earlier checks have passed. COUNT(*) names no column, so clientes() still works below.
    executarSql(QStringLiteral("ALTER TABLE cadcliente DROP COLUMN importado"));
    const auto saida = salvar();
    EXPECT_EQ(saida.resultado, Resultado::ErroAoGravar);
    EXPECT_FALSE(saida.erro.isEmpty());
    EXPECT_EQ(registro.estado(), Registro::Estado::Inserindo);
    EXPECT_EQ(clientes(), 0);
}
