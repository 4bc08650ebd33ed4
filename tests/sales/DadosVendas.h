#pragma once
// Rows for the sales tests: a signed-in user, customers, products, order
// lines, calls with parts, payment means, instalments. Each function states
// only what its test is about; the rest takes plausible defaults.
#include "core/BancoDados.h"
#include "core/Dinheiro.h"
#include "core/Sessao.h"

#include <QDate>
#include <QString>

namespace telvara::teste {

// ANA (code 4) with the given profile; "1" is the administrator's.
inline void entrarComo(const QString& perfil, int codigo = 4, const QString& login = QStringLiteral("ANA")) {
    sessao().UsuarioLogin = login;
    sessao().UsuarioCodigo = QString::number(codigo);
    sessao().UsuarioPerfil = perfil;
    sessao().EmpresaCodigo = QStringLiteral("1");
    executarSql(QStringLiteral("INSERT IGNORE INTO cadusuario (codusur, login, status) VALUES (?, ?, 'S')"),
                {codigo, login});
}

inline void clienteVenda(int codcli, const QString& nome) {
    executarSql(QStringLiteral("INSERT INTO cadcliente (codcli, cliente, fantasia, cnpj, endereco, numero, cidade, uf,"
                               " tel1, Ativo) VALUES (?, ?, ?, '12.345.678/0001-95', 'RUA DAS BOMBAS', '100', 'SANTOS',"
                               " 'SP', '(13)3222-0000', 'S')"),
                {codcli, nome, nome + QStringLiteral(" LTDA")});
}

struct ProdutoVenda {
    int codprod = 1;
    QString descricao = QStringLiteral("BICO DE ABASTECIMENTO");
    QString punit = QStringLiteral("100");
    QString pcusto = QStringLiteral("60");
    QString qtestoque = QStringLiteral("10");
    QString revenda = QStringLiteral("S");
};
inline void produtoVenda(const ProdutoVenda& p) {
    executarSql(QStringLiteral("INSERT INTO cadprod (codprod, descricao, und, punit, pcusto, qtestoque, revenda, Veiculo,"
                               " referencia) VALUES (?, ?, 'UN', ?, ?, ?, ?, 'N', 'REF')"),
                {p.codprod, p.descricao, p.punit, p.pcusto, p.qtestoque, p.revenda});
}

// A column's value as text; amounts (DECIMAL, which the driver hands over as a
// double) as their decimal text with four places, "12.5000".
inline QString textoDoValor(const QVariant& x) {
    if (x.typeId() == QMetaType::Double) return Dinheiro::deBanco(x).paraDecimal(4);
    return x.toString();
}
inline QString textoColuna(const QString& sql, const QVariantList& v = {}) { return textoDoValor(valorUnico(sql, v)); }

// A line of an order as the item entry writes it.
struct LinhaVenda {
    qint64 numped = 0;
    int codprod = 1;
    QString qt = QStringLiteral("1");
    QString punit = QStringLiteral("100");
    QString vllucro = QStringLiteral("40");
    QString pcusto = QStringLiteral("60");
    QString vlcomissao = QStringLiteral("0");
    QString promocao = QStringLiteral("N");
};
inline qint64 linhaVenda(const LinhaVenda& l) {
    Consulta c = executarSql(
        QStringLiteral("INSERT INTO pedidoitens (numped, codprod, qt, punit, vlliq, vlorigin, vllucro, pcusto, vlcomissao,"
                       " promocao, Estatistica) VALUES (?, ?, ?, ?, CAST(? AS DECIMAL(15,4)) * ?, CAST(? AS DECIMAL(15,4)) * ?,"
                       " ?, ?, ?, ?, 'S')"),
        {l.numped, l.codprod, l.qt, l.punit, l.qt, l.punit, l.qt, l.punit, l.vllucro, l.pcusto, l.vlcomissao, l.promocao});
    return c.ultimoId().toLongLong();
}

// An order row as "Novo" leaves it, of the given kind and customer.
inline qint64 pedidoVenda(const QString& tipo, int codcli = 30) {
    Consulta c = executarSql(QStringLiteral("INSERT INTO pedido (dtpedido, codcli, tipopedido, Estatistica, NumOrcamento,"
                                            " codforma, codmoeda) VALUES (CURDATE(), ?, ?, 'S', 0, 1, 0)"),
                             {codcli, tipo});
    return c.ultimoId().toLongLong();
}

inline int moedaVenda(const QString& nome, const QString& tipo) {
    return executarSql(QStringLiteral("INSERT INTO cadmoeda (moeda, tipo) VALUES (?, ?)"), {nome, tipo})
        .ultimoId()
        .toInt();
}

inline void parcelaVenda(qint64 numped, int parcela, const QString& valor) {
    executarSql(QStringLiteral("INSERT INTO cadformapag (numped, parcela, dtvencimento, valor, tipo, codmoeda)"
                               " VALUES (?, ?, CURDATE(), ?, 2, 1)"),
                {numped, parcela, valor});
}

// A closed call of customer `codcli` with its service-order number and date.
inline void chamadoVenda(qint64 codchamado, int codcli, const QString& numos, const QDate& atendimento) {
    executarSql(QStringLiteral("INSERT INTO cadchamado (codchamado, codcli, status, numos, dtatendimento, numped)"
                               " VALUES (?, ?, 'FINALIZADO', ?, ?, 0)"),
                {codchamado, codcli, numos, atendimento});
}

inline qint64 parteChamado(qint64 codchamado, int codprod, double qt) {
    return executarSql(QStringLiteral("INSERT INTO cadchamadoitens (codchamado, codprod, codID, qt, numped, ItemPedido)"
                                      " VALUES (?, ?, 1, ?, 0, 0)"),
                       {codchamado, codprod, qt})
        .ultimoId()
        .toLongLong();
}

} // namespace telvara::teste
