// The schema upgrade on a real server: the columns it creates and adds, a
// second run, an existing database, the data steps, the checks that keep
// data from being cut, and a failure that must not read as success.
#include "core/BancoDados.h"
#include "schema/AtualizadorBanco.h"
#include "schema/EsquemaCompartilhado.h"
#include "tests/support/BancoDeTeste.h"

#include <QMap>
#include <algorithm>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

using namespace telvara;
using namespace telvara::teste;

namespace {

// One column as the upgrade must leave it. padrao is information_schema's
// COLUMN_DEFAULT as MariaDB writes it ("NULL" for none, strings quoted);
// cs is the character set, or the collation when it holds a '_'; empty when
// the server's default applies.
struct Coluna {
    const char* nome;
    const char* tipo;
    const char* padrao;
    const char* cs = "";
};

struct TabelaCriada {
    const char* nome;
    const char* charsetTabela;  // latin1 where the table is created so
    std::vector<Coluna> colunas; // in creation order
};

const std::vector<TabelaCriada>& tabelasCriadas() {
    static const std::vector<TabelaCriada> t = {
        {"cadchamado", "latin1",
         {{"codchamado", "bigint(20)", "NULL"},
          {"cnpj", "varchar(20)", "NULL", "latin1"},
          {"codcli", "int(11)", "NULL"},
          {"dtchamado", "date", "NULL"},
          {"hrchamado", "time", "NULL"},
          {"assunto", "varchar(100)", "NULL", "latin1"},
          {"numrotina", "int(11)", "NULL"},
          {"setorchamado", "int(11)", "0"},
          {"prioridade", "int(11)", "10"},
          {"status", "varchar(20)", "'ABERTO'", "latin1"},
          {"solucao", "text", "NULL", "latin1"},
          {"complemento", "text", "NULL", "latin1"},
          {"codresponsavel", "int(11)", "0"},
          {"codtecnico", "int(11)", "0"},
          {"dtprevisao", "date", "NULL"},
          {"tipo", "varchar(15)", "NULL", "latin1"},
          {"DtEncerrado", "date", "NULL"},
          {"HrEncerrado", "time", "NULL"},
          {"FuncEncerra", "varchar(20)", "NULL", "latin1"},
          {"codFuncEncerra", "int(11)", "0"},
          {"categoria", "varchar(30)", "NULL", "latin1"},
          {"dtatendimento", "date", "NULL"},
          {"hratendimento", "time", "NULL"},
          {"numos", "varchar(80)", "NULL", "latin1"},
          {"Solicitante", "varchar(120)", "NULL", "latin1"},
          {"CodContratante", "int(11)", "0"},
          {"numped", "bigint(20)", "0"},
          {"Histfechamento", "text", "NULL", "latin1"},
          {"TipoFechamento", "varchar(20)", "NULL", "latin1"}}},
        {"cadchamadoequipamento", "",
         {{"codID", "bigint(20)", "NULL"},
          {"codchamado", "bigint(20)", "NULL"},
          {"codequipamento", "int(11)", "NULL"},
          {"codusur", "int(11)", "NULL"},
          {"usuario", "varchar(20)", "NULL"},
          {"data", "date", "NULL"},
          {"hora", "time", "NULL"},
          {"tipo", "char(1)", "NULL", "latin1"},
          {"defeito", "text", "NULL"}}},
        {"cadchamadoitens", "",
         {{"coditemID", "bigint(20)", "NULL"},
          {"codprod", "bigint(20)", "0"},
          {"codchamado", "bigint(20)", "0"},
          {"codID", "bigint(20)", "0"},
          {"coditem", "bigint(20)", "0"},
          {"qt", "float", "0"},
          {"data", "date", "NULL"},
          {"hora", "time", "NULL"},
          {"codusur", "int(11)", "NULL"},
          {"usuario", "varchar(30)", "NULL"},
          {"serial", "varchar(30)", "NULL"},
          {"numped", "bigint(20)", "0"},
          {"ItemPedido", "bigint(20)", "0"}}},
        {"cadchamadoitenstroca", "",
         {{"coditemID", "bigint(20)", "NULL"},
          {"codprod", "bigint(20)", "0"},
          {"codchamado", "bigint(20)", "0"},
          {"codID", "bigint(20)", "0"},
          {"coditem", "bigint(20)", "0"},
          {"qt", "float", "0"},
          {"data", "date", "NULL"},
          {"hora", "time", "NULL"},
          {"codusur", "int(11)", "NULL"},
          {"usuario", "varchar(30)", "NULL"},
          {"serial", "varchar(30)", "NULL"}}},
        {"ChamadosItens", "",
         {{"CodItem", "bigint(20)", "NULL"},
          {"CodChamado", "bigint(20)", "NULL"},
          {"Data", "date", "NULL"},
          {"Hora", "time", "NULL"},
          {"Dizeres", "text", "NULL", "latin1"},
          {"CodUsuario", "int(11)", "0"},
          {"Usuario", "varchar(30)", "NULL", "utf8mb3_unicode_ci"}}},
        {"cadequipamentos", "",
         {{"codequipamento", "int(11)", "NULL"},
          {"codcli", "int(11)", "NULL"},
          {"dtcadastro", "date", "NULL"},
          {"ativo", "char(1)", "'S'"},
          {"numserie", "varchar(20)", "NULL"},
          {"tipo", "varchar(20)", "'BOMBA'"},
          {"fabricante", "varchar(50)", "NULL"},  // widened by step 88a
          {"tpcombustivel", "varchar(20)", "NULL"},
          {"tpbico", "varchar(20)", "NULL"},
          {"numOS", "bigint(20)", "0"},
          {"modelo", "varchar(50)", "NULL"},  // widened by step 88b
          {"numequipamento", "int(3)", "1"}}},
        {"cadfabricante", "latin1",
         {{"CodFabricante", "int(11)", "NULL"},
          {"fabricante", "varchar(50)", "NULL", "latin1"},
          {"tipo", "varchar(20)", "NULL", "latin1"}}},
        {"cadmodelo", "latin1",
         {{"CodModelo", "int(11)", "NULL"},
          {"modelo", "varchar(50)", "NULL", "latin1"},
          {"tipo", "varchar(20)", "NULL", "latin1"}}},
        {"cadselo", "",
         {{"codselo", "bigint(20)", "NULL"},
          {"codfunc", "int(11)", "NULL"},
          {"status", "varchar(20)", "'OK'"},
          {"chamado", "bigint(20)", "NULL"},
          {"tipo", "varchar(15)", "NULL"},
          {"descricao", "bigint(20)", "NULL"},
          {"datauso", "date", "NULL"},
          {"codcli", "int(11)", "NULL"},
          {"dtrecebimento", "date", "NULL"},
          {"dtentrega", "date", "NULL"},
          {"codid", "bigint(20)", "0"}}},
        {"cadtanques", "",
         {{"codtanque", "int(11)", "NULL"},
          {"codcli", "int(11)", "0"},
          {"dtcadastro", "date", "NULL"},
          {"ativo", "char(1)", "'S'", "latin1"},
          {"litros", "double", "0"}}},
        {"cadequipamento", "",
         {{"codequipamento", "int(11)", "NULL"},
          {"dtcadastro", "date", "NULL"},
          {"ativo", "char(1)", "'S'", "latin1"},
          {"tipo", "varchar(20)", "NULL"},
          {"fabricante", "varchar(20)", "NULL"},
          {"modelo", "varchar(20)", "NULL"},
          {"serie", "varchar(20)", "NULL"},
          {"tipobico", "varchar(20)", "NULL"}}},
    };
    return t;
}

// Columns the upgrade adds to the shared tables; depois is the column that
// must come right before it where the upgrade places it.
struct ColunaAdicionada {
    const char* tabela;
    Coluna coluna;
    const char* depois = "";
};

const std::vector<ColunaAdicionada>& colunasAdicionadas() {
    static const std::vector<ColunaAdicionada> c = {
        {"contasreceber", {"Recibo", "varchar(40)", "NULL"}},
        {"contasreceber", {"CodReciboParcela", "int(11)", "0"}, "Recibo"},
        {"contasreceber", {"CodChamado", "varchar(150)", "'0'"}, "numped"},
        {"contasreceber", {"Pedidos", "text", "NULL"}, "CodChamado"},
        {"contasreceber", {"PedidosCR", "varchar(1000)", "NULL"}, "Pedidos"},  // widened by step 88z
        {"contasreceber", {"CodMarcacao", "int(11)", "0"}},
        {"contasreceber", {"DtConciliacao", "date", "NULL"}},
        {"contasreceber", {"marcado", "char(1)", "NULL"}},
        {"contasreceber", {"dtRecebimento", "date", "NULL"}},
        {"contasreceber", {"confirmado", "char(1)", "'N'"}},
        {"pedido", {"NumOrcamento", "int(11)", "0"}, "numped"},
        {"pedido", {"CodMarcacao", "int(11)", "0"}},
        {"pedido", {"marcado", "char(1)", "NULL"}},
        {"pedido", {"CodChamado", "varchar(1000)", "'0'"}},  // lists of calls: widened by step 90a
        {"pedido", {"numos", "text", "NULL"}},                 // 90b
        {"pedido", {"dtatendimento", "text", "NULL"}},         // 90c
        {"pedidoitens", {"codItemID", "bigint(20)", "0"}},
        {"recibo", {"numped", "bigint(20)", "0"}},
        {"cadformapag", {"codcor", "int(11)", "0"}},
        {"cadformapag", {"codrec", "int(11)", "0"}},
        {"cadformapag", {"codcli", "int(11)", "0"}},
        {"cadcliente", {"tipocontrado", "char(1)", "'P'"}},
        {"cadcliente", {"Contratante", "char(1)", "'N'"}},
        {"cadchamadodet", {"CodChamado", "bigint(20)", "0"}},
    };
    return c;
}

struct ColunaLida {
    QString nome, tipo, padrao, charset, collation;
};

QList<ColunaLida> colunasDe(const QString& tabela) {
    Consulta c(QStringLiteral(
        "SELECT COLUMN_NAME, COLUMN_TYPE, COLUMN_DEFAULT, CHARACTER_SET_NAME, COLLATION_NAME"
        " FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?"
        " ORDER BY ORDINAL_POSITION"));
    c.bind(tabela.toLower()).exigir();
    QList<ColunaLida> r;
    while (c.proximo()) {
        const QVariant padrao = c.valor(2);
        r << ColunaLida{c.valor(0).toString(), c.valor(1).toString(),
                        padrao.isNull() ? QStringLiteral("NULL") : padrao.toString(),
                        c.valor(3).toString(), c.valor(4).toString()};
    }
    return r;
}

void conferirColuna(const QString& tabela, const ColunaLida& lida, const Coluna& esperada) {
    SCOPED_TRACE(QStringLiteral("%1.%2").arg(tabela, esperada.nome).toStdString());
    EXPECT_EQ(lida.nome.toStdString(), esperada.nome);  // spelling as the program uses it
    EXPECT_EQ(lida.tipo.toStdString(), esperada.tipo);
    EXPECT_EQ(lida.padrao.toStdString(), esperada.padrao);
    const QString cs = QString::fromLatin1(esperada.cs);
    if (cs.contains(QLatin1Char('_'))) {
        EXPECT_EQ(lida.collation, cs);
    } else if (!cs.isEmpty()) {
        EXPECT_EQ(lida.charset, cs);
    }
}

// Engine, collation, columns and indexes of every table, for comparing
// whole schemas.
QStringList retratoDoEsquema(bool comOrdem = true) {
    QStringList r;
    Consulta t(QStringLiteral(
        "SELECT TABLE_NAME, ENGINE, TABLE_COLLATION FROM information_schema.TABLES"
        " WHERE TABLE_SCHEMA = DATABASE() ORDER BY TABLE_NAME"));
    t.exigir();
    while (t.proximo())
        r << QStringLiteral("T %1 %2 %3").arg(t.valor(0).toString(), t.valor(1).toString(),
                                              t.valor(2).toString());
    Consulta c(QStringLiteral(
        "SELECT TABLE_NAME, ORDINAL_POSITION, COLUMN_NAME, COLUMN_TYPE, COLUMN_DEFAULT,"
        " IS_NULLABLE, COLLATION_NAME, EXTRA FROM information_schema.COLUMNS"
        " WHERE TABLE_SCHEMA = DATABASE() ORDER BY TABLE_NAME, ORDINAL_POSITION"));
    c.exigir();
    while (c.proximo())
        r << QStringLiteral("C %1 %2 %3 %4 %5 %6 %7 %8")
                 .arg(c.valor(0).toString(), comOrdem ? c.valor(1).toString() : QString(),
                      c.valor(2).toString(), c.valor(3).toString(),
                      c.valor(4).isNull() ? QStringLiteral("<null>") : c.valor(4).toString(),
                      c.valor(5).toString(), c.valor(6).toString(), c.valor(7).toString());
    Consulta i(QStringLiteral(
        "SELECT TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX, COLUMN_NAME, NON_UNIQUE"
        " FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE()"
        " ORDER BY TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX"));
    i.exigir();
    while (i.proximo())
        r << QStringLiteral("I %1 %2 %3 %4 %5")
                 .arg(i.valor(0).toString(), i.valor(1).toString(), i.valor(2).toString(),
                      i.valor(3).toString(), i.valor(4).toString());
    if (!comOrdem) r.sort();
    return r;
}

QSet<QString> indicesDe(const QString& tabela) {
    Consulta c(QStringLiteral(
        "SELECT DISTINCT INDEX_NAME FROM information_schema.STATISTICS"
        " WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?"));
    c.bind(tabela).exigir();
    QSet<QString> r;
    while (c.proximo()) r << c.valor(0).toString();
    return r;
}

QString texto(const QString& sql, const QVariantList& v = {}) { return valorUnico(sql, v).toString(); }

// A database of its own with only the shared tables, as the wider system has them.
class AtualizadorBancoTest : public TesteSemBanco {
protected:
    void SetUp() override {
        TesteSemBanco::SetUp();
        banco = std::make_unique<BancoTemporario>(BancoTemporario::Vazio);
        carregarTabelasCompartilhadas();
    }
    void TearDown() override {
        banco.reset();
        TesteSemBanco::TearDown();
    }

    // Runs the steps up to and including `ate`, but those in `pular`, as an
    // older program left the database.
    void executarPassosAte(const QString& ate, const QStringList& pular = {}) {
        for (const PassoAtualizacao& p : passosAtualizacao()) {
            if (!pular.contains(p.id)) {
                Consulta c(p.sql);
                if (!c.executar()) {
                    ASSERT_TRUE(p.jaFeito.contains(c.codigoErro())) << c.erro().toStdString();
                }
            }
            if (p.id == ate) return;
        }
    }

    std::unique_ptr<BancoTemporario> banco;
};

TEST_F(AtualizadorBancoTest, BancoNovoFicaComAsTabelasEColunasDoPrograma) {
    AtualizadorBanco a;
    const ResultadoAtualizacao r = a.executar();
    ASSERT_TRUE(r.sucesso) << AtualizadorBanco::mensagemFinal(r).toStdString();
    EXPECT_EQ(AtualizadorBanco::mensagemFinal(r), QStringLiteral("Banco Criado"));
    EXPECT_EQ(r.executados, a.totalPassos());

    for (const TabelaCriada& t : tabelasCriadas()) {
        const QString nome = QString::fromLatin1(t.nome);
        SCOPED_TRACE(t.nome);
        // The call table moves on to InnoDB (its order links are written
        // with the orders in one transaction); the others stay as created.
        EXPECT_EQ(texto(QStringLiteral("SELECT ENGINE FROM information_schema.TABLES"
                                       " WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?"),
                        {nome.toLower()}),
                  // The call tables are written with orders and their lines, in one transaction.
                  (nome == QLatin1String("cadchamado") || nome == QLatin1String("cadchamadoitens"))
                      ? QStringLiteral("InnoDB")
                      : QStringLiteral("MyISAM"));
        if (*t.charsetTabela) {
            EXPECT_TRUE(texto(QStringLiteral("SELECT TABLE_COLLATION FROM information_schema.TABLES"
                                             " WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?"),
                              {nome.toLower()})
                            .startsWith(QLatin1String(t.charsetTabela)));
        }
        const QList<ColunaLida> lidas = colunasDe(nome);
        ASSERT_EQ(lidas.size(), static_cast<qsizetype>(t.colunas.size()));
        for (size_t i = 0; i < t.colunas.size(); ++i) conferirColuna(nome, lidas[i], t.colunas[i]);
        // The first column is the auto-increment key.
        EXPECT_EQ(texto(QStringLiteral("SELECT EXTRA FROM information_schema.COLUMNS WHERE"
                                       " TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? AND ORDINAL_POSITION = 1"),
                        {nome.toLower()}),
                  QStringLiteral("auto_increment"));
        EXPECT_TRUE(indicesDe(nome.toLower()).contains(QStringLiteral("PRIMARY")));
    }
    EXPECT_TRUE(indicesDe(QStringLiteral("cadchamado")).contains(QStringLiteral("CODCLI")));

    for (const ColunaAdicionada& c : colunasAdicionadas()) {
        const QString tabela = QString::fromLatin1(c.tabela);
        const QList<ColunaLida> lidas = colunasDe(tabela);
        int pos = -1;
        for (int i = 0; i < lidas.size(); ++i)
            if (lidas[i].nome.compare(QLatin1String(c.coluna.nome), Qt::CaseInsensitive) == 0) pos = i;
        ASSERT_GE(pos, 0) << c.tabela << "." << c.coluna.nome;
        conferirColuna(tabela, lidas[pos], c.coluna);
        if (*c.depois) {
            ASSERT_GT(pos, 0);
            EXPECT_EQ(lidas[pos - 1].nome.toStdString(), c.depois) << c.tabela << "." << c.coluna.nome;
        }
    }
    // The old column name is gone (renamed, not added).
    for (const ColunaLida& l : colunasDe(QStringLiteral("contasreceber")))
        EXPECT_NE(l.nome, QStringLiteral("recibo"));

    const QSet<QString> idxCliente = indicesDe(QStringLiteral("cadcliente"));
    EXPECT_FALSE(idxCliente.contains(QStringLiteral("index_codcli")));
    EXPECT_TRUE(idxCliente.contains(QStringLiteral("cnpj")));
    EXPECT_TRUE(idxCliente.contains(QStringLiteral("fantasia")));
}

TEST_F(AtualizadorBancoTest, SegundaExecucaoDaOMesmoEsquemaSemFalhar) {
    AtualizadorBanco a;
    ASSERT_TRUE(a.executar().sucesso);
    const QStringList antes = retratoDoEsquema();
    executarSql(QStringLiteral("INSERT INTO contasreceber (numped, Recibo, CodChamado) VALUES (7, '12,13', '120,121')"));

    std::vector<int> posicoes;
    a.definirProgresso([&](int p, int total) {
        EXPECT_EQ(total, a.totalPassos());
        posicoes.push_back(p);
    });
    const ResultadoAtualizacao r = a.executar();
    ASSERT_TRUE(r.sucesso) << AtualizadorBanco::mensagemFinal(r).toStdString();
    EXPECT_EQ(AtualizadorBanco::mensagemFinal(r), QStringLiteral("Banco Criado"));
    EXPECT_EQ(retratoDoEsquema(), antes);
    // Every creation and addition was recognised as already done.
    for (const PassoAtualizacao& p : passosAtualizacao())
        if (!p.jaFeito.isEmpty()) {
            EXPECT_TRUE(r.jaFeitos.contains(p.id)) << p.id.toStdString();
        }
    // The gauge runs from 0 to the end, one step at a time.
    ASSERT_EQ(posicoes.size(), static_cast<size_t>(a.totalPassos() + 1));
    for (size_t i = 0; i < posicoes.size(); ++i) EXPECT_EQ(posicoes[i], static_cast<int>(i));
    // The redefinitions keep the stored values.
    EXPECT_EQ(texto(QStringLiteral("SELECT CONCAT(Recibo, '|', CodChamado) FROM contasreceber WHERE numped = 7")),
              QStringLiteral("12,13|120,121"));
}

TEST_F(AtualizadorBancoTest, TabelasDoDinheiroVaoParaInnoDBUmaVez) {
    AtualizadorBanco a;
    ASSERT_TRUE(a.executar().sucesso);
    auto motor = [](const char* tabela) {
        return texto(QStringLiteral("SELECT ENGINE FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"
                                    " AND TABLE_NAME = '%1'")
                         .arg(QLatin1String(tabela)));
    };
    for (const char* t : {"contasreceber", "pedido", "portador", "log_sistema", "extratocheque", "contaspagar",
                          "cadmovimento", "depositoitens", "custodiaitens", "cadchamado", "cadbanco"})
        EXPECT_EQ(motor(t), QStringLiteral("InnoDB")) << t;
    // An order line is written with its stock and its call part.
    for (const char* t : {"pedidoitens", "cadprod", "cadchamadoitens"}) EXPECT_EQ(motor(t), QStringLiteral("InnoDB")) << t;
    // Tables no money operation writes with others stay as the wider system keeps them.
    EXPECT_EQ(motor("cadcorrentista"), QStringLiteral("MyISAM"));
    // PedidosCR holds a list of 1000 characters.
    EXPECT_EQ(texto(QStringLiteral("SELECT CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS"
                                   " WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'contasreceber'"
                                   " AND COLUMN_NAME = 'PedidosCR'")),
              QStringLiteral("1000"));
    // A second run finds them moved and widened: the steps count as done.
    const ResultadoAtualizacao r = a.executar();
    ASSERT_TRUE(r.sucesso);
    for (const PassoAtualizacao& p : passosAtualizacao())
        if (!p.pendente.isEmpty()) {
            EXPECT_TRUE(r.jaFeitos.contains(p.id)) << p.id.toStdString();
        }
}

// One holder per CPF and one per CNPJ, by their digits: stored duplicates
// leave the key out without stopping the upgrade; once they are merged the
// next run adds it. Holders without a document never collide, and the wider
// system's statements see the table as before (no new column in SELECT *,
// INSERT without a column list).
TEST_F(AtualizadorBancoTest, ChavesDosDocumentosDosCorrentistas) {
    executarSql(QStringLiteral("INSERT INTO cadcorrentista (codcor, correntista, cpf, cnpj) VALUES"
                               " (1, 'A', '529.982.247-25', NULL), (2, 'B', '52998224725', ''),"
                               " (3, 'C', NULL, '11.444.777/0001-61'), (4, 'D', '', NULL), (5, 'E', NULL, NULL)"));
    AtualizadorBanco a;
    ResultadoAtualizacao r = a.executar();
    ASSERT_TRUE(r.sucesso) << AtualizadorBanco::mensagemFinal(r).toStdString();
    EXPECT_TRUE(r.jaFeitos.contains(QStringLiteral("89c")));
    EXPECT_FALSE(indicesDe(QStringLiteral("cadcorrentista")).contains(QStringLiteral("cpf_digitos")));
    EXPECT_TRUE(indicesDe(QStringLiteral("cadcorrentista")).contains(QStringLiteral("cnpj_digitos")));
    // The duplicate merged: the next run adds the CPF key.
    executarSql(QStringLiteral("DELETE FROM cadcorrentista WHERE codcor = 2"));
    r = a.executar();
    ASSERT_TRUE(r.sucesso) << AtualizadorBanco::mensagemFinal(r).toStdString();
    EXPECT_TRUE(indicesDe(QStringLiteral("cadcorrentista")).contains(QStringLiteral("cpf_digitos")));

    struct Caso {
        const char* cpf;
        const char* cnpj;
        bool aceito;
    };
    const Caso casos[] = {
        {"52998224725", nullptr, false},          // the same CPF without its mask
        {"529 982 247 25", nullptr, false},       // with blanks
        {nullptr, "11444777000161", false},       // the same CNPJ bare
        {"", "", true},                           // no document, as holders 4 and 5
        {nullptr, nullptr, true},
        {"111.444.777-35", nullptr, true},        // another CPF
        {nullptr, "52.998.224/7250-00", true},    // a CNPJ is never compared with a CPF
    };
    int cod = 10;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.cpf ? c.cpf : "null") + " / " + (c.cnpj ? c.cnpj : "null"));
        Consulta q(QStringLiteral("INSERT INTO cadcorrentista VALUES (?, 'X', ?, ?, NULL, NULL, NULL, NULL, NULL, NULL,"
                                  " NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL, NULL, 0)"));
        q.bind(++cod)
            .bind(c.cpf ? QVariant(QString::fromLatin1(c.cpf)) : QVariant())
            .bind(c.cnpj ? QVariant(QString::fromLatin1(c.cnpj)) : QVariant());
        const bool ok = q.executar();
        EXPECT_EQ(ok, c.aceito) << q.erro().toStdString();
        if (!ok) EXPECT_TRUE(q.falha().chaveDuplicada());
    }
    Consulta todas(QStringLiteral("SELECT * FROM cadcorrentista LIMIT 1"));
    todas.exigir();
    EXPECT_EQ(todas.registro().count(), 20);
}

// A database that an older version of the program upgraded: its list ran up
// to step 47 but did not yet turn the seal number into a number (26), the
// call table still has pktemp, and the rows hold the old one-letter values.
class BancoExistenteTest : public AtualizadorBancoTest {
protected:
    void SetUp() override {
        AtualizadorBancoTest::SetUp();
        executarPassosAte(QStringLiteral("47"), {QStringLiteral("26")});
        executarSql(QStringLiteral("ALTER TABLE cadchamado ADD pktemp BIGINT DEFAULT 0"));
    }

    void inserirChamado(int cod, const char* status, int tecnico, const char* tipo, const QVariant& categoria) {
        executarSql(QStringLiteral("INSERT INTO cadchamado (codchamado, status, codtecnico, tipo, pktemp)"
                                   " VALUES (?, ?, ?, ?, ?)"),
                    {cod, QString::fromUtf8(status), tecnico, QString::fromLatin1(tipo), cod * 1000});
        if (!categoria.isNull())
            executarSql(QStringLiteral("UPDATE cadchamado SET categoria = ? WHERE codchamado = ?"), {categoria, cod});
    }
};

TEST_F(BancoExistenteTest, PassosDeDadosConvertemOsValoresAntigos) {
    struct Caso {
        int cod;
        const char* status;
        int tecnico;
        const char* tipo;
        const char* categoria;  // nullptr: none
        const char* statusDepois;
        const char* tipoDepois;
        const char* categoriaDepois;
    };
    const Caso casos[] = {
        {1, "ABERTO", 0, "C", nullptr, "PENDENTE", "CONTRATO", "CHAMADO TÉCNICO"},
        {2, "EM ATENDIMENTO", 0, "P", "INSTALAÇÃO", "PENDENTE", "PARTICULAR", "INSTALAÇÃO"},
        {3, "EM ATENDIMENTO", 5, "1", nullptr, "EM ATENDIMENTO", "1", "CHAMADO TÉCNICO"},
        {4, "FINALIZADO", 0, "C", "OUTRO", "FINALIZADO", "CONTRATO", "OUTRO"},
        {5, "PENDENTE", 2, "X", nullptr, "PENDENTE", "X", "CHAMADO TÉCNICO"},
    };
    for (const Caso& c : casos)
        inserirChamado(c.cod, c.status, c.tecnico, c.tipo,
                       c.categoria ? QVariant(QString::fromUtf8(c.categoria)) : QVariant());
    struct Selo {
        const char* tipo;
        const char* depois;
    };
    const Selo selos[] = {{"L", "LACRE"}, {"S", "SELO"}, {"E", "E"}};
    int n = 0;
    for (const Selo& s : selos)
        executarSql(QStringLiteral("INSERT INTO cadselo (tipo, descricao) VALUES (?, ?)"),
                    {QString::fromLatin1(s.tipo), QStringLiteral("%1").arg(1000 + ++n)});

    AtualizadorBanco a;
    const ResultadoAtualizacao r = a.executar();
    ASSERT_TRUE(r.sucesso) << AtualizadorBanco::mensagemFinal(r).toStdString();

    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cod);
        Consulta q(QStringLiteral("SELECT status, tipo, categoria, numos FROM cadchamado WHERE codchamado = ?"));
        q.bind(c.cod).exigir();
        ASSERT_TRUE(q.proximo());
        EXPECT_EQ(q.valor(0).toString(), QString::fromUtf8(c.statusDepois));
        EXPECT_EQ(q.valor(1).toString(), QString::fromUtf8(c.tipoDepois));
        EXPECT_EQ(q.valor(2).toString(), QString::fromUtf8(c.categoriaDepois));
        // pktemp became numos, keeping its value as text.
        EXPECT_EQ(q.valor(3).toString(), QString::number(c.cod * 1000));
    }
    n = 0;
    for (const Selo& s : selos) {
        Consulta q(QStringLiteral("SELECT tipo, descricao, codid FROM cadselo WHERE codselo = ?"));
        q.bind(++n).exigir();
        ASSERT_TRUE(q.proximo());
        EXPECT_EQ(q.valor(0).toString(), QString::fromLatin1(s.depois));
        EXPECT_EQ(q.valor(1).toLongLong(), 1000 + n);
        EXPECT_EQ(q.valor(2).toLongLong(), 0);  // free seal
    }

    // Every run acts on the rows its data steps select then: a call put in
    // attendance without a technician since the first run goes back to
    // "PENDENTE", and old values still left by the wider system are
    // converted again.
    executarSql(QStringLiteral("INSERT INTO cadchamado (codchamado, status, codtecnico, tipo)"
                               " VALUES (6, 'EM ATENDIMENTO', 0, 'C')"));
    ASSERT_TRUE(a.executar().sucesso);
    EXPECT_EQ(texto(QStringLiteral("SELECT status FROM cadchamado WHERE codchamado = 6")),
              QStringLiteral("PENDENTE"));
    EXPECT_EQ(texto(QStringLiteral("SELECT tipo FROM cadchamado WHERE codchamado = 6")),
              QStringLiteral("CONTRATO"));
    EXPECT_EQ(texto(QStringLiteral("SELECT status FROM cadchamado WHERE codchamado = 3")),
              QStringLiteral("EM ATENDIMENTO"));
}

TEST_F(BancoExistenteTest, TerminaComOMesmoEsquemaDeUmBancoNovo) {
    AtualizadorBanco a;
    ASSERT_TRUE(a.executar().sucesso);
    // The call table's column order differs where pktemp stood; the rest,
    // types, defaults, engines and indexes are the same.
    const QStringList existente = retratoDoEsquema(false);

    BancoTemporario novo(BancoTemporario::Vazio);
    carregarTabelasCompartilhadas();
    ASSERT_TRUE(AtualizadorBanco().executar().sucesso);
    EXPECT_EQ(retratoDoEsquema(false), existente);
}

TEST_F(BancoExistenteTest, NumeroDeSeloQueNaoEhNumeroParaAntesDePerderDados) {
    executarSql(QStringLiteral("INSERT INTO cadselo (tipo, descricao) VALUES ('L', '123'), ('S', 'AB-77')"));
    AtualizadorBanco a;
    int ultima = -1;
    a.definirProgresso([&](int p, int) { ultima = p; });
    const ResultadoAtualizacao r = a.executar();
    EXPECT_FALSE(r.sucesso);
    EXPECT_EQ(r.passoFalho, QStringLiteral("26"));
    EXPECT_TRUE(r.erro.contains(QStringLiteral("AB-77"))) << r.erro.toStdString();
    EXPECT_NE(AtualizadorBanco::mensagemFinal(r), QStringLiteral("Banco Criado"));
    EXPECT_LT(ultima, a.totalPassos());
    // Nothing was cut and the run stopped there.
    EXPECT_EQ(texto(QStringLiteral("SELECT DATA_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()"
                                   " AND TABLE_NAME = 'cadselo' AND COLUMN_NAME = 'descricao'")),
              QStringLiteral("varchar"));
    EXPECT_EQ(texto(QStringLiteral("SELECT descricao FROM cadselo WHERE tipo = 'S'")), QStringLiteral("AB-77"));
    EXPECT_EQ(valorUnico(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE"
                                        " TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'cadchamadoitens'")).toInt(),
              0);

    // Once the number is corrected the upgrade runs to the end.
    executarSql(QStringLiteral("UPDATE cadselo SET descricao = '77' WHERE descricao = 'AB-77'"));
    ASSERT_TRUE(a.executar().sucesso);
    EXPECT_EQ(valorUnico(QStringLiteral("SELECT descricao FROM cadselo WHERE tipo = 'SELO'")).toLongLong(), 77);
}

TEST_F(AtualizadorBancoTest, ListaDeRecibosLongaNaoEhCortada) {
    // The wider system's recibo may be wider than the 40 characters it gets.
    executarSql(QStringLiteral("ALTER TABLE contasreceber MODIFY recibo VARCHAR(200)"));
    const QString curta = QStringLiteral("101,102,103");
    const QString longa = QStringLiteral("1001,1002,1003,1004,1005,1006,1007,1008,1009");  // 44
    executarSql(QStringLiteral("INSERT INTO contasreceber (codrec, recibo) VALUES (1, ?), (2, ?)"), {curta, longa});

    AtualizadorBanco a;
    const ResultadoAtualizacao r = a.executar();
    EXPECT_FALSE(r.sucesso);
    EXPECT_EQ(r.passoFalho, QStringLiteral("87"));
    EXPECT_TRUE(r.erro.contains(QStringLiteral("lançamento 2"))) << r.erro.toStdString();
    EXPECT_EQ(texto(QStringLiteral("SELECT recibo FROM contasreceber WHERE codrec = 2")), longa);

    executarSql(QStringLiteral("UPDATE contasreceber SET recibo = '1001' WHERE codrec = 2"));
    ASSERT_TRUE(a.executar().sucesso);
    const QList<ColunaLida> cols = colunasDe(QStringLiteral("contasreceber"));
    const auto it = std::find_if(cols.cbegin(), cols.cend(),
                                 [](const ColunaLida& c) { return c.nome == QLatin1String("Recibo"); });
    ASSERT_NE(it, cols.cend());
    EXPECT_EQ(it->tipo, QStringLiteral("varchar(40)"));
    EXPECT_EQ(texto(QStringLiteral("SELECT Recibo FROM contasreceber WHERE codrec = 1")), curta);
}

TEST_F(AtualizadorBancoTest, ListasDeChamadosDoPedidoViramTextoSemPerderValores) {
    // An order written by an older program: one call, its number and date in
    // the narrow columns.
    executarPassosAte(QStringLiteral("88z24"));
    executarSql(QStringLiteral("INSERT INTO pedido (numped, CodChamado, numos, dtatendimento)"
                               " VALUES (1, 105, 'OS-123456789012345678901234567', '2026-03-09'), (2, 0, NULL, NULL)"));
    executarSql(QStringLiteral("INSERT INTO cadchamado (codchamado, status) VALUES (7, 'FINALIZADO')"));

    AtualizadorBanco a;
    const ResultadoAtualizacao r = a.executar();
    ASSERT_TRUE(r.sucesso) << AtualizadorBanco::mensagemFinal(r).toStdString();
    EXPECT_EQ(texto(QStringLiteral("SELECT CONCAT(CodChamado, '|', numos, '|', dtatendimento) FROM pedido WHERE numped = 1")),
              QStringLiteral("105|OS-123456789012345678901234567|2026-03-09"));
    EXPECT_EQ(texto(QStringLiteral("SELECT CodChamado FROM pedido WHERE numped = 2")), QStringLiteral("0"));
    EXPECT_TRUE(valorUnico(QStringLiteral("SELECT numos FROM pedido WHERE numped = 2")).isNull());
    EXPECT_EQ(texto(QStringLiteral("SELECT status FROM cadchamado WHERE codchamado = 7")), QStringLiteral("FINALIZADO"));
    // A new order without calls still reads 0.
    executarSql(QStringLiteral("INSERT INTO pedido (numped) VALUES (3)"));
    EXPECT_EQ(texto(QStringLiteral("SELECT CodChamado FROM pedido WHERE numped = 3")), QStringLiteral("0"));

    // Lists of many calls are kept whole.
    QStringList chamados, oss, datas;
    for (int i = 0; i < 60; ++i) {
        chamados << QString::number(1000000 + i);
        oss << QStringLiteral("ORDEM DE SERVIÇO %1 DO CLIENTE").arg(i).leftJustified(80, QLatin1Char('x'));
        datas << QStringLiteral("2026-03-%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
    }
    const QString c = chamados.join(QLatin1Char(',')), o = oss.join(QLatin1Char(',')), d = datas.join(QLatin1Char(','));
    executarSql(QStringLiteral("UPDATE pedido SET CodChamado = ?, numos = ?, dtatendimento = ? WHERE numped = 1"), {c, o, d});
    EXPECT_EQ(texto(QStringLiteral("SELECT CodChamado FROM pedido WHERE numped = 1")), c);
    EXPECT_EQ(texto(QStringLiteral("SELECT numos FROM pedido WHERE numped = 1")), o);
    EXPECT_EQ(texto(QStringLiteral("SELECT dtatendimento FROM pedido WHERE numped = 1")), d);

    // A second run finds them done and rebuilds nothing.
    const ResultadoAtualizacao r2 = a.executar();
    ASSERT_TRUE(r2.sucesso);
    for (const char* id : {"90a", "90b", "90c", "90d"}) EXPECT_TRUE(r2.jaFeitos.contains(QString::fromLatin1(id))) << id;
}

TEST_F(AtualizadorBancoTest, TabelaCompartilhadaFaltandoNaoEhSucesso) {
    executarSql(QStringLiteral("DROP TABLE recibo"));
    const ResultadoAtualizacao r = AtualizadorBanco().executar();
    EXPECT_FALSE(r.sucesso);
    EXPECT_EQ(r.passoFalho, QStringLiteral("81"));
    EXPECT_EQ(r.codigoErro, 1146);
    EXPECT_NE(AtualizadorBanco::mensagemFinal(r), QStringLiteral("Banco Criado"));
}

TEST_F(AtualizadorBancoTest, UsuarioSemDireitoDeAlterarRecebeFalha) {
    const QString usuario = QStringLiteral("sem_alter_") + banco->nome().right(20);
    executarAdmin(QStringLiteral("CREATE USER '%1'@'%' IDENTIFIED BY 'x'").arg(usuario));
    executarAdmin(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE, CREATE ON `%1`.* TO '%2'@'%'")
                      .arg(banco->nome(), usuario));
    DadosConexao d = banco->dados();
    d.usuario = usuario;
    d.senha = QStringLiteral("x");
    ASSERT_TRUE(BancoDados::conectar(d)) << BancoDados::ultimoErro().toStdString();

    const ResultadoAtualizacao r = AtualizadorBanco().executar();
    BancoDados::desconectar();
    executarAdmin(QStringLiteral("DROP USER '%1'@'%'").arg(usuario));

    EXPECT_FALSE(r.sucesso);
    EXPECT_EQ(r.passoFalho, QStringLiteral("1"));
    EXPECT_EQ(r.codigoErro, 1142);  // ALTER command denied
    const QString msg = AtualizadorBanco::mensagemFinal(r);
    EXPECT_NE(msg, QStringLiteral("Banco Criado"));
    EXPECT_TRUE(msg.contains(QStringLiteral("ALTER"))) << msg.toStdString();
}

TEST(PassosAtualizacao, OrdemEIdentificadores) {
    // The 88 numbered steps in order, with the added steps where they fit.
    QStringList ids;
    for (const PassoAtualizacao& p : passosAtualizacao()) ids << p.id;
    QStringList esperado;
    for (int i = 1; i <= 88; ++i) {
        esperado << QString::number(i);
        if (i == 57) esperado << QStringLiteral("57a");
        if (i == 73) esperado << QStringLiteral("73a");
    }
    esperado << QStringLiteral("88a") << QStringLiteral("88b");
    // The keys of the service-call screens.
    for (const char* id : {"88c", "88d", "88e", "88f", "88g", "88h", "88i"}) esperado << QString::fromLatin1(id);
    // The dashboard's indexes.
    esperado << QStringLiteral("88j") << QStringLiteral("88k") << QStringLiteral("88l");
    esperado << QStringLiteral("88m"); // the call search
    // The product lookup's index, trigram table and its triggers.
    for (const char* id : {"88n", "88o", "88p", "88q", "88r", "88s", "88t", "88u", "88v", "88w", "88x", "88y"})
        esperado << QString::fromLatin1(id);
    esperado << QStringLiteral("88z"); // the order list of a receivable widened
    // The money tables to InnoDB, one step each.
    for (int i = 1; i <= 24; ++i) esperado << QStringLiteral("88z%1").arg(i, 2, 10, QLatin1Char('0'));
    // The order's call lists widened to text, and the call table to InnoDB.
    for (const char* id : {"90a", "90b", "90c", "90d"}) esperado << QString::fromLatin1(id);
    // Order lines, stock and call parts to InnoDB; the call part's line index.
    esperado << QStringLiteral("92a") << QStringLiteral("92b") << QStringLiteral("92c") << QStringLiteral("92d");
    esperado << QStringLiteral("91a"); // the quote numbers' index
    esperado << QStringLiteral("94a") << QStringLiteral("94b"); // the order search's covering indexes
    esperado << QStringLiteral("95a"); // the open payables by due date
    for (const char* id : {"97a", "97b", "97c", "97d", "97e"}) esperado << QString::fromLatin1(id); // the receivables desk
    // The holders' document keys and the accounts to InnoDB.
    for (const char* id : {"89a", "89b", "89c", "89d", "89e"}) esperado << QString::fromLatin1(id);
    esperado << QStringLiteral("96a") << QStringLiteral("96b"); // the own-cheque leaf's payable
    esperado << QStringLiteral("104a"); // the remittance sequence of the collecting account
    esperado << QStringLiteral("108a"); // received cheques by state
    esperado << QStringLiteral("108b") << QStringLiteral("108c"); // the ledger's pairs
    esperado << QStringLiteral("105a") << QStringLiteral("105b"); // the settlement of a payable
    // Purchase orders: the block flag, InnoDB, the yearly number's key, the search's indexes.
    for (const char* id : {"106a", "106b", "106c", "106d", "106e", "106f", "106g"}) esperado << QString::fromLatin1(id);
    esperado << QStringLiteral("113a"); // the cheque control's totals
    esperado << QStringLiteral("110a"); // the treasury's reconciliation and cash book
    esperado << QStringLiteral("118a"); // the order search's covering index
    for (const char* id : {"117a", "117b", "117c", "117d", "117e", "117f"}) esperado << QString::fromLatin1(id);
    esperado << QStringLiteral("110b") << QStringLiteral("110c"); // the cash book's indexes
    esperado << QStringLiteral("111a"); // the typed line of a boleto registered online
    esperado << QStringLiteral("124a") << QStringLiteral("124b"); // sales by category: totals, list order
    EXPECT_EQ(ids, esperado);
    // Only the "already done" errors are ever skipped.
    const QSet<int> permitidos{1050, 1054, 1060, 1061, 1091};
    for (const PassoAtualizacao& p : passosAtualizacao())
        for (int c : p.jaFeito) {
            // A unique key that stored duplicates refuse is left out, not fatal.
            const bool chaveUnica = p.id == QStringLiteral("88c") || p.id == QStringLiteral("89c") ||
                                    p.id == QStringLiteral("89d") || p.id == QStringLiteral("106e") ||
                                    p.id == QStringLiteral("117e");
            if (chaveUnica && c == CodigoErro::ChaveDuplicada) continue;
            EXPECT_TRUE(permitidos.contains(c)) << p.id.toStdString();
        }
}

} // namespace
