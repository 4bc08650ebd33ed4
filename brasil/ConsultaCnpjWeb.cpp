#include "brasil/ConsultaCnpj.h"

#include "core/Configuracao.h"
#include "net/RequisicaoHttp.h"

#include <algorithm>

namespace telvara {

ConsultaCnpjWeb::ConsultaCnpjWeb(QString endereco, int tempoSegundos, QString arquivoCa)
    : endereco_(std::move(endereco)), tempo_(tempoSegundos > 0 ? tempoSegundos : 15), arquivoCa_(std::move(arquivoCa)) {}

RespostaConsultaCnpj ConsultaCnpjWeb::consultar(const QString& cnpj) {
    RespostaConsultaCnpj r;
    QString numero;
    for (const QChar c : cnpj)
        if (c.isLetterOrNumber()) numero += c.toUpper();
    if (numero.size() != 14) {
        r.erro = QStringLiteral("Informe os 14 caracteres do CNPJ para consultar.");
        return r;
    }
    if (endereco_.trimmed().isEmpty() || !endereco_.contains(QLatin1String("{cnpj}"))) {
        r.erro = QStringLiteral("O endereço da consulta de CNPJ não está configurado (EnderecoConsultaCnpj).");
        return r;
    }
    PedidoHttp p;
    p.endereco = QString(endereco_).replace(QLatin1String("{cnpj}"), numero);
    p.cabecalhos = {{"Accept", "application/json"}};
    p.arquivoCa = arquivoCa_;
    p.conexaoSegundos = std::min(tempo_, 10);
    p.totalSegundos = tempo_;
    p.tamanhoMaximo = kTamanhoMaximoConsultaCnpj;
    const RespostaHttp h = requisitarHttp(p);
    if (!h.chegou) {
        r.erro = h.tempoEsgotado
                     ? QStringLiteral("A consulta do CNPJ não respondeu em %1 segundos.").arg(tempo_)
                     : QStringLiteral("Não foi possível consultar o CNPJ: %1").arg(h.erro);
        return r;
    }
    if (h.status == 404) {
        r.erro = QStringLiteral("O CNPJ %1 não foi encontrado no cadastro de empresas.").arg(numero);
        return r;
    }
    if (!h.sucesso()) {
        r.erro = QStringLiteral("A consulta do CNPJ respondeu com erro (HTTP %1).").arg(h.status);
        return r;
    }
    return lerRespostaConsultaCnpj(h.corpo);
}

std::function<std::unique_ptr<ConsultaCnpj>()>& consultaCnpj() {
    static std::function<std::unique_ptr<ConsultaCnpj>()> f = [] {
        return std::make_unique<ConsultaCnpjWeb>(Configuracao::texto(QStringLiteral("EnderecoConsultaCnpj")),
                                                 Configuracao::inteiro(QStringLiteral("TempoConsultaCnpj")),
                                                 Configuracao::texto(QStringLiteral("CertificadoCAConsultaCnpj")));
    };
    return f;
}

} // namespace telvara
