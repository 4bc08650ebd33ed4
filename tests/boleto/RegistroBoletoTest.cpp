// Online registration of a generated boleto against the bank's stand-in:
// what is sent (token, key, title), what the bank's answers store, and the
// log with the secrets taken out.
#include "boleto/EmissaoBoleto.h"
#include "boleto/LeituraCobranca.h"
#include "boleto/RegistroBoleto.h"
#include "core/BancoDados.h"
#include "financeiro/ExecucaoSql.h"
#include "tests/boleto/BancoDoBrasilTeste.h"
#include "tests/support/BancoDeTeste.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::boleto;
using namespace telvara::teste;

namespace {

// The due date goes both into the inserted rows and into the bank answers built by sucesso(), so
// bar code and title agree. Expected texts such as 10.03.2026 and the fine date 15.03.2026 are
// written out from it and must change with it.
const QDate Vencimento(2026, 3, 10);
// Passed in as the time of registration, so results can be compared exactly: the log is named
// RetornoRegistro09022026143015.txt and the processing date stored is 2026-02-09.
const QDateTime Momento(QDate(2026, 2, 9), QTime(14, 30, 15));

// Each test starts with one company, one bank account, two clients and receivable 1, which has no
// boleto yet. A test calls gerar() before registrarBoleto(), because a row without a generated
// boleto is refused before the bank is contacted.
class RegistroBoletoTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // server that did not start.
        ASSERT_TRUE(bb.servidor.ativo());
        bb.configurar(); // TesteComBanco cleared the settings
        executarSql("INSERT INTO cadempresa (codempresa, razaosocial, cnpj) VALUES (1, 'TELVARA SERVICOS LTDA',"
                    " '12.345.678/0001-95')");
        // NossoNumAtual is the number the next boleto takes: the first gerar() uses 1500 and
        // leaves 1501. The rate 2.5, the fine 7.5 and the accented messages come back in the
        // checks of the request body.
        executarSql("INSERT INTO cadbanco (codbanco, banco, numbanco, numbancoCob, Especie, Carteira, Convennio,"
                    " agencia, DigitoAgencia, contacorrente, DigConta, NossoNumAtual, TaxaJuros, Multa, mensagem01,"
                    " mensagem02, mensagem03, mensagem04) VALUES (3, 'BANCO DO BRASIL', '001', '1', 'DS', '17',"
                    " '1234567', '1234', '5', '98765', '0', '1500', 2.5, 7.5, 'ATENÇÃO', 'X', '', 'Não receber')");
        // Client 7 has only a CPF, accents, a lower-case state and a postal code with a leading
        // zero; client 8 has only a CNPJ. Together they cover both document types and the clean-up
        // of the payer's fields.
        executarSql("INSERT INTO cadcliente (codcli, cliente, cpf, cnpj, endereco, numero, bairro, cidade, uf, cep)"
                    " VALUES (7, 'JOSÉ DA SILVA', '123.456.789-09', '', 'RUA DAS FLORES', '12', 'CENTRO',"
                    " 'SÃO PAULO', 'sp', '01310-100'),"
                    " (8, 'POSTO AVENIDA LTDA', '', '11.222.333/0001-81', 'AV BRASIL', '', 'JARDIM', 'CAMPINAS',"
                    " 'SP', '13000-000')");
        // The amount must stay equal to the 125040 cents that sucesso() puts in the bank's answer.
        receber(1, 7, 1250.40);
    }
    // Order 4521, instalment 2/3 and the billing date are the same for each row; a test that needs
    // other values updates the row afterwards. The row has no boleto number until gerar() runs.
    static void receber(int codrec, int codcli, double valor) {
        executarSql(QStringLiteral("INSERT INTO contasreceber (codrec, codcli, numped, parcela, vlliq, dtvencimento,"
                                   " dtfaturamento) VALUES (?, ?, 4521, '2/3', ?, ?, '2026-02-05 10:00:00')"),
                    {codrec, codcli, valor, Vencimento.toString(Qt::ISODate)});
    }
    // A failed ASSERT here only leaves this helper, not the calling test, which then goes on with
    // a row that has no boleto. The helper must return void for ASSERT to compile.
    static void gerar(int codrec) {
        const ResultadoEmissao e = emitirBoleto(codrec, QStringLiteral("extra"), QDateTime());
        ASSERT_TRUE(e.erro.isEmpty()) << e.erro.toStdString();
    }
    // Joins the columns that a registration fills into one text, so a single comparison shows
    // whether anything was stored. CONCAT_WS skips NULLs, so COALESCE puts a dash in their place
    // to keep the positions: a generated but unregistered row reads 1500|-|-|-|-. The PIX code is
    // reduced to qr because of its length.
    static QString colunas(int codrec) {
        return valorUnico("SELECT CONCAT_WS('|', NossoNumero, COALESCE(dtprocessamento, '-'), COALESCE(CodBarras, '-'),"
                          " COALESCE(LinhaDigitavel, '-'), IF(COALESCE(QrCode, '') = '', '-', 'qr'))"
                          " FROM contasreceber WHERE codrec = ?",
                          {codrec})
            .toString();
    }
    // Gives bare file names sorted by name, and an empty list when the directory does not exist,
    // which is how a test sees that nothing was logged.
    QStringList logs() const {
        return QDir(pasta.path() + QStringLiteral("/bkp/logBoleto")).entryList(QDir::Files, QDir::Name);
    }
    QByteArray lerLog(const QString& nome) const {
        QFile f(pasta.path() + QStringLiteral("/bkp/logBoleto/") + nome);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The answer of a bank that accepts receivable 1: agreement 1234567, the first number of the
    // counter, the same due date, and 1250.40 as 125040 cents. Tests for bad answers copy it and
    // spoil one field.
    QJsonObject sucesso(qint64 numero = 1500) const {
        return respostaRegistroBB(QStringLiteral("1234567"), numero, Vencimento, 125040);
    }

    BancoDoBrasilFalso bb;
};

// Searches for each secret as plain text and in base64, since a header or body can carry it in
// either form. It serves for logs and for messages shown to the user.
void naoContem(const QByteArray& texto, const char* onde) {
    for (const QString& s : {SegredoTeste, ChaveAplicacaoTeste, TokenTeste, IdClienteTeste}) {
        EXPECT_FALSE(texto.contains(s.toUtf8())) << onde << " holds " << s.toStdString();
        EXPECT_FALSE(texto.contains(s.toUtf8().toBase64())) << onde << " holds " << s.toStdString() << " in base64";
    }
    // The Basic header encodes id and secret as one text. Base64 works on groups of three bytes,
    // so the encoded pair need not contain the encoding of either part and has to be searched for
    // itself.
    EXPECT_FALSE(texto.contains((IdClienteTeste + u':' + SegredoTeste).toUtf8().toBase64())) << onde;
}

} // namespace

TEST_F(RegistroBoletoTest, TituloMontadoComoOBancoPede) {
    gerar(1);
    receber(2, 8, 80);
    // Gives row 2 a short order number, to show the zero padding, and an instalment that is not a
    // number pair, which must come out as 1/1.
    executarSql("UPDATE contasreceber SET numped = 77, parcela = 'X' WHERE codrec = 2");
    // The order of the two gerar() calls matters: row 1 takes number 1500 and row 2 takes 1501, as
    // the table below expects.
    gerar(2);
    struct Caso {
        const char* nome;
        int codrec;
        QString numeroTitulo, documento, parcela;
        int tipoInscricao;
        qint64 inscricao;
        double valor;
    };
    // The title number is three zeros, the seven digits of the agreement and the boleto number
    // padded to ten: 000, 1234567, 0000001500. The order number is padded to ten digits as well.
    // Document type 1 goes with a CPF and 2 with a CNPJ, sent as numbers without punctuation.
    const Caso casos[] = {
        {"pessoa fisica, parcela 2/3", 1, QStringLiteral("00012345670000001500"), QStringLiteral("0000004521"),
         QStringLiteral("2/3"), 1, 12345678909LL, 1250.40},
        {"pessoa juridica, parcela sem numero", 2, QStringLiteral("00012345670000001501"),
         QStringLiteral("0000000077"), QStringLiteral("1/1"), 2, 11222333000181LL, 80.0},
    };
    QString erro;
    const std::optional<ContaCobranca> conta = lerContaCobranca(&erro);
    // Must be fatal: the loop dereferences the account.
    ASSERT_TRUE(conta) << erro.toStdString();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::optional<TituloRegistro> t = lerTituloRegistro(c.codrec, &erro);
        ASSERT_TRUE(t) << erro.toStdString();
        EXPECT_EQ(t->parcela, c.parcela);
        const QJsonObject o = corpoRegistro(*t, *conta);
        EXPECT_EQ(o.value("numeroTituloCliente").toString(), c.numeroTitulo);
        EXPECT_EQ(o.value("numeroTituloBeneficiario").toString(), c.documento);
        EXPECT_EQ(o.value("numeroConvenio").toInteger(), 1234567);
        EXPECT_EQ(o.value("numeroCarteira").toInt(), 17);
        EXPECT_EQ(o.value("numeroVariacaoCarteira").toInt(), 19);
        EXPECT_EQ(o.value("dataVencimento").toString(), QStringLiteral("10.03.2026"));
        // The issue date is the row's billing date, 5 February, and not the day the boleto was
        // generated or registered.
        EXPECT_EQ(o.value("dataEmissao").toString(), QStringLiteral("05.02.2026"));
        EXPECT_DOUBLE_EQ(o.value("valorOriginal").toDouble(), c.valor);
        EXPECT_EQ(o.value("codigoTipoTitulo").toInt(), 4); // DS
        EXPECT_EQ(o.value("codigoAceite").toString(), QStringLiteral("A"));
        EXPECT_EQ(o.value("indicadorPix").toString(), QStringLiteral("S"));
        // Interest: the monthly rate (code 2); fine: the fixed amount from the due date + 5 days.
        EXPECT_EQ(o.value("jurosMora").toObject().value("tipo").toInt(), 2);
        EXPECT_DOUBLE_EQ(o.value("jurosMora").toObject().value("porcentagem").toDouble(), 2.5);
        EXPECT_EQ(o.value("multa").toObject().value("tipo").toInt(), 1);
        EXPECT_EQ(o.value("multa").toObject().value("data").toString(), QStringLiteral("15.03.2026"));
        EXPECT_DOUBLE_EQ(o.value("multa").toObject().value("valor").toDouble(), 7.5);
        const QJsonObject pagador = o.value("pagador").toObject();
        EXPECT_EQ(pagador.value("tipoInscricao").toInt(), c.tipoInscricao);
        EXPECT_EQ(pagador.value("numeroInscricao").toInteger(), c.inscricao);
        // The bank row's first message, ATENÇÃO, holds this letter, which must not reach the
        // request.
        EXPECT_FALSE(o.value("mensagemBloquetoOcorrencia").toString().contains(QStringLiteral("Ã")));
    }
    // Accents go from the payer's fields.
    const QJsonObject jose = corpoRegistro(*lerTituloRegistro(1, &erro), *conta).value("pagador").toObject();
    // Row 1 can be dereferenced without a check here, because the loop above ends the test if it
    // could not be read.
    EXPECT_EQ(jose.value("nome").toString(), QStringLiteral("JOSE DA SILVA"));
    EXPECT_EQ(jose.value("cidade").toString(), QStringLiteral("SAO PAULO"));
    EXPECT_EQ(jose.value("uf").toString(), QStringLiteral("SP"));
    // Sent as a number, so 01310-100 loses its hyphen and its leading zero.
    EXPECT_EQ(jose.value("cep").toInteger(), 1310100);
}

TEST_F(RegistroBoletoTest, TituloSemCondicoesNaoChegaAoBanco) {
    receber(2, 7, 50);
    receber(3, 7, 50);
    // Spoils the CPF of the client that rows 2 and 3 share. Row 2 must still report the missing
    // boleto, which shows that this check comes before the one on the document.
    executarSql("UPDATE cadcliente SET cpf = '123' WHERE codcli = 7");
    // Generating succeeds even with the bad CPF; only registration demands a valid document.
    // Without this call row 3 would stop at the missing boleto.
    gerar(3);
    const struct {
        const char* nome;
        int codrec;
        QString erro;
    } casos[] = {
        {"sem boleto gerado", 2, QStringLiteral("Este lançamento ainda não tem boleto gerado.")},
        {"cliente sem documento valido", 3,
         QStringLiteral("O cliente deste lançamento não tem CPF ou CNPJ válido: corrija o cadastro antes de registrar "
                        "o boleto.")},
        {"lancamento inexistente", 99, QStringLiteral("O lançamento 99 não existe mais.")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const ResultadoRegistro r = registrarBoleto(c.codrec, AcessoApiCobranca::daConfiguracao(), Momento);
        EXPECT_FALSE(r.registrado);
        EXPECT_EQ(r.motivo, c.erro);
    }
    // These refusals come before any network use: not even a token is requested, and no log is
    // written.
    EXPECT_TRUE(bb.servidor.pedidos().isEmpty());
    EXPECT_TRUE(logs().isEmpty());
}

TEST_F(RegistroBoletoTest, RegistroAceitoGuardaOsCodigosEOLogSemSegredos) {
    gerar(1);
    bb.aceitarRegistro(sucesso());
    const ResultadoRegistro r = registrarBoleto(1, AcessoApiCobranca::daConfiguracao(), Momento);
    ASSERT_TRUE(r.registrado) << r.motivo.toStdString();
    const QJsonObject esperado = sucesso();
    const QString barras = esperado.value("codigoBarraNumerico").toString();
    // The line the bank sends must equal the one worked out from the bar code, so the expected
    // value is computed with linhaDigitavel(). The processing date is the day of Momento.
    EXPECT_EQ(colunas(1), QStringLiteral("1500|2026-02-09|%1|%2|qr").arg(barras, linhaDigitavel(barras)));
    EXPECT_EQ(valorUnico("SELECT QrCode FROM contasreceber WHERE codrec = 1").toString(),
              esperado.value("qrCode").toObject().value("emv").toString());

    // The token by client credentials, then the registration with the token and the key.
    const QList<PedidoRecebido> token = bb.servidor.pedidos(CaminhoToken);
    ASSERT_EQ(token.size(), 1);
    EXPECT_EQ(token[0].cabecalhos.value("authorization"),
              QStringLiteral("Basic ") + QString::fromLatin1((IdClienteTeste + u':' + SegredoTeste).toUtf8().toBase64()));
    const QUrlQuery formulario(QString::fromUtf8(token[0].corpo));
    EXPECT_EQ(formulario.queryItemValue("grant_type"), QStringLiteral("client_credentials"));
    // FullyDecoded undoes the percent-encoding, so the space between the two scopes compares as a
    // space.
    EXPECT_EQ(formulario.queryItemValue("scope", QUrl::FullyDecoded),
              QStringLiteral("cobrancas.boletos-info cobrancas.boletos-requisicao"));
    const QList<PedidoRecebido> registro = bb.servidor.pedidos(CaminhoBoletos);
    ASSERT_EQ(registro.size(), 1);
    EXPECT_EQ(registro[0].metodo, QStringLiteral("POST"));
    EXPECT_EQ(registro[0].cabecalhos.value("authorization"), QStringLiteral("Bearer ") + TokenTeste);
    // The application key travels in the query string, so it is among the values that naoContem()
    // looks for in the log.
    EXPECT_EQ(registro[0].consulta.queryItemValue("gw-dev-app-key"), ChaveAplicacaoTeste);
    EXPECT_EQ(QJsonDocument::fromJson(registro[0].corpo).object().value("numeroTituloCliente").toString(),
              QStringLiteral("00012345670000001500"));

    // The log: named by the moment, the owner's only, in the order of its keys, no secret in it.
    ASSERT_EQ(logs(), QStringList{QStringLiteral("RetornoRegistro09022026143015.txt")});
    const QFileDevice::Permissions modo = QFile::permissions(r.arquivoLog);
    EXPECT_TRUE(modo.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // The unwanted bits are tested one by one instead of comparing the whole value, because Qt can
    // also report the current user's permissions in separate flags.
    EXPECT_FALSE(modo & (QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                         QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther |
                         QFileDevice::ExeOther));
    const QByteArray log = lerLog(logs().first());
    naoContem(log, "log");
    const QStringList linhas = QString::fromUtf8(log).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QStringList chaves;
    // Cuts each line to its key and keeps the equals sign, so HTTP_Result=201 becomes HTTP_Result=
    // while a section title such as HEADER stays bare. The order can then be checked apart from
    // the values.
    for (const QString& l : linhas) chaves << l.section(u'=', 0, 0) + (l.contains(u'=') ? QStringLiteral("=") : QString());
    const QStringList inicio{"Cod_Retorno=", "Msg_Retorno=", "Ori_Retorno=", "HTTP_Result=", "JSON=", "HEADER"};
    EXPECT_EQ(chaves.mid(0, 6), inicio);
    EXPECT_TRUE(linhas.contains(QStringLiteral("HTTP_Result=201")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("codigo_barras=") + barras));
    EXPECT_TRUE(linhas.contains(QStringLiteral("Data_Hora=09/02/2026 14:30:15")));
    // The log writes the amount with a decimal comma, unlike the number in the JSON request.
    EXPECT_TRUE(linhas.contains(QStringLiteral("valor_titulo=1250,40")));
    EXPECT_GT(chaves.indexOf("TITULO_RETORNO"), chaves.indexOf("CONSULTA_BOLETO"));
    EXPECT_EQ(chaves.last(), QStringLiteral("texto_informacao_cliente_beneficiario="));

    // Processed now: a second registration is refused without a call.
    const ResultadoRegistro de_novo = registrarBoleto(1, AcessoApiCobranca::daConfiguracao(), Momento);
    EXPECT_FALSE(de_novo.registrado);
    EXPECT_EQ(de_novo.motivo, QStringLiteral("O boleto deste lançamento já foi processado."));
    // Two is the token request and the registration of the first call; the refused call adds none.
    EXPECT_EQ(bb.servidor.pedidos().size(), 2);
}

TEST_F(RegistroBoletoTest, RespostasQueNaoValemRegistroNaoGuardamNada) {
    const QJsonObject bom = sucesso();
    // Each variant is a copy of the good answer with one thing wrong, so the expected message can
    // only come from that change.
    QJsonObject semBarras = bom;
    semBarras.remove("codigoBarraNumerico");
    QJsonObject barrasErradas = bom;
    {
        QString b = bom.value("codigoBarraNumerico").toString();
        // Swapping between 1 and 2 makes sure the digit really changes, whatever it was.
        b[4] = b[4] == u'1' ? u'2' : u'1'; // the general check digit
        barrasErradas.insert("codigoBarraNumerico", b);
    }
    QJsonObject linhaDeOutro = bom;
    // A well-formed line, but for title 1501, while the bar code is that of 1500. It shows that
    // the two are compared with each other and not just checked alone.
    linhaDeOutro.insert("linhaDigitavel", respostaRegistroBB("1234567", 1501, Vencimento, 125040).value("linhaDigitavel"));
    QJsonObject semLinha = bom;
    semLinha.remove("linhaDigitavel");
    QJsonObject semQr = bom;
    semQr.remove("qrCode");
    QJsonObject qrRuim = bom;
    {
        QJsonObject qr = bom.value("qrCode").toObject();
        QString emv = qr.value("emv").toString();
        // The last character becomes A, or B if it was A already, so the CRC always stops
        // matching.
        emv[emv.size() - 1] = emv.endsWith(u'A') ? u'B' : u'A'; // the CRC's last digit
        qr.insert("emv", emv);
        qrRuim.insert("qrCode", qr);
    }
    const QJsonObject rejeicao{
        {"erros", QJsonArray{QJsonObject{{"codigo", "4874915"},
                                         {"versao", "1"},
                                         {"mensagem", "Nosso numero ja incluido anteriormente."},
                                         {"ocorrencia", "CHCB01"}}}}};
    // Status 201 and complete, valid codes together with an error list: the errors must win and
    // the title counts as refused.
    QJsonObject comErroNo201 = bom;
    comErroNo201.insert("erros", rejeicao.value("erros"));
    struct Caso {
        const char* nome;
        int status;
        QByteArray corpo;
        QString motivo;
        int rejeicoes;
    };
    // The checks run in order: errors or a failing status, then bar code, typed line and PIX code.
    // A body that is not JSON yields no bar code, so it gets the same message as an answer without
    // one. A 500 with an empty body has no detail to add after the status.
    const Caso casos[] = {
        {"rejeicao do banco", 400, json(rejeicao),
         QStringLiteral("O banco recusou o boleto (HTTP 400): 4874915 - Nosso numero ja incluido anteriormente."), 1},
        {"erro no corpo de um 201", 201, json(comErroNo201),
         QStringLiteral("O banco recusou o boleto (HTTP 201): 4874915 - Nosso numero ja incluido anteriormente."), 1},
        {"erro do servidor sem corpo", 500, "", QStringLiteral("O banco recusou o boleto (HTTP 500)."), 0},
        {"200 sem codigo de barras", 200, json(semBarras),
         QStringLiteral("O banco não devolveu um código de barras válido."), 0},
        {"codigo de barras com digito errado", 201, json(barrasErradas),
         QStringLiteral("O banco não devolveu um código de barras válido."), 0},
        {"linha digitavel de outro codigo", 201, json(linhaDeOutro),
         QStringLiteral("O banco não devolveu a linha digitável do código de barras."), 0},
        {"sem linha digitavel", 201, json(semLinha),
         QStringLiteral("O banco não devolveu a linha digitável do código de barras."), 0},
        {"sem QR code", 201, json(semQr), QStringLiteral("O banco não devolveu o código PIX do boleto."), 0},
        {"QR code com CRC errado", 201, json(qrRuim),
         QStringLiteral("O código PIX devolvido pelo banco é inválido: CRC do código PIX não confere."), 0},
        {"resposta que nao e JSON", 201, "<html>ok</html>",
         QStringLiteral("O banco não devolveu um código de barras válido."), 0},
    };
    gerar(1);
    const QString antes = colunas(1);
    EXPECT_EQ(antes, QStringLiteral("1500|-|-|-|-"));
    int n = 0;
    // One row serves all cases. That works only while each failure leaves it unprocessed, since a
    // stored processing date would make the next call stop before the bank.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        bb.servidor.responder("POST", CaminhoBoletos, c.status, c.corpo);
        // The log's name goes down to the second, so each attempt is moved on by one: the first
        // case writes 143016, the next 143017. With one shared moment the names would collide and
        // the count after the loop could not match.
        const ResultadoRegistro r =
            registrarBoleto(1, AcessoApiCobranca::daConfiguracao(), Momento.addSecs(++n));
        EXPECT_FALSE(r.registrado);
        EXPECT_EQ(r.motivo, c.motivo);
        EXPECT_EQ(r.rejeicoes.size(), c.rejeicoes);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(colunas(1), antes);
        // Each attempt leaves its log, rejections listed.
        ASSERT_FALSE(r.arquivoLog.isEmpty()) << r.avisoLog.toStdString();
        QFile f(r.arquivoLog);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray log = f.readAll();
        naoContem(log, c.nome);
        // Compares two truth values: the rejection block must be there when the case has one and
        // absent otherwise. Campo stays empty, as the bank's error object has no such entry.
        EXPECT_EQ(log.contains("[Rejeicao 0]\r\nCampo=\r\nCodigo=4874915\r\nVersao=1\r\n"), c.rejeicoes == 1);
        // The section follows the presence of the bar code key in the body, not its validity, so
        // answers with a wrong digit or with errors are still logged with their title data.
        EXPECT_EQ(log.contains("TITULO_RETORNO"), c.corpo.contains("codigoBarraNumerico"));
    }
    EXPECT_EQ(logs().size(), std::size(casos));
    // The counter moved once, in gerar(); ten failed registrations used no further number.
    EXPECT_EQ(valorUnico("SELECT NossoNumAtual FROM cadbanco").toString(), QStringLiteral("1501"));
}

TEST_F(RegistroBoletoTest, TempoEsgotadoENovaTentativaComOMesmoNumero) {
    gerar(1);
    RespostaRoteiro pendura;
    pendura.pendurar = true;
    RespostaRoteiro aceita;
    aceita.status = 201;
    aceita.corpo = json(sucesso());
    // The two answers are used in order: the first request is left hanging, the second is
    // accepted.
    bb.servidor.responder("POST", CaminhoBoletos, {pendura, aceita});
    // Shortens the wait for the hanging answer. It has to be set before daConfiguracao() reads the
    // settings for the call below.
    Configuracao::definir(QStringLiteral("TempoLimiteCobrancaBB"), 1);
    const ResultadoRegistro primeira = registrarBoleto(1, AcessoApiCobranca::daConfiguracao(), Momento);
    EXPECT_FALSE(primeira.registrado);
    EXPECT_TRUE(primeira.tempoEsgotado);
    EXPECT_EQ(primeira.motivo, QStringLiteral("O banco não respondeu a tempo. Tente de novo: o boleto mantém o seu número."));
    // After a timeout nobody knows whether the bank took the title, so the row keeps its number
    // and stays open for another try.
    EXPECT_EQ(colunas(1), QStringLiteral("1500|-|-|-|-"));

    // The desk generates again: the number stays, and the bank gets the same title.
    gerar(1);
    // A minute later gives the second log its own name, while the day, and so the stored
    // processing date, stays the same.
    const ResultadoRegistro segunda = registrarBoleto(1, AcessoApiCobranca::daConfiguracao(), Momento.addSecs(60));
    ASSERT_TRUE(segunda.registrado) << segunda.motivo.toStdString();
    const QList<PedidoRecebido> registros = bb.servidor.pedidos(CaminhoBoletos);
    ASSERT_EQ(registros.size(), 2);
    EXPECT_EQ(QJsonDocument::fromJson(registros[0].corpo).object().value("numeroTituloCliente"),
              QJsonDocument::fromJson(registros[1].corpo).object().value("numeroTituloCliente"));
    EXPECT_TRUE(colunas(1).startsWith(QStringLiteral("1500|2026-02-09|")));
    // Generating twice took one number: 1501 here, where a new number for the second boleto would
    // have left 1502.
    EXPECT_EQ(valorUnico("SELECT NossoNumAtual FROM cadbanco").toString(), QStringLiteral("1501"));
}

TEST_F(RegistroBoletoTest, AcessoRecusadoOuMalConfiguradoNaoRegistra) {
    gerar(1);
    // An accepting answer is ready from the start, so each refusal below must come from the access
    // settings and not from the bank's reply to the title.
    bb.aceitarRegistro(sucesso());
    struct Caso {
        const char* nome;
        QString chave;
        QVariant valor;
        QString motivo;
        int pedidos; // requests that reach the stand-in
    };
    // The first three cases fail on the settings alone. In the last one the connection is tried,
    // but the server's certificate does not match the configured authority, so no request arrives
    // to be counted.
    const Caso casos[] = {
        {"sem segredo", QStringLiteral("ClientSecretBB"), QString(),
         QStringLiteral("O acesso ao serviço de boletos do banco não está configurado: informe ClientIdBB, "
                        "ClientSecretBB e ChaveAplicacaoBB no telvara.ini."),
         0},
        {"sem chave de aplicacao", QStringLiteral("ChaveAplicacaoBB"), QString(),
         QStringLiteral("O acesso ao serviço de boletos do banco não está configurado: informe ClientIdBB, "
                        "ClientSecretBB e ChaveAplicacaoBB no telvara.ini."),
         0},
        {"token por http", QStringLiteral("EnderecoTokenBB"),
         bb.servidor.endereco(CaminhoToken).replace(QStringLiteral("https:"), QStringLiteral("http:")),
         QStringLiteral("Os endereços do serviço de boletos do banco (EnderecoTokenBB e EnderecoApiCobrancaBB no "
                        "telvara.ini) devem ser https://."),
         0},
        {"certificado de outra autoridade", QStringLiteral("CertificadoCACobrancaBB"), bb.servidor.outraCa(),
         QStringLiteral("Não foi possível obter o acesso ao banco: Falha na comunicação com o serviço web: "), 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Puts working settings back before breaking one, so that the previous case's fault does
        // not carry over.
        bb.configurar();
        Configuracao::definir(c.chave, c.valor);
        const ResultadoRegistro r = registrarBoleto(1, AcessoApiCobranca::daConfiguracao(), Momento);
        EXPECT_FALSE(r.registrado);
        // Compares only the start, because the certificate case ends with an error text from the
        // network layer that can vary.
        EXPECT_TRUE(r.motivo.startsWith(c.motivo)) << r.motivo.toStdString();
        EXPECT_EQ(bb.servidor.pedidos().size(), c.pedidos);
        naoContem(r.motivo.toUtf8(), c.nome);
    }
    // The bank refuses the credentials: no registration is tried.
    bb.configurar();
    bb.servidor.responder("POST", CaminhoToken, 401,
                          json(QJsonObject{{"error", "invalid_client"}, {"error_description", "cliente invalido"}}));
    const ResultadoRegistro r = registrarBoleto(1, AcessoApiCobranca::daConfiguracao(), Momento);
    EXPECT_FALSE(r.registrado);
    EXPECT_EQ(r.motivo, QStringLiteral("O banco recusou o acesso (HTTP 401) (cliente invalido): confira ClientIdBB e "
                                       "ClientSecretBB."));
    // The earlier cases sent nothing, so this one request belongs to the refused login, which is
    // not repeated after the 401.
    EXPECT_EQ(bb.servidor.pedidos(CaminhoToken).size(), 1);
    EXPECT_TRUE(bb.servidor.pedidos(CaminhoBoletos).isEmpty());
    EXPECT_EQ(colunas(1), QStringLiteral("1500|-|-|-|-"));
}

TEST_F(RegistroBoletoTest, OutraEstacaoMudouOLancamentoDuranteOPedido) {
    gerar(1);
    RespostaRoteiro retida;
    retida.status = 201;
    retida.corpo = json(sucesso());
    // Holds the answer back until liberar() is called with the same name, which opens a window
    // between the bank's request and the saving of its result.
    retida.esperar = QStringLiteral("registro");
    bb.servidor.responder("POST", CaminhoBoletos, {retida});
    ResultadoRegistro r;
    aoMesmoTempo(
        banco->dados(),
        [&] {
            // While the bank holds the answer, another workstation processes the row.
            ASSERT_TRUE(bb.servidor.aguardarPedido(CaminhoBoletos));
            // Must wait for the request to arrive: by then registrarBoleto() has already found the
            // row unprocessed. An earlier update would only give the refusal for a processed
            // boleto, without reaching the bank.
            executarSql("UPDATE contasreceber SET dtprocessamento = '2026-02-08' WHERE codrec = 1");
            // Comes after the update, so the answer is handled when the row has already changed.
            bb.servidor.liberar(QStringLiteral("registro"));
        },
        [&](const QSqlDatabase& db) { r = registrarBoleto(1, AcessoApiCobranca::daConfiguracao(), Momento, db); });
    EXPECT_FALSE(r.registrado);
    EXPECT_EQ(r.motivo, QStringLiteral("O banco registrou o boleto, mas outro usuário alterou o lançamento enquanto "
                                       "isso; nada foi gravado. Verifique o lançamento e imprima o boleto de novo."));
    // The other workstation's date, 8 February, survives and none of the bank's codes is stored.
    // Saving depends on the row still being unprocessed, and a failed condition writes nothing at
    // all.
    EXPECT_EQ(colunas(1), QStringLiteral("1500|2026-02-08|-|-|-"));
}
