#pragma once
// "RELATÓRIO DE CONFERÊNCIA": the entries awaiting reconciliation as the
// list shows them, on portrait pages of 96 columns by 88 lines at 8 lines
// per inch, the rows in 17 characters per inch, the header on every page
// and the quantity and total after a separator.
#include <QDateTime>
#include <QString>

namespace telvara {
class ModeloGrade;
class TextReport;
} // namespace telvara

namespace telvara::tesouraria {

namespace conferencia {
inline constexpr int Colunas = 96;
inline constexpr int UltimaLinha = 88;
inline constexpr int PrimeiraLinha = 6;
} // namespace conferencia

// Builds the report into `r` and hands it to its destination.
void imprimirConferencia(TextReport& r, const ModeloGrade& lista, const QString& quantidade, const QString& total,
                         const QString& login, const QDateTime& momento);
// The same on a report of its own.
void imprimirConferencia(const ModeloGrade& lista, const QString& quantidade, const QString& total,
                         const QString& login, const QDateTime& momento);

} // namespace telvara::tesouraria
