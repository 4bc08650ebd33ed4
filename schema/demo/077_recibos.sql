-- Receipts of the demo: a service receipt still open with two lines and a
-- discount, one settled, one cancelled, and the receipt of the second
-- instalment of order 7505 (the desk's "GERAR RECIBO" shows it again).

INSERT IGNORE INTO recibo (codrecibo, dtrecibo, numped, codcliente, valor, desconto, nfservico, codusuario, usuario,
  obs, dtquitacao, cancelado, DtCancel, CodUsurCanc, UsurCanc, MotCancelamento) VALUES
  (7701, '2026-12-10', 0, 2, 350.00, 20.00, '0', 1, 'DEMO', 'SERVICO EXECUTADO NA PISTA 2', NULL, 'N', NULL, 0, NULL,
   NULL),
  (7702, '2026-12-03', 0, 3, 480.00, 0.00, '1532', 1, 'DEMO', '', '2026-12-04', 'N', NULL, 0, NULL, NULL),
  (7703, '2026-11-20', 0, 2, 95.00, 0.00, '0', 1, 'DEMO', '', NULL, 'S', '2026-11-21', 1, 'DEMO',
   'LANCADO EM DUPLICIDADE'),
  (7704, '2026-12-12', 0, 3, 600.00, NULL, '0', 1, 'DEMO', NULL, NULL, 'N', NULL, 0, NULL, NULL);

INSERT IGNORE INTO reciboitens (coditem, codrecibo, descricao, und, qt, punit, total, codprod) VALUES
  (77011, 7701, 'AFERICAO DE BOMBA MEDIDORA', 'UN', 2.0000, 125.0000, 250.00, 0),
  (77012, 7701, 'TROCA DE FILTRO DE LINHA', 'UN', 1.0000, 120.0000, 120.00, 0),
  (77021, 7702, 'MANUTENCAO PREVENTIVA MENSAL', 'UN', 1.0000, 480.0000, 480.00, 0),
  (77031, 7703, 'VISITA TECNICA', 'UN', 1.0000, 95.0000, 95.00, 0);

UPDATE contasreceber SET CodReciboParcela = 7704 WHERE codrec = 7512 AND COALESCE(CodReciboParcela, 0) = 0;
