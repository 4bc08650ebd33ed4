#pragma once
class QApplication;
namespace telvara {
// Start-up: configuration files, connection, sign-in, then the message loop.
int executarPrograma(QApplication& app);
} // namespace telvara
