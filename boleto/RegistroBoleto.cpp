/*
 * Registers a generated boleto with the bank and stores the answer on the receivable.
 * registrarBoleto drives the sequence: read the account and the title, authenticate, send the JSON
 * body, judge the response, write a log file, and then update the row. Building the body and
 * judging the answer touch neither the database nor the network, so each can be followed from its
 * arguments alone. The NossoNumero read at the start travels through the whole path: it identifies
 * the title to the bank and guards the final update.
 */
#include "boleto/RegistroBoleto.h"

#include "boleto/CodigoBarras.h"
#include "boleto/LeituraCobranca.h"
#include "boleto/PaginaBoleto.h"
#include "boleto/Pix.h"
#include "core/AppPaths.h"
#include "core/Auxiliares.h"
#include "core/Configuracao.h"
#include "core/Dinheiro.h"
#include "financeiro/ExecucaoSql.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace telvara::boleto {

namespace {

QString dataBanco(const QDate& d) {
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

// Amounts stay in whole cents until this conversion for the JSON body: 12345 becomes 123.45.
double reais(qint64 centavos) {
    return double(centavos) / 100.0;
}

// An amount with the decimal comma, as the log writes them.
QString valorLog(qint64 centavos) {
    return Dinheiro::deCentavos(centavos).paraDecimal(2).replace(u'.', u',');
}

// Case and outer spaces are ignored, so " dm " gives 2. An empty or unlisted kind gives 99 and
// does not stop the registration.
int codigoTipoTitulo(const QString& especie) {
    const QString e = especie.trimmed().toUpper();
    if (e == u"DM") return 2;
    if (e == u"DS") return 4;
    if (e == u"NP") return 12;
    return 99;
}

} // namespace

// Counts digits after dropping punctuation: 11 give 1 (CPF), 14 give 2 (CNPJ) and any other count
// gives 0, which lerTituloRegistro refuses. The check digits are not verified here.
int tipoInscricao(const QString& documento) {
    const int n = int(apenasDigitos(documento).size());
    return n == 11 ? 1 : n == 14 ? 2 : 0;
}

// Refuses, before anything is sent, a receivable that is gone, has no boleto number, was already
// processed, or lacks a due date, a positive amount or a usable client document. Each refusal
// leaves its reason in `erro`.
std::optional<TituloRegistro> lerTituloRegistro(int codrec, QString* erro, const QSqlDatabase& db) {
    auto falhar = [&](const QString& m) {
        if (erro) *erro = m;
        return std::optional<TituloRegistro>();
    };
    QSqlQuery q = financeiro::executar(
        db,
        QStringLiteral("SELECT c.NossoNumero, c.numped, c.parcela, c.dtvencimento, c.dtfaturamento, c.dtprocessamento,"
                       " c.vlliq, c.especie, c.aceite, c.txjuros, c.Multa, c.mensagem01, c.mensagem02, c.mensagem03,"
                       " c.mensagem04, cl.cliente, IF(CHAR_LENGTH(COALESCE(cl.cnpj, '')) = 18, cl.cnpj, cl.cpf),"
                       " cl.endereco, cl.numero, cl.bairro, cl.cidade, cl.uf, cl.cep"
                       " FROM contasreceber c LEFT JOIN cadcliente cl ON cl.codcli = c.codcli WHERE c.codrec = ?"),
        {codrec});
    if (!q.next()) return falhar(QStringLiteral("O lançamento %1 não existe mais.").arg(codrec));
    bool ok = false;
    const qint64 numero = q.value(0).toString().trimmed().toLongLong(&ok);
    if (!ok || numero <= 0) return falhar(QStringLiteral("Este lançamento ainda não tem boleto gerado."));
    // registrarBoleto fills dtprocessamento when it stores the bank's answer, so a date here marks
    // a title that must not be sent again.
    if (!q.value(5).isNull()) return falhar(QStringLiteral("O boleto deste lançamento já foi processado."));
    TituloRegistro t;
    t.codrec = codrec;
    t.nossoNumero = numero;
    // The order number is padded to ten digits, as on the printed slip: 123 gives "0000000123".
    t.numeroDocumento = q.value(1).toString().trimmed().rightJustified(10, u'0');
    t.parcela = parcelaBoleto(q.value(2).toString());
    t.vencimento = q.value(3).toDate();
    t.emissao = q.value(4).toDate();
    t.centavos = Dinheiro::lerBanco(q.value(6)).value_or(Dinheiro()).centavos();
    t.especie = q.value(7).toString().trimmed();
    t.aceite = q.value(8).toString().trimmed().toUpper() == QLatin1String("S");
    t.taxaJurosMensal = Dinheiro::lerBanco(q.value(9)).value_or(Dinheiro()).paraDecimal(4);
    t.multaCentavos = Dinheiro::lerBanco(q.value(10)).value_or(Dinheiro()).centavos();
    // Empty messages are kept, so the list has four entries; corpoRegistro leaves the empty ones
    // out of the body.
    for (int i = 11; i <= 14; ++i) t.mensagens << SemAcentos(q.value(i).toString().trimmed());
    t.nomePagador = SemAcentos(q.value(15).toString().trimmed());
    t.documentoPagador = q.value(16).toString().trimmed();
    const QString rua = SemAcentos(q.value(17).toString().trimmed());
    const QString num = q.value(18).toString().trimmed();
    // The number joins the street only when there is one, which avoids a trailing comma.
    t.enderecoPagador = num.isEmpty() ? rua : rua + QStringLiteral(", ") + num;
    t.bairroPagador = SemAcentos(q.value(19).toString().trimmed());
    t.cidadePagador = SemAcentos(q.value(20).toString().trimmed());
    t.ufPagador = q.value(21).toString().trimmed().toUpper();
    t.cepPagador = apenasDigitos(q.value(22).toString());
    if (!t.vencimento.isValid() || t.centavos <= 0)
        return falhar(QStringLiteral("O lançamento não tem vencimento ou valor para o boleto."));
    // A client missing from the left join has an empty document and is caught here as well.
    if (tipoInscricao(t.documentoPagador) == 0)
        return falhar(QStringLiteral("O cliente deste lançamento não tem CPF ou CNPJ válido: corrija o cadastro "
                                     "antes de registrar o boleto."));
    return t;
}

// Expects a title that passed lerTituloRegistro: a valid due date, a positive amount and a
// document of 11 or 14 digits. Document, postal code and agreement go as numbers, so leading zeros
// disappear: "01234-567" is sent as 1234567.
QJsonObject corpoRegistro(const TituloRegistro& t, const ContaCobranca& conta) {
    const QString convenio = apenasDigitos(conta.convenio);
    // With no positive rate the object holds type 0 alone; otherwise it is replaced by type 2 with
    // the monthly percentage. A text that is not a number converts to 0 and so charges no
    // interest.
    QJsonObject juros{{QStringLiteral("tipo"), 0}};
    const double taxa = t.taxaJurosMensal.toDouble();
    if (taxa > 0) juros = QJsonObject{{QStringLiteral("tipo"), 2}, {QStringLiteral("porcentagem"), taxa}};
    // The fine follows the same pattern: type 0 alone, or type 1 with an amount in reais and the
    // date it starts. A title due on the 10th is fined from the 15th, the date lerDadosBoleto
    // prints.
    QJsonObject multa{{QStringLiteral("tipo"), 0}};
    if (t.multaCentavos > 0)
        multa = QJsonObject{{QStringLiteral("tipo"), 1},
                            {QStringLiteral("data"), dataBanco(t.vencimento.addDays(5))},
                            {QStringLiteral("valor"), reais(t.multaCentavos)}};
    // Dropping empty messages keeps double spaces out of the joined text.
    QStringList mensagens;
    for (const QString& m : t.mensagens)
        if (!m.isEmpty()) mensagens << m;
    // A title without an issue date is sent with its due date in that field, since an invalid date
    // would become an empty string. The client title number is derived from the agreement and
    // NossoNumero, so a new attempt for the same receivable carries the same identification.
    QJsonObject corpo{
        {QStringLiteral("numeroConvenio"), convenio.toLongLong()},
        {QStringLiteral("numeroCarteira"), apenasDigitos(conta.carteira).toInt()},
        {QStringLiteral("numeroVariacaoCarteira"), conta.variacao.toInt()},
        {QStringLiteral("codigoModalidade"), 1},
        {QStringLiteral("dataEmissao"), dataBanco(t.emissao.isValid() ? t.emissao : t.vencimento)},
        {QStringLiteral("dataVencimento"), dataBanco(t.vencimento)},
        {QStringLiteral("valorOriginal"), reais(t.centavos)},
        {QStringLiteral("valorAbatimento"), 0},
        {QStringLiteral("indicadorAceiteTituloVencido"), QStringLiteral("S")},
        {QStringLiteral("numeroDiasLimiteRecebimento"), DiasLimitePagamento},
        {QStringLiteral("codigoAceite"), t.aceite ? QStringLiteral("A") : QStringLiteral("N")},
        {QStringLiteral("codigoTipoTitulo"), codigoTipoTitulo(t.especie)},
        {QStringLiteral("descricaoTipoTitulo"), t.especie},
        {QStringLiteral("indicadorPermissaoRecebimentoParcial"), QStringLiteral("N")},
        {QStringLiteral("numeroTituloBeneficiario"), t.numeroDocumento},
        {QStringLiteral("numeroTituloCliente"), numeroTituloClienteBancoDoBrasil(convenio, t.nossoNumero)},
        {QStringLiteral("mensagemBloquetoOcorrencia"), mensagens.join(u' ')},
        {QStringLiteral("jurosMora"), juros},
        {QStringLiteral("multa"), multa},
        {QStringLiteral("pagador"),
         QJsonObject{{QStringLiteral("tipoInscricao"), tipoInscricao(t.documentoPagador)},
                     {QStringLiteral("numeroInscricao"), apenasDigitos(t.documentoPagador).toLongLong()},
                     {QStringLiteral("nome"), t.nomePagador},
                     {QStringLiteral("endereco"), t.enderecoPagador},
                     {QStringLiteral("cep"), t.cepPagador.toLongLong()},
                     {QStringLiteral("cidade"), t.cidadePagador},
                     {QStringLiteral("bairro"), t.bairroPagador},
                     {QStringLiteral("uf"), t.ufPagador}}},
        {QStringLiteral("indicadorPix"), QStringLiteral("S")},
    };
    return corpo;
}

// Success needs more than a good HTTP status: there must be no rejections, a valid bar code, a
// typed line that matches it and a PIX text with a correct CRC. The fields read are kept on
// failure too, because the log records them.
ResultadoRegistro interpretarRegistro(const RespostaHttp& resposta) {
    ResultadoRegistro r;
    r.status = resposta.status;
    r.json = resposta.corpo;
    r.tempoEsgotado = resposta.tempoEsgotado;
    // Without a response there is no body to judge, so the method leaves with the timeout message
    // or the transport's own error.
    if (!resposta.chegou) {
        r.motivo = resposta.tempoEsgotado
                       ? QStringLiteral("O banco não respondeu a tempo. Tente de novo: o boleto mantém o seu número.")
                       : resposta.erro;
        return r;
    }
    r.rejeicoes = lerRejeicoes(resposta.corpo);
    // A body that is not a JSON object yields an empty object here, not an error. The fields then
    // come out empty, and a response with a success status is refused at the bar code check.
    const QJsonObject o = QJsonDocument::fromJson(resposta.corpo).object();
    r.numero = o.value(QLatin1String("numero")).toString();
    // The bar code and typed line are reduced to digits, so punctuation from the bank does not
    // affect the comparisons below.
    r.codigoBarras = apenasDigitos(o.value(QLatin1String("codigoBarraNumerico")).toString());
    r.linhaDigitavel = apenasDigitos(o.value(QLatin1String("linhaDigitavel")).toString());
    const QJsonObject qr = o.value(QLatin1String("qrCode")).toObject();
    r.qrCode = qr.value(QLatin1String("emv")).toString().trimmed();
    r.qrUrl = qr.value(QLatin1String("url")).toString();
    // The first failing test sets the reason, and the order matters: the bank's own rejections
    // explain more than the bare status, and the bar code must be valid before the typed line can
    // be derived from it.
    QString porque;
    if (!r.rejeicoes.isEmpty()) {
        QStringList l;
        for (const RejeicaoCobranca& j : r.rejeicoes)
            l << (j.codigo.isEmpty() ? j.mensagem : QStringLiteral("%1 - %2").arg(j.codigo, j.mensagem));
        // The bank's text is inserted last, so a "%1" inside it is not taken for a placeholder.
        porque = QStringLiteral("O banco recusou o boleto (HTTP %1): %2").arg(resposta.status).arg(l.join(QStringLiteral("; ")));
    } else if (!resposta.sucesso()) {
        porque = QStringLiteral("O banco recusou o boleto (HTTP %1).").arg(resposta.status);
    } else if (!codigoBarrasValido(r.codigoBarras)) {
        porque = QStringLiteral("O banco não devolveu um código de barras válido.");
    } else if (r.linhaDigitavel.isEmpty() || r.linhaDigitavel != linhaDigitavel(r.codigoBarras)) {
        // The expected typed line is computed from the returned bar code, so a line belonging to
        // another title is refused even when it looks complete.
        porque = QStringLiteral("O banco não devolveu a linha digitável do código de barras.");
    } else if (r.qrCode.isEmpty()) {
        porque = QStringLiteral("O banco não devolveu o código PIX do boleto.");
    } else if (const QString pix = conferirEmv(r.qrCode); !pix.isEmpty()) {
        porque = QStringLiteral("O código PIX devolvido pelo banco é inválido: %1").arg(pix);
    }
    // An empty reason is what marks success, so a new check has to set `porque` to have effect.
    r.registrado = porque.isEmpty();
    r.motivo = porque;
    return r;
}

// A blank setting falls back to "logBoleto" in the working folder.
QString pastaLogBoleto() {
    const QString p = Configuracao::texto(QStringLiteral("PastaLogBoleto")).trimmed();
    return p.isEmpty() ? AppPaths::naPastaTrabalho(QStringLiteral("logBoleto")) : p;
}

// Writes both successes and failures and returns the file's path, or an empty string with the
// reason in `erro`. Lines are collected in order as sections of "key=value"; keys such as
// Cod_Retorno and Versao repeat, so a reader must take the section into account.
QString gravarLogRegistro(const QString& pasta, const QDateTime& momento, const TituloRegistro& t,
                          const ContaCobranca& conta, const ResultadoRegistro& r,
                          const std::function<QString(const QString&)>& redigir, QString* erro) {
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(pasta)) {
        if (erro) *erro = QStringLiteral("Não foi possível criar a pasta do log do boleto: %1").arg(pasta);
        return {};
    }
    QStringList l;
    auto par = [&l](const char* chave, const QString& valor) { l << QString::fromLatin1(chave) + valor; };
    const QString data = momento.toString(QStringLiteral("dd/MM/yyyy"));
    const QString hora = momento.toString(QStringLiteral("hh:mm:ss"));
    // value(0) gives a default entry when the list is empty, so the lines below need no test for a
    // missing rejection.
    const RejeicaoCobranca primeira = r.rejeicoes.value(0);
    // Success writes "0"; a failure writes the first rejection's code, which is empty when the
    // refusal came from another check.
    par("Cod_Retorno=", r.registrado ? QStringLiteral("0") : primeira.codigo);
    par("Msg_Retorno=", r.registrado ? QString() : r.motivo);
    // Status 0 stands for a call that brought no HTTP answer and is logged as a connection
    // problem; other values are logged as the bank's.
    par("Ori_Retorno=", r.status == 0 ? QStringLiteral("CONEXAO") : QStringLiteral("BANCO"));
    par("HTTP_Result=", QString::number(r.status));
    par("JSON=", QString::fromUtf8(r.json));
    // Rejections are numbered from 0 in the log, so two of them become [Rejeicao 0] and [Rejeicao
    // 1].
    for (int i = 0; i < r.rejeicoes.size(); ++i) {
        const RejeicaoCobranca& j = r.rejeicoes.at(i);
        l << QStringLiteral("[Rejeicao %1]").arg(i);
        par("Campo=", j.campo);
        par("Codigo=", j.codigo);
        par("Versao=", j.versao);
        par("Mensagem=", j.mensagem);
        par("Ocorrencia=", j.ocorrencia);
        par("Valor=", j.valor);
    }
    l << QStringLiteral("HEADER");
    par("Versao=", QStringLiteral("1.2"));
    par("Autenticacao=", QStringLiteral("OAuth2 client_credentials (omitida)"));
    par("Usuario_Servico=", QString());
    par("Usuario=", QString());
    par("Operacao=", QStringLiteral("REGISTRAR"));
    par("Indice=", QStringLiteral("0"));
    par("Sistema_Origem=", QStringLiteral("Telvara"));
    par("Agencia=", conta.agencia);
    par("ID_Origem=", QString());
    par("Data_Hora=", data + u' ' + hora);
    par("ID_Processo=", apenasDigitos(conta.convenio));
    l << QStringLiteral("DADOS");
    par("Excessao=", r.status == 0 ? r.motivo : QString());
    l << QStringLiteral("CONTROLE_NEGOCIAL");
    par("Origem_Retorno=", QString());
    par("NSU=", QString());
    par("Cod_Retorno=", primeira.codigo);
    par("Msg_Retorno=", primeira.mensagem);
    l << QStringLiteral("COMPROVANTE");
    par("Data=", data);
    par("Hora=", hora);
    l << QStringLiteral("ID_BOLETO");
    par("Codigo_Barras=", r.codigoBarras);
    par("Linha_Digitavel=", r.linhaDigitavel);
    par("Nosso_Numero=", r.numero);
    par("URL=", r.qrUrl);
    l << QStringLiteral("CONSULTA_BOLETO");
    par("Numero_Documento=", t.numeroDocumento);
    par("Data_Vencimento=", t.vencimento.toString(QStringLiteral("dd/MM/yyyy")));
    par("Valor=", valorLog(t.centavos));
    // The section depends on a bar code having come back, not on `registrado`: an answer refused
    // for its PIX code still has its title data logged.
    if (!r.codigoBarras.isEmpty()) {
        l << QStringLiteral("TITULO_RETORNO");
        par("vencimento_titulo=", t.vencimento.toString(QStringLiteral("dd/MM/yyyy")));
        par("tipo_carteira_titulo=", conta.carteira);
        par("nosso_numero=", r.numero);
        par("seu_numero=", t.numeroDocumento);
        par("especie=", t.especie);
        par("codigo_barras=", r.codigoBarras);
        par("numero_linha_digitavel=", r.linhaDigitavel);
        par("local_pagamento=", QStringLiteral("PAGAVEL EM QUALQUER BANCO"));
        par("data_processamento=", data);
        par("data_emissao=", t.emissao.toString(QStringLiteral("dd/MM/yyyy")));
        par("uso_banco=", QString());
        par("valor_titulo=", valorLog(t.centavos));
        // The discount, deduction, interest and addition lines are fixed at zero, so the total
        // below equals the title's amount.
        par("valor_desconto=", valorLog(0));
        par("valor_outra_deducao=", valorLog(0));
        par("valor_juro_multa=", valorLog(0));
        par("valor_outro_acrescimo=", valorLog(0));
        par("valor_total_cobrado=", valorLog(t.centavos));
        par("QrCode=", r.qrCode);
        par("texto_informacao_cliente_beneficiario=", t.mensagens.join(u' ').trimmed());
    }
    // Redaction runs once over the complete text, including the bank's raw JSON, so a line
    // appended after this point would skip it. The test is needed because calling an empty
    // std::function throws; without a function the text is written unchanged.
    const QString texto = redigir ? redigir(l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))
                                  : l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    const QString base = QStringLiteral("RetornoRegistro") + momento.toString(QStringLiteral("ddMMyyyyhhmmss"));
    // Created new, readable by its owner only; a second attempt in the same
    // second gets a suffix instead of overwriting the first one's log.
    for (int n = 1; n < 100; ++n) {
        const QString nome = QDir(pasta).filePath(base + (n == 1 ? QString() : QStringLiteral("-%1").arg(n)) +
                                                  QStringLiteral(".txt"));
        QFile f(nome);
        // NewOnly makes opening fail when the name is taken. An existing file leads to the next
        // suffix, "-2" after the plain name and up to "-99", while another failure, such as a
        // folder without write permission, ends the attempts.
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            if (f.exists()) continue;
            break;
        }
        const QByteArray dados = texto.toUtf8();
        // flush brings out write errors still held in the buffer, such as a full disk. The
        // incomplete file is then removed so that it is not mistaken for a finished log.
        if (f.write(dados) != dados.size() || !f.flush()) {
            f.close();
            f.remove();
            break;
        }
        return nome;
    }
    if (erro) *erro = QStringLiteral("Não foi possível gravar o log do boleto na pasta %1.").arg(pasta);
    return {};
}

// Returns every outcome it handles in the result: a refusal before sending, a connection or bank
// failure, and a database error caught as ErroBanco. Refusals before the API object exists leave
// no log; from authentication on, an attempt is logged whether or not it succeeds.
ResultadoRegistro registrarBoleto(int codrec, const AcessoApiCobranca& acesso, const QDateTime& momento,
                                  const QSqlDatabase& db) {
    ResultadoRegistro r;
    try {
        QString erro;
        const std::optional<ContaCobranca> conta = lerContaCobranca(&erro, db);
        if (!conta) {
            r.motivo = erro;
            return r;
        }
        const std::optional<TituloRegistro> titulo = lerTituloRegistro(codrec, &erro, db);
        if (!titulo) {
            r.motivo = erro;
            return r;
        }
        // The settings are checked before the API object is created, so a configuration problem
        // ends here without a network call.
        if (const QString problema = acesso.conferir(); !problema.isEmpty()) {
            r.motivo = problema;
            return r;
        }
        ApiCobrancaBB api(acesso);
        // A failed authentication skips the sending but still goes through the log step below with
        // its reason.
        if (!api.autenticar(&erro)) {
            r.motivo = erro;
        } else {
            r = interpretarRegistro(api.registrar(corpoRegistro(*titulo, *conta)));
        }
        QString erroLog;
        // The log comes before the update, so the bank's answer is on file even if the database
        // then fails. It therefore tells what the bank decided, not whether the row was saved.
        r.arquivoLog = gravarLogRegistro(pastaLogBoleto(), momento, *titulo, *conta, r,
                                         [&api](const QString& t) { return api.redigir(t); }, &erroLog);
        // A log that cannot be written becomes a warning of its own and does not change the
        // registration's result.
        r.avisoLog = erroLog;
        // The reason shown to the user gets the same redaction as the log, since it may carry text
        // from the bank or the connection.
        r.motivo = api.redigir(r.motivo);
        if (!r.registrado) return r;
        // Stored only while the row is still the one registered: not processed
        // by another workstation meanwhile, and with the number sent.
        QSqlQuery u = financeiro::executar(
            db,
            QStringLiteral("UPDATE contasreceber SET CodBarras = ?, LinhaDigitavel = ?, QrCode = ?, dtprocessamento = ?"
                           " WHERE codrec = ? AND dtprocessamento IS NULL AND NossoNumero REGEXP '^[0-9]{1,18}$'"
                           " AND CAST(NossoNumero AS UNSIGNED) = ?"),
            {r.codigoBarras, r.linhaDigitavel, r.qrCode, momento.date().toString(Qt::ISODate), codrec,
             titulo->nossoNumero});
        // The update turns a NULL dtprocessamento into a date, so a matching row counts as
        // changed. Zero rows means the receivable was processed, renumbered or deleted in the
        // meantime. The pattern limits NossoNumero to 18 digits, which keeps the cast within 64
        // bits, and comparing as numbers lets "00012" match 12.
        if (u.numRowsAffected() != 1) {
            r.registrado = false;
            r.motivo = QStringLiteral("O banco registrou o boleto, mas outro usuário alterou o lançamento enquanto "
                                      "isso; nada foi gravado. Verifique o lançamento e imprima o boleto de novo.");
        }
    } catch (const ErroBanco& e) {
        // The error can come after the bank accepted the title, when `registrado` is already true;
        // clearing it stops the caller taking an unsaved registration for a finished one.
        r.registrado = false;
        r.motivo = e.mensagem();
    }
    return r;
}

} // namespace telvara::boleto
