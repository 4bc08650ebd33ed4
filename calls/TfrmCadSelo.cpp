#include "calls/TfrmCadSelo.h"

#include "core/Protegido.h"

#include "core/Formatos.h"
#include "core/Mensagens.h"
#include "screens/base/ComponentesTela.h"
#include "calls/SeloRepositorio.h"
#include "screens/base/AbrirTela.h"
#include "screens/base/Grade.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace telvara::chamados {

QPointer<TfrmCadSelo> frmCadSelo;

void abrirCadSelo(QWidget* dono) {
    abrirDialogo(frmCadSelo, [dono] { return new TfrmCadSelo(dono); });
}


TfrmCadSelo::TfrmCadSelo(QWidget* dono) : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmCadSelo"));
    setWindowTitle(QStringLiteral("CADASTRO DE SELOS E LACRES"));
    resize(900, 560);
    auto* v = new QVBoxLayout(Panel2);
    RzPageControl1 = new QTabWidget(Panel2);
    RzPageControl1->setObjectName(QStringLiteral("RzPageControl1"));
    v->addWidget(RzPageControl1);

    // ---- DETALHES ----
    auto* det = new QWidget;
    det->setObjectName(QStringLiteral("TabSheet1"));
    auto* dv = new QVBoxLayout(det);
    auto* g = new QGridLayout;
    dv->addLayout(g);
    g->addWidget(rotulo(det, QStringLiteral("lblInicial"), QStringLiteral("INICIAL")), 0, 0);
    edtInicio = campo(det, QStringLiteral("edtInicio"));
    g->addWidget(edtInicio, 1, 0);
    g->addWidget(rotulo(det, QStringLiteral("lblFinal"), QStringLiteral("FINAL")), 0, 1);
    edtFim = campo(det, QStringLiteral("edtFim"));
    g->addWidget(edtFim, 1, 1);
    lblQuantidade = rotulo(det, QStringLiteral("lblQuantidade"), QStringLiteral("QUANTIDADE: "));
    g->addWidget(lblQuantidade, 1, 2);
    auto* tipo = new QHBoxLayout;
    RadioGroup1 = grupoRadio(det, tipo, QStringLiteral("RadioGroup1"), QStringLiteral("TIPO"),
                             {TIPO_LACRE, TIPO_SELO}, 0);
    g->addLayout(tipo, 2, 0, 1, 3);
    g->addWidget(rotulo(det, QStringLiteral("lblRecebimento"), QStringLiteral("RECEBIMENTO INMETRO")), 3, 0);
    dtRecebimento = campoData(det, QStringLiteral("dtRecebimento"));
    dtRecebimento->setDate(QDate::currentDate());
    g->addWidget(dtRecebimento, 4, 0);
    g->addWidget(rotulo(det, QStringLiteral("lblFuncionario"), QStringLiteral("SELECIONE O FUNCIONÁRIO")), 3, 1);
    DBLookupComboBox1 = lista(det, QStringLiteral("DBLookupComboBox1"));
    g->addWidget(DBLookupComboBox1, 4, 1);
    g->addWidget(rotulo(det, QStringLiteral("lblEntrega"), QStringLiteral("ENTREGA AO FUCIONÁRIO")), 3, 2);
    dtEntrega = campoData(det, QStringLiteral("dtEntrega"));
    dtEntrega->setDate(QDate::currentDate());
    g->addWidget(dtEntrega, 4, 2);
    auto* botoes = new QHBoxLayout;
    btnAtualizar = botao(det, QStringLiteral("btnAtualizar"), QStringLiteral("PROCESSAR PEDIDO"));
    AdvGlowButton2 = botao(det, QStringLiteral("AdvGlowButton2"), QStringLiteral("DISTRIBUIR PARA FUNCIONÁRIOS"));
    btnExcluir = botao(det, QStringLiteral("btnExcluir"), QStringLiteral("EXCLUIR FAIXA"));
    botoes->addWidget(btnAtualizar);
    botoes->addWidget(AdvGlowButton2);
    botoes->addWidget(btnExcluir);
    dv->addLayout(botoes);
    dv->addStretch();
    Gauge1 = new QProgressBar(det);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setValue(0);
    dv->addWidget(Gauge1);
    RzPageControl1->addTab(det, QStringLiteral("DETALHES"));

    // ---- LISTAGEM ----
    auto* lis = new QWidget;
    lis->setObjectName(QStringLiteral("TabSheet2"));
    auto* lv = new QVBoxLayout(lis);
    auto* filtros = new QGridLayout;
    lv->addLayout(filtros);
    filtros->addWidget(
        rotulo(lis, QStringLiteral("lblDescricao"), QStringLiteral("DIGITE A DESCRIÇÃO DO SELO OU LACRE")), 0, 0);
    Edit1 = campo(lis, QStringLiteral("Edit1"));
    emMaiusculas(Edit1);
    filtros->addWidget(Edit1, 1, 0);
    filtros->addWidget(rotulo(lis, QStringLiteral("lblFuncionarioLista"), QStringLiteral("SELECIONE O FUNCIONÁRIO")),
                       0, 1);
    DBLookupComboBox3 = lista(lis, QStringLiteral("DBLookupComboBox3"));
    filtros->addWidget(DBLookupComboBox3, 1, 1);
    filtros->addWidget(rotulo(lis, QStringLiteral("lblStatus"), QStringLiteral("STATUS")), 0, 2);
    DBLookupComboBox2 = lista(lis, QStringLiteral("DBLookupComboBox2"));
    filtros->addWidget(DBLookupComboBox2, 1, 2);
    auto* tipoLista = new QHBoxLayout;
    RadioGroup2 = grupoRadio(lis, tipoLista, QStringLiteral("RadioGroup2"), QStringLiteral("TIPO"),
                             {TIPO_LACRE, TIPO_SELO, QStringLiteral("TODOS")}, 0);
    filtros->addLayout(tipoLista, 1, 3);
    lblQtdLista = rotulo(lis, QStringLiteral("lblQtdLista"), QStringLiteral("QUANTIDADE: "));
    lv->addWidget(lblQtdLista);
    qrySelo = new ModeloGrade(this);
    qrySelo->setObjectName(QStringLiteral("qrySelo"));
    qrySelo->definirColunas({
        {QStringLiteral("descricao"), QStringLiteral("DESCRIÇÃO"), 110},
        {QStringLiteral("dtrecebimento"), QStringLiteral("RECEBIMENTO"), 100},
        {QStringLiteral("dtentrega"), QStringLiteral("ENTREGA"), 100},
        {QStringLiteral("status"), QStringLiteral("STATUS"), 100},
        {QStringLiteral("chamado"), QStringLiteral("CHAMADO"), 80},
        {QStringLiteral("tipo"), QStringLiteral("TIPO"), 70},
        {QStringLiteral("datauso"), QStringLiteral("DT.USO"), 100},
        {QStringLiteral("nome"), QStringLiteral("TECNICO"), 220},
    });
    DBGrid1 = new Grade(lis);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(qrySelo);
    lv->addWidget(DBGrid1);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    EXCLUIR1 = PopupMenu1->addAction(QStringLiteral("EXCLUIR"));
    EXCLUIR1->setObjectName(QStringLiteral("EXCLUIR1"));
    L1 = PopupMenu1->addAction(QStringLiteral("LIBERAR PARA USO"));
    L1->setObjectName(QStringLiteral("L1"));
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            protegido([this](const QPoint& p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); }));
    RzPageControl1->addTab(lis, QStringLiteral("LISTAGEM"));

    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    v->addWidget(btnSair, 0, Qt::AlignRight);

    // Lists read once when the screen opens.
    carregarFuncionarios(DBLookupComboBox1);
    carregarFuncionarios(DBLookupComboBox3);
    DBLookupComboBox2->addItems(SeloRepositorio::status());

    // Whole numbers shown with thousands points once typed.
    for (QLineEdit* e : {edtInicio, edtFim})
        connect(e, &QLineEdit::editingFinished, this, protegido([e] {
            if (const auto v = lerNumeroSelo(e->text())) e->setText(formatarNumeroFixo(*v, 0, 0, true));
        }));
    connect(edtInicio, &QLineEdit::textChanged, this, protegido(this, &TfrmCadSelo::edtInicioChange));
    connect(edtFim, &QLineEdit::textChanged, this, protegido(this, &TfrmCadSelo::edtFimChange));
    connect(btnAtualizar, &QPushButton::clicked, this, protegido(this, &TfrmCadSelo::btnAtualizarClick));
    connect(AdvGlowButton2, &QPushButton::clicked, this, protegido(this, &TfrmCadSelo::AdvGlowButton2Click));
    connect(btnExcluir, &QPushButton::clicked, this, protegido(this, &TfrmCadSelo::btnExcluirClick));
    connect(Edit1, &QLineEdit::textChanged, this, protegido(this, &TfrmCadSelo::Edit1Change));
    connect(DBLookupComboBox2, &QComboBox::activated, this, protegido(this, &TfrmCadSelo::DBLookupComboBox2CloseUp));
    connect(DBLookupComboBox3, &QComboBox::activated, this, protegido(this, &TfrmCadSelo::DBLookupComboBox2CloseUp));
    connect(RadioGroup2, &QButtonGroup::idClicked, this, protegido(this, &TfrmCadSelo::RadioGroup2Click));
    connect(EXCLUIR1, &QAction::triggered, this, protegido(this, &TfrmCadSelo::EXCLUIR1Click));
    connect(L1, &QAction::triggered, this, protegido(this, &TfrmCadSelo::L1Click));
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmCadSelo::btnSairClick));

    RzPageControl1->setCurrentIndex(1);
    Edit1Change();
}

void TfrmCadSelo::carregarFuncionarios(QComboBox* c) {
    c->clear();
    c->addItem(QStringLiteral("<< NENHUM >>"), 0);
    Consulta q(QStringLiteral("SELECT codfunc, nome FROM cadfunc WHERE ativo = 'S' ORDER BY nome"));
    q.exigir();
    while (q.proximo()) c->addItem(q.valor(1).toString(), q.valor(0).toInt());
    c->setCurrentIndex(0);
}

QString TfrmCadSelo::tipoDetalhes() const { return RadioGroup1->checkedId() == 1 ? TIPO_SELO : TIPO_LACRE; }

void TfrmCadSelo::edtInicioChange() { lblQuantidade->setText(textoQuantidadeFaixa(edtInicio->text(), edtFim->text())); }

void TfrmCadSelo::edtFimChange() { edtInicioChange(); }

bool TfrmCadSelo::lerFaixaDosCampos(FaixaSelos& f) {
    const auto faixa = lerFaixa(edtInicio->text(), edtFim->text());
    if (!faixa) {
        mensagens().atencao(QStringLiteral("Sequência inválida"), Icone::Aviso);
        return false;
    }
    f = *faixa;
    Gauge1->setRange(0, static_cast<int>(std::min<qint64>(f.quantidade(), 1 << 30)));
    Gauge1->setValue(0);
    return true;
}

void TfrmCadSelo::mostrarResultado(int acao, const ResultadoFaixa& r) {
    const QString texto = mensagemFaixa(static_cast<AcaoFaixa>(acao), r);
    switch (r.situacao) {
    case ResultadoFaixa::Feito:
        Gauge1->setValue(Gauge1->maximum());
        mensagens().atencao(texto, Icone::Informacao);
        break;
    case ResultadoFaixa::Sobreposta:
        mensagens().atencao(texto, Icone::Informacao);
        break;
    case ResultadoFaixa::Erro:
        mensagens().atencao(texto, Icone::Erro);
        break;
    default:
        mensagens().atencao(texto, Icone::Aviso);
        break;
    }
    Edit1Change();
}

void TfrmCadSelo::btnAtualizarClick() {
    FaixaSelos f;
    if (!lerFaixaDosCampos(f)) return;
    const int func = DBLookupComboBox1->currentData().toInt();
    mostrarResultado(static_cast<int>(AcaoFaixa::Receber),
                     SeloRepositorio::receber(tipoDetalhes(), f, dtRecebimento->date(), func, dtEntrega->date()));
}

void TfrmCadSelo::AdvGlowButton2Click() {
    FaixaSelos f;
    if (!lerFaixaDosCampos(f)) return;
    const int func = DBLookupComboBox1->currentData().toInt();
    mostrarResultado(static_cast<int>(AcaoFaixa::Distribuir),
                     SeloRepositorio::distribuir(tipoDetalhes(), f, func, dtEntrega->date()));
}

void TfrmCadSelo::btnExcluirClick() {
    if (!mensagens().confirmar(QStringLiteral("Deseja excluir esses Registros?"))) return;
    FaixaSelos f;
    if (!lerFaixaDosCampos(f)) return;
    mostrarResultado(static_cast<int>(AcaoFaixa::Excluir), SeloRepositorio::excluirFaixa(tipoDetalhes(), f));
}

void TfrmCadSelo::Edit1Change() {
    FiltroSelos f;
    f.texto = Edit1->text();
    f.codfunc = DBLookupComboBox3->currentData().toInt();
    f.status = DBLookupComboBox2->currentIndex() > 0 ? DBLookupComboBox2->currentText() : QString();
    const int t = RadioGroup2->checkedId();
    f.tipo = t == 0 ? TIPO_LACRE : t == 1 ? TIPO_SELO : QString();
    lblQtdLista->setText(QStringLiteral("QUANTIDADE: "));
    Consulta q(SeloRepositorio::sqlLista(f));
    for (const QVariant& v : SeloRepositorio::parametrosLista(f)) q.bind(v);
    if (!q.executar()) {
        qrySelo->limpar();
        return;
    }
    const int n = qrySelo->carregar(q);
    lblQtdLista->setText(QStringLiteral("QUANTIDADE: ") + zerosEsquerda(n, 2));
    if (n > 0) DBGrid1->selecionarLinha(0);
}

void TfrmCadSelo::DBLookupComboBox2CloseUp() { Edit1Change(); }

void TfrmCadSelo::RadioGroup2Click() { Edit1Change(); }

void TfrmCadSelo::EXCLUIR1Click() {
    const int linha = DBGrid1->linhaAtual();
    if (qrySelo->linhas() == 0 || linha < 0) {
        mensagens().atencao(QStringLiteral("Não há registros"), Icone::Aviso);
        return;
    }
    if (qrySelo->valor(linha, QStringLiteral("chamado")).toLongLong() >= 1) {
        mensagens().atencao(QStringLiteral("Item já está presente em um chamado"), Icone::Aviso);
        return;
    }
    if (!mensagens().confirmar(QStringLiteral("Excluir esse item?"))) return;
    // Used on a call meanwhile: the delete finds nothing to delete.
    if (!SeloRepositorio::excluir(qrySelo->valor(linha, QStringLiteral("codselo")).toLongLong()))
        mensagens().atencao(QStringLiteral("Item já está presente em um chamado"), Icone::Aviso);
    Edit1Change();
}

void TfrmCadSelo::L1Click() {
    const int linha = DBGrid1->linhaAtual();
    if (qrySelo->linhas() == 0 || linha < 0) return;
    if (qrySelo->valor(linha, QStringLiteral("chamado")).toLongLong() > 0)
        mensagens().atencao(QStringLiteral("Item já está presente em um chamado"), Icone::Aviso);
    if (!mensagens().confirmar(QStringLiteral("Liberar para uso esse item?"))) return;
    SeloRepositorio::liberar(qrySelo->valor(linha, QStringLiteral("codselo")).toLongLong());
    Edit1Change();
}

void TfrmCadSelo::btnSairClick() { close(); }

} // namespace telvara::chamados
