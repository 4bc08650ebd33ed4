#pragma once
// What the order search's menu changes on an order: its loading batch, its
// turn into a quote (the stock of its lines comes back), and the
// accountability term of a pre-sale. Every write re-reads the order as
// stored, so a list shown minutes ago cannot make a change twice.
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

namespace telvara::vendas {

// An open loading batch.
struct LoteCarregamento {
    int codlote = 0;
    QString lote;
};

enum class ResultadoOrcamento {
    Transformado,
    JaOrcamento,   // "Este pedido já está como orçamento."
    Inventario,    // an inventory on or after the order's date
    Faturado,      // "Este pedido já passou pelo caixa."
    Reservado,     // another user is working on it at the desk
    Inexistente,
};

enum class ResultadoPrazo { Gravado, NaoPreVenda, Inexistente };

class AcoesPedido {
public:
    // Whether the order already sits in a batch (a batch of 0, what new
    // orders carry, is none). Throws ErroBanco.
    static bool emCarregamento(qint64 numped);
    // The open batches whose name holds the text (a typed % or _ is a
    // character), newest first. Throws ErroBanco.
    static QList<LoteCarregamento> lotesAbertos(const QString& texto);
    // The same list as a statement (codlote, lote) and its values, for a grid.
    static QString sqlLotesAbertos();
    static QVariantList valoresLotesAbertos(const QString& texto);
    // Puts the order in the batch; false when the batch was concluded (or
    // is gone) or the order is gone. Throws ErroBanco.
    static bool enviarParaCarregamento(qint64 numped, int codlote);

    // Turns an open order into a quote in one transaction: the kind 'O', its
    // lines out of the statistics, the stock its resale lines hold back in.
    // `usuario` may work on an order he reserved himself. Throws ErroBanco.
    static ResultadoOrcamento transformarEmOrcamento(qint64 numped, int usuario);
    // The message of a refusal (empty for Transformado).
    static QString mensagem(ResultadoOrcamento r);

    // The accountability term of a pre-sale, in days.
    // nullopt when the text is a whole number from 0 up (blanks around it
    // allowed); otherwise what is wrong with it.
    static std::optional<QString> conferirPrazo(const QString& texto);
    static ResultadoPrazo gravarPrazoPrestacao(qint64 numped, int dias);
};

} // namespace telvara::vendas
