#pragma once
// Ties of record fields that Registro::ligar does not cover: masked texts
// (an empty mask is an empty column), whole numbers, dates, 'S'/'N' boxes,
// names chosen from a list that may not hold the stored one, spin boxes.
// Each shows the column's value and, while the record is being edited,
// writes what the user enters; while browsing an entry is undone.
#include <QString>
#include <QVariant>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace telvara {

class Registro;

void ligarConvertido(Registro& r, QLineEdit* campo, const QString& coluna,
                     std::function<QString(const QVariant&)> mostrar, std::function<QVariant(const QString&)> ler);
// A text with an input mask: a text without digits is stored as NULL.
void ligarMascara(Registro& r, QLineEdit* campo, const QString& coluna);
// A whole number; an empty field is NULL.
void ligarInteiro(Registro& r, QLineEdit* campo, const QString& coluna);
// A date typed "dd/mm/yyyy"; an empty field is NULL, an incomplete one leaves the column as it was.
void ligarData(Registro& r, QLineEdit* campo, const QString& coluna);
// 'S' when ticked, 'N' when not.
void ligarSimNao(Registro& r, QCheckBox* campo, const QString& coluna);
// An editable, read-only-text combo: shows the stored name even when the
// list lacks it; picking an item stores its text.
void ligarNomeDaLista(Registro& r, QComboBox* campo, const QString& coluna);
void ligarInteiro(Registro& r, QSpinBox* campo, const QString& coluna);

// A search box in upper case: each edit is turned to capitals (the cursor
// stays where it was) and runs `pesquisar`.
void caixaDePesquisa(QLineEdit* caixa, std::function<void()> pesquisar);
// The label over the customer searches.
QString rotuloPesquisaClientes();

// Whether a text holds any digit.
bool temDigito(const QString& texto);

} // namespace telvara
