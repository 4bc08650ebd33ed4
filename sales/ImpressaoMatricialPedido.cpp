#include "sales/ImpressaoMatricialPedido.h"

#include "core/AppPaths.h"
#include "core/Mensagens.h"
#include "core/Sessao.h"
#include "printing/TextReport.h"
#include "sales/ImpressoesMatriciais.h"
#include "core/Protegido.h"
#include "screens/mail/EnviarRelatorioPorEmail.h"

#include <QAction>
#include <QFileInfo>
#include <QImage>
#include <QMenu>

namespace telvara::vendas {

namespace {

// The selected order as stored; nullopt (with a message) when there is none.
std::optional<DadosPedidoMatricial> lerPedido(qint64 numped) {
    if (numped == 0) return std::nullopt;
    auto d = carregarPedidoMatricial(numped, sessao().codigoEmpresa());
    if (!d) mensagens().atencao(QStringLiteral("O pedido %1 não foi encontrado.").arg(numped), Icone::Aviso);
    return d;
}

MomentoImpressao agora() { return {sessao().UsuarioLogin, QDateTime::currentDateTime()}; }

// The report of one printout, with the preview's e-mail button.
void comEmail(TextReport& r, QWidget* dono) {
    r.OnSendMail = [dono](TextReport& rel) { EnviarRelatorioPorEmail(rel, dono); };
}

} // namespace

ImpressaoMatricialPedido::ImpressaoMatricialPedido(QMenu* menu, QWidget* dono, std::function<qint64()> pedido)
    : QObject(menu), dono_(dono), pedido_(std::move(pedido)) {
    const struct {
        const char* nome;
        void (ImpressaoMatricialPedido::*acao)();
    } entradas[] = {{"ImprimirPedidoMatricial1", &ImpressaoMatricialPedido::ImprimirPedidoMatricial1Click},
                    {"ImprimirPedidoEntrega1", &ImpressaoMatricialPedido::N028ABCdeClientes1Click},
                    {"ImprimirContrato1", &ImpressaoMatricialPedido::ImprimirContrato1Click},
                    {"ImpressaoOptica1", &ImpressaoMatricialPedido::Impressoptica1Click},
                    {"ImprimirOrdemdeServico1", &ImpressaoMatricialPedido::ImprimirOrdemdeServio1Click},
                    {"ImprimirOSGrafica1", &ImpressaoMatricialPedido::ImprimirOSGrfica1Click},
                    {"ImprimirRomaneio1", &ImpressaoMatricialPedido::ImprimirRomaneio1Click}};
    for (const auto& e : entradas) {
        QAction* a = menu->findChild<QAction*>(QLatin1String(e.nome));
        if (!a) continue;
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, protegido(this, e.acao));
    }
}

void ImpressaoMatricialPedido::ImprimirPedidoMatricial1Click() {
    const auto d = lerPedido(pedido_());
    if (!d) return;
    TextReport r;
    switch (layoutPedidoMatricial(*d)) {
    case LayoutPedidoMatricial::Confissao: {
        const bool direto = mensagens().perguntar(QStringLiteral("Atenção"), QStringLiteral("Enviar direto para impressora?")) ==
                            Resposta::Sim;
        comEmail(r, dono_);
        imprimirPedidoConfissao(r, *d, agora(), direto);
        break;
    }
    case LayoutPedidoMatricial::Recibo:
        comEmail(r, dono_);
        imprimirPedidoRecibo(r, *d, agora());
        break;
    case LayoutPedidoMatricial::Formulario:
        comEmail(r, dono_);
        imprimirPedidoFormulario(r, *d, agora());
        break;
    }
}

void ImpressaoMatricialPedido::N028ABCdeClientes1Click() {
    const auto d = lerPedido(pedido_());
    if (!d) return;
    TextReport r;
    comEmail(r, dono_);
    imprimirPedidoEntrega(r, *d, agora());
}

void ImpressaoMatricialPedido::ImprimirContrato1Click() {
    const auto d = lerPedido(pedido_());
    if (!d) return;
    // The company's logo in the working folder, when there is one.
    const QString arquivo = AppPaths::naPastaTrabalho(QStringLiteral("logoempresa.bmp"));
    const QImage logo = QFileInfo::exists(arquivo) ? QImage(arquivo) : QImage();
    TextReport r;
    comEmail(r, dono_);
    imprimirContrato(r, *d, logo);
}

void ImpressaoMatricialPedido::Impressoptica1Click() {
    const auto d = lerPedido(pedido_());
    if (!d) return;
    TextReport r;
    comEmail(r, dono_);
    imprimirOrdemOtica(r, *d, agora());
}

void ImpressaoMatricialPedido::ImprimirOrdemdeServio1Click() {
    const auto d = lerPedido(pedido_());
    if (!d) return;
    TextReport r;
    comEmail(r, dono_);
    imprimirOrdemServico(r, *d, agora());
}

void ImpressaoMatricialPedido::ImprimirOSGrfica1Click() {
    const auto d = lerPedido(pedido_());
    if (!d) return;
    TextReport r;
    comEmail(r, dono_);
    imprimirOSGrafica(r, *d, agora());
}

void ImpressaoMatricialPedido::ImprimirRomaneio1Click() {
    const auto d = lerPedido(pedido_());
    if (!d) return;
    TextReport r;
    comEmail(r, dono_);
    if (empresaComRomaneioCupom(d->empresa.cnpj))
        imprimirPedidoRecibo(r, *d, agora());
    else
        imprimirRomaneio(r, *d, agora());
}

} // namespace telvara::vendas
