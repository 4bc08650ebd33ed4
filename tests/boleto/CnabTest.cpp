/*
 * Checks the bank-file exchange byte by byte: the 400-column remittance for Banco do Brasil and
 * its refusals, the rounding and daily interest sums, and the reading of 400- and 240-column
 * returns. The remittance tests start from conta() and titulo() and look at conteudo or erro. The
 * return tests go the other way: they lay text at fixed positions of blank lines, join them into a
 * file and hand it to lerRetorno. Expected values are literals, so a shifted column shows up as a
 * failed case.
 */
#include "boleto/Cnab.h"
#include "boleto/RemessaCnab400.h"
#include "boleto/RetornoCnab.h"
#include "tests/boleto/CnabTeste.h"

#include <gtest/gtest.h>
#include <vector>

using namespace telvara::boleto;
using telvara::teste::campo;
using telvara::teste::por;
using telvara::teste::porNumero;

namespace {

ContaCobranca conta() {
    ContaCobranca c = telvara::teste::contaEmpresaDeTeste();
    c.numeroBanco = QStringLiteral("001");
    return c;
}

// Gives a title that is accepted as it stands, so a refusal comes from what a test changed.
// Several texts are longer than their columns and carry accents: "Jardim Paulistano Norte" must
// come out as the 12 bytes "JARDIM PAULI". Amounts are in cents, and a multa of 0 means no fine
// record follows the detail.
TituloRemessa titulo(int codrec, qint64 numero, const QString& doc, qint64 multa) {
    TituloRemessa t;
    t.codrec = codrec;
    t.nossoNumero = numero;
    t.numeroDocumento = QStringLiteral("4521 | 2/3");
    t.vencimento = QDate(2026, 3, 10);
    t.emissao = QDate(2026, 2, 8);
    t.centavos = 150000;
    t.especie = QStringLiteral("DS");
    t.jurosDiaCentavos = 100;
    t.multaCentavos = multa;
    t.documentoPagador = doc;
    t.nomePagador = QStringLiteral("Posto São João Ltda");
    t.enderecoPagador = QStringLiteral("Rua das Acácias, 120");
    t.bairroPagador = QStringLiteral("Jardim Paulistano Norte");
    t.cepPagador = QStringLiteral("01452-000");
    t.cidadePagador = QStringLiteral("São José dos Campos");
    t.ufPagador = QStringLiteral("SP");
    return t;
}

// One expected field. linha is an index from 0 into the split lines, while ini and fim are 1-based
// and inclusive like the layout. An empty valor stands for blanks over the whole range.
struct Campo { int linha; int ini; int fim; const char* valor; };

} // namespace

TEST(RemessaCnab400, ArquivoDeDoisTitulosCampoACampo) {
    const QList<TituloRemessa> titulos = {titulo(501, 1508, QStringLiteral("123.456.789-09"), 2500),
                                          titulo(502, 1509, QStringLiteral("98.765.432/0001-10"), 0)};
    const ArquivoRemessa a = remessaBancoDoBrasil400(conta(), 42, QDate(2026, 2, 9), titulos);
    ASSERT_TRUE(a.erro.isEmpty()) << a.erro.toStdString();
    ASSERT_TRUE(a.conteudo.endsWith("\r\n"));
    // The last line ending is cut first; otherwise split would give a sixth, empty element and the
    // count would fail. Splitting on the line feed leaves a carriage return on the other lines,
    // which the loop chops before measuring.
    const QList<QByteArray> l = a.conteudo.left(a.conteudo.size() - 2).split('\n');
    // header, detail + fine of the first, detail of the second, trailer
    ASSERT_EQ(l.size(), 5);
    // registros counts header, fine record and trailer too: 2 titles and 1 fine give 5.
    ASSERT_EQ(a.registros, 5);
    QList<QByteArray> linhas;
    for (QByteArray x : l) {
        if (x.endsWith('\r')) x.chop(1);
        EXPECT_EQ(x.size(), 400);
        linhas.append(x);
    }
    // The 17 digits at 64 to 80 are the convênio followed by the title number in 10 places,
    // 3128557 and 0000001508. The sequence at 395 to 400 runs over all records, so the fine takes
    // 000003 and pushes the second detail to 000004.
    const std::vector<Campo> campos = {
        // header
        {0, 1, 1, "0"}, {0, 2, 2, "1"}, {0, 3, 9, "REMESSA"}, {0, 10, 11, "01"}, {0, 12, 19, "COBRANCA"},
        {0, 20, 26, "       "}, {0, 27, 30, "1234"}, {0, 31, 31, "X"}, {0, 32, 39, "00012345"},
        {0, 40, 40, "7"}, {0, 41, 46, "000000"}, {0, 47, 76, "TELVARA SERVICOS DE COMBUSTIVE"},
        {0, 77, 79, "001"}, {0, 80, 94, "BANCODOBRASIL  "}, {0, 95, 100, "090226"}, {0, 101, 107, "0000042"},
        {0, 130, 136, "3128557"}, {0, 395, 400, "000001"},
        // first detail: a CPF payer
        {1, 1, 1, "7"}, {1, 2, 3, "02"}, {1, 4, 17, "12345678000195"}, {1, 18, 21, "1234"}, {1, 22, 22, "X"},
        {1, 23, 30, "00012345"}, {1, 31, 31, "7"}, {1, 32, 38, "3128557"},
        {1, 39, 63, "501                      "}, {1, 64, 80, "31285570000001508"}, {1, 81, 84, "0000"},
        {1, 85, 91, "       "}, {1, 92, 94, "019"}, {1, 95, 101, "0000000"}, {1, 102, 106, "     "},
        {1, 107, 108, "17"}, {1, 109, 110, "01"}, {1, 111, 120, "4521 | 2/3"}, {1, 121, 126, "100326"},
        {1, 127, 139, "0000000150000"}, {1, 140, 142, "001"}, {1, 143, 146, "0000"}, {1, 147, 147, " "},
        {1, 148, 149, "12"}, {1, 150, 150, "A"}, {1, 151, 156, "080226"}, {1, 157, 158, "30"},
        {1, 159, 160, "00"}, {1, 161, 173, "0000000000100"}, {1, 174, 218, "000000000000000000000000000000000000000000000"},
        {1, 219, 220, "01"}, {1, 221, 234, "00012345678909"}, {1, 235, 271, "POSTO SAO JOAO LTDA                  "},
        {1, 272, 274, "   "}, {1, 275, 314, "RUA DAS ACACIAS, 120                    "}, {1, 315, 326, "JARDIM PAULI"},
        {1, 327, 334, "01452000"}, {1, 335, 349, "SAO JOSE DOS CA"}, {1, 350, 351, "SP"},
        {1, 352, 391, "NAO RECEBER APOS 365 DIAS DO VENCIMENTO "}, {1, 392, 393, "00"}, {1, 394, 394, " "},
        {1, 395, 400, "000002"},
        // its fine: fixed amount from the due date + 5 days
        {2, 1, 1, "5"}, {2, 2, 3, "99"}, {2, 4, 4, "1"}, {2, 5, 10, "150326"}, {2, 11, 22, "000000002500"},
        {2, 23, 394, ""}, {2, 395, 400, "000003"},
        // second detail: a CNPJ payer, no fine record
        {3, 1, 1, "7"}, {3, 39, 63, "502                      "}, {3, 64, 80, "31285570000001509"},
        {3, 219, 220, "02"}, {3, 221, 234, "98765432000110"}, {3, 395, 400, "000004"},
        // trailer
        {4, 1, 1, "9"}, {4, 2, 394, ""}, {4, 395, 400, "000005"},
    };
    for (const Campo& c : campos) {
        SCOPED_TRACE(testing::Message() << "linha " << c.linha + 1 << " posições " << c.ini << "-" << c.fim);
        QByteArray esperado(c.valor);
        // Widens the shorthand to the range: 2 to 394 becomes 393 blanks, so stray text in a
        // filler area fails.
        if (esperado.isEmpty()) esperado = QByteArray(c.fim - c.ini + 1, ' ');
        ASSERT_EQ(esperado.size(), c.fim - c.ini + 1);
        EXPECT_EQ(campo(linhas.at(c.linha), c.ini, c.fim), esperado);
    }
}

// A refusal is whole: conteudo stays empty even when just one title is bad, and erro must contain
// words that point to the title or the field.
TEST(RemessaCnab400, RecusasNomeiamOTitulo) {
    struct Caso { const char* nome; std::function<void(ContaCobranca&, TituloRemessa&)> mudar; const char* trecho; };
    // The oversized values are one digit too long: 10000000000000 cents has 14 digits for the 13
    // places at 127 to 139, and number 10000000000 has 11 for the 10 places at 71 to 80. In the
    // cases with two faults, carteira stands at 107 and variação at 92, both right of 71, so the
    // title number must be the one reported.
    const std::vector<Caso> casos = {
        {"convenio de 6 digitos", [](ContaCobranca& c, TituloRemessa&) { c.convenio = QStringLiteral("312855"); }, "7 dígitos"},
        {"empresa sem CNPJ", [](ContaCobranca& c, TituloRemessa&) { c.documentoBeneficiario.clear(); }, "empresa"},
        {"cliente com 10 digitos", [](ContaCobranca&, TituloRemessa& t) { t.documentoPagador = QStringLiteral("1234567890"); }, "Boleto 1508"},
        {"especie desconhecida", [](ContaCobranca&, TituloRemessa& t) { t.especie = QStringLiteral("XX"); }, "espécie"},
        {"instrucao de letras", [](ContaCobranca&, TituloRemessa& t) { t.instrucao1 = QStringLiteral("AT"); }, "instruções"},
        {"valor grande demais", [](ContaCobranca&, TituloRemessa& t) { t.centavos = 10000000000000LL; }, "valor"},
        {"sem vencimento", [](ContaCobranca&, TituloRemessa& t) { t.vencimento = QDate(); }, "vencimento"},
        {"numero grande demais", [](ContaCobranca&, TituloRemessa& t) { t.nossoNumero = 10000000000LL; }, "nosso número"},
        {"carteira de 3 digitos", [](ContaCobranca& c, TituloRemessa&) { c.carteira = QStringLiteral("171"); }, "Boleto 1508 (4521 | 2/3): Campo carteira"},
        {"agencia longa", [](ContaCobranca& c, TituloRemessa&) { c.agencia = QStringLiteral("12345"); }, "Cabeçalho da remessa: Campo agência (posições 27 a 30)"},
        // Two faulty fields: the one further left is named, whatever the
        // account's fields and the title's.
        {"numero e carteira", [](ContaCobranca& c, TituloRemessa& t) { c.carteira = QStringLiteral("171"); t.nossoNumero = 10000000000LL; }, "Campo nosso número (posições 71 a 80)"},
        {"variacao e numero negativo", [](ContaCobranca& c, TituloRemessa& t) { c.variacao = QStringLiteral("1234"); t.nossoNumero = -5; }, "Campo nosso número (posições 71 a 80): valor negativo"},
        {"so a variacao", [](ContaCobranca& c, TituloRemessa&) { c.variacao = QStringLiteral("1234"); }, "Campo variação da carteira (posições 92 a 94)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ContaCobranca cc = conta();
        TituloRemessa t = titulo(501, 1508, QStringLiteral("12345678909"), 0);
        c.mudar(cc, t);
        const ArquivoRemessa a = remessaBancoDoBrasil400(cc, 1, QDate(2026, 2, 9), {t});
        EXPECT_TRUE(a.conteudo.isEmpty());
        EXPECT_TRUE(a.erro.contains(QString::fromUtf8(c.trecho))) << a.erro.toStdString();
    }
    EXPECT_FALSE(remessaBancoDoBrasil400(conta(), 1, QDate(2026, 2, 9), {}).erro.isEmpty());
}

TEST(Nbr5891, ArredondamentoTabela) {
    struct Caso { qint64 num; qint64 den; qint64 esperado; };
    const std::vector<Caso> casos = {
        {12344, 10, 1234}, {12346, 10, 1235}, {12345, 10, 1234}, // 5 alone after an even digit: stays
        {12355, 10, 1236},                                          // 5 alone after an odd digit: rises
        {123451, 100, 1235},                                        // 5 followed by more: rises
        {-12355, 10, -1236}, {0, 7, 0}, {1, 2, 0}, {3, 2, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.num << "/" << c.den);
        EXPECT_EQ(arredondarNbr5891(c.num, c.den), c.esperado);
    }
}

// valor is in ten-thousandths of a real and taxa in ten-thousandths of a percent per month of 30
// days, so the result is valor x taxa / 300000000. For 22500 and 20000 that is 1.5, rounded to 2.
// Rounding must happen once, on the full quotient: cutting 2.5067 to 2.5 first would give 2
// instead of 3.
TEST(Nbr5891, JurosPorDiaEmMilesimos) {
    struct Caso { const char* nome; qint64 valor; qint64 taxa; qint64 milesimos; };
    const std::vector<Caso> casos = {
        // 1500,00 x 2% / 30 = 1,000
        {"exato", 15000000, 20000, 1000},
        // 1234,56 x 2% / 30 = 0,823040 -> 0,823
        {"abaixo da metade", 12345600, 20000, 823},
        // 100,35 x 3% / 30 = 0,100350 -> 0,100
        {"acima do meio sem passar", 1003500, 30000, 100},
        // 2,25 x 2% / 30 = 0,0015 exactly: half, 1 is odd -> 0,002
        {"meio sobe para par", 22500, 20000, 2},
        // 3,75 x 2% / 30 = 0,0025 exactly: half, 2 is even -> 0,002
        {"meio fica no par", 37500, 20000, 2},
        // 3,76 x 2% / 30 = 0,002506... -> 0,003
        {"meio e mais", 37600, 20000, 3},
        {"sem taxa", 15000000, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(jurosDiaMilesimos(c.valor, c.taxa), c.milesimos);
    }
}

TEST(RetornoCnab, LeituraDe400ComZerosEValores) {
    using namespace telvara::teste;
    // The details cover a number with the convênio in front, one with zeros in its place, which
    // must still read as 1234, and an entry with neither payment nor date.
    const QByteArray arquivo = cabecalho400() + "\r\n" +
                               detalhe400("31285570000001508", "06", "120326", 150000, 151230, 350, 2) + "\r\n" +
                               detalhe400("00000000000001234", "06", "130326", 9900, 9900, 0, 3) + "\r\n" +
                               detalhe400("31285570000001509", "02", "000000", 20000, 0, 0, 4) + "\r\n" +
                               trailer400(5) + "\r\n";
    const ArquivoRetorno a = lerRetorno(arquivo);
    ASSERT_TRUE(a.erro.isEmpty()) << a.erro.toStdString();
    EXPECT_EQ(a.formato, ArquivoRetorno::Formato::Cnab400);
    EXPECT_EQ(a.banco, QStringLiteral("001"));
    EXPECT_EQ(a.agencia, QStringLiteral("1234"));
    EXPECT_EQ(a.conta, QStringLiteral("12345"));
    EXPECT_EQ(a.convenio, QStringLiteral("3128557"));
    EXPECT_TRUE(a.linhasRejeitadas.isEmpty());
    ASSERT_EQ(a.titulos.size(), 3);
    EXPECT_EQ(a.titulos[0].numero, 1508);
    EXPECT_EQ(a.titulos[0].valorPago, 151230);
    EXPECT_EQ(a.titulos[0].tarifa, 350);
    EXPECT_EQ(a.titulos[0].dataCredito, QDate(2026, 3, 12));
    EXPECT_EQ(a.titulos[0].linha, 2);
    EXPECT_EQ(a.titulos[1].numero, 1234);
    // An unpaid entry is kept with 0, so being in titulos does not mean being paid.
    EXPECT_EQ(a.titulos[2].valorPago, 0);
    EXPECT_EQ(a.titulos[2].ocorrencia, QStringLiteral("02"));
}

TEST(RetornoCnab, LinhasRuinsSaoRecusadasEALeituraContinua) {
    using namespace telvara::teste;
    QByteArray letras = detalhe400("31285570000001510", "06", "120326", 100, 100, 0, 3);
    por(letras, 254, "00000000001A0");
    // There is no day 32, and detalhe400 writes the same text as occurrence and credit date, so no
    // good date is left to fall back on.
    QByteArray data = detalhe400("31285570000001511", "06", "320326", 100, 100, 0, 4);
    // Bare line feeds, and none after the trailer, must be read as well as CRLF. The 120 sevens
    // begin like a detail but are too short for one.
    const QByteArray arquivo = cabecalho400() + "\n" +
                               detalhe400("31285570000001508", "06", "120326", 100, 100, 0, 2) + "\n" + letras +
                               "\n" + data + "\n" + QByteArray(120, '7') + "\n" +
                               detalhe400("31285570000001512", "06", "120326", 100, 100, 0, 6) + "\n" + trailer400(7);
    const ArquivoRetorno a = lerRetorno(arquivo);
    // Bad lines do not fail the file: erro stays empty, so a caller that looks at erro alone would
    // miss them.
    ASSERT_TRUE(a.erro.isEmpty());
    EXPECT_EQ(a.linhasRejeitadas, QList<int>({3, 4, 5}));
    ASSERT_EQ(a.titulos.size(), 2);
    EXPECT_EQ(a.titulos[0].numero, 1508);
    EXPECT_EQ(a.titulos[1].numero, 1512);
}

TEST(RetornoCnab, PagoSemDataDeCreditoNemDeOcorrenciaERecusado) {
    using namespace telvara::teste;
    // A paid title with both dates empty has no day to be settled on; one
    // with no payment (an entry confirmation) still reads.
    const QByteArray arquivo = cabecalho400() + "\r\n" +
                               detalhe400("31285570000001508", "06", "000000", 100, 100, 0, 2) + "\r\n" +
                               detalhe400("31285570000001509", "02", "000000", 100, 0, 0, 3) + "\r\n" +
                               detalhe400("31285570000001510", "06", "120326", 100, 100, 0, 4) + "\r\n" +
                               trailer400(5) + "\r\n";
    const ArquivoRetorno a = lerRetorno(arquivo);
    ASSERT_TRUE(a.erro.isEmpty()) << a.erro.toStdString();
    EXPECT_EQ(a.linhasRejeitadas, QList<int>({2}));
    ASSERT_EQ(a.titulos.size(), 2);
    EXPECT_EQ(a.titulos[0].numero, 1509);
    EXPECT_EQ(a.titulos[1].numero, 1510);
    EXPECT_EQ(a.titulos[1].dataCredito, QDate(2026, 3, 12));
}

TEST(RetornoCnab, Leitura240SegmentosTeU) {
    // The 2 at position 143 marks a return. The text at 53 packs the agency in 5 places, its digit
    // and the account in 12; both numbers must come back without their leading zeros.
    QByteArray h(240, ' ');
    por(h, 1, "00100000");
    por(h, 18, "212345678000195");
    por(h, 33, "003128557");
    por(h, 53, "01234X000000012345");
    por(h, 143, "2");
    QByteArray lote(240, ' ');
    por(lote, 1, "00100011");
    // A T identifies the title and the U after it brings the money and the dates. The record
    // numbers are the same in each T and in each U, so in this file the order of the lines alone
    // tells which two belong together.
    auto segT = [](const char* nosso, const char* mov, qint64 valor, qint64 tarifa) {
        QByteArray t(240, ' ');
        por(t, 1, "0010001300001T ");
        por(t, 16, mov);
        por(t, 38, nosso);
        por(t, 74, "10032026");
        porNumero(t, 82, 96, valor);
        porNumero(t, 199, 213, tarifa);
        return t;
    };
    auto segU = [](qint64 juros, qint64 pago, const char* credito) {
        QByteArray u(240, ' ');
        por(u, 1, "0010001300002U ");
        por(u, 16, "06");
        porNumero(u, 18, 32, juros);
        porNumero(u, 78, 92, pago);
        por(u, 138, "11032026");
        por(u, 146, credito);
        return u;
    };
    // Paid, with neither an occurrence nor a credit date.
    QByteArray pagoSemDatas = segU(0, 500, "00000000");
    // segU writes a fixed occurrence date, which has to be wiped here; left in place it would date
    // the payment, as it does for title 1234, and the pair would be accepted.
    por(pagoSemDatas, 138, "00000000");
    QByteArray trailerLote(240, ' ');
    por(trailerLote, 1, "00100015");
    QByteArray trailer(240, ' ');
    por(trailer, 1, "00199999");
    const QByteArray arquivo = h + "\r\n" + lote + "\r\n" + segT("31285570000001508   ", "06", 150000, 270) +
                               "\r\n" + segU(1230, 151230, "12032026") + "\r\n" +
                               segT("00000000000000001234", "06", 9900, 0) + "\r\n" + segU(0, 9900, "00000000") +
                               "\r\n" + segT("31285570000001511   ", "06", 500, 0) + "\r\n" +
                               segT("31285570000001510   ", "06", 500, 0) + "\r\n" + pagoSemDatas + "\r\n" +
                               segT("31285570000001509   ", "02", 20000, 0) + "\r\n" +
                               trailerLote + "\r\n" + trailer + "\r\n";
    const ArquivoRetorno a = lerRetorno(arquivo);
    ASSERT_TRUE(a.erro.isEmpty()) << a.erro.toStdString();
    EXPECT_EQ(a.formato, ArquivoRetorno::Formato::Cnab240);
    EXPECT_EQ(a.banco, QStringLiteral("001"));
    EXPECT_EQ(a.agencia, QStringLiteral("1234"));
    EXPECT_EQ(a.conta, QStringLiteral("12345"));
    EXPECT_EQ(a.convenio, QStringLiteral("3128557"));
    ASSERT_EQ(a.titulos.size(), 2);
    EXPECT_EQ(a.titulos[0].numero, 1508);
    EXPECT_EQ(a.titulos[0].valorPago, 151230);
    EXPECT_EQ(a.titulos[0].tarifa, 270);
    EXPECT_EQ(a.titulos[0].juros, 1230);
    EXPECT_EQ(a.titulos[0].dataCredito, QDate(2026, 3, 12));
    EXPECT_EQ(a.titulos[1].numero, 1234);
    EXPECT_EQ(a.titulos[1].dataCredito, QDate(2026, 3, 11)); // no credit date: the occurrence's
    // A T followed by another T, the U of a payment with no date, and the
    // last T without its U are rejected.
    EXPECT_EQ(a.linhasRejeitadas, QList<int>({7, 9, 10}));
}

TEST(RetornoCnab, ArquivosQueNaoSaoRetorno) {
    using namespace telvara::teste;
    QByteArray remessa(400, ' ');
    por(remessa, 1, "01REMESSA");
    QByteArray deslocado(400, ' ');
    por(deslocado, 2, "02RETORNO"); // "02RETORNO" one place off
    struct Caso { const char* nome; QByteArray conteudo; };
    // Some cases miss by a single property: the header cut to 399 bytes opens correctly but has
    // the wrong width, and the 240 zeros have the width but no 2 at position 143.
    const std::vector<Caso> casos = {
        {"vazio", QByteArray()},
        {"so linhas em branco", QByteArray("\r\n\r\n")},
        {"lixo", QByteArray("PK\x03\x04 not a bank file at all")},
        {"remessa", remessa + "\r\n"},
        {"retorno fora de posicao", deslocado + "\r\n"},
        {"400 cortado", cabecalho400().left(399) + "\r\n"},
        {"240 sem codigo de retorno", QByteArray(240, '0') + "\r\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const ArquivoRetorno a = lerRetorno(c.conteudo);
        EXPECT_FALSE(a.erro.isEmpty());
        EXPECT_TRUE(a.titulos.isEmpty());
    }
}

TEST(RetornoCnab, ConferenciaDaConta) {
    using namespace telvara::teste;
    struct Caso { const char* nome; QByteArray cabecalho; bool aceito; };
    // aceito is the joint verdict of lerRetorno and conferirConta, so a refused case does not tell
    // which one turned it down. A convênio of zeros counts as not given and passes on the rest,
    // while an account padded with blanks is refused, not trimmed.
    const std::vector<Caso> casos = {
        {"mesma conta", cabecalho400(), true},
        {"conta com brancos", cabecalho400("1234", "12345   "), false},
        {"agencia com letra", cabecalho400("12A4"), false},
        {"outra agencia", cabecalho400("4321"), false},
        {"outra conta", cabecalho400("1234", "00054321"), false},
        {"outro convenio", cabecalho400("1234", "00012345", "3128558"), false},
        {"sem convenio no arquivo", cabecalho400("1234", "00012345", "0000000"), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const ArquivoRetorno a = lerRetorno(c.cabecalho + "\r\n" + trailer400(2));
        EXPECT_EQ(a.erro.isEmpty() && conferirConta(a, conta()).isEmpty(), c.aceito)
            << a.erro.toStdString() << conferirConta(a, conta()).toStdString();
    }
    // cabecalho400 has bank 001 built in, so the code is changed in the parsed result. The message
    // must name the bank of the file.
    ArquivoRetorno outroBanco = lerRetorno(cabecalho400() + "\r\n");
    outroBanco.banco = QStringLiteral("237");
    EXPECT_TRUE(conferirConta(outroBanco, conta()).contains(QStringLiteral("237")));
}
