#include "screens/base/LeituraParalela.h"

#include "core/BancoDados.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QThreadPool>
#include <latch>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace telvara {

namespace {

// Runs one statement on a connection of this thread's own, opened and closed
// here. With `idServidor`, the server's number of that connection is kept
// there before the statement starts (so that a cancel can stop it on the
// server), and a read cancelled by then is not started.
LeituraParalela::Resultado executar(const DadosConexao& dados, const LeituraParalela::Pedido& p, const QString& nome,
                                    std::atomic<qulonglong>* idServidor = nullptr) {
    LeituraParalela::Resultado r;
    try {
        QSqlDatabase db = BancoDados::abrirConexaoPropria(dados, nome);
        {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            if (idServidor && q.exec(QStringLiteral("SELECT CONNECTION_ID()")) && q.next())
                idServidor->store(q.value(0).toULongLong());
            q.finish();
            const bool cancelada = p.opcoes.cancelar && p.opcoes.cancelar->load();
            bool ok = !cancelada && q.prepare(p.sql);
            if (ok) {
                for (const QVariant& v : p.posicionais) q.addBindValue(v);
                for (auto it = p.nomeados.cbegin(); it != p.nomeados.cend(); ++it) q.bindValue(it.key(), it.value());
                ok = q.exec();
            }
            if (ok) {
                r.linhas = LinhasLidas::ler(q, p.opcoes);
            } else if (cancelada) {
                r.erro = QStringLiteral("cancelada");
            } else {
                const QSqlError e = q.lastError();
                const ErroBanco erro(e.text(), e.nativeErrorCode().toInt());
                r.erro = erro.texto();
                r.codigo = erro.codigo();
            }
        }
        db = QSqlDatabase();
        BancoDados::fecharConexaoPropria(nome);
    } catch (const ErroBanco& e) {
        r.erro = e.texto();
        r.codigo = e.codigo();
    }
#ifdef __GLIBC__
    // The client library's copy of a big result is freed by now; its pages
    // go back to the system instead of staying with this thread's heap.
    malloc_trim(0);
#endif
    return r;
}

} // namespace

std::vector<LeituraParalela::Resultado> LeituraParalela::lerJuntas(const std::vector<Pedido>& pedidos) {
    return lerJuntas(pedidos, {});
}

std::vector<LeituraParalela::Resultado> LeituraParalela::lerJuntas(const std::vector<Pedido>& pedidos,
                                                                  const std::function<void()>& enquanto) {
    std::vector<Resultado> r(pedidos.size());
    const DadosConexao dados = BancoDados::dadosAtuais();
    std::latch prontos(static_cast<std::ptrdiff_t>(pedidos.size()));
    for (size_t i = 0; i < pedidos.size(); ++i)
        QThreadPool::globalInstance()->start([&, i] {
            const QString nome = QStringLiteral("telvara_juntas_%1_%2").arg(reinterpret_cast<quintptr>(&r), 0, 16).arg(i);
            r[i] = executar(dados, pedidos[i], nome);
            prontos.count_down();
        });
    if (enquanto) {
        try {
            enquanto();
        } catch (...) {
            prontos.wait();  // the workers write into r
            throw;
        }
    }
    prontos.wait();
    return r;
}

std::vector<LinhasLidas> LeituraParalela::lerTodas(const std::vector<Pedido>& pedidos) {
    std::vector<Resultado> lidos = lerJuntas(pedidos);
    std::vector<LinhasLidas> r;
    r.reserve(lidos.size());
    for (size_t i = 0; i < lidos.size(); ++i) {
        if (lidos[i].erro.isEmpty()) {
            r.push_back(std::move(lidos[i].linhas));
            continue;
        }
        const Pedido& p = pedidos[i];
        Consulta c(p.sql);
        for (const QVariant& v : p.posicionais) c.bind(v);
        for (auto it = p.nomeados.cbegin(); it != p.nomeados.cend(); ++it) c.bind(it.key(), it.value());
        c.exigir();
        r.push_back(LinhasLidas::ler(c.q(), p.opcoes));
    }
    return r;
}

struct LeituraParalela::Estado {
    std::atomic<bool> cancelada{false};
    std::atomic<bool> lida{false};              // the server is done with the statement
    std::atomic<qulonglong> idServidor{0};      // the worker connection's number on the server
    DadosConexao dados;
    LeituraParalela* dono = nullptr; // touched on the screen's thread only
};

void LeituraParalela::cancelar() {
    if (!estado_) return;
    estado_->cancelada.store(true);
    estado_->dono = nullptr;
    // A statement still running goes on on the server after its rows are
    // dropped here: an aggregate over a year left behind at every key would
    // pile up and slow the reads that matter. Stopped from a connection of
    // its own, so that the screen waits for nothing.
    const qulonglong id = estado_->idServidor.load();
    if (id != 0 && !estado_->lida.load()) {
        QThreadPool::globalInstance()->start([dados = estado_->dados, id] {
            const QString nome = QStringLiteral("telvara_parar_%1").arg(id);
            try {
                QSqlDatabase db = BancoDados::abrirConexaoPropria(dados, nome);
                {
                    QSqlQuery q(db);
                    q.exec(QStringLiteral("KILL QUERY %1").arg(id));  // gone meanwhile: nothing to stop
                }
                db = QSqlDatabase();
                BancoDados::fecharConexaoPropria(nome);
            } catch (const ErroBanco&) {
                // The read's own end comes a little later then.
            }
        });
    }
    estado_.reset();
}

void LeituraParalela::iniciar(const QString& sql, const QVariantMap& nomeados, const QVariantList& posicionais,
                              Retorno aoTerminar, LinhasLidas::Opcoes opcoes) {
    cancelar();
    auto estado = std::make_shared<Estado>();
    estado->dono = this;
    estado_ = estado;
    estado->dados = BancoDados::dadosAtuais();
    QThreadPool::globalInstance()->start([estado, sql, nomeados, posicionais, opcoes,
                                          aoTerminar = std::move(aoTerminar)]() mutable {
        const QString nome =
            QStringLiteral("telvara_paralela_%1").arg(reinterpret_cast<quintptr>(estado.get()), 0, 16);
        opcoes.cancelar = &estado->cancelada;
        Pedido pedido{sql, nomeados, posicionais, opcoes};
        Resultado lido = executar(estado->dados, pedido, nome, &estado->idServidor);
        estado->lida.store(true);
        auto lidas = std::make_shared<LinhasLidas>(std::move(lido.linhas));
        const QString erro = lido.erro;
        if (estado->cancelada.load()) return;
        // Handed to the screen's thread, where a cancel in the meantime drops it.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [estado, lidas, erro, aoTerminar = std::move(aoTerminar)] {
                if (estado->cancelada.load() || !estado->dono) return;
                estado->dono->estado_.reset();
                aoTerminar(std::move(*lidas), erro);
            },
            Qt::QueuedConnection);
    });
}

} // namespace telvara
