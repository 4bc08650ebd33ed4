#pragma once
// Service invoices ("notas de serviço") of the wider system's tables: the
// header (nfsaidas, tipo 'S'), its service lines (nfsaidasitens, services
// being cadprod rows with revenda 'N') and one free complement per line
// (cadcomplementoitens). Lines and totals are written as they change; the
// writes of one change are one transaction (the three tables are InnoDB).
//
// The header's key is the fourteen digits of its creation moment
// (DDMMYYYYHHMMSS); when another workstation took that second, the next free
// second is used. The invoice number typed by the user is unique among the
// service invoices of a series: a number taken is refused with a message,
// and a unique key on the series and number holds it against two
// workstations writing the same number at once.
#include "core/BancoDados.h"
#include "core/Dinheiro.h"
#include "financeiro/Operador.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <optional>

namespace telvara::receber {

struct ClienteNota {
    int codcli = 0;
    QString cliente, endereco, numero, bairro, cidade, uf, cnpj, cpf, ie;
};

struct ServicoNota {
    int codprod = 0;
    QString descricao;
    QString und;
    Dinheiro punit;
};

struct CabecalhoNota {
    QString numtranssaida;
    int codcli = 0;
    QDate dtemissao;
    QTime hremissao;
    QString numnota;
    QString cfop;
    QString serie;
    Dinheiro vlprod, vlnota;
};

struct ItemNota {
    qint64 numsaidas = 0;
    int codprod = 0;
    QString descricao;      // the service's description
    QString complemento;
    QString und;
    Dinheiro quantidade;
    Dinheiro unitario;
    Dinheiro total;
    // The description printed and listed: the service's, a blank, the complement.
    QString descricaoCompleta() const;
};

// What the header fields hold when a line is inserted or the invoice saved.
struct DadosCabecalho {
    int codcli = 0;
    QDate dtemissao;
    QString numnota;
};

struct EntradaItemNota {
    int codprod = 0;
    Dinheiro quantidade;
    Dinheiro unitario;
};

struct ResultadoNota {
    bool feito = false;
    QString recusa;          // why nothing was written
    qint64 numsaidas = 0;    // the inserted line
};

// Print positions of a pre-printed form (cadlayoutnf).
struct LayoutNota {
    int codlayout = 0;
    int QtLinhasDoc = 66, QtColunasDoc = 136;
    int LinNome = 0, ColNome = 0, TamNome = 0;
    int LinCNPJ = 0, ColCNPJ = 0;
    int LinEndereco = 0, ColEndereco = 0, TamEndereco = 0;
    int LinNumero = 0, ColNumero = 0;
    int LinBairro = 0, ColBairro = 0, TamBairro = 0;
    int LinMunicipio = 0, ColMunicipio = 0;
    int LinUF = 0, ColUF = 0;
    int LinIECliente = 0, ColIECliente = 0;
    int LinDtEmissao = 0, ColDtEmissao = 0;
    int LinDescricao = 0, ColDescricao = 0, TamDescricao = 0;
    int ColUnd = 0, ColQtde = 0, ColVlUnit = 0, ColVlTotal = 0;
    int PulaLinhas = 1, QtdeItens = 0;
    int LinVlTotalProdutos = 0, ColVlTotalProdutos = 0;
    int LinVlTotalNF = 0, ColVlTotalNF = 0;
    int LinObsAleatoria = 0, ColObsAleatoria = 0;
    int LinObsAleatoria2 = 0, ColObsAleatoria2 = 0, TamObsAleatoria2 = 0;
};

class NotasServico {
public:
    explicit NotasServico(QSqlDatabase db = BancoDados::conexao()) : db_(std::move(db)) {}

    // The refusals, as the screen shows them.
    static QString semCliente() { return QStringLiteral("Por favor, informe o cliente"); }
    static QString semNumero() { return QStringLiteral("Por favor, informe um número para a nota fiscal."); }
    static QString numeroEmUso(const QString& numnota, const QString& serie);
    static QString itensDemais(int maximo);
    static QString semLayout();

    // The key of an invoice created at `momento`: DDMMYYYYHHMMSS.
    static QString chaveDoMomento(const QDateTime& momento);
    // "6102" when the customer's state differs from the company's, else "5102".
    static QString cfop(const QString& ufCliente, const QString& ufEmpresa);

    // "Novo": writes the header (tipo 'S', no customer, today) and gives its key.
    QString criar(const QDateTime& momento, const Operador& op) const;

    std::optional<ClienteNota> cliente(int codcli) const;
    std::optional<ServicoNota> servico(int codprod) const;
    QString ufEmpresa() const;

    // "Inserir": checks the customer, the number (typed and free in its
    // series) and the layout's line limit, then writes the header fields,
    // the line, its empty complement and the header's totals in one
    // transaction.
    ResultadoNota inserirItem(const QString& numtranssaida, const DadosCabecalho& cab, const EntradaItemNota& item,
                              const Operador& op) const;
    // "Excluir Item": the line and its complement, then the totals.
    void excluirItem(const QString& numtranssaida, qint64 numsaidas) const;
    // "X" of the complement panel.
    void gravarComplemento(qint64 numsaidas, const QString& complemento) const;
    // "Salvar": the header fields with the CFOP of the customer's state.
    ResultadoNota salvar(const QString& numtranssaida, const DadosCabecalho& cab) const;
    // "Excluir": the lines, their complements and the header.
    void excluir(const QString& numtranssaida) const;
    // "Cancelar" on an invoice created and left without lines: the empty header goes.
    bool descartarSeVazia(const QString& numtranssaida) const;
    // "Imprimir": the header's totals set again from its lines.
    void atualizarTotais(const QString& numtranssaida) const;

    std::optional<CabecalhoNota> cabecalho(const QString& numtranssaida) const;
    QList<ItemNota> itens(const QString& numtranssaida) const;
    // The layout row chosen by cadparametos.codLayoutservico; nullopt when missing.
    std::optional<LayoutNota> layout() const;

    // The pickers' statements ("begins with" the text, bound and escaped).
    // Customers: codcli, cliente, cnpj by name. Services: codprod, descricao
    // (revenda 'N') by description. Invoices: numtranssaida, numnota,
    // dtemissao, cliente, vlnota of tipo 'S' by customer name and number.
    static QString sqlClientes(const QString& inicio, QVariantList* valores);
    static QString sqlServicos(const QString& inicio, QVariantList* valores);
    static QString sqlNotas(const QString& inicio, QVariantList* valores);

    // Tests: runs inside the transaction of inserirItem after the checks,
    // before the writes (another workstation's write meanwhile).
    static inline std::function<void()> antesDeGravar;

private:
    // Empty when the number may be used by this header; otherwise why not.
    QString conferirNumero(const QString& numtranssaida, const QString& numnota) const;
    void gravarCabecalho(const QString& numtranssaida, const DadosCabecalho& cab) const;
    void gravarTotais(const QString& numtranssaida) const;
    QSqlDatabase db_;
};

} // namespace telvara::receber
