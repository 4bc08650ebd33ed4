#pragma once
// The four printouts of the STATUS dashboard: the pending calls, the calls in
// service, the calls waiting for billing and the "CHAMADOS" list. Pages of 88
// lines by 96 columns at 8 lines per inch, 12 cpi, body from line 6 to 88.
//
// Every printout works on the rows it is given (a snapshot taken before it
// starts), so that nothing read while it prints can change it. None of them
// offers e-mail.
#include "calls/ResultadosRepositorio.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace telvara {

class TextReport;

namespace chamados {

// Who printed and when (the page headers).
struct Impressao {
    QString usuario;
    QDateTime agora;
};

inline const QString TITULO_PENDENTES = QStringLiteral("STATUS - CHAMADOS PENDENTES");
inline const QString TITULO_ATENDIMENTO = QStringLiteral("STATUS - CHAMADOS EM ATENDIMENTO");
inline const QString TITULO_COBRANCA = QStringLiteral("STATUS - COBRANÇA");
inline const QString TITULO_LISTA = QStringLiteral("Chamados");

// The note lines of a pending call: "OBS.: " + the note in pieces of 135
// characters, at most five; one line ("OBS.: ") for an empty note.
QStringList linhasObservacao(const QString& complemento);

// Where the list printout puts the customer block, by what was typed in the
// list's text box: a customer's document (a number of five digits or more,
// leading zeros aside, such as a CNPJ) puts it once in each page header; a
// shorter number, or none (a name), under every call.
enum class LocalBlocoCliente { SobCadaChamado, Cabecalho };
LocalBlocoCliente localBlocoCliente(const QString& textoBusca);

// The pane printouts. `entreChamados` runs between two pending calls (the
// screen lets pending events through there).
void imprimirPendentes(TextReport& r, const std::vector<LinhaChamado>& linhas, const Impressao& imp,
                       const std::function<void()>& entreChamados = {});
void imprimirAtendimento(TextReport& r, const std::vector<LinhaChamado>& linhas, const Impressao& imp);
void imprimirCobranca(TextReport& r, const std::vector<LinhaChamado>& linhas, const Impressao& imp);

// What the list printout's header shows of the list's filters.
struct FiltrosImpressaoLista {
    QString estado = UF_TODOS;   // the text of the state filter's row
    bool porPeriodo = false;
    QString dt1;                 // the texts of the two date boxes
    QString dt2;
    QString textoBusca;          // the list's text box
};
// The list printout; prints nothing and returns false when there are no rows.
bool imprimirLista(TextReport& r, const std::vector<LinhaChamado>& linhas, const FiltrosImpressaoLista& filtros,
                   const Impressao& imp);

} // namespace chamados
} // namespace telvara
