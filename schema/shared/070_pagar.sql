-- Tables of the wider business system owned by the payables and purchasing
-- area: payables, own cheque leaves, suppliers, management and accounting
-- accounts, doctors, incoming invoices, street types, settlement tables and
-- purchase orders. cadparametos.BloqueioPCompras is added by the
-- purchase-order screen, not here.

CREATE TABLE contaspagar (
  coddebito    INT NOT NULL AUTO_INCREMENT,
  codfornec    INT DEFAULT 0,
  codfunc      INT DEFAULT 0,
  codmedico    INT DEFAULT 0,
  dtlancamento DATE,
  dtvencimento DATE,
  dtpagamento  DATE,
  dtemissaonf  DATE,
  valor        DOUBLE DEFAULT 0,
  vlpago       DOUBLE DEFAULT 0,
  vljuros      DOUBLE DEFAULT 0,
  vldesconto   DOUBLE DEFAULT 0,
  historico    VARCHAR(250),
  codconta     INT DEFAULT 0,
  codbanco     INT DEFAULT 0,
  moeda        INT DEFAULT 0,
  quitado      CHAR(1) DEFAULT 'N',
  liberado     CHAR(1) DEFAULT 'S',
  tipo         CHAR(1) DEFAULT 'A',
  DocRecebido  CHAR(1) DEFAULT 'S',
  CodFilial    INT DEFAULT 1,
  numnota      VARCHAR(20),
  Duplicata    VARCHAR(30),
  Barras       VARCHAR(60),
  foto         VARCHAR(200),
  Usuario      VARCHAR(30),
  CodUsuario   INT DEFAULT 0,
  codusurbaixa INT DEFAULT 0,
  PRIMARY KEY (coddebito),
  KEY codfornec (codfornec),
  KEY dtvencimento (dtvencimento),
  KEY dtpagamento (dtpagamento)
) ENGINE=MyISAM;

CREATE TABLE cadchequeproprio (
  CodCheque           INT NOT NULL AUTO_INCREMENT,
  CodBanco            INT DEFAULT 0,
  NumCheque           INT DEFAULT 0,
  DtEmissaoTalao      DATE,
  Valor               DOUBLE DEFAULT 0,
  CodUsuario          INT DEFAULT 0,
  Usuario             VARCHAR(30),
  DtPagamento         DATE,
  DtEmissaoCheque     DATE,
  Historico           VARCHAR(200),
  Favorecido          VARCHAR(80),
  CodUsuarioPagamento INT DEFAULT 0,
  UsuarioPagamento    VARCHAR(30),
  PRIMARY KEY (CodCheque)
) ENGINE=MyISAM;

CREATE TABLE cadfornec (
  codfornec             INT NOT NULL AUTO_INCREMENT,
  fornecedor            VARCHAR(100),
  fantasia              VARCHAR(100),
  cgc                   VARCHAR(18),
  cpf                   VARCHAR(14),
  ie                    VARCHAR(25),
  ie_st                 VARCHAR(25),
  insc_municipal        VARCHAR(25),
  suframa               VARCHAR(20),
  cei                   VARCHAR(20),
  nit                   VARCHAR(20),
  endereco              VARCHAR(100),
  numero                VARCHAR(10),
  complemento           VARCHAR(60),
  bairro                VARCHAR(60),
  cidade                VARCHAR(60),
  uf                    CHAR(2),
  cep                   VARCHAR(10),
  codmunicipio          INT DEFAULT 0,
  codpais               VARCHAR(6) DEFAULT '1058',
  pais                  VARCHAR(40),
  tel1                  VARCHAR(14),
  tel2                  VARCHAR(14),
  tel3                  VARCHAR(14),
  telcontato            VARCHAR(14),
  contato               VARCHAR(60),
  email                 VARCHAR(100),
  diasentregamercadoria INT DEFAULT 0,
  prazoentrega          INT DEFAULT 0,
  ativo                 CHAR(1) DEFAULT 'S',
  Classificacao         CHAR(1) DEFAULT 'D',
  TipoMaterial          VARCHAR(60),
  TipoLogradouro        VARCHAR(20) DEFAULT '35',
  TipoBairro            VARCHAR(20) DEFAULT '1',
  CodContaPrestador     INT DEFAULT 0,
  CodContaTomador       INT DEFAULT 0,
  banco                 VARCHAR(40),
  agencia               VARCHAR(10),
  contacorrente         VARCHAR(20),
  tipoconta1            CHAR(2),
  titularconta1         VARCHAR(80),
  banco1                VARCHAR(40),
  agencia1              VARCHAR(10),
  contacorrente1        VARCHAR(20),
  tipoconta2            CHAR(2),
  titularconta2         VARCHAR(80),
  PRIMARY KEY (codfornec),
  KEY fornecedor (fornecedor),
  KEY cgc (cgc)
) ENGINE=MyISAM;

CREATE TABLE cadgrupoconta (
  CodGrupoConta INT NOT NULL AUTO_INCREMENT,
  Descricao     VARCHAR(60),
  PRIMARY KEY (CodGrupoConta)
) ENGINE=MyISAM;

CREATE TABLE cadcontacontabilnv4 (
  CodContaN4 INT NOT NULL AUTO_INCREMENT,
  Descricao  VARCHAR(80),
  Conta      VARCHAR(20),
  PRIMARY KEY (CodContaN4)
) ENGINE=MyISAM;

CREATE TABLE cadcontagerencial (
  codconta      INT NOT NULL AUTO_INCREMENT,
  codgrupoconta INT DEFAULT 0,
  descricao     VARCHAR(80),
  despesa       CHAR(1) DEFAULT 'S',
  Fixa          CHAR(1) DEFAULT 'N',
  CodContaN4    INT DEFAULT 0,
  PRIMARY KEY (codconta)
) ENGINE=MyISAM;

CREATE TABLE cadmedico (
  codmedico INT NOT NULL AUTO_INCREMENT,
  medico    VARCHAR(80),
  PRIMARY KEY (codmedico)
) ENGINE=MyISAM;

CREATE TABLE nfentradas (
  numtransent BIGINT NOT NULL AUTO_INCREMENT,
  numnota     VARCHAR(20),
  codfornec   INT DEFAULT 0,
  dtentrada   DATE,
  PRIMARY KEY (numtransent),
  KEY numnota (numnota)
) ENGINE=MyISAM;

CREATE TABLE TipoLogradouro (
  CodLogradouro INT NOT NULL,
  Logradouro    VARCHAR(40),
  PRIMARY KEY (CodLogradouro)
) ENGINE=MyISAM;

-- Instalments of a payables settlement (vlliq negative: the amount paid).
CREATE TABLE financeiroaux (
  codmov           INT NOT NULL AUTO_INCREMENT,
  codorig          INT DEFAULT 0,
  parcela          INT DEFAULT 0,
  codmoeda         INT DEFAULT 0,
  codconta         INT DEFAULT 0,
  codfornec        INT DEFAULT 0,
  codfunc          INT DEFAULT 0,
  vlliq            DECIMAL(15,2) DEFAULT 0,
  vlorig           DECIMAL(15,2) DEFAULT 0,
  vljuros          DECIMAL(15,2) DEFAULT 0,
  vldesconto       DECIMAL(15,2) DEFAULT 0,
  dtlancamento     DATE,
  dtvencimento     DATE,
  dtquitacao       DATE,
  historico        VARCHAR(250),
  codusulancamento INT DEFAULT 0,
  codbanco         INT DEFAULT 0,
  codfilial        INT DEFAULT 1,
  quitado          CHAR(1),
  codcheque        INT DEFAULT 0,
  numerocheque     VARCHAR(20),
  codrec           INT DEFAULT 0,
  PRIMARY KEY (codmov),
  KEY codorig (codorig)
) ENGINE=MyISAM;

-- Received cheques passed to a supplier in a settlement.
CREATE TABLE pagtitulo (
  codpag       INT NOT NULL AUTO_INCREMENT,
  codrec       INT DEFAULT 0,
  valor        DECIMAL(15,4) DEFAULT 0,
  numcheque    VARCHAR(20) DEFAULT '0',
  numbanco     VARCHAR(10) DEFAULT '0',
  codusuario   INT DEFAULT 0,
  usuario      VARCHAR(30),
  dtlancamento DATE,
  hrlancamento TIME,
  coddebito    INT DEFAULT 0,
  PRIMARY KEY (codpag),
  KEY coddebito (coddebito)
) ENGINE=MyISAM;

CREATE TABLE pedidocompra (
  NumPed         INT NOT NULL AUTO_INCREMENT,
  CodOrdem       INT DEFAULT 0,
  DtPedido       DATE,
  HrPedido       TIME,
  dtPrevRec      DATE,
  DtRecReal      DATE,
  CodFornec      INT DEFAULT 0,
  Usuario        VARCHAR(30),
  CodUsuario     INT DEFAULT 0,
  Valor          DECIMAL(15,4) DEFAULT 0,
  vlipi          DECIMAL(15,4) DEFAULT 0,
  liberado       CHAR(1) DEFAULT 'S',
  TipoFrete      VARCHAR(3) DEFAULT 'FOB',
  Transportadora VARCHAR(100),
  FormaPgto      VARCHAR(100),
  PrazoEntrega   VARCHAR(100),
  NatOper        VARCHAR(100),
  EndEntrega     VARCHAR(200),
  EndCobranca    VARCHAR(200),
  obs            TEXT,
  PRIMARY KEY (NumPed),
  KEY CodFornec (CodFornec)
) ENGINE=MyISAM;

CREATE TABLE pedidocompraitens (
  CodItem  INT NOT NULL AUTO_INCREMENT,
  NumPed   INT DEFAULT 0,
  NumItem  INT DEFAULT 0,
  codprod  INT DEFAULT 0,
  qtde     DECIMAL(15,4) DEFAULT 0,
  und      VARCHAR(6),
  vlunit   DECIMAL(15,4) DEFAULT 0,
  percDesc DECIMAL(15,4) DEFAULT 0,
  desconto DECIMAL(15,4) DEFAULT 0,
  PercIPI  DECIMAL(15,4) DEFAULT 0,
  VlIPI    DECIMAL(15,4) DEFAULT 0,
  percSt   DECIMAL(15,4) DEFAULT 0,
  vlSt     DECIMAL(15,4) DEFAULT 0,
  vlliq    DECIMAL(15,4) DEFAULT 0,
  vltotal  DECIMAL(15,2) DEFAULT 0,
  PRIMARY KEY (CodItem),
  KEY NumPed (NumPed)
) ENGINE=MyISAM;
