// TLS to the database server: the options the driver receives, and a server
// of the test's own with a certificate from a CA made here, which the program
// accepts only when it trusts that CA.
#include "core/BancoDados.h"
#include "tests/support/BancoDeTeste.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::teste;

// The option string is compared whole, so the timeout must be present without TLS too and the
// order of the parts is fixed.
TEST(OpcoesConexao, TlsSoQuandoPedidoECaminhosSemSeparador) {
    DadosConexao d;
    EXPECT_EQ(BancoDados::opcoesConexao(d), "MYSQL_OPT_CONNECT_TIMEOUT=5");
    d.certificadoCA = "/etc/ca.pem"; // set but not asked for: plain
    EXPECT_EQ(BancoDados::opcoesConexao(d), "MYSQL_OPT_CONNECT_TIMEOUT=5");
    d.usarTls = true;
    EXPECT_EQ(BancoDados::opcoesConexao(d), "MYSQL_OPT_CONNECT_TIMEOUT=5;SSL_CA=/etc/ca.pem");
    // Options are separated by semicolons, so one inside a path would start a new option, here a
    // reconnect setting. The expected text shows it removed and the outer blanks trimmed, which
    // leaves a single odd file name.
    d.certificadoCA = " /x/ca;MYSQL_OPT_RECONNECT=1.pem ";
    d.certificadoCliente = "/x/cli.pem";
    d.chaveCliente = "/x/cli.key";
    EXPECT_EQ(BancoDados::opcoesConexao(d),
              "MYSQL_OPT_CONNECT_TIMEOUT=5;SSL_CA=/x/caMYSQL_OPT_RECONNECT=1.pem;SSL_CERT=/x/cli.pem;SSL_KEY=/x/cli.key");
}

class ConexaoTlsSemServidorTest : public TesteComBanco {};

TEST_F(ConexaoTlsSemServidorTest, SemArquivoDaCaNemTentaConectar) {
    DadosConexao d = banco->dados();
    d.usarTls = true;
    d.certificadoCA = pasta.path() + "/nao_existe.pem";
    EXPECT_FALSE(BancoDados::conectar(d));
    // The message names the missing file, so the failure comes from the check of the path and not
    // from the server's answer.
    EXPECT_TRUE(BancoDados::ultimoErro().startsWith("Arquivo do certificado da autoridade (CA) não encontrado"));
    EXPECT_FALSE(BancoDados::conectado());
}

namespace {

// openssl in a folder; throws when it fails.
void openssl(const QString& pasta, const QStringList& argumentos) {
    QProcess p;
    p.setWorkingDirectory(pasta);
    p.start(QStringLiteral("openssl"), argumentos);
    // waitForFinished is also false when the program could not be started, so a machine without
    // openssl ends here too. The limit is 60 seconds, and a crash and a non-zero exit code are
    // tested separately.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error("openssl failed: " + p.readAllStandardError().toStdString());
}

// A CA of its own with a key of the fast elliptic kind.
void criarCa(const QString& pasta, const QString& nome, const QString& titular) {
    // -x509 makes the certificate self-signed, and -nodes leaves the key without a passphrase,
    // which would otherwise stop the run at a prompt. Key and certificate are named after nome,
    // which the later signing step relies on.
    openssl(pasta, {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                    "-keyout", nome + ".key", "-out", nome + ".pem", "-days", "2", "-subj", "/CN=" + titular});
}

// Creating certificates and starting a server is slow, so both are made once for the suite and
// shared by its tests; each test only opens and closes its own connection.
class ConexaoTlsTest : public TesteSemBanco {
protected:
    // The order matters: the CA must exist before it can sign the server's request, and the server
    // starts last because its settings point at the finished files. "outra" is an equally valid CA
    // that signed nothing here.
    static void SetUpTestSuite() {
        certificados = new QTemporaryDir;
        const QString p = certificados->path();
        criarCa(p, "ca", "Telvara Teste CA");
        criarCa(p, "outra", "Outra CA");
        // The subject is the same address that dados() connects to.
        openssl(p, {"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                    "servidor.key", "-out", "servidor.csr", "-subj", "/CN=127.0.0.1"});
        openssl(p, {"x509", "-req", "-in", "servidor.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                    "-out", "servidor.pem", "-days", "2"});
        servidor = new ServidorPrivado(QStringLiteral("ssl-ca=%1/ca.pem\nssl-cert=%1/servidor.pem\nssl-key=%1/servidor.key")
                                           .arg(p));
    }
    // The server goes first, while the folder with its certificate and key still exists.
    static void TearDownTestSuite() {
        delete servidor;
        delete certificados;
    }
    // TLS is left off, so each test states for itself whether it asks for it and which CA it
    // trusts.
    static DadosConexao dados() {
        DadosConexao d;
        d.servidor = "127.0.0.1";
        d.porta = servidor->porta();
        d.usuario = usuarioTeste();
        d.senha = senhaTeste();
        d.banco = "mysql";
        return d;
    }
    static QString arquivo(const char* nome) { return certificados->path() + "/" + nome; }
    void TearDown() override {
        BancoDados::desconectar();
        TesteSemBanco::TearDown();
    }

    static inline QTemporaryDir* certificados = nullptr;
    static inline ServidorPrivado* servidor = nullptr;
};

} // namespace

TEST_F(ConexaoTlsTest, CaDoServidorConectaCifrado) {
    DadosConexao d = dados();
    d.usarTls = true;
    d.certificadoCA = arquivo("ca.pem");
    ASSERT_TRUE(BancoDados::conectar(d)) << BancoDados::ultimoErro().toStdString();
    // A successful connection alone would not prove encryption; a cipher name exists only when TLS
    // is in use.
    EXPECT_FALSE(BancoDados::cifraTls().isEmpty());
    EXPECT_EQ(valorUnico("SELECT 1").toInt(), 1);
}

TEST_F(ConexaoTlsTest, OutraCaRecusaOServidor) {
    DadosConexao d = dados();
    d.usarTls = true;
    // The file exists and is a proper CA, so the path check passes and the refusal comes from
    // verifying the server's certificate.
    d.certificadoCA = arquivo("outra.pem");
    EXPECT_FALSE(BancoDados::conectar(d));
    EXPECT_TRUE(BancoDados::ultimoErro().contains("certificate")) << BancoDados::ultimoErro().toStdString();
    EXPECT_FALSE(BancoDados::conectado());
}

TEST_F(ConexaoTlsTest, SemTlsPedidoALigacaoEhAberta) {
    // The server offers TLS, but offering is not enough: without usarTls the link stays plain and
    // no cipher is reported.
    ASSERT_TRUE(BancoDados::conectar(dados())) << BancoDados::ultimoErro().toStdString();
    EXPECT_TRUE(BancoDados::cifraTls().isEmpty());
}

// The shared test server offers no TLS: asked for, the connection is refused.
TEST_F(ConexaoTlsSemServidorTest, ServidorSemTlsRecusado) {
    QTemporaryDir p;
    // A real CA file is needed to get past the check for a missing file and reach the server;
    // which CA it is does not matter.
    criarCa(p.path(), "ca", "Qualquer CA");
    DadosConexao d = banco->dados();
    d.usarTls = true;
    d.certificadoCA = p.path() + "/ca.pem";
    EXPECT_FALSE(BancoDados::conectar(d));
    // The client library would go on in plain text: the program refuses.
    EXPECT_EQ(BancoDados::ultimoErro(), "O servidor não aceitou uma conexão com TLS.");
    EXPECT_FALSE(BancoDados::conectado());
}
