/*
 * Checks the boleto control list from its query to its printout. The fixture seeds nine
 * receivables, and the list tests run the built SQL against the database, so the search text, date
 * range, status filter and order are judged by the rows that come back. The history query of one
 * boleto number is run the same way. Colours are checked as a plain function of two flags. The
 * report test hands made-up lines to the printing function and reads the finished pages by line
 * and column.
 */
#include "boleto/ControleBoletos.h"
#include "core/BancoDados.h"
#include "printing/TextReport.h"
#include "tests/support/BancoDeTeste.h"

#include <QDate>
#include <gtest/gtest.h>
#include <vector>

using namespace telvara;
using namespace telvara::boleto;
using namespace telvara::teste;

namespace {

class ControleBoletosTest : public TesteComBanco {
protected:
    // The rows cover the ways in and out of the list: 5 is a cheque, 6 and 7 have no usable
    // number, 8 is due in April, 3 is cancelled, 2 is settled and 4 is both. Changing one of them
    // shifts the expected lists of several cases below.
    void SetUp() override {
        TesteComBanco::SetUp();
        executarSql("INSERT INTO cadmoeda (codmoeda, moeda, tipo) VALUES (3, 'BOLETO', 'DS'), (2, 'CHEQUE', 'CH')");
        // Client 11 has 123 inside the name, and client 12 has the LIKE wildcards % and _ in it,
        // so the search cases can tell a literal match from a pattern.
        executarSql("INSERT INTO cadcliente (codcli, cliente) VALUES (10, 'POSTO ALFA'), (11, 'AUTO POSTO 123 LTDA'),"
                    " (12, 'POSTO 100%_GAMA')");
        // codrec, numped, client, form, boleto number, due, settled, cancelled.
        executarSql("INSERT INTO contasreceber (codrec, numped, codcli, moeda, vlliq, NossoNumero, dtprocessamento,"
                    " dtvencimento, cxencerrado, dtcancelamento) VALUES"
                    " (1, 500, 10, 3, 100.00, '1123', '2026-02-01', '2026-02-10', NULL, NULL),"
                    " (2, 123, 10, 3, 200.50, '1500', '2026-02-01', '2026-02-11', '2026-02-12', NULL),"
                    " (3, 501, 11, 3, 300.00, '1501', '2026-02-01', '2026-02-12', NULL, '2026-02-05'),"
                    " (4, 502, 10, 3, 400.00, '999', '2026-02-01', '2026-02-13', '2026-02-20', '2026-02-03'),"
                    " (5, 503, 10, 2, 500.00, '1502', '2026-02-01', '2026-02-14', NULL, NULL),"
                    " (6, 504, 10, 3, 600.00, '0', NULL, '2026-02-14', NULL, NULL),"
                    " (7, 505, 10, 3, 700.00, NULL, NULL, '2026-02-14', NULL, NULL),"
                    " (8, 506, 12, 3, 800.00, '1503', '2026-02-01', '2026-04-01', NULL, NULL),"
                    " (9, 507, 12, 3, 900.00, '1504', '2026-02-01', '2026-02-15', NULL, NULL)");
    }
    // codrec:situacao of the rows the list finds, in its order.
    static QStringList lista(const QString& texto, SituacaoFiltro s = SituacaoFiltro::Todos,
                             QDate de = QDate(2026, 2, 1), QDate ate = QDate(2026, 2, 28)) {
        // The command carries its SQL and its values apart. They are bound in list order, so the
        // two must agree on the number and order of the placeholders.
        const ComandoControle c = sqlControleBoletos({texto, s, de, ate});
        Consulta q(c.sql);
        for (const QVariant& v : c.valores) q.bind(v);
        q.exigir();
        QStringList r;
        while (q.proximo())
            r << q.valor(QStringLiteral("codrec")).toString() + u':' + q.valor(QStringLiteral("situacao")).toString();
        return r;
    }
};

} // namespace

TEST_F(ControleBoletosTest, BuscaFiltrosEOrdem) {
    struct Caso {
        const char* nome;
        QString texto;
        SituacaoFiltro situacao;
        QStringList esperado;
    };
    // The search "%" shows best why the text must be escaped: as a wildcard it would return all
    // five rows of the first case instead of codrec 9 alone.
    const std::vector<Caso> casos = {
        // By number: "999" before "1123"; no cheque, no "0", no number; 8 is due outside the range.
        {"todos", "", SituacaoFiltro::Todos, {"4:LIQUIDADO", "1:EM ABERTO", "2:LIQUIDADO", "3:CANCELADO", "9:EM ABERTO"}},
        // 1123 holds 123, order 123 is codrec 2, customer 11's name holds 123.
        {"123 no número, no pedido e no nome", "123", SituacaoFiltro::Todos, {"1:EM ABERTO", "2:LIQUIDADO", "3:CANCELADO"}},
        {"nome", "alfa", SituacaoFiltro::Todos, {"4:LIQUIDADO", "1:EM ABERTO", "2:LIQUIDADO"}},
        {"curinga do LIKE é texto", "100%_", SituacaoFiltro::Todos, {"9:EM ABERTO"}},
        {"curinga sozinho não acha tudo", "%", SituacaoFiltro::Todos, {"9:EM ABERTO"}},
        {"em aberto", "", SituacaoFiltro::EmAberto, {"1:EM ABERTO", "9:EM ABERTO"}},
        {"liquidado sem o cancelado pago", "", SituacaoFiltro::Liquidado, {"2:LIQUIDADO"}},
        // 4 was cancelled and then paid: it reads LIQUIDADO and is listed under CANCELADO.
        {"cancelado", "", SituacaoFiltro::Cancelado, {"4:LIQUIDADO", "3:CANCELADO"}},
        {"texto e filtro", "123", SituacaoFiltro::EmAberto, {"1:EM ABERTO"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(lista(c.texto, c.situacao), c.esperado);
    }
    // Codrec 3 is due on the 12th and 4 on the 13th, exactly on the limits. Codrec 2, due on the
    // 11th, drops out.
    EXPECT_EQ(lista("", SituacaoFiltro::Todos, QDate(2026, 2, 12), QDate(2026, 2, 13)),
              QStringList({"4:LIQUIDADO", "3:CANCELADO"}))
        << "both ends of the range count";
}

TEST_F(ControleBoletosTest, CoresPorSituacao) {
    struct Caso {
        bool liquidado, cancelado;
        QColor fundo, texto;
    };
    // Cancelled wins over settled here, so a boleto with both flags is yellow, although the list
    // calls the same combination LIQUIDADO.
    const std::vector<Caso> casos = {
        {false, false, Qt::red, Qt::white},
        {true, false, Qt::darkGreen, Qt::white},
        {false, true, Qt::yellow, Qt::black},
        {true, true, Qt::yellow, Qt::black},
    };
    for (const Caso& c : casos) {
        const CoresBoleto r = coresBoleto(c.liquidado, c.cancelado);
        EXPECT_EQ(r.fundo, c.fundo) << c.liquidado << c.cancelado;
        EXPECT_EQ(r.texto, c.texto) << c.liquidado << c.cancelado;
    }
    EXPECT_EQ(itensFiltroSituacao(), QStringList({"<<TODOS>>", "EM ABERTO", "LIQUIDADO", "CANCELADO"}));
}

TEST_F(ControleBoletosTest, HistoricoDoNumero) {
    // The later exchange is inserted first, so the expected order can't come from the order of
    // insertion. The third row belongs to another number and must stay out.
    executarSql("INSERT INTO historicoBoleto (dtTroca, hrTroca, numped, codUsuario, usuarioTroca, motivoTroca, nossonumero)"
                " VALUES ('2026-02-05', '10:00:00', '501', '8', 'CARLA', 'SEGUNDO', '1501'),"
                " ('2026-02-04', '09:00:00', '501', '8', 'CARLA', 'PRIMEIRO', '1501'),"
                " ('2026-02-04', '09:00:00', '502', '8', 'CARLA', 'OUTRO', '999')");
    // The blanks around the number stand for typed input; the rows are stored as 1501 and must
    // still be found.
    const ComandoControle c = sqlHistoricoBoleto(QStringLiteral(" 1501 "));
    Consulta q(c.sql);
    for (const QVariant& v : c.valores) q.bind(v);
    q.exigir();
    QStringList r;
    while (q.proximo()) r << q.valor(QStringLiteral("motivoTroca")).toString();
    EXPECT_EQ(r, QStringList({"PRIMEIRO", "SEGUNDO"}));
}

namespace {

QList<PaginaRelatorio> imprimir(const QList<LinhaControle>& linhas) {
    QList<PaginaRelatorio> paginas;
    // The report's destination is replaced by a function that copies its pages into the local
    // list.
    TextReport::definirDestino([&](TextReport& r) { paginas = r.paginas(); });
    TextReport r;
    imprimirControleBoletos(r, linhas, {QStringLiteral("EM ABERTO"), QStringLiteral("CARLA"),
                                        QDateTime(QDate(2026, 2, 20), QTime(14, 5, 6))});
    // The destination holds a reference to a local variable, so it must be cleared before this
    // function returns.
    TextReport::definirDestino({});
    return paginas;
}

} // namespace

TEST_F(ControleBoletosTest, ImpressaoPaginasETotais) {
    QList<LinhaControle> linhas;
    // 84 rows fill page 1 (lines 6 to 88 hold 83), so the last row, the
    // dashes and the totals go to page 2.
    for (int i = 0; i < 84; ++i)
        linhas << LinhaControle{QString::number(1500 + i), QString::number(4000 + i), QStringLiteral("POSTO ALFA"),
                                QDate(2026, 2, 10), QStringLiteral("EM ABERTO"), QDate(), Dinheiro::deCentavos(10001)};
    linhas[1].nossoNumero = QStringLiteral("3128557001");
    linhas[1].liquidacao = QDate(2026, 2, 12);
    linhas[1].situacao = QStringLiteral("LIQUIDADO");
    linhas[1].cliente = QString(70, u'N');
    const QList<PaginaRelatorio> p = imprimir(linhas);
    ASSERT_EQ(p.size(), 2);
    const QString l1 = p[0].linhaTexto(1);
    EXPECT_TRUE(l1.contains("CONTROLE DE BOLETO")) << l1.toStdString();
    EXPECT_TRUE(l1.endsWith("PÁGINA: 1 de 2")) << l1.toStdString();
    EXPECT_TRUE(p[0].linhaTexto(2).contains("FILTRO: EM ABERTO"));
    EXPECT_TRUE(p[0].linhaTexto(2).endsWith("IMPRESSO POR: CARLA"));
    EXPECT_TRUE(p[0].linhaTexto(3).endsWith("IMPRESSO EM: 20/02/2026 14:05:06"));
    // Columns count from 0: the boleto number starts at 0, the order at 9 and the client at 19.
    EXPECT_EQ(p[0].linhaTexto(6).left(20), "1500     4000      P");
    // The due date takes columns 59 to 68 and the status 69 to 78, with no blank between them.
    EXPECT_EQ(p[0].linhaTexto(6).mid(59, 20), "10/02/2026EM ABERTO ");
    EXPECT_TRUE(p[0].linhaTexto(6).endsWith("100,01"));
    EXPECT_EQ(p[0].linhaTexto(7).mid(19, 40), QString(40, u'N')) << "the name cut before the due date";
    EXPECT_EQ(p[0].linhaTexto(7).mid(79, 10), "12/02/2026");
    const auto textos7 = p[0].textosDaLinha(7);
    ASSERT_FALSE(textos7.isEmpty());
    EXPECT_EQ(textos7[0].texto, "3128557001") << "a long number whole, in the narrow pitch";
    EXPECT_EQ(textos7[0].tamanho, TamanhoFonte::S17cpp);
    EXPECT_TRUE(p[0].linhaTexto(88).startsWith("1582"));
    EXPECT_TRUE(p[1].linhaTexto(6).startsWith("1583"));
    EXPECT_EQ(p[1].linhaTexto(7), QString(96, u'-'));
    EXPECT_TRUE(p[1].linhaTexto(8).startsWith("QUANTIDADE : 84"));
    // 84 rows of 100,01 make 8.400,84.
    EXPECT_EQ(p[1].linhaTexto(8).mid(69), "VALOR TOTAL :     8.400,84") << "the sum ends at the last column";
}
