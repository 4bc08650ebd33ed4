-- Boletos of the demo: an order of three instalments whose boletos were
-- generated and wait for the remittance ("GERADOR DE REMESSA BANCÁRIA"
-- lists them), and one already sent and paid through a return file.

INSERT IGNORE INTO contasreceber (codrec, numped, NumPedOrig, PedidosCR, Pedidos, codcli, parcela, vlliq, txjuros,
  Multa, dtfaturamento, dtvencimento, dtprocessamento, acertado, tipo, moeda, moedaorig, codusur, nomeusur, codbanco,
  codcaixa, codfilial, CodChamado, NossoNumero, lote, avulso, localPgto, numbanco, especie, aceite, carteira,
  ValorAbatimento, mensagem01, mensagem02, RemessaQt) VALUES
  (8501, 8501, 8501, '8501', '8501', 3, '1/3', 480.00, 2, 5, '2026-12-01', '2027-01-05', '2026-12-01', 'S', 'F', 3, 3,
   1, 'DEMO', 3, 1, 1, '0', '1247', '0', 'N', 'PAGAVEL EM QUALQUER BANCO', '1', 'DM', 'S', '17', 0,
   'APOS O VENCIMENTO COBRAR JUROS DE 2% AO MES', 'NAO RECEBER APOS 30 DIAS DO VENCIMENTO', 0),
  (8502, 8501, 8501, '8501', '8501', 3, '2/3', 480.00, 2, 5, '2026-12-01', '2027-02-05', '2026-12-01', 'S', 'F', 3, 3,
   1, 'DEMO', 3, 1, 1, '0', '1248', '0', 'N', 'PAGAVEL EM QUALQUER BANCO', '1', 'DM', 'S', '17', 0,
   'APOS O VENCIMENTO COBRAR JUROS DE 2% AO MES', 'NAO RECEBER APOS 30 DIAS DO VENCIMENTO', 0),
  (8503, 8501, 8501, '8501', '8501', 3, '3/3', 480.00, 2, 5, '2026-12-01', '2027-03-05', '2026-12-01', 'S', 'F', 3, 3,
   1, 'DEMO', 3, 1, 1, '0', '1249', '0', 'N', 'PAGAVEL EM QUALQUER BANCO', '1', 'DM', 'S', '17', 0,
   'APOS O VENCIMENTO COBRAR JUROS DE 2% AO MES', 'NAO RECEBER APOS 30 DIAS DO VENCIMENTO', 0);

INSERT IGNORE INTO contasreceber (codrec, numped, NumPedOrig, PedidosCR, Pedidos, codcli, parcela, vlliq, txjuros,
  Multa, dtfaturamento, dtvencimento, dtprocessamento, cxencerrado, acertado, confirmado, tipo, moeda, moedaorig,
  codusur, nomeusur, codbanco, codcaixa, codfilial, CodChamado, NossoNumero, lote, avulso, localPgto, numbanco,
  especie, aceite, carteira, ValorAbatimento, RemessaQt, envioRemessa, dtbaixaremessa, arqremessa, arqretorno) VALUES
  (8504, 8504, 8504, '8504', '8504', 3, '1/1', 350.00, 2, 5, '2026-11-02', '2026-12-02', '2026-11-02', '2026-12-03',
   'S', 'X', 'F', 3, 3, 1, 'DEMO', 3, 1, 1, '0', '1246', '0', 'N', 'PAGAVEL EM QUALQUER BANCO', '1', 'DM', 'S', '17',
   0, 1, 'S', '2026-11-02', 'cb021101.rem', 'RET0312.TXT');
