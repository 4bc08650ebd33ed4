-- Sales of the demo: a quote typed at the counter and saved (number 1, 5 %
-- discount), an order of the Estrela do Sul post with three planned
-- instalments, a bonus order, and the parts used on the closed call 4, which
-- waits in the dashboard's billing pane to be billed through the sales screen.

INSERT IGNORE INTO pedido (numped, NumOrcamento, dtpedido, hrpedido, IpMaquina, codcli, usuariodig, codusur,
  tipopedido, Estatistica, liberado, faturado, percdesconto, vldesconto, vltotal, vlliquido, vlorigin, vlcusto,
  vlcomissao, PercComiss, perlucro, vlpcustovenda, vlpcustovendareal, codforma, codmoeda, codfilial, obs2,
  NumRevisaoOrc, CodChamado, numos) VALUES
  (6001, 1, CURDATE() - INTERVAL 3 DAY, '10:05:00', '1921681020', 3, 'DEMO', 1, 'O', 'S', 'S', 'N', 5.00, 74.75,
   1495.00, 1420.25, 1420.25, 0, 44.85, 3.1578, 41.3378, 878.40, 878.40, 3, 3, 1,
   'Troca de bicos e mangueiras da ilha 1; validade 10 dias.', 0, '0', '0'),
  (6002, 0, CURDATE() - INTERVAL 1 DAY, '15:20:00', '1921681020', 2, 'DEMO', 1, 'I', 'S', 'S', 'N', 0, 0,
   4345.50, 4345.50, 4345.50, 0, 218.16, 5.0203, 31.9434, 2957.40, 2957.40, 3, 3, 1,
   'Placa CPU da bomba 3 e filtros.', 0, '0', '0'),
  (6003, 0, CURDATE(), '09:40:00', '1921681020', 4, 'DEMO', 1, 'B', 'S', 'S', 'N', 0, 0,
   120.00, 120.00, 120.00, 0, 12.00, 10.0000, 100.0000, 0, 0, 1, 1, 1, 'Aferição em cortesia.', 0, '0', '0');

INSERT IGNORE INTO pedidoitens (coditem, numped, codcli, codprod, punit, qt, vldesc, perComissao, vlliq, vlorigin,
  dtpedido, pcusto, ptabela, vllucro, perlucro, vllucroreal, perlucroreal, vlcomissao, Estatistica, promocao, xUND,
  dtpreventrega) VALUES
  (60001, 6001, 3, 1, 890.00, 1, 0, 3, 890.00, 890.00, CURDATE() - INTERVAL 3 DAY, 540.00, 890.00, 350.00, 39.33,
   350.00, 39.33, 26.70, 'S', 'N', 'UN', CURDATE() - INTERVAL 3 DAY),
  (60002, 6001, 3, 2, 302.50, 2, 7.50, 3, 605.00, 605.00, CURDATE() - INTERVAL 3 DAY, 180.00, 310.00, 122.50, 40.50,
   122.50, 40.50, 18.15, 'S', 'N', 'UN', CURDATE() - INTERVAL 3 DAY),
  (60003, 6002, 2, 4, 4250.00, 1, 0, 5, 4250.00, 4250.00, CURDATE() - INTERVAL 1 DAY, 2800.00, 4250.00, 1450.00,
   34.12, 1450.00, 34.12, 212.50, 'S', 'N', 'UN', CURDATE() - INTERVAL 1 DAY),
  (60004, 6002, 2, 3, 95.50, 1, 0, 2, 95.50, 95.50, CURDATE() - INTERVAL 1 DAY, 51.20, 95.50, 44.30, 46.39,
   44.30, 46.39, 1.91, 'S', 'N', 'UN', CURDATE() - INTERVAL 1 DAY),
  (60005, 6003, 4, 6, 120.00, 1, 0, 10, 120.00, 120.00, CURDATE(), 0, 120.00, 120.00, 100.00, 120.00, 100.00,
   12.00, 'S', 'N', 'SV', CURDATE());

-- The order's plan: three boletos that add up to its net total.
INSERT IGNORE INTO cadformapag (codforma, numped, parcela, dtvencimento, forma, valor, tipo, codmoeda,
  txadministrativa, documento, autorizacao, NumCheque, NumBanco, NossoNumero, codfilial, codbanco, codcor,
  PedidosCR) VALUES
  (6011, 6002, 1, CURDATE() + INTERVAL 29 DAY, 'BOLETO', 1448.50, 2, 3, 0, '0', '0', '0', '0', '0', 1, 3, 0, ''),
  (6012, 6002, 2, CURDATE() + INTERVAL 59 DAY, 'BOLETO', 1448.50, 2, 3, 0, '0', '0', '0', '0', '0', 1, 3, 0, ''),
  (6013, 6002, 3, CURDATE() + INTERVAL 89 DAY, 'BOLETO', 1448.50, 2, 3, 0, '0', '0', '0', '0', '0', 1, 3, 0, '');

-- Parts used on the closed call 4 (aferição at the Estrela do Sul post), not billed yet.
INSERT IGNORE INTO cadchamadoitens (coditemID, codprod, codchamado, codID, coditem, qt, data, hora, codusur,
  usuario, serial, numped, ItemPedido) VALUES
  (6001, 1, 4, 0, 0, 1, CURDATE() - INTERVAL 9 DAY, '10:10:00', 1, 'DEMO', '', 0, 0),
  (6002, 6, 4, 0, 0, 4, CURDATE() - INTERVAL 9 DAY, '11:30:00', 1, 'DEMO', '', 0, 0);
