// Idle CPU of the real program over 10 s, with the colour effects on and off: started on the
// offscreen platform with a settings file of its own, left alone, and measured from
// /proc/<pid>/stat.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <unistd.h>

namespace {

// User plus system time of the process, in clock ticks.
long long CpuTicks(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.value(11).toLongLong() + fields.value(12).toLongLong(); // utime, stime
}

double IdleCpuPercent(bool effects) {
    QTemporaryDir programFiles;
    QDir().mkpath(programFiles.filePath(QStringLiteral("Talvenor1.3")));
    QFile settings(programFiles.filePath(QStringLiteral("Talvenor1.3/abdata.ini")));
    if (!settings.open(QIODevice::WriteOnly)) {
        return -1;
    }
    // "真" / "假" in GBK
    settings.write(effects ? "[texiao]\r\nF=\xD5\xE6\r\n" : "[texiao]\r\nF=\xBC\xD9\r\n");
    settings.close();

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("ProgramFiles"), programFiles.path());
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TALVENOR_BINARY), {});
    if (!program.waitForStarted()) {
        return -1;
    }
    QThread::sleep(2); // past start-up
    const long long before = CpuTicks(program.processId());
    QThread::sleep(10);
    const long long after = CpuTicks(program.processId());
    program.kill();
    program.waitForFinished();
    const double seconds = static_cast<double>(after - before) / sysconf(_SC_CLK_TCK);
    return seconds / 10.0 * 100.0;
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication application(argc, argv);
    std::printf("%-28s %12s\n", "idle program, 10 s", "CPU of a core");
    std::printf("%-28s %11.2f%%\n", "effects on", IdleCpuPercent(true));
    std::printf("%-28s %11.2f%%\n", "effects off", IdleCpuPercent(false));
    return 0;
}
