// The shared record class: states, changed columns, the writes it makes.
#include "screens/base/Registro.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>

using namespace telvara;
using namespace telvara::teste;

namespace {

class RegistroTeste : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        executarSql(QStringLiteral(
            "CREATE TABLE ficha (id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, nome VARCHAR(40), "
            "cidade VARCHAR(40), ativo CHAR(1) DEFAULT 'S', valor DECIMAL(15,4) DEFAULT 0)"));
        executarSql(QStringLiteral("INSERT INTO ficha (id, nome, cidade, ativo, valor) VALUES "
                                   "(1, 'ANA', 'SANTOS', 'S', 10), (2, 'BIA', 'OSASCO', 'N', 20)"));
        reg.definirTabela(QStringLiteral("ficha"), QStringLiteral("id"));
    }
    QVariant banco(const QString& coluna, int id) {
        return valorUnico(QStringLiteral("SELECT %1 FROM ficha WHERE id = ?").arg(coluna), {id});
    }
    Registro reg;
};

} // namespace

TEST_F(RegistroTeste, EstadosESinais) {
    QSignalSpy estados(&reg, &Registro::estadoMudou);
    EXPECT_EQ(reg.estado(), Registro::Estado::Fechado);
    EXPECT_FALSE(reg.definir(QStringLiteral("nome"), QStringLiteral("X"))) << "closed: nothing to set";
    reg.abrirPorChave(1);
    EXPECT_EQ(reg.estado(), Registro::Estado::Navegando);
    EXPECT_FALSE(reg.definir(QStringLiteral("nome"), QStringLiteral("X"))) << "browsing: read only";
    EXPECT_EQ(reg.texto(QStringLiteral("nome")), QStringLiteral("ANA"));
    EXPECT_TRUE(reg.editar());
    EXPECT_EQ(reg.estado(), Registro::Estado::Editando);
    EXPECT_FALSE(reg.editar()) << "already editing";
    reg.cancelar();
    EXPECT_EQ(reg.estado(), Registro::Estado::Navegando);
    ASSERT_EQ(estados.size(), 3);
    EXPECT_EQ(estados[1][0].value<Registro::Estado>(), Registro::Estado::Editando);

    reg.abrir(QStringLiteral("SELECT * FROM ficha WHERE id = :id"), {{QStringLiteral("id"), 99}});
    EXPECT_TRUE(reg.vazio());
    EXPECT_FALSE(reg.editar()) << "no row: nothing to edit";
}

TEST_F(RegistroTeste, SalvarEscreveSoAsColunasAlteradas) {
    reg.abrirPorChave(1);
    reg.editar();
    reg.definir(QStringLiteral("nome"), QStringLiteral("ANA MARIA"));
    reg.definir(QStringLiteral("cidade"), QStringLiteral("SANTOS")); // same as read: no change
    EXPECT_EQ(reg.alteradas(), QStringList{QStringLiteral("nome")});
    // Someone else changes another column meanwhile: it must survive our save.
    executarSql(QStringLiteral("UPDATE ficha SET cidade = 'GUARUJA' WHERE id = 1"));
    ASSERT_TRUE(reg.salvar()) << reg.erro().toStdString();
    EXPECT_EQ(reg.estado(), Registro::Estado::Navegando);
    EXPECT_EQ(banco(QStringLiteral("nome"), 1).toString(), QStringLiteral("ANA MARIA"));
    EXPECT_EQ(banco(QStringLiteral("cidade"), 1).toString(), QStringLiteral("GUARUJA"));
    EXPECT_EQ(reg.texto(QStringLiteral("cidade")), QStringLiteral("GUARUJA")) << "read back after saving";
    EXPECT_EQ(banco(QStringLiteral("nome"), 2).toString(), QStringLiteral("BIA")) << "other rows untouched";
    EXPECT_TRUE(reg.alteradas().isEmpty());
}

TEST_F(RegistroTeste, CancelarVoltaAosValoresLidos) {
    reg.abrirPorChave(2);
    reg.editar();
    reg.definir(QStringLiteral("nome"), QStringLiteral("OUTRA"));
    reg.cancelar();
    EXPECT_EQ(reg.texto(QStringLiteral("nome")), QStringLiteral("BIA"));
    EXPECT_EQ(banco(QStringLiteral("nome"), 2).toString(), QStringLiteral("BIA"));
}

TEST_F(RegistroTeste, ValoresEntramComoParametros) {
    reg.abrirPorChave(1);
    reg.editar();
    const QString malicioso = QStringLiteral("X', cidade = 'Y");
    reg.definir(QStringLiteral("nome"), malicioso);
    ASSERT_TRUE(reg.salvar());
    EXPECT_EQ(banco(QStringLiteral("nome"), 1).toString(), malicioso);
    EXPECT_EQ(banco(QStringLiteral("cidade"), 1).toString(), QStringLiteral("SANTOS"));
}

TEST_F(RegistroTeste, InserirPegaAChaveNova) {
    reg.inserir({{QStringLiteral("nome"), QStringLiteral("CAIO")}});
    EXPECT_EQ(reg.estado(), Registro::Estado::Inserindo);
    reg.definir(QStringLiteral("valor"), QStringLiteral("12.3400"));
    ASSERT_TRUE(reg.salvar()) << reg.erro().toStdString();
    const int id = reg.valor(QStringLiteral("id")).toInt();
    EXPECT_EQ(id, 3);
    EXPECT_EQ(banco(QStringLiteral("nome"), id).toString(), QStringLiteral("CAIO"));
    EXPECT_EQ(banco(QStringLiteral("ativo"), id).toString(), QStringLiteral("S")) << "unset columns keep their default";
    EXPECT_EQ(reg.texto(QStringLiteral("ativo")), QStringLiteral("S")) << "the new row is read back";
}

TEST_F(RegistroTeste, FalhaNaGravacaoFicaEmEdicao) {
    reg.abrirPorChave(1);
    reg.editar();
    reg.definir(QStringLiteral("nome"), QString(60, 'X')); // longer than VARCHAR(40) in strict mode
    executarSql(QStringLiteral("SET SESSION sql_mode = 'STRICT_ALL_TABLES'"));
    EXPECT_FALSE(reg.salvar());
    EXPECT_FALSE(reg.erro().isEmpty());
    EXPECT_EQ(reg.estado(), Registro::Estado::Editando);
    EXPECT_TRUE(reg.alterado(QStringLiteral("nome")));
    EXPECT_EQ(banco(QStringLiteral("nome"), 1).toString(), QStringLiteral("ANA"));
}

TEST_F(RegistroTeste, SemColunaChaveRecusaGravar) {
    reg.abrir(QStringLiteral("SELECT nome FROM ficha WHERE id = 1"));
    reg.editar();
    reg.definir(QStringLiteral("nome"), QStringLiteral("Z"));
    EXPECT_FALSE(reg.salvar()) << "without the key the UPDATE would touch nothing and say it worked";
    EXPECT_EQ(banco(QStringLiteral("nome"), 1).toString(), QStringLiteral("ANA"));
}

TEST_F(RegistroTeste, CamposLigados) {
    QLineEdit nome, cidade;
    QComboBox ativo;
    reg.ligar(&nome, QStringLiteral("nome"), Registro::Caixa::Minusculas, true);
    reg.ligar(&cidade, QStringLiteral("cidade"), Registro::Caixa::Maiusculas);
    reg.ligar(&ativo, QStringLiteral("ativo"), {QStringLiteral("SIM"), QStringLiteral("NÃO")},
              {QStringLiteral("S"), QStringLiteral("N")});
    reg.abrirPorChave(2);
    EXPECT_EQ(nome.text(), QStringLiteral("bia"));
    EXPECT_EQ(cidade.text(), QStringLiteral("OSASCO"));
    EXPECT_EQ(ativo.currentText(), QStringLiteral("NÃO"));

    // Typing while browsing in a field that does not start editing changes nothing.
    digitar(&cidade, QStringLiteral("X"));
    EXPECT_EQ(cidade.text(), QStringLiteral("OSASCO"));
    EXPECT_EQ(reg.estado(), Registro::Estado::Navegando);

    // Typing in a field that starts editing.
    digitar(&nome, QStringLiteral("BEATRIZ"));
    EXPECT_EQ(reg.estado(), Registro::Estado::Editando);
    EXPECT_EQ(reg.texto(QStringLiteral("nome")), QStringLiteral("beatriz"));
    EXPECT_EQ(nome.text(), QStringLiteral("beatriz"));

    ativo.show();
    escolher(&ativo, QStringLiteral("SIM"));
    EXPECT_EQ(reg.texto(QStringLiteral("ativo")), QStringLiteral("S"));
    ASSERT_TRUE(reg.salvar());
    EXPECT_EQ(banco(QStringLiteral("ativo"), 2).toString(), QStringLiteral("S"));
    EXPECT_EQ(banco(QStringLiteral("nome"), 2).toString(), QStringLiteral("beatriz"));
}
