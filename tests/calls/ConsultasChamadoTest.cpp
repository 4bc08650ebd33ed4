// The call screen's look-ups and rules without a window.
#include "calls/ChamadoRepositorio.h"
#include "calls/ConsultasChamado.h"
#include "calls/TextoChamado.h"
#include "core/BancoDados.h"
#include "core/TextoGravavel.h"
#include "tests/calls/TabelasChamados.h"
#include "tests/support/BancoDeTeste.h"

#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::chamados;
using namespace telvara::teste;

namespace {
// Adds nothing to the base; it gives these tests a suite name of their own along with the test
// database.
class ConsultasChamadoTest : public TesteComBanco {};
} // namespace

TEST_F(ConsultasChamadoTest, ClienteComEnderecoCidadeETelefones) {
    inserirCliente(30, "POSTO ESTRELA", "P");
    // The third phone is left empty and a complement is added, to show how the joined texts treat
    // a missing and an optional part.
    executarSql("UPDATE cadcliente SET tel1 = '1111', tel2 = '2222', tel3 = '', COMPLEMENTO = 'LOJA 2' "
                "WHERE codcli = 30");
    const ClienteChamado c = ConsultasChamado::cliente(30);
    ASSERT_TRUE(c.achado);
    EXPECT_EQ(c.cliente, "POSTO ESTRELA");
    EXPECT_EQ(c.fantasia, "POSTO ESTRELA FANTASIA");
    EXPECT_EQ(c.endereco, "RUA A, 10 - LOJA 2");
    EXPECT_EQ(c.cidade, "CENTRO - SANTOS - SP");
    // The phones are joined by two blanks and an empty one is not skipped, hence the blanks at the
    // end.
    EXPECT_EQ(c.telefones, "1111  2222  ");
    EXPECT_EQ(c.tipocontrado, "P");
    // An unknown customer is reported through `achado`, not by an exception.
    EXPECT_FALSE(ConsultasChamado::cliente(31).achado);
}

TEST_F(ConsultasChamadoTest, ResponsavelSoQuandoAtivoEListasComOItemZeroPrimeiro) {
    executarSql("INSERT INTO cadusuario (codusur, login, status) VALUES (4, 'ANA', 'S'), (5, 'BETO', 'N')");
    EXPECT_EQ(ConsultasChamado::loginResponsavel(4), "ANA");
    // An inactive user and an unknown one both give an empty login, so the caller cannot tell them
    // apart.
    EXPECT_EQ(ConsultasChamado::loginResponsavel(5), "");
    EXPECT_EQ(ConsultasChamado::loginResponsavel(6), "");

    inserirFuncionario(8, "ZECA");
    inserirFuncionario(7, "ANTONIO");
    const QList<ItemCodigo> t = ConsultasChamado::tecnicos();
    // Two technicians plus the fixed item with code 0. The rest is sorted by name: ANTONIO, code
    // 7, comes before ZECA although he was inserted later.
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0].texto, " << NENHUM >> ");
    EXPECT_EQ(t[0].codigo, 0);
    EXPECT_EQ(t[1].texto, "ANTONIO");
    EXPECT_EQ(t[2].codigo, 8);

    inserirCliente(30, "POSTO B");
    inserirCliente(31, "POSTO A");
    inserirCliente(32, "POSTO C");
    // Customer 32 is the one not marked as contracting, so the list below holds the fixed item and
    // two customers, 31 (POSTO A) before 30 (POSTO B).
    executarSql("UPDATE cadcliente SET Contratante = IF(codcli = 32, 'N', 'S')");
    const QList<ItemCodigo> c = ConsultasChamado::contratantes();
    ASSERT_EQ(c.size(), 3);
    EXPECT_EQ(c[0].texto, "<<< O PRÓPRIO >>>");
    EXPECT_EQ(c[1].codigo, 31);
    EXPECT_EQ(c[2].codigo, 30);
}

TEST_F(ConsultasChamadoTest, StatusDoTecnicoSoEmChamadoNaoFinalizado) {
    struct Caso { const char* guardado; const char* novo; bool gravou; const char* fica; };
    // Writing the status a call already has still counts as written. The server may report no
    // changed row for such an update, so the result must not rest on that count alone.
    const Caso casos[] = {
        {"PENDENTE", "EM ATENDIMENTO", true, "EM ATENDIMENTO"},
        {"EM ATENDIMENTO", "PENDENTE", true, "PENDENTE"},
        {"EM ATENDIMENTO", "EM ATENDIMENTO", true, "EM ATENDIMENTO"},
        {"FINALIZADO", "EM ATENDIMENTO", false, "FINALIZADO"},
        {"FINALIZADO", "PENDENTE", false, "FINALIZADO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.guardado) + " -> " + c.novo);
        // Each case inserts call 5 again, so the row of the case before has to go.
        executarSql("DELETE FROM cadchamado");
        executarSql("INSERT INTO cadchamado (codchamado, status) VALUES (5, ?)", {QString(c.guardado)});
        EXPECT_EQ(ChamadoRepositorio::gravarStatus(5, c.novo), c.gravou);
        EXPECT_EQ(valorUnico("SELECT status FROM cadchamado WHERE codchamado = 5").toString(), c.fica);
    }
}

TEST_F(ConsultasChamadoTest, QuantidadeAssuntoETextosDasGravacoes) {
    // Brazilian notation: the comma marks the decimals and the point groups thousands, so "1.000"
    // is one thousand. Text that is no number, or empty, gives no value rather than zero.
    EXPECT_EQ(lerQuantidade("2,5"), 2.5);
    EXPECT_EQ(lerQuantidade("1.000"), 1000.0);
    EXPECT_FALSE(lerQuantidade("abc"));
    EXPECT_FALSE(lerQuantidade(""));
    // Line breaks and runs of blanks become one blank, the ends are trimmed and the letters
    // raised. The result is cut at 100 characters.
    EXPECT_EQ(assuntoDeUmaLinha("bomba  parada\nsegunda\r\n feira "), "BOMBA PARADA SEGUNDA FEIRA");
    EXPECT_EQ(assuntoDeUmaLinha(QString(150, 'a')).size(), 100);

    executarSql("INSERT INTO cadchamado (codchamado, status) VALUES (9, 'PENDENTE')");
    const QDateTime agora(QDate(2026, 5, 3), QTime(10, 0));
    // Notes and the service text: typographic characters made plain, others refused with nothing written.
    const qint64 nota = ChamadoRepositorio::inserirNota(9, agora, QString::fromUtf8("a \u2192 b"), 1, "ANA");
    // The arrow has a plain equivalent and is stored as "->". The face tried next has none, so the
    // note is refused and the count stays at one.
    EXPECT_EQ(valorUnico("SELECT Dizeres FROM ChamadosItens WHERE CodItem = ?", {nota}).toString(), "a -> b");
    EXPECT_THROW(ChamadoRepositorio::inserirNota(9, agora, QString::fromUtf8("\u263A"), 1, "ANA"), ErroTexto);
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM ChamadosItens").toInt(), 1);
    // A note without a call is not an error: it returns 0 and inserts nothing.
    EXPECT_EQ(ChamadoRepositorio::inserirNota(0, agora, "SEM CHAMADO", 1, "ANA"), 0);
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM ChamadosItens").toInt(), 1);
    // The service text's column takes the server's default set: what it holds follows that set.
    const QString conjunto = conjuntoDaColuna("cadchamadoequipamento", "defeito");
    const QString aspas = QString::fromUtf8("\u201cok\u201d");
    const qint64 eq = ChamadoRepositorio::inserirEquipamento(9, 1, agora, 1, "ANA", aspas);
    // The expected text is worked out with the same conversion the column's set calls for, so the
    // test holds on servers with different default sets.
    EXPECT_EQ(valorUnico("SELECT defeito FROM cadchamadoequipamento WHERE codID = ?", {eq}).toString(),
              textoParaConjunto(aspas, conjunto).texto);
    const QString rosto = QString::fromUtf8("\U0001F600");
    // Whether the face can be stored depends on the server. Both outcomes are accepted, as long as
    // the write agrees with what the conversion says.
    if (textoParaConjunto(rosto, conjunto).recusado.isEmpty())
        EXPECT_NO_THROW(ChamadoRepositorio::alterarEquipamento(eq, rosto));
    else
        EXPECT_THROW(ChamadoRepositorio::alterarEquipamento(eq, rosto), ErroTexto);

    // A part's serial: accents replaced, then the column's set decides.
    inserirProduto(55, "PLACA CPU");
    const QString serial = QString::fromUtf8("sn\u2013\U0001F600");
    const QString conjuntoSerial = conjuntoDaColuna("cadchamadoitens", "serial");
    if (textoParaConjunto(serial, conjuntoSerial).recusado.isEmpty()) {
        EXPECT_TRUE(ChamadoRepositorio::inserirPeca(TipoPeca::Utilizada, 9, eq, 55, 1, serial, 1, "ANA"));
    } else {
        EXPECT_THROW(ChamadoRepositorio::inserirPeca(TipoPeca::Utilizada, 9, eq, 55, 1, serial, 1, "ANA"), ErroTexto);
        // A refused serial must leave no part behind, not even one without its serial.
        EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadchamadoitens").toInt(), 0);
    }

    // The closing: nothing written when a text is refused.
    DadosEncerramento d;
    d.assunto = "parada\nsegunda";
    // The star has no plain equivalent. Only the solution is at fault, yet the subject and the
    // status must stay unwritten too, so the call is still PENDENTE.
    d.solucao = QString::fromUtf8("trocado \u2605");
    EXPECT_THROW(ChamadoRepositorio::encerrar(9, d, agora, "ANA", 1), ErroTexto);
    EXPECT_EQ(valorUnico("SELECT status FROM cadchamado WHERE codchamado = 9").toString(), "PENDENTE");
    d.solucao = QString::fromUtf8("trocado \u2192 ok");
    EXPECT_EQ(ChamadoRepositorio::encerrar(9, d, agora, "ANA", 1), ChamadoRepositorio::Encerramento::Encerrado);
    const QVariantMap c = ChamadoRepositorio::lerChamado(9);
    // The subject becomes one line in capitals, while the solution keeps its letters and only has
    // the arrow replaced.
    EXPECT_EQ(c["assunto"].toString(), "PARADA SEGUNDA");
    EXPECT_EQ(c["solucao"].toString(), "trocado -> ok");
}
