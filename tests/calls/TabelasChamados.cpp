#include "tests/calls/TabelasChamados.h"

#include "app/core/BancoDados.h"
#include "app/core/ScriptSql.h"

namespace telvara::teste {

void garantirTabelasChamados() {
    executarScriptSql(QStringLiteral(R"SQL(
CREATE TABLE IF NOT EXISTS cadchamado (
  codchamado bigint(20) NOT NULL AUTO_INCREMENT PRIMARY KEY, cnpj varchar(20) DEFAULT NULL,
  codcli int(11) DEFAULT NULL, dtchamado date, hrchamado time, assunto varchar(100), numrotina int(11),
  setorchamado int(11) DEFAULT 0, prioridade int(11) DEFAULT 10, status varchar(20) DEFAULT 'ABERTO',
  solucao text, complemento text, codresponsavel int DEFAULT 0, codtecnico int DEFAULT 0, dtprevisao date,
  tipo varchar(15), DtEncerrado date, HrEncerrado time, FuncEncerra varchar(20), codFuncEncerra int DEFAULT 0,
  categoria varchar(30), dtatendimento date, hratendimento time, numos varchar(80), Solicitante varchar(120),
  CodContratante int DEFAULT 0, numped bigint DEFAULT 0, Histfechamento text, TipoFechamento varchar(20),
  KEY CODCLI (codcli)
) ENGINE=MyISAM DEFAULT CHARSET=latin1;
CREATE TABLE IF NOT EXISTS cadchamadoequipamento (
  codID BIGINT AUTO_INCREMENT PRIMARY KEY, codchamado BIGINT, codequipamento INT, codusur INT,
  usuario VARCHAR(20), data DATE, hora TIME, tipo CHAR(1) CHARACTER SET latin1, defeito text
) ENGINE=MyISAM;
CREATE TABLE IF NOT EXISTS cadchamadoitens (
  coditemID BIGINT AUTO_INCREMENT PRIMARY KEY, codprod BIGINT DEFAULT 0, codchamado BIGINT DEFAULT 0,
  codID BIGINT DEFAULT 0, coditem BIGINT DEFAULT 0, qt FLOAT DEFAULT 0, data DATE, hora TIME, codusur INT,
  usuario VARCHAR(30), serial varchar(30), numped bigint DEFAULT 0, ItemPedido bigint DEFAULT 0
) ENGINE=MyISAM;
CREATE TABLE IF NOT EXISTS cadchamadoitenstroca (
  coditemID BIGINT AUTO_INCREMENT PRIMARY KEY, codprod BIGINT DEFAULT 0, codchamado BIGINT DEFAULT 0,
  codID BIGINT DEFAULT 0, coditem BIGINT DEFAULT 0, qt FLOAT DEFAULT 0, data DATE, hora TIME, codusur INT,
  usuario VARCHAR(30), serial VARCHAR(30)
) ENGINE=MyISAM;
CREATE TABLE IF NOT EXISTS ChamadosItens (
  CodItem bigint(20) NOT NULL AUTO_INCREMENT PRIMARY KEY, CodChamado bigint(20) DEFAULT NULL, Data date,
  Hora time, Dizeres text CHARACTER SET latin1, CodUsuario int(11) DEFAULT 0,
  Usuario varchar(30) CHARACTER SET utf8mb3 COLLATE utf8mb3_unicode_ci DEFAULT NULL
) ENGINE=MyISAM;
CREATE TABLE IF NOT EXISTS cadequipamentos (
  codequipamento INT(11) AUTO_INCREMENT NOT NULL PRIMARY KEY, codcli INT, dtcadastro DATE,
  ativo char(1) DEFAULT 'S', numserie VARCHAR(20), tipo varchar(20) DEFAULT 'BOMBA', fabricante varchar(20),
  tpcombustivel varchar(20), tpbico varchar(20), numOS bigint DEFAULT 0, modelo varchar(20),
  numequipamento int(3) DEFAULT 1
) ENGINE=MyISAM;
CREATE TABLE IF NOT EXISTS cadselo (
  codselo BIGINT AUTO_INCREMENT PRIMARY KEY, codfunc INT, status VARCHAR(20) DEFAULT 'OK', chamado BIGINT,
  tipo varchar(15), descricao bigint, datauso date, codcli int, dtrecebimento date, dtentrega date,
  codid BIGINT DEFAULT 0, UNIQUE KEY selo_numero (tipo, descricao), KEY selo_codid (codid)
) ENGINE=MyISAM;
CREATE TABLE IF NOT EXISTS cadcliente (
  codcli int PRIMARY KEY, cliente varchar(60), fantasia varchar(60), cnpj varchar(20), ENDERECO varchar(60),
  NUMERO varchar(10), COMPLEMENTO varchar(30), BAIRRO varchar(40), CIDADE varchar(40), UF char(2),
  tel1 varchar(20), tel2 varchar(20), tel3 varchar(20), tipocontrado char(1), Contratante char(1) DEFAULT 'N',
  Ativo char(1) DEFAULT 'S'
);
CREATE TABLE IF NOT EXISTS cadfunc (codfunc int PRIMARY KEY, nome varchar(60), ativo char(1) DEFAULT 'S');
CREATE TABLE IF NOT EXISTS cadusuario (
  codusur int PRIMARY KEY, login varchar(20), status char(1) DEFAULT 'S', depto varchar(30)
);
CREATE TABLE IF NOT EXISTS cadmarcas (codmarca int PRIMARY KEY, marca varchar(40));
CREATE TABLE IF NOT EXISTS cadprod (
  codprod bigint PRIMARY KEY, descricao varchar(120), und varchar(6), Referencia varchar(30),
  QTESTOQUE double DEFAULT 0, CodMarca int DEFAULT 0
);
)SQL"));
    // Columns of the customer table that the upgrade adds.
    executarSql(QStringLiteral("ALTER TABLE cadcliente ADD COLUMN IF NOT EXISTS tipocontrado CHAR(1)"));
    executarSql(QStringLiteral("ALTER TABLE cadcliente ADD COLUMN IF NOT EXISTS Contratante CHAR(1) DEFAULT 'N'"));
}

void inserirCliente(int codcli, const QString& cliente, const QString& tipocontrado, const QString& ativo) {
    executarSql(QStringLiteral("INSERT INTO cadcliente (codcli, cliente, fantasia, cnpj, ENDERECO, NUMERO, "
                               "BAIRRO, CIDADE, UF, tipocontrado, Ativo) VALUES (?, ?, ?, ?, 'RUA A', '10', "
                               "'CENTRO', 'SANTOS', 'SP', ?, ?)"),
                {codcli, cliente, cliente + QStringLiteral(" FANTASIA"),
                 QStringLiteral("11.222.333/0001-%1").arg(codcli % 100, 2, 10, QLatin1Char('0')), tipocontrado,
                 ativo});
}

void inserirFuncionario(int codfunc, const QString& nome) {
    executarSql(QStringLiteral("INSERT INTO cadfunc (codfunc, nome, ativo) VALUES (?, ?, 'S')"), {codfunc, nome});
}

void inserirProduto(qint64 codprod, const QString& descricao) {
    executarSql(QStringLiteral("INSERT INTO cadprod (codprod, descricao, und, QTESTOQUE) VALUES (?, ?, 'UN', 5)"),
                {codprod, descricao});
}

int inserirEquipamentoCliente(int codcli, const QString& numserie, int numequipamento) {
    Consulta c = executarSql(
        QStringLiteral("INSERT INTO cadequipamentos (codcli, ativo, numserie, fabricante, modelo, tpcombustivel, "
                       "numequipamento) VALUES (?, 'S', ?, 'WAYNE', 'HELIX 6000', 'GASOLINA', ?)"),
        {codcli, numserie, numequipamento});
    return c.ultimoId().toInt();
}

qint64 inserirSelo(const QString& tipo, qint64 numero, int codfunc) {
    Consulta c = executarSql(QStringLiteral("INSERT INTO cadselo (tipo, descricao, codfunc, status, chamado, codcli, "
                                            "codid) VALUES (?, ?, ?, 'DISPONIVEL', 0, 0, 0)"),
                             {tipo, numero, codfunc});
    return c.ultimoId().toLongLong();
}

} // namespace telvara::teste
