-- Demo users. Passwords: DEMO / demo (plain text, as older rows of the wider
-- system hold them), MARIA / maria (AES_ENCRYPT under the demo key 4821 that
-- tools/demo writes into telvara.ini as ChaveSenhaUsuario), CAIXA / caixa,
-- BLOQUEADO / bloq (status "N": refused at sign-in).
INSERT IGNORE INTO cadusuario (codusur, login, senha, perfil, status, codcaixa, codfunc, depto) VALUES
  (1, 'DEMO', 'demo', 1, 'S', 1, 1, 'ADMINISTRACAO'),
  (2, 'MARIA', AES_ENCRYPT('maria', '4821'), 2, 'S', 2, 2, 'ATENDIMENTO'),
  (8, 'CAIXA', 'caixa', 2, 'S', 8, 3, 'FINANCEIRO'),
  (9, 'BLOQUEADO', 'bloq', 2, 'N', 0, 0, 'ATENDIMENTO');

INSERT IGNORE INTO cadusurfilial (codusur, codfilial) VALUES (1, 1), (2, 1), (8, 1);
