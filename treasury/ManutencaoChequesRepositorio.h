#pragma once
// The cheque maintenance: the cheques (current form of kind 'CH') with what
// they lack, the customer made the holder of a cheque, and the cheque data
// written back column by column, refused when someone changed the cheque
// since it was read.
#include "core/BancoDados.h"
#include "financeiro/Operador.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace telvara::tesouraria {

// What a maintenance row's colour says, the later rule winning.
enum class SituacaoManutencao { SemProblemas, Vencido, SemCorrentista, FaltaDados };

// Due on or before `hoje`: overdue; no holder (0 or none): no holder; no
// cheque number, or a number without its bank: data missing.
SituacaoManutencao situacaoManutencao(const QDate& vencimento, const QDate& hoje, const QVariant& codcor,
                                      const QString& numcheque, const QString& numbanco);

struct ResultadoManutencao {
    bool ok = false;
    QString mensagem;
    int codcor = 0;
};

// One cheque as the cheque data screen edits it.
struct DadosCheque {
    qint64 codrec = 0;
    QString cliente;
    qint64 numped = 0;
    int codcor = 0;
    QString numcheque;
    QString numbanco;
    QDate vencimento;
    QString historico;
};

class ManutencaoChequesRepositorio {
public:
    // The cheques whose customer's name begins with the text (only those
    // without a holder, 0 or none, when asked), by due date, with "ATRASO"
    // (days from the due date to the server's date; 0 without a due date).
    static Consulta lista(const QString& inicioNome, bool soSemCorrentista);

    // The cheque's customer becomes its holder: found by the customer's CPF,
    // or its CNPJ when the CPF is empty, and registered (name without
    // accents) when no holder has it. Refused when the customer has neither.
    static ResultadoManutencao clienteComoCorrentista(qint64 codrec);

    static std::optional<DadosCheque> ler(qint64 codrec);
    // The holder's name, address, district, city, state, CNPJ and CPF; none
    // for an unknown code.
    static std::optional<QStringList> correntista(int codcor);
    // The bank's name (bancos); none for an unknown number.
    static std::optional<QString> banco(const QString& numBanco);
    // Writes the columns that differ from `lido`, each guarded by the value
    // read; refused, writing nothing, when the cheque changed meanwhile.
    static ResultadoManutencao gravar(const DadosCheque& lido, const DadosCheque& editado);
};

} // namespace telvara::tesouraria
