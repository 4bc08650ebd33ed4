#pragma once
// Small builders of named controls for the call screens: every control gets
// its component name as objectName and its caption as given.
#include <QString>

class QAction;
class QButtonGroup;
class QComboBox;
class QLayout;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

#include <QList>
#include <QVariantList>

namespace telvara {
class Grade;
class ModeloGrade;
struct ColunaGrade;
}

namespace telvara {

QLabel* rotulo(QWidget* pai, const QString& nome, const QString& texto);
QLineEdit* campo(QWidget* pai, const QString& nome, const QString& texto = {});
QPushButton* botao(QWidget* pai, const QString& nome, const QString& texto);
QComboBox* lista(QWidget* pai, const QString& nome);
QDateEdit* campoData(QWidget* pai, const QString& nome);
QPlainTextEdit* memo(QWidget* pai, const QString& nome);
// A line edit that turns what is typed into capitals.
void emMaiusculas(QLineEdit* e);

// A titled group of radio buttons put into `onde`; ids are the items' positions.
QButtonGroup* grupoRadio(QWidget* pai, QLayout* onde, const QString& nome, const QString& titulo,
                         const QStringList& itens, int marcado);
// A list model (amounts in the ",0.00" display) and its grid.
ModeloGrade* novoModelo(QObject* dono, const QString& nome, const QList<ColunaGrade>& colunas);
Grade* novaGrade(QWidget* pai, const QString& nome, ModeloGrade* m);
// A popup of one entry on a grid.
QAction* novoPopup(Grade* g, const QString& nome, const QString& texto);
// Reads a statement into a model; false (the model emptied) when it fails.
bool carregarLista(ModeloGrade* m, const QString& sql, const QVariantList& valores);

} // namespace telvara
