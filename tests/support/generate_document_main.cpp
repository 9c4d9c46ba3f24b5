// Writes a generated document as a project file, so that tools outside the
// tests (the picture comparison script) can open the same large tree:
//   zorvi_generate_document NODES BLOCKS OUT.zorvi
#include "tests/support/generated_documents.hpp"
#include "ui/model/project_file.hpp"

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: zorvi_generate_document NODES BLOCKS OUT.zorvi\n");
        return 2;
    }
    try {
        const zorvi::ui::Project project =
            zorvi::ui::testing::generateDocument(std::stoul(argv[1]), std::stoul(argv[2]));
        std::ofstream out(argv[3], std::ios::binary);
        out << zorvi::ui::projectToJson(project);
        if (!out.flush()) throw std::runtime_error(std::string("cannot write ") + argv[3]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zorvi_generate_document: %s\n", error.what());
        return 1;
    }
    return 0;
}
