#include "brasil/ConsultaCnpj.h"
#include "brasil/RespostaJson.h"


#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>

namespace telvara {

using json::limpo;
using json::somenteDigitos;
using json::textoDoCampo;

RespostaConsultaCnpj lerRespostaConsultaCnpj(const QByteArray& corpo) {
    RespostaConsultaCnpj r;
    if (corpo.size() > kTamanhoMaximoConsultaCnpj) {
        r.erro = QStringLiteral("A resposta da consulta é grande demais para ser um cadastro de empresa.");
        return r;
    }
    QJsonParseError falha;
    const QJsonDocument doc = QJsonDocument::fromJson(corpo, &falha);
    if (falha.error != QJsonParseError::NoError || !doc.isObject()) {
        r.erro = QStringLiteral("A resposta da consulta não pôde ser lida.");
        return r;
    }
    const QJsonObject o = doc.object();
    EmpresaConsultada& e = r.empresa;
    e.razaoSocial = limpo(textoDoCampo(o, "razao_social"), 100);
    if (e.razaoSocial.isEmpty()) {
        r.erro = QStringLiteral("A consulta não trouxe a razão social da empresa.");
        return r;
    }
    e.fantasia = limpo(textoDoCampo(o, "nome_fantasia"), 100);
    QString tipo = textoDoCampo(o, "descricao_tipo_de_logradouro");
    if (tipo.isEmpty()) tipo = textoDoCampo(o, "descricao_tipo_logradouro");
    QString logradouro = limpo(textoDoCampo(o, "logradouro"), 100);
    tipo = limpo(tipo, 30);
    if (!tipo.isEmpty() && !logradouro.startsWith(tipo + QLatin1Char(' ')))
        logradouro = tipo + QLatin1Char(' ') + logradouro;
    e.endereco = limpo(logradouro, 100);
    e.numero = limpo(textoDoCampo(o, "numero"), 10);
    e.complemento = limpo(textoDoCampo(o, "complemento"), 60);
    e.bairro = limpo(textoDoCampo(o, "bairro"), 60);
    e.cidade = limpo(textoDoCampo(o, "municipio"), 60);
    e.uf = limpo(textoDoCampo(o, "uf"), 2);
    const QString cep = somenteDigitos(textoDoCampo(o, "cep"));
    // A postal code has eight digits (a number may have lost its leading zero).
    e.cep = cep.size() <= 8 && !cep.isEmpty() ? cep.rightJustified(8, u'0') : QString();
    r.ok = true;
    return r;
}

EmpresaConsultada semEspacosDuplos(EmpresaConsultada e) {
    for (QString* t : {&e.razaoSocial, &e.fantasia, &e.endereco, &e.numero, &e.complemento, &e.bairro, &e.cidade,
                       &e.uf})
        *t = t->simplified();
    return e;
}

} // namespace telvara
