#pragma once
// The resident memory of the running process, for the benchmarks' counters.
#include <QByteArray>
#include <QFile>

namespace telvara::bench {

// VmRSS in MB (Linux); 0 where it cannot be read.
inline double residenteMb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& linha : f.readAll().split('\n'))
        if (linha.startsWith("VmRSS:")) return linha.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

} // namespace telvara::bench
