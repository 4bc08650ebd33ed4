/*
 * Cancels boletos in a test database and checks what is left behind: the cancelled row, the open
 * copy that takes its place and the history entry. The tests share a seeded receivable, number 50,
 * and a request that matches it; a test alters one of the two, calls the cancellation, then reads
 * the tables back with SQL. The last test covers only the reading that comes before a
 * cancellation.
 */
#include "boleto/CancelamentoBoleto.h"
#include "core/BancoDados.h"
#include "tests/support/BancoDeTeste.h"

#include <QDate>
#include <gtest/gtest.h>
#include <vector>

using namespace telvara;
using namespace telvara::boleto;
using namespace telvara::teste;

namespace {

// Seeds the row and builds the request that fits it, so that a test states only what differs.
class CancelamentoBoletoTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // Currency 3 is the boleto; currency 2 is there for the refusal that switches the row to a
        // cheque.
        executarSql("INSERT INTO cadmoeda (codmoeda, moeda, tipo) VALUES (3, 'BOLETO', 'DS'), (2, 'CHEQUE', 'CH')");
        executarSql("INSERT INTO cadcliente (codcli, cliente) VALUES (10, 'POSTO ALFA')");
        // A row the cancellation accepts: boleto currency, acertado 'Z', no cancellation date.
        // RemessaQt 0 and an empty QrCode make it count as unknown to the bank, and PedidosCR
        // holds more than numped so that a mix-up of the two shows.
        executarSql("INSERT INTO contasreceber (codrec, numped, PedidosCR, codcli, parcela, moeda, moedaorig, vlliq,"
                    " acertado, dtvencimento, NossoNumero, dtprocessamento, QrCode, CodBarras, CodMarcacao, RemessaQt)"
                    " VALUES (50, 4521, '4521,4522', 10, '2/3', 3, 3, 150.25, 'Z', '2026-03-10', '1508', '2026-02-08',"
                    " '', '00191758600000150250000003128557000000150817', 4, 0)");
    }
    // The request repeats the number the user saw on the row. The cancellation compares it with
    // the stored one, so it has to stay equal to the seeded 1508.
    static PedidoCancelamento pedido(const QString& motivo = QStringLiteral("CLIENTE PEDIU NOVO VENCIMENTO")) {
        PedidoCancelamento p;
        p.codrec = 50;
        p.nossoNumero = QStringLiteral("1508");
        p.pedidos = QStringLiteral("4521,4522");
        p.motivo = motivo;
        p.codUsuario = 8;
        p.login = QStringLiteral("CARLA");
        return p;
    }
    // A value of the column's type that no default holds.
    static QString valorDoTipo(const QString& tipo) {
        // Matches by substring, so tinyint and bigint are covered too. The results are SQL
        // literals, quotes included, because they are pasted into the statement and not bound.
        if (tipo.contains(QLatin1String("int"))) return QStringLiteral("7");
        if (tipo == QLatin1String("decimal") || tipo == QLatin1String("double") || tipo == QLatin1String("float"))
            return QStringLiteral("7.5");
        if (tipo == QLatin1String("date")) return QStringLiteral("'2025-11-12'");
        if (tipo == QLatin1String("datetime") || tipo == QLatin1String("timestamp"))
            return QStringLiteral("'2025-11-12 10:11:12'");
        if (tipo == QLatin1String("time")) return QStringLiteral("'10:11:12'");
        // A single letter fits even a one-character column.
        return QStringLiteral("'S'");
    }
};

} // namespace

TEST_F(CancelamentoBoletoTest, CopiaLevaCadaColunaMenosOBoletoEARemessa) {
    // Every copied column gets a value of its own, so that a column the copy
    // dropped or swapped shows.
    Consulta tipos(QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE FROM information_schema.COLUMNS"
                                  " WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'contasreceber'"));
    tipos.exigir();
    // Keys are lower-cased, as are the lookups below, so the spelling of a column's case does not
    // matter here.
    QHash<QString, QString> tipoDe;
    while (tipos.proximo()) tipoDe.insert(tipos.valor(0).toString().toLower(), tipos.valor(1).toString());
    // These keep their seeded values. Some decide whether the row can be cancelled: a filler date
    // in dtcancelamento or cxencerrado would have it refused. The match is case-sensitive, so a
    // name must be spelt as in the copied list.
    const QStringList intocadas = {"numped", "PedidosCR", "codcli", "parcela", "moeda", "acertado", "vlliq",
                                   "CodMarcacao", "dtcancelamento", "cxencerrado"};
    for (const QString& c : colunasCopiaCancelamento()) {
        ASSERT_TRUE(tipoDe.contains(c.toLower())) << "no column " << c.toStdString();
        if (intocadas.contains(c)) continue;
        executarSql(QStringLiteral("UPDATE contasreceber SET %1 = %2 WHERE codrec = 50").arg(c, valorDoTipo(tipoDe[c.toLower()])));
    }
    // Runs after the fillers, which would otherwise overwrite it. The row now counts as sent, and
    // each remittance column holds something, so a value carried into the copy shows.
    executarSql("UPDATE contasreceber SET RemessaQt = 1, envioRemessa = 'S', marcado = 'X', dtbaixaremessa = '2026-02-09',"
                " hrbaixaremessa = '10:30:00', arqremessa = 'cb090201.rem' WHERE codrec = 50");

    const ResultadoCancelamento r = cancelarBoleto(pedido());
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    ASSERT_GT(r.codrecCopia, 50);
    EXPECT_TRUE(r.noBanco) << "sent in a remittance";

    const QStringList zeradas = {"RemessaQt", "envioRemessa", "marcado", "dtbaixaremessa", "hrbaixaremessa", "arqremessa"};
    for (const QString& c : colunasCopiaCancelamento()) {
        SCOPED_TRACE(c.toStdString());
        // Both rows are read after the cancellation, so columns it changes in the original need
        // their own branch below.
        const QVariant original = valorUnico(QStringLiteral("SELECT %1 FROM contasreceber WHERE codrec = 50").arg(c));
        const QVariant copia = valorUnico(QStringLiteral("SELECT %1 FROM contasreceber WHERE codrec = ?").arg(c), {r.codrecCopia});
        if (c == QLatin1String("RemessaQt")) EXPECT_EQ(copia.toInt(), 0);
        else if (zeradas.contains(c)) EXPECT_TRUE(copia.isNull()) << copia.toString().toStdString();
        else if (c == QLatin1String("CodMarcacao")) {
            EXPECT_EQ(copia.toInt(), 4) << "the copy keeps the user's mark";
            EXPECT_EQ(original.toInt(), 0) << "the cancelled row is freed";
        } else if (c == QLatin1String("dtcancelamento")) {
            EXPECT_TRUE(copia.isNull());
            EXPECT_EQ(original.toDate(), valorUnico("SELECT CURDATE()").toDate());
        } else
            EXPECT_EQ(copia.toString(), original.toString());
    }
    // CONCAT_WS skips NULLs, so COALESCE puts a dash in their place. An empty string would leave a
    // gap between the bars instead, which tells the two apart.
    EXPECT_EQ(valorUnico("SELECT CONCAT_WS('|', COALESCE(NossoNumero, '-'), COALESCE(dtprocessamento, '-'),"
                         " COALESCE(QrCode, '-'), COALESCE(CodBarras, '-')) FROM contasreceber WHERE codrec = ?",
                         {r.codrecCopia})
                  .toString(),
              "-|-|-|-");
    // The history's numped takes the whole order list, "4521,4522", not the row's single 4521.
    EXPECT_EQ(valorUnico("SELECT CONCAT_WS('|', dtTroca = CURDATE(), hrTroca IS NOT NULL, numped, codUsuario, usuarioTroca,"
                         " motivoTroca, nossonumero) FROM historicoBoleto")
                  .toString(),
              "1|1|4521,4522|8|CARLA|CLIENTE PEDIU NOVO VENCIMENTO|1508");
}

TEST_F(CancelamentoBoletoTest, MotivoVazioGravaHistoricoVazio) {
    const ResultadoCancelamento r = cancelarBoleto(pedido(QStringLiteral("   ")));
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_FALSE(r.noBanco);
    EXPECT_EQ(r.mensagem(), "Boleto cancelado com sucesso!");
    // CONCAT gives NULL if an argument is NULL, so "[]" shows that the three blanks were stored as
    // an empty string.
    EXPECT_EQ(valorUnico("SELECT CONCAT('[', motivoTroca, ']') FROM historicoBoleto").toString(), "[]");
}

TEST_F(CancelamentoBoletoTest, RecusasNaoGravamNada) {
    struct Caso {
        const char* nome;
        // Statement run on the fresh row before the cancellation, standing for what happened to it
        // in the meantime.
        const char* antes;
        QString nossoVisto;
        QString motivo;
        QString erro;
    };
    // The last case leaves the row alone ("DO 0" changes nothing), so only the reason can be
    // refused: 251 letters, one over the limit of 250.
    const std::vector<Caso> casos = {
        {"já cancelado", "UPDATE contasreceber SET dtcancelamento = '2026-02-01' WHERE codrec = 50", "1508", "X",
         "Boleto já cancelado"},
        {"não é boleto", "UPDATE contasreceber SET moeda = 2 WHERE codrec = 50", "1508", "X", "Esse pedido não é boleto"},
        {"número trocado por outro usuário", "UPDATE contasreceber SET NossoNumero = '1600' WHERE codrec = 50", "1508",
         "X", "Outro usuário alterou este lançamento enquanto o cancelamento era preparado. Nada foi cancelado."},
        {"recebido enquanto isso", "UPDATE contasreceber SET acertado = 'S' WHERE codrec = 50", "1508", "X",
         "Outro usuário alterou este lançamento enquanto o cancelamento era preparado. Nada foi cancelado."},
        {"liquidado pelo retorno", "UPDATE contasreceber SET cxencerrado = '2026-03-11' WHERE codrec = 50", "1508", "X",
         "Outro usuário alterou este lançamento enquanto o cancelamento era preparado. Nada foi cancelado."},
        {"lançamento apagado", "DELETE FROM contasreceber WHERE codrec = 50", "1508", "X", "O lançamento 50 não existe mais."},
        {"motivo longo demais", "DO 0", "1508", QString(251, u'A'),
         "O motivo do cancelamento passa de 250 caracteres (tem 251)."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case changes the row for good, so it is rebuilt every time. The history is not
        // cleared: it must stay empty throughout.
        executarSql("DELETE FROM contasreceber");
        executarSql("INSERT INTO contasreceber (codrec, numped, PedidosCR, codcli, parcela, moeda, vlliq, acertado,"
                    " NossoNumero, dtprocessamento, CodMarcacao) VALUES (50, 4521, '4521', 10, '1/1', 3, 10, 'Z', '1508',"
                    " '2026-02-08', 4)");
        executarSql(QString::fromUtf8(c.antes));
        PedidoCancelamento p = pedido(c.motivo);
        p.nossoNumero = c.nossoVisto;
        // Counted after the case's statement: 0 where the row was deleted, 1 otherwise.
        const int antes = valorUnico("SELECT COUNT(*) FROM contasreceber").toInt();
        const ResultadoCancelamento r = cancelarBoleto(p);
        EXPECT_EQ(r.erro, c.erro);
        EXPECT_EQ(r.codrecCopia, 0);
        EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM contasreceber").toInt(), antes);
        EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM historicoBoleto").toInt(), 0);
        // A cancellation would move mark 4 to a copy and add a row; here the mark stays where it
        // was.
        EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM contasreceber WHERE CodMarcacao = 4").toInt(), antes);
    }
}

TEST_F(CancelamentoBoletoTest, RegistradoNoBancoAvisaQueContinuaPagavel) {
    // A PIX code alone is enough to count as registered, since RemessaQt is still 0.
    executarSql("UPDATE contasreceber SET QrCode = '00020101021226...' WHERE codrec = 50");
    const ResultadoCancelamento r = cancelarBoleto(pedido());
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_TRUE(r.noBanco);
    EXPECT_TRUE(r.mensagem().startsWith("Boleto cancelado com sucesso!\n\nAtenção: este boleto já está registrado no banco"))
        << r.mensagem().toStdString();
}

TEST_F(CancelamentoBoletoTest, LeOQueADeskMostra) {
    const auto b = lerBoletoParaCancelar(50);
    ASSERT_TRUE(b.has_value());
    // The list from PedidosCR, not numped.
    EXPECT_EQ(b->pedidos, "4521,4522");
    EXPECT_EQ(b->cliente, "POSTO ALFA");
    EXPECT_EQ(b->valor.formatar(), "150,25");
    EXPECT_EQ(b->moeda, "BOLETO");
    EXPECT_EQ(b->tipoMoeda, "DS");
    EXPECT_EQ(b->nossoNumero, "1508");
    EXPECT_FALSE(b->cancelado);
    EXPECT_FALSE(lerBoletoParaCancelar(51).has_value());
}
