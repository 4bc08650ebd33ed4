-- Demo service calls in each state the dashboard shows: pending (one late),
-- in service, closed waiting for billing; dates relative to today.
INSERT IGNORE INTO cadchamado (codchamado, codcli, dtchamado, hrchamado, tipo, status, categoria, assunto,
  Solicitante, complemento, prioridade, codtecnico, codresponsavel, dtprevisao, CodContratante, numped) VALUES
  (1, 2, CURDATE() - INTERVAL 6 DAY, '08:15:00', 'CONTRATO', 'PENDENTE', 'CHAMADO TÉCNICO',
   'BOMBA 3 NAO LIBERA', 'SR. OSVALDO / GERENTE', 'Bomba 3 da ilha 2 não libera o abastecimento.', 0, 0, 1,
   CURDATE() - INTERVAL 2 DAY, 0, 0),
  (2, 3, CURDATE() - INTERVAL 1 DAY, '14:40:00', 'CONTRATO', 'PENDENTE', 'CHAMADO TÉCNICO',
   'VAZAMENTO NO BICO', 'ENG. PAULA', 'Vazamento no bico da bomba 5.', 1, 0, 1,
   CURDATE() + INTERVAL 3 DAY, 0, 0),
  (3, 4, CURDATE() - INTERVAL 2 DAY, '09:00:00', 'PARTICULAR', 'EM ATENDIMENTO', 'CHAMADO TÉCNICO',
   'TROCA DE FILTRO', 'SR. JOAO', 'Troca do filtro de diesel do tanque 1.', 2, 1, 1,
   CURDATE() + INTERVAL 1 DAY, 0, 0);

INSERT IGNORE INTO cadchamado (codchamado, codcli, dtchamado, hrchamado, tipo, status, categoria, assunto,
  Solicitante, complemento, solucao, prioridade, codtecnico, codresponsavel, dtprevisao, dtatendimento,
  hratendimento, DtEncerrado, HrEncerrado, FuncEncerra, codFuncEncerra, CodContratante, numped) VALUES
  (4, 2, CURDATE() - INTERVAL 10 DAY, '10:30:00', 'CONTRATO', 'FINALIZADO', 'CHAMADO TÉCNICO',
   'AFERICAO DAS BOMBAS', 'SR. OSVALDO / GERENTE', 'Aferição anual das bombas 1 a 4.',
   'Bombas aferidas e lacradas.', 1, 2, 1, CURDATE() - INTERVAL 8 DAY, CURDATE() - INTERVAL 9 DAY,
   '09:00:00', CURDATE() - INTERVAL 8 DAY, '16:45:00', 'DEMO', 1, 0, 0);
