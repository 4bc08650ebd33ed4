#pragma once
// The orders of the order-search benchmarks: 500,000 orders and quotes over
// four years up to 01/12/2026 (about 340 a day), 2,000,000 order lines and
// 20,000 customers whose names come from a small vocabulary, so that a typed
// word matches a realistic share of them. 60% orders, 30% quotes, 5% bonus
// orders, 3% cancelled, 2% of the wider system's kinds; 70% of the orders
// older than two months invoiced; 1% still being typed (Estatistica 'N').
// Every order of branch 1.
#include "core/ScriptSql.h"

namespace telvara::bench {

inline void popularPedidosBench() {
    executarScriptSql(QStringLiteral(R"SQL(
INSERT INTO cadcliente (codcli, cliente, fantasia, cnpj, cidade, uf, Ativo)
  SELECT seq,
         CONCAT(ELT(1 + seq MOD 7, 'AUTO POSTO', 'POSTO', 'REDE', 'COMERCIAL', 'TRANSPORTADORA', 'AUTO CENTER',
                    'COOPERATIVA'),
                ' ', ELT(1 + (seq DIV 7) MOD 11, 'ALFA', 'BETA', 'SANTOS', 'CENTRAL', 'DO VALE', 'SAO JORGE',
                         'BOA VIAGEM', 'IMPERIAL', 'PARANA', 'LITORAL', 'SERRA AZUL'),
                ' ', seq, ' LTDA'),
         CONCAT('FANTASIA ', seq), LPAD(seq * 7, 14, '0'), 'SANTOS', 'SP', IF(seq MOD 50 = 0, 'N', 'S')
  FROM seq_1_to_20000;
INSERT INTO pedido (numped, dtpedido, hrpedido, codcli, tipopedido, Estatistica, numchassi, dtfatura,
                    vltotal, vlliquido, NumOrcamento, CodChamado, codusur, usuariodig)
  SELECT seq, DATE_SUB('2026-12-01', INTERVAL atras DAY), '10:00:00', 1 + (seq * 7919) MOD 20000,
         CASE WHEN m < 60 THEN 'I' WHEN m < 90 THEN 'O' WHEN m < 95 THEN 'B' WHEN m < 98 THEN 'C'
              WHEN m = 98 THEN 'E' ELSE 'T' END,
         IF(seq MOD 97 = 0, 'N', 'S'),
         IF(atras > 60 AND m < 60 AND seq MOD 10 < 7, 'BOLETO', NULL),
         IF(atras > 60 AND m < 60 AND (seq MOD 10 < 7 OR seq MOD 3 = 0), DATE_SUB('2026-12-01', INTERVAL atras - 5 DAY),
            NULL),
         m * 50 + 10.5, m * 50 + 10, IF(m BETWEEN 60 AND 89, seq DIV 3, 0), '0', 1, 'BENCH'
  FROM (SELECT seq, seq MOD 100 AS m, (500000 - seq) * 1460 DIV 500000 AS atras FROM seq_1_to_500000) s;
INSERT INTO pedidoitens (numped, codcli, codprod, punit, qt, vlliq, dtpedido)
  SELECT 1 + (seq - 1) DIV 4, 1, 1 + seq MOD 5000, 10, 1 + seq MOD 3, 10 * (1 + seq MOD 3), '2026-01-01'
  FROM seq_1_to_2000000;
ANALYZE TABLE cadcliente, pedido, pedidoitens;
)SQL"));
}

} // namespace telvara::bench
