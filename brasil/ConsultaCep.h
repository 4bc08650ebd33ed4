#pragma once
// The postal-code look-up: a CEP in, the street, district, city and state
// out. The program asks a public HTTPS service (ViaCEP by default) whose
// address, time limit and extra CA are settings (EnderecoConsultaCep,
// TempoConsultaCep, CertificadoCAConsultaCep in telvara.ini), always checking
// its certificate. The answer is outside input: read as JSON, each text cut
// to the width the registers store.
#include <QByteArray>
#include <QString>
#include <functional>

namespace telvara {

struct EnderecoCep {
    QString logradouro;  // street type and name
    QString bairro;
    QString cidade;
    QString uf;
    QString ibge;        // the municipality's code
};

struct RespostaConsultaCep {
    bool ok = false;
    QString erro;  // why there is no address, in Portuguese
    EnderecoCep endereco;
};

// The answer of the service (JSON: logradouro, bairro, localidade, uf, ibge;
// "erro" when the code does not exist).
RespostaConsultaCep lerRespostaConsultaCep(const QByteArray& corpo);

// Looks the code up at the configured address ("{cep}" takes the eight
// digits). Never throws: a failure comes back with ok false and the reason.
// Tests may put another look-up in its place.
std::function<RespostaConsultaCep(const QString& cep)>& consultaCep();

} // namespace telvara
