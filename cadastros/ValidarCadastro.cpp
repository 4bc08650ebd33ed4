/*
 * Judges a typed customer record mostly by the length of its trimmed fields; the state
 * registration alone is also checked for validity. The record comes by reference because the
 * postal code may be rewritten midway, and that change stays even when a later step refuses. The
 * municipality lookup is passed in as a function, and the one-argument overload supplies the one
 * that asks ClienteRepositorio.
 */
#include "cadastros/ValidarCadastro.h"

#include "core/Mensagens.h"
#include "brasil/Documentos.h"
#include "cadastros/ClienteRepositorio.h"

namespace telvara {

// Stops at the first digit other than zero: "0010" gives true, while "000.000" and "ISENTO" give
// false.
bool digitosAcimaDeZero(const QString& texto)
{
    for (const QChar c : texto)
        if (c.isDigit() && c != u'0')
            return true;
    return false;
}

namespace {

// Hands back the field it was given, so a step can show its message and leave in one return. The
// flag changes the title only; the icon stays the same.
CampoCliente recusar(const QString& texto, CampoCliente campo, bool exclamacao = false)
{
    mensagens().mostrar(exclamacao ? QStringLiteral("Atenção!") : QStringLiteral("Atenção"), texto,
                        Icone::Informacao);
    return campo;
}

} // namespace

CampoCliente ValidarCadastro(DadosValidacaoCliente& d, const CepDoMunicipio& cepDoMunicipio)
{
    // The address, its number, the municipality and the postal code are required.
    if (d.endereco.trimmed().size() < 5)
        return recusar(QStringLiteral("Campo de Endereço não está preenchido"), CampoCliente::Endereco);
    if (d.numero.trimmed().isEmpty())
        return recusar(QStringLiteral("Campo de Número não está preenchido"), CampoCliente::Numero);
    if (d.codmunicipio.trimmed().size() < 5)
        return recusar(QStringLiteral("Campo de Cidade não está preenchido"), CampoCliente::CodMunicipio);
    if (d.cep.trimmed().size() < 6)
        return recusar(QStringLiteral("Campo de Cep não está preenchido"), CampoCliente::Cep);

    // A typed postal code that belongs elsewhere gives way to the municipality's.
    if (const std::optional<QString> cepmu = cepDoMunicipio(d.codmunicipio.trimmed());
        cepmu && !cepmu->trimmed().isEmpty()) {
        // Compares two characters only. With "13010-000" for the municipality, a typed "01310-100"
        // is replaced, while "13500-000" is kept.
        if (!cepmu->startsWith(d.cep.trimmed().left(2)))
            d.cep = cepmu->trimmed();
    }

    // The name, the district and the first phone are required.
    if (d.cliente.trimmed().isEmpty())
        return recusar(QStringLiteral("Campo de Nome não está preenchido"), CampoCliente::Nome);
    if (d.bairro.trimmed().isEmpty())
        return recusar(QStringLiteral("Campo de Bairro não está preenchido"), CampoCliente::Bairro);
    if (d.tel1.trimmed().size() < 5)
        return recusar(QStringLiteral("Campo de Telefone não está preenchido"), CampoCliente::Telefone);

    // A firm needs a state registration, and one typed must be valid for the state.
    const QString cnpj = d.cnpj.trimmed();
    const QString ie = d.ie.trimmed();
    // More than six characters of CNPJ mark a firm; a shorter or blank one skips this check and
    // the trade name check below.
    if (cnpj.size() > 6 && ie.size() < 5)
        return recusar(QStringLiteral("Campo de Inscrição Estadual não está preenchido"),
                       CampoCliente::InscricaoEstadual, true);
    // "ISENTO" is long enough for the check above and, having no digits, is not validated here.
    // Answering no goes on to the trade name check, which can still refuse.
    if (ie.size() > 4 && digitosAcimaDeZero(ie) && !InscricaoEstadualValida(ie, d.uf)) {
        if (mensagens().perguntar(QStringLiteral("Atenção"),
                                  QStringLiteral("Inscrição estadual incorreta. Deseja corrigir?"))
            == Resposta::Sim)
            return CampoCliente::InscricaoEstadual;
    }

    // A firm needs a trade name.
    if (cnpj.size() > 6 && d.fantasia.trimmed().size() < 5)
        return recusar(QStringLiteral("Campo de Nome Fantasia não está preenchido"), CampoCliente::Fantasia,
                       true);
    return CampoCliente::Nenhum;
}

CampoCliente ValidarCadastro(DadosValidacaoCliente& dados)
{
    return ValidarCadastro(dados, [](const QString& codigo) -> std::optional<QString> {
        if (const auto m = ClienteRepositorio::municipioPorCodigo(codigo))
            return m->cepmu;
        return std::nullopt;
    });
}

} // namespace telvara
