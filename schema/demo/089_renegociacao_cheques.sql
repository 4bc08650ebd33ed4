-- Cheque renegotiation and maintenance: a bank-deposit payment form for the
-- plans; a cheque returned twice, ready for "Receber em Mãos"; one already
-- received in person with the plan that settled it (cash paid, a new
-- pre-dated cheque) and its history; and cheques the maintenance paints:
-- one without number, one without holder, one overdue.
INSERT IGNORE INTO cadmoeda (codmoeda, moeda, tipo, txadministrativa) VALUES (89, 'DEPOSITO BANCARIO', 'DB', 0);

INSERT IGNORE INTO contasreceber (codrec, numped, NumPedOrig, PedidosCR, Pedidos, codcli, codcor, parcela, vlliq,
  dtfaturamento, dtvencimento, dtquitacao, tipo, moeda, moedaorig, codusur, nomeusur, codbanco, codcaixa, codfilial,
  CodChamado, NossoNumero, lote, NumCheque, NumBanco, StatusCH, QtDevolucao, DtDevolucao, acertado, confirmado,
  historico) VALUES
  (8901, 8901, 8901, '8901', '8901', 2, 1, '1/1', 640.00, '2026-09-02', '2026-10-02', NULL, 'F', 2, 2, 1,
   'DEMO', 1, 1, 1, 0, '0', '0', '004410', '237', 'CD2', 2, '2026-10-20', 'Z', 'N', 'CHEQUE DEVOLVIDO'),
  (8902, 8902, 8902, '8902', '8902', 3, 2, '1/1', 900.00, '2026-08-10', '2026-09-10', '2026-11-18', 'F', 2, 2, 1,
   'DEMO', 1, 1, 1, 0, '0', '0', '118822', '341', 'RM', 1, '2026-09-25', 'Z', 'N', 'CHEQUE DEVOLVIDO'),
  (8903, 8902, 8902, '8902', '8902', 3, 0, '1/2', 400.00, '2026-11-18', '2026-11-18', '2026-11-18', 'F', 1, 1, 1,
   'DEMO', 1, 1, 1, 0, '', '0', NULL, NULL, NULL, 0, NULL, 'S', 'C', ''),
  (8904, 8902, 8902, '8902', '8902', 3, 2, '2/2', 500.00, '2026-11-18', '2026-12-18', NULL, 'F', 2, 2, 1,
   'DEMO', 1, 1, 1, 0, '', '0', '000771', '341', 'CP', 0, NULL, 'S', 'C', ''),
  (8905, 8905, 8905, '8905', '8905', 2, 1, '1/1', 310.00, '2026-11-25', '2027-01-25', NULL, 'F', 2, 2, 1,
   'DEMO', 1, 1, 1, 0, '0', '0', '', '', 'CP', 0, NULL, 'Z', 'N', ''),
  (8906, 8906, 8906, '8906', '8906', 3, NULL, '1/1', 275.50, '2026-11-28', '2027-02-28', NULL, 'F', 2, 2, 1,
   'DEMO', 1, 1, 1, 0, '0', '0', '553311', '001', 'CP', 0, NULL, 'Z', 'N', ''),
  (8907, 8907, 8907, '8907', '8907', 2, 1, '1/1', 1180.00, '2026-07-01', '2026-08-01', NULL, 'F', 2, 2, 1,
   'DEMO', 1, 1, 1, 0, '0', '0', '667788', '104', 'CA', 0, NULL, 'Z', 'N', '');

INSERT IGNORE INTO extratocheque (codextr, codrec, valor, historico, data, hora, codusuario, usuario) VALUES
  (8901, 8901, 640.00, 'CHEQUE DEVOLVIDO PELA 1ª VEZ', '2026-10-08', '09:12:00', 1, 'DEMO'),
  (8902, 8901, 640.00, 'CHEQUE DEVOLVIDO PELA 2ª VEZ', '2026-10-20', '10:40:00', 1, 'DEMO'),
  (8903, 8902, 900.00, 'CHEQUE DEPOSITADO PARA O ITAU', '2026-09-12', '11:05:00', 1, 'DEMO'),
  (8904, 8902, 900.00, 'CHEQUE DEVOLVIDO PELA 1ª VEZ', '2026-09-25', '08:30:00', 1, 'DEMO');
