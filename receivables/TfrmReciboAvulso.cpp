/*
 * Builds a one-receipt screen, fills it from an instalment's data and turns its fields into the
 * texts handed to the print layout. Control starts in gerarReciboParcela, which obtains the
 * receipt row, reads the instalment and opens the window, filled by preencherReciboParcela. The
 * amount in words and the document mask follow from signals connected in the constructor, so the
 * screen must be fully built before it is filled. Printing reads the widgets back, so the user's
 * edits to the reference and the observation reach the paper.
 */
#include "receivables/TfrmReciboAvulso.h"

#include "brasil/Extenso.h"
#include "core/Auxiliares.h"
#include "core/Formatos.h"
#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "core/Sessao.h"
#include "screens/base/AbrirTela.h"
#include "screens/base/ComponentesTela.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace telvara::receber {

// A QPointer becomes null by itself when the window is destroyed, so it does not dangle between
// two openings.
QPointer<TfrmReciboAvulso> frmReciboAvulso;

namespace {

// In a Qt input mask each 9 is a required digit, and the character after the semicolon stands in
// for places not yet filled.
const QString kMascaraCnpj = QStringLiteral("99.999.999/9999-99;_");
const QString kMascaraCpf = QStringLiteral("999.999.999-99;_");

// An invalid date gives an empty text, which leaves the heading blank.
QString dataCurta(const QDate& d) { return d.isValid() ? formatarData(d) : QString(); }

} // namespace

TfrmReciboAvulso::TfrmReciboAvulso(QWidget* dono) : TfrmModelo(dono) {
    setObjectName(QStringLiteral("frmReciboAvulso"));
    setWindowTitle(QStringLiteral("EMISSÃO DE RECIBO AVULSO"));
    resize(780, 470);

    auto* raiz = new QVBoxLayout(Panel2);
    auto* topo = new QHBoxLayout;
    raiz->addLayout(topo);
    auto cabecalho = [&](const QString& rotuloTexto, const QString& nome) {
        auto* r = new QLabel(rotuloTexto, Panel2);
        QFont f = r->font();
        f.setBold(true);
        r->setFont(f);
        topo->addWidget(r);
        QLabel* v = rotulo(Panel2, nome, QString());
        v->setFont(f);
        v->setMinimumWidth(110);
        topo->addWidget(v);
        return v;
    };
    lblNumRecibo = cabecalho(QStringLiteral("RECIBO:"), QStringLiteral("lblNumRecibo"));
    lblDtRecibo = cabecalho(QStringLiteral("DATA:"), QStringLiteral("lblDtRecibo"));
    lblVlRecibo = cabecalho(QStringLiteral("VALOR:"), QStringLiteral("lblVlRecibo"));
    lblMoeda = cabecalho(QStringLiteral("MOEDA:"), QStringLiteral("lblMoeda"));
    topo->addStretch(1);

    auto* g = new QGridLayout;
    raiz->addLayout(g);
    int linha = 0;
    // Puts the title in row `linha` and the field in the row below without moving `linha`, so
    // several fields can share one pair of rows; the caller then adds 2. The value and its words
    // take rows 0 and 1, the reference rows 2 and 3, and the customer starts at row 4.
    auto somenteLeitura = [&](const QString& titulo, const QString& nome, int coluna = 0, int largura = 4) {
        g->addWidget(new QLabel(titulo, Panel2), linha, coluna, 1, largura);
        QLineEdit* e = campoSomenteLeitura(Panel2, nome);
        g->addWidget(e, linha + 1, coluna, 1, largura);
        return e;
    };
    edtValor = somenteLeitura(QStringLiteral("VALOR"), QStringLiteral("edtValor"), 0, 1);
    edtVlExtenso = somenteLeitura(QStringLiteral("VALOR POR EXTENSO"), QStringLiteral("edtVlExtenso"), 1, 3);
    linha += 2;
    g->addWidget(new QLabel(QStringLiteral("REFERENTE A"), Panel2), linha++, 0, 1, 4);
    edtReferencia = memo(Panel2, QStringLiteral("edtReferencia"));
    edtReferencia->setFixedHeight(60);
    g->addWidget(edtReferencia, linha++, 0, 1, 4);
    edtCliente = somenteLeitura(QStringLiteral("CLIENTE"), QStringLiteral("edtCliente"));
    linha += 2;
    edtEndereco = somenteLeitura(QStringLiteral("ENDEREÇO"), QStringLiteral("edtEndereco"), 0, 2);
    edtBairro = somenteLeitura(QStringLiteral("BAIRRO"), QStringLiteral("edtBairro"), 2, 2);
    linha += 2;
    edtCidade = somenteLeitura(QStringLiteral("CIDADE"), QStringLiteral("edtCidade"), 0, 2);
    edtUF = somenteLeitura(QStringLiteral("UF"), QStringLiteral("edtUF"), 2, 1);
    lblCPF = rotulo(Panel2, QStringLiteral("lblCPF"), QStringLiteral("CPF:"));
    g->addWidget(lblCPF, linha, 3);
    edtCPF = campoSomenteLeitura(Panel2, QStringLiteral("edtCPF"));
    edtCPF->setInputMask(kMascaraCpf);
    g->addWidget(edtCPF, linha + 1, 3);
    linha += 2;
    CheckBox1 = caixaMarcacao(Panel2, QStringLiteral("CheckBox1"), QStringLiteral("CNPJ"));
    // Hiding the box does not silence it: setChecked still emits toggled on a change of state, and
    // that signal switches the mask and the label.
    CheckBox1->setVisible(false);
    g->addWidget(new QLabel(QStringLiteral("OBSERVAÇÃO"), Panel2), linha++, 0, 1, 4);
    memObs = memo(Panel2, QStringLiteral("memObs"));
    memObs->setFixedHeight(60);
    g->addWidget(memObs, linha++, 0, 1, 4);
    for (int c = 0; c < 4; ++c) g->setColumnStretch(c, 1);
    raiz->addStretch(1);

    auto* barra = new QHBoxLayout;
    raiz->addLayout(barra);
    barra->addStretch(1);
    btnImprimir = botao(Panel2, QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"));
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    barra->addWidget(btnImprimir);
    barra->addWidget(btnSair);

    connect(edtValor, &QLineEdit::textChanged, this, protegido([this] { edtValorChange(); }));
    connect(CheckBox1, &QCheckBox::toggled, this, protegido([this] { CheckBox1Click(); }));
    connect(btnImprimir, &QPushButton::clicked, this, protegido(this, &TfrmReciboAvulso::btnImprimirClick));
    connect(btnSair, &QPushButton::clicked, this, protegido(this, &TfrmReciboAvulso::btnSairClick));

    empresa_ = lerEmpresaRecibo();
}

// Runs on every change of the value's text. A text that cannot be read as money leaves the
// previous words in place.
void TfrmReciboAvulso::edtValorChange() {
    const std::optional<Dinheiro> v = Dinheiro::deTexto(edtValor->text().trimmed());
    if (v) edtVlExtenso->setText(ValorPorExtenso(*v));
}

void TfrmReciboAvulso::CheckBox1Click() {
    // The digits are taken out before the mask changes, because setting a mask alters the text
    // already in the field. Written back afterwards, they receive the punctuation of the new mask.
    const QString documento = SomenteNumeros(edtCPF->text());
    const bool cnpj = CheckBox1->isChecked();
    edtCPF->setInputMask(cnpj ? kMascaraCnpj : kMascaraCpf);
    edtCPF->setText(documento);
    lblCPF->setText(cnpj ? QStringLiteral("CNPJ:") : QStringLiteral("CPF:"));
}

// The receipt's date and lblVlRecibo are not collected here: the printed amount comes from
// edtValor.
ParametrosRecibo TfrmReciboAvulso::parametros() const {
    ParametrosRecibo p;
    p.RECIBO = lblNumRecibo->text();
    p.MOEDA = lblMoeda->text();
    p.OBS = memObs->toPlainText();
    const std::optional<Dinheiro> v = Dinheiro::deTexto(edtValor->text().trimmed());
    // The amount is reformatted with the wider print mask; a text that cannot be read goes out
    // exactly as the field shows it.
    p.Valor = v ? v->formatar(mascaras::ValorLargo) : edtValor->text();
    p.ValorExtenso = edtVlExtenso->text();
    p.Referencia = edtReferencia->toPlainText();
    p.Cliente = edtCliente->text();
    p.Endereco = edtEndereco->text();
    p.Bairro = edtBairro->text();
    p.Cidade = edtCidade->text();
    p.UF = edtUF->text();
    // The label supplies the kind of document, giving for example "CPF: 111.222.333-44".
    p.CPF = lblCPF->text() + QStringLiteral(" ") + edtCPF->text();
    return p;
}

void TfrmReciboAvulso::btnImprimirClick() {
    // Read again so that company data changed while the window was open is what gets printed.
    empresa_ = lerEmpresaRecibo();
    RelReciboAvulso rel(parametros(), empresa_, Hoje(), logotipoRecibo());
    rel.montar().mostrar();
}

void TfrmReciboAvulso::btnSairClick() { close(); }

void preencherReciboParcela(TfrmReciboAvulso& tela, const ReciboParcela& d) {
    tela.lblNumRecibo->setText(QString::number(d.codrecibo));
    tela.lblDtRecibo->setText(dataCurta(d.dtrecibo));
    // The heading shows the amount of the receipt row, while vlliq feeds edtValor and through it
    // the words and the print, so the two figures come from different fields.
    tela.lblVlRecibo->setText(d.valorRecibo.formatar(mascaras::ValorLargo));
    tela.edtValor->setText(d.vlliq.formatar(mascaras::ValoresSimples));
    tela.edtReferencia->setPlainText(QStringLiteral("REFERE À PARCELA ") + d.parcela + QStringLiteral(" DO PEDIDO Nº ") +
                                     d.pedidos);
    tela.lblMoeda->setText(d.moeda.toUpper());
    // The document's kind first, so that its mask takes the number.
    tela.CheckBox1->setChecked(d.documento.size() > 17);
    // With punctuation a CNPJ has 18 characters and a CPF 14, hence the limit of 17 above. Only
    // digits are passed because the mask adds the separators itself.
    tela.edtCPF->setText(SomenteNumeros(d.documento));
    tela.edtCliente->setText((d.cliente + QStringLiteral(" (") + d.fantasia + QStringLiteral(") ")).toUpper());
    tela.edtEndereco->setText((d.endereco + QStringLiteral(", ") + d.numero).toUpper());
    tela.edtBairro->setText(d.bairro.toUpper());
    tela.edtCidade->setText(d.cidade.toUpper());
    tela.edtUF->setText(d.uf.toUpper());
}

// The receipt is found or created first, because the instalment is read only once there is a
// receipt code. If either step comes back empty, the same message is shown and no window opens.
void gerarReciboParcela(QWidget* dono, qint64 codrec, const QDate& hoje) {
    const ReciboRepositorio repo;
    const Sessao& s = sessao();
    const std::optional<int> codrecibo =
        repo.reciboDaParcela(codrec, hoje, s.codigoUsuario(), s.UsuarioLogin);
    const std::optional<ReciboParcela> dados = codrecibo ? repo.dadosParcela(codrec) : std::nullopt;
    if (!dados) {
        mensagens().atencao(QStringLiteral("Registro não encontrado"));
        return;
    }
    // The new window is filled inside the factory, so it is handed to abrirDialogo with its data
    // already in place.
    abrirDialogo(frmReciboAvulso, [dono, &dados] {
        auto* t = new TfrmReciboAvulso(dono);
        preencherReciboParcela(*t, *dados);
        return t;
    });
}

} // namespace telvara::receber
