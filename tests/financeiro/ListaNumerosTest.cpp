/*
 * Checks the list of numbers kept as comma-separated text. Reading turns loose text into unique
 * positive numbers in order of first appearance and reports the pieces it rejects, while the
 * reader for typed input refuses the whole text over one bad piece. The other tests cover
 * membership, appending, the length limit of a column and the SQL restriction built from the list.
 */
#include "financeiro/ListaNumeros.h"

#include <gtest/gtest.h>

namespace telvara {
namespace {

struct CasoLeitura {
    const char* texto;
    const char* canonico;
    const char* rejeitados; // joined by '|'
};

TEST(ListaNumeros, LeituraEEscrita) {
    // Pieces are cut at commas and trimmed, and empty ones are skipped without being reported. A
    // line break inside a piece is removed, so "12\n0,5" gives 120 and 5, but a space inside one
    // rejects it, as in "1 2". The value matters and not the length: the long run of zeros before
    // 12 is accepted, while a number too large for 64 bits is rejected.
    const CasoLeitura casos[] = {CasoLeitura{"120,121,125", "120,121,125", ""},
                      CasoLeitura{"120,121,120", "120,121", ""},
                      CasoLeitura{"15,15,16", "15,16", ""},
                      CasoLeitura{"120,abc,121", "120,121", "abc"},
                      CasoLeitura{"0,120", "120", "0"},
                      CasoLeitura{"", "", ""},
                      CasoLeitura{"0", "", "0"},
                      CasoLeitura{" 120 , 121 ", "120,121", ""},
                      CasoLeitura{"120,\n121", "120,121", ""},
                      CasoLeitura{"120,\r\n 121\r\n", "120,121", ""},
                      CasoLeitura{"12\n0,5", "120,5", ""},
                      CasoLeitura{",,120,,", "120", ""},
                      CasoLeitura{"007,7", "7", ""},
                      CasoLeitura{"-3,4", "4", "-3"},
                      CasoLeitura{"1.5,2", "2", "1.5"},
                      CasoLeitura{"1 2,3", "3", "1 2"},
                      CasoLeitura{"99999999999999999999,5", "5", "99999999999999999999"},
                      CasoLeitura{"000000000000000000000012", "12", ""},
                      CasoLeitura{"120;121", "", "120;121"}};
    for (const CasoLeitura& c : casos) {
        SCOPED_TRACE(c.texto);
        QStringList rej;
        // The rejected pieces come back through the optional second argument; the good ones are
        // kept all the same.
        const ListaNumeros l = ListaNumeros::ler(QString::fromUtf8(c.texto), &rej);
        EXPECT_EQ(l.texto(), QString::fromUtf8(c.canonico));
        EXPECT_EQ(rej.join(QLatin1Char('|')), QString::fromUtf8(c.rejeitados));
        // Writing and reading again gives the same list.
        EXPECT_EQ(ListaNumeros::ler(l.texto()), l);
    }
}

struct CasoMembro {
    const char* lista;
    qint64 numero;
    bool contem;
};

TEST(ListaNumeros, PertencePorElementoInteiro) {
    // Whole numbers are compared, not text: 12 is not in "112,120" although those digits appear
    // there. Zero is never a member because reading drops it.
    const CasoMembro casos[] = {CasoMembro{"112,120", 12, false}, CasoMembro{"112,120", 112, true},
                                           CasoMembro{"112,120", 120, true}, CasoMembro{"112,120", 1, false},
                                           CasoMembro{"1,12", 12, true}, CasoMembro{"", 12, false},
                                           CasoMembro{"0,12", 0, false}, CasoMembro{" 12 \n", 12, true}};
    for (const CasoMembro& c : casos)
        EXPECT_EQ(ListaNumeros::ler(QString::fromUtf8(c.lista)).contem(c.numero), c.contem)
            << c.lista << " " << c.numero;
}

TEST(ListaNumeros, DigitadaComPecaRuimERecusada) {
    struct Caso {
        const char* texto;
        bool aceita;
        const char* canonico;
    };
    // An empty text is accepted as an empty list and a repeated number is merged, but "0" is an
    // error here, not a piece to skip.
    for (const Caso& c : {Caso{"120, 121", true, "120,121"}, Caso{"120,abc", false, ""},
                          Caso{"0", false, ""}, Caso{"", true, ""}, Caso{"5,5", true, "5"}}) {
        QString erro;
        const auto l = ListaNumeros::lerDigitado(QString::fromUtf8(c.texto), &erro);
        EXPECT_EQ(l.has_value(), c.aceita) << c.texto;
        if (l) {
            EXPECT_EQ(l->texto(), QString::fromUtf8(c.canonico));
            EXPECT_TRUE(erro.isEmpty());
        } else {
            EXPECT_FALSE(erro.isEmpty()) << c.texto;
        }
    }
    QString erro;
    ListaNumeros::lerDigitado(QStringLiteral("120,abc"), &erro);
    // The message quotes the rejected piece so the user can find it.
    EXPECT_TRUE(erro.contains(QStringLiteral("\"abc\""))) << erro.toStdString();
}

TEST(ListaNumeros, AcrescentarMantemOrdemEUnicidade) {
    ListaNumeros l = ListaNumeros::ler(QStringLiteral("130"));
    // Returns true only when the number was added; repeated, zero and negative numbers leave the
    // list unchanged.
    EXPECT_TRUE(l.acrescentar(131));
    EXPECT_FALSE(l.acrescentar(130));
    EXPECT_FALSE(l.acrescentar(0));
    EXPECT_FALSE(l.acrescentar(-1));
    // Appending a list skips what is already there and does not sort: 130,131 plus 5,131,6 gives
    // 130,131,5,6.
    l.acrescentar(ListaNumeros::ler(QStringLiteral("5,131,6")));
    EXPECT_EQ(l.texto(), QStringLiteral("130,131,5,6"));
    EXPECT_EQ(l.tamanho(), 4);
    EXPECT_EQ(ListaNumeros::de(0).texto(), QString());
    EXPECT_FALSE(ListaNumeros::de(0).texto().isNull()); // bound as '' and not as NULL
    EXPECT_EQ(ListaNumeros::de(9).texto(), QStringLiteral("9"));
}

TEST(ListaNumeros, LimiteDaColuna) {
    // 40 characters fit the receipt list exactly; one more number does not.
    QString t;
    for (int i = 0; i < 8; ++i) t += QStringLiteral("%1,").arg(1000 + i); // 5 chars each
    t.chop(1);                                                           // 39 characters
    ListaNumeros l = ListaNumeros::ler(t + QStringLiteral(",9"));         // 41
    EXPECT_FALSE(l.cabeEm(limites::Recibo));
    QString erro;
    EXPECT_FALSE(l.textoParaColuna(limites::Recibo, QStringLiteral("recibos"), &erro).has_value());
    // The message states the length the text would have, 39 characters plus ",9".
    EXPECT_TRUE(erro.contains(QStringLiteral("41"))) << erro.toStdString();
    ListaNumeros curta = ListaNumeros::ler(t);
    // Must stop here on failure, since the next line dereferences the result.
    ASSERT_TRUE(curta.textoParaColuna(limites::Recibo, QStringLiteral("recibos")).has_value());
    EXPECT_EQ(*curta.textoParaColuna(limites::Recibo, QStringLiteral("recibos")), t);
    // Exactly at the limit.
    ListaNumeros quarenta = ListaNumeros::ler(t + QStringLiteral("9"));
    EXPECT_EQ(quarenta.texto().size(), 40);
    EXPECT_TRUE(quarenta.cabeEm(limites::Recibo));
}

TEST(ListaNumeros, RestricaoSqlUmMarcadorPorNumero) {
    // The repeated 120 is merged before the markers are written, so their number matches the
    // values to bind.
    EXPECT_EQ(ListaNumeros::ler(QStringLiteral("120,121,120")).emRestricao(QStringLiteral("numped")),
              QStringLiteral("numped IN (?,?)"));
    // An empty list must match no row; "IN ()" would not be valid SQL.
    EXPECT_EQ(ListaNumeros().emRestricao(QStringLiteral("numped")), QStringLiteral("1 = 0"));
    // The values follow the order of the list, one for each marker.
    const QVariantList v = ListaNumeros::ler(QStringLiteral("7, 8")).valores();
    ASSERT_EQ(v.size(), 2);
    EXPECT_EQ(v[0].toLongLong(), 7);
    EXPECT_EQ(v[1].toLongLong(), 8);
}

} // namespace
} // namespace telvara
