#include "screens/base/LeituraParalela.h"

#include "core/BancoDados.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QThreadPool>

namespace telvara {

struct LeituraParalela::Estado {
    std::atomic<bool> cancelada{false};
    LeituraParalela* dono = nullptr; // touched on the screen's thread only
};

void LeituraParalela::cancelar() {
    if (!estado_) return;
    estado_->cancelada.store(true);
    estado_->dono = nullptr;
    estado_.reset();
}

void LeituraParalela::iniciar(const QString& sql, const QVariantMap& nomeados, const QVariantList& posicionais,
                              Retorno aoTerminar, LinhasLidas::Opcoes opcoes) {
    cancelar();
    auto estado = std::make_shared<Estado>();
    estado->dono = this;
    estado_ = estado;
    const DadosConexao dados = BancoDados::dadosAtuais();
    QThreadPool::globalInstance()->start([estado, dados, sql, nomeados, posicionais, opcoes,
                                          aoTerminar = std::move(aoTerminar)]() mutable {
        auto lidas = std::make_shared<LinhasLidas>();
        QString erro;
        const QString nome =
            QStringLiteral("telvara_paralela_%1").arg(reinterpret_cast<quintptr>(estado.get()), 0, 16);
        try {
            QSqlDatabase db = BancoDados::abrirConexaoPropria(dados, nome);
            {
                QSqlQuery q(db);
                q.setForwardOnly(true);
                bool ok = q.prepare(sql);
                if (ok) {
                    for (const QVariant& v : posicionais) q.addBindValue(v);
                    for (auto it = nomeados.cbegin(); it != nomeados.cend(); ++it) q.bindValue(it.key(), it.value());
                    ok = q.exec();
                }
                if (ok) {
                    opcoes.cancelar = &estado->cancelada;
                    *lidas = LinhasLidas::ler(q, opcoes);
                } else {
                    erro = q.lastError().text();
                }
            }
            db = QSqlDatabase();
            BancoDados::fecharConexaoPropria(nome);
        } catch (const ErroBanco& e) {
            erro = e.texto();
        }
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
