/*
 * Checks the receivables state machine against a transition table written out by hand. The pure
 * tests derive a state from four column values and ask for the destination of each operation from
 * each state. The database tests put one row into a chosen state, apply an operation and read the
 * columns back. The table and the column texts serve several tests, so a change to the allowed
 * transitions or to how a state is stored has to be made in them as well.
 */
#include "financeiro/EstadosReceber.h"

#include "tests/support/BancoDeTeste.h"

#include <gtest/gtest.h>

namespace telvara {
namespace {

using E = EstadoReceber;
using O = OperacaoReceber;

// Indefinido is left out: it is the answer for columns that contradict each other, not a state the
// machine moves through. These two lists are kept by hand, and a new state or operation is
// exercised only once it is added here. Five states by eight operations give 40 pairs, of which 8
// are allowed.
const E TodosEstados[] = {E::Faturado, E::Recebido, E::CaixaEncerrado, E::Conciliado, E::Fechado};
const O TodasOperacoes[] = {O::Receber,    O::EstornarRecebimento, O::EncerrarCaixa,     O::BaixarPeloRetorno,
                            O::Conciliar,  O::Desconciliar,        O::FecharConciliacao, O::EstornarConciliacao};

// The expected machine, written out: (operation, from, to).
struct Esperada {
    O op;
    E de;
    E para;
};
// Each operation has exactly one starting state. CaixaEncerrado is reached through Receber and
// EncerrarCaixa, or straight from Faturado by BaixarPeloRetorno. EstornarConciliacao starts from
// CaixaEncerrado, so a Conciliado row has to go through Desconciliar first, and nothing leaves
// Fechado.
const Esperada Maquina[] = {
    {O::Receber, E::Faturado, E::Recebido},
    {O::EstornarRecebimento, E::Recebido, E::Faturado},
    {O::EncerrarCaixa, E::Recebido, E::CaixaEncerrado},
    {O::BaixarPeloRetorno, E::Faturado, E::CaixaEncerrado},
    {O::Conciliar, E::CaixaEncerrado, E::Conciliado},
    {O::Desconciliar, E::Conciliado, E::CaixaEncerrado},
    {O::FecharConciliacao, E::Conciliado, E::Fechado},
    {O::EstornarConciliacao, E::CaixaEncerrado, E::Faturado},
};

// An empty result means the operation must be refused from that state.
std::optional<E> esperado(O op, E de) {
    for (const Esperada& m : Maquina)
        if (m.op == op && m.de == de) return m.para;
    return std::nullopt;
}

// Gives the SET assignments that put a row into a state, the reverse of estadosReceber::estado.
// Every text sets all four columns, NULLs included, so nothing of an earlier state can remain.
QString colunas(E e) {
    switch (e) {
    case E::Faturado: return "acertado = 'Z', confirmado = 'N', cxencerrado = NULL, DtConciliacao = NULL";
    case E::Recebido: return "acertado = 'S', confirmado = 'N', cxencerrado = NULL, DtConciliacao = NULL";
    case E::CaixaEncerrado:
        return "acertado = 'S', confirmado = 'X', cxencerrado = '2026-05-02', DtConciliacao = NULL";
    case E::Conciliado:
        return "acertado = 'S', confirmado = 'X', cxencerrado = '2026-05-02', DtConciliacao = '2026-05-03'";
    case E::Fechado:
        return "acertado = 'S', confirmado = 'C', cxencerrado = '2026-05-02', DtConciliacao = '2026-05-03'";
    default: break;
    }
    // Any other state gives an empty text, which linha cannot turn into a valid UPDATE; pass only
    // the five states above.
    return {};
}

TEST(EstadosReceberPuro, EstadoDasColunas) {
    struct Caso {
        QVariant a, c, cx, dc;
        E e;
    };
    const QVariant nulo;
    const QVariant data(QDate(2026, 5, 2));
    // A NULL confirmado reads the same as 'N', but a NULL acertado does not stand for 'Z'. Flags
    // and dates must agree: 'X' without a closing date, 'C' without a reconciliation date or 'N'
    // with a closing date gives Indefinido, not the nearest state.
    const Caso casos[] = {
        {"Z", "N", nulo, nulo, E::Faturado},        {"Z", nulo, nulo, nulo, E::Faturado},
        {"S", "N", nulo, nulo, E::Recebido},        {"S", nulo, nulo, nulo, E::Recebido},
        {"S", "X", data, nulo, E::CaixaEncerrado},  {"S", "X", data, data, E::Conciliado},
        {"S", "C", data, data, E::Fechado},         {"Z", "X", nulo, nulo, E::Indefinido},
        {"S", "X", nulo, nulo, E::Indefinido},      {"S", "C", data, nulo, E::Indefinido},
        {nulo, "N", nulo, nulo, E::Indefinido},     {"Z", "N", data, nulo, E::Indefinido},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(estadosReceber::estado(c.a, c.c, c.cx, c.dc), c.e)
            << c.a.toString().toStdString() << c.c.toString().toStdString();
}

TEST(EstadosReceberPuro, DestinoDeCadaOperacaoECadaEstado) {
    for (O op : TodasOperacoes)
        for (E de : TodosEstados)
            EXPECT_EQ(estadosReceber::destino(de, op), esperado(op, de))
                << estadosReceber::nome(op).toStdString() << " de " << estadosReceber::nome(de).toStdString();
}

class EstadosReceberTest : public teste::TesteComBanco {
protected:
    // Empties the table first, so codrec 1 can be inserted again on every call and is the only
    // row, which lets some queries below do without a WHERE. The defaults matter: an installment
    // "1/2", avulso 'N' and no mark block none of the operations, so only the state decides.
    void linha(E e, const char* parcela = "1/2", const char* avulso = "N", int marca = 0) {
        executarSql("DELETE FROM contasreceber");
        executarSql("INSERT INTO contasreceber (codrec, numped, parcela, avulso, CodMarcacao) VALUES (1, 10, ?, ?, ?)",
                    {QString::fromLatin1(parcela), QString::fromLatin1(avulso), marca});
        // The assignments are joined into the text because a placeholder can carry a value but not
        // a column name.
        executarSql("UPDATE contasreceber SET " + colunas(e) + " WHERE codrec = 1");
    }
    // One line of text for the whole state of the row, mark included. The dates go through
    // COALESCE because CONCAT_WS skips NULLs, and two different rows could then look alike.
    QString retrato() {
        return valorUnico("SELECT CONCAT_WS('|', acertado, confirmado, COALESCE(cxencerrado, '-'),"
                          " COALESCE(DtConciliacao, '-'), CodMarcacao) FROM contasreceber WHERE codrec = 1")
            .toString();
    }
};

// Every operation from every state against the database: allowed ones move
// the row to the expected state, refused ones leave it exactly as it was.
TEST_F(EstadosReceberTest, CadaOperacaoDeCadaEstado) {
    EstadosReceber estados;
    for (O op : TodasOperacoes)
        for (E de : TodosEstados) {
            // A fresh row for each pair, so a move made by one pair cannot change the start of the
            // next.
            linha(de);
            const QString antes = retrato();
            const bool ok = estados.aplicar(1, op, QDate(2026, 5, 10));
            const std::optional<E> para = esperado(op, de);
            const std::string caso = estadosReceber::nome(op).toStdString() + " de " +
                                     estadosReceber::nome(de).toStdString();
            EXPECT_EQ(ok, para.has_value()) << caso;
            if (para) {
                EXPECT_EQ(estados.estadoAtual(1), *para) << caso;
            } else {
                EXPECT_EQ(retrato(), antes) << caso;
            }
        }
}

TEST_F(EstadosReceberTest, ValoresGravados) {
    EstadosReceber estados;
    // Marked by user 4, the same user that settles it on the next line; another user's mark would
    // refuse the operation.
    linha(E::Faturado, "1/2", "N", 4);
    // The last argument names extra columns to write along with the change of state. The steps
    // that follow go on from this same row until linha is called again.
    ASSERT_TRUE(estados.aplicar(1, O::Receber, {}, 4, {{"vldesc", "1.5000"}, {"codconta", 3}}));
    EXPECT_EQ(retrato(), QStringLiteral("S|N|-|-|0")); // the settlement clears the mark
    EXPECT_EQ(valorUnico("SELECT CONCAT(vldesc, '/', codconta) FROM contasreceber").toString(),
              QStringLiteral("1.5000/3"));
    ASSERT_TRUE(estados.aplicar(1, O::EncerrarCaixa, QDate(2026, 5, 10)));
    EXPECT_EQ(retrato(), QStringLiteral("S|X|2026-05-10|-|0"));
    ASSERT_TRUE(estados.aplicar(1, O::Conciliar, QDate(2026, 5, 11)));
    EXPECT_EQ(retrato(), QStringLiteral("S|X|2026-05-10|2026-05-11|0"));
    ASSERT_TRUE(estados.aplicar(1, O::FecharConciliacao));
    EXPECT_EQ(retrato(), QStringLiteral("S|C|2026-05-10|2026-05-11|0"));
    // The reconciliation's reversal puts the row back to invoiced, whole.
    linha(E::CaixaEncerrado);
    ASSERT_TRUE(estados.aplicar(1, O::EstornarConciliacao));
    EXPECT_EQ(retrato(), QStringLiteral("Z|N|-|-|0"));
    // No date given: the server's date.
    linha(E::Recebido);
    ASSERT_TRUE(estados.aplicar(1, O::EncerrarCaixa));
    EXPECT_EQ(valorUnico("SELECT cxencerrado = CURDATE() FROM contasreceber").toInt(), 1);
}

// An installment "0" or avulso 'S' shuts a row out of EncerrarCaixa and Conciliar. The test is for
// 'S' itself and not for anything other than 'N', since "ADMIS" is accepted. Receber does not
// apply the rule: installment "0" can still be settled.
TEST_F(EstadosReceberTest, LancamentosDoSistemaMaiorFicamFora) {
    struct Caso {
        const char* parcela;
        const char* avulso;
        O op;
        E de;
        bool aceito;
    };
    const Caso casos[] = {
        {"0", "N", O::EncerrarCaixa, E::Recebido, false}, {"1/1", "S", O::EncerrarCaixa, E::Recebido, false},
        {"1/1", "N", O::EncerrarCaixa, E::Recebido, true}, {"0", "N", O::Conciliar, E::CaixaEncerrado, false},
        {"1/1", "S", O::Conciliar, E::CaixaEncerrado, false}, {"1/1", "ADMIS", O::Conciliar, E::CaixaEncerrado, true},
        {"0", "N", O::Receber, E::Faturado, true},
    };
    EstadosReceber estados;
    for (const Caso& c : casos) {
        linha(c.de, c.parcela, c.avulso);
        EXPECT_EQ(estados.aplicar(1, c.op), c.aceito) << c.parcela << " " << c.avulso;
    }
}

TEST_F(EstadosReceberTest, MarcaDeOutroUsuarioRecusa) {
    EstadosReceber estados;
    linha(E::Faturado, "1/1", "N", 7);
    EXPECT_FALSE(estados.aplicar(1, O::Receber, {}, 4));
    EXPECT_EQ(estados.estadoAtual(1), E::Faturado);
    // The user who holds the mark may settle.
    EXPECT_TRUE(estados.aplicar(1, O::Receber, {}, 7));
    // Twice the same settlement: the second finds the row moved.
    EXPECT_FALSE(estados.aplicar(1, O::Receber, {}, 7));
    // A row that does not exist gives an empty result, which differs from Indefinido.
    EXPECT_FALSE(estados.estadoAtual(99).has_value());
}

TEST(EstadosReceberPuro, ColunaExtraInvalidaNaoVaiAoBanco) {
    EstadosReceber estados;
    // Column names become part of the SQL text, so a key that is not a plain name raises an
    // exception instead of returning false like a refused transition.
    EXPECT_THROW(estados.aplicar(1, O::Receber, {}, 0, {{"vldesc = 0; DROP TABLE x", 1}}), std::invalid_argument);
}

} // namespace
} // namespace telvara
