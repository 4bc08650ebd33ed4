#include "schema/GeracaoBanco.h"

#include "core/Configuracao.h"
#include "core/Mensagens.h"
#include "core/Sessao.h"

namespace telvara::GeracaoBanco {

bool usuarioPodeGerar() {
    const QString perfil = sessao().UsuarioPerfil.trimmed();
    return !perfil.isEmpty() && perfil == Configuracao::texto(QStringLiteral("PerfilAdministrador")).trimmed();
}

ResultadoAtualizacao gerar(const AtualizadorBanco::Progresso& gauge) {
    if (!usuarioPodeGerar()) {
        mensagens().atencao(QStringLiteral("Somente o administrador do sistema pode gerar o banco de dados."));
        ResultadoAtualizacao r;
        r.erro = QStringLiteral("sem permissão");
        return r;
    }
    AtualizadorBanco atualizador;
    atualizador.definirProgresso(gauge);
    const ResultadoAtualizacao r = atualizador.executar();
    mensagens().atencao(AtualizadorBanco::mensagemFinal(r), r.sucesso ? Icone::Aviso : Icone::Erro);
    return r;
}

} // namespace telvara::GeracaoBanco
