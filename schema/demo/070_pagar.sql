-- Payables of the demo for the settlement menu ("BAIXA PAGAMENTOS"): open
-- bills of suppliers (one overdue, in red), of employees (in blue), a
-- supplier whose blank name the menu repairs from its trade name, and a bill
-- settled in two cash instalments with its unpaid part carried to a new
-- payable, with the journal lines of that settlement.

INSERT IGNORE INTO cadfornec (codfornec, fornecedor, fantasia, cgc, cidade, uf, ativo, Classificacao) VALUES
  (20, 'COMPANHIA DE SANEAMENTO BASICO', 'SABESP', '43.776.517/0001-80', 'SAO PAULO', 'SP', 'S', 'S'),
  (21, 'ELETROPAULO METROPOLITANA S.A.', 'ENEL SP', '61.695.227/0001-93', 'SAO PAULO', 'SP', 'S', 'S'),
  (22, 'BOMBAS E MEDIDORES INDUSTRIAIS LTDA', 'BOMEDI', '12.345.678/0001-95', 'GUARULHOS', 'SP', 'S', 'M'),
  (23, '', 'TRANSPORTADORA RAPIDO SUL', '', 'CURITIBA', 'PR', 'S', 'D');

INSERT IGNORE INTO cadcontagerencial (codconta, codgrupoconta, descricao, despesa, Fixa) VALUES
  (1, 0, 'AGUA E ESGOTO', 'S', 'S'), (2, 0, 'ENERGIA ELETRICA', 'S', 'S'), (3, 0, 'PECAS PARA REVENDA', 'S', 'N'),
  (4, 0, 'FRETES', 'S', 'N'), (5, 0, 'ADIANTAMENTO DE SALARIOS', 'S', 'N');

INSERT IGNORE INTO contaspagar (coddebito, codfornec, codfunc, dtlancamento, dtvencimento, dtpagamento, valor,
  vlpago, vljuros, vldesconto, historico, codconta, codbanco, moeda, quitado, liberado, tipo, CodFilial,
  DocRecebido, numnota, Duplicata, Usuario, CodUsuario, codusurbaixa) VALUES
  (7001, 20, 0, CURDATE() - INTERVAL 40 DAY, CURDATE() - INTERVAL 5 DAY, NULL, 412.37, 0, 0, 0,
   'CONTA DE AGUA DA MATRIZ', 1, 0, 1, 'N', 'S', 'A', 1, 'S', '88231', '', 'CAIXA', 8, 0),
  (7002, 21, 0, CURDATE() - INTERVAL 20 DAY, CURDATE() + INTERVAL 7 DAY, NULL, 1280.90, 0, 0, 0,
   'ENERGIA ELETRICA DA OFICINA', 2, 0, 1, 'N', 'S', 'A', 1, 'S', '5510023', '', 'CAIXA', 8, 0),
  (7003, 22, 0, CURDATE() - INTERVAL 15 DAY, CURDATE() + INTERVAL 15 DAY, NULL, 3450.00, 0, 0, 0,
   'BICOS E MANGUEIRAS - PARCELA 1/3', 3, 0, 1, 'N', 'S', 'A', 1, 'S', '1207', '1207-1/3', 'CAIXA', 8, 0),
  (7004, 22, 0, CURDATE() - INTERVAL 15 DAY, CURDATE() + INTERVAL 45 DAY, NULL, 3450.00, 0, 0, 0,
   'BICOS E MANGUEIRAS - PARCELA 2/3', 3, 0, 1, 'N', 'S', 'A', 1, 'S', '1207', '1207-2/3', 'CAIXA', 8, 0),
  (7005, 23, 0, CURDATE() - INTERVAL 3 DAY, CURDATE() + INTERVAL 2 DAY, NULL, 380.00, 0, 0, 0,
   'FRETE DE PECAS DE CURITIBA', 4, 0, 1, 'N', 'S', 'A', 1, 'S', 'CT-77', '', 'CAIXA', 8, 0),
  (7006, 0, 1, CURDATE() - INTERVAL 10 DAY, CURDATE() - INTERVAL 1 DAY, NULL, 600.00, 0, 0, 0,
   'ADIANTAMENTO QUINZENAL', 5, 0, 1, 'N', 'S', 'A', 1, 'S', '', '', 'CAIXA', 8, 0),
  (7007, 0, 2, CURDATE() - INTERVAL 10 DAY, CURDATE() + INTERVAL 4 DAY, NULL, 750.00, 0, 0, 0,
   'ADIANTAMENTO QUINZENAL', 5, 0, 1, 'N', 'S', 'A', 1, 'S', '', '', 'CAIXA', 8, 0),
  -- Settled: 1.000,00 owed, 600,00 paid in two cash instalments (with 5,00
  -- interest on the second), 400,00 carried to payable 7009.
  (7008, 1, 0, CURDATE() - INTERVAL 30 DAY, CURDATE() - INTERVAL 2 DAY, CURDATE() - INTERVAL 1 DAY, 600.00,
   605.00, 5.00, 0, 'FILTROS DE DIESEL', 3, 1, 1, 'S', 'S', 'A', 1, 'S', '9921', '9921-A', 'CAIXA', 8, 8),
  (7009, 1, 0, CURDATE() - INTERVAL 1 DAY, CURDATE() - INTERVAL 2 DAY, NULL, 400.00, 0, 0, 0,
   'FILTROS DE DIESEL', 3, 1, 1, 'N', 'S', 'A', 1, 'S', '9921', '9921-A', 'CAIXA', 8, 0);

INSERT IGNORE INTO financeiroaux (codmov, codorig, parcela, codmoeda, codconta, codfornec, codfunc, vlliq, vlorig,
  vljuros, vldesconto, dtlancamento, dtvencimento, dtquitacao, historico, codusulancamento, codbanco) VALUES
  (7001, 7008, 1, 1, 3, 1, 0, -300.00, 300.00, 0, 0, CURDATE() - INTERVAL 1 DAY, CURDATE() - INTERVAL 2 DAY,
   CURDATE() - INTERVAL 1 DAY, 'FILTROS DE DIESEL', 8, 1),
  (7002, 7008, 2, 1, 3, 1, 0, -305.00, 300.00, 5.00, 0, CURDATE() - INTERVAL 1 DAY, CURDATE() - INTERVAL 2 DAY,
   CURDATE() - INTERVAL 1 DAY, 'FILTROS DE DIESEL', 8, 1);

INSERT IGNORE INTO cadmovimento (CodMovimento, NumDoc, Historico, CodFilial, VlBruto, VlDesconto, VlLiquido, vljuros,
  codmovfin, CodFornec, CodFunc, DtOperacao, HrOperacao, CodUsur, Usuario, EntSai, Tipo) VALUES
  (7001, 7001, 'FILTROS DE DIESEL', 1, 300.00, 0, 300.00, 0, 7001, 1, 0, CURDATE() - INTERVAL 1 DAY, '10:15:00', 8,
   'CAIXA', 'S', 'D'),
  (7002, 7002, 'FILTROS DE DIESEL', 1, 300.00, 0, 305.00, 5.00, 7002, 1, 0, CURDATE() - INTERVAL 1 DAY, '10:15:00', 8,
   'CAIXA', 'S', 'D');
