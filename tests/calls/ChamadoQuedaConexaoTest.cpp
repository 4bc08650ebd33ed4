// A new service call whose INSERT loses its reply: the call written is the
// one taken, never an orphan row beside a second one.
#include "calls/ChamadoRepositorio.h"
#include "core/BancoDados.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/ProxyCorte.h"

#include <gtest/gtest.h>
#include <memory>

using namespace telvara;
using namespace telvara::chamados;
using namespace telvara::teste;

namespace {

// Runs with the connection routed through a proxy that can cut it at a chosen command. The
// parameter says whether the cut comes after the command reached the server or before.
class ChamadoQuedaConexaoTest : public TesteComBanco,
                                public ::testing::WithParamInterface<ProxyCorte::Momento> {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // The base SetUp must come first, as it provides the connection data. Only the port is
        // changed, so the repository talks to the proxy without knowing it.
        proxy = std::make_unique<ProxyCorte>(portaServidorTeste());
        DadosConexao d = banco->dados();
        d.porta = proxy->porta();
        ASSERT_TRUE(BancoDados::conectar(d));
        // The test goes on querying after the cut, so a dropped connection has to be opened again.
        BancoDados::definirTratadorQueda([] { BancoDados::reconectar(); });
    }
    void TearDown() override {
        // Disconnects while the proxy still exists, then removes the proxy, and leaves the base
        // class for last: the reverse of SetUp.
        BancoDados::desconectar();
        proxy.reset();
        TesteComBanco::TearDown();
    }
    std::unique_ptr<ProxyCorte> proxy;
    const QDateTime agora = QDateTime(QDate(2026, 5, 4), QTime(9, 30, 15));
};

} // namespace

TEST_P(ChamadoQuedaConexaoTest, NovoChamadoSemRespostaNaoDeixaOrfao) {
    const bool chegou = GetParam() == ProxyCorte::Momento::DepoisDeChegar;
    // Row 3 makes 4 the next number. It is written before the cut is armed, because this statement
    // contains the same text and would set it off.
    executarSql("INSERT INTO cadchamado (codchamado, status) VALUES (3, 'PENDENTE')");
    ChamadoRepositorio repo;
    proxy->cortarNoComando("INSERT INTO cadchamado", GetParam());
    if (chegou) {
        EXPECT_EQ(repo.novoChamado(agora, 14), std::optional<qint64>(4));
    } else {
        try {
            repo.novoChamado(agora, 14);
            FAIL() << "a call that never reached the server was reported as created";
        } catch (const ErroBanco& e) {
            EXPECT_TRUE(e.quedaDeConexao());
        }
    }
    // Without this check the branch that expects number 4 would also pass if no cut had happened.
    EXPECT_TRUE(proxy->cortou());
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadchamado").toInt(), chegou ? 2 : 1);
    if (chegou) EXPECT_EQ(ChamadoRepositorio::lerChamado(4)["codresponsavel"].toInt(), 14);
    // The next "Novo" numbers after what is there.
    EXPECT_EQ(repo.novoChamado(agora, 14), std::optional<qint64>(chegou ? 5 : 4));
}

INSTANTIATE_TEST_SUITE_P(Momentos, ChamadoQuedaConexaoTest,
                         ::testing::Values(ProxyCorte::Momento::DepoisDeChegar, ProxyCorte::Momento::AntesDeChegar),
                         [](const auto& info) {
                             return info.param == ProxyCorte::Momento::DepoisDeChegar ? "GravadoSemResposta"
                                                                                      : "NaoChegouAoServidor";
                         });
