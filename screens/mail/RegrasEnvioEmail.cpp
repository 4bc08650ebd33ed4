#include "screens/mail/RegrasEnvioEmail.h"

#include "core/Auxiliares.h"
#include "core/BancoDados.h"
#include "core/Configuracao.h"
#include "core/Sessao.h"

namespace telvara::RegrasEnvioEmail {

int codigoFilial() { return SomenteNumeros(sessao().EmpresaCodigo).toInt(); }

std::optional<ParametrosEmail> carregarParametros(int codFilial) {
    Consulta q(QStringLiteral("SELECT SMTPMail, POPMail, PortaEmail, UsernameEmail, PasswordEmail, HostEmail, "
                              "SSLEmail, TLSEmail FROM cadparametos WHERE codfilial = :f"));
    q.bind(QStringLiteral("f"), codFilial).exigir();
    if (!q.proximo()) return std::nullopt;
    ParametrosEmail p;
    p.SMTPMail = q.valor(QStringLiteral("SMTPMail")).toString();
    p.POPMail = q.valor(QStringLiteral("POPMail")).toString();
    p.PortaEmail = q.valor(QStringLiteral("PortaEmail")).toString();
    p.UsernameEmail = q.valor(QStringLiteral("UsernameEmail")).toString();
    p.PasswordEmail = q.valor(QStringLiteral("PasswordEmail")).toString();
    p.HostEmail = q.valor(QStringLiteral("HostEmail")).toString();
    p.SSLEmail = q.valor(QStringLiteral("SSLEmail")).toString();
    p.TLSEmail = q.valor(QStringLiteral("TLSEmail")).toString();
    return p;
}

void salvarParametros(int codFilial, const ParametrosEmail& p) {
    const bool existe = valorUnico(QStringLiteral("SELECT COUNT(*) FROM cadparametos WHERE codfilial = ?"),
                                   {codFilial})
                            .toInt() > 0;
    Consulta q(existe ? QStringLiteral("UPDATE cadparametos SET UsernameEmail = :u, PasswordEmail = :s, "
                                       "PortaEmail = :p, HostEmail = :h, SMTPMail = :smtp, POPMail = :pop, "
                                       "SSLEmail = :ssl, TLSEmail = :tls WHERE codfilial = :f")
                      : QStringLiteral("INSERT INTO cadparametos (codfilial, UsernameEmail, PasswordEmail, "
                                       "PortaEmail, HostEmail, SMTPMail, POPMail, SSLEmail, TLSEmail) VALUES "
                                       "(:f, :u, :s, :p, :h, :smtp, :pop, :ssl, :tls)"));
    q.bind(QStringLiteral("u"), p.UsernameEmail.trimmed())
        .bind(QStringLiteral("s"), p.PasswordEmail.trimmed())
        .bind(QStringLiteral("p"), p.PortaEmail.trimmed())
        .bind(QStringLiteral("h"), p.HostEmail.trimmed())
        .bind(QStringLiteral("smtp"), p.SMTPMail.trimmed())
        .bind(QStringLiteral("pop"), p.POPMail.trimmed())
        .bind(QStringLiteral("ssl"), p.SSLEmail)
        .bind(QStringLiteral("tls"), p.TLSEmail)
        .bind(QStringLiteral("f"), codFilial);
    q.exigir();
}

DadosEmpresa carregarEmpresa(int codEmpresa) {
    Consulta q(QStringLiteral("SELECT fantasia, razaosocial, endereco, numero, bairro, cidade, email, telefone, "
                              "telefone2 FROM cadempresa WHERE codempresa = :c"));
    q.bind(QStringLiteral("c"), codEmpresa).exigir();
    DadosEmpresa e;
    if (q.proximo()) {
        e.fantasia = q.valor(QStringLiteral("fantasia")).toString();
        e.razaosocial = q.valor(QStringLiteral("razaosocial")).toString();
        e.endereco = q.valor(QStringLiteral("endereco")).toString();
        e.numero = q.valor(QStringLiteral("numero")).toString();
        e.bairro = q.valor(QStringLiteral("bairro")).toString();
        e.cidade = q.valor(QStringLiteral("cidade")).toString();
        e.email = q.valor(QStringLiteral("email")).toString();
        e.telefone = q.valor(QStringLiteral("telefone")).toString();
        e.telefone2 = q.valor(QStringLiteral("telefone2")).toString();
    }
    return e;
}

bool podeAlterarConfiguracao() { return perfilAdministrador(); }

bool caixaDaLetra(const QString& letra) { return letra.trimmed().compare(QStringLiteral("S"), Qt::CaseInsensitive) == 0; }

QString letraDaCaixa(bool marcada, const QString& letraLida) {
    const QString lida = letraLida.trimmed();
    if (!lida.isEmpty() && caixaDaLetra(lida) == marcada) return lida;
    return marcada ? QStringLiteral("S") : QStringLiteral("N");
}

QStringList itensProvedores() {
    return {QStringLiteral("<< NENHUM >>"), QStringLiteral("BOL"),     QStringLiteral("GLOBO"),
            QStringLiteral("GMAIL"),        QStringLiteral("HOTMAIL"), QStringLiteral("LIVE"),
            QStringLiteral("MSN"),          QStringLiteral("OUTLOOK"), QStringLiteral("UOL"),
            QStringLiteral("YAHOO")};
}

std::optional<PresetProvedor> presetProvedor(const QString& item) {
    // 587 is the submission port with STARTTLS; 465 is implicit TLS.
    const QString i = item.trimmed().toUpper();
    if (i == u"BOL") return PresetProvedor{QStringLiteral("smtps.bol.com.br"), 587, false, true};
    if (i == u"GLOBO") return PresetProvedor{QStringLiteral("smtp.globo.com"), 587, false, true};
    if (i == u"GMAIL") return PresetProvedor{QStringLiteral("smtp.gmail.com"), 587, false, true};
    if (i == u"HOTMAIL" || i == u"LIVE" || i == u"MSN" || i == u"OUTLOOK")
        return PresetProvedor{QStringLiteral("smtp-mail.outlook.com"), 587, false, true};
    if (i == u"UOL") return PresetProvedor{QStringLiteral("smtps.uol.com.br"), 587, false, true};
    if (i == u"YAHOO") return PresetProvedor{QStringLiteral("smtp.mail.yahoo.com"), 465, true, false};
    return std::nullopt;
}

QStringList textoPadrao(const DadosEmpresa& e) {
    return {QStringLiteral("Olá"),
            QStringLiteral(" "),
            QStringLiteral(" "),
            QStringLiteral("Segue anexo relatório solicitado em anexo no formato PDF."),
            QStringLiteral(" "),
            QStringLiteral(" "),
            QStringLiteral("Empresa:"),
            e.fantasia,
            e.razaosocial,
            QStringLiteral("Endereço: ") + e.endereco + QStringLiteral(", ") + e.numero,
            QStringLiteral("Bairro: ") + e.bairro,
            QStringLiteral("Cidade: ") + e.cidade,
            e.email,
            e.telefone,
            e.telefone2};
}

std::optional<MensagemEmail> montarMensagem(const CamposEnvio& c, QString* erro) {
    auto falha = [&](const QString& t) -> std::optional<MensagemEmail> {
        if (erro) *erro = t;
        return std::nullopt;
    };
    MensagemEmail m;
    m.remetente = c.remetente.trimmed();
    if (m.remetente.isEmpty())
        return falha(QStringLiteral("Informe o e-mail do remetente (campo \"EMail\" da aba Servidor de Email)."));
    m.nomeRemetente = c.usuarioLogin + QStringLiteral(" - ") + c.empresa.fantasia;
    // Several addresses in "Para:" are several recipients.
    m.para = SmtpClient::separarEnderecos(c.para);
    if (m.para.isEmpty()) return falha(QStringLiteral("Informe o destinatário (Para:)."));
    if (c.cc.size() > 5) m.copia = SmtpClient::separarEnderecos(c.cc);
    if (c.bcc.size() > 5) m.copiaOculta = SmtpClient::separarEnderecos(c.bcc);
    if (c.empresa.email.size() > 10) m.responderPara = c.empresa.email.trimmed();
    for (const QString& a : m.para + m.copia + m.copiaOculta)
        if (QString e = SmtpClient::validarEndereco(a); !e.isEmpty()) return falha(e);
    if (!m.responderPara.isEmpty())
        if (QString e = SmtpClient::validarEndereco(m.responderPara); !e.isEmpty())
            return falha(QStringLiteral("E-mail da empresa (responder para): ") + e);
    if (c.assunto.contains(u'\r') || c.assunto.contains(u'\n'))
        return falha(QStringLiteral("O assunto não pode ter quebra de linha."));
    m.assunto = c.assunto;
    m.prioridadeAlta = true;
    m.confirmacaoLeitura = c.confirmacao;
    m.charset = c.charset.isEmpty() ? QStringLiteral("UTF-8") : c.charset;

    QStringList linhas;
    if (c.enviarTxt) {
        QString t = c.texto;
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        linhas = t.split(u'\n');
    }
    linhas << QStringLiteral(" ") << QStringLiteral(" ") << c.usuarioLogin;
    m.corpo = linhas.join(u'\n');

    if (!SmtpClient::lerAnexos(c.anexos, &m.anexos, erro)) return std::nullopt;
    return m;
}

ConfiguracaoSmtp configuracaoSmtp(const QString& smtp, const QString& porta, const QString& usuario,
                                  const QString& senha, bool ssl, bool tls) {
    ConfiguracaoSmtp c;
    c.servidor = smtp.trimmed();
    bool ok = false;
    c.porta = porta.trimmed().toInt(&ok);
    if (!ok) c.porta = 0;
    c.usuario = usuario.trimmed();
    c.senha = senha;
    c.seguranca = ssl ? SegurancaSmtp::TlsImplicito : tls ? SegurancaSmtp::Starttls : SegurancaSmtp::Nenhuma;
    c.arquivoCa = Configuracao::texto(QStringLiteral("CertificadoCAEmail")).trimmed();
    return c;
}

ContaEnvio contaEnvioDaEmpresa() {
    ContaEnvio e;
    Consulta par(QStringLiteral(
        "SELECT FromEmail, SMTPMail, UsernameEmail, PasswordEmail, PortaEmail, SSLEmail, TLSEmail"
        " FROM cadparametos ORDER BY codfilial LIMIT 1"));
    par.exigir();
    if (par.proximo()) {
        const bool ssl = par.valor(5).toString().trimmed() == QLatin1String("S");
        const bool tls = par.valor(6).toString().trimmed() == QLatin1String("S");
        e.remetente = par.valor(0).toString().trimmed();
        e.smtp = configuracaoSmtp(par.valor(1).toString(), par.valor(4).toString(), par.valor(2).toString(),
                                  par.valor(3).toString(), ssl, tls);
        if (e.smtp.seguranca == SegurancaSmtp::Nenhuma) e.smtp.seguranca = SegurancaSmtp::Starttls;
    }
    Consulta emp(QStringLiteral("SELECT fantasia, cnpj, telefone FROM cadempresa ORDER BY codempresa LIMIT 1"));
    emp.exigir();
    if (emp.proximo()) {
        e.fantasia = emp.valor(0).toString();
        e.cnpj = emp.valor(1).toString();
        e.telefone = emp.valor(2).toString();
    }
    return e;
}

} // namespace telvara::RegrasEnvioEmail
