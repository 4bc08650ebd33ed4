-- Suppliers of the demo for the supplier register ("FORNECEDORES"): one with
-- every tab filled (deposit accounts, street and district types), one known
-- only by its CPF, one stored without masks and with the old text types
-- "AVENIDA" / "BAIRRO" that opening the register repairs, one that is also a
-- customer already ("Tranformar em Cliente" says so), and one that nothing
-- refers to, so that "Excluir" may remove it; the others are kept by their
-- payables and purchase orders.

INSERT IGNORE INTO TipoLogradouro (CodLogradouro, Logradouro) VALUES
  (2, 'ALAMEDA'), (3, 'ESTRADA'), (4, 'TRAVESSA'), (5, 'PRACA');

INSERT IGNORE INTO cadfornec (codfornec, fornecedor, fantasia, cgc, cpf, ie, endereco, numero, complemento, bairro,
  cidade, uf, cep, codmunicipio, codpais, pais, tel1, tel2, tel3, contato, telcontato, email,
  diasentregamercadoria, prazoentrega, ativo, Classificacao, TipoMaterial, TipoLogradouro, TipoBairro,
  CodContaPrestador, CodContaTomador, banco, agencia, contacorrente, tipoconta1, titularconta1,
  banco1, agencia1, contacorrente1, tipoconta2, titularconta2) VALUES
  (740, 'METALURGICA SERRA AZUL LTDA', 'SERRA AZUL', '28.193.746/0001-88', NULL, '110.042.490.114',
   'AVENIDA PAULISTA', '1500', 'CONJ 12', 'BELA VISTA', 'SAO PAULO', 'SP', '01.310-100', 3550308, '1058',
   'BRASIL', '(11)3322-4400', '(11)98877-6655', '(11)3322-4401', 'CARLOS MENDES', '(11)98877-1122',
   'vendas@serraazul.com.br', 10, 0, 'S', 'M', 'PECAS DE BOMBAS', '1', '11', 3, 4,
   'BANCO DO BRASIL', '1234-5', '99887-6', 'CC', 'METALURGICA SERRA AZUL LTDA',
   'CAIXA ECONOMICA', '0321', '55443-2', 'CP', 'CARLOS MENDES'),
  (741, 'JOAO BATISTA ELETRICISTA', 'JOAO ELETRICISTA', NULL, '398.716.254-64', NULL,
   'RUA DAS FLORES', '77', NULL, 'CENTRO', 'SANTOS', 'SP', '11.010-000', 3548500, '1058', 'BRASIL',
   '(13)3222-1010', NULL, NULL, 'JOAO', '(13)99111-2233', 'joao.eletricista@email.com', 2, 0, 'S', 'S',
   'SERVICOS ELETRICOS', '35', '1', 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (742, 'TRANSPORTES LITORAL SA', 'LITORAL CARGAS', '73045129000190', NULL, NULL,
   'RODOVIA ANCHIETA', 'KM 12', NULL, 'VILA ALVES', 'SANTOS', 'SP', '11.050-000', 3548500, '1058', 'BRASIL',
   '(13)3333-9090', NULL, NULL, 'MARTA', NULL, NULL, 0, 0, 'S', 'D', NULL, 'AVENIDA', 'BAIRRO', 0, 0,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (743, 'POSTO E AUTOPECAS IMIGRANTES LTDA', 'IMIGRANTES PECAS', '51.983.627/0001-40', NULL, NULL,
   'RUA DO PORTO', '300', NULL, 'MACUCO', 'SANTOS', 'SP', '11.015-000', 3548500, '1058', 'BRASIL',
   '(13)3200-4545', NULL, NULL, 'RENATO', NULL, NULL, 5, 0, 'S', 'M', 'FILTROS', '35', '1', 0, 0,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (744, 'ANA PAULA ROCHA', 'ANA PAULA LIMPEZA', NULL, '724.183.590-50', NULL,
   'TRAVESSA DOIS', '8', NULL, 'JARDIM', 'SAO PAULO', 'SP', '01.002-000', 3550308, '1058', 'BRASIL',
   '(11)97000-1234', NULL, NULL, 'ANA', NULL, NULL, 0, 0, 'N', 'S', 'LIMPEZA', '4', '11', 0, 0,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);

-- The customer with the same CNPJ as supplier 743.
INSERT IGNORE INTO cadcliente (codcli, cnpj, cliente, fantasia, endereco, numero, bairro, cidade, uf, cep,
  codmunicipio, tel1, contato) VALUES
  (7430, '51.983.627/0001-40', 'POSTO E AUTOPECAS IMIGRANTES LTDA', 'IMIGRANTES PECAS', 'RUA DO PORTO', '300',
   'MACUCO', 'SANTOS', 'SP', '11.015-000', 3548500, '(13)3200-4545', 'RENATO');

-- The payables that keep suppliers 740 and 742 (one overdue, one settled).
INSERT IGNORE INTO contaspagar (coddebito, codfornec, codfunc, dtlancamento, dtvencimento, dtpagamento, valor,
  vlpago, vljuros, vldesconto, historico, codconta, codbanco, moeda, quitado, liberado, tipo, CodFilial,
  DocRecebido, numnota, Duplicata, Usuario, CodUsuario, codusurbaixa) VALUES
  (7401, 740, 0, CURDATE() - INTERVAL 35 DAY, CURDATE() - INTERVAL 4 DAY, NULL, 2380.00, 0, 0, 0,
   'CARCACAS DE BOMBA - NF 4410', 3, 0, 1, 'N', 'S', 'A', 1, 'S', '4410', '4410-1/2', 'CAIXA', 8, 0),
  (7402, 740, 0, CURDATE() - INTERVAL 35 DAY, CURDATE() + INTERVAL 26 DAY, NULL, 2380.00, 0, 0, 0,
   'CARCACAS DE BOMBA - NF 4410', 3, 0, 1, 'N', 'S', 'A', 1, 'S', '4410', '4410-2/2', 'CAIXA', 8, 0),
  (7403, 742, 0, CURDATE() - INTERVAL 20 DAY, CURDATE() - INTERVAL 10 DAY, CURDATE() - INTERVAL 9 DAY, 640.00,
   640.00, 0, 0, 'FRETE DE PECAS', 4, 0, 1, 'S', 'S', 'A', 1, 'S', 'CT-902', '', 'CAIXA', 8, 8);
