#include "calls/ConsultasChamado.h"

#include "calls/ChamadoRepositorio.h"
#include "core/BancoDados.h"

#include <QStringList>

namespace telvara::chamados {

namespace {

QList<ItemCodigo> lista(const QString& sql) {
    QList<ItemCodigo> r;
    Consulta q = executarSql(sql);
    while (q.proximo()) r.append({q.valor(1).toString(), q.valor(0).toInt()});
    return r;
}

} // namespace

ClienteChamado ConsultasChamado::cliente(int codcli) {
    ClienteChamado c;
    Consulta q = executarSql(sql::cliente(), {codcli});
    if (!q.proximo()) return c;
    c.achado = true;
    c.cliente = q.valor(QStringLiteral("cliente")).toString();
    c.fantasia = q.valor(QStringLiteral("fantasia")).toString();
    c.cnpj = q.valor(QStringLiteral("cnpj")).toString();
    c.endereco = q.valor(QStringLiteral("ENDCLI")).toString();
    c.cidade = q.valor(QStringLiteral("CIDADECLI")).toString();
    c.telefones = QStringList{q.valor(QStringLiteral("tel1")).toString(), q.valor(QStringLiteral("tel2")).toString(),
                              q.valor(QStringLiteral("tel3")).toString()}
                      .join(QStringLiteral("  "));
    c.tipocontrado = q.valor(QStringLiteral("tipocontrado")).toString();
    return c;
}

QString ConsultasChamado::loginResponsavel(int codusur) {
    return valorUnico(QStringLiteral("SELECT login FROM cadusuario WHERE codusur = ? AND status = 'S'"), {codusur})
        .toString();
}

QList<ItemCodigo> ConsultasChamado::tecnicos() { return lista(sql::tecnicos()); }

QList<ItemCodigo> ConsultasChamado::contratantes() { return lista(sql::contratantes()); }

} // namespace telvara::chamados
