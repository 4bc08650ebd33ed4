#pragma once
// The supplier list saved as a spreadsheet workbook (.xlsx): a header row of
// thirteen columns in the firm's style (Verdana 10, bold and italic, yellow
// on black, set widths), then one row per supplier of the list, in the
// list's order. The supplier register runs its list statement again and
// hands the rows over; the file is written in one pass (rows streamed to
// disk), so a long list needs little memory.
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <functional>

class QProgressBar;
class QWidget;

namespace telvara::pagar {

struct ResultadoExportacao {
    bool ok = false;
    int linhas = 0; // suppliers written
    QString erro;   // why not, in Portuguese
};

class ExportacaoFornecedores {
public:
    // The header texts, A to M, and the fields of the list that fill them.
    static const QStringList& titulos();
    static const QStringList& campos();

    // Writes the rows of `lista` (fields by name; a missing or null field
    // leaves its cell empty). `progresso` is told each row's number.
    static ResultadoExportacao gravar(QSqlQuery& lista, const QString& caminho,
                                      const std::function<void(int)>& progresso = {});

    // The register's button: asks where to save, writes with `barra` running
    // from 1 to the number of suppliers (hidden at the end), tells a failure,
    // and opens the workbook. False when nothing was written.
    static bool exportar(QWidget* dono, QSqlQuery& lista, QProgressBar* barra);

    // How a written workbook is opened (the desktop's program by default).
    static std::function<void(const QString&)>& abrirPlanilha();
};

} // namespace telvara::pagar
