// The shared record class: states, changed columns, the writes it makes.
#include "screens/base/Registro.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/ProxyCorte.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>

using namespace telvara;
using namespace telvara::teste;

namespace {

// Checks the shared record class against a real table: most tests open or insert through reg,
// change columns with definir, call salvar, and then read the table directly to see what was
// written. The usual path goes from Fechado to Navegando, then to Editando or Inserindo, and back
// to Navegando on a save or a cancel; a failed save stays where it was. RegistroCorteTeste reuses
// the same two rows but moves the connection onto a proxy that cuts the link at a chosen command,
// so salvar must find out by itself what became of the write.
class RegistroTeste : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // The default 'S' on ativo lets the insert test tell a column left out of the INSERT from
        // one written as NULL.
        executarSql(QStringLiteral(
            "CREATE TABLE ficha (id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, nome VARCHAR(40), "
            "cidade VARCHAR(40), ativo CHAR(1) DEFAULT 'S', valor DECIMAL(15,4) DEFAULT 0)"));
        // The rows differ in every column, so a write that lands on the wrong row shows. The
        // explicit ids 1 and 2 also move the AUTO_INCREMENT counter on to 3.
        executarSql(QStringLiteral("INSERT INTO ficha (id, nome, cidade, ativo, valor) VALUES "
                                   "(1, 'ANA', 'SANTOS', 'S', 10), (2, 'BIA', 'OSASCO', 'N', 20)"));
        reg.definirTabela(QStringLiteral("ficha"), QStringLiteral("id"));
    }
    // Reads the stored value past reg, so a test can compare the table with what the record holds.
    // The column goes into the text because a placeholder cannot stand for a name; the id is
    // bound.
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
    // Opening, editing and cancelling make three changes. The refused calls to definir and editar
    // in between must emit nothing, or this count and the index below would shift.
    ASSERT_EQ(estados.size(), 3);
    EXPECT_EQ(estados[1][0].value<Registro::Estado>(), Registro::Estado::Editando);

    // Id 99 matches no row, so the record is open but empty, a case editar has to refuse apart
    // from the closed state.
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
    // The UPDATE may name nome only. If it also wrote the cidade read at opening, SANTOS would
    // overwrite the GUARUJA just stored by the other statement.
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
    // Pasted into the SQL text, the quote would end the literal and the statement would set nome
    // to X and cidade to Y. Bound as a parameter, the whole string is stored in nome and cidade
    // stays SANTOS.
    const QString malicioso = QStringLiteral("X', cidade = 'Y");
    reg.definir(QStringLiteral("nome"), malicioso);
    ASSERT_TRUE(reg.salvar());
    EXPECT_EQ(banco(QStringLiteral("nome"), 1).toString(), malicioso);
    EXPECT_EQ(banco(QStringLiteral("cidade"), 1).toString(), QStringLiteral("SANTOS"));
}

TEST_F(RegistroTeste, InserirPegaAChaveNova) {
    // The values passed here fill the new record before any definir. No id is given, so the key
    // has to come from the server and be put back into the record.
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
    // Without strict mode the server would cut the 60 characters to 40 with only a warning, and
    // the save would succeed. The setting belongs to one session, so it has to run on the
    // connection that salvar uses.
    executarSql(QStringLiteral("SET SESSION sql_mode = 'STRICT_ALL_TABLES'"));
    EXPECT_FALSE(reg.salvar());
    ASSERT_TRUE(reg.falha().has_value());
    EXPECT_TRUE(reg.falha()->valorNaoCabe());
    // Only the start is compared, since the text after "Detalhe: " varies with the failure.
    EXPECT_TRUE(reg.erro().startsWith(QStringLiteral("Um dos valores não cabe no campo do banco de dados.\n\nDetalhe: ")))
        << reg.erro().toStdString();
    // The record stays in editing with the change still marked, so the user can correct the value
    // and save again without typing everything anew.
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
    // The last argument lets typing in this field start editing by itself; cidade is linked
    // without it, and the two are contrasted below. The letter case works both ways: the stored
    // BIA is shown as bia, and a typed BEATRIZ reaches the record as beatriz.
    reg.ligar(&nome, QStringLiteral("nome"), Registro::Caixa::Minusculas, true);
    reg.ligar(&cidade, QStringLiteral("cidade"), Registro::Caixa::Maiusculas);
    // The two lists pair by position: SIM is shown for a stored S and NÃO for a stored N.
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

TEST_F(RegistroTeste, ChaveDuplicadaGuardaONumeroDoServidor) {
    reg.abrirPorChave(1);
    // Id 2 already belongs to BIA, so the INSERT breaks the primary key.
    reg.inserir({{QStringLiteral("id"), 2}, {QStringLiteral("nome"), QStringLiteral("OUTRA")}});
    EXPECT_FALSE(reg.salvar());
    ASSERT_TRUE(reg.falha().has_value());
    EXPECT_TRUE(reg.falha()->chaveDuplicada());
    EXPECT_EQ(reg.falha()->codigo(), CodigoErro::ChaveDuplicada);
    EXPECT_TRUE(reg.erro().startsWith(QStringLiteral("Já existe um registro com esta chave."))) << reg.erro().toStdString();
    EXPECT_EQ(reg.estado(), Registro::Estado::Inserindo);
    EXPECT_EQ(banco(QStringLiteral("nome"), 2).toString(), QStringLiteral("BIA"));
    // A later success forgets the failure.
    reg.definir(QStringLiteral("id"), 5);
    // The second try needs no new inserir: the failed save kept the state at Inserindo and the
    // values in place, and only the id was changed to the free 5.
    ASSERT_TRUE(reg.salvar()) << reg.erro().toStdString();
    EXPECT_FALSE(reg.falha().has_value());
    EXPECT_TRUE(reg.erro().isEmpty());
}

namespace {

// What became of a save whose link was cut, by where the cut fell.
enum class Corte { GravadoSemResposta, NaoChegou, ChaveTomadaNoCaminho, EdicaoGravadaSemResposta };

// One case of the parameterized test: where the cut falls, whether salvar must still report
// success, and what the user is told if not. Successful cases leave mensagem empty, as it is not
// read for them.
struct CasoCorte {
    Corte corte;
    bool salvo;
    const char* mensagem; // start of erro() when not saved
};

// The names also become part of the test names, which GoogleTest requires to be unique and made of
// letters, digits and underscores.
const char* nomeDoCorte(Corte c) {
    switch (c) {
    case Corte::GravadoSemResposta: return "GravadoSemResposta";
    case Corte::NaoChegou: return "NaoChegou";
    case Corte::ChaveTomadaNoCaminho: return "ChaveTomadaNoCaminho";
    case Corte::EdicaoGravadaSemResposta: return "EdicaoGravadaSemResposta";
    }
    return "";
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CasoCorte. Without it a failure would print the parameter as raw bytes.
void PrintTo(const CasoCorte& c, std::ostream* os) { *os << nomeDoCorte(c.corte); }

class RegistroCorteTeste : public RegistroTeste, public ::testing::WithParamInterface<CasoCorte> {
protected:
    // The base comes first, so the table is made before the proxy exists. The connection data is
    // then copied with only the port changed, which sends everything reg does from here on through
    // the proxy.
    void SetUp() override {
        RegistroTeste::SetUp();
        proxy = std::make_unique<ProxyCorte>(portaServidorTeste());
        DadosConexao d = TesteComBanco::banco->dados();
        d.porta = proxy->porta();
        ASSERT_TRUE(BancoDados::conectar(d));
    }
    // Undone in reverse: the connection closes while the proxy it runs through still exists, and
    // the base cleans up last.
    void TearDown() override {
        BancoDados::desconectar();
        proxy.reset();
        RegistroTeste::TearDown();
    }
    std::unique_ptr<ProxyCorte> proxy;
};

} // namespace

TEST_P(RegistroCorteTeste, GravacaoSemRespostaEConferidaPelaChaveENuncaRepetida) {
    const CasoCorte& c = GetParam();
    const QString nomeBanco = TesteComBanco::banco->nome();
    // Runs when the link drops in the middle of salvar. In ChaveTomadaNoCaminho it stores another
    // row under key 9 before reconnecting, so the check by key finds a row that is not ours and
    // must not take it for a successful save. The administrative statement names the database in
    // full.
    BancoDados::definirTratadorQueda([&] {
        if (c.corte == Corte::ChaveTomadaNoCaminho)
            executarAdmin(QStringLiteral("INSERT INTO `%1`.ficha (id, nome) VALUES (9, 'DE OUTRA ESTACAO')").arg(nomeBanco));
        BancoDados::reconectar();
    });
    const bool edicao = c.corte == Corte::EdicaoGravadaSemResposta;
    reg.abrirPorChave(1);
    if (edicao) {
        reg.editar();
        reg.definir(QStringLiteral("cidade"), QStringLiteral("SANTOS DUMONT"));
        proxy->cortarNoComando("UPDATE `ficha`");
    } else {
        reg.inserir({{QStringLiteral("id"), 9}, {QStringLiteral("nome"), QStringLiteral("CAIO")},
                     {QStringLiteral("cidade"), QStringLiteral("SANTOS")}});
        // DepoisDeChegar lets the INSERT reach the server and loses only the answer; AntesDeChegar
        // stops it on the way. NaoChegou and ChaveTomadaNoCaminho cut at the same point and differ
        // only in what the handler does.
        proxy->cortarNoComando("INSERT INTO `ficha`", c.corte == Corte::GravadoSemResposta
                                                          ? ProxyCorte::Momento::DepoisDeChegar
                                                          : ProxyCorte::Momento::AntesDeChegar);
    }
    EXPECT_EQ(reg.salvar(), c.salvo) << reg.erro().toStdString();
    // Guards against an empty pass: if the command text no longer matched, nothing would be cut
    // and the successful cases would prove nothing.
    EXPECT_TRUE(proxy->cortou());
    if (c.salvo) {
        EXPECT_EQ(reg.estado(), Registro::Estado::Navegando);
        EXPECT_FALSE(reg.falha().has_value());
    } else {
        EXPECT_EQ(reg.estado(), Registro::Estado::Inserindo);
        EXPECT_TRUE(reg.erro().startsWith(QString::fromUtf8(c.mensagem))) << reg.erro().toStdString();
    }
    if (c.corte == Corte::ChaveTomadaNoCaminho) EXPECT_TRUE(reg.falha()->chaveDuplicada());
    if (c.corte == Corte::NaoChegou) EXPECT_TRUE(reg.falha()->quedaDeConexao());
    // One row under the key at most, and never ours written twice.
    if (edicao) {
        EXPECT_EQ(banco(QStringLiteral("cidade"), 1).toString(), QStringLiteral("SANTOS DUMONT"));
    } else {
        EXPECT_EQ(valorUnico(QStringLiteral("SELECT COUNT(*) FROM ficha WHERE id = 9")).toInt(),
                  c.corte == Corte::NaoChegou ? 0 : 1);
        // SetUp leaves two rows. One more, ours or the other station's, makes 3; when the INSERT
        // never arrived the count stays at 2. A blind repeat of the write would show here or as a
        // wrong key error.
        EXPECT_EQ(valorUnico(QStringLiteral("SELECT COUNT(*) FROM ficha")).toInt(), c.corte == Corte::NaoChegou ? 2 : 3);
    }
}

// The last argument names each run after its cut, so a failing case can be recognised and filtered
// by name instead of by index.
INSTANTIATE_TEST_SUITE_P(
    Cortes, RegistroCorteTeste,
    ::testing::Values(CasoCorte{Corte::GravadoSemResposta, true, ""},
                      CasoCorte{Corte::NaoChegou, false, "A conexão com o servidor caiu e o registro não foi gravado."},
                      CasoCorte{Corte::ChaveTomadaNoCaminho, false, "Já existe um registro com esta chave."},
                      CasoCorte{Corte::EdicaoGravadaSemResposta, true, ""}),
    [](const auto& info) { return std::string(nomeDoCorte(info.param.corte)); });
