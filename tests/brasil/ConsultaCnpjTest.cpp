// The company-registry look-up: the answer read as outside input (lengths,
// capitals, postal code), and the HTTPS look-up against a loopback stand-in
// whose certificate only the test CA signs.
#include "brasil/ConsultaCnpj.h"
#include "core/Configuracao.h"
#include "tests/support/ServidorHttpsRoteiro.h"

#include <gtest/gtest.h>

using namespace telvara;
using telvara::teste::RespostaRoteiro;
using telvara::teste::ServidorHttpsRoteiro;

namespace {

// Mixed capitals, doubled spaces and a street type kept apart from the street name give the reader
// something to normalise. Both the reading tests and the HTTPS tests use this answer.
const QByteArray kResposta = R"({
  "cnpj": "12345678000195", "razao_social": "Distribuidora de Peças Serra Azul Ltda",
  "nome_fantasia": "serra  azul", "descricao_tipo_de_logradouro": "AVENIDA",
  "logradouro": "PAULISTA", "numero": "1500", "complemento": "CONJ  12",
  "bairro": "BELA VISTA", "municipio": "SAO PAULO", "uf": "SP", "cep": "01310100"
})";

struct CasoLeitura {
    const char* nome;
    QByteArray corpo;
    bool ok;
    // Compared only when ok is true; refused answers leave it empty and are checked by their error
    // text.
    EmpresaConsultada esperada;
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as
// CasoLeitura. It prints the case name instead of a dump of the body, which in one case is over
// 300 KB.
void PrintTo(const CasoLeitura& c, std::ostream* os) { *os << c.nome; }

class LeituraResposta : public ::testing::TestWithParam<CasoLeitura> {};

// The order must follow the fields of EmpresaConsultada. All nine are strings, so two swapped
// arguments would still compile.
EmpresaConsultada empresa(QString r, QString f, QString e, QString n, QString c, QString b, QString cid, QString uf,
                          QString cep) {
    return {r, f, e, n, c, b, cid, uf, cep};
}

} // namespace

// Success and error text exclude each other: a good answer has no message, and a refused one must
// say why.
TEST_P(LeituraResposta, CamposComoORegistroGuarda) {
    const CasoLeitura& c = GetParam();
    const RespostaConsultaCnpj r = lerRespostaConsultaCnpj(c.corpo);
    EXPECT_EQ(r.ok, c.ok) << r.erro.toStdString();
    if (c.ok) {
        EXPECT_EQ(r.empresa, c.esperada);
        EXPECT_TRUE(r.erro.isEmpty());
    } else {
        EXPECT_FALSE(r.erro.isEmpty());
    }
}

// The street type is joined to the street unless already there. A postal code sent as the number
// 1310100 has lost its zero and is padded to 01310100, while one of nine digits is dropped. In
// "12\n34567890123" the line break becomes a space and the text is cut to ten characters, "12
// 3456789". An answer without a company name, or over the size limit, is refused. Case names
// become test names, so they keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, LeituraResposta,
    ::testing::Values(
        CasoLeitura{"completa", kResposta, true,
                    empresa("DISTRIBUIDORA DE PEÇAS SERRA AZUL LTDA", "SERRA  AZUL", "AVENIDA PAULISTA", "1500",
                            "CONJ  12", "BELA VISTA", "SAO PAULO", "SP", "01310100")},
        CasoLeitura{"tipo_ja_no_logradouro_e_cep_numero",
                    R"({"razao_social":"X","descricao_tipo_de_logradouro":"RUA","logradouro":"RUA DAS FLORES","cep":1310100})",
                    true, empresa("X", "", "RUA DAS FLORES", "", "", "", "", "", "01310100")},
        CasoLeitura{"textos_longos_cortados_e_controles_em_branco",
                    "{\"razao_social\":\"" + QByteArray(150, 'a') + "\",\"uf\":\"spx\",\"numero\":\"12\\n34567890123\","
                                                                   "\"cep\":\"123456789\"}",
                    true, empresa(QString(100, u'A'), "", "", "12 3456789", "", "", "", "SP", "")},
        CasoLeitura{"sem_razao_social", R"({"nome_fantasia":"SO FANTASIA"})", false, {}},
        CasoLeitura{"nao_e_json", "<html>erro</html>", false, {}},
        CasoLeitura{"lista_em_vez_de_objeto", R"([{"razao_social":"X"}])", false, {}},
        CasoLeitura{"grande_demais", "{\"razao_social\":\"X\",\"lixo\":\"" + QByteArray(300 * 1024, 'x') + "\"}", false,
                    {}}),
    [](const ::testing::TestParamInfo<CasoLeitura>& i) { return std::string(i.param.nome); });

// The reader keeps doubled spaces, as the first case above expects; removing them is this separate
// step, and a text without any comes through unchanged.
TEST(ConsultaCnpj, EspacosDuplosRetiradosDeCadaTexto) {
    EmpresaConsultada e = lerRespostaConsultaCnpj(kResposta).empresa;
    e = semEspacosDuplos(e);
    EXPECT_EQ(e.fantasia, "SERRA AZUL");
    EXPECT_EQ(e.complemento, "CONJ 12");
    EXPECT_EQ(e.razaoSocial, "DISTRIBUIDORA DE PEÇAS SERRA AZUL LTDA");
}

namespace {

// GoogleTest builds a new fixture for each test, so each has its own server, and the requests
// counted are its own.
class ConsultaWeb : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running against a server that did not start.
    void SetUp() override { ASSERT_TRUE(servidor.ativo()); }
    // {cnpj} marks where the number goes in the address. With no CA given, the client trusts the
    // one that signed the server's certificate.
    ConsultaCnpjWeb consulta(int tempo = 10, const QString& ca = {}) {
        return ConsultaCnpjWeb(servidor.endereco(QStringLiteral("/api/cnpj/v1/{cnpj}")), tempo,
                               ca.isEmpty() ? servidor.ca() : ca);
    }
    ServidorHttpsRoteiro servidor;
};

} // namespace

// The answer is registered only under the bare 14 digits, so a masked number in the address would
// not find it.
TEST_F(ConsultaWeb, NumeroSemMascaraNoEnderecoEEmpresaDeVolta) {
    servidor.responder("GET", QStringLiteral("/api/cnpj/v1/12345678000195"), 200, kResposta);
    const RespostaConsultaCnpj r = consulta().consultar(QStringLiteral("12.345.678/0001-95"));
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(r.empresa.razaoSocial, "DISTRIBUIDORA DE PEÇAS SERRA AZUL LTDA");
    EXPECT_EQ(r.empresa.cep, "01310100");
    ASSERT_EQ(servidor.pedidos().size(), 1);
    EXPECT_EQ(servidor.pedidos().first().cabecalhos.value(QStringLiteral("accept")), "application/json");
}

TEST_F(ConsultaWeb, FalhasDizemPorque) {
    servidor.responder("GET", QStringLiteral("/api/cnpj/v1/11222333000181"), 404, R"({"message":"nao encontrado"})");
    servidor.responder("GET", QStringLiteral("/api/cnpj/v1/11444777000161"), 500, "erro interno");
    // This answer hangs, to bring on the time limit. Its case waits 2 seconds instead of 10, which
    // keeps the test short.
    RespostaRoteiro parado;
    parado.pendurar = true;
    servidor.responder("GET", QStringLiteral("/api/cnpj/v1/04252011000110"), {parado});
    servidor.responder("GET", QStringLiteral("/api/cnpj/v1/06990590000123"), 200, "{}");
    struct Caso {
        const char* cnpj;
        int tempo;
        bool outraCa;
        const char* trecho;
    };
    // A 200 with an empty object still fails, for want of a company name. The next case asks for
    // the same number but trusts another CA, so the connection fails before that answer matters.
    // The last number has 12 characters once the mask is gone and is refused for its length.
    const Caso casos[] = {
        {"11.222.333/0001-81", 10, false, "não foi encontrado"},
        {"11.444.777/0001-61", 10, false, "HTTP 500"},
        {"04.252.011/0001-10", 2, false, "não respondeu em 2 segundos"},
        {"06.990.590/0001-23", 10, false, "razão social"},
        {"06.990.590/0001-23", 10, true, "Não foi possível consultar o CNPJ"},
        {"06.990.590/0001", 10, false, "14 caracteres"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cnpj);
        const RespostaConsultaCnpj r =
            consulta(c.tempo, c.outraCa ? servidor.outraCa() : QString()).consultar(QString::fromLatin1(c.cnpj));
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.erro.contains(QString::fromUtf8(c.trecho))) << r.erro.toStdString();
    }
}

TEST_F(ConsultaWeb, EnderecoSemLugarDoNumeroNaoConsulta) {
    ConsultaCnpjWeb c(servidor.endereco(QStringLiteral("/api/cnpj/v1/")), 10, servidor.ca());
    const RespostaConsultaCnpj r = c.consultar(QStringLiteral("12.345.678/0001-95"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.erro.contains(QStringLiteral("EnderecoConsultaCnpj")));
    // The address is checked before anything is sent, so the error names the setting and the
    // server sees no request.
    EXPECT_TRUE(servidor.pedidos().isEmpty());
}

// Here the address and CA come from the settings instead of the constructor. The number stands in
// the middle of the path, which shows that the marker is replaced where it is and not just added
// at the end.
TEST_F(ConsultaWeb, AConsultaDoProgramaSegueAsConfiguracoes) {
    servidor.responder("GET", QStringLiteral("/outro/12345678000195/dados"), 200, kResposta);
    Configuracao::definir(QStringLiteral("EnderecoConsultaCnpj"), servidor.endereco(QStringLiteral("/outro/{cnpj}/dados")));
    Configuracao::definir(QStringLiteral("CertificadoCAConsultaCnpj"), servidor.ca());
    const RespostaConsultaCnpj r = consultaCnpj()()->consultar(QStringLiteral("12345678000195"));
    // The settings are shared by the whole process, so they are cleared before the checks and do
    // not reach other tests.
    Configuracao::limpar();
    EXPECT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(servidor.pedidos(QStringLiteral("/outro/12345678000195/dados")).size(), 1);
}
