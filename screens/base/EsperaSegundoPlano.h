#pragma once
// Runs a slow piece of work (a web look-up) on a thread of its own and waits
// for it with the screens kept painted: the user's input is held back and the
// wait cursor shown until it ends. The work must not touch widgets.
#include <functional>

namespace telvara {

void aguardarEmSegundoPlano(const std::function<void()>& trabalho);

} // namespace telvara
