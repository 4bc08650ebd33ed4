#pragma once
// The rows the receipt tests share and how they read receipts back.
#include "core/BancoDados.h"

#include <QString>
#include <QStringList>

namespace telvara::teste {

// Four customers: a company with a CNPJ, a person with a CPF, a company whose
// trade name holds a '%', a person whose trade name holds a '_'.
inline void inserirClientesRecibo() {
    executarSql("INSERT INTO cadcliente (codcli, cliente, fantasia, cidade, bairro, uf, cpf, cnpj) VALUES"
                " (1, 'POSTO ALFA LTDA', 'ALFA', 'SANTOS', 'CENTRO', 'SP', '', '12.345.678/0001-95'),"
                " (2, 'JOAO DA SILVA', 'OFICINA DO JOAO', 'CAMPINAS', 'TAQUARAL', 'SP', '123.456.789-09', ''),"
                " (3, 'AUTO POSTO BETA', 'BETA 100%', 'SANTOS', 'GONZAGA', 'SP', NULL, '98.765.432/0001-10'),"
                " (4, 'MARIA SOUZA', 'SANTOS_PECAS', 'SAO VICENTE', 'CENTRO', 'SP', '987.654.321-00', NULL)");
}

// A receipt's row: customer|nfservico|dtrecibo|desconto|valor|obs ("-" for NULL).
inline QString linhaRecibo(int codrecibo) {
    return valorUnico("SELECT CONCAT_WS('|', codcliente, COALESCE(nfservico, '-'), COALESCE(dtrecibo, '-'),"
                      " COALESCE(CAST(desconto AS CHAR), '-'), CAST(valor AS CHAR), COALESCE(obs, '-'))"
                      " FROM recibo WHERE codrecibo = ?",
                      {codrecibo})
        .toString();
}

// Its lines in order: descricao|und|qt|punit|total|codprod.
inline QStringList itensDoRecibo(int codrecibo) {
    QStringList r;
    Consulta c("SELECT CONCAT_WS('|', descricao, und, CAST(qt AS CHAR), CAST(punit AS CHAR), CAST(total AS CHAR),"
               " codprod) FROM reciboitens WHERE codrecibo = ? ORDER BY coditem");
    c.bind(codrecibo).exigir();
    while (c.proximo()) r << c.valor(0).toString();
    return r;
}

} // namespace telvara::teste
