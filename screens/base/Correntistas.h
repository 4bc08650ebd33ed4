#pragma once
// Account holders of received cheques (cadcorrentista) as the instalment
// plan needs them: found by their document's digits and written with the
// register's checks. The register lives with the treasury, beside the
// receivables, so the receivables reach it only through this hook, which the
// program sets at start-up. Unset, `procurar` and `gravar` are empty and the
// caller says the register is not available.
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace telvara {

struct CorrentistaCheque {
    int codcor = 0;          // 0: not stored yet
    QString correntista;     // name
    QString cpf;
    QString cnpj;
    QString endereco;
    QString bairro;
    QString cidade;
    QString uf;
    QString cep;
    QString tel1;
    QString tel2;
    // Stamps of a new holder.
    QDate dtcadastro;
    int codusuario = 0;
    QString usuario;
};

struct GravacaoCorrentista {
    int codcor = 0;   // the holder written (its new code after an insert)
    QString recusa;   // not empty: nothing written, and why
};

struct AcessoCorrentistas {
    // The holder whose CPF (cnpj false) or CNPJ has the document's digits,
    // whatever mask it was stored with.
    std::function<std::optional<CorrentistaCheque>(bool cnpj, const QString& documento)> procurar;
    // Writes the holder (codcor 0: a new one) with the register's checks.
    std::function<GravacaoCorrentista(const CorrentistaCheque& correntista)> gravar;
};

AcessoCorrentistas& acessoCorrentistas();

} // namespace telvara
