#include "app/ConexaoPrincipal.h"
#include "core/Programa.h"
#include "tests/app/AppTestSupport.h"

#include <QRandomGenerator>

using namespace telvara;
using namespace telvara::teste;

namespace {

const QString kSemArquivo = QStringLiteral("Não existe o arquivo de configuração do sistema");
const QString kSemConexao = QStringLiteral("Não foi possível conectar ao banco de dados.");

struct CasoArquivos {
    const char* nome;
    const char* sysExe;   // nullptr: no file
    const char* sysBkp;
    const char* bancoExe;
    const char* bancoBkp;
    bool encontrado;
    const char* servidor;
    const char* banco;
};

void PrintTo(const CasoArquivos& c, std::ostream* os) { *os << c.nome; }

class ArquivosConfiguracaoTest : public TesteSemBanco,
                                 public ::testing::WithParamInterface<CasoArquivos> {};

TEST_P(ArquivosConfiguracaoTest, LocalizaELePrimeiraLinha) {
    const CasoArquivos& c = GetParam();
    Configuracao::definir("BancoDadosPadrao", "padrao");
    auto por = [](const char* conteudo, const QString& caminho) {
        if (conteudo) escreverArquivo(caminho, conteudo);
    };
    por(c.sysExe, AppPaths::pastaExecutavel() + "sys.txt");
    por(c.sysBkp, AppPaths::pastaTrabalho() + "sys.txt");
    por(c.bancoExe, AppPaths::pastaExecutavel() + "banco.txt");
    por(c.bancoBkp, AppPaths::pastaTrabalho() + "banco.txt");
    const auto a = lerArquivosConfiguracao();
    ASSERT_EQ(a.has_value(), c.encontrado);
    if (!c.encontrado) return;
    EXPECT_EQ(a->servidor, QString::fromUtf8(c.servidor));
    EXPECT_EQ(a->banco, QString::fromUtf8(c.banco));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ArquivosConfiguracaoTest,
    ::testing::Values(
        CasoArquivos{"ExeVence", "exe-srv\n", "bkp-srv\n", "exe-db", "bkp-db", true, "exe-srv", "exe-db"},
        CasoArquivos{"PastaTrabalho", nullptr, "bkp-srv\n", nullptr, "bkp-db\n", true, "bkp-srv", "bkp-db"},
        CasoArquivos{"SemSys", nullptr, nullptr, "x", nullptr, false, "", ""},
        CasoArquivos{"SysVazio", "", nullptr, nullptr, nullptr, false, "", ""},
        CasoArquivos{"PrimeiraLinhaEmBranco", "\r\nsrv\r\n", nullptr, nullptr, nullptr, false, "", ""},
        CasoArquivos{"SemBancoUsaPadrao", "srv\n", nullptr, nullptr, nullptr, true, "srv", "padrao"},
        // A banco.txt whose first line names nothing counts as no file.
        CasoArquivos{"BancoVazioUsaPadrao", "srv\n", nullptr, "", nullptr, true, "srv", "padrao"},
        CasoArquivos{"BancoPrimeiraLinhaVaziaUsaPadrao", "srv\n", nullptr, "\r\noutro\r\n", nullptr, true, "srv",
                     "padrao"},
        CasoArquivos{"BancoEmBrancoUsaPadrao", "srv\n", nullptr, "   \n", "bkp-db\n", true, "srv", "padrao"},
        CasoArquivos{"SoPrimeiraLinhaCrlf", "srv1\r\nsrv2\r\n", nullptr, "db1\r\ndb2", nullptr, true, "srv1", "db1"},
        // The line is taken as it reads: blanks are kept.
        CasoArquivos{"SemAparar", " srv \n", nullptr, "db ", nullptr, true, " srv ", "db "}),
    [](const auto& info) { return std::string(info.param.nome); });

class ConexaoPrincipalTest : public TesteComBanco {};

TEST_F(ConexaoPrincipalTest, SemSysTxtAvisaEncerraSemConectar) {
    BancoDados::desconectar();
    EXPECT_FALSE(conectarBancoPrincipal());
    EXPECT_EQ(msg->mensagens(), QStringList{kSemArquivo});
    EXPECT_EQ(msg->ultimo().icone, Icone::Erro);
    EXPECT_TRUE(programa::encerramentoPedido());
    EXPECT_EQ(programa::statusEncerramento(), programa::SaidaFalha);
    EXPECT_FALSE(BancoDados::conectado());
}

// An empty banco.txt: the database of the setting is the one opened.
TEST_F(ConexaoPrincipalTest, BancoTxtVazioConectaNoBancoPadrao) {
    configurarConexao(*banco);
    escreverArquivo(AppPaths::pastaExecutavel() + "banco.txt", "\r\n");
    Configuracao::definir("BancoDadosPadrao", banco->nome());
    ASSERT_TRUE(conectarBancoPrincipal());
    EXPECT_TRUE(msg->dialogos.isEmpty());
    EXPECT_EQ(valorUnico("SELECT DATABASE()").toString(), banco->nome());
}

// No database named anywhere: no connection, as for a refused one.
TEST_F(ConexaoPrincipalTest, SemNomeDeBancoNaoConecta) {
    configurarConexao(*banco);
    escreverArquivo(AppPaths::pastaExecutavel() + "banco.txt", "");
    Configuracao::definir("BancoDadosPadrao", "");
    BancoDados::desconectar();
    EXPECT_FALSE(conectarBancoPrincipal());
    EXPECT_EQ(msg->mensagens(), QStringList{kSemConexao});
    EXPECT_EQ(programa::statusEncerramento(), programa::SaidaFalha);
    EXPECT_FALSE(BancoDados::conectado());
}

TEST_F(ConexaoPrincipalTest, SegundaSenhaEhTentadaQuandoAPrimeiraEhRecusada) {
    const QString conta = QStringLiteral("tv%1").arg(QRandomGenerator::global()->bounded(1000000));
    executarAdmin(QStringLiteral("CREATE USER '%1'@'%' IDENTIFIED BY 'segunda'").arg(conta));
    executarAdmin(QStringLiteral("GRANT ALL ON `%1`.* TO '%2'@'%'").arg(banco->nome(), conta));
    configurarConexao(*banco);
    Configuracao::definir("UsuarioBancoDados", conta);
    Configuracao::definir("SenhaBancoDados", "primeira");
    Configuracao::definir("SenhaBancoDadosAlternativa", "segunda");
    EXPECT_TRUE(conectarBancoPrincipal());
    EXPECT_TRUE(msg->dialogos.isEmpty());
    EXPECT_FALSE(programa::encerramentoPedido());
    EXPECT_EQ(valorUnico("SELECT CURRENT_USER()").toString(), conta + "@%");
    executarAdmin(QStringLiteral("DROP USER '%1'@'%'").arg(conta));
}

struct CasoRecusa {
    const char* nome;
    const char* servidor;
    const char* banco; // nullptr: the test database
    const char* senha;
    const char* alternativa;
};

void PrintTo(const CasoRecusa& c, std::ostream* os) { *os << c.nome; }

class RecusaConexaoTest : public TesteComBanco, public ::testing::WithParamInterface<CasoRecusa> {};

TEST_P(RecusaConexaoTest, AvisaEEncerraSemCair) {
    const CasoRecusa& c = GetParam();
    configurarConexao(*banco);
    escreverArquivo(AppPaths::pastaExecutavel() + "sys.txt", c.servidor);
    if (c.banco) escreverArquivo(AppPaths::pastaExecutavel() + "banco.txt", c.banco);
    Configuracao::definir("SenhaBancoDados", c.senha);
    Configuracao::definir("SenhaBancoDadosAlternativa", c.alternativa);
    EXPECT_FALSE(conectarBancoPrincipal());
    EXPECT_EQ(msg->mensagens(), QStringList{kSemConexao});
    EXPECT_EQ(msg->ultimo().titulo, "Atenção");
    EXPECT_EQ(msg->ultimo().icone, Icone::Aviso);
    EXPECT_TRUE(programa::encerramentoPedido());
    EXPECT_EQ(programa::statusEncerramento(), programa::SaidaFalha);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RecusaConexaoTest,
    ::testing::Values(CasoRecusa{"AsDuasSenhasErradas", "127.0.0.1", nullptr, "x", "y"},
                      CasoRecusa{"ServidorComEspacos", "servidor com espacos", nullptr, "telvara", ""},
                      CasoRecusa{"BancoInexistente", "127.0.0.1", "banco_que_nao_existe", "telvara", "telvara"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ConexaoPrincipalTest, PassoAposConectarAcrescentaColunasUmaVezNaOrdemCerta) {
    executarSql("DROP TABLE IF EXISTS cadparametos");
    executarSql("CREATE TABLE cadparametos (codfilial INT, UsernameEmail VARCHAR(80), PasswordEmail VARCHAR(80))");
    configurarConexao(*banco);
    BancoDados::aoConectar(passoAposConectar);
    ASSERT_TRUE(conectarBancoPrincipal());
    ASSERT_TRUE(conectarBancoPrincipal()); // a second start on the same database
    Consulta c("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
               "AND TABLE_NAME = 'cadparametos' ORDER BY ORDINAL_POSITION");
    c.exigir();
    QStringList colunas;
    while (c.proximo()) colunas << c.valor(0).toString();
    EXPECT_EQ(colunas, (QStringList{"codfilial", "UsernameEmail", "EmailEnvio", "FromEmail", "PasswordEmail"}));
}

TEST_F(ConexaoPrincipalTest, PassoAposConectarSemTabelaNaoDerrubaAConexao) {
    executarSql("DROP TABLE IF EXISTS cadparametos");
    configurarConexao(*banco);
    BancoDados::aoConectar(passoAposConectar);
    EXPECT_TRUE(conectarBancoPrincipal());
    EXPECT_TRUE(msg->dialogos.isEmpty());
}

TEST_F(ConexaoPrincipalTest, ConexaoDerrubadaVoltaEmSilencio) {
    configurarConexao(*banco);
    ASSERT_TRUE(conectarBancoPrincipal());
    BancoDados::definirTratadorQueda(tratarQuedaConexao);
    const int antes = valorUnico("SELECT CONNECTION_ID()").toInt();
    executarAdmin(QStringLiteral("KILL CONNECTION %1").arg(antes));
    // The read that met the dropped link runs again on the new one.
    Consulta c("SELECT 1");
    ASSERT_TRUE(c.executar()) << c.detalhe().toStdString();
    ASSERT_TRUE(c.proximo());
    EXPECT_EQ(c.valor(0).toInt(), 1);
    EXPECT_NE(valorUnico("SELECT CONNECTION_ID()").toInt(), antes);
    EXPECT_TRUE(msg->dialogos.isEmpty());
    EXPECT_FALSE(programa::encerramentoPedido());
    EXPECT_EQ(valorUnico("SELECT 2").toInt(), 2);
}

struct CasoTls {
    const char* nome;
    const char* usar;
    bool conecta;
};

void PrintTo(const CasoTls& c, std::ostream* os) { *os << c.nome; }

class TlsConfiguracaoTest : public TesteComBanco, public ::testing::WithParamInterface<CasoTls> {};

// The settings reach the connection: asked for TLS with a CA file that is not
// there, the program does not connect (the shared test server has no TLS).
TEST_P(TlsConfiguracaoTest, ConfiguracaoDecideOTls) {
    const CasoTls& c = GetParam();
    configurarConexao(*banco);
    if (c.usar) Configuracao::definir("UsarTLSBancoDados", c.usar);
    Configuracao::definir("CertificadoCABancoDados", pasta.path() + "/nao_existe.pem");
    EXPECT_EQ(conectarBancoPrincipal(), c.conecta);
    EXPECT_EQ(BancoDados::conectado(), c.conecta);
    if (c.conecta)
        EXPECT_TRUE(msg->dialogos.isEmpty());
    else
        EXPECT_EQ(msg->mensagens(), QStringList{kSemConexao});
}

INSTANTIATE_TEST_SUITE_P(Casos, TlsConfiguracaoTest,
                         ::testing::Values(CasoTls{"Padrao", nullptr, true}, CasoTls{"N", "N", true},
                                           CasoTls{"S", "S", false}, CasoTls{"SimMinusculo", "sim", false}),
                         [](const auto& info) { return std::string(info.param.nome); });

class ServidorForaTest : public TesteSemBanco, public ::testing::WithParamInterface<bool> {};

// Server down: both silent attempts fail, the question comes; No ends,
// Yes tries once more and, failing, says so and ends.
TEST_P(ServidorForaTest, PerguntaEEncerra) {
    const bool responderSim = GetParam();
    ServidorPrivado servidor;
    DadosConexao d;
    d.servidor = "127.0.0.1";
    d.porta = servidor.porta();
    d.usuario = usuarioTeste();
    d.senha = senhaTeste();
    d.banco = "mysql";
    ASSERT_TRUE(BancoDados::conectar(d));
    BancoDados::definirTratadorQueda(tratarQuedaConexao);
    servidor.parar();
    msg->respostas.push_back(responderSim ? Resposta::Sim : Resposta::Nao);
    Consulta c("SELECT 1");
    EXPECT_FALSE(c.executar());
    ASSERT_EQ(msg->perguntas(),
              QStringList{"Não é possível conectar o banco de dados. Deseja tentar conectar ao banco de dados mais uma vez?"});
    if (responderSim)
        EXPECT_EQ(msg->mensagens(), QStringList{"Não é possível conectar o banco de dados"});
    else
        EXPECT_TRUE(msg->mensagens().isEmpty());
    EXPECT_TRUE(programa::encerramentoPedido());
}

INSTANTIATE_TEST_SUITE_P(Respostas, ServidorForaTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sim" : "Nao"; });

} // namespace
