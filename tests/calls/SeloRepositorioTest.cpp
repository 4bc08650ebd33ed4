#include "core/BancoDados.h"
#include "calls/SeloRepositorio.h"
#include "tests/calls/TabelasChamados.h"
#include "tests/support/BancoDeTeste.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <thread>

using namespace telvara;
using namespace telvara::chamados;
using namespace telvara::teste;

namespace {

class SeloTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        inserirFuncionario(7, "JOAO TECNICO");
        inserirFuncionario(8, "PEDRO TECNICO");
    }
    static int contar(const QString& onde, const QVariantList& v = {}) {
        return valorUnico("SELECT COUNT(*) FROM cadselo WHERE " + onde, v).toInt();
    }
    const QDate hoje = QDate(2026, 3, 10);
};

} // namespace

TEST(FaixaSelos, LeituraDosCamposEQuantidade) {
    struct Caso { QString ini, fim; bool valida; QString quantidade; };
    const Caso casos[] = {
        {"10", "10", true, "QUANTIDADE: 01"},
        {"1.000", "1.009", true, "QUANTIDADE: 10"},
        {"5", "4", false, "QUANTIDADE: 00"},
        {"9", "1", false, "QUANTIDADE: -7"},
        {"", "10", false, "QUANTIDADE: "},
        {"ABC", "10", false, "QUANTIDADE: "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.ini + " a " + c.fim).toStdString());
        EXPECT_EQ(lerFaixa(c.ini, c.fim).has_value(), c.valida);
        EXPECT_EQ(textoQuantidadeFaixa(c.ini, c.fim), c.quantidade);
    }
}

TEST_F(SeloTest, ReceberTabelaDeFaixas) {
    inserirSelo("LACRE", 100, 0);
    inserirSelo("LACRE", 205, 0);
    struct Caso {
        const char* nome; QString tipo; qint64 ini, fim; ResultadoFaixa::Situacao esperado; qint64 criados;
    };
    const Caso casos[] = {
        {"extremos iguais", "SELO", 50, 50, ResultadoFaixa::Feito, 1},
        {"invertida", "SELO", 60, 59, ResultadoFaixa::SequenciaInvalida, 0},
        {"sobrepoe o mesmo tipo no fim", "LACRE", 90, 100, ResultadoFaixa::Sobreposta, 0},
        {"sobrepoe o mesmo tipo no meio", "LACRE", 200, 210, ResultadoFaixa::Sobreposta, 0},
        {"mesmos numeros do outro tipo", "SELO", 95, 110, ResultadoFaixa::Feito, 16},
        {"encostada sem sobrepor", "LACRE", 101, 204, ResultadoFaixa::Feito, 104},
        {"grande demais", "SELO", 1, LIMITE_FAIXA_SELOS + 1, ResultadoFaixa::FaixaGrande, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const int antes = contar("1");
        const ResultadoFaixa r = SeloRepositorio::receber(c.tipo, FaixaSelos{c.ini, c.fim}, hoje, 0, hoje);
        EXPECT_EQ(r.situacao, c.esperado);
        EXPECT_EQ(r.linhas, c.criados);
        EXPECT_EQ(contar("1"), antes + c.criados);
    }
    EXPECT_EQ(mensagemFaixa(AcaoFaixa::Receber, SeloRepositorio::receber("LACRE", {1, 100}, hoje, 0, hoje)),
              "Já existem lançamentos com essa sequência");
}

TEST_F(SeloTest, ReceberGravaCadaNumeroLivreComOuSemFuncionario) {
    ASSERT_TRUE(SeloRepositorio::receber("SELO", {1000, 1004}, hoje, 0, hoje).ok());
    EXPECT_EQ(contar("tipo = 'SELO' AND status = 'DISPONIVEL' AND codfunc = 0 AND dtentrega IS NULL "
                     "AND dtrecebimento = ? AND chamado = 0 AND codid = 0",
                     {hoje}),
              5);
    const ResultadoFaixa r = SeloRepositorio::receber("LACRE", {1000, 1002}, hoje, 7, hoje.addDays(1));
    EXPECT_EQ(mensagemFaixa(AcaoFaixa::Receber, r), "Criação feita com sucesso: 3 registro(s) criado(s)");
    EXPECT_EQ(contar("tipo = 'LACRE' AND codfunc = 7 AND dtentrega = ?", {hoje.addDays(1)}), 3);
    // Numbers in order, one row each.
    EXPECT_EQ(valorUnico("SELECT GROUP_CONCAT(descricao ORDER BY codselo) FROM cadselo WHERE tipo = 'LACRE'")
                  .toString(),
              "1000,1001,1002");
}

TEST_F(SeloTest, DistribuirMudaSoOsLivresEContaOsAlterados) {
    ASSERT_TRUE(SeloRepositorio::receber("SELO", {1, 10}, hoje, 7, hoje).ok());
    executarSql("UPDATE cadselo SET status = 'UTILIZADO', chamado = 3, codid = 9 WHERE descricao IN (2, 3)");
    ResultadoFaixa r = SeloRepositorio::distribuir("SELO", {1, 5}, 8, hoje.addDays(2));
    EXPECT_EQ(r.situacao, ResultadoFaixa::Feito);
    EXPECT_EQ(r.linhas, 3);
    EXPECT_EQ(contar("codfunc = 8"), 3);
    EXPECT_EQ(contar("codfunc = 7 AND descricao IN (2, 3)"), 2); // used ones keep their holder

    // To "<< NENHUM >>": free rows held by nobody, delivery date set.
    r = SeloRepositorio::distribuir("SELO", {1, 10}, 0, hoje.addDays(3));
    EXPECT_EQ(r.linhas, 8);
    EXPECT_EQ(contar("codfunc = 0 AND dtentrega = ? AND status = 'DISPONIVEL'", {hoje.addDays(3)}), 8);

    r = SeloRepositorio::distribuir("LACRE", {1, 10}, 8, hoje);
    EXPECT_EQ(r.situacao, ResultadoFaixa::NadaAlterado);
    EXPECT_EQ(mensagemFaixa(AcaoFaixa::Distribuir, r), "Nenhum registro foi transferido");
    EXPECT_EQ(SeloRepositorio::distribuir("SELO", {5, 4}, 8, hoje).situacao, ResultadoFaixa::SequenciaInvalida);
}

TEST_F(SeloTest, ExcluirFaixaApagaSoLivresForaDeChamado) {
    ASSERT_TRUE(SeloRepositorio::receber("LACRE", {1, 6}, hoje, 7, hoje).ok());
    ASSERT_TRUE(SeloRepositorio::receber("SELO", {1, 6}, hoje, 7, hoje).ok());
    executarSql("UPDATE cadselo SET status = 'UTILIZADO', chamado = 4, codid = 2 WHERE tipo = 'LACRE' AND descricao = 2");
    executarSql("UPDATE cadselo SET chamado = 5 WHERE tipo = 'LACRE' AND descricao = 3"); // free status, on a call
    executarSql("UPDATE cadselo SET chamado = NULL WHERE tipo = 'LACRE' AND descricao = 4"); // empty call: free
    const ResultadoFaixa r = SeloRepositorio::excluirFaixa("LACRE", {1, 6});
    EXPECT_EQ(r.linhas, 4);
    EXPECT_EQ(mensagemFaixa(AcaoFaixa::Excluir, r), "Faixa excluída com sucesso: 4 registro(s) excluído(s)");
    EXPECT_EQ(valorUnico("SELECT GROUP_CONCAT(descricao ORDER BY descricao) FROM cadselo WHERE tipo = 'LACRE'")
                  .toString(),
              "2,3");
    EXPECT_EQ(contar("tipo = 'SELO'"), 6);
    const ResultadoFaixa nada = SeloRepositorio::excluirFaixa("LACRE", {1, 6});
    EXPECT_EQ(nada.situacao, ResultadoFaixa::NadaAlterado);
    EXPECT_EQ(mensagemFaixa(AcaoFaixa::Excluir, nada), "Nenhum registro foi excluído");
}

TEST_F(SeloTest, ExcluirUmUsadoEhRecusadoELiberarMantemODono) {
    const qint64 usado = inserirSelo("SELO", 77, 7);
    const qint64 livre = inserirSelo("SELO", 78, 7);
    ASSERT_TRUE(SeloRepositorio::usar(usado, 7, 12, 3, 40, hoje));
    EXPECT_FALSE(SeloRepositorio::excluir(usado));
    EXPECT_EQ(contar("codselo = ?", {usado}), 1);
    EXPECT_TRUE(SeloRepositorio::excluir(livre));
    EXPECT_EQ(contar("codselo = ?", {livre}), 0);

    EXPECT_TRUE(SeloRepositorio::liberar(usado));
    EXPECT_EQ(contar("codselo = ? AND status = 'DISPONIVEL' AND codfunc = 7 AND codid = 0 AND codcli = 0 "
                     "AND datauso IS NULL AND chamado IS NULL",
                     {usado}),
              1);
}

TEST_F(SeloTest, DisponibilidadePorDonoEUso) {
    const qint64 doJoao = inserirSelo("SELO", 1, 7);
    const qint64 doPedro = inserirSelo("SELO", 2, 8);
    const qint64 deNinguem = inserirSelo("LACRE", 3, 0);
    const qint64 usadoDoJoao = inserirSelo("LACRE", 4, 7);
    executarSql("UPDATE cadselo SET codid = 5, chamado = 1, status = 'UTILIZADO' WHERE codselo = ?", {usadoDoJoao});
    // A status text out of step does not matter: only holder and codid.
    executarSql("UPDATE cadselo SET status = 'UTILIZADO' WHERE codselo = ?", {doJoao});
    auto disponiveis = [](int tecnico, const QString& filtro = {}) {
        Consulta c(SeloRepositorio::sqlDisponiveis());
        for (const QVariant& v : SeloRepositorio::parametrosDisponiveis(tecnico, filtro)) c.bind(v);
        c.exigir();
        QList<qint64> r;
        while (c.proximo()) r << c.valor(0).toLongLong();
        return r;
    };
    EXPECT_EQ(disponiveis(7), QList<qint64>{doJoao});
    EXPECT_EQ(disponiveis(8), QList<qint64>{doPedro});
    EXPECT_EQ(disponiveis(0), QList<qint64>{deNinguem});
    EXPECT_EQ(disponiveis(8, "2"), QList<qint64>{doPedro});
    EXPECT_TRUE(disponiveis(8, "9").isEmpty());
    EXPECT_TRUE(disponiveis(8, "%").isEmpty());
}

TEST_F(SeloTest, UsarEDevolverEUsoDuploRecusado) {
    const qint64 s = inserirSelo("SELO", 500, 7);
    EXPECT_FALSE(SeloRepositorio::usar(s, 8, 10, 3, 21, hoje)); // another technician's seal
    ASSERT_TRUE(SeloRepositorio::usar(s, 7, 10, 3, 21, hoje));
    EXPECT_EQ(contar("codselo = ? AND status = 'UTILIZADO' AND chamado = 10 AND codcli = 3 AND codid = 21 "
                     "AND datauso = ?",
                     {s, hoje}),
              1);
    // Another user, with a stale list, tries the same seal on another equipment.
    EXPECT_FALSE(SeloRepositorio::usar(s, 7, 11, 4, 22, hoje));
    EXPECT_EQ(contar("codselo = ? AND codid = 21 AND chamado = 10", {s}), 1);

    EXPECT_FALSE(SeloRepositorio::devolver(s, 22)); // not on that row
    ASSERT_TRUE(SeloRepositorio::devolver(s, 21));
    EXPECT_EQ(contar("codselo = ? AND status = 'DISPONIVEL' AND chamado = 0 AND codcli = 0 AND codid = 0 "
                     "AND datauso IS NULL AND codfunc = 7",
                     {s}),
              1);
}

TEST_F(SeloTest, ListaFiltraPorTextoDonoStatusETipo) {
    ASSERT_TRUE(SeloRepositorio::receber("LACRE", {10, 12}, hoje, 7, hoje).ok());
    ASSERT_TRUE(SeloRepositorio::receber("SELO", {120, 121}, hoje, 8, hoje).ok());
    executarSql("UPDATE cadselo SET status = 'UTILIZADO', chamado = 1, codid = 1 WHERE descricao = 11");
    auto lista = [](const FiltroSelos& f) {
        Consulta c(SeloRepositorio::sqlLista(f));
        for (const QVariant& v : SeloRepositorio::parametrosLista(f)) c.bind(v);
        c.exigir();
        QStringList r;
        while (c.proximo()) r << c.valor("descricao").toString();
        return r;
    };
    struct Caso { const char* nome; FiltroSelos f; QStringList esperado; };
    const Caso casos[] = {
        {"tudo", {}, {"10", "11", "12", "120", "121"}},
        {"numero contem 12", {"12"}, {"12", "120", "121"}},
        {"nome do dono", {"PEDRO"}, {"120", "121"}},
        {"dono", {"", 7}, {"10", "11", "12"}},
        {"status", {"", 0, "UTILIZADO"}, {"11"}},
        {"tipo", {"", 0, "", "SELO"}, {"120", "121"}},
        {"curinga digitado", {"%"}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(lista(c.f), c.esperado);
    }
    EXPECT_EQ(SeloRepositorio::status(), (QStringList{"<< TODOS >>", "DISPONIVEL", "UTILIZADO"}));
}

TEST_F(SeloTest, DuasConexoesRecebendoFaixasSobrepostasSoUmaVence) {
    const DadosConexao d = banco->dados();
    for (int rodada = 0; rodada < 6; ++rodada) {
        const qint64 base = 100000 + rodada * 10000;
        const FaixaSelos minha{base, base + 3999};
        const FaixaSelos outra{base + 2000, base + 5999};
        int outraInseriu = -1;
        std::thread t([&] {
            const QString nome = QStringLiteral("outro_usuario_%1").arg(rodada);
            {
                QSqlDatabase db = QSqlDatabase::addDatabase("QMYSQL", nome);
                db.setHostName(d.servidor);
                db.setPort(d.porta);
                db.setDatabaseName(d.banco);
                db.setUserName(d.usuario);
                db.setPassword(d.senha);
                if (db.open()) {
                    QSqlQuery q(db);
                    q.prepare(SeloRepositorio::sqlReceber());
                    for (const QVariant& v : SeloRepositorio::parametrosReceber("SELO", outra, QDate(2026, 1, 1), 0, {}))
                        q.addBindValue(v);
                    outraInseriu = q.exec() ? q.numRowsAffected() : 0;
                }
            }
            QSqlDatabase::removeDatabase(nome);
        });
        const ResultadoFaixa r = SeloRepositorio::receber("SELO", minha, hoje, 0, hoje);
        t.join();
        SCOPED_TRACE(rodada);
        ASSERT_GE(outraInseriu, 0);
        const bool euVenci = r.ok();
        EXPECT_NE(euVenci, outraInseriu > 0) << "exactly one range goes in";
        EXPECT_EQ(contar("tipo = 'SELO' AND descricao BETWEEN ? AND ?", {base, base + 5999}), 4000);
        EXPECT_EQ(valorUnico("SELECT COUNT(*) - COUNT(DISTINCT descricao) FROM cadselo WHERE tipo = 'SELO'").toInt(), 0);
    }
}
