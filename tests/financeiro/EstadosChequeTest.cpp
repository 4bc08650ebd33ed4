/*
 * Tests the states of a received cheque on two levels. The pure tests ask estadosCheque for codes,
 * labels and decisions, and compare its decisions with a second statement of the rules in
 * esperado, over a grid of actions, states, return counts and days. The ChequesTest fixture then
 * runs ChequesRecebidos on a database and reads the results back with plain SQL: the columns of
 * contasreceber, the history in extratocheque and the items of deposits and custodies. A rule
 * changed in the program must be changed in esperado too, or the grid fails.
 */
#include "financeiro/EstadosCheque.h"

#include "tests/support/BancoDeTeste.h"

#include <gtest/gtest.h>

namespace telvara {
namespace {

using E = EstadoCheque;
using A = AcaoCheque;

// Written by hand and walked by the grid test, so a new state is covered only once it is added
// here.
const E TodosEstados[] = {E::Nenhum, E::CP, E::CA, E::CC, E::CDP, E::CD1, E::CD2,
                          E::CDC,    E::RM, E::PF, E::CCL, E::RDP};

TEST(EstadosChequePuro, CodigosERotulos) {
    struct Caso {
        E e;
        const char* codigo;
        const char* rotulo;
        const char* filtro;
    };
    // RDP has a code of its own but shares its label with Nenhum and has no filter caption, so a
    // label cannot be turned back into a state.
    const Caso casos[] = {
        {E::CP, "CP", "PRÉ-DATADO", "Cheque-Pré"},
        {E::CA, "CA", "A VISTA", "Cheque Avista"},
        {E::CC, "CC", "CUSTODIADO", "Custodiado"},
        {E::CDP, "CDP", "DEPOSITADO", "Depositado"},
        {E::CD1, "CD1", "DEV. 1ª VEZ", "Devolvido 1ª Vez"},
        {E::CD2, "CD2", "DEV. 2ª VEZ", "Devolvido 2ª Vez"},
        {E::CDC, "CDC", "DEV.AO CLIENTE", "Devolvidos a Cliente"},
        {E::RM, "RM", "REC.EM MÃOS", "Recebidos em Mãos"},
        {E::PF, "PF", "PGTO.FORNECEDOR", "Pgto. de Fornecedor"},
        {E::CCL, "CCL", "CONCILIADO", "Cheque Conciliado"},
        {E::RDP, "RDP", "SEM INFORMAÇÃO", ""},
        {E::Nenhum, "", "SEM INFORMAÇÃO", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(estadosCheque::codigo(c.e), QString::fromUtf8(c.codigo));
        EXPECT_EQ(estadosCheque::rotulo(c.e), QString::fromUtf8(c.rotulo));
        EXPECT_EQ(estadosCheque::legendaFiltro(c.e), QString::fromUtf8(c.filtro));
        if (c.e != E::Nenhum) {
            EXPECT_EQ(estadosCheque::deCodigo(QString::fromUtf8(c.codigo)), c.e);
        }
    }
    // Stored values: null, empty, unknown codes, lower case and blanks.
    EXPECT_EQ(estadosCheque::rotulo(QVariant()), QStringLiteral("SEM INFORMAÇÃO"));
    EXPECT_EQ(estadosCheque::rotulo(QVariant(QStringLiteral("XYZ"))), QStringLiteral("SEM INFORMAÇÃO"));
    EXPECT_EQ(estadosCheque::deCodigo(QStringLiteral("")), E::Nenhum);
    EXPECT_EQ(estadosCheque::deCodigo(QStringLiteral("cdp ")), E::CDP);
    EXPECT_EQ(estadosCheque::todos().size(), 11);
}

// The expected rule of every action, written out as its own function so the
// table below reads (state, times returned) -> new state or refusal.
struct Esperado {
    bool ok;
    // The new state and count mean something only when ok is true; refusals fill them with Nenhum
    // and 0.
    E novo;
    int qt;
    // An empty prefix matches any text, so for those refusals the test only demands that some
    // message is given.
    const char* mensagem; // a prefix of the refusal
};

// The checks of an action run in order, and the order decides the message: returning a CDC cheque
// with two returns names the customer, not the two returns. Only the first two actions look at
// noDia.
Esperado esperado(E atual, int qt, A acao, bool noDia) {
    const Esperado nao{false, E::Nenhum, 0, ""};
    switch (acao) {
    case A::AbrirControle:
    case A::EncerrarCaixa:
        // An initial state is given only where there is none, so repeating either action cannot
        // overwrite a later state.
        if (atual != E::Nenhum) return nao;
        return {true, noDia ? E::CA : E::CP, qt, ""};
    case A::Depositar:
        // A CD1 cheque may be deposited again and keeps its count. With qt 1 it becomes CDP with
        // qt 1, and the next return then makes it CD2 with qt 2.
        if (atual == E::Nenhum || atual == E::RM || atual == E::PF || atual == E::CC || atual == E::CDP) return nao;
        return {true, E::CDP, qt, ""};
    case A::Devolver:
        if (atual == E::CDC) return {false, E::Nenhum, 0, "Este cheque foi devolvido para o cliente."};
        if (atual == E::RM) return {false, E::Nenhum, 0, "Este cheque já foi recebido em mãos."};
        if (atual == E::RDP) return {false, E::Nenhum, 0, "Este cheque já foi recebido em forma de depósito."};
        // The limit rests on the count, not on the state, and comes before the CP check: a CP
        // cheque with qt 2 is told about its two returns.
        if (qt >= 2) return {false, E::Nenhum, 0, "Este cheque foi devolvido duas vezes."};
        if (atual == E::CP) return {false, E::Nenhum, 0, "Este cheque não está em depósito ou em custódia"};
        return qt == 0 ? Esperado{true, E::CD1, 1, ""} : Esperado{true, E::CD2, 2, ""};
    case A::RetirarDeposito:
        if (atual == E::CDC) return {false, E::Nenhum, 0, "Este cheque foi devolvido para o cliente."};
        if (atual != E::CDP) return {false, E::Nenhum, 0, "Este cheque não está em depósito."};
        // The way back is to CP even for a cheque that was CA before the deposit, and earlier
        // returns still count.
        return {true, E::CP, qt, ""};
    case A::RetirarCustodia:
        if (atual == E::CDC) return {false, E::Nenhum, 0, "Este cheque foi devolvido para o cliente."};
        if (atual != E::CC) return {false, E::Nenhum, 0, "Este cheque não está em custódia."};
        return {true, E::CP, qt, ""};
    case A::PagarFornecedor:
        if (atual == E::PF) return nao;
        return {true, E::PF, qt, ""};
    case A::DesfazerPagamento:
        // Only PF can be undone. The state before the payment is not an input here, so the result
        // is CP whatever it was.
        if (atual != E::PF) return nao;
        return {true, E::CP, qt, ""};
    case A::ReceberEmMaos:
        if (atual == E::CDC) return {false, E::Nenhum, 0, "Este cheque foi devolvido para o cliente."};
        if (atual == E::RM) return {false, E::Nenhum, 0, "Este cheque já foi recebido em mãos."};
        // States not dealt with above, such as CC, CDP and PF, end in this refusal, because the
        // cheque is then not in the company's hands.
        if (atual != E::CD1 && atual != E::CD2 && atual != E::CP && atual != E::CA)
            return {false, E::Nenhum, 0, "Só um cheque devolvido ou ainda em poder da empresa pode ser recebido em mãos."};
        return {true, E::RM, qt, ""};
    }
    // Reached only by a value outside the listed actions. The switch has no default, so compilers
    // can warn when a new action is left out.
    return nao;
}

TEST(EstadosChequePuro, CadaAcaoDeCadaEstadoECadaDevolucao) {
    const A acoes[] = {A::AbrirControle,   A::EncerrarCaixa,   A::Depositar,         A::Devolver,     A::RetirarDeposito,
                       A::RetirarCustodia, A::PagarFornecedor, A::DesfazerPagamento, A::ReceberEmMaos};
    // The grid has 9 x 12 x 3 x 2 = 648 combinations, including pairs such as CD2 with no returns
    // that the normal flow would not produce.
    int permitidos = 0, recusados = 0;
    for (A acao : acoes)
        for (E e : TodosEstados)
            for (int qt : {0, 1, 2})
                for (bool noDia : {false, true}) {
                    SCOPED_TRACE(::testing::Message() << "acao " << static_cast<int>(acao) << " estado "
                                                      << estadosCheque::codigo(e).toStdString() << " qt " << qt);
                    const estadosCheque::Decisao d = estadosCheque::decidir(e, qt, acao, noDia);
                    const Esperado x = esperado(e, qt, acao, noDia);
                    // A disagreement here ends the whole test, since the comparisons below make
                    // sense only when both sides agree.
                    ASSERT_EQ(d.permitido, x.ok);
                    if (x.ok) {
                        ++permitidos;
                        EXPECT_EQ(d.novo, x.novo);
                        EXPECT_EQ(d.novaQtDevolucao, x.qt);
                    } else {
                        ++recusados;
                        // A refusal must always explain itself, also where esperado leaves the
                        // wording open.
                        EXPECT_FALSE(d.mensagem.isEmpty());
                        EXPECT_TRUE(d.mensagem.startsWith(QString::fromUtf8(x.mensagem))) << d.mensagem.toStdString();
                    }
                }
    // Both counters must move, so the test cannot pass on an empty grid or on rules that answer
    // everything alike.
    EXPECT_GT(permitidos, 0);
    EXPECT_GT(recusados, 0);
}

class ChequesTest : public teste::TesteComBanco {
protected:
    // The base class goes first, because the inserts need the database it prepares.
    void SetUp() override {
        TesteComBanco::SetUp();
        executarSql("INSERT INTO cadmoeda (codmoeda, moeda, tipo) VALUES (1, 'DINHEIRO', 'D'), (2, 'CHEQUE', 'CH')");
        executarSql("INSERT INTO bancos (codbanco, banco) VALUES (1, 'BANCO DO BRASIL')");
        // The values come back in the checks below: 4 and ANA in the return columns of
        // contasreceber, 9 as CodFunc in portador.
        op = {4, QStringLiteral("ANA"), 9};
    }
    // Status is a QVariant so that a row can be stored with a null state. The original form stays
    // 2, the cheque, while the current form can be changed. The due date lies a month after
    // billing, and deposit 12 and custody 3 are filled in for every row whatever its state.
    void cheque(qint64 codrec, const QVariant& status, int qt = 0, int moeda = 2) {
        executarSql("INSERT INTO contasreceber (codrec, numped, moeda, moedaorig, vlliq, StatusCH, QtDevolucao,"
                    " dtfaturamento, dtvencimento, CodDeposito, CodCustodia)"
                    " VALUES (?, 10, ?, 2, 150.25, ?, ?, '2026-05-01', '2026-06-01', 12, 3)",
                    {codrec, moeda, status, qt});
    }
    // Gives state and return count as one text, such as CD1/1. COALESCE is needed because CONCAT
    // returns null as soon as one part is null; a missing state shows as a dash.
    QString estado(qint64 codrec) {
        return valorUnico("SELECT CONCAT(COALESCE(StatusCH, '-'), '/', COALESCE(QtDevolucao, 0)) FROM contasreceber"
                          " WHERE codrec = ?",
                          {codrec})
            .toString();
    }
    // Joins the history in the order it was written, as text=value@today#user. The date is
    // compared with CURDATE(), so "@1" means today and no expected string depends on the day of
    // the run. Without entries the result is null, which becomes empty text.
    QString extrato(qint64 codrec) {
        return valorUnico("SELECT GROUP_CONCAT(CONCAT(historico, '=', valor, '@', data = CURDATE(), '#', usuario)"
                          " ORDER BY codextr SEPARATOR ' | ') FROM extratocheque WHERE codrec = ?",
                          {codrec})
            .toString();
    }
    Operador op;
};

TEST_F(ChequesTest, DevolverDuasVezesEATerceiraRecusada) {
    cheque(1, "CDP");
    ChequesRecebidos c;
    ResultadoCheque r = c.devolver(1, op);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(estado(1), QStringLiteral("CD1/1"));
    r = c.devolver(1, op);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(estado(1), QStringLiteral("CD2/2"));
    // The refused third return must leave no trace: the state stays CD2/2 and the history below
    // still has two entries.
    r = c.devolver(1, op);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("Este cheque foi devolvido duas vezes."));
    EXPECT_EQ(estado(1), QStringLiteral("CD2/2"));
    EXPECT_EQ(extrato(1), QStringLiteral("CHEQUE DEVOLVIDO PELA 1ª VEZ=150.2500@1#ANA | "
                                         "CHEQUE DEVOLVIDO PELA 2ª VEZ=150.2500@1#ANA"));
    // Reads as ANA, then user 4, then 1 for a return date equal to today.
    EXPECT_EQ(valorUnico("SELECT CONCAT(UsuarioDevolucao, CodUsuarioDevolucao, DtDevolucao = CURDATE())"
                         " FROM contasreceber WHERE codrec = 1")
                  .toString(),
              QStringLiteral("ANA41"));
    // The bearer history: two lines stamped by the server, naming the user.
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM portador WHERE CodRec = 1 AND DtPorte = CURDATE() AND CodFunc = 9"
                         " AND Historico LIKE 'Cheque devolvido pela _ª vez.  dia %/%/% às %:%:% por ANA'")
                  .toInt(),
              2);
}

TEST_F(ChequesTest, RetiradasVoltamAPreDatadoEApagamOItem) {
    cheque(1, "CDP");
    cheque(2, "CC");
    cheque(3, "CDC");
    // Records 99 and 98 stand for other cheques of the same deposit and custody. They must
    // survive, which shows that one item is removed and not the whole set.
    executarSql("INSERT INTO depositoitens (CodDeposito, CodRec) VALUES (12, 1), (12, 99)");
    executarSql("INSERT INTO custodiaitens (CodCustodia, CodRec) VALUES (3, 2), (3, 98)");
    ChequesRecebidos c;
    EXPECT_TRUE(c.retirarDoDeposito(1, op).ok);
    EXPECT_TRUE(c.retirarDaCustodia(2, op).ok);
    EXPECT_EQ(estado(1), QStringLiteral("CP/0"));
    EXPECT_EQ(estado(2), QStringLiteral("CP/0"));
    EXPECT_EQ(valorUnico("SELECT GROUP_CONCAT(CodRec) FROM depositoitens").toString(), QStringLiteral("99"));
    EXPECT_EQ(valorUnico("SELECT GROUP_CONCAT(CodRec) FROM custodiaitens").toString(), QStringLiteral("98"));
    // The 12 in the text, like the 3 of the custody below, is the number stored in the row by
    // cheque().
    EXPECT_EQ(extrato(1), QStringLiteral("CHEQUE RETIRADO DO DEPÓSITO: 12=150.2500@1#ANA"));
    EXPECT_EQ(extrato(2), QStringLiteral("CHEQUE RETIRADO DA CUSTODIA: 3=150.2500@1#ANA"));
    // Given back to the customer: refused, nothing written.
    const ResultadoCheque r = c.retirarDoDeposito(3, op);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("Este cheque foi devolvido para o cliente."));
    EXPECT_EQ(estado(3), QStringLiteral("CDC/0"));
    EXPECT_TRUE(extrato(3).isEmpty());
}

TEST_F(ChequesTest, FormaAtualQueNaoECheque) {
    // Re-planned to cash: no movement as a cheque.
    cheque(1, "CDP", 0, 1);
    ChequesRecebidos c;
    // The row's current form is 1, DINHEIRO, and only the original one is still 2. The current
    // form decides: a real cheque in CDP could be returned.
    EXPECT_FALSE(c.devolver(1, op).ok);
    EXPECT_EQ(estado(1), QStringLiteral("CDP/0"));
    EXPECT_EQ(c.atribuirEstadosIniciais(), 0);
}

TEST_F(ChequesTest, EstadosIniciaisSoParaQuemNaoTem) {
    cheque(1, QVariant());
    cheque(2, QVariant());
    cheque(3, "CDP");
    // Here due date and billing date are compared. Cheque 2 is now due on the day it was billed
    // and becomes CA; cheque 1, due a month later, becomes CP.
    executarSql("UPDATE contasreceber SET dtvencimento = dtfaturamento WHERE codrec = 2");
    ChequesRecebidos c;
    EXPECT_EQ(c.atribuirEstadosIniciais(), 2);
    EXPECT_EQ(estado(1), QStringLiteral("CP/0"));
    EXPECT_EQ(estado(2), QStringLiteral("CA/0"));
    EXPECT_EQ(estado(3), QStringLiteral("CDP/0"));
}

// Closing a cash sets the state only of cheques that have none: a deposited
// cheque stays deposited and cannot be deposited a second time.
TEST_F(ChequesTest, EncerramentoNaoDesfazEstadoJaDado) {
    cheque(1, QVariant());
    cheque(2, QVariant());
    cheque(3, "CDP");
    cheque(4, QVariant());
    // Closing compares the due date with today, not with billing, so the dates are set relative to
    // CURDATE(); the fixed ones from cheque() would make the result depend on the day of the run.
    executarSql("UPDATE contasreceber SET dtvencimento = CURDATE() WHERE codrec = 2");
    executarSql("UPDATE contasreceber SET dtvencimento = CURDATE() + INTERVAL 30 DAY WHERE codrec = 1");
    ChequesRecebidos c;
    // The result counts the rows changed: cheque 3 is in the list but already has a state, so 2
    // and not 3.
    EXPECT_EQ(c.atribuirEstadosNoEncerramento({1, 2, 3}), 2);
    EXPECT_EQ(estado(1), QStringLiteral("CP/0"));
    EXPECT_EQ(estado(2), QStringLiteral("CA/0"));
    EXPECT_EQ(estado(3), QStringLiteral("CDP/0"));
    EXPECT_EQ(estado(4), QStringLiteral("-/0")); // not in this cash
    // An empty list means no cheques, not all of them: cheque 4 still has no state and is not
    // counted.
    EXPECT_EQ(c.atribuirEstadosNoEncerramento({}), 0);
}

TEST_F(ChequesTest, DepositoFornecedorERecebimentoEmMaos) {
    cheque(1, "CA");
    cheque(2, "CP");
    cheque(3, "CD1", 1);
    cheque(4, "CDP");
    ChequesRecebidos c;
    ASSERT_TRUE(c.depositar(1, 12, QStringLiteral("BANCO DO BRASIL"), true, 5, QDate(2026, 5, 20), op).ok);
    // The deposit settles the cheque with the date given; account 5 fills both codbanco and
    // codcaixa, and the operator's 4 is recorded as the user who settled it.
    EXPECT_EQ(valorUnico("SELECT CONCAT_WS('|', StatusCH, CodDeposito, dtquitacao, codbanco, codcaixa, CodUsurBaixa)"
                         " FROM contasreceber WHERE codrec = 1")
                  .toString(),
              QStringLiteral("CDP|12|2026-05-20|5|5|4"));
    EXPECT_EQ(extrato(1), QStringLiteral("CHEQUE DEPOSITADO PARA O BANCO DO BRASIL=150.2500@1#ANA"));
    EXPECT_FALSE(c.depositar(4, 13, QStringLiteral("X"), false, 0, {}, op).ok); // deposited already

    ASSERT_TRUE(c.pagarFornecedor(2, 77, QDate(2026, 5, 21), QStringLiteral("JOSÉ AÇÚCAR"),
                                  Dinheiro::deCentavos(10000), op)
                    .ok);
    EXPECT_EQ(valorUnico("SELECT CONCAT_WS('|', StatusCH, TransfFornec, dtquitacao, CodDebito) FROM contasreceber"
                         " WHERE codrec = 2")
                  .toString(),
              QStringLiteral("PF|S|2026-05-21|77"));
    // The history takes the amount passed to the payment, 10000 cents or 100.00, not the cheque's
    // 150.25, and the supplier's name loses its accents.
    EXPECT_EQ(extrato(2), QStringLiteral("PAGAMENTO DO FORNECEDOR JOSE ACUCAR=100.0000@1#ANA"));
    ASSERT_TRUE(c.desfazerPagamento(2).ok);
    // COALESCE keeps the cleared date visible: CONCAT_WS skips nulls, so without it the dash would
    // vanish and the text would have one part fewer.
    EXPECT_EQ(valorUnico("SELECT CONCAT_WS('|', StatusCH, TransfFornec, COALESCE(dtquitacao, '-'), CodDebito)"
                         " FROM contasreceber WHERE codrec = 2")
                  .toString(),
              QStringLiteral("CP|N|-|0"));

    // A returned cheque paid in person stays, with its history, as RM.
    ASSERT_TRUE(c.receberEmMaos(3, QDate(2026, 5, 22)).ok);
    EXPECT_EQ(valorUnico("SELECT CONCAT_WS('|', StatusCH, dtquitacao) FROM contasreceber WHERE codrec = 3").toString(),
              QStringLiteral("RM|2026-05-22"));
    EXPECT_EQ(c.receberEmMaos(3, QDate(2026, 5, 22)).mensagem, QStringLiteral("Este cheque já foi recebido em mãos."));
    // A deposited cheque is money in the bank: not settled again in person.
    EXPECT_EQ(c.receberEmMaos(4, QDate(2026, 5, 22)).mensagem,
              QStringLiteral("Só um cheque devolvido ou ainda em poder da empresa pode ser recebido em mãos."));
    // Both the second deposit and the receipt in person were refused for this cheque, and neither
    // left a settlement date behind.
    EXPECT_EQ(valorUnico("SELECT CONCAT_WS('|', StatusCH, COALESCE(dtquitacao, '-')) FROM contasreceber"
                         " WHERE codrec = 4").toString(),
              QStringLiteral("CDP|-"));
}

// A cheque the deposit had paid off: taken out of it, it is neither paid
// off nor tied to that deposit any more; its account columns stay.
TEST_F(ChequesTest, RetiradaDeDepositoDesfazAQuitacaoDoDeposito) {
    cheque(1, "CP");
    executarSql("INSERT INTO depositoitens (CodDeposito, CodRec) VALUES (12, 1)");
    ChequesRecebidos c;
    ASSERT_TRUE(c.depositar(1, 12, QStringLiteral("BANCO DO BRASIL"), true, 5, QDate(2026, 6, 2), op).ok);
    // Confirms first that the deposit settled the cheque; otherwise the check after the withdrawal
    // could pass on a row that had never been settled.
    ASSERT_EQ(valorUnico("SELECT CONCAT(dtquitacao, '/', CodUsurBaixa, '/', CodDeposito) FROM contasreceber"
                         " WHERE codrec = 1")
                  .toString(),
              QStringLiteral("2026-06-02/4/12"));
    ASSERT_TRUE(c.retirarDoDeposito(1, op).ok);
    EXPECT_EQ(valorUnico("SELECT CONCAT(StatusCH, '/', COALESCE(dtquitacao, '-'), '/', CodUsurBaixa, '/', CodDeposito,"
                         " '/', codbanco) FROM contasreceber WHERE codrec = 1")
                  .toString(),
              QStringLiteral("CP/-/0/0/5"));
    // The withdrawal line still names deposit 12 although the column is now 0, so the number has
    // to be read before it is cleared.
    EXPECT_EQ(extrato(1), QStringLiteral("CHEQUE DEPOSITADO PARA O BANCO DO BRASIL=150.2500@1#ANA | "
                                         "CHEQUE RETIRADO DO DEPÓSITO: 12=150.2500@1#ANA"));
}

TEST_F(ChequesTest, HistoricoFicaDepoisDeApagarOLancamento) {
    cheque(1, "CDP");
    ChequesRecebidos c;
    ASSERT_TRUE(c.devolver(1, op).ok);
    // The history must not hang on the row it describes: a cascading delete or a join with
    // contasreceber would lose it here.
    executarSql("DELETE FROM contasreceber WHERE codrec = 1");
    EXPECT_EQ(extrato(1), QStringLiteral("CHEQUE DEVOLVIDO PELA 1ª VEZ=150.2500@1#ANA"));
}

} // namespace
} // namespace telvara
