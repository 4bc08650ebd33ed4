#include "tests/calls/TabelasCadastro.h"

#include "app/core/BancoDados.h"
#include "app/core/ScriptSql.h"

namespace telvara::teste {

void garantirTabelasCadastro()
{
    executarScriptSql(QStringLiteral(R"SQL(
CREATE TABLE IF NOT EXISTS cadequipamentos (
  codequipamento INT(11) AUTO_INCREMENT NOT NULL PRIMARY KEY, codcli INT, dtcadastro DATE,
  ativo char(1) DEFAULT 'S', numserie VARCHAR(20), tipo varchar(20) DEFAULT 'BOMBA', fabricante varchar(20),
  tpcombustivel varchar(20), tpbico varchar(20), numOS bigint DEFAULT 0, modelo varchar(20),
  numequipamento int(3) DEFAULT 1
) ENGINE=MyISAM;
CREATE TABLE IF NOT EXISTS cadfabricante (
  CodFabricante int(11) NOT NULL AUTO_INCREMENT PRIMARY KEY, fabricante varchar(50) DEFAULT NULL,
  tipo varchar(20) DEFAULT NULL
) ENGINE=MyISAM DEFAULT CHARSET=latin1;
CREATE TABLE IF NOT EXISTS cadmodelo (
  CodModelo int(11) NOT NULL AUTO_INCREMENT PRIMARY KEY, modelo varchar(50) DEFAULT NULL, tipo varchar(20)
) ENGINE=MyISAM DEFAULT CHARSET=latin1;
ALTER TABLE cadcliente ADD COLUMN IF NOT EXISTS tipocontrado CHAR(1) DEFAULT 'P';
ALTER TABLE cadcliente ADD COLUMN IF NOT EXISTS Contratante CHAR(1) DEFAULT 'N';
)SQL"));
}

void inserirMunicipios()
{
    executarSql(QStringLiteral(
        "INSERT INTO u_nfe_municipios (id, iduf, nome, codpais, uf, pais, cepmu) VALUES"
        " (3550308, 35, 'São Paulo', '1058', 'SP', 'BRASIL', '01001000'),"
        " (3548500, 35, 'Santos', '1058', 'SP', 'BRASIL', '11010000'),"
        " (3549904, 35, 'São José dos Campos', '1058', 'SP', 'BRASIL', '12210000'),"
        " (3303302, 33, 'Niterói', '1058', 'RJ', 'BRASIL', '24020000'),"
        " (5208707, 52, 'Goiânia', '1058', 'GO', 'BRASIL', NULL)"));
}

void inserirClienteCadastro(int codcli, const QString& cliente, const QString& cnpj, const QString& tipocontrado,
                            const QString& cidade)
{
    executarSql(QStringLiteral("INSERT INTO cadcliente (codcli, cliente, fantasia, cnpj, endereco, numero, bairro,"
                               " cidade, uf, tel1, tipocontrado) VALUES (?, ?, ?, ?, 'RUA A', '10', 'CENTRO', ?,"
                               " 'SP', '(13)3222-0000', ?)"),
                {codcli, cliente, cliente + QStringLiteral(" LTDA"), cnpj, cidade, tipocontrado});
}

} // namespace telvara::teste
