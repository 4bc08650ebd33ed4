#pragma once
// Pieces the treasury's list screens share: a bold list title, the filter
// row ("DIGITE PARA FILTRAR:", the box, the chooser), the totals row
// ("QUANTIDADE:", "VALOR TOTAL:"), a pop-up menu on a grid, and the clock
// the printouts stamp ("IMPRESSO EM:"), which tests replace.
#include "core/Dinheiro.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class QBoxLayout;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QWidget;

namespace telvara {
class Grade;
class ModeloGrade;
} // namespace telvara

namespace telvara::tesouraria {

// The label in bold type.
QLabel* negrito(QLabel* l);
QLabel* tituloLista(QWidget* pai, const QString& nome, const QString& texto);

struct LinhaFiltro {
    QHBoxLayout* linha = nullptr;
    QLineEdit* texto = nullptr;
    QComboBox* campo = nullptr;
};
// The chooser starts on its second item ("CLIENTE").
LinhaFiltro linhaFiltro(QWidget* pai, QBoxLayout* onde, const QString& nomeTexto, const QString& nomeCampo,
                        const QStringList& itens);

struct LinhaTotais {
    QLabel* quantidade = nullptr;
    QLabel* valor = nullptr;
};
LinhaTotais linhaTotais(QWidget* pai, QBoxLayout* onde, const QString& nomeQuantidade, const QString& nomeValor);
// "00" and "##,##0.00".
void mostrarTotais(QLabel* quantidade, QLabel* valor, int linhas, Dinheiro total);
// The sum of an amount field over the rows the model shows, in 1/10000 units.
Dinheiro somaDaColuna(const ModeloGrade* m, const QString& campo);

// Every column as wide as its title and values (the rows shown first), the
// last one taking what is left; after each load.
void ajustarColunas(Grade* g);

// A pop-up menu opened on the grid where the user asks for it.
QMenu* menuDaGrade(QWidget* tela, Grade* g, const QString& nome);

// The moment the printouts stamp.
std::function<QDateTime()>& relogioTesouraria();

} // namespace telvara::tesouraria
