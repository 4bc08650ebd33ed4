#include "brasil/ConsultaCep.h"
#include "brasil/RespostaJson.h"

#include "core/Configuracao.h"
#include "net/RequisicaoHttp.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace telvara {

namespace {

constexpr qsizetype kTamanhoMaximo = 64 * 1024;

RespostaConsultaCep consultarNaWeb(const QString& cep) {
    RespostaConsultaCep r;
    const QString digitos = json::somenteDigitos(cep);
    if (digitos.size() != 8) {
        r.erro = QStringLiteral("Informe os 8 dígitos do CEP para consultar.");
        return r;
    }
    const QString endereco = Configuracao::texto(QStringLiteral("EnderecoConsultaCep"));
    if (endereco.trimmed().isEmpty() || !endereco.contains(QLatin1String("{cep}"))) {
        r.erro = QStringLiteral("O endereço da consulta de CEP não está configurado (EnderecoConsultaCep).");
        return r;
    }
    const int tempo = std::max(1, Configuracao::inteiro(QStringLiteral("TempoConsultaCep")));
    PedidoHttp p;
    p.endereco = QString(endereco).replace(QLatin1String("{cep}"), digitos);
    p.cabecalhos = {{"Accept", "application/json"}};
    p.arquivoCa = Configuracao::texto(QStringLiteral("CertificadoCAConsultaCep"));
    p.conexaoSegundos = std::min(tempo, 10);
    p.totalSegundos = tempo;
    p.tamanhoMaximo = kTamanhoMaximo;
    const RespostaHttp h = requisitarHttp(p);
    if (!h.chegou) {
        r.erro = h.tempoEsgotado ? QStringLiteral("A consulta do CEP não respondeu em %1 segundos.").arg(tempo)
                                 : QStringLiteral("Não foi possível consultar o CEP: %1").arg(h.erro);
        return r;
    }
    if (!h.sucesso()) {
        r.erro = QStringLiteral("A consulta do CEP respondeu com erro (HTTP %1).").arg(h.status);
        return r;
    }
    return lerRespostaConsultaCep(h.corpo);
}

} // namespace

RespostaConsultaCep lerRespostaConsultaCep(const QByteArray& corpo) {
    RespostaConsultaCep r;
    QJsonParseError falha;
    const QJsonDocument doc = corpo.size() <= kTamanhoMaximo ? QJsonDocument::fromJson(corpo, &falha) : QJsonDocument();
    if (corpo.size() > kTamanhoMaximo || falha.error != QJsonParseError::NoError || !doc.isObject()) {
        r.erro = QStringLiteral("A resposta da consulta do CEP não pôde ser lida.");
        return r;
    }
    const QJsonObject o = doc.object();
    const QJsonValue erro = o.value(QLatin1String("erro"));
    if (erro.toBool() || erro.toString() == QLatin1String("true")) {
        r.erro = QStringLiteral("CEP não encontrado.");
        return r;
    }
    EnderecoCep& e = r.endereco;
    e.logradouro = json::limpo(json::textoDoCampo(o, "logradouro"), 100);
    e.bairro = json::limpo(json::textoDoCampo(o, "bairro"), 60);
    e.cidade = json::limpo(json::textoDoCampo(o, "localidade"), 60);
    e.uf = json::limpo(json::textoDoCampo(o, "uf"), 2);
    e.ibge = json::somenteDigitos(json::textoDoCampo(o, "ibge")).left(7);
    if (e.cidade.isEmpty() || e.uf.isEmpty()) {
        r.erro = QStringLiteral("A consulta não trouxe a cidade do CEP.");
        return r;
    }
    r.ok = true;
    return r;
}

std::function<RespostaConsultaCep(const QString& cep)>& consultaCep() {
    static std::function<RespostaConsultaCep(const QString&)> f = consultarNaWeb;
    return f;
}

} // namespace telvara
