#include "screens/mail/EnviarRelatorioPorEmail.h"

#include "core/AppPaths.h"
#include "core/Mensagens.h"
#include "core/Sessao.h"
#include "screens/mail/TfrmEnvioEmail.h"

#include <QDir>
#include <QFile>

namespace telvara {

QString arquivoPdfDoRelatorio(const QString& titulo) {
    return AppPaths::naPastaTrabalho(nomeArquivoSeguro(titulo) + QStringLiteral(".pdf"));
}

bool EnviarRelatorioPorEmail(TextReport& relatorio, QWidget* dono) {
    const QString pasta = AppPaths::pastaTrabalho();
    if (!QDir().mkpath(pasta)) {
        mensagens().mostrar(QStringLiteral("Envio de E-Mail"),
                            QStringLiteral("Não foi possível criar a pasta %1.").arg(pasta), Icone::Erro);
        return false;
    }
    const QString arquivo = arquivoPdfDoRelatorio(relatorio.TitulodoRelatorio);
    if (!relatorio.exportarPdf(arquivo)) return false;
    sessao().RelatorioArquivoPDF = arquivo;
    sessao().RelatorioTitulo = relatorio.TitulodoRelatorio;
    {
        TfrmEnvioEmail tela(dono);
        tela.exec();
    }
    QFile::remove(arquivo); // every way out: the screen deletes it too
    return true;
}

} // namespace telvara
