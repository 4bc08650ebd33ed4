-- Tables of the wider business system owned by the sales area (products,
-- sections, brands, promotions, price tables, payment terms, categories,
-- batches, inventories, stock-out reports and the fabrication grid).

CREATE TABLE cadprod (
  codprod              INT NOT NULL AUTO_INCREMENT,
  descricao            VARCHAR(120),
  referencia           VARCHAR(40),
  aplicacao            VARCHAR(200),
  codfabricante        VARCHAR(40),
  ean13                VARCHAR(14),
  und                  VARCHAR(6),
  qtestoque            DECIMAL(15,4) DEFAULT 0,
  punit                DECIMAL(15,4) DEFAULT 0,
  vlmenorpreco         DECIMAL(15,4) DEFAULT 0,
  pcusto               DECIMAL(15,4) DEFAULT 0,
  pcompra              DECIMAL(15,4) DEFAULT 0,
  prconcorrente        DECIMAL(15,4) DEFAULT 0,
  revenda              CHAR(1) DEFAULT 'S',
  Promocional          CHAR(1) DEFAULT 'N',
  TipoFracionamento    VARCHAR(20),
  percomis             DECIMAL(15,4) DEFAULT 0,
  vlcomissao           DECIMAL(15,4) DEFAULT 0,
  iss                  DECIMAL(15,4) DEFAULT 0,
  perinss              DECIMAL(15,4) DEFAULT 0,
  percsll              DECIMAL(15,4) DEFAULT 0,
  perirpj              DECIMAL(15,4) DEFAULT 0,
  percofins            DECIMAL(15,4) DEFAULT 0,
  percdebpiscofins     DECIMAL(15,4) DEFAULT 0,
  percustoop           DECIMAL(15,4) DEFAULT 0,
  percdebicms          DECIMAL(15,4) DEFAULT 0,
  vlcustooperacional   DECIMAL(15,4) DEFAULT 0,
  vldebicms            DECIMAL(15,4) DEFAULT 0,
  PercIPI              DECIMAL(15,4) DEFAULT 0,
  Veiculo              VARCHAR(20) DEFAULT 'N',
  QVchassi             VARCHAR(40),
  CodMarca             INT DEFAULT 0,
  codsecao             INT DEFAULT 0,
  codfornec            INT DEFAULT 0,
  DTULTVENDA           DATE,
  excluido             CHAR(1) DEFAULT 'N',
  materiaprima         CHAR(1) DEFAULT 'N',
  TabPreco             CHAR(1) DEFAULT 'S',
  NomenclaturaMercosul VARCHAR(10),
  indbanho             DECIMAL(15,4) DEFAULT 0,
  indouro              DECIMAL(15,4) DEFAULT 0,
  indmaodeobra         DECIMAL(15,4) DEFAULT 0,
  peso                 DECIMAL(15,4) DEFAULT 0,
  brinde               VARCHAR(20) DEFAULT 'N',
  PRIMARY KEY (codprod),
  KEY descricao (descricao),
  KEY referencia (referencia),
  KEY ean13 (ean13)
) ENGINE=MyISAM;

CREATE TABLE cadsecao (
  codsecao INT NOT NULL AUTO_INCREMENT,
  secao    VARCHAR(60),
  PRIMARY KEY (codsecao)
) ENGINE=MyISAM;

CREATE TABLE cadmarcas (
  codmarca INT NOT NULL AUTO_INCREMENT,
  marca    VARCHAR(60),
  PRIMARY KEY (codmarca)
) ENGINE=MyISAM;

CREATE TABLE cadpromocao (
  CodPromocao INT NOT NULL AUTO_INCREMENT,
  descricao   VARCHAR(60),
  DtInicio    DATE,
  DtFim       DATE,
  PRIMARY KEY (CodPromocao)
) ENGINE=MyISAM;

CREATE TABLE cadpromocaoitens (
  CodItem     INT NOT NULL AUTO_INCREMENT,
  CodPromocao INT,
  CodProd     INT,
  PRIMARY KEY (CodItem),
  KEY CodProd (CodProd),
  KEY CodPromocao (CodPromocao)
) ENGINE=MyISAM;

CREATE TABLE cadtabprecos (
  CodTab    INT NOT NULL AUTO_INCREMENT,
  descricao VARCHAR(60),
  PRIMARY KEY (CodTab)
) ENGINE=MyISAM;

-- Payment terms of orders.
CREATE TABLE cadformapagamento (
  CodForma  INT NOT NULL AUTO_INCREMENT,
  descricao VARCHAR(60),
  PRIMARY KEY (CodForma)
) ENGINE=MyISAM;

CREATE TABLE cadcategoria (
  codcategoria INT NOT NULL AUTO_INCREMENT,
  descricao    VARCHAR(60),
  PRIMARY KEY (codcategoria)
) ENGINE=MyISAM;

-- General sales parameters: opened by the sales screen, no column read.
CREATE TABLE paramgerais (
  codparam  INT NOT NULL AUTO_INCREMENT,
  descricao VARCHAR(60),
  PRIMARY KEY (codparam)
) ENGINE=MyISAM;

-- Stock-out reports of the product lookup.
CREATE TABLE ruptura (
  CodRuptura BIGINT NOT NULL AUTO_INCREMENT,
  CodFilial  INT DEFAULT 0,
  CodProd    INT DEFAULT 0,
  CodCli     INT DEFAULT 0,
  Qt         DECIMAL(15,4) DEFAULT 0,
  Data       DATE,
  Hora       TIME,
  CodUsur    INT DEFAULT 0,
  Usuario    VARCHAR(30),
  NumPed     BIGINT DEFAULT 0,
  VLUNIT     DECIMAL(15,4) DEFAULT 0,
  PRIMARY KEY (CodRuptura),
  KEY CodProd (CodProd)
) ENGINE=MyISAM;

CREATE TABLE cadlote (
  codlote     INT NOT NULL AUTO_INCREMENT,
  lote        VARCHAR(40),
  dtconclusao DATE,
  PRIMARY KEY (codlote)
) ENGINE=MyISAM;

CREATE TABLE cadinventario (
  codinventario INT NOT NULL AUTO_INCREMENT,
  dtatualiza    DATE,
  PRIMARY KEY (codinventario)
) ENGINE=MyISAM;

CREATE TABLE itensfabricacao (
  iditem     BIGINT NOT NULL AUTO_INCREMENT,
  coditem    BIGINT DEFAULT 0,
  codprod    INT DEFAULT 0,
  numped     BIGINT DEFAULT 0,
  qtde       DECIMAL(15,4),
  cor        VARCHAR(40),
  tamanho    VARCHAR(20),
  serigrafia VARCHAR(60),
  data       DATE,
  hora       TIME,
  usuario    VARCHAR(30),
  codusuario INT DEFAULT 0,
  PRIMARY KEY (iditem),
  KEY numped (numped),
  KEY coditem (coditem)
) ENGINE=MyISAM;
