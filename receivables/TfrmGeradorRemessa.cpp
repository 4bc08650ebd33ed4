/*
 * Shows the boletos that await remittance and runs the two bank exchanges: writing a remittance
 * and applying a return file the user picks. The grid is a view of the query, not a working set:
 * generation is handed a folder and a time, never the listed rows. Each exchange ends by running
 * the query again before its result is shown, so the list behind the message is current. Button
 * slots are wrapped by protegido, and the first load by executarProtegido.
 */
#include "receivables/TfrmGeradorRemessa.h"

#include "boleto/BaixaRetorno.h"
#include "boleto/GeracaoRemessa.h"
#include "boleto/LeituraCobranca.h"
#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "screens/base/ComponentesTela.h"
#include "screens/base/Grade.h"

#include <QAbstractItemView>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace telvara::receber {

// As a QPointer it turns null by itself when the window is destroyed, so test it before use.
QPointer<TfrmGeradorRemessa> frmGeradorRemessa;

namespace {
// A return file is a few megabytes at most; anything far larger is not one.
constexpr qint64 MaiorRetorno = 64 * 1024 * 1024;
} // namespace

TfrmGeradorRemessa::TfrmGeradorRemessa(QWidget* dono) : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmGeradorRemessa"));
    setWindowTitle(QStringLiteral("Gerador de Remessa"));
    resize(1000, 560);

    auto* v = new QVBoxLayout(Panel2);
    auto* topo = new QHBoxLayout;
    btnPesquisar = botao(Panel2, QStringLiteral("btnPesquisar"), QStringLiteral("Pesquisar"));
    btnRetorno = botao(Panel2, QStringLiteral("btnRetorno"), QStringLiteral("Arquivo Retorno"));
    btnGerar = botao(Panel2, QStringLiteral("btnGerar"), QStringLiteral("Gerar Remessa"));
    ProgressBar1 = new QProgressBar(Panel2);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setVisible(false);
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    topo->addWidget(btnPesquisar);
    topo->addWidget(btnRetorno);
    topo->addWidget(btnGerar);
    topo->addWidget(ProgressBar1, 1);
    // The hidden progress bar takes no room in the layout; this spacer then keeps btnSair at the
    // right edge.
    topo->addStretch();
    topo->addWidget(btnSair);
    v->addLayout(topo);

    qryLista = novoModelo(this, QStringLiteral("qryLista"),
                          {{QStringLiteral("marcado"), QStringLiteral("X"), 30},
                           {QStringLiteral("PedidosCR"), QStringLiteral("PEDIDO"), 120},
                           {QStringLiteral("moeda"), QStringLiteral("MOEDA"), 130},
                           {QStringLiteral("dtfaturamento"), QStringLiteral("FATURAMENTO"), 100},
                           {QStringLiteral("dtvencimento"), QStringLiteral("VENCIMENTO"), 100},
                           {QStringLiteral("vlliq"), QStringLiteral("VALOR"), 100},
                           {QStringLiteral("cliente"), QStringLiteral("CLIENTE"), 380},
                           {QStringLiteral("codrec"), QStringLiteral("codrec"), 0, true}});
    qryLista->definirFormatoNumero(FormatoNumero::Valores);
    DBGrid1 = novaGrade(Panel2, QStringLiteral("DBGrid1"), qryLista);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(DBGrid1, 1);

    connect(btnPesquisar, &QPushButton::clicked, this, protegido(this, &TfrmGeradorRemessa::btnPesquisarClick));
    connect(btnGerar, &QPushButton::clicked, this, protegido(this, &TfrmGeradorRemessa::btnGerarClick));
    connect(btnRetorno, &QPushButton::clicked, this, protegido(this, &TfrmGeradorRemessa::btnRetornoClick));
    connect(btnSair, &QPushButton::clicked, this, [this] { close(); });
    // The first load is called directly, not through a connected signal, so it needs its own
    // wrapper. It comes last because it fills qryLista.
    executarProtegido([this] { btnPesquisarClick(); });
}

// Escape goes through btnSair, so disabling that button also blocks the key. The key counts as
// handled even then, and the base class does not see it.
bool TfrmGeradorRemessa::FormKeyDown(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        if (btnSair->isEnabled()) btnSair->click();
        return true;
    }
    return TfrmModelo::FormKeyDown(e);
}

void TfrmGeradorRemessa::btnPesquisarClick() {
    carregarLista(qryLista, boleto::sqlBoletosParaRemessa(), {});
}

// The row count only decides whether there is anything to ask about. It is the count of the last
// load, so the result's own titulos is what gets reported.
void TfrmGeradorRemessa::btnGerarClick() {
    if (qryLista->linhas() == 0) {
        mensagens().atencao(QStringLiteral("Remessa já foi gerada"), Icone::Aviso);
        return;
    }
    if (!mensagens().confirmar(QStringLiteral("Deseja gerar remessa?"))) return;
    // A range of 0 to 0 makes the bar a busy indicator, as no step count is known beforehand.
    ProgressBar1->setRange(0, 0);
    ProgressBar1->setVisible(true);
    btnSair->setEnabled(false);
    const boleto::ResultadoRemessa r = boleto::gerarRemessa(boleto::pastaRemessa(), agora());
    ProgressBar1->setVisible(false);
    btnSair->setEnabled(true);
    // Reloading comes before the error test, so the list is refreshed after a refused generation
    // too.
    btnPesquisarClick();
    if (!r.erro.isEmpty()) {
        mensagens().atencao(r.erro, Icone::Aviso);
        return;
    }
    // The path is substituted last, so a percent sign followed by a digit inside it is not taken
    // for a placeholder.
    mensagens().atencao(QStringLiteral("Remessa Gerada com Sucesso\n%1 boleto(s), remessa nº %2\n%3")
                            .arg(r.titulos)
                            .arg(r.numeroRemessa)
                            .arg(r.arquivo),
                        Icone::Informacao);
}

// File and account are both obtained before aplicarRetorno is called; a failure in either ends the
// method with nothing applied.
void TfrmGeradorRemessa::btnRetornoClick() {
    const QString arquivo = mensagens().abrirArquivo(QStringLiteral("Arquivo Retorno"), {}, {});
    if (arquivo.isEmpty()) return;
    QFile f(arquivo);
    // The size is tested before opening, so an oversized file is never loaded into memory. Exactly
    // 67108864 bytes still passes, one more is refused. A missing file has size 0 and is caught by
    // the failed open.
    if (QFileInfo(arquivo).size() > MaiorRetorno || !f.open(QIODevice::ReadOnly)) {
        mensagens().atencao(QStringLiteral("Não foi possível ler o arquivo de retorno %1.").arg(arquivo), Icone::Aviso);
        return;
    }
    const QByteArray conteudo = f.readAll();
    QString erro;
    const std::optional<boleto::ContaCobranca> conta = boleto::lerContaCobranca(&erro);
    if (!conta) {
        mensagens().atencao(erro, Icone::Aviso);
        return;
    }
    // Only the name goes along, without its folder: "/banco/ret01.txt" is passed as "ret01.txt".
    const boleto::ResultadoRetorno r =
        boleto::aplicarRetorno(boleto::lerRetorno(conteudo), *conta, QFileInfo(arquivo).fileName());
    btnPesquisarClick();
    // The summary is shown in both outcomes; an error changes only the icon.
    mensagens().atencao(r.resumo(), r.erro.isEmpty() ? Icone::Pergunta : Icone::Aviso);
}

} // namespace telvara::receber
