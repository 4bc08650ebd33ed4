#pragma once
// The schema upgrade: creates this program's tables and adds its columns,
// indexes and data fixes to the shared tables, one statement per step, in a
// fixed order. Each step knows the server errors that mean "already done"
// (table exists, duplicate column, duplicate key name, nothing to drop, the
// column to rename is gone); only those are skipped. Any other error stops
// the run and is reported with the server's text, so a run that did not
// finish never reads as success. The data steps act on every run on the
// rows their condition selects then.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace telvara {

struct PassoAtualizacao {
    // A check run before the step: refuses it when it would lose stored data.
    enum class Verificacao {
        Nenhuma,
        DescricaoSeloInteira,   // cadselo.descricao -> bigint
        ReciboAte40,            // contasreceber.recibo -> varchar(40)
    };

    QString id;               // "1".."88"; the added steps "57a", "73a", "88a", "88b"
    QString sql;
    QList<int> jaFeito;       // server error codes that mean "already done"
    Verificacao verificacao = Verificacao::Nenhuma;
    // A statement counting what the step still has to do; when it gives 0 the
    // step counts as already done and does not run (empty: always runs).
    QString pendente;
};

// The steps in the order they run.
const QList<PassoAtualizacao>& passosAtualizacao();

struct ResultadoAtualizacao {
    bool sucesso = false;
    QString passoFalho;       // id of the step that stopped the run
    QString sqlFalho;         // its statement
    QString erro;             // the server's text, or the check's
    int codigoErro = 0;       // the server's error code (0 for a check)
    int executados = 0;       // steps that ran to the end (done or already done)
    QStringList jaFeitos;     // ids skipped as already done
};

class AtualizadorBanco {
public:
    // Called with (position, total) at the start (0) and after each step.
    using Progresso = std::function<void(int posicao, int total)>;

    void definirProgresso(Progresso p) { progresso_ = std::move(p); }
    int totalPassos() const;

    // Runs every step on the program's connection.
    ResultadoAtualizacao executar();

    // The closing text: "Banco Criado" when every step succeeded.
    static QString mensagemFinal(const ResultadoAtualizacao& r);

private:
    Progresso progresso_;
};

} // namespace telvara
