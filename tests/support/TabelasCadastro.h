#pragma once
// Rows of the shared registers (customers, municipalities, equipment,
// manufacturers, models, the parameters' check switch) for tests. Each row
// comes with plausible defaults, so a test states only what it is about:
//   inserir(ClienteTeste{.codcli = 1, .cliente = QStringLiteral("POSTO BETA"), .tipocontrado = QStringLiteral("C")});
//   inserir(EquipamentoTeste{.codcli = 1, .numserie = QStringLiteral("B1")});
#include <QString>
#include <QStringList>
#include <QVariant>

class QPushButton;
class QWidget;

namespace telvara::teste {

// A few municipalities with their IBGE codes: São Paulo (3550308, cepmu
// 01001000), Santos (3548500, 11010000), São José dos Campos (3549904,
// 12210000), Niterói (3303302, 24020000), Goiânia (5208707, without cepmu).
void inserirMunicipios();

// A row of cadcliente.
struct ClienteTeste {
    int codcli = 1;
    QString cliente = QStringLiteral("POSTO");
    QString fantasia = {}; // empty: the name and " LTDA"
    QString cnpj = {};
    QString tipocontrado = QStringLiteral("P");
    QString cidade = QStringLiteral("SANTOS");
    QString uf = QStringLiteral("SP");
    QString ativo = QStringLiteral("S");
    QString endereco = QStringLiteral("RUA A");
    QString numero = QStringLiteral("10");
    QString bairro = QStringLiteral("CENTRO");
    QString tel1 = QStringLiteral("(13)3222-0000");
    int codmunicipio = 3548500; // Santos
};
void inserir(const ClienteTeste& c);

// A customer with the fields the list shows, in Santos (3548500).
void inserirClienteCadastro(int codcli, const QString& cliente, const QString& cnpj = {},
                            const QString& tipocontrado = QStringLiteral("P"),
                            const QString& cidade = QStringLiteral("SANTOS"));

// A row of cadequipamentos; returns its code.
struct EquipamentoTeste {
    int codcli = 1;
    QString numserie = {};
    QString tipo = QStringLiteral("BOMBA");
    int numequipamento = 1;
    QString fabricante = {};
    QString modelo = {};
    QString tpcombustivel = QStringLiteral("GASOLINA COMUM");
    QString ativo = QStringLiteral("S");
};
int inserir(const EquipamentoTeste& e);

// A manufacturer (cadfabricante) or a model (cadmodelo) of a type; returns its code.
int inserirFabricante(const QString& fabricante, const QString& tipo = QStringLiteral("BOMBA"));
int inserirModelo(const QString& modelo, const QString& tipo = QStringLiteral("BOMBA"));

// The parameters' row with CriticaCadCli (the full check of a customer on saving).
void definirCriticaCadCli(const QString& valor);

// The columns (as text) of the first row of a table whose column `onde`
// holds `valor`; empty when there is none. Names come from the test.
QStringList lerLinha(const QString& tabela, const QStringList& colunas, const QString& onde, const QVariant& valor);

// A button of a record screen by its objectName.
QPushButton* botaoDe(QWidget* tela, const char* nome);
// Which of Novo, Editar, Salvar, Cancelar, Excluir and Sair are enabled, as
// "1"/"0" in that order ("100001": Novo and Sair).
QString estadosBotoes(QWidget* tela);

} // namespace telvara::teste
