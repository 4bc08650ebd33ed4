/*
 * Runs a Python script as a child process, so that download tests have a real HTTP or HTTPS server
 * to talk to. The constructor starts it and waits until the script prints its port, which then
 * goes into each address handed to a test. If that fails the port stays 0, so callers check it
 * before asking for an address. The process ends with the object, or earlier when a test stops it.
 */
#pragma once
// A small web server on loopback (python3's http.server) serving a folder,
// plain or over TLS with the given certificate. Its port is the one the
// system picked, read from its first line. "/redirecionar?para=ADDRESS"
// answers with a redirect to the (percent-encoded) address.
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

namespace telvara::teste {

class ServidorHttpLocal {
public:
    explicit ServidorHttpLocal(const QString& pasta, const QString& certificado = {},
                               const QString& chave = {}) {
        // An empty certificate argument leaves the server on plain HTTP. The redirect address is
        // cut at the first '=' only, so it may contain others. The port line is flushed because
        // output to a pipe is otherwise buffered and would not arrive.
        const QString script = QStringLiteral(
            "import functools, http.server, ssl, sys, urllib.parse\n"
            "pasta, cert, chave = sys.argv[1], sys.argv[2], sys.argv[3]\n"
            "class H(http.server.SimpleHTTPRequestHandler):\n"
            "    def do_GET(self):\n"
            "        if self.path.startswith('/redirecionar?para='):\n"
            "            self.send_response(302)\n"
            "            self.send_header('Location', urllib.parse.unquote(self.path.split('=', 1)[1]))\n"
            "            self.send_header('Content-Length', '0')\n"
            "            self.end_headers()\n"
            "            return\n"
            "        super().do_GET()\n"
            "h = functools.partial(H, directory=pasta)\n"
            "s = http.server.ThreadingHTTPServer(('127.0.0.1', 0), h)\n"
            "if cert:\n"
            "    c = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)\n"
            "    c.load_cert_chain(cert, chave)\n"
            "    s.socket = c.wrap_socket(s.socket, server_side=True)\n"
            "print('porta', s.server_address[1], flush=True)\n"
            "s.serve_forever()\n");
        proc_.start("python3", {"-c", script, pasta, certificado, chave});
        static const QRegularExpression re(QStringLiteral("porta (\\d+)"));
        QByteArray saida;
        QElapsedTimer relogio;
        relogio.start();
        // Ends when the port is known, after 15 seconds, or once the process is gone, for example
        // when python3 cannot be started.
        while (porta_ == 0 && relogio.elapsed() < 15000 && proc_.state() != QProcess::NotRunning) {
            proc_.waitForReadyRead(100);
            // Output is accumulated because the line may arrive in pieces.
            saida += proc_.readAllStandardOutput();
            const auto m = re.match(QString::fromLatin1(saida));
            if (m.hasMatch()) porta_ = m.captured(1).toInt();
        }
    }
    ~ServidorHttpLocal() { parar(); }
    // May be called more than once: the destructor calls it again and then finds nothing running.
    // The port number is kept.
    void parar() {
        if (proc_.state() != QProcess::NotRunning) {
            proc_.kill();
            proc_.waitForFinished(5000);
        }
    }
    int porta() const { return porta_; }
    // The path is given without a leading '/', which the pattern adds.
    QString endereco(const QString& caminho, const QString& esquema = "http") const {
        return QStringLiteral("%1://127.0.0.1:%2/%3").arg(esquema).arg(porta_).arg(caminho);
    }

private:
    QProcess proc_;
    int porta_ = 0;
};

} // namespace telvara::teste
