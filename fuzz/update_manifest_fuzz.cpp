// The update manifest reader on any text, and the evaluation of every
// manifest it accepts against a few current versions and platforms.

#include "host/update/manifest.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zorvi::host::update;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const Manifest manifest = parse_manifest(text);
        for (std::string_view current : {"0.1.3", "0.0.0", "1.2.3-beta.1"})
            for (std::string_view platform : {"linux", "windows", "macos"})
                (void)to_json(evaluate(current, manifest, platform));
    } catch (const ManifestError&) {
    }
    return 0;
}
