#pragma once
// The management accounts (cadcontagerencial) and their groups: the list by
// description, one account read and written, the deletion (refused while
// payables are booked to the account), the repair that moves accounts
// without a valid group into the first group, and the printed list
// "Relação de Contas Gerenciais".
#include "core/BancoDados.h"
#include "payables/MenuBaixaPagar.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace telvara {
class TextReport;
}

namespace telvara::pagar {

struct ContaGerencial {
    int codconta = 0; // 0: a new account
    int codgrupoconta = 1;
    QString descricao;
    QString despesa = QStringLiteral("S"); // "S" Despesa, "N" Investimento
    QString fixa = QStringLiteral("N");
    int codContaN4 = 0;
};

class ContaGerencialRepositorio {
public:
    // Fields: codconta, descricao, grupo ("SEM GRUPO" when the group does not
    // exist), codgrupoconta, despesa, Fixa, CodContaN4; by description.
    static Consulta lista(const QString& texto);
    static QList<ContaGerencial> todas();
    static std::optional<ContaGerencial> ler(int codconta);
    static Consulta grupos(); // CodGrupoConta, Descricao by description
    static std::optional<QString> grupo(int codgrupoconta);

    // Checks the description and the group, then inserts or updates; the new
    // key comes back in `c`.
    static Recusa salvar(ContaGerencial& c);
    static Recusa excluir(int codconta);
    // Accounts whose group is missing or names no group go to the first group
    // (0 when there is none); how many moved.
    static int repararGrupos();

    static const QString GrupoInexistente; // "Não foi encontrado esse grupo informado."
};

// 88 lines by 96 columns at 8 lines per inch: the header on every page, one
// account per line from line 6, a page only when a line does not fit.
void imprimirContasGerenciais(TextReport& r, const QList<ContaGerencial>& contas, const QDateTime& emissao,
                              const QString& login);

} // namespace telvara::pagar
