#include "app/AplicacaoTelvara.h"

#include "core/Mensagens.h"
#include "core/Protegido.h"

#include <QPointer>
#include <QTimer>

namespace telvara {

AplicacaoTelvara::AplicacaoTelvara(int& argc, char** argv) : QApplication(argc, argv) {}

bool AplicacaoTelvara::notify(QObject* receptor, QEvent* evento) {
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        // A guarded handler sent this event itself: the error is its own.
        if (handlerProtegidoAtivo()) throw;
        ++capturados_;
        const DescricaoErro d = descreverErroAtual();
        qWarning("Erro capturado na entrega de um evento: %s", qPrintable(d.detalhe));
        // Shown once the event is over (a box opened inside a paint or a
        // layout event would run inside it); errors raised before it is
        // shown are merged into it.
        if (!avisoPendente_) {
            avisoPendente_ = true;
            QTimer::singleShot(0, this, [this, d] {
                mensagens().mostrarComDetalhe(QStringLiteral("Atenção"), d.texto, d.detalhe, Icone::Erro);
                avisoPendente_ = false;
            });
        }
        return false;
    }
}

} // namespace telvara
