/*
 * Fills the register tables for tests and reads rows and button states back. The insert functions
 * turn a struct or a few arguments into one parameterised INSERT through executarSql, and those
 * that return a code take it from the id the database gave the row. lerLinha and estadosBotoes
 * give plain text, so that a test can compare a whole row or a whole set of buttons at once.
 */
#include "tests/support/TabelasCadastro.h"

#include "core/BancoDados.h"

#include <QPushButton>

namespace telvara::teste {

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

void inserir(const ClienteTeste& c)
{
    // The 13 values are bound by position, so a new column needs its placeholder and its value at
    // the same place. An empty fantasia is derived from the name: POSTO becomes POSTO LTDA.
    executarSql(QStringLiteral("INSERT INTO cadcliente (codcli, cliente, fantasia, cnpj, endereco, numero, bairro,"
                               " cidade, uf, tel1, tipocontrado, Ativo, codmunicipio)"
                               " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {c.codcli, c.cliente, c.fantasia.isEmpty() ? c.cliente + QStringLiteral(" LTDA") : c.fantasia, c.cnpj,
                 c.endereco, c.numero, c.bairro, c.cidade, c.uf, c.tel1, c.tipocontrado, c.ativo, c.codmunicipio});
}

void inserirClienteCadastro(int codcli, const QString& cliente, const QString& cnpj, const QString& tipocontrado,
                            const QString& cidade)
{
    // Fields not named here keep the struct's defaults: another cidade still goes with uf SP and
    // codmunicipio 3548500.
    inserir(ClienteTeste{.codcli = codcli, .cliente = cliente, .cnpj = cnpj, .tipocontrado = tipocontrado,
                         .cidade = cidade});
}

int inserir(const EquipamentoTeste& e)
{
    Consulta q = executarSql(QStringLiteral("INSERT INTO cadequipamentos (codcli, numserie, tipo, numequipamento,"
                                            " fabricante, modelo, tpcombustivel, ativo) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                             {e.codcli, e.numserie, e.tipo, e.numequipamento, e.fabricante, e.modelo, e.tpcombustivel,
                              e.ativo});
    return q.ultimoId().toInt();
}

int inserirFabricante(const QString& fabricante, const QString& tipo)
{
    return executarSql(QStringLiteral("INSERT INTO cadfabricante (fabricante, tipo) VALUES (?, ?)"), {fabricante, tipo})
        .ultimoId()
        .toInt();
}

int inserirModelo(const QString& modelo, const QString& tipo)
{
    return executarSql(QStringLiteral("INSERT INTO cadmodelo (modelo, tipo) VALUES (?, ?)"), {modelo, tipo})
        .ultimoId()
        .toInt();
}

void definirCriticaCadCli(const QString& valor)
{
    // Emptying the table first leaves a single row, so a second call replaces the value instead of
    // adding a row beside it.
    executarSql(QStringLiteral("DELETE FROM cadparametos"));
    executarSql(QStringLiteral("INSERT INTO cadparametos (codfilial, CriticaCadCli) VALUES (1, ?)"), {valor});
}

QStringList lerLinha(const QString& tabela, const QStringList& colunas, const QString& onde, const QVariant& valor)
{
    // Table and column names cannot be bound, so they go into the text; the value alone is bound.
    Consulta q(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? LIMIT 1").arg(colunas.join(u','), tabela, onde));
    q.bind(valor).exigir();
    QStringList r;
    if (q.proximo())
        for (int i = 0; i < colunas.size(); ++i)
            r << q.valor(i).toString();
    return r;
}

QPushButton* botaoDe(QWidget* tela, const char* nome) { return tela->findChild<QPushButton*>(QLatin1String(nome)); }

QString estadosBotoes(QWidget* tela)
{
    QString r;
    // The screen must have all six buttons, since botaoDe gives null for a name it does not find.
    // A button inside a disabled parent counts as "0" too.
    for (const char* n : {"btnNovo", "btnAlterar", "btnSalvar", "btnCancelar", "btnExcluir", "btnSair"})
        r += botaoDe(tela, n)->isEnabled() ? u'1' : u'0';
    return r;
}

} // namespace telvara::teste
