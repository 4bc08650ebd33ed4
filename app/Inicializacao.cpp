#include "app/Inicializacao.h"

#include <QApplication>

namespace telvara {
int executarPrograma(QApplication& app) { return app.exec(); }
} // namespace telvara
