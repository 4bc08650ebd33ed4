#pragma once
// The settings kept outside the code: one INI file, telvara.ini, beside the
// executable, else in the working folder. Every setting has its default here,
// in one table. Values that are secrets are never logged or shown.
#include <QList>
#include <QString>
#include <QVariant>

namespace telvara::Configuracao {

// The file in use (empty when there is none: every setting has its default).
QString arquivo();

// The setting's value, or its default when the file does not set it.
QString texto(const QString& chave);
int inteiro(const QString& chave);
// A yes/no setting: "S", "SIM", "1" or "true" (any case) is yes.
bool logico(const QString& chave);
// A list of whole numbers written "8,20" (or "8;20").
QList<int> listaInteiros(const QString& chave);

// Tests set values here; they win over the file until limpar().
void definir(const QString& chave, const QVariant& valor);
void limpar();
// Forget the file read before (tests that move the executable's folder).
void recarregar();

} // namespace telvara::Configuracao
