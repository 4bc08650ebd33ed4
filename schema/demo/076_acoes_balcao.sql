-- The receivables desk's actions in the demo: a pending order with two lines
-- to turn into a quote or cancel, a quote to turn back into an order, an order
-- invoiced in two open boletos whose plan can still be changed ("ALTERAR
-- PARCELA DO PEDIDO"), an order whose titles went through every step (its
-- extract shows each status and a replaced boleto) and an order cancelled at
-- the desk with its audit line.

INSERT IGNORE INTO pedido (numped, dtpedido, hrpedido, codcli, cliente, usuariodig, codusur, tipopedido,
  Estatistica, vltotal, vlliquido, vlcomissao, codmoeda, CodChamado, dtfatura, numchassi, dtcancel, hrcancel,
  codusurcancel, usurcancel) VALUES
  (7601, CURDATE() - INTERVAL 2 DAY, '08:45:00', 3, 'REDE BOA VIAGEM COMBUSTIVEIS S/A', 'DEMO', 1, 'I', 'S',
   1234.56, 1234.56, 37.04, 3, '0', NULL, NULL, NULL, NULL, 0, NULL),
  (7602, CURDATE() - INTERVAL 6 DAY, '16:10:00', 2, 'AUTO POSTO ESTRELA DO SUL LTDA', 'MARIA', 2, 'O', 'N',
   605.00, 605.00, 18.15, 3, '0', NULL, NULL, NULL, NULL, 0, NULL),
  (7603, CURDATE() - INTERVAL 12 DAY, '10:30:00', 2, 'AUTO POSTO ESTRELA DO SUL LTDA', 'DEMO', 1, 'I', 'S',
   1200.00, 1200.00, 36.00, 3, '0', CURDATE() - INTERVAL 10 DAY, 'BOLETO', NULL, NULL, 0, NULL),
  (7605, CURDATE() - INTERVAL 70 DAY, '09:00:00', 3, 'REDE BOA VIAGEM COMBUSTIVEIS S/A', 'DEMO', 1, 'I', 'S',
   2000.00, 2000.00, 0, 3, '0', CURDATE() - INTERVAL 68 DAY, 'BOLETO', NULL, NULL, 0, NULL),
  (7606, CURDATE() - INTERVAL 4 DAY, '11:20:00', 2, 'AUTO POSTO ESTRELA DO SUL LTDA', 'DEMO', 1, 'C', 'N',
   320.00, 320.00, 0, 1, '0', NULL, NULL, CURDATE() - INTERVAL 3 DAY, '17:05:00', 8, 'DEMO');

INSERT IGNORE INTO pedidoitens (coditem, numped, codcli, codprod, punit, qt, vlliq, vlorigin, dtpedido,
  Estatistica, xUND, codusurcancel, usurcancel) VALUES
  (76011, 7601, 3, 1, 890.00, 1, 890.00, 890.00, CURDATE() - INTERVAL 2 DAY, 'S', 'UN', 0, NULL),
  (76012, 7601, 3, 3, 344.56, 1, 344.56, 344.56, CURDATE() - INTERVAL 2 DAY, 'S', 'UN', 0, NULL),
  (76021, 7602, 2, 2, 302.50, 2, 605.00, 605.00, CURDATE() - INTERVAL 6 DAY, 'N', 'UN', 0, NULL),
  (76061, 7606, 2, 3, 320.00, 1, 320.00, 320.00, CURDATE() - INTERVAL 4 DAY, 'N', 'UN', 8, 'DEMO');

INSERT IGNORE INTO log_sistema (codlog, numped, log, data, hora) VALUES
  (7606, 7606, 'Pedido excluído pelo usuário: DEMO. Esse pedido pertencia ao cliente AUTO POSTO ESTRELA DO SUL LTDA'
   ' e era no valor de R$ 320,00', CURDATE() - INTERVAL 3 DAY, '17:05:00');

-- Order 7603: two open boletos without a bank number yet (one overdue, one due
-- today), and the plan they came from.
INSERT IGNORE INTO cadformapag (codforma, numped, parcela, dtvencimento, forma, valor, tipo, codmoeda,
  txadministrativa, documento, autorizacao, NumCheque, NumBanco, NossoNumero, codfilial, codbanco, codcor,
  PedidosCR) VALUES
  (7631, 7603, 1, CURDATE() - INTERVAL 2 DAY, 'BOLETO', 600.00, 2, 3, 0, '0', '0', '0', '0', '0', 1, 3, 0, ''),
  (7632, 7603, 2, CURDATE(), 'BOLETO', 600.00, 2, 3, 0, '0', '0', '0', '0', '0', 1, 3, 0, '');

INSERT IGNORE INTO contasreceber (codrec, numped, NumPedOrig, PedidosCR, Pedidos, codcli, parcela, vlliq,
  vlcomissao, dtfaturamento, dtvencimento, acertado, tipo, moeda, moedaorig, codusur, nomeusur, codbanco, codcaixa,
  codfilial, CodChamado, NossoNumero, lote) VALUES
  (7631, 7603, 7603, '7603', '7603', 2, '1/2', 600.00, 18.00, CURDATE() - INTERVAL 10 DAY,
   CURDATE() - INTERVAL 2 DAY, 'Z', 'F', 3, 3, 1, 'DEMO', 3, 1, 1, '0', '0', '0'),
  (7632, 7603, 7603, '7603', '7603', 2, '2/2', 600.00, 18.00, CURDATE() - INTERVAL 10 DAY,
   CURDATE(), 'Z', 'F', 3, 3, 1, 'DEMO', 3, 1, 1, '0', '0', '0');

-- Order 7605: one title at each step (invoiced, received, cash closed,
-- reconciled) and a cancelled boleto the extract leaves out.
INSERT IGNORE INTO contasreceber (codrec, numped, NumPedOrig, PedidosCR, Pedidos, codcli, parcela, vlliq,
  dtfaturamento, dtvencimento, dtquitacao, dtRecebimento, cxencerrado, DtConciliacao, dtcancelamento, acertado,
  confirmado, tipo, moeda, moedaorig, codusur, nomeusur, codbanco, codcaixa, codfilial, CodChamado, NossoNumero,
  lote) VALUES
  (7651, 7605, 7605, '7605', '7605', 3, '1/4', 500.00, CURDATE() - INTERVAL 68 DAY, CURDATE() - INTERVAL 38 DAY,
   CURDATE() - INTERVAL 38 DAY, CURDATE() - INTERVAL 38 DAY, CURDATE() - INTERVAL 37 DAY,
   CURDATE() - INTERVAL 30 DAY, NULL, 'S', 'X', 'F', 3, 3, 1, 'DEMO', 3, 1, 1, '0', '7651', '0'),
  (7652, 7605, 7605, '7605', '7605', 3, '2/4', 500.00, CURDATE() - INTERVAL 68 DAY, CURDATE() - INTERVAL 8 DAY,
   CURDATE() - INTERVAL 8 DAY, CURDATE() - INTERVAL 8 DAY, CURDATE() - INTERVAL 7 DAY, NULL, NULL, 'S', 'X', 'F',
   3, 3, 1, 'DEMO', 3, 1, 1, '0', '7652', '0'),
  (7653, 7605, 7605, '7605', '7605', 3, '3/4', 500.00, CURDATE() - INTERVAL 68 DAY, CURDATE() - INTERVAL 1 DAY,
   CURDATE() - INTERVAL 1 DAY, CURDATE() - INTERVAL 1 DAY, NULL, NULL, NULL, 'S', 'N', 'F', 3, 3, 1, 'DEMO', 3, 1,
   1, '0', '7653', '0'),
  (7654, 7605, 7605, '7605', '7605', 3, '4/4', 500.00, CURDATE() - INTERVAL 68 DAY, CURDATE() + INTERVAL 22 DAY,
   NULL, NULL, NULL, NULL, NULL, 'Z', 'N', 'F', 3, 3, 1, 'DEMO', 3, 1, 1, '0', '7655', '0'),
  (7659, 7605, 7605, '7605', '7605', 3, '4/4', 500.00, CURDATE() - INTERVAL 68 DAY, CURDATE() + INTERVAL 22 DAY,
   NULL, NULL, NULL, NULL, CURDATE() - INTERVAL 20 DAY, 'Z', 'N', 'F', 3, 3, 1, 'DEMO', 3, 1, 1, '0', '7654', '0');

INSERT IGNORE INTO historicoBoleto (codhistorico, dtTroca, hrTroca, numped, codUsuario, usuarioTroca, motivoTroca,
  nossonumero) VALUES
  (7601, CURDATE() - INTERVAL 20 DAY, '14:12:00', '7605', '1', 'DEMO', 'CLIENTE PEDIU NOVO VENCIMENTO', '7654');
