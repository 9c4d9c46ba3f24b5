#pragma once
// The whole diagram export the export dialog runs: ask where, draw, write
// through the host's file commands.

#include "host/command_table.hpp"
#include "ui/drawing/diagram_files.hpp"
#include "ui/model/project.hpp"
#include "ui/platform/file_dialogs.hpp"

#include <QFuture>
#include <stdexcept>
#include <string>

namespace zorvi::ui {

struct DiagramExportOptions {
    ImageFormat format = ImageFormat::Svg;
    double scale = 1; // PNG only: 1, 2 or 3
    LabelMode labelMode = LabelMode::Full;
    bool perBlock = false;
    std::string caption;  // empty: none
    std::string baseName; // empty: the project's name
};

// Why an export stopped: the raster's or the host's message, unchanged.
class DiagramExportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Without `perBlock`: the save dialog suggests base + "." + extension with the
// one filter "SVG 图" or "PNG 图", then writes the merged diagram there. With
// `perBlock`: the folder chooser, then one file per picture of
// `perBlockPages` into that folder, replacing files of the same name.
//
// The future holds true when every file was written and false when the user
// cancelled a dialog (nothing written). A failure finishes it with a
// DiagramExportError instead of a result: `result()` rethrows it, and an
// `onFailed` continuation receives it. In per-block export the files written
// before the failure stay.
QFuture<bool> exportDiagram(const Project& project, const DiagramExportOptions& options,
                            FileDialogs& dialogs, const host::CommandTable& commands);

} // namespace zorvi::ui
