-- Demo rows of the dashboard's billing actions: closed calls waiting for
-- billing with their parts (one of a contractor's station, one with a
-- service-order number holding a comma), a call closed without billing (for
-- "ESTORNAR BAIXA"), a call billed by an attached order (for "DESVINCULAR
-- PEDIDO") and open orders that "ENEXAR PEDIDOS AO CHAMADO" offers.
INSERT IGNORE INTO cadchamado (codchamado, codcli, dtchamado, hrchamado, tipo, status, categoria, assunto,
  Solicitante, complemento, solucao, prioridade, codtecnico, codresponsavel, dtprevisao, numos, dtatendimento,
  hratendimento, DtEncerrado, HrEncerrado, FuncEncerra, codFuncEncerra, CodContratante, numped,
  TipoFechamento, Histfechamento) VALUES
  (4501, 2, CURDATE() - INTERVAL 7 DAY, '08:00:00', 'CONTRATO', 'FINALIZADO', 'CHAMADO TÉCNICO',
   'TROCA DE BICO', 'SR. OSVALDO / GERENTE', 'Bico da bomba 2 quebrado.', 'Bico e mangueira trocados.',
   1, 2, 1, CURDATE() - INTERVAL 5 DAY, 'OS 4501', CURDATE() - INTERVAL 6 DAY, '10:00:00',
   CURDATE() - INTERVAL 6 DAY, '15:30:00', 'DEMO', 1, 0, 0, NULL, NULL),
  (4502, 4, CURDATE() - INTERVAL 5 DAY, '09:20:00', 'CONTRATO', 'FINALIZADO', 'CHAMADO TÉCNICO',
   'FILTROS DO TANQUE', 'SR. JOAO', 'Troca preventiva de filtros.', 'Filtros trocados.',
   2, 2, 1, CURDATE() - INTERVAL 3 DAY, 'OS 88,A', CURDATE() - INTERVAL 4 DAY, '09:00:00',
   CURDATE() - INTERVAL 4 DAY, '11:10:00', 'DEMO', 1, 3, 0, NULL, NULL),
  (4503, 2, CURDATE() - INTERVAL 3 DAY, '13:00:00', 'CONTRATO', 'FINALIZADO', 'CHAMADO TÉCNICO',
   'PLACA CPU', 'SR. OSVALDO / GERENTE', 'Bomba 4 sem display.', 'Placa CPU substituída.',
   0, 1, 1, CURDATE() - INTERVAL 1 DAY, '', CURDATE() - INTERVAL 2 DAY, '14:00:00',
   CURDATE() - INTERVAL 2 DAY, '17:45:00', 'DEMO', 1, 0, 0, NULL, NULL),
  (4504, 3, CURDATE() - INTERVAL 9 DAY, '08:30:00', 'CONTRATO', 'FINALIZADO', 'CHAMADO TÉCNICO',
   'ALARME DO TANQUE', 'ENG. PAULA', 'Alarme de nível disparando.', 'Sensor limpo; sem defeito.',
   2, 1, 1, CURDATE() - INTERVAL 8 DAY, 'OS 4504', CURDATE() - INTERVAL 8 DAY, '10:00:00',
   CURDATE() - INTERVAL 1 DAY, '09:00:00', 'DEMO', 1, 0, 0, 'ALERTA FALSO', 'Sensor sujo, nada a cobrar.'),
  (4505, 3, CURDATE() - INTERVAL 12 DAY, '16:00:00', 'CONTRATO', 'FINALIZADO', 'CHAMADO TÉCNICO',
   'MANGUEIRA RESSECADA', 'ENG. PAULA', 'Mangueira da bomba 1 ressecada.', 'Mangueira trocada.',
   2, 2, 1, CURDATE() - INTERVAL 10 DAY, 'OS 4505', CURDATE() - INTERVAL 11 DAY, '08:00:00',
   CURDATE() - INTERVAL 11 DAY, '12:00:00', 'DEMO', 1, 0, 4511, NULL, NULL);

INSERT IGNORE INTO cadchamadoitens (coditemID, codprod, codchamado, codID, coditem, qt, data, hora, codusur, usuario) VALUES
  (4501, 1, 4501, 0, 1, 1, CURDATE() - INTERVAL 6 DAY, '11:00:00', 1, 'DEMO'),
  (4502, 2, 4501, 0, 2, 1, CURDATE() - INTERVAL 6 DAY, '11:05:00', 1, 'DEMO'),
  (4503, 3, 4502, 0, 1, 2, CURDATE() - INTERVAL 4 DAY, '10:00:00', 1, 'DEMO'),
  (4504, 4, 4503, 0, 1, 1, CURDATE() - INTERVAL 2 DAY, '15:00:00', 1, 'DEMO'),
  (4505, 2, 4505, 0, 1, 1, CURDATE() - INTERVAL 11 DAY, '09:00:00', 1, 'DEMO');

INSERT IGNORE INTO pedido (numped, dtpedido, hrpedido, codcli, cliente, usuariodig, tipopedido, Estatistica,
  vltotal, vlliquido, codmoeda, CodChamado, numos, dtatendimento) VALUES
  (4510, CURDATE() - INTERVAL 2 DAY, '10:00:00', 2, 'AUTO POSTO ESTRELA DO SUL LTDA', 'DEMO', 'I', 'S',
   1200.00, 1200.00, 3, '0', NULL, NULL),
  (4511, CURDATE() - INTERVAL 10 DAY, '16:00:00', 3, 'REDE BOA VIAGEM COMBUSTIVEIS S/A', 'DEMO', 'I', 'S',
   310.00, 310.00, 3, '4505', 'OS 4505', DATE_FORMAT(CURDATE() - INTERVAL 11 DAY, '%Y-%m-%d')),
  (4512, CURDATE() - INTERVAL 1 DAY, '11:30:00', 2, 'AUTO POSTO ESTRELA DO SUL LTDA', 'DEMO', 'I', 'S',
   95.50, 95.50, 3, '0', NULL, NULL);
