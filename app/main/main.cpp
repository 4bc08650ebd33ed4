#include "app/Inicializacao.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return telvara::executarPrograma(app);
}
