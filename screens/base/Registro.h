#pragma once
// Registro: the one row a record screen edits, in place of a cached-update
// dataset. It holds the row read by a statement, knows the states Navegando
// (browse), Editando (edit) and Inserindo (insert), marks the columns that
// change, and on salvar() writes only those with one bound UPDATE (by the key
// column) or INSERT. Signals tell the screen when the state or a value
// changes, so that it enables its buttons and fills its fields.
//
// Usage:
//   Registro reg;
//   reg.definirTabela("cadparametos", "codfilial");
//   reg.abrir("SELECT * FROM cadparametos WHERE codfilial = :f", {{"f", 1}});
//   reg.ligar(edtSMTP, "SMTPMail");       // field <-> column, both ways
//   connect(&reg, &Registro::estadoMudou, tela, &Tela::dscDataChange);
//   reg.editar(); ... reg.definir("SMTPMail", "smtp.x"); ...
//   if (!reg.salvar()) mensagens().atencao(reg.erro());   // stays in editing
//   if (reg.falha() && reg.falha()->chaveDuplicada()) ...  // the server's number kept
//   reg.cancelar();                      // back to the values read
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

#include "core/BancoDados.h"

class QComboBox;
class QLineEdit;

namespace telvara {

class Registro : public QObject {
    Q_OBJECT
public:
    enum class Estado { Fechado, Navegando, Editando, Inserindo };
    Q_ENUM(Estado)

    // How a line edit shows and stores its text.
    enum class Caixa { Livre, Maiusculas, Minusculas };

    explicit Registro(QObject* pai = nullptr);

    // The table written by salvar() and its key column (identifiers from the
    // code, never from input).
    void definirTabela(const QString& tabela, const QString& chave);
    const QString& tabela() const { return tabela_; }
    const QString& chave() const { return chave_; }

    // Reads the first row of a statement (values bound by name); Navegando.
    // An empty result leaves the record empty (vazio()) and Navegando.
    // Throws ErroBanco when the statement fails.
    void abrir(const QString& sql, const QList<QPair<QString, QVariant>>& valores = {});
    // Reads the row of this key from the table.
    void abrirPorChave(const QVariant& valorChave);
    // Reads the row again with the last statement (after an insert: by its key).
    void recarregar();
    void fechar();

    Estado estado() const { return estado_; }
    bool vazio() const { return vazio_; }
    bool editando() const { return estado_ == Estado::Editando || estado_ == Estado::Inserindo; }

    QStringList colunas() const { return colunas_; }
    bool temColuna(const QString& coluna) const { return indice(coluna) >= 0; }
    QVariant valor(const QString& coluna) const;
    QVariant valorOriginal(const QString& coluna) const;
    QString texto(const QString& coluna) const { return valor(coluna).toString(); }

    // Sets a value; only while editing or inserting (false otherwise, or for
    // an unknown column). A value equal to the one read is not a change.
    bool definir(const QString& coluna, const QVariant& valor);
    bool alterado(const QString& coluna) const;
    QStringList alteradas() const;
    // The changed columns with their values, the key column left out (what a
    // repository that writes the row itself is given).
    QList<QPair<QString, QVariant>> valoresAlterados() const;

    // State changes. editar() needs a row; inserir() starts an empty row
    // (with the given values, marked changed).
    bool editar();
    void inserir(const QList<QPair<QString, QVariant>>& iniciais = {});
    void cancelar();
    // Writes the changed columns; true when written (or nothing to write),
    // then Navegando with the values written. On failure stays as it was,
    // erro() says why and falha() keeps the database error with its number.
    // When the link drops during the write, the row is looked up by its key
    // once the link is back: a row holding the values written is taken as
    // saved; otherwise the failure is reported (never written again here).
    bool salvar();
    // What the user reads: a Portuguese sentence, the driver's text below.
    QString erro() const;
    // The database error of the last failure (nullopt after a success, or
    // when only reading back a written row failed).
    const std::optional<ErroBanco>& falha() const { return falha_; }
    // A check salvar() runs before writing: a non-empty text refuses the
    // save with that message (e.g. a date field that holds no whole date).
    void verificarAoSalvar(QObject* dono, std::function<QString()> verificacao);

    // Fields tied to columns: the field shows the column's value; what the
    // user types goes into the column. An edit typed while browsing starts
    // editing when `editaAoDigitar` is set (otherwise the field should be
    // disabled while browsing).
    void ligar(QLineEdit* campo, const QString& coluna, Caixa caixa = Caixa::Livre,
               bool editaAoDigitar = false);
    // A choice tied to a column: the items' texts and the stored values side by side.
    void ligar(QComboBox* campo, const QString& coluna, const QStringList& textos,
               const QStringList& valores);

signals:
    void estadoMudou(telvara::Registro::Estado estado);
    // A value changed (typed, set, read or dropped); empty = all of them.
    void valorMudou(const QString& coluna);

private:
    int indice(const QString& coluna) const;
    void carregar(const QString& sql, const QList<QPair<QString, QVariant>>& valores);
    void mudarEstado(Estado e);
    void mostrarLigados(const QString& coluna = {});
    static bool identificadorValido(const QString& nome);
    void falhar(const ErroBanco& e);
    // After a write whose reply was lost: true when the row holds what was written.
    bool escritaConfirmada(const QStringList& cols, const QList<QVariant>& escritos);

    QString tabela_;
    QString chave_;
    QString sql_;
    QList<QPair<QString, QVariant>> valoresSql_;
    QStringList colunas_;
    QHash<QString, int> indices_;
    QList<QVariant> originais_;
    QList<QVariant> atuais_;
    QList<bool> mudou_;
    Estado estado_ = Estado::Fechado;
    bool vazio_ = true;
    QString erro_;
    std::optional<ErroBanco> falha_;

    struct Ligacao {
        QPointer<QObject> campo;
        QString coluna;
        std::function<void(const QVariant&)> mostrar;
    };
    QList<Ligacao> ligacoes_;
    QList<QPair<QPointer<QObject>, std::function<QString()>>> verificacoes_;
    bool mostrando_ = false;
};

// Tells why the last salvar() failed: a database error as every handler's
// error is told (Portuguese, the server's text as the detail), a refusal of
// the program's own (a text the column cannot hold, say) as a warning.
void avisarFalha(const Registro& registro);

} // namespace telvara
