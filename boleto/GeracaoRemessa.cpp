#include "boleto/GeracaoRemessa.h"

#include "boleto/Cnab.h"
#include "boleto/LeituraCobranca.h"
#include "boleto/RemessaCnab400.h"
#include "core/AppPaths.h"
#include "core/Dinheiro.h"
#include "financeiro/ExecucaoSql.h"

#include <QDir>
#include <QFile>

namespace telvara::boleto {

namespace {

const QString condicaoLista = QStringLiteral(
    " c.parcela IS NOT NULL AND TRIM(c.parcela) NOT IN ('', '0') AND COALESCE(c.avulso, '') <> 'S'"
    " AND COALESCE(c.RemessaQt, 0) = 0 AND c.dtprocessamento IS NOT NULL AND c.dtcancelamento IS NULL"
    " AND COALESCE(c.QrCode, '') = ''");

// Keys a statement takes at a time.
constexpr qsizetype Lote = 500;

// "?,?,...,?" for n values.
QString marcasSql(qsizetype n) {
    QString m;
    m.reserve(n * 2);
    for (qsizetype i = 0; i < n; ++i) m += i ? QStringLiteral(",?") : QStringLiteral("?");
    return m;
}

qint64 centavos(const QVariant& v) {
    return Dinheiro::deBanco(v).centavos();
}

} // namespace

QString sqlBoletosParaRemessa() {
    return QStringLiteral("SELECT c.codrec, c.marcado, c.PedidosCR, m.moeda, c.dtfaturamento, c.dtvencimento, c.vlliq,"
                          " cl.cliente FROM contasreceber c"
                          " LEFT JOIN cadcliente cl ON cl.codcli = c.codcli"
                          " LEFT JOIN cadmoeda m ON m.codmoeda = c.moeda WHERE") +
           condicaoLista + QStringLiteral(" ORDER BY c.dtvencimento, c.codrec");
}

QString pastaRemessa() {
    return AppPaths::naPastaTrabalho(QStringLiteral("Remessa"));
}

QList<LinhaRemessa> boletosParaRemessa(const QSqlDatabase& db) {
    QList<LinhaRemessa> r;
    QSqlQuery q = financeiro::executar(db, sqlBoletosParaRemessa());
    while (q.next()) {
        LinhaRemessa l;
        l.codrec = q.value(0).toInt();
        l.marcado = q.value(1).toString();
        l.pedidos = q.value(2).toString();
        l.moeda = q.value(3).toString();
        l.faturamento = q.value(4).toDate();
        l.vencimento = q.value(5).toDate();
        l.centavos = centavos(q.value(6));
        l.cliente = q.value(7).toString();
        r << l;
    }
    return r;
}

QString nomeRemessaLivre(const QString& pasta, const QDate& dia) {
    const QDir d(pasta);
    for (int n = 1; n <= 99; ++n) {
        const QString nome = QStringLiteral("cb%1%2.rem").arg(dia.toString(QStringLiteral("ddMM"))).arg(n, 2, 10, QLatin1Char('0'));
        if (!QFile::exists(d.filePath(nome))) return nome;
    }
    return {};
}

ResultadoRemessa gerarRemessa(const QString& pasta, const QDateTime& agora, const QSqlDatabase& db) {
    ResultadoRemessa r;
    QString arquivoCriado;
    try {
        QString erro;
        const std::optional<ContaCobranca> conta = lerContaCobranca(&erro, db);
        if (!conta) {
            r.erro = erro;
            return r;
        }
        if (!QDir().mkpath(pasta)) {
            r.erro = QStringLiteral("Não foi possível criar a pasta da remessa %1.").arg(pasta);
            return r;
        }
        financeiro::emTransacao(db, [&] {
            QSqlQuery s = financeiro::executar(
                db, QStringLiteral("SELECT COALESCE(SeqRemessa, 0) FROM cadbanco WHERE codbanco = ? FOR UPDATE"),
                {conta->codbanco});
            const qint64 numero = s.next() ? s.value(0).toLongLong() + 1 : 1;
            // The boletos waiting, read without locks (a scan of the table
            // must not hold every receivable of the firm for the remittance's
            // length); then exactly those rows are locked and read again by
            // their keys, still waiting, so the file holds their current data.
            QList<int> codigos;
            {
                QSqlQuery l = financeiro::executar(
                    db, QStringLiteral("SELECT c.codrec FROM contasreceber c WHERE") + condicaoLista +
                            QStringLiteral(" ORDER BY c.dtvencimento, c.codrec"));
                while (l.next()) codigos << l.value(0).toInt();
            }
            QList<TituloRemessa> titulos;
            titulos.reserve(codigos.size());
            for (qsizetype i = 0; i < codigos.size(); i += Lote) {
                const QList<int> lote = codigos.mid(i, Lote);
                QVariantList chaves;
                for (int c : lote) chaves << c;
                QSqlQuery q = financeiro::executar(
                    db,
                    QStringLiteral("SELECT c.codrec, c.NossoNumero, c.numped, c.parcela, c.dtvencimento, c.dtfaturamento,"
                                   " c.vlliq, c.especie, c.aceite, c.txjuros, c.Multa,"
                                   " IF(CHAR_LENGTH(COALESCE(cl.cnpj, '')) = 18, cl.cnpj, cl.cpf), cl.cliente,"
                                   " TRIM(CONCAT(COALESCE(cl.endereco, ''), IF(COALESCE(cl.numero, '') = '', '', CONCAT(', ', cl.numero)))),"
                                   " cl.bairro, cl.cep, cl.cidade, cl.uf"
                                   " FROM contasreceber c LEFT JOIN cadcliente cl ON cl.codcli = c.codcli WHERE c.codrec IN (%1) AND")
                            .arg(marcasSql(lote.size())) +
                        condicaoLista + QStringLiteral(" ORDER BY c.dtvencimento, c.codrec FOR UPDATE"),
                    chaves);
                while (q.next()) {
                    TituloRemessa t;
                    t.codrec = q.value(0).toInt();
                    bool ok = false;
                    t.nossoNumero = q.value(1).toString().trimmed().toLongLong(&ok);
                    if (!ok || t.nossoNumero <= 0)
                        throw ErroBanco::doPrograma(QStringLiteral("O lançamento %1 não tem número de boleto válido (\"%2\").")
                                                        .arg(t.codrec)
                                                        .arg(q.value(1).toString()));
                    t.numeroDocumento = q.value(2).toString() + QStringLiteral(" | ") + q.value(3).toString();
                    t.vencimento = q.value(4).toDate();
                    t.emissao = q.value(5).toDate();
                    const Dinheiro valor = Dinheiro::deBanco(q.value(6));
                    t.centavos = valor.centavos();
                    t.especie = q.value(7).toString();
                    t.aceite = q.value(8).toString().trimmed().toUpper() == QLatin1String("S");
                    const Dinheiro taxa = Dinheiro::deBanco(q.value(9));
                    t.jurosDiaCentavos = arredondarNbr5891(jurosDiaMilesimos(valor.unidades(), taxa.unidades()), 10);
                    t.multaCentavos = centavos(q.value(10));
                    t.documentoPagador = q.value(11).toString();
                    t.nomePagador = q.value(12).toString();
                    t.enderecoPagador = q.value(13).toString();
                    t.bairroPagador = q.value(14).toString();
                    t.cepPagador = q.value(15).toString();
                    t.cidadePagador = q.value(16).toString();
                    t.ufPagador = q.value(17).toString();
                    titulos << t;
                }
            }
            if (titulos.isEmpty()) throw ErroBanco::doPrograma(QStringLiteral("Remessa já foi gerada"));
            const ArquivoRemessa a = remessaBancoDoBrasil400(*conta, numero, agora.date(), titulos);
            if (!a.erro.isEmpty()) throw ErroBanco::doPrograma(a.erro);

            const QString nome = nomeRemessaLivre(pasta, agora.date());
            if (nome.isEmpty())
                throw ErroBanco::doPrograma(QStringLiteral("Já há 99 remessas deste dia na pasta %1.").arg(pasta));
            QFile f(QDir(pasta).filePath(nome));
            // NewOnly: another workstation that took the same name a moment ago wins.
            if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                throw ErroBanco::doPrograma(QStringLiteral("Não foi possível criar o arquivo de remessa %1: %2")
                                                .arg(f.fileName(), f.errorString()));
            arquivoCriado = f.fileName();
            if (f.write(a.conteudo) != a.conteudo.size() || !f.flush())
                throw ErroBanco::doPrograma(QStringLiteral("Não foi possível gravar o arquivo de remessa %1: %2")
                                                .arg(f.fileName(), f.errorString()));
            f.close();

            if (antesDeMarcarRemessa) antesDeMarcarRemessa();
            for (qsizetype i = 0; i < titulos.size(); i += Lote) {
                const QList<TituloRemessa> lote = titulos.mid(i, Lote);
                QVariantList valores{agora.date().toString(Qt::ISODate), agora.time().toString(QStringLiteral("HH:mm:ss")), nome};
                for (const TituloRemessa& t : lote) valores << t.codrec;
                QSqlQuery u = financeiro::executar(
                    db,
                    QStringLiteral("UPDATE contasreceber SET RemessaQt = 1, envioRemessa = 'S', dtbaixaremessa = ?,"
                                   " hrbaixaremessa = ?, arqremessa = ? WHERE codrec IN (%1) AND COALESCE(RemessaQt, 0) = 0")
                        .arg(marcasSql(lote.size())),
                    valores);
                if (u.numRowsAffected() != lote.size())
                    throw ErroBanco::doPrograma(
                        QStringLiteral("Outro usuário enviou boletos desta lista enquanto a remessa era gerada. Nada foi marcado."));
            }
            financeiro::executar(db, QStringLiteral("UPDATE cadbanco SET SeqRemessa = ? WHERE codbanco = ?"),
                                 {numero, conta->codbanco});
            r.arquivo = arquivoCriado;
            r.numeroRemessa = numero;
            r.titulos = int(titulos.size());
        });
    } catch (const ErroBanco& e) {
        if (!arquivoCriado.isEmpty()) QFile::remove(arquivoCriado);
        ResultadoRemessa falha;
        falha.erro = e.mensagem();
        return falha;
    } catch (const ErroDinheiro& e) {
        if (!arquivoCriado.isEmpty()) QFile::remove(arquivoCriado);
        ResultadoRemessa falha;
        falha.erro = QStringLiteral("Valor inválido num boleto da lista: %1").arg(QString::fromUtf8(e.what()));
        return falha;
    }
    return r;
}

} // namespace telvara::boleto
