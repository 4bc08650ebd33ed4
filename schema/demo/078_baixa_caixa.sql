-- Receiving at the desk and the cash closing, for the user DEMO (code 1, the
-- administrator): two invoiced receivables of order 7801 already marked by
-- DEMO, ready for "PROCESSAR FATURAMENTO" (one in cash, one by cheque); three
-- received entries marked for the cash, ready for "IMPRIMIR CAIXA" and
-- "FECHAR CAIXA" (cash, a cheque due later, a boleto the bank credited); and
-- one receivable received with an addition and closed, with the rows the
-- settlement and the closing wrote.

INSERT IGNORE INTO pedido (numped, dtpedido, hrpedido, codcli, cliente, usuariodig, tipopedido, Estatistica,
  vltotal, vlliquido, codmoeda, CodChamado, dtfatura, numchassi) VALUES
  (7801, '2026-12-02', '08:40:00', 4, 'TRANSPORTADORA RIO VERDE LTDA', 'DEMO', 'I', 'S', 1350.00, 1350.00, 1, '0',
   '2026-12-02', 'BOLETO'),
  (7802, '2026-11-20', '16:05:00', 2, 'AUTO POSTO ESTRELA DO SUL LTDA', 'DEMO', 'I', 'S', 980.40, 980.40, 1, '0',
   '2026-11-20', 'BOLETO'),
  (7803, '2026-11-03', '10:30:00', 3, 'REDE BOA VIAGEM COMBUSTIVEIS S/A', 'DEMO', 'I', 'S', 420.00, 420.00, 3, '0',
   '2026-11-03', 'BOLETO');

-- Invoiced, marked by DEMO.
INSERT IGNORE INTO contasreceber (codrec, numped, NumPedOrig, PedidosCR, Pedidos, codcli, parcela, vlliq, vlsubtotal,
  dtfaturamento, dtvencimento, acertado, confirmado, tipo, moeda, moedaorig, codusur, nomeusur, codbanco, codcaixa,
  codfilial, CodChamado, NossoNumero, lote, avulso, CodMarcacao, historico, NumCheque, NumBanco) VALUES
  (7811, 7801, 7801, '7801', '7801', 4, '1/2', 850.00, 850.00, '2026-12-02', '2026-12-10', 'Z', 'N', 'F', 1, 1, 1,
   'DEMO', 1, 1, 1, '0', '0', '0', 'N', 1, 'PEDIDO 7801', '0', '0'),
  (7812, 7801, 7801, '7801', '7801', 4, '2/2', 500.00, 500.00, '2026-12-02', '2027-01-10', 'Z', 'N', 'F', 2, 2, 1,
   'DEMO', 1, 1, 1, '0', '0', '0', 'N', 1, 'PEDIDO 7801', '004512', '341');

-- Received, waiting for DEMO's cash closing.
INSERT IGNORE INTO contasreceber (codrec, numped, NumPedOrig, PedidosCR, Pedidos, codcli, parcela, vlliq, vlsubtotal,
  dtfaturamento, dtvencimento, dtRecebimento, dtquitacao, acertado, confirmado, tipo, moeda, moedaorig, codusur,
  nomeusur, codbanco, codcaixa, codfilial, codconta, CodChamado, NossoNumero, lote, avulso, CodMarcacao, historico,
  NumCheque, NumBanco) VALUES
  (7821, 7802, 7802, '7802', '7802', 2, '1/2', 490.20, 490.20, '2026-11-20', '2026-12-15', '2026-12-15', NULL, 'S',
   'N', 'F', 1, 1, 1, 'DEMO', 1, 1, 1, 1, '0', '0', '0', 'N', 1, 'PEDIDO 7802', '0', '0'),
  (7822, 7802, 7802, '7802', '7802', 2, '2/2', 490.20, 490.20, '2026-11-20', '2027-02-15', '2026-12-15', NULL, 'S',
   'N', 'F', 2, 2, 1, 'DEMO', 1, 1, 1, 1, '0', '0', '0', 'N', 1, 'PEDIDO 7802', '008831', '237'),
  (7823, 7803, 7803, '7803', '7803', 3, '1/1', 420.00, 420.00, '2026-11-03', '2026-12-03', '2026-12-04', '2026-12-04',
   'S', 'N', 'F', 1, 3, 1, 'DEMO', 2, 2, 1, 1, '0', '00000078230', '0', 'N', 1, 'PEDIDO 7803', '0', '341');

-- Received with an addition of 12,60 (late payment) and closed on 2026-11-28.
INSERT IGNORE INTO contasreceber (codrec, numped, NumPedOrig, PedidosCR, Pedidos, codcli, parcela, vlliq, vlsubtotal,
  VLACRESSIMO, dtfaturamento, dtvencimento, dtRecebimento, acertado, confirmado, cxencerrado, tipo, moeda, moedaorig,
  codusur, nomeusur, codbanco, codcaixa, codfilial, codconta, CodChamado, NossoNumero, lote, avulso, CodMarcacao,
  historico, NumCheque, NumBanco, Recibo) VALUES
  (7831, 7803, 7803, '7803', '7803', 3, '1/1', 432.60, 420.00, 12.60, '2026-11-03', '2026-11-20', '2026-11-27', 'S',
   'X', '2026-11-28', 'F', 1, 1, 1, 'DEMO', 1, 1, 1, 1, '0', '0', '0', 'N', 0, 'PEDIDO 7803', '0', '0', NULL);

INSERT IGNORE INTO portador (CodPortador, DtPorte, HrPorte, CodFunc, Historico, CodUsuario, Usuario, CodRec) VALUES
  (7831, '2026-11-27', '15:12:40', 0,
   'Recebimento Total de Contas a Receber no dia 27/11/2026 às 15:12:40 por DEMO', 1, 'DEMO', 7831),
  (7832, '2026-11-28', '18:02:11', 0, 'Fechamento de caixa dia 28/11/2026 às 18:02:11 por DEMO', 1, 'DEMO', 7831);

INSERT IGNORE INTO cadmovimento (CodMovimento, NumDoc, CodRec, numped, Historico, CodFilial, VlBruto, VlDesconto,
  VlLiquido, CodVendedor, CodMoeda, CodCli, DtOperacao, HrOperacao, CodUsur, Usuario, EntSai, Tipo) VALUES
  (7831, 7831, 7831, 7803, 'PEDIDO 7803', 1, 420.00, 0, 432.60, 0, 1, 3, '2026-11-27', '15:12:40', 1, 'DEMO', 'E',
   'R');

INSERT IGNORE INTO historicoBoleto (codhistorico, dtTroca, hrTroca, numped, codUsuario, usuarioTroca, motivoTroca)
  VALUES (7831, '2026-11-27', '15:12:38', '7803', '1', 'DEMO', 'JUROS DE ATRASO DE 7 DIAS');

INSERT IGNORE INTO extratocaixa (CodExtrato, DtMov, Historico, Valor, CodUsuario, Usuario, DtLancamento,
  HrLancamento, CodBanco, Tipo, CodMoeda, CodRec, CodFilial, codcli, numped, parcela, dtvencimento, codfunc) VALUES
  (7831, '2026-11-03', 'PEDIDO 7803', 432.60, 1, 'DEMO', '2026-11-28', '18:02:11', 1, 'C', 1, 7831, 1, 3, 7803, '1/1',
   '2026-11-20', 0);
