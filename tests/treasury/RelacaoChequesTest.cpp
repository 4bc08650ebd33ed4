/*
 * Prints the cheque list into an in-memory TextReport and reads the finished pages back line by
 * line. The fixture diverts finished reports to a counter and builds a fixed header and numbered
 * cheques, so each expected line can be worked out from the cheque's index. Each test calls
 * imprimirRelacaoCheques and then compares pages through textos, which keeps the column of each
 * piece, or juntos, which keeps just the texts. Together they cover the header for different
 * filters, the page break with its totals, and the empty list.
 */
#include "printing/TextReport.h"
#include "tests/support/BancoDeTeste.h"
#include "treasury/RelacaoCheques.h"

#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::tesouraria;
using namespace telvara::teste;

namespace {

class RelacaoChequesTest : public TesteSemBanco {
protected:
    void SetUp() override {
        TesteSemBanco::SetUp();
        // The destination is set on the class, not on one report, so it also catches a report
        // declared later inside a test.
        TextReport::definirDestino([this](TextReport&) { ++entregues; });
    }
    void TearDown() override {
        // The handler holds this fixture's pointer, so it is taken out before the fixture is
        // destroyed; left in place, a later report would count into a dead object.
        TextReport::definirDestino({});
        TesteSemBanco::TearDown();
    }
    static CabecalhoRelacaoCheques cabecalho() {
        CabecalhoRelacaoCheques c;
        c.filtroDatas = QStringLiteral("Todos");
        c.semDatas = true;
        c.quitacao = QStringLiteral("Quitados e Não Quitados");
        c.situacao = QStringLiteral("Todos");
        c.campoBusca = QStringLiteral("Cliente");
        c.textoBusca = QStringLiteral("POSTO");
        c.usuario = QStringLiteral("ANA");
        c.impressoEm = QDateTime(QDate(2026, 12, 17), QTime(14, 5, 9));
        return c;
    }
    // Everything follows from i: cheque 81 falls due on 30/05/2026 (10 March plus 81 days), has
    // order 581, number 000081 and the value 100,81.
    static ChequeRelacao cheque(int i) {
        ChequeRelacao c;
        c.vencimento = QDate(2026, 3, 10).addDays(i);
        c.cliente = QStringLiteral("AUTO POSTO SÃO JOÃO DO CAMPO LIMPO LTDA %1").arg(i);
        c.numped = 500 + i;
        c.numcheque = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
        c.numbanco = QStringLiteral("237");
        c.situacao = QStringLiteral("DEPOSITADO");
        // Even cheques have no settlement date. Their printed line then has one piece fewer, with
        // the value straight after the status.
        if (i % 2) c.quitacao = QDate(2026, 4, 1);
        c.valor = Dinheiro::deCentavos(10000 + i);
        return c;
    }
    int entregues = 0;
};

// The texts of a line, each as "column:text".
std::string textos(const PaginaRelatorio& p, int linha) {
    QStringList r;
    for (const TextoPagina& t : p.textosDaLinha(linha)) r << QStringLiteral("%1:%2").arg(t.coluna).arg(t.texto);
    return r.join(QLatin1Char(' ')).toStdString();
}

// Texts are joined by bars without their columns, so an expected line shows content and order but
// would not notice a text that moved sideways.
std::string juntos(const PaginaRelatorio& p, int linha) {
    QStringList r;
    for (const TextoPagina& t : p.textosDaLinha(linha)) r << t.texto;
    return r.join(QLatin1Char('|')).toStdString();
}

} // namespace

// The header's filter lines for each kind of filter, on every page.
TEST_F(RelacaoChequesTest, CabecalhoConformeOFiltro) {
    struct Caso {
        const char* nome;
        std::function<void(CabecalhoRelacaoCheques&)> ajustar;
        std::string linha2, linha3, linha4;
    };
    const Caso casos[] = {
        {"sem datas", [](CabecalhoRelacaoCheques&) {},
         "Quitados e Nao Quitados|Faturamento sem filtro de datas|  Impresso por: ANA",
         "SITUACAO: Todos|   Impresso em: 17/12/2026 14:05:09", "Cliente: POSTO"},
        {"quitação no período, conciliados",
         [](CabecalhoRelacaoCheques& c) {
             c.semDatas = false;
             c.filtroDatas = QStringLiteral("Quitação");
             c.de = QDate(2026, 3, 1);
             c.ate = QDate(2026, 3, 31);
             c.quitacao = QStringLiteral("Quitados");
             c.situacao = QStringLiteral("Cheque Conciliado");
             c.campoBusca = QStringLiteral("Nº Cheque");
             c.textoBusca = QString();
         },
         "Quitados|Quitacao: 01/03/2026 a 31/03/2026|  Impresso por: ANA",
         "SITUACAO: Cheque Conciliado|   Impresso em: 17/12/2026 14:05:09", "Nº Cheque: "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        CabecalhoRelacaoCheques cab = cabecalho();
        c.ajustar(cab);
        TextReport r;
        QList<ChequeRelacao> lista;
        // Ninety cheques are enough for a second page: 82 fit on the first and 8 go over, so the
        // header is compared on both.
        for (int i = 0; i < 90; ++i) lista << cheque(i);
        imprimirRelacaoCheques(r, lista, cab);
        ASSERT_EQ(r.paginas().size(), 2);
        for (const PaginaRelatorio& p : r.paginas()) {
            EXPECT_EQ(juntos(p, 1), QStringLiteral("Relacao de Cheques|Pagina %1 de 2").arg(p.numero).toStdString());
            EXPECT_EQ(juntos(p, 2), c.linha2);
            EXPECT_EQ(juntos(p, 3), c.linha3);
            EXPECT_EQ(juntos(p, 4), c.linha4);
        }
    }
}

// One line per cheque from line 7 to 88, then the next page from line 7;
// after the rows the dashes and the count and total.
TEST_F(RelacaoChequesTest, LinhasQuebraDePaginaETotais) {
    TextReport r;
    QList<ChequeRelacao> lista;
    for (int i = 0; i < 83; ++i) lista << cheque(i);
    imprimirRelacaoCheques(r, lista, cabecalho());
    // Two pages still make one delivery.
    EXPECT_EQ(entregues, 1);
    EXPECT_EQ(r.TitulodoRelatorio, "Relação de Cheques");
    EXPECT_EQ(r.TamanhoQteLinhas, 88);
    EXPECT_EQ(r.TamanhoQteLPP, LinhasPorPolegada::Oito);
    EXPECT_TRUE(r.OnSendMail); // the preview offers the e-mail
    ASSERT_EQ(r.paginas().size(), 2);
    const PaginaRelatorio& p1 = r.paginas()[0];
    EXPECT_EQ(textos(p1, 5), "1:VENCIMENTO 10:CLIENTE 31:PEDIDO 41:CHEQUE 47:BANCO 55:STATUS 75:QUITACAO 90:VALOR");
    EXPECT_EQ(p1.linhaTexto(6), QString(96, u'-'));
    EXPECT_EQ(juntos(p1, 7), "10/03/2026|AUTO POSTO SAO JOAO DO CAMPO L|500|000000|237|DEPOSITADO|100,00");
    EXPECT_EQ(juntos(p1, 8), "11/03/2026|AUTO POSTO SAO JOAO DO CAMPO L|501|000001|237|DEPOSITADO|01/04/2026|100,01");
    EXPECT_EQ(juntos(p1, 88), "30/05/2026|AUTO POSTO SAO JOAO DO CAMPO L|581|000081|237|DEPOSITADO|01/04/2026|100,81");
    const PaginaRelatorio& p2 = r.paginas()[1];
    EXPECT_EQ(juntos(p2, 7), "31/05/2026|AUTO POSTO SAO JOAO DO CAMPO L|582|000082|237|DEPOSITADO|100,82");
    EXPECT_EQ(p2.linhaTexto(8), QString(96, u'-'));
    // 83 x 100,00 + (0 + 1 + ... + 82) cents.
    EXPECT_EQ(juntos(p2, 9), "Quantidade: 83|Total:|8.334,03");
    // The blank before 70 shows that another text comes first, and the one after the colon that
    // the amount follows as a separate text.
    EXPECT_NE(textos(p2, 9).find(" 70:Total: "), std::string::npos);
}

// An empty list: the header, the dashes and a zero count.
TEST_F(RelacaoChequesTest, ListaVazia) {
    TextReport r;
    imprimirRelacaoCheques(r, {}, cabecalho());
    ASSERT_EQ(r.paginas().size(), 1);
    EXPECT_EQ(r.paginas()[0].linhaTexto(7), QString(96, u'-'));
    // The count is padded to two digits, hence 00 rather than 0.
    EXPECT_EQ(juntos(r.paginas()[0], 8), "Quantidade: 00|Total:|0,00");
}
