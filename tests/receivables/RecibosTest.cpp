/*
 * Runs ReciboRepositorio against a test database and compares what it returns with what the tables
 * then hold. A receipt's amount is the sum of its lines less the discount, worked out again when a
 * line or the header is saved, and a refused save must leave the stored rows as they were. The
 * instalment tests follow a contasreceber row to the receipt created for it and linked through
 * CodReciboParcela, also with two stations calling together. The last test covers the customer
 * search.
 */
#include "core/BancoDados.h"
#include "receivables/Recibos.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Estacoes.h"
#include "DadosRecibos.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::receber;
using namespace telvara::teste;

namespace {

// The parse result is dereferenced without a check, so the text must be a valid amount with a
// comma for decimals, as in "0,3333".
Dinheiro reais(const char* texto) { return *Dinheiro::deTexto(QString::fromLatin1(texto)); }

class RecibosTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        inserirClientesRecibo();
        // Receipt 10 is open and 11 is cancelled. Both start with customer 1, 2 March and zero
        // amounts, so a header write shows up at once.
        executarSql("INSERT INTO recibo (codrecibo, dtrecibo, codcliente, valor, desconto, nfservico, usuario, cancelado)"
                    " VALUES (10, '2026-03-02', 1, 0, 0, '0', 'ANA', 'N'), (11, '2026-03-02', 1, 0, 0, '0', 'ANA', 'S')");
    }
    // Customer, date and note all differ from the seeded rows. A test that expects a refusal can
    // therefore tell from linhaRecibo that not even part of this header was stored.
    static CabecalhoRecibo cabecalho(const char* desconto = "0") {
        CabecalhoRecibo c;
        c.codcliente = 2;
        c.nfservico = QStringLiteral("");
        c.dtrecibo = QDate(2026, 3, 5);
        c.desconto = reais(desconto);
        c.obs = QStringLiteral("PAGO NO BALCÃO");
        return c;
    }
    ReciboRepositorio repo;
};

TEST_F(RecibosTest, LinhasEDescontoDaoOValorDoRecibo) {
    GravacaoRecibo r = repo.inserirItem(10, {QStringLiteral("Revisão da bomba"), QStringLiteral("UN"), reais("1"),
                                             reais("60,00")},
                                        cabecalho("10,00"));
    ASSERT_TRUE(r.gravado) << r.recusa.toStdString();
    // 1 x 60,00 less the discount of 10,00 gives 50.
    EXPECT_EQ(r.valor, reais("50"));
    // The null unit is expected to come back as UN in the stored line. The amount then becomes 60
    // + 2 x 20 - 10 = 90: the discount is taken once per receipt, not once per line.
    r = repo.inserirItem(10, {QStringLiteral("peças"), QString(), reais("2"), reais("20")}, cabecalho("10,00"));
    ASSERT_TRUE(r.gravado);
    EXPECT_EQ(r.valor, reais("90"));
    EXPECT_EQ(linhaRecibo(10), "2|0|2026-03-05|10.0000|90.0000|PAGO NO BALCÃO") << "an empty NF is stored as 0";
    // Descriptions are stored in capitals without accents, while the note in the header keeps its
    // accent.
    EXPECT_EQ(itensDoRecibo(10), QStringList({"REVISAO DA BOMBA|UN|1.0000|60.0000|60.00|0", "PECAS|UN|2.0000|20.0000|40.00|0"}));
    // The sum of the lines leaves the discount out: 60 + 40 = 100, against a receipt amount of 90.
    EXPECT_EQ(repo.totalItens(10), reais("100"));
    // Leaving the discount, and saving with it empty.
    EXPECT_EQ(repo.gravarCabecalho(10, cabecalho("10")).valor, reais("90"));
    // The default header has a zero discount, and that alone moves the amount from 90 back to 100.
    CabecalhoRecibo nf = cabecalho();
    nf.nfservico = QStringLiteral("4512");
    EXPECT_EQ(repo.gravarCabecalho(10, nf).valor, reais("100")) << "the NF does not change the amount";
    EXPECT_EQ(linhaRecibo(10), "2|4512|2026-03-05|0.0000|100.0000|PAGO NO BALCÃO");
}

TEST_F(RecibosTest, TotalDaLinhaArredondadoADuasCasas) {
    // The product is rounded to cents with halves going up: 0,5 x 10,01 = 5,005 gives 5,01, where
    // rounding to the even cent would give 5,00. Likewise 3 x 0,3333 = 0,9999 gives 1,00 and 1,5 x
    // 2,225 = 3,3375 gives 3,34.
    struct Caso {
        const char* qt;
        const char* punit;
        const char* total;
    } casos[] = {{"3", "0,3333", "1,00"}, {"0,5", "10,01", "5,01"}, {"0", "99", "0"}, {"1,5", "2,225", "3,34"}};
    for (const Caso& c : casos)
        EXPECT_EQ(ReciboRepositorio::totalDaLinha(reais(c.qt), reais(c.punit)), reais(c.total)) << c.qt << " x " << c.punit;
}

TEST_F(RecibosTest, ReciboCanceladoNaoEGravado) {
    const GravacaoRecibo r =
        repo.inserirItem(11, {QStringLiteral("SERVICO"), QStringLiteral("UN"), reais("1"), reais("5")}, cabecalho());
    EXPECT_FALSE(r.gravado);
    EXPECT_EQ(r.recusa, "O recibo 11 está cancelado e não pode ser alterado; nada foi gravado.");
    EXPECT_TRUE(itensDoRecibo(11).isEmpty()) << "the line is not written either";
    EXPECT_FALSE(repo.gravarCabecalho(11, cabecalho()).gravado);
    EXPECT_EQ(linhaRecibo(11), "1|0|2026-03-02|0.0000|0.0000|-");
    // A number with no receipt is refused through the same result, without an exception.
    EXPECT_FALSE(repo.gravarCabecalho(99, cabecalho()).gravado);
}

TEST_F(RecibosTest, CanceladoPorOutraEstacaoDepoisDeCarregado) {
    // The copy read here still says the receipt is open. The save below must go by the row as it
    // is at that moment, because another station cancels it in between.
    const std::optional<Recibo> lido = repo.ler(10);
    ASSERT_TRUE(lido && !lido->cancelado);
    Estacao outra(banco->dados(), QStringLiteral("recibo_outra"));
    QSqlQuery q(outra.db());
    ASSERT_TRUE(q.exec("UPDATE recibo SET cancelado = 'S' WHERE codrecibo = 10"));
    EXPECT_FALSE(repo.gravarCabecalho(10, cabecalho("1")).gravado);
    EXPECT_EQ(linhaRecibo(10), "1|0|2026-03-02|0.0000|0.0000|-");
}

TEST_F(RecibosTest, TextoQueAColunaNaoGuardaNadaGrava) {
    // 201 characters are more than the description column takes. This failure arrives as an
    // exception, not as a refusal in GravacaoRecibo.
    ItemRecibo i{QString(201, QLatin1Char('A')), QStringLiteral("UN"), reais("1"), reais("5")};
    EXPECT_THROW(repo.inserirItem(10, i, cabecalho()), std::exception);
    EXPECT_TRUE(itensDoRecibo(10).isEmpty());
    // The header goes with the line: had it been saved apart, customer 2 and 5 March would be seen
    // here.
    EXPECT_EQ(linhaRecibo(10), "1|0|2026-03-02|0.0000|0.0000|-");
}

// ---- The desk's receipt of one instalment ----

class ReciboParcelaTest : public RecibosTest {
protected:
    void SetUp() override {
        RecibosTest::SetUp();
        executarSql("INSERT INTO cadmoeda (codmoeda, moeda, tipo) VALUES (3, 'BOLETO', 'DS')");
        // Instalment 500 has a list of orders and no receipt yet (link 0). Instalment 501 has no
        // list, and its link points to receipt 999, which is not in the table.
        executarSql("INSERT INTO contasreceber (codrec, numped, PedidosCR, codcli, acertado, vlliq, moeda, parcela,"
                    " CodReciboParcela) VALUES (500, 77, '77,78', 1, 'Z', 1234.5, 3, '2/3', 0),"
                    " (501, 79, NULL, 2, 'Z', 80, 3, '1/1', 999)");
    }
};

TEST_F(ReciboParcelaTest, CriaUmReciboELigaAParcela) {
    const std::optional<int> cod = repo.reciboDaParcela(500, QDate(2026, 3, 9), 4, QStringLiteral("ANA"));
    ASSERT_TRUE(cod);
    // The new number must come after the highest seeded receipt, 11.
    EXPECT_GT(*cod, 11);
    // CONCAT_WS skips NULL arguments, so COALESCE is needed to make the NULL discount visible. The
    // receipt takes the instalment's vlliq as its amount and keeps numped at 0, although the
    // instalment belongs to order 77.
    EXPECT_EQ(valorUnico("SELECT CONCAT_WS('|', codcliente, CAST(valor AS CHAR), COALESCE(desconto, 'vazio'), dtrecibo,"
                         " codusuario, usuario, cancelado, numped) FROM recibo WHERE codrecibo = ?",
                         {*cod})
                  .toString(),
              "1|1234.5000|vazio|2026-03-09|4|ANA|N|0");
    EXPECT_EQ(valorUnico("SELECT CodReciboParcela FROM contasreceber WHERE codrec = 500").toInt(), *cod);
    // Again: the same receipt.
    EXPECT_EQ(repo.reciboDaParcela(500, QDate(2026, 3, 10), 5, QStringLiteral("BRUNO")), cod);
    // Two seeded receipts plus one. The second call, with another date and user, added no row and
    // left the first date in place, as dadosParcela shows below.
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM recibo").toInt(), 3);

    const std::optional<ReciboParcela> d = repo.dadosParcela(500);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->codrecibo, *cod);
    EXPECT_EQ(d->dtrecibo, QDate(2026, 3, 9));
    EXPECT_EQ(d->vlliq, reais("1234,50"));
    EXPECT_EQ(d->parcela, "2/3");
    EXPECT_EQ(d->pedidos, "77,78");
    EXPECT_EQ(d->moeda, "BOLETO");
    EXPECT_EQ(d->documento, "12.345.678/0001-95");
}

TEST_F(ReciboParcelaTest, LigacaoAUmReciboQueNaoExisteCriaOutro) {
    // A link counts only if its receipt exists: 999 is replaced by a new number, and the
    // instalment is updated to it.
    const std::optional<int> cod = repo.reciboDaParcela(501, QDate(2026, 3, 9), 4, QStringLiteral("ANA"));
    ASSERT_TRUE(cod);
    EXPECT_NE(*cod, 999);
    EXPECT_EQ(valorUnico("SELECT CodReciboParcela FROM contasreceber WHERE codrec = 501").toInt(), *cod);
    const std::optional<ReciboParcela> d = repo.dadosParcela(501);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->pedidos, "79") << "without a list, the order's number";
    EXPECT_EQ(d->documento, "123.456.789-09") << "a customer without an 18-character CNPJ shows the CPF";
    // An instalment that does not exist gives an empty result from both methods.
    EXPECT_FALSE(repo.reciboDaParcela(502, QDate(2026, 3, 9), 4, QStringLiteral("ANA")));
    EXPECT_FALSE(repo.dadosParcela(502));
}

TEST_F(ReciboParcelaTest, DuasEstacoesAoMesmoTempoFazemUmRecibo) {
    for (int rodada = 0; rodada < 5; ++rodada) {
        // Clearing the link makes each round start without a receipt. The receipts of earlier
        // rounds stay in the table, hence the 2 + 5 at the end.
        executarSql("UPDATE contasreceber SET CodReciboParcela = 0 WHERE codrec = 500");
        std::optional<int> aqui, ali;
        aoMesmoTempo(
            banco->dados(), [&] { aqui = repo.reciboDaParcela(500, QDate(2026, 3, 9), 4, QStringLiteral("ANA")); },
            [&](const QSqlDatabase& db) {
                // This side works on the connection it is handed, not on the fixture's, so the two
                // calls meet only in the database.
                ali = ReciboRepositorio(db).reciboDaParcela(500, QDate(2026, 3, 9), 5, QStringLiteral("BRUNO"));
            });
        ASSERT_TRUE(aqui && ali);
        EXPECT_EQ(*aqui, *ali) << "round " << rodada;
    }
    // One new receipt per round. A count above 7 would mean that both stations had inserted one,
    // even if they returned the same number.
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM recibo").toInt(), 2 + 5);
}

// ---- The customer search ----

TEST_F(RecibosTest, ProcuraDeClientesPorFiltro) {
    struct Caso {
        const char* nome;
        FiltroCliente filtro;
        QString texto;
        QStringList codigos;
    };
    // The codes are compared in order, so these cases also fix the sorting. Typed % and _ match
    // only themselves. CPF and CNPJ match with or without punctuation: 5678000 is found inside
    // 12.345.678/0001-95 although the mask splits it.
    const QList<Caso> casos = {
        {"nome, ordem por nome", FiltroCliente::Cliente, "", {"3", "2", "4", "1"}},
        {"parte do nome", FiltroCliente::Cliente, "POSTO", {"3", "1"}},
        {"fantasia, ordem por fantasia", FiltroCliente::Fantasia, "", {"1", "3", "2", "4"}},
        {"porcentagem digitada é texto", FiltroCliente::Fantasia, "100%", {"3"}},
        {"sublinhado digitado é texto", FiltroCliente::Fantasia, "O_J", {}},
        {"sublinhado de verdade", FiltroCliente::Fantasia, "SANTOS_", {"4"}},
        {"CPF pelos dígitos", FiltroCliente::Cpf, "45678", {"2"}},
        {"CPF com a pontuação digitada", FiltroCliente::Cpf, "654.321-0", {"4"}},
        {"CPF não acha pela cidade", FiltroCliente::Cpf, "SANTOS", {}},
        {"CPF vazio lista todos", FiltroCliente::Cpf, "", {"3", "2", "4", "1"}},
        {"CNPJ pelos dígitos", FiltroCliente::Cnpj, "5678000", {"1"}},
        {"CNPJ mascarado", FiltroCliente::Cnpj, "98.765", {"3"}},
        {"CNPJ de ninguém", FiltroCliente::Cnpj, "111", {}},
    };
    for (const Caso& c : casos) {
        Consulta q = repo.procurarClientes(c.texto, c.filtro);
        QStringList codigos;
        while (q.proximo()) codigos << q.valor(0).toString();
        EXPECT_EQ(codigos, c.codigos) << c.nome;
    }
}

} // namespace
