/*
 * Checks the texts written to the audit trail and the rows that record each event. The pure test
 * compares whole sentences built from user, name, amount and entry number. The database test
 * writes one row to each of three tables without passing a date, then asks the server whether the
 * row carries its own date and time.
 */
#include "financeiro/Historicos.h"

#include "tests/support/BancoDeTeste.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace telvara {
namespace {

// Only the customer or payee name loses its accents; the fixed words of the sentence, such as
// "usuário" and "excluído", keep theirs.
TEST(TextosAuditoria, SemAcentoNoNomeEValorNaMascara) {
    const Dinheiro v = *Dinheiro::deTexto(QStringLiteral("1.234,5"));
    struct Caso {
        QString texto;
        const char* esperado;
    };
    // The amounts cover the edges of the mask: 5 cents gives 0,05, a million gets two thousands
    // dots, and -1050 cents keeps its sign as -10,50.
    const Caso casos[] = {
        {textosAuditoria::pedidoExcluido("ANA", QStringLiteral("JOSÉ & FILHOS AÇÚCAR"), v),
         "Pedido excluído pelo usuário: ANA. Esse pedido pertencia ao cliente JOSE & FILHOS ACUCAR e era no valor de "
         "R$ 1.234,50"},
        {textosAuditoria::pedidoEstornado("ANA", QStringLiteral("POSTO SÃO JOÃO"), Dinheiro::deCentavos(5)),
         "Pedido estornado pelo usuário: ANA. Esse pedido pertencia ao cliente POSTO SAO JOAO e era no valor de "
         "R$ 0,05"},
        {textosAuditoria::receberAlterado("BETO", QStringLiteral("CONCEIÇÃO"), Dinheiro::deReais(1000000), 77),
         "Contas a receber alterado pelo usuário: BETO. Esse contas a receber pertencia ao cliente CONCEICAO e era no "
         "valor de R$ 1.000.000,00 numero do lancamento: 77"},
        {textosAuditoria::pagarEstornado("BETO", QStringLiteral("FORNECEDOR ÁGUA"), Dinheiro::deCentavos(-1050), 9),
         "Contas a pagar estornado pelo usuário: BETO. Esse contas a pagar pertencia a FORNECEDOR AGUA e era no valor "
         "de R$ -10,50 numero do lancamento: 9"},
        {textosAuditoria::pagarExcluido("CAIXA", QStringLiteral("JOÃO ÓLEO"), Dinheiro::deCentavos(123456), 31),
         "Contas a pagar excluído pelo usuário: CAIXA. Esse contas a pagar pertencia a JOAO OLEO e era no valor "
         "de R$ 1.234,56 numero do lancamento: 31"},
    };
    for (const Caso& c : casos) EXPECT_EQ(c.texto, QString::fromUtf8(c.esperado));
}

class HistoricosTest : public teste::TesteComBanco {};

TEST_F(HistoricosTest, RelogioDoServidor) {
    Historicos h;
    h.auditoria(120, QStringLiteral("linha"));
    h.portador(5, QStringLiteral("texto"), {9, 1, 0}, {4, QStringLiteral("ANA"), 9});
    h.extratoCheque(5, Dinheiro::deCentavos(12345), QStringLiteral("CHEQUE"), {4, QStringLiteral("ANA"), 9});
    // Accepts a row less than 60 seconds old by the server's own clock, so the clock of the
    // machine running the test does not matter.
    EXPECT_EQ(valorUnico("SELECT CONCAT(numped, log) FROM log_sistema"
                         " WHERE data = CURDATE() AND TIMESTAMPDIFF(SECOND, CONCAT(data, ' ', hora), NOW()) < 60")
                  .toString(),
              QStringLiteral("120linha"));
    // The groups are read back by position: {9, 1, 0} as employee, bank and supplier codes, then 4
    // and ANA as the user, and the first argument 5 as CodRec.
    EXPECT_EQ(valorUnico("SELECT CONCAT_WS('|', CodFunc, CodBanco, CodFornec, Historico, CodUsuario, Usuario, CodRec)"
                         " FROM portador WHERE DtPorte = CURDATE() AND HrPorte IS NOT NULL")
                  .toString(),
              QStringLiteral("9|1|0|texto|4|ANA|5"));
    // 12345 cents come back as 123.4500 because the column holds four decimals.
    EXPECT_EQ(valorUnico("SELECT CONCAT_WS('|', valor, historico, codusuario, usuario) FROM extratocheque"
                         " WHERE data = CURDATE() AND hora IS NOT NULL")
                  .toString(),
              QStringLiteral("123.4500|CHEQUE|4|ANA"));
    const QString momento = h.momentoPor(QStringLiteral("ANA"));
    // Only the shape can be checked, as the moment changes with each run. The leading space is
    // part of the text.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^ dia \\d\\d/\\d\\d/\\d{4} às \\d\\d:\\d\\d:\\d\\d por ANA$"))
                    .match(momento)
                    .hasMatch())
        << momento.toStdString();
}

} // namespace
} // namespace telvara
