#pragma once
// The print of a receipt: first the A4 page layout (letterhead and logo, the
// customer, the amount in figures and in words, the lines, the totals with
// the order and the observation, the order's instalments, the place and the
// long date, the signature), then the 96 x 88 text copy of the same receipt.
//
// Everything is read at once when the print starts (lerDadosImpressaoRecibo);
// the two layouts only place what they are given, so that tests read them on
// their page models.
//
// The observation has a block of its own in both layouts: in the text copy
// its lines (up to ten of 100 characters) sit beside the totals box and push
// the separator, the order block and the instalments down below them.
#include "core/BancoDados.h"
#include "core/Dinheiro.h"
#include "printing/RelatorioBandas.h"

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <optional>

class QWidget;

namespace telvara {
class TextReport;
}

namespace telvara::receber {

struct EmpresaImpressaoRecibo {
    QString razaosocial, cnpj, ie, telefone, endereco, numero, bairro, cidade, uf;
};

struct ClienteImpressaoRecibo {
    QString cliente, cidade, uf, cnpj;
};

struct LinhaImpressaoRecibo {
    QString codprod;     // the stored product code (the page layout's code)
    QString codigo;      // the text copy's code: codprod, or the line's number when it has none
    QString descricao, und;
    Dinheiro qt, punit, total;
};

// The receipt's order (pedido by the receipt's numped), as stored.
struct PedidoImpressaoRecibo {
    QString numos, dtatendimento, numped, codchamado;
    QDate dtpedido;
};

struct ParcelaImpressaoRecibo {
    QString parcela;
    QString forma;       // cadformapag.forma, as the page layout shows it
    QString moeda;       // the payment form's name; "SEM MOEDA" when unknown
    QDate dtvencimento;  // the server's date when the instalment has none
    Dinheiro valor;
};

struct DadosImpressaoRecibo {
    int codrecibo = 0;
    QDate dtrecibo;
    QString obs;
    bool cancelado = false;
    EmpresaImpressaoRecibo empresa;
    ClienteImpressaoRecibo cliente;
    QVector<LinhaImpressaoRecibo> linhas;
    Dinheiro totalItens;  // the lines' total
    Dinheiro desconto;    // as the editor holds it
    Dinheiro valor;       // lines' total less the discount
    std::optional<PedidoImpressaoRecibo> pedido;
    QVector<ParcelaImpressaoRecibo> parcelas;
    QString caminhoLogo;  // the fotos folder and the company's logo file; empty: no logo
    QString valorPorExtenso() const;
};

// Reads what the print shows of a receipt, with the discount the editor
// holds; nullopt when the receipt does not exist. Throws ErroBanco.
std::optional<DadosImpressaoRecibo> lerDadosImpressaoRecibo(int codrecibo, const Dinheiro& desconto,
                                                             QSqlDatabase db = BancoDados::conexao());

// The logo at `caminho`: a null picture when the path is empty, or when the
// picture cannot be read (then `aviso` tells why, in Portuguese).
QImage lerLogotipoRecibo(const QString& caminho, QString* aviso);

// "sexta-feira , 18 de dezembro de 2026": the receipt's long date, with
// Portuguese day and month names whatever the workstation's language.
QString dataLongaRecibo(const QDate& data);

// "Recebemos de " + name + " " + city + "-" + state + " - " + CNPJ.
QString linhaClienteRecibo(const ClienteImpressaoRecibo& c);

// The page layout. Named elements: titulo, logo, numero, empresa, documentos,
// telefone, recebemos, importancia, referente, pagina, item.<n>.codigo/
// descricao/und/qt/punit/total, os, pedido, dtpedido, chamado, dtos,
// subtotal, desconto, valor, obs, parcela.<n>.parcela/forma/vencimento/valor,
// local, assinatura, rodape.
class TfrmImpressaoRecibo {
public:
    TfrmImpressaoRecibo(DadosImpressaoRecibo dados, QImage logo);

    RelatorioBandas& montar();
    RelatorioBandas RLReport1;

private:
    DadosImpressaoRecibo d_;
    QImage logo_;
};

// The text copy on `r` (set up, opened and closed here): 96 columns by 88
// lines at 8 lines per inch, without accents, titled "Recibo". `impressao`
// is the workstation's clock, `login` who prints.
void imprimirReciboTexto(TextReport& r, const DadosImpressaoRecibo& dados, const QString& login,
                         const QDateTime& impressao);

// Both prints of a receipt one after the other, from the editor: the page
// layout's preview, then the text copy's. An unreadable logo is told and the
// receipt prints without it. False (after telling why) when the receipt is gone.
bool imprimirRecibo(int codrecibo, const Dinheiro& desconto);

} // namespace telvara::receber
