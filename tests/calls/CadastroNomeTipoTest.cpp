#include "calls/TfrmCadFabricante.h"
#include "calls/TfrmCadModelo.h"
#include "screens/base/Grade.h"
#include "tests/support/TabelasCadastro.h"
#include "tests/support/BancoDeTeste.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace telvara;
using namespace telvara::chamados;
using namespace telvara::teste;

namespace {

struct Gemea {
    const char* nome;
    std::function<CadastroNomeTipo*()> criar;
    QString tabela, chave, coluna, caption, tituloLista, tituloNome;
};

const std::vector<Gemea>& gemeas()
{
    static const std::vector<Gemea> g = {
        {"fabricantes", [] { return new TfrmCadFabricante; }, "cadfabricante", "CodFabricante", "fabricante",
         "FABRICANTE", "RELAÇÃO DE FABRICANTES", "FABRICANTE"},
        {"modelos", [] { return new TfrmCadModelo; }, "cadmodelo", "CodModelo", "modelo", "MODELOS",
         "RELAÇÃO DE MODELOS", "MODELO"},
    };
    return g;
}

class CadastroNomeTipoTest : public TesteComBanco {
protected:
    static QPushButton* botao(QWidget* t, const char* nome) { return botaoDe(t, nome); }
    static void escolherTipo(QComboBox* cb, const QString& tipo)
    {
        const int i = cb->findText(tipo);
        cb->setCurrentIndex(i);
        emit cb->activated(i);
    }
    static QString estados(QWidget* t) { return estadosBotoes(t); }
};

} // namespace

TEST_F(CadastroNomeTipoTest, NovoESalvarNasDuasTelas) {
    for (const Gemea& g : gemeas()) {
        SCOPED_TRACE(g.nome);
        executarSql(QStringLiteral("INSERT INTO %1 (%2, tipo) VALUES ('ZZ ULTIMO', 'FILTRO')").arg(g.tabela, g.coluna));
        std::unique_ptr<CadastroNomeTipo> t(g.criar());
        EXPECT_EQ(t->windowTitle(), g.caption);
        EXPECT_EQ(t->lblTituloLista->text(), g.tituloLista);
        EXPECT_EQ(t->modelo->headerData(1, Qt::Horizontal).toString(), g.tituloNome);
        EXPECT_EQ(estados(t.get()), "100001");
        EXPECT_FALSE(t->edtDescricao->isEnabled()) << "browsing: the fields are read-only";
        EXPECT_FALSE(t->cbTipo->isEnabled());
        // the first row is shown
        EXPECT_EQ(t->edtDescricao->text(), "ZZ ULTIMO");

        botao(t.get(), "btnNovo")->click();
        EXPECT_EQ(estados(t.get()), "001100");
        EXPECT_TRUE(t->edtDescricao->isEnabled());
        EXPECT_FALSE(t->DBGrid1->isEnabled());
        EXPECT_EQ(t->cbTipo->currentText(), "BOMBA");
        QTest::keyClicks(t->edtDescricao, "wayne ");
        EXPECT_EQ(t->edtDescricao->text(), "WAYNE ");
        botao(t.get(), "btnSalvar")->click();
        EXPECT_EQ(estados(t.get()), "100001");
        EXPECT_FALSE(t->edtDescricao->isEnabled());
        EXPECT_TRUE(t->DBGrid1->isEnabled());
        EXPECT_EQ(valorUnico(QStringLiteral("SELECT tipo FROM %1 WHERE %2 = 'WAYNE '").arg(g.tabela, g.coluna))
                      .toString(),
                  "BOMBA");
        // the list is read again, ordered by name, and stands on the new row
        EXPECT_EQ(t->modelo->linhas(), 2);
        EXPECT_EQ(t->modelo->valor(0, g.coluna).toString(), "WAYNE ");
        EXPECT_EQ(t->DBGrid1->linhaAtual(), 0);

        // another type chosen before Salvar
        botao(t.get(), "btnNovo")->click();
        QTest::keyClicks(t->edtDescricao, "jaquetado");
        escolherTipo(t->cbTipo, "TANQUE");
        botao(t.get(), "btnSalvar")->click();
        EXPECT_EQ(valorUnico(QStringLiteral("SELECT tipo FROM %1 WHERE %2 = 'JAQUETADO'").arg(g.tabela, g.coluna))
                      .toString(),
                  "TANQUE");
        EXPECT_TRUE(msg->dialogos.isEmpty());
    }
}

TEST_F(CadastroNomeTipoTest, ExcluirSoDepoisDeEditarESemPergunta) {
    for (const Gemea& g : gemeas()) {
        SCOPED_TRACE(g.nome);
        executarSql(QStringLiteral("INSERT INTO %1 (%2, tipo) VALUES ('A', 'BOMBA'), ('B', 'BOMBA')")
                        .arg(g.tabela, g.coluna));
        std::unique_ptr<CadastroNomeTipo> t(g.criar());
        EXPECT_FALSE(botao(t.get(), "btnAlterar")->isEnabled());
        t->DBGrid1->selecionarLinha(1);
        EXPECT_EQ(t->edtDescricao->text(), "B");
        emit t->DBGrid1->doubleClicked(t->modelo->index(1, 0));
        EXPECT_EQ(estados(t.get()), "110001");
        botao(t.get(), "btnAlterar")->click();
        EXPECT_EQ(estados(t.get()), "001110");
        botao(t.get(), "btnExcluir")->click();
        EXPECT_TRUE(msg->dialogos.isEmpty());
        EXPECT_EQ(valorUnico(QStringLiteral("SELECT COUNT(*) FROM %1").arg(g.tabela)).toInt(), 1);
        EXPECT_EQ(valorUnico(QStringLiteral("SELECT %1 FROM %2").arg(g.coluna, g.tabela)).toString(), "A");
        EXPECT_EQ(estados(t.get()), "100001");
        EXPECT_EQ(t->modelo->linhas(), 1);
    }
}

TEST_F(CadastroNomeTipoTest, EnterNaListaSoNosModelos) {
    for (const Gemea& g : gemeas()) {
        executarSql(QStringLiteral("INSERT INTO %1 (%2, tipo) VALUES ('A', 'BOMBA')").arg(g.tabela, g.coluna));
        std::unique_ptr<CadastroNomeTipo> t(g.criar());
        t->DBGrid1->setFocus();
        QTest::keyClick(t->DBGrid1, Qt::Key_Return);
        EXPECT_EQ(botao(t.get(), "btnAlterar")->isEnabled(), g.tabela == "cadmodelo") << g.nome;
    }
}

TEST_F(CadastroNomeTipoTest, CancelarDescartaEDigitarNavegandoNaoMuda) {
    const Gemea& g = gemeas()[0];
    executarSql("INSERT INTO cadfabricante (fabricante, tipo) VALUES ('GILBARCO', 'BOMBA')");
    std::unique_ptr<CadastroNomeTipo> t(g.criar());
    emit t->DBGrid1->doubleClicked(t->modelo->index(0, 0));
    botao(t.get(), "btnAlterar")->click();
    t->edtDescricao->selectAll();
    QTest::keyClicks(t->edtDescricao, "outro");
    botao(t.get(), "btnCancelar")->click();
    EXPECT_EQ(t->edtDescricao->text(), "GILBARCO");
    EXPECT_EQ(valorUnico("SELECT fabricante FROM cadfabricante").toString(), "GILBARCO");
    EXPECT_EQ(estados(t.get()), "100001");
}

TEST_F(CadastroNomeTipoTest, NomeDeCinquentaCaracteresGuardadoInteiro) {
    const QString nome = QString(50, 'X');
    for (const Gemea& g : gemeas()) {
        std::unique_ptr<CadastroNomeTipo> t(g.criar());
        botao(t.get(), "btnNovo")->click();
        QTest::keyClicks(t->edtDescricao, nome + "YZ"); // the field takes 50
        botao(t.get(), "btnSalvar")->click();
        EXPECT_EQ(valorUnico(QStringLiteral("SELECT %1 FROM %2").arg(g.coluna, g.tabela)).toString(), nome) << g.nome;
    }
}
