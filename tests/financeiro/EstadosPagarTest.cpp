/*
 * Checks how a payable title is classified and how it moves between open, blocked and settled. The
 * pure tests feed raw column values to the estadosPagar functions from case tables and need no
 * rows. The ContasPagar tests run on a fixture that seeds two branches, the payees and seven
 * titles, then compare what the listing returns and what the settlement calls write. The
 * settlement test is one chain on title 5, so each call depends on the state the call before it
 * left.
 */
#include "financeiro/EstadosPagar.h"

#include "tests/support/BancoDeTeste.h"

#include <gtest/gtest.h>

namespace telvara {
namespace {

using T = TipoFavorecido;

// The payee type comes from whichever of the three code columns is filled. Zero and NULL both
// count as not filled: (0, 3, 0) and (NULL, 3, NULL) give Funcionario alike, and a row with none
// filled gives Nenhum with empty letter and abbreviation.
TEST(EstadosPagarPuro, FavorecidoPelaColunaPreenchida) {
    struct Caso {
        QVariant fornec, func, medico;
        T tipo;
        const char* letra;
        const char* sigla;
    };
    const QVariant nulo;
    const Caso casos[] = {
        {5, 0, 0, T::Fornecedor, "F", "FORN"},   {0, 3, 0, T::Funcionario, "V", "FUNC"},
        {nulo, 3, nulo, T::Funcionario, "V", "FUNC"}, {0, 0, 2, T::Medico, "M", "MED"},
        {0, 0, 0, T::Nenhum, "", ""},            {nulo, nulo, nulo, T::Nenhum, "", ""},
    };
    for (const Caso& c : casos) {
        const T t = estadosPagar::favorecido(c.fornec, c.func, c.medico);
        EXPECT_EQ(t, c.tipo) << c.sigla;
        EXPECT_EQ(estadosPagar::letra(t), QString::fromLatin1(c.letra));
        EXPECT_EQ(estadosPagar::sigla(t), QString::fromLatin1(c.sigla));
    }
    // The nickname replaces the full name when there is one; a NULL nickname falls back to the
    // full name.
    EXPECT_EQ(estadosPagar::nomeFuncionario("JOAO DA SILVA", "JOAOZINHO"), QStringLiteral("JOAOZINHO"));
    EXPECT_EQ(estadosPagar::nomeFuncionario("JOAO DA SILVA", QVariant()), QStringLiteral("JOAO DA SILVA"));
}

TEST(EstadosPagarPuro, EstadoNosDoisValoresDoBloqueio) {
    struct Caso {
        QVariant dtpagamento;
        const char* liberado;
        bool bloqueio;
        EstadoPagar estado;
    };
    const QVariant nulo;
    const QVariant data(QDate(2026, 5, 2));
    // The payment date decides first: with a date the title is Quitado even when it is 'N' in a
    // blocking branch. Without one, Bloqueado needs both the 'N' and the branch's block; either
    // alone leaves the title Aberto.
    const Caso casos[] = {
        {nulo, "S", false, EstadoPagar::Aberto},  {nulo, "N", false, EstadoPagar::Aberto},
        {nulo, "S", true, EstadoPagar::Aberto},   {nulo, "N", true, EstadoPagar::Bloqueado},
        {data, "N", true, EstadoPagar::Quitado},  {data, "S", false, EstadoPagar::Quitado},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(estadosPagar::estado(c.dtpagamento, QString::fromLatin1(c.liberado), c.bloqueio), c.estado)
            << c.liberado << c.bloqueio;
}

class ContasPagarTest : public teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // Branch 1 blocks payments and branch 2 does not. All seven titles below belong to branch
        // 1, so the 'N' of title 5 takes effect and a listing of branch 2 is empty.
        executarSql("INSERT INTO cadparametos (codfilial, BloqueioPagamentos) VALUES (1, 'S'), (2, 'N')");
        executarSql("INSERT INTO cadfornec (codfornec, fornecedor) VALUES (5, 'POSTO SUL LTDA')");
        executarSql("INSERT INTO cadfunc (codfunc, nome, apelido) VALUES (3, 'JOAO DA SILVA', 'JOAOZINHO'),"
                    " (4, 'MARIA SOUZA', NULL)");
        executarSql("INSERT INTO cadmedico (codmedico, medico) VALUES (2, 'DR. PAULO')");
        // 1 supplier, 2 employee with nickname, 3 employee without, 4 doctor,
        // 5 supplier blocked, 6 settled, 7 with a management account that does not exist
        executarSql("INSERT INTO contaspagar (coddebito, codfornec, codfunc, codmedico, dtvencimento, valor, vlpago,"
                    " liberado, CodFilial, codconta, dtpagamento) VALUES"
                    " (1, 5, 0, 0, '2026-05-01', 100.1, 0, 'S', 1, 0, NULL),"
                    " (2, 0, 3, 0, '2026-05-02', 0.3, 0, 'S', 1, 0, NULL),"
                    " (3, 0, 4, 0, '2026-05-03', 50, 0, 'S', 1, 0, NULL),"
                    " (4, 0, 0, 2, '2026-05-04', 70, 0, 'S', 1, 0, NULL),"
                    " (5, 5, 0, 0, '2026-05-05', 80, 0, 'N', 1, 0, NULL),"
                    " (6, 5, 0, 0, '2026-05-06', 90, 90, 'S', 1, 0, '2026-05-06'),"
                    " (7, 5, 0, 0, '2026-05-07', 10, 0, 'S', 1, 999, NULL)");
    }
};

TEST_F(ContasPagarTest, ListaUneOsTresTiposDeFavorecido) {
    ContasPagar cp;
    const QList<TituloPagar> t = cp.listar(1, false);
    // Fatal on purpose: the loop below indexes t[0] to t[6] and would read past the end of a
    // shorter list.
    ASSERT_EQ(t.size(), 7);
    struct Esperado {
        qint64 coddebito;
        T tipo;
        qint64 codigo;
        const char* nome;
        EstadoPagar estado;
    };
    // Compared by position, so the order of the listing is checked too. Title 7 must appear
    // although its codconta 999 has no match, so the listing may not drop a title for a missing
    // account.
    const Esperado e[] = {
        {1, T::Fornecedor, 5, "POSTO SUL LTDA", EstadoPagar::Aberto},
        {2, T::Funcionario, 3, "JOAOZINHO", EstadoPagar::Aberto},
        {3, T::Funcionario, 4, "MARIA SOUZA", EstadoPagar::Aberto},
        {4, T::Medico, 2, "DR. PAULO", EstadoPagar::Aberto},
        {5, T::Fornecedor, 5, "POSTO SUL LTDA", EstadoPagar::Bloqueado},
        {6, T::Fornecedor, 5, "POSTO SUL LTDA", EstadoPagar::Quitado},
        {7, T::Fornecedor, 5, "POSTO SUL LTDA", EstadoPagar::Aberto},
    };
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t[i].coddebito, e[i].coddebito);
        EXPECT_EQ(t[i].tipo, e[i].tipo);
        EXPECT_EQ(t[i].codigoFavorecido, e[i].codigo);
        EXPECT_EQ(t[i].favorecido, QString::fromUtf8(e[i].nome));
        EXPECT_EQ(t[i].estado, e[i].estado);
    }
    // Amounts read into money exactly: 100.1 and 0.3 stored as floating point.
    EXPECT_EQ(t[0].valor, Dinheiro::deCentavos(10010));
    EXPECT_EQ(t[1].valor, Dinheiro::deCentavos(30));
    // With true as the second argument one of the seven titles drops out.
    EXPECT_EQ(cp.listar(1, true).size(), 6);
    EXPECT_TRUE(cp.listar(2, false).isEmpty());
}

TEST_F(ContasPagarTest, QuitarEstornarELiberar) {
    ContasPagar cp;
    EXPECT_TRUE(cp.bloqueioAtivo(1));
    EXPECT_FALSE(cp.bloqueioAtivo(2));
    // Blocked while the branch blocks payments.
    EXPECT_FALSE(cp.quitar(5, QDate(2026, 5, 10), Dinheiro::deCentavos(8000), {}, {}, 1, 4, 1));
    // Only the first release changes the title; repeating it returns false.
    EXPECT_TRUE(cp.liberar(5));
    EXPECT_FALSE(cp.liberar(5));
    // The amount paid includes the interest: 80.00 of the title plus 0.50 gives 8050 cents, read
    // back below as vlpago 80.5 and vljuros 0.5.
    EXPECT_TRUE(cp.quitar(5, QDate(2026, 5, 10), Dinheiro::deCentavos(8050), Dinheiro::deCentavos(50), {}, 1, 4, 1));
    EXPECT_EQ(valorUnico("SELECT CONCAT_WS('|', dtpagamento, quitado, vlpago, vljuros, codbanco, codusurbaixa)"
                         " FROM contaspagar WHERE coddebito = 5")
                  .toString(),
              QStringLiteral("2026-05-10|S|80.5|0.5|1|4"));
    // Settled already: a second settlement is refused.
    EXPECT_FALSE(cp.quitar(5, QDate(2026, 5, 11), Dinheiro::deCentavos(1), {}, {}, 1, 4, 1));
    EXPECT_TRUE(cp.estornarBaixa(5));
    // The reversal clears the payment date and sets quitado to 'N' but leaves vlpago, codbanco and
    // codusurbaixa as they were, so a non-zero vlpago does not mean settled. COALESCE is needed
    // because CONCAT_WS skips NULLs and the date's field would vanish from the text.
    EXPECT_EQ(valorUnico("SELECT CONCAT_WS('|', COALESCE(dtpagamento, '-'), quitado, vlpago, codbanco, codusurbaixa)"
                         " FROM contaspagar WHERE coddebito = 5")
                  .toString(),
              QStringLiteral("-|N|80.5|1|4"));
    // A reversal needs a settled title: 5 has just lost its date and 1 never had one.
    EXPECT_FALSE(cp.estornarBaixa(5));
    EXPECT_FALSE(cp.estornarBaixa(1)); // open
}

} // namespace
} // namespace telvara
