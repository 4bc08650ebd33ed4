-- The order search's text printouts: the company block on the forms, three
-- copies of the receipt-style order, the Estrela do Sul order with its
-- delivery date, freight, volumes and an optical prescription, and a print
-- shop order with a sticker sold by the square metre (the graphic service
-- order shows its dimension and area) and two instalments for the contract.

UPDATE cadparametos SET ImprCabecalho = 'S', QtCopias = '3', OrdemDescricao = 'S' WHERE codfilial = 1;

UPDATE pedido SET dtprevisao = CURDATE() + INTERVAL 5 DAY, ModFrete = 'CIF', qtvolume = 2, ComandaOtica = 'LAB-2024',
  Odesferico = -1.25, Odcilindrico = -0.50, Odeixo = 90, Oeesferico = -1.00, Oecilindrico = -0.25, Oeeixo = 80,
  Adicao = 2.00, TpMontagem = 'ARO FECHADO' WHERE numped = 6002;

INSERT IGNORE INTO cadprod (codprod, descricao, referencia, und, qtestoque, punit, vlmenorpreco, pcusto, revenda,
  percomis, CodMarca, codsecao, codfabricante, peso) VALUES
  (9060, 'ADESIVO DE IDENTIFICACAO DE BOMBA', 'ADS-01', 'M2', 50, 80.00, 70.00, 35.00, 'S', 2, 1, 1, 'ADS01', 0.20);

INSERT IGNORE INTO pedido (numped, NumOrcamento, dtpedido, hrpedido, IpMaquina, codcli, usuariodig, codusur,
  tipopedido, Estatistica, liberado, faturado, percdesconto, vldesconto, vltotal, vlliquido, vlorigin, vlcusto,
  vlcomissao, PercComiss, perlucro, vlpcustovenda, vlpcustovendareal, codforma, codmoeda, codfilial, obs2,
  NumRevisaoOrc, CodChamado, numos, dtprevisao, ModFrete, qtvolume) VALUES
  (6010, 0, CURDATE(), '11:00:00', '1921681020', 2, 'DEMO', 1, 'I', 'S', 'S', 'N', 0, 10.00,
   335.50, 325.50, 335.50, 0, 0, 0, 0, 0, 0, 3, 3, 1, 'Adesivos das bombas 1 a 4 e filtro de reposição.', 0, '0', '0',
   CURDATE() + INTERVAL 3 DAY, 'FOB', 1);

INSERT IGNORE INTO pedidoitens (coditem, numped, codcli, codprod, punit, qt, vldesc, perComissao, vlliq, vlorigin,
  dtpedido, pcusto, ptabela, vllucro, perlucro, vllucroreal, perlucroreal, vlcomissao, Estatistica, promocao, xUND,
  dtpreventrega, dimensao, DescCompl, largura, altura) VALUES
  (60101, 6010, 2, 9060, 80.00, 3.00, 0, 2, 240.00, 240.00, CURDATE(), 35.00, 80.00, 135.00, 56.25, 135.00, 56.25,
   4.80, 'S', 'N', 'M2', CURDATE(), '2 X 1,5 M', 'VINIL FOSCO COM LAMINAÇÃO', 2.0000, 1.5000),
  (60102, 6010, 2, 3, 95.50, 1, 0, 2, 95.50, 95.50, CURDATE(), 51.20, 95.50, 44.30, 46.39, 44.30, 46.39, 1.91, 'S', 'S',
   'UN', CURDATE(), NULL, NULL, 0, 0);

INSERT IGNORE INTO cadformapag (codforma, numped, parcela, dtvencimento, forma, valor, tipo, codmoeda) VALUES
  (60101, 6010, 1, CURDATE() + INTERVAL 30 DAY, 'BOLETO', 162.75, 2, 3),
  (60102, 6010, 2, CURDATE() + INTERVAL 60 DAY, 'BOLETO', 162.75, 2, 3);

-- A pen given away with the print shop order, with the text and colours to
-- print on it (the Lumbrel pen sheet).
INSERT IGNORE INTO cadprod (codprod, descricao, referencia, und, qtestoque, punit, vlmenorpreco, pcusto, revenda,
  percomis, CodMarca, codsecao, codfabricante, peso, brinde) VALUES
  (9061, 'CANETA PERSONALIZADA METAL', 'CAN-07', 'UN', 500, 4.50, 4.00, 1.80, 'S', 0, 1, 1, 'CAN07', 0.02, 'Caneta');

INSERT IGNORE INTO pedidoitens (coditem, numped, codcli, codprod, punit, qt, vldesc, perComissao, vlliq, vlorigin,
  dtpedido, pcusto, ptabela, vllucro, perlucro, vllucroreal, perlucroreal, vlcomissao, Estatistica, promocao, xUND,
  textoimpressao, CorImpressao, coracessorio, obs) VALUES
  (60103, 6010, 2, 9061, 0.00, 100, 0, 0, 0.00, 0.00, CURDATE(), 1.80, 4.50, 0, 0, 0, 0, 0, 'S', 'S', 'UN',
   'POSTO BOA VIAGEM - 20 ANOS', 'AZUL ROYAL', 'PRATA', 'Gravação a laser no clipe.');
