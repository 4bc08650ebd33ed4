#include "net/RequisicaoHttp.h"

#include "net/TransferenciaCurl.h"

#include <QUrl>

namespace telvara {

QByteArray RespostaHttp::cabecalho(const QByteArray& nome) const {
    for (const auto& c : cabecalhos)
        if (c.first.compare(nome, Qt::CaseInsensitive) == 0) return c.second;
    return {};
}

RespostaHttp requisitarHttp(const PedidoHttp& pedido) {
    RespostaHttp r;
    try {
        const QUrl url(pedido.endereco);
        const QString esquema = url.scheme().toLower();
        if (!url.isValid() || url.host().isEmpty() || (esquema != u"http" && esquema != u"https")) {
            r.erro = QStringLiteral("Endereço inválido para o serviço web.");
            return r;
        }
        TransferenciaCurl t(Protocolos::Web, url.toEncoded());
        t.limitarTempo(pedido.conexaoSegundos, pedido.totalSegundos);
        t.identificarComo("Telvara");
        t.confiarNaAutoridade(pedido.arquivoCa);
        t.metodoHttp(pedido.metodo.isEmpty() ? QByteArray("GET") : pedido.metodo);
        QList<QByteArray> linhas;
        for (const auto& c : pedido.cabecalhos) {
            // A line break in a header would start another header.
            if (c.first.contains('\r') || c.first.contains('\n') || c.second.contains('\r') ||
                c.second.contains('\n')) {
                r.erro = QStringLiteral("Cabeçalho inválido na requisição ao serviço web.");
                return r;
            }
            linhas << c.first + ": " + c.second;
        }
        // The body goes at once, without waiting for the server's leave.
        linhas << QByteArray("Expect:");
        t.cabecalhosHttp(linhas);
        if (!pedido.corpo.isEmpty()) t.corpoHttp(pedido.corpo);
        bool grandeDemais = false;
        t.aoReceberCabecalho([&r](const QByteArray& linha) {
            if (linha.startsWith("HTTP/")) {
                r.cabecalhos.clear(); // an interim answer's headers are not the answer's
                return;
            }
            const qsizetype p = linha.indexOf(':');
            if (p > 0) r.cabecalhos.append({linha.left(p).trimmed(), linha.mid(p + 1).trimmed()});
        });
        t.aoReceber([&](const char* dados, qsizetype n) {
            if (r.corpo.size() + n > pedido.tamanhoMaximo) {
                grandeDemais = true;
                return false;
            }
            r.corpo.append(dados, n);
            return true;
        });
        if (!t.executar()) {
            r.tempoEsgotado = t.tempoEsgotado();
            r.erro = grandeDemais ? QStringLiteral("A resposta do serviço web é grande demais.")
                     : r.tempoEsgotado
                         ? QStringLiteral("O serviço web não respondeu no tempo limite (%1).").arg(t.erro())
                         : QStringLiteral("Falha na comunicação com o serviço web: %1").arg(t.erro());
            r.corpo.clear();
            r.cabecalhos.clear();
            return r;
        }
        r.status = t.codigoHttp();
        r.chegou = r.status > 0;
        if (!r.chegou) r.erro = QStringLiteral("O serviço web não deu resposta HTTP.");
    } catch (...) {
        r = RespostaHttp();
        r.erro = QStringLiteral("Falha inesperada na comunicação com o serviço web.");
    }
    return r;
}

} // namespace telvara
