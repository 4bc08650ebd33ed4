-- Cheque deposits: deposit 810 saved into the Itau account with two cheques
-- (deposited and settled, with their bearer and cheque history), and two
-- cheques still with the firm that a new deposit can take.
INSERT IGNORE INTO contasreceber (codrec, numped, NumPedOrig, PedidosCR, Pedidos, codcli, codcor, parcela, vlliq,
  dtfaturamento, dtvencimento, dtquitacao, tipo, moeda, moedaorig, codusur, nomeusur, codbanco, codcaixa, codfilial,
  CodChamado, NossoNumero, lote, NumCheque, NumBanco, StatusCH, QtDevolucao, CodDeposito, CodCustodia, historico,
  Custodiado, TransfFornec, CodUsurBaixa) VALUES
  (8101, 8101, 8101, '8101', '8101', 2, 1, '1/2', 640.00, '2026-11-02', '2026-11-30', '2026-12-01', 'F', 2, 2, 1,
   'DEMO', 2, 2, 1, '0', '0', '0', '004511', '001', 'CDP', 0, 810, 0, '', 'N', 'N', 8),
  (8102, 8101, 8101, '8101', '8101', 2, 1, '2/2', 640.00, '2026-11-02', '2026-11-30', '2026-12-01', 'F', 2, 2, 1,
   'DEMO', 2, 2, 1, '0', '0', '0', '004512', '001', 'CDP', 0, 810, 0, '', 'N', 'N', 8),
  (8103, 8103, 8103, '8103', '8103', 3, 3, '1/2', 1875.40, '2026-12-01', '2026-12-10', NULL, 'F', 2, 2, 1,
   'DEMO', 0, 0, 1, '0', '0', '0', '310045', '104', 'CA', 0, 0, 0, '', 'N', 'N', 0),
  (8104, 8103, 8103, '8103', '8103', 3, 3, '2/2', 1875.40, '2026-12-01', '2027-01-10', NULL, 'F', 2, 2, 1,
   'DEMO', 0, 0, 1, '0', '0', '0', '310046', '104', 'CP', 0, 0, 0, '', 'N', 'N', 0);

INSERT IGNORE INTO deposito (CodDeposito, DtDeposito, HrDeposito, NumBanco, Agencia, ContaCorrente, CodUsuario,
  Usuario, DtReal) VALUES (810, '2026-12-01', '10:15:00', 341, '0443', '12345-6', 8, 'CAIXA', '2026-12-01');
INSERT IGNORE INTO depositoitens (CodItem, CodDeposito, CodRec, Valor, NumCheque, NumBanco, CodCaixa) VALUES
  (8101, 810, 8101, 640.00, '004511', '001', 2), (8102, 810, 8102, 640.00, '004512', '001', 2);
INSERT IGNORE INTO portador (CodPortador, DtPorte, HrPorte, CodFunc, CodBanco, CodFornec, Historico, CodUsuario,
  Usuario, CodRec) VALUES
  (8101, '2026-12-01', '10:16:02', 0, 341, 0,
   'Cheque enviado para Depósito ref. Depósito: 810 dia 01/12/2026 às 10:16:02 por CAIXA', 8, 'CAIXA', 8101),
  (8102, '2026-12-01', '10:16:02', 0, 341, 0,
   'Cheque enviado para Depósito ref. Depósito: 810 dia 01/12/2026 às 10:16:02 por CAIXA', 8, 'CAIXA', 8102);
INSERT IGNORE INTO extratocheque (codextr, valor, codrec, historico, data, hora, codusuario, usuario) VALUES
  (8101, 640.00, 8101, 'CHEQUE DEPOSITADO PARA O ITAU', '2026-12-01', '10:16:02', 8, 'CAIXA'),
  (8102, 640.00, 8102, 'CHEQUE DEPOSITADO PARA O ITAU', '2026-12-01', '10:16:02', 8, 'CAIXA');

-- Money moved between the firm's own accounts: the transfer account of the
-- parameters, a transfer from the general cash box into the Itau account (its
-- credit and debit linked as one pair), a capital contribution into the cash
-- box, and cash deposit 81 of the financial cash box into the Itau account.
INSERT IGNORE INTO cadcontagerencial (codconta, codgrupoconta, descricao, despesa, Fixa) VALUES
  (81, 0, 'TRANSFERENCIA DE NUMERARIOS', 'N', 'N'), (82, 0, 'CAPITAL SOCIAL', 'N', 'N');
UPDATE cadparametos SET ContaTransfNumerario = 81 WHERE codfilial = 1 AND COALESCE(ContaTransfNumerario, 0) = 0;
INSERT IGNORE INTO movcaixa (CodMov, DtMov, HrMov, Valor, CodConta, CodBanco, DebCred, CodUsuario, Usuario, Historico,
  CodPar) VALUES
  (8101, '2026-12-02', '17:40:00', 3200.00, 81, 2, 'C', 8, 'CAIXA', 'DEPOSITO DO MOVIMENTO DO DIA', 8101),
  (8102, '2026-12-02', '17:40:00', 3200.00, 81, 1, 'D', 8, 'CAIXA', 'DEPOSITO DO MOVIMENTO DO DIA', 8101),
  (8103, '2026-12-03', '09:05:00', 5000.00, 82, 1, 'A', 1, 'DEMO', 'APORTE DO SOCIO PARA CAPITAL DE GIRO', 0),
  (8104, '2026-12-04', '11:20:00', 850.00, 81, 2, 'C', 8, 'CAIXA', 'DEPOSITO EM DINHEIRO DO CAIXA FINANCEIRO', 8104),
  (8105, '2026-12-04', '11:20:00', 850.00, 81, 8, 'D', 8, 'CAIXA', 'DEPOSITO EM DINHEIRO DO CAIXA FINANCEIRO', 8104);
INSERT IGNORE INTO depositodinheiro (CodDeposito, NumBanco, Agencia, ContaCorrente, DtDeposito, HrDeposito, DtReal,
  Valor, CodBancoOrig, CodBancoDest, CodUsuario, Usuario, Historico) VALUES
  (81, 341, '0443', '12345-6', '2026-12-04', '11:18:00', '2026-12-04', 850.00, 8, 2, 8, 'CAIXA',
   'DEPOSITO EM DINHEIRO DO CAIXA FINANCEIRO');
