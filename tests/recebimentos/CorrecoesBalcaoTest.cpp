/*
 * Drives the receivables desk through its lists and menus, and in places calls CorrecoesBalcao
 * directly, to check what each correction writes to the database and what it refuses. The shared
 * fixture seeds orders, receivables and their side rows, then acts as a user who may or may not
 * hold the right. Parameterised cases put rows into a state that allows or blocks the correction,
 * queue a reply to the question, run the menu entry and compare messages and tables. The database
 * text from linhas() is the common yardstick: a refusal must leave it identical, while a success
 * must change just the expected rows. Cases differ in whether their SQL runs before or after the
 * desk reads its lists, which separates plain refusals from changes made at another station.
 */
#include "BalcaoDeTeste.h"

#include "core/BancoDados.h"
#include "core/Sessao.h"
#include "receivables/CorrecoesBalcao.h"
#include "receivables/TfrmConsertaPedido.h"
#include "receivables/TfrmRecebimentos.h"
#include "screens/base/Grade.h"
#include "tests/support/Entrada.h"
#include "tests/support/Modais.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::receber;
using namespace telvara::teste;

namespace {

// Orders 120 and 121 invoiced together (receivables 1 and 2, PedidosCR
// "120,121"), order 130 invoiced alone (receivable 3), each with journal
// lines, a credit and a discount approval. Receivables 10 and 11 are received
// entries of the cash list: the settlement wrote a journal line and a bearer
// line for each, beside an older bearer line and a journal line of another kind.
class CorrecoesTest : public BalcaoTeste {
protected:
    void SetUp() override {
        // The base set-up has to run first: the UPDATE of client 1 below changes an existing row
        // and would silently match nothing without it.
        BalcaoTeste::SetUp();
        executarSql("INSERT INTO cadusuario (codusur, login) VALUES (20, 'EDU')");
        // The spaces around the e-mail are deliberate input: the notice test expects the recipient
        // without them. The Ç in the trade name likewise comes out as a plain C in the notice's
        // sender.
        executarSql("INSERT INTO cadempresa (codempresa, razaosocial, fantasia, email) VALUES"
                    " (1, 'TELVARA LTDA', 'TELVARA SERVIÇOS', ' caixa@telvara.com.br ')");
        executarSql("UPDATE cadcliente SET endereco = 'RUA A', numero = '10', cidade = 'SANTOS', tel1 = '3222-1000'"
                    " WHERE codcli = 1");
        // Orders 120 and 121 are worth 100.00 + 50.00 = 150.00, which receivables 1 and 2 split
        // into two instalments of 75.00. Because the order and instalment values differ, the tests
        // can tell which of them an audit line quotes.
        for (qint64 n : {120, 121, 130})
            inserir(PedidoTeste{.numped = n, .numchassi = "BOLETO", .dtfatura = QDate(2026, 1, 5),
                                .valor = n == 121 ? "50.00" : "100.00"});
        inserir(ReceberTeste{.codrec = 1, .numped = 121, .pedidosCR = "120,121", .valor = "75.00", .parcela = "1/2"});
        inserir(ReceberTeste{.codrec = 2, .numped = 121, .pedidosCR = "120,121", .valor = "75.00", .parcela = "2/2"});
        inserir(ReceberTeste{.codrec = 3, .numped = 130, .pedidosCR = "130", .codcli = 2, .valor = "100.00"});
        // Receivable 10 carries the mark of user 8, the same user who acts in most tests, so the
        // mark does not block the action. Receivable 11 has no mark and serves as the neighbour
        // that must stay unchanged.
        inserir(ReceberTeste{.codrec = 10, .numped = 140, .pedidosCR = "140", .acertado = "S", .valor = "30.00",
                             .marcacao = 8});
        inserir(ReceberTeste{.codrec = 11, .numped = 141, .pedidosCR = "141", .acertado = "S", .valor = "40.00"});
        executarSql("UPDATE contasreceber SET confirmado = 'N', dtRecebimento = '2026-01-30', codbanco = 1,"
                    " Recibo = '55' WHERE codrec IN (10, 11)");
        // Invoicing lines have CodRec 0 and are tied to their order by numped alone, while the
        // settlement lines carry the receivable's code. The 'S'/'C' line of receivable 10 is there
        // to show which journal lines an undo leaves alone.
        executarSql("INSERT INTO cadmovimento (numped, CodRec, VlLiquido, EntSai, Tipo) VALUES"
                    " (120, 0, 100, 'S', 'P'), (121, 0, 50, 'S', 'P'), (130, 0, 100, 'S', 'P'),"
                    " (140, 10, 30, 'E', 'R'), (140, 10, 30, 'S', 'C'), (141, 11, 40, 'E', 'R')");
        executarSql("INSERT INTO portador (CodRec, Historico) VALUES (10, 'Boleto gerado'),"
                    " (10, 'Recebimento Total de Contas a Receber no dia 30/01/2026 às 10:00:00 por CARLA'),"
                    " (11, 'Recebimento Total de Contas a Receber no dia 30/01/2026 às 10:00:00 por CARLA')");
        // Order 121 gets neither a credit nor a discount row, so undoing the invoicing must also
        // cope with an order that has none.
        executarSql("INSERT INTO credcli (codcli, NumPedOrig, valor) VALUES (1, 120, 5), (2, 130, 7)");
        executarSql("INSERT INTO cadDescConcedido (NumPed, dtAprov, hrAprov, codusurAprov, usurAprov) VALUES"
                    " (120, '2026-01-04', '10:00:00', 8, 'CARLA'), (130, '2026-01-04', '10:00:00', 8, 'CARLA')");
        comoUsuario(8, "CARLA");
    }
    // Replaces the user in the global session. The profile is emptied as well, so the outcome does
    // not depend on one set earlier. Call it before opening the desk, since the DELETAR test
    // expects the action's enabled state to follow the user.
    static void comoUsuario(int codigo, const QString& login) {
        sessao().UsuarioCodigo = QString::number(codigo);
        sessao().UsuarioLogin = login;
        sessao().UsuarioPerfil = QString();
    }

    // Everything the corrections may touch, one text per table.
    static QStringList linhas() {
        // GROUP_CONCAT over no rows gives NULL, which becomes an empty text here; an empty archive
        // therefore reads "arquivo " with its trailing space. The tests address the entries by
        // position, from 0 for receber to 8 for aviso, so a new table belongs at the end.
        auto lista = [](const char* sql) { return valorUnico(sql).toString(); };
        return {
            "receber " + lista("SELECT GROUP_CONCAT(CONCAT(codrec, ':', acertado, ':', COALESCE(PedidosCR, '-'), ':',"
                               " COALESCE(CodMarcacao, 0), ':', COALESCE(dtRecebimento, '-'), ':',"
                               " COALESCE(Recibo, '-')) ORDER BY codrec) FROM contasreceber"),
            "arquivo " + lista("SELECT GROUP_CONCAT(CONCAT(codrec, ':', numped, ':', CAST(vlliq AS DECIMAL(10,2)))"
                               " ORDER BY codrec) FROM contasrecebercanc"),
            "pedido " + lista("SELECT GROUP_CONCAT(CONCAT(numped, ':', COALESCE(dtfatura, '-'), ':',"
                              " COALESCE(numchassi, '-')) ORDER BY numped) FROM pedido"),
            "movimento " + lista("SELECT GROUP_CONCAT(CONCAT(numped, '/', CodRec, EntSai, Tipo) ORDER BY CodMovimento)"
                                 " FROM cadmovimento"),
            "portador " + lista("SELECT GROUP_CONCAT(CONCAT(CodRec, ':', LEFT(Historico, 12)) ORDER BY CodPortador)"
                                " FROM portador"),
            "credito " + lista("SELECT GROUP_CONCAT(NumPedOrig ORDER BY codcredito) FROM credcli"),
            "desconto " + lista("SELECT GROUP_CONCAT(CONCAT(NumPed, ':', COALESCE(usurAprov, '-'), ':',"
                                " COALESCE(dtAprov, '-')) ORDER BY codDesc) FROM cadDescConcedido"),
            "auditoria " + lista("SELECT GROUP_CONCAT(CONCAT(numped, ' ', log, ' ', data = CURDATE()) ORDER BY codlog"
                                 " SEPARATOR ' | ') FROM log_sistema"),
            "aviso " + lista("SELECT COUNT(*) FROM cademail"),
        };
    }

    // Chooses a row of a list and an entry of its menu, as the user does.
    void escolher(TfrmRecebimentos* t, Grade* g, ModeloGrade* m, qint64 codrec, const QString& acao) {
        // The row is looked up by its codrec, so the tests do not depend on how the list is
        // sorted.
        const int linha = linhaDe(m, "codrec", codrec);
        // A failed ASSERT leaves just this helper, not the calling test, which carries on and
        // reports its own failures too.
        ASSERT_GE(linha, 0);
        clicarLinha(g, linha, 1);
        escolherNoMenuDeContexto(g, acao);
    }
};

// ---- "ESTORNAR FATURAMENTO" ----

struct CasoEstorno {
    // Also becomes the test's name through the lambda at the end of the instantiation, so it must
    // be unique within the suite and hold just letters, digits and underscores.
    const char* nome;
    int usuario;          // 8 is privileged, 4 is not
    const char* antes;    // a statement that puts the rows in the case's state ("" none)
    const char* mensagem; // the message after the question ("" when no question is asked)
    // True leads to the table-by-table check of the result; false demands that linhas() is the
    // same before and after.
    bool estorna;
};
// GoogleTest finds this overload by argument lookup and prints the case name in failure output
// instead of the raw bytes of the struct.
void PrintTo(const CasoEstorno& c, std::ostream* os) { *os << c.nome; }

class EstornoFaturamento : public CorrecoesTest, public ::testing::WithParamInterface<CasoEstorno> {};

TEST_P(EstornoFaturamento, DesfazOuRecusaSemTocarEmNada) {
    const CasoEstorno& c = GetParam();
    // Runs before the desk opens, so here the list already shows the changed rows; the exclusion
    // and cash tests do it the other way round.
    if (*c.antes) executarSql(c.antes);
    comoUsuario(c.usuario, c.usuario == 8 ? "CARLA" : "ANA");
    TfrmRecebimentos* t = abrir();
    // Taken after the case's SQL and after opening the desk, so that neither counts as a change
    // made by the correction.
    const QStringList antes = linhas();
    // The reply must be queued before the menu entry is chosen, because the question is asked
    // during that call. For a user without the right no question comes and the reply stays unused.
    msg->respostas.push_back(Resposta::Sim);
    // The row chosen is receivable 2, while several cases block receivable 1 or an added
    // receivable 4. They pass just when the check covers the whole invoicing and not the selected
    // row alone.
    escolher(t, t->RzDBGrid2, t->qryFaturados, 2, "ESTORNAR FATURAMENTO");
    if (c.usuario != 8) {
        EXPECT_TRUE(msg->perguntas().isEmpty());
        EXPECT_EQ(msg->mensagens(), QStringList({"Usuário sem acesso"}));
    } else {
        EXPECT_EQ(msg->perguntas(), QStringList({"Deseja ESTORNAR este faturamento?"}));
        // ASSERT rather than EXPECT, since at(0) on the next line needs the message to exist. The
        // comparison is by prefix because some refusals go on with more text.
        ASSERT_EQ(msg->mensagens().size(), 1);
        EXPECT_TRUE(msg->mensagens().at(0).startsWith(QString::fromUtf8(c.mensagem))) << msg->mensagens().at(0).toStdString();
    }
    const QStringList depois = linhas();
    if (!c.estorna) {
        EXPECT_EQ(depois, antes);
        return;
    }
    // Only the invoicing of 120 and 121 is undone.
    EXPECT_EQ(depois.at(0), "receber 3:Z:130:0:-:-,10:S:140:8:2026-01-30:55,11:S:141:0:2026-01-30:55");
    // Both instalments leave contasreceber and reappear in the archive. They show order 121
    // because that is the numped of both rows, even though they also covered 120.
    EXPECT_EQ(depois.at(1), "arquivo 1:121:75.00,2:121:75.00");
    // The orders themselves stay; their invoice date and numchassi become NULL, shown as "-" by
    // COALESCE.
    EXPECT_EQ(depois.at(2), "pedido 120:-:-,121:-:-,130:2026-01-05:BOLETO");
    EXPECT_EQ(depois.at(3), "movimento 130/0SP,140/10ER,140/10SC,141/11ER");
    EXPECT_EQ(depois.at(4), antes.at(4));
    EXPECT_EQ(depois.at(5), "credito 130");
    // The discount row of order 120 is kept and just its approval is emptied, unlike the credit of
    // 120, which is deleted.
    EXPECT_EQ(depois.at(6), "desconto 120:-:-,130:CARLA:2026-01-04");
    // There is one audit line per order, quoting the order's own value (100,00 and 50,00) and not
    // the 75,00 of an instalment. The closing 1 is the result of data = CURDATE().
    EXPECT_EQ(depois.at(7),
              "auditoria 120 Pedido estornado pelo usuário: CARLA. Esse pedido pertencia ao cliente POSTO ALFA e era"
              " no valor de R$ 100,00 1 | 121 Pedido estornado pelo usuário: CARLA. Esse pedido pertencia ao cliente"
              " POSTO ALFA e era no valor de R$ 50,00 1");
    EXPECT_EQ(depois.at(8), "aviso 2");
    // The orders show among the pending ones again; the receivables are gone from the invoiced list.
    EXPECT_TRUE(coluna(t->qryPendencias, "numped").contains("120"));
    EXPECT_TRUE(coluna(t->qryPendencias, "numped").contains("121"));
    // Receivables 10 and 11 are absent because they are already received (acertado 'S') and belong
    // to the cash list.
    EXPECT_EQ(coluna(t->qryFaturados, "codrec"), QStringList({"3"}));
}

// The date on receivable 3 does not block, since that row belongs to order 130; the same date on
// receivable 1 does. The added receivable 4 blocks in each received state, open, closed cash or
// reconciled. In the reconciled case its PedidosCR is just "120", so sharing one order with
// "120,121" is enough to count as the same invoicing.
INSTANTIATE_TEST_SUITE_P(
    Casos, EstornoFaturamento,
    ::testing::Values(
        CasoEstorno{"estorna", 8, "", "Pedido estornado com sucesso...", true},
        CasoEstorno{"boleto_cancelado_nao_impede", 8,
                    "UPDATE contasreceber SET dtprocessamento = '2026-01-06' WHERE codrec = 3", "Pedido estornado", true},
        CasoEstorno{"sem_direito", 4, "", "", false},
        CasoEstorno{"boleto_gerado", 8, "UPDATE contasreceber SET dtprocessamento = '2026-01-06' WHERE codrec = 1",
                    "Existe(em) boleto(s) gerado(s) para esse lançamento", false},
        CasoEstorno{"pedido_nao_faturado", 8, "UPDATE pedido SET dtfatura = NULL WHERE numped IN (120, 121)",
                    "Pedido não encontrado ou não faturado", false},
        CasoEstorno{"parcela_recebida", 8,
                    "INSERT INTO contasreceber (codrec, numped, PedidosCR, codcli, acertado, vlliq, parcela)"
                    " VALUES (4, 121, '120,121', 1, 'S', 10, '3/3')",
                    "A parcela 4 deste faturamento já foi recebida", false},
        CasoEstorno{"parcela_em_caixa_encerrado", 8,
                    "INSERT INTO contasreceber (codrec, numped, PedidosCR, codcli, acertado, confirmado, cxencerrado,"
                    " vlliq, parcela) VALUES (4, 121, '120,121', 1, 'S', 'X', '2026-01-20', 10, '3/3')",
                    "A parcela 4 deste faturamento já foi recebida", false},
        CasoEstorno{"parcela_conciliada", 8,
                    "INSERT INTO contasreceber (codrec, numped, PedidosCR, codcli, acertado, confirmado, cxencerrado,"
                    " DtConciliacao, vlliq, parcela) VALUES (4, 120, '120', 1, 'S', 'X', '2026-01-20', '2026-01-21',"
                    " 10, '3/3')",
                    "A parcela 4 deste faturamento já foi recebida", false},
        CasoEstorno{"cheque_depositado", 8, "UPDATE contasreceber SET CodDeposito = 9 WHERE codrec = 1",
                    "A parcela 1 deste faturamento está em depósito", false},
        CasoEstorno{"marcada_por_outro", 8, "UPDATE contasreceber SET CodMarcacao = 5 WHERE codrec = 1",
                    "O lançamento 1 está marcado por BRUNO", false}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(CorrecoesTest, EstornoGravaUmAvisoPorPedido) {
    // The service is called directly so that the time can be fixed. Passing receivable 1 still
    // handles both orders, and ORDER BY codemail LIMIT 1 picks the notice of the first, 120.
    ASSERT_TRUE(CorrecoesBalcao().estornarFaturamento(1, Operador{8, "CARLA", 0}, QDateTime(QDate(2026, 1, 31), QTime(9, 15, 2))).ok);
    // Two clocks are checked: the text must carry the time passed in, 31/01/2026 09:15:02, while
    // DataHora must be less than five minutes behind the database's NOW().
    const QString aviso = valorUnico("SELECT CONCAT_WS('|', mensagem, assunto, destinatario, Usuario,"
                                     " TIMESTAMPDIFF(MINUTE, DataHora, NOW()) < 5) FROM cademail ORDER BY codemail LIMIT 1")
                              .toString();
    const QString tracos(61, u'-');
    EXPECT_EQ(aviso, "Estorno de Pedido 120  31/01/2026 09:15:02\r\n     \r\n     \r\n" + tracos +
                         "\r\nCLIENTE.: POSTO ALFA - 1\r\nENDERECO: RUA A - 10\r\nCIDADE..: SANTOS\r\n"
                         "TELEFONE: 3222-1000\r\n     \r\nVALOR...: 100,00\r\n" + tracos +
                         "|Fechamento de Caixa|caixa@telvara.com.br|CARLA - TELVARA SERVICOS|1");
}

TEST_F(CorrecoesTest, EstornoQueFalhaNoMeioNaoDeixaNadaPelaMetade) {
    const QStringList antes = linhas();
    // Makes the correction throw partway. The unchanged text afterwards shows that its writes
    // across the tables stand or fall together.
    CorrecoesBalcao::antesDeConfirmar = [] { throw ErroBanco::doPrograma(QStringLiteral("queda simulada")); };
    // EXPECT and not ASSERT, so the hook below is cleared even when nothing is thrown.
    EXPECT_THROW(CorrecoesBalcao().estornarFaturamento(1, Operador{8, "CARLA", 0}, QDateTime::currentDateTime()),
                 ErroBanco);
    // The hook is static and outlives this test; left set, it would make later corrections in the
    // same process throw as well.
    CorrecoesBalcao::antesDeConfirmar = nullptr;
    EXPECT_EQ(linhas(), antes);
}

// ---- "DELETAR" ----

struct CasoExclusao {
    const char* nome;
    int usuario;
    const char* antes;        // run after the desk has read its list
    QStringList perguntas;
    QStringList mensagens;
    const char* receber;      // contasreceber afterwards (codrec list)
    // The codrec list of contasrecebercanc afterwards, or "-" when the archive is empty.
    const char* arquivo;
};
void PrintTo(const CasoExclusao& c, std::ostream* os) { *os << c.nome; }

class ExclusaoFaturado : public CorrecoesTest, public ::testing::WithParamInterface<CasoExclusao> {};

TEST_P(ExclusaoFaturado, ExcluiSoALinhaEscolhida) {
    const CasoExclusao& c = GetParam();
    comoUsuario(c.usuario, c.usuario == 8 ? "CARLA" : "ANA");
    TfrmRecebimentos* t = abrir();
    // Runs after the desk has read its list, so the grid still offers a row whose state has
    // changed in the database. The refusals must therefore come from a fresh read and not from the
    // values on screen.
    if (*c.antes) executarSql(c.antes);
    msg->respostas.push_back(Resposta::Sim);
    const int linha = linhaDe(t->qryFaturados, "codrec", 2);
    clicarLinha(t->RzDBGrid2, linha, 1);
    QAction* deletar = t->findChild<QAction*>("DELETAR1");
    ASSERT_NE(deletar, nullptr);
    // Here the right is enforced by disabling the action rather than by a message, so there is no
    // menu entry to run and the test ends.
    if (c.usuario != 8) {
        EXPECT_FALSE(deletar->isEnabled());
        return;
    }
    escolherNoMenuDeContexto(t->RzDBGrid2, "DELETAR");
    EXPECT_EQ(msg->perguntas(), c.perguntas);
    EXPECT_EQ(msg->mensagens(), c.mensagens);
    EXPECT_EQ(valorUnico("SELECT GROUP_CONCAT(codrec ORDER BY codrec) FROM contasreceber").toString(), c.receber);
    EXPECT_EQ(valorUnico("SELECT COALESCE(GROUP_CONCAT(codrec), '-') FROM contasrecebercanc").toString(), c.arquivo);
}

// A generated boleto or a receipt stops the deletion before the question, the receipt without any
// message, whereas another user's mark is reported after the answer. In the successful case just
// receivable 2 moves to the archive; its sibling 1 of the same invoicing stays.
INSTANTIATE_TEST_SUITE_P(
    Casos, ExclusaoFaturado,
    ::testing::Values(
        CasoExclusao{"exclui", 8, "", {"Excluir lançamento"}, {}, "1,3,10,11", "2"},
        CasoExclusao{"sem_direito_desabilitada", 4, "", {}, {}, "1,2,3,10,11", "-"},
        CasoExclusao{"boleto_gerado", 8, "UPDATE contasreceber SET dtprocessamento = '2026-01-06' WHERE codrec = 2", {},
                     {"Boleto ja foi gerado, não é possível exlcuir o lançamento"}, "1,2,3,10,11", "-"},
        CasoExclusao{"recebido_em_outra_estacao", 8, "UPDATE contasreceber SET acertado = 'S' WHERE codrec = 2", {}, {},
                     "1,2,3,10,11", "-"},
        CasoExclusao{"marcado_por_outro", 8, "UPDATE contasreceber SET CodMarcacao = 5 WHERE codrec = 2",
                     {"Excluir lançamento"}, {"O lançamento 2 está marcado por BRUNO. Nada foi alterado."},
                     "1,2,3,10,11", "-"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(CorrecoesTest, ExclusaoDeixaLinhaDeAuditoria) {
    ASSERT_TRUE(CorrecoesBalcao().excluirFaturado(2, Operador{8, "CARLA", 0}).ok);
    // The value quoted is that of the deleted receivable, 75,00, and the order is its numped, 121,
    // not the full list "120,121".
    EXPECT_EQ(valorUnico("SELECT CONCAT(numped, ' ', log) FROM log_sistema").toString(),
              "121 Lançamento faturado excluído pelo usuário: CARLA. Esse lançamento pertencia ao cliente POSTO ALFA e"
              " era no valor de R$ 75,00 numero do lancamento: 2");
}

// ---- "ALTERAR NUMERO DO PEDIDO" ----

TEST_F(CorrecoesTest, ConsertaPedidoGravaAListaDigitada) {
    TfrmRecebimentos* t = abrir();
    QStringList vistos;
    // The checks on the dialog run inside this callback, so it must be registered before the menu
    // entry below opens the dialog. The liberada() check afterwards catches a dialog that never
    // appeared.
    auto espera = quandoAbrir<TfrmConsertaPedido>([&](TfrmConsertaPedido* d) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        EXPECT_EQ(d->windowTitle(), "CONSERTA PEDIDO");
        EXPECT_EQ(d->lblcodrec->text(), "2");
        EXPECT_EQ(d->lblpedido->text(), "120,121");
        EXPECT_EQ(d->lblcliente->text(), "POSTO ALFA");
        EXPECT_EQ(d->lblvalor->text(), "75");
        EXPECT_EQ(d->lblmoeda->text(), "BOLETO");
        // Empty and unreadable lists are refused and the dialog stays.
        QTest::keyClick(d->edtPedido, Qt::Key_F6);
        // One unreadable item rejects the whole list: 120 is valid, but "12a" keeps anything from
        // being saved, and the message names the offending item.
        QTest::keyClicks(d->edtPedido, "120,12a");
        QTest::keyClick(d->edtPedido, Qt::Key_F6);
        EXPECT_TRUE(d->isVisible());
        vistos = msg->mensagens();
        // Selects the rejected text so that the next typing replaces it; otherwise the new numbers
        // would be added to "120,12a".
        QTest::keyClick(d->edtPedido, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(d->edtPedido, " 120, 122 ");
        QTest::keyClick(d->edtPedido, Qt::Key_F6);
    });
    escolher(t, t->RzDBGrid2, t->qryFaturados, 2, "ALTERAR NUMERO DO PEDIDO");
    EXPECT_TRUE(espera->liberada());
    ASSERT_EQ(vistos.size(), 2);
    EXPECT_EQ(vistos.at(0), "Informe ao menos um número de pedido.");
    EXPECT_TRUE(vistos.at(1).contains("12a")) << vistos.at(1).toStdString();
    // The first two messages are the refusals already checked through vistos, so mid(2) leaves the
    // success message alone.
    EXPECT_EQ(msg->mensagens().mid(2), QStringList({"Número do pedido alterado com sucesso!"}));
    // Both columns receive the cleaned list: " 120, 122 " is stored as "120,122" without spaces.
    EXPECT_EQ(valorUnico("SELECT CONCAT(PedidosCR, '|', Pedidos) FROM contasreceber WHERE codrec = 2").toString(),
              "120,122|120,122");
    // The correction applies to the chosen receivable alone; the other instalment of the same
    // invoicing keeps its list.
    EXPECT_EQ(valorUnico("SELECT PedidosCR FROM contasreceber WHERE codrec = 1").toString(), "120,121");
    EXPECT_EQ(valorUnico("SELECT CONCAT(numped, ' ', log) FROM log_sistema").toString(),
              "121 Pedidos do lancamento 2 alterados pelo usuário: CARLA de 120,121 para 120,122");
    // The desk shows it at once, on the same row; a full re-read keeps it.
    ASSERT_GE(t->RzDBGrid2->linhaAtual(), 0);
    EXPECT_EQ(t->qryFaturados->valor(t->RzDBGrid2->linhaAtual(), "codrec").toString(), "2");
    EXPECT_EQ(t->qryFaturados->valor(t->RzDBGrid2->linhaAtual(), "PEDIDO").toString(), "120,122");
    QTest::keyClick(t, Qt::Key_F5);
    EXPECT_EQ(t->qryFaturados->valor(linhaDe(t->qryFaturados, "codrec", 2), "PEDIDO").toString(), "120,122");
}

TEST_F(CorrecoesTest, ConsertaPedidoRecusaSemDireitoOuMudadoEmOutraEstacao) {
    struct Caso {
        const char* nome;
        int usuario;
        const char* entre;  // run while the dialog is open
        const char* recusa;
    } casos[] = {
        {"mudado_em_outra_estacao", 8, "UPDATE contasreceber SET PedidosCR = '120' WHERE codrec = 2",
         "Os pedidos deste lançamento foram alterados em outra estação (agora: 120). Nada foi alterado."},
        {"recebido_em_outra_estacao", 8, "UPDATE contasreceber SET acertado = 'S' WHERE codrec = 2",
         "Este lançamento já foi recebido; nada foi alterado."},
    };
    for (const Caso& c : casos) {
        // Each case starts from the same row. Without the reset, the '120' written by the first
        // case would still be there in the second.
        executarSql("UPDATE contasreceber SET PedidosCR = '120,121', Pedidos = '120,121', acertado = 'Z'"
                    " WHERE codrec = 2");
        msg->dialogos.clear();
        TfrmRecebimentos* t = abrir();
        auto espera = quandoAbrir<TfrmConsertaPedido>([&](TfrmConsertaPedido* d) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(d));
            // Changes the row after the dialog has loaded it, so saving has to compare against the
            // database and not against the list it displayed.
            executarSql(c.entre);
            QTest::keyClicks(d->edtPedido, "999");
            QTest::keyClick(d->edtPedido, Qt::Key_F6);
            EXPECT_TRUE(d->isVisible()) << c.nome;
            // A refusal leaves the dialog open, so it must be closed here before the menu call can
            // return and the checks below can run.
            QTest::keyClick(d->edtPedido, Qt::Key_Escape);
        });
        escolher(t, t->RzDBGrid2, t->qryFaturados, 2, "ALTERAR NUMERO DO PEDIDO");
        EXPECT_TRUE(espera->liberada()) << c.nome;
        EXPECT_EQ(msg->mensagens(), QStringList({QString::fromUtf8(c.recusa)})) << c.nome;
        EXPECT_FALSE(valorUnico("SELECT PedidosCR FROM contasreceber WHERE codrec = 2").toString().contains("999"));
        EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM log_sistema").toInt(), 0) << c.nome;
        delete t;
    }
    // A user who is neither privileged nor the administrator user.
    executarSql("UPDATE contasreceber SET acertado = 'Z' WHERE codrec = 2");
    comoUsuario(4, "ANA");
    msg->dialogos.clear();
    TfrmRecebimentos* t = abrir();
    escolher(t, t->RzDBGrid2, t->qryFaturados, 2, "ALTERAR NUMERO DO PEDIDO");
    // No dialog callback is registered this time: the right is checked before the dialog opens,
    // and the refusal is the sole message.
    EXPECT_EQ(msg->mensagens(), QStringList({"Usuário sem acesso"}));
}

// ---- The cash list: "EXCLUIR LAÇAMENTO" and "ESTORNAR LANÇAMENTO" ----

struct CasoCaixa {
    const char* nome;
    const char* acao;
    int usuario;
    const char* antes;  // run after the desk has read its lists
    QStringList mensagens;
    // Rows of codrec 10 afterwards: receivable, archive, journal, bearer; "=" when unchanged.
    const char* receber;
    // This text and the two after it are compared just when receber is not "="; with "=" they are
    // left empty and linhas() must match as a whole.
    const char* arquivo;
    const char* movimento;
    const char* portador;
};
void PrintTo(const CasoCaixa& c, std::ostream* os) { *os << c.nome; }

class AcoesDoCaixa : public CorrecoesTest, public ::testing::WithParamInterface<CasoCaixa> {};

TEST_P(AcoesDoCaixa, DesfazOQueORecebimentoEscreveu) {
    const CasoCaixa& c = GetParam();
    comoUsuario(c.usuario, c.usuario == 8 ? "CARLA" : "ANA");
    TfrmRecebimentos* t = abrir();
    if (*c.antes) executarSql(c.antes);
    // Taken after the case's SQL, so the change from the other station is part of the starting
    // state and just the action's own writes can make a difference.
    const QStringList antes = linhas();
    msg->respostas.push_back(Resposta::Sim);
    escolher(t, t->RzDBGrid3, t->qryValoresAnaliticos, 10, QString::fromUtf8(c.acao));
    EXPECT_EQ(msg->mensagens(), c.mensagens);
    const QStringList depois = linhas();
    if (QString(c.receber) == "=") {
        EXPECT_EQ(depois, antes);
        return;
    }
    EXPECT_EQ(depois.at(0), QString::fromUtf8(c.receber));
    EXPECT_EQ(depois.at(1), QString::fromUtf8(c.arquivo));
    EXPECT_EQ(depois.at(3), QString::fromUtf8(c.movimento));
    EXPECT_EQ(depois.at(4), QString::fromUtf8(c.portador));
    // The audit line is matched by its start alone, which fits both actions: order 140 followed by
    // "Recebimento".
    EXPECT_TRUE(depois.at(7).startsWith("auditoria 140 Recebimento ")) << depois.at(7).toStdString();
    // Entry 11 is untouched.
    EXPECT_EQ(coluna(t->qryValoresAnaliticos, "codrec"), QStringList({"11"}));
}

// The receber line once receivable 10 is gone, with the other rows exactly as seeded.
const char* kReceberSem10 = "receber 1:Z:120,121:0:-:-,2:Z:120,121:0:-:-,3:Z:130:0:-:-,11:S:141:0:2026-01-30:55";

// Deleting removes all journal and bearer lines of receivable 10, including the older ones.
// Undoing removes just what the settlement wrote: 140/10ER goes but 140/10SC stays, and "Boleto
// gerado" remains, cut to 12 characters as "Boleto gerad". The undone receivable returns to 'Z'
// with its mark 8, receipt date and receipt number kept, and nothing is archived.
INSTANTIATE_TEST_SUITE_P(
    Casos, AcoesDoCaixa,
    ::testing::Values(
        CasoCaixa{"exclui_com_diario_e_portador", "EXCLUIR LAÇAMENTO", 8, "", {}, kReceberSem10,
                  "arquivo 10:140:30.00", "movimento 120/0SP,121/0SP,130/0SP,141/11ER",
                  "portador 11:Recebimento "},
        CasoCaixa{"estorna_e_guarda_a_marca", "ESTORNAR LANÇAMENTO", 8, "", {},
                  "receber 1:Z:120,121:0:-:-,2:Z:120,121:0:-:-,3:Z:130:0:-:-,10:Z:140:8:2026-01-30:55,"
                  "11:S:141:0:2026-01-30:55",
                  "arquivo ", "movimento 120/0SP,121/0SP,130/0SP,140/10SC,141/11ER",
                  "portador 10:Boleto gerad,11:Recebimento "},
        CasoCaixa{"exclui_sem_direito", "EXCLUIR LAÇAMENTO", 4, "", {"Usuário sem acesso"}, "=", "", "", ""},
        CasoCaixa{"estorna_sem_direito", "ESTORNAR LANÇAMENTO", 4, "", {"Usuário sem acesso"}, "=", "", "", ""},
        CasoCaixa{"estorna_caixa_encerrado_em_outra_estacao", "ESTORNAR LANÇAMENTO", 8,
                  "UPDATE contasreceber SET confirmado = 'X', cxencerrado = '2026-01-31' WHERE codrec = 10",
                  {"Este recebimento já está em caixa encerrado ou conciliado; não pode ser desfeito no balcão. Nada"
                   " foi alterado."},
                  "=", "", "", ""},
        CasoCaixa{"exclui_depositado", "EXCLUIR LAÇAMENTO", 8, "UPDATE contasreceber SET CodDeposito = 3 WHERE codrec = 10",
                  {"Este recebimento já foi depositado ou está em custódia; retire-o do depósito antes. Nada foi"
                   " alterado."},
                  "=", "", "", ""},
        CasoCaixa{"estorna_ja_estornado_em_outra_estacao", "ESTORNAR LANÇAMENTO", 8,
                  "UPDATE contasreceber SET acertado = 'Z' WHERE codrec = 10",
                  {"Este lançamento não está mais recebido (foi estornado em outra estação). Nada foi alterado."},
                  "=", "", "", ""},
        CasoCaixa{"exclui_ja_excluido_em_outra_estacao", "EXCLUIR LAÇAMENTO", 8,
                  "DELETE FROM contasreceber WHERE codrec = 10",
                  {"Este lançamento não existe mais (foi excluído em outra estação). Nada foi alterado."}, "=", "",
                  "", ""}),
    [](const auto& info) { return std::string(info.param.nome); });

} // namespace
