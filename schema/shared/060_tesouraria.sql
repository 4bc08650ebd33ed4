-- Tables of the wider business system owned by the treasury area: the bank
-- list, cheque account holders, cheque history, custody, deposits and cash
-- movements.

-- The bank list (codbanco is the bank's number, shown with three digits).
CREATE TABLE bancos (
  codbanco INT NOT NULL,
  banco    VARCHAR(50),
  PRIMARY KEY (codbanco)
) ENGINE=MyISAM;

-- Account holders of received cheques (CPF/CNPJ stored as typed, masked).
CREATE TABLE cadcorrentista (
  codcor       INT NOT NULL AUTO_INCREMENT,
  correntista  VARCHAR(80),
  cpf          VARCHAR(15),
  cnpj         VARCHAR(20),
  rg           VARCHAR(20),
  endereco     VARCHAR(50),
  bairro       VARCHAR(30),
  cidade       VARCHAR(30),
  uf           CHAR(2),
  cep          VARCHAR(15),
  tel1         VARCHAR(15),
  tel2         VARCHAR(15),
  tel3         VARCHAR(15),
  dtcadastro   DATE,
  codusuario   INT DEFAULT 0,
  usuario      VARCHAR(30),
  dtnascimento DATE,
  ie           VARCHAR(25),
  fantasia     VARCHAR(50),
  codcli       INT DEFAULT 0,
  PRIMARY KEY (codcor),
  KEY cpf (cpf),
  KEY cnpj (cnpj),
  KEY correntista (correntista)
) ENGINE=MyISAM;

-- History of a received cheque (insert only).
CREATE TABLE extratocheque (
  codextr    BIGINT NOT NULL AUTO_INCREMENT,
  valor      DECIMAL(15,4) DEFAULT 0,
  codrec     INT DEFAULT 0,
  historico  VARCHAR(250),
  data       DATE,
  hora       TIME,
  codusuario INT DEFAULT 0,
  usuario    VARCHAR(30),
  PRIMARY KEY (codextr),
  KEY codrec (codrec)
) ENGINE=MyISAM;

-- Cheques in custody (written by the wider system).
CREATE TABLE custodiaitens (
  CodItem     INT NOT NULL AUTO_INCREMENT,
  CodCustodia INT DEFAULT 0,
  CodRec      INT DEFAULT 0,
  valor       DECIMAL(15,4) DEFAULT 0,
  PRIMARY KEY (CodItem),
  KEY CodRec (CodRec)
) ENGINE=MyISAM;

-- Cheque deposits (CodDeposito numbered max+1).
CREATE TABLE deposito (
  CodDeposito   INT NOT NULL,
  DtDeposito    DATE,
  HrDeposito    TIME,
  NumBanco      INT DEFAULT 0,
  Agencia       VARCHAR(8),
  ContaCorrente VARCHAR(10),
  CodUsuario    INT DEFAULT 0,
  Usuario       VARCHAR(30),
  DtReal        DATE,
  PRIMARY KEY (CodDeposito)
) ENGINE=MyISAM;

CREATE TABLE depositoitens (
  CodItem     INT NOT NULL AUTO_INCREMENT,
  CodDeposito INT DEFAULT 0,
  CodRec      INT DEFAULT 0,
  Valor       DECIMAL(15,4) DEFAULT 0,
  NumCheque   VARCHAR(20),
  NumBanco    VARCHAR(10),
  CodCaixa    INT DEFAULT 0,
  PRIMARY KEY (CodItem),
  KEY CodDeposito (CodDeposito),
  KEY CodRec (CodRec)
) ENGINE=MyISAM;

-- Cash movements of an account: DebCred C (credit), D (debit), A (contribution).
CREATE TABLE movcaixa (
  CodMov     BIGINT NOT NULL AUTO_INCREMENT,
  DtMov      DATE,
  HrMov      TIME,
  Valor      DECIMAL(15,4) DEFAULT 0,
  CodConta   INT DEFAULT 0,
  CodBanco   INT DEFAULT 0,
  DebCred    CHAR(1),
  CodUsuario INT DEFAULT 0,
  Usuario    VARCHAR(30),
  Historico  VARCHAR(250),
  PRIMARY KEY (CodMov),
  KEY CodBanco (CodBanco, DtMov)
) ENGINE=MyISAM;

-- Cash deposits and transfers (CodDeposito numbered max+1).
CREATE TABLE depositodinheiro (
  CodDeposito   INT NOT NULL,
  NumBanco      INT DEFAULT 0,
  Agencia       VARCHAR(8),
  ContaCorrente VARCHAR(10),
  DtDeposito    DATE,
  HrDeposito    TIME,
  DtReal        DATE,
  Valor         DOUBLE DEFAULT 0,
  CodBancoOrig  INT DEFAULT 0,
  CodBancoDest  INT DEFAULT 0,
  CodUsuario    INT DEFAULT 0,
  Usuario       VARCHAR(30),
  Historico     VARCHAR(150),
  PRIMARY KEY (CodDeposito)
) ENGINE=MyISAM;
