#pragma once
// A diagram as a page and the shapes on it, near-black on white for printed
// reports. The SVG writer and the PNG painter both take this one picture, so
// the two image formats cannot disagree.

#include "ui/drawing/shapes.hpp"
#include "ui/model/project.hpp"

#include <string>
#include <utility>
#include <vector>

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

// The page in drawing units (x, y = its top-left corner) and everything drawn
// on it in order: the white page, the diagram, then the caption.
struct DiagramPicture {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    std::vector<draw::Shape> shapes;
};

DiagramPicture diagramPicture(const Project& project, const DiagramSvgOptions& options = {});

} // namespace zorvi::ui
