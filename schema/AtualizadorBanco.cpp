#include "schema/AtualizadorBanco.h"

#include "core/BancoDados.h"

namespace telvara {

namespace {

// Server errors that mean the step's change is already there.
constexpr int TabelaExiste = CodigoErro::TabelaJaExiste;
constexpr int ColunaDuplicada = CodigoErro::ColunaDuplicada;
constexpr int ChaveDuplicada = CodigoErro::IndiceDuplicado;
constexpr int NadaParaApagar = CodigoErro::NadaParaApagar;
constexpr int ColunaInexistente = CodigoErro::ColunaInexistente;
constexpr int EntradaDuplicada = CodigoErro::ChaveDuplicada; // stored rows break a unique key

using V = PassoAtualizacao::Verificacao;

PassoAtualizacao cria(const char* id, const char* sql) {
    return {QString::fromLatin1(id), QString::fromUtf8(sql), {TabelaExiste}};
}
PassoAtualizacao coluna(const char* id, const char* sql) {
    return {QString::fromLatin1(id), QString::fromUtf8(sql), {ColunaDuplicada}};
}
PassoAtualizacao indice(const char* id, const char* sql) {
    return {QString::fromLatin1(id), QString::fromUtf8(sql), {ChaveDuplicada}};
}
// Redefinitions and data steps: every error stops the run.
PassoAtualizacao muda(const char* id, const char* sql, V v = V::Nenhuma) {
    PassoAtualizacao p{QString::fromLatin1(id), QString::fromUtf8(sql), {}};
    p.verificacao = v;
    return p;
}

QList<PassoAtualizacao> montarPassos() {
    QList<PassoAtualizacao> p;
    p << coluna("1", "ALTER TABLE contasreceber ADD CodReciboParcela INT DEFAULT 0 AFTER recibo");
    p << coluna("2", "ALTER TABLE pedido ADD NumOrcamento INT DEFAULT 0 AFTER numped");
    p << coluna("3", "ALTER TABLE contasreceber ADD PedidosCR VARCHAR(200) AFTER numped");
    p << coluna("4", "ALTER TABLE contasreceber ADD CodMarcacao INT DEFAULT 0");
    p << coluna("5", "ALTER TABLE pedido ADD CodMarcacao INT DEFAULT 0");
    p << coluna("6", "ALTER TABLE contasreceber ADD DtConciliacao DATE");
    p << cria("7", "CREATE TABLE cadtanques ("
                   " codtanque INT NOT NULL AUTO_INCREMENT,"
                   " codcli INT DEFAULT 0,"
                   " dtcadastro DATE,"
                   " ativo CHAR(1) CHARACTER SET latin1 DEFAULT 'S',"
                   " litros DOUBLE DEFAULT 0,"
                   " PRIMARY KEY (codtanque)) ENGINE=MyISAM");
    p << cria("8", "CREATE TABLE cadequipamento ("
                   " codequipamento INT NOT NULL AUTO_INCREMENT,"
                   " dtcadastro DATE,"
                   " ativo CHAR(1) CHARACTER SET latin1 DEFAULT 'S',"
                   " tipo VARCHAR(20),"
                   " fabricante VARCHAR(20),"
                   " modelo VARCHAR(20),"
                   " serie VARCHAR(20),"
                   " tipobico VARCHAR(20),"
                   " PRIMARY KEY (codequipamento)) ENGINE=MyISAM");
    p << coluna("9", "ALTER TABLE contasreceber ADD marcado CHAR(1)");
    p << coluna("10", "ALTER TABLE cadcliente ADD tipocontrado CHAR(1) DEFAULT 'P'");
    p << cria("11", "CREATE TABLE cadchamado ("
                    " codchamado BIGINT(20) NOT NULL AUTO_INCREMENT,"
                    " cnpj VARCHAR(20) DEFAULT NULL,"
                    " codcli INT(11) DEFAULT NULL,"
                    " dtchamado DATE,"
                    " hrchamado TIME,"
                    " assunto VARCHAR(20),"
                    " numrotina INT(11),"
                    " setorchamado INT(11) DEFAULT 0,"
                    " prioridade INT(11) DEFAULT 10,"
                    " status VARCHAR(20) DEFAULT 'ABERTO',"
                    " PRIMARY KEY (codchamado)) ENGINE=MyISAM DEFAULT CHARSET=latin1");
    p << cria("12", "CREATE TABLE cadselo ("
                    " codselo BIGINT NOT NULL AUTO_INCREMENT,"
                    " codfunc INT,"
                    " status VARCHAR(20) DEFAULT 'OK',"
                    " chamado BIGINT,"
                    " PRIMARY KEY (codselo)) ENGINE=MyISAM");
    p << coluna("13", "ALTER TABLE cadselo ADD tipo CHAR(1) DEFAULT 'E'");
    p << coluna("14", "ALTER TABLE cadselo ADD descricao VARCHAR(20), ADD datauso DATE, ADD codcli INT");
    p << cria("15", "CREATE TABLE cadequipamentos ("
                    " codequipamento INT NOT NULL AUTO_INCREMENT,"
                    " codcli INT,"
                    " dtcadastro DATE,"
                    " ativo CHAR(1) DEFAULT 'S',"
                    " numserie VARCHAR(20),"
                    " PRIMARY KEY (codequipamento)) ENGINE=MyISAM");
    p << coluna("16", "ALTER TABLE cadequipamentos ADD tipo VARCHAR(20) DEFAULT 'BOMBA'");
    p << coluna("17", "ALTER TABLE cadequipamentos ADD fabricante VARCHAR(20)");
    p << coluna("18", "ALTER TABLE pedido ADD marcado CHAR(1)");
    p << coluna("19", "ALTER TABLE cadequipamentos ADD tpcombustivel VARCHAR(20)");
    p << coluna("20", "ALTER TABLE cadequipamentos ADD tpbico VARCHAR(20)");
    p << coluna("21", "ALTER TABLE cadequipamentos ADD numOS BIGINT DEFAULT 0");
    p << coluna("22", "ALTER TABLE cadequipamentos ADD modelo VARCHAR(20)");
    p << cria("23", "CREATE TABLE cadmodelo ("
                    " CodModelo INT(11) NOT NULL AUTO_INCREMENT,"
                    " modelo VARCHAR(50) DEFAULT NULL,"
                    " PRIMARY KEY (CodModelo)) ENGINE=MyISAM DEFAULT CHARSET=latin1");
    p << coluna("24", "ALTER TABLE cadmodelo ADD tipo VARCHAR(20)");
    p << coluna("25", "ALTER TABLE cadequipamentos ADD numequipamento INT(3) DEFAULT 1");
    p << muda("26", "ALTER TABLE cadselo MODIFY descricao BIGINT", V::DescricaoSeloInteira);
    p << cria("27", "CREATE TABLE cadfabricante ("
                    " CodFabricante INT(11) NOT NULL AUTO_INCREMENT,"
                    " fabricante VARCHAR(50) DEFAULT NULL,"
                    " tipo VARCHAR(20) DEFAULT NULL,"
                    " PRIMARY KEY (CodFabricante)) ENGINE=MyISAM DEFAULT CHARSET=latin1");
    p << cria("28", "CREATE TABLE cadchamadoequipamento ("
                    " codID BIGINT NOT NULL AUTO_INCREMENT,"
                    " codchamado BIGINT,"
                    " codequipamento INT,"
                    " codusur INT,"
                    " usuario VARCHAR(20),"
                    " data DATE,"
                    " hora TIME,"
                    " tipo CHAR(1) CHARACTER SET latin1,"
                    " PRIMARY KEY (codID)) ENGINE=MyISAM");
    p << coluna("29", "ALTER TABLE cadchamado ADD solucao TEXT");
    p << coluna("30", "ALTER TABLE cadchamado ADD complemento TEXT");
    p << coluna("31", "ALTER TABLE cadchamado ADD codresponsavel INT DEFAULT 0");
    p << coluna("32", "ALTER TABLE cadchamado ADD codtecnico INT DEFAULT 0");
    p << coluna("33", "ALTER TABLE cadchamado ADD dtprevisao DATE");
    p << coluna("34", "ALTER TABLE cadchamado ADD tipo CHAR(1)");
    p << PassoAtualizacao{QStringLiteral("35"),
                          QStringLiteral("ALTER TABLE cadcliente DROP INDEX index_codcli"),
                          {NadaParaApagar}};
    p << indice("36", "ALTER TABLE cadcliente ADD INDEX cnpj (cnpj)");
    p << indice("37", "ALTER TABLE cadcliente ADD INDEX fantasia (fantasia)");
    p << coluna("38", "ALTER TABLE cadchamadoequipamento ADD defeito TEXT");
    p << muda("39", "ALTER TABLE cadequipamentos MODIFY codequipamento INT(11) AUTO_INCREMENT NOT NULL");
    p << coluna("40", "ALTER TABLE cadchamadodet ADD CodChamado BIGINT DEFAULT 0");
    p << coluna("41", "ALTER TABLE cadchamado ADD DtEncerrado DATE");
    p << coluna("42", "ALTER TABLE cadchamado ADD HrEncerrado TIME");
    p << coluna("43", "ALTER TABLE cadchamado ADD FuncEncerra VARCHAR(20)");
    p << coluna("44", "ALTER TABLE cadchamado ADD codFuncEncerra INT DEFAULT 0");
    p << muda("45", "update cadchamado set status ='PENDENTE' where status ='ABERTO'");
    p << indice("46", "ALTER TABLE cadchamado ADD INDEX CODCLI (codcli)");
    p << coluna("47", "ALTER TABLE cadchamado ADD categoria VARCHAR(30)");
    p << muda("48", "update cadchamado set categoria='CHAMADO TÉCNICO' WHERE CATEGORIA IS NULL");
    p << cria("49", "CREATE TABLE cadchamadoitens ("
                    " coditemID BIGINT NOT NULL AUTO_INCREMENT,"
                    " codprod BIGINT DEFAULT 0,"
                    " codchamado BIGINT DEFAULT 0,"
                    " codID BIGINT DEFAULT 0,"
                    " coditem BIGINT DEFAULT 0,"
                    " qt FLOAT DEFAULT 0,"
                    " data DATE,"
                    " hora TIME,"
                    " codusur INT,"
                    " usuario VARCHAR(30),"
                    " PRIMARY KEY (coditemID)) ENGINE=MyISAM");
    p << coluna("50", "ALTER TABLE cadchamadoitens ADD serial VARCHAR(30)");
    p << muda("51", "ALTER TABLE cadchamado MODIFY assunto VARCHAR(100)");
    p << cria("52", "CREATE TABLE cadchamadoitenstroca ("
                    " coditemID BIGINT NOT NULL AUTO_INCREMENT,"
                    " codprod BIGINT DEFAULT 0,"
                    " codchamado BIGINT DEFAULT 0,"
                    " codID BIGINT DEFAULT 0,"
                    " coditem BIGINT DEFAULT 0,"
                    " qt FLOAT DEFAULT 0,"
                    " data DATE,"
                    " hora TIME,"
                    " codusur INT,"
                    " usuario VARCHAR(30),"
                    " serial VARCHAR(30),"
                    " PRIMARY KEY (coditemID)) ENGINE=MyISAM");
    p << cria("53", "CREATE TABLE ChamadosItens ("
                    " CodItem BIGINT(20) NOT NULL AUTO_INCREMENT,"
                    " CodChamado BIGINT(20) DEFAULT NULL,"
                    " Data DATE,"
                    " Hora TIME,"
                    " Dizeres TEXT CHARACTER SET latin1,"
                    " CodUsuario INT(11) DEFAULT 0,"
                    " Usuario VARCHAR(30) CHARACTER SET utf8 COLLATE utf8_unicode_ci DEFAULT NULL,"
                    " PRIMARY KEY (CodItem)) ENGINE=MyISAM");
    // Puts back in the queue the calls in attendance without a technician,
    // on every run: those found then, old rows and new alike.
    p << muda("54", "update cadchamado set status='PENDENTE' where status= 'EM ATENDIMENTO' and codtecnico=0");
    p << coluna("55", "ALTER TABLE cadchamado ADD dtatendimento DATE");
    p << coluna("56", "ALTER TABLE cadchamado ADD hratendimento TIME");
    p << PassoAtualizacao{QStringLiteral("57"),
                          QStringLiteral("ALTER TABLE cadchamado CHANGE pktemp numos BIGINT DEFAULT 0"),
                          {ColunaInexistente}};
    // A call table created by step 11 has no pktemp: numos comes from here.
    p << coluna("57a", "ALTER TABLE cadchamado ADD numos VARCHAR(80)");
    p << muda("58", "ALTER TABLE cadchamado MODIFY numos VARCHAR(80)");
    p << coluna("59", "ALTER TABLE cadchamado ADD Solicitante VARCHAR(120)");
    p << coluna("60", "ALTER TABLE cadcliente ADD Contratante CHAR(1) DEFAULT 'N'");
    p << coluna("61", "ALTER TABLE cadchamado ADD CodContratante INT DEFAULT 0");
    p << coluna("62", "ALTER TABLE cadchamadoitens ADD numped BIGINT DEFAULT 0");
    p << coluna("63", "ALTER TABLE cadchamado ADD numped BIGINT DEFAULT 0");
    p << coluna("64", "ALTER TABLE cadchamadoitens ADD ItemPedido BIGINT DEFAULT 0");
    p << coluna("65", "ALTER TABLE pedidoitens ADD codItemID BIGINT DEFAULT 0");
    p << muda("66", "ALTER TABLE cadchamado MODIFY tipo VARCHAR(15)");
    p << muda("67", "update cadchamado set tipo='CONTRATO'  where tipo= 'C'");
    p << muda("68", "update cadchamado set tipo='PARTICULAR'  where tipo= 'P'");
    p << coluna("69", "ALTER TABLE pedido ADD CodChamado BIGINT DEFAULT 0");
    p << coluna("70", "ALTER TABLE pedido ADD numos VARCHAR(30)");
    p << coluna("71", "ALTER TABLE pedido ADD dtatendimento DATE");
    p << coluna("72", "ALTER TABLE cadselo ADD dtrecebimento DATE");
    p << coluna("73", "ALTER TABLE cadselo ADD dtentrega DATE");
    // The call equipment entry (cadchamadoequipamento.codID) a seal was used
    // on; 0 while the seal is free.
    p << coluna("73a", "ALTER TABLE cadselo ADD codid BIGINT DEFAULT 0");
    p << muda("74", "ALTER TABLE cadselo MODIFY tipo VARCHAR(15)");
    p << muda("75", "update cadselo set tipo='LACRE' where tipo='L'");
    p << muda("76", "update cadselo set tipo='SELO' where tipo='S'");
    p << coluna("77", "ALTER TABLE cadchamado ADD Histfechamento TEXT");
    p << coluna("78", "ALTER TABLE cadchamado ADD TipoFechamento VARCHAR(20)");
    p << coluna("79", "ALTER TABLE contasreceber ADD Pedidos TEXT AFTER numped");
    p << coluna("80", "ALTER TABLE contasreceber ADD CodChamado BIGINT DEFAULT 0 AFTER numped");
    p << coluna("81", "ALTER TABLE recibo ADD numped BIGINT DEFAULT 0");
    p << coluna("82", "ALTER TABLE cadformapag ADD codcor INT DEFAULT 0");
    p << coluna("83", "ALTER TABLE contasreceber ADD dtRecebimento DATE");
    p << coluna("84", "ALTER TABLE contasreceber ADD confirmado CHAR(1) DEFAULT 'N'");
    p << coluna("85", "ALTER TABLE cadformapag ADD codrec INT DEFAULT 0");
    p << coluna("86", "ALTER TABLE cadformapag ADD codcli INT DEFAULT 0");
    p << muda("87", "ALTER TABLE contasreceber CHANGE recibo Recibo VARCHAR(40)", V::ReciboAte40);
    p << muda("88", "ALTER TABLE contasreceber MODIFY CodChamado VARCHAR(150) DEFAULT '0'");
    // Manufacturer and model names are up to 50 characters in their own
    // tables; the equipment keeps them whole. Widening loses nothing.
    p << muda("88a", "ALTER TABLE cadequipamentos MODIFY fabricante VARCHAR(50)");
    p << muda("88b", "ALTER TABLE cadequipamentos MODIFY modelo VARCHAR(50)");
    // Keys of the service-call screens. A seal number is unique per type; a
    // database that already holds duplicate numbers goes on without the key
    // (receiving a range checks the overlap in the same statement).
    p << PassoAtualizacao{QStringLiteral("88c"),
                          QStringLiteral("ALTER TABLE cadselo ADD UNIQUE INDEX selo_numero (tipo, descricao)"),
                          {ChaveDuplicada, EntradaDuplicada}};
    p << indice("88d", "ALTER TABLE cadselo ADD INDEX selo_codid (codid)");
    p << indice("88e", "ALTER TABLE cadchamadoitens ADD INDEX item_chamado (codchamado, codID)");
    p << indice("88f", "ALTER TABLE cadchamadoitenstroca ADD INDEX troca_chamado (codchamado, codID)");
    p << indice("88g", "ALTER TABLE cadchamadoequipamento ADD INDEX equipamento_chamado (codchamado)");
    p << indice("88h", "ALTER TABLE ChamadosItens ADD INDEX nota_chamado (CodChamado)");
    p << indice("88i", "ALTER TABLE cadequipamentos ADD INDEX equipamento_cliente (codcli)");
    // Indexes of the STATUS dashboard: its three panes and its list of open
    // calls are read by status, closing date and order number.
    p << indice("88j", "ALTER TABLE cadchamado ADD INDEX status_encerrado (status, DtEncerrado)");
    p << indice("88k", "ALTER TABLE cadchamado ADD INDEX status_numped (status, numped)");
    p << indice("88l", "ALTER TABLE cadchamado ADD INDEX DtEncerrado (DtEncerrado)");
    // The call search reads its filters from this index alone, newest call first.
    p << indice("88m", "ALTER TABLE cadchamado ADD INDEX pesquisa_chamado (codcli, codchamado, status, categoria, DtEncerrado)");
    // The product lookup: the catalogue in description order read from an
    // index (its first rows at once), and the trigram table that answers a
    // "contains" over the descriptions. The table's piece column takes the
    // description's own character set and collation (created from it), so
    // that a piece is equal to the typed one exactly when LIKE would match it.
    p << indice("88n", "ALTER TABLE cadprod ADD INDEX descricao_codprod (descricao, codprod)");
    p << cria("88o", "CREATE TABLE telvara_sequencia (n SMALLINT NOT NULL, PRIMARY KEY (n)) ENGINE=MyISAM");
    p << muda("88p", "INSERT IGNORE INTO telvara_sequencia (n)"
                     " SELECT a.d + 10 * b.d + 100 * c.d + 1 FROM"
                     " (SELECT 0 d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4"
                     " UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) a,"
                     " (SELECT 0 d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4"
                     " UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) b,"
                     " (SELECT 0 d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4"
                     " UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) c");
    p << cria("88q", "CREATE TABLE cadprod_trigrama (PRIMARY KEY (trigrama, codprod), KEY trigrama_produto (codprod))"
                     " ENGINE=MyISAM SELECT COALESCE(SUBSTRING(descricao, 1, 3), '') AS trigrama, codprod"
                     " FROM cadprod WHERE 1 = 0");
    // Every write of a description by any program keeps its pieces.
    p << muda("88r", "DROP TRIGGER IF EXISTS cadprod_trigrama_inclusao");
    p << muda("88s", "CREATE TRIGGER cadprod_trigrama_inclusao AFTER INSERT ON cadprod FOR EACH ROW"
                     " INSERT IGNORE INTO cadprod_trigrama (trigrama, codprod)"
                     " SELECT SUBSTRING(NEW.descricao, s.n, 3), NEW.codprod FROM telvara_sequencia s"
                     " WHERE s.n <= CHAR_LENGTH(NEW.descricao) - 2");
    p << muda("88t", "DROP TRIGGER IF EXISTS cadprod_trigrama_alteracao");
    p << muda("88u", "CREATE TRIGGER cadprod_trigrama_alteracao AFTER UPDATE ON cadprod FOR EACH ROW"
                     " BEGIN"
                     "  IF NOT (BINARY OLD.descricao <=> BINARY NEW.descricao) OR OLD.codprod <> NEW.codprod THEN"
                     "   DELETE FROM cadprod_trigrama WHERE codprod = OLD.codprod;"
                     "   INSERT IGNORE INTO cadprod_trigrama (trigrama, codprod)"
                     "    SELECT SUBSTRING(NEW.descricao, s.n, 3), NEW.codprod FROM telvara_sequencia s"
                     "    WHERE s.n <= CHAR_LENGTH(NEW.descricao) - 2;"
                     "  END IF;"
                     " END");
    p << muda("88v", "DROP TRIGGER IF EXISTS cadprod_trigrama_exclusao");
    p << muda("88w", "CREATE TRIGGER cadprod_trigrama_exclusao AFTER DELETE ON cadprod FOR EACH ROW"
                     " DELETE FROM cadprod_trigrama WHERE codprod = OLD.codprod");
    // Rebuilt from the catalogue as it stands (writes made while the
    // triggers were missing included).
    p << muda("88x", "TRUNCATE TABLE cadprod_trigrama");
    p << muda("88y", "INSERT IGNORE INTO cadprod_trigrama (trigrama, codprod)"
                     " SELECT SUBSTRING(p.descricao, s.n, 3), p.codprod FROM cadprod p"
                     " JOIN telvara_sequencia s ON s.n <= CHAR_LENGTH(p.descricao) - 2");
    // The order list of a receivable takes a copy of Pedidos (text) when the
    // invoiced list is read: the column holds as much as any list written.
    PassoAtualizacao largura = muda("88z", "ALTER TABLE contasreceber MODIFY PedidosCR VARCHAR(1000)");
    largura.pendente = QStringLiteral(
        "SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()"
        " AND TABLE_NAME = 'contasreceber' AND COLUMN_NAME = 'PedidosCR' AND CHARACTER_MAXIMUM_LENGTH < 1000");
    p << largura;
    // The money tables written together in one operation (an invoicing, a
    // settlement, a cash closing, a deposit, a cheque movement, a payment)
    // run in one transaction: they move to InnoDB, each once.
    const char* tabelasFinanceiras[] = {
        "contasreceber", "pedido",        "cadformapag",      "portador",       "cadmovimento",
        "log_sistema",   "extratocheque", "contasrecebercanc", "credcli",       "cadDescConcedido",
        "cademail",      "historicoBoleto", "recibo",         "reciboitens",    "extratocaixa",
        "deposito",      "depositoitens", "custodiaitens",    "movcaixa",       "depositodinheiro",
        "contaspagar",   "cadchequeproprio", "financeiroaux", "pagtitulo",
    };
    int n = 0;
    for (const char* tabela : tabelasFinanceiras) {
        const QString t = QString::fromLatin1(tabela);
        PassoAtualizacao passo{QStringLiteral("88z%1").arg(++n, 2, 10, QLatin1Char('0')),
                               QStringLiteral("ALTER TABLE %1 ENGINE=InnoDB").arg(t),
                               {}};
        passo.pendente = QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"
                                        " AND TABLE_NAME = '%1' AND ENGINE <> 'InnoDB'")
                             .arg(t);
        p << passo;
    }
    // An order that bills several service calls keeps them all: the call
    // numbers, their service-order numbers and their service dates as comma
    // lists in the same order. The three columns become text, keeping the
    // stored values (a number or a date reads as the same text); each step
    // runs while the column is still narrower.
    auto alargar = [&p](const char* id, const char* coluna, const char* sql, const char* ainda) {
        PassoAtualizacao passo = muda(id, sql);
        passo.pendente = QStringLiteral(
                             "SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()"
                             " AND TABLE_NAME = 'pedido' AND COLUMN_NAME = '%1' AND (%2)")
                             .arg(QLatin1String(coluna), QLatin1String(ainda));
        p << passo;
    };
    alargar("90a", "CodChamado", "ALTER TABLE pedido MODIFY CodChamado VARCHAR(1000) DEFAULT '0'",
            "DATA_TYPE NOT IN ('varchar', 'text', 'mediumtext', 'longtext')"
            " OR (DATA_TYPE = 'varchar' AND CHARACTER_MAXIMUM_LENGTH < 1000)");
    alargar("90b", "numos", "ALTER TABLE pedido MODIFY numos TEXT",
            "DATA_TYPE NOT IN ('text', 'mediumtext', 'longtext')");
    alargar("90c", "dtatendimento", "ALTER TABLE pedido MODIFY dtatendimento TEXT",
            "DATA_TYPE NOT IN ('text', 'mediumtext', 'longtext')");
    // Attaching an order to a call and detaching it write the order and the
    // call together, in one transaction.
    PassoAtualizacao chamadoInnoDB = muda("90d", "ALTER TABLE cadchamado ENGINE=InnoDB");
    chamadoInnoDB.pendente = QStringLiteral(
        "SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"
        " AND TABLE_NAME = 'cadchamado' AND ENGINE <> 'InnoDB'");
    p << chamadoInnoDB;
    // Order lines: a line, its stock move, its call part and the order's
    // totals are written in one transaction, so these tables move to InnoDB
    // too; the call part is freed by the line that billed it.
    const char* tabelasItensPedido[] = {"pedidoitens", "cadprod", "cadchamadoitens"};
    const char* idsItensPedido[] = {"92a", "92b", "92c"};
    for (int i = 0; i < 3; ++i) {
        const QString t = QString::fromLatin1(tabelasItensPedido[i]);
        PassoAtualizacao passo{QString::fromLatin1(idsItensPedido[i]),
                               QStringLiteral("ALTER TABLE %1 ENGINE=InnoDB").arg(t),
                               {}};
        passo.pendente = QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"
                                        " AND TABLE_NAME = '%1' AND ENGINE <> 'InnoDB'")
                             .arg(t);
        p << passo;
    }
    p << indice("92d", "ALTER TABLE cadchamadoitens ADD INDEX item_pedido (ItemPedido)");
    // Quote numbers: the highest is read with a lock when a quote is first
    // saved; the index keeps that read (and its lock) to the last entry.
    p << indice("91a", "ALTER TABLE pedido ADD INDEX NumOrcamento (NumOrcamento)");
    // The order search of the sales screen: every column it lists or filters
    // on, so that it reads the index alone; by date for a short period, by
    // customer when the name picks the customers over a long one.
    p << indice("94a", "ALTER TABLE pedido ADD INDEX procura_data"
                       " (Estatistica, dtpedido, codcli, tipopedido, dtfatura, numchassi, vlliquido)");
    p << indice("94b", "ALTER TABLE pedido ADD INDEX procura_cliente"
                       " (codcli, Estatistica, dtpedido, tipopedido, dtfatura, numchassi, vlliquido)");
    // The settlement menu of payables: the open payables of a due period.
    p << indice("95a", "ALTER TABLE contaspagar ADD INDEX abertos_vencimento (dtpagamento, dtvencimento)");
    // The receivables desk: the invoiced receivables by due date and the
    // received ones not yet cash-closed, read by state; the reserved rows of
    // a user (totals of the marked rows); an order's receipt.
    p << indice("97a", "ALTER TABLE contasreceber ADD INDEX estado_vencimento (acertado, dtvencimento)");
    p << indice("97b", "ALTER TABLE contasreceber ADD INDEX estado_caixa (acertado, cxencerrado, codfilial)");
    p << indice("97c", "ALTER TABLE contasreceber ADD INDEX marcacao (CodMarcacao)");
    p << indice("97d", "ALTER TABLE pedido ADD INDEX marcacao (CodMarcacao)");
    p << indice("97e", "ALTER TABLE recibo ADD INDEX numped (numped)");
    // Account holders: one holder per CPF and one per CNPJ, whatever mask the
    // document was stored with. Hidden columns hold each document's digits
    // (NULL when there are none, so holders without one do not collide) and
    // unique keys on them refuse a second holder from any program. A
    // database that already holds two holders with one document goes on
    // without that key: the register's own check by digits still refuses
    // duplicates, and a later run adds the key once they are merged.
    p << coluna("89a", "ALTER TABLE cadcorrentista ADD COLUMN cpf_digitos VARCHAR(60) AS"
                       " (NULLIF(REGEXP_REPLACE(UPPER(COALESCE(cpf, '')), '[^0-9A-Z]', ''), '')) VIRTUAL INVISIBLE");
    p << coluna("89b", "ALTER TABLE cadcorrentista ADD COLUMN cnpj_digitos VARCHAR(60) AS"
                       " (NULLIF(REGEXP_REPLACE(UPPER(COALESCE(cnpj, '')), '[^0-9A-Z]', ''), '')) VIRTUAL INVISIBLE");
    p << PassoAtualizacao{QStringLiteral("89c"),
                          QStringLiteral("ALTER TABLE cadcorrentista ADD UNIQUE INDEX cpf_digitos (cpf_digitos)"),
                          {ChaveDuplicada, EntradaDuplicada}};
    p << PassoAtualizacao{QStringLiteral("89d"),
                          QStringLiteral("ALTER TABLE cadcorrentista ADD UNIQUE INDEX cnpj_digitos (cnpj_digitos)"),
                          {ChaveDuplicada, EntradaDuplicada}};
    // The bank and cash accounts are written in the same transaction as the
    // money rows that move their balances: the table moves to InnoDB once.
    PassoAtualizacao contas{QStringLiteral("89e"), QStringLiteral("ALTER TABLE cadbanco ENGINE=InnoDB"), {}};
    contas.pendente = QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"
                                     " AND TABLE_NAME = 'cadbanco' AND ENGINE <> 'InnoDB'");
    p << contas;
    // The own-cheque leaf knows the payable it pays: written together with
    // the payable, freed when the payable is deleted.
    p << coluna("96a", "ALTER TABLE cadchequeproprio ADD coddebito INT DEFAULT 0");
    p << indice("96b", "ALTER TABLE cadchequeproprio ADD INDEX coddebito (coddebito)");
    // Boletos: the collecting account numbers its remittance files one after
    // the other (the bank checks the sequence).
    p << coluna("104a", "ALTER TABLE cadbanco ADD SeqRemessa INT DEFAULT 0");
    // Received cheques: the cheque control gives a state to the cheques that
    // have none each time it opens, found by state and form.
    p << indice("108a", "ALTER TABLE contasreceber ADD INDEX situacao_cheque (StatusCH, moeda)");
    // The two rows of a transfer or cash deposit know each other: CodPar is
    // the credit's CodMov on both (0 on rows written before, and on capital
    // contributions), so that an edit or a deletion takes the pair whole.
    p << coluna("108b", "ALTER TABLE movcaixa ADD CodPar BIGINT DEFAULT 0");
    p << indice("108c", "ALTER TABLE movcaixa ADD INDEX CodPar (CodPar)");
    // The payables settled together carry their settlement (the key of its
    // first payable, whose key its instalments carry), so that reversing one
    // reverses the whole settlement.
    p << coluna("105a", "ALTER TABLE contaspagar ADD CodBaixa INT DEFAULT 0");
    p << indice("105b", "ALTER TABLE contaspagar ADD INDEX CodBaixa (CodBaixa)");
    // Purchase orders: the purchasing block flag (added here, not by the
    // screen, so that the everyday account needs no DDL right); an order's
    // lines and its totals written together (InnoDB); one number per year,
    // kept by a unique key (a database that already repeats a number goes
    // on without it until they are fixed); the search by order date and the
    // numbering by expected date.
    p << coluna("106a", "ALTER TABLE cadparametos ADD BloqueioPCompras CHAR(1) DEFAULT 'N'");
    auto paraInnoDB = [&p](const char* id, const char* tabela) {
        PassoAtualizacao passo{QString::fromLatin1(id),
                               QStringLiteral("ALTER TABLE %1 ENGINE=InnoDB").arg(QLatin1String(tabela)), {}};
        passo.pendente = QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"
                                        " AND TABLE_NAME = '%1' AND ENGINE <> 'InnoDB'")
                             .arg(QLatin1String(tabela));
        p << passo;
    };
    paraInnoDB("106b", "pedidocompra");
    paraInnoDB("106c", "pedidocompraitens");
    p << coluna("106d", "ALTER TABLE pedidocompra ADD COLUMN AnoOrdem INT AS"
                        " (IF(CodOrdem > 0, YEAR(dtPrevRec), NULL)) VIRTUAL INVISIBLE");
    p << PassoAtualizacao{QStringLiteral("106e"),
                          QStringLiteral("ALTER TABLE pedidocompra ADD UNIQUE INDEX AnoOrdem (AnoOrdem, CodOrdem)"),
                          {ChaveDuplicada, EntradaDuplicada}};
    p << indice("106f", "ALTER TABLE pedidocompra ADD INDEX DtPedido (DtPedido)");
    p << indice("106g", "ALTER TABLE pedidocompra ADD INDEX dtPrevRec (dtPrevRec, CodOrdem)");
    // Received cheques: the totals of the cheque control read by form at
    // invoicing and state, with the customer and the value in the index.
    p << indice("113a", "ALTER TABLE contasreceber ADD INDEX lista_cheques (moedaorig, StatusCH, codcli, vlliq)");
    // Treasury: the closed entries of a branch by reconciliation state and
    // date (reconciliation lists, the monthly cash book and its balances).
    p << indice("110a", "ALTER TABLE contasreceber ADD INDEX conciliacao (codfilial, confirmado, DtConciliacao)");
    // The order search ("Consulta de Pedidos"): the orders of a period with
    // every column its list and filters read, so that a keystroke reads the
    // index alone.
    p << indice("118a", "ALTER TABLE pedido ADD INDEX consulta_data (Estatistica, dtpedido, codfilial, codcli,"
                        " tipopedido, vltotal, vldesconto, bloqueado, dtfatura, faturado, codmoeda, codfunc)");
    // Service invoices: a header, its lines and their complements written
    // together (InnoDB); an invoice number once per series among the service
    // invoices, kept by a unique key (a database that already repeats a
    // number goes on without it until they are fixed). The receipt report
    // reads a month of receipts by their date.
    paraInnoDB("117a", "nfsaidas");
    paraInnoDB("117b", "nfsaidasitens");
    paraInnoDB("117c", "cadcomplementoitens");
    p << coluna("117d", "ALTER TABLE nfsaidas ADD COLUMN NotaServico VARCHAR(30) AS"
                        " (IF(tipo = 'S' AND COALESCE(numnota, '') NOT IN ('', '0'),"
                        " CONCAT(COALESCE(serie, ''), '/', numnota), NULL)) VIRTUAL INVISIBLE");
    p << PassoAtualizacao{QStringLiteral("117e"),
                          QStringLiteral("ALTER TABLE nfsaidas ADD UNIQUE INDEX NotaServico (NotaServico)"),
                          {ChaveDuplicada, EntradaDuplicada}};
    p << indice("117f", "ALTER TABLE recibo ADD INDEX dtrecibo (dtrecibo)");
    // The cash book's balances read from the index alone.
    p << indice("110b", "ALTER TABLE contasreceber ADD INDEX caixa_mensal (codfilial, confirmado, DtConciliacao,"
                        " acertado, codcli, moeda, moedaorig, vlliq, cxencerrado, parcela, avulso)");
    // The opening passes of the reconciliation and the cash book, over every branch.
    p << indice("110c", "ALTER TABLE contasreceber ADD INDEX estado_conciliacao (confirmado, DtConciliacao)");
    // Boletos registered online: the typed line the bank returned, kept
    // beside its bar code and PIX code.
    p << coluna("111a", "ALTER TABLE contasreceber ADD LinhaDigitavel VARCHAR(60)");
    // Sales by category: the count and the sum of a period's internal orders
    // read from the index alone, by category and service state; the list and
    // its printout read the index in order-number order, with every column
    // they show, rather than sorting a long period's orders after reading.
    p << indice("124a", "ALTER TABLE pedido ADD INDEX vendas_categoria (tipopedido, Estatistica, dtpedido,"
                        " codcategoria, dtFinalizacao, codcli, vlliquido)");
    p << indice("124b", "ALTER TABLE pedido ADD INDEX vendas_categoria_ordem (tipopedido, Estatistica, numped,"
                        " dtpedido, codcategoria, dtFinalizacao, codcli, vlliquido, perlucroreal,"
                        " vlpcustovendareal, TipoOS)");
    return p;
}

// The column's type as the server describes it, empty when there is none.
QString tipoColuna(const QString& tabela, const QString& coluna, qint64* tamanho = nullptr) {
    Consulta c(QStringLiteral(
        "SELECT DATA_TYPE, CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS"
        " WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? AND COLUMN_NAME = ?"));
    c.bind(tabela).bind(coluna).exigir();
    if (!c.proximo()) return {};
    if (tamanho) *tamanho = c.valor(1).toLongLong();
    return c.valor(0).toString().toLower();
}

// Empty when the step can run without losing data; otherwise why not.
QString verificar(PassoAtualizacao::Verificacao v) {
    switch (v) {
    case V::Nenhuma:
        return {};
    case V::DescricaoSeloInteira: {
        const QString tipo = tipoColuna(QStringLiteral("cadselo"), QStringLiteral("descricao"));
        if (tipo.isEmpty() || tipo == QLatin1String("bigint")) return {};
        Consulta c(QStringLiteral(
            "SELECT COUNT(*), MIN(descricao) FROM cadselo"
            " WHERE descricao IS NOT NULL AND descricao NOT REGEXP '^[0-9]{1,18}$'"));
        c.exigir();
        c.proximo();
        const qlonglong n = c.valor(0).toLongLong();
        if (n == 0) return {};
        return QStringLiteral(
                   "%1 selo(s) ou lacre(s) com número (descricao) que não é um número inteiro, "
                   "por exemplo \"%2\". A conversão para número perderia esses dados: "
                   "corrija-os e gere o banco novamente.")
            .arg(n)
            .arg(c.valor(1).toString());
    }
    case V::ReciboAte40: {
        qint64 tamanho = 0;
        const QString tipo =
            tipoColuna(QStringLiteral("contasreceber"), QStringLiteral("recibo"), &tamanho);
        if (tipo.isEmpty()) return {};
        if ((tipo == QLatin1String("varchar") || tipo == QLatin1String("char")) && tamanho <= 40)
            return {};
        Consulta c(QStringLiteral(
            "SELECT COUNT(*), MIN(codrec) FROM contasreceber WHERE CHAR_LENGTH(recibo) > 40"));
        c.exigir();
        c.proximo();
        const qlonglong n = c.valor(0).toLongLong();
        if (n == 0) return {};
        return QStringLiteral(
                   "%1 lançamento(s) do contas a receber com a lista de recibos (recibo) maior "
                   "que 40 caracteres, por exemplo o lançamento %2. A coluna passaria a ter 40 "
                   "caracteres e perderia esses dados: corrija-os e gere o banco novamente.")
            .arg(n)
            .arg(c.valor(1).toString());
    }
    }
    return {};
}

} // namespace

const QList<PassoAtualizacao>& passosAtualizacao() {
    static const QList<PassoAtualizacao> passos = montarPassos();
    return passos;
}

int AtualizadorBanco::totalPassos() const { return passosAtualizacao().size(); }

ResultadoAtualizacao AtualizadorBanco::executar() {
    ResultadoAtualizacao r;
    const auto& passos = passosAtualizacao();
    const int total = passos.size();
    if (progresso_) progresso_(0, total);
    for (const PassoAtualizacao& passo : passos) {
        r.passoFalho = passo.id;
        r.sqlFalho = passo.sql;
        try {
            const QString motivo = verificar(passo.verificacao);
            if (!motivo.isEmpty()) {
                r.erro = motivo;
                return r;
            }
            if (!passo.pendente.isEmpty() && valorUnico(passo.pendente).toLongLong() == 0) {
                r.jaFeitos << passo.id;
                ++r.executados;
                if (progresso_) progresso_(r.executados, total);
                continue;
            }
            Consulta c(passo.sql);
            if (!c.executar()) {
                if (!passo.jaFeito.contains(c.codigoErro())) {
                    r.erro = c.erro();
                    r.codigoErro = c.codigoErro();
                    return r;
                }
                r.jaFeitos << passo.id;
            }
        } catch (const ErroBanco& e) {
            r.erro = e.texto();
            r.codigoErro = e.codigo();
            return r;
        }
        ++r.executados;
        if (progresso_) progresso_(r.executados, total);
    }
    r.passoFalho.clear();
    r.sqlFalho.clear();
    r.sucesso = true;
    return r;
}

QString AtualizadorBanco::mensagemFinal(const ResultadoAtualizacao& r) {
    if (r.sucesso) return QStringLiteral("Banco Criado");
    return QStringLiteral("O banco de dados NÃO foi atualizado: o passo %1 falhou.\n%2\n\n"
                          "Comando: %3")
        .arg(r.passoFalho, r.erro.trimmed(), r.sqlFalho);
}

} // namespace telvara
