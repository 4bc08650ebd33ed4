/*
 * Confirms the cancelling of one boleto and records the reason typed. The receivable's data is
 * copied when the dialog is built, and the request is made from that copy, the reason and the
 * session's user, not from the labels. An error reported by boleto::cancelarBoleto keeps the
 * dialog open; success sets a flag for the caller and accepts it.
 */
#include "receivables/TfrmCancelamentoBoleto.h"

#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "core/Sessao.h"
#include "screens/base/ComponentesTela.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace telvara::receber {

QPointer<TfrmCancelamentoBoleto> frmCancelamentoBoleto;

TfrmCancelamentoBoleto::TfrmCancelamentoBoleto(const DadosCancelamento& dados, QWidget* dono)
    : TfrmModelo(dono), dados_(dados) {
    setObjectName(QStringLiteral("frmCancelamentoBoleto"));
    setWindowTitle(QStringLiteral("Cancelamento Boleto "));
    resize(560, 300);

    auto* v = new QVBoxLayout(Panel2);
    auto* f = new QFormLayout;
    // Adds one row with a bold value and returns the value's label for the member to keep. The
    // title's object name is derived from it: lblValor gets lblValorTitulo.
    auto valor = [this, f](const QString& nome, const QString& titulo, const QString& texto) {
        QLabel* l = rotulo(Panel2, nome, texto);
        QFont fonte = l->font();
        fonte.setBold(true);
        l->setFont(fonte);
        f->addRow(rotulo(Panel2, nome + QStringLiteral("Titulo"), titulo), l);
        return l;
    };
    lblCodrec = valor(QStringLiteral("lblCodrec"), QStringLiteral("CODREC:"), QString::number(dados.codrec));
    lblPedido = valor(QStringLiteral("lblPedido"), QStringLiteral("N° PEDIDO:"), dados.pedidos);
    // The cut to 45 characters affects the label alone; dados_ keeps the whole name.
    lblCliente = valor(QStringLiteral("lblCliente"), QStringLiteral("CLIENTE:"), dados.cliente.left(45));
    lblValor = valor(QStringLiteral("lblValor"), QStringLiteral("VALOR:"), dados.valor);
    lblMoeda = valor(QStringLiteral("lblMoeda"), QStringLiteral("MOEDA:"), dados.moeda);
    lblNossoNumero = valor(QStringLiteral("lblNossoNumero"), QStringLiteral("NOSSO NUMERO:"), dados.nossoNumero);
    v->addLayout(f);
    v->addWidget(rotulo(Panel2, QStringLiteral("lblMotivo"), QStringLiteral("MOTIVO DO CANCELAMENTO:")));
    edtMotivo = campo(Panel2, QStringLiteral("edtMotivo"));
    edtMotivo->setMaxLength(boleto::TamanhoMotivo);
    v->addWidget(edtMotivo);
    v->addStretch();
    auto* botoes = new QHBoxLayout;
    btnConfirmar = botao(Panel2, QStringLiteral("btnConfirmar"), QStringLiteral("Confirmar"));
    btnSair = botao(Panel2, QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));
    botoes->addStretch();
    botoes->addWidget(btnConfirmar);
    botoes->addWidget(btnSair);
    v->addLayout(botoes);

    connect(btnConfirmar, &QPushButton::clicked, this, protegido(this, &TfrmCancelamentoBoleto::btnConfirmarClick));
    connect(btnSair, &QPushButton::clicked, this, [this] { reject(); });
    edtMotivo->setFocus();
}

void TfrmCancelamentoBoleto::btnConfirmarClick() {
    boleto::PedidoCancelamento p;
    p.codrec = dados_.codrec;
    p.nossoNumero = dados_.nossoNumero;
    p.pedidos = dados_.pedidos;
    p.motivo = edtMotivo->text();
    p.codUsuario = sessao().codigoUsuario();
    p.login = sessao().UsuarioLogin;
    const boleto::ResultadoCancelamento r = boleto::cancelarBoleto(p);
    // An empty error text is the sign of success. Otherwise cancelado_ stays false and the reason
    // remains in the field for another try.
    if (!r.erro.isEmpty()) {
        mensagens().atencao(r.erro, Icone::Aviso);
        return;
    }
    cancelado_ = true;
    // A result with noBanco set still counts as cancelled, but its message carries the warning
    // icon.
    mensagens().atencao(r.mensagem(), r.noBanco ? Icone::Aviso : Icone::Informacao);
    accept();
}

bool TfrmCancelamentoBoleto::FormKeyDown(QKeyEvent* e) {
    // Escape is taken before the base form sees it and goes through the button, so both ways out
    // are the same. With the button disabled the key is swallowed and the dialog stays.
    if (e->key() == Qt::Key_Escape) {
        if (btnSair->isEnabled()) btnSair->click();
        return true;
    }
    return TfrmModelo::FormKeyDown(e);
}

} // namespace telvara::receber
