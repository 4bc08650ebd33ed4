#pragma once
// A statement read by a worker thread, on a connection of its own (one
// connection per thread), while the screen goes on answering keys. The rows
// arrive on the screen's thread. A screen holds one LeituraParalela per kind
// of read; starting it again or destroying it drops the read in progress.
//
//   LeituraParalela resto_;                        // a member of the screen
//   resto_.iniciar(sql, {{":texto", t}}, {}, [this](LinhasLidas&& l, const QString& erro) {
//       if (erro.isEmpty()) modelo->adotar(std::move(l));
//   });
#include "screens/base/Grade.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace telvara {

class LeituraParalela {
public:
    using Retorno = std::function<void(LinhasLidas&& linhas, const QString& erro)>;

    LeituraParalela() = default;
    ~LeituraParalela() { cancelar(); }
    LeituraParalela(const LeituraParalela&) = delete;
    LeituraParalela& operator=(const LeituraParalela&) = delete;

    // Runs `sql` with its values (':name' placeholders in `nomeados`, '?' in
    // `posicionais`) on the program connection's server and database.
    // `aoTerminar` runs on the calling (screen's) thread with the rows or the
    // server's text, unless the read was cancelled or started again.
    void iniciar(const QString& sql, const QVariantMap& nomeados, const QVariantList& posicionais,
                 Retorno aoTerminar, LinhasLidas::Opcoes opcoes = {});
    void cancelar();
    // Between iniciar and the call of aoTerminar.
    bool ativa() const { return estado_ != nullptr; }

    // Several statements at once, each by a worker on a connection of its
    // own; returns when all of them are read (the time of the slowest rather
    // than the sum), their results in the order asked.
    struct Pedido {
        QString sql;
        QVariantMap nomeados;
        QVariantList posicionais;
        LinhasLidas::Opcoes opcoes = {};
    };
    struct Resultado {
        LinhasLidas linhas;
        QString erro;    // empty when read
        int codigo = 0;  // the server's or client's error number
    };
    static std::vector<Resultado> lerJuntas(const std::vector<Pedido>& pedidos);
    // The same, running `enquanto` on the calling thread (a statement on the
    // program's connection, say) while the workers read. An exception of
    // `enquanto` goes on once the workers are done.
    static std::vector<Resultado> lerJuntas(const std::vector<Pedido>& pedidos, const std::function<void()>& enquanto);
    // lerJuntas for reads that all must succeed: a statement whose read
    // failed is read again on the program's connection, which tells its
    // failure as every other read does (ErroBanco thrown after the first
    // that fails there too, a dropped link handled). The rows in the order asked.
    static std::vector<LinhasLidas> lerTodas(const std::vector<Pedido>& pedidos);

private:
    struct Estado;
    std::shared_ptr<Estado> estado_;
};

} // namespace telvara
