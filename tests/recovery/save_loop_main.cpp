// zorvi-save-loop KIND PATH: saves the two large test documents to PATH in
// turn, forever, the way the application saves a project file (KIND
// "project"), a recovery copy ("recovery") or the session ("session"). It
// says "saving" once the documents are made; the kill test ends it.
#include "tests/recovery/kill_versions.hpp"

#include <QCoreApplication>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    using namespace zorvi::ui::testing;
    SavedKind kind{};
    if (argc != 3 || !savedKindFrom(argv[1], kind)) {
        std::fputs("usage: zorvi-save-loop project|recovery|session PATH\n", stderr);
        return 2;
    }
    const std::string path = argv[2];
    killVersions();
    std::puts("saving");
    std::fflush(stdout);
    for (std::size_t round = 0;; ++round) saveVersion(kind, (round + 1) % 2, path);
}
