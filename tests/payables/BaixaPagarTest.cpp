/*
 * Checks how payables are settled, from the arithmetic of the split to the rows left in the
 * database. The usual path is to create payables, add instalments that are stored in
 * financeiroaux, read their keys back into a request and save it, which settles the payables,
 * writes the journal and may create a payable for the balance. Third-party cheques and own cheques
 * add their own fixtures on top of the cash one. Much of the checking is about refusals: after
 * one, the tables must look as they did before the save. Several tests act as a second workstation
 * between the steps to prove that a save rechecks what it was shown.
 */
#include "payables/BaixaPagar.h"

#include "tests/payables/DadosBaixa.h"
#include "tests/support/Estacoes.h"

#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::pagar;
using namespace telvara::teste;

namespace {

// Takes amounts with a decimal comma, such as 6,67. The parse result is dereferenced unchecked, so
// the text must be a valid amount.
Dinheiro R(const char* t) { return *Dinheiro::deTexto(QString::fromLatin1(t)); }

// Works on the plan alone, without a database. The balance is the sum of the titles minus the
// original amount paid, and it comes off the titles from the first one on; interest and discount
// are then shared by the value each title still settles.
TEST(PlanoBaixa, SaldoTiradoDoPrimeiroEJurosRateadosAoCentavo) {
    struct Caso {
        const char* nome;
        QList<std::pair<qint64, Dinheiro>> titulos;
        const char *original, *juros, *desconto;
        const char* saldo;
        QList<QList<const char*>> itens; // valor, juros, desconto, pago
    };
    // Two cases show the rules best. With 30 and 50 owed and 20 paid, the balance of 60 empties
    // the first title and takes 30 from the second, which settles 20 and carries the whole
    // discount. With three titles of 0,01 and one cent of interest, the cent lands on the middle
    // one, as it does when running totals are rounded: 0,33 gives 0, 0,67 gives 1, and the third
    // adds nothing.
    const Caso casos[] = {
        {"parcial", {{1, R("100")}}, "60", "0", "0", "40", {{"60", "0", "0", "60"}}},
        {"juros", {{1, R("100")}}, "100", "10", "0", "0", {{"100", "10", "0", "110"}}},
        {"desconto nao vira divida", {{1, R("100")}}, "100", "0", "5", "0", {{"100", "0", "5", "95"}}},
        {"dois titulos", {{1, R("100")}, {2, R("50")}}, "120", "0", "0", "30",
         {{"70", "0", "0", "70"}, {"50", "0", "0", "50"}}},
        {"juros divididos", {{1, R("100")}, {2, R("50")}}, "150", "10", "0", "0",
         {{"100", "6,67", "0", "106,67"}, {"50", "3,33", "0", "53,33"}}},
        {"saldo maior que o primeiro", {{1, R("30")}, {2, R("50")}}, "20", "0", "0,01", "60",
         {{"0", "0", "0", "0"}, {"20", "0", "0,01", "19,99"}}},
        {"tres com centavos", {{1, R("0,01")}, {2, R("0,01")}, {3, R("0,01")}}, "0,03", "0,01", "0", "0",
         {{"0,01", "0", "0", "0,01"}, {"0,01", "0,01", "0", "0,02"}, {"0,01", "0", "0", "0,01"}}},
    };
    for (const Caso& c : casos) {
        const auto p = planejarBaixa(c.titulos, R(c.original), R(c.juros), R(c.desconto));
        ASSERT_TRUE(p) << c.nome;
        EXPECT_EQ(p->saldo, R(c.saldo)) << c.nome;
        ASSERT_EQ(p->itens.size(), c.itens.size()) << c.nome;
        // Starting from the balance lets the loop add up the settled values, so the sum can be
        // compared with what was owed at first. Interest and discount stay out of it, as they
        // change what is paid and not what is owed.
        Dinheiro soma = p->saldo;
        for (int i = 0; i < c.itens.size(); ++i) {
            EXPECT_EQ(p->itens[i].valor, R(c.itens[i][0])) << c.nome << " " << i;
            EXPECT_EQ(p->itens[i].juros, R(c.itens[i][1])) << c.nome << " " << i;
            EXPECT_EQ(p->itens[i].desconto, R(c.itens[i][2])) << c.nome << " " << i;
            EXPECT_EQ(p->itens[i].pago, R(c.itens[i][3])) << c.nome << " " << i;
            soma += p->itens[i].valor;
        }
        Dinheiro antes;
        for (const auto& t : c.titulos) antes += t.second;
        EXPECT_EQ(soma, antes) << c.nome << ": the values settled plus the balance are the values before";
    }
    // One cent above the debt gives no plan at all instead of a negative balance.
    EXPECT_FALSE(planejarBaixa({{1, R("100")}}, R("100,01"), {}, {})) << "more than owed";
}

class BaixaPagarTest : public DadosBaixa {
protected:
    // Date and account are fixed, so tests can expect 2026-12-10 and account 3 without passing
    // them. Interest and discount default to zero; the original amount is what counts against the
    // debt.
    NovaParcela parcela(int n, const char* original, const char* juros = "0", const char* desconto = "0") {
        NovaParcela p;
        p.parcela = n;
        p.original = R(original);
        p.juros = R(juros);
        p.desconto = R(desconto);
        p.pagamento = QDate(2026, 12, 10);
        p.conta = 3;
        return p;
    }
    // Builds the request from the instalments stored at the moment of the call, so it must come
    // after the inserts. What is added later is missing from it, and the two-workstation test
    // relies on that. Passing gerarSaldo as false stands for an operator who does not agree to a
    // balance payable.
    PedidoBaixa pedido(const ListaNumeros& chaves, bool gerarSaldo = true) {
        PedidoBaixa p;
        p.chaves = chaves;
        for (const ParcelaPagar& x : BaixaPagar().parcelas(chaves)) p.parcelas << x.codmov;
        p.pagamento = QDate(2026, 12, 10);
        p.conta = 3;
        p.gerarSaldo = gerarSaldo;
        p.operador = Operador::daSessao();
        return p;
    }
    static ListaNumeros lista(std::initializer_list<qint64> l) {
        ListaNumeros r;
        for (const qint64 n : l) r.acrescentar(n);
        return r;
    }
    static Operador op() { return Operador::daSessao(); }
};

// Follows one partial payment through every table it touches: 100,10 owed and 60,05 paid leave
// 40,05. The original payable is cut down to 60,05 and closed, and a new one carries the rest.
TEST_F(BaixaPagarTest, ParcialEmDinheiroGeraSaldoExatoEDiario) {
    const qint64 a = titulo({.valor = "100.10", .vencimento = QDate(2026, 11, 30)});
    BaixaPagar b;
    ASSERT_FALSE(b.inserirDinheiro(lista({a}), parcela(1, "60,05"), op()).recusado());
    const ResultadoBaixa r = b.salvar(pedido(lista({a})));
    ASSERT_TRUE(r.ok()) << r.recusa.texto.toStdString();
    EXPECT_EQ(r.saldo, R("40,05"));
    Consulta q = executarSql("SELECT valor, vlpago, quitado, dtpagamento, codbanco, codusurbaixa, vljuros, vldesconto"
                             " FROM contaspagar WHERE coddebito = ?", {a});
    ASSERT_TRUE(q.proximo());
    EXPECT_EQ(Dinheiro::deBanco(q.valor(0)), R("60,05"));
    EXPECT_EQ(Dinheiro::deBanco(q.valor(1)), R("60,05"));
    EXPECT_EQ(q.valor(2).toString(), "S");
    EXPECT_EQ(q.valor(3).toDate(), QDate(2026, 12, 10));
    EXPECT_EQ(q.valor(4).toInt(), 3);
    EXPECT_EQ(q.valor(5).toInt(), 8);
    // The balance payable: same payee, due date, texts as they were, open.
    Consulta n = executarSql("SELECT codfornec, codfunc, valor, dtvencimento, numnota, historico, quitado, liberado,"
                             " dtpagamento, CodFilial, DocRecebido, Usuario, CodUsuario, Duplicata, dtlancamento"
                             " FROM contaspagar WHERE coddebito = ?", {r.novoTitulo});
    ASSERT_TRUE(n.proximo());
    EXPECT_EQ(n.valor(0).toInt(), 5);
    EXPECT_EQ(n.valor(1).toInt(), 0);
    EXPECT_EQ(Dinheiro::deBanco(n.valor(2)), R("40,05"));
    EXPECT_EQ(n.valor(3).toDate(), QDate(2026, 11, 30));
    EXPECT_EQ(n.valor(4).toString(), "123-A");
    EXPECT_EQ(n.valor(5).toString(), QStringLiteral("CONTA DE ÁGUA"));
    EXPECT_EQ(n.valor(6).toString(), "N");
    EXPECT_EQ(n.valor(7).toString(), "S");
    EXPECT_TRUE(n.valor(8).isNull());
    EXPECT_EQ(n.valor(9).toInt(), 1);
    EXPECT_EQ(n.valor(10).toString(), "S");
    EXPECT_EQ(n.valor(11).toString(), "CAIXA");
    EXPECT_EQ(n.valor(12).toInt(), 8);
    EXPECT_EQ(n.valor(13).toString(), "DUP-9");
    // The entry date of the new payable is the database's current date, not the payment date of
    // 2026-12-10 used for the settlement.
    EXPECT_EQ(n.valor(14).toDate(), valorUnico("SELECT CURDATE()").toDate());
    // One journal line for the instalment.
    Consulta m = executarSql("SELECT NumDoc, codmovfin, VlLiquido, VlBruto, EntSai, Tipo, DtOperacao, CodFornec,"
                             " CodUsur, Usuario, CodFilial, Historico FROM cadmovimento");
    ASSERT_TRUE(m.proximo());
    // There is one instalment, so this query gives its key. The journal line must carry that key
    // in both NumDoc and codmovfin.
    const qint64 codmov = valorUnico("SELECT codmov FROM financeiroaux").toLongLong();
    EXPECT_EQ(m.valor(0).toLongLong(), codmov);
    EXPECT_EQ(m.valor(1).toLongLong(), codmov);
    EXPECT_EQ(Dinheiro::deBanco(m.valor(2)), R("60,05"));
    EXPECT_EQ(Dinheiro::deBanco(m.valor(3)), R("60,05"));
    EXPECT_EQ(m.valor(4).toString(), "S");
    EXPECT_EQ(m.valor(5).toString(), "D");
    EXPECT_EQ(m.valor(6).toDate(), QDate(2026, 12, 10));
    EXPECT_EQ(m.valor(7).toInt(), 5);
    EXPECT_EQ(m.valor(8).toInt(), 8);
    EXPECT_EQ(m.valor(9).toString(), "CAIXA");
    EXPECT_EQ(m.valor(10).toInt(), 1);
    // The journal text has no accent, while the balance payable above keeps its Á.
    EXPECT_EQ(m.valor(11).toString(), "CONTA DE AGUA");
    EXPECT_FALSE(m.proximo());
    // The invariant: what was owed is what was settled plus the balance.
    EXPECT_EQ(dinheiro("SELECT SUM(valor) FROM contaspagar"), R("100,10"));
}

TEST_F(BaixaPagarTest, SaldoComBloqueioLigadoNasceBloqueado) {
    const qint64 a = titulo({.valor = "100"});
    BaixaPagar b;
    ASSERT_FALSE(b.inserirDinheiro(lista({a}), parcela(1, "30"), op()).recusado());
    // The lock is switched on between the insert and the save, so it is the save that has to read
    // it. The balance payable then gets liberado N, where the partial payment test expects S.
    bloqueio(true);
    const ResultadoBaixa r = b.salvar(pedido(lista({a})));
    ASSERT_TRUE(r.ok()) << r.recusa.texto.toStdString();
    EXPECT_EQ(valorUnico("SELECT liberado FROM contaspagar WHERE coddebito = ?", {r.novoTitulo}).toString(), "N");
}

// The payee is an employee: codfornec is 0 and codfunc is 3, and this has to carry through to the
// instalment, the balance payable and the journal. Of the 150 owed, 100 + 20 are paid, so 30
// remains as the balance.
TEST_F(BaixaPagarTest, FuncionarioNoSaldoEJurosDescontoRateados) {
    const qint64 a = titulo({.codfornec = 0, .codfunc = 3, .valor = "100"});
    const qint64 b2 = titulo({.codfornec = 0, .codfunc = 3, .valor = "50"});
    BaixaPagar b;
    ASSERT_FALSE(b.inserirDinheiro(lista({a, b2}), parcela(1, "100", "10", "3"), op()).recusado());
    ASSERT_FALSE(b.inserirDinheiro(lista({a, b2}), parcela(2, "20"), op()).recusado());
    EXPECT_EQ(valorUnico("SELECT codfunc FROM financeiroaux WHERE parcela = 1").toInt(), 3);
    const ResultadoBaixa r = b.salvar(pedido(lista({a, b2})));
    ASSERT_TRUE(r.ok()) << r.recusa.texto.toStdString();
    EXPECT_EQ(r.saldo, R("30"));
    // contar returns the first column of the query, here codfunc itself, so the 3 is the
    // employee's code and not a number of rows.
    EXPECT_EQ(contar("SELECT codfunc FROM contaspagar WHERE coddebito = ? AND codfornec = 0", {r.novoTitulo}), 3);
    // A (first) gives up the balance: 70; B settles its 50. Interest 10 and
    // discount 3 shared 70:50.
    EXPECT_EQ(dinheiro("SELECT valor FROM contaspagar WHERE coddebito = ?", {a}), R("70"));
    // The interest is split over 120 settled: 10 x 70 / 120 gives 5,83 and the other payable gets
    // the remaining 4,17, so the cents still add up to 10. The discount follows the same ratio: 3
    // x 70 / 120 gives 1,75.
    EXPECT_EQ(dinheiro("SELECT vljuros FROM contaspagar WHERE coddebito = ?", {a}), R("5,83"));
    EXPECT_EQ(dinheiro("SELECT vljuros FROM contaspagar WHERE coddebito = ?", {b2}), R("4,17"));
    EXPECT_EQ(dinheiro("SELECT vldesconto FROM contaspagar WHERE coddebito = ?", {a}), R("1,75"));
    EXPECT_EQ(dinheiro("SELECT vldesconto FROM contaspagar WHERE coddebito = ?", {b2}), R("1,25"));
    EXPECT_EQ(dinheiro("SELECT SUM(vlpago) FROM contaspagar WHERE quitado = 'S'"), R("127"))
        << "what was paid: 110 - 3 + 20";
    EXPECT_EQ(dinheiro("SELECT SUM(VlLiquido) FROM cadmovimento WHERE CodFunc = 3"), R("127"));
    // B has no instalment of its own: the screen's date and account.
    EXPECT_EQ(valorUnico("SELECT codbanco FROM contaspagar WHERE coddebito = ?", {b2}).toInt(), 3);
}

// An instalment may not exceed what the earlier ones left open, and its number must be higher than
// those already used.
TEST_F(BaixaPagarTest, RecusasDeInsercao) {
    const qint64 a = titulo({.valor = "100"});
    BaixaPagar b;
    ASSERT_FALSE(b.inserirDinheiro(lista({a}), parcela(1, "30"), op()).recusado());
    struct Caso {
        const char* nome;
        NovaParcela p;
        QString recusa;
    };
    // The order matters, because the cases share one payable. After the first 30, 70 is open:
    // 70,01 is refused, while 70 with 10 of interest passes since interest does not use up the
    // balance. That leaves zero, so even 0,01 is then too much. An empty QString means that no
    // refusal is expected.
    const Caso casos[] = {
        {"maior que o saldo", parcela(2, "70,01"), BaixaPagar::ParcelaMaiorQueSaldo},
        {"numero repetido", parcela(1, "10"), BaixaPagar::ParcelaJaLancada},
        {"numero abaixo", parcela(0, "10"), BaixaPagar::ParcelaJaLancada},
        {"juros nao contam no saldo", parcela(2, "70", "10"), QString()},
        {"saldo zerado", parcela(3, "0,01"), BaixaPagar::ParcelaMaiorQueSaldo},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(b.inserirDinheiro(lista({a}), c.p, op()).texto, c.recusa) << c.nome;
    // The two rows are the 30 from before the loop and the accepted 70; the refused cases left
    // nothing behind.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM financeiroaux"), 2);
}

// A payable that is not released can still receive instalments; the check comes at the save and
// depends on the lock being on.
TEST_F(BaixaPagarTest, BloqueadoOuDeFavorecidosDiferentesNaoSalva) {
    const qint64 a = titulo({.valor = "100", .liberado = "N"});
    const qint64 c = titulo({.codfornec = 6, .valor = "10"});
    BaixaPagar b;
    ASSERT_FALSE(b.inserirDinheiro(lista({a}), parcela(1, "100"), op()).recusado());
    bloqueio(true);
    EXPECT_EQ(b.salvar(pedido(lista({a}))).recusa.texto, MenuBaixaPagar::NaoLiberado);
    // With the lock off, the unreleased payable no longer gives a reason to refuse, so the second
    // save tests the mix of suppliers 5 and 6 on its own.
    bloqueio(false);
    EXPECT_EQ(b.salvar(pedido(lista({a, c}))).recusa.texto, MenuBaixaPagar::FavorecidosMistos);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contaspagar WHERE dtpagamento IS NOT NULL"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cadmovimento"), 0);
}

TEST_F(BaixaPagarTest, ParcelaQueNaoSomaORecusaTudo) {
    const qint64 a = titulo({.valor = "100"});
    BaixaPagar b;
    ASSERT_FALSE(b.inserirDinheiro(lista({a}), parcela(1, "60"), op()).recusado());
    ASSERT_FALSE(b.inserirDinheiro(lista({a}), parcela(2, "40", "1"), op()).recusado());
    // Someone changed what an instalment paid: 40 + 1 no longer equals it.
    executarSql("UPDATE financeiroaux SET vlliq = -40 WHERE parcela = 2");
    // vlliq is stored as a negative amount, so instalment 2 went in as -41 and now says -40. The
    // save adds up original and interest again, finds 41 against 40 and names the instalment in
    // its refusal.
    const ResultadoBaixa r = b.salvar(pedido(lista({a})));
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.recusa.texto.startsWith("A parcela 2 não confere")) << r.recusa.texto.toStdString();
    // A balance payable would also have no payment date, so a count of one proves both that the
    // title is still open and that no second row was written.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contaspagar WHERE dtpagamento IS NULL"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cadmovimento"), 0);
    EXPECT_EQ(dinheiro("SELECT valor FROM contaspagar WHERE coddebito = ?", {a}), R("100"));
}

// The 60 paid leave 40 open, but the request says that no balance may be created. The save has to
// stop there, neither dropping the 40 nor creating a payable that nobody agreed to.
TEST_F(BaixaPagarTest, SemConcordarComOSaldoNadaEGravado) {
    const qint64 a = titulo({.valor = "100"});
    BaixaPagar b;
    ASSERT_FALSE(b.inserirDinheiro(lista({a}), parcela(1, "60"), op()).recusado());
    EXPECT_FALSE(b.salvar(pedido(lista({a}), false)).ok());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contaspagar"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cadmovimento"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contaspagar WHERE dtpagamento IS NOT NULL"), 0);
}

// A database failure arrives as an ErroBanco exception, not as a refusal in the result. Whatever
// the save wrote before the error has to be rolled back, including the cut of the title from 100
// to 60.
TEST_F(BaixaPagarTest, FalhaNoMeioDesfazTudo) {
    const qint64 a = titulo({.valor = "100"});
    BaixaPagar b;
    ASSERT_FALSE(b.inserirDinheiro(lista({a}), parcela(1, "60"), op()).recusado());
    // The journal goes away after the balance payable was written.
    TabelaRetirada fora(QStringLiteral("cadmovimento"));
    EXPECT_THROW(b.salvar(pedido(lista({a}))), ErroBanco);
    // The table has to be back before the counts below, as the last one reads cadmovimento.
    fora.devolver();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contaspagar"), 1) << "no balance payable left behind";
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contaspagar WHERE dtpagamento IS NULL AND valor = 100"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cadmovimento"), 0);
}

// Covers two races between workstations, each with its own connection: the same payable saved
// twice, and an instalment added after the request was read.
TEST_F(BaixaPagarTest, DuasEstacoesNaoPagamDuasVezes) {
    const qint64 a = titulo({.valor = "100"});
    Estacao outra(banco->dados(), QStringLiteral("estacao2"));
    BaixaPagar aqui;
    BaixaPagar la(outra.db());
    // Both put a settlement together; the other workstation saves first.
    ASSERT_FALSE(aqui.inserirDinheiro(lista({a}), parcela(1, "100"), op()).recusado());
    const PedidoBaixa meu = pedido(lista({a}));
    // Both sides send the same request, as two screens would that were opened on the same data.
    // The first save wins and the second must notice that the payable is already settled.
    PedidoBaixa dela = meu;
    ASSERT_TRUE(la.salvar(dela).ok());
    const ResultadoBaixa r = aqui.salvar(meu);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.recusa.texto, QStringLiteral("O lançamento %1 já foi baixado em outra estação. Nada foi gravado.").arg(a));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cadmovimento"), 1) << "paid once";
    EXPECT_EQ(dinheiro("SELECT vlpago FROM contaspagar WHERE coddebito = ?", {a}), R("100"));
    // An instalment added elsewhere meanwhile is not swept into a save that did not show it.
    const qint64 c = titulo({.valor = "50"});
    ASSERT_FALSE(aqui.inserirDinheiro(lista({c}), parcela(1, "20"), op()).recusado());
    // The request knows the instalment of 20. The 30 that follows completes the 50, but it is not
    // in the request, so the stored list no longer matches and the save is refused instead of
    // paying an amount that was never shown.
    const PedidoBaixa antes = pedido(lista({c}));
    ASSERT_FALSE(la.inserirDinheiro(lista({c}), parcela(2, "30"), op()).recusado());
    const ResultadoBaixa r2 = aqui.salvar(antes);
    EXPECT_FALSE(r2.ok());
    EXPECT_TRUE(r2.recusa.texto.startsWith("As parcelas desta baixa foram alteradas")) << r2.recusa.texto.toStdString();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contaspagar WHERE coddebito = ? AND dtpagamento IS NULL", {c}), 1);
}

// excluirParcelas returns how many rows it deleted. Instalments of an unsaved settlement may go,
// as the own cheque tests show; once saved they are the record of the payment, and the call
// deletes nothing.
TEST_F(BaixaPagarTest, ParcelasDeBaixaSalvaNaoSaoExcluidas) {
    const qint64 a = titulo({.valor = "100"});
    BaixaPagar b;
    qint64 codmov = 0;
    ASSERT_FALSE(b.inserirDinheiro(lista({a}), parcela(1, "100"), op(), &codmov).recusado());
    ASSERT_TRUE(b.salvar(pedido(lista({a}))).ok());
    EXPECT_EQ(b.excluirParcelas({codmov}), 0) << "the record of a saved settlement stays";
    EXPECT_EQ(contar("SELECT COUNT(*) FROM financeiroaux"), 1);
}

} // namespace

namespace {

// Adds cheques received from a customer, in different states, to the cash fixture. Those with
// status CP and CD1 can be handed to a supplier, while PF and CDP cannot.
class ChequeTerceirosTest : public BaixaPagarTest {
protected:
    void SetUp() override {
        BaixaPagarTest::SetUp();
        executarSql("INSERT INTO cadcliente (codcli, cliente) VALUES (40, 'AUTO POSTO ESTRELA')");
        // 501 in the cheque control, 502 passed on, 503 deposited, 504 returned once.
        executarSql("INSERT INTO contasreceber (codrec, codcli, NumCheque, vlliq, moeda, moedaorig, StatusCH,"
                    " QtDevolucao, dtvencimento) VALUES (501, 40, '000123', 70, 2, 2, 'CP', 0, CURDATE()),"
                    " (502, 40, '000124', 10, 2, 2, 'PF', 0, CURDATE()), (503, 40, '000125', 10, 2, 2, 'CDP', 0, CURDATE()),"
                    " (504, 40, '000126', 20, 2, 2, 'CD1', 1, CURDATE() + INTERVAL 1 DAY)");
    }
    // Asks with a new BaixaPagar, so the answer comes from the database and not from anything the
    // object under test may remember.
    QList<qint64> disponiveis() {
        QList<qint64> r;
        for (const ChequeRecebido& c : BaixaPagar().chequesDisponiveis()) r << c.codrec;
        return r;
    }
};

// A cheque of 70 and 30 in cash settle a payable of 100. The cheque is held from the moment its
// instalment is inserted, but its status, statement, payment and bearer rows are checked after the
// save.
TEST_F(ChequeTerceirosTest, ChequePassaAoFornecedorComExtratoPagamentoEPortador) {
    EXPECT_EQ(disponiveis(), (QList<qint64>{501, 504}));
    const qint64 a = titulo({.valor = "100"});
    BaixaPagar b;
    ASSERT_FALSE(b.inserirChequeTerceiros(lista({a}), parcela(1, "70"), 501, op()).recusado());
    EXPECT_EQ(disponiveis(), (QList<qint64>{504})) << "a cheque in a settlement being put together is not offered";
    // Nothing is saved yet, so the stored instalment alone is what blocks cheque 501 from a second
    // use.
    EXPECT_EQ(b.inserirChequeTerceiros(lista({a}), parcela(2, "20"), 501, op()).texto,
              "Este cheque não está mais disponível.");
    ASSERT_FALSE(b.inserirDinheiro(lista({a}), parcela(2, "30"), op()).recusado());
    EXPECT_EQ(valorUnico("SELECT historico FROM financeiroaux WHERE codrec = 501").toString(),
              QStringLiteral("PAGAMENTO REFERENTE À CONTA: (%1)").arg(a));
    const ResultadoBaixa r = b.salvar(pedido(lista({a})));
    ASSERT_TRUE(r.ok()) << r.recusa.texto.toStdString();
    Consulta c = executarSql("SELECT StatusCH, TransfFornec, CodDebito, dtquitacao FROM contasreceber WHERE codrec = 501");
    ASSERT_TRUE(c.proximo());
    EXPECT_EQ(c.valor(0).toString(), "PF");
    EXPECT_EQ(c.valor(1).toString(), "S");
    EXPECT_EQ(c.valor(2).toLongLong(), a);
    // The cheque is closed on the database's current date, even though the request gives
    // 2026-12-10 as the payment date.
    EXPECT_EQ(c.valor(3).toDate(), valorUnico("SELECT CURDATE()").toDate());
    Consulta e = executarSql("SELECT codrec, valor, historico, usuario FROM extratocheque");
    ASSERT_TRUE(e.proximo());
    EXPECT_EQ(e.valor(0).toLongLong(), 501);
    EXPECT_EQ(Dinheiro::deBanco(e.valor(1)), R("70"));
    EXPECT_EQ(e.valor(2).toString(), "PAGAMENTO DO FORNECEDOR POSTO SUL LTDA");
    EXPECT_EQ(e.valor(3).toString(), "CAIXA");
    EXPECT_FALSE(e.proximo());
    Consulta t = executarSql("SELECT codrec, valor, coddebito, numcheque, codusuario FROM pagtitulo");
    ASSERT_TRUE(t.proximo());
    EXPECT_EQ(t.valor(0).toLongLong(), 501);
    EXPECT_EQ(Dinheiro::deBanco(t.valor(1)), R("70"));
    EXPECT_EQ(t.valor(2).toLongLong(), a);
    EXPECT_EQ(t.valor(3).toString(), "0");
    EXPECT_EQ(t.valor(4).toInt(), 8);
    // The bearer history is the cheque's: who holds it now.
    Consulta p = executarSql("SELECT CodRec, CodFornec, CodFunc, Historico, Usuario FROM portador");
    ASSERT_TRUE(p.proximo());
    EXPECT_EQ(p.valor(0).toLongLong(), 501);
    EXPECT_EQ(p.valor(1).toInt(), 5);
    EXPECT_EQ(p.valor(2).toInt(), 0);
    EXPECT_TRUE(p.valor(3).toString().startsWith(QStringLiteral("Pagamento a Fornecedor ref. Lançamento: %1 dia ").arg(a)))
        << p.valor(3).toString().toStdString();
    EXPECT_TRUE(p.valor(3).toString().endsWith(" por CAIXA"));
    EXPECT_FALSE(p.proximo()) << "no bearer line for the cash instalment";
    EXPECT_EQ(valorUnico("SELECT moeda FROM contaspagar WHERE coddebito = ?", {a}).toInt(), 2);
    // The journal gets one line for each of the two instalments, unlike the statement and the
    // bearer history, which have a line for the cheque alone.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cadmovimento"), 2);
}

// The cheque was available when its instalment went in, so the save has to check its status again.
// Its refusal covers the cash instalment too: a settlement is saved as a whole or not at all.
TEST_F(ChequeTerceirosTest, ChequeMovidoEmOutraEstacaoRecusaABaixaInteira) {
    const qint64 a = titulo({.valor = "100"});
    BaixaPagar b;
    ASSERT_FALSE(b.inserirChequeTerceiros(lista({a}), parcela(1, "70"), 501, op()).recusado());
    ASSERT_FALSE(b.inserirDinheiro(lista({a}), parcela(2, "30"), op()).recusado());
    executarSql("UPDATE contasreceber SET StatusCH = 'CDP' WHERE codrec = 501"); // deposited meanwhile
    const ResultadoBaixa r = b.salvar(pedido(lista({a})));
    EXPECT_EQ(r.recusa.texto, "O cheque 000123 foi usado ou movido em outra estação. Nada foi gravado.");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contaspagar WHERE dtpagamento IS NULL"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cadmovimento"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM extratocheque"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM portador"), 0);
    // The status set by the other workstation must survive; putting back CP or writing PF would
    // lose the deposit.
    EXPECT_EQ(valorUnico("SELECT StatusCH FROM contasreceber WHERE codrec = 501").toString(), "CDP");
}

} // namespace

namespace {

// Adds leaves of the company's own cheque books. A leaf is free while it has no payment date, no
// payable and no unsaved instalment holding it; 601 has 0 and 605 has NULL as the payable, and
// both count as free.
class ChequeProprioTest : public BaixaPagarTest {
protected:
    void SetUp() override {
        BaixaPagarTest::SetUp();
        executarSql("INSERT INTO bancos (codbanco, banco) VALUES (1, 'BANCO DO BRASIL'), (237, 'BRADESCO')");
        // 601 and 605 free, 602 filled already, 603 linked to a payable, 604
        // written for 40,00 and not filled.
        executarSql("INSERT INTO cadchequeproprio (CodCheque, CodBanco, NumCheque, Valor, DtPagamento, coddebito)"
                    " VALUES (601, 1, 1001, 0, NULL, 0), (602, 1, 1002, 0, '2026-11-01', 0),"
                    " (603, 1, 1003, 0, NULL, 99), (604, 237, 2001, 40, NULL, 0), (605, 1, 1005, 0, NULL, NULL)");
    }
    // Returns the codes in the order in which the leaves are offered, so the tests check the
    // sorting as well as the choice.
    static QList<int> livres() {
        QList<int> r;
        for (const FolhaLivre& f : BaixaPagar().folhasDisponiveis()) r << f.codcheque;
        return r;
    }
    static const QString completo;
};
// It is longer than the supplier's name in the database, so a test can tell a typed payee from the
// name taken from the payable.
const QString ChequeProprioTest::completo = QStringLiteral("POSTO SUL LTDA FILIAL CENTRO");

// Two leaves pay one payable: the blank 601 for 60 and 604, already written for 40. Inserting the
// instalment reserves a leaf, and saving fills it in.
TEST_F(ChequeProprioTest, FolhaSeparadaNaParcelaEPreenchidaSoAoSalvar) {
    EXPECT_EQ(livres(), (QList<int>{601, 605, 604})) << "by bank name, then number";
    const qint64 a = titulo({.valor = "100"});
    BaixaPagar b;
    qint64 codmov = 0;
    ASSERT_FALSE(b.inserirChequeProprio(lista({a}), parcela(1, "60"), 601, completo, op(), &codmov).recusado());
    Consulta f = executarSql("SELECT codcheque, numerocheque, codbanco, historico, quitado, codmoeda, vlliq, codconta"
                             " FROM financeiroaux WHERE codmov = ?",
                             {codmov});
    ASSERT_TRUE(f.proximo());
    EXPECT_EQ(f.valor(0).toInt(), 601);
    EXPECT_EQ(f.valor(1).toString(), "1001");
    // parcela() asks for account 3, but the bank of the leaf takes its place.
    EXPECT_EQ(f.valor(2).toInt(), 1) << "the cheque's own bank";
    EXPECT_EQ(f.valor(3).toString(), QStringLiteral("BAIXA DA CONTA DE CÓDIGO: %1").arg(a));
    EXPECT_EQ(f.valor(4).toString(), "S");
    EXPECT_EQ(f.valor(5).toInt(), 3);
    EXPECT_EQ(Dinheiro::deBanco(f.valor(6)), R("-60"));
    EXPECT_EQ(f.valor(7).toInt(), 0);
    EXPECT_TRUE(valorUnico("SELECT DtPagamento FROM cadchequeproprio WHERE CodCheque = 601").isNull())
        << "the leaf is only set aside until the save";
    EXPECT_EQ(livres(), (QList<int>{605, 604}));
    EXPECT_EQ(b.inserirChequeProprio(lista({a}), parcela(2, "10"), 601, completo, op()).texto,
              BaixaPagar::ChequeIndisponivel);
    // A leaf with an amount must match what the instalment pays, interest included. That is why 30
    // is refused here and 30 with 10 of interest passes next.
    EXPECT_EQ(b.inserirChequeProprio(lista({a}), parcela(2, "30"), 604, completo, op()).texto,
              "O cheque nº 2001 tem o valor de 40,00 e a parcela paga 30,00. "
              "O valor a pagar precisa ser o valor do cheque.");
    ASSERT_FALSE(b.inserirChequeProprio(lista({a}), parcela(2, "30", "10"), 604, completo, op()).recusado())
        << "30 plus 10 of interest is the leaf's 40";
    // The refused attempts on 601 and 604 left no rows.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM financeiroaux"), 2);

    PedidoBaixa p = pedido(lista({a}));
    // The payee typed at the insert has to be given again in the request, by instalment key. The
    // second instalment gets no entry on purpose, so its leaf falls back to the supplier's name.
    p.favorecidos.insert(codmov, completo);
    const ResultadoBaixa r = b.salvar(p);
    ASSERT_TRUE(r.ok()) << r.recusa.texto.toStdString();
    // The originals are 60 and 30, so 10 of the 100 stays open; the 10 of interest on the second
    // leaf does not reduce it.
    EXPECT_EQ(r.saldo, R("10"));
    Consulta c = executarSql("SELECT CodCheque, DtPagamento, Favorecido, Valor, Historico, UsuarioPagamento,"
                             " CodUsuarioPagamento, coddebito, DtEmissaoCheque FROM cadchequeproprio"
                             " WHERE CodCheque IN (601, 604) ORDER BY CodCheque");
    ASSERT_TRUE(c.proximo());
    EXPECT_EQ(c.valor(1).toDate(), QDate(2026, 12, 10));
    EXPECT_EQ(c.valor(2).toString(), completo) << "the payee typed is kept";
    EXPECT_EQ(Dinheiro::deBanco(c.valor(3)), R("60"));
    EXPECT_EQ(c.valor(4).toString(), QStringLiteral("BAIXA DE CONTA A PAGAR DE NÚMERO (%1)").arg(a));
    EXPECT_EQ(c.valor(5).toString(), "CAIXA") << "the login, the code beside it";
    EXPECT_EQ(c.valor(6).toInt(), 8);
    EXPECT_EQ(c.valor(7).toLongLong(), a);
    EXPECT_EQ(c.valor(8).toDate(), valorUnico("SELECT CURDATE()").toDate());
    ASSERT_TRUE(c.proximo());
    EXPECT_EQ(c.valor(2).toString(), "POSTO SUL LTDA") << "no payee given: the payable's";
    EXPECT_EQ(Dinheiro::deBanco(c.valor(3)), R("40"));
    EXPECT_EQ(c.valor(7).toLongLong(), a);
    EXPECT_EQ(valorUnico("SELECT codbanco FROM contaspagar WHERE coddebito = ?", {a}).toInt(), 1)
        << "the account of the first instalment";
    // This 100 is not the original debt: it is 90 settled plus 10 of interest, the same as the two
    // leaves of 60 and 40 together.
    EXPECT_EQ(dinheiro("SELECT vlpago FROM contaspagar WHERE coddebito = ?", {a}), R("100"));
    EXPECT_EQ(dinheiro("SELECT SUM(VlLiquido) FROM cadmovimento"), R("100"));
    EXPECT_EQ(livres(), (QList<int>{605}));
}

TEST_F(ChequeProprioTest, FavorecidoEFolhaExigidosSemGravarNada) {
    const qint64 a = titulo({.valor = "100"});
    struct Caso {
        int codcheque;
        QString favorecido;
        QString recusa;
    };
    // Spaces alone count as no payee, and the nine characters of POSTO SUL are too short. The last
    // three leaves are unavailable for different reasons: 602 has a payment date, 603 is linked to
    // a payable and 999 does not exist.
    const Caso casos[] = {
        {0, completo, "Você precisa escolher um cheque antes!"},
        {601, "", "Você precisa informar um favorecido antes de continuar!"},
        {601, "   ", "Você precisa informar um favorecido antes de continuar!"},
        {601, "POSTO SUL", "Informe o nome completo do Favorecido!"},
        {602, completo, BaixaPagar::ChequeIndisponivel},
        {603, completo, BaixaPagar::ChequeIndisponivel},
        {999, completo, BaixaPagar::ChequeIndisponivel},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(BaixaPagar().inserirChequeProprio(lista({a}), parcela(1, "100"), c.codcheque, c.favorecido, op()).texto,
                  c.recusa)
            << c.codcheque << " " << c.favorecido.toStdString();
        // Counted inside the loop, so a case that wrote a row despite its refusal is caught at
        // once and cannot affect the next one.
        EXPECT_EQ(contar("SELECT COUNT(*) FROM financeiroaux"), 0);
    }
    EXPECT_FALSE(
        BaixaPagar().inserirChequeProprio(lista({a}), parcela(1, "100"), 601, "POSTO SUL1", op()).recusado())
        << "ten characters are enough";
    executarSql("DELETE FROM cadmoeda WHERE tipo = 'CP'");
    // The 100 is used up, leaf 601 is taken and number 1 is in use, hence an instalment 2 of zero
    // on leaf 605: the missing currency is then the one reason left to refuse.
    EXPECT_EQ(BaixaPagar().inserirChequeProprio(lista({a}), parcela(2, "0"), 605, completo, op()).texto,
              "Moeda CP não cadastrada no sistema!");
}

TEST_F(ChequeProprioTest, SairLiberaAFolhaEOutraEstacaoNaoUsaAMesma) {
    const qint64 a = titulo({.valor = "100"});
    // A different payable of another supplier, so the two workstations compete for nothing but the
    // leaf.
    const qint64 outro = titulo({.codfornec = 6, .valor = "100"});
    Estacao estacao2(banco->dados(), QStringLiteral("estacao2"));
    qint64 codmov = 0;
    ASSERT_FALSE(BaixaPagar().inserirChequeProprio(lista({a}), parcela(1, "100"), 601, completo, op(), &codmov).recusado());
    EXPECT_EQ(BaixaPagar(estacao2.db()).inserirChequeProprio(lista({outro}), parcela(1, "100"), 601, completo, op()).texto,
              BaixaPagar::ChequeIndisponivel);
    // Deleting the unsaved instalment is what frees the leaf. Nothing in cadchequeproprio has to
    // be undone, since the leaf is not filled in before the save.
    EXPECT_EQ(BaixaPagar().excluirParcelas({codmov}), 1);
    EXPECT_EQ(livres(), (QList<int>{601, 605, 604})) << "leaving the settlement leaves the leaf free";
    EXPECT_FALSE(
        BaixaPagar(estacao2.db()).inserirChequeProprio(lista({outro}), parcela(1, "100"), 601, completo, op()).recusado());
}

TEST_F(ChequeProprioTest, FolhaUsadaNoLancamentoEnquantoIssoRecusaABaixaInteira) {
    const qint64 a = titulo({.valor = "100"});
    BaixaPagar b;
    ASSERT_FALSE(b.inserirDinheiro(lista({a}), parcela(1, "40"), op()).recusado());
    ASSERT_FALSE(b.inserirChequeProprio(lista({a}), parcela(2, "60"), 601, completo, op()).recusado());
    // The entry screen of another workstation fills the leaf meanwhile.
    Estacao estacao2(banco->dados(), QStringLiteral("estacao2"));
    // A plain query on the second connection stands in for the other screen, so the change goes
    // past the reservation that BaixaPagar keeps in financeiroaux.
    QSqlQuery u(estacao2.db());
    ASSERT_TRUE(u.exec("UPDATE cadchequeproprio SET DtPagamento = '2026-12-01', coddebito = 77 WHERE CodCheque = 601"));
    const ResultadoBaixa r = b.salvar(pedido(lista({a})));
    // The save checks the leaf again and refuses the 40 in cash along with it.
    EXPECT_EQ(r.recusa.texto, "O cheque nº 1001 foi usado em outra estação ou mudou de valor. Nada foi gravado.");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contaspagar WHERE dtpagamento IS NULL"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cadmovimento"), 0);
    // The link to 77 must remain: a refused save may not overwrite a leaf that now belongs to
    // another payable.
    EXPECT_EQ(valorUnico("SELECT coddebito FROM cadchequeproprio WHERE CodCheque = 601").toLongLong(), 77);
}

} // namespace
