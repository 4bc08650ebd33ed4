/*
 * Holds one row in parallel lists: the same index in colunas_, originais_, atuais_ and mudou_
 * means the same column, and indices_ finds it from the lower-cased name. carregar fills them from
 * a query, definir changes a current value and its mark, and salvar turns the marked columns into
 * an UPDATE or INSERT and reads the row back. Tied fields pass what the user types to definir and
 * are refreshed by mostrarLigados. The table and key must be defined before a row is opened by key
 * or saved.
 */
#include "screens/base/Registro.h"

#include "core/Mensagens.h"
#include "core/Protegido.h"

#include "core/TextoGravavel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlRecord>

namespace telvara {

namespace {

// Null and the empty text count as the same absence of a value; a zero is a value.
bool semValor(const QVariant& v) {
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

// The text comparison is needed because a line edit gives a string where the driver may have given
// a number: 5 and "5" are no change.
bool iguais(const QVariant& a, const QVariant& b) {
    if (semValor(a) || semValor(b)) return semValor(a) && semValor(b);
    if (a == b) return true;
    return a.toString() == b.toString();
}

// A backtick inside the name is not escaped, so names must have passed identificadorValido before
// they get here.
QString crase(const QString& nome) { return QLatin1Char('`') + nome + QLatin1Char('`'); }

} // namespace

Registro::Registro(QObject* pai) : QObject(pai) {}

bool Registro::identificadorValido(const QString& nome) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(nome).hasMatch();
}

void Registro::definirTabela(const QString& tabela, const QString& chave) {
    if (!identificadorValido(tabela) || !identificadorValido(chave))
        throw ErroBanco::doPrograma(QStringLiteral("Nome de tabela ou coluna inválido"));
    tabela_ = tabela;
    chave_ = chave;
}

int Registro::indice(const QString& coluna) const { return indices_.value(coluna.toLower(), -1); }

void Registro::abrir(const QString& sql, const QList<QPair<QString, QVariant>>& valores) {
    carregar(sql, valores);
}

void Registro::abrirPorChave(const QVariant& valorChave) {
    carregar(QStringLiteral("SELECT * FROM %1 WHERE %2 = :chave LIMIT 1").arg(crase(tabela_), crase(chave_)),
             {{QStringLiteral("chave"), valorChave}});
}

void Registro::recarregar() {
    if (sql_.isEmpty()) return;
    carregar(sql_, valoresSql_);
}

void Registro::carregar(const QString& sql, const QList<QPair<QString, QVariant>>& valores) {
    Consulta q(sql);
    for (const auto& [nome, v] : valores) q.bind(nome, v);
    // Throws when the statement fails, before any member is touched, so the old row and the
    // statement that recarregar repeats stay in place.
    q.exigir();
    sql_ = sql;
    valoresSql_ = valores;
    const QSqlRecord r = q.registro();
    colunas_.clear();
    indices_.clear();
    for (int i = 0; i < r.count(); ++i) {
        colunas_.append(r.fieldName(i));
        indices_.insert(r.fieldName(i).toLower(), i);
    }
    originais_.clear();
    // Without a row the columns are still known and each gets a null value, so lookups and tied
    // fields work on an empty record too.
    vazio_ = !q.proximo();
    for (int i = 0; i < colunas_.size(); ++i) originais_.append(vazio_ ? QVariant() : q.valor(i));
    atuais_ = originais_;
    mudou_ = QList<bool>(colunas_.size(), false);
    erro_.clear();
    falha_.reset();
    // The lists are complete before the first signal, so a slot on estadoMudou already reads the
    // new row through valor; the tied fields are refreshed only after it.
    mudarEstado(Estado::Navegando);
    mostrarLigados();
    emit valorMudou(QString());
}

// A refusal by a check or by a text the column cannot hold sets erro_ alone; a database error sets
// falha_ as well. avisarFalha tells the two apart by falha_.
QString Registro::erro() const { return falha_ ? falha_->texto() : erro_; }

void Registro::falhar(const ErroBanco& e) {
    falha_ = e;
    erro_ = e.texto();
}

// Compares the row now stored under the key with the values sent. A false return may have replaced
// the error salvar recorded with a clearer one; without a key, or when the answer is Desconhecida,
// the driver's error stays.
bool Registro::escritaConfirmada(const QStringList& cols, const QList<QVariant>& escritos) {
    // The key the row has after the write.
    const QVariant chave = estado_ == Estado::Inserindo || alterado(chave_) ? valor(chave_) : valorOriginal(chave_);
    if (semValor(chave)) return false; // a number the server gives cannot be looked up
    QList<QPair<QString, QVariant>> valores;
    for (int i = 0; i < cols.size(); ++i) valores.append({cols[i], escritos.value(i)});
    switch (BancoDados::conferirGravacao(tabela_, chave_, chave, valores)) {
    case BancoDados::Gravacao::Gravada:
        return true;
    case BancoDados::Gravacao::ChaveDeOutro:
        if (estado_ == Estado::Inserindo) {
            falhar(ErroBanco::doPrograma(QStringLiteral("Já existe um registro com esta chave."),
                                         CodigoErro::ChaveDuplicada));
            return false;
        }
        // In an edit this outcome is reported just like a write that did not happen.
        [[fallthrough]];
    case BancoDados::Gravacao::NaoGravada:
        falhar(ErroBanco::doPrograma(
            QStringLiteral("A conexão com o servidor caiu e o registro não foi gravado. Salve de novo."),
            CodigoErro::ConexaoPerdida));
        return false;
    case BancoDados::Gravacao::Desconhecida:
        break;
    }
    return false;
}

// sql_ and its values are kept, so recarregar can open the row again after a close.
void Registro::fechar() {
    colunas_.clear();
    indices_.clear();
    originais_.clear();
    atuais_.clear();
    mudou_.clear();
    vazio_ = true;
    mudarEstado(Estado::Fechado);
    mostrarLigados();
    emit valorMudou(QString());
}

QVariant Registro::valor(const QString& coluna) const {
    const int i = indice(coluna);
    return i < 0 ? QVariant() : atuais_.value(i);
}

QVariant Registro::valorOriginal(const QString& coluna) const {
    const int i = indice(coluna);
    return i < 0 ? QVariant() : originais_.value(i);
}

bool Registro::definir(const QString& coluna, const QVariant& v) {
    const int i = indice(coluna);
    if (i < 0 || !editando()) return false;
    atuais_[i] = v;
    // An insert has no read row to compare with, as originais_ still belongs to the row shown
    // before, so holding a value is what marks a column. In an edit, going back to the value read
    // clears the mark: "A" set to "B" and then to "A" leaves nothing to write.
    mudou_[i] = estado_ == Estado::Inserindo ? !semValor(v) : !iguais(v, originais_[i]);
    mostrarLigados(colunas_[i]);
    emit valorMudou(colunas_[i]);
    return true;
}

bool Registro::alterado(const QString& coluna) const {
    const int i = indice(coluna);
    return i >= 0 && mudou_.value(i);
}

QStringList Registro::alteradas() const {
    QStringList r;
    for (int i = 0; i < colunas_.size(); ++i)
        if (mudou_[i]) r.append(colunas_[i]);
    return r;
}

QList<QPair<QString, QVariant>> Registro::valoresAlterados() const {
    QList<QPair<QString, QVariant>> r;
    for (int i = 0; i < colunas_.size(); ++i)
        if (mudou_[i] && colunas_[i].compare(chave_, Qt::CaseInsensitive) != 0) r.append({colunas_[i], atuais_[i]});
    return r;
}

bool Registro::editar() {
    if (estado_ != Estado::Navegando || vazio_) return false;
    mudarEstado(Estado::Editando);
    return true;
}

void Registro::inserir(const QList<QPair<QString, QVariant>>& iniciais) {
    if (colunas_.isEmpty() && !tabela_.isEmpty()) {
        // Learn the columns from the table itself.
        carregar(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(crase(tabela_)), {});
    }
    // originais_ is left alone: cancelar restores the row shown before from it.
    for (int i = 0; i < atuais_.size(); ++i) {
        atuais_[i] = QVariant();
        mudou_[i] = false;
    }
    // The state must change before the loop, because definir refuses values outside editing and
    // marks them by the state. An initial value for an unknown column is dropped without notice.
    mudarEstado(Estado::Inserindo);
    for (const auto& [coluna, v] : iniciais) definir(coluna, v);
    mostrarLigados();
    emit valorMudou(QString());
}

void Registro::cancelar() {
    if (!editando()) return;
    atuais_ = originais_;
    mudou_ = QList<bool>(colunas_.size(), false);
    mudarEstado(Estado::Navegando);
    mostrarLigados();
    emit valorMudou(QString());
}

// A false return comes before the state changes and before the reload, so the typed values and
// their marks survive for another try.
bool Registro::salvar() {
    erro_.clear();
    falha_.reset();
    if (!editando()) return true;
    if (tabela_.isEmpty()) {
        falhar(ErroBanco::doPrograma(QStringLiteral("Registro sem tabela definida")));
        return false;
    }
    for (const auto& [dono, verificacao] : std::as_const(verificacoes_)) {
        // A check ends with its owner, whose widgets its function may use; one registered with a
        // null owner never runs.
        if (!dono) continue;
        erro_ = verificacao();
        if (!erro_.isEmpty()) return false;
    }
    const QStringList cols = alteradas();
    if (cols.isEmpty()) {
        mudarEstado(Estado::Navegando);
        return true;
    }
    // Texts as the columns can hold them; a character they cannot is refused here.
    QList<QVariant> valores;
    // Builds valores parallel to cols. It is what gets bound and what escritaConfirmada compares,
    // while atuais_ keeps the text as it was typed.
    try {
        for (const QString& c : cols) {
            QVariant v = valor(c);
            if (v.typeId() == QMetaType::QString) v = textoGravavel(v.toString(), tabela_, c, c.toUpper());
            valores.append(v);
        }
    } catch (const ErroTexto& e) {
        erro_ = e.texto();
        return false;
    } catch (const ErroBanco& e) {
        falhar(e); // the column sets could not be read
        return false;
    }
    // Column names come from the query's result and enter the SQL as text, which binding cannot
    // cover. A changed column under an alias with a space is refused here.
    for (const QString& c : cols)
        if (!identificadorValido(c)) {
            falhar(ErroBanco::doPrograma(QStringLiteral("Nome de coluna inválido: ") + c));
            return false;
        }

    // An edit needs the key as it was read to aim the UPDATE; an insert can go on without one.
    if (estado_ == Estado::Editando && (indice(chave_) < 0 || semValor(valorOriginal(chave_)))) {
        falhar(ErroBanco::doPrograma(QStringLiteral("Registro sem a coluna chave ") + chave_));
        return false;
    }

    Consulta q;
    if (estado_ == Estado::Editando) {
        QStringList sets;
        for (int i = 0; i < cols.size(); ++i) sets.append(crase(cols[i]) + QStringLiteral(" = :v%1").arg(i));
        // The row is found by its original key because the key itself may be among the changes: 7
        // changed to 9 sets 9 where the key is 7. Two changed columns are bound as :v0 and :v1.
        q.definirSql(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :chave_original")
                         .arg(crase(tabela_), sets.join(QStringLiteral(", ")), crase(chave_)));
        for (int i = 0; i < cols.size(); ++i) q.bind(QStringLiteral("v%1").arg(i), valores.at(i));
        q.bind(QStringLiteral("chave_original"), valorOriginal(chave_));
    } else {
        QStringList nomes, marcas;
        for (int i = 0; i < cols.size(); ++i) {
            nomes.append(crase(cols[i]));
            marcas.append(QStringLiteral(":v%1").arg(i));
        }
        q.definirSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(crase(tabela_), nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
        for (int i = 0; i < cols.size(); ++i) q.bind(QStringLiteral("v%1").arg(i), valores.at(i));
    }
    if (!q.executar()) {
        falhar(q.falha());
        // Only a write with an unknown outcome is looked up; a plain refusal by the server keeps
        // its own error.
        if (!q.escritaIncerta() || !escritaConfirmada(cols, valores)) return false;
        falha_.reset(); // written before the reply was lost: carry on with it
        erro_.clear();
    }

    QVariant chave = valor(chave_);
    // A blank key takes the id the server generated. This cannot follow a confirmed lost reply,
    // since escritaConfirmada demands a key.
    if (estado_ == Estado::Inserindo && semValor(chave)) chave = q.ultimoId();
    // With a new or changed key the last statement may miss the row, so it is read by key, and
    // recarregar repeats that SELECT from then on. Otherwise the caller's own statement is run
    // again.
    const bool mudouChave = estado_ == Estado::Inserindo || alterado(chave_);
    try {
        if (mudouChave && !semValor(chave))
            abrirPorChave(chave);
        else
            recarregar();
    } catch (const ErroBanco& e) {
        // Written; only the reading back failed: keep what was written.
        originais_ = atuais_;
        mudou_ = QList<bool>(colunas_.size(), false);
        vazio_ = false;
        mudarEstado(Estado::Navegando);
        // falha_ stays empty and the result is still true, because the write itself succeeded.
        erro_ = e.texto();
        mensagens().mostrarComDetalhe(QStringLiteral("Atenção"),
                                      QStringLiteral("Os dados foram gravados, mas não puderam ser lidos de novo: "
                                                     "a tela mostra o que foi gravado. ") + e.mensagem(),
                                      descreverErro(e).detalhe, Icone::Aviso);
    }
    return true;
}

void Registro::verificarAoSalvar(QObject* dono, std::function<QString()> verificacao) {
    verificacoes_.append({QPointer<QObject>(dono), std::move(verificacao)});
}

// Opening another row while already browsing emits no estadoMudou; valorMudou is the signal that
// reports it.
void Registro::mudarEstado(Estado e) {
    if (e == estado_) return;
    estado_ = e;
    emit estadoMudou(e);
}

void Registro::mostrarLigados(const QString& coluna) {
    // While the flag is up the fields' slots return at once, so filling a field does not write
    // back into the record.
    mostrando_ = true;
    for (const Ligacao& l : std::as_const(ligacoes_)) {
        if (!l.campo) continue;
        if (!coluna.isEmpty() && l.coluna.compare(coluna, Qt::CaseInsensitive) != 0) continue;
        l.mostrar(valor(l.coluna));
    }
    mostrando_ = false;
}

void Registro::ligar(QLineEdit* campo, const QString& coluna, Caixa caixa, bool editaAoDigitar) {
    auto transformar = [caixa](const QString& t) {
        switch (caixa) {
        case Caixa::Maiusculas: return t.toUpper();
        case Caixa::Minusculas: return t.toLower();
        case Caixa::Livre: break;
        }
        return t;
    };
    Ligacao l;
    l.campo = campo;
    l.coluna = coluna;
    // Holds the bare pointer, so it may be called only while the Ligacao's campo is not null, as
    // mostrarLigados checks.
    l.mostrar = [campo, transformar](const QVariant& v) {
        const QString t = transformar(v.toString());
        // setText moves the cursor to the end even for equal text. Typing comes back here through
        // definir, so the test keeps the cursor in place.
        if (campo->text() != t) campo->setText(t);
    };
    ligacoes_.append(l);
    connect(campo, &QLineEdit::textEdited, this, [this, campo, coluna, transformar, editaAoDigitar](const QString& t) {
        if (mostrando_) return;
        // editar refuses a closed or empty record; the next test then puts the column's value back
        // over what was typed.
        if (!editando() && editaAoDigitar) editar();
        if (!editando()) {
            mostrarLigados(coluna); // typing while browsing changes nothing
            return;
        }
        const QString novo = transformar(t);
        if (novo != t) {
            // The cursor is restored after setText: a "b" typed inside "AC" becomes "ABC" with the
            // cursor still after the B. setText does not emit textEdited, so the slot is not
            // entered again.
            const int pos = campo->cursorPosition();
            campo->setText(novo);
            campo->setCursorPosition(pos);
        }
        definir(coluna, novo);
    });
    l.mostrar(valor(coluna));
}

void Registro::ligar(QComboBox* campo, const QString& coluna, const QStringList& textos,
                     const QStringList& valores) {
    campo->clear();
    campo->addItems(textos);
    Ligacao l;
    l.campo = campo;
    l.coluna = coluna;
    l.mostrar = [campo, valores](const QVariant& v) {
        // textos and valores match by position: with "S" and "N" as values, a stored "N" selects
        // item 1. A value not in the list gives -1, which leaves the box without a choice.
        const int i = valores.indexOf(v.toString());
        if (campo->currentIndex() != i) campo->setCurrentIndex(i);
    };
    ligacoes_.append(l);
    // activated comes from the user's choice only, not from setCurrentIndex.
    connect(campo, &QComboBox::activated, this, [this, coluna, valores](int i) {
        if (mostrando_) return;
        if (!editando()) {
            mostrarLigados(coluna);
            return;
        }
        definir(coluna, valores.value(i));
    });
    l.mostrar(valor(coluna));
}

void avisarFalha(const Registro& registro) {
    if (registro.falha())
        avisarErro(*registro.falha());
    else
        mensagens().atencao(registro.erro(), Icone::Aviso);
}

} // namespace telvara
