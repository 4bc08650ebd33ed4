-- Received cheques for the cheque control: one in each usual state (with
-- their holder where known), one returned and marked "CHEQUE DEVOLVIDO",
-- one given back to the customer, and the deposit and custody items of the
-- deposited and custodied ones.
INSERT IGNORE INTO contasreceber (codrec, numped, NumPedOrig, PedidosCR, Pedidos, codcli, codcor, parcela, vlliq,
  dtfaturamento, dtvencimento, dtquitacao, tipo, moeda, moedaorig, codusur, nomeusur, codbanco, codcaixa, codfilial,
  CodChamado, NossoNumero, lote, NumCheque, NumBanco, StatusCH, QtDevolucao, CodDeposito, CodCustodia, historico) VALUES
  (8001, 8001, 8001, '8001', '8001', 2, 1, '1/3', 1250.00, '2026-10-05', '2026-11-05', '2026-11-06', 'F', 2, 2, 1,
   'DEMO', 1, 1, 1, '0', '0', '0', '000451', '001', 'CDP', 0, 801, 0, ''),
  (8002, 8001, 8001, '8001', '8001', 2, 1, '2/3', 1250.00, '2026-10-05', '2026-12-05', NULL, 'F', 2, 2, 1,
   'DEMO', 1, 1, 1, '0', '0', '0', '000452', '001', 'CC', 0, 0, 802, ''),
  (8003, 8001, 8001, '8001', '8001', 2, 1, '3/3', 1250.00, '2026-10-05', '2027-01-05', NULL, 'F', 2, 2, 1,
   'DEMO', 1, 1, 1, '0', '0', '0', '000453', '001', 'CP', 0, 0, 0, ''),
  (8004, 8004, 8004, '8004', '8004', 3, 0, '1/1', 3480.90, '2026-11-12', '2026-11-12', NULL, 'F', 2, 2, 1,
   'DEMO', 1, 1, 1, '0', '0', '0', '102030', '341', 'CA', 0, 0, 0, ''),
  (8005, 8005, 8005, '8005', '8005', 3, 0, '1/2', 890.00, '2026-09-20', '2026-10-20', NULL, 'F', 2, 2, 1,
   'DEMO', 1, 1, 1, '0', '0', '0', '778899', '237', 'CD1', 1, 0, 0, 'CHEQUE DEVOLVIDO'),
  (8006, 8005, 8005, '8005', '8005', 3, 0, '2/2', 890.00, '2026-09-20', '2026-11-20', NULL, 'F', 2, 2, 1,
   'DEMO', 1, 1, 1, '0', '0', '0', '778900', '237', 'CDC', 0, 0, 0, '');

INSERT IGNORE INTO depositoitens (CodDeposito, CodRec) VALUES (801, 8001);
INSERT IGNORE INTO custodiaitens (CodCustodia, CodRec) VALUES (802, 8002);
