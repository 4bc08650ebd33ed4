-- The order search's actions and printouts at work: open and concluded
-- loading batches (the batch panel lists the open ones), a pre-sale with its
-- accountability term of 15 days (its responsibility term prints it), an
-- order that can still become a quote (its resale stock comes back), a quote
-- whose validity date was chosen, and orders with commission for
-- "Vendas com Comissão" with lines of commissioned products.

INSERT IGNORE INTO cadlote (codlote, lote, dtconclusao) VALUES
  (1, 'ROTA LITORAL SUL', NULL),
  (2, 'ROTA CAMPINAS', NULL),
  (3, 'ROTA RIBEIRAO PRETO', CURDATE() - INTERVAL 20 DAY);

INSERT IGNORE INTO pedido (numped, NumOrcamento, dtpedido, hrpedido, IpMaquina, codcli, usuariodig, codusur, codfunc,
  tipopedido, Estatistica, liberado, faturado, percdesconto, vldesconto, vltotal, vlliquido, vlorigin, vlcusto,
  vlcomissao, PercComiss, codforma, codmoeda, codfilial, obs2, NumRevisaoOrc, CodChamado, numos, PrazoEntrega,
  dtValOrcamento, lote) VALUES
  (6101, 0, CURDATE() - INTERVAL 6 DAY, '11:00:00', '1921681020', 2, 'DEMO', 1, 1, 'P', 'S', 'S', 'N', 0, 0,
   1780.00, 1780.00, 1780.00, 0, 53.40, 3.0000, 1, 1, 1, 'Consignação de bicos para teste na ilha 2.', 0, '0', '0',
   15, NULL, '0'),
  (6102, 0, CURDATE() - INTERVAL 2 DAY, '16:30:00', '1921681020', 4, 'DEMO', 1, 1, 'I', 'S', 'S', 'N', 0, 0,
   1201.00, 1201.00, 1201.00, 0, 36.03, 3.0000, 3, 3, 1, 'Mangueiras e filtros para a garagem.', 0, '0', '0',
   0, NULL, '1'),
  (6103, 0, CURDATE() - INTERVAL 4 DAY, '08:45:00', '1921681020', 3, 'DEMO', 1, 2, 'O', 'S', 'S', 'N', 0, 0,
   4250.00, 4250.00, 4250.00, 0, 212.50, 5.0000, 3, 3, 1, 'Proposta de troca da placa CPU da bomba 5.', 1, '0', '0',
   10, CURDATE() + INTERVAL 26 DAY, '0');

INSERT IGNORE INTO pedidoitens (coditem, numped, codcli, codprod, punit, qt, vldesc, perComissao, vlliq, vlorigin,
  dtpedido, pcusto, ptabela, vllucro, perlucro, vllucroreal, perlucroreal, vlcomissao, Estatistica, promocao, xUND,
  dtpreventrega) VALUES
  (61001, 6101, 2, 1, 890.00, 2, 0, 3, 1780.00, 1780.00, CURDATE() - INTERVAL 6 DAY, 540.00, 890.00, 700.00, 39.33,
   700.00, 39.33, 53.40, 'S', 'N', 'UN', CURDATE() - INTERVAL 6 DAY),
  (61002, 6102, 4, 2, 310.00, 3, 0, 3, 930.00, 930.00, CURDATE() - INTERVAL 2 DAY, 180.00, 310.00, 390.00, 41.94,
   390.00, 41.94, 27.90, 'S', 'N', 'UN', CURDATE() - INTERVAL 2 DAY),
  (61003, 6102, 4, 3, 95.50, 2, 0, 2, 191.00, 191.00, CURDATE() - INTERVAL 2 DAY, 51.20, 95.50, 88.60, 46.39,
   88.60, 46.39, 3.82, 'S', 'N', 'UN', CURDATE() - INTERVAL 2 DAY),
  (61004, 6102, 4, 5, 80.00, 1, 0, 0, 80.00, 80.00, CURDATE() - INTERVAL 2 DAY, 0, 80.00, 80.00, 100.00,
   80.00, 100.00, 0, 'S', 'N', 'SV', CURDATE() - INTERVAL 2 DAY),
  (61005, 6103, 3, 4, 4250.00, 1, 0, 5, 4250.00, 4250.00, CURDATE() - INTERVAL 4 DAY, 2800.00, 4250.00, 1450.00,
   34.12, 1450.00, 34.12, 212.50, 'N', 'N', 'UN', CURDATE() - INTERVAL 4 DAY);
