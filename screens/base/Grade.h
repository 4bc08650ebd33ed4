#pragma once
// The shared list of the program: ModeloGrade, a table model over rows read
// once from a query (fast with hundreds of thousands of rows: the rows are
// held in one flat array and nothing is fetched behind the view's back), and
// Grade, the QTableView that shows it with
//   - the column-title sort: a click sorts the loaded rows by that column,
//     ascending unless they already are (then descending), and moves to the
//     first row;
//   - the current row: linhaAtual() is the row the cursor stands on, and
//     linhaAtualMudou(linha) is emitted each time it moves (a click, the
//     keys, selecionarLinha), once the row is highlighted; a screen that
//     shows the record of the current row listens to it;
//   - the pick: double click or Enter on a row emits escolhido(linha);
//   - colour rules per row (and a fixed tint per column).
//
// Usage:
//   auto* modelo = new ModeloGrade(tela);
//   modelo->definirColunas({{"codprod", "CÓDIGO"}, {"descricao", "DESCRIÇÃO"},
//                           {"punit", "PREÇO"}});
//   Consulta q("SELECT codprod, descricao, punit, revenda FROM cadprod WHERE ...");
//   q.bind(...).exigir();
//   modelo->carregar(q);                 // every field is kept, shown or not
//   auto* grade = new Grade(tela);
//   grade->setObjectName("DBGrid1");
//   grade->setModel(modelo);
//   grade->definirRegraCor([modelo](int linha, bool selecionada) {
//       CorLinha c;
//       if (modelo->valor(linha, "revenda").toString() == "N" && !selecionada) c.fundo = Qt::yellow;
//       return c;
//   });
//   QObject::connect(grade, &Grade::escolhido, tela, [](int linha) { ... });
#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QItemSelectionModel>
#include <QStringList>
#include <QTableView>
#include <atomic>
#include <functional>
#include <optional>
#include <vector>

class QSqlQuery;

namespace telvara {

class Consulta;

// Rows read from a query and held apart from any model, so that a worker
// thread may read them (on a connection of its own) and hand them to a list
// model on the screen's thread, where ModeloGrade::adotar takes them over
// without copying.
struct LinhasLidas {
    QStringList campos;
    std::vector<bool> numerico;      // per field: floating point or DECIMAL
    std::vector<QVariant> dados;     // rows * fields
    int linhas = 0;
    // One field's texts folded for filtrarPorTexto, made while reading.
    QString campoPreparado;
    std::vector<QString> dobrado;
    bool cancelada = false;

    struct Opcoes {
        QString campoBusca;           // fold this field's texts as the rows come
        bool compartilharRepetidos = false; // equal texts of a field share one copy
        const std::atomic<bool>* cancelar = nullptr; // stops the read when set
    };
    // Every row of an executed query from its current position.
    static LinhasLidas ler(QSqlQuery& q, const Opcoes& opcoes);
    static LinhasLidas ler(QSqlQuery& q) { return ler(q, Opcoes{}); }
};

// Display of the numeric (floating-point and DECIMAL) fields of a model.
enum class FormatoNumero {
    Nenhum,         // as the database gives them, decimal comma
    Valores,        // ",0.00;-,0.00" (FormatarValores)
    ValoresSimples, // "0.00" (FormatarValoresSimples)
};

struct ColunaGrade {
    QString campo;          // field of the query (matched without regard to case)
    QString titulo;         // column title
    int largura = 0;        // pixels; 0 = the view's default
    bool oculta = false;    // kept in the model, not shown until shown
    QString mascara = {};   // a display mask of its own (Formatos.h), over the model's format
    int minimoDigitos = 0;  // whole numbers padded with zeros to this width
    QString ordem = {};     // a list sorted by its statement (ModeloPaginado): the
                            // ORDER BY expression of this column; empty: its field
};

class ModeloGrade : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloGrade(QObject* pai = nullptr);

    void definirColunas(const QList<ColunaGrade>& colunas);
    const QList<ColunaGrade>& colunas() const { return colunas_; }
    int indiceColuna(const QString& campo) const;

    // Reads every row of an executed query (from its current position) and
    // replaces the model's rows; the sort is cleared. Returns the row count.
    int carregar(Consulta& consulta);
    // Takes over rows read elsewhere (see LinhasLidas), as carregar does.
    int adotar(LinhasLidas&& lidas);
    void limpar();

    int linhas() const { return linhas_; }
    // The raw value of a field (shown or not) in a row.
    QVariant valor(int linha, const QString& campo) const;
    QVariant valorColuna(int linha, int coluna) const;
    bool temCampo(const QString& campo) const { return indiceCampo(campo) >= 0; }

    void definirFormatoNumero(FormatoNumero f);
    FormatoNumero formatoNumero() const { return formato_; }

    // Shows only the loaded rows whose field contains the text (case
    // insensitive), in the order as loaded; an empty text shows them all.
    // Narrowing what is on screen while the user types, before the list is
    // read again. Returns the rows shown.
    int filtrarPorTexto(const QString& campo, const QString& texto);
    // The same over several fields: a row is shown when any of them contains the text.
    int filtrarPorTexto(const QStringList& campos, const QString& texto);
    // Prepares a field for filtrarPorTexto (its texts folded), so that the
    // first keystroke does not pay for it. Done by the first filter otherwise.
    void prepararBusca(const QString& campo);
    // All the loaded rows again, in the order as loaded.
    void limparFiltro() { filtrarPorTexto(QString(), QString()); }
    int linhasCarregadas() const { return carregadas_; }

    // Sorts the loaded rows by a column (stable); -1 = the order as loaded.
    // A list read a page at a time sorts in its statement instead.
    virtual void ordenar(int coluna, Qt::SortOrder ordem);
    int colunaOrdenada() const { return colunaOrdenada_; }
    Qt::SortOrder ordem() const { return ordem_; }
    // Records that the rows were loaded already sorted by a column (a list
    // sorted by its statement), for the next title click.
    void marcarOrdem(int coluna, Qt::SortOrder ordem);

    // The display text of a cell.
    QString texto(int linha, int coluna) const;

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel = Qt::DisplayRole) const override;
    void sort(int coluna, Qt::SortOrder ordem) override { ordenar(coluna, ordem); }

protected:
    // Rows read after the loaded ones, of the same statement (the same
    // fields), put after them; a filter or a sort of the loaded rows is let go.
    void acrescentar(LinhasLidas&& lidas);

private:
    int indiceCampo(const QString& campo) const;
    const QVariant& celula(int linha, int campo) const {
        return dados_[static_cast<size_t>(ordemLinhas_[linha]) * campos_.size() + campo];
    }

    QList<ColunaGrade> colunas_;
    QList<int> campoDaColuna_; // field index of every column (-1: not in the query)
    QStringList campos_;
    QHash<QString, int> indicePorNome_; // lower-case name -> field index
    std::vector<bool> numerico_;        // per field
    std::vector<QVariant> dados_;       // rows * fields
    std::vector<int> ordemLinhas_;      // view row -> loaded row
    // Case-folded texts of a field, made at its first filter (per field).
    std::vector<std::vector<QString>> dobrados_;
    int linhas_ = 0;      // rows shown
    int carregadas_ = 0;  // rows read
    FormatoNumero formato_ = FormatoNumero::Nenhum;
    int colunaOrdenada_ = -1;
    Qt::SortOrder ordem_ = Qt::AscendingOrder;
};

// Colours of one row as a rule wants them; unset parts keep the view's own.
struct CorLinha {
    std::optional<QColor> fundo;
    std::optional<QColor> texto;
    bool negrito = false;
    bool riscado = false; // struck through
};

class Grade : public QTableView {
    Q_OBJECT
public:
    explicit Grade(QWidget* pai = nullptr);

    void setModel(QAbstractItemModel* modelo) override;
    ModeloGrade* modelo() const { return modelo_; }

    // The row colours; called for every painted cell with its row and whether
    // that row is the selected one.
    void definirRegraCor(std::function<CorLinha(int linha, bool selecionada)> regra);
    CorLinha corDaLinha(int linha) const;
    // A fixed background of one column (under the row rule).
    void definirCorColuna(int coluna, const QColor& cor);
    std::optional<QColor> corDaColuna(int coluna) const;

    // The row the cursor stands on (always the highlighted one), -1 when none.
    int linhaAtual() const;
    // Moves the cursor to a row (-1: to none).
    void selecionarLinha(int linha);

    // The title click: ascending unless already ascending by it, then descending; first row.
    void ordenarPorTitulo(int coluna);
    // A list read a page at a time sorts in its statement: the title click
    // hands the column and the order to `ordenar` (which reads the list again
    // and marks the order on the model) instead of sorting the loaded rows.
    void definirOrdenacaoExterna(std::function<void(int coluna, Qt::SortOrder ordem)> ordenar);

    // Shows the model's hidden columns as its definition says.
    void aplicarColunas();

signals:
    void escolhido(int linha);
    // The cursor moved to another row (-1: to none); linhaAtual() is that row.
    void linhaAtualMudou(int linha);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& indice,
                                                         const QEvent* evento = nullptr) const override;

private slots:
    void atualMudou(const QModelIndex& atual);

private:
    ModeloGrade* modelo_ = nullptr;
    std::function<CorLinha(int, bool)> regraCor_;
    std::function<void(int, Qt::SortOrder)> ordenacaoExterna_;
    QHash<int, QColor> corColuna_;
};

// The width (pixels) of a grid column that shows `amostra` whole, also in
// bold (a row rule may embolden a row), with the cell's margins; for the
// widths given to ModeloGrade::definirColunas.
int larguraColuna(const QString& amostra);

// A field of the cursor's row; an invalid value when the cursor is on no row.
QVariant valorDaLinhaAtual(const Grade* g, const QString& campo);
// Puts the cursor on the first row whose field equals `valor` (a list read
// again after an action goes back to its record); false when no row has it.
bool voltarPara(Grade* g, const QString& campo, const QVariant& valor);

// FormatarValores / FormatarValoresSimples: the format of every list model of a screen.
void formatarModelos(QObject* tela, FormatoNumero formato);

} // namespace telvara
