#pragma once
// The two texts of a quote's proposal: the delivery term (days) and the
// payment conditions, read and written alone so that nothing else of the
// order row is touched.
#include <QString>
#include <optional>

namespace telvara::vendas {

struct CondicoesProposta {
    QString prazoEntrega;       // digits: pedido.PrazoEntrega holds days
    QString condicaoPagamento;  // up to TamanhoCondicao characters
};

inline constexpr int TamanhoCondicao = 200;
inline constexpr int TamanhoPrazo = 9;

// nullopt when there is no such order. Throws ErroBanco.
std::optional<CondicoesProposta> lerCondicoesProposta(qint64 numped);
// Empty when the texts can be stored; otherwise what is wrong, in Portuguese.
QString conferirCondicoesProposta(const CondicoesProposta& c);
// Writes both columns (in capitals) of that order only. Throws ErroBanco, or
// ErroTexto for a character the column cannot hold.
void gravarCondicoesProposta(qint64 numped, const CondicoesProposta& c);

} // namespace telvara::vendas
