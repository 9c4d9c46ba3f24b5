#pragma once
// Open-PSA MEF text to a project. The top event is the gate no other gate uses;
// when several gates are unused (several fault trees, or one with several
// roots) they are joined under a new OR top event, unless the caller names
// the top, in which case only what that gate reaches is imported. Nested
// formulas become intermediate events of their own. Anything the file says
// that a fault tree here cannot hold refuses the whole import.

#include "ui/interchange/looks_like_xml.hpp"
#include "ui/model/project_result.hpp"

#include <string>
#include <string_view>

namespace zorvi::ui::mef {

struct ImportOptions {
    std::string top;    // the gate to import from; empty: as described above
    std::string nowIso; // the new project's createdAt and updatedAt
    std::string name;   // the project's name when the file names no fault tree
};

ProjectResult importProject(std::string_view text, const ImportOptions& options);

// True when `path` names a MEF file as the open dialog offers them: it ends in
// ".xml" of any case.
bool isMefPath(std::string_view path);

} // namespace zorvi::ui::mef
