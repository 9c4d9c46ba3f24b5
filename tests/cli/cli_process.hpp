#pragma once
// zorvi-cli run as a process, the way scripts and users run it.

#include <QByteArray>
#include <QProcessEnvironment>
#include <QStringList>
#include <string>

namespace zorvi::cli::testing {

struct Outcome {
    int code = -1; // -1: it crashed or did not end within two minutes
    std::string out;
    std::string err;
};

// Runs zorvi-cli with `args` and `input` on its standard input while this
// thread's event loop keeps running, so that a server of the test's own can
// answer it meanwhile.
Outcome runCli(const QStringList& args, const QByteArray& input = {},
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

} // namespace zorvi::cli::testing
