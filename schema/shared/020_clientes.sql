-- Tables of the wider business system owned by the customers, equipment and
-- service-call area: customers, municipalities, employees, the call details
-- of the wider system and the customers' credits.
-- cadcliente is in the state the upgrade expects: it still has the index
-- index_codcli and has neither tipocontrado nor Contratante nor the indexes
-- cnpj and fantasia (the upgrade adds them).

CREATE TABLE cadcliente (
  codcli          INT NOT NULL AUTO_INCREMENT,
  cnpj            VARCHAR(18),
  cpf             VARCHAR(14),
  rg              VARCHAR(20),
  ie              VARCHAR(25),
  insc_municipal  VARCHAR(25),
  cliente         VARCHAR(100),
  fantasia        VARCHAR(100),
  endereco        VARCHAR(100),
  numero          VARCHAR(10),
  complemento     VARCHAR(60),
  bairro          VARCHAR(60),
  PontoReferencia VARCHAR(100),
  codmunicipio    INT DEFAULT 0,
  cidade          VARCHAR(60),
  uf              CHAR(2),
  cep             VARCHAR(10),
  pais            VARCHAR(40),
  codpais         VARCHAR(6),
  tel1            VARCHAR(14),
  tel2            VARCHAR(14),
  tel3            VARCHAR(14),
  DtFundacao      DATE,
  dtnascimento    DATE,
  NumBombas       INT DEFAULT 0,
  marcadabomba    VARCHAR(40),
  bandeira        VARCHAR(40),
  email           VARCHAR(100),
  contato         VARCHAR(60),
  telcontato      VARCHAR(14),
  periodicidade   INT DEFAULT 30,
  CredICMS        CHAR(1) DEFAULT 'N',
  Bloqueado       CHAR(1) DEFAULT 'N',
  Ativo           CHAR(1) DEFAULT 'S',
  tipocontrato    VARCHAR(20),
  codusuario      INT DEFAULT 0,
  usuario         VARCHAR(30),
  dtcadastro      DATE,
  tipovenda       CHAR(1) DEFAULT 'V',
  dtultalteracao  DATE,
  usualteracao    VARCHAR(30),
  codfilial       INT DEFAULT 1,
  importado       CHAR(1) DEFAULT 'N',
  dtultvisita     DATE,
  PRIMARY KEY (codcli),
  KEY index_codcli (codcli),
  KEY cliente (cliente)
) ENGINE=MyISAM;

CREATE TABLE u_nfe_municipios (
  id      INT NOT NULL,
  iduf    INT,
  nome    VARCHAR(80),
  codpais VARCHAR(6),
  uf      CHAR(2),
  pais    VARCHAR(40),
  cepmu   VARCHAR(10),
  PRIMARY KEY (id),
  KEY nome (nome)
) ENGINE=MyISAM;

CREATE TABLE cadfunc (
  codfunc        INT NOT NULL AUTO_INCREMENT,
  nome           VARCHAR(60),
  apelido        VARCHAR(30),
  ativo          CHAR(1) DEFAULT 'S',
  recebecomissao CHAR(1) DEFAULT 'N',
  supervisor     CHAR(1) DEFAULT 'N',
  PRIMARY KEY (codfunc),
  KEY nome (nome)
) ENGINE=MyISAM;

-- Call details of the wider system; the upgrade adds CodChamado.
CREATE TABLE cadchamadodet (
  coddet    BIGINT NOT NULL AUTO_INCREMENT,
  data      DATE,
  hora      TIME,
  descricao TEXT,
  PRIMARY KEY (coddet)
) ENGINE=MyISAM;

CREATE TABLE credcli (
  codcredito BIGINT NOT NULL AUTO_INCREMENT,
  codcli     INT,
  NumPedOrig BIGINT DEFAULT 0,
  valor      DECIMAL(15,4) DEFAULT 0,
  data       DATE,
  PRIMARY KEY (codcredito),
  KEY NumPedOrig (NumPedOrig)
) ENGINE=MyISAM;
