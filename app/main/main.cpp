#include "app/AplicacaoTelvara.h"
#include "app/Inicializacao.h"

int main(int argc, char** argv) {
    telvara::AplicacaoTelvara app(argc, argv);
    return telvara::executarPrograma(app);
}
