// The Open-PSA MEF import on any text. A file that imports must export, and
// the export must import again as the same project: the same top event, name
// and nodes, field for field (the order of the nodes may differ, as nested
// formulas become gates of their own in the export). The file is also imported
// from a gate the caller names, the last one the first import reached.

#include "ui/interchange/mef_export.hpp"
#include "ui/interchange/mef_import.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

namespace {

const zorvi::ui::mef::ImportOptions kOptions{"", "2026-01-01T00:00:00.000Z", "fuzz"};

bool sameProject(const zorvi::ui::Project& a, const zorvi::ui::Project& b) {
    if (a.topEventId != b.topEventId || a.meta != b.meta || a.nodes.size() != b.nodes.size())
        return false;
    for (const zorvi::ui::Node& node : a.nodes) {
        const zorvi::ui::Node* other = b.nodes.find(node.id());
        if (!other || other->json() != node.json()) return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zorvi::ui;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ProjectResult imported = mef::importProject(text, kOptions);
    const auto* project = std::get_if<Project>(&imported);
    if (!project) return 0;
    const auto exported = mef::exportProject(*project);
    const auto* written = std::get_if<std::string>(&exported);
    if (!written) std::abort(); // an imported project has nothing MEF cannot say
    const ProjectResult reimported = mef::importProject(*written, kOptions);
    const auto* again = std::get_if<Project>(&reimported);
    if (!again || !sameProject(*project, *again)) std::abort();

    std::string lastGate;
    for (const Node& node : project->nodes)
        if (node.isGate()) lastGate = node.id();
    mef::ImportOptions fromGate = kOptions;
    fromGate.top = lastGate;
    (void)mef::importProject(text, fromGate);
    return 0;
}
