#include "brasil/Documentos.h"

#include <gtest/gtest.h>
#include <vector>

using namespace telvara;

namespace {

// The number with the figure at `pos` (counting digits only, masks skipped)
// changed by `delta`.
QString trocarDigito(QString numero, int pos, int delta)
{
    int visto = -1;
    for (int i = 0; i < numero.size(); ++i) {
        if (!numero.at(i).isDigit())
            continue;
        if (++visto == pos) {
            numero[i] = QChar(char16_t(u'0' + (numero.at(i).digitValue() + delta) % 10));
            break;
        }
    }
    return numero;
}

int contarDigitos(const QString& s)
{
    int n = 0;
    for (QChar c : s)
        n += c.isDigit();
    return n;
}

} // namespace

// --- CPF --------------------------------------------------------------------

TEST(Cpf, TabelaDeValidosEInvalidos) {
    struct Caso { const char* numero; bool valido; };
    const std::vector<Caso> casos = {
        {"529.982.247-25", true},   {"52998224725", true},   {" 529 982 247 25 ", true},
        {"589.481.131-78", true},   {"14402426405", true},   {"628.897.514-14", true},
        {"529.982.247-35", false},  // first check digit changed
        {"529.982.247-26", false},  // second check digit changed
        {"589.481.131-88", false},  {"14402426404", false},
        {"111.111.111-11", false},  {"00000000000", false},  {"99999999999", false},
        {"5299822472", false},      {"529982247250", false}, {"", false},
        {"529.982.247-2X", false},  {"   .   .   -  ", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CpfValido(QString::fromUtf8(c.numero)), c.valido) << c.numero;
}

// --- CNPJ -------------------------------------------------------------------

TEST(Cnpj, TabelaDeValidosEInvalidos) {
    struct Caso { const char* numero; bool valido; };
    const std::vector<Caso> casos = {
        {"11.222.333/0001-81", true}, {"11222333000181", true},  {"02.614.014/0001-20", true},
        {"19314170000179", true},     {"58.649.208/0001-16", true},
        // the alphanumeric CNPJ of the Receita Federal
        {"12.ABC.345/01DE-35", true}, {"12abc34501de35", true},
        {"11.222.333/0001-91", false}, // first check digit changed
        {"11.222.333/0001-82", false}, // second check digit changed
        {"02614014000130", false},     {"19.314.170/0001-78", false},
        {"12.ABC.345/01DE-36", false}, {"12.ABC.345/01DF-35", false},
        {"11.111.111/1111-11", false}, {"00000000000000", false},
        {"1122233300018", false},      {"112223330001811", false}, {"", false},
        {"  .   .   /    -  ", false}, {"11.222.333/0001-8A", false},
        {"11.222.333/0001-8*", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CnpjValido(QString::fromUtf8(c.numero)), c.valido) << c.numero;
}

// --- State registrations ------------------------------------------------------

struct CasoIe {
    const char* uf;
    const char* numero;
    std::vector<int> digitosVerificadores; // positions among the digits
};

// Valid registrations of every state: the examples that each tax office
// publishes with its rule, and further numbers worked out by hand.
const std::vector<CasoIe>& iesValidas()
{
    static const std::vector<CasoIe> casos = {
        {"AC", "01.004.823/001-12", {11, 12}},  {"AC", "0152601815938", {11, 12}},
        {"AL", "240000048", {8}},               {"AL", "24.390.996-9", {8}},
        {"AP", "030123459", {8}},               {"AP", "036281948", {8}},
        {"AP", "030170071", {8}},  // the middle range: a result of 11 gives d = 1
        {"AP", "030000020", {8}},  // the first range: a result of 11 gives d = 0
        {"AM", "806089008", {8}},               {"AM", "82.199.351-8", {8}},
        {"AM", "000000019", {8}},  // a sum below 11
        {"BA", "123456-63", {6, 7}},            {"BA", "612345-57", {6, 7}},
        {"BA", "1234567-48", {7, 8}},           {"BA", "1623456-51", {7, 8}},
        {"BA", "1000003-06", {7, 8}},           {"BA", "657975489", {7, 8}},
        {"CE", "06000001-5", {8}},              {"CE", "757491189", {8}},
        {"DF", "07.300.001/001-09", {11, 12}},  {"DF", "0789555979748", {11, 12}},
        {"ES", "30118832-7", {8}},              {"ES", "999999990", {8}},
        {"GO", "10.987.654-7", {8}},            {"GO", "106712764", {8}},
        {"MA", "12.000.038-5", {8}},            {"MA", "126563217", {8}},
        {"MT", "0013000001-9", {10}},           {"MT", "13000001-9", {8}},  // completed with zeros
        {"MT", "92440268593", {10}},
        {"MS", "28.040.538-3", {8}},            {"MS", "286617609", {8}},
        {"MG", "062.307.904/0081", {11, 12}},   {"MG", "5901092815988", {11, 12}},
        {"PA", "15-999999-5", {8}},             {"PA", "151177775", {8}},
        {"PB", "06000001-5", {8}},              {"PB", "728038528", {8}},
        {"PR", "123.45678-50", {8, 9}},         {"PR", "2538885390", {8, 9}},
        {"PE", "0321418-40", {7, 8}},           {"PE", "500474346", {7, 8}},
        {"PE", "18.1.001.0000004-9", {13}},     // the former 14-digit registration
        {"PI", "012345679", {8}},               {"PI", "137353790", {8}},
        {"RJ", "99.999.99-3", {7}},             {"RJ", "72651677", {7}},
        {"RN", "20.040.040-1", {8}},            {"RN", "20.0.040.040-0", {9}},
        {"RN", "209729970", {8}},
        {"RS", "224/3658792", {9}},             {"RS", "0182633047", {9}},
        {"RO", "0000000062521-3", {13}},        {"RO", "101.62521-3", {8}},
        {"RO", "20579868282885", {13}},
        {"RR", "24006628-1", {8}},              {"RR", "245888714", {8}},
        {"SC", "251.040.852", {8}},             {"SC", "187801754", {8}},
        {"SP", "110.042.490.114", {8, 11}},     {"SP", "878384834720", {8, 11}},
        {"SP", "P-01100424.3/002", {8}},        // rural producer
        {"SE", "27123456-3", {8}},              {"SE", "412524279", {8}},
        {"TO", "29.01.022783-6", {10}},         {"TO", "865635510", {8}},
    };
    return casos;
}

TEST(InscricaoEstadual, NumerosValidosDeCadaEstado) {
    QStringList cobertos;
    for (const auto& c : iesValidas()) {
        EXPECT_TRUE(InscricaoEstadualValida(QString::fromUtf8(c.numero), QString::fromUtf8(c.uf)))
            << c.uf << " " << c.numero;
        // the state's abbreviation in lower case is the same state
        EXPECT_TRUE(InscricaoEstadualValida(QString::fromUtf8(c.numero), QString::fromUtf8(c.uf).toLower()))
            << c.uf << " " << c.numero;
        cobertos << QString::fromUtf8(c.uf);
    }
    cobertos.removeDuplicates();
    cobertos.sort();
    EXPECT_EQ(cobertos, UnidadesFederativas());
    EXPECT_EQ(UnidadesFederativas().size(), 27);
}

TEST(InscricaoEstadual, UmDigitoVerificadorTrocadoInvalida) {
    for (const auto& c : iesValidas()) {
        const QString numero = QString::fromUtf8(c.numero);
        for (int pos : c.digitosVerificadores) {
            ASSERT_LT(pos, contarDigitos(numero)) << c.numero;
            for (int delta : {1, 5, 9}) {
                const QString trocado = trocarDigito(numero, pos, delta);
                EXPECT_FALSE(InscricaoEstadualValida(trocado, QString::fromUtf8(c.uf)))
                    << c.uf << " " << qPrintable(trocado) << " (from " << c.numero << ")";
            }
        }
    }
}

TEST(InscricaoEstadual, TabelaDeInvalidosPorEstado) {
    struct Caso { const char* uf; const char* numero; };
    const std::vector<Caso> casos = {
        {"AC", "01.004.823/001-13"}, {"AC", "02.004.823/001-12"},  // wrong prefix
        {"AL", "240000049"},         {"AL", "250000048"},
        {"AP", "030123458"},         {"AP", "040123459"},
        {"AM", "806089009"},         {"AM", "80608900"},
        {"BA", "123456-73"},         {"BA", "1234567-58"},  {"BA", "1234567"},
        {"CE", "06000001-6"},        {"CE", "0600000015"},
        {"DF", "07.300.001/001-19"}, {"DF", "01.300.001/001-09"},
        {"ES", "30118832-8"},
        {"GO", "10.987.654-8"},      {"GO", "30.987.654-7"},
        {"MA", "12.000.038-6"},      {"MA", "13.000.038-5"},
        {"MT", "0013000001-8"},      {"MT", "000130000019"},
        {"MS", "28.040.538-4"},      {"MS", "29.040.538-3"},
        {"MG", "062.307.904/0091"},  {"MG", "062.307.904/0082"},
        {"PA", "15-999999-6"},       {"PA", "16-999999-5"},
        {"PB", "06000001-4"},
        {"PR", "123.45678-60"},      {"PR", "123.45678-51"},
        {"PE", "0321418-50"},        {"PE", "0321418-41"},        {"PE", "18.1.001.0000004-8"},
        {"PI", "012345678"},
        {"RJ", "99.999.99-4"},       {"RJ", "999999993"},
        {"RN", "20.040.040-2"},      {"RN", "21.040.040-1"},
        {"RS", "224/3658793"},
        {"RO", "0000000062521-4"},   {"RO", "101.62521-4"},
        {"RR", "24006628-2"},        {"RR", "25006628-1"},
        {"SC", "251.040.853"},
        {"SP", "110.042.491.114"},   {"SP", "110.042.490.115"},   {"SP", "P-01100424.4/002"},
        {"SP", "P-11100424.3/002"},  {"SP", "110042490P114"},
        {"SE", "27123456-4"},
        {"TO", "29.01.022783-7"},    {"TO", "29.05.022783-6"},
        // letters, empty text and an unknown state
        {"SP", "11004249011A"},      {"SP", ""},                  {"XX", "110.042.490.114"},
        {"", "110.042.490.114"},     {"RJ", "ISENTOS"},
    };
    for (const auto& c : casos)
        EXPECT_FALSE(InscricaoEstadualValida(QString::fromUtf8(c.numero), QString::fromUtf8(c.uf)))
            << c.uf << " " << c.numero;
}

TEST(InscricaoEstadual, IsentoValeEmTodoEstado) {
    for (const QString& uf : UnidadesFederativas()) {
        EXPECT_TRUE(InscricaoEstadualValida(QStringLiteral("ISENTO"), uf)) << qPrintable(uf);
        EXPECT_TRUE(InscricaoEstadualValida(QStringLiteral(" isento "), uf)) << qPrintable(uf);
    }
}

TEST(InscricaoEstadual, GoiasFaixasDoRestoUm) {
    // 10103105..10119997 take 1 when the remainder is 1, the others 0.
    EXPECT_TRUE(InscricaoEstadualValida("10.103.105-1", "GO"));
    EXPECT_FALSE(InscricaoEstadualValida("10.103.105-0", "GO"));
    EXPECT_TRUE(InscricaoEstadualValida("10.000.007-0", "GO"));
    EXPECT_FALSE(InscricaoEstadualValida("10.000.007-1", "GO"));
    // 11094402 is accepted with either digit
    EXPECT_TRUE(InscricaoEstadualValida("11.094.402-0", "GO"));
    EXPECT_TRUE(InscricaoEstadualValida("11.094.402-1", "GO"));
    EXPECT_FALSE(InscricaoEstadualValida("11.094.402-2", "GO"));
}
