#include "core/Configuracao.h"

#include "core/AppPaths.h"

#include <QHash>
#include <QSettings>
#include <memory>

namespace telvara::Configuracao {

namespace {

// Name and default of every setting the program reads.
const QHash<QString, QString>& padroes() {
    static const QHash<QString, QString> t = {
        // Database account (a second password is tried when the first is refused).
        {QStringLiteral("UsuarioBancoDados"), QStringLiteral("telvara")},
        {QStringLiteral("SenhaBancoDados"), QString()},
        {QStringLiteral("SenhaBancoDadosAlternativa"), QString()},
        {QStringLiteral("BancoDadosPadrao"), QStringLiteral("telvara")},
        {QStringLiteral("PortaBancoDados"), QStringLiteral("3306")},
        // TLS to the database server (off: the firm's server may not offer it).
        // When on, the server's certificate must be signed by the CA file.
        {QStringLiteral("UsarTLSBancoDados"), QStringLiteral("N")},
        {QStringLiteral("CertificadoCABancoDados"), QString()},
        {QStringLiteral("CertificadoClienteBancoDados"), QString()},
        {QStringLiteral("ChaveClienteBancoDados"), QString()},
        // Key under which the user passwords are stored with AES_ENCRYPT.
        {QStringLiteral("ChaveSenhaUsuario"), QString()},
        // Rights.
        {QStringLiteral("PerfilAdministrador"), QStringLiteral("1")},
        {QStringLiteral("UsuariosChecagem"), QStringLiteral("8,20")},
        {QStringLiteral("UsuariosCaixa"), QStringLiteral("8,1,20")},
        {QStringLiteral("UsuariosAlteraCompra"), QStringLiteral("1")},
        {QStringLiteral("UsuariosPrivilegiados"), QStringLiteral("8,20")},
        {QStringLiteral("UsuarioOrcamentos"), QStringLiteral("10")},
        {QStringLiteral("UsuarioAdministrador"), QStringLiteral("1")},
        // Remote-support tool.
        {QStringLiteral("NomeSuporteRemoto"), QStringLiteral("Suporte Remoto")},
        {QStringLiteral("EnderecoSuporteRemoto"), QString()},
        {QStringLiteral("ArquivoSuporteRemoto"), QStringLiteral("SuporteRemoto.exe")},
        {QStringLiteral("ResumoSuporteRemoto"), QString()},
        // E-mail: a CA file trusted besides the system's (a company's own CA).
        {QStringLiteral("CertificadoCAEmail"), QString()},
        // Purchasing: the company whose CNPJ prints the purchase order in its own
        // layout, and the address the suppliers send their NF-e files to.
        {QStringLiteral("CnpjEmpresaConfigurada"), QStringLiteral("47.218.605/0001-39")},
        {QStringLiteral("EmailCompras"), QString()},
        // The company-registry look-up of the supplier register: the HTTPS address
        // ("{cnpj}" takes the number), its time limit in seconds and a CA file
        // trusted besides the system's.
        {QStringLiteral("EnderecoConsultaCnpj"), QStringLiteral("https://brasilapi.com.br/api/cnpj/v1/{cnpj}")},
        {QStringLiteral("TempoConsultaCnpj"), QStringLiteral("15")},
        {QStringLiteral("CertificadoCAConsultaCnpj"), QString()},
        // The postal-code look-up (Enter in a CEP box): the HTTPS address ("{cep}"
        // takes the eight digits), its time limit in seconds and a CA file
        // trusted besides the system's.
        {QStringLiteral("EnderecoConsultaCep"), QStringLiteral("https://viacep.com.br/ws/{cep}/json/")},
        {QStringLiteral("TempoConsultaCep"), QStringLiteral("15")},
        {QStringLiteral("CertificadoCAConsultaCep"), QString()},
        // The calculator behind F3.
        {QStringLiteral("ProgramaCalculadora"), QStringLiteral("calc.exe")},
        // The logo printed on receipts (a relative name is beside the program).
        {QStringLiteral("LogotipoRecibo"), QStringLiteral("logorecibo.png")},
        // The company (by its CNPJ) whose order and quote printouts have their own layout.
        {QStringLiteral("CnpjLayoutPedido"), QStringLiteral("47.218.605/0001-39")},
        // The companies whose order forms differ (CNPJs, compared by their digits).
        {QStringLiteral("CnpjPedidoConfissao"), QStringLiteral("38.604.271/0001-58")},
        {QStringLiteral("CnpjCabecalhoRomaneio"), QStringLiteral("63.805.214/0001-17")},
        {QStringLiteral("CnpjSemPrevisaoEntrega"), QStringLiteral("74.539.026/0001-62")},
        {QStringLiteral("CnpjsRomaneioCupom"), QStringLiteral("29.376.810/0001-44,56.120.497/0001-83")},
        // The water-treatment product named in the service order's notice.
        {QStringLiteral("ProdutoTratamentoAgua"), QStringLiteral("ESTERILIZADOR UV")},
        // The period of order dates whose commissions "CONSERTAR COMISSÃO" rewrites (dd/MM/yyyy).
        {QStringLiteral("InicioConsertoComissao"), QStringLiteral("01/07/2020")},
        {QStringLiteral("FimConsertoComissao"), QStringLiteral("31/07/2020")},
        // The warranty terms printed at the foot of a service order (lines split by "|").
        {QStringLiteral("TermosGarantiaOS"),
         QStringLiteral("OBS.: Confira a mercadoria no ato da entrega.|"
                        "A garantia da instalação só é válida quando o serviço for executado pela própria empresa,|"
                        "pelo prazo de 4 (quatro) meses de serviço após a instalação, com troca imediata do equipamento|"
                        "que apresentar defeito. Após esse prazo será cobrada a taxa de visita técnica.|"
                        "A garantia do fabricante é de 1 (um) ano a partir da data da venda do equipamento.|"
                        "Prestamos assistência em ambas as garantias desde que os pagamentos estejam confirmados.|"
                        "Danos causados por forças da natureza, vandalismo, agentes externos, colisões ou mau uso|"
                        "anulam a garantia.|"
                        "Agradecemos a preferência e estamos à disposição para quaisquer esclarecimentos.")},
        // Banco do Brasil's boleto web service: the token and API addresses,
        // the firm's credentials (secrets), a CA trusted besides the system's,
        // the time limit of each call and the folder of the registration logs
        // (empty: "logBoleto" in the working folder).
        {QStringLiteral("EnderecoTokenBB"), QStringLiteral("https://oauth.bb.com.br/oauth/token")},
        {QStringLiteral("EnderecoApiCobrancaBB"), QStringLiteral("https://api.bb.com.br/cobrancas/v2")},
        {QStringLiteral("ClientIdBB"), QString()},
        {QStringLiteral("ClientSecretBB"), QString()},
        {QStringLiteral("ChaveAplicacaoBB"), QString()},
        {QStringLiteral("CertificadoCACobrancaBB"), QString()},
        {QStringLiteral("TempoLimiteCobrancaBB"), QStringLiteral("30")},
        {QStringLiteral("PastaLogBoleto"), QString()},
        // The software-house line printed small at the foot of every boleto
        // slip (empty: none).
        {QStringLiteral("SoftwareHouseBoleto"), QStringLiteral("Emitido pelo sistema Telvara")},
    };
    return t;
}

QHash<QString, QVariant>& definidos() {
    static QHash<QString, QVariant> d;
    return d;
}

std::unique_ptr<QSettings>& lido() {
    static std::unique_ptr<QSettings> s;
    return s;
}

QSettings* settings() {
    auto& s = lido();
    if (!s) {
        const QString caminho = AppPaths::localizar(QStringLiteral("telvara.ini"));
        if (caminho.isEmpty()) return nullptr;
        s = std::make_unique<QSettings>(caminho, QSettings::IniFormat);
    }
    return s.get();
}

} // namespace

QString arquivo() {
    QSettings* s = settings();
    return s ? s->fileName() : QString();
}

QString texto(const QString& chave) {
    if (auto it = definidos().constFind(chave); it != definidos().constEnd()) return it->toString();
    if (QSettings* s = settings(); s && s->contains(chave)) {
        const QVariant v = s->value(chave);
        // The INI format reads "8,20" as a list.
        if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(',');
        return v.toString();
    }
    return padroes().value(chave);
}

int inteiro(const QString& chave) { return texto(chave).trimmed().toInt(); }

bool logico(const QString& chave) {
    const QString t = texto(chave).trimmed().toUpper();
    return t == QLatin1String("S") || t == QLatin1String("SIM") || t == QLatin1String("1") ||
           t == QLatin1String("TRUE");
}

QList<int> listaInteiros(const QString& chave) {
    QList<int> r;
    QString t = texto(chave);
    t.replace(';', ',');
    for (const QString& p : t.split(',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int v = p.trimmed().toInt(&ok);
        if (ok) r.append(v);
    }
    return r;
}

void definir(const QString& chave, const QVariant& valor) { definidos().insert(chave, valor); }

void limpar() { definidos().clear(); }

void recarregar() { lido().reset(); }

} // namespace telvara::Configuracao
