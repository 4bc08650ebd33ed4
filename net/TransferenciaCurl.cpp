#include "net/TransferenciaCurl.h"

#include <cstring>
#include <curl/curl.h>
#include <mutex>

namespace telvara {

struct DadosTransferenciaCurl {
    CURL* curl = nullptr;
    QByteArray endereco, ca, agente, usuario, senha, remetente;
    curl_slist* destinatarios = nullptr;
    curl_slist* cabecalhos = nullptr;
    QByteArray metodo, corpo;
    QByteArray saida;
    qsizetype enviados = 0;
    std::function<bool(const char*, qsizetype)> receber;
    std::function<void(const QByteArray&)> receberCabecalho;
    char erroCurl[CURL_ERROR_SIZE] = {0};
    QString erro;
    bool tempoEsgotado = false;
};

namespace {

size_t lerSaida(char* buffer, size_t tamanho, size_t n, void* userp) {
    auto* d = static_cast<DadosTransferenciaCurl*>(userp);
    const qsizetype qtd = std::min<qsizetype>(d->saida.size() - d->enviados, qsizetype(tamanho * n));
    if (qtd <= 0) return 0;
    std::memcpy(buffer, d->saida.constData() + d->enviados, size_t(qtd));
    d->enviados += qtd;
    return size_t(qtd);
}

size_t gravarEntrada(char* dados, size_t tamanho, size_t n, void* userp) {
    auto* d = static_cast<DadosTransferenciaCurl*>(userp);
    const size_t total = tamanho * n;
    if (!d->receber) return total;
    return d->receber(dados, qsizetype(total)) ? total : 0;
}

size_t gravarCabecalho(char* dados, size_t tamanho, size_t n, void* userp) {
    auto* d = static_cast<DadosTransferenciaCurl*>(userp);
    if (d->receberCabecalho) d->receberCabecalho(QByteArray(dados, qsizetype(tamanho * n)).trimmed());
    return tamanho * n;
}

int depurar(CURL*, curl_infotype tipo, char* dados, size_t tamanho, void* userp) {
    if (tipo == CURLINFO_HEADER_IN)
        static_cast<QStringList*>(userp)->append(QString::fromUtf8(dados, qsizetype(tamanho)).trimmed());
    return 0;
}

} // namespace

TransferenciaCurl::TransferenciaCurl(Protocolos protocolos, const QByteArray& endereco)
    : d_(std::make_unique<DadosTransferenciaCurl>()) {
    static std::once_flag iniciado;
    std::call_once(iniciado, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    d_->curl = curl_easy_init();
    if (!d_->curl) return;
    CURL* c = d_->curl;
    d_->endereco = endereco;
    const char* lista = protocolos == Protocolos::Web ? "http,https" : "smtp,smtps";
    curl_easy_setopt(c, CURLOPT_URL, d_->endereco.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, lista);
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, lista);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, d_->erroCurl);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, gravarEntrada);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, d_.get());
}

TransferenciaCurl::~TransferenciaCurl() {
    if (d_->curl) curl_easy_cleanup(d_->curl);
    curl_slist_free_all(d_->destinatarios);
    curl_slist_free_all(d_->cabecalhos);
}

void TransferenciaCurl::confiarNaAutoridade(const QString& arquivoCa) {
    if (!d_->curl || arquivoCa.isEmpty()) return;
    d_->ca = arquivoCa.toLocal8Bit();
    curl_easy_setopt(d_->curl, CURLOPT_CAINFO, d_->ca.constData());
}

void TransferenciaCurl::limitarTempo(int conexaoSegundos, int totalSegundos) {
    if (!d_->curl) return;
    curl_easy_setopt(d_->curl, CURLOPT_CONNECTTIMEOUT, long(conexaoSegundos));
    curl_easy_setopt(d_->curl, CURLOPT_TIMEOUT, long(totalSegundos));
}

void TransferenciaCurl::desistirSeParado(int segundos) {
    if (!d_->curl) return;
    curl_easy_setopt(d_->curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(d_->curl, CURLOPT_LOW_SPEED_TIME, long(segundos));
}

void TransferenciaCurl::seguirRedirecionamentos(int maximo) {
    if (!d_->curl) return;
    curl_easy_setopt(d_->curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(d_->curl, CURLOPT_MAXREDIRS, long(maximo));
}

void TransferenciaCurl::falharComErroHttp() {
    if (d_->curl) curl_easy_setopt(d_->curl, CURLOPT_FAILONERROR, 1L);
}

void TransferenciaCurl::metodoHttp(const QByteArray& metodo) {
    if (!d_->curl) return;
    d_->metodo = metodo.toUpper();
    if (d_->metodo == "GET")
        curl_easy_setopt(d_->curl, CURLOPT_HTTPGET, 1L);
    else if (d_->metodo == "POST")
        curl_easy_setopt(d_->curl, CURLOPT_POST, 1L);
    else
        curl_easy_setopt(d_->curl, CURLOPT_CUSTOMREQUEST, d_->metodo.constData());
}

void TransferenciaCurl::cabecalhosHttp(const QList<QByteArray>& linhas) {
    if (!d_->curl) return;
    curl_slist_free_all(d_->cabecalhos);
    d_->cabecalhos = nullptr;
    for (const QByteArray& l : linhas) d_->cabecalhos = curl_slist_append(d_->cabecalhos, l.constData());
    curl_easy_setopt(d_->curl, CURLOPT_HTTPHEADER, d_->cabecalhos);
}

void TransferenciaCurl::corpoHttp(const QByteArray& corpo) {
    if (!d_->curl) return;
    d_->corpo = corpo;
    curl_easy_setopt(d_->curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(d_->corpo.size()));
    curl_easy_setopt(d_->curl, CURLOPT_POSTFIELDS, d_->corpo.constData());
    // POSTFIELDS turns the request into a POST: keep a method set before.
    if (!d_->metodo.isEmpty() && d_->metodo != "POST")
        curl_easy_setopt(d_->curl, CURLOPT_CUSTOMREQUEST, d_->metodo.constData());
}

void TransferenciaCurl::identificarComo(const QByteArray& agente) {
    if (!d_->curl) return;
    d_->agente = agente;
    curl_easy_setopt(d_->curl, CURLOPT_USERAGENT, d_->agente.constData());
}

void TransferenciaCurl::exigirTls() {
    if (d_->curl) curl_easy_setopt(d_->curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
}

void TransferenciaCurl::entrar(const QString& usuario, const QString& senha) {
    if (!d_->curl || usuario.isEmpty()) return;
    d_->usuario = usuario.toUtf8();
    d_->senha = senha.toUtf8();
    curl_easy_setopt(d_->curl, CURLOPT_USERNAME, d_->usuario.constData());
    curl_easy_setopt(d_->curl, CURLOPT_PASSWORD, d_->senha.constData());
}

void TransferenciaCurl::envelope(const QString& remetente, const QStringList& destinatarios) {
    if (!d_->curl) return;
    d_->remetente = remetente.trimmed().toUtf8();
    curl_slist_free_all(d_->destinatarios);
    d_->destinatarios = nullptr;
    for (const QString& e : destinatarios)
        d_->destinatarios = curl_slist_append(d_->destinatarios, e.trimmed().toUtf8().constData());
    curl_easy_setopt(d_->curl, CURLOPT_MAIL_FROM, d_->remetente.constData());
    curl_easy_setopt(d_->curl, CURLOPT_MAIL_RCPT, d_->destinatarios);
}

void TransferenciaCurl::enviar(const QByteArray& dados) {
    if (!d_->curl) return;
    d_->saida = dados;
    d_->enviados = 0;
    curl_easy_setopt(d_->curl, CURLOPT_READFUNCTION, lerSaida);
    curl_easy_setopt(d_->curl, CURLOPT_READDATA, d_.get());
    curl_easy_setopt(d_->curl, CURLOPT_UPLOAD, 1L);
}

void TransferenciaCurl::guardarRespostas(QStringList* respostas) {
    if (!d_->curl) return;
    curl_easy_setopt(d_->curl, CURLOPT_DEBUGFUNCTION, depurar);
    curl_easy_setopt(d_->curl, CURLOPT_DEBUGDATA, respostas);
    curl_easy_setopt(d_->curl, CURLOPT_VERBOSE, respostas ? 1L : 0L);
}

void TransferenciaCurl::aoReceberCabecalho(std::function<void(const QByteArray&)> receber) {
    if (!d_->curl) return;
    d_->receberCabecalho = std::move(receber);
    curl_easy_setopt(d_->curl, CURLOPT_HEADERFUNCTION, gravarCabecalho);
    curl_easy_setopt(d_->curl, CURLOPT_HEADERDATA, d_.get());
}

void TransferenciaCurl::aoReceber(std::function<bool(const char*, qsizetype)> receber) {
    d_->receber = std::move(receber);
}

bool TransferenciaCurl::executar() {
    d_->erro.clear();
    d_->tempoEsgotado = false;
    if (!d_->curl) {
        d_->erro = QStringLiteral("libcurl não iniciou.");
        return false;
    }
    d_->erroCurl[0] = 0;
    const CURLcode r = curl_easy_perform(d_->curl);
    if (r == CURLE_OK) return true;
    d_->tempoEsgotado = r == CURLE_OPERATION_TIMEDOUT;
    d_->erro = d_->erroCurl[0] ? QString::fromUtf8(d_->erroCurl) : QString::fromUtf8(curl_easy_strerror(r));
    return false;
}

QString TransferenciaCurl::erro() const { return d_->erro; }

int TransferenciaCurl::codigoHttp() const {
    long codigo = 0;
    if (d_->curl) curl_easy_getinfo(d_->curl, CURLINFO_RESPONSE_CODE, &codigo);
    return int(codigo);
}

bool TransferenciaCurl::tempoEsgotado() const { return d_->tempoEsgotado; }

} // namespace telvara
