#include "core/BancoDados.h"
#include "core/Sessao.h"
#include "screens/base/Grade.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/TabelasCadastro.h"
#include "treasury/TfrmCadCorrentista.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace telvara;
using namespace telvara::tesouraria;
using namespace telvara::teste;

namespace {

class CadCorrentistaTelaTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        sessao().UsuarioCodigo = QStringLiteral("8");
        sessao().UsuarioLogin = QStringLiteral("CAIXA");
        executarSql("INSERT INTO cadcorrentista (codcor, correntista, cpf, rg, cnpj) VALUES"
                    " (1, 'JOSE CARLOS', '529.982.247-25', '123', NULL),"
                    " (2, 'POSTO BOA VIAGEM', NULL, NULL, '11444777000161'),"
                    " (3, 'JOAQUIM SILVA', '111.444.777-35', NULL, NULL)");
        tela = std::make_unique<TfrmCadCorrentista>();
        tela->show();
        tela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
    }
    void TearDown() override {
        tela.reset();
        TesteComBanco::TearDown();
    }
    QString estados() const { return estadosBotoes(tela.get()); }
    QLineEdit* campo(const char* c) const { return tela->campoDe(QString::fromLatin1(c)); }
    // Types into a field and leaves it with Tab.
    void preencher(const char* c, const QString& texto) {
        digitar(campo(c), texto);
        QTest::keyClick(campo(c), Qt::Key_Tab);
        QCoreApplication::processEvents(); // a focus sent back to the box arrives
    }
    // A function key pressed where the focus is, or in a given field.
    void tecla(Qt::Key k, QWidget* onde = nullptr) {
        QWidget* foco = onde ? onde : QApplication::focusWidget();
        QTest::keyClick(foco ? foco : tela.get(), k);
    }
    bool salvarHabilitado() const { return botaoDe(tela.get(), "btnSalvar")->isEnabled(); }
    std::unique_ptr<TfrmCadCorrentista> tela;
};

} // namespace

TEST_F(CadCorrentistaTelaTest, AbreComListaVaziaESoNovoESair) {
    EXPECT_EQ(tela->windowTitle(), "Cadastro de Correntista");
    EXPECT_EQ(tela->PageControl1->currentWidget(), tela->tsListagem);
    EXPECT_FALSE(tela->PageControl1->isTabEnabled(1));
    EXPECT_EQ(tela->findChild<QLabel*>("lblBusca")->text(), "DIGITE DO NOME DO CORRENTISTA");
    EXPECT_EQ(tela->qryCorrentista->linhas(), 0);
    EXPECT_EQ(estados().left(4) + estados().right(1), "10001");
    QStringList titulos;
    for (int c = 0; c < tela->qryCorrentista->columnCount(); ++c)
        titulos << tela->qryCorrentista->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, QStringList({"CÓDIGO", "CORRENTISTA", "CPF", "RG", "CNPJ"}));
    // The list: by the beginning of the name, typed in upper case.
    struct Caso {
        QString texto;
        int linhas;
    };
    for (const Caso& c : {Caso{"jo", 2}, Caso{"SILVA", 0}, Caso{"", 3}}) {
        digitar(tela->edtBusca, c.texto);
        EXPECT_EQ(tela->qryCorrentista->linhas(), c.linhas) << c.texto.toStdString();
    }
}

TEST_F(CadCorrentistaTelaTest, NovoComCpfDuplicadoDesabilitaSalvarAteMudar) {
    tecla(Qt::Key_F1);
    EXPECT_EQ(tela->PageControl1->currentWidget(), tela->tsDetalhes);
    EXPECT_EQ(estados().left(4) + estados().right(1), "00110");
    preencher("cpf", "52998224725");
    EXPECT_EQ(msg->mensagens(), QStringList{"Este CPF já está presente em um dos correntistas cadastrasdos."});
    EXPECT_EQ(msg->ultimo().titulo, "Atenção");
    EXPECT_FALSE(salvarHabilitado());
    tecla(Qt::Key_F5);
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadcorrentista").toInt(), 3);
    msg->dialogos.clear();
    preencher("cpf", "22233366638");
    EXPECT_TRUE(msg->dialogos.isEmpty());
    EXPECT_TRUE(salvarHabilitado());
    preencher("correntista", "ana paula");
    preencher("cidade", "campinas");
    preencher("tel1", "(19)3232-0000");
    clicar(botaoDe(tela.get(), "btnSalvar"));
    EXPECT_TRUE(msg->mensagens().isEmpty()) << msg->mensagens().join('|').toStdString();
    Consulta q(QStringLiteral("SELECT correntista, cpf, cidade, tel1, dtcadastro, codusuario, usuario FROM cadcorrentista "
                              "WHERE codcor = 4"));
    q.exigir();
    ASSERT_TRUE(q.proximo());
    EXPECT_EQ(q.valor(0).toString(), "ANA PAULA");
    EXPECT_EQ(q.valor(1).toString(), "222.333.666-38");
    EXPECT_EQ(q.valor(2).toString(), "CAMPINAS");
    EXPECT_EQ(q.valor(3).toString(), "(19)3232-0000");
    EXPECT_EQ(q.valor(4).toDate(), QDate::currentDate());
    EXPECT_EQ(q.valor(5).toInt(), 8);
    EXPECT_EQ(q.valor(6).toString(), "CAIXA");
    EXPECT_EQ(tela->PageControl1->currentWidget(), tela->tsListagem);
    EXPECT_EQ(estados().left(4) + estados().right(1), "10001");
    EXPECT_EQ(tela->qryCorrentista->linhas(), 4) << "the list read again";
}

TEST_F(CadCorrentistaTelaTest, CpfIncorretoPerguntaSimVoltaNaoLimpa) {
    tecla(Qt::Key_F1);
    msg->respostas.push_back(Resposta::Sim);
    preencher("cpf", "529.982.247-26");
    EXPECT_EQ(msg->perguntas(), QStringList{"Este CPF está incorreto deseja conserta-lo agora?"});
    EXPECT_EQ(campo("cpf")->text(), "529.982.247-26");
    EXPECT_TRUE(campo("cpf")->hasFocus());
    msg->dialogos.clear();
    msg->respostas.push_back(Resposta::Nao);
    QTest::keyClick(campo("cpf"), Qt::Key_Tab);
    EXPECT_EQ(msg->perguntas(), QStringList{"Este CPF está incorreto deseja conserta-lo agora?"});
    EXPECT_EQ(campo("cpf")->text(), "");
    EXPECT_TRUE(campo("correntista")->hasFocus());
    // An empty box asks too; No goes on.
    msg->dialogos.clear();
    msg->respostas.push_back(Resposta::Nao);
    campo("cpf")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(campo("cpf"), Qt::Key_Tab);
    EXPECT_EQ(msg->perguntas(), QStringList{"Este CPF está incorreto deseja conserta-lo agora?"});
    // Saving without any document is refused.
    preencher("correntista", "SEM DOCUMENTO");
    msg->dialogos.clear();
    clicar(botaoDe(tela.get(), "btnSalvar"));
    EXPECT_EQ(msg->mensagens(), QStringList{"Informe o CPF ou o CNPJ do correntista."});
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadcorrentista").toInt(), 3);
}

TEST_F(CadCorrentistaTelaTest, CpfDuplicadoNaoPassaPeloCnpjUnico) {
    tecla(Qt::Key_F1);
    preencher("cpf", "529.982.247-25");
    EXPECT_FALSE(salvarHabilitado());
    // A unique CNPJ gives "Salvar" back; the save still refuses the CPF.
    preencher("cnpj", "11.222.333/0001-81");
    EXPECT_TRUE(salvarHabilitado());
    preencher("correntista", "DUPLICADO");
    msg->dialogos.clear();
    clicar(botaoDe(tela.get(), "btnSalvar"));
    EXPECT_EQ(msg->mensagens(), QStringList{"Este CPF já está presente em um dos correntistas cadastrasdos."});
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadcorrentista").toInt(), 3);
    EXPECT_EQ(estados().left(4), "0011") << "stays in editing";
    // The CNPJ stored bare by another screen is found by its digits.
    msg->dialogos.clear();
    preencher("cnpj", "11.444.777/0001-61");
    EXPECT_EQ(msg->mensagens(), QStringList{"Este CNPJ já está presente em um dos correntistas cadastrasdos."});
    tecla(Qt::Key_F8); // F8 cancels
    EXPECT_EQ(tela->PageControl1->currentWidget(), tela->tsListagem);
    EXPECT_EQ(estados().left(4) + estados().right(1), "10001");
}

TEST_F(CadCorrentistaTelaTest, EditarMantendoOProprioCpf) {
    digitar(tela->edtBusca, "JOSE");
    ASSERT_EQ(tela->qryCorrentista->linhas(), 1);
    duploCliqueLinha(tela->DBGrid1, 0);
    EXPECT_EQ(tela->PageControl1->currentWidget(), tela->tsDetalhes);
    EXPECT_EQ(campo("correntista")->text(), "JOSE CARLOS");
    EXPECT_EQ(estados().left(4) + estados().right(1), "11001");
    tecla(Qt::Key_F2);
    EXPECT_EQ(estados().left(4) + estados().right(1), "00110");
    preencher("cpf", "529.982.247-25");
    EXPECT_TRUE(msg->dialogos.isEmpty());
    EXPECT_TRUE(salvarHabilitado());
    preencher("bairro", "centro");
    tecla(Qt::Key_F5);
    EXPECT_TRUE(msg->mensagens().isEmpty()) << msg->mensagens().join('|').toStdString();
    EXPECT_EQ(valorUnico("SELECT bairro FROM cadcorrentista WHERE codcor = 1").toString(), "CENTRO");
}
