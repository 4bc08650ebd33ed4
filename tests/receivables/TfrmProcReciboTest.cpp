/*
 * Tests the receipt search screen: what it lists, how it colours the rows, and what its context
 * menu does to a receipt, its order's instalments and the editor that opened it. Most tests log a
 * user in, open the screen, queue an answer in msg and run a menu entry through acao(), then
 * compare compact text summaries read straight from the tables. Going to the database rather than
 * the grid shows what was really stored. Three parameterized suites cover filters, permitted and
 * refused actions, and changes made by another workstation after the list was read.
 */
#include "core/BancoDados.h"
#include "core/Configuracao.h"
#include "core/Sessao.h"
#include "printing/RelatorioBandas.h"
#include "printing/TextReport.h"
#include "receivables/TfrmProcRecibo.h"
#include "receivables/TfrmRecibo.h"
#include "screens/base/Grade.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/Estacoes.h"
#include "tests/support/Modais.h"
#include "tests/support/Parametros.h"
#include "DadosRecibos.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace telvara;
using namespace telvara::receber;
using namespace telvara::teste;

namespace {

// Receipts 12 (open), 112 (settled), 120 (cancelled), 7 (open, order 345),
// 13 (open, no order) and 45, whose customer has no row. Order 345 has an
// open receivable (1), a received one (2) and one with a boleto (3); order
// 346 and a receivable without an order are beside it.
void inserirRecibosBusca() {
    // Customers come first because the list shows a receipt only when its customer exists; 99 is
    // left out of them on purpose.
    inserirClientesRecibo();
    executarSql("INSERT INTO recibo (codrecibo, dtrecibo, numped, codcliente, valor, usuario, dtquitacao, cancelado)"
                " VALUES (12, '2026-03-02', 0, 1, 10, 'ANA', NULL, 'N'),"
                " (112, '2026-03-03', 0, 2, 20, 'BRUNO', '2026-03-10', 'N'),"
                " (120, '2026-03-04', 0, 1, 30, 'ANA', NULL, 'S'),"
                " (7, '2026-02-01', 345, 3, 40, 'CARLA', NULL, 'N'),"
                " (13, '2026-03-05', 0, 4, 50, 'ANA', NULL, 'N'),"
                " (45, '2026-03-06', 0, 99, 60, 'ANA', NULL, 'N')");
    // An order number of 0 stands for no order. Receivable 5 has it, and so does receipt 13 of the
    // same customer, which puts a receivable within reach of a cancellation that matched on 0.
    executarSql("INSERT INTO contasreceber (codrec, numped, codcli, parcela, vlliq, acertado, dtquitacao, NossoNumero)"
                " VALUES (1, 345, 3, '1/3', 10, 'Z', NULL, '0'), (2, 345, 3, '2/3', 10, 'S', '2026-02-10', '0'),"
                " (3, 345, 3, '3/3', 10, 'Z', NULL, '8812'), (4, 346, 3, '1/1', 15, 'Z', NULL, '0'),"
                " (5, 0, 4, '1/1', 20, 'Z', NULL, NULL)");
}

// A receipt's state: settled today|cancelled|cancel date today|code|login.
QString estado(int codrecibo) {
    // CONCAT_WS leaves out nulls, which would shift the fields, so the columns that may be null
    // are turned into '-' or 0. Dates written by the action come out as 'hoje' and keep the
    // expected text independent of the day of the run. An untouched open receipt reads -|N|-|0|-.
    return valorUnico("SELECT CONCAT_WS('|', CASE WHEN dtquitacao IS NULL THEN '-' WHEN dtquitacao = CURDATE()"
                      " THEN 'hoje' ELSE CAST(dtquitacao AS CHAR) END, cancelado,"
                      " CASE WHEN DtCancel IS NULL THEN '-' WHEN DtCancel = CURDATE() THEN 'hoje' ELSE 'outra' END,"
                      " COALESCE(CodUsurCanc, 0), COALESCE(UsurCanc, '-')) FROM recibo WHERE codrecibo = ?",
                      {codrecibo})
        .toString();
}

// The codes of the remaining receivables in one string, such as 1,2,3,4,5; comparing it before and
// after an action shows whether a row was deleted.
QString receber() {
    return valorUnico("SELECT GROUP_CONCAT(codrec ORDER BY codrec) FROM contasreceber").toString();
}

class ProcReciboTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        inserirRecibosBusca();
    }
    void TearDown() override {
        tela.reset();
        TesteComBanco::TearDown();
    }
    // Fills in the session that the screen consults for rights and for the name stored with a
    // cancellation. The login is built from the code, so user 8 is recorded as USUARIO8.
    void entrar(int codigo, const QString& perfil = QStringLiteral("2")) {
        sessao().UsuarioCodigo = QString::number(codigo);
        sessao().UsuarioLogin = QStringLiteral("USUARIO%1").arg(codigo);
        sessao().UsuarioPerfil = perfil;
    }
    void abrir() {
        tela = std::make_unique<TfrmProcRecibo>(nullptr);
        tela->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
    }
    QList<int> listados() const {
        QList<int> r;
        for (int i = 0; i < tela->qryRecibo->linhas(); ++i)
            r << tela->qryRecibo->valor(i, QStringLiteral("codrecibo")).toInt();
        return r;
    }
    // Gives -1 when the receipt is not listed. Row numbers change whenever the list is read again,
    // so they are looked up afresh for each use.
    int linhaDe(int codrecibo) const { return listados().indexOf(codrecibo); }
    // Clicks the receipt's row and picks the entry of the pop-up menu.
    void acao(int codrecibo, const QString& entrada) {
        const int linha = linhaDe(codrecibo);
        ASSERT_GE(linha, 0) << codrecibo;
        // The menu works on the current row, so the click comes first and the check after it
        // confirms that the cursor really moved.
        clicarLinha(tela->DBGrid1, linha, 1);
        ASSERT_EQ(tela->DBGrid1->linhaAtual(), linha);
        escolherNoMenuDeContexto(tela->DBGrid1, entrada);
    }
    int reciboNoCursor() const {
        return tela->qryRecibo->valor(tela->DBGrid1->linhaAtual(), QStringLiteral("codrecibo")).toInt();
    }
    std::unique_ptr<TfrmProcRecibo> tela;
};

TEST_F(ProcReciboTest, AbreVaziaPorNumeroETodos) {
    abrir();
    EXPECT_EQ(tela->windowTitle(), "PROCURA RECIBO");
    EXPECT_TRUE(tela->Edit1->text().isEmpty());
    EXPECT_EQ(tela->rgFiltro->checkedButton()->text(), "Nº Recibo");
    EXPECT_EQ(tela->cbSituacao->currentText(), "TODOS");
    // 45 has no customer row and is not listed.
    EXPECT_EQ(listados(), QList<int>({120, 112, 13, 12, 7}));
    // The count is padded to two digits.
    EXPECT_EQ(tela->lblQuantidade->text(), "QUANTIDADE: 05");
    const QStringList titulos = {"CÓDIGO", "CLIENTE", "RECIBO", "DATA", "USUÁRIO"};
    for (int c = 0; c < titulos.size(); ++c)
        EXPECT_EQ(tela->qryRecibo->headerData(c, Qt::Horizontal).toString(), titulos.at(c));
}

// One filter case: the search text, whether it is sought in the customer name or in the receipt
// number, the situation, and the receipts expected in that order.
struct CasoLista {
    const char* nome;
    const char* texto;
    bool porCliente;
    const char* situacao;
    QList<int> recibos;
    const char* quantidade;
};
// Found by GoogleTest through the type's namespace; a failing case is then shown by name instead
// of as raw bytes.
void PrintTo(const CasoLista& c, std::ostream* os) { *os << c.nome; }

class ProcReciboListaTest : public ProcReciboTest, public ::testing::WithParamInterface<CasoLista> {};

TEST_P(ProcReciboListaTest, FiltraEOrdena) {
    const CasoLista& c = GetParam();
    abrir();
    // Button 0 of the group is the search by customer; without this click the screen stays on the
    // receipt number it opens with.
    if (c.porCliente) clicar(tela->rgFiltro->button(0));
    escolher(tela->cbSituacao, QString::fromUtf8(c.situacao));
    digitar(tela->Edit1, QString::fromUtf8(c.texto));
    EXPECT_EQ(listados(), c.recibos);
    EXPECT_EQ(tela->lblQuantidade->text(), QString::fromUtf8(c.quantidade));
}

// The number is matched anywhere in it, so 12 finds 120, 112 and 12. A percent sign is taken
// literally and finds nothing, where as a wildcard it would list everything. Cancelled receipt 120
// has no settlement date and still stays out of the open ones. Searches by customer come out
// grouped by customer, 7 ahead of 120 and 12.
INSTANTIATE_TEST_SUITE_P(
    Casos, ProcReciboListaTest,
    ::testing::Values(CasoLista{"numero_contem_12", "12", false, "TODOS", {120, 112, 12}, "QUANTIDADE: 03"},
                      CasoLista{"numero_sem_acerto", "9", false, "TODOS", {}, "QUANTIDADE: 00"},
                      CasoLista{"curinga_literal", "%", false, "TODOS", {}, "QUANTIDADE: 00"},
                      CasoLista{"em_aberto", "", false, "EM ABERTO", {13, 12, 7}, "QUANTIDADE: 03"},
                      CasoLista{"quitados", "", false, "QUITADOS", {112}, "QUANTIDADE: 01"},
                      CasoLista{"cancelados", "", false, "CANCELADOS", {120}, "QUANTIDADE: 01"},
                      CasoLista{"cliente_por_nome", "POSTO", true, "TODOS", {7, 120, 12}, "QUANTIDADE: 03"},
                      CasoLista{"cliente_em_aberto", "POSTO", true, "EM ABERTO", {7, 12}, "QUANTIDADE: 02"},
                      CasoLista{"cliente_digitado_em_minusculas", "silva", true, "TODOS", {112}, "QUANTIDADE: 01"}),
    NomeDoCaso());

// State is shown by two separate marks, blue text for settled and a strike-out for cancelled. An
// open receipt has no colour set at all, which differs from having the default colour set.
TEST_F(ProcReciboTest, QuitadosEmAzulCanceladosRiscados) {
    abrir();
    const CorLinha quitado = tela->DBGrid1->corDaLinha(linhaDe(112));
    const CorLinha cancelado = tela->DBGrid1->corDaLinha(linhaDe(120));
    const CorLinha aberto = tela->DBGrid1->corDaLinha(linhaDe(12));
    EXPECT_EQ(quitado.texto, QColor(Qt::blue));
    EXPECT_FALSE(quitado.riscado);
    EXPECT_TRUE(cancelado.riscado);
    EXPECT_FALSE(aberto.texto.has_value());
    EXPECT_FALSE(aberto.riscado);
}

// One menu action: who is logged in, the receipt and entry chosen, the answer queued, and the
// questions, messages and stored state expected. An empty list of questions means that the action
// was turned down before asking.
struct CasoAcao {
    const char* nome;
    int usuario;
    const char* perfil;
    int recibo;
    const char* entrada;
    Resposta resposta;
    QStringList perguntas;
    QStringList mensagens;
    const char* estadoDepois;
};
void PrintTo(const CasoAcao& c, std::ostream* os) { *os << c.nome; }

class ProcReciboAcaoTest : public ProcReciboTest, public ::testing::WithParamInterface<CasoAcao> {};

TEST_P(ProcReciboAcaoTest, AgeSobreOReciboDaLinha) {
    const CasoAcao& c = GetParam();
    entrar(c.usuario, QString::fromUtf8(c.perfil));
    abrir();
    // None of these cases may touch a receivable. The receipts used, 12, 112 and 120, have order
    // 0, so even a successful cancellation leaves the instalments as they were.
    const QString antes = receber();
    msg->respostas = {c.resposta};
    acao(c.recibo, QString::fromUtf8(c.entrada));
    EXPECT_EQ(msg->perguntas(), c.perguntas);
    EXPECT_EQ(msg->mensagens(), c.mensagens);
    EXPECT_EQ(estado(c.recibo), QString::fromUtf8(c.estadoDepois));
    EXPECT_EQ(receber(), antes);
    // The list was read again and the cursor is back on the receipt.
    EXPECT_EQ(reciboNoCursor(), c.recibo);
}

const QStringList kSemAcesso = {"Usuário sem acesso"};
const QStringList kRecusado = {"Este recibo já está quitado ou cancelado."};

// Settling and cancelling depend on the user's code: 8 and 20 may, and 5 may not even with profile
// 1. Reversing a settlement depends on the profile: 5 may with profile 1, and 8 may not with
// profile 2. Settling or cancelling a closed receipt is refused without a question, whereas
// reversing an open one asks first and then reports that nothing was changed.
INSTANTIATE_TEST_SUITE_P(
    Casos, ProcReciboAcaoTest,
    ::testing::Values(
        CasoAcao{"quita", 8, "2", 12, "Quitar Recibo", Resposta::Sim, {"Deseja quitar este recibo?"}, {}, "hoje|N|-|0|-"},
        CasoAcao{"quita_nao", 20, "2", 12, "Quitar Recibo", Resposta::Nao, {"Deseja quitar este recibo?"}, {}, "-|N|-|0|-"},
        CasoAcao{"quita_sem_direito", 5, "1", 12, "Quitar Recibo", Resposta::Sim, {}, kSemAcesso, "-|N|-|0|-"},
        CasoAcao{"quita_quitado", 8, "1", 112, "Quitar Recibo", Resposta::Sim, {}, kRecusado, "2026-03-10|N|-|0|-"},
        CasoAcao{"quita_cancelado", 8, "1", 120, "Quitar Recibo", Resposta::Sim, {}, kRecusado, "-|S|-|0|-"},
        CasoAcao{"cancela", 8, "2", 12, "Cancelar", Resposta::Sim, {"Deseja cancelar este recibo?"}, {},
                 "-|S|hoje|8|USUARIO8"},
        CasoAcao{"cancela_nao", 8, "2", 12, "Cancelar", Resposta::Nao, {"Deseja cancelar este recibo?"}, {},
                 "-|N|-|0|-"},
        CasoAcao{"cancela_sem_direito", 5, "1", 12, "Cancelar", Resposta::Sim, {}, kSemAcesso, "-|N|-|0|-"},
        CasoAcao{"cancela_quitado", 20, "1", 112, "Cancelar", Resposta::Sim, {}, kRecusado, "2026-03-10|N|-|0|-"},
        CasoAcao{"cancela_cancelado", 20, "1", 120, "Cancelar", Resposta::Sim, {}, kRecusado, "-|S|-|0|-"},
        CasoAcao{"estorna", 5, "1", 112, "Estornar Quitação", Resposta::Sim, {"Estornar Quitação"}, {}, "-|N|-|0|-"},
        CasoAcao{"estorna_nao", 5, "1", 112, "Estornar Quitação", Resposta::Nao, {"Estornar Quitação"}, {},
                 "2026-03-10|N|-|0|-"},
        CasoAcao{"estorna_sem_perfil", 8, "2", 112, "Estornar Quitação", Resposta::Sim, {}, kSemAcesso,
                 "2026-03-10|N|-|0|-"},
        CasoAcao{"estorna_em_aberto", 5, "1", 12, "Estornar Quitação", Resposta::Sim, {"Estornar Quitação"},
                 {"Este recibo não está quitado; nada foi alterado."}, "-|N|-|0|-"}),
    NomeDoCaso());

// Follows a reversal through to the list: 112 loses its blue and turns up among the open receipts,
// ahead of 13 because of its higher number.
TEST_F(ProcReciboTest, EstornoVoltaParaEmAbertoSemAzul) {
    entrar(5, "1");
    abrir();
    msg->respostas = {Resposta::Sim};
    acao(112, "Estornar Quitação");
    EXPECT_FALSE(tela->DBGrid1->corDaLinha(linhaDe(112)).texto.has_value());
    escolher(tela->cbSituacao, "EM ABERTO");
    EXPECT_EQ(listados(), QList<int>({112, 13, 12, 7}));
}

// Receipt 7 belongs to order 345, so cancelling it also removes that order's instalments which are
// still open, after copying them to the archive table. Of its three, 1 is removed, while 2 has
// been received and 3 has boleto 8812.
TEST_F(ProcReciboTest, CancelarDoPedidoExcluiSoAsParcelasEmAbertoArquivadas) {
    entrar(8);
    abrir();
    msg->respostas = {Resposta::Sim};
    acao(7, "Cancelar");
    EXPECT_EQ(estado(7), "-|S|hoje|8|USUARIO8");
    // The received instalment and the one with a boleto stay; other orders too.
    EXPECT_EQ(receber(), "2,3,4,5");
    // The archive holds exactly the deleted row: a second one would lengthen the text or make it a
    // different query result.
    EXPECT_EQ(valorUnico("SELECT CONCAT_WS('|', codrec, numped, parcela, CAST(vlliq AS CHAR)) FROM contasrecebercanc")
                  .toString(),
              "1|345|1/3|10.0000");
    // With a single log row MIN simply reads its fields, and COUNT in front confirms that there is
    // just the one. The entry is filed under the order and counts one instalment deleted and two
    // kept.
    EXPECT_EQ(valorUnico("SELECT CONCAT_WS('|', COUNT(*), MIN(numped), MIN(log)) FROM log_sistema").toString(),
              "1|345|Recibo 7 cancelado pelo usuário: USUARIO8. Parcelas excluídas do pedido 345: 1."
              " Parcelas mantidas (já movimentadas): 2.");
    // The user is told about the two kept instalments, since the order still has amounts standing
    // after the cancellation.
    EXPECT_EQ(msg->mensagens(), QStringList({"Recibo cancelado. 2 parcela(s) do pedido já recebida(s), encerrada(s),"
                                             " conciliada(s) ou com boleto foram mantidas."}));
    EXPECT_TRUE(tela->DBGrid1->corDaLinha(linhaDe(7)).riscado);
    escolher(tela->cbSituacao, "CANCELADOS");
    EXPECT_EQ(listados(), QList<int>({120, 7}));
}

// Receipt 13 has order 0, as has receivable 5. A deletion by order number alone would take that
// receivable along, so the unchanged list of codes shows that 0 is not treated as an order.
TEST_F(ProcReciboTest, CancelarSemPedidoNaoTocaEmParcelas) {
    entrar(8);
    abrir();
    msg->respostas = {Resposta::Sim};
    acao(13, "Cancelar");
    EXPECT_EQ(estado(13), "-|S|hoje|8|USUARIO8");
    EXPECT_EQ(receber(), "1,2,3,4,5");
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM contasrecebercanc").toInt(), 0);
    EXPECT_TRUE(msg->mensagens().isEmpty());
}

// One race: the menu entry chosen here, the statement the other workstation runs first, and the
// state that must be left, which is the other one's.
struct CasoConcorrente {
    const char* nome;
    const char* entrada;
    const char* outraEstacao;
    const char* estadoDepois;
};
void PrintTo(const CasoConcorrente& c, std::ostream* os) { *os << c.nome; }

class ProcReciboConcorrenciaTest : public ProcReciboTest, public ::testing::WithParamInterface<CasoConcorrente> {};

TEST_P(ProcReciboConcorrenciaTest, MudancaDeOutraEstacaoRecusa) {
    const CasoConcorrente& c = GetParam();
    entrar(8);
    abrir();
    // The list shows 7 open; another workstation changes it before the user acts.
    Estacao outra(banco->dados(), QStringLiteral("procrecibo_outra"));
    msg->respostas = {Resposta::Sim};
    const QString antes = receber();
    QSqlQuery q(outra.db());
    ASSERT_TRUE(q.exec(QString::fromUtf8(c.outraEstacao)));
    // Makes sure that the other change really hit receipt 7; otherwise the action below would go
    // through for the wrong reason.
    ASSERT_EQ(q.numRowsAffected(), 1);
    // The list on screen is still the old one. A check against it alone would let the action pass,
    // so the refusal has to come from the data stored at the time of writing.
    ASSERT_EQ(tela->qryRecibo->valor(linhaDe(7), QStringLiteral("dtquitacao")).isNull(), true);
    acao(7, QString::fromUtf8(c.entrada));
    // The question is still asked, because the row looks open; the refusal comes after the Yes.
    EXPECT_EQ(msg->perguntas().size(), 1);
    EXPECT_EQ(msg->mensagens(), kRecusado);
    EXPECT_EQ(estado(7), QString::fromUtf8(c.estadoDepois));
    EXPECT_EQ(receber(), antes);
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM contasrecebercanc").toInt(), 0);
}

// The other workstation's cancellation sets no cancel date, so the third field stays '-'. Had the
// local action gone through over it, that field would read hoje and the user would be 8 instead of
// 20.
INSTANTIATE_TEST_SUITE_P(
    Casos, ProcReciboConcorrenciaTest,
    ::testing::Values(
        CasoConcorrente{"quitar_ja_quitado", "Quitar Recibo",
                        "UPDATE recibo SET dtquitacao = '2026-01-05' WHERE codrecibo = 7", "2026-01-05|N|-|0|-"},
        CasoConcorrente{"quitar_ja_cancelado", "Quitar Recibo",
                        "UPDATE recibo SET cancelado = 'S', CodUsurCanc = 20, UsurCanc = 'OUTRO' WHERE codrecibo = 7",
                        "-|S|-|20|OUTRO"},
        CasoConcorrente{"cancelar_ja_cancelado", "Cancelar",
                        "UPDATE recibo SET cancelado = 'S', CodUsurCanc = 20, UsurCanc = 'OUTRO' WHERE codrecibo = 7",
                        "-|S|-|20|OUTRO"},
        CasoConcorrente{"cancelar_ja_quitado", "Cancelar",
                        "UPDATE recibo SET dtquitacao = '2026-01-05' WHERE codrecibo = 7", "2026-01-05|N|-|0|-"}),
    NomeDoCaso());

// Here the editor opens the search itself, so the fixture's own screen is not used. The callback
// below works inside the search while the click on the locate button is still in progress.
TEST_F(ProcReciboTest, ImprimirCarregaNoEditorQueAbriuABusca) {
    // Each "Imprimir" prints the page layout and the text copy of the loaded receipt.
    QStringList impressos;
    RelatorioBandas::definirDestino([&](RelatorioBandas& r) { impressos << "layout " + r.paginas().value(0).texto("numero"); });
    TextReport::definirDestino([&](TextReport& r) { impressos << "texto " + r.paginas().value(0).linhaTexto(6); });
    // The destructor clears both destinations even when an ASSERT leaves the test early. It is
    // declared after impressos and so runs before that list is destroyed, which the two callbacks
    // write to.
    struct Restaura {
        ~Restaura() {
            RelatorioBandas::definirDestino({});
            TextReport::definirDestino({});
        }
    } restaura;
    TfrmRecibo editor;
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    QStringList vistos;
    auto espera = quandoAbrir<TfrmProcRecibo>([&](TfrmProcRecibo* busca) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(busca));
        // The same lookup as linhaDe(), for the search window the editor opened; -1 if the receipt
        // is not listed.
        auto linha = [busca](int codrecibo) {
            for (int i = 0; i < busca->qryRecibo->linhas(); ++i)
                if (busca->qryRecibo->valor(i, QStringLiteral("codrecibo")).toInt() == codrecibo) return i;
            return -1;
        };
        // Enter on the list picks nothing.
        clicarLinha(busca->DBGrid1, linha(12), 1);
        QTest::keyClick(busca->DBGrid1, Qt::Key_Return);
        EXPECT_TRUE(busca->isVisible());
        EXPECT_FALSE(editor.recibo().has_value());
        // An open receipt is loaded for editing; the search stays open.
        escolherNoMenuDeContexto(busca->DBGrid1, QStringLiteral("Imprimir"));
        EXPECT_TRUE(busca->isVisible());
        ASSERT_TRUE(editor.recibo().has_value());
        EXPECT_EQ(editor.recibo()->codrecibo, 12);
        EXPECT_EQ(editor.estado(), TfrmRecibo::Estado::Editando);
        // A snapshot of the messages after the first print. Its size marks where those of the
        // second begin.
        vistos = msg->mensagens();
        // A cancelled one warns, is loaded all the same and stays read-only.
        clicarLinha(busca->DBGrid1, linha(120), 1);
        escolherNoMenuDeContexto(busca->DBGrid1, QStringLiteral("Imprimir"));
        // Closes the search, which lets the click that opened it return to the test.
        QTest::keyClick(busca->DBGrid1, Qt::Key_Escape);
    });
    clicar(editor.btnLocalizar);
    EXPECT_TRUE(espera->liberada());
    EXPECT_FALSE(vistos.contains("Este recibo está cancelado."));
    // The first message after the snapshot is the warning for 120, so it came with the second
    // print and not with the first.
    EXPECT_EQ(msg->mensagens().mid(vistos.size(), 1), QStringList({"Este recibo está cancelado."}));
    ASSERT_TRUE(editor.recibo().has_value());
    EXPECT_EQ(editor.recibo()->codrecibo, 120);
    EXPECT_EQ(editor.edtRecibo->text(), "120");
    // A cancelled receipt gets its own state in the editor, and with it the save button and the
    // customer code are disabled.
    EXPECT_EQ(editor.estado(), TfrmRecibo::Estado::Cancelado);
    EXPECT_FALSE(editor.btnSalvar->isEnabled());
    EXPECT_FALSE(editor.EdtCodCli->isEnabled());
    // The layout comes before the text copy in both prints. Receipts 12 and 120 have the same
    // customer and so the same text line, and it is the number in the layout that tells them
    // apart.
    EXPECT_EQ(impressos, QStringList({"layout 12", "texto Recebemos de POSTO ALFA LTDA SANTOS-SP - 12.345.678/0001-95",
                                      "layout 120", "texto Recebemos de POSTO ALFA LTDA SANTOS-SP - 12.345.678/0001-95"}));
}

} // namespace
