/*
 * Runs the maintenance operations on receivables and payables against a test database and reads
 * the tables back. A typical test seeds rows with SQL or titulo(), calls a static
 * ManutencaoTitulos method with an operator, and compares the refusal text, the stored values and
 * the lines in log_sistema. Refusals matter as much as successes here: after them the tests check
 * that data and audit log are unchanged. EstornoTest goes further and settles titles through
 * BaixaPagar first, so that the reversal has instalments, cheques and journal lines to undo.
 */
#include "payables/BaixaPagar.h"
#include "payables/ManutencaoTitulos.h"

#include "tests/payables/DadosBaixa.h"
#include "tests/support/Estacoes.h"

#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::pagar;
using namespace telvara::teste;

namespace {

// Dereferences the result of deTexto without testing it, so pass only literals that read as an
// amount. Dot for thousands and comma for decimals are accepted.
Dinheiro R(const char* t) { return *Dinheiro::deTexto(QString::fromLatin1(t)); }

// Base for the tests below. The receivables it seeds are numbered 301 to 303 and the tests refer
// to them by these fixed keys.
class ManutencaoTitulosTest : public DadosBaixa {
protected:
    void SetUp() override {
        DadosBaixa::SetUp();
        executarSql("INSERT INTO cadcliente (codcli, cliente, fantasia) VALUES (40, 'JOSÉ DA SILVA', 'ZE DO POSTO'),"
                    " (41, 'MARIA SOUZA', 'MERCADINHO')");
        executarSql("INSERT INTO contasreceber (codrec, numped, codcli, vlliq, moeda, dtfaturamento, dtvencimento,"
                    " dtquitacao, acertado, DtConciliacao) VALUES"
                    " (301, 7001, 40, 100, 1, '2026-11-01', '2026-12-01', NULL, 'Z', NULL),"
                    " (302, 7002, 41, 50, 1, '2026-11-02', '2026-12-02', '2026-12-02', 'S', '2026-12-03'),"
                    " (303, 7003, 41, 60, 1, '2026-11-03', '2026-12-03', '2026-12-03', 'S', NULL)");
    }
    // Reads the operator from the session at each call. The tests expect it to be privileged and
    // to appear as CAIXA in the log.
    static Operador caixa() { return Operador::daSessao(); }
    // An operator built by hand, whom the rights test expects to be refused with SemAcesso.
    static Operador comum() { return {5, QStringLiteral("BALCAO"), 0}; }
    // Returns the audit lines in the order of codlog, so index 0 is the oldest. An empty list is
    // how the tests show that a refused action left no trace.
    static QStringList auditoria() {
        QStringList r;
        Consulta q = executarSql("SELECT log FROM log_sistema ORDER BY codlog");
        while (q.proximo()) r << q.valor(0).toString();
        return r;
    }
    // Reads the query to its end and keeps the order of the rows, so comparing the result with a
    // list also checks the sorting.
    static QList<qint64> chaves(Consulta q, const char* campo) {
        QList<qint64> r;
        while (q.proximo()) r << q.valor(QString::fromLatin1(campo)).toLongLong();
        return r;
    }
};

TEST_F(ManutencaoTitulosTest, DireitosDeCadaAcaoAntesDeQualquerEscrita) {
    const qint64 a = titulo({.valor = "100"});
    // Settled by plain SQL so that estornar has something to reverse. This must come before
    // lerEdicao, or the reading in antes would lack the payment and no longer match the row.
    executarSql("UPDATE contaspagar SET dtpagamento = CURDATE(), quitado = 'S' WHERE coddebito = ?", {a});
    const EdicaoPagar antes = *ManutencaoTitulos::lerEdicao(a);
    EdicaoPagar depois = antes;
    depois.valor = R("90");
    struct Caso {
        const char* acao;
        std::function<Recusa(const Operador&)> f;
    };
    // The order counts for the privileged run at the end: the edit is written from antes, which
    // describes the settled title, so it has to come before the reversal changes that title. The
    // last two entries capture locals by reference and are valid only inside this test.
    const Caso casos[] = {
        {"valor", [](const Operador& o) { return ManutencaoTitulos::alterarValor(301, "200", o); }},
        {"vencimento", [](const Operador& o) { return ManutencaoTitulos::alterarVencimento(301, "10/01/2027", o); }},
        {"edicao", [&](const Operador& o) { return ManutencaoTitulos::gravarEdicao(antes, depois, o); }},
        {"estorno", [&](const Operador& o) { return ManutencaoTitulos::estornar(a, o); }},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(c.f(comum()).texto, ManutencaoTitulos::SemAcesso) << c.acao;
        // Checked after each action, so a failure names the one that wrote to the log before
        // testing the right.
        EXPECT_TRUE(auditoria().isEmpty()) << c.acao;
    }
    EXPECT_EQ(dinheiro("SELECT vlliq FROM contasreceber WHERE codrec = 301"), R("100"));
    // One count covers two refusals: a reversal that went through would clear dtpagamento, and an
    // edit that went through would turn 100 into 90.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contaspagar WHERE dtpagamento IS NOT NULL AND valor = 100"), 1);
    for (const Caso& c : casos) EXPECT_FALSE(c.f(caixa()).recusado()) << c.acao << ": user 8 is privileged";
}

TEST_F(ManutencaoTitulosTest, ValorDoReceberLidoComoValorEAuditadoComOAntigoEONovo) {
    // Covers empty text, zero in two spellings, a negative, letters, three decimals and a second
    // comma. Each must be refused as a value rather than rounded or cut to something readable.
    for (const char* ruim : {"", "0", "0,00", "-5", "abc", "1.234,567", "12,3,4"}) {
        EXPECT_EQ(ManutencaoTitulos::alterarValor(301, QString::fromUtf8(ruim), caixa()).texto,
                  ManutencaoTitulos::ValorInvalido)
            << ruim;
    }
    EXPECT_EQ(dinheiro("SELECT vlliq FROM contasreceber WHERE codrec = 301"), R("100"));
    EXPECT_TRUE(auditoria().isEmpty());
    // Outer spaces are ignored, the dot separates thousands and the comma decimals, so this text
    // is stored as 1234.56.
    ASSERT_FALSE(ManutencaoTitulos::alterarValor(301, " 1.234,56 ", caixa()).recusado());
    EXPECT_EQ(dinheiro("SELECT vlliq FROM contasreceber WHERE codrec = 301"), R("1234,56"));
    // Comparing the whole list proves a single entry. The old value has to be read before the
    // update to appear here, and the customer's name is logged without the accent it has in the
    // table.
    EXPECT_EQ(auditoria(), QStringList{"Contas a receber alterado pelo usuário: CAIXA. Esse contas a receber pertencia "
                                       "ao cliente JOSE DA SILVA e era no valor de R$ 100,00 numero do lancamento: 301"
                                       " novo valor: R$ 1.234,56"});
    // The receivable's order number, 7001 for row 301, is copied to a column of its own in the
    // log.
    EXPECT_EQ(valorUnico("SELECT numped FROM log_sistema").toLongLong(), 7001);
    EXPECT_EQ(ManutencaoTitulos::alterarValor(999, "10", caixa()).texto, "Este lançamento não existe mais.");
}

TEST_F(ManutencaoTitulosTest, VencimentoSoDataValidaComAuditoria) {
    // The day and month need two digits and the year four, and the date must exist: 31/02/2027 has
    // the right shape but is no date, and 2027-01-01 is a date in the wrong shape.
    for (const char* ruim : {"", "1/1/2027", "31/02/2027", "2027-01-01", "aa/bb/cccc", "10/01/20270"})
        EXPECT_EQ(ManutencaoTitulos::alterarVencimento(302, QString::fromLatin1(ruim), caixa()).texto,
                  ManutencaoTitulos::ValorInvalido)
            << ruim;
    ASSERT_FALSE(ManutencaoTitulos::alterarVencimento(302, "15/03/2027", caixa()).recusado());
    EXPECT_EQ(valorUnico("SELECT dtvencimento FROM contasreceber WHERE codrec = 302").toDate(), QDate(2027, 3, 15));
    // The entry gives the original date beside the new one. It is the only one, so the refused
    // texts above logged nothing.
    EXPECT_EQ(auditoria(), QStringList{"Data de vencimento alterada pelo usuario: CAIXA. Esse contas a receber pertencia "
                                       "ao cliente MARIA SOUZA e era no valor de R$ 50,00 a data de vencimento original "
                                       "era 02/12/2026 nova data de vencimento: 15/03/2027 numero do lancamento: 302"});
}

TEST_F(ManutencaoTitulosTest, ListaDoReceberPorCampoESituacao) {
    using F = FiltroReceberManutencao;
    struct Caso {
        F::Campo campo;
        F::Situacao situacao;
        const char* texto;
        QList<qint64> esperado;
    };
    // The search ignores case and matches inside the name, as silva finds 301. A percent sign is
    // looked for literally and finds nothing; taken as a wildcard it would return the three rows.
    const Caso casos[] = {
        {F::Campo::Cliente, F::Situacao::Todos, "", {301, 302, 303}},
        {F::Campo::Cliente, F::Situacao::Todos, "silva", {301}},
        {F::Campo::Fantasia, F::Situacao::Todos, "MERCA", {302, 303}},
        {F::Campo::Pedido, F::Situacao::Todos, "7003", {303}},
        {F::Campo::Cliente, F::Situacao::NaoQuitados, "", {301}},
        {F::Campo::Cliente, F::Situacao::Quitados, "", {302}}, // received and reconciled
        {F::Campo::Cliente, F::Situacao::Todos, "%", {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(chaves(ManutencaoTitulos::receber({c.campo, c.situacao, QString::fromLatin1(c.texto)}), "codrec"),
                  c.esperado)
            << c.texto;
}

TEST_F(ManutencaoTitulosTest, ListaDoPagarPelaColunaDeDataEscolhida) {
    const QDate hoje = QDate::currentDate();
    const qint64 a = titulo({.valor = "10", .vencimento = hoje.addDays(200)}); // entered today, due far ahead
    const qint64 f = titulo({.codfornec = 0, .codfunc = 3, .valor = "20", .vencimento = hoje.addDays(-5)});
    const qint64 pago = titulo({.codfornec = 6, .valor = "30", .vencimento = hoje.addDays(-200)});
    // Moves this title's entry date out of the 90-day window used below. Its due date, 200 days
    // back, is outside too, so just the payment date of two days ago can bring it into a list.
    executarSql("UPDATE contaspagar SET dtlancamento = ? WHERE coddebito = ?", {hoje.addDays(-300), pago});
    executarSql("UPDATE contaspagar SET dtpagamento = ? WHERE coddebito = ?", {hoje.addDays(-2), pago});
    using F = FiltroPagarManutencao;
    struct Caso {
        F::Campo campo;
        F::Data data;
        const char* texto;
        QList<qint64> esperado;
    };
    // With the same period, the chosen date column decides the result: a is due in 200 days and so
    // is missing under Vencimento, though it appears under Lancamento. Where f and a are both
    // expected, f comes first although it was inserted later, so rows do not come in key order.
    const Caso casos[] = {
        {F::Campo::RazaoSocial, F::Data::Lancamento, "", {f, a}},
        {F::Campo::RazaoSocial, F::Data::Vencimento, "", {f}},
        {F::Campo::RazaoSocial, F::Data::Pagamento, "", {pago}},
        {F::Campo::Fantasia, F::Data::Pagamento, "SABESP", {pago}},
        {F::Campo::RazaoSocial, F::Data::Lancamento, "joaoz", {f}},
        {F::Campo::Fantasia, F::Data::Lancamento, "POSTO SUL", {a}},
    };
    for (const Caso& c : casos) {
        F filtro{c.campo, c.data, hoje.addDays(-90), hoje, QString::fromLatin1(c.texto)};
        EXPECT_EQ(chaves(ManutencaoTitulos::pagar(filtro), "coddebito"), c.esperado) << c.texto;
    }
    // The same employee's payable again, now for its columns: its codfornec is 0, yet the
    // fornecedor column must carry the employee's name.
    Consulta q = ManutencaoTitulos::pagar({F::Campo::RazaoSocial, F::Data::Lancamento, hoje.addDays(-90), hoje, "joaoz"});
    ASSERT_TRUE(q.proximo());
    EXPECT_EQ(q.valor("Tipo2").toString(), "V");
    EXPECT_EQ(q.valor("fornecedor").toString(), "JOAOZINHO");
}

// Adds a bank, an own cheque and a received cheque, and a helper that settles two titles with
// them. The tests that reverse such a group start with baixar().
class EstornoTest : public ManutencaoTitulosTest {
protected:
    void SetUp() override {
        ManutencaoTitulosTest::SetUp();
        executarSql("INSERT INTO bancos (codbanco, banco) VALUES (1, 'BANCO DO BRASIL')");
        // Cheque 601 starts free, with Valor and coddebito at 0. A full reversal must bring it
        // back to being tied to no payable.
        executarSql("INSERT INTO cadchequeproprio (CodCheque, CodBanco, NumCheque, Valor, coddebito) VALUES (601, 1, 1001, 0, 0)");
        executarSql("INSERT INTO contasreceber (codrec, codcli, NumCheque, vlliq, moeda, moedaorig, StatusCH, QtDevolucao,"
                    " dtvencimento) VALUES (501, 40, '000123', 40, 2, 2, 'CP', 0, CURDATE())");
    }
    // A and B (first A) settled together: 40 by a received cheque, 50 by an
    // own cheque, 30 in cash; 30 carried to a new payable.
    void baixar() {
        a = titulo({.valor = "100"});
        b = titulo({.valor = "50"});
        ListaNumeros l;
        // The order of the keys matters: the first one, a, becomes the CodBaixa of both titles and
        // is the title that gives up the carried balance.
        l.acrescentar(a);
        l.acrescentar(b);
        BaixaPagar bp;
        const auto parcela = [](int n, const char* v) {
            NovaParcela p;
            p.parcela = n;
            p.original = R(v);
            p.pagamento = QDate::currentDate();
            p.conta = 3;
            return p;
        };
        ASSERT_FALSE(bp.inserirChequeTerceiros(l, parcela(1, "40"), 501, caixa()).recusado());
        ASSERT_FALSE(bp.inserirChequeProprio(l, parcela(2, "50"), 601, "POSTO SUL LTDA MATRIZ", caixa()).recusado());
        ASSERT_FALSE(bp.inserirDinheiro(l, parcela(3, "30"), caixa()).recusado());
        PedidoBaixa p;
        p.chaves = l;
        // The request names instalments by their codmov, so they are read back after the three
        // inserts have stored them.
        for (const ParcelaPagar& x : bp.parcelas(l)) p.parcelas << x.codmov;
        p.pagamento = QDate::currentDate();
        p.conta = 3;
        // The titles add up to 150 and the instalments to 40 + 50 + 30 = 120. The missing 30 goes
        // to a new payable, and a is cut from 100 to 70 so that the sum owed stays 150.
        p.gerarSaldo = true;
        p.operador = caixa();
        const ResultadoBaixa r = bp.salvar(p);
        ASSERT_TRUE(r.ok()) << r.recusa.texto.toStdString();
        saldo = r.novoTitulo;
    }
    // Filled by baixar(), which hands its results back this way because the ASSERT macros need a
    // function returning void. A second call overwrites them with the keys of new titles.
    qint64 a = 0, b = 0, saldo = 0;
};

TEST_F(EstornoTest, BaixaDeDoisTitulosComChequesEstornadaInteiraPeloSegundo) {
    baixar();
    // Both titles share a as their CodBaixa. That is why reversing b, the second one, is expected
    // to reopen the whole group.
    ASSERT_EQ(contar("SELECT COUNT(*) FROM contaspagar WHERE CodBaixa = ?", {a}), 2);
    ASSERT_EQ(contar("SELECT COUNT(*) FROM cadmovimento"), 3);
    const Recusa r = ManutencaoTitulos::estornar(b, caixa());
    ASSERT_FALSE(r.recusado()) << r.texto.toStdString();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contaspagar WHERE dtpagamento IS NULL AND quitado = 'N' AND CodBaixa = 0"
                     " AND coddebito IN (?, ?)",
                     {a, b}),
              2);
    // 70 + 50 + 30 = 150. Had the reversal put a back to 100 while the carried title of 30
    // remained, the sum would be 180.
    EXPECT_EQ(dinheiro("SELECT SUM(valor) FROM contaspagar WHERE coddebito IN (?, ?, ?)", {a, b, saldo}), R("150"))
        << "the carried balance stays owed: nothing is counted twice";
    EXPECT_EQ(contar("SELECT COUNT(*) FROM financeiroaux"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cadmovimento"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM pagtitulo"), 0);
    // The received cheque must return to the state it had before the settlement: status CP, not
    // transferred, tied to no payable and without a settlement date.
    Consulta c = executarSql("SELECT StatusCH, TransfFornec, CodDebito, dtquitacao FROM contasreceber WHERE codrec = 501");
    ASSERT_TRUE(c.proximo());
    EXPECT_EQ(c.valor(0).toString(), "CP");
    EXPECT_EQ(c.valor(1).toString(), "N");
    EXPECT_EQ(c.valor(2).toLongLong(), 0);
    EXPECT_TRUE(c.valor(3).isNull());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM extratocheque WHERE codrec = 501"), 2) << "the payment and its reversal";
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cadchequeproprio WHERE CodCheque = 601 AND DtPagamento IS NULL"
                     " AND coddebito = 0"),
              1);
    // One entry per title, in the order of the settlement and not of the call, which named b. The
    // first shows 70,00 because a keeps its reduced value.
    const QStringList log = auditoria();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0], QStringLiteral("Contas a pagar estornado pelo usuário: CAIXA. Esse contas a pagar pertencia a "
                                     "POSTO SUL LTDA e era no valor de R$ 70,00 numero do lancamento: %1")
                          .arg(a));
    EXPECT_TRUE(log[1].endsWith(QStringLiteral("R$ 50,00 numero do lancamento: %1").arg(b)));
    // Settled again from scratch: one journal line per new instalment, no more.
    baixar();
    // The second run creates new titles but uses cheques 501 and 601 again, so it passes only if
    // the reversal really released both.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cadmovimento"), 3);
}

TEST_F(EstornoTest, ChequeMovidoDepoisRecusaEstornoSemMudarNada) {
    baixar();
    executarSql("UPDATE contasreceber SET StatusCH = 'DV' WHERE codrec = 501"); // given back by the supplier
    EXPECT_EQ(ManutencaoTitulos::estornar(a, caixa()).texto,
              "O cheque 000123 foi movimentado depois deste pagamento. Nada foi estornado.");
    // These counts are what baixar() leaves: two settled titles, three instalments and three
    // journal lines. The moved cheque belongs to one instalment, yet it blocks the reversal of the
    // whole group.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contaspagar WHERE dtpagamento IS NOT NULL"), 2);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM financeiroaux"), 3);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cadmovimento"), 3);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cadchequeproprio WHERE coddebito = ?", {a}), 1);
    EXPECT_TRUE(auditoria().isEmpty());
}

TEST_F(EstornoTest, TituloBaixadoSozinhoEAbertoOuInexistente) {
    const qint64 c = titulo({.valor = "80"});
    // Settled without instalments and without being given a CodBaixa, so the reversal has to work
    // from the title's own key.
    executarSql("UPDATE contaspagar SET dtpagamento = CURDATE(), quitado = 'S', vlpago = 80 WHERE coddebito = ?", {c});
    // Two journal lines share the title's number and differ in EntSai. The reversal may delete the
    // S line, the payment, and must leave the E line alone.
    executarSql("INSERT INTO cadmovimento (NumDoc, codmovfin, EntSai, Tipo, VlLiquido) VALUES (?, 0, 'S', 'D', 80),"
                " (?, 0, 'E', 'D', 80)",
                {c, c});
    ASSERT_FALSE(ManutencaoTitulos::estornar(c, caixa()).recusado());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cadmovimento"), 1) << "only its payment line";
    // The same call again: the title is open now, so the repeat is refused and, as the count below
    // shows, adds nothing to the log.
    EXPECT_EQ(ManutencaoTitulos::estornar(c, caixa()).texto, "Este lançamento não está baixado.");
    EXPECT_EQ(ManutencaoTitulos::estornar(9999, caixa()).texto, "Este lançamento não existe mais.");
    EXPECT_EQ(auditoria().size(), 1);
}

TEST_F(ManutencaoTitulosTest, EdicaoConfereGravaOQueMudouEAudita) {
    const qint64 f = titulo({.codfornec = 0, .codfunc = 3, .valor = "80"});
    // This reading serves as the reference for the later writes: gravarEdicao compares it with the
    // stored row to notice a change made in between.
    const EdicaoPagar antes = *ManutencaoTitulos::lerEdicao(f);
    EXPECT_TRUE(antes.funcionario);
    EXPECT_EQ(antes.favorecido, 3);
    struct Caso {
        const char* nome;
        std::function<void(EdicaoPagar&)> mudar;
        QString recusa;
    };
    // Each case breaks one rule, so the refusal text tells which check answered. A payee may be
    // exchanged for another of the same kind, but an employee cannot turn into a supplier, and
    // payment dates are off limits to the edit.
    const Caso casos[] = {
        {"valor zero", [](EdicaoPagar& e) { e.valor = Dinheiro(); }, ManutencaoTitulos::ValorInvalido},
        {"valor negativo", [](EdicaoPagar& e) { e.valor = R("-1"); }, ManutencaoTitulos::ValorInvalido},
        {"pago negativo", [](EdicaoPagar& e) { e.vlpago = R("-1"); }, ManutencaoTitulos::ValorInvalido},
        {"sem vencimento", [](EdicaoPagar& e) { e.vencimento = QDate(); }, "Informe as datas de lançamento e de vencimento."},
        {"funcionario inexistente", [](EdicaoPagar& e) { e.favorecido = 99; }, "Funcionário não encontrado."},
        {"vira fornecedor", [](EdicaoPagar& e) { e.funcionario = false; e.favorecido = 5; },
         "O favorecido precisa continuar do mesmo tipo."},
        {"conta inexistente", [](EdicaoPagar& e) { e.codconta = 99; }, "Conta gerencial não encontrada."},
        {"banco inexistente", [](EdicaoPagar& e) { e.codbanco = 99; }, "Caixa ou banco da baixa não encontrado."},
        {"baixa pela edicao", [](EdicaoPagar& e) { e.pagamento = QDate::currentDate(); },
         "Para baixar ou reabrir o lançamento use a baixa ou o estorno."},
    };
    for (const Caso& c : casos) {
        // A fresh copy for each case keeps the broken field of one from hiding the check meant for
        // the next.
        EdicaoPagar d = antes;
        c.mudar(d);
        EXPECT_EQ(ManutencaoTitulos::gravarEdicao(antes, d, caixa()).texto, c.recusa) << c.nome;
    }
    EXPECT_TRUE(auditoria().isEmpty());
    EdicaoPagar d = antes;
    d.valor = R("1.080,50");
    d.vencimento = QDate(2027, 1, 31);
    d.historico = QStringLiteral("VALE TRANSPORTE");
    d.codconta = 8;
    d.codbanco = 4;
    ASSERT_FALSE(ManutencaoTitulos::gravarEdicao(antes, d, caixa()).recusado());
    const EdicaoPagar lido = *ManutencaoTitulos::lerEdicao(f);
    EXPECT_EQ(lido.valor, R("1080,5"));
    EXPECT_EQ(lido.vencimento, QDate(2027, 1, 31));
    EXPECT_EQ(lido.codconta, 8);
    EXPECT_EQ(valorUnico("SELECT codfornec FROM contaspagar WHERE coddebito = ?", {f}).toInt(), 0)
        << "an employee's payable gets no supplier";
    ASSERT_EQ(auditoria().size(), 1);
    // The entry lists the changed fields alone, each as old -> new. Fields left as they were, such
    // as the entry date, are not mentioned.
    EXPECT_EQ(auditoria()[0],
              QStringLiteral("Contas a pagar editado pelo usuário: CAIXA. Lancamento %1 de JOAOZINHO: vencimento: %2 -> "
                             "31/01/2027; valor: R$ 80,00 -> R$ 1.080,50; historico: CONTA DE AGUA -> VALE TRANSPORTE; "
                             "conta: 7 -> 8; banco: 0 -> 4")
                  .arg(f)
                  .arg(formatarData(antes.vencimento)));
    // Written from the old reading after someone else's change: refused.
    EXPECT_EQ(ManutencaoTitulos::gravarEdicao(antes, d, caixa()).texto,
              "Este lançamento foi alterado por outro usuário. Abra-o novamente.");
    // By now antes is out of date, yet this is not refused: with equal readings there is nothing
    // to write, and that outcome wins over the stale reading.
    EXPECT_FALSE(ManutencaoTitulos::gravarEdicao(antes, antes, caixa()).recusado()) << "nothing changed: nothing written";
    EXPECT_EQ(auditoria().size(), 1);
}

} // namespace
