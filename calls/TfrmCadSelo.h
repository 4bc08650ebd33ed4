#pragma once
// TfrmCadSelo ("CADASTRO DE SELOS E LACRES"): receives numbered ranges of
// seals and tamper labels, hands them out to employees, deletes free ones,
// and lists them with filters.
#include "calls/SeloRepositorio.h"
#include "screens/base/TfrmModelo.h"

#include <QPointer>

class QAction;
class QButtonGroup;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace telvara {
class Grade;
class ModeloGrade;
}

namespace telvara::chamados {

class TfrmCadSelo : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmCadSelo(QWidget* dono = nullptr);

    QTabWidget* RzPageControl1 = nullptr;
    // "DETALHES"
    QLineEdit* edtInicio = nullptr;
    QLineEdit* edtFim = nullptr;
    QLabel* lblQuantidade = nullptr;
    QButtonGroup* RadioGroup1 = nullptr; // "TIPO": 0 "LACRE", 1 "SELO"
    QDateEdit* dtRecebimento = nullptr;
    QComboBox* DBLookupComboBox1 = nullptr; // employee of the range actions
    QDateEdit* dtEntrega = nullptr;
    QPushButton* btnAtualizar = nullptr;     // "PROCESSAR PEDIDO"
    QPushButton* AdvGlowButton2 = nullptr;   // "DISTRIBUIR PARA FUNCIONÁRIOS"
    QPushButton* btnExcluir = nullptr;       // "EXCLUIR FAIXA"
    QProgressBar* Gauge1 = nullptr;
    // "LISTAGEM"
    QLineEdit* Edit1 = nullptr;
    QComboBox* DBLookupComboBox3 = nullptr;  // holder filter
    QComboBox* DBLookupComboBox2 = nullptr;  // status filter
    QButtonGroup* RadioGroup2 = nullptr;     // 0 "LACRE", 1 "SELO", 2 "TODOS"
    QLabel* lblQtdLista = nullptr;
    Grade* DBGrid1 = nullptr;
    ModeloGrade* qrySelo = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* EXCLUIR1 = nullptr;
    QAction* L1 = nullptr;                   // "LIBERAR PARA USO"
    QPushButton* btnSair = nullptr;

    QString tipoDetalhes() const;

public slots:
    void edtInicioChange();
    void edtFimChange();
    void btnAtualizarClick();
    void AdvGlowButton2Click();
    void btnExcluirClick();
    void Edit1Change();
    void DBLookupComboBox2CloseUp();
    void RadioGroup2Click();
    void EXCLUIR1Click();
    void L1Click();
    void btnSairClick();

private:
    void carregarFuncionarios(QComboBox* c);
    void mostrarResultado(int acao, const ResultadoFaixa& r);
    bool lerFaixaDosCampos(FaixaSelos& f);
};

void abrirCadSelo(QWidget* dono);
extern QPointer<TfrmCadSelo> frmCadSelo;

} // namespace telvara::chamados
