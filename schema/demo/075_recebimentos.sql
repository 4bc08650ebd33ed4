-- The receivables desk of the demo: orders waiting to be invoiced (one of a
-- service call, one quote), an order invoiced in three boletos waiting to be
-- received (the first one overdue), and two entries received and waiting for
-- the cash closing (one in cash, one by credit card).

INSERT IGNORE INTO pedido (numped, dtpedido, hrpedido, codcli, cliente, usuariodig, tipopedido, Estatistica,
  vltotal, vlliquido, codmoeda, CodChamado) VALUES
  (7501, '2026-12-01', '09:10:00', 2, 'AUTO POSTO ESTRELA DO SUL LTDA', 'DEMO', 'I', 'S', 890.00, 890.00, 3, '0'),
  (7502, '2026-12-05', '14:30:00', 3, 'REDE BOA VIAGEM COMBUSTIVEIS S/A', 'MARIA', 'I', 'S', 1240.00, 1240.00, 1, '1'),
  (7503, '2026-12-08', '11:00:00', 2, 'AUTO POSTO ESTRELA DO SUL LTDA', 'DEMO', 'O', 'N', 4250.00, 4250.00, 3, '0');

INSERT IGNORE INTO pedido (numped, dtpedido, hrpedido, codcli, cliente, usuariodig, tipopedido, Estatistica,
  vltotal, vlliquido, codmoeda, CodChamado, dtfatura, numchassi) VALUES
  (7505, '2026-10-28', '10:00:00', 3, 'REDE BOA VIAGEM COMBUSTIVEIS S/A', 'DEMO', 'I', 'S', 1800.00, 1800.00, 3, '0',
   '2026-10-30', 'BOLETO'),
  (7506, '2026-11-25', '15:20:00', 2, 'AUTO POSTO ESTRELA DO SUL LTDA', 'DEMO', 'I', 'S', 430.00, 430.00, 1, '0',
   '2026-11-25', 'BOLETO');

INSERT IGNORE INTO contasreceber (codrec, numped, NumPedOrig, PedidosCR, Pedidos, codcli, parcela, vlliq,
  dtfaturamento, dtvencimento, acertado, tipo, moeda, moedaorig, codusur, nomeusur, codbanco, codcaixa, codfilial,
  CodChamado, NossoNumero, lote) VALUES
  (7511, 7505, 7505, '7505', '7505', 3, '1/3', 600.00, '2026-10-30', '2026-11-30', 'Z', 'F', 3, 3, 1, 'DEMO', 2, 1,
   1, '0', '0', '0'),
  (7512, 7505, 7505, '7505', '7505', 3, '2/3', 600.00, '2026-10-30', '2026-12-30', 'Z', 'F', 3, 3, 1, 'DEMO', 2, 1,
   1, '0', '0', '0'),
  (7513, 7505, 7505, '7505', '7505', 3, '3/3', 600.00, '2026-10-30', '2027-01-30', 'Z', 'F', 3, 3, 1, 'DEMO', 2, 1,
   1, '0', '0', '0');

INSERT IGNORE INTO contasreceber (codrec, numped, NumPedOrig, PedidosCR, Pedidos, codcli, parcela, vlliq,
  dtfaturamento, dtvencimento, dtquitacao, dtRecebimento, acertado, confirmado, tipo, moeda, moedaorig, codusur,
  nomeusur, codbanco, codcaixa, codfilial, CodChamado, NossoNumero, lote, avulso) VALUES
  (7521, 7506, 7506, '7506', '7506', 2, '1/2', 215.00, '2026-11-25', '2026-11-25', '2026-11-25', '2026-11-25', 'S',
   'N', 'F', 1, 1, 1, 'DEMO', 1, 1, 1, '0', '0', '0', 'N'),
  (7522, 7506, 7506, '7506', '7506', 2, '2/2', 215.00, '2026-11-25', '2026-11-25', '2026-11-25', '2026-11-25', 'S',
   'N', 'F', 4, 4, 1, 'DEMO', 1, 1, 1, '0', '0', '0', 'N');
