/*
 * Prints one receipt twice on a single sheet, from values the caller has already formatted. The
 * letterhead and the logo are read by free functions and handed to the constructor, so the drawing
 * itself touches neither the database nor the disk. montar stacks three bands (copy, cutting line,
 * copy) and paginates them; both copies go through desenharVia, which differs between them only in
 * the name prefix and in the wording from textoDaVia.
 */
#include "receivables/RelReciboAvulso.h"

#include "core/AppPaths.h"
#include "core/BancoDados.h"
#include "core/Configuracao.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>

namespace telvara::receber {

namespace {

// Each copy takes one half of the usable height; the cut line sits between.
constexpr double kAlturaVia = 133;
// 133 + 11 + 133 = 277 mm, which is A4's 297 less the two 10 mm margins set in the constructor.
// Changing one of these heights or margins means adjusting the others, or the copies no longer
// fill exactly one sheet.
constexpr double kAlturaCorte = 11;
constexpr double kLinha = 5;  // one 10 pt line, mm

const FonteBanda kCorpo{10, false};
const FonteBanda kDestaque{16, true};

} // namespace

EmpresaRecibo lerEmpresaRecibo() {
    Consulta q(QStringLiteral("SELECT razaosocial, cnpj, endereco, bairro, cidade, telefone FROM cadempresa"
                              " ORDER BY codempresa LIMIT 1"));
    q.exigir();
    EmpresaRecibo e;
    // The fields are filled by position, so the SELECT's column order must follow the declaration
    // order in EmpresaRecibo.
    if (q.proximo())
        e = {q.valor(0).toString(), q.valor(1).toString(), q.valor(2).toString(),
             q.valor(3).toString(), q.valor(4).toString(), q.valor(5).toString()};
    return e;
}

QImage logotipoRecibo() {
    QString caminho = Configuracao::texto(QStringLiteral("LogotipoRecibo")).trimmed();
    // Without this return an empty setting would resolve to the program's own folder, which passes
    // the existence test below.
    if (caminho.isEmpty()) return {};
    if (QFileInfo(caminho).isRelative()) caminho = QDir(AppPaths::pastaExecutavel()).filePath(caminho);
    if (!QFileInfo::exists(caminho)) return {};
    QImageReader leitor(caminho);
    // A file that cannot be decoded gives a null image, the same result as a missing one.
    return leitor.read();
}

QString dataPorExtenso(const QDate& data) {
    // The quotes keep "de" literal; unquoted, its d would be replaced by the day number.
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(data, QStringLiteral("d 'de' MMMM 'de' yyyy"));
}

RelReciboAvulso::RelReciboAvulso(ParametrosRecibo parametros, EmpresaRecibo empresa, QDate impressao, QImage logo)
    : p_(std::move(parametros)), empresa_(std::move(empresa)), impressao_(impressao), logo_(std::move(logo)) {
    relatorio.titulo = QStringLiteral("Recibo");
    relatorio.familia = QStringLiteral("Liberation Sans");
    relatorio.margemSuperiorMm = 10;
    relatorio.margemInferiorMm = 10;
    relatorio.margemEsquerdaMm = 15;
    relatorio.margemDireitaMm = 15;
}

QString RelReciboAvulso::textoDaVia(int via) const {
    QString t = QStringLiteral("Recebemos de ") + p_.Cliente + QStringLiteral(", inscrito no ") + p_.CPF +
                QStringLiteral(", residente à ") + p_.Endereco + QStringLiteral(", na cidade de ") + p_.Cidade +
                QStringLiteral(" - ") + p_.UF + QStringLiteral(" o valor de ") + p_.Valor + QStringLiteral(" (") +
                p_.ValorExtenso + QStringLiteral("). ");
    // Copy 1 carries the reference as it was given; any other number puts "Referente a" before it.
    if (via == 1) return t + p_.Referencia + QStringLiteral(".");
    return t + QStringLiteral("Referente a ") + p_.Referencia + QStringLiteral(".");
}

void RelReciboAvulso::desenharVia(DesenhoBanda& d, int via) const {
    const QString n = QStringLiteral("via%1.").arg(via);
    const double L = d.largura();
    // Kept free on both sides, for the logo (32 mm wide) on the left and the value on the right,
    // so that the title and letterhead stay centred on the page.
    const double colunaValor = 45;

    d.figura({0, 0, 32, 24}, logo_, n + QStringLiteral("logo"));
    d.texto({colunaValor, 0, L - 2 * colunaValor, 8}, QStringLiteral("RECIBO Nº ") + p_.RECIBO, kDestaque,
            AlinhamentoBanda::Centro, n + QStringLiteral("titulo"));
    const QStringList timbre = {empresa_.razaosocial, empresa_.cnpj,
                                empresa_.endereco + QStringLiteral(" - ") + empresa_.bairro,
                                empresa_.cidade + QStringLiteral(" - ") + empresa_.telefone};
    // The title ends at 8 mm; the four lines start at 9, 14, 19 and 24 and end at 29, clear of the
    // text at 32.
    double y = 9;
    for (int i = 0; i < timbre.size(); ++i, y += kLinha)
        d.texto({colunaValor, y, L - 2 * colunaValor, kLinha}, timbre.at(i), kCorpo, AlinhamentoBanda::Centro,
                n + QStringLiteral("empresa%1").arg(i + 1));
    d.texto({L - colunaValor, 0, colunaValor, kLinha}, QStringLiteral("VALOR"), kCorpo, AlinhamentoBanda::Direita,
            n + QStringLiteral("rotuloValor"));
    d.texto({L - colunaValor, kLinha, colunaValor, 8}, p_.Valor, kDestaque, AlinhamentoBanda::Direita,
            n + QStringLiteral("valor"));

    y = 32;
    // memo returns the height it used, so everything below moves down with the text. With 15 mm of
    // text and 5 mm of observation, the payment form falls at 55, the date at 66 and the signature
    // line at 85, well inside the band's 133.
    y += d.memo({0, y, L, kLinha}, textoDaVia(via), kCorpo, AlinhamentoBanda::Justificado, n + QStringLiteral("texto"));
    y += 3;
    y += d.memo({0, y, L, kLinha}, QStringLiteral("Observações ") + p_.OBS + QStringLiteral("."), kCorpo,
                AlinhamentoBanda::Esquerda, n + QStringLiteral("obs"));
    d.texto({0, y, L, kLinha}, QStringLiteral("FORMA DE PAGAMENTO: ") + p_.MOEDA, kCorpo, AlinhamentoBanda::Esquerda,
            n + QStringLiteral("moeda"));
    y += kLinha + 6;
    d.texto({0, y, L, kLinha}, empresa_.cidade + QStringLiteral(", ") + dataPorExtenso(impressao_) + QStringLiteral("."),
            kCorpo, AlinhamentoBanda::Direita, n + QStringLiteral("local"));
    y += kLinha + 14;
    d.linha({L / 2 - 50, y}, {L / 2 + 50, y}, 0.3);
    d.texto({0, y + 1, L, kLinha}, empresa_.razaosocial, kCorpo, AlinhamentoBanda::Centro,
            n + QStringLiteral("assinatura"));
}

RelatorioBandas& RelReciboAvulso::montar() {
    RelatorioBandas& r = relatorio;
    // The bands keep this pointer, so the object must stay alive, and in place, for as long as
    // relatorio may draw. Each call of montar adds its three bands again.
    r.adicionar(Banda{kAlturaVia, 1, [this](DesenhoBanda& d, int) { desenharVia(d, 1); }, {}, 0});
    r.adicionar(Banda{kAlturaCorte, 1,
                      [](DesenhoBanda& d, int) {
                          // The middle of the band is 10 + 133 + 5.5 = 148.5 mm from the top edge,
                          // exactly half of the A4 sheet.
                          d.linha({0, kAlturaCorte / 2}, {d.largura(), kAlturaCorte / 2}, 0.2, true);
                      },
                      {}, 0});
    r.adicionar(Banda{kAlturaVia, 1, [this](DesenhoBanda& d, int) { desenharVia(d, 2); }, {}, 0});
    r.paginar();
    return r;
}

} // namespace telvara::receber
