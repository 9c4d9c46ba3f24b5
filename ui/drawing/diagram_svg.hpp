#pragma once
// A diagram as a stand-alone SVG document, near-black on white for printed
// reports.

#include "ui/document/project.hpp"

#include <string>
#include <utility>

namespace zorvi::ui {

enum class LabelMode { Full, Id };

struct DiagramScope {
    enum Kind { Merged, Main, Block };
    Kind kind = Merged;
    std::string blockId; // for Block

    static DiagramScope merged() { return {Merged, {}}; }
    static DiagramScope main() { return {Main, {}}; }
    static DiagramScope block(std::string id) { return {Block, std::move(id)}; }
};

struct DiagramSvgOptions {
    DiagramScope scope;
    LabelMode labelMode = LabelMode::Full;
    std::string caption; // empty: none
    double margin = 48;
};

std::string renderDiagramSvg(const Project& project, const DiagramSvgOptions& options = {});

} // namespace zorvi::ui
