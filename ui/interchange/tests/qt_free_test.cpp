// The interchange core stays plain C++: the only Qt it may use is QtCore's XML
// stream reader (with the byte array it reads from), in the reader alone.

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> qtIncludes(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> found;
    std::string line;
    while (std::getline(in, line))
        if (line.starts_with("#include <Q") || line.starts_with("#include <qt"))
            found.push_back(line.substr(10));
    return found;
}

TEST(InterchangeCore, UsesNoQtButTheXmlReader) {
    std::size_t sources = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ZORVI_INTERCHANGE_DIR)) {
        const auto& path = entry.path();
        if (path.extension() != ".cpp" && path.extension() != ".hpp") continue;
        ++sources;
        const std::vector<std::string> found = qtIncludes(path);
        if (path.filename() == "mef_reader.cpp")
            EXPECT_EQ(found, (std::vector<std::string>{"QByteArray>", "QXmlStreamReader>"}));
        else
            EXPECT_TRUE(found.empty()) << path.filename() << " includes " << found.front();
    }
    EXPECT_GE(sources, 10u);
}

} // namespace
