#include "brasil/ConsultaCnpj.h"


#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>

namespace telvara {

namespace {

QString textoDoCampo(const QJsonObject& o, const char* nome) {
    const QJsonValue v = o.value(QLatin1String(nome));
    if (v.isString()) return v.toString();
    if (v.isDouble()) return QString::number(qint64(v.toDouble()));
    return {};
}

// A text of the answer as the register keeps it: printable characters only,
// capitals, trimmed, at most `largura` characters.
QString limpo(const QString& t, int largura) {
    QString r;
    r.reserve(t.size());
    for (const QChar c : t) r += c.isPrint() ? c : QChar(u' ');
    return r.trimmed().toUpper().left(largura).trimmed();
}

QString somenteDigitos(const QString& t) {
    QString r;
    for (const QChar c : t)
        if (c.isDigit()) r += c;
    return r;
}

} // namespace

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
