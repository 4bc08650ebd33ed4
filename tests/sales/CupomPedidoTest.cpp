// The order's 48-column coupons line by line, and the coupon screen that
// previews and prints them (copies, refusals, no printer), driven by keys.
#include "core/Sessao.h"
#include "printing/SaidaRelatorio.h"
#include "sales/CupomPedido.h"
#include "sales/TfrmImpressao.h"
#include "tests/support/BancoDeTeste.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::vendas;
using namespace telvara::teste;

namespace {

// Joins the lines into one string, so a mismatch shows both coupons as readable text and a
// missing, extra or shifted line fails the comparison too.
std::string texto(const QStringList& l) { return l.join(u'\n').toStdString(); }

// A fixed user and time make the "IMPRESSO POR" and "IMPRESSO EM" lines predictable; the 5 seconds
// must come out padded, as 09:30:05.
const MomentoImpressao kMomento{QStringLiteral("ANA"), QDateTime(QDate(2024, 1, 16), QTime(9, 30, 5))};

// The result is dereferenced without a check, so callers must pass a well-formed decimal with a
// point, such as "1234.5"; the coupon prints it as 1.234,50.
Dinheiro reais(const char* decimal) { return *Dinheiro::deDecimal(QString::fromLatin1(decimal)); }

// The order the coupon tests start from; each one changes only the fields it is about. The amounts
// are tied together: the lines' vlliq add up to 2400.00 + 47.75 = 2447.75, and taking off the
// 47.75 discount leaves 2400.00, a figure that several tests expect literally.
DadosPedidoMatricial pedido() {
    DadosPedidoMatricial d;
    d.numped = 47;
    d.codfunc = 7;
    d.vendedor = QStringLiteral("CARLOS VENDEDOR");
    // The spaces around the name are deliberate: the coupon must print it trimmed, as it must the
    // first item's description.
    d.cliente = QStringLiteral("  POSTO ESTRELA LTDA ");
    d.endereco = QStringLiteral("RUA DAS FLORES");
    d.numero = QStringLiteral("12");
    d.bairro = QStringLiteral("JARDIM");
    d.cidade = QStringLiteral("SANTOS");
    d.uf = QStringLiteral("SP");
    d.cpf = QStringLiteral("123.456.789-09");
    // A CNPJ mask with no digits typed into it counts as no document, so the coupon is expected to
    // show the CPF line alone.
    d.cnpj = QStringLiteral("  .   .   /    -  ");
    d.tel1 = QStringLiteral("(13) 3333-4444");
    // A telephone without digits must be skipped: only tel1 and tel3 appear under "TELEFONES:".
    d.tel2 = QStringLiteral("()");
    d.tel3 = QStringLiteral("(13) 9999-0000");
    d.formaPagamento = QStringLiteral("30/60 DIAS");
    d.meioPagamento = QStringLiteral("BOLETO");
    ItemMatricial a;
    a.codprod = 12;
    a.und = QStringLiteral("UN");
    a.descricao = QStringLiteral(" BICO AUTOMATICO ");
    // The line prints 2 x 1234.50 = 2.469,00 as its subtotal, while the gross value at the foot is
    // built on vlliq, 2400.00. The two differ on purpose, so a change that swaps one for the other
    // shows up.
    a.qt = reais("2");
    a.punit = reais("1234.5");
    a.vlliq = reais("2400");  // a discount on the line
    ItemMatricial b;
    b.codprod = 3;
    b.und = QStringLiteral("PC");
    b.descricao = QStringLiteral("FILTRO DE LINHA");
    b.qt = reais("0.5");
    b.punit = reais("95.5");
    b.vlliq = reais("47.75");
    d.itens = {a, b};
    d.vldesconto = reais("47.75");
    return d;
}

// Pins the whole coupon, blank lines included. Codes are padded with zeros (order 47 as 0047,
// product 12 as 000012), and a quantity shows only the decimals it has: 2 and 0,5.
TEST(CupomPedido, CupomNaoFiscalLinhaALinha) {
    const QStringList obtido = cupomPedido(pedido(), kMomento, false);
    const QString sep(48, u'-');
    const QString branco(48, u' ');
    const QStringList esperado{
        sep,
        QStringLiteral("          COMANDA SIMPLES CONFERENCIA"),
        sep,
        QStringLiteral("IMPRESSO POR: ANA"),
        QStringLiteral("IMPRESSO EM.: 16/01/2024 09:30:05"),
        sep,
        QStringLiteral("PEDIDO: 0047"),
        QStringLiteral("CPF: 123.456.789-09"),
        QStringLiteral("POSTO ESTRELA LTDA"),
        QStringLiteral("RUA DAS FLORES, 12"),
        QStringLiteral("JARDIM"),
        QStringLiteral("SANTOS - SP"),
        branco,
        QStringLiteral("TELEFONES:"),
        QStringLiteral(" * (13) 3333-4444"),
        QStringLiteral(" * (13) 9999-0000"),
        sep,
        QStringLiteral("CÓDIGO UND DESCRIÇÃO"),
        QStringLiteral("       QTDE      P.UINT.                SUBTOTAL"),
        sep,
        QStringLiteral("000012 UN  BICO AUTOMATICO"),
        QStringLiteral("        2 x   1.234,50                  2.469,00"),
        QStringLiteral(" "),
        QStringLiteral("000003 PC  FILTRO DE LINHA"),
        QStringLiteral("      0,5 x      95,50                     47,75"),
        QStringLiteral(" "),
        sep,
        QStringLiteral("VALOR BRUTO.............................2.447,75"),
        QStringLiteral("VALOR DESCONTO.............................47,75"),
        QStringLiteral("VALOR A RECEBER.........................2.400,00"),
        sep,
        QStringLiteral("                  PARCELAMENTO"),
        QString(31, u' '),
        QStringLiteral("PAGAMENTO: 30/60 DIAS"),
        QStringLiteral("           BOLETO"),
        QStringLiteral(" "),
        QStringLiteral("ATENDENTE: CARLOS VENDEDOR"),
        branco,
        QStringLiteral("           OBRIGADO PELA PREFERENCIA"),
        branco,
        sep,
    };
    EXPECT_EQ(texto(obtido), texto(esperado));
    // Checks the expected table itself: as the coupon has just been compared with it, a line typed
    // too wide here cannot pass for a correct one.
    for (const QString& l : esperado) EXPECT_LE(l.size(), 48) << l.toStdString();
}

// Covers the optional parts of the coupon: how a note is broken into rows, and what is left when
// documents, telephones, seller and payment are missing.
TEST(CupomPedido, ObservacaoSemVendedorEDocumentosSemDigitos) {
    // A note's length and the rows it must produce. With 120 letters two rows of 48 are expected
    // and then the blank row, so the last 24 letters do not appear.
    struct Caso {
        int tamanho;
        QStringList linhas;  // after "OBSERVAÇÃO:"
    } casos[] = {
        {45, {QString(45, u'A'), QString(), QString(48, u' ')}},
        {41, {QString(41, u'A'), QString(48, u' ')}},
        {120, {QString(48, u'A'), QString(48, u'A'), QString(48, u' ')}},
    };
    for (const Caso& c : casos) {
        DadosPedidoMatricial d = pedido();
        d.obs1 = QString(c.tamanho, u'A');
        const QStringList l = cupomPedido(d, kMomento, false);
        const int i = l.indexOf(QStringLiteral("OBSERVAÇÃO:"));
        // indexOf gives -1 when the title is missing; without this stop, the checks below would
        // read from the top of the coupon instead.
        ASSERT_GE(i, 0) << c.tamanho;
        EXPECT_EQ(texto(l.mid(i + 1, c.linhas.size())), texto(c.linhas)) << c.tamanho;
        // The separator must come right after the expected rows, which proves that the note
        // produced no further ones.
        EXPECT_EQ(l.at(i + 1 + c.linhas.size()), QString(48, u'-')) << c.tamanho;
    }
    DadosPedidoMatricial d = pedido();
    // A CPF made only of zeros counts as absent. The CNPJ of the base order has no digits either,
    // so neither label may appear.
    d.cpf = QStringLiteral("000.000.000-00");
    d.tel1 = QStringLiteral("SEM TELEFONE");
    d.tel3.clear();
    // The seller's name is still filled in, so it is the zero code that turns the seller line into
    // "VENDA DIRETA".
    d.codfunc = 0;
    d.formaPagamento.reset();
    d.meioPagamento.reset();
    const QStringList l = cupomPedido(d, kMomento, false);
    for (const QString& x : l) {
        EXPECT_FALSE(x.startsWith(QStringLiteral("CPF:")) || x.startsWith(QStringLiteral("CNPJ:"))) << x.toStdString();
        EXPECT_FALSE(x.startsWith(QStringLiteral(" * "))) << x.toStdString();
    }
    const int tel = l.indexOf(QStringLiteral("TELEFONES:"));
    // With no usable telephone the title stays, followed directly by the separator.
    EXPECT_EQ(l.at(tel + 1), QString(48, u'-'));
    EXPECT_TRUE(l.contains(QStringLiteral("                  VENDA DIRETA")));
    // contains compares whole lines, so the trailing space counts: the label is printed even when
    // there is no payment form.
    EXPECT_TRUE(l.contains(QStringLiteral("PAGAMENTO: ")));
}

// Each plan adds up to the 2400.00 to be received. The last field of an instalment marks the down
// payment, and that mark decides the "ENTRADA" label, not the position: in the third plan it comes
// second and is still printed as such, in plan order.
TEST(CupomPedido, ParcelamentoEntradaUmaVezEParcelasDeUmEmDiante) {
    struct Caso {
        const char* nome;
        QVector<ParcelaMatricial> plano;
        QStringList esperado;
    } casos[] = {
        {"entrada e três",
         {{0, {}, reais("400"), true}, {1, {}, reais("700"), false}, {2, {}, reais("700"), false}, {3, {}, reais("600"), false}},
         {QStringLiteral("ENTRADA: .................................400,00"),
          QStringLiteral("PARCELA Nº1...............................700,00"),
          QStringLiteral("PARCELA Nº2...............................700,00"),
          QStringLiteral("PARCELA Nº3...............................600,00")}},
        {"sem entrada", {{1, {}, reais("1200"), false}, {2, {}, reais("1200"), false}},
         {QStringLiteral("PARCELA Nº1.............................1.200,00"),
          QStringLiteral("PARCELA Nº2.............................1.200,00")}},
        {"entrada por último", {{1, {}, reais("2000"), false}, {2, {}, reais("400"), true}},
         {QStringLiteral("PARCELA Nº1.............................2.000,00"),
          QStringLiteral("ENTRADA: .................................400,00")}},
    };
    for (const Caso& c : casos) {
        DadosPedidoMatricial d = pedido();
        d.parcelas = c.plano;
        const QStringList l = cupomPedido(d, kMomento, true);
        const int i = l.indexOf(QStringLiteral("                  PARCELAMENTO"));
        ASSERT_GE(i, 0);
        EXPECT_EQ(texto(l.mid(i + 1, c.esperado.size())), texto(c.esperado)) << c.nome;
        // The 31-space line closes the plan; finding it right after the expected rows shows that
        // no instalment was printed twice or added.
        EXPECT_EQ(l.at(i + 1 + c.esperado.size()), QString(31, u' ')) << c.nome;
        EXPECT_TRUE(l.contains(QStringLiteral("VALOR A RECEBER.........................2.400,00"))) << c.nome;
        // The non-fiscal coupon keeps the title with no plan under it.
        const QStringList sem = cupomPedido(d, kMomento, false);
        EXPECT_EQ(sem.at(sem.indexOf(QStringLiteral("                  PARCELAMENTO")) + 1), QString(31, u' '));
    }
    // Twelve instalments: two-digit numbers still fit 48 columns.
    DadosPedidoMatricial d = pedido();
    // From number 10 on the label is one character longer, so the dots must give up a column to
    // keep the amount inside the 48.
    for (int n = 1; n <= 12; ++n) d.parcelas << ParcelaMatricial{n, {}, reais("200"), false};
    for (const QString& x : cupomPedido(d, kMomento, true)) EXPECT_LE(x.size(), 48) << x.toStdString();
}

// Every text here is longer than the coupon is wide, and the amounts need far more digits than
// usual. Texts may be cut to fit, but amounts must stay whole.
TEST(CupomPedido, TextosEValoresLargosNuncaPassamDe48) {
    DadosPedidoMatricial d = pedido();
    d.cliente = QString(70, u'C');
    d.endereco = QString(60, u'E');
    d.vendedor = QString(60, u'V');
    d.itens[0].descricao = QString(80, u'D');
    d.itens[0].qt = reais("123456.125");
    d.itens[0].punit = reais("1234567.89");
    d.parcelas = {{1, {}, reais("987654321098.76"), false}};
    const QStringList l = cupomPedido(d, kMomento, true);
    for (const QString& x : l) EXPECT_LE(x.size(), 48) << x.toStdString();
    // The line value of a line too wide for one coupon line goes whole on the next one.
    const int i = l.indexOf(QStringLiteral("123456,125 x 1.234.567,89"));
    ASSERT_GE(i, 0) << texto(l);
    EXPECT_EQ(l.at(i + 1), QStringLiteral("152.414.967.748,83").rightJustified(48, u' '));
    // The label takes 11 columns and the amount 18, which leaves 48 - 11 - 18 = 19 dots between
    // them.
    EXPECT_TRUE(l.contains(QStringLiteral("PARCELA Nº1") + QString(48 - 11 - 18, u'.') + QStringLiteral("987.654.321.098,76")));
    // The code and unit take 11 columns, so 37 of the description's 80 letters fit on this line.
    EXPECT_EQ(l.at(l.indexOf(QStringLiteral("000012 UN  ") + QString(37, u'D'))).size(), 48);
}

// ---- the coupon screen ----------------------------------------------------------

class TfrmImpressaoTest : public TesteSemBanco {
protected:
    // Replaces the printer list and the line printing with fakes, so no real printer is needed.
    // The list is read from the member at each call, so a test can change it before opening the
    // screen; each print call is recorded as one job and reported as successful.
    void SetUp() override {
        TesteSemBanco::SetUp();
        saida::definirListaImpressoras([this] { return impressoras; });
        saida::definirImpressaoLinhas([this](const QStringList& linhas, const QString& impressora, double pontos, QString*) {
            trabalhos << Trabalho{linhas, impressora, pontos};
            return true;
        });
    }
    // The fakes hold this fixture's pointer, so they must be removed before it is destroyed, or a
    // later test would call into a dead object.
    void TearDown() override {
        saida::definirListaImpressoras({});
        saida::definirImpressaoLinhas({});
        TesteSemBanco::TearDown();
    }
    // A key as the user presses it: to the control that has the focus.
    void tecla(Qt::Key k) {
        // No control has the focus when no window of the application is active; the key then goes
        // to the screen opened last.
        QWidget* alvo = QApplication::focusWidget();
        QTest::keyClick(alvo ? alvo : janela_, k);
    }
    // Opens the screen with two lines to print and waits until it is active, since the keys depend
    // on the focus. The caller owns the screen. The wait uses EXPECT because ASSERT cannot be used
    // in a function that returns a value.
    std::unique_ptr<TfrmImpressao> tela() {
        estadoPrincipal().TamanhoFonteImpressao = 7;
        auto t = std::make_unique<TfrmImpressao>();
        janela_ = t.get();
        for (const QString& l : {QStringLiteral("LINHA 1"), QStringLiteral("LINHA 2")}) t->Memo1->appendPlainText(l);
        t->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(t.get()));
        return t;
    }
    struct Trabalho {
        QStringList linhas;
        QString impressora;
        double pontos;
    };
    // The order matters: the first printer is the one the screen must offer when it opens.
    QStringList impressoras{QStringLiteral("BOBINA CAIXA"), QStringLiteral("EPSON TM-T20")};
    QList<Trabalho> trabalhos;
    // Does not own the screen: it is valid only while the pointer returned by tela() lives, and
    // the next tela() replaces it.
    QWidget* janela_ = nullptr;
};

TEST_F(TfrmImpressaoTest, CopiasPedidasViramTrabalhosSeparados) {
    auto t = tela();
    EXPECT_EQ(t->windowTitle(), QStringLiteral("IMPRESSÃO"));
    EXPECT_EQ(t->ComboBox1->count(), 2);
    EXPECT_EQ(t->ComboBox1->currentText(), QStringLiteral("BOBINA CAIXA"));
    t->ComboBox1->setFocus();
    QTest::keyClick(t->ComboBox1, Qt::Key_Down);  // the list takes arrows: the other printer
    // The answers are queued before the key is pressed, as the dialogs open and are answered while
    // that key is handled: first the question, then the quantity.
    msg->respostas.push_back(Resposta::Sim);
    msg->textos.push_back(QStringLiteral("3"));
    tecla(Qt::Key_Escape);
    EXPECT_EQ(msg->perguntas(), QStringList{QStringLiteral("Deseja imprimir?")});
    // Three copies are three calls of one copy each, all with the same lines and font size.
    ASSERT_EQ(trabalhos.size(), 3);
    for (const Trabalho& j : trabalhos) {
        EXPECT_EQ(j.linhas, (QStringList{QStringLiteral("LINHA 1"), QStringLiteral("LINHA 2")}));
        EXPECT_EQ(j.pontos, 7);
    }
    EXPECT_FALSE(t->isVisible());
    EXPECT_EQ(t->result(), QDialog::Accepted);
}

// Zero, negative, fractional, non-numeric and too large quantities, and an empty one, all get the
// same message and leave the screen open. An empty text is a refused answer, unlike std::nullopt
// further down, which stands for a cancelled dialog.
TEST_F(TfrmImpressaoTest, QuantidadesRecusadasNaoImprimem) {
    for (const char* resposta : {"0", "", "abc", "1,5", "500", "-2"}) {
        auto t = tela();
        // The recorded dialogs pile up from one round to the next, and the check below expects
        // exactly one message.
        msg->dialogos.clear();
        msg->respostas.push_back(Resposta::Sim);
        msg->textos.push_back(QString::fromLatin1(resposta));
        tecla(Qt::Key_Escape);
        EXPECT_TRUE(trabalhos.isEmpty()) << resposta;
        EXPECT_EQ(msg->mensagens(), QStringList{QStringLiteral("Informe uma quantidade de cópias de 1 a 99.")}) << resposta;
        EXPECT_TRUE(t->isVisible()) << resposta;
    }
    // Cancelling the quantity keeps the one copy offered.
    auto t = tela();
    msg->respostas.push_back(Resposta::Sim);
    msg->textos.push_back(std::nullopt);
    tecla(Qt::Key_Escape);
    EXPECT_EQ(trabalhos.size(), 1);
}

TEST_F(TfrmImpressaoTest, NaoOuOutraTeclaFechaSemImprimir) {
    {
        auto t = tela();
        msg->respostas.push_back(Resposta::Nao);
        tecla(Qt::Key_Escape);
        EXPECT_FALSE(t->isVisible());
    }
    // No answer is queued here: a key other than Escape must close the screen as rejected without
    // asking anything.
    for (Qt::Key k : {Qt::Key_A, Qt::Key_Return, Qt::Key_F5}) {
        auto t = tela();
        tecla(k);
        EXPECT_FALSE(t->isVisible()) << k;
        EXPECT_EQ(t->result(), QDialog::Rejected);
    }
    EXPECT_TRUE(trabalhos.isEmpty());
}

TEST_F(TfrmImpressaoTest, SemImpressoraAvisaEFicaAberta) {
    // Must come before tela(), so that the screen opens with an empty printer list.
    impressoras.clear();
    auto t = tela();
    EXPECT_EQ(t->ComboBox1->count(), 0);
    msg->respostas.push_back(Resposta::Sim);
    // A valid quantity, so the missing printer is the only reason left for not printing.
    msg->textos.push_back(QStringLiteral("1"));
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(trabalhos.isEmpty());
    EXPECT_EQ(texto(msg->mensagens()), "Nenhuma impressora instalada ou escolhida.");
    EXPECT_TRUE(t->isVisible());
}

} // namespace
