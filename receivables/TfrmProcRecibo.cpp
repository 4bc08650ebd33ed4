/*
 * Lists receipts and applies actions to the one under the cursor. lerLista queries through acoes_
 * by the two choices and then calls Edit1Change, which narrows the rows already in qryRecibo, so a
 * fresh read and a keystroke end in the same filter and count. Settling, cancelling and reopening
 * follow one path: find the receipt, check the right, ask, call acoes_, show a refusal, and read
 * the list again whatever the outcome. Printing first loads the receipt into the editor that
 * opened the search.
 */
#include "receivables/TfrmProcRecibo.h"

#include "cadastros/TfrmProcCliente.h"
#include "core/Configuracao.h"
#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "core/Sessao.h"
#include "receivables/TfrmRecibo.h"
#include "screens/base/AbrirTela.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace telvara::receber {

QPointer<TfrmProcRecibo> frmProcRecibo;

namespace {

// The user's number has to be in the UsuariosPrivilegiados setting. A blank user code is refused
// before the number is looked up, so a session without a user cannot match an entry of the list.
bool privilegiado() {
    const Sessao& s = sessao();
    return !s.UsuarioCodigo.trimmed().isEmpty() &&
           Configuracao::listaInteiros(QStringLiteral("UsuariosPrivilegiados")).contains(s.codigoUsuario());
}

} // namespace

// The editor is both the parent widget and the target of Imprimir; it is kept in a QPointer, so it
// reads as null once the editor is destroyed.
TfrmProcRecibo::TfrmProcRecibo(TfrmRecibo* editor) : TfrmModelo(editor), editor_(editor) {
    setObjectName(QStringLiteral("frmProcRecibo"));
    setWindowTitle(QStringLiteral("PROCURA RECIBO"));
    resize(820, 520);
    qryRecibo = novoModelo(this, QStringLiteral("qryRecibo"),
                           {{QStringLiteral("codcli"), QStringLiteral("CÓDIGO"), 80},
                            {QStringLiteral("cliente"), QStringLiteral("CLIENTE"), 360},
                            {QStringLiteral("codrecibo"), QStringLiteral("RECIBO"), 90},
                            {QStringLiteral("dtrecibo"), QStringLiteral("DATA"), 100},
                            {QStringLiteral("usuario"), QStringLiteral("USUÁRIO"), 120}});
    const TelaBusca t = montarTelaBusca(this, QStringLiteral("Digite o nome do cliente desejado:"), qryRecibo);
    Edit1 = t.edit;
    DBGrid1 = t.grade;
    btnSair = t.sair;
    DBGrid1->setToolTip(QStringLiteral("Clique com o botão direito do mouse e quite o recibo"));

    auto* filtro = new QHBoxLayout;
    // Starts on the second caption, Nº Recibo. The ids are cast to BuscaRecibo in lerLista, so the
    // captions have to follow that enum's order, as the entries of cbSituacao have to follow
    // SituacaoRecibo.
    rgFiltro = grupoRadio(Panel2, filtro, QStringLiteral("rgFiltro"), QStringLiteral("Filtro:"),
                          {QStringLiteral("Cliente"), QStringLiteral("Nº Recibo")}, 1);
    filtro->addSpacing(20);
    filtro->addWidget(rotulo(Panel2, QStringLiteral("lblSituacao"), QStringLiteral("FILTRO:")));
    cbSituacao = lista(Panel2, QStringLiteral("cbSituacao"),
                       {QStringLiteral("TODOS"), QStringLiteral("QUITADOS"), QStringLiteral("EM ABERTO"),
                        QStringLiteral("CANCELADOS")});
    filtro->addWidget(cbSituacao);
    filtro->addStretch(1);
    lblQuantidade = rotulo(Panel2, QStringLiteral("lblQuantidade"), QString());
    filtro->addWidget(lblQuantidade);
    // Between the text box and the list.
    static_cast<QVBoxLayout*>(Panel2->layout())->insertLayout(2, filtro);

    // cancelado is tested first, so a receipt that is cancelled and also has a dtquitacao is
    // struck out and not blue. Both fields are read from the row though neither has a column.
    DBGrid1->definirRegraCor([this](int linha, bool) {
        CorLinha c;
        if (qryRecibo->valor(linha, QStringLiteral("cancelado")).toString().trimmed() == QLatin1String("S"))
            c.riscado = true;
        else if (!qryRecibo->valor(linha, QStringLiteral("dtquitacao")).isNull())
            c.texto = QColor(Qt::blue);
        return c;
    });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto entrada = [this](const QString& nome, const QString& texto) {
        QAction* a = PopupMenu1->addAction(texto);
        a->setObjectName(nome);
        return a;
    };
    QuitarRecibo1 = entrada(QStringLiteral("QuitarRecibo1"), QStringLiteral("Quitar Recibo"));
    PopupMenu1->addSeparator();
    Cancelar1 = entrada(QStringLiteral("Cancelar1"), QStringLiteral("Cancelar"));
    Imprimir1 = entrada(QStringLiteral("Imprimir1"), QStringLiteral("Imprimir"));
    PopupMenu1->addSeparator();
    EstornarQuitacao1 = entrada(QStringLiteral("EstornarQuitacao1"), QStringLiteral("Estornar Quitação"));
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            protegido([this](const QPoint& p) { PopupMenu1->exec(DBGrid1->viewport()->mapToGlobal(p)); }));
    connect(QuitarRecibo1, &QAction::triggered, this, protegido(this, &TfrmProcRecibo::QuitarRecibo1Click));
    connect(Cancelar1, &QAction::triggered, this, protegido(this, &TfrmProcRecibo::Cancelar1Click));
    connect(Imprimir1, &QAction::triggered, this, protegido(this, &TfrmProcRecibo::Imprimir1Click));
    connect(EstornarQuitacao1, &QAction::triggered, this, protegido(this, &TfrmProcRecibo::EstornarQuitacao1Click));

    connect(Edit1, &QLineEdit::textChanged, this, protegido(this, &TfrmProcRecibo::Edit1Change));
    connect(rgFiltro, &QButtonGroup::idToggled, this, protegido([this](int, bool marcado) {
                if (marcado) lerLista();
            }));
    connect(cbSituacao, &QComboBox::currentIndexChanged, this, protegido([this](int) { lerLista(); }));
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmProcRecibo::btnSairClick));
    lerLista();
}

bool TfrmProcRecibo::FormKeyDown(QKeyEvent* e) {
    if (e->key() == Qt::Key_Down && Edit1->hasFocus()) {
        DBGrid1->setFocus();
        return true;
    }
    // Enter on the list picks nothing.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && DBGrid1->hasFocus()) return true;
    return TfrmModelo::FormKeyDown(e);
}

// The count is cleared before the query so that an old number does not stand beside rows still
// being read. The text filter is applied again at the end because listar is not given the text.
void TfrmProcRecibo::lerLista() {
    lblQuantidade->clear();
    Consulta c =
        acoes_.listar(static_cast<BuscaRecibo>(rgFiltro->checkedId()), static_cast<SituacaoRecibo>(cbSituacao->currentIndex()));
    carregarLista(qryRecibo, c);
    Edit1Change();
}

void TfrmProcRecibo::Edit1Change() {
    // The number search filters on the field numero, not on the displayed codrecibo.
    const QString campo = rgFiltro->checkedId() == static_cast<int>(BuscaRecibo::Cliente) ? QStringLiteral("cliente")
                                                                                          : QStringLiteral("numero");
    qryRecibo->filtrarPorTexto(campo, Edit1->text().trimmed());
    // At least two digits: 7 rows read QUANTIDADE: 07, 125 rows read QUANTIDADE: 125.
    lblQuantidade->setText(QStringLiteral("QUANTIDADE: %1").arg(qryRecibo->linhas(), 2, 10, QLatin1Char('0')));
    // Narrowing can remove the row that was current, so the cursor goes to the first one left; the
    // menu actions work on the current row.
    if (qryRecibo->linhas() > 0) DBGrid1->selecionarLinha(0);
}

int TfrmProcRecibo::reciboAtual() const {
    return valorDaLinhaAtual(DBGrid1, QStringLiteral("codrecibo")).toInt();
}

// The order matters: lerLista puts the cursor on the first row, so the return to codrecibo has to
// come last.
void TfrmProcRecibo::lerDeNovo(int codrecibo) {
    lerLista();
    voltarPara(DBGrid1, QStringLiteral("codrecibo"), codrecibo);
}

// Judges the row as it was last read, and the database may have moved on since; quitar and
// cancelar can therefore still refuse, and their callers show recusa.
bool TfrmProcRecibo::podeMudar(int linha) {
    if (!privilegiado()) {
        mensagens().atencao(QStringLiteral("Usuário sem acesso"));
        return false;
    }
    if (qryRecibo->valor(linha, QStringLiteral("cancelado")).toString().trimmed() == QLatin1String("S") ||
        !qryRecibo->valor(linha, QStringLiteral("dtquitacao")).isNull()) {
        QApplication::beep();
        mensagens().atencao(AcoesRecibo::jaQuitadoOuCancelado());
        return false;
    }
    return true;
}

void TfrmProcRecibo::QuitarRecibo1Click() {
    const int codrecibo = reciboAtual();
    if (codrecibo == 0 || !podeMudar(DBGrid1->linhaAtual())) return;
    if (!mensagens().confirmar(QStringLiteral("Deseja quitar este recibo?"))) return;
    const ResultadoRecibo r = acoes_.quitar(codrecibo);
    // The list is read again after a refusal too, since a refusal can mean that the row shown is
    // out of date.
    if (!r.feito) mensagens().atencao(r.recusa);
    lerDeNovo(codrecibo);
}

void TfrmProcRecibo::Cancelar1Click() {
    const int codrecibo = reciboAtual();
    if (codrecibo == 0 || !podeMudar(DBGrid1->linhaAtual())) return;
    if (!mensagens().confirmar(QStringLiteral("Deseja cancelar este recibo?"))) return;
    const ResultadoRecibo r = acoes_.cancelar(codrecibo, Operador::daSessao());
    // A cancellation that worked can still need a notice: parcelasMantidas counts the instalments
    // left in place.
    if (!r.feito)
        mensagens().atencao(r.recusa);
    else if (r.parcelasMantidas > 0)
        mensagens().atencao(QStringLiteral("Recibo cancelado. %1 parcela(s) do pedido já recebida(s), encerrada(s),"
                                           " conciliada(s) ou com boleto foram mantidas.")
                                .arg(r.parcelasMantidas));
    lerDeNovo(codrecibo);
}

void TfrmProcRecibo::Imprimir1Click() {
    const int codrecibo = reciboAtual();
    if (codrecibo == 0 || !editor_) return;
    // A notice only: a cancelled receipt is still loaded and printed.
    if (qryRecibo->valor(DBGrid1->linhaAtual(), QStringLiteral("cancelado")).toString().trimmed() ==
        QLatin1String("S"))
        mensagens().atencao(QStringLiteral("Este recibo está cancelado."));
    // If the receipt cannot be loaded the method ends here, so btnImprimirClick is not run on
    // something else the editor holds.
    if (!editor_->carregarRecibo(codrecibo)) {
        mensagens().atencao(QStringLiteral("O recibo %1 não existe mais.").arg(codrecibo));
        lerDeNovo(codrecibo);
        return;
    }
    editor_->btnImprimirClick();
}

void TfrmProcRecibo::EstornarQuitacao1Click() {
    const int codrecibo = reciboAtual();
    if (codrecibo == 0) return;
    // This right is the user profile 1, not the list behind privilegiado(). The row's state is not
    // tested here, so a refusal on that ground has to come from estornarQuitacao.
    if (sessao().UsuarioPerfil.trimmed() != QLatin1String("1")) {
        mensagens().atencao(QStringLiteral("Usuário sem acesso"));
        return;
    }
    if (!mensagens().confirmar(QStringLiteral("Estornar Quitação"))) return;
    const ResultadoRecibo r = acoes_.estornarQuitacao(codrecibo);
    if (!r.feito) mensagens().atencao(r.recusa);
    lerDeNovo(codrecibo);
}

void TfrmProcRecibo::btnSairClick() { reject(); }

void procurarRecibo(TfrmRecibo* editor) {
    abrirDialogo(frmProcRecibo, [editor] { return new TfrmProcRecibo(editor); });
}

} // namespace telvara::receber
