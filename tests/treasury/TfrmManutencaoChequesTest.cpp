#include "core/BancoDados.h"
#include "core/Sessao.h"
#include "screens/base/Grade.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/Modais.h"
#include "treasury/CorrentistaRepositorio.h"
#include "treasury/ManutencaoChequesRepositorio.h"
#include "treasury/PesquisasDeposito.h"
#include "treasury/TfrmDadosCheque.h"
#include "treasury/TfrmManutencaoCheques.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace telvara;
using namespace telvara::tesouraria;
using namespace telvara::teste;

// The colour rule: overdue, then no holder, then missing cheque data, the
// later winning; a holder code left empty counts as none.
TEST(SituacaoManutencao, RegraDeCores) {
    using S = SituacaoManutencao;
    const QDate hoje(2026, 6, 10);
    struct Caso {
        const char* nome;
        QDate vencimento;
        QVariant codcor;
        QString numcheque, numbanco;
        S esperado;
    };
    const Caso casos[] = {
        {"em dia e completo", QDate(2026, 6, 11), 7, "000123", "237", S::SemProblemas},
        {"vence hoje", hoje, 7, "000123", "237", S::Vencido},
        {"vencido", QDate(2026, 1, 1), 7, "000123", "237", S::Vencido},
        {"sem vencimento", QDate(), 7, "000123", "237", S::SemProblemas},
        {"sem correntista", QDate(2026, 7, 1), 0, "000123", "237", S::SemCorrentista},
        {"correntista nulo", QDate(2026, 7, 1), QVariant(), "000123", "237", S::SemCorrentista},
        {"vencido sem correntista", QDate(2026, 1, 1), 0, "000123", "237", S::SemCorrentista},
        {"sem número", QDate(2026, 7, 1), 7, "", "237", S::FaltaDados},
        {"número sem banco", QDate(2026, 7, 1), 7, "000123", " ", S::FaltaDados},
        {"azul vence tudo", QDate(2026, 1, 1), 0, "", "", S::FaltaDados},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(situacaoManutencao(c.vencimento, hoje, c.codcor, c.numcheque, c.numbanco), c.esperado) << c.nome;
}

namespace {

class ManutencaoChequesTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        sessao().UsuarioLogin = QStringLiteral("ANA");
        sessao().UsuarioCodigo = QStringLiteral("4");
        executarSql("INSERT INTO cadmoeda (codmoeda, moeda, tipo) VALUES (1, 'DINHEIRO', 'D'), (2, 'CHEQUE', 'CH')");
        executarSql("INSERT INTO cadcliente (codcli, cliente, cpf, cnpj) VALUES"
                    " (1, 'JOÃO DA SILVA', '529.982.247-25', NULL), (2, 'JOAO SILVA FILIAL', '529.982.247-25', NULL),"
                    " (3, 'POSTO BETA LTDA', '', '11.444.777/0001-61'), (4, 'SEM DOCUMENTO', '', '')");
        executarSql("INSERT INTO cadcorrentista (codcor, correntista, cpf) VALUES (7, 'JOSE CARLOS', '111.444.777-35'),"
                    " (8, 'CURTO', '123')");
        executarSql("INSERT INTO bancos (codbanco, banco) VALUES (237, 'BRADESCO'), (1, 'BANCO DO BRASIL')");
        // codrec, customer, holder, due, number, bank
        cheque(1, 1, 7, "2026-01-10", "000101", "237");
        cheque(2, 2, 0, "2099-01-10", "000102", "237");
        cheque(3, 3, QVariant(), "2099-02-10", "000103", "237");
        cheque(4, 4, 7, "2099-03-10", "", "");
        // Not a cheque now: not listed.
        executarSql("INSERT INTO contasreceber (codrec, codcli, moeda, moedaorig, vlliq, dtvencimento)"
                    " VALUES (5, 1, 1, 2, 10, '2026-01-01')");
    }
    void cheque(int codrec, int codcli, const QVariant& codcor, const QString& vencimento, const QString& numero,
                const QString& banco) {
        executarSql("INSERT INTO contasreceber (codrec, numped, codcli, codcor, moeda, moedaorig, vlliq, dtvencimento,"
                    " dtfaturamento, NumCheque, NumBanco, historico, parcela)"
                    " VALUES (?, ?, ?, ?, 2, 2, 100, ?, '2026-01-02', ?, ?, 'HIST', '1/2')",
                    {codrec, 600 + codrec, codcli, codcor, vencimento, numero, banco});
    }
    std::unique_ptr<TfrmManutencaoCheques> abrir() {
        auto t = std::make_unique<TfrmManutencaoCheques>();
        t->show();
        t->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(t.get()));
        return t;
    }
    static QList<int> listados(TfrmManutencaoCheques* t) {
        QList<int> r;
        for (int i = 0; i < t->qryCheques->linhas(); ++i) r << t->qryCheques->valor(i, "codrec").toInt();
        return r;
    }
    static int linhaDe(TfrmManutencaoCheques* t, int codrec) {
        for (int i = 0; i < t->qryCheques->linhas(); ++i)
            if (t->qryCheques->valor(i, "codrec").toInt() == codrec) return i;
        return -1;
    }
    std::string linha(int codrec) {
        return valorUnico("SELECT CONCAT_WS('|', numped, COALESCE(codcor, '-'), NumCheque, NumBanco, dtvencimento,"
                          " historico, parcela, vlliq) FROM contasreceber WHERE codrec = ?",
                          {codrec})
            .toString()
            .toStdString();
    }
};

} // namespace

// The list: cheques by due date with their delay, the name prefix, only
// those without a holder (0 and none alike), the count; the grid's colours.
TEST_F(ManutencaoChequesTest, ListaFiltrosECores) {
    auto t = abrir();
    EXPECT_EQ(t->windowTitle(), "Manutenção de Cheques");
    EXPECT_EQ(listados(t.get()), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(t->lblQuantidade->text(), "04");
    EXPECT_EQ(t->qryCheques->valor(0, "atraso").toInt(), QDate(2026, 1, 10).daysTo(QDate::currentDate()));
    EXPECT_EQ(t->DBGrid1->corDaLinha(linhaDe(t.get(), 3)).fundo, QColor(Qt::yellow)); // holder NULL
    EXPECT_EQ(t->DBGrid1->corDaLinha(linhaDe(t.get(), 4)).fundo, QColor(Qt::blue));
    clicarLinha(t->DBGrid1, linhaDe(t.get(), 4));
    EXPECT_EQ(t->DBGrid1->corDaLinha(linhaDe(t.get(), 2)).fundo, QColor(Qt::yellow));
    EXPECT_EQ(t->DBGrid1->corDaLinha(linhaDe(t.get(), 1)).fundo, QColor(Qt::red));

    // The name's start, accents or not.
    digitar(t->Edit1, "joao");
    EXPECT_EQ(listados(t.get()), (QList<int>{1, 2}));
    digitar(t->Edit1, "joao s");
    EXPECT_EQ(listados(t.get()), (QList<int>{2}));
    digitar(t->Edit1, "");
    clicar(t->CheckBox1);
    EXPECT_EQ(listados(t.get()), (QList<int>{2, 3}));
    EXPECT_EQ(t->lblQuantidade->text(), "02");
}

// The customer made the holder: two customers with one CPF share one holder;
// a firm known by its CNPJ gets a holder by CNPJ; a customer with neither is
// refused.
TEST_F(ManutencaoChequesTest, ClienteComoCorrentista) {
    executarSql("UPDATE contasreceber SET codcor = 0 WHERE codrec = 1");
    auto t = abrir();
    struct Caso {
        int codrec;
        QString mensagem; // empty: done
    };
    for (const Caso& c : {Caso{1, {}}, Caso{2, {}}, Caso{3, {}}, Caso{4, "O cliente não tem CPF nem CNPJ no cadastro."}}) {
        SCOPED_TRACE(c.codrec);
        msg->dialogos.clear();
        msg->respostas.push_back(Resposta::Sim);
        clicarLinha(t->DBGrid1, linhaDe(t.get(), c.codrec));
        escolherNoMenuDeContexto(t->DBGrid1, "Informar como correntista o próprio cliente");
        EXPECT_EQ(msg->perguntas(), QStringList{"Deseja informar como correntista o próprio cliente?"});
        EXPECT_EQ(msg->mensagens(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        EXPECT_EQ(t->qryCheques->valor(t->DBGrid1->linhaAtual(), "codrec").toInt(), c.codrec);
        t->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(t.get()));
    }
    const int porCpf = valorUnico("SELECT codcor FROM cadcorrentista WHERE cpf = '529.982.247-25'").toInt();
    EXPECT_GT(porCpf, 8);
    EXPECT_EQ(valorUnico("SELECT correntista FROM cadcorrentista WHERE codcor = ?", {porCpf}).toString(),
              "JOAO DA SILVA");
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadcorrentista WHERE cpf = '529.982.247-25'").toInt(), 1);
    EXPECT_EQ(valorUnico("SELECT GROUP_CONCAT(codcor ORDER BY codrec) FROM contasreceber WHERE codrec IN (1, 2)")
                  .toString(),
              QStringLiteral("%1,%1").arg(porCpf));
    EXPECT_EQ(valorUnico("SELECT c.cnpj FROM contasreceber r JOIN cadcorrentista c ON c.codcor = r.codcor"
                         " WHERE r.codrec = 3").toString(),
              "11.444.777/0001-61");
    EXPECT_EQ(valorUnico("SELECT codcor FROM contasreceber WHERE codrec = 4").toInt(), 7);
    // "No" changes nothing.
    msg->respostas.push_back(Resposta::Nao);
    executarSql("UPDATE contasreceber SET codcor = 0 WHERE codrec = 2");
    clicarLinha(t->DBGrid1, linhaDe(t.get(), 2));
    escolherNoMenuDeContexto(t->DBGrid1, "Informar como correntista o próprio cliente");
    EXPECT_EQ(valorUnico("SELECT codcor FROM contasreceber WHERE codrec = 2").toInt(), 0);
}

// The cheque data: opened by a double click with the cheque's values, the
// holder and the bank named; leaving without changes writes nothing; the
// order number and due date cannot be typed over.
TEST_F(ManutencaoChequesTest, DadosDoChequeSemAlteracao) {
    auto t = abrir();
    const std::string antes = linha(1);
    auto espera = quandoAbrir<TfrmDadosCheque>([](TfrmDadosCheque* d) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        EXPECT_EQ(d->windowTitle(), "Dados do Cheque");
        EXPECT_EQ(d->lblCliente->text(), "JOÃO DA SILVA");
        EXPECT_EQ(d->edtPedido->text(), "601");
        EXPECT_EQ(d->edtCodCorrentista->text(), "7");
        EXPECT_EQ(d->lblCorrentista->text(), "JOSE CARLOS");
        EXPECT_EQ(d->lblCpf->text(), "111.444.777-35");
        EXPECT_EQ(d->lblBanco->text(), "BRADESCO");
        EXPECT_EQ(d->dtVencimento->date(), QDate(2026, 1, 10));
        EXPECT_TRUE(d->edtPedido->isReadOnly());
        EXPECT_TRUE(d->dtVencimento->isReadOnly());
        teclar(d, Qt::Key_Escape);
    });
    duploCliqueLinha(t->DBGrid1, linhaDe(t.get(), 1));
    EXPECT_TRUE(espera->liberada());
    EXPECT_EQ(linha(1), antes);
    EXPECT_TRUE(msg->mensagens().isEmpty());
}

// Editing: the changed columns written, the others as they are; a bank
// nobody has is refused on leaving unless the edit is dropped; a change made
// meanwhile by someone else is not overwritten.
TEST_F(ManutencaoChequesTest, DadosDoChequeGravacao) {
    auto t = abrir();
    auto editar = [&](int codrec, std::function<void(TfrmDadosCheque*)> acao) {
        auto espera = quandoAbrir<TfrmDadosCheque>([acao](TfrmDadosCheque* d) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(d));
            acao(d);
        });
        clicarLinha(t->DBGrid1, linhaDe(t.get(), codrec));
        teclar(t->DBGrid1, Qt::Key_Return);
        EXPECT_TRUE(espera->liberada());
        t->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(t.get()));
    };

    // A number and a bank for the cheque that had none.
    editar(4, [](TfrmDadosCheque* d) {
        digitar(d->edtNumCheque, "000999");
        digitar(d->edtNumBanco, "1");
        QTest::keyClick(d->edtNumBanco, Qt::Key_Return);
        EXPECT_EQ(d->lblBanco->text(), "BANCO DO BRASIL");
        clicar(d->btnSair);
    });
    EXPECT_EQ(linha(4), "604|7|000999|1|2099-03-10|HIST|1/2|100.0000");
    EXPECT_EQ(t->DBGrid1->corDaLinha(linhaDe(t.get(), 4)).fundo, std::nullopt);

    // An unknown bank: the list is declined, then leaving offers to drop the edit.
    msg->respostas = {Resposta::Nao, Resposta::Nao, Resposta::Sim};
    editar(2, [](TfrmDadosCheque* d) {
        digitar(d->edtNumBanco, "999");
        QTest::keyClick(d->edtNumBanco, Qt::Key_Return);
        EXPECT_EQ(d->lblBanco->text(), "");
        clicar(d->btnSair); // "No": stays
        EXPECT_TRUE(d->isVisible());
        clicar(d->btnSair); // "Yes": leaves without writing
    });
    EXPECT_EQ(msg->perguntas(), (QStringList{"Nãi foi encontrado esse banco. Deseja procurá-lo em uma lista?",
                                             "O banco 999 não está cadastrado. Deseja sair sem gravar as alterações?",
                                             "O banco 999 não está cadastrado. Deseja sair sem gravar as alterações?"}));
    EXPECT_EQ(linha(2), "602|0|000102|237|2099-01-10|HIST|1/2|100.0000");

    // Another user changed the number meanwhile: the edit is refused.
    editar(3, [](TfrmDadosCheque* d) {
        executarSql("UPDATE contasreceber SET NumCheque = 'OUTRO' WHERE codrec = 3");
        digitar(d->edtNumCheque, "000555");
        clicar(d->btnSair);
    });
    EXPECT_TRUE(msg->mensagens().last().startsWith("Este cheque foi alterado por outro usuário"));
    EXPECT_EQ(linha(3), "603|-|OUTRO|237|2099-02-10|HIST|1/2|100.0000");
}

// The holder box: a holder with a short CPF is taken by its code without
// offering its CPF in the document box; an unknown code offers the holder list, whose pick fills the box;
// the bank list fills the bank.
TEST_F(ManutencaoChequesTest, DadosDoChequeCorrentistaEBanco) {
    auto t = abrir();
    msg->respostas = {Resposta::Sim, Resposta::Sim};
    auto espera = quandoAbrir<TfrmDadosCheque>([this](TfrmDadosCheque* d) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        digitar(d->edtCodCorrentista, "8");
        QTest::keyClick(d->edtCodCorrentista, Qt::Key_Return);
        EXPECT_EQ(d->lblCorrentista->text(), "CURTO");
        // A short CPF is not offered in the document box: the cheque's
        // number is next instead.
        EXPECT_TRUE(chaveDocumento(d->edtDocumento->text()).isEmpty());

        auto banco = quandoAbrir<TfrmProcuraBanco>([](TfrmProcuraBanco* p) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(p));
            teclar(p->Edit1, "BRAD");
            ASSERT_EQ(p->DBGrid1->model()->rowCount(), 1);
            duploCliqueLinha(p->DBGrid1, 0);
        });
        digitar(d->edtNumBanco, "55");
        QTest::keyClick(d->edtNumBanco, Qt::Key_Return);
        EXPECT_TRUE(banco->liberada());
        EXPECT_EQ(d->edtNumBanco->text(), "237");
        EXPECT_EQ(d->lblBanco->text(), "BRADESCO");
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        clicar(d->btnSair);
    });
    duploCliqueLinha(t->DBGrid1, linhaDe(t.get(), 2));
    EXPECT_TRUE(espera->liberada());
    EXPECT_EQ(linha(2), "602|8|000102|237|2099-01-10|HIST|1/2|100.0000");
}
