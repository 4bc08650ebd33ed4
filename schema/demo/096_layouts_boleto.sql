-- Boleto print layouts in the demo: the collecting account mails its boletos
-- as a detailed invoice ("FATURA DETALHADA"), so "ENVIAR BOLETO POR E-MAIL"
-- on an instalment of order 8501 sends the order's lines above the slip.
-- (The desk's "IMPRIMIR BOLETO" keeps printing the standard page.)

UPDATE cadbanco SET LayoutImpBoleto = '7' WHERE codbanco = 3 AND numbancoCob = '1';

-- The lines of order 8501, whose three boletos of 480,00 add up to 1.440,00.
INSERT IGNORE INTO pedidoitens (coditem, numped, codcli, codprod, punit, qt, vldesc, vlliq, vlorigin, dtpedido,
  Estatistica, promocao, xUND) VALUES
  (96001, 8501, 3, 1, 890.00, 1, 0, 890.00, 890.00, '2026-12-01', 'S', 'N', 'UN'),
  (96002, 8501, 3, 2, 302.50, 1, 0, 302.50, 310.00, '2026-12-01', 'S', 'N', 'UN'),
  (96003, 8501, 3, 3, 95.50, 2, 0, 191.00, 191.00, '2026-12-01', 'S', 'N', 'UN'),
  (96004, 8501, 3, 6, 56.50, 1, 0, 56.50, 120.00, '2026-12-01', 'S', 'N', 'SV');
