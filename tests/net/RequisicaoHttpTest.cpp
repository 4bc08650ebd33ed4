// Requests to a web service against the HTTPS stand-in: what goes out
// (method, path, query, headers, body) and what comes back, certificates
// checked, redirects not followed, time limits kept.
#include "net/RequisicaoHttp.h"
#include "tests/support/ServidorHttpsRoteiro.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace telvara;
using telvara::teste::PedidoRecebido;
using telvara::teste::RespostaRoteiro;
using telvara::teste::ServidorHttpsRoteiro;

namespace {

// GoogleTest builds a new fixture object for each test, so every test gets its own server and the
// routes or recorded requests of one cannot affect another.
class RequisicaoHttpTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on against a
    // server that did not start.
    void SetUp() override { ASSERT_TRUE(servidor.ativo()); }
    // Builds a request that should succeed: the address is on the test server, its authority is
    // accepted, and the limits are wide enough for a slow machine. Tests then change just the
    // field they are about, so a failure points to that field.
    PedidoHttp pedido(const QByteArray& metodo, const QString& caminho) const {
        PedidoHttp p;
        p.metodo = metodo;
        p.endereco = servidor.endereco(caminho);
        p.arquivoCa = servidor.ca();
        p.conexaoSegundos = 5;
        p.totalSegundos = 20;
        return p;
    }
    ServidorHttpsRoteiro servidor;
};

} // namespace

TEST_F(RequisicaoHttpTest, PedidoChegaComoFoiMontadoERespostaVoltaInteira) {
    RespostaRoteiro r;
    r.status = 201;
    r.corpo = R"({"ok":"sim","texto":"ação"})";
    r.cabecalhos.insert(QStringLiteral("X-Controle"), QStringLiteral("abc-1"));
    // The route is registered without a query, while the request below carries one. The server is
    // expected to match on the path alone.
    servidor.responder("POST", QStringLiteral("/api/v1/itens"), {r});

    // The space is already percent-encoded. It must arrive as "a b" once decoded; a client that
    // encoded the address again would deliver "a%20b".
    PedidoHttp p = pedido("POST", QStringLiteral("/api/v1/itens?chave=a%20b&n=2"));
    p.cabecalhos = {{"Authorization", "Bearer ficha-123"}, {"Content-Type", "application/json"}};
    // The accented letter takes more than one byte in UTF-8, so comparing this body as bytes at
    // the end catches a change of encoding or a length counted in characters.
    p.corpo = R"({"nome":"João","valor":10.5})";
    const RespostaHttp resp = requisitarHttp(p);
    ASSERT_TRUE(resp.chegou) << resp.erro.toStdString();
    EXPECT_TRUE(resp.sucesso());
    EXPECT_EQ(resp.status, 201);
    EXPECT_EQ(resp.corpo, r.corpo);
    // The header was scripted as "X-Controle" and is asked for in lower case, so the lookup must
    // not depend on the case the server used.
    EXPECT_EQ(resp.cabecalho("x-controle"), "abc-1");
    EXPECT_EQ(resp.cabecalho("content-type"), "application/json");
    EXPECT_TRUE(resp.erro.isEmpty());

    const QList<PedidoRecebido> recebidos = servidor.pedidos();
    ASSERT_EQ(recebidos.size(), 1);
    const PedidoRecebido& q = recebidos.first();
    EXPECT_EQ(q.metodo, QStringLiteral("POST"));
    EXPECT_EQ(q.caminho, QStringLiteral("/api/v1/itens"));
    EXPECT_EQ(q.consulta.queryItemValue(QStringLiteral("chave"), QUrl::FullyDecoded), QStringLiteral("a b"));
    EXPECT_EQ(q.consulta.queryItemValue(QStringLiteral("n")), QStringLiteral("2"));
    EXPECT_EQ(q.cabecalhos.value(QStringLiteral("authorization")), QStringLiteral("Bearer ficha-123"));
    EXPECT_EQ(q.cabecalhos.value(QStringLiteral("content-type")), QStringLiteral("application/json"));
    // "Expect: 100-continue" makes a client hold back the body until the server gives an interim
    // answer, so the request must go out without it.
    EXPECT_FALSE(q.cabecalhos.contains(QStringLiteral("expect")));
    EXPECT_EQ(q.corpo, p.corpo);
}

TEST_F(RequisicaoHttpTest, MetodosEStatusComoOServidorDeu) {
    RespostaRoteiro redirecionar;
    redirecionar.status = 302;
    redirecionar.cabecalhos.insert(QStringLiteral("Location"), servidor.endereco(QStringLiteral("/destino")));
    servidor.responder("GET", QStringLiteral("/lista"), 200, R"([1,2,3])");
    servidor.responder("PUT", QStringLiteral("/item/7"), 204, {});
    servidor.responder("DELETE", QStringLiteral("/item/7"), 200, R"({"apagado":7})");
    servidor.responder("POST", QStringLiteral("/recusa"), 400, R"({"erros":[{"codigo":"4"}]})");
    servidor.responder("POST", QStringLiteral("/falha"), 503, "indisponivel");
    servidor.responder("GET", QStringLiteral("/velho"), {redirecionar});
    // The redirect target has a working route on purpose. If the client followed the redirect, it
    // would get a 200 and leave a recorded request, both of which the checks below would notice.
    servidor.responder("GET", QStringLiteral("/destino"), 200, "destino");
    struct Caso {
        const char* nome;
        QByteArray metodo;
        QString caminho;
        QByteArray corpo;
        int status;
        QByteArray resposta;
    };
    const Caso casos[] = {
        {"GET com corpo na resposta", "GET", QStringLiteral("/lista"), {}, 200, "[1,2,3]"},
        {"PUT com corpo, resposta vazia", "PUT", QStringLiteral("/item/7"), "{\"a\":1}", 204, {}},
        {"DELETE", "DELETE", QStringLiteral("/item/7"), {}, 200, "{\"apagado\":7}"},
        {"recusa do servico com o corpo do erro", "POST", QStringLiteral("/recusa"), "{}", 400,
         "{\"erros\":[{\"codigo\":\"4\"}]}"},
        {"servico fora do ar", "POST", QStringLiteral("/falha"), "{}", 503, "indisponivel"},
        {"rota sem roteiro", "GET", QStringLiteral("/nada"), {}, 404, "{\"erro\": \"rota inexistente\"}"},
        {"redirecionamento devolvido, nao seguido", "GET", QStringLiteral("/velho"), {}, 302, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The server keeps recording across the cases, so each one compares with the count taken
        // just before it. Growth of exactly one rules out a silent retry or a followed redirect.
        const qsizetype antes = servidor.pedidos().size();
        PedidoHttp p = pedido(c.metodo, c.caminho);
        p.corpo = c.corpo;
        const RespostaHttp r = requisitarHttp(p);
        // An answer that arrived is not the same as success: 400, 404 and 503 must still set
        // chegou and hand over their body, so the caller can read the service's error.
        EXPECT_TRUE(r.chegou) << r.erro.toStdString();
        EXPECT_EQ(r.status, c.status);
        // Integer division keeps the class of the status: 204 / 100 is 2 and counts as success,
        // while 302 / 100 is 3 and does not.
        EXPECT_EQ(r.sucesso(), c.status / 100 == 2);
        EXPECT_EQ(r.corpo, c.resposta);
        const QList<PedidoRecebido> recebidos = servidor.pedidos();
        // This has to be fatal, because last() on an empty list is not allowed.
        ASSERT_EQ(recebidos.size(), antes + 1);
        EXPECT_EQ(recebidos.last().metodo, QString::fromLatin1(c.metodo));
        EXPECT_EQ(recebidos.last().corpo, c.corpo);
    }
    EXPECT_TRUE(servidor.pedidos(QStringLiteral("/destino")).isEmpty());
}

TEST_F(RequisicaoHttpTest, RespostasEmSequenciaRepetemAUltima) {
    servidor.responder("GET", QStringLiteral("/vez"),
                       {RespostaRoteiro{500, "primeira"}, RespostaRoteiro{200, "segunda"}});
    QList<int> status;
    QList<QByteArray> corpos;
    // Three requests go to a route with two scripted answers. The first two use them in order, and
    // the third shows that the last one stays in force.
    for (int i = 0; i < 3; ++i) {
        const RespostaHttp r = requisitarHttp(pedido("GET", QStringLiteral("/vez")));
        status << r.status;
        corpos << r.corpo;
    }
    EXPECT_EQ(status, (QList<int>{500, 200, 200}));
    EXPECT_EQ(corpos, (QList<QByteArray>{"primeira", "segunda", "segunda"}));
    // A new script of the same route starts from its first answer.
    servidor.responder("GET", QStringLiteral("/vez"), 202, "nova");
    EXPECT_EQ(requisitarHttp(pedido("GET", QStringLiteral("/vez"))).status, 202);
}

TEST_F(RequisicaoHttpTest, CertificadoSoPassaComAAutoridadeDeTeste) {
    servidor.responder("GET", QStringLiteral("/x"), 200, "ok");
    struct Caso {
        const char* nome;
        QString ca;
        bool chega;
    };
    // The address, route and server stay the same in all three cases, so the authority file alone
    // decides the outcome. The last case proves that the first two fail because of trust.
    const Caso casos[] = {
        {"sem a autoridade de teste", QString(), false},
        {"com outra autoridade", servidor.outraCa(), false},
        {"com a autoridade de teste", servidor.ca(), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        PedidoHttp p = pedido("GET", QStringLiteral("/x"));
        p.arquivoCa = c.ca;
        p.cabecalhos = {{"Authorization", "Bearer segredo"}};
        const RespostaHttp r = requisitarHttp(p);
        EXPECT_EQ(r.chegou, c.chega) << r.erro.toStdString();
        // The error text and the outcome must agree: a refusal explains itself, and a request that
        // got through leaves the text empty.
        EXPECT_EQ(r.erro.isEmpty(), c.chega);
        EXPECT_EQ(r.corpo, c.chega ? QByteArray("ok") : QByteArray());
    }
    // The refused connections never reached HTTP: no header went out.
    EXPECT_EQ(servidor.pedidos().size(), 1);
}

TEST_F(RequisicaoHttpTest, TempoLimiteEAtraso) {
    RespostaRoteiro pendura;
    pendura.pendurar = true;
    RespostaRoteiro atrasa;
    atrasa.atrasoSegundos = 0.3;
    atrasa.corpo = "tarde";
    servidor.responder("POST", QStringLiteral("/pendura"), {pendura});
    servidor.responder("GET", QStringLiteral("/atrasa"), {atrasa});

    PedidoHttp p = pedido("POST", QStringLiteral("/pendura"));
    // The server receives and records the whole request before it hangs, so the time runs out
    // while waiting for the answer and not while connecting.
    p.corpo = "{}";
    // One second replaces the 20 of the base request, and is even below the five seconds allowed
    // for connecting.
    p.totalSegundos = 1;
    QElapsedTimer relogio;
    relogio.start();
    const RespostaHttp r = requisitarHttp(p);
    // The margin over the one-second limit is wide so that a loaded machine does not fail the
    // test.
    EXPECT_LT(relogio.elapsed(), 15000); // the limit held, not the server's five minutes
    EXPECT_FALSE(r.chegou);
    EXPECT_TRUE(r.tempoEsgotado);
    EXPECT_FALSE(r.erro.isEmpty());
    // A request that timed out is not sent again. This matters for a POST, which the service may
    // already have carried out.
    EXPECT_EQ(servidor.pedidos(QStringLiteral("/pendura")).size(), 1);

    // A delay of 0.3 seconds is well inside the 20-second limit, so a slow answer must not be
    // reported as a timeout.
    const RespostaHttp tarde = requisitarHttp(pedido("GET", QStringLiteral("/atrasa")));
    EXPECT_TRUE(tarde.chegou) << tarde.erro.toStdString();
    EXPECT_FALSE(tarde.tempoEsgotado);
    EXPECT_EQ(tarde.corpo, "tarde");
}

TEST_F(RequisicaoHttpTest, PedidosInvalidosNaoSaem) {
    // The route answers normally, so the refusals below come from the requests themselves. Its
    // 4096 bytes also serve the size limit at the end.
    servidor.responder("GET", QStringLiteral("/grande"), 200, QByteArray(4096, 'x'));
    struct Caso {
        const char* nome;
        PedidoHttp p;
    };
    PedidoHttp quebra = pedido("GET", QStringLiteral("/grande"));
    // Sent as it is, the line break would end this header and turn the rest of the value into a
    // second one, "X-Injetado: 1".
    quebra.cabecalhos = {{"X-Nome", "a\r\nX-Injetado: 1"}};
    PedidoHttp semEsquema = pedido("GET", QStringLiteral("/grande"));
    semEsquema.endereco = QStringLiteral("127.0.0.1/grande");
    PedidoHttp arquivo = pedido("GET", QStringLiteral("/grande"));
    arquivo.endereco = QStringLiteral("file:///etc/passwd");
    const Caso casos[] = {
        {"quebra de linha num cabecalho", quebra},
        {"endereco sem esquema", semEsquema},
        {"arquivo local", arquivo},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const RespostaHttp r = requisitarHttp(c.p);
        EXPECT_FALSE(r.chegou);
        EXPECT_FALSE(r.erro.isEmpty());
    }
    EXPECT_TRUE(servidor.pedidos().isEmpty());

    // An answer longer than the caller takes fails the request.
    PedidoHttp limitado = pedido("GET", QStringLiteral("/grande"));
    // With 4096 bytes on offer and 1000 accepted, the caller must get an empty body and an error,
    // not the first 1000 bytes.
    limitado.tamanhoMaximo = 1000;
    const RespostaHttp r = requisitarHttp(limitado);
    EXPECT_FALSE(r.chegou);
    EXPECT_TRUE(r.corpo.isEmpty());
    EXPECT_FALSE(r.erro.isEmpty());
    // The limit is inclusive: an answer of exactly 4096 bytes passes when 4096 is allowed.
    limitado.tamanhoMaximo = 4096;
    EXPECT_EQ(requisitarHttp(limitado).corpo.size(), 4096);
}
