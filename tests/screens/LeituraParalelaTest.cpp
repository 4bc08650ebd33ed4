// Reads on worker connections: the rows reach the screen's thread, several
// statements read at once come back in the order asked, and a read dropped
// by a new one (a key typed meanwhile) is stopped on the server too, not
// left running there.
#include "core/BancoDados.h"
#include "screens/base/LeituraParalela.h"
#include "tests/support/BancoDeTeste.h"

#include <QTest>

using namespace telvara;
using namespace telvara::teste;

namespace {

class LeituraParalelaTeste : public TesteComBanco {
protected:
    // How many statements of this test's connections carry `marca` on the
    // server now (this statement itself excluded).
    static int rodando(const QString& marca) {
        return valorUnico(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST"
                                         " WHERE INFO LIKE CONCAT('%', ?, '%') AND ID <> CONNECTION_ID()"),
                          {marca})
            .toInt();
    }
    // Stops what is left of them, so that a failing case does not keep the
    // program waiting for its worker at the end.
    static void pararRestantes(const QString& marca) {
        Consulta q(QStringLiteral("SELECT ID FROM information_schema.PROCESSLIST"
                                  " WHERE INFO LIKE CONCAT('%', ?, '%') AND ID <> CONNECTION_ID()"));
        q.bind(marca).exigir();
        QList<qulonglong> ids;
        while (q.proximo()) ids << q.valor(0).toULongLong();
        for (qulonglong id : ids) executarSql(QStringLiteral("KILL QUERY %1").arg(id));
    }
    void TearDown() override {
        if (!marca_.isEmpty()) pararRestantes(marca_);
        TesteComBanco::TearDown();
    }
    QString marca_;
};

TEST_F(LeituraParalelaTeste, LeiturasJuntasVoltamNaOrdemPedida) {
    std::vector<LeituraParalela::Pedido> pedidos;
    for (int i = 1; i <= 5; ++i)
        pedidos.push_back({QStringLiteral("SELECT seq FROM seq_1_to_%1 WHERE seq > ?").arg(i * 10), {}, {i * 10 - 3}});
    const std::vector<LinhasLidas> lidas = LeituraParalela::lerTodas(pedidos);
    ASSERT_EQ(lidas.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(lidas[size_t(i)].linhas, 3) << i;
        EXPECT_EQ(lidas[size_t(i)].dados.front().toInt(), (i + 1) * 10 - 2) << i;
    }
}

TEST_F(LeituraParalelaTeste, ResultadoChegaNaLinhaDaTela) {
    LeituraParalela leitura;
    bool chegou = false;
    leitura.iniciar(QStringLiteral("SELECT COUNT(*) FROM seq_1_to_1000 WHERE seq > :minimo"),
                    {{QStringLiteral(":minimo"), 990}}, {}, [&](LinhasLidas&& l, const QString& erro) {
                        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
                        EXPECT_EQ(l.dados.front().toInt(), 10);
                        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
                        chegou = true;
                    });
    EXPECT_TRUE(leitura.ativa());
    ASSERT_TRUE(QTest::qWaitFor([&] { return chegou; }, 20000));
    EXPECT_FALSE(leitura.ativa());
}

TEST_F(LeituraParalelaTeste, LeituraTrocadaParaNoServidor) {
    const QString marca = QStringLiteral("leitura_abandonada_%1").arg(QCoreApplication::applicationPid());
    marca_ = marca;
    LeituraParalela leitura;
    int retornos = 0;
    const auto contar = [&](LinhasLidas&&, const QString&) { ++retornos; };
    leitura.iniciar(QStringLiteral("SELECT SLEEP(600) AS %1").arg(marca), {}, {}, contar);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rodando(marca) == 1; }, 20000)) << "the read never reached the server";

    // A new read in its place (as a key typed does): the old statement ends
    // on the server long before its ten minutes, and only the new one answers.
    bool nova = false;
    leitura.iniciar(QStringLiteral("SELECT 1"), {}, {}, [&](LinhasLidas&&, const QString& erro) {
        EXPECT_TRUE(erro.isEmpty());
        nova = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return rodando(marca) == 0; }, 20000)) << "the dropped read still runs";
    ASSERT_TRUE(QTest::qWaitFor([&] { return nova; }, 20000));
    EXPECT_EQ(retornos, 0);

    // Destroying the reader stops its read just the same.
    {
        LeituraParalela outra;
        outra.iniciar(QStringLiteral("SELECT SLEEP(600) AS %1").arg(marca), {}, {}, contar);
        ASSERT_TRUE(QTest::qWaitFor([&] { return rodando(marca) == 1; }, 20000));
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return rodando(marca) == 0; }, 20000)) << "the destroyed reader's read still runs";
    QCoreApplication::processEvents();
    EXPECT_EQ(retornos, 0);
}

} // namespace
