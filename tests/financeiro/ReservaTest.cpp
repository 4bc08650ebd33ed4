/*
 * Tests how a user claims, toggles and releases rows of contasreceber and pedido, where
 * CodMarcacao holds the code of the user who has the row and 0 or null means free. The tests act
 * through ReservaLancamentos and then read the table themselves, so a ResultadoReserva that
 * disagrees with the stored mark is caught. SetUp lays down a small set of free and taken rows,
 * which the table-driven tests rebuild before each case. The last two tests open further
 * connections through Estacao, so that several workstations compete for the same rows.
 */
#include "financeiro/Reserva.h"

#include "tests/support/Estacoes.h"
#include "tests/support/BancoDeTeste.h"

#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace telvara {
namespace {

using teste::Estacao;
using R = ResultadoReserva;

class ReservaTest : public teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // The users must exist because a refusal names the owner by login, read from the code
        // stored in the row.
        executarSql("INSERT INTO cadusuario (codusur, login, status) VALUES (4, 'ANA', 'S'), (7, 'BETO', 'S')");
        recriarLinhas();
    }
    // Deletes before inserting, so it can be called again between cases and no case sees a mark
    // left by the one before.
    void recriarLinhas() {
        executarSql("DELETE FROM contasreceber");
        executarSql("DELETE FROM pedido");
        // 1 free, 2 ANA's, 3 BETO's, 4 with a null mark (rows of the wider system)
        executarSql("INSERT INTO contasreceber (codrec, numped, CodMarcacao) VALUES (1, 10, 0), (2, 20, 4), (3, 30, 7)");
        executarSql("INSERT INTO contasreceber (codrec, numped) VALUES (4, 40)");
        // Set explicitly, since an insert that omits the column stores whatever default the table
        // defines.
        executarSql("UPDATE contasreceber SET CodMarcacao = NULL WHERE codrec = 4");
        executarSql("INSERT INTO pedido (numped, CodMarcacao) VALUES (10, 0), (11, 7)");
    }
    // Null and 0 both read as 0, so this tells who has a row but not which kind of free it is.
    int dono(qint64 codrec) {
        return valorUnico("SELECT COALESCE(CodMarcacao, 0) FROM contasreceber WHERE codrec = ?", {codrec}).toInt();
    }
};

TEST_F(ReservaTest, AlternarTabelaDeCasos) {
    struct Caso {
        qint64 codrec;
        int usuario;
        R::Situacao situacao;
        int donoDepois;
        const char* mensagem;
    };
    const Caso casos[] = {
        {1, 4, R::Marcado, 4, ""},                                  // free -> mine
        {2, 4, R::Desmarcado, 0, ""},                               // mine -> free
        {3, 4, R::DeOutroUsuario, 7, "Lançamento já usado por BETO"}, // another user's
        {4, 4, R::Marcado, 4, ""},                                  // a null mark is free
        {99, 4, R::NaoEncontrado, -1, ""},
    };
    for (const Caso& c : casos) {
        recriarLinhas();
        ReservaLancamentos r(reservaveis::contasReceber());
        const ResultadoReserva res = r.alternar(c.codrec, c.usuario);
        EXPECT_EQ(res.situacao, c.situacao) << c.codrec;
        EXPECT_EQ(res.mensagem(), QString::fromUtf8(c.mensagem)) << c.codrec;
        // -1 stands for a row that does not exist, where there is no mark to read back.
        if (c.donoDepois >= 0) {
            EXPECT_EQ(dono(c.codrec), c.donoDepois) << c.codrec;
        }
    }
}

// Unlike alternar, reservar never gives up a row the user already has: row 2 stays with user 4 and
// reports JaEraMeu, where a toggle would have freed it.
TEST_F(ReservaTest, ReservarTabelaDeCasos) {
    struct Caso {
        qint64 codrec;
        R::Situacao situacao;
        int donoDepois;
    };
    for (const Caso& c : {Caso{1, R::Marcado, 4}, Caso{2, R::JaEraMeu, 4}, Caso{3, R::DeOutroUsuario, 7},
                          Caso{4, R::Marcado, 4}, Caso{99, R::NaoEncontrado, -1}}) {
        recriarLinhas();
        ReservaLancamentos r(reservaveis::contasReceber());
        const ResultadoReserva res = r.reservar(c.codrec, 4);
        EXPECT_EQ(res.situacao, c.situacao) << c.codrec;
        // True for a row just taken and for one already held; both leave user 4 as the owner.
        EXPECT_EQ(res.meuAgora(), c.donoDepois == 4) << c.codrec;
        if (c.donoDepois >= 0) {
            EXPECT_EQ(dono(c.codrec), c.donoDepois) << c.codrec;
        }
    }
    // The rows are still fresh here: the last case rebuilt them and asked only for 99, which is
    // absent.
    ReservaLancamentos r(reservaveis::contasReceber());
    const ResultadoReserva recusa = r.reservar(3, 4);
    EXPECT_EQ(recusa.codigoDono, 7);
    EXPECT_EQ(recusa.loginDono, QStringLiteral("BETO"));
}

TEST_F(ReservaTest, LiberarSoAsProprias) {
    ReservaLancamentos r(reservaveis::contasReceber());
    EXPECT_FALSE(r.liberar(3, 4)); // BETO's
    EXPECT_EQ(dono(3), 7);
    EXPECT_TRUE(r.liberar(2, 4));
    EXPECT_EQ(dono(2), 0);
    r.reservar(1, 4);
    r.reservar(4, 4);
    // Row 2 was freed above, so only the two rows just taken remain, including row 4, whose mark
    // was null. The comparison also fixes their order.
    EXPECT_EQ(r.minhas(4), (QList<qint64>{1, 4}));
    EXPECT_EQ(r.liberarTodas(4), 2);
    EXPECT_TRUE(r.minhas(4).isEmpty());
    EXPECT_EQ(dono(3), 7);
    EXPECT_EQ(r.dono(3), 7);
    // -1 keeps a missing row apart from a free one.
    EXPECT_EQ(r.dono(99), -1);
}

TEST_F(ReservaTest, PedidoMarcadoGravaX) {
    ReservaLancamentos r(reservaveis::pedidos());
    EXPECT_EQ(r.alternar(10, 4).situacao, R::Marcado);
    // An order row gets two marks, the user code and an X. CONCAT yields NULL if either is
    // missing, so 4X proves both.
    EXPECT_EQ(valorUnico("SELECT CONCAT(CodMarcacao, marcado) FROM pedido WHERE numped = 10").toString(),
              QStringLiteral("4X"));
    const ResultadoReserva outro = r.alternar(11, 4);
    EXPECT_EQ(outro.mensagem(), QStringLiteral("Lançamento já usado por BETO"));
    // The refused attempt must not leave an X behind on BETO's order.
    EXPECT_TRUE(valorUnico("SELECT marcado FROM pedido WHERE numped = 11").isNull());
}

TEST_F(ReservaTest, DuasEstacoesRecusaNomeiaOOutro) {
    // A second connection to the same database; ana works on the default one, so each sees the
    // other's mark only through the table.
    Estacao segunda(banco->dados(), QStringLiteral("reserva_segunda"));
    ReservaLancamentos ana(reservaveis::contasReceber());
    ReservaLancamentos beto(reservaveis::contasReceber(), segunda.db());
    EXPECT_EQ(ana.alternar(1, 4).situacao, R::Marcado);
    const ResultadoReserva r = beto.alternar(1, 7);
    EXPECT_EQ(r.situacao, R::DeOutroUsuario);
    EXPECT_EQ(r.mensagem(), QStringLiteral("Lançamento já usado por ANA"));
    EXPECT_EQ(dono(1), 4);
    // ANA's click frees it; BETO's next click takes it.
    EXPECT_EQ(ana.alternar(1, 4).situacao, R::Desmarcado);
    EXPECT_EQ(beto.alternar(1, 7).situacao, R::Marcado);
    EXPECT_EQ(dono(1), 7);
}

// Many workstations mark the same free rows at once: each row ends with
// exactly one of them, and each one was told the truth about its attempt. The
// wider system may keep the table on MyISAM: the rule holds there too.
TEST_F(ReservaTest, EstacoesSimultaneasUmVencedorPorLinha) {
    constexpr int Estacoes = 6;
    constexpr int Linhas = 60;
    // MyISAM has no transactions and no row locks, so a claim that relied on either would pass in
    // the InnoDB round and fail in this one.
    for (const char* motor : {"InnoDB", "MyISAM"}) {
        SCOPED_TRACE(motor);
        executarSql(QStringLiteral("ALTER TABLE contasreceber ENGINE=%1").arg(QLatin1String(motor)));
        executarSql("DELETE FROM contasreceber");
        for (int i = 1; i <= Linhas; ++i)
            executarSql("INSERT INTO contasreceber (codrec, CodMarcacao) VALUES (?, 0)", {i});
        // Sized before the threads start, and each thread appends only to its own inner vector, so
        // no lock is needed.
        std::vector<std::vector<qint64>> ganhas(Estacoes);
        std::atomic<int> prontas{0};
        std::vector<std::unique_ptr<QThread>> threads;
        const DadosConexao dados = banco->dados();
        for (int e = 0; e < Estacoes; ++e) {
            // e is captured by value because the loop changes it while the threads run. The rest
            // is captured by reference and outlives them, since they are waited for below.
            threads.emplace_back(QThread::create([&, e] {
                // Opened inside the thread because a Qt SQL connection may only be used by the
                // thread that created it.
                Estacao est(dados, QStringLiteral("simultanea_%1").arg(e));
                ReservaLancamentos r(reservaveis::contasReceber(), est.db());
                // A starting gate: each thread counts itself once it is connected and then spins
                // until all six are ready, so that the attempts really overlap.
                ++prontas;
                while (prontas.load() < Estacoes) QThread::yieldCurrentThread();
                for (int i = 1; i <= Linhas; ++i) {
                    const ResultadoReserva res = r.reservar(i, 100 + e);
                    if (res.situacao == R::Marcado) ganhas[e].push_back(i);
                }
            }));
            threads.back()->start();
        }
        // ganhas may be read only after every thread has ended.
        for (auto& t : threads) t->wait();
        // One slot more than there are rows, because codrec starts at 1 and indexes the vector
        // directly.
        std::vector<int> vencedores(Linhas + 1, 0);
        for (int e = 0; e < Estacoes; ++e)
            for (qint64 i : ganhas[e]) {
                ++vencedores[i];
                EXPECT_EQ(dono(i), 100 + e) << i;
            }
        // 0 would mean that no station was told it won the row, 2 that two of them were.
        for (int i = 1; i <= Linhas; ++i) EXPECT_EQ(vencedores[i], 1) << "linha " << i;
    }
}

} // namespace
} // namespace telvara
