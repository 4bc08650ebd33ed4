#pragma once
// Text about to be written into a column whose character set may not hold
// every character the user can type (the call tables are Latin-1 and the
// server refuses what does not fit). Typographic characters become their
// plain equivalents; anything else the column cannot hold is refused with a
// message that names the character, before the statement runs.
#include <QSqlDatabase>
#include <QString>
#include <stdexcept>

namespace telvara {

// A text refused before writing; what() is the message for the user.
class ErroTexto : public std::runtime_error {
public:
    explicit ErroTexto(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}
    QString texto() const { return QString::fromStdString(what()); }
};

// Curly quotes to straight ones, dashes to '-', arrows to "->", "<-",
// "<->" and "=>", the ellipsis to "...".
QString textoSimples(const QString& texto);

// Whether a character fits a column of this MariaDB character set
// ("latin1" as the server reads it, i.e. Windows-1252; "utf8"/"utf8mb3" up to
// U+FFFF; "ascii"); other sets take every character.
bool cabeNoConjunto(char32_t c, const QString& conjunto);

// The text as it can be stored in a column of this character set: in a set
// narrower than Unicode the typographic characters are made plain; nullopt-
// like result: `recusado` holds the first character that still does not fit.
struct TextoParaConjunto {
    QString texto;
    QString recusado; // empty when the whole text fits
};
TextoParaConjunto textoParaConjunto(const QString& texto, const QString& conjunto);

// "O caractere "☺" (U+263A) não pode ser gravado em <campo>. Retire-o ou troque-o."
QString mensagemCaractereRecusado(const QString& caractere, const QString& campo);

// The character set of a text column of the connected database (lower case,
// empty for a column that is not text). Read once per table and database, on
// `db` when given (a worker's own connection), else on the program's.
QString conjuntoDaColuna(const QString& tabela, const QString& coluna, const QSqlDatabase& db = {});

// The text ready for table.coluna; throws ErroTexto naming the character and
// `campo` (the field's title, or the column's name when empty).
QString textoGravavel(const QString& texto, const QString& tabela, const QString& coluna,
                      const QString& campo = {}, const QSqlDatabase& db = {});

} // namespace telvara
