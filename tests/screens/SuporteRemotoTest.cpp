// F12: the remote-support tool fetched from a loopback HTTP server, checked
// with SHA-256 before anything is started.
#include "core/Auxiliares.h"
#include "core/Configuracao.h"
#include "screens/base/SuporteRemoto.h"
#include "tests/support/LancadorTeste.h"
#include "tests/support/BancoDeTeste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTcpServer>

using namespace telvara;
using namespace telvara::teste;

namespace {

// Follows the start of the support tool from its settings to the launch: look in the folder,
// compare the digest, ask, download, compare again, start. A local Python server hands out the
// good script and an altered one, and the fixture's settings name the good one with its digest.
// Tests put their answers in msg->respostas before calling executar, then look at the result, the
// dialogs shown, the file left in the folder and what the test launcher recorded.
const QByteArray kFerramenta = QByteArrayLiteral("#!/bin/sh\necho ferramenta de suporte\n");
// Another script with other bytes, so its digest cannot match the one configured for kFerramenta.
const QByteArray kAdulterada = QByteArrayLiteral("#!/bin/sh\necho outra coisa\n");

// python3 -m http.server on loopback serving a folder of its own.
class ServidorHttp {
public:
    // Port 0 lets the system choose a free port, so parallel runs do not collide, and the number
    // is then read from the server's own output. The -u switch matters: through a pipe Python
    // would otherwise hold the line in its buffer and the wait would run out.
    ServidorHttp() {
        proc_.setProcessChannelMode(QProcess::MergedChannels);
        proc_.start(QStringLiteral("python3"), {QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"),
                                                 QStringLiteral("0"), QStringLiteral("--bind"),
                                                 QStringLiteral("127.0.0.1"), QStringLiteral("--directory"),
                                                 pasta_.path()});
        const QRegularExpression re(QStringLiteral("port (\\d+)"));
        QByteArray saida;
        while (porta_ == 0 && proc_.waitForReadyRead(5000)) {
            saida += proc_.readAll();
            if (auto m = re.match(QString::fromUtf8(saida)); m.hasMatch()) porta_ = m.captured(1).toInt();
        }
    }
    // Waits for the process to end before the members go, so the served folder is not removed
    // under a running server.
    ~ServidorHttp() {
        proc_.kill();
        proc_.waitForFinished(2000);
    }
    // The file is closed when f leaves scope, so its bytes are on disk before a test asks the
    // server for them.
    void servir(const QString& nome, const QByteArray& bytes) {
        QFile f(pasta_.filePath(nome));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    QString endereco(const QString& nome) const {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(porta_).arg(nome);
    }
    int porta() const { return porta_; }

private:
    QTemporaryDir pasta_;
    QProcess proc_;
    int porta_ = 0;
};

class SuporteRemotoTeste : public TesteSemBanco {
protected:
    void SetUp() override {
        TesteSemBanco::SetUp();
        ASSERT_GT(http.porta(), 0) << "python3 http.server did not start";
        http.servir(QStringLiteral("suporte.sh"), kFerramenta);
        http.servir(QStringLiteral("adulterado.sh"), kAdulterada);
        configurar();
        // The lambda reads online at each call, so a test can go offline by changing the field
        // after SetUp.
        suporte.conectado = [this] { return online; };
    }
    // Kept apart from SetUp so that a test which spoils one setting can restore the whole set. The
    // digest is computed from the same bytes the server hands out.
    void configurar() {
        Configuracao::definir(QStringLiteral("NomeSuporteRemoto"), QStringLiteral("Suporte Quorvel"));
        Configuracao::definir(QStringLiteral("ArquivoSuporteRemoto"), QStringLiteral("suporte.sh"));
        Configuracao::definir(QStringLiteral("EnderecoSuporteRemoto"), http.endereco(QStringLiteral("suporte.sh")));
        Configuracao::definir(QStringLiteral("ResumoSuporteRemoto"), SuporteRemoto::resumo(kFerramenta));
    }
    // Puts a file where executar looks for it, as if downloaded earlier. The folder is made first
    // because QFile does not create missing folders; opening for writing replaces a file already
    // there.
    void colocarNaPasta(const QByteArray& bytes) {
        QDir().mkpath(SuporteRemoto::pasta());
        QFile f(SuporteRemoto::caminhoArquivo());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    bool naPasta() const { return QFileInfo::exists(SuporteRemoto::caminhoArquivo()); }

    ServidorHttp http;
    LancadorTeste lancador;
    SuporteRemoto suporte;
    bool online = true;
    // Holds the name set in configurar, so both have to change together.
    const QString pergunta = QStringLiteral("Deseja baixar o programa Suporte Quorvel?");
};

} // namespace

TEST_F(SuporteRemotoTeste, PresenteEConfereIniciaSemPerguntar) {
    colocarNaPasta(kFerramenta);
    EXPECT_EQ(suporte.executar(), SuporteRemoto::Resultado::Iniciado);
    EXPECT_TRUE(msg->dialogos.isEmpty());
    ASSERT_EQ(lancador.iniciados.size(), 1);
    EXPECT_EQ(lancador.conteudos[0], kFerramenta) << "the bytes started are the bytes checked";
    EXPECT_TRUE(lancador.iniciados[0].second.isEmpty());
    EXPECT_TRUE(lancador.iniciados[0].first.startsWith(SuporteRemoto::pasta()));
    // In Qt's permission flags 0x0070 covers the group and 0x0007 everyone else, so zero means
    // neither may read, write or enter the folder.
    EXPECT_EQ(QFileInfo(SuporteRemoto::pasta()).permissions() & 0x0077, 0)
        << "the folder is private to the user";
}

TEST_F(SuporteRemotoTeste, AusenteRespostaNaoNadaAcontece) {
    msg->respostas = {Resposta::Nao};
    EXPECT_EQ(suporte.executar(), SuporteRemoto::Resultado::Recusado);
    EXPECT_EQ(msg->perguntas(), QStringList{pergunta});
    EXPECT_EQ(msg->ultimo().titulo, QStringLiteral("Atenção"));
    // Questions and messages are listed apart: the question was asked, but a No brings no further
    // notice.
    EXPECT_TRUE(msg->mensagens().isEmpty());
    EXPECT_TRUE(lancador.iniciados.isEmpty());
    EXPECT_FALSE(naPasta());
}

TEST_F(SuporteRemotoTeste, SemInternetAvisa) {
    online = false;
    msg->respostas = {Resposta::Sim};
    EXPECT_EQ(suporte.executar(), SuporteRemoto::Resultado::SemInternet);
    EXPECT_EQ(msg->mensagens(), QStringList{QStringLiteral("Não há conectividade com a internet")});
    EXPECT_EQ(msg->ultimo().icone, Icone::Informacao);
    EXPECT_TRUE(lancador.iniciados.isEmpty());
}

TEST_F(SuporteRemotoTeste, DownloadBomIniciaAFerramenta) {
    msg->respostas = {Resposta::Sim};
    EXPECT_EQ(suporte.executar(), SuporteRemoto::Resultado::Iniciado);
    EXPECT_EQ(msg->mensagens(),
              QStringList{QStringLiteral("Versão baixada com sucesso.\n\nNa pasta:\n") + SuporteRemoto::pasta()});
    ASSERT_EQ(lancador.iniciados.size(), 1);
    EXPECT_EQ(lancador.conteudos[0], kFerramenta);
    EXPECT_TRUE(naPasta()) << "a good download stays for the next F12";

    // The next F12 starts it at once, without asking.
    msg->dialogos.clear();
    EXPECT_EQ(suporte.executar(), SuporteRemoto::Resultado::Iniciado);
    EXPECT_TRUE(msg->dialogos.isEmpty());
    // The launcher's list keeps growing over the test, so 2 means one start for each F12.
    EXPECT_EQ(lancador.iniciados.size(), 2);
}

TEST_F(SuporteRemotoTeste, DownloadComResumoErradoNaoIniciaEApaga) {
    // Only the address changes; the expected digest is still that of kFerramenta. The download
    // itself therefore works and the comparison is what must stop it.
    Configuracao::definir(QStringLiteral("EnderecoSuporteRemoto"), http.endereco(QStringLiteral("adulterado.sh")));
    msg->respostas = {Resposta::Sim};
    EXPECT_EQ(suporte.executar(), SuporteRemoto::Resultado::ResumoDiferente);
    EXPECT_TRUE(lancador.iniciados.isEmpty());
    EXPECT_FALSE(naPasta());
    ASSERT_EQ(msg->mensagens().size(), 2);
    EXPECT_TRUE(msg->mensagens()[1].contains(QStringLiteral("não confere e foi apagado")));
}

TEST_F(SuporteRemotoTeste, PresenteComResumoErradoApagaAvisaEOfereceDeNovo) {
    colocarNaPasta(kAdulterada);
    msg->respostas = {Resposta::Sim};
    EXPECT_EQ(suporte.executar(), SuporteRemoto::Resultado::Iniciado);
    ASSERT_GE(msg->dialogos.size(), 2);
    // The dialogs list keeps questions and messages together in the order shown, so the notice at
    // index 0 proves it came before the question.
    EXPECT_TRUE(msg->dialogos[0].texto.contains(QStringLiteral("não confere e foi apagado")))
        << "the user is told before the download is offered";
    EXPECT_EQ(msg->perguntas(), QStringList{pergunta});
    ASSERT_EQ(lancador.iniciados.size(), 1);
    EXPECT_EQ(lancador.conteudos[0], kFerramenta) << "never the tampered file";

    // Answering No after the bad file was found: nothing runs, the bad file is gone.
    colocarNaPasta(kAdulterada);
    msg->respostas = {Resposta::Nao};
    EXPECT_EQ(suporte.executar(), SuporteRemoto::Resultado::Recusado);
    // Still the one start from the first half of the test; this run added none.
    EXPECT_EQ(lancador.iniciados.size(), 1);
    EXPECT_FALSE(naPasta());
}

TEST_F(SuporteRemotoTeste, ServidorInalcancavelAvisaAFalha) {
    // A port nobody listens on: bind one, then free it.
    QTcpServer livre;
    ASSERT_TRUE(livre.listen(QHostAddress::LocalHost));
    const int porta = livre.serverPort();
    livre.close();
    Configuracao::definir(QStringLiteral("EnderecoSuporteRemoto"),
                          QStringLiteral("http://127.0.0.1:%1/suporte.sh").arg(porta));
    msg->respostas = {Resposta::Sim};
    EXPECT_EQ(suporte.executar(), SuporteRemoto::Resultado::FalhaDownload);
    EXPECT_EQ(msg->mensagens(), QStringList{QStringLiteral("Não foi possível baixar o programa Suporte Quorvel.")});
    EXPECT_TRUE(lancador.iniciados.isEmpty());
    EXPECT_FALSE(naPasta());

    // A missing file on a live server is a failed download too.
    Configuracao::definir(QStringLiteral("EnderecoSuporteRemoto"), http.endereco(QStringLiteral("nao-existe.sh")));
    msg->respostas = {Resposta::Sim};
    // The server answers 404 with an error page as its body. The result must be a failed download,
    // not a wrong digest, so the page is never treated as the tool.
    EXPECT_EQ(suporte.executar(), SuporteRemoto::Resultado::FalhaDownload);
    EXPECT_TRUE(lancador.iniciados.isEmpty());
}

TEST_F(SuporteRemotoTeste, FalhaAoIniciarEAvisada) {
    colocarNaPasta(kFerramenta);
    // The file is present and its digest matches, so the only step left to fail is the launch
    // itself.
    lancador.resultado = false;
    EXPECT_EQ(suporte.executar(), SuporteRemoto::Resultado::FalhaInicio);
    EXPECT_EQ(msg->mensagens(), QStringList{QStringLiteral("Não foi possível iniciar o programa Suporte Quorvel.")});
}

TEST_F(SuporteRemotoTeste, ConfiguracaoInseguraOuAusente) {
    // One setting to spoil, the value to give it, and whether the user is still asked before the
    // refusal.
    struct Caso {
        const char* chave;
        QString valor;
        bool perguntaAntes;
    };
    // A missing or too short digest and a file name leading out of the folder are refused before
    // any question. A bad address matters only for a download, so those three cases are refused
    // after the user has said Yes.
    const QList<Caso> casos = {
        {"ResumoSuporteRemoto", QString(), false},
        {"ResumoSuporteRemoto", QStringLiteral("abc"), false},
        {"ArquivoSuporteRemoto", QStringLiteral("../fora.sh"), false},
        {"ArquivoSuporteRemoto", QStringLiteral("/tmp/fora.sh"), false},
        {"EnderecoSuporteRemoto", QStringLiteral("http://example.com/suporte.sh"), true},
        {"EnderecoSuporteRemoto", QStringLiteral("ftp://127.0.0.1/suporte.sh"), true},
        {"EnderecoSuporteRemoto", QString(), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.chave) + " = " + c.valor.toStdString());
        configurar();
        Configuracao::definir(QString::fromLatin1(c.chave), c.valor);
        msg->dialogos.clear();
        // Set anew each time: the cases without a question may leave the answer unused.
        msg->respostas = {Resposta::Sim};
        EXPECT_EQ(suporte.executar(), SuporteRemoto::Resultado::NaoConfigurado);
        EXPECT_EQ(msg->perguntas().size(), c.perguntaAntes ? 1 : 0);
        EXPECT_EQ(msg->mensagens().size(), 1);
        EXPECT_TRUE(lancador.iniciados.isEmpty());
    }
    EXPECT_TRUE(SuporteRemoto::enderecoPermitido(QStringLiteral("https://suporte.example.com/x.exe")));
    EXPECT_TRUE(SuporteRemoto::enderecoPermitido(QStringLiteral("http://localhost:8080/x.exe")));
    EXPECT_FALSE(SuporteRemoto::enderecoPermitido(QStringLiteral("http://10.0.0.1/x.exe")));
}
