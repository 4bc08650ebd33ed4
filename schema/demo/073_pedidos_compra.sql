-- Purchase orders of the demo ("PEDIDO    COMPRA"): an order of nozzles and
-- hoses with discount and IPI, a CIF order of filters with ST, and an older
-- one already received; their lines carry the values the screen works out.

UPDATE cadprod SET pcompra = 540.00 WHERE codprod = 1 AND COALESCE(pcompra, 0) = 0;
UPDATE cadprod SET pcompra = 180.00 WHERE codprod = 2 AND COALESCE(pcompra, 0) = 0;
UPDATE cadprod SET pcompra = 51.20 WHERE codprod = 3 AND COALESCE(pcompra, 0) = 0;

INSERT IGNORE INTO pedidocompra (NumPed, CodOrdem, DtPedido, HrPedido, dtPrevRec, DtRecReal, CodFornec, Usuario,
  CodUsuario, Valor, vlipi, liberado, TipoFrete, Transportadora, FormaPgto, PrazoEntrega, NatOper, EndEntrega,
  EndCobranca, obs) VALUES
  (9001, 1, CURDATE() - INTERVAL 2 DAY, '09:15:00', CURDATE() + INTERVAL 10 DAY, NULL, 22, 'CAIXA', 8, 5386.50,
   256.50, 'S', 'FOB', 'TRANSPORTADORA RAPIDO SUL', '28 DDL', '10 DIAS', 'COMPRA PARA REVENDA',
   'RUA DAS BOMBAS, 100 - SANTOS/SP', 'RUA DAS BOMBAS, 100 - SANTOS/SP', 'CONFERIR O LOTE DOS BICOS NA ENTREGA'),
  (9002, 2, CURDATE() - INTERVAL 1 DAY, '14:40:00', CURDATE() + INTERVAL 5 DAY, NULL, 23, 'CAIXA', 8, 1049.60,
   0, 'S', 'CIF', 'PROPRIO FORNECEDOR', 'A VISTA', '5 DIAS', 'COMPRA PARA USO', 'RUA DAS BOMBAS, 100 - SANTOS/SP',
   'RUA DAS BOMBAS, 100 - SANTOS/SP', ''),
  (9003, 3, CURDATE() - INTERVAL 20 DAY, '10:00:00', CURDATE() - INTERVAL 12 DAY, CURDATE() - INTERVAL 11 DAY, 22,
   'CAIXA', 8, 1800.00, 0, 'S', 'FOB', '', '30 DDL', '7 DIAS', 'COMPRA PARA REVENDA', '', '', '');

INSERT IGNORE INTO pedidocompraitens (CodItem, NumPed, NumItem, codprod, qtde, und, vlunit, percDesc, desconto,
  PercIPI, VlIPI, percSt, vlSt, vlliq, vltotal) VALUES
  (90001, 9001, 1, 1, 6, 'UN', 540.00, 5, 27.00, 5, 25.65, 0, 0, 538.65, 3231.90),
  (90002, 9001, 2, 2, 12, 'UN', 180.00, 5, 9.00, 5, 8.55, 0, 0, 179.55, 2154.60),
  (90003, 9002, 1, 3, 20, 'UN', 51.20, 0, 0, 0, 0, 2.5, 1.28, 52.48, 1049.60),
  (90004, 9003, 1, 2, 10, 'UN', 180.00, 0, 0, 0, 0, 0, 0, 180.00, 1800.00);
