/*
 * Writes the rows of a supplier query to an .xlsx workbook and then opens it. exportar asks for
 * the path, prepares the optional progress bar and calls gravar, which writes the header, streams
 * the rows and reports each one. The titles, the field names and the column widths are parallel
 * lists matched by index. The step that opens the finished workbook is a replaceable function
 * shared by the whole program.
 */
#include "payables/ExportacaoFornecedores.h"

#include "core/Mensagens.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QSqlRecord>
#include <QUrl>
#include <xlsxwriter.h>

namespace telvara::pagar {

const QStringList& ExportacaoFornecedores::titulos() {
    static const QStringList t = {
        QStringLiteral("CNPJ"),   QStringLiteral("CPF"),    QStringLiteral("CLIENTE"), QStringLiteral("FANTASIA"),
        QStringLiteral("ENDERECO"), QStringLiteral("NUMERO"), QStringLiteral("BAIRRO"), QStringLiteral("CIDADE"),
        QStringLiteral("UF"),     QStringLiteral("CEP"),    QStringLiteral("TEL1"),    QStringLiteral("TEL2"),
        QStringLiteral("TEL3")};
    return t;
}

// Entry n feeds the column headed by entry n of titulos(), cgc under CNPJ for instance, so a
// column added or moved here must be changed there and in kLarguras too.
const QStringList& ExportacaoFornecedores::campos() {
    static const QStringList c = {
        QStringLiteral("cgc"),    QStringLiteral("cpf"),    QStringLiteral("fornecedor"), QStringLiteral("fantasia"),
        QStringLiteral("endereco"), QStringLiteral("numero"), QStringLiteral("bairro"),   QStringLiteral("cidade"),
        QStringLiteral("uf"),     QStringLiteral("cep"),    QStringLiteral("tel1"),       QStringLiteral("tel2"),
        QStringLiteral("tel3")};
    return c;
}

namespace {

// Column widths, A to M, in characters.
constexpr double kLarguras[] = {12, 12, 42, 42, 42, 12, 20, 12, 12, 12, 12, 12, 12};

QString mensagemErro(lxw_error e) {
    return QStringLiteral("Não foi possível gravar a planilha: %1.").arg(QString::fromUtf8(lxw_strerror(e)));
}

} // namespace

// The query must already be executed, and reading goes on from its current position, so rows it
// has passed are not exported. No message is shown here: the failure text goes back in `erro`.
ResultadoExportacao ExportacaoFornecedores::gravar(QSqlQuery& lista, const QString& caminho,
                                                   const std::function<void(int)>& progresso) {
    ResultadoExportacao r;
    lxw_workbook_options opcoes{};
    // In this mode a row cannot be revisited once a later one is started, so the header is written
    // first and the rows follow in ascending order.
    opcoes.constant_memory = LXW_TRUE; // rows go to disk as they are written
    const QByteArray pasta = QDir::tempPath().toUtf8();
    // `pasta` is a named local so that this pointer stays valid while the workbook is created.
    opcoes.tmpdir = const_cast<char*>(pasta.constData());
    const QByteArray arquivo = QFile::encodeName(caminho);
    lxw_workbook* livro = workbook_new_opt(arquivo.constData(), &opcoes);
    if (!livro) {
        r.erro = QStringLiteral("Não foi possível criar a planilha em %1.").arg(caminho);
        return r;
    }
    lxw_worksheet* folha = workbook_add_worksheet(livro, "Fornecedores");
    lxw_format* cabecalho = workbook_add_format(livro);
    format_set_font_name(cabecalho, "Verdana");
    format_set_font_size(cabecalho, 10);
    format_set_bold(cabecalho);
    format_set_italic(cabecalho);
    format_set_font_color(cabecalho, LXW_COLOR_YELLOW);
    format_set_bg_color(cabecalho, LXW_COLOR_BLACK);
    format_set_pattern(cabecalho, LXW_PATTERN_SOLID);

    const QStringList& t = titulos();
    for (int c = 0; c < t.size(); ++c) {
        worksheet_set_column(folha, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), kLarguras[c], nullptr);
        worksheet_write_string(folha, 0, static_cast<lxw_col_t>(c), t[c].toUtf8().constData(), cabecalho);
    }
    // Each header field's place in the list (-1: not in it).
    const QSqlRecord registro = lista.record();
    // A field absent from the query leaves its column blank under its title instead of shifting
    // the others to the left.
    std::vector<int> indice;
    for (const QString& campo : campos()) indice.push_back(registro.indexOf(campo));

    lxw_error erro = LXW_NO_ERROR;
    lxw_row_t linha = 0;
    // The error is tested before next(), so the first failed write ends the export without reading
    // further.
    while (erro == LXW_NO_ERROR && lista.next()) {
        ++linha;
        for (size_t c = 0; c < indice.size() && erro == LXW_NO_ERROR; ++c) {
            if (indice[c] < 0) continue;
            const QVariant v = lista.value(indice[c]);
            if (v.isNull()) continue;
            // Values are written as text, which keeps the leading zero of a CEP such as 01001000.
            // A null or empty value leaves its cell unwritten.
            const QByteArray texto = v.toString().toUtf8();
            if (texto.isEmpty()) continue;
            erro = worksheet_write_string(folha, linha, static_cast<lxw_col_t>(c), texto.constData(), nullptr);
        }
        if (progresso) progresso(static_cast<int>(linha));
    }
    const lxw_error fechamento = workbook_close(livro); // frees the workbook in every case
    // Closing is what assembles the final file, so its result counts too, but an earlier write
    // error is the one reported.
    if (erro == LXW_NO_ERROR) erro = fechamento;
    if (erro != LXW_NO_ERROR) {
        // An incomplete workbook is not left behind for the user to find.
        QFile::remove(caminho);
        r.erro = mensagemErro(erro);
        return r;
    }
    r.ok = true;
    r.linhas = static_cast<int>(linha);
    return r;
}

// Returns a reference to the one stored function, so a caller can put another in its place or
// empty it; with it empty, exportar opens nothing and still returns true.
std::function<void(const QString&)>& ExportacaoFornecedores::abrirPlanilha() {
    static std::function<void(const QString&)> abrir = [](const QString& caminho) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
    };
    return abrir;
}

bool ExportacaoFornecedores::exportar(QWidget*, QSqlQuery& lista, QProgressBar* barra) {
    QString caminho = mensagens().salvarArquivo(QStringLiteral("Exportar Fornecedores"),
                                                QDir::home().filePath(QStringLiteral("fornecedores.xlsx")),
                                                QStringLiteral("Planilha do Excel (*.xlsx)"));
    // An empty path means that no file was chosen, so the export ends without a message.
    if (caminho.isEmpty()) return false;
    // "lista" becomes "lista.xlsx", while "LISTA.XLSX" stays as typed.
    if (!caminho.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)) caminho += QStringLiteral(".xlsx");
    // size() is -1 when the driver cannot tell the number of rows. The range then falls to 1..1
    // and the bar ignores the higher values sent later.
    const int total = lista.size();
    if (barra) {
        barra->setRange(1, qMax(1, total));
        barra->setValue(1);
        barra->show();
    }
    const ResultadoExportacao r = gravar(lista, caminho, [barra](int n) {
        if (barra) barra->setValue(n);
    });
    if (barra) barra->hide();
    if (!r.ok) {
        mensagens().mostrar(QStringLiteral("Atenção"), r.erro, Icone::Aviso);
        return false;
    }
    if (abrirPlanilha()) abrirPlanilha()(caminho);
    return true;
}

} // namespace telvara::pagar
