/*
 * Ties widgets to columns of a Registro in both directions. The record's valorMudou signal brings
 * a column's value to the widget; the widget's own signals take an entry back with definir, and
 * only while the record is being edited. Line edits mostly go through ligarConvertido, which takes
 * one function per direction, while amounts have their own tie because the typed text must survive
 * its own write. The lambdas hold the record by reference, so it must live as long as the widgets
 * can emit signals.
 */
#include "screens/base/LigacoesCampos.h"

#include "core/Dinheiro.h"

#include "core/Protegido.h"

#include "core/Formatos.h"
#include "screens/base/Registro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>

namespace telvara {

namespace {

// Runs `mostrar` now and whenever the column (or every column) changes.
void aoMudar(Registro& r, QObject* campo, const QString& coluna, const std::function<void()>& mostrar)
{
    // With the widget as context object the connection ends with it, so `mostrar` is not called on
    // a deleted widget.
    QObject::connect(&r, &Registro::valorMudou, campo, [coluna, mostrar](const QString& c) {
        if (c.isEmpty() || c.compare(coluna, Qt::CaseInsensitive) == 0)
            mostrar();
    });
    // The signal tells only of later changes, so the present value is shown here.
    mostrar();
}

} // namespace

void ligarPorTipo(Registro& r, QLineEdit* campo, const QString& coluna, TipoCampo tipo, Registro::Caixa caixa,
                  const QString& titulo)
{
    switch (tipo) {
    case TipoCampo::Texto: r.ligar(campo, coluna, caixa); break;
    case TipoCampo::Mascara: ligarMascara(r, campo, coluna); break;
    case TipoCampo::Inteiro:
        // Limits typing to nine digits without a sign. The field is the validator's parent and
        // deletes it.
        campo->setValidator(new QIntValidator(0, 999999999, campo));
        ligarInteiro(r, campo, coluna);
        break;
    case TipoCampo::Data: ligarData(r, campo, coluna, titulo); break;
    case TipoCampo::SoLeitura:
        campo->setReadOnly(true);
        // A read-only field emits no textEdited, so the reader is only there to fill the
        // parameter. If the field were made writable, text without digits would set the column to
        // NULL.
        ligarConvertido(
            r, campo, coluna, [](const QVariant& v) { return v.toString(); }, [](const QString&) { return QVariant(); });
        break;
    }
}

void caixaDePesquisa(QLineEdit* caixa, std::function<void()> pesquisar)
{
    QObject::connect(caixa, &QLineEdit::textEdited, caixa, [caixa, pesquisar](const QString& t) {
        const QString maiusculas = t.toUpper();
        if (maiusculas != t) {
            // setText moves the cursor to the end, so its place is kept and put back. It emits
            // textChanged but not textEdited, so this handler is not entered again.
            const int pos = caixa->cursorPosition();
            caixa->setText(maiusculas);
            caixa->setCursorPosition(pos);
        }
        // Runs on each edit, after the capitals are in place, so a search that reads the box finds
        // the same text the user sees.
        executarProtegido(pesquisar);
    });
}

QString rotuloPesquisaClientes()
{
    return QStringLiteral("DIGITE O NOME DO CLIENTE OU NOME FANTASIA OU CIDADE OU TELEFONE OU BAIRRO OU CNPJ");
}

// Tells a mask without entries from a filled one: "  /  /    " has separators and blanks but no
// digit, so it counts as empty.
bool temDigito(const QString& texto)
{
    for (const QChar c : texto)
        if (c.isDigit())
            return true;
    return false;
}

// `mostrar` turns the column's value into text and `ler` turns typed text into a value. An invalid
// QVariant from `ler` can mean either "empty" or "not readable yet"; the handler below tells the
// two apart by the text.
void ligarConvertido(Registro& r, QLineEdit* campo, const QString& coluna,
                     std::function<QString(const QVariant&)> mostrar, std::function<QVariant(const QString&)> ler)
{
    auto mostrarValor = [&r, campo, coluna, mostrar] {
        const QString t = mostrar(r.valor(coluna));
        // A field already showing this text is left alone, because setText would move the cursor
        // and drop the undo history.
        if (campo->text() != t)
            campo->setText(t);
    };
    aoMudar(r, campo, coluna, mostrarValor);
    QObject::connect(campo, &QLineEdit::textEdited, campo, [&r, coluna, ler, mostrarValor](const QString& t) {
        if (!r.editando()) {
            mostrarValor();
            return;
        }
        const QVariant v = ler(t);
        // An unreadable text that holds a digit leaves the column at its last value: a date at
        // "12/0" is still being typed. Without digits, as in "" or "/  /", the entry counts as
        // erased and the invalid value is stored as NULL.
        if (v.isValid() || t.trimmed().isEmpty() || !temDigito(t))
            r.definir(coluna, v);
    });
}

void ligarMascara(Registro& r, QLineEdit* campo, const QString& coluna)
{
    // The stored text keeps the mask's separators. With a mask such as 00000-000 an erased field
    // still gives "-", which has no digit and so becomes NULL.
    ligarConvertido(
        r, campo, coluna, [](const QVariant& v) { return v.toString(); },
        [](const QString& t) { return temDigito(t) ? QVariant(t) : QVariant(); });
}

void ligarInteiro(Registro& r, QLineEdit* campo, const QString& coluna)
{
    ligarConvertido(
        r, campo, coluna, [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); },
        [](const QString& t) {
            bool ok = false;
            // "" and "12a" both fail here, but ligarConvertido treats them differently: the first
            // sets NULL, the second leaves the column as it was.
            const qlonglong n = t.trimmed().toLongLong(&ok);
            return ok ? QVariant(n) : QVariant();
        });
}

// A field without digits is Vazia. One with digits counts as Invalida from then on, and becomes
// Valida only after passing each test below, so an early return reports the right state.
DataDoCampo lerCampoData(const QLineEdit* campo)
{
    DataDoCampo r;
    // text() drops the mask's blanks and closes the gaps, so for an incomplete entry displayText()
    // is read, where they still stand.
    const QString mostrado = campo->hasAcceptableInput() || campo->inputMask().isEmpty() ? campo->text()
                                                                                         : campo->displayText();
    if (!temDigito(mostrado)) return r;
    r.situacao = DataDoCampo::Invalida;
    if (!campo->inputMask().isEmpty() && !campo->hasAcceptableInput()) return r;
    static const QRegularExpression inteira(QStringLiteral("^\\s*[0-9]{2}/[0-9]{2}/[0-9]{4}\\s*$"));
    // Under a mask all ten characters must be there. Without one this test is skipped and lerData
    // alone decides which forms are accepted.
    if (!campo->inputMask().isEmpty() && !inteira.match(mostrado).hasMatch()) return r;
    const auto d = lerData(mostrado);
    if (!d) return r;
    r.situacao = DataDoCampo::Valida;
    r.data = *d;
    return r;
}

QString problemaDaData(const QLineEdit* campo, const QString& titulo, DataVazia vazia, bool tinhaData)
{
    const DataDoCampo d = lerCampoData(campo);
    switch (d.situacao) {
    case DataDoCampo::Valida:
        return {};
    case DataDoCampo::Invalida:
        return QStringLiteral("%1: \"%2\" não é uma data válida. Digite a data completa (dd/mm/aaaa).")
            .arg(titulo, campo->displayText());
    case DataDoCampo::Vazia:
        break;
    }
    // A column that was already NULL when read may stay blank even under Recusada, so such a
    // record can still be saved.
    if (vazia == DataVazia::Recusada && tinhaData)
        return QStringLiteral("%1: a data não pode ficar em branco.").arg(titulo);
    return {};
}

void ligarData(Registro& r, QLineEdit* campo, const QString& coluna, const QString& titulo, DataVazia vazia)
{
    // The sample has eleven characters, one more than a date, and 16 pixels are added. The minimum
    // width is only ever raised here.
    const int largura = campo->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16;
    if (campo->minimumWidth() < largura) campo->setMinimumWidth(largura);
    ligarConvertido(
        r, campo, coluna,
        [](const QVariant& v) { return v.isNull() ? QString() : formatarData(v.toDate()); },
        [campo](const QString&) {
            // The signal's text is ignored: it has lost the mask's blanks, so a partly typed day
            // would pass for a whole date. The field itself is read instead.
            const DataDoCampo d = lerCampoData(campo);
            return d.situacao == DataDoCampo::Valida ? QVariant(d.data) : QVariant();
        });
    const QString nome = titulo.isEmpty() ? coluna : titulo;
    // A half-typed date leaves the column at its old value, which would be saved unnoticed without
    // this check. valorOriginal is asked because erasing the field has already set the current
    // value to NULL.
    r.verificarAoSalvar(campo, [&r, campo, coluna, nome, vazia] {
        if (!r.editando()) return QString();
        return problemaDaData(campo, nome, vazia, !r.valorOriginal(coluna).isNull());
    });
}

// Amounts and rates: shown with the program's decimal comma, stored as the
// decimal text of the money type (no floating point on the way). What the
// user types stays as typed while it reads as the stored value; it is shown
// in the mask when the field is left.
void ligarDinheiro(Registro& r, QLineEdit* e, const QString& coluna, const QString& mascara) {
    // `sempre` is false when the column changed and true when the field is left or an entry is
    // undone. With false, a typed "12,5" over a stored 12.5 stays; reformatting it to "12,50"
    // would disturb the typing.
    auto mostrar = [&r, e, coluna, mascara](bool sempre) {
        const QVariant v = r.valor(coluna);
        const auto guardado = Dinheiro::lerBanco(v);
        const auto digitado = Dinheiro::deTexto(e->text().trimmed());
        if (!sempre && digitado && guardado && *digitado == *guardado) return;
        // An empty field stands for NULL or zero, so erasing the text does not bring a formatted
        // zero back under the cursor.
        if (!sempre && e->text().trimmed().isEmpty() && (v.isNull() || (guardado && guardado->ehZero()))) return;
        // A stored value that does not read as an amount is shown as its raw text.
        const QString t = v.isNull() ? QString() : guardado ? guardado->formatar(mascara) : v.toString();
        if (e->text() != t) e->setText(t);
    };
    QObject::connect(&r, &Registro::valorMudou, e, [coluna, mostrar](const QString& c) {
        if (c.isEmpty() || c.compare(coluna, Qt::CaseInsensitive) == 0) mostrar(false);
    });
    QObject::connect(e, &QLineEdit::textEdited, e, [&r, coluna, mostrar](const QString& t) {
        if (!r.editando()) {
            mostrar(true);
            return;
        }
        // Text that is neither an amount nor empty changes nothing, and the column keeps its last
        // readable amount.
        if (const auto d = Dinheiro::deTexto(t.trimmed()))
            r.definir(coluna, d->paraBanco());
        else if (t.trimmed().isEmpty())
            r.definir(coluna, QVariant());
    });
    // Only readable text is replaced by the masked value. Anything else stays in the field for the
    // user to see.
    QObject::connect(e, &QLineEdit::editingFinished, e, [e, mostrar] {
        if (Dinheiro::deTexto(e->text().trimmed())) mostrar(true);
    });
}


QString problemaDoNumero(const QString& texto, const QString& titulo)
{
    if (lerNumero(texto)) return {};
    return QStringLiteral("%1: \"%2\" não é um número.").arg(titulo, texto.trimmed());
}

void ligarSimNao(Registro& r, QCheckBox* campo, const QString& coluna)
{
    auto mostrar = [&r, campo, coluna] {
        // NULL and every text other than "S" show as unticked; showing them writes no "N" to the
        // column.
        const bool marcado = r.texto(coluna) == QLatin1String("S");
        if (campo->isChecked() != marcado)
            campo->setChecked(marcado);
    };
    aoMudar(r, campo, coluna, mostrar);
    // clicked comes from the user's action and not from setChecked, so showing a value does not
    // write it back.
    QObject::connect(campo, &QCheckBox::clicked, campo, [&r, coluna, mostrar](bool marcado) {
        if (!r.editando()) {
            mostrar();
            return;
        }
        r.definir(coluna, marcado ? QStringLiteral("S") : QStringLiteral("N"));
    });
}

void ligarNomeDaLista(Registro& r, QComboBox* campo, const QString& coluna)
{
    // The line edit exists only once the combo is editable, so this must come before lineEdit() is
    // used.
    campo->setEditable(true);
    campo->lineEdit()->setReadOnly(true);
    campo->setInsertPolicy(QComboBox::NoInsert);
    auto mostrar = [&r, campo, coluna] {
        const QString t = r.texto(coluna);
        if (campo->currentText() != t)
            campo->setEditText(t);
    };
    aoMudar(r, campo, coluna, mostrar);
    // Filling or clearing the list moves its current entry (the first one
    // added becomes current): the stored name is shown again. A pick comes
    // after this, by activated.
    QObject::connect(campo, &QComboBox::currentIndexChanged, campo, mostrar);
    QObject::connect(campo, &QComboBox::activated, campo, [&r, campo, coluna, mostrar](int i) {
        if (!r.editando()) {
            mostrar();
            return;
        }
        // The text is taken by index because currentText() already shows the stored name again at
        // this point.
        r.definir(coluna, campo->itemText(i));
    });
}

void ligarInteiro(Registro& r, QSpinBox* campo, const QString& coluna)
{
    auto mostrar = [&r, campo, coluna] {
        const QVariant v = r.valor(coluna);
        // A spin box has no empty state, so NULL is shown as the minimum.
        const int n = v.isNull() ? campo->minimum() : v.toInt();
        if (campo->value() != n)
            campo->setValue(n);
    };
    aoMudar(r, campo, coluna, mostrar);
    QObject::connect(campo, &QSpinBox::valueChanged, campo, [&r, campo, coluna](int n) {
        if (!r.editando())
            return; // shown values arrive here too
        // A non-null value that was just shown equals `n` and is not written back.
        if (r.valor(coluna).isNull() || r.valor(coluna).toInt() != n)
            r.definir(coluna, n);
        (void)campo;
    });
}

} // namespace telvara
