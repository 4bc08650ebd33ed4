/*
 * Turns a MensagemEmail into MIME bytes and hands them to an SMTP server through
 * TransferenciaCurl. montar() checks the addresses and header texts first and returns empty bytes
 * on failure, which both sending paths test before transmitir() is reached. Hidden copies appear
 * in the envelope but in no header. enviar() blocks until the transfer ends, whereas
 * EnvioEmSegundoPlano builds the message in the calling thread, transmits in a worker and reports
 * through a queued signal.
 */
#include "mail/SmtpClient.h"

#include "net/TransferenciaCurl.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QStringEncoder>
#include <QThread>
#include <QUuid>

namespace telvara {

namespace {

const QByteArray CRLF("\r\n");

bool ehAscii(const QString& s) {
    // Control characters other than tab fail as well, so a header text holding one is sent as
    // encoded words instead of raw.
    for (QChar c : s)
        if (c.unicode() > 0x7e || (c.unicode() < 0x20 && c != u'\t')) return false;
    return true;
}

bool temQuebra(const QString& s) { return s.contains(u'\r') || s.contains(u'\n'); }

QByteArray base64EmLinhas(const QByteArray& dados) {
    const QByteArray b = dados.toBase64();
    QByteArray r;
    // Room for the base64 text plus a CRLF per line: 100 bytes give 136 characters, split into
    // lines of 76 and 60, so 140 in all. The 76 is the MIME line limit.
    r.reserve(b.size() + b.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b.size(); i += 76) {
        r += b.mid(i, 76);
        r += CRLF;
    }
    return r;
}

// Body text in the chosen charset; ISO-8859-1 only when every character fits.
QByteArray codificarTexto(const QString& texto, const QString& charsetPedido, QString* charsetUsado) {
    if (charsetPedido.compare(QStringLiteral("ISO-8859-1"), Qt::CaseInsensitive) == 0) {
        bool cabe = true;
        // toLatin1() cannot represent characters above 0xff, so a single one, such as the euro
        // sign, moves the whole text to UTF-8. The caller must declare the charset reported back,
        // not the one requested.
        for (QChar c : texto)
            if (c.unicode() > 0xff) { cabe = false; break; }
        if (cabe) {
            *charsetUsado = QStringLiteral("ISO-8859-1");
            return texto.toLatin1();
        }
    }
    *charsetUsado = QStringLiteral("UTF-8");
    return texto.toUtf8();
}

QString normalizarQuebras(QString t) {
    // CRLF has to shrink to LF before lone CRs are converted, or each CRLF would end up as two
    // line breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    t.replace(u'\n', QStringLiteral("\r\n"));
    return t;
}

QString tipoPorNome(const QString& nome) {
    const QString ext = QFileInfo(nome).suffix().toLower();
    if (ext == u"pdf") return QStringLiteral("application/pdf");
    if (ext == u"txt") return QStringLiteral("text/plain");
    if (ext == u"xml") return QStringLiteral("application/xml");
    if (ext == u"png") return QStringLiteral("image/png");
    if (ext == u"jpg" || ext == u"jpeg") return QStringLiteral("image/jpeg");
    if (ext == u"csv") return QStringLiteral("text/csv");
    if (ext == u"zip") return QStringLiteral("application/zip");
    if (ext == u"xlsx") return QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    return QStringLiteral("application/octet-stream");
}

QByteArray codificarNomeAnexoAscii(const QString& nome) {
    // An ASCII stand-in for old readers; filename* carries the real name.
    QByteArray r;
    for (QChar c : nome) {
        // Decomposition puts the base letter first and its accent after it, so "ação.pdf" comes
        // out as "acao.pdf". What has no printable ASCII base becomes an underscore.
        const QString plano = QString(c).normalized(QString::NormalizationForm_D);
        const QChar b = plano.isEmpty() ? u'_' : plano[0];
        r += (b.unicode() >= 0x20 && b.unicode() < 0x7f && b != u'"') ? char(b.unicode()) : '_';
    }
    return r;
}

// A file name as a quoted ASCII name plus RFC 2231 filename* when needed.
QByteArray parametroNome(const QString& nome) {
    QString seguro = nome;
    // Quotes and backslashes have a meaning of their own inside a quoted parameter, so they are
    // replaced before either form of the name is built.
    seguro.replace(u'"', u'_').replace(u'\\', u'_');
    if (ehAscii(seguro)) return "filename=\"" + seguro.toLatin1() + "\"";
    // filename* first: readers that take the first parameter get the real name.
    return "filename*=UTF-8''" + seguro.toUtf8().toPercentEncoding() + ";\r\n filename=\"" +
           codificarNomeAnexoAscii(seguro) + "\"";
}

} // namespace

QStringList SmtpClient::separarEnderecos(const QString& texto) {
    QStringList r;
    QString atual;
    for (QChar c : texto) {
        if (c == u';' || c == u',' || c == u'|') {
            // Empty pieces vanish, so "a;;b|c" gives a, b and c. Repeated addresses are kept.
            if (!atual.trimmed().isEmpty()) r << atual.trimmed();
            atual.clear();
        } else {
            atual += c;
        }
    }
    if (!atual.trimmed().isEmpty()) r << atual.trimmed();
    return r;
}

QString SmtpClient::validarEndereco(const QString& endereco) {
    // Tested on the untrimmed text, because trimming would hide a break at either end.
    // simplified() keeps the message itself on one line.
    if (temQuebra(endereco))
        return QStringLiteral("O endereço \"%1\" contém quebra de linha.").arg(endereco.simplified());
    const QString e = endereco.trimmed();
    if (e.isEmpty()) return QStringLiteral("Endereço de e-mail vazio.");
    const int arroba = e.indexOf(u'@');
    // Requires exactly one @ with something on both sides; a domain without a dot passes.
    if (arroba <= 0 || arroba != e.lastIndexOf(u'@') || arroba == e.size() - 1)
        return QStringLiteral("Endereço de e-mail inválido: \"%1\".").arg(e);
    // montar() writes addresses between angle brackets, so blanks, brackets, quotes and
    // parentheses inside one would break the header's syntax.
    for (QChar c : e)
        if (c.isSpace() || c == u'<' || c == u'>' || c == u'"' || c.unicode() < 0x20 || c == u'(' || c == u')')
            return QStringLiteral("Endereço de e-mail inválido: \"%1\".").arg(e);
    return {};
}

QByteArray SmtpClient::codificarCabecalho(const QString& texto) {
    if (ehAscii(texto)) return texto.toLatin1();
    // Encoded words of at most 75 characters: about 45 bytes of UTF-8 each,
    // never splitting a character.
    QByteArray r;
    QByteArray pedaco;
    auto fechar = [&] {
        if (pedaco.isEmpty()) return;
        // Decoders drop the white space between neighbouring encoded words, so the fold adds
        // nothing to the text the reader sees.
        if (!r.isEmpty()) r += "\r\n ";
        r += "=?UTF-8?B?" + pedaco.toBase64() + "?=";
        pedaco.clear();
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        QString ch(texto[i]);
        // Both halves of a surrogate pair are converted together; a half on its own has no valid
        // UTF-8 form.
        if (texto[i].isHighSurrogate() && i + 1 < texto.size()) ch += texto[++i];
        const QByteArray b = ch.toUtf8();
        // Closing before the limit is passed keeps a piece within 45 bytes, which is 60 base64
        // characters and 72 with the 12 of the markers.
        if (pedaco.size() + b.size() > 45) fechar();
        pedaco += b;
    }
    fechar();
    return r;
}

QByteArray SmtpClient::montar(const MensagemEmail& m, QString* erro) {
    auto falha = [&](const QString& t) {
        if (erro) *erro = t;
        // Empty bytes are the failure sign. A built message is never empty, since it has headers
        // even when subject and body are blank.
        return QByteArray();
    };
    if (QString e = validarEndereco(m.remetente); !e.isEmpty())
        return falha(QStringLiteral("Remetente: ") + e);
    if (m.para.isEmpty()) return falha(QStringLiteral("Informe ao menos um destinatário."));
    // Hidden copies are checked too, although they are not written below, because they still go
    // into the envelope.
    for (const QStringList* lista : {&m.para, &m.copia, &m.copiaOculta})
        for (const QString& a : *lista)
            if (QString e = validarEndereco(a); !e.isEmpty()) return falha(e);
    if (!m.responderPara.isEmpty())
        if (QString e = validarEndereco(m.responderPara); !e.isEmpty())
            return falha(QStringLiteral("Responder para: ") + e);
    if (temQuebra(m.assunto)) return falha(QStringLiteral("O assunto não pode ter quebra de linha."));
    if (temQuebra(m.nomeRemetente)) return falha(QStringLiteral("O nome do remetente não pode ter quebra de linha."));

    auto listaEnderecos = [](const QStringList& l) {
        QByteArray r;
        for (const QString& a : l) {
            // The comma is followed by a fold, so a long recipient list is spread over lines
            // instead of growing into one.
            if (!r.isEmpty()) r += ",\r\n ";
            r += "<" + a.trimmed().toUtf8() + ">";
        }
        return r;
    };

    QByteArray h;
    h += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + CRLF;
    QByteArray de = "<" + m.remetente.trimmed().toUtf8() + ">";
    if (!m.nomeRemetente.isEmpty()) {
        QByteArray nome = codificarCabecalho(m.nomeRemetente);
        // A plain name comes back unencoded and needs quotes, with its own quotes and backslashes
        // replaced. An encoded word must stay outside quotes, where readers would not decode it.
        if (ehAscii(m.nomeRemetente)) nome = "\"" + nome.replace('"', '\'').replace('\\', '/') + "\"";
        de = nome + " " + de;
    }
    h += "From: " + de + CRLF;
    h += "To: " + listaEnderecos(m.para) + CRLF;
    if (!m.copia.isEmpty()) h += "Cc: " + listaEnderecos(m.copia) + CRLF;
    if (!m.responderPara.isEmpty()) h += "Reply-To: <" + m.responderPara.trimmed().toUtf8() + ">" + CRLF;
    h += "Subject: " + codificarCabecalho(m.assunto) + CRLF;
    // The sender passed validation above, so the @ is there and the domain part is not empty.
    const QString dominio = m.remetente.mid(m.remetente.indexOf(u'@') + 1).trimmed();
    h += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@" +
         dominio.toUtf8() + ">" + CRLF;
    if (m.prioridadeAlta) {
        h += "X-Priority: 1 (Highest)" + CRLF;
        h += "Importance: High" + CRLF;
    }
    if (m.confirmacaoLeitura) h += "Disposition-Notification-To: <" + m.remetente.trimmed().toUtf8() + ">" + CRLF;
    h += "MIME-Version: 1.0" + CRLF;
    h += "X-Mailer: Telvara" + CRLF;

    QString charset;
    // Breaks are made CRLF before encoding, since base64 hides them from anything that could
    // convert them later. This call also fills charset, which the part header below reads.
    const QByteArray corpo = codificarTexto(normalizarQuebras(m.corpo), m.charset, &charset);
    const QByteArray parteTexto = "Content-Type: text/plain; charset=" + charset.toLatin1() + CRLF +
                                  "Content-Transfer-Encoding: base64" + CRLF + CRLF + base64EmLinhas(corpo);
    // The text part starts with its own Content-Type header, so without attachments it simply
    // continues the message headers and its blank line ends them.
    if (m.anexos.isEmpty()) return h + parteTexto;

    // The underscore is not in the base64 alphabet, so no encoded line can be mistaken for this
    // boundary.
    const QByteArray fronteira = "=_telvara_" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
    QByteArray r = h;
    r += "Content-Type: multipart/mixed; boundary=\"" + fronteira + "\"" + CRLF + CRLF;
    r += "This is a multi-part message in MIME format." + CRLF;
    r += "--" + fronteira + CRLF + parteTexto;
    for (const AnexoEmail& a : m.anexos) {
        const QString tipo = a.tipo.isEmpty() ? tipoPorNome(a.nome) : a.tipo;
        r += "--" + fronteira + CRLF;
        r += "Content-Type: " + tipo.toLatin1() + CRLF;
        r += "Content-Transfer-Encoding: base64" + CRLF;
        r += "Content-Disposition: attachment; " + parametroNome(a.nome) + CRLF + CRLF;
        r += base64EmLinhas(a.conteudo);
    }
    r += "--" + fronteira + "--" + CRLF;
    return r;
}

bool SmtpClient::lerAnexos(const QStringList& arquivos, QList<AnexoEmail>* anexos, QString* erro) {
    for (const QString& arq : arquivos) {
        QFile f(arq);
        if (!f.open(QIODevice::ReadOnly)) {
            if (erro) *erro = QStringLiteral("Não foi possível ler o anexo %1: %2").arg(arq, f.errorString());
            return false;
        }
        // The type stays empty, so montar() derives it from the file extension. Attachments
        // appended before a failing file remain in the list.
        anexos->append(AnexoEmail{QFileInfo(arq).fileName(), f.readAll(), {}});
    }
    return true;
}

// ---- the transfer ------------------------------------------------------

ResultadoEnvio SmtpClient::transmitir(const QString& remetente, const QStringList& destinatarios,
                                      const QByteArray& dados) const {
    ResultadoEnvio r;
    if (cfg_.servidor.trimmed().isEmpty()) {
        r.erro = QStringLiteral("Servidor SMTP não informado.");
        return r;
    }
    if (cfg_.porta <= 0 || cfg_.porta > 65535) {
        r.erro = QStringLiteral("Porta SMTP inválida: %1.").arg(cfg_.porta);
        return r;
    }
    // The server name is pasted into a URL, where characters such as / or @ would change how it is
    // parsed. Colon and brackets are let through, as IPv6 literals need them.
    for (QChar c : cfg_.servidor.trimmed())
        if (!(c.isLetterOrNumber() || c == u'.' || c == u'-' || c == u'_' || c == u':' || c == u'[' || c == u']')) {
            r.erro = QStringLiteral("Servidor SMTP inválido: \"%1\".").arg(cfg_.servidor);
            return r;
        }
    const QByteArray url = (cfg_.seguranca == SegurancaSmtp::TlsImplicito ? "smtps://" : "smtp://") +
                           cfg_.servidor.trimmed().toUtf8() + ":" + QByteArray::number(cfg_.porta);
    TransferenciaCurl t(Protocolos::Correio, url);
    // A configured limit below 10 is raised to 10, so a zero does not reach the transfer.
    t.limitarTempo(30, std::max(10, cfg_.tempoLimiteSegundos));
    if (cfg_.seguranca == SegurancaSmtp::Starttls) t.exigirTls();
    t.confiarNaAutoridade(cfg_.arquivoCa);
    t.entrar(cfg_.usuario, cfg_.senha);
    t.envelope(remetente, destinatarios);
    t.enviar(dados);
    QStringList respostas;
    // The list has to be registered before executar(), since the search for a refusal below reads
    // what was collected during the transfer.
    t.guardarRespostas(&respostas);
    if (t.executar()) {
        r.ok = true;
        return r;
    }
    // The server's own words: its last refusal (4xx or 5xx).
    QString motivo;
    // Searching from the end skips a closing reply: after 220, 250, 550 and 221 the 550 is
    // reported. With no refusal in the list, the transfer's own error text is used.
    for (auto it = respostas.crbegin(); it != respostas.crend(); ++it) {
        const QString linha = *it;
        if (linha.size() >= 3 && (linha[0] == u'4' || linha[0] == u'5') && linha[1].isDigit() && linha[2].isDigit()) {
            motivo = linha;
            break;
        }
    }
    const QString tecnico = t.erro();
    r.erro = QStringLiteral("O e-mail não foi enviado. ");
    if (!motivo.isEmpty())
        r.erro += QStringLiteral("O servidor respondeu: %1").arg(motivo);
    else
        r.erro += tecnico;
    return r;
}

ResultadoEnvio SmtpClient::enviar(const MensagemEmail& m) const {
    QString erro;
    const QByteArray dados = montar(m, &erro);
    if (dados.isEmpty()) return ResultadoEnvio{false, erro};
    return transmitir(m.remetente, m.para + m.copia + m.copiaOculta, dados);
}

// ---- sending in a thread ---------------------------------------------------

EnvioEmSegundoPlano* EnvioEmSegundoPlano::iniciar(const ConfiguracaoSmtp& cfg, const MensagemEmail& m,
                                                  QObject* pai, QString* erro) {
    // Building here reports a bad address to the caller at once, before an object or thread
    // exists. No signal follows a null return.
    const QByteArray dados = SmtpClient::montar(m, erro);
    if (dados.isEmpty()) return nullptr;
    auto* envio = new EnvioEmSegundoPlano(pai);
    const QString remetente = m.remetente;
    const QStringList destinos = m.para + m.copia + m.copiaOculta;
    // The worker captures the settings and message bytes by value, so the caller's objects may go
    // away while it runs.
    envio->thread_ = QThread::create([envio, cfg, remetente, destinos, dados] {
        const ResultadoEnvio r = SmtpClient(cfg).transmitir(remetente, destinos, dados);
        // The queued call makes concluido fire in the thread that envio belongs to, which needs a
        // running event loop there.
        QMetaObject::invokeMethod(envio, [envio, r] { emit envio->concluido(r.ok, r.erro); },
                                  Qt::QueuedConnection);
    });
    envio->thread_->start();
    return envio;
}

EnvioEmSegundoPlano::~EnvioEmSegundoPlano() {
    if (thread_) {
        // Deleting a running QThread aborts the program, and the worker still uses this object, so
        // destruction blocks until the transfer ends.
        thread_->wait();
        delete thread_;
    }
}

bool EnvioEmSegundoPlano::emAndamento() const { return thread_ && thread_->isRunning(); }

void EnvioEmSegundoPlano::aguardar() {
    // Returning from here means the transfer is over, but concluido may still be waiting in the
    // event queue.
    if (thread_) thread_->wait();
}

} // namespace telvara
