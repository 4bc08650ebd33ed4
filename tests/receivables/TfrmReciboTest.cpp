/*
 * Drives the service receipt editor with key presses and clicks against a test database, checking
 * both the screen and the recibo and reciboitens rows after each step. The fixture seeds an open,
 * a cancelled and a mostly null receipt; abrir loads one, and linhaRecibo and itensDoRecibo read
 * the rows back as text joined by bars. Leaving the discount, inserting a line and confirming
 * Salvar write the receipt, while a typed header field waits for one of those writes. Answers go
 * into msg->respostas, and search handlers are armed with quandoAbrir, before the action that
 * needs them.
 */
#include "core/BancoDados.h"
#include "receivables/TfrmProcCli2.h"
#include "receivables/TfrmRecibo.h"
#include "receivables/TfrmProcRecibo.h"
#include "screens/base/Grade.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/Modais.h"
#include "DadosRecibos.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace telvara;
using namespace telvara::receber;
using namespace telvara::teste;

namespace {

class ReciboEditorTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        inserirClientesRecibo();
        // Receipt 10 is open and has no lines, 11 is cancelled with one line of 25, and 12 has
        // null date, discount, invoice and observation to exercise the empty cases.
        executarSql("INSERT INTO recibo (codrecibo, dtrecibo, codcliente, valor, desconto, nfservico, usuario, obs,"
                    " cancelado) VALUES (10, '2026-03-02', 1, 0, 0, '0', 'ANA', 'PRIMEIRA VISITA', 'N'),"
                    " (11, '2026-03-02', 1, 25, 0, '77', 'ANA', '', 'S'), (12, NULL, 3, 0, NULL, NULL, 'BRUNO', NULL, 'N')");
        executarSql("INSERT INTO reciboitens (codrecibo, descricao, und, qt, punit, total) VALUES"
                    " (11, 'LAVAGEM', 'UN', 1, 25, 25)");
    }
    void TearDown() override {
        // The editor is destroyed while the base fixture still has its database up.
        tela.reset();
        TesteComBanco::TearDown();
    }
    // Loads directly, without going through the search. An unknown code makes carregarRecibo
    // return false, which fails the assertion here.
    void abrir(int codrecibo) {
        tela = std::make_unique<TfrmRecibo>();
        tela->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
        // What the receipt search does with the chosen receipt.
        ASSERT_TRUE(tela->carregarRecibo(codrecibo));
    }
    // Back to the editor once a modal screen it opened has closed.
    void voltar() {
        tela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
    }
    // Types into a field and leaves it with Enter.
    void preencher(QLineEdit* campo, const QString& texto) {
        // digitar replaces what the field held, and Enter is what makes the editor treat it as
        // left. Tests that call digitar alone are checking a value typed but not yet left.
        digitar(campo, texto);
        QTest::keyClick(campo, Qt::Key_Return);
    }
    // A line as the user enters it: quantity, price and description, then
    // Enter on the description goes to "Inserir" and Enter presses it.
    void linha(const QString& qt, const QString& preco, const QString& descricao) {
        // The order matters: leaving the price is what enables btnInserir, and Enter on the
        // description can move the focus there only once it is enabled. The unit is not touched,
        // so lines take whatever EdtUnidade holds, "UN" at opening.
        preencher(tela->EdtQuantidade, qt);
        preencher(tela->EdtPreco, preco);
        EXPECT_TRUE(tela->btnInserir->isEnabled());
        preencher(tela->edtServico, descricao);
        ASSERT_EQ(QApplication::focusWidget(), tela->btnInserir);
        QTest::keyClick(tela->btnInserir, Qt::Key_Return);
    }
    // Names come out in the order of this list, not in tab order, so the expected strings must
    // follow it. A widget added here changes each expectation where it is enabled.
    QString habilitados() const {
        QStringList r;
        for (QWidget* w : std::initializer_list<QWidget*>{tela->btnSalvar, tela->btnLocalizar, tela->btnImprimir,
                                                          tela->btnSair, tela->EdtCodCli, tela->EdtNfServico,
                                                          tela->EdtData, tela->EdtNfAdicional, tela->EdtUnidade,
                                                          tela->EdtQuantidade, tela->EdtPreco, tela->edtServico,
                                                          tela->DBGrid1, tela->btnInserir, tela->DBMemo1})
            if (w->isEnabled()) r << w->objectName();
        return r.join(' ');
    }
    std::unique_ptr<TfrmRecibo> tela;
};

TEST_F(ReciboEditorTest, AbertoSemReciboSoLocalizarESair) {
    tela = std::make_unique<TfrmRecibo>();
    tela->show();
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("RECIBO AVULSO DE SERVIÇO"));
    EXPECT_EQ(habilitados(), "btnLocalizar btnSair DBMemo1");
    EXPECT_EQ(tela->EdtUnidade->text(), "UN");
    EXPECT_EQ(tela->EdtQuantidade->text(), "0");
    EXPECT_EQ(tela->EdtPreco->text(), "0,00");
    EXPECT_EQ(tela->EdtTotal->text(), "0,00");
    EXPECT_TRUE(tela->EdtTotal->isReadOnly());
    // A code with no receipt is reported by the return value, with no message shown.
    EXPECT_FALSE(tela->carregarRecibo(99));
    // "Localizar" opens the receipt search over the editor; Esc closes it.
    auto espera = quandoAbrir<TfrmProcRecibo>([this](TfrmProcRecibo* busca) {
        EXPECT_EQ(busca->parentWidget(), tela.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(busca));
        QTest::keyClick(busca->Edit1, Qt::Key_Escape);
    });
    clicar(tela->btnLocalizar);
    EXPECT_TRUE(espera->liberada());
    EXPECT_TRUE(msg->mensagens().isEmpty());
}

TEST_F(ReciboEditorTest, CarregaOReciboComSeuCliente) {
    abrir(10);
    EXPECT_EQ(tela->edtRecibo->text(), "10");
    EXPECT_EQ(tela->edtUsuario->text(), "ANA");
    EXPECT_EQ(tela->EdtCodCli->text(), "1");
    EXPECT_EQ(tela->lblCliente->text(), "POSTO ALFA LTDA");
    EXPECT_EQ(tela->lblCidade->text(), "SANTOS");
    EXPECT_EQ(tela->lblCnpj->text(), "12.345.678/0001-95");
    EXPECT_EQ(tela->lblFantasia->text(), "ALFA");
    EXPECT_EQ(tela->EdtData->date(), QDate(2026, 3, 2));
    EXPECT_EQ(tela->EdtNfServico->text(), "0");
    EXPECT_EQ(tela->EdtNfAdicional->text(), "0,00");
    EXPECT_EQ(tela->DBMemo1->toPlainText(), "PRIMEIRA VISITA");
    EXPECT_EQ(habilitados(), "btnSalvar btnLocalizar btnImprimir btnSair EdtCodCli EdtNfServico EdtData EdtNfAdicional"
                             " EdtUnidade EdtQuantidade EdtPreco edtServico DBGrid1 DBMemo1")
        << "Inserir waits for the price";
    // Every change of the code shows that customer.
    digitar(tela->EdtCodCli, "2");
    EXPECT_EQ(tela->lblCliente->text(), "JOAO DA SILVA");
    EXPECT_EQ(tela->lblFantasia->text(), "OFICINA DO JOAO");
    digitar(tela->EdtCodCli, "");
    EXPECT_EQ(tela->lblCliente->text(), "");
}

// The stored amount is the sum of the lines minus the discount, rewritten at each step: 0 - 10 =
// -10, then 60 - 10 = 50, then 60 + 2 x 20 - 10 = 90. A negative amount is accepted while there
// are no lines yet.
TEST_F(ReciboEditorTest, LinhasMenosDescontoEmCadaGravacao) {
    abrir(10);
    // The discount first: leaving it writes the receipt at once.
    preencher(tela->EdtNfAdicional, "10,00");
    EXPECT_EQ(tela->lblTotal->text(), "-10,00");
    // The row reads customer, service invoice, date, discount, amount and observation.
    EXPECT_EQ(linhaRecibo(10), "1|0|2026-03-02|10.0000|-10.0000|PRIMEIRA VISITA");

    linha("1", "60,00", "Revisão da bomba");
    EXPECT_EQ(tela->lblTotal->text(), "50,00");
    EXPECT_FALSE(tela->btnInserir->isEnabled()) << "until the price is left again";
    linha("2", "20", "peças");
    EXPECT_EQ(tela->EdtTotal->text(), "40,00");
    EXPECT_EQ(tela->lblTotal->text(), "90,00");
    EXPECT_EQ(linhaRecibo(10), "1|0|2026-03-02|10.0000|90.0000|PRIMEIRA VISITA") << "after Inserir";
    // Descriptions are stored in upper case without accents, while the entry field further down
    // still shows "PEÇAS" with its cedilla.
    EXPECT_EQ(itensDoRecibo(10), QStringList({"REVISAO DA BOMBA|UN|1.0000|60.0000|60.00|0", "PECAS|UN|2.0000|20.0000|40.00|0"}));
    ASSERT_EQ(tela->qryItens->linhas(), 2);
    EXPECT_EQ(tela->qryItens->valor(1, "descricao").toString(), "PECAS");
    // The entry keeps its values.
    EXPECT_EQ(tela->EdtQuantidade->text(), "2");
    EXPECT_EQ(tela->edtServico->text(), "PEÇAS");

    // The observation and the date go with the next write; leaving the discount again.
    tela->DBMemo1->setFocus();
    QTest::keyClick(tela->DBMemo1, Qt::Key_End, Qt::ControlModifier);
    teclar(tela->DBMemo1, " E RETORNO");
    // The same discount as before, yet leaving the field still writes, and that write carries the
    // new observation along.
    preencher(tela->EdtNfAdicional, "10");
    EXPECT_EQ(linhaRecibo(10), "1|0|2026-03-02|10.0000|90.0000|PRIMEIRA VISITA E RETORNO") << "after leaving the discount";

    // A service invoice does not change the amount.
    preencher(tela->EdtNfServico, "4512");
    // The answer is queued before the click, because the question is asked while the click is
    // being handled.
    msg->respostas.push_back(Resposta::Sim);
    clicar(tela->btnSalvar);
    EXPECT_EQ(msg->perguntas(), QStringList({"Deseja salvar este recibo?"}));
    EXPECT_EQ(linhaRecibo(10), "1|4512|2026-03-02|10.0000|90.0000|PRIMEIRA VISITA E RETORNO") << "after Salvar";
    EXPECT_EQ(tela->lblTotal->text(), "90,00");
    EXPECT_EQ(tela->estado(), TfrmRecibo::Estado::Salvo);
    // After saving, the fields and btnSalvar are locked; only searching, printing, leaving and the
    // observation box stay enabled.
    EXPECT_EQ(habilitados(), "btnLocalizar btnImprimir btnSair DBMemo1");
    EXPECT_TRUE(msg->mensagens().isEmpty());
}

TEST_F(ReciboEditorTest, SalvarComDescontoVazioGravaZero) {
    abrir(12);
    EXPECT_EQ(tela->EdtData->text().trimmed(), "") << "a receipt without a date shows none";
    // 3 x 0,3333 = 0,9999, which is rounded to cents: the screen shows 1,00 and the row stores
    // 1.0000.
    linha("3", "0,3333", "AJUSTE");
    EXPECT_EQ(tela->lblTotal->text(), "1,00");
    digitar(tela->EdtNfAdicional, "");
    // No: nothing changes.
    msg->respostas.push_back(Resposta::Nao);
    clicar(tela->btnSalvar);
    EXPECT_EQ(tela->estado(), TfrmRecibo::Estado::Editando);
    EXPECT_EQ(linhaRecibo(12), "3|0|-|0.0000|1.0000|") << "the line's write stored the empty NF as 0";
    // The line's write already stored 0, so the column is set back to null. The 0.0000 read after
    // Salvar can then only come from Salvar itself.
    executarSql("UPDATE recibo SET desconto = NULL WHERE codrecibo = 12");
    msg->respostas.push_back(Resposta::Sim);
    clicar(tela->btnSalvar);
    EXPECT_EQ(linhaRecibo(12), "3|0|-|0.0000|1.0000|");
    EXPECT_EQ(tela->EdtNfAdicional->text(), "0,00");
    EXPECT_EQ(tela->EdtNfServico->text(), "0");
}

// Fields left empty fall back to a default: "UN" for the unit and "0" for the quantity and the
// invoice. With 1,5 hours at 80 the line total is 120,00, still only on the screen.
TEST_F(ReciboEditorTest, CamposDeixadosVazios) {
    abrir(10);
    preencher(tela->EdtUnidade, "");
    EXPECT_EQ(tela->EdtUnidade->text(), "UN");
    preencher(tela->EdtQuantidade, "");
    EXPECT_EQ(tela->EdtQuantidade->text(), "0");
    EXPECT_EQ(tela->EdtTotal->text(), "0,00");
    preencher(tela->EdtUnidade, "hr");
    preencher(tela->EdtQuantidade, "1,5");
    preencher(tela->EdtPreco, "80");
    EXPECT_EQ(tela->EdtTotal->text(), "120,00");
    preencher(tela->EdtNfServico, "");
    EXPECT_EQ(tela->EdtNfServico->text(), "0");
    EXPECT_EQ(linhaRecibo(10), "1|0|2026-03-02|0.0000|0.0000|PRIMEIRA VISITA") << "leaving these fields writes nothing";
}

TEST_F(ReciboEditorTest, ValorQueNaoELidoNaoGravaNada) {
    abrir(10);
    preencher(tela->EdtQuantidade, "1");
    // Two commas make the price unreadable, so it is refused with a message naming the field, and
    // the line total stays at 0,00.
    preencher(tela->EdtPreco, "12,5,0");
    EXPECT_EQ(msg->mensagens(), QStringList({"\"12,5,0\" não é um valor válido para Preço."}));
    EXPECT_EQ(tela->EdtTotal->text(), "0,00");
    preencher(tela->edtServico, "X");
    // Pressing Inserir with the bad price still in place brings a second message and no line.
    QTest::keyClick(tela->btnInserir, Qt::Key_Return);
    EXPECT_EQ(msg->mensagens().size(), 2);
    EXPECT_TRUE(itensDoRecibo(10).isEmpty());

    // The price is made valid first, so the refusals that follow can only be about the discount.
    preencher(tela->EdtPreco, "5");
    preencher(tela->EdtNfAdicional, "dez");
    EXPECT_EQ(msg->mensagens().last(), "\"dez\" não é um valor válido para Desconto Global.");
    EXPECT_EQ(linhaRecibo(10), "1|0|2026-03-02|0.0000|0.0000|PRIMEIRA VISITA");
    // Even with the question answered yes, the unreadable discount stops the save and the row
    // keeps its old values.
    msg->respostas.push_back(Resposta::Sim);
    clicar(tela->btnSalvar);
    EXPECT_EQ(tela->estado(), TfrmRecibo::Estado::Editando) << "still editing after the refusal";
    EXPECT_EQ(linhaRecibo(10), "1|0|2026-03-02|0.0000|0.0000|PRIMEIRA VISITA");
}

TEST_F(ReciboEditorTest, SairSemGravarPerdeOCabecalhoDigitado) {
    abrir(10);
    // Typed without Enter, so neither field counts as left. Esc then closes the window without a
    // question, and the typed values are dropped.
    digitar(tela->EdtNfServico, "999");
    digitar(tela->EdtNfAdicional, "5");
    teclar(tela.get(), Qt::Key_Escape);
    EXPECT_FALSE(tela->isVisible());
    EXPECT_EQ(linhaRecibo(10), "1|0|2026-03-02|0.0000|0.0000|PRIMEIRA VISITA") << "closing is not leaving the field";
    EXPECT_TRUE(msg->dialogos.isEmpty());
}

TEST_F(ReciboEditorTest, CanceladoSoImprime) {
    abrir(11);
    EXPECT_EQ(tela->estado(), TfrmRecibo::Estado::Cancelado);
    EXPECT_EQ(habilitados(), "btnLocalizar btnImprimir btnSair DBMemo1");
    EXPECT_EQ(tela->lblTotal->text(), "25,00");
    ASSERT_EQ(tela->qryItens->linhas(), 1);
    // Both buttons are disabled for a cancelled receipt, so the click and the key must bring no
    // question and leave the single line as it was.
    clicar(tela->btnSalvar);
    QTest::keyClick(tela->btnInserir, Qt::Key_Return);
    EXPECT_TRUE(msg->perguntas().isEmpty());
    EXPECT_EQ(itensDoRecibo(11), QStringList({"LAVAGEM|UN|1.0000|25.0000|25.00|0"}));
}

TEST_F(ReciboEditorTest, CanceladoEmOutraEstacaoDepoisDeCarregado) {
    abrir(10);
    // Changes the row behind the open editor, which still believes it is editing. The refusal
    // shows that the write checks the cancelled mark in the database and not the state kept since
    // loading.
    executarSql("UPDATE recibo SET cancelado = 'S' WHERE codrecibo = 10");
    linha("1", "10", "SERVICO");
    EXPECT_EQ(msg->mensagens(),
              QStringList({"O recibo 10 está cancelado e não pode ser alterado; nada foi gravado."}));
    EXPECT_TRUE(itensDoRecibo(10).isEmpty());
    EXPECT_EQ(tela->estado(), TfrmRecibo::Estado::Cancelado) << "shown read-only from then on";
    EXPECT_EQ(habilitados(), "btnLocalizar btnImprimir btnSair DBMemo1");
}

TEST_F(ReciboEditorTest, CodigoSemClienteAbreAProcura) {
    abrir(10);
    // Unknown code: the search opens; a double click picks the customer.
    auto espera = quandoAbrir<TfrmProcCli2>([](TfrmProcCli2* p) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(p));
        EXPECT_EQ(p->windowTitle(), "PROCURA CLIENTE");
        EXPECT_EQ(p->qryCliente->linhas(), 4) << "every customer at opening";
        digitar(p->Edit1, "joao");
        // Typing narrows the list from four customers to one, so row 0 is certain to be the wanted
        // one when it is double-clicked.
        ASSERT_EQ(p->qryCliente->linhas(), 1);
        duploCliqueLinha(p->DBGrid1, 0);
    });
    preencher(tela->EdtCodCli, "99");
    EXPECT_TRUE(espera->liberada());
    voltar();
    EXPECT_EQ(tela->EdtCodCli->text(), "2");
    EXPECT_EQ(tela->lblCliente->text(), "JOAO DA SILVA");
    EXPECT_EQ(tela->focusWidget(), tela->EdtNfServico) << "Enter moved on";
    // Written with the next write of the receipt.
    preencher(tela->EdtNfAdicional, "0");
    EXPECT_EQ(linhaRecibo(10), "2|0|2026-03-02|0.0000|0.0000|PRIMEIRA VISITA");

    // Empty code: "0", no customer, the search closed with Esc leaves it.
    espera = quandoAbrir<TfrmProcCli2>([](TfrmProcCli2* p) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(p));
        teclar(p, Qt::Key_Escape);
    });
    preencher(tela->EdtCodCli, "");
    EXPECT_TRUE(espera->liberada());
    voltar();
    EXPECT_EQ(tela->EdtCodCli->text(), "0");
    EXPECT_EQ(tela->lblCliente->text(), "");

    // A known code opens nothing.
    preencher(tela->EdtCodCli, "3");
    EXPECT_EQ(tela->lblCliente->text(), "AUTO POSTO BETA");
}

TEST_F(ReciboEditorTest, ProcuraPorCnpjComTeclado) {
    abrir(10);
    auto espera = quandoAbrir<TfrmProcCli2>([](TfrmProcCli2* p) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(p));
        // The filter is picked by its button id; the caption check on the next line catches a
        // reordering of the group, which would otherwise search another column.
        QAbstractButton* cnpj = p->rgFiltro->button(3);
        ASSERT_EQ(cnpj->text(), "CNPJ");
        clicar(cnpj);
        digitar(p->Edit1, "98765");
        ASSERT_EQ(p->qryCliente->linhas(), 1);
        EXPECT_EQ(p->qryCliente->valor(0, "cliente").toString(), "AUTO POSTO BETA");
        // Down goes to the list, Enter picks its row.
        // The search in front with the cursor in its text box, as the user sees it.
        ASSERT_TRUE(QTest::qWaitFor([p] {
            if (QApplication::focusWidget() == p->Edit1) return true;
            p->activateWindow();
            p->Edit1->setFocus();
            return false;
        }));
        QTest::keyClick(p->Edit1, Qt::Key_Down);
        ASSERT_EQ(QApplication::focusWidget(), p->DBGrid1);
        QTest::keyClick(p->DBGrid1, Qt::Key_Return);
    });
    // "0" matches no customer, so leaving the field opens the search just as an unknown code does.
    preencher(tela->EdtCodCli, "0");
    EXPECT_TRUE(espera->liberada());
    EXPECT_EQ(tela->EdtCodCli->text(), "3");
}

} // namespace
