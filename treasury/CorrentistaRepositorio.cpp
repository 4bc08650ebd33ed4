#include "treasury/CorrentistaRepositorio.h"

#include "brasil/Documentos.h"
#include "core/BancoDados.h"
#include "core/TextoGravavel.h"

#include <QStringList>

namespace telvara::tesouraria {

namespace {

const QStringList& colunasGravaveis() {
    static const QStringList c = {
        QStringLiteral("correntista"), QStringLiteral("cpf"),      QStringLiteral("cnpj"),
        QStringLiteral("rg"),          QStringLiteral("endereco"), QStringLiteral("bairro"),
        QStringLiteral("cidade"),      QStringLiteral("uf"),       QStringLiteral("cep"),
        QStringLiteral("tel1"),        QStringLiteral("tel2"),     QStringLiteral("tel3"),
        QStringLiteral("dtcadastro"),  QStringLiteral("codusuario"), QStringLiteral("usuario"),
    };
    return c;
}

QString colunaDe(TipoDocumento tipo) { return tipo == TipoDocumento::Cpf ? QStringLiteral("cpf") : QStringLiteral("cnpj"); }

// The stored document reduced to its key on the server (the same rule as chaveDocumento).
QString chaveNoBanco(const QString& coluna) {
    return QStringLiteral("REGEXP_REPLACE(UPPER(COALESCE(%1, '')), '[^0-9A-Z]', '')").arg(coluna);
}

} // namespace

QString chaveDocumento(const QString& documento) {
    QString r;
    for (const QChar c : documento.toUpper())
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z')) r += c;
    return r;
}

QString documentoComMascara(TipoDocumento tipo, const QString& documento) {
    const QString k = chaveDocumento(documento);
    if (tipo == TipoDocumento::Cpf && k.size() == 11)
        return k.left(3) + u'.' + k.mid(3, 3) + u'.' + k.mid(6, 3) + u'-' + k.mid(9, 2);
    if (tipo == TipoDocumento::Cnpj && k.size() == 14)
        return k.left(2) + u'.' + k.mid(2, 3) + u'.' + k.mid(5, 3) + u'/' + k.mid(8, 4) + u'-' + k.mid(12, 2);
    return documento.trimmed();
}

bool documentoValido(TipoDocumento tipo, const QString& documento) {
    return tipo == TipoDocumento::Cpf ? CpfValido(documento) : CnpjValido(documento);
}

QString mensagemDocumentoIncorreto(TipoDocumento tipo) {
    return tipo == TipoDocumento::Cpf ? QStringLiteral("Este CPF está incorreto deseja conserta-lo agora?")
                                      : QStringLiteral("Este CNPJ está incorreto deseja conserta-lo agora?");
}

QString mensagemDocumentoDuplicado(TipoDocumento tipo) {
    return tipo == TipoDocumento::Cpf
               ? QStringLiteral("Este CPF já está presente em um dos correntistas cadastrasdos.")
               : QStringLiteral("Este CNPJ já está presente em um dos correntistas cadastrasdos.");
}

QString mensagemClienteJaCorrentista(TipoDocumento tipo) {
    return tipo == TipoDocumento::Cpf ? QStringLiteral("Este cliente já está cadastrado com este CPF como correntista.")
                                      : QStringLiteral("Este cliente já está cadastrado com este CNPJ como correntista.");
}

Consulta CorrentistaRepositorio::listaPorInicio(const QString& texto) {
    Consulta q(QStringLiteral("SELECT codcor, correntista, cpf, rg, cnpj FROM cadcorrentista "
                              "WHERE correntista LIKE ? ORDER BY correntista, codcor"));
    q.bind(escaparLike(texto) + u'%');
    return q;
}

Consulta CorrentistaRepositorio::listaPorParte(const QString& texto) {
    Consulta q(QStringLiteral("SELECT codcor, correntista, cpf, cnpj FROM cadcorrentista "
                              "WHERE correntista LIKE ? ORDER BY correntista, codcor"));
    q.bind(u'%' + escaparLike(texto) + u'%');
    return q;
}

int CorrentistaRepositorio::donoDoDocumento(TipoDocumento tipo, const QString& documento, int exceto) {
    const QString chave = chaveDocumento(documento);
    if (chave.isEmpty()) return 0;
    return valorUnico(QStringLiteral("SELECT codcor FROM cadcorrentista WHERE ") + chaveNoBanco(colunaDe(tipo)) +
                          QStringLiteral(" = ? AND codcor <> ? ORDER BY codcor LIMIT 1"),
                      {chave, exceto})
        .toInt();
}

ResultadoCorrentista CorrentistaRepositorio::verificar(const QString& cpf, const QString& cnpj, int codcor) {
    const bool temCpf = !chaveDocumento(cpf).isEmpty();
    const bool temCnpj = !chaveDocumento(cnpj).isEmpty();
    if (!temCpf && !temCnpj)
        return {ResultadoCorrentista::SemDocumento, codcor, QStringLiteral("Informe o CPF ou o CNPJ do correntista.")};
    for (const auto& [tipo, doc, tem] : {std::tuple{TipoDocumento::Cpf, cpf, temCpf},
                                         std::tuple{TipoDocumento::Cnpj, cnpj, temCnpj}}) {
        if (!tem) continue;
        if (!documentoValido(tipo, doc))
            return {ResultadoCorrentista::DocumentoInvalido, codcor,
                    tipo == TipoDocumento::Cpf ? QStringLiteral("O CPF informado é inválido.")
                                               : QStringLiteral("O CNPJ informado é inválido.")};
        if (donoDoDocumento(tipo, doc, codcor) != 0)
            return {ResultadoCorrentista::Duplicado, codcor, mensagemDocumentoDuplicado(tipo)};
    }
    return {ResultadoCorrentista::Feito, codcor, {}};
}

ResultadoCorrentista CorrentistaRepositorio::gravar(int codcor, const QList<QPair<QString, QVariant>>& valores) {
    QString cpf, cnpj;
    QList<QPair<QString, QVariant>> v;
    for (auto [coluna, valor] : valores) {
        if (!colunasGravaveis().contains(coluna))
            throw ErroBanco::doPrograma(QStringLiteral("Coluna desconhecida: ") + coluna);
        if (coluna == QLatin1String("cpf")) valor = documentoComMascara(TipoDocumento::Cpf, valor.toString());
        if (coluna == QLatin1String("cnpj")) valor = documentoComMascara(TipoDocumento::Cnpj, valor.toString());
        if (valor.typeId() == QMetaType::QString)
            valor = textoGravavel(valor.toString(), QStringLiteral("cadcorrentista"), coluna);
        v.append({coluna, valor});
    }
    // The documents the row will hold: those given, else those stored.
    if (codcor > 0) {
        Consulta q(QStringLiteral("SELECT cpf, cnpj FROM cadcorrentista WHERE codcor = ?"));
        q.bind(codcor).exigir();
        if (q.proximo()) {
            cpf = q.valor(0).toString();
            cnpj = q.valor(1).toString();
        }
    }
    for (const auto& [coluna, valor] : v) {
        if (coluna == QLatin1String("cpf")) cpf = valor.toString();
        if (coluna == QLatin1String("cnpj")) cnpj = valor.toString();
    }
    ResultadoCorrentista r = verificar(cpf, cnpj, codcor);
    if (r.situacao != ResultadoCorrentista::Feito) return r;

    // No other holder with either document, checked by the writing statement itself.
    const QString livre = QStringLiteral(" NOT EXISTS (SELECT 1 FROM cadcorrentista o WHERE o.codcor <> ? AND ((? <> '' AND ") +
                          chaveNoBanco(QStringLiteral("o.cpf")) + QStringLiteral(" = ?) OR (? <> '' AND ") +
                          chaveNoBanco(QStringLiteral("o.cnpj")) + QStringLiteral(" = ?)))");
    const QString kCpf = chaveDocumento(cpf), kCnpj = chaveDocumento(cnpj);
    QStringList cols;
    for (const auto& par : v) cols << par.first;
    Consulta q;
    if (codcor <= 0) {
        QStringList marcas;
        for (qsizetype i = 0; i < cols.size(); ++i) marcas << QStringLiteral("?");
        q = Consulta(QStringLiteral("INSERT INTO cadcorrentista (") + cols.join(QStringLiteral(", ")) +
                     QStringLiteral(") SELECT ") + marcas.join(QStringLiteral(", ")) + QStringLiteral(" FROM DUAL WHERE") +
                     livre);
    } else {
        QStringList sets;
        for (const QString& c : cols) sets << c + QStringLiteral(" = ?");
        q = Consulta(QStringLiteral("UPDATE cadcorrentista SET ") + sets.join(QStringLiteral(", ")) +
                     QStringLiteral(" WHERE codcor = ? AND") + livre);
    }
    for (const auto& par : v) q.bind(par.second);
    if (codcor > 0) q.bind(codcor);
    q.bind(codcor > 0 ? codcor : 0).bind(kCpf).bind(kCpf).bind(kCnpj).bind(kCnpj);
    q.exigir();
    if (q.linhasAfetadas() < 1) {
        // Another holder got a document meanwhile, or nothing changed.
        const ResultadoCorrentista depois = verificar(cpf, cnpj, codcor);
        if (depois.situacao != ResultadoCorrentista::Feito) return depois;
        if (codcor <= 0) return {ResultadoCorrentista::Duplicado, 0, QStringLiteral("O correntista não foi gravado.")};
        return {ResultadoCorrentista::Feito, codcor, {}};
    }
    return {ResultadoCorrentista::Feito, codcor > 0 ? codcor : q.ultimoId().toInt(), {}};
}

} // namespace telvara::tesouraria
