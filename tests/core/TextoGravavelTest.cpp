/*
 * Checks how text is made to fit a column's character set: typographic characters become plain
 * ones where the set is narrow, and a character that still does not fit is reported. The first
 * test is a table of conversions that needs no server. The second creates a real table and
 * compares the helper's verdict with what the server stores, so that the two cannot drift apart.
 */
#include "core/TextoGravavel.h"
#include "tests/support/BancoDeTeste.h"

#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::teste;

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }
} // namespace

TEST(TextoGravavel, TipograficosViramSimplesNosConjuntosEstreitos) {
    struct Caso { const char* conjunto; const char* entrada; const char* texto; const char* recusado; };
    // A refused character stays in the text and is also returned in recusado; for "ação" in ascii
    // that is only the first one, ç. The emoji needs four bytes in UTF-8, one more than utf8mb3
    // can store.
    const Caso casos[] = {
        {"latin1", "\u2018a\u2019 \u201cb\u201d", "'a' \"b\"", ""},
        {"latin1", "a \u2013 b \u2014 c \u2212 d", "a - b - c - d", ""},
        {"latin1", "a \u2192 b \u2190 c \u2194 d \u21D2 e", "a -> b <- c <-> d => e", ""},
        {"latin1", "fim\u2026", "fim...", ""},
        {"latin1", "ação é ÇÃO", "ação é ÇÃO", ""},
        {"latin1", "preço \u20AC 10", "preço \u20AC 10", ""},
        {"latin1", "ok \u2713 x", "ok \u2713 x", "\u2713"},
        {"latin1", "rosto \U0001F600", "rosto \U0001F600", "\U0001F600"},
        {"ascii", "ação", "ação", "ç"},
        {"utf8mb3", "a \u2192 b \U0001F600", "a \u2192 b \U0001F600", "\U0001F600"},
        {"utf8mb4", "a \u2192 b \U0001F600", "a \u2192 b \U0001F600", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.conjunto) + " " + c.entrada);
        const TextoParaConjunto r = textoParaConjunto(u8(c.entrada), QString::fromLatin1(c.conjunto));
        EXPECT_EQ(r.texto, u8(c.texto));
        EXPECT_EQ(r.recusado, u8(c.recusado));
    }
    EXPECT_EQ(mensagemCaractereRecusado(u8("\u263A"), "SOLUÇÃO"),
              u8("O caractere \"\u263A\" (U+263A) não pode ser gravado em SOLUÇÃO. Retire-o ou troque-o."));
}

class TextoGravavelBanco : public TesteComBanco {};

// What the helper lets through, the strict server stores in a Latin-1 column,
// and what it refuses the server refuses too.
TEST_F(TextoGravavelBanco, ConjuntoDoServidorConfereComOAuxiliar) {
    executarSql("CREATE TABLE t_latin (id INT AUTO_INCREMENT PRIMARY KEY, texto VARCHAR(20) CHARACTER SET latin1, "
                "outro VARCHAR(20) CHARACTER SET utf8mb4) ENGINE=MyISAM");
    // The column is found whatever the case of its name; a numeric column has no character set and
    // gives empty text.
    EXPECT_EQ(conjuntoDaColuna("t_latin", "TEXTO"), "latin1");
    EXPECT_EQ(conjuntoDaColuna("t_latin", "outro"), "utf8mb4");
    EXPECT_TRUE(conjuntoDaColuna("t_latin", "id").isEmpty());
    // MySQL's latin1 is Windows-1252, so U+20AC, U+2122 and U+0178 fit although they lie above
    // 0xFF, while U+0100 does not.
    for (const char32_t c : {char32_t(0x41), char32_t(0xE7), char32_t(0xFF), char32_t(0x20AC), char32_t(0x2122),
                             char32_t(0x0178), char32_t(0x2192), char32_t(0x263A), char32_t(0x0100), char32_t(0x1F600)}) {
        const QString s = QString::fromUcs4(&c, 1);
        SCOPED_TRACE(QString::number(uint(c), 16).toStdString());
        Consulta q("INSERT INTO t_latin (texto) VALUES (?)");
        q.bind(s);
        const bool gravou = q.executar();
        EXPECT_EQ(gravou, cabeNoConjunto(c, "latin1"));
        // Reading the row back shows that the character itself was stored, not a substitute such
        // as a question mark.
        if (gravou)
            EXPECT_EQ(valorUnico("SELECT texto FROM t_latin WHERE id = LAST_INSERT_ID()").toString(), s);
    }
    EXPECT_EQ(textoGravavel(u8("a \u2192 b"), "t_latin", "texto"), "a -> b");
    EXPECT_EQ(textoGravavel(u8("a \u2192 b"), "t_latin", "outro"), u8("a \u2192 b"));
    try {
        // The last argument is the name the user sees in the error, in place of the column's.
        textoGravavel(u8("a \u263A"), "t_latin", "texto", "NOTA");
        ADD_FAILURE() << "sem erro";
    } catch (const ErroTexto& e) {
        EXPECT_TRUE(e.texto().contains("NOTA"));
        EXPECT_TRUE(e.texto().contains(u8("\u263A")));
    }
}
