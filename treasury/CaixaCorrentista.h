#pragma once
// The holder area of the screens that take new cheques: the CPF or CNPJ box
// with "Colocar CNPJ", the data of the holder found, the entry boxes of a new
// one and "SALVAR CORRENTISTA". Enter in the document box looks the holder up
// (cadcorrentista, by the document's digits); a document nobody has may be
// registered on the spot. The holder found or registered is the current one,
// which the screen gives every cheque it adds from then on, until another
// document is looked up or "Colocar CNPJ" clears the box.
//
// The screen keeps Enter for itself (it moves to the next field), so its
// FormKeyDown hands Enter to teclaEnter first.
#include <QGroupBox>
#include <QString>

class QCheckBox;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace telvara::tesouraria {

struct OpcoesCaixaCorrentista {
    // objectNames of the document box and of "Colocar CNPJ".
    QString nomeDocumento = QStringLiteral("edtDocumento");
    QString nomeCnpj = QStringLiteral("chkCnpj");
    // false: the document box and "SALVAR CORRENTISTA" wait for the first
    // click on "Colocar CNPJ".
    bool documentoLiberado = true;
    // Say "Documento inválido" on a look-up (the register refuses to write an
    // invalid document either way).
    bool avisarDocumentoInvalido = true;
    // true: the entry boxes of a new holder show only when the user answers
    // Yes to registering it; false: whenever the look-up found nobody.
    bool entradaSoComSim = false;
    // Width the document box takes on a click on "Colocar CNPJ" (0: as laid out).
    int larguraDocumento = 0;
};

class CaixaCorrentista : public QGroupBox {
    Q_OBJECT
public:
    explicit CaixaCorrentista(QWidget* pai, const OpcoesCaixaCorrentista& opcoes = {});

    QLabel* lblDocumento = nullptr;
    QLineEdit* edtDocumento = nullptr;
    QCheckBox* chkCnpj = nullptr;
    QPushButton* btnSalvarCorrentista = nullptr;
    // The holder found.
    QLabel* lblCorrentista = nullptr;
    QLabel* lblEndereco = nullptr;
    QLabel* lblBairro = nullptr;
    QLabel* lblCidade = nullptr;
    QLabel* lblCep = nullptr;
    QLabel* lblTel1 = nullptr;
    QLabel* lblTel2 = nullptr;
    QLabel* lblUf = nullptr;
    // A new holder.
    QGroupBox* pnlNovoCorrentista = nullptr;
    QLineEdit* edtNome = nullptr;
    QLineEdit* edtCep = nullptr;
    QLineEdit* edtEndereco = nullptr;
    QLineEdit* edtCidade = nullptr;
    QLineEdit* edtBairro = nullptr;
    QLineEdit* edtTel1 = nullptr;
    QLineEdit* edtTel2 = nullptr;
    QLineEdit* edtUf = nullptr;

    // The current holder (0: none) and its document as stored.
    int codcor() const { return codcor_; }
    const QString& documento() const { return documento_; }

    // Enter in the document box (look-up) or in the postal-code box (address
    // look-up); false when the focus is elsewhere.
    bool teclaEnter(QKeyEvent* e);

public slots:
    void procurarCorrentista();
    void chkCnpjClick();
    void btnSalvarCorrentistaClick();
    void consultarCep();

signals:
    void correntistaMudou(int codcor);

private:
    void montarDados(QGridLayout* g);
    void montarEntrada(QGridLayout* g);
    // The holder's data on screen (none clears them) and the current holder.
    void mostrar(int codcor, const QString& documento, const QStringList& dados);

    OpcoesCaixaCorrentista opcoes_;
    int codcor_ = 0;
    QString documento_;
};

} // namespace telvara::tesouraria
