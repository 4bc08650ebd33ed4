// The download: whole files only, redirects followed, failures leave no file.
#include "net/BaixarArquivo.h"
#include "tests/net/ServidorHttpLocal.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace telvara;
using telvara::teste::ServidorHttpLocal;

namespace {

// A file that cannot be opened reads as empty, the same as an empty file. The comparisons in these
// tests are against non-empty content, so a missing download still fails them.
QByteArray lerTudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// GoogleTest's fatal assertions need a void function and return only from it, so a failed open
// marks the test as failed but the caller carries on. The QFile closes as it leaves scope, so the
// bytes are written out before anything is served or compared.
void gravar(const QString& caminho, const QByteArray& dados) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

class BaixarArquivoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(servida.isValid() && destino.isValid());
        // Each byte is one more than the byte 256 places earlier: i = 0 gives 0, i = 256 gives
        // (7936 + 1) & 0xFF = 1. A lost or repeated 256-byte block therefore changes the content,
        // and the zero bytes show up any handling as C text.
        for (int i = 0; i < 70000; ++i) conteudo += static_cast<char>((i * 31 + i / 256) & 0xFF);
        gravar(servida.filePath("dados.bin"), conteudo);
        QDir(servida.path()).mkdir("pasta");
        gravar(servida.filePath("pasta/index.html"), "<p>indice</p>\n");
    }
    // Hidden files are listed too, so a leftover temporary file with a dot name would be seen.
    // QDir sorts by name by default, which is why the expected lists are in alphabetical order.
    QStringList arquivosNoDestino() const {
        return QDir(destino.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir servida;
    QTemporaryDir destino;
    QByteArray conteudo;
};

} // namespace

TEST_F(BaixarArquivoTest, ArquivoBaixadoComOsMesmosBytesESeguindoRedirecionamento) {
    ServidorHttpLocal servidor(servida.path());
    // Port 0 means the server did not start, and each address built from it would be useless.
    ASSERT_NE(servidor.porta(), 0);
    const QString alvo = destino.filePath("baixado.bin");
    EXPECT_TRUE(BaixarArquivo(servidor.endereco("dados.bin"), alvo));
    EXPECT_EQ(lerTudo(alvo), conteudo);
    // A folder without its final '/' answers with a redirect to it.
    const QString pagina = destino.filePath("pagina.html");
    EXPECT_TRUE(BaixarArquivo(servidor.endereco("pasta"), pagina));
    EXPECT_EQ(lerTudo(pagina), "<p>indice</p>\n");
    // A download replaces the older file.
    EXPECT_TRUE(BaixarArquivo(servidor.endereco("pasta/index.html"), alvo));
    // The target held 70000 bytes and now holds 14, so comparing the whole content also shows that
    // no tail of the longer file remains.
    EXPECT_EQ(lerTudo(alvo), "<p>indice</p>\n");
    EXPECT_EQ(arquivosNoDestino(), QStringList({"baixado.bin", "pagina.html"}));
}

TEST_F(BaixarArquivoTest, FalhasDaoFalsoSemDeixarArquivo) {
    ServidorHttpLocal servidor(servida.path());
    ASSERT_NE(servidor.porta(), 0);
    const QString alvo = destino.filePath("novo.bin");
    EXPECT_FALSE(BaixarArquivo(servidor.endereco("nao-existe.bin"), alvo)); // 404
    // This file exists and is readable, so the refusal comes from the scheme and not from a
    // missing source.
    EXPECT_FALSE(BaixarArquivo(QStringLiteral("file://") + servida.filePath("dados.bin"), alvo));
    EXPECT_FALSE(BaixarArquivo("isto nao e um endereco", alvo));
    // The address is good here. The folder "sem" does not exist in the destination, so it is the
    // writing side that fails.
    EXPECT_FALSE(BaixarArquivo(servidor.endereco("dados.bin"), destino.filePath("sem/pasta.bin")));
    EXPECT_TRUE(arquivosNoDestino().isEmpty()) << arquivosNoDestino().join(",").toStdString();

    // A failed download leaves the older file as it was.
    const QString antigo = destino.filePath("antigo.bin");
    gravar(antigo, "versao anterior");
    EXPECT_FALSE(BaixarArquivo(servidor.endereco("nao-existe.bin"), antigo));
    EXPECT_EQ(lerTudo(antigo), "versao anterior");

    // Nobody listening on the port any more.
    const QString endereco = servidor.endereco("dados.bin");
    // The address is taken first, and the process is ended before the next downloads try its port.
    servidor.parar();
    EXPECT_FALSE(BaixarArquivo(endereco, alvo));
    EXPECT_FALSE(BaixarArquivo(endereco, antigo));
    EXPECT_EQ(lerTudo(antigo), "versao anterior");
    EXPECT_EQ(arquivosNoDestino(), QStringList({"antigo.bin"}));
}

TEST_F(BaixarArquivoTest, CertificadoNaoConfiavelERecusado) {
    QProcess openssl;
    // The certificate is signed by its own key, so no known authority vouches for it. "-nodes"
    // leaves the key without a passphrase, which lets the server load it unattended.
    openssl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                              "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1", "-keyout",
                              servida.filePath("chave.pem"), "-out", servida.filePath("cert.pem")});
    // waitForFinished also gives false when the program cannot be started, so a machine without
    // openssl skips the test.
    if (!openssl.waitForFinished(20000) || openssl.exitCode() != 0) GTEST_SKIP() << "openssl indisponível";
    ServidorHttpLocal servidor(servida.path(), servida.filePath("cert.pem"), servida.filePath("chave.pem"));
    ASSERT_NE(servidor.porta(), 0);
    // The server works for a client that does not check certificates...
    QProcess cliente;
    cliente.start("python3", {"-c",
                              "import ssl, sys, urllib.request\n"
                              "c = ssl._create_unverified_context()\n"
                              "sys.stdout.write(str(len(urllib.request.urlopen(sys.argv[1], context=c).read())))\n",
                              servidor.endereco("dados.bin", "https")});
    ASSERT_TRUE(cliente.waitForFinished(20000));
    // The client prints the body length, 70000, which proves that TLS and the file are both being
    // served. The refusal below then cannot be blamed on a dead server.
    ASSERT_EQ(cliente.readAllStandardOutput(), QByteArray::number(conteudo.size()));
    // ...and the download, which checks them, refuses it.
    const QString alvo = destino.filePath("tls.bin");
    EXPECT_FALSE(BaixarArquivo(servidor.endereco("dados.bin", "https"), alvo));
    EXPECT_TRUE(arquivosNoDestino().isEmpty());
}
