/*
 * Ties the print entries of an order menu to handlers that print the selected order. The
 * constructor finds the menu actions by object name; on a click the handler asks pedido_ for the
 * number, loads the order afresh and hands it to a layout routine. Text reports go through
 * imprimir and the two coupon entries through cupom, and both end early when lerPedido gives
 * nothing.
 */
#include "sales/ImpressaoMatricialPedido.h"

#include "core/AppPaths.h"
#include "core/Mensagens.h"
#include "core/Sessao.h"
#include "printing/TextReport.h"
#include "sales/CupomPedido.h"
#include "sales/ImpressoesMatriciais.h"
#include "sales/TfrmImpressao.h"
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
    // Zero ends without a message; the warning is for a number that finds no order.
    if (numped == 0) return std::nullopt;
    auto d = carregarPedidoMatricial(numped, sessao().codigoEmpresa());
    if (!d) mensagens().atencao(QStringLiteral("O pedido %1 não foi encontrado.").arg(numped), Icone::Aviso);
    return d;
}

} // namespace

// The menu is the QObject parent, so this object is destroyed with it. pedido is called at each
// click, not here, so it follows the current selection, and whatever it captures must live as long
// as the menu.
ImpressaoMatricialPedido::ImpressaoMatricialPedido(QMenu* menu, QWidget* dono, std::function<qint64()> pedido)
    : QObject(menu), dono_(dono), pedido_(std::move(pedido)) {
    // The method names do not always tell what is printed: ImprimirPedidoEntrega1 leads to
    // N028ABCdeClientes1Click, which calls imprimirPedidoEntrega.
    const struct {
        const char* nome;
        void (ImpressaoMatricialPedido::*acao)();
    } entradas[] = {{"ImprimirPedidoMatricial1", &ImpressaoMatricialPedido::ImprimirPedidoMatricial1Click},
                    {"ImprimirPedidoEntrega1", &ImpressaoMatricialPedido::N028ABCdeClientes1Click},
                    {"ImprimirContrato1", &ImpressaoMatricialPedido::ImprimirContrato1Click},
                    {"ImpressaoOptica1", &ImpressaoMatricialPedido::Impressoptica1Click},
                    {"ImprimirOrdemdeServico1", &ImpressaoMatricialPedido::ImprimirOrdemdeServio1Click},
                    {"ImprimirOSGrafica1", &ImpressaoMatricialPedido::ImprimirOSGrfica1Click},
                    {"ImprimirRomaneio1", &ImpressaoMatricialPedido::ImprimirRomaneio1Click},
                    {"ImprimirCupomNaoFiscal1", &ImpressaoMatricialPedido::ImprimirCupomNoFiscal1Click},
                    {"ImprimirPedidoParcelado1", &ImpressaoMatricialPedido::ImprimirPedidoParcelado1Click}};
    for (const auto& e : entradas) {
        QAction* a = menu->findChild<QAction*>(QLatin1String(e.nome));
        // A menu may lack some of these actions; those are skipped, and the ones found are enabled
        // as they get their handler.
        if (!a) continue;
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, protegido(this, e.acao));
    }
}

void ImpressaoMatricialPedido::ImprimirPedidoMatricial1Click() {
    imprimir([](TextReport& r, const DadosPedidoMatricial& d, const MomentoImpressao& m) {
        // The layout is chosen from the loaded order. The question about direct printing belongs
        // to Confissao alone and comes after the order has been read, so it is not asked for an
        // order that was not found.
        switch (layoutPedidoMatricial(d)) {
        case LayoutPedidoMatricial::Confissao:
            imprimirPedidoConfissao(r, d, m,
                                    mensagens().perguntar(QStringLiteral("Atenção"),
                                                          QStringLiteral("Enviar direto para impressora?")) == Resposta::Sim);
            break;
        case LayoutPedidoMatricial::Recibo:
            imprimirPedidoRecibo(r, d, m);
            break;
        case LayoutPedidoMatricial::Formulario:
            imprimirPedidoFormulario(r, d, m);
            break;
        }
    });
}

void ImpressaoMatricialPedido::N028ABCdeClientes1Click() { imprimir(imprimirPedidoEntrega); }

void ImpressaoMatricialPedido::ImprimirContrato1Click() {
    // The company's logo in the working folder, when there is one.
    const QString arquivo = AppPaths::naPastaTrabalho(QStringLiteral("logoempresa.bmp"));
    const QImage logo = QFileInfo::exists(arquivo) ? QImage(arquivo) : QImage();
    // logo can be captured by reference because imprimir runs the function before it returns.
    // Without the file it is a null image, passed on as such.
    imprimir([&logo](TextReport& r, const DadosPedidoMatricial& d, const MomentoImpressao&) { imprimirContrato(r, d, logo); });
}

void ImpressaoMatricialPedido::Impressoptica1Click() { imprimir(imprimirOrdemOtica); }

void ImpressaoMatricialPedido::ImprimirOrdemdeServio1Click() { imprimir(imprimirOrdemServico); }

void ImpressaoMatricialPedido::ImprimirOSGrfica1Click() { imprimir(imprimirOSGrafica); }

void ImpressaoMatricialPedido::ImprimirRomaneio1Click() {
    imprimir([](TextReport& r, const DadosPedidoMatricial& d, const MomentoImpressao& m) {
        // The company's CNPJ, as loaded with the order, decides between the receipt layout and the
        // ordinary romaneio.
        if (empresaComRomaneioCupom(d.empresa.cnpj))
            imprimirPedidoRecibo(r, d, m);
        else
            imprimirRomaneio(r, d, m);
    });
}

void ImpressaoMatricialPedido::ImprimirCupomNoFiscal1Click() { cupom(false); }

void ImpressaoMatricialPedido::ImprimirPedidoParcelado1Click() { cupom(true); }

void ImpressaoMatricialPedido::cupom(bool comParcelamento) {
    const auto d = lerPedido(pedido_());
    if (!d) return;
    mostrarCupom(dono_, cupomPedido(*d, {sessao().UsuarioLogin, QDateTime::currentDateTime()}, comParcelamento));
}

void ImpressaoMatricialPedido::imprimir(const Impressao& impressao) {
    const auto d = lerPedido(pedido_());
    if (!d) return;
    // r lives until impressao returns, so a layout routine must not keep a reference to it. The
    // mail handler copies dono_ and does not depend on this object.
    TextReport r;
    r.OnSendMail = [dono = dono_](TextReport& rel) { EnviarRelatorioPorEmail(rel, dono); };
    // The login and the time are taken once, after loading, so the layout routine works with a
    // single moment for the whole printout.
    impressao(r, *d, {sessao().UsuarioLogin, QDateTime::currentDateTime()});
}

} // namespace telvara::vendas
