#include "boleto/PaginaBoleto.h"

#include "boleto/CodigoBarras.h"
#include "boleto/LeituraCobranca.h"
#include "boleto/Simbolos.h"
#include "core/Auxiliares.h"
#include "financeiro/ExecucaoSql.h"
#include "printing/RelatorioBandas.h"


namespace telvara::boleto {

namespace {

QString valor(qint64 centavos) {
    return formatarValor(Dinheiro::deCentavos(centavos));
}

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
    img.fill(0);
    for (const QRectF& m : s.modulos) {
        const int x0 = qBound(0, qRound(m.left() * px), img.width());
        const int x1 = qBound(0, qRound(m.right() * px), img.width());
        const int y0 = qBound(0, qRound(m.top() * px), img.height());
        const int y1 = qBound(0, qRound(m.bottom() * px), img.height());
        for (int y = y0; y < y1; ++y) {
            uchar* linha = img.scanLine(y);
            for (int x = x0; x < x1; ++x) linha[x >> 3] |= uchar(0x80 >> (x & 7));
        }
    }
    return img;
}

const FonteBanda rotulo{5.5, false, false, {}};
const FonteBanda campo{8, true, false, {}};

// A labelled cell of the slip: its box, the small label on top and the value.
void celula(DesenhoBanda& d, double x, double y, double w, double h, const QString& titulo, const QString& texto,
            const QString& nome, AlinhamentoBanda alinhar = AlinhamentoBanda::Esquerda) {
    d.caixa(QRectF(x, y, w, h), 0.15);
    d.texto(QRectF(x + 0.8, y + 0.3, w - 1.6, 2.5), titulo, rotulo);
    d.texto(QRectF(x + 0.8, y + h - 4.2, w - 1.6, 3.8), texto, campo, alinhar, nome);
}

void desenharBoleto(DesenhoBanda& d, const DadosBoleto& b) {
    const double L = d.largura();
    const QString linha = linhaDigitavelFormatada(linhaDigitavel(b.codigoBarras));
    const QString banco = QStringLiteral("%1-%2").arg(b.numeroBanco, QString::number(modulo11Geral(b.numeroBanco) % 10));
    // The payer's receipt.
    d.texto(QRectF(0, 0, 60, 6), b.nomeBanco, FonteBanda{11, true, false, {}});
    d.texto(QRectF(62, 0, 20, 6), banco, FonteBanda{11, true, false, {}}, AlinhamentoBanda::Centro);
    d.texto(QRectF(84, 1, L - 84, 5), QStringLiteral("RECIBO DO PAGADOR"), FonteBanda{9, true, false, {}},
            AlinhamentoBanda::Direita);
    double y = 7;
    celula(d, 0, y, 110, 8, QStringLiteral("Beneficiário"), b.beneficiario, QStringLiteral("recibo.beneficiario"));
    celula(d, 110, y, 40, 8, QStringLiteral("Agência/Código do Beneficiário"), b.agenciaCodigo, {});
    celula(d, 150, y, L - 150, 8, QStringLiteral("Vencimento"), data(b.vencimento), QStringLiteral("recibo.vencimento"),
           AlinhamentoBanda::Direita);
    y += 8;
    celula(d, 0, y, 110, 8, QStringLiteral("Pagador"), b.pagador, QStringLiteral("recibo.pagador"));
    celula(d, 110, y, 40, 8, QStringLiteral("Nosso Número"), b.nossoNumero, {});
    celula(d, 150, y, L - 150, 8, QStringLiteral("(=) Valor do Documento"), valor(b.centavos),
           QStringLiteral("recibo.valor"), AlinhamentoBanda::Direita);
    y += 8;
    celula(d, 0, y, 50, 8, QStringLiteral("Nº do Documento"), b.numeroDocumento, {});
    celula(d, 50, y, 30, 8, QStringLiteral("Parcela"), b.parcela, QStringLiteral("recibo.parcela"));
    celula(d, 80, y, 70, 8, QStringLiteral("Data de Processamento"), data(b.dataProcessamento), {});
    celula(d, 150, y, L - 150, 8, QStringLiteral("Autenticação Mecânica"), {}, {});
    y += 14;
    d.linha(QPointF(0, y), QPointF(L, y), 0.2, true);
    d.texto(QRectF(0, y - 3.5, L, 3), QStringLiteral("Corte na linha pontilhada"), rotulo, AlinhamentoBanda::Direita);

    // The compensation slip.
    y += 6;
    d.texto(QRectF(0, y, 50, 7), b.nomeBanco, FonteBanda{11, true, false, {}});
    d.linha(QPointF(51, y), QPointF(51, y + 7), 0.4);
    d.texto(QRectF(52, y, 18, 7), banco, FonteBanda{12, true, false, {}}, AlinhamentoBanda::Centro,
            QStringLiteral("banco"));
    d.linha(QPointF(71, y), QPointF(71, y + 7), 0.4);
    d.texto(QRectF(72, y + 0.8, L - 72, 6.2), linha, FonteBanda{9.5, true, false, {}}, AlinhamentoBanda::Direita,
            QStringLiteral("linhaDigitavel"));
    y += 7.5;
    const double direita = 140; // the column of values on the right
    const double wd = L - direita;
    celula(d, 0, y, direita, 8, QStringLiteral("Local de Pagamento"), b.localPagamento, QStringLiteral("localPagamento"));
    celula(d, direita, y, wd, 8, QStringLiteral("Vencimento"), data(b.vencimento), QStringLiteral("vencimento"),
           AlinhamentoBanda::Direita);
    y += 8;
    celula(d, 0, y, direita, 8, QStringLiteral("Beneficiário"), b.beneficiario, QStringLiteral("beneficiario"));
    celula(d, direita, y, wd, 8, QStringLiteral("Agência/Código do Beneficiário"), b.agenciaCodigo,
           QStringLiteral("agenciaCodigo"), AlinhamentoBanda::Direita);
    y += 8;
    celula(d, 0, y, 28, 8, QStringLiteral("Data do Documento"), data(b.dataDocumento), {});
    celula(d, 28, y, 42, 8, QStringLiteral("Nº do Documento"), b.numeroDocumento, QStringLiteral("numeroDocumento"));
    celula(d, 70, y, 20, 8, QStringLiteral("Espécie Doc."), b.especieDocumento, {});
    celula(d, 90, y, 14, 8, QStringLiteral("Aceite"), b.aceite, {});
    celula(d, 104, y, direita - 104, 8, QStringLiteral("Data Processamento"), data(b.dataProcessamento), {});
    celula(d, direita, y, wd, 8, QStringLiteral("Nosso Número"), b.nossoNumero, QStringLiteral("nossoNumero"),
           AlinhamentoBanda::Direita);
    y += 8;
    celula(d, 0, y, 28, 8, QStringLiteral("Uso do Banco"), {}, {});
    celula(d, 28, y, 20, 8, QStringLiteral("Carteira"), b.carteira, {});
    celula(d, 48, y, 22, 8, QStringLiteral("Espécie"), QStringLiteral("R$"), {});
    celula(d, 70, y, 34, 8, QStringLiteral("Quantidade"), {}, {});
    celula(d, 104, y, direita - 104, 8, QStringLiteral("Valor"), {}, {});
    celula(d, direita, y, wd, 8, QStringLiteral("(=) Valor do Documento"), valor(b.centavos), QStringLiteral("valor"),
           AlinhamentoBanda::Direita);
    y += 8;
    // Instructions on the left (with the PIX QR code at their right), the
    // deductions and additions on the right.
    const double alturaInstrucoes = 40;
    d.caixa(QRectF(0, y, direita, alturaInstrucoes), 0.15);
    d.texto(QRectF(0.8, y + 0.3, direita - 1.6, 2.5),
            QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário)"),
            rotulo);
    const double larguraTexto = b.pix.isEmpty() ? direita - 2 : direita - 38;
    d.memo(QRectF(0.8, y + 3.5, larguraTexto, alturaInstrucoes - 4), b.instrucoes.join(u'\n'),
           FonteBanda{7.5, false, false, {}}, AlinhamentoBanda::Esquerda, QStringLiteral("instrucoes"));
    if (!b.pix.isEmpty()) {
        d.figura(QRectF(direita - 35, y + 3, 32, 32), imagemQrCode(b.pix), QStringLiteral("qrcode"));
        d.texto(QRectF(direita - 36, y + 35.5, 35, 3), QStringLiteral("Pague com PIX"), rotulo,
                AlinhamentoBanda::Centro);
    }
    const QStringList lados = {QStringLiteral("(-) Desconto / Abatimento"), QStringLiteral("(-) Outras Deduções"),
                               QStringLiteral("(+) Mora / Multa"), QStringLiteral("(+) Outros Acréscimos"),
                               QStringLiteral("(=) Valor Cobrado")};
    for (int i = 0; i < lados.size(); ++i)
        celula(d, direita, y + i * 8, wd, 8, lados.at(i), {}, {});
    y += alturaInstrucoes;
    d.caixa(QRectF(0, y, L, 13), 0.15);
    d.texto(QRectF(0.8, y + 0.3, 20, 2.5), QStringLiteral("Pagador"), rotulo);
    d.texto(QRectF(12, y + 1, L - 14, 4), b.pagador, campo, AlinhamentoBanda::Esquerda, QStringLiteral("pagador"));
    d.texto(QRectF(12, y + 5, L - 14, 4), b.enderecoPagador, FonteBanda{7.5, false, false, {}});
    d.texto(QRectF(0.8, y + 9.5, 40, 3), QStringLiteral("Pagador/Avalista"), rotulo);
    y += 14;
    d.texto(QRectF(direita - 30, y, wd + 30, 3), QStringLiteral("Autenticação Mecânica - Ficha de Compensação"), rotulo,
            AlinhamentoBanda::Direita);
    // FEBRABAN's bars: 103 mm by 13 mm.
    d.figura(QRectF(0, y + 1, 103, 13), imagemBarras(b.codigoBarras), QStringLiteral("barras"));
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

void montarBoletos(RelatorioBandas& r, const QList<DadosBoleto>& boletos) {
    r.titulo = QStringLiteral("BOLETO");
    r.margemEsquerdaMm = r.margemDireitaMm = 10;
    r.margemSuperiorMm = r.margemInferiorMm = 10;
    Banda b;
    b.alturaMm = 276; // a whole page each
    b.linhas = int(boletos.size());
    b.desenhar = [boletos](DesenhoBanda& d, int i) { desenharBoleto(d, boletos.at(i)); };
    r.adicionar(b);
}

QString parcelaBoleto(const QString& parcela) {
    const QStringList partes = parcela.split(u'/');
    auto parte = [&](int i) {
        bool n = false;
        const int v = partes.value(i).trimmed().toInt(&n);
        return n ? v : 1;
    };
    return QStringLiteral("%1/%2").arg(parte(0)).arg(parte(1));
}

std::optional<DadosBoleto> lerDadosBoleto(int codrec, QString* erro, const QSqlDatabase& db) {
    auto falhar = [&](const QString& m) {
        if (erro) *erro = m;
        return std::optional<DadosBoleto>();
    };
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
    const qint64 numero = q.value(0).toString().trimmed().toLongLong(&ok);
    if (!ok || numero <= 0) return falhar(QStringLiteral("Este lançamento ainda não tem boleto gerado."));
    DadosBoleto b;
    b.codrec = codrec;
    b.nomeBanco = QStringLiteral("Banco do Brasil");
    b.numeroBanco = conta->numeroBanco;
    b.beneficiario = QStringLiteral("%1 - CNPJ %2").arg(conta->nomeBeneficiario, conta->documentoBeneficiario);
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
    b.aceite = q.value(8).toString().trimmed().toUpper() == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
    b.carteira = q.value(9).toString();
    b.localPagamento = SemAcentos(q.value(10).toString());
    const Dinheiro taxa = Dinheiro::lerBanco(q.value(11)).value_or(Dinheiro());
    const Dinheiro multa = Dinheiro::lerBanco(q.value(12)).value_or(Dinheiro());
    if (!taxa.ehZero())
        b.instrucoes << QStringLiteral("Após o vencimento, juros de %1% ao mês.").arg(formatarValor(taxa));
    if (!multa.ehZero() && b.vencimento.isValid())
        b.instrucoes << QStringLiteral("A partir de %1, multa de R$ %2.")
                            .arg(data(b.vencimento.addDays(5)), formatarValor(multa));
    for (int i = 13; i <= 16; ++i)
        if (!q.value(i).toString().trimmed().isEmpty()) b.instrucoes << q.value(i).toString().trimmed();
    b.instrucoes << mensagemLimitePagamento();
    const QString guardado = q.value(17).toString().trimmed();
    if (codigoBarrasValido(guardado)) {
        b.codigoBarras = guardado;
    } else {
        const QString livre = campoLivreBancoDoBrasil(SomenteNumeros(conta->convenio), numero, conta->carteira);
        b.codigoBarras = codigoBarras(conta->numeroBanco, b.vencimento, b.centavos, livre);
    }
    if (b.codigoBarras.isEmpty())
        return falhar(QStringLiteral("Não foi possível montar o código de barras: confira o convênio (7 dígitos) e a "
                                     "carteira da conta de cobrança, o vencimento e o valor do lançamento."));
    b.pix = q.value(18).toString().trimmed();
    b.pagador = QStringLiteral("%1 - %2").arg(SemAcentos(q.value(19).toString()), q.value(20).toString());
    QStringList endereco;
    const QString rua = SemAcentos(q.value(21).toString()).trimmed();
    const QString num = q.value(22).toString().trimmed();
    endereco << (num.isEmpty() ? rua : rua + QStringLiteral(", ") + num);
    endereco << SemAcentos(q.value(23).toString()).trimmed();
    endereco << SemAcentos(q.value(24).toString()).trimmed() + QStringLiteral("/") + q.value(25).toString().trimmed();
    endereco << QStringLiteral("CEP ") + q.value(26).toString().trimmed();
    endereco.removeAll(QString());
    b.enderecoPagador = endereco.join(QStringLiteral(" - "));
    return b;
}

} // namespace telvara::boleto
