-- A few rows per area for the demo database, loaded after the shared tables
-- and the upgrade. Users (cadusuario, with passwords under the demo's key)
-- come with the demo's own data.

INSERT IGNORE INTO cadempresa (codempresa, razaosocial, fantasia, apelido, cnpj, ie, endereco, numero,
  bairro, cidade, uf, cep, telefone, telefone2, email, logotipo) VALUES
  (1, 'TELVARA SERVICOS EM EQUIPAMENTOS DE COMBUSTIVEL LTDA', 'TELVARA EQUIPAMENTOS', 'MATRIZ',
   '11.222.333/0001-81', '110.042.490.114', 'AVENIDA DOS BANDEIRANTES', '1500', 'VILA OLIMPIA',
   'SAO PAULO', 'SP', '04553-000', '(11)3045-1000', '(11)3045-1001', 'contato@telvara.local', 'logoempresa.bmp');

INSERT IGNORE INTO cadparametos (codfilial, SMTPMail, PortaEmail, UsernameEmail, HostEmail, SSLEmail, TLSEmail,
  fotos, CriticaCadCli, AltPrecoUnitVenda, MaxDescPed, indice, CodCliConsumidor, QtCopias, ImprCabecalho,
  contavendamerc) VALUES
  (1, 'localhost', '25', 'vendas@telvara.local', 'vendas@telvara.local', 'N', 'N', '', 'S', 'S', 10, 1, 1, 1, 'S', 1);

INSERT IGNORE INTO cadperfil (codperfil, descricao, AlteraJuros, AlteraCompra) VALUES
  (1, 'ADMINISTRADOR', 'S', 'S'), (2, 'ATENDIMENTO', 'N', 'N'), (3, 'TECNICO', 'N', 'N');

INSERT IGNORE INTO cadfunc (codfunc, nome, apelido, ativo, recebecomissao, supervisor) VALUES
  (1, 'MARCOS ANTONIO PEREIRA', 'MARCOS', 'S', 'S', 'N'),
  (2, 'JULIANA SOUZA LIMA', 'JULIANA', 'S', 'S', 'S'),
  (3, 'RAFAEL COSTA NUNES', 'RAFAEL', 'S', 'N', 'N'),
  (4, 'CARLOS EDUARDO RAMOS', NULL, 'N', 'N', 'N');

INSERT IGNORE INTO cadcliente (codcli, cnpj, ie, cliente, fantasia, endereco, numero, bairro, codmunicipio,
  cidade, uf, cep, pais, codpais, tel1, email, contato, periodicidade, Ativo, tipocontrado, Contratante,
  dtcadastro, tipovenda, codfilial) VALUES
  (1, '', 'ISENTO', 'CONSUMIDOR FINAL', 'CONSUMIDOR', 'RUA SEM NOME', 'SN', 'CENTRO', 3550308,
   'SAO PAULO', 'SP', '01001-000', 'BRASIL', '1058', '(11)0000-0000', '', '', 30, 'S', 'P', 'N', '2024-01-02', 'V', 1),
  (2, '04.252.011/0001-10', '110.042.490.114', 'AUTO POSTO ESTRELA DO SUL LTDA', 'POSTO ESTRELA', 'AVENIDA ATLANTICA', '850',
   'PONTA DA PRAIA', 3548500, 'SANTOS', 'SP', '11030-000', 'BRASIL', '1058', '(13)3261-4400', 'posto@estrela.local',
   'SR. OSVALDO', 30, 'S', 'C', 'N', '2024-02-10', 'V', 1),
  (3, '07.526.557/0001-00', '244.381.670.119', 'REDE BOA VIAGEM COMBUSTIVEIS S/A', 'REDE BOA VIAGEM', 'RODOVIA ANHANGUERA', 'KM 92',
   'DISTRITO INDUSTRIAL', 3509502, 'CAMPINAS', 'SP', '13050-000', 'BRASIL', '1058', '(19)3232-9000',
   'frota@boaviagem.local', 'ENG. PAULA', 60, 'S', 'C', 'S', '2024-03-05', 'V', 1),
  (4, '33.000.167/0001-01', 'ISENTO', 'TRANSPORTADORA RIO VERDE LTDA', 'RIO VERDE', 'RUA DAS PALMEIRAS', '120',
   'JARDIM AMERICA', 3543402, 'RIBEIRAO PRETO', 'SP', '14020-000', 'BRASIL', '1058', '(16)3610-2200', '',
   'SR. JOAO', 30, 'S', 'P', 'N', '2024-04-12', 'V', 1);

INSERT IGNORE INTO cadsecao (codsecao, secao) VALUES (1, 'BOMBAS'), (2, 'BICOS E MANGUEIRAS'), (3, 'SERVICOS');
INSERT IGNORE INTO cadmarcas (codmarca, marca) VALUES (1, 'WAYNE'), (2, 'GILBARCO'), (3, 'ELAFLEX');

INSERT IGNORE INTO cadprod (codprod, descricao, referencia, und, qtestoque, punit, vlmenorpreco, pcusto,
  revenda, percomis, CodMarca, codsecao, codfabricante) VALUES
  (1, 'BICO AUTOMATICO 3/4 ELAFLEX', 'ZVA-34', 'UN', 25, 890.00, 820.00, 540.00, 'S', 3, 3, 2, 'ZVA34'),
  (2, 'MANGUEIRA 3/4 X 4,5M', 'MG-345', 'UN', 40, 310.00, 290.00, 180.00, 'S', 3, 3, 2, 'MG345'),
  (3, 'FILTRO DE LINHA 1 POL', 'FL-100', 'UN', 60, 95.50, 88.00, 51.20, 'S', 2, 1, 1, 'FL100'),
  (4, 'PLACA CPU BOMBA ELETRONICA', 'CPU-W3', 'UN', 4, 4250.00, 3990.00, 2800.00, 'S', 5, 1, 1, 'CPUW3'),
  (5, 'VISITA TECNICA', 'SRV-01', 'SV', 0, 180.00, 150.00, 0, 'N', 10, 0, 3, ''),
  (6, 'AFERICAO DE BOMBA', 'SRV-02', 'SV', 0, 120.00, 100.00, 0, 'N', 10, 0, 3, '');

INSERT IGNORE INTO cadmoeda (codmoeda, moeda, tipo, txadministrativa) VALUES
  (1, 'DINHEIRO', 'D', 0), (2, 'CHEQUE', 'CH', 0), (3, 'BOLETO', 'DS', 0), (4, 'CARTAO DE CREDITO', 'CC', 3.5),
  (5, 'CARTAO DE DEBITO', 'CD', 1.5), (6, 'PIX', 'PR', 0), (7, 'CHEQUE PROPRIO', 'CP', 0);

INSERT IGNORE INTO bancos (codbanco, banco) VALUES
  (1, 'BANCO DO BRASIL'), (33, 'SANTANDER'), (104, 'CAIXA ECONOMICA FEDERAL'), (237, 'BRADESCO'), (341, 'ITAU');

INSERT IGNORE INTO cadbanco (codbanco, banco, caixa, agencia, contacorrente, numbanco, Especie, numbancoCob) VALUES
  (1, 'CAIXA GERAL', 'S', '', '', '', 'DM', '0'),
  (2, 'ITAU CONTA MOVIMENTO', 'N', '0443', '12345-6', '341', 'DM', '0');

INSERT IGNORE INTO cadformapagamento (CodForma, descricao) VALUES
  (1, 'A VISTA'), (2, '30 DIAS'), (3, '30/60/90 DIAS');
INSERT IGNORE INTO cadtabprecos (CodTab, descricao) VALUES (1, 'TABELA PADRAO');
INSERT IGNORE INTO cadcategoria (codcategoria, descricao) VALUES (1, 'MANUTENCAO'), (2, 'INSTALACAO'), (3, 'VENDA DE PECAS');

INSERT IGNORE INTO cadfabricante (CodFabricante, fabricante, tipo) VALUES
  (1, 'WAYNE', 'BOMBA'), (2, 'GILBARCO', 'BOMBA'), (3, 'ELAFLEX', 'BICO');
INSERT IGNORE INTO cadmodelo (CodModelo, modelo, tipo) VALUES
  (1, 'HELIX 6000', 'BOMBA'), (2, 'ENCORE 700', 'BOMBA'), (3, 'ZVA SLIMLINE', 'BICO');

INSERT IGNORE INTO cadgrupoconta (CodGrupoConta, Descricao) VALUES (1, 'DESPESAS OPERACIONAIS'), (2, 'RECEITAS');
INSERT IGNORE INTO cadcontagerencial (codconta, codgrupoconta, descricao, despesa, Fixa) VALUES
  (1, 2, 'VENDA DE MERCADORIAS', 'N', 'N'), (2, 1, 'ALUGUEL', 'S', 'S'), (3, 1, 'COMBUSTIVEL DA FROTA', 'S', 'N');

INSERT IGNORE INTO cadfornec (codfornec, fornecedor, fantasia, cgc, endereco, numero, bairro, cidade, uf, cep,
  codmunicipio, codpais, pais, tel1, ativo, Classificacao) VALUES
  (1, 'DISTRIBUIDORA DE PECAS PETROLIFERAS LTDA', 'DPP PECAS', '61.797.924/0001-55', 'RUA DO COMERCIO', '44',
   'BRAS', 'SAO PAULO', 'SP', '03001-000', 3550308, '1058', 'BRASIL', '(11)3311-2020', 'S', 'M');

INSERT IGNORE INTO TipoLogradouro (CodLogradouro, Logradouro) VALUES (1, 'AVENIDA'), (35, 'RUA'), (36, 'RODOVIA');
