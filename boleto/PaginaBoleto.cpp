/*
 * Gathers what a boleto page prints and makes its pictures. lerDadosBoleto reads the collecting
 * account first, then the receivable with its client, and last the order's lines, turning them
 * into ready text, dates and cents. The bar code stored on the receivable is preferred to one
 * computed here. The picture functions are separate from the database: both get a symbol as
 * rectangles measured in modules and paint it through imagemDe.
 */
#include "boleto/PaginaBoleto.h"

#include "boleto/CodigoBarras.h"
#include "boleto/LeituraCobranca.h"
#include "boleto/LogoBanco.h"
#include "boleto/Simbolos.h"
#include "core/Auxiliares.h"
#include "core/Configuracao.h"
#include "financeiro/ExecucaoSql.h"


namespace telvara::boleto {

namespace {

QString data(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The symbol's picture, one bit a pixel, `px` pixels a module: written
// straight into the scan lines (the PDF keeps a one-bit picture sharp and
// small, where it would blur a coloured one into JPEG).
QImage imagemDe(const Simbolo& s, int px) {
    if (!s.valido()) return {};
    QImage img(qRound(s.tamanho.width() * px), qRound(s.tamanho.height() * px), QImage::Format_Mono);
    img.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    // Index 0 is white in the colour table, so this clears the background; a new QImage holds
    // undefined pixels until filled.
    img.fill(0);
    for (const QRectF& m : s.modulos) {
        // Both edges are rounded from the module's own coordinates, not from a rounded width, so
        // neighbouring modules meet without a gap. The bounds keep the direct writes below inside
        // the picture.
        const int x0 = qBound(0, qRound(m.left() * px), img.width());
        const int x1 = qBound(0, qRound(m.right() * px), img.width());
        const int y0 = qBound(0, qRound(m.top() * px), img.height());
        const int y1 = qBound(0, qRound(m.bottom() * px), img.height());
        for (int y = y0; y < y1; ++y) {
            uchar* linha = img.scanLine(y);
            // The leftmost pixel is the byte's highest bit: x = 10 falls in byte 1 with mask 0x80
            // >> 2 = 0x20. OR keeps the pixels already set in that byte.
            for (int x = x0; x < x1; ++x) linha[x >> 3] |= uchar(0x80 >> (x & 7));
        }
    }
    return img;
}

} // namespace

QImage imagemBarras(const QString& codigoBarras) {
    QImage img = imagemDe(barrasIntercalado2de5(codigoBarras), 4);
    if (img.isNull()) return img;
    // The symbol's own height is arbitrary: the bars are stretched anyway.
    return img.scaled(img.width(), 40, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QImage imagemQrCode(const QString& texto) {
    return imagemDe(qrCode(texto), 8);
}

// value(i) gives an empty string past the end of the list, so a missing part also becomes 1: "2/3"
// stays, "2" gives "2/1" and an empty text gives "1/1".
QString parcelaBoleto(const QString& parcela) {
    const QStringList partes = parcela.split(u'/');
    auto parte = [&](int i) {
        bool n = false;
        const int v = partes.value(i).trimmed().toInt(&n);
        return n ? v : 1;
    };
    return QStringLiteral("%1/%2").arg(parte(0)).arg(parte(1));
}

// The left join keeps a line whose product is gone, with an empty description and the unit saved
// in the item. For a relative quantity of 4.5 and a net total of 90.00, the line shows 4,5 at
// 20.00 each.
QList<ItemFatura> lerItensFatura(qint64 numped, const QSqlDatabase& db) {
    // A line sold by a relative quantity (area, length) shows that quantity
    // and the price per unit of it, as the order's own printout does.
    QSqlQuery q = financeiro::executar(
        db,
        QStringLiteral("SELECT i.codprod, COALESCE(p.descricao, ''), COALESCE(p.und, i.xUND, ''),"
                       " CASE WHEN i.qtRelativa > 0 THEN i.qtRelativa ELSE i.qt END,"
                       " CASE WHEN COALESCE(i.qtRelativa, 0) = 0 THEN i.punit ELSE i.vlliq / i.qtRelativa END, i.vlliq"
                       " FROM pedidoitens i LEFT JOIN cadprod p ON p.codprod = i.codprod"
                       " WHERE i.numped = ? ORDER BY i.coditem"),
        {numped});
    QList<ItemFatura> itens;
    while (q.next()) {
        ItemFatura i;
        i.codigo = q.value(0).toString();
        i.descricao = q.value(1).toString().trimmed();
        i.unidade = q.value(2).toString().trimmed();
        const Dinheiro qt = Dinheiro::lerBanco(q.value(3)).value_or(Dinheiro());
        // Up to three decimals, none when whole: "2", "1,5", "0,125".
        QString quantidade = QString::number(qt.paraDouble(), 'f', 3);
        while (quantidade.endsWith(u'0')) quantidade.chop(1);
        // The zeros stop being cut at the point, which protects those of the whole part: 10 is
        // written "10.000", cut to "10." and then to "10".
        if (quantidade.endsWith(u'.')) quantidade.chop(1);
        i.quantidade = quantidade.replace(u'.', u',');
        i.unitarioCentavos = Dinheiro::lerBanco(q.value(4)).value_or(Dinheiro()).centavos();
        i.totalCentavos = Dinheiro::lerBanco(q.value(5)).value_or(Dinheiro()).centavos();
        itens << i;
    }
    return itens;
}

std::optional<DadosBoleto> lerDadosBoleto(int codrec, QString* erro, const QSqlDatabase& db) {
    auto falhar = [&](const QString& m) {
        if (erro) *erro = m;
        return std::optional<DadosBoleto>();
    };
    // lerContaCobranca has already put its reason in `erro`, so this return adds none.
    const std::optional<ContaCobranca> conta = lerContaCobranca(erro, db);
    if (!conta) return std::nullopt;
    QSqlQuery q = financeiro::executar(
        db,
        QStringLiteral("SELECT c.NossoNumero, c.numped, c.parcela, c.dtvencimento, c.dtfaturamento, c.dtprocessamento,"
                       " c.vlliq, c.especie, c.aceite, c.carteira, c.localPgto, c.txjuros, c.Multa, c.mensagem01,"
                       " c.mensagem02, c.mensagem03, c.mensagem04, c.CodBarras, c.QrCode, cl.cliente,"
                       " IF(CHAR_LENGTH(COALESCE(cl.cnpj, '')) = 18, cl.cnpj, cl.cpf), cl.endereco, cl.numero,"
                       " cl.bairro, cl.cidade, cl.uf, cl.cep"
                       " FROM contasreceber c LEFT JOIN cadcliente cl ON cl.codcli = c.codcli WHERE c.codrec = ?"),
        {codrec});
    if (!q.next()) return falhar(QStringLiteral("O lançamento %1 não existe mais.").arg(codrec));
    bool ok = false;
    // An empty, non-numeric or zero NossoNumero means no boleto was generated. The parsed number
    // feeds both the printed number and the computed bar code.
    const qint64 numero = q.value(0).toString().trimmed().toLongLong(&ok);
    if (!ok || numero <= 0) return falhar(QStringLiteral("Este lançamento ainda não tem boleto gerado."));
    DadosBoleto b;
    b.codrec = codrec;
    b.numped = q.value(1).toLongLong();
    b.nomeBanco = QStringLiteral("Banco do Brasil");
    b.numeroBanco = conta->numeroBanco;
    b.logo = logoBanco(conta->tipoCobranca);
    b.layoutConta = layoutArmazenado(conta->layoutImpressao);
    b.softwareHouse = Configuracao::texto(QStringLiteral("SoftwareHouseBoleto")).trimmed();
    b.beneficiario = QStringLiteral("%1 - CNPJ %2").arg(conta->nomeBeneficiario, conta->documentoBeneficiario);
    b.nomeBeneficiario = conta->nomeBeneficiario;
    b.documentoBeneficiario = conta->documentoBeneficiario;
    b.enderecoBeneficiario = conta->enderecoBeneficiario;
    b.agenciaCodigo = QStringLiteral("%1-%2 / %3-%4")
                          .arg(conta->agencia, conta->digitoAgencia, conta->conta, conta->digitoConta);
    b.nossoNumero = nossoNumeroBancoDoBrasil(SomenteNumeros(conta->convenio), numero);
    b.numeroDocumento = q.value(1).toString().rightJustified(10, u'0');
    b.parcela = parcelaBoleto(q.value(2).toString());
    b.vencimento = q.value(3).toDate();
    b.dataDocumento = q.value(4).toDate();
    b.dataProcessamento = q.value(5).toDate();
    const Dinheiro vl = Dinheiro::lerBanco(q.value(6)).value_or(Dinheiro());
    b.centavos = vl.centavos();
    b.especieDocumento = q.value(7).toString();
    // Anything other than S, including NULL, prints as N.
    b.aceite = q.value(8).toString().trimmed().toUpper() == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
    b.carteira = q.value(9).toString();
    b.localPagamento = SemAcentos(q.value(10).toString());
    const Dinheiro taxa = Dinheiro::lerBanco(q.value(11)).value_or(Dinheiro());
    const Dinheiro multa = Dinheiro::lerBanco(q.value(12)).value_or(Dinheiro());
    if (!taxa.ehZero())
        b.instrucoes << QStringLiteral("Após o vencimento, juros de %1% ao mês.").arg(formatarValor(taxa));
    // The fine starts five days after the due date, so a title due on the 10th says the 15th.
    // corpoRegistro sends the bank the same five days: change both together, or the paper and the
    // registration will disagree.
    if (!multa.ehZero() && b.vencimento.isValid())
        b.instrucoes << QStringLiteral("A partir de %1, multa de R$ %2.")
                            .arg(data(b.vencimento.addDays(5)), formatarValor(multa));
    // Columns 13 to 16 are mensagem01 to mensagem04, so a column added earlier in the SELECT
    // shifts these indexes and those after them.
    for (int i = 13; i <= 16; ++i)
        if (!q.value(i).toString().trimmed().isEmpty()) b.instrucoes << q.value(i).toString().trimmed();
    b.instrucoes << mensagemLimitePagamento();
    const QString guardado = q.value(17).toString().trimmed();
    // registrarBoleto stores the bar code the bank returned, and printing that one keeps the paper
    // equal to the registration. Without a valid stored code, one is built from the account, due
    // date and amount.
    if (codigoBarrasValido(guardado)) {
        b.codigoBarras = guardado;
    } else {
        const QString livre = campoLivreBancoDoBrasil(SomenteNumeros(conta->convenio), numero, conta->carteira);
        b.codigoBarras = codigoBarras(conta->numeroBanco, b.vencimento, b.centavos, livre);
    }
    // An empty code means the account or the title cannot make one, so no slip is produced without
    // bars.
    if (b.codigoBarras.isEmpty())
        return falhar(QStringLiteral("Não foi possível montar o código de barras: confira o convênio (7 dígitos) e a "
                                     "carteira da conta de cobrança, o vencimento e o valor do lançamento."));
    b.pix = q.value(18).toString().trimmed();
    b.nomePagador = SemAcentos(q.value(19).toString()).trimmed();
    b.documentoPagador = q.value(20).toString().trimmed();
    // Built from the trimmed name without accents and the document, so it must follow both
    // assignments.
    b.pagador = QStringLiteral("%1 - %2").arg(b.nomePagador, b.documentoPagador);
    QStringList endereco;
    const QString rua = SemAcentos(q.value(21).toString()).trimmed();
    const QString num = q.value(22).toString().trimmed();
    endereco << (num.isEmpty() ? rua : rua + QStringLiteral(", ") + num);
    endereco << SemAcentos(q.value(23).toString()).trimmed();
    endereco << SemAcentos(q.value(24).toString()).trimmed() + QStringLiteral("/") + q.value(25).toString().trimmed();
    endereco << QStringLiteral("CEP ") + q.value(26).toString().trimmed();
    // A blank street or district is dropped here, before joining, so the address has no doubled
    // dash.
    endereco.removeAll(QString());
    b.enderecoPagador = endereco.join(QStringLiteral(" - "));
    // A receivable with no order has numped NULL or 0 and keeps an empty list of lines.
    if (b.numped > 0) b.itens = lerItensFatura(b.numped, db);
    return b;
}

} // namespace telvara::boleto
