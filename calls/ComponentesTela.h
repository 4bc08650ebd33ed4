#pragma once
// Small builders of named controls for the call screens: every control gets
// its component name as objectName and its caption as given.
#include <QString>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace telvara::chamados {

QLabel* rotulo(QWidget* pai, const QString& nome, const QString& texto);
QLineEdit* campo(QWidget* pai, const QString& nome, const QString& texto = {});
QPushButton* botao(QWidget* pai, const QString& nome, const QString& texto);
QComboBox* lista(QWidget* pai, const QString& nome);
QDateEdit* campoData(QWidget* pai, const QString& nome);
QPlainTextEdit* memo(QWidget* pai, const QString& nome);
// A line edit that turns what is typed into capitals.
void emMaiusculas(QLineEdit* e);

} // namespace telvara::chamados
