#include "app/ConexaoPrincipal.h"

#include "core/AppPaths.h"
#include "core/Configuracao.h"
#include "core/Mensagens.h"
#include "core/Programa.h"
#include "schema/ColunasEmail.h"

#include <QFile>
#include <QThread>

namespace telvara {

std::optional<QString> lerPrimeiraLinha(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray linha = f.readLine();
    if (linha.endsWith('\n')) linha.chop(1);
    if (linha.endsWith('\r')) linha.chop(1);
    return QString::fromUtf8(linha);
}

std::optional<ArquivosConfiguracao> lerArquivosConfiguracao() {
    const QString sys = AppPaths::localizar(QStringLiteral("sys.txt"));
    if (sys.isEmpty()) return std::nullopt;
    const auto servidor = lerPrimeiraLinha(sys);
    if (!servidor || servidor->trimmed().isEmpty()) return std::nullopt;

    ArquivosConfiguracao a;
    a.servidor = *servidor;
    const QString banco = AppPaths::localizar(QStringLiteral("banco.txt"));
    const auto nome = banco.isEmpty() ? std::nullopt : lerPrimeiraLinha(banco);
    // A file whose first line names no database counts as no file.
    const bool informado = nome && !nome->trimmed().isEmpty();
    a.banco = informado ? *nome : Configuracao::texto(QStringLiteral("BancoDadosPadrao"));
    return a;
}

bool conectarBancoPrincipal() {
    const auto arquivos = lerArquivosConfiguracao();
    if (!arquivos) {
        mensagens().mostrar(QStringLiteral("Atenção"),
                            QStringLiteral("Não existe o arquivo de configuração do sistema"), Icone::Erro);
        programa::encerrar(programa::SaidaFalha);
        return false;
    }
    BancoDados::desconectar();
    DadosConexao d;
    d.servidor = arquivos->servidor;
    d.banco = arquivos->banco;
    d.porta = Configuracao::inteiro(QStringLiteral("PortaBancoDados"));
    d.usuario = Configuracao::texto(QStringLiteral("UsuarioBancoDados"));
    d.senha = Configuracao::texto(QStringLiteral("SenhaBancoDados"));
    d.usarTls = Configuracao::logico(QStringLiteral("UsarTLSBancoDados"));
    d.certificadoCA = Configuracao::texto(QStringLiteral("CertificadoCABancoDados"));
    d.certificadoCliente = Configuracao::texto(QStringLiteral("CertificadoClienteBancoDados"));
    d.chaveCliente = Configuracao::texto(QStringLiteral("ChaveClienteBancoDados"));
    // Without a database name the server would take the sign-in and leave
    // every statement without a database: that is no connection either.
    bool ok = !d.banco.trimmed().isEmpty() && BancoDados::conectar(d);
    if (!ok && !d.banco.trimmed().isEmpty()) {
        d.senha = Configuracao::texto(QStringLiteral("SenhaBancoDadosAlternativa"));
        ok = BancoDados::conectar(d);
    }
    if (!ok) {
        mensagens().atencao(QStringLiteral("Não foi possível conectar ao banco de dados."), Icone::Aviso);
        programa::encerrar(programa::SaidaFalha);
        return false;
    }
    return true;
}

void passoAposConectar() { acrescentarColunasEmail(); }

int contarEmpresas() {
    Consulta c(QStringLiteral("SELECT COUNT(*) FROM cadempresa"));
    if (!c.executar()) {
        // Start-up goes on with no branches counted.
        mensagens().mostrar(QStringLiteral("Erro"), c.erro(), Icone::Erro);
        return 0;
    }
    if (!c.proximo()) return 0;
    return c.valor(0).toInt();
}

void tratarQuedaConexao() {
    if (BancoDados::reconectar()) return;
    QThread::msleep(50);
    if (BancoDados::reconectar()) return;
    const bool tentar = mensagens().perguntar(
        QStringLiteral("Atenção"),
        QStringLiteral("Não é possível conectar o banco de dados. Deseja tentar conectar ao banco de dados mais uma vez?"))
        == Resposta::Sim;
    if (tentar && BancoDados::reconectar()) return;
    if (tentar)
        mensagens().atencao(QStringLiteral("Não é possível conectar o banco de dados"), Icone::Aviso);
    programa::encerrar();
}

} // namespace telvara
