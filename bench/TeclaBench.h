#pragma once
// One keystroke in a search box, timed: the box is set to the text before the
// key (its list read then, untimed), then to the text after it (its
// textChanged reads the list again) and the list is painted.
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QLineEdit>
#include <benchmark/benchmark.h>

namespace telvara::bench {

inline void medirTecla(benchmark::State& state, QLineEdit* campo, QAbstractItemView* lista, const QString& antes,
                       const QString& depois) {
    for (auto _ : state) {
        state.PauseTiming();
        campo->setText(antes);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        campo->setText(depois);
        lista->viewport()->repaint();
    }
}

} // namespace telvara::bench
