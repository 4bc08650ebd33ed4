-- Customers for "Importar do Cadastro de Clientes" of the account-holder
-- register: one already a holder by its CPF (stored bare), one by its CNPJ
-- (stored bare), and one person not yet a holder, whose data fill a new one.
INSERT IGNORE INTO cadcliente (codcli, cpf, cnpj, rg, cliente, fantasia, endereco, numero, bairro, cidade, uf, cep,
  tel1, tel2, periodicidade, Ativo, tipocontrado, dtcadastro, codfilial) VALUES
  (5601, '11144477735', '', '', 'MARIA APARECIDA SOUZA', '', 'AVENIDA BRASIL', '800', 'VILA NOVA', 'JUNDIAI', 'SP',
   '13201-000', '(11)4522-3000', '', 30, 'S', 'P', '2026-10-01', 1),
  (5602, '', '11444777000161', '', 'POSTO BOA VIAGEM SUMARE LTDA', 'POSTO BOA VIAGEM', 'RODOVIA ANHANGUERA', 'KM 95',
   'JARDIM NOVO', 'SUMARE', 'SP', '13170-000', '(19)3873-4000', '', 30, 'S', 'C', '2026-10-02', 1),
  (5603, '222.333.666-38', '', '23.456.789-0', 'CARLOS EDUARDO LIMA', '', 'RUA DOS IPES', '210', 'CAMBUI', 'CAMPINAS',
   'SP', '13024-000', '(19)3251-7788', '(19)99812-3344', 30, 'S', 'P', '2026-10-05', 1);
