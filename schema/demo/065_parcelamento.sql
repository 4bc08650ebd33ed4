-- Instalment plans of the demo: a pending order of the Estrela do Sul post
-- planned in two boletos (nosso número 500 and 501) and a cheque of a known
-- holder, and a second order with no plan yet, to plan from scratch.

INSERT IGNORE INTO pedido (numped, dtpedido, hrpedido, codcli, cliente, usuariodig, tipopedido, Estatistica,
  vltotal, vlliquido, codmoeda) VALUES
  (6501, '2026-12-10', '10:15:00', 2, 'AUTO POSTO ESTRELA DO SUL LTDA', 'DEMO', 'I', 'S', 1500.00, 1500.00, 3),
  (6502, '2026-12-14', '16:40:00', 3, 'REDE BOA VIAGEM COMBUSTIVEIS S/A', 'DEMO', 'I', 'S', 980.00, 980.00, 2);

INSERT IGNORE INTO cadformapag (codforma, numped, parcela, dtvencimento, forma, valor, tipo, codmoeda,
  txadministrativa, documento, autorizacao, NumCheque, NumBanco, NossoNumero, codfilial, codbanco, codcor,
  PedidosCR) VALUES
  (6501, 6501, 1, '2027-01-10', 'BOLETO', 500.00, 2, 3, 0, '0', '0', '0', '0', '500', 1, 3, 0, ''),
  (6502, 6501, 2, '2027-02-10', 'BOLETO', 500.00, 2, 3, 0, '0', '0', '0', '0', '501', 1, 3, 0, ''),
  (6503, 6501, 3, '2027-03-10', 'CHEQUE', 500.00, 2, 2, 0, '0', '0', '850123', '237', '0', 1, 2, 1, '');
