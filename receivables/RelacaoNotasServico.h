#pragma once
// "NOTAS DE SAIDAS DE SERVIÇOS": the service invoices (nfsaidas, tipo 'S')
// issued in a period, both dates included, by issue date and number, with
// their count and the sum of their totals, and the period's printed list
// ("RELAÇÃO DE NOTAS FISCAIS DE SAÍDA", "SOMENTE SERVIÇOS") that ends with
// the sums of the printed rows and one line per CFOP with its own sum.
// The list may be narrowed to one customer; the printout covers the period.
#include "core/Dinheiro.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

namespace telvara {
class TextReport;
}

namespace telvara::receber {

struct FiltroNotasServico {
    QDate de, ate;
    int codcli = 0;          // above 0: that customer's invoices only
};

struct LinhaNotaServico {
    QDate emissao;
    QString numnota, numnotamae, cliente, cfop, serie;
    Dinheiro vlprod, vlnota;
};

struct TotaisNotasServico {
    int quantidade = 0;
    Dinheiro valor;          // the sum of vlnota, rounded to cents
};

struct CabecalhoNotasServico {
    QString de, ate;         // the period as typed
    QString login;
    QDateTime emissao;       // the workstation's clock
};

namespace relNotasServico {
inline constexpr int Colunas = 96;
inline constexpr int UltimaLinha = 88;
inline constexpr int PrimeiraLinhaDados = 6;
} // namespace relNotasServico

class RelacaoNotasServico {
public:
    // dtemissao, numnota, numnotamae, cliente, cfop, serie, vlprod, vlnota.
    static QString sqlLista(const FiltroNotasServico& f, QVariantList* valores);
    static QList<LinhaNotaServico> ler(const FiltroNotasServico& f);
    static LinhaNotaServico linhaDosCampos(const std::function<QVariant(const QString&)>& campo);
    static TotaisNotasServico totais(const FiltroNotasServico& f);

    // Builds the printout on `r` (opened and closed here); fechar() hands it on.
    static void imprimir(TextReport& r, const QList<LinhaNotaServico>& linhas, const CabecalhoNotasServico& cab);

private:
    static QString condicoes(const FiltroNotasServico& f, QVariantList* valores);
};

} // namespace telvara::receber
