-- Money accounts and cheque account holders of the demo: the collecting
-- account with its boleto settings, the cash box of the user CAIXA, a bank
-- account a payable points to, and holders found by name, CPF or CNPJ.

INSERT IGNORE INTO cadbanco (codbanco, banco, caixa, agencia, DigitoAgencia, contacorrente, DigConta, numbanco,
  CodBacen, SaldoInicial, Especie, numbancoCob, LayoutImpBoleto, Convennio, Carteira, NossoNumAtual, TaxaJuros,
  Multa, mensagem01, mensagem02, razao, cnpj, cidade, uf) VALUES
  (3, 'BANCO DO BRASIL COBRANCA', 'N', '3321', '5', '45678', '9', '001', '00000000', 1500.00, 'DM', '1', '0',
   '3128557', '17', '1250', 2.0000, 5.00, 'APOS O VENCIMENTO COBRAR JUROS DE 2% AO MES',
   'NAO RECEBER APOS 30 DIAS DO VENCIMENTO', 'TELVARA SERVICOS EM EQUIPAMENTOS DE COMBUSTIVEL LTDA',
   '11.222.333/0001-81', 'SAO PAULO', 'SP'),
  (4, 'BRADESCO APLICACAO', 'N', '0455', '1', '88771', '2', '237', '', 0, 'DS', '0', '0', '', '', '0', 0, 0,
   '', '', '', '', '', ''),
  (8, 'CAIXA FINANCEIRO', 'S', '', '', '', '', '', '', 300.00, 'DM', '0', '0', '', '', '0', 0, 0, '', '', '', '', '',
   '');

INSERT IGNORE INTO cadcorrentista (codcor, correntista, cpf, cnpj, rg, endereco, bairro, cidade, uf, cep, tel1,
  dtcadastro, codusuario, usuario) VALUES
  (1, 'JOSE CARLOS DE OLIVEIRA', '529.982.247-25', NULL, '12.345.678-9', 'RUA DAS PALMEIRAS, 45', 'CENTRO',
   'CAMPINAS', 'SP', '13.010-000', '(19)3232-1000', '2026-11-03', 1, 'DEMO'),
  (2, 'AUTO POSTO BOA VIAGEM LTDA', NULL, '11.444.777/0001-61', '', 'RODOVIA ANHANGUERA KM 95', 'JARDIM NOVO',
   'SUMARE', 'SP', '13.170-000', '(19)3873-4000', '2026-11-10', 8, 'CAIXA'),
  (3, 'MARIA APARECIDA SOUZA', '111.444.777-35', NULL, '', 'AVENIDA BRASIL, 800', 'VILA NOVA', 'JUNDIAI', 'SP',
   '13.201-000', '(11)4522-3000', '2026-12-01', 8, 'CAIXA');

-- A payable paid from the Bradesco account: that account cannot be deleted.
INSERT IGNORE INTO contaspagar (coddebito, codbanco, historico) VALUES (9001, 4, 'TARIFA DE MANUTENCAO DE CONTA');
