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

void inserirClienteCadastro(int codcli, const QString& cliente, const QString& cnpj, const QString& tipocontrado,
                            const QString& cidade)
{
    executarSql(QStringLiteral("INSERT INTO cadcliente (codcli, cliente, fantasia, cnpj, endereco, numero, bairro,"
                               " cidade, uf, tel1, tipocontrado, codmunicipio) VALUES (?, ?, ?, ?, 'RUA A', '10',"
                               " 'CENTRO', ?, 'SP', '(13)3222-0000', ?, 3548500)"),
                {codcli, cliente, cliente + QStringLiteral(" LTDA"), cnpj, cidade, tipocontrado});
}

QPushButton* botaoDe(QWidget* tela, const char* nome) { return tela->findChild<QPushButton*>(QLatin1String(nome)); }

QString estadosBotoes(QWidget* tela)
{
    QString r;
    for (const char* n : {"btnNovo", "btnAlterar", "btnSalvar", "btnCancelar", "btnExcluir", "btnSair"})
        r += botaoDe(tela, n)->isEnabled() ? u'1' : u'0';
    return r;
}

} // namespace telvara::teste
