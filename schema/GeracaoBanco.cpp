#include "schema/GeracaoBanco.h"

#include "core/Mensagens.h"

namespace telvara::GeracaoBanco {

ResultadoAtualizacao gerar(const AtualizadorBanco::Progresso& gauge) {
    AtualizadorBanco atualizador;
    atualizador.definirProgresso(gauge);
    const ResultadoAtualizacao r = atualizador.executar();
    mensagens().atencao(AtualizadorBanco::mensagemFinal(r), r.sucesso ? Icone::Aviso : Icone::Erro);
    return r;
}

} // namespace telvara::GeracaoBanco
