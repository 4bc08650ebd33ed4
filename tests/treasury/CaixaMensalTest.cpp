// The monthly cash book driven as the treasury uses it: month and year,
// balances against the rows, the filter, "Estornar Lançamento", "ALTERAR
// DATA" and both printouts.
#include "ConciliacaoDeTeste.h"

#include "printing/TextReport.h"
#include "screens/base/Grade.h"
#include "tests/support/Entrada.h"
#include "treasury/LivroCaixaRepositorio.h"
#include "treasury/TfrmCaixa.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::tesouraria;
using namespace telvara::teste;

namespace {

// Each test inserts its entries first and then calls abrir(), because the screen reads the month
// as it opens; rows added later need a reload to show. The tests share the screen pointer
// frmCaixa, the treasury's clock, the report destination and the scripted message box msg, whose
// answers must be queued before the click that asks.
class CaixaMensalTest : public ConciliacaoTeste {
protected:
    // The clock is fixed before the screen exists: it decides the month shown at opening (MARÇO
    // 2026) and the "IMPRESSO EM: 16/03/2026 09:30:00" of the printouts.
    void SetUp() override {
        ConciliacaoTeste::SetUp();
        // Mid-March 2026 by the screen's clock.
        relogioTesouraria() = [] { return QDateTime(QDate(2026, 3, 16), QTime(9, 30, 0)); };
    }
    void TearDown() override {
        // The screen goes before the base class takes down what it works on. It may be gone
        // already, as the test with the connection limit deletes it itself.
        if (frmCaixa) delete frmCaixa.data();
        // The printing tests install a destination that writes to a local variable of theirs, so
        // it must not outlive the test.
        TextReport::definirDestino({});
        ConciliacaoTeste::TearDown();
    }
    // A closed entry is one with confirmado "C", dated by its reconciliation day. moeda is the
    // current payment form and moedaorig the first one; the defaults are cash for both, branch 1
    // and customer 1. The last four arguments are easy to mix up: (2, "40.00", dia, 2, 1, 1, 2) is
    // a cheque first paid in cash, in branch 1, of customer 2.
    static void fechado(qint64 codrec, const char* valor, const QDate& dia, int moeda = 1, int moedaorig = 1,
                        int filial = 1, int codcli = 1) {
        inserir(EntradaConciliacao{.codrec = codrec, .valor = valor, .codcli = codcli, .moeda = moeda,
                                   .moedaorig = moedaorig, .conciliacao = dia, .confirmado = "C", .filial = filial});
    }
    // The screen belongs to the global frmCaixa and is deleted by TearDown, so callers must not
    // delete what they get. The window has to be active for the simulated keys and focus changes
    // to reach its fields. EXPECT is used because ASSERT cannot stand in a function that returns a
    // value.
    TfrmCaixa* abrir() {
        frmCaixa = new TfrmCaixa();
        frmCaixa->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frmCaixa.data()));
        return frmCaixa.data();
    }
    // Moves "ANO" with the arrow keys to a year.
    static void ano(TfrmCaixa* t, int alvo) {
        t->spAno->setFocus();
        while (t->spAno->value() != alvo) {
            // One key press must move the year; at a limit of the field it would not, and without
            // the check below the loop would never end. The ASSERT leaves this helper but not the
            // test that called it.
            const int antes = t->spAno->value();
            QTest::keyClick(t->spAno, antes < alvo ? Qt::Key_Up : Qt::Key_Down);
            ASSERT_NE(t->spAno->value(), antes) << "ANO stops at " << antes;
        }
    }
    // Months count from 1 and the list of names from 0, so 3 picks the name at index 2, MARÇO.
    static void mes(TfrmCaixa* t, int m) { escolher(t->cbMes, TfrmCaixa::meses().at(m - 1)); }
    // The codes come in the order of the rows shown, so comparing with a list checks the sorting
    // as well as the content.
    static QList<qint64> codigos(const ModeloGrade* m) {
        QList<qint64> r;
        for (int i = 0; i < m->linhas(); ++i) r << m->valor(i, QStringLiteral("codrec")).toLongLong();
        return r;
    }
    // One text per payment form, such as "CHEQUE=40,00": the name from the field, the amount from
    // column 1 as the grid formats it.
    static QStringList resumo(const TfrmCaixa* t) {
        QStringList r;
        for (int i = 0; i < t->qryResumo->linhas(); ++i)
            r << t->qryResumo->valor(i, "moeda").toString() + "=" + t->qryResumo->texto(i, 1);
        return r;
    }
    // Joins the texts of a printed line with their starting columns, as in "1=FORMA 001 30=
    // 2,00". The padding inside a text is kept, so a change in the alignment of an amount shows up
    // too.
    static std::string colocados(const PaginaRelatorio& p, int l) {
        QStringList campos;
        for (const TextoPagina& x : p.textosDaLinha(l)) campos << QString::number(x.coluna) + QLatin1Char('=') + x.texto;
        return campos.join(QLatin1Char(' ')).toStdString();
    }
    // The signed sum of the branch's closed entries between two dates, read
    // from the rows themselves.
    static QString somaDasLinhas(const QDate& de, const QDate& ate) {
        // The start date counts and the end date does not, so adjoining spans neither overlap nor
        // leave a day out. No rows give 0,00. The trim drops the mask's padding, which the labels
        // do not have. The payment forms are not looked at, so the sum matches the screen only
        // where the forms of the entries exist: an entry the screen leaves out for a missing form
        // would still be counted here.
        return Dinheiro::deBanco(valorUnico("SELECT COALESCE(SUM(vlliq), 0) FROM contasreceber WHERE codfilial = 1"
                                            " AND confirmado = 'C' AND DtConciliacao >= ? AND DtConciliacao < ?",
                                            {de, ate}))
            .formatar(mascaras::ValorLargo)
            .trimmed();
    }
};

// Checks each balance twice: against figures worked out by hand and against a sum over the rows.
// The months run across the turn of a year, where the previous balance has to join earlier years
// and earlier months.
TEST_F(CaixaMensalTest, SaldosConferemComAsLinhas) {
    fechado(1, "100.00", QDate(2025, 12, 31));
    fechado(2, "10.00", QDate(2026, 1, 1));  // the month's first day
    fechado(3, "20.00", QDate(2026, 1, 31)); // its last day, just before midnight of the next month
    fechado(4, "5.00", QDate(2026, 2, 1));   // just after it
    fechado(5, "-3.00", QDate(2026, 1, 15)); // a refund: an exit
    fechado(6, "7.00", QDate(2026, 3, 15));
    fechado(7, "999.00", QDate(2026, 1, 10), 1, 1, 2); // another branch's
    inserir({.codrec = 8, .valor = "50.00", .conciliacao = QDate(2026, 1, 20)}); // reconciled, not closed yet
    struct Caso {
        int ano, mes;
        const char *anterior, *doMes, *final;
        int linhas;
    };
    // Each final balance is the next case's previous one. January is 10 + 20 - 3 = 27 on top of
    // December's 100, which gives 127; the 999 of branch 2 and the 50 not closed yet stay out.
    const Caso casos[] = {
        {2025, 12, "0,00", "100,00", "100,00", 1},
        {2026, 1, "100,00", "27,00", "127,00", 3}, // January: earlier years only
        {2026, 2, "127,00", "5,00", "132,00", 1},  // earlier months plus earlier years
        {2026, 3, "132,00", "7,00", "139,00", 1},
        {2026, 4, "139,00", "0,00", "139,00", 0}, // an empty month
    };
    TfrmCaixa* t = abrir();
    EXPECT_EQ(t->spAno->value(), 2026);
    EXPECT_EQ(t->cbMes->currentText(), "MARÇO");
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.mes).arg(c.ano).toStdString());
        ano(t, c.ano);
        mes(t, c.mes);
        EXPECT_EQ(t->lblSaldoAnterior->text(), c.anterior);
        EXPECT_EQ(t->lblTotalMes->text(), c.doMes);
        EXPECT_EQ(t->lblSaldoFinal->text(), c.final);
        EXPECT_EQ(t->qryConciliado->linhas(), c.linhas);
        // The count is shown with at least two digits: 3 rows give "03", an empty month "00".
        EXPECT_EQ(t->lblQuantidade->text(), QStringLiteral("%1").arg(c.linhas, 2, 10, QLatin1Char('0')));
        // Against the rows: previous = everything before the month, final =
        // previous plus the month's entries minus its exits.
        const QDate de(c.ano, c.mes, 1);
        EXPECT_EQ(t->lblSaldoAnterior->text(), somaDasLinhas(QDate(1900, 1, 1), de));
        EXPECT_EQ(t->lblTotalMes->text(), somaDasLinhas(de, de.addMonths(1)));
        EXPECT_EQ(t->lblSaldoFinal->text(), somaDasLinhas(QDate(1900, 1, 1), de.addMonths(1)));
    }
    // A failed read would have opened a message, so no dialog means that no month was shown after
    // an error.
    EXPECT_TRUE(msg->dialogos.isEmpty());
}

// The day numbered seq is 2024-10-01 plus seq days and is worth seq + seq / 100: day 150 is worth
// 151.50, and counting it twice would raise the sum by just that. seq_1_to_500 is a virtual table
// of MariaDB's Sequence engine, so the rows need no loop. The forms alternate between 1 and 2 and
// the customers go round 1 to 3.
TEST_F(CaixaMensalTest, SaldoAnteriorContaCadaDiaUmaVez) {
    // One entry a day for 500 days, each of a value of its own (the day's
    // number in cents plus whole units), so that a day counted twice or left
    // out between the spans the balance is read in shows in the sum.
    executarSql("INSERT INTO contasreceber (codrec, numped, codcli, acertado, confirmado, cxencerrado, DtConciliacao,"
                " dtfaturamento, dtvencimento, vlliq, moeda, moedaorig, codfilial, parcela, avulso)"
                " SELECT seq, 5000 + seq, 1 + seq % 3, 'S', 'C', DATE'2024-10-01' + INTERVAL seq DAY,"
                " DATE'2024-10-01' + INTERVAL seq DAY, DATE'2024-10-01', DATE'2024-10-01', seq + seq / 100, 1 + seq % 2,"
                " 1, 1, '1/1', 'N' FROM seq_1_to_500");
    // The last day is 13/02/2026.
    const std::pair<QDate, int> meses[] = {{QDate(2024, 11, 1), 30}, {QDate(2025, 1, 1), 31}, {QDate(2025, 6, 1), 30},
                                           {QDate(2026, 2, 1), 13},  {QDate(2026, 3, 1), 0}};
    TfrmCaixa* t = abrir();
    // The first case has just October 2024 before it: days 1 to 30, together 465 + 4.65 = 469.65.
    // The last one is an empty month after the data, so its previous and final balances are both
    // the sum of the 500 days, 126,502.50.
    for (const auto& [de, linhas] : meses) {
        SCOPED_TRACE(de.toString(Qt::ISODate).toStdString());
        ano(t, de.year());
        mes(t, de.month());
        EXPECT_EQ(t->lblSaldoAnterior->text(), somaDasLinhas(QDate(1900, 1, 1), de));
        EXPECT_EQ(t->lblTotalMes->text(), somaDasLinhas(de, de.addMonths(1)));
        EXPECT_EQ(t->lblSaldoFinal->text(), somaDasLinhas(QDate(1900, 1, 1), de.addMonths(1)));
        EXPECT_EQ(t->qryConciliado->linhas(), linhas);
    }
    EXPECT_TRUE(msg->dialogos.isEmpty());
}

// The form an entry is listed under depends on both of its forms. One first paid in cash follows
// its current form and drops out when that form does not exist; one first paid by card stays under
// the card whatever the current form is. The text filter then narrows the list and its total, but
// neither the month's summary nor the balances.
TEST_F(CaixaMensalTest, GruposPorFormaEFiltroSoNaLista) {
    const QDate dia(2026, 3, 10);
    fechado(1, "100.00", dia, 1, 1);          // cash
    fechado(2, "40.00", dia, 2, 1, 1, 2);     // paid in cash, now a cheque: under CHEQUE
    fechado(3, "60.00", dia, 1, 4, 1, 2);     // card: under its first form
    fechado(4, "25.00", dia, 77, 4, 1, 3);    // card whose current form is gone: still under the card
    fechado(5, "33.00", dia, 77, 1, 1, 3);    // current form gone: left out
    fechado(6, "12.00", QDate(2026, 2, 28));  // previous month
    TfrmCaixa* t = abrir();
    EXPECT_EQ(codigos(t->qryConciliado).size(), 4);
    EXPECT_FALSE(codigos(t->qryConciliado).contains(5));
    EXPECT_EQ(t->qryConciliado->valor(0, "moeda").toString(), "DINHEIRO");
    // The card has 60 + 25 = 85, the cheque 40 and cash 100, in order of name. Together they make
    // the 225 of the month; the 33 of entry 5 is in none of them.
    EXPECT_EQ(resumo(t), (QStringList{"CARTAO CREDITO=85,00", "CHEQUE=40,00", "DINHEIRO=100,00"}));
    EXPECT_EQ(t->lblTotalMes->text(), "225,00");
    EXPECT_EQ(t->lblValorTotal->text(), "225,00");
    digitar(t->edtFiltro, "BETA");
    // Customer 2 is AUTO POSTO BETA, with entries 2 and 3: 40 + 60 = 100 in the total of the list.
    EXPECT_EQ(codigos(t->qryConciliado), (QList<qint64>{2, 3}));
    EXPECT_EQ(t->lblQuantidade->text(), "02");
    EXPECT_EQ(t->lblValorTotal->text(), "100,00");
    EXPECT_EQ(t->lblTotalMes->text(), "225,00") << "the balances cover the whole month";
    EXPECT_EQ(t->lblSaldoAnterior->text(), "12,00");
    EXPECT_EQ(resumo(t).size(), 3);
    digitar(t->edtFiltro, "NINGUEM");
    EXPECT_EQ(t->lblQuantidade->text(), "00");
    EXPECT_EQ(t->lblValorTotal->text(), "0,00");
    // The filter matches nothing, yet the final balance is still February's 12 plus the month's
    // 225.
    EXPECT_EQ(t->lblSaldoFinal->text(), "237,00");
    // From here the filter looks at the order number instead of the customer; entry 3 has order
    // 1003.
    escolher(t->cbFiltro, "PEDIDO");
    digitar(t->edtFiltro, "1003");
    EXPECT_EQ(codigos(t->qryConciliado), QList<qint64>{3});
}

TEST_F(CaixaMensalTest, ListaNaOrdemDoNumeroPorTodoOMes) {
    // Entries spread over the month: the list is in the order of the number
    // text, then of the form's name (accents and case as the database
    // compares them), then of the entry, whatever the day.
    struct Linha {
        qint64 codrec;
        int dia, moeda;
        const char* pedidos;
    };
    const Linha linhas[] = {{1, 28, 1, "2001"}, {2, 2, 1, "2003"},   {3, 15, 5, "2001"},
                            {4, 9, 1, nullptr}, {5, 31, 2, "2001"}, {6, 1, 1, "2001"}};
    // An entry without a text in pedidosCR gets a NULL there, and the list then shows its order
    // number: entry 4 appears as 1004.
    for (const Linha& l : linhas)
        inserir({.codrec = l.codrec, .moeda = l.moeda, .conciliacao = QDate(2026, 3, l.dia), .confirmado = "C",
                 .pedidosCR = l.pedidos ? QVariant(QString::fromLatin1(l.pedidos)) : QVariant()});
    TfrmCaixa* t = abrir();
    // 1004 comes first. The four entries with 2001 follow by form: CHEQUE (5), DEPÓSITO (3), then
    // DINHEIRO twice, where the code decides between 1 and 6. 2003 (2) is last. Their days run 9,
    // 31, 15, 28, 1, 2, so an order by date would give another list.
    EXPECT_EQ(codigos(t->qryConciliado), (QList<qint64>{4, 5, 3, 1, 6, 2}));
    QStringList numeros;
    for (int i = 0; i < t->qryConciliado->linhas(); ++i)
        numeros << t->qryConciliado->valor(i, "NUMERO").toString() + "/" + t->qryConciliado->valor(i, "moeda").toString();
    EXPECT_EQ(numeros, (QStringList{"1004/DINHEIRO", "2001/CHEQUE", "2001/DEPÓSITO", "2001/DINHEIRO", "2001/DINHEIRO",
                                    "2003/DINHEIRO"}));
    EXPECT_FALSE(t->qryConciliado->temCampo("ordem_numero")) << "the sort keys stay out of the list";
    EXPECT_TRUE(t->qryConciliado->temCampo("cnpj"));
}

TEST_F(CaixaMensalTest, AnoSemLimiteSuperior) {
    fechado(1, "10.00", QDate(2031, 3, 5));
    TfrmCaixa* t = abrir();
    // Five steps up from 2026; ano() itself reports a failure if the field stops on the way.
    ano(t, 2031);
    EXPECT_EQ(t->lblTotalMes->text(), "10,00");
}

// Reversing an entry changes its acertado from "S" to "Z" and leaves its other checked columns as
// they were; that alone takes it out of the list and the total. The question is answered with no
// first, to show that nothing changes without consent.
TEST_F(CaixaMensalTest, EstornarTiraDoCaixaSemMexerNoResto) {
    fechado(1, "100.00", QDate(2026, 3, 10));
    fechado(2, "50.00", QDate(2026, 3, 11), 1, 1, 1, 2);
    TfrmCaixa* t = abrir();
    // Looks the row up again at each use, since its place can change when the list is read anew.
    const auto linhaDe = [t](qint64 c) { return codigos(t->qryConciliado).indexOf(c); };
    // The columns a reversal must keep, joined into one text before it happens and compared with
    // the same query afterwards.
    const QString antes = texto("SELECT CONCAT_WS('/', confirmado, cxencerrado, DtConciliacao, vlliq, moeda)"
                                " FROM contasreceber WHERE codrec = 1");
    clicarLinha(t->RzDBGrid1, linhaDe(1));
    msg->respostas = {Resposta::Nao};
    escolherNoMenuDeContexto(t->RzDBGrid1, "Estornar Lançamento");
    EXPECT_EQ(texto("SELECT acertado FROM contasreceber WHERE codrec = 1"), "S");
    clicarLinha(t->RzDBGrid1, linhaDe(1));
    msg->respostas = {Resposta::Sim};
    escolherNoMenuDeContexto(t->RzDBGrid1, "Estornar Lançamento");
    EXPECT_EQ(msg->perguntas(), (QStringList{"Estornar o lançamento?", "Estornar o lançamento?"}));
    EXPECT_EQ(texto("SELECT acertado FROM contasreceber WHERE codrec = 1"), "Z");
    EXPECT_EQ(texto("SELECT CONCAT_WS('/', confirmado, cxencerrado, DtConciliacao, vlliq, moeda)"
                    " FROM contasreceber WHERE codrec = 1"),
              antes);
    EXPECT_EQ(codigos(t->qryConciliado), QList<qint64>{2});
    EXPECT_EQ(t->lblTotalMes->text(), "50,00");
    // The log is filed under the order number, 1001 for entry 1, and names the user, the customer,
    // the value and the entry.
    EXPECT_EQ(texto("SELECT log FROM log_sistema WHERE numped = 1001"),
              "Lançamento do caixa estornado pelo usuário: CARLA. Esse lançamento pertencia ao cliente POSTO ALFA e"
              " era no valor de R$ 100,00 numero do lancamento: 1");
}

// Return on a row opens the date panel, which locks the grid while it is open, so the selected
// entry cannot change under it. Saving moves the entry to the new month and reads the screen
// again.
TEST_F(CaixaMensalTest, AlterarDataMudaOMesDaConciliacao) {
    fechado(1, "100.00", QDate(2026, 3, 10));
    TfrmCaixa* t = abrir();
    clicarLinha(t->RzDBGrid1, 0);
    QTest::keyClick(t->RzDBGrid1, Qt::Key_Return);
    ASSERT_TRUE(t->pnlAlterarData->isVisible());
    EXPECT_FALSE(t->RzDBGrid1->isEnabled());
    EXPECT_EQ(t->lblClienteData->text(), "POSTO ALFA");
    EXPECT_EQ(t->dtData->date(), QDate(2026, 3, 10));
    // The month back by one: the cursor into the month, the arrow down.
    t->dtData->setFocus(Qt::TabFocusReason);
    QTest::keyClick(t->dtData, Qt::Key_Home);
    for (int i = 0; i < 4; ++i) QTest::keyClick(t->dtData, Qt::Key_Right);
    QTest::keyClick(t->dtData, Qt::Key_Down);
    // The arrow steps just the part of the date under the cursor, so 10/03 becomes 10/02. An
    // ASSERT, because saving another date would make the checks below meaningless.
    ASSERT_EQ(t->dtData->date(), QDate(2026, 2, 10));
    clicar(t->btnSalvarData);
    EXPECT_FALSE(t->pnlAlterarData->isVisible());
    EXPECT_EQ(texto("SELECT DtConciliacao FROM contasreceber WHERE codrec = 1"), "2026-02-10");
    EXPECT_EQ(t->qryConciliado->linhas(), 0) << "it left March";
    // The screen still shows March: the 100 has left the list and now counts as money from before
    // the month.
    EXPECT_EQ(t->lblSaldoAnterior->text(), "100,00");
    EXPECT_TRUE(texto("SELECT log FROM log_sistema WHERE numped = 1001")
                    .startsWith("Data de conciliação alterada de 10/03/2026 para 10/02/2026 pelo usuário: CARLA."));
}

TEST_F(CaixaMensalTest, FalhaNaLeituraLimpaAsFiguras) {
    // The list, the month's totals and the previous balance are read at
    // once; whichever of them fails (the list alone, the list and the
    // month's totals, all of them), the screen says so once and shows
    // nothing of that loading.
    struct Caso {
        const char* nome;
        const char* tirar;
        const char* repor;
        const char* noDetalhe;
    };
    // Each case takes a column or a table away by renaming it and puts it back under its old name,
    // so no data is lost and the next case starts from a whole database.
    const Caso casos[] = {
        {"the list alone: a customer column gone", "ALTER TABLE cadcliente RENAME COLUMN cnpj TO cnpj_fora",
         "ALTER TABLE cadcliente RENAME COLUMN cnpj_fora TO cnpj", "cnpj"},
        {"the list and the month: the form's name gone", "ALTER TABLE cadmoeda RENAME COLUMN moeda TO moeda_fora",
         "ALTER TABLE cadmoeda RENAME COLUMN moeda_fora TO moeda", "moeda"},
        {"every read: the forms' table gone", "RENAME TABLE cadmoeda TO cadmoeda_fora",
         "RENAME TABLE cadmoeda_fora TO cadmoeda", "cadmoeda"},
    };
    // One entry in the month, one in an earlier year's November and one the year before that: the
    // previous balance is 40 + 25 = 65 and the final one 165.
    fechado(1, "100.00", QDate(2026, 3, 10));
    fechado(2, "40.00", QDate(2025, 11, 3));
    fechado(3, "25.00", QDate(2024, 2, 29));
    TfrmCaixa* t = abrir();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        msg->dialogos.clear();
        // A good reading first: the figures are on the screen before the failure, so finding them
        // gone afterwards proves that they were cleared and not merely never filled.
        clicar(t->btnAtualizar);
        ASSERT_EQ(t->lblSaldoAnterior->text(), "65,00");
        ASSERT_EQ(t->lblSaldoFinal->text(), "165,00");
        ASSERT_EQ(t->qryConciliado->linhas(), 1);
        executarSql(QString::fromUtf8(c.tirar));
        clicar(t->btnAtualizar);
        // Several reads can fail in the same loading, but the user gets one message, not one for
        // each read.
        ASSERT_EQ(msg->mensagens().size(), 1) << msg->mensagens().join(" | ").toStdString();
        EXPECT_EQ(msg->ultimo().titulo, "Atenção");
        EXPECT_EQ(msg->ultimo().icone, Icone::Erro);
        EXPECT_TRUE(msg->ultimo().detalhe.contains(QString::fromUtf8(c.noDetalhe)))
            << msg->ultimo().detalhe.toStdString();
        // The balances go blank rather than to 0,00, so a failed reading cannot be taken for an
        // empty month. The count and the total of the list, which describe the rows shown, go to
        // "00" and "0,00".
        for (QLabel* l : {t->lblSaldoAnterior, t->lblTotalMes, t->lblSaldoFinal}) EXPECT_TRUE(l->text().isEmpty());
        EXPECT_EQ(t->qryConciliado->linhas(), 0);
        EXPECT_EQ(t->qryResumo->linhas(), 0);
        EXPECT_EQ(t->lblQuantidade->text(), "00");
        EXPECT_EQ(t->lblValorTotal->text(), "0,00");
        executarSql(QString::fromUtf8(c.repor));
    }
    // Put back, the screen reads everything again.
    msg->dialogos.clear();
    // F5 reloads the screen as the button did, and no restart is needed after a failure.
    teclar(t, Qt::Key_F5);
    EXPECT_TRUE(msg->dialogos.isEmpty());
    EXPECT_EQ(t->lblTotalMes->text(), "100,00");
    EXPECT_EQ(t->lblSaldoFinal->text(), "165,00");
    EXPECT_EQ(resumo(t), QStringList{"DINHEIRO=100,00"});
}

// The entries are inserted while the fixture's own account is still connected; then the program's
// connection is replaced by one of an account limited to a single connection, and the screen opens
// on that one.
TEST_F(CaixaMensalTest, ServidorSemConexoesParaAsLeiturasJuntasLeNaPrincipal) {
    // The server takes no further connection of this account (its limit is
    // the program's own): the reads meant for connections of their own are
    // made on the program's, and the figures are right all the same.
    const QString conta = QStringLiteral("caixa_%1_%2")
                              .arg(QCoreApplication::applicationPid())
                              .arg(QRandomGenerator::global()->bounded(1000000));
    // Accounts belong to the whole server and not to the test's database, hence a name with the
    // process number and a random part, which keeps test programs running side by side apart.
    executarAdmin(QStringLiteral("CREATE USER '%1'@'%' IDENTIFIED BY 'caixa' WITH MAX_USER_CONNECTIONS 1").arg(conta));
    executarAdmin(QStringLiteral("GRANT ALL ON `%1`.* TO '%2'@'%'").arg(banco->nome(), conta));
    struct Remover {
        QString conta;
        // Drops the account however the test ends, including an early return from the ASSERT
        // below.
        ~Remover() { executarAdmin(QStringLiteral("DROP USER IF EXISTS '%1'@'%'").arg(conta)); }
    } remover{conta};
    fechado(1, "100.00", QDate(2026, 3, 10));
    fechado(2, "40.00", QDate(2025, 11, 3), 2, 1);
    fechado(3, "-15.00", QDate(2024, 2, 29));
    // The same server and database as the fixture's; only the account is another one.
    DadosConexao d = banco->dados();
    d.usuario = conta;
    d.senha = QStringLiteral("caixa");
    ASSERT_TRUE(BancoDados::conectar(d));
    TfrmCaixa* t = abrir();
    EXPECT_TRUE(msg->dialogos.isEmpty()) << msg->mensagens().join(" | ").toStdString();
    // 40 - 15 = 25 from the earlier years, and 125 with March's 100.
    EXPECT_EQ(t->lblSaldoAnterior->text(), "25,00");
    EXPECT_EQ(t->lblTotalMes->text(), "100,00");
    EXPECT_EQ(t->lblSaldoFinal->text(), "125,00");
    EXPECT_EQ(codigos(t->qryConciliado), QList<qint64>{1});
    EXPECT_EQ(resumo(t), QStringList{"DINHEIRO=100,00"});
    // The month is changed before the year, so the screen also reads November 2026 on the way to
    // November 2025.
    mes(t, 11);
    ano(t, 2025);
    EXPECT_TRUE(msg->dialogos.isEmpty());
    EXPECT_EQ(t->lblSaldoAnterior->text(), somaDasLinhas(QDate(1900, 1, 1), QDate(2025, 11, 1)));
    EXPECT_TRUE(t->lblSaldoAnterior->text().contains("15,00"));
    EXPECT_EQ(resumo(t), QStringList{"CHEQUE=40,00"});
    // Only the refund of 2024 comes before November 2025, so the previous balance is negative: -15
    // + 40 = 25.
    EXPECT_EQ(t->lblSaldoFinal->text(), "25,00");
    // The screen goes first, while its connection is still there; then the fixture's own account
    // is connected again for the clean-up in TearDown.
    delete frmCaixa.data();
    BancoDados::conectar(banco->dados());
}

TEST_F(CaixaMensalTest, ResumoQuebraAposALinha88) {
    // 90 payment forms with one entry each.
    for (int i = 1; i <= 90; ++i) {
        // The forms get codes 101 to 190. Their numbers are padded to three digits so that the
        // order by name is also the order by number, which lets the checks tell which form falls
        // on which line.
        executarSql("INSERT INTO cadmoeda (codmoeda, moeda, tipo) VALUES (?, ?, 'D')",
                    {100 + i, QStringLiteral("FORMA %1").arg(i, 3, 10, QLatin1Char('0'))});
        fechado(i, "2.00", QDate(2026, 3, 10), 100 + i, 100 + i);
    }
    fechado(200, "5.00", QDate(2026, 2, 10));
    QVector<PaginaRelatorio> paginas;
    TextReport::definirDestino([&](TextReport& r) { paginas = r.paginas(); });
    TfrmCaixa* t = abrir();
    // A filter that matches nothing is left in place before printing, to show that the printout
    // clears it instead of printing an empty list.
    digitar(t->edtFiltro, "NADA");
    // Yes to the question about printing the summary alone, which selects this report rather than
    // the full book.
    msg->respostas = {Resposta::Sim};
    clicar(t->btnImprimir);
    EXPECT_TRUE(t->edtFiltro->text().isEmpty()) << "the printout covers the whole month";
    ASSERT_EQ(paginas.size(), 2);
    for (const PaginaRelatorio& p : paginas) {
        EXPECT_TRUE(p.linhaTexto(1).contains("RESUMO DO CAIXA"));
        EXPECT_TRUE(p.linhaTexto(1).endsWith(QStringLiteral("PAGINA: %1 de 2").arg(p.numero)));
        EXPECT_TRUE(p.linhaTexto(2).endsWith("IMPRESSO POR: CARLA"));
        EXPECT_TRUE(p.linhaTexto(3).endsWith("IMPRESSO EM: 16/03/2026 09:30:00"));
        EXPECT_EQ(p.linhaTexto(5), QString(96, u'-'));
    }
    // The report writes MARCO without the cedilla the screen shows. The cut at 26 characters ends
    // just after the year and leaves the rest of the line to the other checks.
    EXPECT_EQ(colocados(paginas[0], 2).substr(0, 26), "41=MES: MARCO | ANO: 2026 ");
    EXPECT_EQ(colocados(paginas[0], 6), "1=FORMA 001 30=      2,00");
    EXPECT_EQ(colocados(paginas[0], 88), "1=FORMA 083 30=      2,00");
    EXPECT_EQ(colocados(paginas[1], 6), "1=FORMA 084 30=      2,00");
    EXPECT_EQ(colocados(paginas[1], 12), "1=FORMA 090 30=      2,00");
    EXPECT_TRUE(paginas[1].linhaTexto(13).isEmpty());
    EXPECT_TRUE(paginas[1].linhaTexto(14).isEmpty());
    EXPECT_EQ(colocados(paginas[1], 15), "1=SALDO ANTERIOR: 30=      5,00");
    // 90 forms of 2.00 make 180, and February's 5 brings the final balance to 185.
    EXPECT_EQ(colocados(paginas[1], 16), "1=TOTAL DO MES..: 30=    180,00");
    EXPECT_EQ(colocados(paginas[1], 17), "1=SALDO FINAL...: 30=    185,00");
}

// The full book prints two lines and a blank one for each entry, the customer above and the entry
// below, and ends with the summary and the balances on the last page.
TEST_F(CaixaMensalTest, LivroCaixaEmPaisagemDuasLinhasPorLancamento) {
    fechado(1, "1234.50", QDate(2026, 3, 10));
    fechado(2, "60.00", QDate(2026, 3, 11), 1, 4, 1, 2);
    executarSql("UPDATE contasreceber SET PedidosCR = '1001,1010' WHERE codrec = 1");
    // These 23 entries of 1.00 belong to customer 3, who has no cnpj; the first column of their
    // customer line is therefore printed empty, as "1=".
    for (int i = 3; i <= 25; ++i) fechado(i, "1.00", QDate(2026, 3, 12), 1, 1, 1, 3);
    QVector<PaginaRelatorio> paginas;
    TextReport::definirDestino([&](TextReport& r) { paginas = r.paginas(); });
    TfrmCaixa* t = abrir();
    // No to the question about the summary alone prints the full book.
    msg->respostas = {Resposta::Nao};
    clicar(t->btnImprimir);
    EXPECT_EQ(msg->perguntas(), QStringList{"Imprimir somente resumo?"});
    // 25 entries of three lines from line 6: 20 on the first page (the
    // last on lines 63 and 64), 5 on the second.
    ASSERT_EQ(paginas.size(), 2);
    const PaginaRelatorio& p = paginas[0];
    EXPECT_EQ(colocados(p, 1).substr(0, 8), "64=CAIXA");
    EXPECT_TRUE(p.linhaTexto(1).endsWith("PAGINA: 1 de 2"));
    EXPECT_TRUE(p.linhaTexto(3).endsWith("IMPRESSO EM: 16/03/2026 09:30:00"));
    EXPECT_EQ(colocados(p, 4), "1=DATA 10=NUMERO 110=MOEDA 129=VALOR");
    EXPECT_EQ(p.linhaTexto(5), QString(132, u'-'));
    // By number: 1001,1010 then 1002.
    EXPECT_EQ(colocados(p, 6), "1=12.345.678/0001-95 20=00001 - POSTO ALFA");
    // The list is ordered by the number as text, so "1001,1010" comes before "1002". The amounts
    // are padded to nine characters from column 126, which aligns their right edges.
    EXPECT_EQ(colocados(p, 7), "1=10/03/2026 10=1001,1010 110=DINHEIRO 126= 1.234,50");
    EXPECT_TRUE(p.linhaTexto(8).isEmpty());
    EXPECT_EQ(colocados(p, 9), "1=98.765.432/0001-10 20=00002 - AUTO POSTO BETA");
    EXPECT_EQ(colocados(p, 10), "1=11/03/2026 10=1002 110=CARTAO CREDITO 126=    60,00");
    // The customer line is bold and the entry line under it is not.
    EXPECT_TRUE(p.textosDaLinha(6).first().negrito());
    EXPECT_FALSE(p.textosDaLinha(7).first().negrito());
    const PaginaRelatorio& q = paginas[1];
    EXPECT_EQ(colocados(q, 4), "1=DATA 10=NUMERO 110=MOEDA 129=VALOR");
    EXPECT_EQ(colocados(p, 63), "1= 20=00003 - COMERCIAL GAMA");
    EXPECT_EQ(colocados(p, 64).substr(0, 13), "1=12/03/2026 ");
    EXPECT_EQ(colocados(q, 6), "1= 20=00003 - COMERCIAL GAMA");
    EXPECT_EQ(colocados(q, 19).substr(0, 13), "1=12/03/2026 ");
    EXPECT_EQ(q.linhaTexto(21), QString(132, u'-'));
    EXPECT_EQ(colocados(q, 24), "1=RESUMO:");
    EXPECT_EQ(colocados(q, 25), "1=CARTAO CREDITO 30=     60,00");
    // Cash is 1,234.50 plus 23 entries of 1.00, that is 1,257.50; with the card's 60.00 the final
    // balance is 1,317.50.
    EXPECT_EQ(colocados(q, 26), "1=DINHEIRO 30=  1.257,50");
    EXPECT_EQ(colocados(q, 29), "1=SALDO ANTERIOR: 30=      0,00");
    EXPECT_EQ(colocados(q, 31), "1=SALDO FINAL...: 30=  1.317,50");
}

} // namespace
