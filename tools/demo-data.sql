-- Demo rows of the shell: one company, its parameters, profiles and users.
-- Passwords: DEMO / demo (plain text, as older rows of the wider system hold
-- them), MARIA / maria (AES_ENCRYPT under the demo key 4821 of telvara.ini),
-- CAIXA / caixa, BLOQUEADO / bloq (status "N": refused at sign-in).
INSERT INTO cadempresa (codempresa, razaosocial, fantasia, apelido, cnpj, ie, endereco, numero, bairro,
                        cidade, uf, cep, telefone, email)
VALUES (1, 'TELVARA DEMONSTRACAO SERVICOS LTDA', 'TELVARA DEMO', 'DEMO', '11.222.333/0001-81', 'ISENTO',
        'RUA DAS BOMBAS', '100', 'CENTRO', 'CAMPINAS', 'SP', '13010-000', '(19) 3000-0000',
        'contato@demo.invalid');

INSERT INTO cadparametos (codfilial, SMTPMail, UsernameEmail, PasswordEmail, HostEmail, PortaEmail,
                          SSLEmail, TLSEmail)
VALUES (1, 'smtp.demo.invalid', 'envio@demo.invalid', '', 'smtp.demo.invalid', '587', 'N', 'S');

INSERT INTO cadperfil (codperfil, descricao, AlteraJuros, AlteraCompra) VALUES
  (1, 'ADMINISTRADOR', 'S', 'S'),
  (2, 'ATENDIMENTO', 'N', 'N');

INSERT INTO cadusuario (codusur, login, senha, perfil, status, codcaixa, codfunc, depto) VALUES
  (1, 'DEMO', 'demo', 1, 'S', 1, 1, 'ADMINISTRACAO'),
  (2, 'MARIA', AES_ENCRYPT('maria', '4821'), 2, 'S', 2, 2, 'ATENDIMENTO'),
  (8, 'CAIXA', 'caixa', 2, 'S', 8, 3, 'FINANCEIRO'),
  (9, 'BLOQUEADO', 'bloq', 2, 'N', 0, 0, 'ATENDIMENTO');

INSERT INTO cadusurfilial (codusur, codfilial) VALUES (1, 1), (2, 1), (8, 1);
