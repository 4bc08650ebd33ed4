#pragma once
// Seals ("SELO") and tamper labels ("LACRE"): one cadselo row per number.
// The register receives numbered ranges, hands them out to technicians and
// deletes free ones; each range action is one set statement, all or nothing,
// and says how many rows it changed.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace telvara::chamados {

inline const QString SELO_DISPONIVEL = QStringLiteral("DISPONIVEL");
inline const QString SELO_UTILIZADO = QStringLiteral("UTILIZADO");
inline const QString TIPO_SELO = QStringLiteral("SELO");
inline const QString TIPO_LACRE = QStringLiteral("LACRE");

// The largest range received at once. Bigger ranges are split by the user;
// nothing of the kind arrives in one delivery.
inline constexpr qint64 LIMITE_FAIXA_SELOS = 100000;

// A range INICIAL..FINAL as typed ("1.000" with thousands points).
struct FaixaSelos {
    qint64 inicial = 0;
    qint64 final_ = 0;
    qint64 quantidade() const { return final_ - inicial + 1; }
};

// Reads a number typed with thousands points; nullopt when it is no number.
std::optional<qint64> lerNumeroSelo(const QString& texto);
// The range of the two fields; nullopt when either is no number or FINAL < INICIAL.
std::optional<FaixaSelos> lerFaixa(const QString& inicial, const QString& final_);
// "QUANTIDADE: 05"; "QUANTIDADE: " when a field holds no number.
QString textoQuantidadeFaixa(const QString& inicial, const QString& final_);

// The outcome of a range action, in the words the register shows.
struct ResultadoFaixa {
    enum Situacao { Feito, NadaAlterado, SequenciaInvalida, Sobreposta, FaixaGrande, Erro };
    Situacao situacao = Erro;
    qint64 linhas = 0;
    QString erro; // the server's text when situacao is Erro
    bool ok() const { return situacao == Feito; }
};

// The message for an outcome of receiving, distributing or deleting.
enum class AcaoFaixa { Receber, Distribuir, Excluir };
QString mensagemFaixa(AcaoFaixa acao, const ResultadoFaixa& r);

struct FiltroSelos {
    QString texto;          // number or holder's name contains it
    int codfunc = 0;        // 0: any holder
    QString status;         // empty: any
    QString tipo;           // "LACRE", "SELO"; empty: both
};

class SeloRepositorio {
public:
    // "PROCESSAR PEDIDO": one "DISPONIVEL" row per number, or none at all
    // when any number of the range already exists for that type (also
    // against another user receiving at the same moment).
    static ResultadoFaixa receber(const QString& tipo, const FaixaSelos& faixa, const QDate& recebimento,
                                  int codfunc, const QDate& entrega);
    // The statement of receber() and its values (another connection runs it in tests).
    static QString sqlReceber();
    static QVariantList parametrosReceber(const QString& tipo, const FaixaSelos& faixa, const QDate& recebimento,
                                          int codfunc, const QDate& entrega);
    // "DISTRIBUIR PARA FUNCIONÁRIOS": the free rows of the range go to the employee.
    static ResultadoFaixa distribuir(const QString& tipo, const FaixaSelos& faixa, int codfunc,
                                     const QDate& entrega);
    // "EXCLUIR FAIXA": deletes the free rows of the range that are on no call.
    static ResultadoFaixa excluirFaixa(const QString& tipo, const FaixaSelos& faixa);

    // "EXCLUIR": false (nothing deleted) when the seal is on a call.
    static bool excluir(qint64 codselo);
    // "LIBERAR PARA USO": frees the seal, keeping its holder and delivery date.
    static bool liberar(qint64 codselo);

    // Seals of a technician that no equipment of any call uses; code 0 gives
    // the seals held by nobody. The text narrows to numbers containing it.
    static QString sqlDisponiveis();
    static QVariantList parametrosDisponiveis(int codTecnico, const QString& filtro = {});
    // Seals and labels used on one equipment row of a call.
    static QString sqlUtilizados();

    // Uses a seal on an equipment row of a call: succeeds only while it is
    // still free and held by that technician (one conditional statement).
    static bool usar(qint64 codselo, int codTecnico, qint64 chamado, int codcli, qint64 codID,
                     const QDate& datauso);
    // Gives a seal back: free again, same holder. Only while it is on that row.
    static bool devolver(qint64 codselo, qint64 codID);

    // The list of the register ("LISTAGEM").
    static QString sqlLista(const FiltroSelos& f);
    static QVariantList parametrosLista(const FiltroSelos& f);
    // "<< TODOS >>" plus every distinct status, sorted.
    static QStringList status();
};

} // namespace telvara::chamados
