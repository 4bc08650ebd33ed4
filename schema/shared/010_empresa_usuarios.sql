-- Tables of the wider business system owned by the application shell
-- (company, branches' parameters, users and profiles).
-- The program does not create these tables on a live database; this file
-- builds them for tests and for the demo, with the columns the program uses.
-- cadparametos comes WITHOUT FromEmail/EmailEnvio (added at every connection)
-- and without BloqueioPCompras (added by the purchase-order screen).

CREATE TABLE cadempresa (
  codempresa   INT NOT NULL AUTO_INCREMENT,
  razaosocial  VARCHAR(100),
  fantasia     VARCHAR(100),
  apelido      VARCHAR(40),
  cnpj         VARCHAR(20),
  ie           VARCHAR(25),
  endereco     VARCHAR(100),
  numero       VARCHAR(10),
  complemento  VARCHAR(60),
  bairro       VARCHAR(60),
  cidade       VARCHAR(60),
  uf           CHAR(2),
  cep          VARCHAR(10),
  telefone     VARCHAR(20),
  telefone2    VARCHAR(20),
  email        VARCHAR(100),
  logotipo     VARCHAR(100),
  PRIMARY KEY (codempresa)
) ENGINE=MyISAM;

CREATE TABLE cadparametos (
  codfilial            INT NOT NULL,
  SMTPMail             VARCHAR(100),
  POPMail              VARCHAR(100),
  PortaEmail           VARCHAR(10),
  UsernameEmail        VARCHAR(100),
  PasswordEmail        VARCHAR(100),
  HostEmail            VARCHAR(100),
  SSLEmail             CHAR(1) DEFAULT 'N',
  TLSEmail             CHAR(1) DEFAULT 'N',
  fotos                VARCHAR(200),
  CriticaCadCli        CHAR(1) DEFAULT 'N',
  AltPrecoUnitVenda    CHAR(1) DEFAULT 'N',
  MaxDescPed           DECIMAL(15,4) DEFAULT 0,
  indice               DECIMAL(15,4) DEFAULT 0,
  VendaQtRelativa      CHAR(1) DEFAULT 'N',
  CodCliConsumidor     INT DEFAULT 0,
  OrdemDescricao       CHAR(1) DEFAULT 'N',
  QtCopias             INT DEFAULT 1,
  ImprCabecalho        CHAR(1) DEFAULT 'S',
  PedFabril            CHAR(1) DEFAULT 'N',
  contavendamerc       INT DEFAULT 0,
  codLayoutservico     INT DEFAULT 0,
  BaixaCHDeposito      CHAR(1) DEFAULT 'N',
  ContaTransfNumerario INT DEFAULT 0,
  BloqueioPagamentos   CHAR(1) DEFAULT 'N',
  PRIMARY KEY (codfilial)
) ENGINE=MyISAM;

CREATE TABLE cadperfil (
  codperfil    INT NOT NULL,
  descricao    VARCHAR(40),
  AlteraJuros  CHAR(1) DEFAULT 'N',
  AlteraCompra CHAR(1) DEFAULT 'N',
  PRIMARY KEY (codperfil)
) ENGINE=MyISAM;

-- senha: AES_ENCRYPT of the password (older rows hold it as plain text).
CREATE TABLE cadusuario (
  codusur   INT NOT NULL AUTO_INCREMENT,
  login     VARCHAR(30),
  senha     VARBINARY(64),
  perfil    INT DEFAULT 0,
  status    CHAR(1) DEFAULT 'S',
  codcaixa  INT DEFAULT 0,
  codfunc   INT DEFAULT 0,
  depto     VARCHAR(30),
  PRIMARY KEY (codusur),
  KEY login (login)
) ENGINE=MyISAM;

CREATE TABLE cadusurfilial (
  codusur   INT NOT NULL,
  codfilial INT NOT NULL,
  PRIMARY KEY (codusur, codfilial)
) ENGINE=MyISAM;
