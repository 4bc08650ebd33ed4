/*
 * Runs FaturamentoParcelamento::processar without any screen, turning the payment plan in
 * cadformapag into rows of contasreceber and marking the order as invoiced. A test writes an order
 * and its plan rows, builds the request with pedido(), and compares recebiveis() and
 * estadoPedido() with the expected text. Refusals come back as a result with ok false and a
 * message, whereas a database failure is thrown; in both cases the tables must be as they were
 * before. The second fixture covers orders already invoiced, whose receivables are replaced by a
 * new plan.
 */
#include "BalcaoDeTeste.h"

#include "core/BancoDados.h"
#include "financeiro/ExecucaoSql.h"
#include "receivables/FaturamentoParcelamento.h"
#include "tests/support/Estacoes.h"

#include <gtest/gtest.h>
#include <atomic>
#include <thread>

using namespace telvara;
using namespace telvara::receber;
using namespace telvara::teste;

namespace {

class FaturamentoParcelamentoTest : public BalcaoTeste {
protected:
    // Each plan row gets parcela 1, so the "1/3" found later in contasreceber cannot come from
    // that column. The value uses a decimal point because it goes to the database as it is.
    static void plano(qint64 numped, const QDate& venc, const char* valor, int codmoeda = 3, int codcor = 0) {
        executarSql("INSERT INTO cadformapag (numped, parcela, dtvencimento, valor, tipo, codmoeda, codbanco, codcor,"
                    " NumCheque, NossoNumero) VALUES (?, 1, ?, ?, 2, ?, 1, ?, '0', '0')",
                    {numped, venc, QString::fromLatin1(valor), codmoeda, codcor});
    }
    // The value is given in the screen's format, with a decimal comma, and must be valid, since
    // the parsed result is dereferenced without a check. The invoicing date is the desk's fixed
    // day, 2026-01-31.
    static PedidoParcelamento pedido(qint64 numped, const char* valor) {
        PedidoParcelamento p;
        p.pedido = numped;
        p.valor = *Dinheiro::deTexto(QString::fromLatin1(valor));
        p.cliente = QStringLiteral("POSTO ALFA");
        p.codigoCliente = 1;
        p.tipoOperacao = QStringLiteral("BOLETO");
        p.faturamento = kHojeBalcao;
        return p;
    }
    // parcela|vlliq|acertado|tipo|numped|PedidosCR|CodChamado|vlcomissao, by codrec.
    static QStringList recebiveis() {
        Consulta q(QStringLiteral("SELECT parcela, vlliq, acertado, tipo, numped, PedidosCR, CodChamado, vlcomissao"
                                  " FROM contasreceber ORDER BY codrec"));
        q.exigir();
        QStringList r;
        while (q.proximo())
            r << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                     .arg(q.valor(0).toString(), Dinheiro::deBanco(q.valor(1)).formatar(), q.valor(2).toString(),
                          q.valor(3).toString(), q.valor(4).toString(), q.valor(5).toString(), q.valor(6).toString(),
                          Dinheiro::deBanco(q.valor(7)).formatar());
        return r;
    }
    // Gives invoicing date and billing kind as "date|kind". A null kind reads "<null>" and an
    // empty one reads as nothing, so the two can be told apart; "-" means not invoiced and "?"
    // means that the order does not exist.
    static QString estadoPedido(qint64 numped) {
        Consulta q(QStringLiteral("SELECT dtfatura, numchassi FROM pedido WHERE numped = ?"));
        q.bind(numped).exigir();
        if (!q.proximo()) return QStringLiteral("?");
        return (q.valor(0).isNull() ? QStringLiteral("-") : q.valor(0).toDate().toString(Qt::ISODate)) +
               QLatin1Char('|') + (q.valor(1).isNull() ? QStringLiteral("<null>") : q.valor(1).toString());
    }
};

TEST_F(FaturamentoParcelamentoTest, TresParcelasEmOrdemDeVencimento) {
    inserir(PedidoTeste{.numped = 1532, .valor = "90.00", .chamado = "4711", .comissao = "10.00"});
    // The March row is written before the February one on purpose: numbering and insertion must
    // follow the due date, not the order of the plan rows.
    plano(1532, QDate(2026, 3, 10), "30.00");
    plano(1532, QDate(2026, 2, 10), "30.00");
    plano(1532, QDate(2026, 4, 10), "30.00");
    PedidoParcelamento p = pedido(1532, "90,00");
    p.chamado = QStringLiteral("4711");
    const ResultadoProcessamento r = FaturamentoParcelamento().processar(p);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(r.codigos.size(), 3);
    // The commission of 10,00 split over three equal rows adds up to the cent.
    EXPECT_EQ(recebiveis(), QStringList({"1/3|30,00|Z|F|1532|1532|4711|3,33", "2/3|30,00|Z|F|1532|1532|4711|3,33",
                                         "3/3|30,00|Z|F|1532|1532|4711|3,34"}));
    EXPECT_EQ(valorUnico("SELECT GROUP_CONCAT(DATE_FORMAT(dtvencimento, '%m') ORDER BY codrec) FROM contasreceber")
                  .toString(),
              "02,03,04");
    EXPECT_EQ(estadoPedido(1532), "2026-01-31|BOLETO");
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadformapag WHERE tipo = 2").toInt(), 3) << "the plan stays";
    // The text reads as user 4, ANA, codcaixa 1, codfilial 1, moeda 3, moedaorig 3 and lote 0.
    // CONCAT yields null if one argument is null, so the comparison also proves that each column
    // was filled.
    EXPECT_EQ(valorUnico("SELECT CONCAT(codusur, nomeusur, codcaixa, codfilial, moeda, moedaorig, lote)"
                         " FROM contasreceber ORDER BY codrec LIMIT 1").toString(),
              "4ANA11330");
}

TEST_F(FaturamentoParcelamentoTest, SemChamadoGravaZeroESemTipoGravaVazio) {
    inserir(PedidoTeste{.numped = 20, .valor = "10.00"});
    // A plan row of the wider system's kind: invoiced as shown, then deleted.
    executarSql("INSERT INTO cadformapag (numped, parcela, dtvencimento, valor, tipo, codmoeda) VALUES"
                " (20, 1, '2026-02-01', 10, 1, 1)");
    // No chamado is set on this request, which has to be stored as 0.
    PedidoParcelamento p = pedido(20, "10,00");
    p.tipoOperacao.clear();
    ASSERT_TRUE(FaturamentoParcelamento().processar(p).ok);
    EXPECT_EQ(valorUnico("SELECT CodChamado FROM contasreceber").toString(), "0");
    EXPECT_EQ(estadoPedido(20), "2026-01-31|") << "invoiced with an empty billing kind, not null";
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadformapag").toInt(), 0);
}

TEST_F(FaturamentoParcelamentoTest, RecusasDoSaldo) {
    struct Caso {
        const char* nome;
        QList<const char*> parcelas;
        bool alterando;
        // Expected message; an empty one means that the case is accepted.
        QString recusa;
    };
    // The sale is 100,00, so the refused sums are 0,00, 99,99 and 100,01. One cent is enough
    // either way, which rules out any tolerance in the comparison.
    const QList<Caso> casos = {
        {"nenhuma parcela", {}, false, "Por favor, lançe alguma parcela"},
        {"um centavo a menos", {"50.00", "49.99"}, false, "Ainda há saldo a parcelar"},
        {"um centavo a mais", {"50.00", "50.01"}, false, "O valor das parcelas superam o valor da venda"},
        {"exato", {"50.00", "50.00"}, false, ""},
    };
    for (const Caso& c : casos) {
        // Each case inserts order 30 again and counts the whole of contasreceber, so what the case
        // before it left has to go first.
        executarSql("DELETE FROM pedido");
        executarSql("DELETE FROM cadformapag");
        executarSql("DELETE FROM contasreceber");
        inserir(PedidoTeste{.numped = 30, .valor = "100.00"});
        for (const char* v : c.parcelas) plano(30, QDate(2026, 2, 1), v);
        PedidoParcelamento p = pedido(30, "100,00");
        p.alterandoParcelamento = c.alterando;
        const ResultadoProcessamento r = FaturamentoParcelamento().processar(p);
        EXPECT_EQ(r.ok, c.recusa.isEmpty()) << c.nome;
        EXPECT_EQ(r.mensagem, c.recusa) << c.nome;
        const int esperado = c.recusa.isEmpty() ? c.parcelas.size() : 0;
        EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM contasreceber").toInt(), esperado) << c.nome;
        // A refusal must leave the order pending too, not just write no receivables.
        EXPECT_EQ(estadoPedido(30), c.recusa.isEmpty() ? "2026-01-31|BOLETO" : "-|<null>") << c.nome;
    }
}

TEST_F(FaturamentoParcelamentoTest, OSaldoConfereAsParcelasDeTodosOsPedidosGravados) {
    // Two orders invoiced together: the plan rows of both are written, so both count.
    inserir(PedidoTeste{.numped = 97, .valor = "60.00", .comissao = "6.00"});
    inserir(PedidoTeste{.numped = 98, .valor = "40.00", .comissao = "4.00"});
    plano(97, QDate(2026, 2, 1), "60.00");
    plano(98, QDate(2026, 3, 1), "50.00");
    PedidoParcelamento p = pedido(97, "100,00");
    // The order of this list matters: it is stored in PedidosCR as "98,97", while numped takes the
    // main order, 97, in both rows.
    p.pedidos = {98, 97};
    // The plan adds up to 60,00 + 50,00 = 110,00 against 100,00. Counting only the rows of order
    // 97 would give 60,00 and the other message, that there is still a balance to split.
    const ResultadoProcessamento acima = FaturamentoParcelamento().processar(p);
    EXPECT_FALSE(acima.ok);
    EXPECT_EQ(acima.mensagem, "O valor das parcelas superam o valor da venda");
    executarSql("UPDATE cadformapag SET valor = 40 WHERE numped = 98");
    // The same request is accepted once the rows add up to 100,00, so the refusal before it left
    // nothing behind.
    ASSERT_TRUE(FaturamentoParcelamento().processar(p).ok);
    EXPECT_EQ(recebiveis(), QStringList({"1/2|60,00|Z|F|97|98,97|0|6,00", "2/2|40,00|Z|F|97|98,97|0|4,00"}));
    // NumPedOrig keeps the order each plan row came from, which numped no longer tells.
    EXPECT_EQ(valorUnico("SELECT GROUP_CONCAT(NumPedOrig ORDER BY codrec) FROM contasreceber").toString(), "97,98");
    EXPECT_EQ(estadoPedido(97), "2026-01-31|BOLETO");
    EXPECT_EQ(estadoPedido(98), "2026-01-31|BOLETO");
}

TEST_F(FaturamentoParcelamentoTest, FalhaNoMeioNaoDeixaNadaESegundaVezRecusa) {
    inserir(PedidoTeste{.numped = 40, .valor = "90.00"});
    for (int m = 2; m <= 4; ++m) plano(40, QDate(2026, m, 5), "30.00");
    // The hook receives the zero-based index of the row about to be written. With three
    // instalments, index 2 is the last, so the failure arrives when the work is nearly complete
    // and there is something to roll back.
    FaturamentoParcelamento::antesDeGravar = [](int i) {
        if (i == 2) throw ErroBanco(QStringLiteral("falha simulada"), 0);
    };
    // The exception has to reach the caller; it is not turned into a result with ok false.
    EXPECT_THROW(FaturamentoParcelamento().processar(pedido(40, "90,00")), ErroBanco);
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM contasreceber").toInt(), 0);
    EXPECT_EQ(estadoPedido(40), "-|<null>") << "still pending";
    // The hook is static, so it is cleared before the retry, which would otherwise fail at the
    // same row.
    FaturamentoParcelamento::antesDeGravar = nullptr;
    ASSERT_TRUE(FaturamentoParcelamento().processar(pedido(40, "90,00")).ok);
    // The plan rows are still there after the success, so this refusal can only come from the
    // order being invoiced already.
    const ResultadoProcessamento de_novo = FaturamentoParcelamento().processar(pedido(40, "90,00"));
    EXPECT_FALSE(de_novo.ok);
    EXPECT_EQ(de_novo.mensagem, "O pedido 40 já foi faturado por outro usuário. Nada foi gravado.");
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM contasreceber").toInt(), 3);
}

TEST_F(FaturamentoParcelamentoTest, DuasEstacoesAoMesmoTempoUmaSoFatura) {
    inserir(PedidoTeste{.numped = 50, .valor = "20.00"});
    plano(50, QDate(2026, 2, 5), "10.00");
    plano(50, QDate(2026, 3, 5), "10.00");
    // Taken on this thread so that the other one can open its own connection and never touches the
    // fixture's.
    const DadosConexao dados = banco->dados();
    ResultadoProcessamento daOutra;
    std::thread outra;
    std::atomic<bool> iniciada = false;
    // While this workstation holds its transaction open, the other one
    // invoices the same order on its own connection.
    FaturamentoParcelamento::antesDeGravar = [&](int i) {
        // The hook is shared by both threads. The exchange lets just the first call start the
        // other workstation; a second start would assign to a thread that is still joinable, which
        // ends the program.
        if (i != 0 || iniciada.exchange(true)) return;
        outra = std::thread([&] {
            Estacao segunda(dados, QStringLiteral("segunda_estacao"));
            PedidoParcelamento p = pedido(50, "20,00");
            // The two requests differ in billing kind, so the final state "BOLETO" shows that the
            // second did not overwrite the first.
            p.tipoOperacao.clear();
            daOutra = FaturamentoParcelamento(segunda.db()).processar(p, {5, QStringLiteral("BRUNO"), 1, 1});
        });
    };
    const ResultadoProcessamento daPrimeira = FaturamentoParcelamento().processar(pedido(50, "20,00"));
    // Joined only after the first call has returned: waiting inside the hook would keep the
    // transaction open while the other workstation may be waiting for it. It also has to precede
    // any reading of daOutra, which the thread writes.
    outra.join();
    EXPECT_TRUE(daPrimeira.ok) << daPrimeira.mensagem.toStdString();
    EXPECT_FALSE(daOutra.ok);
    EXPECT_EQ(daOutra.mensagem, "O pedido 50 já foi faturado por outro usuário. Nada foi gravado.");
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM contasreceber").toInt(), 2);
    // One user name over the two rows means that they come from a single workstation, not one from
    // each.
    EXPECT_EQ(valorUnico("SELECT COUNT(DISTINCT nomeusur) FROM contasreceber").toInt(), 1);
    EXPECT_EQ(estadoPedido(50), "2026-01-31|BOLETO");
}

TEST_F(FaturamentoParcelamentoTest, RateioDaComissaoSomaOTodo) {
    struct Caso {
        const char* total;
        QStringList valores;
        QStringList partes;
    };
    // Each part is proportional and rounded to the cent, and the last takes what is left. For 7,00
    // over 100,00 and 50,00 the first is 4,666 rounded to 4,67 and the last 2,33; for 1,00 over
    // seven equal values, six parts of 0,14 make 0,84 and leave 0,16. When all values are zero
    // there is no proportion to use, so the parts stay at zero even with 5,00 to share.
    const QList<Caso> casos = {
        {"10,00", {"30,00", "30,00", "30,00"}, {"3,33", "3,33", "3,34"}},
        {"7,00", {"100,00", "50,00"}, {"4,67", "2,33"}},
        {"0,00", {"10,00", "20,00"}, {"0,00", "0,00"}},
        {"5,00", {"0,00", "0,00"}, {"0,00", "0,00"}},
        {"1,00", {"1,00", "1,00", "1,00", "1,00", "1,00", "1,00", "1,00"},
         {"0,14", "0,14", "0,14", "0,14", "0,14", "0,14", "0,16"}},
    };
    for (const Caso& c : casos) {
        std::vector<Dinheiro> v;
        for (const QString& s : c.valores) v.push_back(*Dinheiro::deTexto(s));
        QStringList partes;
        for (const Dinheiro& d : FaturamentoParcelamento::ratear(*Dinheiro::deTexto(QString::fromLatin1(c.total)), v))
            partes << d.formatar();
        EXPECT_EQ(partes, c.partes) << c.total;
    }
}

// Starts from order 60, invoiced on 2026-01-05 with two open receivables of 100,00 and 50,00. Both
// carry mark 4, the code of the user who processes them, which is a condition for replacing them.
class ReplanejamentoTest : public FaturamentoParcelamentoTest {
protected:
    void SetUp() override {
        FaturamentoParcelamentoTest::SetUp();
        inserir(PedidoTeste{.numped = 60, .numchassi = "BOLETO", .dtfatura = QDate(2026, 1, 5), .valor = "150.00"});
        inserir(ReceberTeste{.codrec = 601, .numped = 60, .pedidosCR = "60", .valor = "100.00", .marcacao = 4,
                             .comissao = "5.00"});
        inserir(ReceberTeste{.codrec = 602, .numped = 60, .pedidosCR = "60", .valor = "50.00", .marcacao = 4,
                             .comissao = "2.50"});
    }
    // These plan rows hang on receivable 601 through codrec, unlike those of plano(), which are
    // tied to the order alone.
    static void planoTitulo(const char* valor, int mes) {
        executarSql("INSERT INTO cadformapag (numped, parcela, dtvencimento, valor, codmoeda, codbanco, codrec, codcli,"
                    " NumCheque, NossoNumero) VALUES (60, 1, ?, ?, 2, 1, 601, 1, '77', '0')",
                    {QDate(2026, mes, 1), QString::fromLatin1(valor)});
    }
    // The faturado flag makes this a replacement. codrec names the receivable that holds the plan,
    // while codigosReceber lists the ones to be removed, so the new instalments must add up to
    // both, 150,00.
    static PedidoParcelamento replanejar() {
        PedidoParcelamento p = pedido(60, "150,00");
        p.faturado = true;
        p.tipoOperacao = QStringLiteral("TODOS");
        p.pedidosCR = QStringLiteral("60");
        p.acertado = QStringLiteral("Z");
        p.codrec = 601;
        p.codigosReceber = {601, 602};
        p.recibos = {11, 12};
        return p;
    }
};

TEST_F(ReplanejamentoTest, TresChequesSubstituemOsDoisLancamentos) {
    planoTitulo("50.00", 2);
    planoTitulo("50.00", 3);
    planoTitulo("50.00", 4);
    const ResultadoProcessamento r = FaturamentoParcelamento().processar(replanejar());
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    // The commissions of the replaced rows, 5,00 and 2,50, are added and split again: 7,50 over
    // three equal instalments gives 2,50 each.
    EXPECT_EQ(recebiveis(), QStringList({"1/3|50,00|Z|F|60|60|0|2,50", "2/3|50,00|Z|F|60|60|0|2,50",
                                         "3/3|50,00|Z|F|60|60|0|2,50"}));
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM contasreceber WHERE codrec IN (601, 602)").toInt(), 0);
    // The receipt numbers of the request are carried to the new rows, so the link to them survives
    // the replacement.
    EXPECT_EQ(valorUnico("SELECT GROUP_CONCAT(DISTINCT Recibo) FROM contasreceber").toString(), "11,12");
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadformapag WHERE codrec = 601").toInt(), 0);
    // The order takes the new date and billing kind in place of 2026-01-05 and BOLETO.
    EXPECT_EQ(estadoPedido(60), "2026-01-31|TODOS");
}

TEST_F(ReplanejamentoTest, RecusasDoReplanejamentoNaoMudamNada) {
    struct Caso {
        const char* nome;
        QList<const char*> parcelas;
        QString antes; // statement run before processing
        QString recusa;
    };
    // The first two cases miss 150,00 with 100,00 and 160,00. The other three have the right total
    // and spoil one receivable each, through its mark, its boleto number or its settled state, and
    // the message must name that receivable.
    const QList<Caso> casos = {
        {"total menor", {"50.00", "50.00"}, {}, "Ainda há saldo a parcelar"},
        {"total maior", {"100.00", "60.00"}, {}, "O valor das parcelas superam o valor dos lançamentos substituídos"},
        {"marcado por outro", {"100.00", "50.00"}, "UPDATE contasreceber SET CodMarcacao = 5 WHERE codrec = 602",
         "O lançamento 602 não pode ser substituído: foi recebido, tem boleto ou não está marcado por você. Nada foi"
         " gravado."},
        {"com boleto", {"100.00", "50.00"}, "UPDATE contasreceber SET NossoNumero = '123' WHERE codrec = 602",
         "O lançamento 602 não pode ser substituído: foi recebido, tem boleto ou não está marcado por você. Nada foi"
         " gravado."},
        {"já recebido", {"100.00", "50.00"}, "UPDATE contasreceber SET acertado = 'S' WHERE codrec = 601",
         "O lançamento 601 não pode ser substituído: foi recebido, tem boleto ou não está marcado por você. Nada foi"
         " gravado."},
    };
    for (const Caso& c : casos) {
        executarSql("DELETE FROM cadformapag");
        // Puts both receivables back to replaceable before the case applies its own change. This
        // is enough because a refusal deletes neither of them.
        executarSql("UPDATE contasreceber SET CodMarcacao = 4, NossoNumero = '0', acertado = 'Z'");
        for (const char* v : c.parcelas) planoTitulo(v, 2);
        if (!c.antes.isEmpty()) executarSql(c.antes);
        const ResultadoProcessamento r = FaturamentoParcelamento().processar(replanejar());
        EXPECT_FALSE(r.ok) << c.nome;
        EXPECT_EQ(r.mensagem, c.recusa) << c.nome;
        EXPECT_EQ(valorUnico("SELECT GROUP_CONCAT(codrec ORDER BY codrec) FROM contasreceber").toString(), "601,602")
            << c.nome;
        // The plan must survive the refusal as well, so that the user can correct it and try
        // again.
        EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadformapag").toInt(), c.parcelas.size()) << c.nome;
        EXPECT_EQ(estadoPedido(60), "2026-01-05|BOLETO") << c.nome;
    }
}

} // namespace
