#pragma once
// Ties of record fields that Registro::ligar does not cover: masked texts
// (an empty mask is an empty column), whole numbers, dates, 'S'/'N' boxes,
// names chosen from a list that may not hold the stored one, spin boxes.
// Each shows the column's value and, while the record is being edited,
// writes what the user enters; while browsing an entry is undone.
#include "screens/base/Registro.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace telvara {


void ligarConvertido(Registro& r, QLineEdit* campo, const QString& coluna,
                     std::function<QString(const QVariant&)> mostrar, std::function<QVariant(const QString&)> ler);
// A text with an input mask: a text without digits is stored as NULL.
void ligarMascara(Registro& r, QLineEdit* campo, const QString& coluna);
// A whole number; an empty field is NULL.
void ligarInteiro(Registro& r, QLineEdit* campo, const QString& coluna);
// What a date field holds, read from what it shows: with an input mask a
// partly typed "1_/12/2026" is no date (its text() would read "1/12/2026").
struct DataDoCampo {
    enum Situacao { Vazia, Valida, Invalida } situacao = Vazia;
    QDate data; // when Valida
};
DataDoCampo lerCampoData(const QLineEdit* campo);
// Whether an empty date field may be saved as NULL.
enum class DataVazia { Permitida, Recusada };
// The message for a date field that cannot be saved; empty when it can.
// `tinhaData`: the column held a date when read (erasing it is then refused
// when an empty field is not allowed).
QString problemaDaData(const QLineEdit* campo, const QString& titulo, DataVazia vazia, bool tinhaData);
// A date typed "dd/mm/yyyy" tied to a column; an empty field is NULL. The
// record refuses to save while the field holds no whole valid date (the
// field keeps its text), or is empty when `vazia` refuses that. The field is
// made wide enough for a whole date.
void ligarData(Registro& r, QLineEdit* campo, const QString& coluna, const QString& titulo = {},
               DataVazia vazia = DataVazia::Permitida);
// An amount (or a rate) in the program's decimal comma, stored as the decimal
// text of the money type; shown in `mascara` when the field is left.
void ligarDinheiro(Registro& r, QLineEdit* campo, const QString& coluna, const QString& mascara);
// A number field: the message when its text is not a number ("abc"); empty
// when it is one (a decimal comma, thousands points allowed).
QString problemaDoNumero(const QString& texto, const QString& titulo);
// 'S' when ticked, 'N' when not.
void ligarSimNao(Registro& r, QCheckBox* campo, const QString& coluna);
// An editable, read-only-text combo: shows the stored name even when the
// list lacks it, and keeps showing it when the list is filled again;
// picking an item stores its text.
void ligarNomeDaLista(Registro& r, QComboBox* campo, const QString& coluna);
void ligarInteiro(Registro& r, QSpinBox* campo, const QString& coluna);

// How a line edit of a record screen is tied to its column.
enum class TipoCampo {
    Texto,     // as typed, in the case of `caixa`
    Mascara,   // ligarMascara
    Inteiro,   // ligarInteiro, digits only
    Data,      // ligarData, titled by `titulo`
    SoLeitura, // shown, never written
};
// Ties `campo` to `coluna` by its kind.
void ligarPorTipo(Registro& r, QLineEdit* campo, const QString& coluna, TipoCampo tipo,
                  Registro::Caixa caixa = Registro::Caixa::Livre, const QString& titulo = {});

// A search box in upper case: each edit is turned to capitals (the cursor
// stays where it was) and runs `pesquisar`.
void caixaDePesquisa(QLineEdit* caixa, std::function<void()> pesquisar);
// The label over the customer searches.
QString rotuloPesquisaClientes();

// Whether a text holds any digit.
bool temDigito(const QString& texto);

} // namespace telvara
