// The re-split of entries awaiting reconciliation, from "ALTERAR FORMA DE
// RECEBIMENTO" of the reconciliation to "PROCESSAR FATURAMENTO", and a day's
// closed cash taken through reconciliation, a re-split and the closing into
// the cash book.
#include "ConciliacaoDeTeste.h"

#include "screens/base/Grade.h"
#include "tests/support/Entrada.h"
#include "tests/support/Modais.h"
#include "treasury/CaixaCorrentista.h"
#include "treasury/LivroCaixaRepositorio.h"
#include "treasury/TfrmAlteraForma.h"
#include "treasury/TfrmCaixa.h"
#include "treasury/TfrmChecagem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::tesouraria;
using namespace telvara::teste;

namespace {

// Drives the reconciliation and re-split screens over test entries, with fixed clocks. The two
// main screens live in global pointers, which this fixture fills and empties around each test.
class RedivisaoTest : public ConciliacaoTeste {
protected:
    void SetUp() override {
        ConciliacaoTeste::SetUp();
        // The re-split counts its due dates from this day, so the first instalment falls on 10
        // January 2026 and the next on 11 February. The treasury clock on the next line is a
        // separate one.
        TfrmAlteraForma::Hoje = [] { return QDate(2026, 1, 10); };
        relogioTesouraria() = [] { return QDateTime(QDate(2026, 3, 16), QTime(9, 0)); };
    }
    void TearDown() override {
        // The screens are deleted before the base tear-down. The pointers are tested first because
        // few tests open the cash book, and a failed one may have opened neither.
        if (frmCaixa) delete frmCaixa.data();
        if (frmChecagem) delete frmChecagem.data();
        // The clock is static and would keep the fixed day for whatever runs next in the same
        // process.
        TfrmAlteraForma::Hoje = [] { return QDate::currentDate(); };
        ConciliacaoTeste::TearDown();
    }
    TfrmChecagem* abrir() {
        // Kept in the global pointer, not owned by the caller; TearDown deletes it.
        frmChecagem = new TfrmChecagem();
        frmChecagem->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frmChecagem.data()));
        return frmChecagem.data();
    }
    static int linhaDe(const ModeloGrade* m, qint64 codrec) {
        for (int i = 0; i < m->linhas(); ++i)
            if (m->valor(i, QStringLiteral("codrec")).toLongLong() == codrec) return i;
        // Records the failure and answers row 0, so the caller goes on with a valid index instead
        // of passing -1 to the grid.
        ADD_FAILURE() << "no row " << codrec;
        return 0;
    }
    void marcar(TfrmChecagem* t, qint64 codrec) {
        // The row is looked up by key at each call, so a list that was read again in between does
        // no harm.
        duploCliqueLinha(t->RzDBGrid1, linhaDe(t->qryValoresAnaliticos, codrec));
    }
    // One "INSERIR": the form, the amount typed (empty: the balance offered).
    static void inserirParcela(TfrmAlteraForma* f, const QString& forma, const QString& valor,
                               const QString& cheque = {}) {
        // The form is chosen before the amount and the cheque number are typed. With no amount,
        // the field keeps what the screen offers: after 100,00 out of 300,00, that is 200,00.
        escolher(f->cbForma, forma);
        if (!valor.isEmpty()) digitar(f->edtValor, valor);
        if (!cheque.isEmpty()) digitar(f->edtNumCheque, cheque);
        clicar(f->AdvGlowButton1);
    }
    // Opens the re-split from the menu of the row `codrec` and runs `acao` on it.
    std::shared_ptr<EsperaModal> resplit(TfrmChecagem* t, qint64 codrec, std::function<void(TfrmAlteraForma*)> acao) {
        // The handler is registered before the menu is used, because the re-split opens as a modal
        // window and `acao` has to run while it is up. Callers check liberada() on the result once
        // this returns.
        auto espera = quandoAbrir<TfrmAlteraForma>(std::move(acao));
        clicarLinha(t->RzDBGrid1, linhaDe(t->qryValoresAnaliticos, codrec));
        escolherNoMenuDeContexto(t->RzDBGrid1, "ALTERAR FORMA DE RECEBIMENTO");
        return espera;
    }
    // The re-split in front, as a click on it leaves it: keys typed reach its
    // focused field. (Its window handle counts as active while the screen
    // under it is, so the wait is on the widgets' own active window.)
    static bool ativa(TfrmAlteraForma* f) {
        f->activateWindow();
        return QTest::qWaitFor([f] { return QApplication::activeWindow() == f; });
    }
    // Types a date into a date field, day, month and year, as the keyboard does.
    static void digitarData(QDateEdit* campo, const QDate& data) {
        // Eight digits go in without separators, 12 January 2026 as 12012026; the closing Tab
        // leaves the field, so the date is taken before the next step.
        campo->setFocus(Qt::TabFocusReason); // the day is selected
        QTest::keyClicks(campo, data.toString(QStringLiteral("ddMMyyyy")));
        QTest::keyClick(campo, Qt::Key_Tab);
    }
    // The column `campo` of every instalment listed, joined by '|'.
    static QString coluna(const TfrmAlteraForma* f, const QString& campo) {
        // Empty cells are kept, so "||237|237" reads as two instalments without a bank number
        // followed by two with one.
        QStringList r;
        for (int i = 0; i < f->CDSparcelas->linhas(); ++i) r << f->CDSparcelas->valor(i, campo).toString();
        return r.join(u'|');
    }
    static QString linhas(const QString& where = QStringLiteral("1 = 1")) {
        // Turns the rows into one text, so comparing it before and after shows whether these
        // columns changed. The nullable dates and status become '-' because CONCAT_WS skips NULL,
        // which would shift the columns that follow.
        return texto("SELECT GROUP_CONCAT(CONCAT_WS('|', parcela, CAST(vlliq AS CHAR), moeda, moedaorig, dtvencimento,"
                     " COALESCE(dtquitacao, '-'), COALESCE(StatusCH, '-'), acertado, confirmado, cxencerrado,"
                     " COALESCE(DtConciliacao, '-'), PedidosCR, codcli) ORDER BY codrec SEPARATOR '\\n')"
                     " FROM contasreceber WHERE " + where);
    }
};

TEST_F(RedivisaoTest, DinheiroHojeEChequeDepois) {
    inserir({.codrec = 1, .valor = "300.00"});
    // A payment form tied to the same codrec, to show that it goes away with the entry it belongs
    // to.
    executarSql("INSERT INTO cadformapag (codrec, numped, parcela, valor) VALUES (1, 1001, 1, 300)");
    TfrmChecagem* t = abrir();
    marcar(t, 1);
    // Shows that the handler ran; without it, the expectations inside could be skipped unnoticed.
    bool visto = false;
    auto espera = resplit(t, 1, [&](TfrmAlteraForma* f) {
        visto = true;
        EXPECT_EQ(f->lblValor->text(), "300,00");
        EXPECT_EQ(f->lblCliente->text(), "POSTO ALFA");
        EXPECT_EQ(f->edtVencimento->date(), QDate(2026, 1, 10));
        inserirParcela(f, "DINHEIRO", "100,00");
        EXPECT_EQ(f->lblSaldo->text(), "200,00");
        EXPECT_EQ(f->edtValor->text(), "200,00");
        // 10 January plus 32 days: 21 days to the end of the month and 11 more.
        EXPECT_EQ(f->edtVencimento->date(), QDate(2026, 2, 11));
        // No amount is typed, so the offered 200,00 closes the balance. The number "000.123" is
        // stored below as 000123, without the dot but with its zeros.
        inserirParcela(f, "CHEQUE", "", "000.123");
        EXPECT_EQ(f->lblSaldo->text(), "0,00");
        EXPECT_EQ(f->lblQtdeParcelas->text(), "02");
        clicar(f->btnProcessar);
    });
    EXPECT_TRUE(visto);
    EXPECT_TRUE(espera->liberada());
    // The original entry is replaced, not kept beside its instalments.
    EXPECT_EQ(texto("SELECT COUNT(*) FROM contasreceber WHERE codrec = 1"), "0");
    EXPECT_EQ(texto("SELECT COUNT(*) FROM cadformapag WHERE codrec = 1"), "0");
    // The cash instalment is settled on its own due date, while the cheque has no settlement date
    // and gets the status CP. The order, client and closing date are alike on both, and neither
    // has a reconciliation date yet.
    EXPECT_EQ(linhas().toStdString(),
              "1/2|100.0000|1|1|2026-01-10|2026-01-10|-|S|X|2026-03-02|-|1001|1\n"
              "2/2|200.0000|2|2|2026-02-11|-|CP|S|X|2026-03-02|-|1001|1");
    EXPECT_EQ(texto("SELECT NumCheque FROM contasreceber WHERE moeda = 2"), "000123");
    EXPECT_EQ(t->qryValoresAnaliticos->linhas(), 2) << "the new entries await reconciliation";
}

TEST_F(RedivisaoTest, VencimentosDe32DiasEmTres) {
    // The entry is stored already marked for user 8, the operator of these tests, so no double
    // click is needed.
    inserir({.codrec = 1, .valor = "300.00", .marcacao = 8});
    TfrmChecagem* t = abrir();
    auto espera = resplit(t, 1, [&](TfrmAlteraForma* f) {
        for (int i = 0; i < 3; ++i) inserirParcela(f, "BOLETO", "100,00");
        clicar(f->btnProcessar);
    });
    EXPECT_TRUE(espera->liberada());
    // Each date is 32 days after the one before: 10 January, 11 February, then 17 days to the end
    // of February and 15 more, 15 March.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(parcela, ' ', DATE_FORMAT(dtvencimento, '%d/%m')) ORDER BY codrec)"
                    " FROM contasreceber"),
              "1/3 10/01,2/3 11/02,3/3 15/03");
}

TEST_F(RedivisaoTest, SaldoDeUmCentavoERecusado) {
    inserir({.codrec = 1, .valor = "300.00", .marcacao = 8});
    TfrmChecagem* t = abrir();
    const QString antes = linhas();
    auto espera = resplit(t, 1, [&](TfrmAlteraForma* f) {
        // One cent is left on purpose: the balance must be exactly zero, with no tolerance for
        // rounding.
        inserirParcela(f, "DINHEIRO", "299,99");
        EXPECT_EQ(f->lblSaldo->text(), "0,01");
        clicar(f->btnProcessar);
        EXPECT_EQ(msg->mensagens().value(0), "Existe saldo a parcelar");
        // The refusal leaves the re-split open, so the test has to close it by its exit button.
        EXPECT_TRUE(f->isVisible());
        clicar(f->btnSair);
    });
    EXPECT_TRUE(espera->liberada());
    EXPECT_EQ(linhas(), antes);
}

TEST_F(RedivisaoTest, DoisMarcadosViramQuatroParcelas) {
    inserir({.codrec = 1, .valor = "80.00", .pedidosCR = "1001"});
    inserir({.codrec = 2, .valor = "120.00", .pedidosCR = "1002"});
    inserir({.codrec = 3, .valor = "55.00"}); // not marked
    TfrmChecagem* t = abrir();
    marcar(t, 1);
    marcar(t, 2);
    // The menu is opened on entry 3, which is not marked. The marked entries win over the row
    // under the cursor, so the total is 80 + 120 = 200 and entry 3 stays as it was.
    auto espera = resplit(t, 3, [&](TfrmAlteraForma* f) {
        EXPECT_EQ(f->lblValor->text(), "200,00");
        for (int i = 0; i < 4; ++i) inserirParcela(f, "BOLETO", "50,00");
        clicar(f->btnProcessar);
    });
    EXPECT_TRUE(espera->liberada());
    EXPECT_EQ(texto("SELECT COUNT(*) FROM contasreceber WHERE codrec IN (1, 2)"), "0");
    EXPECT_EQ(texto("SELECT COUNT(*) FROM contasreceber WHERE codrec = 3"), "1");
    // Keys above 3 are the new instalments, four of 50. They carry the orders of both sources in
    // one list, of which MIN shows one.
    EXPECT_EQ(texto("SELECT CONCAT(COUNT(*), ' ', CAST(SUM(vlliq) AS CHAR), ' ', MIN(PedidosCR)) FROM contasreceber"
                    " WHERE codrec > 3"),
              "4 200.0000 1002,1001");
}

TEST_F(RedivisaoTest, SelecaoDeDoisClientesOuVaziaERecusada) {
    inserir({.codrec = 1, .valor = "80.00"});
    inserir({.codrec = 2, .valor = "120.00", .codcli = 2});
    TfrmChecagem* t = abrir();
    // Nothing is marked here, and the row under the cursor is not taken in its place.
    clicarLinha(t->RzDBGrid1, 0);
    escolherNoMenuDeContexto(t->RzDBGrid1, "ALTERAR FORMA DE RECEBIMENTO");
    EXPECT_EQ(msg->mensagens(), QStringList{"Não há resgistros selecionados"});
    marcar(t, 1);
    marcar(t, 2);
    // Cleared so that the size checked below counts just the second refusal.
    msg->dialogos.clear();
    clicarLinha(t->RzDBGrid1, 0);
    escolherNoMenuDeContexto(t->RzDBGrid1, "ALTERAR FORMA DE RECEBIMENTO");
    ASSERT_EQ(msg->mensagens().size(), 1);
    EXPECT_TRUE(msg->mensagens().first().contains("clientes diferentes"));
    // The menu is used directly in this test, without resplit, because no re-split is expected to
    // open.
    EXPECT_TRUE(telaAberta<TfrmAlteraForma>() == nullptr);
}

TEST_F(RedivisaoTest, MarcadosSomandoZeroUsamALinhaDoCursor) {
    inserir({.codrec = 1, .valor = "0.00"});
    inserir({.codrec = 2, .valor = "70.00", .codcli = 2});
    TfrmChecagem* t = abrir();
    // Marks an entry worth zero. There is a mark, so the request is not refused as empty, but a
    // total of zero makes the screen fall back on the row under the cursor, entry 2, of another
    // client.
    marcar(t, 1);
    auto espera = resplit(t, 2, [&](TfrmAlteraForma* f) {
        EXPECT_EQ(f->lblValor->text(), "70,00");
        EXPECT_EQ(f->lblCliente->text(), "AUTO POSTO BETA");
        clicar(f->btnSair);
    });
    EXPECT_TRUE(espera->liberada());
}

TEST_F(RedivisaoTest, LancamentoConciliadoNoMeioTempoRecusaTudo) {
    inserir({.codrec = 1, .valor = "80.00"});
    inserir({.codrec = 2, .valor = "120.00"});
    TfrmChecagem* t = abrir();
    marcar(t, 1);
    marcar(t, 2);
    // Limited to entry 1, because the test itself changes entry 2 while the re-split is open.
    const QString antes = linhas(QStringLiteral("codrec = 1"));
    auto espera = resplit(t, 1, [&](TfrmAlteraForma* f) {
        // With no amount typed, this takes the whole 200,00, so the balance is not what causes the
        // refusal.
        inserirParcela(f, "DINHEIRO", "");
        // Another workstation reconciles one of them meanwhile.
        executarSql("UPDATE contasreceber SET DtConciliacao = '2026-03-05' WHERE codrec = 2");
        // The entries are checked again against the database when processing, not just when the
        // screen opens. One reconciled entry refuses the whole set: entry 1 keeps its values and
        // the count stays at two.
        clicar(f->btnProcessar);
        EXPECT_TRUE(msg->mensagens().value(0).contains("outra estação"));
        clicar(f->btnSair);
    });
    EXPECT_TRUE(espera->liberada());
    EXPECT_EQ(linhas(QStringLiteral("codrec = 1")), antes);
    EXPECT_EQ(texto("SELECT COUNT(*) FROM contasreceber"), "2");
}

// A holder registered from the re-split itself: the document box waits for
// "Colocar CNPJ"; a CNPJ nobody has is registered with "SALVAR CORRENTISTA"
// once the name is given, and becomes the holder of every cheque added after
// it (not of the cash, nor of the cheques before it), as the bank number is.
TEST_F(RedivisaoTest, CorrentistaCadastradoNaHoraSegueNosChequesSeguintes) {
    inserir({.codrec = 1, .valor = "300.00", .marcacao = 8});
    TfrmChecagem* t = abrir();
    auto espera = resplit(t, 1, [&](TfrmAlteraForma* f) {
        // Key presses and the focus check below depend on the re-split being the active window. A
        // failed ASSERT here leaves the handler only, not the test.
        ASSERT_TRUE(ativa(f));
        EXPECT_FALSE(f->edtDocCorrentista->isEnabled());
        EXPECT_FALSE(f->btnSalvarCorrentista->isEnabled());
        inserirParcela(f, "CHEQUE", "50,00", "500"); // before any holder
        clicar(f->CheckBox1);
        EXPECT_TRUE(f->CheckBox1->isChecked());
        EXPECT_TRUE(f->edtDocCorrentista->isEnabled());
        EXPECT_TRUE(f->btnSalvarCorrentista->isEnabled());
        EXPECT_EQ(f->caixaCorrentista->lblDocumento->text(), "CNPJ DO CORRENTISTA");
        // The mask supplies the punctuation, so the tests type the fourteen digits alone.
        EXPECT_EQ(f->edtDocCorrentista->inputMask(), "99.999.999/9999-99;_");
        EXPECT_EQ(f->edtDocCorrentista->width(), 160);

        // Nobody has it; answered No, there is nothing to fill in.
        digitar(f->edtDocCorrentista, "11222333000181");
        // No answer is queued for this first search, and the question then counts as No.
        QTest::keyClick(f->edtDocCorrentista, Qt::Key_Return);
        EXPECT_EQ(msg->perguntas().value(0), "Não foi encontrado este correntista. Deseja cadastrá-lo agora?");
        EXPECT_FALSE(f->pnlNovoCorrentista->isVisible());
        msg->respostas.push_back(Resposta::Sim);
        QTest::keyClick(f->edtDocCorrentista, Qt::Key_Return);
        ASSERT_TRUE(f->pnlNovoCorrentista->isVisible());
        EXPECT_EQ(f->focusWidget(), f->caixaCorrentista->edtNome);

        // No name yet: refused, nothing registered.
        clicar(f->btnSalvarCorrentista);
        // The panel stays open after the refusal, so the name can be typed and the same button
        // pressed again.
        EXPECT_EQ(msg->mensagens().value(0), "Informe o nome do correntista.");
        EXPECT_EQ(texto("SELECT COUNT(*) FROM cadcorrentista"), "0");
        digitar(f->caixaCorrentista->edtNome, "transportes delta");
        digitar(f->caixaCorrentista->edtCidade, "bauru");
        clicar(f->btnSalvarCorrentista);
        EXPECT_EQ(msg->mensagens().value(1), "Cadastrado com Sucesso");
        EXPECT_FALSE(f->pnlNovoCorrentista->isVisible());
        EXPECT_EQ(f->lblCorrentista->text(), "TRANSPORTES DELTA");
        // A code above zero means that a holder is current; zero means none.
        EXPECT_GT(f->caixaCorrentista->codcor(), 0);

        // Typed after the first cheque was added, so that cheque has no bank number either.
        digitar(f->edtNumBanco, "237");
        inserirParcela(f, "DINHEIRO", "100,00");
        inserirParcela(f, "CHEQUE", "70,00", "501");
        // Takes what is left: 300 less 50, 100 and 70 is 80,00.
        inserirParcela(f, "CHEQUE", "", "502");
        EXPECT_EQ(coluna(f, "correntista"), "||TRANSPORTES DELTA|TRANSPORTES DELTA");
        EXPECT_EQ(coluna(f, "banco"), "||237|237");
        EXPECT_EQ(f->lblSaldo->text(), "0,00");
        clicar(f->btnProcessar);
    });
    ASSERT_TRUE(espera->liberada());
    const QString codcor = texto("SELECT codcor FROM cadcorrentista");
    // The registration date is compared inside the query, which gives 1 when it is the server's
    // current day; the fixed clocks of the fixture do not apply to it. Name and city are stored in
    // capitals.
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', correntista, cnpj, COALESCE(cpf, '-'), cidade, dtcadastro = CURDATE(),"
                    " codusuario, usuario) FROM cadcorrentista"),
              "TRANSPORTES DELTA|11.222.333/0001-81|-|BAURU|1|8|CARLA");
    // The entry's cpf column receives the holder's document even when it is a CNPJ, with its
    // punctuation. The cash instalment has a cheque number made of zeros and holder 0. NULL and
    // empty text both read as '-'.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS('|', parcela, moeda, NumCheque, COALESCE(NumBanco, '-'), CodCor,"
                    " COALESCE(NULLIF(cpf, ''), '-'))"
                    " ORDER BY codrec SEPARATOR '\\n') FROM contasreceber")
                  .toStdString(),
              QStringLiteral("1/4|2|500|-|0|-\n2/4|1|00000000000|-|0|-\n3/4|2|501|237|%1|11.222.333/0001-81\n"
                             "4/4|2|502|237|%1|11.222.333/0001-81")
                  .arg(codcor)
                  .toStdString());
}

// The refusals of the holder area: nothing is registered, no holder is
// current, and the cheque added afterwards carries none.
TEST_F(RedivisaoTest, CorrentistaRecusadoNaoEGravado) {
    struct Caso {
        const char* documento; // typed after "Colocar CNPJ"; empty: none
        const char* nome;      // typed in the new holder's name; empty: none
        const char* mensagem;
    };
    // Each case stops at a different check: no document, wrong check digits (00 where the valid
    // number ends in 81), and no name.
    const Caso casos[] = {
        {"", "", "Informe o CPF ou o CNPJ do correntista."},
        {"11222333000100", "FULANO", "O CNPJ informado é inválido."},
        {"11222333000181", "", "Informe o nome do correntista."},
    };
    inserir({.codrec = 1, .valor = "300.00", .marcacao = 8});
    TfrmChecagem* t = abrir();
    auto espera = resplit(t, 1, [&](TfrmAlteraForma* f) {
        ASSERT_TRUE(ativa(f));
        clicar(f->CheckBox1);
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.mensagem);
            // Cleared on each pass, so value(0) is the refusal of this case and not of an earlier
            // one.
            msg->dialogos.clear();
            digitar(f->edtDocCorrentista, QString::fromUtf8(c.documento));
            if (*c.documento) {
                // Yes is queued so that the panel opens. It opens for the invalid CNPJ too: the
                // check digits are judged on saving, not on searching.
                msg->respostas.push_back(Resposta::Sim);
                QTest::keyClick(f->edtDocCorrentista, Qt::Key_Return);
                ASSERT_TRUE(f->pnlNovoCorrentista->isVisible());
                digitar(f->caixaCorrentista->edtNome, QString::fromUtf8(c.nome));
            }
            clicar(f->btnSalvarCorrentista);
            EXPECT_EQ(msg->mensagens().value(0), QString::fromUtf8(c.mensagem));
            EXPECT_EQ(texto("SELECT COUNT(*) FROM cadcorrentista"), "0");
            EXPECT_EQ(f->caixaCorrentista->codcor(), 0);
        }
        inserirParcela(f, "CHEQUE", "300,00", "77");
        ASSERT_EQ(f->parcelas().size(), 1);
        // The refused attempts leave nothing behind that a later cheque could pick up.
        EXPECT_EQ(f->parcelas().first().codcor, 0);
        clicar(f->btnProcessar);
    });
    ASSERT_TRUE(espera->liberada());
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', NumCheque, CodCor, COALESCE(NULLIF(cpf, ''), '-')) FROM contasreceber"),
              "77|0|-");
}

// A deposit: its date and account show only for the deposit form, and are
// stored with its instalment (DtTransferencia, codbanco of the account
// chosen, even when another account's name begins the same); the other
// instalments get neither.
TEST_F(RedivisaoTest, DepositoGuardaDataEConta) {
    // "CAIXA" is the beginning of "CAIXA 2", so a search by the start of the name could return the
    // wrong account. The accounts are inserted before the re-split opens.
    executarSql("INSERT INTO cadbanco (codbanco, banco) VALUES (3, 'BANCO BRASIL'), (6, 'CAIXA'), (7, 'CAIXA 2')");
    inserir({.codrec = 1, .valor = "300.00", .marcacao = 8});
    TfrmChecagem* t = abrir();
    auto espera = resplit(t, 1, [&](TfrmAlteraForma* f) {
        ASSERT_TRUE(ativa(f));
        escolher(f->cbForma, "DINHEIRO");
        EXPECT_FALSE(f->edtDeposito->isVisible());
        EXPECT_FALSE(f->cbBanco->isVisible());
        escolher(f->cbForma, "DEPÓSITO");
        EXPECT_TRUE(f->edtDeposito->isVisible());
        EXPECT_TRUE(f->cbBanco->isVisible());
        EXPECT_EQ(f->lblNossoNumero->text(), "DATA DE DEPÓSITO");
        EXPECT_EQ(f->cbBanco->currentText(), "BANCO BRASIL");
        digitarData(f->edtDeposito, QDate(2026, 1, 12));
        escolher(f->cbBanco, "CAIXA");
        digitar(f->edtValor, "200,00");
        // The button is clicked directly, without inserirParcela, so the deposit form stays chosen
        // and its two fields stay visible for the second deposit.
        clicar(f->AdvGlowButton1);
        // This time the account is chosen before the date is typed, the reverse of the first
        // deposit.
        escolher(f->cbBanco, "CAIXA 2");
        digitarData(f->edtDeposito, QDate(2026, 1, 14));
        digitar(f->edtValor, "60,00");
        clicar(f->AdvGlowButton1);
        // Takes the remaining 40,00 and, by changing the form to cash, hides the deposit fields.
        inserirParcela(f, "DINHEIRO", "");
        EXPECT_FALSE(f->edtDeposito->isVisible());
        EXPECT_EQ(coluna(f, "conta"), "CAIXA|CAIXA 2|");
        EXPECT_EQ(coluna(f, "deposito"), "2026-01-12|2026-01-14|");
        clicar(f->btnProcessar);
    });
    ASSERT_TRUE(espera->liberada());
    // Codes 6 and 7 show that each deposit kept its own account. The cash instalment has a NULL
    // transfer date, read as '-', and account 0.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS('|', parcela, moeda, CAST(vlliq AS CHAR),"
                    " COALESCE(DtTransferencia, '-'), codbanco) ORDER BY codrec SEPARATOR '\\n') FROM contasreceber")
                  .toStdString(),
              "1/3|5|200.0000|2026-01-12|6\n2/3|5|60.0000|2026-01-14|7\n3/3|1|40.0000|-|0");
}

// A deposit with no account to go into is refused where it is added, and
// by the write itself; nothing is written.
TEST_F(RedivisaoTest, DepositoSemContaERecusado) {
    inserir({.codrec = 1, .valor = "300.00", .marcacao = 8});
    const QString antes = linhas();
    TfrmChecagem* t = abrir();
    auto espera = resplit(t, 1, [&](TfrmAlteraForma* f) {
        ASSERT_TRUE(ativa(f));
        // No account is registered in this test, so the list has nothing to choose from.
        EXPECT_EQ(f->cbBanco->count(), 0);
        inserirParcela(f, "DEPÓSITO", "300,00");
        EXPECT_EQ(msg->mensagens().value(0), "Escolha a conta do depósito.");
        EXPECT_TRUE(f->parcelas().isEmpty());
        // The whole amount is still to be split, which is why processing is refused next for its
        // open balance.
        EXPECT_EQ(f->lblSaldo->text(), "300,00");
        clicar(f->btnProcessar);
        EXPECT_EQ(msg->mensagens().value(1), "Existe saldo a parcelar");
        clicar(f->btnSair);
    });
    ASSERT_TRUE(espera->liberada());
    EXPECT_EQ(linhas(), antes);

    // From here the screen is left out, and the write is called with an instalment built by hand,
    // to show that the rule also holds for other callers.
    const ResultadoSelecao sel = RedivisaoRepositorio::selecao(8, 1, 1);
    ASSERT_TRUE(sel.ok) << sel.mensagem.toStdString();
    ParcelaRedivisao p{*Dinheiro::deTexto("300,00"), QDate(2026, 1, 10), 5, QStringLiteral("DEPÓSITO"),
                       QStringLiteral("DB")};
    // The deposit date is filled in and the amount covers the whole entry, so the missing account
    // is all that can refuse it.
    p.deposito = QDate(2026, 1, 10);
    const ResultadoConciliacao r =
        RedivisaoRepositorio::processar(sel.selecao, {p}, Operador{8, QStringLiteral("CARLA")}, 1, QDate(2026, 1, 10));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, "Escolha a conta do depósito.");
    EXPECT_EQ(linhas(), antes);
}

// A day's closed cash: two entries reconciled as they are, one re-split into
// two forms, the new ones reconciled, the reconciliation closed; the cash
// book's balances then match the rows.
TEST_F(RedivisaoTest, DiaDeCaixaAteOLivroCaixa) {
    inserir({.codrec = 1, .valor = "150.00"});
    inserir({.codrec = 2, .valor = "250.00", .codcli = 2});
    inserir({.codrec = 3, .valor = "90.00", .codcli = 3});
    // Already reconciled in an earlier month. It must stay out of the month's total, and would add
    // 1000 to it if the month were not respected.
    inserir({.codrec = 9, .valor = "1000.00", .conciliacao = QDate(2026, 2, 27), .confirmado = "C"});
    TfrmChecagem* t = abrir();
    marcar(t, 3);
    auto espera = resplit(t, 3, [&](TfrmAlteraForma* f) {
        inserirParcela(f, "DINHEIRO", "40,00");
        // Takes the balance offered, 50,00, which keeps the day's sum at 490.
        inserirParcela(f, "BOLETO", "");
        clicar(f->btnProcessar);
    });
    ASSERT_TRUE(espera->liberada());
    // Three open entries, less the one re-split, plus its two instalments.
    ASSERT_EQ(t->qryValoresAnaliticos->linhas(), 4);
    // The menu command asks for confirmation, so the answer is queued before it is chosen, and
    // again before the closing below.
    msg->respostas = {Resposta::Sim};
    clicarLinha(t->RzDBGrid1, 0);
    escolherNoMenuDeContexto(t->RzDBGrid1, "CONCILIAR TODOS");
    EXPECT_EQ(t->qryConciliado->linhas(), 4);
    msg->respostas = {Resposta::Sim};
    clicar(t->btnEncerrar);
    // Entries 1 and 2 and the two new instalments. Entry 9 is confirmed as well, but its
    // reconciliation date is 27 February.
    EXPECT_EQ(texto("SELECT COUNT(*) FROM contasreceber WHERE confirmado = 'C' AND DtConciliacao = CURDATE()"), "4");
    // The cash book of the reconciliation's month.
    const QDate hoje = QDate::fromString(texto("SELECT CURDATE()"), Qt::ISODate);
    // The closing was dated by the server's CURDATE(), not by the fixed clock. The treasury clock
    // is moved to that same day before the cash book is created, so that it opens on the month
    // that holds the rows.
    relogioTesouraria() = [hoje] { return QDateTime(hoje, QTime(12, 0)); };
    frmCaixa = new TfrmCaixa();
    frmCaixa->show();
    // The figures are also asked of the repository for the same month, so the screen and the
    // calculation behind it are both held to 490,00.
    const FigurasCaixa esperado = LivroCaixaRepositorio::figuras(1, hoje.year(), hoje.month());
    EXPECT_EQ(frmCaixa->lblTotalMes->text(), "490,00");
    EXPECT_EQ(esperado.totalMes, *Dinheiro::deTexto("490,00"));
    // The closing balance is the earlier balance plus the month: 150 + 250 + 40 + 50 on top of
    // what came before.
    EXPECT_EQ(esperado.saldoFinal, esperado.saldoAnterior + esperado.totalMes);
    EXPECT_EQ(frmCaixa->qryConciliado->linhas(), 4);
}

} // namespace
