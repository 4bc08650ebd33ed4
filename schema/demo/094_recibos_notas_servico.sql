-- The receipt report and the service invoices of the demo: more receipts of
-- December 2026 (open, settled, cancelled, one whose customer has no row),
-- a customer in another state, the form layout the parameters choose and
-- three service invoices (two of the company's state, one of another) with
-- their lines and complements.

INSERT IGNORE INTO recibo (codrecibo, dtrecibo, numped, codcliente, valor, desconto, nfservico, codusuario, usuario,
  obs, dtquitacao, cancelado, DtCancel, CodUsurCanc, UsurCanc, MotCancelamento) VALUES
  (9401, '2026-12-01', 0, 4, 1250.00, 50.00, '0', 1, 'DEMO', '', '2026-12-02', 'N', NULL, 0, NULL, NULL),
  (9402, '2026-12-05', 0, 2, 180.00, 0.00, '0', 1, 'DEMO', '', NULL, 'N', NULL, 0, NULL, NULL),
  (9403, '2026-12-08', 0, 3, 720.00, 20.00, '0', 1, 'DEMO', '', '2026-12-09', 'S', '2026-12-10', 1, 'DEMO',
   'VALOR DIGITADO ERRADO'),
  (9404, '2026-12-11', 0, 9499, 150.00, 10.00, '0', 1, 'DEMO', '', NULL, 'N', NULL, 0, NULL, NULL),
  (9405, '2026-12-15', 0, 9401, 2300.00, 0.00, '0', 1, 'DEMO', '', NULL, 'N', NULL, 0, NULL, NULL);

INSERT IGNORE INTO cadcliente (codcli, cnpj, ie, cliente, fantasia, endereco, numero, bairro, codmunicipio,
  cidade, uf, cep, pais, codpais, tel1, email, contato, periodicidade, Ativo, tipocontrado, Contratante,
  dtcadastro, tipovenda, codfilial, cpf) VALUES
  (9401, '', 'ISENTO', 'JOSE CARLOS DE ALMEIDA', 'POSTO DO ZECA', 'RUA VISCONDE DE PIRAJA', '330', 'IPANEMA', 3304557,
   'RIO DE JANEIRO', 'RJ', '22410-002', 'BRASIL', '1058', '(21)2521-0000', '', 'SR. ZECA', 30, 'S', 'P', 'N',
   '2025-06-01', 'V', 1, '529.982.247-25');

-- A pre-printed form of 66 lines by 136 columns.
INSERT IGNORE INTO cadlayoutnf (codlayout, QtLinhasDoc, QtColunasDoc, LinNome, ColNome, TamNome, LinCNPJ, ColCNPJ,
  LinEndereco, ColEndereco, TamEndereco, LinNumero, ColNumero, LinBairro, ColBairro, TamBairro, LinMunicipio,
  ColMunicipio, LinUF, ColUF, LinIECliente, ColIECliente, LinDtEmissao, ColDtEmissao, LinDescricao, ColDescricao,
  TamDescricao, ColUnd, ColQtde, ColVlUnit, ColVlTotal, PulaLinhas, QtdeItens, LinVlTotalProdutos,
  ColVlTotalProdutos, LinVlTotalNF, ColVlTotalNF, LinObsAleatoria, ColObsAleatoria, LinObsAleatoria2,
  ColObsAleatoria2, TamObsAleatoria2) VALUES
  (94, 66, 136, 14, 8, 60, 14, 96, 16, 8, 50, 16, 62, 16, 72, 25, 18, 8, 18, 70, 18, 96, 10, 100,
   24, 8, 70, 80, 86, 92, 110, 1, 20, 50, 110, 52, 110, 56, 68, 58, 8, 90);

UPDATE cadparametos SET codLayoutservico = 94 WHERE codfilial = 1 AND COALESCE(codLayoutservico, 0) = 0;

INSERT IGNORE INTO nfsaidas (numtranssaida, EntSai, tipo, codcli, dtemissao, hremissao, numnota, cfop, vlprod,
  vlnota, codusur, usuario, numnotamae, serie) VALUES
  ('18122026091500', 'SAIDA', 'S', 2, '2026-12-18', '09:15:00', '1532', '5102', 420.00, 420.00, 1, 'DEMO', NULL, '1'),
  ('20122026141000', 'SAIDA', 'S', 3, '2026-12-20', '14:10:00', '1533', '5102', 180.00, 180.00, 1, 'DEMO', NULL, '1'),
  ('22122026103000', 'SAIDA', 'S', 9401, '2026-12-22', '10:30:00', '1534', '6102', 540.00, 540.00, 1, 'DEMO', NULL,
   '1');

INSERT IGNORE INTO nfsaidasitens (numsaidas, numtranssaida, codprod, qtsaida, prvenda, vltotalnf, und, numnota, codusur,
  usuario) VALUES
  (94001, '18122026091500', 6, 2.0000, 120.0000, 240.0000, 'SV', '1532', 1, 'DEMO'),
  (94002, '18122026091500', 5, 1.0000, 180.0000, 180.0000, 'SV', '1532', 1, 'DEMO'),
  (94003, '20122026141000', 5, 1.0000, 180.0000, 180.0000, 'SV', '1533', 1, 'DEMO'),
  (94004, '22122026103000', 6, 3.0000, 120.0000, 360.0000, 'SV', '1534', 1, 'DEMO'),
  (94005, '22122026103000', 5, 1.0000, 180.0000, 180.0000, 'SV', '1534', 1, 'DEMO');

INSERT IGNORE INTO cadcomplementoitens (NumSaidas, Complemento) VALUES
  (94001, 'BOMBAS 3 E 4'), (94002, NULL), (94003, 'CHAMADO DE EMERGENCIA'), (94004, 'PISTA 1'), (94005, NULL);
