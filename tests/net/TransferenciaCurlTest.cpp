// The libcurl wrapper: only the protocols of the transfer's kind, also on
// redirects, and the server's certificate always checked.
#include "net/TransferenciaCurl.h"
#include "tests/net/ServidorHttpLocal.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace telvara;
using telvara::teste::ServidorHttpLocal;

namespace {

// One transfer as the cases judge it: what executar returned, the bytes the callback got and the
// error text left afterwards. A refused transfer must show false, no bytes and a non-empty text.
struct Recebido {
    bool ok = false;
    QByteArray dados;
    QString erro;
};

// Sets up and runs one transfer. The protocols are fixed in the constructor and the other settings
// are made before executar. An empty ca is passed on as it is, which is how the certificate test
// asks for the run without its own authority.
Recebido buscar(Protocolos p, const QString& endereco, const QString& ca = {}) {
    Recebido r;
    TransferenciaCurl t(p, endereco.toUtf8());
    t.seguirRedirecionamentos(5);
    t.falharComErroHttp();
    t.limitarTempo(10, 30);
    t.confiarNaAutoridade(ca);
    // The body may come in several pieces, so each is appended. The lambda holds r by reference,
    // and r is declared before t, so it outlives the transfer that writes to it.
    t.aoReceber([&r](const char* d, qsizetype n) {
        r.dados.append(d, n);
        return true;
    });
    r.ok = t.executar();
    r.erro = t.erro();
    return r;
}

class TransferenciaCurlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        // f is closed and flushed when SetUp returns, so the content is on disk before a test
        // starts its server.
        QFile f(pasta.filePath("dados.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    QString arquivoLocal() const { return QUrl::fromLocalFile(pasta.filePath("dados.txt")).toString(); }

    QTemporaryDir pasta;
    const QByteArray conteudo = "conteudo servido\n";
};

} // namespace

TEST_F(TransferenciaCurlTest, SoOsProtocolosDoTipoTambemNosRedirecionamentos) {
    ServidorHttpLocal servidor(pasta.path());
    ASSERT_NE(servidor.porta(), 0);
    const QString http = servidor.endereco("dados.txt");
    // The target travels as a query value, so its own colon and slashes are percent-encoded to
    // keep it in one piece.
    const QString paraHttp =
        servidor.endereco("redirecionar?para=" + QString::fromLatin1(QUrl::toPercentEncoding(http)));
    const QString paraArquivo =
        servidor.endereco("redirecionar?para=" + QString::fromLatin1(QUrl::toPercentEncoding(arquivoLocal())));
    const QString paraFtp = servidor.endereco(
        "redirecionar?para=" +
        QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("ftp://127.0.0.1:%1/dados.txt").arg(servidor.porta()))));
    const QString smtp = QStringLiteral("smtp://127.0.0.1:%1").arg(servidor.porta());
    struct Caso {
        const char* nome;
        Protocolos protocolos;
        QString endereco;
        bool chega;
    };
    const Caso casos[] = {
        {"http numa transferencia web", Protocolos::Web, http, true},
        {"redirecionamento para http", Protocolos::Web, paraHttp, true},
        {"arquivo local numa transferencia web", Protocolos::Web, arquivoLocal(), false},
        {"redirecionamento para arquivo local", Protocolos::Web, paraArquivo, false},
        {"redirecionamento para ftp", Protocolos::Web, paraFtp, false},
        {"smtp numa transferencia web", Protocolos::Web, smtp, false},
        {"http numa transferencia de correio", Protocolos::Correio, http, false},
        {"arquivo local numa transferencia de correio", Protocolos::Correio, arquivoLocal(), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Recebido r = buscar(c.protocolos, c.endereco);
        EXPECT_EQ(r.ok, c.chega) << r.erro.toStdString();
        EXPECT_EQ(r.dados, c.chega ? conteudo : QByteArray());
        EXPECT_EQ(r.erro.isEmpty(), c.chega);
    }
}

TEST_F(TransferenciaCurlTest, CertificadoConferidoSoOConfiadoPassa) {
    // A self-signed certificate for one day, made for the address 127.0.0.1. The subjectAltName
    // entry is needed because the host is an IP address and is compared with that entry.
    QProcess openssl;
    openssl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                              "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1", "-addext",
                              "subjectAltName=IP:127.0.0.1", "-keyout", pasta.filePath("chave.pem"), "-out",
                              pasta.filePath("cert.pem")});
    if (!openssl.waitForFinished(20000) || openssl.exitCode() != 0) GTEST_SKIP() << "openssl indisponível";
    ServidorHttpLocal servidor(pasta.path(), pasta.filePath("cert.pem"), pasta.filePath("chave.pem"));
    ASSERT_NE(servidor.porta(), 0);
    const QString https = servidor.endereco("dados.txt", "https");

    // Nothing but the certificate itself vouches for it, so without it as authority the transfer
    // must fail before a byte of the body is handed over.
    const Recebido semCa = buscar(Protocolos::Web, https);
    EXPECT_FALSE(semCa.ok);
    EXPECT_TRUE(semCa.dados.isEmpty());

    // Server and address are those of the refused run and only the authority differs, so success
    // here ties the refusal above to trust in the certificate.
    const Recebido comCa = buscar(Protocolos::Web, https, pasta.filePath("cert.pem"));
    EXPECT_TRUE(comCa.ok) << comCa.erro.toStdString();
    EXPECT_EQ(comCa.dados, conteudo);
}
