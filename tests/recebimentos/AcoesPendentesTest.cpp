/*
 * Drives the receivables desk through its pop-up menus with scripted answers to its questions,
 * then reads the database back to see what was written. AcoesBalcaoTest seeds three orders and
 * covers rights, conversion to and from quotes, and cancelling; AlterarParcelaTest builds on it
 * with an order invoiced in four instalments. The session user is set before the desk opens, and
 * the answer or the plan handler is queued before the menu entry is picked. The tests of
 * concurrent change write through a second connection after the row is selected, so the desk acts
 * on a row that is out of date.
 */
#include "BalcaoDeTeste.h"

#include "core/BancoDados.h"
#include "core/Sessao.h"
#include "financeiro/FaturamentoPedidos.h"
#include "receivables/TfrmParcelamento.h"
#include "receivables/TfrmRecebimentos.h"
#include "screens/base/Grade.h"
#include "tests/support/Entrada.h"
#include "tests/support/Estacoes.h"
#include "tests/support/Modais.h"

#include <QAction>
#include <QSqlQuery>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::receber;
using namespace telvara::teste;

namespace {

// The desk's actions on the pending orders and on an invoiced order's
// instalments, driven through the lists' pop-up menus.
class AcoesBalcaoTest : public BalcaoTeste {
protected:
    // Order 101 gets two lines and the others one, so its state ends in "S,S". The lines copy
    // Estatistica from their order, which starts both in agreement. Order 103 is a quote, missing
    // from the list until the quotes are shown.
    void SetUp() override {
        BalcaoTeste::SetUp();
        executarSql("INSERT INTO cadusuario (codusur, login) VALUES (10, 'DANI'), (20, 'EDU')");
        executarSql("INSERT INTO cadcliente (codcli, cliente) VALUES (4, 'POSTO SÃO JOÃO')");
        inserir(PedidoTeste{.numped = 101, .codcli = 4, .valor = "1234.56"});
        inserir(PedidoTeste{.numped = 102, .codcli = 2});
        inserir(PedidoTeste{.numped = 103, .dtpedido = QDate(2026, 1, 15), .tipopedido = "O", .estatistica = "N"});
        for (qint64 numped : {101, 101, 102, 103})
            executarSql("INSERT INTO pedidoitens (numped, codprod, qt, Estatistica, dtpedido) VALUES"
                        " (?, 1, 1, (SELECT Estatistica FROM pedido WHERE numped = ?), '2026-01-10')",
                        {numped, numped});
    }
    // The session is shared by the whole program, so all three fields are overwritten: leaving out
    // the profile clears the one set by an earlier case.
    static void comoUsuario(int codigo, const QString& login, const QString& perfil = QString()) {
        sessao().UsuarioCodigo = QString::number(codigo);
        sessao().UsuarioLogin = login;
        sessao().UsuarioPerfil = perfil;
    }
    // tipopedido|Estatistica of the order, then Estatistica of each line.
    static QString estado(qint64 numped) {
        // Order 101 as seeded reads "I|S|S,S". Sorting by coditem keeps the text stable. A deleted
        // order gives no row and so an empty string, which the conversion test relies on.
        return valorUnico("SELECT CONCAT(p.tipopedido, '|', p.Estatistica, '|',"
                          " (SELECT GROUP_CONCAT(Estatistica ORDER BY coditem) FROM pedidoitens i"
                          " WHERE i.numped = p.numped)) FROM pedido p WHERE numped = ?",
                          {numped})
            .toString();
    }
};

// ---- Rights: each action for each kind of user ----

TEST_F(AcoesBalcaoTest, DireitosDasQuatroAcoes) {
    // The fourth action works on the invoiced list, which needs a row to click.
    inserir(ReceberTeste{.codrec = 601, .numped = 60, .pedidosCR = "60"});
    struct Usuario {
        const char* nome;
        int codigo;
        QString login;
        QString perfil;
    };
    // "comum" and "administrador" share code and login, so whatever differs between them in the
    // table comes from the profile "1" alone.
    const Usuario comum{"comum", 4, "ANA", ""};
    const Usuario privilegiado{"privilegiado", 20, "EDU", ""};
    const Usuario orcamentos{"orçamentos", 10, "DANI", ""};
    const Usuario administrador{"administrador", 4, "ANA", "1"};
    struct Caso {
        Usuario usuario;
        QString acao;
        QString resultado; // "pergunta:...", "aviso:...", "desabilitada" or "parcelamento"
    };
    const QString gerar = "pergunta:Gerar FATURAMENTO?";
    const QString t1 = "pergunta:Transformar PEDIDO em ORÇAMENTO?";
    const QString cancelar = "pergunta:Deseja cancelar este pedido?";
    const QString semAcesso = "aviso:Usuário sem acesso";
    const QString semRotina = "aviso:Usuário sem acesso à rotina";
    // Four users by four actions. Among these users, invoicing is open to all, turning an order
    // into a quote to codes 10 and 20, cancelling to code 20, and changing instalments to profile
    // "1". A missing right shows in two ways: cancelling is a disabled entry, while the other two
    // stay enabled and answer with a notice.
    const QList<Caso> casos = {
        {comum, "GERAR FATURAMENTO", gerar},
        {privilegiado, "GERAR FATURAMENTO", gerar},
        {orcamentos, "GERAR FATURAMENTO", gerar},
        {administrador, "GERAR FATURAMENTO", gerar},
        {comum, "TRANSFORMAR PEDIDO EM ORÇAMENTO", semAcesso},
        {privilegiado, "TRANSFORMAR PEDIDO EM ORÇAMENTO", t1},
        {orcamentos, "TRANSFORMAR PEDIDO EM ORÇAMENTO", t1},
        {administrador, "TRANSFORMAR PEDIDO EM ORÇAMENTO", semAcesso},
        {comum, "CANCELAR PEDIDO", "desabilitada"},
        {privilegiado, "CANCELAR PEDIDO", cancelar},
        {orcamentos, "CANCELAR PEDIDO", "desabilitada"},
        {administrador, "CANCELAR PEDIDO", "desabilitada"},
        {comum, "ALTERAR PARCELA DO PEDIDO", semRotina},
        {privilegiado, "ALTERAR PARCELA DO PEDIDO", semRotina},
        {orcamentos, "ALTERAR PARCELA DO PEDIDO", semRotina},
        {administrador, "ALTERAR PARCELA DO PEDIDO", "parcelamento"},
    };
    for (const Caso& c : casos) {
        const std::string nome = std::string(c.usuario.nome) + " / " + c.acao.toStdString();
        comoUsuario(c.usuario.codigo, c.usuario.login, c.usuario.perfil);
        // Marks are stored in the database and outlast the desk deleted at the end of a case, so
        // they are cleared before the next desk loads its lists.
        executarSql("UPDATE pedido SET CodMarcacao = 0, marcado = NULL");
        TfrmRecebimentos* t = abrir();
        msg->dialogos.clear();
        const bool faturados = c.acao == "ALTERAR PARCELA DO PEDIDO";
        Grade* grade = faturados ? t->RzDBGrid2 : t->RzDBGrid1;
        QMenu* menu = faturados ? t->PopupFaturados : t->PopupPendentes;
        // Invoicing is prepared with a double click on the order; the other actions work on the
        // row a single click makes current.
        if (c.acao == "GERAR FATURAMENTO")
            duploCliqueLinha(t->RzDBGrid1, linhaDe(t->qryPendencias, "numped", 101));
        else if (faturados)
            clicarLinha(t->RzDBGrid2, 0);
        else
            clicarLinha(t->RzDBGrid1, linhaDe(t->qryPendencias, "numped", 101));
        // The entry is looked up by its text so that its enabled state can be read before the menu
        // is used. The assertion stops the test before a null pointer is followed.
        QAction* acao = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == c.acao) acao = a;
        ASSERT_NE(acao, nullptr) << nome;
        QString resultado;
        if (!acao->isEnabled()) {
            resultado = "desabilitada";
        } else {
            // Answering No lets the question be recorded without the action being carried out,
            // which is why order 101 can be expected unchanged in all sixteen cases. Where a
            // notice comes instead of a question the answer is left over, and it is cleared below
            // so that the next case does not receive it.
            msg->respostas.push_back(Resposta::Nao);
            std::shared_ptr<EsperaModal> plano;
            // The handler has to be in place before the menu entry is picked, because it is what
            // closes the plan. In the other cases `plano` stays null and the outcome is read from
            // the dialogs.
            if (c.resultado == "parcelamento")
                plano = quandoAbrir<TfrmParcelamento>([](TfrmParcelamento* p) { clicar(p->btnSair); });
            escolherNoMenuDeContexto(grade, c.acao);
            // If no plan, question or notice appeared, the result stays empty and fails the
            // comparison, so an action that silently does nothing is caught.
            if (plano && plano->liberada())
                resultado = "parcelamento";
            else if (!msg->perguntas().isEmpty())
                resultado = "pergunta:" + msg->perguntas().first();
            else if (!msg->mensagens().isEmpty())
                resultado = "aviso:" + msg->mensagens().first();
            msg->respostas.clear();
        }
        EXPECT_EQ(resultado, c.resultado) << nome;
        EXPECT_EQ(estado(101), "I|S|S,S") << nome << ": nothing written";
        // A new desk is opened for the next case, after the session has changed, so no state of
        // this user's desk is carried over.
        delete t;
    }
}

// ---- Quotes and back ----

TEST_F(AcoesBalcaoTest, PedidoViraOrcamentoEVolta) {
    comoUsuario(10, "DANI");
    TfrmRecebimentos* t = abrir();
    EXPECT_FALSE(t->T2->isEnabled()) << "only while the quotes are shown";
    clicarLinha(t->RzDBGrid1, linhaDe(t->qryPendencias, "numped", 101));
    msg->respostas.push_back(Resposta::Sim);
    escolherNoMenuDeContexto(t->RzDBGrid1, "TRANSFORMAR PEDIDO EM ORÇAMENTO");
    EXPECT_EQ(msg->perguntas(), QStringList({"Transformar PEDIDO em ORÇAMENTO?"}));
    // The conversion writes the order and its lines together: 101 goes from "I|S|S,S" to
    // "O|N|N,N". Order 103 below takes the opposite way, from "O|N|N" to "I|S|S".
    EXPECT_EQ(estado(101), "O|N|N,N");
    EXPECT_EQ(estado(102), "I|S|S") << "the other orders stay";
    EXPECT_EQ(coluna(t->qryPendencias, "numped"), QStringList({"102"})) << "it left the orders";

    // Showing the quotes swaps the list and the two conversion entries: T1 is disabled here, as T2
    // was while orders were listed. The order just converted now appears beside the seeded quote.
    marcar(t->chkOrcamentos, true);
    EXPECT_FALSE(t->T1->isEnabled());
    EXPECT_EQ(coluna(t->qryPendencias, "numped"), QStringList({"101", "103"}));
    clicarLinha(t->RzDBGrid1, linhaDe(t->qryPendencias, "numped", 103));
    msg->respostas.push_back(Resposta::Sim);
    escolherNoMenuDeContexto(t->RzDBGrid1, "TRANSFORMAR ORÇAMENTO EM PEDIDO");
    EXPECT_EQ(msg->perguntas().last(), "Transformar ORÇAMENTO em PEDIDO?");
    EXPECT_EQ(estado(103), "I|S|S");
    // Order 103 was seeded with 15 January 2026 and its line with 10 January, so a match with
    // today shows that both dates were rewritten. Comparing inside SQL uses the server's clock,
    // not the workstation's.
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM pedido WHERE numped = 103 AND dtpedido = CURDATE()").toInt(), 1)
        << "dated today by the server";
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM pedidoitens WHERE numped = 103 AND dtpedido = CURDATE()").toInt(), 1);
    EXPECT_EQ(coluna(t->qryPendencias, "numped"), QStringList({"101"})) << "it left the quotes";

    // No to the question changes nothing.
    clicarLinha(t->RzDBGrid1, 0);
    msg->respostas.push_back(Resposta::Nao);
    escolherNoMenuDeContexto(t->RzDBGrid1, "TRANSFORMAR ORÇAMENTO EM PEDIDO");
    // Order 101 is the one quote left in the list, so row 0 was that order, still a quote after
    // the refusal.
    EXPECT_EQ(estado(101), "O|N|N,N");
    EXPECT_TRUE(msg->mensagens().isEmpty());
}

// The desk must judge the order by what is stored at the moment of the conversion, not by the row
// it loaded earlier. The final state expected is what the other workstation left, with nothing
// added by the refused conversion.
TEST_F(AcoesBalcaoTest, ConversaoDeUmPedidoMudadoPorOutraEstacaoEhRecusada) {
    struct Caso {
        const char* nome;
        bool orcamentos;
        qint64 numped;
        const char* entrada;
        const char* mudanca;
        QString recusa;
        QString estadoFinal;
    };
    // The changes touch the order and not its lines, so the two disagree afterwards. After the
    // cancelling, for instance, 101 reads "C|N|S,S"; a conversion that went through would have
    // given "O|N|N,N". For the deleted order the state is empty.
    const QList<Caso> casos = {
        {"faturado", false, 101, "TRANSFORMAR PEDIDO EM ORÇAMENTO",
         "UPDATE pedido SET dtfatura = '2026-01-31' WHERE numped = 101", "O pedido 101 já foi faturado.", "I|S|S,S"},
        {"cancelado", false, 101, "TRANSFORMAR PEDIDO EM ORÇAMENTO",
         "UPDATE pedido SET tipopedido = 'C', Estatistica = 'N' WHERE numped = 101", "O pedido 101 já está cancelado.",
         "C|N|S,S"},
        {"já é orçamento", false, 101, "TRANSFORMAR PEDIDO EM ORÇAMENTO",
         "UPDATE pedido SET tipopedido = 'O' WHERE numped = 101", "O pedido 101 não é mais um pedido pendente.",
         "O|S|S,S"},
        {"orçamento já virou pedido", true, 103, "TRANSFORMAR ORÇAMENTO EM PEDIDO",
         "UPDATE pedido SET tipopedido = 'I' WHERE numped = 103", "O pedido 103 não é mais um orçamento.", "I|N|N"},
        {"orçamento apagado", true, 103, "TRANSFORMAR ORÇAMENTO EM PEDIDO", "DELETE FROM pedido WHERE numped = 103",
         "O pedido 103 não existe mais.", ""},
    };
    comoUsuario(8, "CARLA");
    const Estacao outra(banco->dados(), QStringLiteral("conversao_outra"));
    for (const Caso& c : casos) {
        TfrmRecebimentos* t = abrir();
        msg->dialogos.clear();
        // Order 103 can be found in the list just while quotes are shown, so the filter is set
        // before its row is looked up.
        marcar(t->chkOrcamentos, c.orcamentos);
        clicarLinha(t->RzDBGrid1, linhaDe(t->qryPendencias, "numped", c.numped));
        // The change comes after the row is selected and before the action. Made before the desk
        // opened, it would already be in the lists the desk loads, and the out-of-date row would
        // not arise.
        QSqlQuery q(outra.db());
        ASSERT_TRUE(q.exec(QString::fromUtf8(c.mudanca))) << c.nome;
        msg->respostas.push_back(Resposta::Sim);
        escolherNoMenuDeContexto(t->RzDBGrid1, QString::fromUtf8(c.entrada));
        EXPECT_EQ(msg->mensagens(), QStringList({c.recusa})) << c.nome;
        EXPECT_EQ(estado(c.numped), c.estadoFinal) << c.nome;
        delete t;
        // The orders used by the remaining cases are inserted afresh. Their lines are not, because
        // the cases leave them as seeded: "S,S" for 101 and "N" for 103. Order 102 is not needed
        // again.
        executarSql("DELETE FROM pedido");
        inserir(PedidoTeste{.numped = 101, .codcli = 4, .valor = "1234.56"});
        inserir(PedidoTeste{.numped = 103, .dtpedido = QDate(2026, 1, 15), .tipopedido = "O", .estatistica = "N"});
    }
}

// ---- Cancelling ----

TEST_F(AcoesBalcaoTest, CancelarGravaPedidoItensEAuditoria) {
    // Cancelling writes to three places: the order, its lines and the log. The checks below take
    // them in turn.
    comoUsuario(8, "CARLA");
    TfrmRecebimentos* t = abrir();
    clicarLinha(t->RzDBGrid1, linhaDe(t->qryPendencias, "numped", 101));
    msg->respostas.push_back(Resposta::Sim);
    escolherNoMenuDeContexto(t->RzDBGrid1, "CANCELAR PEDIDO");
    EXPECT_EQ(msg->perguntas(), QStringList({"Deseja cancelar este pedido?"}));
    EXPECT_TRUE(msg->mensagens().isEmpty());
    EXPECT_EQ(estado(101), "C|N|N,N");
    // The two comparisons come back as 1 when they hold. CONCAT is NULL as soon as one part is
    // NULL, so a single column left unfilled fails the whole check.
    EXPECT_EQ(valorUnico("SELECT CONCAT(codusurcancel, '|', usurcancel, '|', dtcancel = CURDATE(), '|',"
                         " hrcancel IS NOT NULL) FROM pedido WHERE numped = 101")
                  .toString(),
              "8|CARLA|1|1");
    // Order 101 has two lines, so the code and login appear twice, joined by a comma.
    EXPECT_EQ(valorUnico("SELECT GROUP_CONCAT(CONCAT(codusurcancel, usurcancel)) FROM pedidoitens WHERE numped = 101")
                  .toString(),
              "8CARLA,8CARLA");
    // The customer was inserted as "POSTO SÃO JOÃO" but is logged without accents, while the rest
    // of the sentence keeps them. The stored 1234.56 is written in the Brazilian form, "1.234,56".
    EXPECT_EQ(valorUnico("SELECT CONCAT(numped, '|', log, '|', data = CURDATE()) FROM log_sistema").toString(),
              "101|Pedido excluído pelo usuário: CARLA. Esse pedido pertencia ao cliente POSTO SAO JOAO e era no"
              " valor de R$ 1.234,56|1");
    EXPECT_EQ(estado(102), "I|S|S") << "only the current row's order";
    EXPECT_EQ(coluna(t->qryPendencias, "numped"), QStringList({"102"}));
}

// As with the conversions, the order is checked again when the action runs. A refusal must leave
// no trace in the order, its lines or the log.
TEST_F(AcoesBalcaoTest, CancelarRecusaOQueMudouEnquantoOBalcaoMostrava) {
    struct Caso {
        const char* nome;
        std::function<void(const QSqlDatabase&)> mudanca; // at the other workstation
        QString recusa;
    };
    // The pointer is captured by value and refers to a string literal, so it stays valid inside
    // the stored function. A failed assertion leaves the inner lambda, not the test, and the case
    // then fails on its expected message as well.
    const auto sql = [](const char* s) {
        return [s](const QSqlDatabase& db) {
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QString::fromUtf8(s)));
        };
    };
    // The change is a function rather than SQL text so that the first case can use the program's
    // own invoicing on the other connection. The second shows that a filled numchassi is enough to
    // count as invoiced, even with no invoice date. In the third, mark 5 belongs to someone other
    // than the current user, code 8.
    const QList<Caso> casos = {
        {"faturado pela outra estação",
         [](const QSqlDatabase& db) {
             ASSERT_TRUE(FaturamentoPedidos(db).faturar(ListaNumeros::de(101), QDate(2026, 1, 31), "BOLETO").ok);
         },
         "O pedido 101 já foi faturado."},
        {"faturado sem data, com o tipo", sql("UPDATE pedido SET numchassi = 'BOLETO' WHERE numped = 101"),
         "O pedido 101 já foi faturado."},
        {"marcado por outro usuário", sql("UPDATE pedido SET CodMarcacao = 5 WHERE numped = 101"),
         "Lançamento já usado por BRUNO"},
        {"já cancelado", sql("UPDATE pedido SET tipopedido = 'C', Estatistica = 'N' WHERE numped = 101"),
         "O pedido 101 já está cancelado."},
        {"apagado", sql("DELETE FROM pedido WHERE numped = 101"), "O pedido 101 não existe mais."},
    };
    comoUsuario(8, "CARLA");
    const Estacao outra(banco->dados(), QStringLiteral("cancelar_outra"));
    for (const Caso& c : casos) {
        TfrmRecebimentos* t = abrir();
        msg->dialogos.clear();
        clicarLinha(t->RzDBGrid1, linhaDe(t->qryPendencias, "numped", 101));
        c.mudanca(outra.db());
        msg->respostas.push_back(Resposta::Sim);
        escolherNoMenuDeContexto(t->RzDBGrid1, "CANCELAR PEDIDO");
        EXPECT_EQ(msg->mensagens(), QStringList({c.recusa})) << c.nome;
        // The cancelling user is the telling column here. In the case already cancelled the order
        // reads "C" either way, but usurcancel would be filled had this desk cancelled it again.
        EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM pedido WHERE usurcancel IS NOT NULL").toInt(), 0) << c.nome;
        EXPECT_EQ(valorUnico("SELECT GROUP_CONCAT(Estatistica) FROM pedidoitens WHERE numped = 101").toString(),
                  "S,S")
            << c.nome;
        EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM log_sistema").toInt(), 0) << c.nome;
        delete t;
        // Deleting and inserting again clears whatever the case changed, and also serves the case
        // in which the order is already gone. The lines need no reset, having just been found at
        // "S,S".
        executarSql("DELETE FROM pedido WHERE numped = 101");
        inserir(PedidoTeste{.numped = 101, .codcli = 4, .valor = "1234.56"});
    }
}

// Cancelling has to be all or nothing. With the log table taken away the audit entry cannot be
// written, and the changes to the order and its lines must not survive without it.
TEST_F(AcoesBalcaoTest, CancelarQueFalhaNaAuditoriaNaoDeixaNadaPelaMetade) {
    comoUsuario(8, "CARLA");
    TfrmRecebimentos* t = abrir();
    clicarLinha(t->RzDBGrid1, linhaDe(t->qryPendencias, "numped", 101));
    // The table is taken away after the desk is open and the row selected, so the failure falls on
    // the cancelling itself.
    TabelaRetirada fora(QStringLiteral("log_sistema"));
    msg->respostas.push_back(Resposta::Sim);
    escolherNoMenuDeContexto(t->RzDBGrid1, "CANCELAR PEDIDO");
    esperarUmaMensagemDeTabelaAusente(*msg, QStringLiteral("log_sistema"));
    EXPECT_EQ(estado(101), "I|S|S,S");
    // The state text does not include the cancelling user, so both tables are searched for one: a
    // partial write could leave the name there with the state still looking right.
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM pedido WHERE usurcancel IS NOT NULL").toInt(), 0);
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM pedidoitens WHERE usurcancel IS NOT NULL").toInt(), 0);
}

// ---- Changing an invoiced order's instalments ----

class AlterarParcelaTest : public AcoesBalcaoTest {
protected:
    // Order 60 is worth 200.00 in four instalments of 50. The first three have matching plan rows
    // in cadformapag, due on 10 February, 10 March and 10 April since the month is `mes + 1`. The
    // fourth has a boleto number and no plan row, so 150 is open to change.
    void SetUp() override {
        AcoesBalcaoTest::SetUp();
        inserir(PedidoTeste{.numped = 60, .numchassi = "BOLETO", .dtfatura = QDate(2026, 1, 5), .valor = "200.00"});
        int mes = 1;
        for (qint64 codrec : {601, 602, 603}) {
            inserir(ReceberTeste{.codrec = codrec, .numped = 60, .pedidosCR = "60", .vencimento = QDate(2026, 1, 20),
                                 .parcela = QStringLiteral("%1/4").arg(mes), .comissao = "1.50"});
            executarSql("INSERT INTO cadformapag (numped, parcela, dtvencimento, valor, tipo, codmoeda, codbanco,"
                        " codcor, NumCheque, NossoNumero) VALUES (60, ?, ?, 50, 2, 3, 1, 0, '0', '0')",
                        {mes, QDate(2026, mes + 1, 10)});
            ++mes;
        }
        // A fourth instalment already has its boleto: it stays as it is.
        inserir(ReceberTeste{.codrec = 604, .numped = 60, .pedidosCR = "60", .vencimento = QDate(2026, 1, 20),
                             .parcela = "4/4", .nossoNumero = "500", .comissao = "1.50"});
        // Receipt 31 is put on 602 alone, so that the tests can see whether it passes to the
        // instalments that replace it.
        executarSql("UPDATE contasreceber SET dtfaturamento = '2026-01-05', Recibo = '31' WHERE codrec = 602");
        // This is the profile that may open the plan. It is set last, and a test that needs
        // another user changes it afterwards.
        comoUsuario(4, "ANA", "1");
    }
    // Selecting the old text first makes the digits replace it; typed after an existing 1, a 2
    // would make 12.
    static void parcelas(TfrmParcelamento* p, int n) {
        p->edtQtParcelas->setFocus(Qt::TabFocusReason);
        QTest::keyClick(p->edtQtParcelas, Qt::Key_A, Qt::ControlModifier);
        teclar(p->edtQtParcelas, QString::number(n));
    }
    // Opens the change on the invoiced row `codrec`.
    void alterar(TfrmRecebimentos* t, qint64 codrec) {
        clicarLinha(t->RzDBGrid2, linhaDe(t->qryFaturados, "codrec", codrec));
        escolherNoMenuDeContexto(t->RzDBGrid2, "ALTERAR PARCELA DO PEDIDO");
    }
    // codrec|parcela|vlliq|acertado|vlcomissao|PedidosCR|Pedidos|Recibo of the order's receivables.
    static QStringList recebiveis() {
        // Keys above 604 are given by the database and cannot be foreseen, so they are printed as
        // "novo". Sorting by codrec puts the kept rows first and the new ones after them in the
        // order of their keys. The last field is dtfaturamento in ISO form.
        Consulta q(QStringLiteral("SELECT codrec, parcela, vlliq, acertado, vlcomissao, PedidosCR, Pedidos, Recibo,"
                                  " dtfaturamento FROM contasreceber WHERE numped = 60 ORDER BY codrec"));
        q.exigir();
        QStringList r;
        while (q.proximo())
            r << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                     .arg(q.valor(0).toLongLong() > 604 ? QStringLiteral("novo") : q.valor(0).toString(),
                          q.valor(1).toString(), Dinheiro::deBanco(q.valor(2)).formatar(), q.valor(3).toString(),
                          Dinheiro::deBanco(q.valor(4)).formatar(), q.valor(5).toString(), q.valor(6).toString(),
                          q.valor(7).toString(), q.valor(8).toDate().toString(Qt::ISODate));
        return r;
    }
    // The receivables as seeded, in the form recebiveis() returns, used as the baseline for
    // refused changes.
    inline static const QStringList kAntes = {
        "601|1/4|50,00|Z|1,50|60|60||2026-01-05", "602|2/4|50,00|Z|1,50|60|60|31|2026-01-05",
        "603|3/4|50,00|Z|1,50|60|60||2026-01-05", "604|4/4|50,00|Z|1,50|60|60||2026-01-05"};
};

TEST_F(AlterarParcelaTest, AsParcelasEmAbertoSaoSubstituidasSemDuplicar) {
    TfrmRecebimentos* t = abrir();
    // The invoice dates are fixed, so with the period filter off the rows listed do not depend on
    // the day the test runs.
    marcar(t->chkPeriodoFaturado, false);
    // The expectations about the plan sit inside the handler and would be skipped without notice
    // if it did not run; this flag makes that a failure.
    bool vista = false;
    auto espera = quandoAbrir<TfrmParcelamento>([&](TfrmParcelamento* p) {
        vista = true;
        EXPECT_EQ(p->lblPedido->text(), "60");
        EXPECT_EQ(p->lblValor->text(), "150,00") << "what is replaced: the open instalments without a boleto";
        EXPECT_EQ(p->lblFaturamento->text(), "05/01/2026");
        EXPECT_EQ(p->qryParcelas->linhas(), 3);
        EXPECT_EQ(p->lblSaldo->text(), "0,00");
        // Two instalments of 50 become one of 100 on another date.
        for (int i = 0; i < 2; ++i) {
            // Row 1 is clicked both times, because the row below moves up after a deletion. The
            // first row stays with its 50, leaving 100 of the 150 to plan.
            clicarLinha(p->DBGrid1, 1);
            teclar(p, Qt::Key_Delete);
        }
        EXPECT_EQ(p->qryParcelas->linhas(), 1);
        escolher(p->cbMoeda, "BOLETO");
        digitar(p->edtValor, "100,00");
        parcelas(p, 1);
        clicar(p->AdvGlowButton1);
        EXPECT_EQ(p->lblSaldo->text(), "0,00");
        clicar(p->btnProcessar);
    });
    alterar(t, 602);
    EXPECT_TRUE(vista);
    EXPECT_TRUE(espera->liberada());
    EXPECT_EQ(msg->mensagens(), QStringList());
    // Instalments 601 to 603 are gone and two rows take their place, numbered among themselves as
    // 1/2 and 2/2 while the kept one remains 4/4. Commission follows the value: 1,50 on 50 becomes
    // 3,00 on 100, and the new rows add up to the 4,50 of the three replaced. Both carry receipt
    // 31, which came from 602.
    EXPECT_EQ(recebiveis(), QStringList({"604|4/4|50,00|Z|1,50|60|60||2026-01-05",
                                         "novo|1/2|100,00|Z|3,00|60|60|31|2026-01-05",
                                         "novo|2/2|50,00|Z|1,50|60|60|31|2026-01-05"}))
        << "in due-date order: the new instalment falls due today, before the one kept";
    EXPECT_EQ(valorUnico("SELECT SUM(vlliq) FROM contasreceber WHERE numped = 60").toString().toDouble(), 200.0)
        << "the order's total is unchanged";
    EXPECT_EQ(valorUnico("SELECT CONCAT(dtfatura, '|', numchassi) FROM pedido WHERE numped = 60").toString(),
              "2026-01-05|BOLETO")
        << "the order stays invoiced as it was";
    // The keys are sorted as text because the order of the rows on screen is not under test. The
    // three are 604 and the two new ones.
    QStringList codrecs = coluna(t->qryFaturados, "codrec");
    codrecs.sort();
    EXPECT_EQ(codrecs.size(), 3) << "the desk shows the new rows";
    EXPECT_FALSE(codrecs.contains("601"));
}

TEST_F(AlterarParcelaTest, RecusasAntesDeAbrirOPlano) {
    struct Caso {
        const char* nome;
        QString perfil;
        const char* antes;
        QString recusa;
    };
    const QList<Caso> casos = {
        {"outro perfil", "2", nullptr, "Usuário sem acesso à rotina"},
        {"sem perfil", "", nullptr, "Usuário sem acesso à rotina"},
        {"parcela marcada por outro", "1", "UPDATE contasreceber SET CodMarcacao = 5 WHERE codrec = 603",
         "Lançamento já usado por BRUNO"},
        {"todas com boleto", "1", "UPDATE contasreceber SET NossoNumero = '777'",
         "O pedido 60 não tem parcelas em aberto sem boleto que possam ser alteradas."},
    };
    for (const Caso& c : casos) {
        comoUsuario(4, "ANA", c.perfil);
        // The repeated number is seeded again in each case, since the previous case reduced it to
        // a single 60. Finding it reduced afterwards shows that the lists are put right whatever
        // the refusal, a missing right included.
        executarSql("UPDATE contasreceber SET PedidosCR = '60, 60', Pedidos = '60, 60' WHERE codrec = 602");
        if (c.antes) executarSql(c.antes);
        TfrmRecebimentos* t = abrir();
        marcar(t->chkPeriodoFaturado, false);
        msg->dialogos.clear();
        alterar(t, 602);
        EXPECT_EQ(msg->mensagens(), QStringList({c.recusa})) << c.nome;
        EXPECT_EQ(telaAberta<TfrmParcelamento>(), nullptr) << c.nome;
        EXPECT_EQ(valorUnico("SELECT CONCAT(PedidosCR, '|', Pedidos) FROM contasreceber WHERE codrec = 602").toString(),
                  "60|60")
            << c.nome << ": the lists are put right first";
        EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM contasreceber").toInt(), 4) << c.nome;
        delete t;
        // The last case gives all four instalments a boleto number, so the reset restores 500 on
        // 604 and zero on the others.
        executarSql("UPDATE contasreceber SET CodMarcacao = 0, NossoNumero = IF(codrec = 604, '500', '0')");
    }
}

TEST_F(AlterarParcelaTest, RecusasAoProcessarNaoMudamNada) {
    struct Caso {
        const char* nome;
        int linhasApagadas;      // plan rows deleted before processing
        const char* outraEstacao; // what another workstation does while the plan is open
        QString recusa;
    };
    // With one row deleted, 50 of the 150 is unplanned; with three deleted there is no plan at
    // all. In the remaining cases the plan still balances, so the refusal comes from what changed
    // in the database while it was open.
    const QList<Caso> casos = {
        {"falta parcelar", 1, nullptr, "Ainda há saldo a parcelar"},
        {"plano vazio", 3, nullptr, "Por favor, lançe alguma parcela"},
        {"recebida pela outra estação", 0, "UPDATE contasreceber SET acertado = 'S' WHERE codrec = 601",
         "As parcelas do pedido 60 foram alteradas por outro usuário. Nada foi gravado."},
        {"marcada pela outra estação", 0, "UPDATE contasreceber SET CodMarcacao = 5 WHERE codrec = 603",
         "Lançamento já usado por BRUNO. Nada foi gravado."},
        {"boleto emitido pela outra estação", 0, "UPDATE contasreceber SET NossoNumero = '900' WHERE codrec = 602",
         "As parcelas do pedido 60 foram alteradas por outro usuário. Nada foi gravado."},
    };
    const Estacao outra(banco->dados(), QStringLiteral("alterar_outra"));
    for (const Caso& c : casos) {
        TfrmRecebimentos* t = abrir();
        marcar(t->chkPeriodoFaturado, false);
        msg->dialogos.clear();
        QStringList esperado = kAntes;
        auto espera = quandoAbrir<TfrmParcelamento>([&](TfrmParcelamento* p) {
            for (int i = 0; i < c.linhasApagadas; ++i) {
                // The rows below move up after a deletion, so clicking row 0 again reaches the
                // next one.
                clicarLinha(p->DBGrid1, 0);
                teclar(p, Qt::Key_Delete);
            }
            if (c.outraEstacao) {
                QSqlQuery q(outra.db());
                ASSERT_TRUE(q.exec(QString::fromUtf8(c.outraEstacao))) << c.nome;
                // The expectation is read again after the other workstation's change, so that
                // change is kept and anything added by the refused processing shows as a
                // difference. Marks and boleto numbers are not part of this text, so in those two
                // cases it equals kAntes.
                esperado = recebiveis();
            }
            clicar(p->btnProcessar);
            EXPECT_EQ(msg->mensagens(), QStringList({c.recusa})) << c.nome;
            EXPECT_TRUE(p->isVisible()) << c.nome << ": the plan stays open";
            // A refused plan stays open, so the handler closes it itself before the test goes on
            // to compare the receivables.
            clicar(p->btnSair);
        });
        alterar(t, 602);
        EXPECT_TRUE(espera->liberada()) << c.nome;
        EXPECT_EQ(recebiveis(), esperado) << c.nome;
        delete t;
        executarSql("UPDATE contasreceber SET CodMarcacao = 0, acertado = 'Z',"
                    " NossoNumero = IF(codrec = 604, '500', '0')");
        // Some cases delete plan rows, so the three are built again as SetUp made them. The
        // receivables need just their flags reset, since a refusal replaces none of them.
        executarSql("DELETE FROM cadformapag");
        for (int mes = 1; mes <= 3; ++mes)
            executarSql("INSERT INTO cadformapag (numped, parcela, dtvencimento, valor, tipo, codmoeda, codbanco,"
                        " codcor, NumCheque, NossoNumero) VALUES (60, ?, ?, 50, 2, 3, 1, 0, '0', '0')",
                        {mes, QDate(2026, mes + 1, 10)});
    }
}

} // namespace
