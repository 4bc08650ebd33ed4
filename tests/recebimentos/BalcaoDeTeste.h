#pragma once
// The rows the desk's tests share: payment forms, an account, customers, two
// users, orders and receivables with plausible defaults, and the desk and the
// invoicing wired as the program wires them.
#include "core/Dinheiro.h"
#include "tests/support/BancoDeTeste.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace telvara {
class ModeloGrade;
}
namespace telvara::receber {
class TfrmRecebimentos;
}

namespace telvara::teste {

inline const QDate kHojeBalcao(2026, 1, 31);

struct PedidoTeste {
    qint64 numped = 0;
    int codcli = 1;
    QDate dtpedido = QDate(2026, 1, 10);
    QString tipopedido = QStringLiteral("I");
    QString estatistica = QStringLiteral("S");
    QVariant numchassi = QVariant(); // null
    QVariant dtfatura = QVariant();
    QString valor = QStringLiteral("100.00");
    QString chamado = QStringLiteral("0");
    int codmoeda = 3;
    QString usuariodig = QStringLiteral("ANA");
    int marcacao = 0;
    QString comissao = QStringLiteral("0");
};
void inserir(const PedidoTeste& p);

struct ReceberTeste {
    qint64 codrec = 0;
    qint64 numped = 0;
    QVariant pedidosCR = QVariant();
    int codcli = 1;
    QString acertado = QStringLiteral("Z");
    QDate vencimento = QDate(2026, 1, 20);
    QString valor = QStringLiteral("50.00");
    int moeda = 3;
    int moedaorig = 3;
    int filial = 1;
    int marcacao = 0;
    QString parcela = QStringLiteral("1/1");
    QString avulso = QStringLiteral("N");
    QString chamado = QStringLiteral("0");
    QVariant cxencerrado = QVariant();
    QVariant cancelamento = QVariant();
    QVariant nossoNumero = QStringLiteral("0");
    QString comissao = QStringLiteral("0");
};
void inserir(const ReceberTeste& r);

class BalcaoTeste : public TesteComBanco {
protected:
    void SetUp() override;
    void TearDown() override;

    // The desk, shown and active.
    receber::TfrmRecebimentos* abrir();
    // Waits for the desk's boleto e-mail on its thread and lets its outcome
    // reach the desk.
    static void esperarEnvioBoleto(receber::TfrmRecebimentos* t);
    // The row of a list whose field holds `valor` (a failure and -1 when none).
    static int linhaDe(const ModeloGrade* m, const QString& campo, const QVariant& valor);
    // A field of every row of a list, as shown.
    static QStringList coluna(const ModeloGrade* m, const QString& campo);
};

} // namespace telvara::teste
