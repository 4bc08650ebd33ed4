-- Manufacturers, models and customer equipment of the demo database.
INSERT IGNORE INTO cadfabricante (CodFabricante, fabricante, tipo) VALUES
  (1, 'WAYNE', 'BOMBA'), (2, 'GILBARCO', 'BOMBA'), (3, 'TOKHEIM', 'BOMBA'),
  (4, 'ZELLER', 'TANQUE'), (5, 'TECNOTANQUE', 'TANQUE'), (6, 'VEEDER-ROOT', 'FILTRO');
INSERT IGNORE INTO cadmodelo (CodModelo, modelo, tipo) VALUES
  (1, 'HELIX 6000', 'BOMBA'), (2, 'ENCORE 700', 'BOMBA'), (3, 'QUANTIUM 510', 'BOMBA'),
  (4, 'JAQUETADO 30 M3', 'TANQUE'), (5, 'PAREDE DUPLA 15 M3', 'TANQUE'), (6, 'FILTRO PRENSA 40', 'FILTRO');
INSERT IGNORE INTO cadequipamentos (codequipamento, codcli, dtcadastro, ativo, numserie, tipo, fabricante, modelo,
  tpcombustivel, numequipamento) VALUES
  (1, 2, '2024-02-12', 'S', 'WY6000-1187', 'BOMBA', 'WAYNE', 'HELIX 6000', 'GASOLINA COMUM', 1),
  (2, 2, '2024-02-12', 'S', 'WY6000-1188', 'BOMBA', 'WAYNE', 'HELIX 6000', 'DIESEL S-10', 2),
  (3, 2, '2024-02-12', 'S', 'ZL30-5521', 'TANQUE', 'ZELLER', 'JAQUETADO 30 M3', 'GASOLINA COMUM', 1),
  (4, 3, '2024-03-06', 'S', 'GB700-0042', 'BOMBA', 'GILBARCO', 'ENCORE 700', 'ETANOL', 1),
  (5, 3, '2024-03-06', 'N', 'GB700-0017', 'BOMBA', 'GILBARCO', 'ENCORE 700', 'GASOLINA ADITIVADA', 2);
