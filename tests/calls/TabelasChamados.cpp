#include "tests/calls/TabelasChamados.h"

#include "core/BancoDados.h"

namespace telvara::teste {

void inserirCliente(int codcli, const QString& cliente, const QString& tipocontrado, const QString& ativo) {
    executarSql(QStringLiteral("INSERT INTO cadcliente (codcli, cliente, fantasia, cnpj, ENDERECO, NUMERO, "
                               "BAIRRO, CIDADE, UF, tipocontrado, Ativo) VALUES (?, ?, ?, ?, 'RUA A', '10', "
                               "'CENTRO', 'SANTOS', 'SP', ?, ?)"),
                {codcli, cliente, cliente + QStringLiteral(" FANTASIA"),
                 QStringLiteral("11.222.333/0001-%1").arg(codcli % 100, 2, 10, QLatin1Char('0')), tipocontrado,
                 ativo});
}

void inserirFuncionario(int codfunc, const QString& nome) {
    executarSql(QStringLiteral("INSERT INTO cadfunc (codfunc, nome, ativo) VALUES (?, ?, 'S')"), {codfunc, nome});
}

void inserirProduto(qint64 codprod, const QString& descricao) {
    executarSql(QStringLiteral("INSERT INTO cadprod (codprod, descricao, und, QTESTOQUE) VALUES (?, ?, 'UN', 5)"),
                {codprod, descricao});
}

int inserirEquipamentoCliente(int codcli, const QString& numserie, int numequipamento) {
    Consulta c = executarSql(
        QStringLiteral("INSERT INTO cadequipamentos (codcli, ativo, numserie, fabricante, modelo, tpcombustivel, "
                       "numequipamento) VALUES (?, 'S', ?, 'WAYNE', 'HELIX 6000', 'GASOLINA', ?)"),
        {codcli, numserie, numequipamento});
    return c.ultimoId().toInt();
}

qint64 inserirSelo(const QString& tipo, qint64 numero, int codfunc) {
    Consulta c = executarSql(QStringLiteral("INSERT INTO cadselo (tipo, descricao, codfunc, status, chamado, codcli, "
                                            "codid) VALUES (?, ?, ?, 'DISPONIVEL', 0, 0, 0)"),
                             {tipo, numero, codfunc});
    return c.ultimoId().toLongLong();
}

} // namespace telvara::teste
