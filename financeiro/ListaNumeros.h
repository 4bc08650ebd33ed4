#pragma once
// The comma lists of numbers that receivables carry (orders billed together
// in PedidosCR and Pedidos, service calls in CodChamado, receipts in recibo):
// numbers greater than zero separated by commas, each once, in the order in
// which they were first added, without blanks ("120,121,125").
//
// The stored text is user-editable and has drifted over the years (blanks,
// line breaks, repeated numbers, stray words). Reading keeps each piece that
// is a whole number greater than zero, once, and reports the other pieces;
// writing gives the canonical text. Membership is by whole element: order 12
// is not in "112,120".
//
// In SQL a list never enters as text: emRestricao() gives "col IN (?,?,...)"
// with one placeholder per number and vincular() binds the numbers.
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace telvara {

class ListaNumeros {
public:
    ListaNumeros() = default;

    // Reads a stored or typed list: the lines are joined (each trimmed), the
    // text split at commas and each piece trimmed; a piece of digits worth more
    // than zero is kept unless already there; empty pieces are skipped quietly;
    // any other piece ("abc", "0", "-3", "1.5", "1 2") is left out and named
    // in `rejeitados` when given.
    static ListaNumeros ler(const QString& texto, QStringList* rejeitados = nullptr);
    // The same, for text a user typed: nullopt when any piece is not a number
    // greater than zero (`erro` then says which, in Portuguese).
    static std::optional<ListaNumeros> lerDigitado(const QString& texto, QString* erro = nullptr);
    // One number as a list (none when it is not greater than zero).
    static ListaNumeros de(qint64 numero);

    // "120,121": the canonical text; empty (not null) for an empty list.
    QString texto() const;
    const QList<qint64>& numeros() const { return numeros_; }
    int tamanho() const { return numeros_.size(); }
    bool vazia() const { return numeros_.isEmpty(); }
    bool contem(qint64 numero) const { return numeros_.contains(numero); }

    // Adds a number at the end unless it is there or not greater than zero;
    // true when it was added.
    bool acrescentar(qint64 numero);
    // Adds the numbers of another list that are not here yet, in its order.
    void acrescentar(const ListaNumeros& outra);

    // Whether the canonical text fits a column of `limite` characters.
    bool cabeEm(int limite) const { return texto().size() <= limite; }
    // The canonical text for a column of `limite` characters, or nullopt with
    // `erro` saying so (the list is never cut: a cut list names other numbers).
    std::optional<QString> textoParaColuna(int limite, const QString& nomeLista,
                                           QString* erro = nullptr) const;

    // "coluna IN (?,?,?)" with one placeholder per number; "1 = 0" for an empty
    // list (no row matches an empty list). Bind the numbers with vincular().
    QString emRestricao(const QString& coluna) const;
    // Binds the numbers in order with addBindValue.
    void vincular(QSqlQuery& q) const;
    QVariantList valores() const;

    friend bool operator==(const ListaNumeros&, const ListaNumeros&) = default;

private:
    QList<qint64> numeros_;
};

// Widths of the list columns in the shared tables, for textoParaColuna().
namespace limites {
inline constexpr int PedidosCR = 1000;       // contasreceber.PedidosCR (widened by the upgrade)
inline constexpr int CodChamado = 150;       // contasreceber.CodChamado
inline constexpr int Recibo = 40;            // contasreceber.Recibo
inline constexpr int PedidosCRPlano = 200;   // cadformapag.PedidosCR
inline constexpr int PedidosHistorico = 200; // historicoBoleto.numped
} // namespace limites

} // namespace telvara
