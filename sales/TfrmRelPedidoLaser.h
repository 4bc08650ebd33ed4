#pragma once
// The order, quote and bonus-order printout on A4: the company and the title
// on every page, the customer, the lines, the totals with the notes and the
// call box, and the instalments, with the optional pictures beside the
// program (header, footer, watermark). The caller fills the data and the
// captions, then previews RLReport1.
#include "core/Dinheiro.h"
#include "printing/RelatorioBandas.h"

#include <QDate>
#include <QImage>
#include <QString>
#include <QVector>
#include <optional>

class QWidget;

namespace telvara::vendas {

struct EmpresaImpressao {
    QString razaosocial, fantasia, cnpj, ie, telefone;
};

struct ClienteImpressao {
    QString cliente, endereco, cidade, tel1, bairro;
    QString cpf;  // the CNPJ when it has 18 characters, else the CPF
};

struct PedidoImpressao {
    qint64 numped = 0;
    QString tipopedido;
    QDate dtpedido;
    int NumRevisaoOrc = 0;
    QDate DtRevisaoOrc;
    Dinheiro vltotal, vldesconto, vlliquido;
    QString obs2;
    QString codchamado, numos, dtatendimento;
    int codmoeda = 0, codforma = 0;
};

struct ItemImpressao {
    qint64 coditem = 0;
    qint64 codprod = 0;
    QString codfabricante, descricao, und, referencia, marca;
    Dinheiro qt, punit, vlliq;
    QString ncm;  // NomenclaturaMercosul
};

struct ParcelaImpressao {
    int parcela = 0;
    QString moeda;  // "SEM MOEDA" when the instalment has no payment form
    QDate dtvencimento;  // invalid: printed blank
    Dinheiro vlliq;
};

struct DadosImpressaoPedido {
    EmpresaImpressao empresa;
    ClienteImpressao cliente;
    PedidoImpressao pedido;
    QVector<ItemImpressao> itens;
    QVector<ParcelaImpressao> parcelas;
    // The names of the order's payment means and payment terms as stored;
    // empty when the code matches no row.
    QString nomeMoeda, nomeForma;
};

// The five data sets of an order; nullopt when there is no such order.
// Throws ErroBanco.
std::optional<DadosImpressaoPedido> carregarDadosImpressao(qint64 numped);

class TfrmRelPedidoLaser {
public:
    explicit TfrmRelPedidoLaser(DadosImpressaoPedido dados);

    // The captions and fields the caller sets (as the layout's components are named).
    QString RLLabel1 = QStringLiteral("PEDIDO DE VENDA");
    QString RLLabel2 = QStringLiteral("Nº Pedido:");
    QString RLLabel3 = QStringLiteral("Dt. Pedido:");
    QString RLLabel31 = QStringLiteral("Parcelamento do Pedido: ");
    QString lblPedCab, lblPedido;
    QString lblValidade;
    bool validadeVisivel = false;
    QString lblForma, lblMoeda;
    QString lblTotal, lblDesconto, lblLiquido;
    QString MemObs;
    bool revisaoVisivel = true;
    bool chamadoVisivel = false;
    QString lblChamado, lblOS, lblDtOS;
    bool parcelasVisiveis = true;
    // The brand column: its title, and whether it shows the NCM code instead.
    QString tituloMarca = QStringLiteral("Marca");
    bool colunaNcm = false;

    // The pictures beside the program: "cabecalhokw.jpg", "rodapekw.png" (or
    // "rodapekw.jpg"), "marcadaguakw.jpg". A missing or unreadable file
    // leaves its place empty.
    void carregarFiguras();
    QImage rlImgCabecalho, rlImgRodaPe, marcaDagua;

    const DadosImpressaoPedido& dados() const { return dados_; }

    // Lays the bands out from the fields above.
    RelatorioBandas& montar();
    RelatorioBandas RLReport1;

private:
    DadosImpressaoPedido dados_;
};

// What the printout says of an order, as the sales screen fills it: the
// title and captions by kind, the totals, the notes, the call box (48
// characters of each list). `moeda` and `forma` are the texts of the
// payment means and payment terms.
void preencherPedido(TfrmRelPedidoLaser& rel, const QString& moeda, const QString& forma);

// "Imprimir" of the sales screen and of the order searches: reads the order
// as stored, fills the layout and previews it with the e-mail button. The
// payment means and terms are the screen's texts; without them (a search),
// the names stored for the order. Messages for a missing order.
void visualizarPedido(QWidget* dono, qint64 numped, const std::optional<QString>& moeda = std::nullopt,
                    const std::optional<QString>& forma = std::nullopt);

// Previews a filled layout with the e-mail button (sent as "Pedido.pdf");
// the pictures beside the program are loaded first.
void visualizar(TfrmRelPedidoLaser& rel);

// Makes this printout the one the searches print (the program calls it once).
void ligarImpressaoPedido();

// The preview's e-mail: asks the addresses, sends the printout as
// "Pedido.pdf" over SMTP with the parameters' mail settings, and says how it
// went. After the printout has been printed from the preview it no longer sends.
void EnviaRelatorioEmail(RelatorioBandas& relatorio, const QString& numeroCabecalho);

} // namespace telvara::vendas
