#include "screens/base/Lancador.h"

#include <QProcess>

namespace telvara {

bool LancadorProcesso::iniciar(const QString& programa, const QStringList& argumentos) {
    if (programa.trimmed().isEmpty()) return false;
    return QProcess::startDetached(programa, argumentos);
}

namespace {
LancadorProcesso padrao;
Lancador* atual = &padrao;
} // namespace

Lancador& lancador() { return *atual; }

Lancador* definirLancador(Lancador* novo) {
    Lancador* anterior = atual;
    atual = novo ? novo : &padrao;
    return anterior;
}

} // namespace telvara
