/*
 * Checks the service call repository against a test database, and the small rule functions on
 * their own without one. The database tests follow a call through its life: it is numbered, gets a
 * customer, equipment, parts, notes and seals, and is then closed or thrown away. Rows are tied
 * together by the call number and by the equipment row id, so the delete tests also look for
 * leftovers in the related tables and for rows of others that must stay. Results are read back by
 * SQL rather than taken from return values alone.
 */
#include "core/BancoDados.h"
#include "calls/ChamadoRepositorio.h"
#include "calls/SeloRepositorio.h"
#include "tests/calls/TabelasChamados.h"
#include "tests/support/BancoDeTeste.h"

#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::chamados;
using namespace telvara::teste;

namespace {

class ChamadoTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
    }
    // The condition is pasted into the SQL text and the values in v fill its question marks in
    // order. Passing "1" as the condition counts the whole table.
    static int contar(const QString& tabela, const QString& onde, const QVariantList& v = {}) {
        return valorUnico("SELECT COUNT(*) FROM " + tabela + " WHERE " + onde, v).toInt();
    }
    // A fixed moment, so stored dates and times can be compared exactly. The seconds are not zero,
    // which would reveal a time cut to the minute.
    const QDateTime agora = QDateTime(QDate(2026, 5, 4), QTime(9, 30, 15));
};

} // namespace

TEST_F(ChamadoTest, NumeracaoComecaEmUmEGravaOsValoresDoNovo) {
    ChamadoRepositorio repo;
    const auto n = repo.novoChamado(agora, 14);
    ASSERT_TRUE(n.has_value());
    EXPECT_EQ(*n, 1);
    const QVariantMap c = ChamadoRepositorio::lerChamado(1);
    EXPECT_EQ(c["status"].toString(), "PENDENTE");
    EXPECT_EQ(c["tipo"].toString(), "1");
    EXPECT_EQ(c["prioridade"].toInt(), 0);
    EXPECT_EQ(c["CodContratante"].toInt(), 0);
    EXPECT_EQ(c["categoria"].toString(), "CHAMADO TÉCNICO");
    EXPECT_EQ(c["codresponsavel"].toInt(), 14);
    EXPECT_EQ(c["dtchamado"].toDate(), agora.date());
    EXPECT_EQ(c["hrchamado"].toTime(), agora.time());
    // Either NULL or 0 stands for a call with no technician yet.
    EXPECT_TRUE(c["codtecnico"].isNull() || c["codtecnico"].toInt() == 0);
    EXPECT_EQ(*repo.novoChamado(agora, 14), 2);
}

TEST_F(ChamadoTest, ColisaoTentaUmaVezMaisEDepoisDesiste) {
    executarSql("INSERT INTO cadchamado (codchamado, status) VALUES (7, 'PENDENTE')");
    ChamadoRepositorio repo;
    // Another workstation takes the number once: the second try gets the next one.
    int vezes = 0;
    // The hook gets the number chosen for the call just before our INSERT runs. Writing a row with
    // that number there makes our INSERT hit a duplicate key.
    repo.antesDeInserir = [&](qint64 numero) {
        if (vezes++ == 0) executarSql("INSERT INTO cadchamado (codchamado, status) VALUES (?, 'OUTRO')", {numero});
    };
    // Row 7 exists, so the first try is 8; the hook takes 8, and the second try gets 9.
    EXPECT_EQ(repo.novoChamado(agora, 1), std::optional<qint64>(9));
    EXPECT_EQ(vezes, 2);

    // Taken both times: no call of ours is left.
    repo.antesDeInserir = [](qint64 numero) {
        executarSql("INSERT INTO cadchamado (codchamado, status) VALUES (?, 'OUTRO')", {numero});
    };
    // The highest number is now 9, so the tries are 10 and 11, both taken by the hook. Giving up
    // is reported as an empty result and not as an exception.
    EXPECT_FALSE(repo.novoChamado(agora, 1).has_value());
    EXPECT_EQ(contar("cadchamado", "status = 'PENDENTE'"), 2); // 7 and 9
}

TEST(RegrasChamado, TipoEPrevisaoPorContrato) {
    // Chosen so that the forecast crosses a month and a year: "P" adds two days and gives 1
    // January 2027, the other types add one day and give 31 December.
    const QDate hoje(2026, 12, 30);
    struct Caso { QString tipocontrado; QString tipo; QDate previsao; };
    const Caso casos[] = {
        {"P", "PARTICULAR", QDate(2027, 1, 1)},
        {"C", "CONTRATO", QDate(2026, 12, 31)},
        {"", "CONTRATO", QDate(2026, 12, 31)},
        {"X", "CONTRATO", QDate(2026, 12, 31)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipocontrado.toStdString());
        EXPECT_EQ(tipoContrato(c.tipocontrado), c.tipo);
        EXPECT_EQ(previsaoAtendimento(c.tipocontrado, hoje), c.previsao);
    }
}

// Technician 0 means none. Assigning one moves a pending call to "EM ATENDIMENTO" and removing him
// moves it back, but a finished call keeps its status in both cases.
TEST(RegrasChamado, StatusDoTecnicoNaoReabreFinalizado) {
    struct Caso { QString atual; int tecnico; QString esperado; };
    const Caso casos[] = {
        {"PENDENTE", 5, "EM ATENDIMENTO"},
        {"EM ATENDIMENTO", 0, "PENDENTE"},
        {"EM ATENDIMENTO", 3, "EM ATENDIMENTO"},
        {"FINALIZADO", 5, "FINALIZADO"},
        {"FINALIZADO", 0, "FINALIZADO"},
    };
    for (const Caso& c : casos) EXPECT_EQ(statusAposTecnico(c.atual, c.tecnico), c.esperado) << c.atual.toStdString();
}

TEST(RegrasChamado, CobradoTextosMinimosEFormatos) {
    // A call counts as billed when the first value is not zero or when the second is not NULL. An
    // empty text is still not NULL, so it counts as billed too.
    EXPECT_TRUE(chamadoCobrado(5, QVariant()));
    EXPECT_TRUE(chamadoCobrado(0, QString("SEM COBRANCA")));
    EXPECT_TRUE(chamadoCobrado(0, QString("")));
    EXPECT_FALSE(chamadoCobrado(0, QVariant()));
    EXPECT_FALSE(chamadoCobrado(QVariant(), QVariant()));

    struct Caso { QString texto; bool basta; };
    // At least ten characters must remain once blanks and line breaks at both ends are gone. "
    // 12345678  \n" has 13 characters but only 8 that count, so it is too short.
    const Caso casos[] = {
        {"123456789", false}, {"1234567890", true}, {"          ", false}, {"  12345678  \n", false},
        {"TROCA DO BICO", true},
    };
    for (const Caso& c : casos) EXPECT_EQ(textoSuficiente(c.texto), c.basta) << c.texto.toStdString();

    // The number is padded with zeros to three digits, and a longer one is kept whole rather than
    // cut.
    EXPECT_EQ(numeroChamadoTexto(7), "007");
    EXPECT_EQ(numeroChamadoTexto(12345), "12345");
    EXPECT_EQ(doisDigitos(0), "00");
    // The trailing blank belongs to the expected text. A priority outside the known ones gives an
    // empty text, not an error.
    EXPECT_EQ(textoPrioridade(1), "MÉDIA ");
    EXPECT_EQ(textoPrioridade(10), "");
    EXPECT_EQ(categorias().size(), 7);
}

TEST_F(ChamadoTest, PecasUsamORelogioDoServidorSemAcentosERecusamProdutoDesconhecido) {
    inserirProduto(55, "BICO AUTOMATICO");
    executarSql("SET time_zone = '+00:00'");
    // The expected date is asked of the server in the same session, after the time zone was set,
    // so the test does not depend on the date of the machine it runs on.
    const QDate hojeServidor = valorUnico("SELECT CURDATE()").toDate();
    const auto id = ChamadoRepositorio::inserirPeca(TipoPeca::Utilizada, 3, 9, 55, 2, "série ção 123", 4, "ANA");
    ASSERT_TRUE(id.has_value());
    Consulta c = executarSql("SELECT codprod, codchamado, codID, qt, serial, data, hora, codusur, usuario "
                             "FROM cadchamadoitens WHERE coditemID = ?", {*id});
    ASSERT_TRUE(c.proximo());
    // The serial loses its accents and turns to upper case before it is stored, while digits and
    // blanks stay.
    EXPECT_EQ(c.valor("serial").toString(), "SERIE CAO 123");
    EXPECT_EQ(c.valor("codID").toLongLong(), 9);
    EXPECT_EQ(c.valor("qt").toDouble(), 2.0);
    EXPECT_EQ(c.valor("data").toDate(), hojeServidor);
    EXPECT_FALSE(c.valor("hora").isNull());
    EXPECT_EQ(c.valor("usuario").toString(), "ANA");

    // Product 999 was not inserted, so the part is refused with an empty result. The count after
    // it shows that no row was left in cadchamadoitenstroca, the table for removed parts.
    EXPECT_FALSE(ChamadoRepositorio::inserirPeca(TipoPeca::Retirada, 3, 9, 999, 1, "", 4, "ANA").has_value());
    EXPECT_EQ(contar("cadchamadoitenstroca", "1"), 0);
    // A serial of 40 characters is cut to 30 instead of making the insert fail.
    EXPECT_TRUE(ChamadoRepositorio::inserirPeca(TipoPeca::Retirada, 3, 9, 55, 1, QString(40, 'x'), 4, "ANA"));
    EXPECT_EQ(valorUnico("SELECT serial FROM cadchamadoitenstroca").toString(), QString(30, 'X'));

    // Extras: codID 0, serial "0000"; unknown product refused.
    EXPECT_FALSE(ChamadoRepositorio::inserirExtra(3, 0, 1, 4, "ANA").has_value());
    EXPECT_FALSE(ChamadoRepositorio::inserirExtra(3, 777, 1, 4, "ANA").has_value());
    // The quantity may be a fraction. An extra goes into the same table as the used parts and is
    // told apart by codID 0.
    const auto extra = ChamadoRepositorio::inserirExtra(3, 55, 1.5, 4, "ANA");
    ASSERT_TRUE(extra.has_value());
    EXPECT_EQ(contar("cadchamadoitens", "codID = 0 AND serial = '0000' AND codchamado = 3"), 1);

    // A billed part cannot be deleted.
    executarSql("UPDATE cadchamadoitens SET numped = 80 WHERE coditemID = ?", {*id});
    EXPECT_FALSE(ChamadoRepositorio::excluirPeca(TipoPeca::Utilizada, *id));
    EXPECT_TRUE(ChamadoRepositorio::excluirPeca(TipoPeca::Utilizada, *extra));
    // Two rows were in the table, the billed part and the extra; only the billed one is left.
    EXPECT_EQ(contar("cadchamadoitens", "1"), 1);
}

TEST_F(ChamadoTest, CancelarChamadoNovoNaoDeixaOrfaosELiberaSelos) {
    inserirProduto(55, "BICO");
    inserirFuncionario(7, "JOAO");
    ChamadoRepositorio repo;
    const qint64 n = *repo.novoChamado(agora, 1);
    const qint64 eq = ChamadoRepositorio::inserirEquipamento(n, 1, agora, 1, "ANA", "TROCA");
    ChamadoRepositorio::inserirPeca(TipoPeca::Utilizada, n, eq, 55, 1, "", 1, "ANA");
    ChamadoRepositorio::inserirPeca(TipoPeca::Retirada, n, eq, 55, 1, "", 1, "ANA");
    // An extra carries no equipment id, so deleting parts by equipment alone would leave this row
    // behind; the delete has to go by call number.
    ChamadoRepositorio::inserirExtra(n, 55, 1, 1, "ANA");
    ChamadoRepositorio::inserirNota(n, agora, "LIGOU", 1, "ANA");
    const qint64 selo = inserirSelo("SELO", 1, 7);
    // The seal is tied to both the call and the equipment row, and both links must be cleared when
    // the call is thrown away.
    ASSERT_TRUE(SeloRepositorio::usar(selo, 7, n, 3, eq, agora.date()));
    // Another call's rows stay.
    const qint64 outro = ChamadoRepositorio::inserirEquipamento(n + 50, 1, agora, 1, "ANA", "");
    ChamadoRepositorio::inserirPeca(TipoPeca::Utilizada, n + 50, outro, 55, 1, "", 1, "ANA");

    // Deletes the call with its equipment, parts and notes, but seals are only released: they
    // exist apart from the call.
    ChamadoRepositorio::excluirChamadoNovo(n);
    EXPECT_EQ(contar("cadchamado", "codchamado = ?", {n}), 0);
    EXPECT_EQ(contar("cadchamadoequipamento", "codchamado = ?", {n}), 0);
    EXPECT_EQ(contar("cadchamadoitens", "codchamado = ?", {n}), 0);
    EXPECT_EQ(contar("cadchamadoitenstroca", "codchamado = ?", {n}), 0);
    EXPECT_EQ(contar("ChamadosItens", "CodChamado = ?", {n}), 0);
    // The seal is available again with no call or equipment, yet it stays with technician 7, who
    // held it before.
    EXPECT_EQ(contar("cadselo", "codselo = ? AND codid = 0 AND chamado = 0 AND status = 'DISPONIVEL' AND codfunc = 7",
                     {selo}),
              1);
    EXPECT_EQ(contar("cadchamadoitens", "codchamado = ?", {n + 50}), 1);

    // The next call takes the same number and inherits nothing.
    const qint64 proximo = *repo.novoChamado(agora, 1);
    // The number is free again once the call row is gone. Rows left under it would show up in the
    // new call, which is why the delete must reach each related table. The rows for n + 50 do not
    // affect the numbering, as no call was created for them.
    EXPECT_EQ(proximo, n);
}

TEST_F(ChamadoTest, RemoverEquipamentoLevaPecasELiberaSelos) {
    inserirProduto(55, "BICO");
    // Two pieces of equipment on the same call get the same parts, so a delete that went by call
    // number would wrongly empty both.
    const qint64 a = ChamadoRepositorio::inserirEquipamento(1, 10, agora, 1, "ANA", "");
    const qint64 b = ChamadoRepositorio::inserirEquipamento(1, 11, agora, 1, "ANA", "");
    for (qint64 eq : {a, b}) {
        ChamadoRepositorio::inserirPeca(TipoPeca::Utilizada, 1, eq, 55, 1, "", 1, "ANA");
        ChamadoRepositorio::inserirPeca(TipoPeca::Retirada, 1, eq, 55, 1, "", 1, "ANA");
    }
    const qint64 s1 = inserirSelo("SELO", 1, 0);
    const qint64 s2 = inserirSelo("LACRE", 1, 0);
    ASSERT_TRUE(SeloRepositorio::usar(s1, 0, 1, 3, a, agora.date()));
    ASSERT_TRUE(SeloRepositorio::usar(s2, 0, 1, 3, b, agora.date()));
    // The lookup takes the call and the equipment code, here 10, and returns the id of the row
    // that links them. Parts and seals refer to that id and not to the code.
    EXPECT_EQ(ChamadoRepositorio::equipamentoDoChamado(1, 10), std::optional<qint64>(a));

    ChamadoRepositorio::removerEquipamento(a);
    EXPECT_FALSE(ChamadoRepositorio::equipamentoDoChamado(1, 10).has_value());
    EXPECT_EQ(contar("cadchamadoitens", "codID = ?", {a}), 0);
    EXPECT_EQ(contar("cadchamadoitenstroca", "codID = ?", {a}), 0);
    EXPECT_EQ(contar("cadselo", "codselo = ? AND codid = 0 AND status = 'DISPONIVEL'", {s1}), 1);
    // Equipment b must keep its part and its seal.
    EXPECT_EQ(contar("cadchamadoitens", "codID = ?", {b}), 1);
    EXPECT_EQ(contar("cadselo", "codselo = ? AND codid = ?", {s2, b}), 1);
}

TEST_F(ChamadoTest, EncerrarGravaCincoColunasERecusaFinalizadoOuCobrado) {
    ChamadoRepositorio repo;
    const qint64 n = *repo.novoChamado(agora, 1);
    // The visit is on 3 May at 14:00 and the closing on 4 May at 17:45:01, so a mix-up of the two
    // pairs of columns would be seen.
    DadosEncerramento d{"os-12", QDate(2026, 5, 3), QTime(14, 0), "VAZAMENTO", "TROCADO O FILTRO"};
    const QDateTime fim(QDate(2026, 5, 4), QTime(17, 45, 1));
    EXPECT_EQ(ChamadoRepositorio::encerrar(n, d, fim, "MARIA", 21), ChamadoRepositorio::Encerramento::Encerrado);
    QVariantMap c = ChamadoRepositorio::lerChamado(n);
    EXPECT_EQ(c["status"].toString(), "FINALIZADO");
    // The order number is stored in upper case although it was given as "os-12".
    EXPECT_EQ(c["numos"].toString(), "OS-12");
    EXPECT_EQ(c["dtatendimento"].toDate(), QDate(2026, 5, 3));
    EXPECT_EQ(c["hratendimento"].toTime(), QTime(14, 0));
    EXPECT_EQ(c["assunto"].toString(), "VAZAMENTO");
    EXPECT_EQ(c["solucao"].toString(), "TROCADO O FILTRO");
    EXPECT_EQ(c["DtEncerrado"].toDate(), fim.date());
    EXPECT_EQ(c["HrEncerrado"].toTime(), fim.time());
    EXPECT_EQ(c["FuncEncerra"].toString(), "MARIA");
    EXPECT_EQ(c["codFuncEncerra"].toInt(), 21);

    // A second closing with another date and name is refused and reported, and the first one stays
    // as it was, as the name read next shows.
    EXPECT_EQ(ChamadoRepositorio::encerrar(n, d, fim.addDays(1), "JOSE", 3),
              ChamadoRepositorio::Encerramento::JaFinalizado);
    EXPECT_EQ(ChamadoRepositorio::lerChamado(n)["FuncEncerra"].toString(), "MARIA");

    const qint64 cobrado = *repo.novoChamado(agora, 1);
    // A value in numped marks the call as billed, which blocks closing even though the call is
    // still open.
    executarSql("UPDATE cadchamado SET numped = 9 WHERE codchamado = ?", {cobrado});
    EXPECT_EQ(ChamadoRepositorio::encerrar(cobrado, d, fim, "JOSE", 3), ChamadoRepositorio::Encerramento::Cobrado);
    // A number without a row gets its own result, so the caller can tell it from a refusal.
    EXPECT_EQ(ChamadoRepositorio::encerrar(999, d, fim, "JOSE", 3), ChamadoRepositorio::Encerramento::Inexistente);
}

TEST_F(ChamadoTest, NotasClienteEResponsavel) {
    inserirCliente(30, "POSTO BOA VIAGEM", "P");
    ChamadoRepositorio repo;
    const qint64 n = *repo.novoChamado(agora, 1);
    // Customer, contract type and forecast date are set in one call. The type and the date are
    // stored as given, so working them out from the contract is left to the caller.
    ChamadoRepositorio::definirCliente(n, 30, "PARTICULAR", QDate(2026, 5, 6));
    ChamadoRepositorio::definirResponsavel(n, 8);
    QVariantMap c = ChamadoRepositorio::lerChamado(n);
    EXPECT_EQ(c["codcli"].toInt(), 30);
    EXPECT_EQ(c["tipo"].toString(), "PARTICULAR");
    EXPECT_EQ(c["dtprevisao"].toDate(), QDate(2026, 5, 6));
    EXPECT_EQ(c["codresponsavel"].toInt(), 8);

    const qint64 nota = ChamadoRepositorio::inserirNota(n, agora, "CLIENTE LIGOU", 4, "ANA");
    ChamadoRepositorio::alterarNota(nota, "CLIENTE LIGOU DE NOVO");
    Consulta l = executarSql(chamados::sql::notas(), {n});
    ASSERT_TRUE(l.proximo());
    EXPECT_EQ(l.valor("Dizeres").toString(), "CLIENTE LIGOU DE NOVO");
    EXPECT_EQ(l.valor("Data").toDate(), agora.date());
    EXPECT_EQ(l.valor("Usuario").toString(), "ANA");
    ChamadoRepositorio::excluirNota(nota);
    EXPECT_EQ(contar("ChamadosItens", "1"), 0);

    Consulta cli = executarSql(chamados::sql::cliente(), {30});
    ASSERT_TRUE(cli.proximo());
    // The blanks count: the address ends in a dash and two spaces, so trimming in the query would
    // change this result.
    EXPECT_EQ(cli.valor("ENDCLI").toString(), "RUA A, 10 -  ");
    EXPECT_EQ(cli.valor("CIDADECLI").toString(), "CENTRO - SANTOS - SP");
    // The customer was inserted with the code "P", and the query returns the full word.
    EXPECT_EQ(cli.valor("TpContrato").toString(), "PARTICULAR");
}
