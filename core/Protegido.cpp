#include "core/Protegido.h"

#include "core/BancoDados.h"
#include "core/Mensagens.h"

#include <QCoreApplication>
#include <QThread>

namespace telvara {

namespace {

// The event-loop level of the outermost guarded handler now running on this
// thread; -1 when none runs.
thread_local int nivelDoGuarda = -1;

int nivelDoLaco() { return QThread::currentThread()->loopLevel(); }

} // namespace

DescricaoErro descreverErro(const std::exception& erro) {
    if (const auto* banco = dynamic_cast<const ErroBanco*>(&erro)) {
        // The sentence the error chose by its number; the driver's own text
        // (English) only as the detail, with the number.
        const QString tecnico = banco->detalhe().trimmed();
        if (tecnico.isEmpty() || tecnico == banco->mensagem()) return {banco->mensagem(), QString()};
        return {banco->mensagem(), banco->codigo() != 0 ? QStringLiteral("Erro %1: %2").arg(banco->codigo()).arg(tecnico)
                                                        : tecnico};
    }
    return {QStringLiteral("Ocorreu um erro inesperado e a operação não foi concluída."),
            QString::fromUtf8(erro.what())};
}

DescricaoErro descreverErroAtual() {
    try {
        throw;
    } catch (const std::exception& e) {
        return descreverErro(e);
    } catch (...) {
        return {QStringLiteral("Ocorreu um erro inesperado e a operação não foi concluída."), QString()};
    }
}

namespace {
void avisar(const DescricaoErro& d) {
    mensagens().mostrarComDetalhe(QStringLiteral("Atenção"), d.texto, d.detalhe, Icone::Erro);
}
} // namespace

void avisarErro(const std::exception& erro) { avisar(descreverErro(erro)); }

void avisarErro(const Consulta& falhou) { avisarErro(falhou.falha()); }

bool tentarEAvisar(const std::function<void()>& passo) {
    try {
        passo();
        return true;
    } catch (...) {
        avisar(descreverErroAtual());
        return false;
    }
}

bool executarProtegido(const std::function<void()>& acao) {
    const int nivel = nivelDoLaco();
    if (nivelDoGuarda == nivel) {
        // Called by a guarded handler of the same event: its error is the caller's.
        acao();
        return true;
    }
    const int anterior = nivelDoGuarda;
    nivelDoGuarda = nivel;
    struct Restaurar {
        int valor;
        ~Restaurar() { nivelDoGuarda = valor; }
    } restaurar{anterior};
    try {
        acao();
        return true;
    } catch (...) {
        const DescricaoErro d = descreverErroAtual();
        // The message is a handler's end, not part of it: a tick or click it
        // lets through is a boundary of its own.
        nivelDoGuarda = anterior;
        avisar(d);
        return false;
    }
}

bool handlerProtegidoAtivo() { return nivelDoGuarda == nivelDoLaco(); }

void processarEventosPendentes() {
    if (!QCoreApplication::instance()) return;
    const int anterior = nivelDoGuarda;
    nivelDoGuarda = -1;
    struct Restaurar {
        int valor;
        ~Restaurar() { nivelDoGuarda = valor; }
    } restaurar{anterior};
    QCoreApplication::processEvents();
}

} // namespace telvara
