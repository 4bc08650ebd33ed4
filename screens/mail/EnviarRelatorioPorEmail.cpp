#include "screens/mail/EnviarRelatorioPorEmail.h"

#include "core/Mensagens.h"
#include "core/Sessao.h"
#include "screens/mail/TfrmEnvioEmail.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace telvara {

QString arquivoPdfDoRelatorio(const QString& pasta, const QString& titulo) {
    return QDir(pasta).filePath(nomeArquivoSeguro(titulo) + QStringLiteral(".pdf"));
}

bool EnviarRelatorioPorEmail(TextReport& relatorio, QWidget* dono) {
    // A folder of this run only, readable by this user only, removed with its
    // file whatever way the e-mail screen is left.
    QTemporaryDir pasta;
    if (!pasta.isValid()) {
        mensagens().mostrar(QStringLiteral("Envio de E-Mail"),
                            QStringLiteral("Não foi possível criar uma pasta temporária para o PDF."), Icone::Erro);
        return false;
    }
    const QString arquivo = arquivoPdfDoRelatorio(pasta.path(), relatorio.TitulodoRelatorio);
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
