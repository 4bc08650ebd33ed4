-- Boletos of the control list ("CONTROLE DE BOLETO") and the desk's boleto
-- actions: order 8801 in two instalments for POSTO ESTRELA, whose first
-- boleto was cancelled (its history tells why) and replaced by a copy
-- without boleto, and whose second is registered at the bank with its PIX
-- code (the desk's "CHAVE COPIA E COLA DO BOLETO"); and an overdue boleto
-- still open.

INSERT IGNORE INTO contasreceber (codrec, numped, NumPedOrig, PedidosCR, Pedidos, codcli, parcela, vlliq, txjuros,
  Multa, dtfaturamento, dtvencimento, dtprocessamento, dtcancelamento, acertado, confirmado, tipo, moeda, moedaorig,
  codusur, nomeusur, codbanco, codcaixa, codfilial, CodChamado, NossoNumero, QrCode, CodBarras, lote, avulso,
  localPgto, numbanco, especie, aceite, carteira, ValorAbatimento, mensagem01, mensagem02, RemessaQt) VALUES
  (8801, 8801, 8801, '8801', '8801', 2, '1/2', 615.40, 2, 5, '2026-11-20', '2026-12-15', '2026-11-20', '2026-12-10',
   'Z', 'N', 'F', 3, 3, 1, 'DEMO', 3, 1, 1, '0', '1251', NULL, NULL, '0', 'N', 'PAGAVEL EM QUALQUER BANCO', '1', 'DM',
   'S', '17', 0, 'APOS O VENCIMENTO COBRAR JUROS DE 2% AO MES', 'NAO RECEBER APOS 30 DIAS DO VENCIMENTO', 0),
  (8802, 8801, 8801, '8801', '8801', 2, '1/2', 615.40, 2, 5, '2026-11-20', '2026-12-15', NULL, NULL,
   'Z', 'N', 'F', 3, 3, 1, 'DEMO', 3, 1, 1, '0', NULL, NULL, NULL, '0', 'N', 'PAGAVEL EM QUALQUER BANCO', '1', 'DM',
   'S', '17', 0, 'APOS O VENCIMENTO COBRAR JUROS DE 2% AO MES', 'NAO RECEBER APOS 30 DIAS DO VENCIMENTO', 0),
  (8803, 8801, 8801, '8801', '8801', 2, '2/2', 615.40, 2, 5, '2026-11-20', '2026-12-28', '2026-11-20', NULL,
   'Z', 'N', 'F', 3, 3, 1, 'DEMO', 3, 1, 1, '0', '1252',
   '00020101021226860014br.gov.bcb.pix2564qrcodepix.bb.com.br/pix/v2/cobv/2f6a0c1e9b7d4e30a5c8d1e2f3a4b5c6520400005303986'
   '5406615.405802BR5925TELVARA SERVICOS EM EQUIP6009SAO PAULO62070503***63047397',
   '00191167400000615400000003128557000000125217', '0', 'N', 'PAGAVEL EM QUALQUER BANCO', '1', 'DM',
   'S', '17', 0, 'APOS O VENCIMENTO COBRAR JUROS DE 2% AO MES', 'NAO RECEBER APOS 30 DIAS DO VENCIMENTO', 0),
  (8804, 8804, 8804, '8804', '8804', 3, '1/1', 1290.00, 2, 5, '2026-11-05', '2026-12-01', '2026-11-05', NULL,
   'Z', 'N', 'F', 3, 3, 1, 'DEMO', 3, 1, 1, '0', '1250', NULL, NULL, '0', 'N', 'PAGAVEL EM QUALQUER BANCO', '1', 'DM',
   'S', '17', 0, 'APOS O VENCIMENTO COBRAR JUROS DE 2% AO MES', 'NAO RECEBER APOS 30 DIAS DO VENCIMENTO', 1);

INSERT IGNORE INTO historicoBoleto (codhistorico, dtTroca, hrTroca, numped, codUsuario, usuarioTroca, motivoTroca,
  nossonumero) VALUES
  (8801, '2026-12-10', '15:42:10', '8801', '1', 'DEMO', 'CLIENTE PEDIU NOVO VENCIMENTO PARA O DIA 15/01', '1251');
