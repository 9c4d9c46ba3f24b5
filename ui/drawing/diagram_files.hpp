#pragma once
// The files a diagram export writes: their base name, and one picture per
// break block. The desktop export and zorvi-cli name them alike.

#include "ui/drawing/diagram_picture.hpp"
#include "ui/model/project.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace zorvi::ui {

enum class ImageFormat { Svg, Png };

// "svg" or "png", without the dot.
std::string_view extensionOf(ImageFormat format);

// `baseName`, or the project's name when that is empty, made safe as a file
// name ("未命名" when nothing is left).
std::string exportBaseName(const Project& project, std::string_view baseName);

struct DiagramPage {
    std::string name; // file name without the extension
    DiagramScope scope;
};

// The main diagram as base + "_主图", then every drawn break block in
// ascending number as base + "_" + its number.
std::vector<DiagramPage> perBlockPages(const Project& project, std::string_view base);

} // namespace zorvi::ui
