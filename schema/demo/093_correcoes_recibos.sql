-- The desk's corrections and the receipt print in the demo:
-- - orders 9301 and 9302 invoiced together in two open boletos not yet
--   generated (receivables 9311 and 9312), with their journal lines, a credit
--   and a discount approval: "ESTORNAR FATURAMENTO" makes both pending again;
--   "DELETAR" or "ALTERAR NUMERO DO PEDIDO" work on either receivable;
-- - order 9303 received in cash (receivable 9321, marked by DEMO, not yet
--   cash-closed) with the journal and bearer lines of its settlement:
--   "ESTORNAR LANÇAMENTO" or "EXCLUIR LAÇAMENTO" on the cash list;
-- - receipt 9331 of order 9304 (service call 4, O.S. 9304) with three lines, a
--   discount, a long observation and two planned instalments, for "Imprimir"
--   in the receipt editor or the receipt search.

INSERT IGNORE INTO pedido (numped, dtpedido, hrpedido, codcli, cliente, usuariodig, tipopedido, Estatistica,
  vltotal, vlliquido, codmoeda, CodChamado, numos, dtatendimento, dtfatura, numchassi) VALUES
  (9301, CURDATE() - INTERVAL 5 DAY, '09:10:00', 2, 'AUTO POSTO ESTRELA DO SUL LTDA', 'DEMO', 'I', 'S', 600.00,
   600.00, 3, '0', '0', NULL, CURDATE() - INTERVAL 3 DAY, 'BOLETO'),
  (9302, CURDATE() - INTERVAL 4 DAY, '14:30:00', 2, 'AUTO POSTO ESTRELA DO SUL LTDA', 'DEMO', 'I', 'S', 300.00,
   300.00, 3, '0', '0', NULL, CURDATE() - INTERVAL 3 DAY, 'BOLETO'),
  (9303, CURDATE() - INTERVAL 2 DAY, '11:00:00', 3, 'REDE BOA VIAGEM COMBUSTIVEIS S/A', 'DEMO', 'I', 'S', 250.00,
   250.00, 1, '0', '0', NULL, CURDATE() - INTERVAL 2 DAY, 'BOLETO'),
  (9304, CURDATE() - INTERVAL 8 DAY, '08:20:00', 3, 'REDE BOA VIAGEM COMBUSTIVEIS S/A', 'DEMO', 'I', 'S', 1290.00,
   1290.00, 3, '4', '9304', DATE_FORMAT(CURDATE() - INTERVAL 9 DAY, '%d/%m/%Y'), NULL, NULL);

INSERT IGNORE INTO contasreceber (codrec, numped, NumPedOrig, PedidosCR, Pedidos, codcli, parcela, vlliq, vlsubtotal,
  dtfaturamento, dtvencimento, dtRecebimento, acertado, confirmado, tipo, moeda, moedaorig, codusur, nomeusur,
  codbanco, codcaixa, codfilial, CodChamado, NossoNumero, lote, avulso, CodMarcacao, historico, Recibo) VALUES
  (9311, 9302, 9302, '9301,9302', '9301,9302', 2, '1/2', 450.00, 450.00, CURDATE() - INTERVAL 3 DAY,
   CURDATE() + INTERVAL 27 DAY, NULL, 'Z', 'N', 'F', 3, 3, 1, 'DEMO', 1, 1, 1, '0', '0', '0', 'N', 0,
   'PEDIDOS 9301,9302', NULL),
  (9312, 9302, 9302, '9301,9302', '9301,9302', 2, '2/2', 450.00, 450.00, CURDATE() - INTERVAL 3 DAY,
   CURDATE() + INTERVAL 57 DAY, NULL, 'Z', 'N', 'F', 3, 3, 1, 'DEMO', 1, 1, 1, '0', '0', '0', 'N', 0,
   'PEDIDOS 9301,9302', NULL),
  (9321, 9303, 9303, '9303', '9303', 3, '1/1', 250.00, 250.00, CURDATE() - INTERVAL 2 DAY, CURDATE(),
   CURDATE(), 'S', 'N', 'F', 1, 1, 1, 'DEMO', 1, 1, 1, '0', '0', '0', 'N', 1, 'PEDIDO 9303', '9331');

INSERT IGNORE INTO cadmovimento (CodMovimento, NumDoc, numped, CodRec, Historico, CodFilial, VlBruto, VlLiquido,
  CodMoeda, CodCli, DtOperacao, HrOperacao, CodUsur, Usuario, EntSai, Tipo) VALUES
  (9301, 9301, 9301, 0, 'FATURAMENTO PEDIDO 9301', 1, 600.00, 600.00, 3, 2, CURDATE() - INTERVAL 3 DAY, '10:00:00', 1,
   'DEMO', 'S', 'P'),
  (9302, 9302, 9302, 0, 'FATURAMENTO PEDIDO 9302', 1, 300.00, 300.00, 3, 2, CURDATE() - INTERVAL 3 DAY, '10:00:00', 1,
   'DEMO', 'S', 'P'),
  (9321, 9321, 9303, 9321, 'PEDIDO 9303', 1, 250.00, 250.00, 1, 3, CURDATE(), '09:30:00', 1, 'DEMO', 'E', 'R');

INSERT IGNORE INTO portador (CodPortador, DtPorte, HrPorte, CodFunc, Historico, CodUsuario, Usuario, CodRec) VALUES
  (9321, CURDATE(), '09:30:00', 0,
   CONCAT('Recebimento Total de Contas a Receber no dia ', DATE_FORMAT(CURDATE(), '%d/%m/%Y'), ' às 09:30:00 por DEMO'),
   1, 'DEMO', 9321);

INSERT IGNORE INTO credcli (codcredito, codcli, NumPedOrig, valor, data) VALUES
  (9301, 2, 9301, 15.00, CURDATE() - INTERVAL 3 DAY);

INSERT IGNORE INTO cadDescConcedido (codDesc, NumPed, dtAprov, hrAprov, codusurAprov, usurAprov) VALUES
  (9301, 9301, CURDATE() - INTERVAL 4 DAY, '16:00:00', 1, 'DEMO');

INSERT IGNORE INTO recibo (codrecibo, dtrecibo, numped, codcliente, valor, desconto, nfservico, codusuario, usuario,
  obs, dtquitacao, cancelado) VALUES
  (9331, CURDATE() - INTERVAL 1 DAY, 9304, 3, 1240.00, 50.00, '0', 1, 'DEMO',
   'SERVICO EXECUTADO NAS BOMBAS 1 A 4 DA PISTA PRINCIPAL, COM AFERICAO PELO INMETRO ACOMPANHADA PELO GERENTE DO POSTO. PECAS SUBSTITUIDAS COM GARANTIA DE 90 DIAS A CONTAR DA DATA DESTE RECIBO. O CLIENTE FOI ORIENTADO SOBRE A LIMPEZA DOS FILTROS.',
   NULL, 'N');

INSERT IGNORE INTO reciboitens (coditem, codrecibo, descricao, und, qt, punit, total, codprod) VALUES
  (93311, 9331, 'MANUTENCAO CORRETIVA DE BOMBA MEDIDORA', 'UN', 4.0000, 210.0000, 840.00, 0),
  (93312, 9331, 'BICO DE ABASTECIMENTO AUTOMATICO', 'PC', 2.0000, 150.0000, 300.00, 3),
  (93313, 9331, 'DESLOCAMENTO TECNICO', 'UN', 1.0000, 150.0000, 150.00, 0);

INSERT IGNORE INTO cadformapag (codforma, numped, parcela, dtvencimento, forma, valor, codmoeda) VALUES
  (93041, 9304, 1, CURDATE() + INTERVAL 20 DAY, 'BOLETO', 620.00, 3),
  (93042, 9304, 2, CURDATE() + INTERVAL 50 DAY, 'BOLETO', 620.00, 3);
