#include "net/BaixarArquivo.h"

#include "net/TransferenciaCurl.h"

#include <QSaveFile>
#include <QUrl>

namespace telvara {

bool BaixarArquivo(const QString& endereco, const QString& arquivo) {
    try {
        const QUrl url(endereco);
        const QString esquema = url.scheme().toLower();
        if (!url.isValid() || (esquema != u"http" && esquema != u"https") || arquivo.isEmpty())
            return false;
        QSaveFile destino(arquivo);
        if (!destino.open(QIODevice::WriteOnly)) return false;

        TransferenciaCurl t(Protocolos::Web, url.toEncoded());
        t.seguirRedirecionamentos(10);
        t.falharComErroHttp();
        t.limitarTempo(20);
        t.desistirSeParado(60);
        t.identificarComo("Telvara");
        t.aoReceber([&destino](const char* dados, qsizetype tamanho) {
            return destino.write(dados, tamanho) == tamanho;
        });
        if (!t.executar()) {
            destino.cancelWriting();
            return false;
        }
        return destino.commit();
    } catch (...) {
        return false;
    }
}

} // namespace telvara
