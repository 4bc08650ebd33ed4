// The main of every test program: an offscreen QApplication (the program's
// own with TELVARA_APLICACAO_DO_PROGRAMA), then the tests.
#include <QApplication>
#ifdef TELVARA_APLICACAO_DO_PROGRAMA
#include "app/AplicacaoTelvara.h"
#endif
#include <QDir>
#include <QFile>
#include <unistd.h>
#include <gtest/gtest.h>
#include <string>

namespace {

bool soDigitos(const std::string& s) {
    if (s.empty()) return false;
    for (const char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// CTest lists every test of a program by its name, and a parameterised test
// is named by its case: a case without a name of its own is numbered, and
// one without a printer is printed as the bytes of its memory, which change
// from run to run. Every case must have both.
class CasosComNome : public ::testing::Test {
public:
    void TestBody() override {
        const ::testing::UnitTest& u = *::testing::UnitTest::GetInstance();
        for (int i = 0; i < u.total_test_suite_count(); ++i) {
            const ::testing::TestSuite& s = *u.GetTestSuite(i);
            for (int j = 0; j < s.total_test_count(); ++j) {
                const ::testing::TestInfo& t = *s.GetTestInfo(j);
                if (!t.value_param()) continue;
                const std::string nome = t.name();
                const std::string caso = nome.substr(nome.rfind('/') + 1);
                const std::string valor = t.value_param();
                EXPECT_FALSE(soDigitos(caso)) << s.name() << "." << nome << ": the case has no name";
                EXPECT_EQ(valor.find("-byte object <"), std::string::npos)
                    << s.name() << "." << nome << ": the case prints as " << valor;
            }
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QByteArray pasta = QDir::tempPath().toUtf8() + "/runtime-telvara-" + QByteArray::number(getuid());
        QDir().mkpath(QString::fromUtf8(pasta));
        QFile::setPermissions(QString::fromUtf8(pasta), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", pasta);
    }
#ifdef TELVARA_APLICACAO_DO_PROGRAMA
    telvara::AplicacaoTelvara app(argc, argv);
#else
    QApplication app(argc, argv);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::RegisterTest("NomesDosTestes", "CasosTemNomeEValorLegiveis", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> ::testing::Test* { return new CasosComNome; });
    return RUN_ALL_TESTS();
}
