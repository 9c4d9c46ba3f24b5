// The engine input decoder on any text, and the whole analysis on every tree
// that decodes and is small enough to finish in milliseconds.

#include "fuzz/small_tree.hpp"
#include "zorvi/engine/analyze.hpp"
#include "zorvi/engine/json.hpp"
#include "zorvi/engine/json_reading.hpp"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string_view>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zorvi::engine;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const Tree tree = tree_from_json(read_json(text));
        if (!zorvi::fuzz::isSmallTree(tree)) return 0;
        const auto outcome = analyze(tree);
        if (const auto* result = std::get_if<AnalyzeResult>(&outcome)) {
            std::ostringstream written;
            write_json(written, *result);
        } else {
            (void)to_json(std::get<std::vector<ValidationError>>(outcome));
        }
    } catch (const JsonTextError&) {
    } catch (const DecodeError&) {
    }
    return 0;
}
