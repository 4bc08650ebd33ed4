#pragma once
// The company-registry look-up: a CNPJ in, the company's name, trade name and
// address out. `ConsultaCnpj` is the interface the screens use; the program's
// one (`consultaCnpj()`) asks a public HTTPS service whose address, time
// limit and extra CA are settings (EnderecoConsultaCnpj, TempoConsultaCnpj,
// CertificadoCAConsultaCnpj in telvara.ini), always checking the service's
// certificate. The answer is outside input: it is read as JSON, each text cut
// to the width the register stores, and never trusted beyond that.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace telvara {

struct EmpresaConsultada {
    QString razaoSocial;
    QString fantasia;
    QString endereco;
    QString numero;
    QString complemento;
    QString bairro;
    QString cidade;
    QString uf;
    QString cep; // digits only

    bool operator==(const EmpresaConsultada&) const = default;
};

struct RespostaConsultaCnpj {
    bool ok = false;
    QString erro; // why there is no company, in Portuguese
    EmpresaConsultada empresa;
};

class ConsultaCnpj {
public:
    virtual ~ConsultaCnpj() = default;
    // Never throws: a failure comes back with ok false and the reason.
    virtual RespostaConsultaCnpj consultar(const QString& cnpj) = 0;
};

// The program's look-up over HTTPS, as configured. The address holds
// "{cnpj}" where the fourteen characters of the number go.
class ConsultaCnpjWeb : public ConsultaCnpj {
public:
    ConsultaCnpjWeb(QString endereco, int tempoSegundos, QString arquivoCa = {});
    RespostaConsultaCnpj consultar(const QString& cnpj) override;

private:
    QString endereco_;
    int tempo_;
    QString arquivoCa_;
};

// An answer longer than this is no company record.
inline constexpr qsizetype kTamanhoMaximoConsultaCnpj = 256 * 1024;

// The answer of the service (JSON: razao_social, nome_fantasia,
// descricao_tipo_de_logradouro, logradouro, numero, complemento, bairro,
// municipio, uf, cep) as a company, texts in capitals and cut to the widths
// of the supplier register; ok false when the body is no such object.
RespostaConsultaCnpj lerRespostaConsultaCnpj(const QByteArray& corpo);

// Every run of blanks in the company's texts made one.
EmpresaConsultada semEspacosDuplos(EmpresaConsultada e);

// The look-up the screens use: by default a ConsultaCnpjWeb from the
// settings; tests may put another in its place.
std::function<std::unique_ptr<ConsultaCnpj>()>& consultaCnpj();

} // namespace telvara
