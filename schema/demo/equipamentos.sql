-- Manufacturers, models and customer equipment of the demo database.
-- (WAYNE, GILBARCO, HELIX 6000 and ENCORE 700 come with 010_base.sql.)
INSERT INTO cadfabricante (fabricante, tipo) VALUES
  ('TOKHEIM', 'BOMBA'), ('ZELLER', 'TANQUE'), ('TECNOTANQUE', 'TANQUE'), ('VEEDER-ROOT', 'FILTRO');
INSERT INTO cadmodelo (modelo, tipo) VALUES
  ('QUANTIUM 510', 'BOMBA'), ('JAQUETADO 30 M3', 'TANQUE'), ('PAREDE DUPLA 15 M3', 'TANQUE'),
  ('FILTRO PRENSA 40', 'FILTRO');
INSERT IGNORE INTO cadequipamentos (codequipamento, codcli, dtcadastro, ativo, numserie, tipo, fabricante, modelo,
  tpcombustivel, numequipamento) VALUES
  (1, 2, '2024-02-12', 'S', 'WY6000-1187', 'BOMBA', 'WAYNE', 'HELIX 6000', 'GASOLINA COMUM', 1),
  (2, 2, '2024-02-12', 'S', 'WY6000-1188', 'BOMBA', 'WAYNE', 'HELIX 6000', 'DIESEL S-10', 2),
  (3, 2, '2024-02-12', 'S', 'ZL30-5521', 'TANQUE', 'ZELLER', 'JAQUETADO 30 M3', 'GASOLINA COMUM', 1),
  (4, 3, '2024-03-06', 'S', 'GB700-0042', 'BOMBA', 'GILBARCO', 'ENCORE 700', 'ETANOL', 1),
  (5, 3, '2024-03-06', 'N', 'GB700-0017', 'BOMBA', 'GILBARCO', 'ENCORE 700', 'GASOLINA ADITIVADA', 2);
