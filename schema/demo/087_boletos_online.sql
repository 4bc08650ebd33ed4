-- Boletos registered online in the demo: an invoiced instalment whose boleto
-- the bank already registered with its PIX code (the desk's "IMPRIMIR BOLETO"
-- prints it again with its bars and QR code, without calling the bank), and
-- one waiting to be issued (the first "IMPRIMIR BOLETO" asks, then calls the
-- bank's service set in telvara.ini). "Consultar Boletos no Banco" asks the
-- bank too: without the service's settings it says what is missing.

INSERT IGNORE INTO contasreceber (codrec, numped, NumPedOrig, PedidosCR, Pedidos, codcli, parcela, vlliq, txjuros,
  Multa, dtfaturamento, dtvencimento, dtprocessamento, acertado, tipo, moeda, moedaorig, codusur, nomeusur, codbanco,
  codcaixa, codfilial, CodChamado, NossoNumero, lote, avulso, localPgto, numbanco, especie, aceite, carteira,
  ValorAbatimento, MultaValorFixo, mensagem01, mensagem02, RemessaQt, CodBarras, LinhaDigitavel, QrCode) VALUES
  (8701, 8701, 8701, '8701', '8701', 3, '1/2', 720.00, 2, 5, '2026-11-28', '2026-12-28', '2026-11-28', 'Z', 'F', 3, 3,
   1, 'DEMO', 3, 1, 1, '0', '1301', '0', 'N', 'PAGAVEL EM QUALQUER BANCO', '1', 'DM', 'S', '17', 0, 1,
   'APOS O VENCIMENTO COBRAR JUROS DE 2% AO MES', 'NAO RECEBER APOS 30 DIAS DO VENCIMENTO', 0,
   '00197167400000720000000003128557000000130117', '00190000090312855700000001301175716740000072000',
   '00020101021226740014br.gov.bcb.pix2552qrcodepix.bb.com.br/pix/v2/cobv/8a1d27c4e5f64b0b9d3e5204000053039865406720.005802BR5925TELVARA SERVICOS EM EQUIP6009SAO PAULO62070503***630410E4');

INSERT IGNORE INTO contasreceber (codrec, numped, NumPedOrig, PedidosCR, Pedidos, codcli, parcela, vlliq,
  dtfaturamento, dtvencimento, acertado, tipo, moeda, moedaorig, codusur, nomeusur, codbanco, codcaixa, codfilial,
  CodChamado, NossoNumero, lote) VALUES
  (8702, 8701, 8701, '8701', '8701', 3, '2/2', 720.00, '2026-11-28', '2027-01-28', 'Z', 'F', 3, 3, 1, 'DEMO', 3, 1,
   1, '0', '0', '0');
