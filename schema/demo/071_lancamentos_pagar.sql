-- Payable entry of the demo: suppliers with their deposit accounts, management
-- accounts in groups, open, past-due and settled bills of suppliers and of an
-- employee, free own-cheque leaves and one leaf that pays a bill.
INSERT IGNORE INTO cadgrupoconta (CodGrupoConta, Descricao) VALUES
  (71, 'DESPESAS FIXAS'), (72, 'VEICULOS E FROTA'), (73, 'PESSOAL');

INSERT IGNORE INTO cadcontagerencial (codconta, codgrupoconta, descricao, despesa, Fixa) VALUES
  (711, 71, 'ENERGIA ELETRICA', 'S', 'S'), (712, 72, 'MANUTENCAO DE VEICULOS', 'S', 'N'),
  (713, 72, 'PNEUS', 'S', 'N'), (714, 73, 'VALES E ADIANTAMENTOS', 'S', 'N'),
  (715, 71, 'PECAS PARA REVENDA', 'S', 'N');

INSERT IGNORE INTO cadfornec (codfornec, fornecedor, fantasia, cgc, endereco, numero, bairro, cidade, uf, cep,
  codmunicipio, codpais, pais, tel1, ativo, Classificacao, titularconta1, banco, agencia, contacorrente, tipoconta1,
  titularconta2, banco1, agencia1, contacorrente1, tipoconta2) VALUES
  (710, 'AUTO ELETRICA SANTOS LTDA', 'AUTO ELETRICA SANTOS', '04.252.011/0001-10', 'AVENIDA ANA COSTA', '310',
   'GONZAGA', 'SANTOS', 'SP', '11060-002', 3548500, '1058', 'BRASIL', '(13)3222-4455', 'S', 'S',
   'AUTO ELETRICA SANTOS LTDA', 'BANCO DO BRASIL', '3321-5', '45678-9', 'CC',
   'JOSE ROBERTO ALVES', 'ITAU', '0443', '98765-4', 'CP'),
  (711, 'COMPANHIA PAULISTA DE ENERGIA', 'CPE ENERGIA', '33.050.196/0001-88', 'RUA DA LUZ', '1000',
   'CENTRO', 'SAO PAULO', 'SP', '01002-000', 3550308, '1058', 'BRASIL', '(11)3000-1000', 'S', 'S',
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (712, 'PNEUS E RODAS DO LITORAL LTDA', 'PNEUS LITORAL', '60.746.948/0001-12', 'RUA SAO PAULO', '77',
   'VILA MATHIAS', 'SANTOS', 'SP', '11075-200', 3548500, '1058', 'BRASIL', '(13)3234-7788', 'S', 'M',
   'PNEUS E RODAS DO LITORAL LTDA', 'BRADESCO', '0455-1', '88771-2', 'CC', NULL, NULL, NULL, NULL, NULL);

INSERT IGNORE INTO nfentradas (numtransent, numnota, codfornec, dtentrada) VALUES (7101, '55120', 712, CURDATE());

INSERT IGNORE INTO contaspagar (coddebito, codfornec, codfunc, dtlancamento, dtvencimento, dtpagamento, valor, vlpago,
  vljuros, vldesconto, historico, codconta, codbanco, moeda, quitado, liberado, tipo, DocRecebido, CodFilial, numnota,
  Duplicata, Barras, Usuario, CodUsuario, codusurbaixa) VALUES
  (7101, 711, 0, DATE_SUB(CURDATE(), INTERVAL 20 DAY), DATE_SUB(CURDATE(), INTERVAL 3 DAY), NULL, 1845.37, 0, 0, 0,
   'CONTA DE ENERGIA DA OFICINA', 711, 0, 1, 'N', 'S', 'A', 'S', 1, '', '', '83640000018453700', 'DEMO', 1, 0),
  (7102, 710, 0, DATE_SUB(CURDATE(), INTERVAL 5 DAY), DATE_ADD(CURDATE(), INTERVAL 12 DAY), NULL, 2350.00, 0, 0, 0,
   'REVISAO DO SISTEMA ELETRICO DA VAN DE ATENDIMENTO E TROCA DO ALTERNADOR', 712, 0, 1, 'N', 'S', 'A', 'S', 1,
   '8812', 'A-8812', '', 'DEMO', 1, 0),
  (7103, 712, 0, DATE_SUB(CURDATE(), INTERVAL 2 DAY), DATE_ADD(CURDATE(), INTERVAL 30 DAY), NULL, 3980.00, 0, 0, 0,
   'QUATRO PNEUS DO CAMINHAO DE SERVICO', 713, 0, 7, 'N', 'S', 'A', 'S', 1, '55120', '55120-1', '', 'DEMO', 1, 0),
  (7104, 710, 0, DATE_SUB(CURDATE(), INTERVAL 40 DAY), DATE_SUB(CURDATE(), INTERVAL 10 DAY),
   DATE_SUB(CURDATE(), INTERVAL 9 DAY), 640.00, 640.00, 0, 0, 'TROCA DE BATERIA DO UTILITARIO', 712, 1, 1, 'S', 'S',
   'A', 'S', 1, '8790', '', '', 'DEMO', 1, 1),
  (7105, 0, 3, DATE_SUB(CURDATE(), INTERVAL 1 DAY), DATE_ADD(CURDATE(), INTERVAL 5 DAY), NULL, 500.00, 0, 0, 0,
   'ADIANTAMENTO DE VIAGEM A CAMPINAS', 714, 0, 1, 'N', 'S', 'A', 'S', 1, '', '', '', 'DEMO', 1, 0),
  (7106, 712, 0, DATE_SUB(CURDATE(), INTERVAL 15 DAY), DATE_SUB(CURDATE(), INTERVAL 1 DAY), NULL, 129.90, 0, 0, 0,
   'CAMARAS DE AR', 713, 0, 1, 'N', 'S', 'A', 'N', 1, '', '', '', 'DEMO', 1, 0);

INSERT IGNORE INTO cadchequeproprio (CodCheque, CodBanco, NumCheque, DtEmissaoTalao, Valor, CodUsuario, Usuario,
  DtPagamento, DtEmissaoCheque, Historico, Favorecido, CodUsuarioPagamento, UsuarioPagamento, coddebito) VALUES
  (7101, 341, 120031, '2026-10-01', 0, 1, 'DEMO', NULL, NULL, NULL, NULL, 0, NULL, 0),
  (7102, 341, 120032, '2026-10-01', 0, 1, 'DEMO', NULL, NULL, NULL, NULL, 0, NULL, 0),
  (7103, 341, 120033, '2026-10-01', 0, 1, 'DEMO', NULL, NULL, NULL, NULL, 0, NULL, 0),
  (7104, 1, 850011, '2026-11-15', 0, 1, 'DEMO', NULL, NULL, NULL, NULL, 0, NULL, 0),
  (7105, 1, 850012, '2026-11-15', 0, 1, 'DEMO', NULL, NULL, NULL, NULL, 0, NULL, 0),
  (7106, 341, 120030, '2026-10-01', 3980.00, 1, 'DEMO', DATE_ADD(CURDATE(), INTERVAL 30 DAY),
   DATE_SUB(CURDATE(), INTERVAL 2 DAY), 'QUATRO PNEUS DO CAMINHAO DE SERVICO', 'PNEUS E RODAS DO LITORAL LTDA', 1,
   'DEMO', 7103);
