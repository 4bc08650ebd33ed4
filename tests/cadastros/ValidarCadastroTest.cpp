/*
 * Runs ValidarCadastro, which goes through a customer's fields in a fixed order and returns the
 * first one that needs attention, or Nenhum. A refusal or a question reaches the user through msg,
 * which records the dialogs and supplies the prepared answers. The municipality's postal code
 * comes from a function passed by the caller, and the check may write it into the customer's cep.
 * Most tests start from clienteCompleto() and alter a field or two, so the result can be traced to
 * that change.
 */
#include "cadastros/ValidarCadastro.h"
#include "tests/support/BancoDeTeste.h"

#include <gtest/gtest.h>
#include <functional>

using namespace telvara;
using namespace telvara::teste;

namespace {

// A customer that passes every step (CNPJ and state registration of São Paulo).
DadosValidacaoCliente clienteCompleto()
{
    DadosValidacaoCliente d;
    d.endereco = "RUA DAS BOMBAS";
    d.numero = "120";
    d.codmunicipio = "3548500";
    // This postal code starts with 110, as Santos' 11010000 does, so a complete customer keeps
    // what was typed.
    d.cep = "11.013-000";
    d.cliente = "AUTO POSTO BOA VIAGEM LTDA";
    d.bairro = "CENTRO";
    d.tel1 = "(13)3222-1000";
    d.cnpj = "11.222.333/0001-81";
    d.ie = "110.042.490.114";
    d.fantasia = "POSTO BOA VIAGEM";
    d.uf = "SP";
    return d;
}

// Santos' general postal code; no other municipality is known.
std::optional<QString> cepSantos(const QString& codigo)
{
    if (codigo == "3548500")
        return QStringLiteral("11010000");
    // No value means the municipality is unknown. That differs from a known municipality with an
    // empty postal code, which CepDoMunicipio tries at its end.
    return std::nullopt;
}

class ValidarCadastroTest : public TesteSemBanco {};

} // namespace

TEST_F(ValidarCadastroTest, ClienteCompletoPassa) {
    auto d = clienteCompleto();
    EXPECT_EQ(ValidarCadastro(d, cepSantos), CampoCliente::Nenhum);
    EXPECT_TRUE(msg->dialogos.isEmpty());
    // The check can rewrite cep in the caller's data; here it must leave even the punctuation
    // alone.
    EXPECT_EQ(d.cep, "11.013-000");
}

TEST_F(ValidarCadastroTest, CadaRecusaEmOrdem) {
    struct Caso {
        const char* nome;
        // Spoils one or more fields of a complete customer, so that the step under test is the
        // first to fail.
        std::function<void(DadosValidacaoCliente&)> alterar;
        const char* titulo;
        const char* mensagem;
        CampoCliente campo;
    };
    // Lengths are measured without the outer blanks: " RUA " has three letters and is refused. The
    // last two single-field cases apply to a customer with a CNPJ, and their title is "Atenção!"
    // with an exclamation mark.
    const std::vector<Caso> casos = {
        {"endereco curto", [](auto& d) { d.endereco = " RUA "; }, "Atenção",
         "Campo de Endereço não está preenchido", CampoCliente::Endereco},
        {"numero vazio", [](auto& d) { d.numero = "  "; }, "Atenção", "Campo de Número não está preenchido",
         CampoCliente::Numero},
        {"municipio de 4 caracteres", [](auto& d) { d.codmunicipio = "3548"; }, "Atenção",
         "Campo de Cidade não está preenchido", CampoCliente::CodMunicipio},
        {"cep curto", [](auto& d) { d.cep = "11.01"; }, "Atenção", "Campo de Cep não está preenchido",
         CampoCliente::Cep},
        {"nome vazio", [](auto& d) { d.cliente = " "; }, "Atenção", "Campo de Nome não está preenchido",
         CampoCliente::Nome},
        {"bairro vazio", [](auto& d) { d.bairro = ""; }, "Atenção", "Campo de Bairro não está preenchido",
         CampoCliente::Bairro},
        {"telefone curto", [](auto& d) { d.tel1 = "(13)"; }, "Atenção", "Campo de Telefone não está preenchido",
         CampoCliente::Telefone},
        {"firma sem inscricao", [](auto& d) { d.ie = "1234"; }, "Atenção!",
         "Campo de Inscrição Estadual não está preenchido", CampoCliente::InscricaoEstadual},
        {"firma sem fantasia", [](auto& d) { d.fantasia = "BOA"; }, "Atenção!",
         "Campo de Nome Fantasia não está preenchido", CampoCliente::Fantasia},
        // The first failing step wins: an empty number before an empty district.
        {"numero e bairro vazios", [](auto& d) { d.numero = ""; d.bairro = ""; }, "Atenção",
         "Campo de Número não está preenchido", CampoCliente::Numero},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The dialogs of earlier cases would otherwise add up and break the count of one below.
        msg->dialogos.clear();
        // A fresh customer for each case keeps one case's change out of the next.
        auto d = clienteCompleto();
        c.alterar(d);
        EXPECT_EQ(ValidarCadastro(d, cepSantos), c.campo);
        // One refusal shows one dialog, since the check stops there. The assertion also protects
        // the index 0 used below.
        ASSERT_EQ(msg->dialogos.size(), 1);
        EXPECT_EQ(msg->dialogos[0].tipo, Dialogo::Mensagem);
        EXPECT_EQ(msg->dialogos[0].titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(msg->dialogos[0].texto, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(msg->dialogos[0].icone, Icone::Informacao);
    }
}

TEST_F(ValidarCadastroTest, PessoaSemCnpjDispensaInscricaoEFantasia) {
    auto d = clienteCompleto();
    // Without a CNPJ the customer is treated as a person: the empty trade name passes, although a
    // firm with just "BOA" is refused.
    d.cnpj = "";
    d.ie = "ISENTO";
    d.fantasia = "";
    EXPECT_EQ(ValidarCadastro(d, cepSantos), CampoCliente::Nenhum);
    EXPECT_TRUE(msg->dialogos.isEmpty());
}

TEST_F(ValidarCadastroTest, InscricaoInvalidaPerguntaSeCorrige) {
    // Valid in São Paulo, not in Rio de Janeiro.
    auto d = clienteCompleto();
    // The state decides which rule the registration is checked against, so changing it alone makes
    // a good number wrong.
    d.uf = "RJ";
    // The answer has to be queued before the call that asks. Sim sends the user back to the
    // registration field; Nao, further down, accepts the customer as it is.
    msg->respostas = {Resposta::Sim};
    EXPECT_EQ(ValidarCadastro(d, cepSantos), CampoCliente::InscricaoEstadual);
    EXPECT_EQ(msg->perguntas(), QStringList{"Inscrição estadual incorreta. Deseja corrigir?"});

    // Clearing the dialogs makes the count below cover the second call alone.
    msg->dialogos.clear();
    msg->respostas = {Resposta::Nao};
    EXPECT_EQ(ValidarCadastro(d, cepSantos), CampoCliente::Nenhum);
    EXPECT_EQ(msg->perguntas().size(), 1);

    // A valid registration, "ISENTO" and one whose digits are zero ask nothing.
    for (const char* ie : {"110.042.490.114", "ISENTO", "000.000.000"}) {
        msg->dialogos.clear();
        auto ok = clienteCompleto();
        ok.ie = ie;
        EXPECT_EQ(ValidarCadastro(ok, cepSantos), CampoCliente::Nenhum) << ie;
        EXPECT_TRUE(msg->dialogos.isEmpty()) << ie;
    }
}

TEST_F(ValidarCadastroTest, CepDoMunicipio) {
    struct Caso { const char* nome; QString codmunicipio; QString cep; QString esperado; };
    const Caso casos[] = {
        {"mesma regiao: fica o digitado", "3548500", "11.060-002", "11.060-002"},
        {"outra regiao: o do municipio", "3548500", "01.310-100", "11010000"},
        {"municipio desconhecido: fica o digitado", "9999999", "01.310-100", "01.310-100"},
    };
    for (const Caso& c : casos) {
        auto d = clienteCompleto();
        d.codmunicipio = c.codmunicipio;
        d.cep = c.cep;
        // Replacing the postal code is not a refusal: the check still returns Nenhum, and the new
        // value is seen in d.cep.
        EXPECT_EQ(ValidarCadastro(d, cepSantos), CampoCliente::Nenhum) << c.nome;
        // A replaced code has the form the lookup returns, 11010000 without punctuation, while a
        // kept one stays exactly as typed.
        EXPECT_EQ(d.cep, c.esperado) << c.nome;
    }
    // A municipality without a postal code of its own keeps the typed one.
    auto d = clienteCompleto();
    // This code is outside Santos' region, so cepSantos would have replaced it; it stays because
    // the lookup below returns an empty code.
    d.cep = "74.000-000";
    EXPECT_EQ(ValidarCadastro(d, [](const QString&) { return std::optional<QString>(QString()); }),
              CampoCliente::Nenhum);
    EXPECT_EQ(d.cep, "74.000-000");
}
