#pragma once
// Open-PSA MEF files on the command line: reading one as a project (import,
// analyze) and writing a project as one (export mef).

#include "cli/subcommand.hpp"
#include "ui/model/project.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace zorvi::cli {

// The project in the MEF text read from `path`, imported with `top` as its top
// gate when not empty. Throws InputError with the import's refusal.
ui::Project importMefText(const std::string& path, std::string_view text,
                          const std::string& top = {});

// zorvi-cli export mef FILE -o OUT
int exportMef(const std::vector<std::string>& args, Io& io);

} // namespace zorvi::cli
