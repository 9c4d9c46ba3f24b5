/*
 * Runs the CLI to its end inside a local event loop and collects its exit code and both output
 * streams. The loop ends when the process finishes, fails to start or has run for 120000 ms; a
 * process still alive then is killed and reported as a default Outcome.
 */
#include "tests/cli/cli_process.hpp"

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

namespace zorvi::cli::testing {

Outcome runCli(const QStringList& args, const QByteArray& input,
               const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // A process that fails to start never emits finished, so this error has to end the loop
    // itself; a crash does emit finished.
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) loop.quit();
    });
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    process.start(QStringLiteral(ZORVI_CLI), args);
    process.write(input);
    process.closeWriteChannel();
    loop.exec();
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

} // namespace zorvi::cli::testing
