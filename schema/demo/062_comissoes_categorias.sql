-- Commissions: two orders invoiced today with commissioned lines (one with a
-- 10 % discount, so "RECALCULO" brings its commission down), for the
-- commission screen's default period (today to the month's end); and an order
-- of July 2020, the repair's default period, with two titles that share its
-- commission once "Corrigir" runs.
INSERT IGNORE INTO pedido (numped, NumOrcamento, dtpedido, hrpedido, codcli, usuariodig, codusur, codfunc,
  tipopedido, Estatistica, liberado, faturado, dtfatura, percdesconto, vldesconto, vltotal, vlliquido, vlorigin,
  vlcomissao, perlucroreal, vlpcustovendareal, codcategoria, codforma, codmoeda, codfilial, CodChamado, numos) VALUES
  (6201, 0, CURDATE(), '09:10:00', 2, 'DEMO', 1, 1, 'I', 'S', 'S', 'S', CURDATE(), 10, 149.50, 1495.00, 1345.50,
   1495.00, 44.85, 38.20, 514.00, 1, 3, 3, 1, '0', '0'),
  (6202, 0, CURDATE(), '11:30:00', 3, 'DEMO', 1, 0, 'I', 'S', 'S', 'S', CURDATE(), 0, 0, 4250.00, 4250.00,
   4250.00, 212.50, 34.12, 1450.00, 2, 3, 3, 1, '0', '0'),
  (6203, 0, '2020-07-15', '14:00:00', 4, 'DEMO', 1, 1, 'I', 'S', 'S', 'S', '2020-07-20', 0, 0, 980.00, 980.00,
   980.00, 10.00, 30.00, 300.00, 1, 3, 3, 1, '0', '0');

INSERT IGNORE INTO pedidoitens (coditem, numped, codcli, codprod, punit, qt, vldesc, perComissao, vlliq, vlorigin,
  dtpedido, pcusto, ptabela, vlcomissao, Estatistica, promocao, xUND) VALUES
  (62001, 6201, 2, 1, 890.00, 1, 0, 3, 890.00, 890.00, CURDATE(), 540.00, 890.00, 26.70, 'S', 'N', 'UN'),
  (62002, 6201, 2, 2, 302.50, 2, 0, 3, 605.00, 605.00, CURDATE(), 180.00, 310.00, 18.15, 'S', 'N', 'UN'),
  (62003, 6202, 3, 4, 4250.00, 1, 0, 5, 4250.00, 4250.00, CURDATE(), 2800.00, 4250.00, 212.50, 'S', 'N', 'UN'),
  (62004, 6203, 4, 1, 890.00, 1, 0, 0, 890.00, 890.00, '2020-07-15', 540.00, 890.00, 0, 'S', 'N', 'UN'),
  (62005, 6203, 4, 3, 90.00, 1, 0, 0, 90.00, 90.00, '2020-07-15', 51.20, 95.50, 10.00, 'S', 'N', 'UN');

INSERT IGNORE INTO contasreceber (codrec, numped, codcli, parcela, dtvencimento, vlliq, vlcomissao) VALUES
  (6201, 6203, 4, '1', '2020-08-20', 490.00, 10.00),
  (6202, 6203, 4, '2', '2020-09-20', 490.00, 10.00);

-- Sales by category: the order of today is a service order (drawn red, its
-- service order printable from the list's menu) and an order of last week
-- whose service was finalized.
INSERT IGNORE INTO pedido (numped, NumOrcamento, dtpedido, hrpedido, codcli, usuariodig, codusur, codfunc,
  tipopedido, Estatistica, liberado, faturado, vltotal, vlliquido, vlorigin, perlucroreal, vlpcustovendareal,
  codcategoria, dtFinalizacao, TipoOS, codforma, codmoeda, codfilial, CodChamado, numos) VALUES
  (6204, 0, CURDATE() - INTERVAL 7 DAY, '08:30:00', 4, 'DEMO', 1, 1, 'I', 'S', 'S', 'N', 650.00, 650.00, 650.00,
   41.00, 383.50, 1, CURDATE() - INTERVAL 2 DAY, 'N', 3, 3, 1, '0', '0');
INSERT IGNORE INTO pedidoitens (coditem, numped, codcli, codprod, punit, qt, vldesc, perComissao, vlliq, vlorigin,
  dtpedido, pcusto, ptabela, vlcomissao, Estatistica, promocao, xUND) VALUES
  (62006, 6204, 4, 3, 95.50, 2, 0, 0, 191.00, 191.00, CURDATE() - INTERVAL 7 DAY, 51.20, 95.50, 0, 'S', 'N', 'UN'),
  (62007, 6204, 4, 6, 459.00, 1, 0, 0, 459.00, 459.00, CURDATE() - INTERVAL 7 DAY, 0, 459.00, 0, 'S', 'N', 'SV');
UPDATE pedido SET TipoOS = 'S' WHERE numped = 6202;

-- Fabrication grid of last week's order: sizes P and M in blue and white for
-- its first line; "Imprimir Grade" completes the second line with zero cells
-- and prints the quantities.
INSERT IGNORE INTO itensfabricacao (iditem, coditem, codprod, numped, qtde, cor, tamanho, serigrafia, data, hora,
  usuario, codusuario) VALUES
  (6201, 62006, 3, 6204, 10, 'AZUL', 'P', 'FRENTE', CURDATE() - INTERVAL 7 DAY, '08:40:00', 'DEMO', 1),
  (6202, 62006, 3, 6204, 6, 'BRANCO', 'P', 'FRENTE', CURDATE() - INTERVAL 7 DAY, '08:40:00', 'DEMO', 1),
  (6203, 62006, 3, 6204, 4, 'AZUL', 'M', 'FRENTE', CURDATE() - INTERVAL 7 DAY, '08:40:00', 'DEMO', 1),
  (6204, 62006, 3, 6204, 0, 'BRANCO', 'M', 'FRENTE', CURDATE() - INTERVAL 7 DAY, '08:40:00', 'DEMO', 1);
