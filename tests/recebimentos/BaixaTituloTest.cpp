// Receiving the marked invoiced receivables at the desk: "PROCESSAR
// FATURAMENTO" opens TfrmBaixaTitulo, the user types the adjustments and
// processes; every row written is checked to the cent.
#include "AbrirBalcao.h"
#include "BalcaoDeTeste.h"

#include "core/BancoDados.h"
#include "core/Configuracao.h"
#include "core/Sessao.h"
#include "receivables/BaixaRecebimentos.h"
#include "receivables/TfrmBaixaTitulo.h"
#include "receivables/TfrmRecebimentos.h"
#include "screens/base/Grade.h"
#include "tests/support/Entrada.h"
#include "tests/support/Estacoes.h"
#include "tests/support/Modais.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace telvara;
using namespace telvara::receber;
using namespace telvara::teste;

namespace {

// The settlement tests run at this moment: the screen's clock returns it and semAjuste asks with
// it. Expected values repeat it, such as dtRecebimento 2026-01-31 and the history text "31/01/2026
// às 10:15:30", so they have to change together. Columns compared with CURDATE() follow the
// database server's clock instead.
const QDateTime kAgora(QDate(2026, 1, 31), QTime(10, 15, 30));

// A settlement without adjustments by ANA into account 1, as another
// workstation asks for it.
PedidoBaixa semAjuste(const QList<qint64>& codigos) {
    // The operator matches the fixture's session, code 4, ANA and employee 7. Additions and
    // deductions are not set and stay at the defaults of PedidoBaixa.
    PedidoBaixa p;
    p.codigos = codigos;
    p.conta = 1;
    p.data = QDate(2026, 1, 31);
    p.momento = kAgora;
    p.filial = 1;
    p.operador = {4, QStringLiteral("ANA"), 7};
    return p;
}

// Adds the settlement screen's clock, a second account and two branches to the desk's fixture. The
// tests queue their answers in msg, drive the screen through processar and then read the rows from
// the database, so they check what was stored.
class BaixaTituloTest : public BalcaoTeste {
protected:
    void SetUp() override {
        BalcaoTeste::SetUp();
        TfrmBaixaTitulo::Agora = [] { return kAgora; };
        sessao().UsuarioFuncionario = QStringLiteral("7");
        Configuracao::definir(QStringLiteral("UsuariosPrivilegiados"), QStringLiteral("4"));
        executarSql("INSERT INTO cadbanco (codbanco, banco, caixa) VALUES (2, 'BANCO DO BRASIL', 'N')");
        // The branches get different accounts: a settlement in branch 1 has to store codconta 33,
        // and 44 would show a lookup for the wrong branch.
        executarSql("INSERT INTO cadparametos (codfilial, contavendamerc) VALUES (1, 33), (2, 44)");
    }
    void TearDown() override {
        // The clock and the hook are static and outlive the fixture. A hook left in place would
        // run in a later settlement with references to local variables of a finished test.
        TfrmBaixaTitulo::Agora = [] { return QDateTime::currentDateTime(); };
        BaixaRecebimentos::antesDosHistoricos = nullptr;
        BalcaoTeste::TearDown();
    }
    TfrmRecebimentos* abrir() { return abrirBalcao(); }
    // "PROCESSAR FATURAMENTO" with the screen's part done by `acao`.
    void processar(TfrmRecebimentos* t, std::function<void(TfrmBaixaTitulo*)> acao) {
        // The screen's part is handed over before the menu entry is chosen, because that choice
        // opens the window and the checks follow as soon as processar returns. `acao` must leave
        // the window closed: tests whose settlement goes through stop at the click on
        // AdvGlowButton2, the refused ones go on to btnSair or Esc.
        auto espera = quandoAbrir<TfrmBaixaTitulo>([acao](TfrmBaixaTitulo* b) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(b));
            acao(b);
        });
        // The clicked row does not choose what is settled. That comes from CodMarcacao, where the
        // tests put 4, the same number as ANA's user code.
        clicarLinha(t->RzDBGrid2, 0);
        escolherNoMenuDeContexto(t->RzDBGrid2, "PROCESSAR FATURAMENTO");
        EXPECT_TRUE(espera->liberada());
    }
    // The queries join their columns with CONCAT_WS so that one string compares a whole row.
    // CONCAT_WS leaves out NULL arguments, so an unexpected NULL shortens the string and fails the
    // comparison.
    static QString linha(const QString& sql, const QVariantList& v = {}) { return valorUnico(sql, v).toString(); }
};

// One receivable of 200,00 with a deduction of 15,00: the reason is asked,
// written in upper case without accents, and every row is checked.
TEST_F(BaixaTituloTest, UmTituloComDeducao) {
    inserir(ReceberTeste{.codrec = 11, .numped = 501, .pedidosCR = "501,499", .valor = "200.00", .marcacao = 4});
    executarSql("UPDATE contasreceber SET vlsubtotal = 210, historico = 'SERVIÇO 501', codfunc = 12 WHERE codrec = 11");
    executarSql("INSERT INTO recibo (codrecibo, numped, valor) VALUES (71, 501, 200)");
    TfrmRecebimentos* t = abrir();
    msg->respostas = {Resposta::Sim};
    msg->textos = {QStringLiteral("  desconto à vista  ")};
    processar(t, [](TfrmBaixaTitulo* b) {
        EXPECT_EQ(b->windowTitle(), "QUITAÇÃO TOTAL");
        EXPECT_EQ(b->lblValor->text(), "200,00");
        EXPECT_EQ(b->edtValor->text(), "200,00");
        EXPECT_FALSE(b->edtValor->isEnabled() && !b->edtValor->isReadOnly());
        EXPECT_EQ(b->lblCliente->text(), "POSTO ALFA");
        EXPECT_EQ(b->lblPedido->text(), "501,499");
        EXPECT_EQ(b->lblVencimento->text(), "20/01/2026");
        EXPECT_EQ(b->cbBanco->currentText(), "CAIXA LOJA") << "account 1 is preselected";
        EXPECT_EQ(b->dt1->date(), QDate(2026, 1, 31));
        EXPECT_FALSE(b->dtProximoVencimento->isEnabled());
        EXPECT_EQ(b->Memo1->toPlainText(), "11");
        EXPECT_TRUE(b->Memo1->isHidden());
        EXPECT_EQ(b->memRecibos->toPlainText(), "71");
        EXPECT_EQ(b->edtSaldo->text(), "0,00");
        // Typing recalculates the screen: 200,00 - 15,00 = 185,00 to receive, and the balance is
        // that less the original amount, 185,00 - 200,00 = -15,00.
        digitar(b->edtDeducoes, "15,00");
        EXPECT_EQ(b->edtValor->text(), "185,00");
        EXPECT_EQ(b->edtSaldo->text(), "-15,00");
        clicar(b->AdvGlowButton2);
    });
    EXPECT_EQ(msg->perguntas(),
              QStringList({"Tem certeza de que quer baixar esse título e escolheu código do banco correto?"}));
    EXPECT_EQ(msg->ultimo().texto, "Título baixado com sucesso.");
    EXPECT_EQ(msg->ultimo().titulo, "Informação");
    // The codconta 33 comes from branch 1's parameters and Recibo 71 from the receipt of order
    // 501. CodMarcacao goes back to 0, so the row is no longer marked. cxencerrado must still be
    // NULL and is tested with IS NULL because CONCAT_WS would drop the bare column.
    EXPECT_EQ(linha("SELECT CONCAT_WS('|', acertado, vldesc, VLACRESSIMO, vlliq, codbanco, codcaixa, dtRecebimento,"
                    " codconta, codusur, Recibo, CodMarcacao, PedidosCR, avulso, codfilial, cxencerrado IS NULL)"
                    " FROM contasreceber WHERE codrec = 11"),
              "S|15.0000|0.0000|185.0000|1|1|2026-01-31|33|4|71|0|501,499|N|1|1");
    EXPECT_EQ(linha("SELECT CONCAT_WS('|', COUNT(*), MAX(numped), MAX(codUsuario), MAX(usuarioTroca),"
                    " MAX(motivoTroca), MAX(dtTroca = CURDATE())) FROM historicoBoleto"),
              "1|501,499|4|ANA|DESCONTO A VISTA|1");
    // CodFunc 7 is the employee of the session, not the codfunc 12 of the receivable, which goes
    // to the journal as CodVendedor.
    EXPECT_EQ(linha("SELECT CONCAT_WS('|', COUNT(*), MAX(CodRec), MAX(CodFunc), MAX(Historico), MAX(CodUsuario),"
                    " MAX(Usuario), MAX(DtPorte = CURDATE())) FROM portador"),
              "1|11|7|Recebimento Total de Contas a Receber no dia 31/01/2026 às 10:15:30 por ANA|4|ANA|1");
    // VlBruto 210 is vlsubtotal, while VlLiquido is the 200 to receive less 15, so gross less
    // discount does not give the net here. The two starting amounts differ so that a mixed-up
    // column shows.
    EXPECT_EQ(linha("SELECT CONCAT_WS('|', COUNT(*), MAX(NumDoc), MAX(CodRec), MAX(numped), MAX(Historico),"
                    " MAX(CodFilial), MAX(VlBruto), MAX(VlDesconto), MAX(VlLiquido), MAX(CodVendedor), MAX(CodMoeda),"
                    " MAX(CodCli), MAX(CodUsur), MAX(Usuario), MAX(EntSai), MAX(Tipo), MAX(DtOperacao = CURDATE()))"
                    " FROM cadmovimento"),
              "1|11|11|501|SERVIÇO 501|1|210.0000|15.0000|185.0000|12|3|1|4|ANA|E|R|1");
    EXPECT_EQ(t->qryFaturados->linhas(), 0) << "the desk's lists were read again";
    EXPECT_EQ(t->qryValoresAnaliticos->linhas(), 1);
}

// Three receivables of different payment forms with additions and a
// discount: the adjustments are split in proportion to the values, to the
// cent, the last marked (earliest due date) taking what is left; the
// settlement is back-dated while the history rows carry the server's date.
TEST_F(BaixaTituloTest, FormasMisturadasComAcrescimoEDescontoRateados) {
    // The due dates run 20, 25 and 15 January for codes 11, 12 and 13, so the order of settlement
    // differs from that of the codes. PedidosCR starts null, and the settled rows are expected to
    // have it filled with numped.
    inserir(ReceberTeste{.codrec = 11, .numped = 601, .vencimento = QDate(2026, 1, 20), .valor = "100.00",
                         .moeda = 1, .moedaorig = 1, .marcacao = 4});
    inserir(ReceberTeste{.codrec = 12, .numped = 601, .vencimento = QDate(2026, 1, 25), .valor = "50.00", .moeda = 2,
                         .moedaorig = 2, .marcacao = 4, .parcela = "2/3"});
    inserir(ReceberTeste{.codrec = 13, .numped = 602, .vencimento = QDate(2026, 1, 15), .valor = "30.00", .moeda = 3,
                         .moedaorig = 3, .marcacao = 4, .parcela = "3/3"});
    inserir(ReceberTeste{.codrec = 14, .numped = 603, .valor = "70.00"}); // not marked
    TfrmRecebimentos* t = abrir();
    msg->respostas = {Resposta::Sim};
    msg->textos = {QStringLiteral("juros e multa por atraso")};
    processar(t, [](TfrmBaixaTitulo* b) {
        EXPECT_EQ(b->lblValor->text(), "180,00");
        // The codes are listed from the latest due date to the earliest. This order decides which
        // receivable takes the rounding remainder, here 13.
        EXPECT_EQ(b->Memo1->toPlainText(), "12,\n11,\n13");
        EXPECT_EQ(b->lblPedido->text(), "602") << "the last marked receivable";
        escolher(b->cbBanco, "BANCO DO BRASIL");
        // Focus by Tab puts the editor on its first section, and the day has to be there for Down
        // to lead from 31 to 30 January.
        b->dt1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(b->dt1, Qt::Key_Down); // the day before
        digitar(b->edtAcrescimos, "10,00");
        digitar(b->edtDeducoes, "4,00");
        EXPECT_EQ(b->edtValor->text(), "186,00");
        EXPECT_EQ(b->edtSaldo->text(), "6,00");
        clicar(b->AdvGlowButton2);
    });
    EXPECT_EQ(msg->ultimo().texto, "Título baixado com sucesso.");
    struct Esperado {
        int codrec;
        const char* linha;
    };
    // Of 180,00 in total, receivable 12 gets 10,00 x 50/180 = 2,78 of the additions and 11 gets
    // 10,00 x 100/180 = 5,56, which leaves 1,66 for 13, where rounding on its own would give 1,67.
    // The deductions go the same way: 1,11, 2,22 and the remaining 0,67. The net of 13 is then
    // 30,00 + 1,66 - 0,67 = 30,99.
    for (const Esperado& e : {Esperado{11, "S|2.2200|5.5600|103.3400|2|2|2026-01-30|601"},
                              Esperado{12, "S|1.1100|2.7800|51.6700|2|2|2026-01-30|601"},
                              Esperado{13, "S|0.6700|1.6600|30.9900|2|2|2026-01-30|602"}})
        EXPECT_EQ(linha("SELECT CONCAT_WS('|', acertado, vldesc, VLACRESSIMO, vlliq, codbanco, codcaixa,"
                        " dtRecebimento, PedidosCR) FROM contasreceber WHERE codrec = ?",
                        {e.codrec}),
                  e.linha)
            << e.codrec;
    // The stored amounts must add up to the 186,00 shown on the screen; three shares rounded on
    // their own would come to 186,01.
    EXPECT_EQ(linha("SELECT CAST(SUM(vlliq) AS CHAR) FROM contasreceber WHERE codrec IN (11, 12, 13)"), "186.0000");
    EXPECT_EQ(linha("SELECT CONCAT_WS('|', acertado, vlliq, CodMarcacao) FROM contasreceber WHERE codrec = 14"),
              "Z|70.0000|0");
    EXPECT_EQ(linha("SELECT GROUP_CONCAT(CONCAT_WS(':', CodRec, CodMoeda, VlDesconto, VlLiquido) ORDER BY CodRec)"
                    " FROM cadmovimento WHERE DtOperacao = CURDATE() AND EntSai = 'E' AND Tipo = 'R'"),
              "11:1:2.2200:103.3400,12:2:1.1100:51.6700,13:3:0.6700:30.9900");
    EXPECT_EQ(linha("SELECT GROUP_CONCAT(CodRec ORDER BY CodRec) FROM portador WHERE DtPorte = CURDATE()"),
              "11,12,13");
    // Journal and history get a row per receivable, but the reason has one row for the whole
    // settlement, filed under the order of the last marked receivable.
    EXPECT_EQ(linha("SELECT CONCAT_WS('|', COUNT(*), MAX(numped)) FROM historicoBoleto"), "1|602");
}

// Without adjustments no reason is asked and no reason row is written.
TEST_F(BaixaTituloTest, SemAjusteNaoPedeMotivo) {
    inserir(ReceberTeste{.codrec = 11, .numped = 501, .valor = "80.00", .marcacao = 4});
    TfrmRecebimentos* t = abrir();
    msg->respostas = {Resposta::Sim};
    processar(t, [](TfrmBaixaTitulo* b) { clicar(b->AdvGlowButton2); });
    for (const Dialogo& d : msg->dialogos) EXPECT_NE(d.tipo, Dialogo::Entrada);
    EXPECT_EQ(linha("SELECT CONCAT_WS('|', acertado, vlliq, vldesc) FROM contasreceber WHERE codrec = 11"),
              "S|80.0000|0.0000");
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM historicoBoleto").toInt(), 0);
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadmovimento").toInt(), 1);
}

// What leaves everything as it was: No to the question, a short or missing
// reason, an unreadable amount, deductions larger than the amount; and Esc.
TEST_F(BaixaTituloTest, RecusasNaoGravamNada) {
    struct Caso {
        const char* nome;
        std::deque<Resposta> respostas;
        std::deque<std::optional<QString>> textos;
        QString deducoes;
        QString acrescimos;
        QString mensagem;
    };
    // The queues show how far a case gets: the unreadable amount is refused before the question,
    // and after a No there is no reason to give. The last case has a yes and a valid reason, so
    // that just the amounts can refuse it: 80,00 + 10,00 - 90,01 = -0,01, one cent below nothing.
    const QList<Caso> casos = {
        {"não à pergunta", {Resposta::Nao}, {}, "5,00", "", ""},
        {"motivo de 2 letras", {Resposta::Sim}, {QStringLiteral("ab")}, "5,00", "", "Por favor, informar um motivo antes de prosseguir"},
        {"5 letras entre brancos", {Resposta::Sim}, {QStringLiteral("   abcde   ")}, "", "8,00",
         "Por favor, informar um motivo antes de prosseguir"},
        {"motivo cancelado", {Resposta::Sim}, {std::nullopt}, "5,00", "", "Por favor, informar um motivo antes de prosseguir"},
        {"valor ilegível", {}, {}, "5,0,0", "", "Valor inválido em ( - ) DEDUÇÕES. Digite o valor como 1.234,56."},
        {"deduções maiores que o valor", {Resposta::Sim}, {QStringLiteral("acordo com o cliente")}, "90,01", "10,00",
         "As deduções passam do valor a receber (80,00 mais os acréscimos). Nada foi gravado."},
    };
    inserir(ReceberTeste{.codrec = 11, .numped = 501, .valor = "80.00", .marcacao = 4});
    TfrmRecebimentos* t = abrir();
    for (const Caso& c : casos) {
        // The desk and msg serve the whole list of cases, so recorded dialogs and queued answers
        // are replaced before a new case starts.
        msg->dialogos.clear();
        msg->respostas = c.respostas;
        msg->textos = c.textos;
        processar(t, [&c](TfrmBaixaTitulo* b) {
            if (!c.deducoes.isEmpty()) digitar(b->edtDeducoes, c.deducoes);
            if (!c.acrescimos.isEmpty()) digitar(b->edtAcrescimos, c.acrescimos);
            clicar(b->AdvGlowButton2);
            EXPECT_TRUE(b->isVisible()) << c.nome << ": the screen stays open";
            teclar(b, Qt::Key_Escape);
        });
        EXPECT_EQ(msg->mensagens(), c.mensagem.isEmpty() ? QStringList() : QStringList({c.mensagem})) << c.nome;
        // The mark 4 has to survive the refusal, because the next case settles the same receivable
        // again.
        EXPECT_EQ(linha("SELECT CONCAT_WS('|', acertado, vlliq, vldesc, CodMarcacao) FROM contasreceber"
                        " WHERE codrec = 11"),
                  "Z|80.0000|0.0000|4")
            << c.nome;
        EXPECT_EQ(linha("SELECT CONCAT((SELECT COUNT(*) FROM portador), (SELECT COUNT(*) FROM cadmovimento),"
                        " (SELECT COUNT(*) FROM historicoBoleto))"),
                  "000")
            << c.nome;
    }
}

// The rule counts what is left after trimming: "  abcde  " is nine characters long but has five
// letters and is refused, while "abcdef" with exactly six passes. A cancelled dialog arrives as
// nullopt and is refused like an empty text. motivoGravado then gives the stored form: trimmed, in
// upper case and without accents.
TEST_F(BaixaTituloTest, MotivoTemSeisLetrasForaOsBrancos) {
    const QList<std::pair<std::optional<QString>, bool>> casos = {
        {std::nullopt, false}, {QStringLiteral(""), false},        {QStringLiteral("ab"), false},
        {QStringLiteral("  abcde  "), false}, {QStringLiteral("abcdef"), true}, {QStringLiteral(" abcdefg "), true},
    };
    for (const auto& [motivo, aceito] : casos)
        EXPECT_EQ(regrasBaixa::motivoAceito(motivo), aceito) << motivo.value_or("(cancelado)").toStdString();
    EXPECT_EQ(regrasBaixa::motivoGravado(QStringLiteral(" Ação à vista ")), "ACAO A VISTA");
}

// Deductions are for the privileged users only; the others see the field
// disabled and can still give additions.
TEST_F(BaixaTituloTest, DeducoesSoParaPrivilegiados) {
    inserir(ReceberTeste{.codrec = 11, .numped = 501, .valor = "80.00", .marcacao = 4});
    // The setting is a comma-separated list of user codes. ANA has code 4, so "4" opens the field
    // and "8,20" does not.
    for (const auto& [privilegiados, habilitado] : {std::pair{"4", true}, std::pair{"8,20", false}}) {
        Configuracao::definir(QStringLiteral("UsuariosPrivilegiados"), QString::fromLatin1(privilegiados));
        TfrmRecebimentos* t = abrir();
        processar(t, [h = habilitado](TfrmBaixaTitulo* b) {
            EXPECT_EQ(b->edtDeducoes->isEnabled(), h);
            EXPECT_TRUE(b->edtAcrescimos->isEnabled());
            clicar(b->btnSair);
        });
        delete t;
    }
    EXPECT_EQ(linha("SELECT acertado FROM contasreceber WHERE codrec = 11"), "Z");
}

// Clicking a row does not mark it. With CodMarcacao at its default of 0 the menu entry answers
// with a message and opens no window, so this test cannot go through processar, which expects one.
TEST_F(BaixaTituloTest, NadaMarcado) {
    inserir(ReceberTeste{.codrec = 11, .numped = 501, .valor = "80.00"});
    TfrmRecebimentos* t = abrir();
    clicarLinha(t->RzDBGrid2, 0);
    escolherNoMenuDeContexto(t->RzDBGrid2, "PROCESSAR FATURAMENTO");
    EXPECT_EQ(msg->mensagens(), QStringList({"Não há resgistros selecionados"}));
    EXPECT_EQ(telaAberta<TfrmBaixaTitulo>(), nullptr);
}

// The same receivables received at another workstation while the screen is
// open: the settlement is refused whole and nothing is counted twice.
TEST_F(BaixaTituloTest, RecebidoEmOutraEstacaoEnquantoATelaEstaAberta) {
    inserir(ReceberTeste{.codrec = 11, .numped = 501, .valor = "80.00", .marcacao = 4});
    inserir(ReceberTeste{.codrec = 12, .numped = 502, .valor = "20.00", .marcacao = 4});
    TfrmRecebimentos* t = abrir();
    msg->respostas = {Resposta::Sim};
    const DadosConexao dados = banco->dados();
    processar(t, [&](TfrmBaixaTitulo* b) {
        {
            // The inner block ends the other workstation before the click, so its settlement of 12
            // is finished while the screen still holds both 11 and 12.
            Estacao outra(dados, QStringLiteral("outra_estacao"));
            const ResultadoBaixa r = BaixaRecebimentos(outra.db()).processar(semAjuste({12}));
            EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
        }
        clicar(b->AdvGlowButton2);
        EXPECT_TRUE(b->isVisible());
        clicar(b->btnSair);
    });
    EXPECT_EQ(msg->mensagens(), QStringList({"O lançamento 12 já foi recebido ou alterado em outra estação. Nada foi "
                                             "gravado; atualize a lista e marque os lançamentos de novo."}));
    // The texts join codrec, acertado and CodMarcacao: 11Z4 is still open and marked, 12S0 was
    // settled by the other workstation and lost its mark.
    EXPECT_EQ(linha("SELECT GROUP_CONCAT(CONCAT(codrec, acertado, CodMarcacao) ORDER BY codrec) FROM contasreceber"),
              "11Z4,12S0");
    EXPECT_EQ(linha("SELECT GROUP_CONCAT(CodRec) FROM portador"), "12");
    EXPECT_EQ(linha("SELECT GROUP_CONCAT(CodRec) FROM cadmovimento"), "12");
}

// Two workstations settling the same receivable at the same moment: the
// second waits for the first and is refused.
TEST_F(BaixaTituloTest, DuasEstacoesAoMesmoTempo) {
    inserir(ReceberTeste{.codrec = 11, .numped = 501, .valor = "80.00", .marcacao = 4});
    const PedidoBaixa p = semAjuste({11});
    const DadosConexao dados = banco->dados();
    ResultadoBaixa daOutra;
    std::thread outra;
    std::atomic<bool> iniciada = false;
    // The hook runs inside the first settlement, before it has finished, and starts the second
    // from there, so the overlap does not depend on timing.
    BaixaRecebimentos::antesDosHistoricos = [&] {
        // The hook is static, so the second settlement would run it too if it got that far.
        // Without the flag it would assign to a std::thread that is still joinable, which ends the
        // program.
        if (iniciada.exchange(true)) return;
        outra = std::thread([&] {
            Estacao segunda(dados, QStringLiteral("segunda_estacao"));
            daOutra = BaixaRecebimentos(segunda.db()).processar(p);
        });
    };
    const ResultadoBaixa daPrimeira = BaixaRecebimentos().processar(p);
    // daOutra is written by the other thread, so it is read after the join. The join also needs
    // the hook to have run, since joining a thread that was not started throws.
    outra.join();
    EXPECT_TRUE(daPrimeira.ok) << daPrimeira.mensagem.toStdString();
    EXPECT_FALSE(daOutra.ok);
    EXPECT_EQ(daOutra.recusados, QList<qint64>({11}));
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM portador").toInt(), 1);
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadmovimento").toInt(), 1);
}

// A statement failing half-way (the journal's table is gone) rolls the
// whole settlement back, the reason row included; the error is shown.
TEST_F(BaixaTituloTest, FalhaNoMeioNaoGravaNada) {
    inserir(ReceberTeste{.codrec = 11, .numped = 501, .valor = "80.00", .marcacao = 4});
    inserir(ReceberTeste{.codrec = 12, .numped = 502, .valor = "20.00", .marcacao = 4});
    TfrmRecebimentos* t = abrir();
    // The table goes after the desk has opened, so the failure falls in the settlement itself. The
    // yes and the valid reason let the request pass the earlier checks.
    executarSql("DROP TABLE cadmovimento");
    msg->respostas = {Resposta::Sim};
    msg->textos = {QStringLiteral("acordo com o cliente")};
    processar(t, [](TfrmBaixaTitulo* b) {
        digitar(b->edtAcrescimos, "3,00");
        clicar(b->AdvGlowButton2);
        EXPECT_TRUE(b->isVisible());
        clicar(b->btnSair);
    });
    ASSERT_FALSE(msg->mensagens().isEmpty());
    EXPECT_EQ(msg->ultimo().icone, Icone::Erro);
    // Had the updates stayed, the 3,00 would show as 2,40 on 11 and 0,60 on 12, in proportion to
    // 80 and 20.
    EXPECT_EQ(linha("SELECT GROUP_CONCAT(CONCAT_WS(':', codrec, acertado, vlliq, VLACRESSIMO, CodMarcacao)"
                    " ORDER BY codrec) FROM contasreceber"),
              "11:Z:80.0000:0.0000:4,12:Z:20.0000:0.0000:4");
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM portador").toInt(), 0);
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM historicoBoleto").toInt(), 0);
}

} // namespace
