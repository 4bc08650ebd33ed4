#pragma once
// The rules and statements of a service call: numbering, status, notes,
// equipment rows, parts used and removed, extras, cancelling and closing.
// The call screens call these; tests call them without a window.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <functional>
#include <optional>

namespace telvara::chamados {

inline const QString STATUS_PENDENTE = QStringLiteral("PENDENTE");
inline const QString STATUS_EM_ATENDIMENTO = QStringLiteral("EM ATENDIMENTO");
inline const QString STATUS_FINALIZADO = QStringLiteral("FINALIZADO");
inline const QString CATEGORIA_PADRAO = QStringLiteral("CHAMADO TÉCNICO");

// The seven categories, in list order.
QStringList categorias();
// Priority texts as stored in the combo: 0 "ALTA", 1 "MÉDIA ", 2 "BAIXA".
QStringList prioridades();
// The text of a priority; empty outside the list.
QString textoPrioridade(const QVariant& prioridade);

// The customer's contract kind: "PARTICULAR" for 'P', else "CONTRATO".
QString tipoContrato(const QString& tipocontrado);
// Forecast date of a new call: today + 2 days for a private customer, + 1 otherwise.
QDate previsaoAtendimento(const QString& tipocontrado, const QDate& hoje);
// Status after the technician list closes: another code than 0 gives
// "EM ATENDIMENTO", 0 "PENDENTE"; a closed call keeps "FINALIZADO".
QString statusAposTecnico(const QString& statusAtual, int codTecnico);
// A call with an order or a closing type cannot be edited.
bool chamadoCobrado(const QVariant& numped, const QVariant& tipoFechamento);
// The observation and the solution need at least 10 characters, blanks aside.
bool textoSuficiente(const QString& texto);
// Call number as the equipment dialog shows it: at least three digits.
QString numeroChamadoTexto(qint64 numero);
// "ITENS LANÇADOS:" count: at least two digits.
QString doisDigitos(qint64 n);

enum class TipoPeca { Utilizada, Retirada };

// What the closing dialog writes.
struct DadosEncerramento {
    QString numos;
    QDate dtatendimento;
    QTime hratendimento;
    QString assunto;
    QString solucao;
};

class ChamadoRepositorio {
public:
    // Highest call number plus one (1 on an empty table).
    static qint64 proximoNumero();

    // "Novo": writes the new call at once (status "PENDENTE", tipo "1",
    // priority 0, contractor 0, category "CHAMADO TÉCNICO", the responsible
    // user). A number taken by another workstation in between is tried once
    // more with a fresh number. nullopt when both writes failed.
    std::optional<qint64> novoChamado(const QDateTime& agora, int codResponsavel);
    // Runs between reading the number and writing it (tests force collisions here).
    std::function<void(qint64)> antesDeInserir;

    // "Cancelar" on a new call: the call and everything written under its
    // number (notes, equipment rows, parts used and removed, extras) are
    // deleted and its seals freed, so that the next call cannot inherit them.
    static void excluirChamadoNovo(qint64 codchamado);

    // The customer pick: writes codcli, tipo and the forecast date.
    static void definirCliente(qint64 codchamado, int codcli, const QString& tipo, const QDate& previsao);
    // The responsible-user picker: one update of codresponsavel.
    static void definirResponsavel(qint64 codchamado, int codusur);

    // Notes (ChamadosItens). Texts the column cannot hold throw ErroTexto.
    // Without a call (number 0 or below) nothing is written and 0 returned.
    static qint64 inserirNota(qint64 codchamado, const QDateTime& agora, const QString& texto, int codusuario,
                              const QString& usuario);
    static void alterarNota(qint64 codItem, const QString& texto);
    static void excluirNota(qint64 codItem);

    // Equipment rows of a call (cadchamadoequipamento).
    static std::optional<qint64> equipamentoDoChamado(qint64 codchamado, int codequipamento);
    static qint64 inserirEquipamento(qint64 codchamado, int codequipamento, const QDateTime& agora, int codusur,
                                     const QString& usuario, const QString& defeito);
    static void alterarEquipamento(qint64 codID, const QString& defeito);
    // Takes an equipment out of a call: its parts used and removed go with
    // it and the seals and labels used on it are freed.
    static void removerEquipamento(qint64 codID);

    // Parts used or removed on an equipment row; date and time from the
    // server's clock; the serial without accents, at most 30 characters.
    // nullopt when no product has that code; a serial the column cannot hold
    // throws ErroTexto.
    static std::optional<qint64> inserirPeca(TipoPeca tipo, qint64 codchamado, qint64 codID, qint64 codprod,
                                             double qt, const QString& serial, int codusur,
                                             const QString& usuario);
    // Deletes a part; false when it is billed (numped set) or gone.
    static bool excluirPeca(TipoPeca tipo, qint64 coditemID);
    // Extras of the call: codID 0 and serial "0000"; refused (nullopt) for
    // an unknown product.
    static std::optional<qint64> inserirExtra(qint64 codchamado, qint64 codprod, double qt, int codusur,
                                              const QString& usuario);

    // The status chosen by the technician rule, written only while the
    // stored call is not "FINALIZADO" (checked by the statement itself);
    // false when it was closed meanwhile and its status stays.
    static bool gravarStatus(qint64 codchamado, const QString& status);

    // Closing: writes the visit data, the solution and the closing columns;
    // the subject on one line in capitals. Texts the columns cannot hold
    // throw ErroTexto before anything is written.
    enum class Encerramento { Encerrado, JaFinalizado, Cobrado, Inexistente };
    static Encerramento encerrar(qint64 codchamado, const DadosEncerramento& dados, const QDateTime& agora,
                                 const QString& login, int codigo);

    // Reads of a call.
    static QVariantMap lerChamado(qint64 codchamado);
};

// Statements of the call's lists (shared by the call screen, the seal-edit
// screen and the call sheet).
namespace sql {
QString cliente();              // one customer with ENDCLI, CIDADECLI, TpContrato
QString equipamentosCliente();  // active equipment of a customer
QString todosEquipamentosCliente();
QString equipamentosChamado();  // the call's equipment rows (codchamado)
QString pecasChamado();         // parts used on any equipment of a call
QString pecasEquipamento();     // parts used on one row (codchamado, codID)
QString trocasChamado();
QString trocasEquipamento();
QString extras();
QString selosChamado();         // (tipo, codchamado)
QString notas();
QString produto();
QString tecnicos();             // " << NENHUM >> " + employees
QString contratantes();         // "<<< O PRÓPRIO >>>" + contractors
QString usuariosAtivos();
QString responsaveis();
} // namespace sql

} // namespace telvara::chamados

namespace telvara::chamados {

// A product as the code fields of the call screens show it.
struct ProdutoChamado {
    bool achado = false;
    qint64 codprod = 0;
    QString descricao, und, referencia, estoque;
};
// The product whose code is the digits of the text.
ProdutoChamado lerProdutoChamado(const QString& codigoDigitado);
// A typed quantity ("1,5", "2"); nullopt when it is no number ("abc").
std::optional<double> lerQuantidade(const QString& texto);

} // namespace telvara::chamados
