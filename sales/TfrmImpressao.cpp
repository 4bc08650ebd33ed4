/*
 * Shows prepared text lines in a read-only memo and sends them to the chosen printer. mostrarCupom
 * creates the screen, fills the memo and blocks until it closes. FormKeyDown directs the keys: Esc
 * goes to imprimirCupom, which asks for confirmation and a number of copies and calls ImprimeMemo
 * once per copy. What is printed is read back from Memo1, so the memo must be filled before the
 * user can press a key.
 */
#include "sales/TfrmImpressao.h"

#include "core/Auxiliares.h"
#include "core/Mensagens.h"
#include "core/Sessao.h"
#include "printing/SaidaRelatorio.h"
#include "screens/base/ComponentesTela.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

namespace telvara::vendas {

QPointer<TfrmImpressao> frmImpressao;

TfrmImpressao::TfrmImpressao(QWidget* dono) : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmImpressao"));
    setWindowTitle(QStringLiteral("IMPRESSÃO"));
    resize(520, 560);
    // Set here because mostrarCupom creates the screen as a local variable; the QPointer turns
    // null by itself when the screen is destroyed.
    frmImpressao = this;
    EnterProximoCampo = false;  // Enter closes like any other key

    auto* v = new QVBoxLayout(Panel2);
    auto* topo = new QVBoxLayout;
    auto* titulo = rotulo(Panel2, QStringLiteral("Label1"), QStringLiteral("[ESC] - IMPRIMIR / SAIR"));
    titulo->setAlignment(Qt::AlignCenter);
    topo->addWidget(titulo);
    auto* linha = new QHBoxLayout;
    linha->addWidget(rotulo(Panel2, QStringLiteral("Label2"), QStringLiteral("IMPRESSORAS")));
    ComboBox1 = lista(Panel2, QStringLiteral("ComboBox1"));
    QFont negrito(QStringLiteral("Tahoma"));
    negrito.setBold(true);
    ComboBox1->setFont(negrito);
    linha->addWidget(ComboBox1, 1);
    topo->addLayout(linha);
    v->addLayout(topo);

    Memo1 = memo(Panel2, QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // Without wrapping, each composed line stays one row, so text aligned by character position
    // keeps its columns in the fixed-width font.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont fixa(QStringLiteral("Lucida Console"));
    fixa.setStyleHint(QFont::Monospace);
    fixa.setPixelSize(13);
    Memo1->setFont(fixa);
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: rgb(255, 255, 198); }"));
    v->addWidget(Memo1, 1);

    // The workstation's printers, the default one chosen.
    ComboBox1->addItems(saida::impressorasInstaladas());
    // findText gives -1 when the default printer is not in the list; the combo then stays on its
    // first entry, or on none when the list is empty, a case ImprimeMemo refuses.
    const int atual = ComboBox1->findText(saida::impressoraPadrao());
    if (atual >= 0) ComboBox1->setCurrentIndex(atual);
}

bool TfrmImpressao::FormKeyDown(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
        return false;  // a modifier alone is not a key yet
    case Qt::Key_Escape:
        imprimirCupom();
        return true;
    default:
        // The base class sees the key before the screen closes; its result is ignored, since the
        // key counts as handled either way.
        TfrmModelo::FormKeyDown(e);
        reject();  // any other key leaves without printing
        return true;
    }
}

void TfrmImpressao::imprimirCupom() {
    if (mensagens().perguntar(QStringLiteral("Atenção"), QStringLiteral("Deseja imprimir?")) != Resposta::Sim) {
        reject();
        return;
    }
    const std::optional<QString> resposta =
        mensagens().pedirTexto(QStringLiteral("QUANTIDADE DE CÓPIAS"), QStringLiteral("QUANTIDADE"), QStringLiteral("1"));
    // Cancelling keeps the one copy offered; anything but a whole number from 1 up is refused.
    const QString texto = resposta.value_or(QStringLiteral("1")).trimmed();
    bool ok = false;
    const int copias = texto.toInt(&ok);
    // An empty text, "abc" or "2,5" fails the conversion, while 0 and 100 convert but fall outside
    // the range. A refusal leaves the screen open, so Esc starts the questions again.
    if (!ok || copias < 1 || copias > MaximoCopias) {
        mensagens().atencao(QStringLiteral("Informe uma quantidade de cópias de 1 a %1.").arg(MaximoCopias), Icone::Aviso);
        return;
    }
    // Stops at the first failure: if copy 3 of 5 fails, two have already been sent, and a new
    // attempt counts from the start.
    for (int i = 0; i < copias; ++i)
        if (!ImprimeMemo()) return;  // told; the screen stays open
    accept();
}

bool TfrmImpressao::ImprimeMemo() {
    const QString impressora = ComboBox1->currentText();
    if (impressora.isEmpty()) {
        mensagens().mostrar(QStringLiteral("Impressão"), QStringLiteral("Nenhuma impressora instalada ou escolhida."),
                            Icone::Erro);
        return false;
    }
    QString erro;
    // Splitting at each line break gives back the memo's lines, blank ones included, so vertical
    // spacing is kept on paper.
    if (!saida::imprimirLinhas(Memo1->toPlainText().split(u'\n'), impressora, estadoPrincipal().TamanhoFonteImpressao,
                               &erro)) {
        mensagens().mostrar(QStringLiteral("Impressão"), erro, Icone::Erro);
        return false;
    }
    return true;
}

void mostrarCupom(QWidget* dono, const QStringList& linhas) {
    TfrmImpressao tela(dono);
    for (const QString& l : linhas) tela.Memo1->appendPlainText(l);
    tela.Memo1->moveCursor(QTextCursor::Start);  // the coupon from its top
    tela.exec();
}

} // namespace telvara::vendas
