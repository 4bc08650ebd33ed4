#include "screens/base/InterfaceGrafica.h"

#include "core/Programa.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace telvara {

namespace {
QWidget* janelaAtiva() { return QApplication::activeWindow(); }
} // namespace

namespace {
QMessageBox::Icon iconeDaCaixa(Icone icone) {
    switch (icone) {
    case Icone::Informacao: return QMessageBox::Information;
    case Icone::Aviso: return QMessageBox::Warning;
    case Icone::Erro: return QMessageBox::Critical;
    case Icone::Pergunta: return QMessageBox::Question;
    case Icone::Nenhum: break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

void MensagensQt::mostrar(const QString& titulo, const QString& texto, Icone icone) {
    QMessageBox box(iconeDaCaixa(icone), titulo, texto, QMessageBox::Ok, janelaAtiva());
    box.exec();
}

void MensagensQt::mostrarComDetalhe(const QString& titulo, const QString& texto, const QString& detalhe,
                                    Icone icone) {
    QMessageBox box(iconeDaCaixa(icone), titulo, texto, QMessageBox::Ok, janelaAtiva());
    // The technical text behind the box's "Show Details..." button.
    if (!detalhe.isEmpty()) box.setDetailedText(detalhe);
    box.exec();
}

Resposta MensagensQt::perguntar(const QString& titulo, const QString& texto, bool comCancelar) {
    auto botoes = QMessageBox::Yes | QMessageBox::No;
    if (comCancelar) botoes |= QMessageBox::Cancel;
    QMessageBox box(QMessageBox::Question, titulo, texto, botoes, janelaAtiva());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Sim"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Não"));
    if (comCancelar) box.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancelar"));
    switch (box.exec()) {
    case QMessageBox::Yes: return Resposta::Sim;
    case QMessageBox::Cancel: return Resposta::Cancelar;
    default: return Resposta::Nao;
    }
}

std::optional<QString> MensagensQt::pedirTexto(const QString& titulo, const QString& rotulo,
                                               const QString& inicial) {
    bool ok = false;
    QString t = QInputDialog::getText(janelaAtiva(), titulo, rotulo, QLineEdit::Normal, inicial, &ok);
    if (!ok) return std::nullopt;
    return t;
}

QString MensagensQt::abrirArquivo(const QString& titulo, const QString& pasta, const QString& filtro) {
    return QFileDialog::getOpenFileName(janelaAtiva(), titulo, pasta, filtro);
}

QString MensagensQt::salvarArquivo(const QString& titulo, const QString& sugestao,
                                   const QString& filtro) {
    return QFileDialog::getSaveFileName(janelaAtiva(), titulo, sugestao, filtro);
}

void instalarInterfaceGrafica() {
    static MensagensQt dialogos;
    definirMensagens(&dialogos);
    programa::definirFechamentoDasJanelas([] { QApplication::closeAllWindows(); });
}

} // namespace telvara
