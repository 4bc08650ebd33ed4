#include "treasury/LigacoesTesouraria.h"

#include "core/BancoDados.h"
#include "screens/base/Correntistas.h"
#include "treasury/CorrentistaRepositorio.h"

#include <QPair>
#include <QVariant>

namespace telvara::tesouraria {

namespace {

std::optional<CorrentistaCheque> procurar(bool cnpj, const QString& documento) {
    const int codcor = CorrentistaRepositorio::donoDoDocumento(cnpj ? TipoDocumento::Cnpj : TipoDocumento::Cpf, documento);
    if (codcor <= 0) return std::nullopt;
    Consulta q(QStringLiteral("SELECT codcor, correntista, cpf, cnpj, endereco, bairro, cidade, uf, cep, tel1, tel2,"
                              " dtcadastro, codusuario, usuario FROM cadcorrentista WHERE codcor = ?"));
    q.bind(codcor).exigir();
    if (!q.proximo()) return std::nullopt;
    CorrentistaCheque c;
    c.codcor = q.valor(QStringLiteral("codcor")).toInt();
    c.correntista = q.valor(QStringLiteral("correntista")).toString();
    c.cpf = q.valor(QStringLiteral("cpf")).toString();
    c.cnpj = q.valor(QStringLiteral("cnpj")).toString();
    c.endereco = q.valor(QStringLiteral("endereco")).toString();
    c.bairro = q.valor(QStringLiteral("bairro")).toString();
    c.cidade = q.valor(QStringLiteral("cidade")).toString();
    c.uf = q.valor(QStringLiteral("uf")).toString();
    c.cep = q.valor(QStringLiteral("cep")).toString();
    c.tel1 = q.valor(QStringLiteral("tel1")).toString();
    c.tel2 = q.valor(QStringLiteral("tel2")).toString();
    c.dtcadastro = q.valor(QStringLiteral("dtcadastro")).toDate();
    c.codusuario = q.valor(QStringLiteral("codusuario")).toInt();
    c.usuario = q.valor(QStringLiteral("usuario")).toString();
    return c;
}

GravacaoCorrentista gravar(const CorrentistaCheque& c) {
    QList<QPair<QString, QVariant>> v = {
        {QStringLiteral("correntista"), c.correntista}, {QStringLiteral("endereco"), c.endereco},
        {QStringLiteral("bairro"), c.bairro},           {QStringLiteral("cidade"), c.cidade},
        {QStringLiteral("uf"), c.uf},                   {QStringLiteral("cep"), c.cep},
        {QStringLiteral("tel1"), c.tel1},               {QStringLiteral("tel2"), c.tel2},
    };
    // A document left empty keeps what the row holds.
    if (!c.cpf.trimmed().isEmpty()) v.append({QStringLiteral("cpf"), c.cpf});
    if (!c.cnpj.trimmed().isEmpty()) v.append({QStringLiteral("cnpj"), c.cnpj});
    if (c.codcor <= 0) {
        v.append({QStringLiteral("dtcadastro"), c.dtcadastro});
        v.append({QStringLiteral("codusuario"), c.codusuario});
        v.append({QStringLiteral("usuario"), c.usuario});
    }
    const ResultadoCorrentista r = CorrentistaRepositorio::gravar(c.codcor, v);
    if (r.situacao != ResultadoCorrentista::Feito) return {0, r.mensagem};
    return {r.codcor, {}};
}

} // namespace

void ligarCorrentistas() {
    acessoCorrentistas().procurar = &procurar;
    acessoCorrentistas().gravar = &gravar;
}

} // namespace telvara::tesouraria
