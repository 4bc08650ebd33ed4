/*
 * Keeps the rows of a query in memory and shows them in a table with row colours, text search and
 * sorting by title. LinhasLidas::ler turns a query into one flat block of cells; the model then
 * replaces its content with it (adotar) or adds it at the end (acrescentar). Loaded cells stay in
 * place: sorting and filtering only rewrite ordemLinhas_, the loaded row numbers in the order
 * shown. linhas_ counts the rows shown and carregadas_ the rows loaded. The view takes its current
 * row from the cursor and asks for colours while painting.
 */
#include "screens/base/Grade.h"
#include "core/Auxiliares.h"

#include "core/BancoDados.h"
#include "core/Formatos.h"
#include "core/Protegido.h"
#include "screens/base/ModeloPaginado.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSqlField>
#include <QSqlRecord>
#include <QStringMatcher>
#include <QStyledItemDelegate>
#include <algorithm>
#include <thread>

namespace telvara {

namespace {

// An empty mask means no format was chosen; texto then shows the number with its own decimals.
QString mascaraDoFormato(FormatoNumero f) {
    switch (f) {
    case FormatoNumero::Valores: return mascaras::Valores;
    case FormatoNumero::ValoresSimples: return mascaras::ValoresSimples;
    case FormatoNumero::Nenhum: break;
    }
    return {};
}

// A number through a mask, exactly when it came as the database's decimal text.
QString numeroComMascara(const QVariant& v, const QString& mascara) {
    // Decimal text is turned into whole units and a count of decimals, so no binary rounding gets
    // in: "1234.50" splits into "1234" and "50" and is formatted as 123450 with 2 decimals.
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
        const QString t = v.toString();
        if (auto n = decomporNumero(t, '.', false)) {
            const QString fracao = n->fracao.left(18);
            bool ok = false;
            qint64 unidades = (n->inteiro + fracao).toLongLong(&ok);
            // Up to 18 digits always fit in a qint64. Longer numbers go through double below, at
            // its precision.
            if (ok && (n->inteiro.size() + fracao.size()) <= 18)
                return formatarMascaraFixo(n->negativo ? -unidades : unidades,
                                           static_cast<int>(fracao.size()), mascara);
        }
        // Text that is no number at all is shown unchanged.
        bool ok = false;
        const double d = t.toDouble(&ok);
        return ok ? formatarMascara(d, mascara) : t;
    }
    return formatarMascara(v.toDouble(), mascara);
}

// Puts the grid's colour rules into the options of each cell just before it is painted. The grid
// is its parent, so grade_ outlives it.
class DelegadoCores : public QStyledItemDelegate {
public:
    explicit DelegadoCores(Grade* grade) : QStyledItemDelegate(grade), grade_(grade) {}

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
        QStyledItemDelegate::initStyleOption(o, i);
        // The column's colour goes first because a row colour, when the rule gives one, must
        // replace it.
        if (auto cor = grade_->corDaColuna(i.column())) o->backgroundBrush = *cor;
        const CorLinha c = grade_->corDaLinha(i.row());
        if (c.fundo) {
            o->backgroundBrush = *c.fundo;
            // The rule's colour wins over the selection's.
            o->state &= ~QStyle::State_Selected;
        }
        // Both roles are set so the text keeps its colour on the selected row too, which is
        // painted with HighlightedText.
        if (c.texto) {
            o->palette.setColor(QPalette::Text, *c.texto);
            o->palette.setColor(QPalette::HighlightedText, *c.texto);
        }
        if (c.negrito) o->font.setBold(true);
        if (c.riscado) o->font.setStrikeOut(true);
    }

private:
    Grade* grade_;
};

// Text for searching: case folded and without accents, as the database's
// case- and accent-insensitive comparison sees it ("Ação" finds "ACAO").
QString dobrar(const QString& t) { return SemAcentos(t).toCaseFolded(); }

} // namespace

// ---- ModeloGrade ----

ModeloGrade::ModeloGrade(QObject* pai) : QAbstractTableModel(pai) {}

// Can be called before or after a load. A column whose field is not loaded maps to -1 and shows
// empty cells; adotar works the mapping out again when rows arrive.
void ModeloGrade::definirColunas(const QList<ColunaGrade>& colunas) {
    beginResetModel();
    colunas_ = colunas;
    campoDaColuna_.clear();
    for (const ColunaGrade& c : colunas_) campoDaColuna_.append(indiceCampo(c.campo));
    colunaOrdenada_ = -1;
    endResetModel();
}

// Gives a position among the grid's columns, while indiceCampo gives one among the query's fields.
// The two differ whenever the columns are not the fields in the same order, so they must not be
// mixed.
int ModeloGrade::indiceColuna(const QString& campo) const {
    for (int i = 0; i < colunas_.size(); ++i)
        if (colunas_[i].campo.compare(campo, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Lower-casing here matches the lower-cased keys adotar stores, which makes field names
// case-insensitive.
int ModeloGrade::indiceCampo(const QString& campo) const {
    return indicePorNome_.value(campo.toLower(), -1);
}

// Works on the query alone and touches no model, so the rows can be read first and handed to
// adotar or acrescentar afterwards.
LinhasLidas LinhasLidas::ler(QSqlQuery& q, const Opcoes& opcoes) {
    LinhasLidas r;
    const QSqlRecord rec = q.record();
    const int n = rec.count();
    r.numerico.assign(static_cast<size_t>(n), false);
    int busca = -1;
    for (int i = 0; i < n; ++i) {
        r.campos.append(rec.fieldName(i));
        const int tipo = rec.field(i).metaType().id();
        // Only floating-point fields count as numeric. Integers and decimals that come as text do
        // not, and take a number mask only when their column has one.
        r.numerico[static_cast<size_t>(i)] = tipo == QMetaType::Double || tipo == QMetaType::Float;
        if (busca < 0 && !opcoes.campoBusca.isEmpty() &&
            rec.fieldName(i).compare(opcoes.campoBusca, Qt::CaseInsensitive) == 0)
            busca = i;
    }
    if (busca >= 0) r.campoPreparado = rec.fieldName(busca);
    // Drivers that cannot tell the row count give -1; the vectors then simply grow as rows come.
    const int previsto = q.size();
    if (previsto > 0) {
        r.dados.reserve(static_cast<size_t>(previsto) * static_cast<size_t>(n));
        if (busca >= 0) r.dobrado.reserve(static_cast<size_t>(previsto));
    }
    // Texts repeated down a field (sections, brands, flags) kept once; a
    // field with too many different texts stops being looked up.
    constexpr int kMaximoDistintos = 4096;
    // One table per field, from a text to its first copy. QString shares its buffer between
    // copies, so a cell that takes the stored text frees the buffer it was read with.
    std::vector<QHash<QString, QString>> repetidos(opcoes.compartilharRepetidos ? static_cast<size_t>(n) : 0);
    std::vector<char> compartilha(static_cast<size_t>(n), opcoes.compartilharRepetidos ? 1 : 0);
    int linhas = 0;
    while (q.next()) {
        for (int i = 0; i < n; ++i) {
            QVariant v = q.value(i);
            if (compartilha[static_cast<size_t>(i)] && v.typeId() == QMetaType::QString) {
                QHash<QString, QString>& h = repetidos[static_cast<size_t>(i)];
                const QString t = v.toString();
                auto it = h.constFind(t);
                if (it != h.constEnd())
                    v = QVariant(*it);
                else if (h.size() < kMaximoDistintos)
                    h.insert(t, t);
                else {
                    // The 4097th different text in a field ends the sharing for it. Cells already
                    // read keep their shared texts after the table is dropped.
                    compartilha[static_cast<size_t>(i)] = 0;
                    h = {};
                }
            }
            // Must come before the value is moved into `dados` on the next step, which leaves `v`
            // without its text.
            if (i == busca) r.dobrado.push_back(dobrar(v.toString()));
            r.dados.push_back(std::move(v));
        }
        ++linhas;
        // The flag is looked at once every 1024 rows. The rows read up to then are kept, and
        // `cancelada` tells the caller that the list is not whole.
        if (opcoes.cancelar && (linhas & 1023) == 0 && opcoes.cancelar->load()) {
            r.cancelada = true;
            break;
        }
    }
    r.linhas = linhas;
    return r;
}

// The query must already be executed: ler describes its record and steps through it, but does not
// run it.
int ModeloGrade::carregar(Consulta& consulta) { return adotar(LinhasLidas::ler(consulta.q())); }

// Replaces everything loaded and drops any filter and sort mark. The column definitions stay, but
// their fields are looked up again, since a new query may return them in other positions.
int ModeloGrade::adotar(LinhasLidas&& lidas) {
    beginResetModel();
    campos_ = std::move(lidas.campos);
    numerico_ = std::move(lidas.numerico);
    indicePorNome_.clear();
    for (int i = 0; i < campos_.size(); ++i) indicePorNome_.insert(campos_[i].toLower(), i);
    campoDaColuna_.clear();
    for (const ColunaGrade& c : colunas_) campoDaColuna_.append(indiceCampo(c.campo));

    dados_ = std::move(lidas.dados);
    dobrados_.clear();
    const int linhas = lidas.linhas;
    const int preparado = indiceCampo(lidas.campoPreparado);
    // Search texts folded during the read are used only when there is one for each row; otherwise
    // prepararBusca makes them at the first search.
    if (preparado >= 0 && lidas.dobrado.size() == static_cast<size_t>(linhas)) {
        dobrados_.assign(campos_.size(), {});
        dobrados_[static_cast<size_t>(preparado)] = std::move(lidas.dobrado);
    }
    linhas_ = linhas;
    carregadas_ = linhas;
    ordemLinhas_.resize(static_cast<size_t>(linhas));
    for (int i = 0; i < linhas; ++i) ordemLinhas_[static_cast<size_t>(i)] = i;
    colunaOrdenada_ = -1;
    ordem_ = Qt::AscendingOrder;
    endResetModel();
    return linhas;
}

// The new rows must have the same fields in the same order as those loaded: their cells are
// appended to the flat block as they are, without a check. On a model that never had a query, the
// first page is adopted whole.
void ModeloGrade::acrescentar(LinhasLidas&& lidas) {
    if (lidas.linhas <= 0) return;
    if (campos_.isEmpty()) {
        adotar(std::move(lidas));
        return;
    }
    // True when each loaded row is shown in its loaded position, neither filtered nor sorted. With
    // 300 rows loaded and 12 shown by a filter, the filter is dropped, all 300 come back, and a
    // page of 300 goes in as rows 300 to 599.
    bool comoLidas = linhas_ == carregadas_;
    for (int i = 0; comoLidas && i < linhas_; ++i) comoLidas = ordemLinhas_[static_cast<size_t>(i)] == i;
    if (!comoLidas) {
        // The new rows go after every loaded row, in the order as read.
        beginResetModel();
        ordemLinhas_.resize(static_cast<size_t>(carregadas_));
        for (int i = 0; i < carregadas_; ++i) ordemLinhas_[static_cast<size_t>(i)] = i;
        linhas_ = carregadas_;
        endResetModel();
    }
    beginInsertRows({}, linhas_, linhas_ + lidas.linhas - 1);
    if (dados_.empty())
        dados_ = std::move(lidas.dados);
    else
        dados_.insert(dados_.end(), std::make_move_iterator(lidas.dados.begin()),
                      std::make_move_iterator(lidas.dados.end()));
    // The folded texts do not cover the new rows; the next search folds the field again in full.
    dobrados_.clear();
    for (int i = 0; i < lidas.linhas; ++i) ordemLinhas_.push_back(carregadas_ + i);
    carregadas_ += lidas.linhas;
    linhas_ = carregadas_;
    endInsertRows();
}

// The fields and columns stay, so titles remain, field names still resolve, and acrescentar can
// start filling again.
void ModeloGrade::limpar() {
    beginResetModel();
    dados_.clear();
    dobrados_.clear();
    ordemLinhas_.clear();
    linhas_ = 0;
    carregadas_ = 0;
    colunaOrdenada_ = -1;
    endResetModel();
}

// Folds a field for all loaded rows, filtered out or not, indexed by loaded row number. A text
// count equal to carregadas_ is taken as up to date, so whatever changes dados_ must also clear or
// replace dobrados_, as adotar, acrescentar and limpar do.
void ModeloGrade::prepararBusca(const QString& campo) {
    const int c = indiceCampo(campo);
    if (c < 0) return;
    const size_t n = campos_.size();
    if (dobrados_.size() != n) dobrados_.assign(n, {});
    std::vector<QString>& dobrado = dobrados_[static_cast<size_t>(c)];
    if (dobrado.size() == static_cast<size_t>(carregadas_)) return;
    dobrado.resize(static_cast<size_t>(carregadas_));
    // Cells lie row after row: with 5 fields, row 3 and field 2 are at 3 * 5 + 2 = 17.
    for (int i = 0; i < carregadas_; ++i)
        dobrado[static_cast<size_t>(i)] = dobrar(dados_[static_cast<size_t>(i) * n + static_cast<size_t>(c)].toString());
}

int ModeloGrade::filtrarPorTexto(const QString& campo, const QString& texto) {
    return filtrarPorTexto(QStringList{campo}, texto);
}

// Each call starts from all loaded rows, not from the previous result, and puts them back in
// loaded order, so an earlier sort is lost. A row stays when at least one of the fields contains
// the text. Unknown fields are passed over; when none is known, or the text is empty, all rows are
// shown.
int ModeloGrade::filtrarPorTexto(const QStringList& campos, const QString& texto) {
    std::vector<const std::vector<QString>*> dobrados;
    if (!texto.isEmpty())
        for (const QString& campo : campos) {
            const int c = indiceCampo(campo);
            if (c < 0) continue;
            // Folded once per field, then every keystroke compares plain texts.
            prepararBusca(campo);
            // The pointers stay valid through the loop because prepararBusca sizes dobrados_ only
            // when its size differs from the number of fields, which the first call settles.
            dobrados.push_back(&dobrados_[static_cast<size_t>(c)]);
        }
    beginResetModel();
    ordemLinhas_.clear();
    if (texto.isEmpty() || dobrados.empty()) {
        ordemLinhas_.resize(static_cast<size_t>(carregadas_));
        for (int i = 0; i < carregadas_; ++i) ordemLinhas_[static_cast<size_t>(i)] = i;
    } else {
        // Both sides are folded, so a plain exact comparison already ignores case and accents.
        const QStringMatcher procura(dobrar(texto), Qt::CaseSensitive);
        auto varrer = [&](int de, int ate, std::vector<int>& saida) {
            for (int i = de; i < ate; ++i)
                for (const std::vector<QString>* d : dobrados)
                    if (procura.indexIn((*d)[static_cast<size_t>(i)]) >= 0) {
                        saida.push_back(i);
                        // One matching field is enough; going on would list the row twice.
                        break;
                    }
        };
        // A big list is looked through in slices side by side, then joined in order.
        const int partes = carregadas_ >= 40000 ? static_cast<int>(qBound(1u, std::thread::hardware_concurrency(), 8u)) : 1;
        if (partes == 1) {
            varrer(0, carregadas_, ordemLinhas_);
        } else {
            // Each slice writes to a vector of its own and only reads the folded texts, so no lock
            // is needed.
            std::vector<std::vector<int>> achadas(static_cast<size_t>(partes));
            std::vector<std::thread> trabalhos;
            // Rounded up so the slices reach the last row: 100001 rows in 8 parts give 12501 each,
            // and the eighth runs from 87507 to 100001, cut there by qMin.
            const int fatia = (carregadas_ + partes - 1) / partes;
            for (int p = 1; p < partes; ++p)
                trabalhos.emplace_back(varrer, p * fatia, qMin(carregadas_, (p + 1) * fatia),
                                       std::ref(achadas[static_cast<size_t>(p)]));
            // The calling thread takes the first slice itself, then waits for the others before
            // joining the results.
            varrer(0, qMin(carregadas_, fatia), achadas[0]);
            for (std::thread& t : trabalhos) t.join();
            for (const std::vector<int>& a : achadas) ordemLinhas_.insert(ordemLinhas_.end(), a.begin(), a.end());
        }
    }
    linhas_ = static_cast<int>(ordemLinhas_.size());
    colunaOrdenada_ = -1;
    ordem_ = Qt::AscendingOrder;
    endResetModel();
    return linhas_;
}

// `linha` counts rows as shown, not as loaded, so the same number can mean another record after a
// sort or a filter. An unknown field or a row out of range gives an invalid QVariant.
QVariant ModeloGrade::valor(int linha, const QString& campo) const {
    const int c = indiceCampo(campo);
    if (c < 0 || linha < 0 || linha >= linhas_) return {};
    return celula(linha, c);
}

QVariant ModeloGrade::valorColuna(int linha, int coluna) const {
    if (coluna < 0 || coluna >= campoDaColuna_.size() || linha < 0 || linha >= linhas_) return {};
    const int c = campoDaColuna_[coluna];
    return c < 0 ? QVariant() : celula(linha, c);
}

// Only the displayed text changes; the stored values, and so sorting and searching, do not.
void ModeloGrade::definirFormatoNumero(FormatoNumero f) {
    if (f == formato_) return;
    formato_ = f;
    if (linhas_ > 0 && !colunas_.isEmpty())
        emit dataChanged(index(0, 0), index(linhas_ - 1, static_cast<int>(colunas_.size()) - 1),
                         {Qt::DisplayRole});
}

// The first rule that fits decides: the column's own mask, the model's number format, the date and
// time formats, the minimum of digits, and last the plain text.
QString ModeloGrade::texto(int linha, int coluna) const {
    if (coluna < 0 || coluna >= colunas_.size()) return {};
    const int c = campoDaColuna_[coluna];
    if (c < 0 || linha < 0 || linha >= linhas_) return {};
    const QVariant& v = celula(linha, c);
    // Comes before the masks so that a null shows as an empty cell and not as a formatted zero.
    if (v.isNull()) return {};
    const ColunaGrade& col = colunas_[coluna];
    if (!col.mascara.isEmpty()) return numeroComMascara(v, col.mascara);
    if (numerico_[static_cast<size_t>(c)]) {
        const QString m = mascaraDoFormato(formato_);
        if (!m.isEmpty()) return numeroComMascara(v, m);
        // Without a mask only the decimal mark changes: 1234.5 shows as "1234,5".
        return v.toString().replace('.', ',');
    }
    switch (v.typeId()) {
    case QMetaType::QDate: return formatarData(v.toDate());
    case QMetaType::QDateTime: return formatarDataHora(v.toDateTime());
    case QMetaType::QTime: return formatarHora(v.toTime());
    default: break;
    }
    // Meant for codes: with minimoDigitos 6, the value 42 goes to zerosEsquerda(42, 6). A value
    // that is not a whole number falls through to its plain text.
    if (col.minimoDigitos > 0) {
        bool ok = false;
        const qint64 n = v.toLongLong(&ok);
        if (ok) return zerosEsquerda(n, col.minimoDigitos);
    }
    return v.toString();
}

int ModeloGrade::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : linhas_; }

int ModeloGrade::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : static_cast<int>(colunas_.size());
}

QVariant ModeloGrade::data(const QModelIndex& i, int papel) const {
    if (!i.isValid()) return {};
    if (papel == Qt::DisplayRole) return texto(i.row(), i.column());
    if (papel == Qt::TextAlignmentRole) {
        const int c = campoDaColuna_.value(i.column(), -1);
        // Alignment follows the field's type, not the column's mask.
        if (c >= 0 && numerico_[static_cast<size_t>(c)])
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    }
    // These roles give the stored value with its type; only DisplayRole goes through the masks.
    if (papel == Qt::EditRole || papel == Qt::UserRole) return valorColuna(i.row(), i.column());
    return {};
}

QVariant ModeloGrade::headerData(int secao, Qt::Orientation o, int papel) const {
    if (o == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < colunas_.size())
        return colunas_[secao].titulo;
    return QAbstractTableModel::headerData(secao, o, papel);
}

// Sorts only the rows shown, so a filter stays in force. A column without a loaded field puts them
// back in loaded order.
void ModeloGrade::ordenar(int coluna, Qt::SortOrder ordem) {
    const int c = campoDaColuna_.value(coluna, -1);
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    if (c < 0) {
        std::sort(ordemLinhas_.begin(), ordemLinhas_.end());
        colunaOrdenada_ = -1;
        ordem_ = Qt::AscendingOrder;
    } else {
        const size_t n = campos_.size();
        // Keys once per row, then a stable sort of the row numbers.
        const bool numero = numerico_[static_cast<size_t>(c)];
        // The rows shown, from the order as loaded, so equal keys keep it.
        std::vector<int> idx = ordemLinhas_;
        std::sort(idx.begin(), idx.end());
        auto bruto = [&](int linhaCarregada) -> const QVariant& {
            return dados_[static_cast<size_t>(linhaCarregada) * n + static_cast<size_t>(c)];
        };
        // The first of these rows, in loaded order, decides how the whole column is compared,
        // unless the field is already known to be numeric.
        const QVariant amostra = linhas_ > 0 ? bruto(idx[0]) : QVariant();
        const bool inteiro = !numero && (amostra.typeId() == QMetaType::Int ||
                                         amostra.typeId() == QMetaType::LongLong ||
                                         amostra.typeId() == QMetaType::UInt ||
                                         amostra.typeId() == QMetaType::ULongLong);
        const bool data = amostra.typeId() == QMetaType::QDate ||
                          amostra.typeId() == QMetaType::QDateTime ||
                          amostra.typeId() == QMetaType::QTime;
        if (numero || inteiro) {
            // The keys are indexed by loaded row number, so they are sized for all loaded rows
            // even when a filter leaves only some to fill.
            std::vector<double> chave(static_cast<size_t>(carregadas_));
            std::vector<char> nulo(static_cast<size_t>(carregadas_));
            for (int i : idx) {
                const QVariant& v = bruto(i);
                nulo[static_cast<size_t>(i)] = v.isNull();
                chave[static_cast<size_t>(i)] = v.toDouble();
            }
            auto menor = [&](int a, int b) {
                // Nulls count as smaller than any value: ascending gives null, 2, 5 and descending
                // 5, 2, null.
                if (nulo[a] != nulo[b]) return nulo[a] > nulo[b];
                return chave[a] < chave[b];
            };
            if (ordem == Qt::AscendingOrder)
                std::stable_sort(idx.begin(), idx.end(), menor);
            else
                std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) { return menor(b, a); });
        } else {
            std::vector<QString> chave(static_cast<size_t>(carregadas_));
            std::vector<char> nulo(static_cast<size_t>(carregadas_));
            for (int i : idx) {
                const QVariant& v = bruto(i);
                nulo[static_cast<size_t>(i)] = v.isNull();
                // ISO text runs from the largest unit to the smallest, so comparing it as text
                // gives the order in time.
                if (data)
                    chave[static_cast<size_t>(i)] =
                        v.typeId() == QMetaType::QTime ? v.toTime().toString(Qt::ISODateWithMs)
                                                       : v.toDateTime().toString(Qt::ISODateWithMs);
                else
                    chave[static_cast<size_t>(i)] = v.toString();
            }
            auto menor = [&](int a, int b) {
                if (nulo[a] != nulo[b]) return nulo[a] > nulo[b];
                return chave[a].compare(chave[b], Qt::CaseInsensitive) < 0;
            };
            if (ordem == Qt::AscendingOrder)
                std::stable_sort(idx.begin(), idx.end(), menor);
            else
                std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) { return menor(b, a); });
        }
        ordemLinhas_ = std::move(idx);
        colunaOrdenada_ = coluna;
        ordem_ = ordem;
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Moves no rows; it only records an order the rows already have. adotar clears the mark, so it has
// to be set after the load.
void ModeloGrade::marcarOrdem(int coluna, Qt::SortOrder ordem) {
    colunaOrdenada_ = coluna;
    ordem_ = ordem;
}

// ---- Grade ----

Grade::Grade(QWidget* pai) : QTableView(pai) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    // Sorting by the view itself stays off because a click on a title goes to ordenarPorTitulo,
    // which may hand it to the statement. The titles must be clickable for sectionClicked to be
    // emitted.
    setSortingEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    setItemDelegate(new DelegadoCores(this));
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &Grade::ordenarPorTitulo);
    // A double click and Enter (keyPressEvent) both end in `escolhido`, so a screen handles a
    // choice in one place.
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid()) emit escolhido(i.row());
    });
}

void Grade::setModel(QAbstractItemModel* modelo) {
    // Goes first because it creates the selection model that the connection below needs.
    QTableView::setModel(modelo);
    // The view moves the cursor before it changes the highlight (a click
    // sets the current index, then selects): the row is read from the cursor,
    // and the highlight is brought along before anyone is told.
    if (selectionModel())
        connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &Grade::atualMudou,
                Qt::UniqueConnection);
    // Null for any other kind of model; column settings and sorting by title are then skipped.
    modelo_ = qobject_cast<ModeloGrade*>(modelo);
    if (modelo_) {
        connect(modelo_, &QAbstractItemModel::modelReset, this, &Grade::aplicarColunas,
                Qt::UniqueConnection);
        aplicarColunas();
    }
}

// Runs at every reset of the model, so columns defined later with definirColunas get their
// settings too. A width of 0 leaves the column as it is.
void Grade::aplicarColunas() {
    if (!modelo_) return;
    const auto& cols = modelo_->colunas();
    for (int i = 0; i < cols.size(); ++i) {
        setColumnHidden(i, cols[i].oculta);
        if (cols[i].largura > 0) setColumnWidth(i, cols[i].largura);
    }
}

// The rule is called for each cell painted, so it should be quick. Its second argument is true for
// the cursor's row.
void Grade::definirRegraCor(std::function<CorLinha(int, bool)> regra) {
    regraCor_ = std::move(regra);
    viewport()->update();
}

CorLinha Grade::corDaLinha(int linha) const {
    if (!regraCor_) return {};
    return regraCor_(linha, linha == linhaAtual());
}

void Grade::definirCorColuna(int coluna, const QColor& cor) {
    corColuna_.insert(coluna, cor);
    viewport()->update();
}

std::optional<QColor> Grade::corDaColuna(int coluna) const {
    auto it = corColuna_.constFind(coluna);
    if (it == corColuna_.constEnd()) return std::nullopt;
    return *it;
}

// Taken from the cursor and not from the highlight; -1 when there is no model or no current row.
int Grade::linhaAtual() const {
    if (!selectionModel()) return -1;
    const QModelIndex atual = currentIndex();
    return atual.isValid() ? atual.row() : -1;
}

void Grade::atualMudou(const QModelIndex& atual) {
    // Selecting does not move the cursor, so this slot does not call itself. Listeners of the
    // signal already find the row highlighted.
    if (atual.isValid() && selectionMode() == QAbstractItemView::SingleSelection &&
        !selectionModel()->isRowSelected(atual.row(), {}))
        selectionModel()->select(atual, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    emit linhaAtualMudou(atual.isValid() ? atual.row() : -1);
}

QItemSelectionModel::SelectionFlags Grade::selectionCommand(const QModelIndex& indice, const QEvent* evento) const {
    // One highlighted row, the cursor's: Ctrl and a click never leaves none.
    if (selectionMode() == QAbstractItemView::SingleSelection && indice.isValid())
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return QTableView::selectionCommand(indice, evento);
}

// A row out of range, as on an empty list, clears the highlight and the cursor as well; clearing
// only the highlight would leave linhaAtual on the old row.
void Grade::selecionarLinha(int linha) {
    if (!model() || linha < 0 || linha >= model()->rowCount()) {
        clearSelection();
        if (selectionModel()) selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    // The cursor needs a visible column, because scrollTo does nothing for a hidden cell.
    int coluna = 0;
    while (coluna < model()->columnCount() && isColumnHidden(coluna)) ++coluna;
    const QModelIndex i = model()->index(linha, coluna);
    setCurrentIndex(i);
    selectRow(linha);
    scrollTo(i);
}

void Grade::ordenarPorTitulo(int coluna) {
    if (!modelo_) return;
    // Clicks on one title go ascending, descending, ascending; another title starts ascending. The
    // previous order is read from the model, so an external sort must record its own with
    // marcarOrdem for the direction to turn.
    const Qt::SortOrder ordem =
        (modelo_->colunaOrdenada() == coluna && modelo_->ordem() == Qt::AscendingOrder)
            ? Qt::DescendingOrder
            : Qt::AscendingOrder;
    // A list sorted by its statement reads it again: a failure is told and
    // the rows stay as they were.
    const bool ok = executarProtegido([&] {
        if (ordenacaoExterna_)
            ordenacaoExterna_(coluna, ordem);
        else
            modelo_->ordenar(coluna, ordem);
    });
    // After a successful sort the cursor goes to the first row; after a failure it stays where it
    // was.
    if (ok) selecionarLinha(0);
}

// An empty function brings back sorting in memory.
void Grade::definirOrdenacaoExterna(std::function<void(int, Qt::SortOrder)> ordenar) {
    ordenacaoExterna_ = std::move(ordenar);
}

void Grade::keyPressEvent(QKeyEvent* e) {
    // Without a current row, Enter is left to the table's default handling.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && linhaAtual() >= 0) {
        emit escolhido(linhaAtual());
        e->accept();
        return;
    }
    // A list of whole rows: Home and End go to the first and the last row
    // (with Ctrl or without); End first reads what a list read a page at a
    // time still has to read.
    if ((e->key() == Qt::Key_End || e->key() == Qt::Key_Home) && model() &&
        selectionBehavior() == QAbstractItemView::SelectRows &&
        !(e->modifiers() & ~(Qt::ControlModifier | Qt::KeypadModifier))) {
        e->accept();
        if (e->key() == Qt::Key_End) {
            // If reading the rest fails, End still goes on to the last row that was read.
            if (auto* paginado = dynamic_cast<ModeloPaginado*>(model()))
                executarProtegido([paginado] { paginado->lerTudo(); });
            else
                while (model()->canFetchMore({})) model()->fetchMore({});
        }
        // Counted only now, since the reading above may have added rows.
        const int n = model()->rowCount();
        if (n > 0) selecionarLinha(e->key() == Qt::Key_End ? n - 1 : 0);
        return;
    }
    QTableView::keyPressEvent(e);
}

// Finds the models through object ownership, so a model must have the screen among its parents to
// be reached.
void formatarModelos(QObject* tela, FormatoNumero formato) {
    if (!tela) return;
    for (ModeloGrade* m : tela->findChildren<ModeloGrade*>()) m->definirFormatoNumero(formato);
}

// `g` must not be null. Without a current row the result is an invalid QVariant.
QVariant valorDaLinhaAtual(const Grade* g, const QString& campo) {
    const int linha = g->linhaAtual();
    if (!g->modelo() || linha < 0 || linha >= g->modelo()->linhas()) return {};
    return g->modelo()->valor(linha, campo);
}

// Used to find a record again after a reload: keep its key, load, then pass it here. Only rows
// shown are searched and the first match wins; when none matches, the cursor is left alone.
bool voltarPara(Grade* g, const QString& campo, const QVariant& valor) {
    if (!g->modelo()) return false;
    for (int i = 0; i < g->modelo()->linhas(); ++i)
        if (g->modelo()->valor(i, campo) == valor) {
            g->selecionarLinha(i);
            return true;
        }
    return false;
}

// Measured in bold because a colour rule may set rows in bold, which is wider. The 14 pixels leave
// room at the sides: a sample 80 wide gives 94.
int larguraColuna(const QString& amostra) {
    QFont fonte = QApplication::font("QTableView");
    fonte.setBold(true);
    return QFontMetrics(fonte).horizontalAdvance(amostra) + 14;
}

} // namespace telvara
