-- The re-split in the demo: a cheque of 600,00 received at the desk, cash
-- closed and waiting to be reconciled, already marked by DEMO on the
-- reconciliation screen, so that "ALTERAR FORMA DE RECEBIMENTO" (Ctrl+A)
-- hands it over at once; it can be split into a bank deposit (into one of
-- the firm's accounts) and cheques of a holder registered on the spot.

INSERT IGNORE INTO contasreceber (codrec, numped, NumPedOrig, PedidosCR, Pedidos, codcli, parcela, vlliq,
  dtfaturamento, dtvencimento, dtquitacao, dtRecebimento, acertado, confirmado, cxencerrado, DtConciliacao,
  tipo, moeda, moedaorig, codusur, nomeusur, codbanco, codcaixa, codfilial, CodChamado, NossoNumero, lote,
  CodMarcacao, dtcancelamento, obs, Recibo, NumCheque, StatusCH) VALUES
  (9801, 9801, 9801, '9801', '9801', 2, '1/1', 600.00, '2026-12-15', '2026-12-15', NULL, '2026-12-15',
   'S', 'X', '2026-12-15', NULL, 'F', 2, 2, 1, 'DEMO', 1, 1, 1, '0', '0', '0', 1, NULL, NULL, NULL, '000917', 'CA');
