/*
 * Checks how a receivable gets its boleto number and its boleto columns. The bank row holds the
 * next number to give out; an emission takes it, moves the counter on and writes number, texts and
 * charges to the receivable. The tests follow that path through occupied numbers, a repeated try,
 * refusals and two connections emitting at once. Results are read back from the database as well
 * as from the returned structure, since both must agree.
 */
#include "boleto/EmissaoBoleto.h"
#include "core/BancoDados.h"
#include "financeiro/ExecucaoSql.h"
#include "tests/support/BancoDeTeste.h"

#include <gtest/gtest.h>
#include <vector>

using namespace telvara;
using namespace telvara::boleto;
using namespace telvara::teste;

namespace {

class EmissaoTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        executarSql("INSERT INTO cadbanco (codbanco, banco, numbanco, numbancoCob, Especie, Carteira, NossoNumAtual,"
                    " TaxaJuros, Multa, mensagem01, mensagem02, mensagem03, mensagem04) VALUES"
                    " (3, 'BANCO DO BRASIL', '001', '1', 'DS', '17', '1500', 2, 25, ' ATENÇÃO ', 'X', '', 'Após o vencimento')");
    }
    // With no second argument the number is stored as NULL, which is a receivable that was never
    // emitted.
    static void receber(int codrec, const QVariant& nosso = {}) {
        executarSql(QStringLiteral("INSERT INTO contasreceber (codrec, numped, parcela, vlliq, NossoNumero)"
                                   " VALUES (?, 10, '1/1', 100, ?)"),
                    {codrec, nosso});
    }
    // Read as text, so the comparison also covers the form in which the counter is stored.
    static QString atual() { return valorUnico("SELECT NossoNumAtual FROM cadbanco WHERE codbanco = 3").toString(); }
};

} // namespace

TEST_F(EmissaoTest, AlocacaoDoNumeroTabela) {
    struct Caso { const char* nome; const char* atual; std::vector<const char*> emUso; qint64 recebe; const char* depois; };
    // The counter's number is used when it is free, even with higher ones taken: 1500 is given
    // although 1600 exists. When it is occupied, the next one comes after the highest in use, not
    // from the first gap: with 1500 and 1507 taken the result is 1508, not 1501. The counter then
    // holds the number given plus one.
    const std::vector<Caso> casos = {
        {"livre", "1500", {}, 1500, "1501"},
        {"ocupado com outro acima", "1500", {"1500", "1507"}, 1508, "1509"},
        {"ocupado so ele", "1500", {"1500"}, 1501, "1502"},
        {"zeros a esquerda", "0999", {"999", "1000"}, 1001, "1002"},
        {"acima sem o proprio", "1500", {"1600"}, 1500, "1501"},
        {"texto com mascara", "15-00", {}, 1500, "1501"},
        {"sem numero", "", {"1", "0"}, 2, "3"}, // "" is 0, and 0 is in use
    };
    int codrec = 100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Numbers left by the case before would count as in use and change this case's result.
        executarSql("DELETE FROM contasreceber");
        executarSql("UPDATE cadbanco SET NossoNumAtual = ? WHERE codbanco = 3", {QString::fromLatin1(c.atual)});
        for (const char* n : c.emUso) receber(++codrec, QString::fromLatin1(n));
        // The allocation reads the counter and then moves it, so it is called inside a
        // transaction.
        const qint64 n = financeiro::emTransacao(BancoDados::conexao(), [] { return alocarNossoNumero(3, BancoDados::conexao()); });
        EXPECT_EQ(n, c.recebe);
        EXPECT_EQ(atual(), QString::fromLatin1(c.depois));
    }
}

TEST_F(EmissaoTest, EmissaoGravaAsColunasDoBoleto) {
    receber(1);
    const ResultadoEmissao r = emitirBoleto(1, QStringLiteral(" pagar na loja "), QDateTime());
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(r.nossoNumero, 1500);
    EXPECT_TRUE(r.numeroNovo);
    // CONCAT_WS skips NULL but keeps empty strings. The empty mensagem03 therefore shows as two
    // bars together, while a NULL date would vanish without COALESCE. The messages lose accents
    // and outer blanks, and the caller's text is appended to the fourth.
    EXPECT_EQ(valorUnico("SELECT CONCAT_WS('|', localPgto, numbanco, especie, aceite, carteira, NossoNumero,"
                         " ValorAbatimento, txjuros, Multa, mensagem01, mensagem02, mensagem03, mensagem04,"
                         " COALESCE(dtprocessamento, '-')) FROM contasreceber WHERE codrec = 1")
                  .toString(),
              QStringLiteral("PAGAVEL EM QUALQUER BANCO|1|DS|S|17|1500|0.0000|2.0000|25.0000|ATENCAO|X||"
                             "Apos o vencimento pagar na loja|-"));
    EXPECT_EQ(atual(), QStringLiteral("1501"));
}

TEST_F(EmissaoTest, NovaTentativaReusaONumeroJaGravado) {
    receber(1);
    ASSERT_TRUE(emitirBoleto(1, {}, QDateTime()).erro.isEmpty());
    // The registration timed out: no processing date. The next try keeps 1500.
    const ResultadoEmissao again = emitirBoleto(1, {}, QDateTime());
    ASSERT_TRUE(again.erro.isEmpty());
    EXPECT_EQ(again.nossoNumero, 1500);
    EXPECT_FALSE(again.numeroNovo);
    EXPECT_EQ(atual(), QStringLiteral("1501"));
    // By e-mail the processing date is set at once; then a new generation is refused.
    ASSERT_TRUE(emitirBoleto(1, {}, QDateTime(QDate(2026, 2, 9), QTime(8, 0))).erro.isEmpty());
    EXPECT_EQ(valorUnico("SELECT dtprocessamento FROM contasreceber WHERE codrec = 1").toDate(), QDate(2026, 2, 9));
    // The processing date is what blocks a new emission, not the number: the second try above had
    // a number and was accepted.
    EXPECT_EQ(emitirBoleto(1, {}, QDateTime()).erro, QStringLiteral("O boleto deste lançamento já foi gerado."));
    EXPECT_EQ(emitirBoleto(99, {}, QDateTime()).erro, QStringLiteral("O lançamento 99 não existe mais."));
}

TEST_F(EmissaoTest, DuasEstacoesNuncaRecebemOMesmoNumero) {
    for (int i = 1; i <= 40; ++i) receber(i);
    QList<qint64> aqui, la;
    // Each side emits its own twenty receivables over its own connection, so the two compete for
    // the counter and not for the same rows.
    aoMesmoTempo(
        banco->dados(),
        [&] {
            for (int i = 1; i <= 20; ++i) aqui << emitirBoleto(i, {}, QDateTime()).nossoNumero;
        },
        [&](const QSqlDatabase& db) {
            for (int i = 21; i <= 40; ++i)
                la << financeiro::repetirSeImpasse([&] { return emitirBoleto(i, {}, QDateTime(), db); }).nossoNumero;
        });
    QSet<qint64> todos;
    for (qint64 n : aqui + la) todos.insert(n);
    // A set drops repeats, so 40 entries mean that no number was given twice.
    EXPECT_EQ(todos.size(), 40);
    EXPECT_EQ(valorUnico("SELECT COUNT(DISTINCT NossoNumero) FROM contasreceber").toInt(), 40);
    // Forty emissions from 1500 use 1500 to 1539, with no gap, and leave 1540 as the next.
    EXPECT_EQ(atual(), QStringLiteral("1540"));
}

TEST_F(EmissaoTest, SemContaDeCobranca) {
    receber(1);
    executarSql("UPDATE cadbanco SET numbancoCob = '0'");
    EXPECT_EQ(emitirBoleto(1, {}, QDateTime()).erro, QStringLiteral("Banco Emissão DUPLICATA não informado no sistema"));
    // The refusal must leave the receivable untouched, without a number taken for it.
    EXPECT_TRUE(valorUnico("SELECT NossoNumero FROM contasreceber WHERE codrec = 1").isNull());
}
