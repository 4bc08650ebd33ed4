#pragma once
// The builders of named controls of every screen: each control gets its
// component name as objectName and its caption as given. A screen builds its
// labels, fields, lists, legends and product entries with these, not with
// copies of its own.
#include <QString>

class QAction;
class QCheckBox;
class QColor;
class QGridLayout;
class QButtonGroup;
class QComboBox;
class QLayout;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

#include <QList>
#include <functional>
#include <QStringList>
#include <QVariantList>

namespace telvara {
class Consulta;
class Grade;
class ModeloGrade;
class ModeloPaginado;
struct ColunaGrade;
}

namespace telvara {

QLabel* rotulo(QWidget* pai, const QString& nome, const QString& texto);
QLineEdit* campo(QWidget* pai, const QString& nome, const QString& texto = {});
QPushButton* botao(QWidget* pai, const QString& nome, const QString& texto);
QComboBox* lista(QWidget* pai, const QString& nome);
// A list with its items.
QComboBox* lista(QWidget* pai, const QString& nome, const QStringList& itens);
QCheckBox* caixaMarcacao(QWidget* pai, const QString& nome, const QString& texto, bool marcada = false);
// A legend: the text centred on a framed panel in the colours of the rows it explains.
QLabel* legenda(QWidget* pai, const QString& nome, const QString& texto, const QColor& fundo, const QColor& letra,
                bool negrito = false);
QDateEdit* campoData(QWidget* pai, const QString& nome);
QPlainTextEdit* memo(QWidget* pai, const QString& nome);
// A line edit that turns what is typed into capitals.
void emMaiusculas(QLineEdit* e);
// A line edit in capitals (search and filter boxes).
QLineEdit* campoMaiusculas(QWidget* pai, const QString& nome);
// A line edit only shown (codes and dates the program fills).
QLineEdit* campoSomenteLeitura(QWidget* pai, const QString& nome);

// The product entry of the screens that take items: the product's code (typed
// or found with F7), the quantity, the description, unit, reference and stock
// read for it, an optional serial or control number, and "INSERIR".
struct NomesEntradaProduto {
    QString codigo = QStringLiteral("edtCodProd");
    QString quantidade = QStringLiteral("edtQt");
    QString serial;      // empty: no serial field
    QString inserir = QStringLiteral("btnInserir");
    QString sufixo;      // after the names of the labels (lblDescricao + sufixo...)
};
struct EntradaProduto {
    QGridLayout* grade = nullptr; // to put into the screen's layout
    QLineEdit* codigo = nullptr;     // "0"
    QLineEdit* quantidade = nullptr; // "1,00"
    QLineEdit* serial = nullptr;     // up to 30 characters, capitals
    QLabel* descricao = nullptr;
    QLabel* und = nullptr;
    QLabel* ref = nullptr;
    QLabel* estoque = nullptr;
    QPushButton* inserir = nullptr;
};
// Without a serial the entry is one row (code, quantity, the product's data,
// "INSERIR"); with it, the code and the product's data above, the quantity,
// the serial and "INSERIR" below.
EntradaProduto entradaProduto(QWidget* pai, const NomesEntradaProduto& nomes);

// A titled group of radio buttons put into `onde`; ids are the items' positions.
QButtonGroup* grupoRadio(QWidget* pai, QLayout* onde, const QString& nome, const QString& titulo,
                         const QStringList& itens, int marcado);
// A list model (amounts in the ",0.00" display) and its grid.
ModeloGrade* novoModelo(QObject* dono, const QString& nome, const QList<ColunaGrade>& colunas);
// The same for a list read a page at a time (ModeloPaginado.h).
ModeloPaginado* novoModeloPaginado(QObject* dono, const QString& nome, const QList<ColunaGrade>& colunas,
                                   int pagina = 300);
Grade* novaGrade(QWidget* pai, const QString& nome, ModeloGrade* m);
// The "Listagem" tab of a record screen (objectName tsListagem): the label
// lblBusca over the search box edtBusca (upper case, `pesquisar` at every
// change) over the grid DBGrid1 of the model `nomeModelo`.
struct AbaListagem {
    QWidget* aba = nullptr;
    QLineEdit* busca = nullptr;
    ModeloGrade* modelo = nullptr;
    Grade* grade = nullptr;
};
AbaListagem abaListagem(QTabWidget* abas, QObject* dono, const QString& rotuloBusca, const QString& nomeModelo,
                        const QList<ColunaGrade>& colunas, std::function<void()> pesquisar);
// A popup of one entry on a grid.
QAction* novoPopup(Grade* g, const QString& nome, const QString& texto);
// Reads a statement into a model; when it fails the model is emptied and
// ErroBanco thrown (the handler's boundary tells the user).
void carregarLista(ModeloGrade* m, const QString& sql, const QVariantList& valores);
// The same with a statement a repository made, its values bound.
void carregarLista(ModeloGrade* m, Consulta& consulta);

} // namespace telvara
