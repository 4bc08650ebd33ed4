-- Item entry of the sales screen: products whose cost carries taxes (the
-- below-cost question), one in a promotion running through the next months
-- (no price question, line marked in promotion), one sold by the square
-- metre, and the switch that gives M2 lines their dimension columns.
INSERT IGNORE INTO cadprod (codprod, descricao, referencia, und, qtestoque, punit, vlmenorpreco, pcusto,
  prconcorrente, iss, percofins, percdebicms, vldebicms, revenda, percomis, CodMarca, codsecao, codfabricante) VALUES
  (20, 'LACRE DE CHUMBO (CENTO)', 'LC-100', 'CT', 300, 45.00, 40.00, 30.00, 45.00, 5, 3, 12, 2.50, 'S', 2, 1, 1, 'LC100'),
  (21, 'ADESIVO FAIXA BOMBA', 'AD-M2', 'M2', 80, 65.00, 55.00, 28.00, 0, NULL, NULL, NULL, 0, 'S', 4, 1, 1, 'ADM2'),
  (22, 'KIT VEDACAO BOMBA (PROMOCAO)', 'KV-01', 'UN', 35, 120.00, 110.00, 95.00, 0, NULL, NULL, NULL, 0, 'S', 3, 1, 1, 'KV01');

INSERT IGNORE INTO cadpromocao (CodPromocao, descricao, DtInicio, DtFim) VALUES
  (1, 'QUEIMA DE KITS', CURDATE() - INTERVAL 10 DAY, CURDATE() + INTERVAL 180 DAY);
INSERT IGNORE INTO cadpromocaoitens (CodItem, CodPromocao, CodProd) VALUES (1, 1, 22);

UPDATE cadparametos SET VendaQtRelativa = 'S' WHERE codfilial = 1;
