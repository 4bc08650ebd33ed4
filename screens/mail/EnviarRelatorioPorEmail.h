#pragma once
// The e-mail button of a text printout's preview: the report is written as a
// PDF named after its title in a private temporary folder, and the e-mail
// screen opens with it attached and the title as subject. The file and its
// folder are deleted when the screen is left, whatever way.
#include "printing/TextReport.h"

class QWidget;

namespace telvara {

// Returns false (with a message) when the PDF could not be written; the
// e-mail screen does not open then.
bool EnviarRelatorioPorEmail(TextReport& relatorio, QWidget* dono = nullptr);

// The path the report's PDF gets in `pasta`: the title with the characters
// file names cannot hold replaced + ".pdf".
QString arquivoPdfDoRelatorio(const QString& pasta, const QString& titulo);

} // namespace telvara
