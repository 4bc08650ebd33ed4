/*
 * Tests the deposit of cheques at the repository level: which cheques qualify, how the picker
 * searches, and what a deposit writes when it is saved, refused or cancelled. The usual path is
 * novo for a number, inserir for each cheque, then salvar, which moves the cheques to CDP and
 * writes their history; cancelar drops the deposit instead. A cheque can change between inserir
 * and salvar, so two tests bring in a second connection. The helpers cheque, linha and dados build
 * the rows, read them back and supply a valid deposit header.
 */
#include "core/BancoDados.h"
#include "core/Sessao.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/Estacoes.h"
#include "tests/support/Modais.h"
#include "treasury/DepositoChequesRepositorio.h"
#include "treasury/PesquisasDeposito.h"
#include "treasury/TfrmDepositoCheque.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace telvara;
using namespace telvara::tesouraria;
using namespace telvara::teste;

namespace {

class DepositoChequesTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        sessao().UsuarioLogin = QStringLiteral("ANA");
        sessao().UsuarioCodigo = QStringLiteral("4");
        sessao().UsuarioFuncionario = QStringLiteral("9");
        sessao().EmpresaCodigo = QStringLiteral("1");
        executarSql("INSERT INTO cadmoeda (codmoeda, moeda, tipo) VALUES (1, 'DINHEIRO', 'D'), (2, 'CHEQUE', 'CH')");
        executarSql("INSERT INTO cadcliente (codcli, cliente) VALUES (1, 'POSTO ALFA'), (2, 'BETA COMBUSTIVEIS')");
        executarSql("INSERT INTO cadcorrentista (codcor, correntista) VALUES (7, 'JOSE CARLOS')");
        // Account 3 carries numbanco 1, the code of BANCO DO BRASIL in bancos. The account code
        // and the bank number differ, so a test can tell which of them was written.
        executarSql("INSERT INTO cadbanco (codbanco, banco, caixa, numbanco, agencia, contacorrente) VALUES"
                    " (3, 'BB MOVIMENTO', 'N', '1', '1234-5', '99887-1'), (5, 'CAIXA LOJA', 'S', '0', '', '')");
        executarSql("INSERT INTO bancos (codbanco, banco) VALUES (1, 'BANCO DO BRASIL'), (237, 'BRADESCO')");
        executarSql("INSERT INTO cadparametos (codfilial, BaixaCHDeposito) VALUES (1, 'S')");
    }
    // codrec, customer, holder, state, settled, number
    void cheque(int codrec, int codcli, const QVariant& estado, const QVariant& quitacao = {},
                const QString& numero = {}, int codcor = 0, const QString& custodiado = "N",
                const QString& transf = "N", int moeda = 2) {
        // Amount and number derive from codrec: cheque 1 is worth 100.25 and is numbered 00011. An
        // empty numero selects that generated number, so a cheque without one has to be made by a
        // later UPDATE. moedaorig stays 2 even when moeda differs, as for a cheque re-planned to
        // cash.
        executarSql("INSERT INTO contasreceber (codrec, numped, codcli, codcor, moeda, moedaorig, vlliq, StatusCH,"
                    " QtDevolucao, dtfaturamento, dtvencimento, dtquitacao, NumCheque, NumBanco, Custodiado,"
                    " TransfFornec, parcela)"
                    " VALUES (?, ?, ?, ?, ?, 2, ?, ?, 0, '2026-01-05', '2026-02-05', ?, ?, '237', ?, ?, '1/1')",
                    {codrec, 500 + codrec, codcli, codcor, moeda, 100 * codrec + 0.25, estado, quitacao,
                     numero.isEmpty() ? QStringLiteral("0001%1").arg(codrec) : numero, custodiado, transf});
    }
    // Gives state, deposit, settlement date, bank account, cash account and settling user in one
    // string. Each NULL gets a placeholder to keep the positions fixed, so an untouched cheque
    // reads CP/0/-/0/0/0.
    QString linha(int codrec) {
        return valorUnico("SELECT CONCAT_WS('/', COALESCE(StatusCH, '-'), COALESCE(CodDeposito, 0),"
                          " COALESCE(dtquitacao, '-'), COALESCE(codbanco, 0), COALESCE(codcaixa, 0),"
                          " COALESCE(CodUsurBaixa, 0)) FROM contasreceber WHERE codrec = ?",
                          {codrec})
            .toString();
    }
    int contar(const QString& sql, const QVariantList& v = {}) { return valorUnico(sql, v).toInt(); }
    // A header that salvar accepts, matching the seeded account 3; a test that needs a refusal
    // spoils one field of its copy.
    DadosDeposito dados(const QDate& data = QDate(2026, 3, 2)) {
        DadosDeposito d;
        d.conta = 3;
        d.numBanco = 1;
        d.agencia = "1234-5";
        d.contaCorrente = "99887-1";
        d.data = data;
        return d;
    }
};

} // namespace

// Which cheques a deposit takes: by key (settled or not) and in the picker
// (not settled), across states, custody, passing to a supplier and form.
TEST_F(DepositoChequesTest, ElegibilidadeEmTabela) {
    struct Caso {
        int codrec;
        QVariant estado;
        QVariant quitacao;
        QString custodiado, transf;
        int moeda;
        bool pelaChave, naLista;
    };
    const QDate q(2026, 2, 10);
    // Only row 5 separates the two columns: a cheque already settled can still be taken by its key
    // but is not offered in the list. Rows 11 to 13 are in the accepted state CP and are refused
    // solely for custody, transfer to a supplier or payment form.
    const Caso casos[] = {
        {1, "CP", {}, "N", "N", 2, true, true},     {2, "CA", {}, "N", "N", 2, true, true},
        {3, "CD1", {}, "N", "N", 2, true, true},    {4, "CD2", {}, "N", "N", 2, true, true},
        {5, "CA", q, "N", "N", 2, true, false},     {6, "RM", {}, "N", "N", 2, false, false},
        {7, "PF", {}, "N", "N", 2, false, false},   {8, "CC", {}, "N", "N", 2, false, false},
        {9, "CDP", {}, "N", "N", 2, false, false},  {10, {}, {}, "N", "N", 2, false, false},
        {11, "CP", {}, "S", "N", 2, false, false},  {12, "CP", {}, "N", "S", 2, false, false},
        {13, "CP", {}, "N", "N", 1, false, false}, // re-planned to cash: no longer a cheque
    };
    for (const Caso& c : casos) cheque(c.codrec, 1, c.estado, c.quitacao, {}, 0, c.custodiado, c.transf, c.moeda);
    DepositoChequesRepositorio repo;
    QList<qint64> lista;
    // The lower-case fragment has to find POSTO ALFA, so the name search ignores case and matches
    // inside the name.
    Consulta l = DepositoChequesRepositorio::chequesLivres(BuscaChequeDeposito::Cliente, "alfa");
    ASSERT_TRUE(l.executar());
    while (l.proximo()) lista << l.valor("codrec").toLongLong();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codrec);
        EXPECT_EQ(repo.cheque(c.codrec).has_value(), c.pelaChave);
        EXPECT_EQ(lista.contains(c.codrec), c.naLista);
    }
}

// The picker's options: customer name, exact number (no pattern), holder name.
TEST_F(DepositoChequesTest, PesquisaDeChequesPorOpcao) {
    cheque(1, 1, "CP", {}, "12345", 7);
    cheque(2, 2, "CP", {}, "123%5");
    cheque(3, 2, "CA", {}, "");
    // The helper replaces an empty number with a generated one, so the NULL is set afterwards.
    executarSql("UPDATE contasreceber SET NumCheque = NULL WHERE codrec = 3");
    struct Caso {
        BuscaChequeDeposito opcao;
        QString texto;
        QList<qint64> esperados;
    };
    // The number search must not treat its text as a pattern: 123%5 would otherwise also find
    // 12345, and 123_5 would find both numbers. An empty text finds the cheque whose number is
    // NULL. Results are compared as lists, so 2 before 3 is part of the expectation.
    const Caso casos[] = {
        {BuscaChequeDeposito::Cliente, "BETA", {2, 3}},
        {BuscaChequeDeposito::Cliente, "JOSE", {}},
        {BuscaChequeDeposito::Correntista, "JOSE", {1}},
        {BuscaChequeDeposito::Correntista, "ALFA", {}},
        {BuscaChequeDeposito::NumCheque, "12345", {1}},
        {BuscaChequeDeposito::NumCheque, "123%5", {2}},
        {BuscaChequeDeposito::NumCheque, "123_5", {}},
        {BuscaChequeDeposito::NumCheque, "", {3}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        Consulta l = DepositoChequesRepositorio::chequesLivres(c.opcao, c.texto);
        ASSERT_TRUE(l.executar());
        QList<qint64> r;
        while (l.proximo()) r << l.valor("codrec").toLongLong();
        EXPECT_EQ(r, c.esperados);
    }
}

TEST_F(DepositoChequesTest, InserirRecusasEmOrdem) {
    cheque(1, 1, "CP");
    cheque(2, 1, "CDP");
    DepositoChequesRepositorio repo;
    const qint64 d = repo.novo(QDateTime(QDate(2026, 3, 1), QTime(9, 0)), Operador::daSessao());
    const qint64 outro = repo.novo(QDateTime(QDate(2026, 3, 1), QTime(9, 1)), Operador::daSessao());
    EXPECT_EQ(outro, d + 1);
    struct Caso {
        qint64 deposito;
        bool banco;
        qint64 codrec;
        bool ok;
        QString mensagem;
    };
    // The cases build on each other and must stay in this order. The fourth puts cheque 1 into
    // deposit d; only then can the fifth find it in the same deposit and the sixth find it in
    // another unsaved one. The first case shows that a missing bank is refused even for a good
    // cheque.
    const Caso casos[] = {
        {d, false, 1, false, "Não foi encontrado banco. Por favor, informe o banco "},
        {d, true, 0, false, "Por favor digite um cheque válido."},
        {d, true, 2, false, "Por favor digite um cheque válido."},
        {d, true, 1, true, ""},
        {d, true, 1, false, "Cheque já incluso no depósito"},
        {outro, true, 1, false, QStringLiteral("Este cheque já está no depósito %1, ainda não salvo.").arg(d)},
    };
    for (const Caso& c : casos) {
        const ResultadoItem r = repo.inserir(c.deposito, c.banco, c.codrec);
        EXPECT_EQ(r.ok, c.ok) << c.mensagem.toStdString();
        EXPECT_EQ(r.mensagem, c.mensagem);
    }
    EXPECT_EQ(contar("SELECT COUNT(*) FROM depositoitens"), 1);
    // The item takes amount, number and bank from the cheque. CodCaixa stays 0 until the deposit
    // is saved.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM depositoitens WHERE CodDeposito = ? AND CodRec = 1 AND Valor = 100.25"
                     " AND NumCheque = '00011' AND NumBanco = '237' AND CodCaixa = 0",
                     {d}),
              1);
}

// The settlement flag of the branch decides which columns the deposit writes;
// the settlement date is the typed date.
TEST_F(DepositoChequesTest, BaixaCHDepositoEmTabela) {
    struct Caso {
        QVariant flag;
        QString esperado;
    };
    // Only 'N' turns settlement off; NULL and an unknown letter act like 'S'. Both outcomes write
    // the state, the deposit number and cash account 3, while settling adds the date, bank account
    // 3 and user 4.
    const Caso casos[] = {
        {"N", "CDP/%1/-/0/3/0"},
        {"S", "CDP/%1/2026-03-02/3/3/4"},
        {{}, "CDP/%1/2026-03-02/3/3/4"},
        {"X", "CDP/%1/2026-03-02/3/3/4"},
    };
    int codrec = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.flag.toString().toStdString());
        executarSql("UPDATE cadparametos SET BaixaCHDeposito = ? WHERE codfilial = 1", {c.flag});
        // A new cheque for each round, because one already deposited would be refused by inserir.
        cheque(++codrec, 1, "CA");
        DepositoChequesRepositorio repo;
        // Opened on 1 March but saved with 2 March, so the checks below can tell the typed date
        // from the opening date.
        const qint64 d = repo.novo(QDateTime(QDate(2026, 3, 1), QTime(9, 0)), Operador::daSessao());
        ASSERT_TRUE(repo.inserir(d, true, codrec).ok);
        const ResultadoDeposito r = repo.salvar(d, dados(), Operador::daSessao());
        ASSERT_TRUE(r.ok);
        EXPECT_TRUE(r.recusados.isEmpty());
        EXPECT_EQ(linha(codrec), c.esperado.arg(d));
        EXPECT_EQ(contar("SELECT COUNT(*) FROM depositoitens WHERE CodDeposito = ? AND CodCaixa = 3", {d}), 1);
        EXPECT_EQ(contar("SELECT COUNT(*) FROM deposito WHERE CodDeposito = ? AND DtReal = '2026-03-02'"
                         " AND DtDeposito = '2026-03-02' AND NumBanco = 1 AND Agencia = '1234-5'",
                         {d}),
                  1);
    }
}

// Saving writes one bearer line and one cheque history line per cheque, in
// the order the cheques were added, with the deposit and the bank's name.
TEST_F(DepositoChequesTest, SalvarEscreveHistoricoPorCheque) {
    cheque(1, 1, "CP");
    cheque(2, 2, "CD1");
    cheque(3, 2, "CA");
    DepositoChequesRepositorio repo;
    const qint64 d = repo.novo(QDateTime(QDate(2026, 3, 1), QTime(9, 0)), Operador::daSessao());
    // Added out of numeric order on purpose: a history sorted by codrec would give 1, 2, 3 and
    // fail the comparison.
    for (int c : {3, 1, 2}) ASSERT_TRUE(repo.inserir(d, true, c).ok);
    ASSERT_TRUE(repo.salvar(d, dados(), Operador::daSessao()).ok);
    Consulta p("SELECT CodRec, CodBanco, Historico, CodUsuario, Usuario FROM portador ORDER BY CodPortador");
    ASSERT_TRUE(p.executar());
    QList<int> ordem;
    while (p.proximo()) {
        ordem << p.valor("CodRec").toInt();
        // This is the bank number from the header, not account 3.
        EXPECT_EQ(p.valor("CodBanco").toInt(), 1);
        // Only the beginning and the end of the text are compared; what follows "dia" is left
        // open.
        EXPECT_TRUE(p.valor("Historico").toString().startsWith(
            QStringLiteral("Cheque enviado para Depósito ref. Depósito: %1 dia ").arg(d)));
        EXPECT_TRUE(p.valor("Historico").toString().endsWith(" por ANA"));
        EXPECT_EQ(p.valor("CodUsuario").toInt(), 4);
    }
    EXPECT_EQ(ordem, (QList<int>{3, 1, 2}));
    Consulta e("SELECT codrec, valor, historico FROM extratocheque ORDER BY codextr");
    ASSERT_TRUE(e.executar());
    ordem.clear();
    while (e.proximo()) {
        ordem << e.valor("codrec").toInt();
        EXPECT_EQ(e.valor("historico").toString(), "CHEQUE DEPOSITADO PARA O BANCO DO BRASIL");
        // Recomputes the amount with the helper's formula, so a line paired with another cheque's
        // value would show up.
        EXPECT_DOUBLE_EQ(e.valor("valor").toDouble(), 100 * e.valor("codrec").toInt() + 0.25);
    }
    EXPECT_EQ(ordem, (QList<int>{3, 1, 2}));
    // Deposited, a cheque is no longer offered.
    EXPECT_FALSE(repo.cheque(1).has_value());
}

TEST_F(DepositoChequesTest, SalvarSemContaNadaGrava) {
    cheque(1, 1, "CP");
    DepositoChequesRepositorio repo;
    const qint64 d = repo.novo(QDateTime(QDate(2026, 3, 1), QTime(9, 0)), Operador::daSessao());
    ASSERT_TRUE(repo.inserir(d, true, 1).ok);
    DadosDeposito semConta = dados();
    // The item is already in the deposit, so the missing account is the sole reason for the
    // refusal.
    semConta.conta = 0;
    const ResultadoDeposito r = repo.salvar(d, semConta, Operador::daSessao());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, "Por favor, indique um código de banco.");
    // A refused save must leave the cheque exactly as it was received, still in CP and without a
    // deposit number.
    EXPECT_EQ(linha(1), "CP/0/-/0/0/0");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM portador") + contar("SELECT COUNT(*) FROM extratocheque"), 0);
}

TEST_F(DepositoChequesTest, CancelarApagaENumeroVoltaAServir) {
    cheque(1, 1, "CP");
    DepositoChequesRepositorio repo;
    const qint64 d = repo.novo(QDateTime(QDate(2026, 3, 1), QTime(9, 0)), Operador::daSessao());
    ASSERT_TRUE(repo.inserir(d, true, 1).ok);
    repo.cancelar(d);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM deposito") + contar("SELECT COUNT(*) FROM depositoitens"), 0);
    // d was the only deposit, so once its rows are deleted the numbering hands out the same number
    // again.
    EXPECT_EQ(repo.novo(QDateTime(QDate(2026, 3, 1), QTime(9, 5)), Operador::daSessao()), d);
    // Once cancelled, the cheque is free for another deposit.
    EXPECT_TRUE(repo.inserir(d, true, 1).ok);
}

// A cheque that another workstation deposited (or returned) meanwhile is
// left out of this deposit and named; the others are deposited.
TEST_F(DepositoChequesTest, ChequeMovidoPorOutraEstacaoFicaDeFora) {
    // The numbers are set explicitly because the message to the user names a refused cheque by its
    // number and not by its codrec.
    cheque(1, 1, "CP", {}, "77001");
    cheque(2, 1, "CP", {}, "77002");
    DepositoChequesRepositorio aqui;
    const qint64 d = aqui.novo(QDateTime(QDate(2026, 3, 1), QTime(9, 0)), Operador::daSessao());
    ASSERT_TRUE(aqui.inserir(d, true, 1).ok);
    ASSERT_TRUE(aqui.inserir(d, true, 2).ok);
    Estacao outra(banco->dados(), QStringLiteral("estacao2"));
    // Has to happen after inserir and before salvar: paid to a supplier any earlier, cheque 2
    // would not have entered the deposit at all. It goes through the second station's connection.
    ChequesRecebidos(outra.db()).pagarFornecedor(2, 90, QDate(2026, 3, 1), "FORNECEDOR", Dinheiro(), Operador::daSessao());
    const ResultadoDeposito r = aqui.salvar(d, dados(), Operador::daSessao());
    // Leaving out a cheque does not make the save fail; the caller learns of it from recusados and
    // the message.
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.recusados.size(), 1);
    EXPECT_EQ(r.recusados.at(0).codrec, 2);
    EXPECT_EQ(r.mensagem, "O depósito foi salvo sem os cheques 77002: foram alterados por outro usuário ou não"
                          " podem mais ser depositados.");
    EXPECT_TRUE(linha(1).startsWith("CDP/"));
    EXPECT_TRUE(linha(2).startsWith("PF/"));
    // The refused cheque's item is removed as well, so the saved deposit lists just what it really
    // contains.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM depositoitens WHERE CodDeposito = ?", {d}), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM extratocheque WHERE codrec = 2 AND historico LIKE 'CHEQUE DEPOSITADO%'"), 0);
}

// Two workstations putting the same cheque into their deposits at the same
// moment, then saving: it ends in one deposit, with one history line.
TEST_F(DepositoChequesTest, DuasEstacoesMesmoChequeUmDeposito) {
    for (int rodada = 1; rodada <= 8; ++rodada) {
        SCOPED_TRACE(rodada);
        // The round number serves as codrec, which gives every round a cheque that neither station
        // has touched.
        cheque(rodada, 1, "CP");
        DepositoChequesRepositorio aqui;
        const qint64 meu = aqui.novo(QDateTime(QDate(2026, 3, 1), QTime(9, 0)), Operador::daSessao());
        ResultadoItem r1, r2;
        ResultadoDeposito s1, s2;
        qint64 dela = 0;
        aoMesmoTempo(
            banco->dados(),
            [&] {
                r1 = aqui.inserir(meu, true, rodada);
                // A station saves only if its own insertion was accepted; the refused one leaves
                // its result at the default and keeps an empty deposit.
                if (r1.ok) s1 = aqui.salvar(meu, dados(), Operador::daSessao());
            },
            [&](const QSqlDatabase& db) {
                DepositoChequesRepositorio la(db);
                dela = la.novo(QDateTime(QDate(2026, 3, 1), QTime(9, 1)), Operador::daSessao());
                r2 = la.inserir(dela, true, rodada);
                if (r2.ok) s2 = la.salvar(dela, dados(), Operador::daSessao());
            });
        // Both deposits are open at the same time, so the numbering must not give them the same
        // number, even across connections.
        EXPECT_NE(meu, dela);
        EXPECT_EQ(contar("SELECT COUNT(*) FROM depositoitens WHERE CodRec = ?", {rodada}), 1);
        EXPECT_EQ(contar("SELECT COUNT(*) FROM extratocheque WHERE codrec = ?", {rodada}), 1);
        // Either station may win. What matters is that the deposit number on the cheque is the
        // same one that holds its single item.
        const qint64 ficou = valorUnico("SELECT CodDeposito FROM contasreceber WHERE codrec = ?", {rodada}).toLongLong();
        EXPECT_TRUE(ficou == meu || ficou == dela);
        EXPECT_EQ(contar("SELECT COUNT(*) FROM depositoitens WHERE CodRec = ? AND CodDeposito = ?", {rodada, ficou}), 1);
    }
}
