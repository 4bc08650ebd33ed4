#pragma once
// The rules and statements of the STATUS dashboard (TfrmResultados): the three
// panes of "STATUS GERAL", the "CHAMADOS" list with its eight filters, the pick
// lists of those filters and the check made before a call is opened from a
// pane. The pending pane's colours are the call search's
// (corLinhaChamado). The dashboard only reads.
//
// Every statement is chosen among fixed texts by which filters are active;
// every value typed or picked enters as a bound parameter, and the typed text
// of a filter box is escaped for LIKE.
#include <QDate>
#include <QString>
#include <functional>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <vector>

namespace telvara {

class Consulta;

namespace chamados {

inline const QString TODAS = QStringLiteral("<< TODAS >>");
// The "all" rows of the state and technician pick lists, blanks included.
inline const QString UF_TODOS = QStringLiteral("  << TODOS >>");
inline const QString TECNICO_TODOS = QStringLiteral(" << TODOS >>");

inline const QString ABERTO = QStringLiteral("ABERTO");
inline const QString FECHADO = QStringLiteral("FECHADO");
inline const QString TODOS = QStringLiteral("TODOS");
inline const QString COBRADO = QStringLiteral("COBRADO");
inline const QString NAO_COBRADO = QStringLiteral("NÃO COBRADO");

inline const QString PENDENTE = QStringLiteral("PENDENTE");
inline const QString EM_ATENDIMENTO = QStringLiteral("EM ATENDIMENTO");
inline const QString FINALIZADO = QStringLiteral("FINALIZADO");

// The category choice of the pending pane, in order ("<< TODAS >>" first).
QStringList escolhasCategoriaPendentes();
// The category an entry of that choice selects: none for "<< TODAS >>";
// "MANUTENÇÃO CORRETIVA" selects "CHAMADO TÉCNICO"; the others themselves.
std::optional<QString> categoriaDaEscolha(const QString& escolha);
// The choices of the list's filters, in order (initial value first but for FILTRO 02).
QStringList escolhasFiltro01(); // ABERTO, FECHADO, TODOS
QStringList escolhasFiltro02(); // EM ATENDIMENTO, PENDENTE, FINALIZADO, TODOS
QStringList escolhasFiltro03(); // TODOS, COBRADO, NÃO COBRADO
// "<< TODAS >>" and the seven categories.
QStringList escolhasCategoriaLista();

// A count as the labels show it: at least two digits ("07").
QString contagem(qint64 n);
// "DIGITE PARA FILTRAR: nn".
QString rotuloFiltro(qint64 n);

// One call as the panes and the list read it. A missing order number reads 0.
struct LinhaChamado {
    qint64 codchamado = 0;
    int codcli = 0;
    QDate dtchamado;
    QDate dtprevisao;
    QDate DtEncerrado;
    QDate dtatendimento;
    QString status;
    QString categoria;
    int prioridade = 0;
    int codtecnico = 0;
    int CodContratante = 0;
    qint64 numped = 0;
    QString TipoFechamento;
    QString Histfechamento;
    QString numos;
    QString complemento; // read for the pending printout only
    QString cliente;
    QString fantasia;
    QString cnpj;
    QString cidade;
    QString uf;
    QString nome;        // the technician
    QString contratante; // the contractor's name

    bool operator==(const LinhaChamado&) const = default;
};

// The filters of the "CHAMADOS" list, with their initial values.
struct FiltrosLista {
    QString texto;                   // "DIGITE OS DADOS DO CHAMADO"
    QString filtro01 = ABERTO;       // ABERTO, FECHADO, TODOS
    bool porPeriodo = false;         // "FILTRAR POR PERÍODO"
    QDate dt1;                       // today - 90 on the screen
    QDate dt2;                       // today
    QString uf = UF_TODOS;
    QString filtro02 = TODOS;        // EM ATENDIMENTO, PENDENTE, FINALIZADO, TODOS
    QString filtro03 = TODOS;        // COBRADO, NÃO COBRADO, TODOS
    QString categoria = TODAS;
    QString cidade = TODAS;
    int codtecnico = 0;

    // The initial filters of a dashboard opened today.
    static FiltrosLista iniciais(const QDate& hoje);
};

// Which pane a call belongs to, by the membership rules of the panes (the
// same rules the statements apply; used by tests and the opening check).
enum class Painel { Nenhum, Pendentes, Atendimento, Cobranca };
Painel painelDoChamado(const QString& status, const QDate& DtEncerrado, const QString& Histfechamento,
                       qint64 numped);

// One entry of a pick list.
struct ItemEscolha {
    int codigo = 0;
    QString texto;
};

// The fields a pane's filter box looks in, as its statement's text match
// does (customer code, name, trade name, CNPJ, call number, and the
// contractor's name in the pending pane, the technician's in the other two).
// The dashboard reads each pane whole and narrows it on screen by these.
QStringList camposFiltroPendentes();
QStringList camposFiltroComTecnico();

// A statement with its bound values, ready for any connection.
struct Instrucao {
    QString sql;
    QVariantMap valores;
};
// Runs it on the program's connection (throws ErroBanco).
void executarInstrucao(Consulta& c, const Instrucao& i);

class ResultadosRepositorio {
public:
    // The statements of the panes and of the list (see the consultas below).
    static Instrucao instrucaoPendentes(const QString& escolha, const QString& filtro, bool comComplemento = false);
    static Instrucao instrucaoAtendimento(const QString& filtro);
    static Instrucao instrucaoCobranca(const QString& filtro);
    static Instrucao instrucaoLista(const FiltrosLista& filtros);

    // The panes. `filtro` is the text of the pane's box as typed (it is
    // turned into upper case); `escolha` is the pending pane's category choice.
    // The call's note (complemento) is read only for the pending printout.
    static void consultaPendentes(Consulta& c, const QString& escolha, const QString& filtro,
                                  bool comComplemento = false);
    static void consultaAtendimento(Consulta& c, const QString& filtro);
    static void consultaCobranca(Consulta& c, const QString& filtro);
    // The "CHAMADOS" list.
    static void consultaLista(Consulta& c, const FiltrosLista& filtros);

    // The same, read into rows.
    static std::vector<LinhaChamado> pendentes(const QString& escolha, const QString& filtro,
                                               bool comComplemento = false);
    static std::vector<LinhaChamado> atendimento(const QString& filtro);
    static std::vector<LinhaChamado> cobranca(const QString& filtro);
    static std::vector<LinhaChamado> lista(const FiltrosLista& filtros);
    // Reads every row of an executed pane or list statement.
    static std::vector<LinhaChamado> lerLinhas(Consulta& c);
    // The one mapping of a row to LinhaChamado, by column name: `campo(nome)`
    // gives the row's value of the column (an invalid QVariant when the row
    // has no such column), from a query or from a list's model alike.
    static LinhaChamado linhaDosCampos(const std::function<QVariant(const QString&)>& campo);

    // Pick lists of the list's filters.
    // "<< TODAS >>" and the distinct customer cities, ordered by city.
    static QStringList cidades();
    // "  << TODOS >>" then the distinct non-empty customer states.
    static QStringList estados();
    // Code 0 " << TODOS >>" then every employee with a name, ordered by name.
    static std::vector<ItemEscolha> tecnicos();

    // The stored spellings of the customers' cities that are the given city
    // once accents are removed from both (and case ignored).
    static QStringList grafiasDaCidade(const QString& cidade);

    // The call's order number as stored now (a missing one reads 0); nullopt
    // when the call no longer exists.
    static std::optional<qint64> numeroPedido(qint64 codchamado);
};

} // namespace chamados
} // namespace telvara
