/*
 * Pins down the shared helper functions: digits, accents, Windows-1252, dates, number formats,
 * payment codes, the internet check and program start. The text and number tests run tables of
 * input and expected output with no outside state. The CodigoMoeda tests need the test database,
 * and the last ones touch the machine itself: routing tables, a started process and the event
 * queue.
 */
#include "core/Auxiliares.h"
#include "tests/support/BancoDeTeste.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <map>

using namespace telvara;

namespace {
// The test texts are UTF-8 literals; going through here makes the decoding explicit.
QString u8(const char* s) { return QString::fromUtf8(s); }
} // namespace

// Keeps the digits 0 to 9 in order and drops the rest, a minus sign included. Input without a
// single digit gives eleven zeros, not an empty text.
TEST(Auxiliares, SomenteNumeros) {
    const std::pair<const char*, const char*> casos[] = {
        {"123.456-7", "1234567"},
        {"12.345.678/0001-90", "12345678000190"},
        {"", "00000000000"},
        {"ABC", "00000000000"},
        {"-5", "5"},
        {" 0 0 7 ", "007"},
        {"١٢٣", "00000000000"}, // other scripts' digits are not '0'-'9'
    };
    for (const auto& [entrada, saida] : casos) EXPECT_EQ(SomenteNumeros(u8(entrada)), u8(saida)) << entrada;
}

TEST(Auxiliares, VirgulaParaPontoERemoverPontos) {
    EXPECT_EQ(VirgulaParaPonto("1,5"), "1.5");
    EXPECT_EQ(VirgulaParaPonto("1,2,3"), "1.2.3");
    EXPECT_EQ(VirgulaParaPonto("sem virgula"), "sem virgula");
    EXPECT_EQ(RemoverPontos("1.234.567,89"), "1234567,89");
    EXPECT_EQ(RemoverPontos("sem ponto"), "sem ponto");
    // The order matters: removing the points first gives "1234,56" and then "1234.56". The other
    // way round, the new decimal point would be removed too, leaving "123456".
    EXPECT_EQ(VirgulaParaPonto(RemoverPontos("1.234,56")), "1234.56");
    EXPECT_EQ(VirgulaParaPonto(RemoverPontos("1.234,56")).toDouble(), 1234.56);
}

// Each character is replaced by exactly one, a blank where there is no plain letter, so positions
// in the text do not shift. The reduced table leaves &, <, > and signs such as º alone.
TEST(Auxiliares, RemoverAcentosDasDuasTabelasMantemOTamanho) {
    const QString texto = u8("AÇÃO & Cia <teste>");
    ASSERT_EQ(texto.size(), 18);
    EXPECT_EQ(RemoverAcentos(texto), "ACAO   Cia  teste ");
    EXPECT_EQ(RemoverAcentosReduzido(texto), "ACAO & Cia <teste>");
    EXPECT_EQ(RemoverAcentosReduzido(u8("AÇÃO & Cia")), "ACAO & Cia");
    const QString sinais = u8("Nº 5 § 2º, 1ª vez, m² m³ ´ ¹");
    EXPECT_EQ(RemoverAcentos(sinais), "N  5   2 , 1  vez, m  m     ");
    EXPECT_EQ(RemoverAcentos(sinais).size(), sinais.size());
    EXPECT_EQ(RemoverAcentosReduzido(u8("Nº 5 § 2º, 1ª vez")), u8("Nº 5 § 2º, 1ª vez"));
    EXPECT_EQ(RemoverAcentos("a#b'c|d"), "a b c d");
    EXPECT_EQ(RemoverAcentosReduzido("a#b'c|d"), "a b c d");
    EXPECT_EQ(RemoverAcentos(""), "");
}

// Works on accents in general rather than on a fixed table, and may shorten the text: "e" followed
// by a combining accent goes from two characters to one.
TEST(Auxiliares, SemAcentosTiraSoOsAcentos) {
    struct Caso {
        const char* texto;
        const char* esperado;
    };
    const Caso casos[] = {
        {"", ""},
        {"CAO 123 #&", "CAO 123 #&"},
        {"AÇÃO à vista", "ACAO a vista"},
        {"Ñandú Ø Æ ß", "Nandu Ø Æ ß"},             // no accent on Ø Æ ß: they stay
        {"ŞĞİ ő ŷ", "SGI o y"},                      // beyond Latin-1 too
        {"Nº 5 § 2º", "Nº 5 § 2º"},                  // signs are no accents
        {"e\u0301", "e"},                            // a letter followed by a combining accent
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(SemAcentos(QString::fromUtf8(c.texto)), QString::fromUtf8(c.esperado));
    }
}

// Builds the expected tables independently and tries all 256 codes, so a character changed by
// mistake is caught as well as one left out.
TEST(Auxiliares, RemoverAcentosCadaCaractereDeLatin1) {
    // What each table changes; every other code from 0 to 255 stays.
    std::map<char16_t, char16_t> letras;
    auto faixa = [&](const char* de, char para) {
        for (QChar c : u8(de)) letras[c.unicode()] = static_cast<char16_t>(para);
    };
    faixa("ÀÁÂÃÄ", 'A');
    faixa("Ç", 'C');
    faixa("ÈÉÊË", 'E');
    faixa("ÌÍÎÏ", 'I');
    faixa("Ñ", 'N');
    faixa("ÒÓÔÕÖ", 'O');
    faixa("ÙÚÛÜ", 'U');
    faixa("àáâãä", 'a');
    faixa("ç", 'c');
    faixa("èéêë", 'e');
    faixa("ìíîï", 'i');
    faixa("ñ", 'n');
    faixa("òóôõö", 'o');
    faixa("ùúûü", 'u');
    // Copied only once the letters are complete; the two tables then differ just in which signs
    // become blanks.
    auto completa = letras;
    auto reduzida = letras;
    for (QChar c : u8("#&'<>|§ª²³´¹º")) completa[c.unicode()] = u' ';
    for (QChar c : u8("#'|")) reduzida[c.unicode()] = u' ';

    for (int codigo = 0; codigo < 256; ++codigo) {
        const QString c(QChar(static_cast<char16_t>(codigo)));
        const auto esperado = [&](const std::map<char16_t, char16_t>& t) {
            const auto it = t.find(static_cast<char16_t>(codigo));
            return QString(QChar(it == t.end() ? static_cast<char16_t>(codigo) : it->second));
        };
        EXPECT_EQ(RemoverAcentos(c), esperado(completa)) << "codigo " << codigo;
        EXPECT_EQ(RemoverAcentosReduzido(c), esperado(reduzida)) << "codigo " << codigo;
    }
    // Not in the tables: they stay.
    const QString fora = u8("ÅÆÐ×ØÝÞßåæðø÷ýþÿ€Ωあ");
    EXPECT_EQ(RemoverAcentos(fora), fora);
    EXPECT_EQ(RemoverAcentosReduzido(fora), fora);
}

TEST(Auxiliares, Windows1252) {
    const QByteArray bytes = paraWindows1252(u8("€ ação “x” — ™"));
    EXPECT_EQ(bytes, QByteArray("\x80 a\xE7\xE3o \x93x\x94 \x97 \x99"));
    EXPECT_EQ(deWindows1252(bytes), u8("€ ação “x” — ™"));
    // Characters without a place in the code page become one "?" each. The emoji below takes two
    // UTF-16 units and still gives a single "?".
    EXPECT_EQ(paraWindows1252(u8("日本")), "??");
    EXPECT_EQ(paraWindows1252(u8("a😀b")), "a?b");
    // Each of the 256 byte values must survive the round trip, including the few that Windows-1252
    // leaves undefined.
    QByteArray todos;
    for (int i = 0; i < 256; ++i) todos += static_cast<char>(i);
    EXPECT_EQ(paraWindows1252(deWindows1252(todos)), todos);
}

TEST(Auxiliares, UltimoDiaDoMesEmTodosOsMesesDeAnoBissextoEComum) {
    // Row 0 is for the leap year 2024 and row 1 for 2023, in the same order as anos.
    const int dias[2][12] = {{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
                             {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};
    const int anos[2] = {2024, 2023};
    for (int a = 0; a < 2; ++a) {
        for (int mes = 1; mes <= 12; ++mes) {
            const QDate ultimo(anos[a], mes, dias[a][mes - 1]);
            for (int dia : {1, 15, dias[a][mes - 1]})
                EXPECT_EQ(UltimoDiaDoMes(QDate(anos[a], mes, dia)), ultimo) << anos[a] << "-" << mes << "-" << dia;
        }
    }
    EXPECT_EQ(UltimoDiaDoMes(QDate(2024, 2, 15)), QDate(2024, 2, 29));
    EXPECT_EQ(UltimoDiaDoMes(QDate(2023, 1, 31)), QDate(2023, 1, 31));
    EXPECT_EQ(UltimoDiaDoMes(QDate(2023, 12, 1)), QDate(2023, 12, 31));
    EXPECT_EQ(UltimoDiaDoMes(QDate(1900, 2, 10)), QDate(1900, 2, 28)); // not leap
    EXPECT_EQ(UltimoDiaDoMes(QDate(2000, 2, 10)), QDate(2000, 2, 29)); // leap
    // An invalid date stays invalid instead of turning into some real day.
    EXPECT_FALSE(UltimoDiaDoMes(QDate()).isValid());
    // With a date and time, only the day moves; 13:45:07 is kept.
    const QDateTime comHora(QDate(2024, 2, 3), QTime(13, 45, 7));
    EXPECT_EQ(UltimoDiaDoMes(comHora), QDateTime(QDate(2024, 2, 29), QTime(13, 45, 7)));
}

// Blanks at both ends go first, then the leading zeros, but a text made of zeros keeps one: "000"
// gives "0". Blanks between leading zeros go too, so "0 0 1" gives "1", while blank text gives an
// empty one.
TEST(Auxiliares, TirarZerosEsquerda) {
    const std::pair<const char*, const char*> casos[] = {
        {"000123", "123"}, {"000", "0"},     {"00012300", "12300"}, {"  0012  ", "12"},
        {"", ""},           {"0", "0"},       {"   ", ""},            {"\t007\r\n", "7"},
        {"0 0 1", "1"},     {"A0012", "A0012"}, {"00A", "A"},        {"0000 ", "0"},
    };
    for (const auto& [entrada, saida] : casos)
        EXPECT_EQ(TirarZerosEsquerda(u8(entrada)), u8(saida)) << '"' << entrada << '"';
}

// Text counts as a number only with a comma as decimal sign and no thousands points, so "12.5" and
// "1.234,5" are refused. Values already numeric pass whatever their text looks like, except NaN.
TEST(Auxiliares, EhNumeroNoFormatoDoPrograma) {
    const std::pair<QVariant, bool> casos[] = {
        {QVariant("12,5"), true},       {QVariant("-3"), true},        {QVariant("0"), true},
        {QVariant(" 7,25 "), true},     {QVariant("12.5"), false},     {QVariant("1.234,5"), false},
        {QVariant(""), false},          {QVariant("ABC"), false},      {QVariant("1,2,3"), false},
        {QVariant("12,5x"), false},     {QVariant(12.5), true},        {QVariant(3), true},
        {QVariant(qlonglong(-9)), true}, {QVariant(), false},          {QVariant(std::nan("")), false},
    };
    for (const auto& [valor, esperado] : casos)
        EXPECT_EQ(EhNumero(valor), esperado) << valor.toString().toStdString();
}

// Both forms give two decimals after a comma; only formatarValor groups the thousands. Doubles and
// Dinheiro must come out alike.
TEST(Auxiliares, FormatoDosValoresDasTelas) {
    EXPECT_EQ(formatarValor(1234.5), "1.234,50");
    EXPECT_EQ(formatarValor(-3.0), "-3,00");
    EXPECT_EQ(formatarValor(0.0), "0,00");
    EXPECT_EQ(formatarValorSimples(1234.5), "1234,50");
    EXPECT_EQ(formatarValorSimples(-1234.5), "-1234,50");
    EXPECT_EQ(formatarValor(*Dinheiro::deTexto("1.234,5")), "1.234,50");
    EXPECT_EQ(formatarValor(Dinheiro::deReais(-3)), "-3,00");
    EXPECT_EQ(formatarValorSimples(*Dinheiro::deTexto("1.234,5")), "1234,50");
    // 123456789 cents are 1.234.567,89, which shows two thousands points.
    EXPECT_EQ(formatarValor(Dinheiro::deCentavos(123456789), mascaras::Valor), "1.234.567,89");
}

class CodigoMoeda : public teste::TesteComBanco {};

TEST_F(CodigoMoeda, PrimeiraFormaDePagamentoDoTipoOuVazio) {
    // Code 7 is inserted before 3 so that the expected "3" shows the lowest code being chosen, not
    // the first row inserted.
    executarSql("INSERT INTO cadmoeda (codmoeda, moeda, tipo) VALUES (7, 'CARTAO B', 'C'), "
                "(3, 'CARTAO A', 'C'), (1, 'DINHEIRO', 'D')");
    EXPECT_EQ(CodigoMoedaPorTipo("C"), "3");
    EXPECT_EQ(CodigoMoedaPorTipo("D"), "1");
    EXPECT_EQ(CodigoMoedaPorTipo("X"), "");
    EXPECT_EQ(CodigoMoedaPorTipo(""), "");
    // A quote inside the type is part of the value looked up: no type matches, the result is
    // empty, and the three rows are still there afterwards.
    EXPECT_EQ(CodigoMoedaPorTipo("C' OR '1'='1"), "");
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadmoeda").toInt(), 3);
}

TEST_F(CodigoMoeda, TabelaVaziaDaVazio) { EXPECT_EQ(CodigoMoedaPorTipo("D"), ""); }

TEST(Auxiliares, ConectadoInternetUsaOVerificadorInstalado) {
    definirVerificadorInternet([] { return false; });
    EXPECT_FALSE(ConectadoInternet());
    definirVerificadorInternet([] { return true; });
    EXPECT_TRUE(ConectadoInternet());
    // Passing nullptr brings the default check back, so later tests do not inherit the fake one.
    definirVerificadorInternet(nullptr);
    // The default reads the machine's routing tables.
    QFile r4("/proc/net/route"), r6("/proc/net/ipv6_route");
    if (r4.open(QIODevice::ReadOnly) && r6.open(QIODevice::ReadOnly)) {
        EXPECT_EQ(ConectadoInternet(), haRotaPadrao(QString::fromLatin1(r4.readAll()),
                                                    QString::fromLatin1(r6.readAll())));
    }
}

// A default route needs an all-zero destination and mask and the "up" flag: flags 0003 have it,
// 0002 do not. In the IPv6 table a prefix length of 00 is not enough, since the reject route on lo
// has it too; the loopback entry with prefix 80 covers a single address.
TEST(Auxiliares, RotaPadraoNasTabelasDoKernel) {
    const QString cabecalho =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    const QString padrao4 = cabecalho +
        "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
        "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
    const QString soRede4 = cabecalho + "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
    const QString padraoDesligado4 = cabecalho + "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n";
    const QString zeros(32, u'0');
    const QString padrao6 = zeros + " 00 " + zeros + " 00 fe800000000000000000000000000001 00000400 "
                                                     "00000001 00000000 00000003 eth0\n";
    const QString recusa6 = zeros + " 00 " + zeros + " 00 " + zeros +
                            " ffffffff 00000001 00000000 00200200 lo\n";
    const QString local6 = "00000000000000000000000000000001 80 " + zeros + " 00 " + zeros +
                           " 00000000 00000002 00000000 80200001 lo\n";
    EXPECT_TRUE(haRotaPadrao(padrao4, ""));
    EXPECT_FALSE(haRotaPadrao(soRede4, ""));
    EXPECT_FALSE(haRotaPadrao(padraoDesligado4, ""));
    EXPECT_TRUE(haRotaPadrao(cabecalho, padrao6));
    EXPECT_FALSE(haRotaPadrao(cabecalho, recusa6 + local6));
    EXPECT_FALSE(haRotaPadrao("", ""));
}

// The program runs on its own, so the test polls for the file it creates for up to ten seconds.
// The path contains blanks and is quoted to reach the program as one argument. A missing program
// or an empty name gives false.
TEST(Auxiliares, ExecutarProgramaNaoEsperaEDizSeIniciou) {
    QTemporaryDir pasta;
    const QString marca = pasta.filePath("iniciado com espaco.txt");
    EXPECT_TRUE(ExecutarPrograma("touch", "\"" + marca + "\""));
    QElapsedTimer relogio;
    relogio.start();
    while (!QFile::exists(marca) && relogio.elapsed() < 10000) QThread::msleep(10);
    EXPECT_TRUE(QFile::exists(marca));
    EXPECT_FALSE(ExecutarPrograma(pasta.filePath("programa-que-nao-existe")));
    EXPECT_FALSE(ExecutarPrograma(""));
}

TEST(Auxiliares, LiberarMemoriaProcessaOsEventosPendentes) {
    bool executado = false;
    // A queued call runs only when events are processed, so the flag can turn true only inside
    // LiberarMemoria.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { executado = true; }, Qt::QueuedConnection);
    LiberarMemoria();
    EXPECT_TRUE(executado);
}
