-- Title maintenance and management accounts in the demo: a new account group
-- with its accounts, and a settlement of two bills of one supplier (cash
-- instalment, journal line, settlement key on both) that "Estornar Baixa"
-- reverses whole; the supplier's "Lançamentos" page shows them with their days.
INSERT IGNORE INTO cadgrupoconta (CodGrupoConta, Descricao) VALUES (721, 'IMPOSTOS E TAXAS');

INSERT IGNORE INTO cadcontagerencial (codconta, codgrupoconta, descricao, despesa, Fixa) VALUES
  (721, 721, 'IPTU E TAXAS MUNICIPAIS', 'S', 'S'), (722, 721, 'LICENCIAMENTO DE VEICULOS', 'S', 'N');

INSERT IGNORE INTO contaspagar (coddebito, codfornec, codfunc, dtlancamento, dtvencimento, dtpagamento, valor, vlpago,
  vljuros, vldesconto, historico, codconta, codbanco, moeda, liberado, quitado, tipo, CodFilial, DocRecebido, Usuario,
  CodUsuario, codusurbaixa, CodBaixa) VALUES
  (7221, 710, 0, DATE_SUB(CURDATE(), INTERVAL 20 DAY), DATE_SUB(CURDATE(), INTERVAL 6 DAY),
   DATE_SUB(CURDATE(), INTERVAL 2 DAY), 180.00, 180.00, 0, 0, 'ALTERNADOR DO CAMINHAO 2', 712, 1, 1, 'S', 'S', 'A', 1,
   'S', 'DEMO', 1, 1, 7221),
  (7222, 710, 0, DATE_SUB(CURDATE(), INTERVAL 20 DAY), DATE_SUB(CURDATE(), INTERVAL 6 DAY),
   DATE_SUB(CURDATE(), INTERVAL 2 DAY), 95.50, 95.50, 0, 0, 'BATERIA 60AH', 712, 1, 1, 'S', 'S', 'A', 1, 'S', 'DEMO', 1,
   1, 7221);

INSERT IGNORE INTO financeiroaux (codmov, codorig, parcela, codmoeda, codconta, codfornec, codfunc, vlliq, vlorig,
  vljuros, vldesconto, dtlancamento, dtvencimento, dtquitacao, historico, codusulancamento, codbanco) VALUES
  (7221, 7221, 1, 1, 712, 710, 0, -275.50, 275.50, 0, 0, DATE_SUB(CURDATE(), INTERVAL 2 DAY),
   DATE_SUB(CURDATE(), INTERVAL 6 DAY), DATE_SUB(CURDATE(), INTERVAL 2 DAY), 'ALTERNADOR DO CAMINHAO 2', 1, 1);

INSERT IGNORE INTO cadmovimento (CodMovimento, NumDoc, Historico, CodFilial, VlLiquido, codmovfin, CodFornec, CodUsur, Usuario,
  EntSai, Tipo, DtOperacao, HrOperacao, CodFunc, VlBruto, VlDesconto, vljuros) VALUES
  (7221, 7221, 'ALTERNADOR DO CAMINHAO 2', 1, 275.50, 7221, 710, 1, 'DEMO', 'S', 'D', DATE_SUB(CURDATE(), INTERVAL 2 DAY),
   '10:15:00', 0, 275.50, 0, 0);
