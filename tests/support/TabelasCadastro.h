#pragma once
// Tables and rows of the customer, equipment, manufacturer and model registers
// for their tests.
#include <QString>

class QPushButton;
class QWidget;

namespace telvara::teste {

// A few municipalities with their IBGE codes: São Paulo (3550308, cepmu
// 01001000), Santos (3548500, 11010000), São José dos Campos (3549904,
// 12210000), Niterói (3303302, 24020000), Goiânia (5208707, without cepmu).
void inserirMunicipios();

// A customer with the fields the list shows, in Santos (3548500).
void inserirClienteCadastro(int codcli, const QString& cliente, const QString& cnpj = {},
                            const QString& tipocontrado = QStringLiteral("P"),
                            const QString& cidade = QStringLiteral("SANTOS"));

// A button of a record screen by its objectName.
QPushButton* botaoDe(QWidget* tela, const char* nome);
// Which of Novo, Editar, Salvar, Cancelar, Excluir and Sair are enabled, as
// "1"/"0" in that order ("100001": Novo and Sair).
QString estadosBotoes(QWidget* tela);

} // namespace telvara::teste
