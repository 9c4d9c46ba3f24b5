#pragma once
// The two large documents the save-under-kill helper writes in turn, and the
// exact bytes each kind of save leaves for them, shared by the helper and the
// test that checks what a kill left behind.

#include "ui/model/project.hpp"

#include <array>
#include <string>
#include <string_view>

namespace zorvi::ui::testing {

// What the helper saves: a project file, a recovery copy or the session.
enum class SavedKind { Project, Recovery, Session };

// "project", "recovery", "session"; false for another word.
bool savedKindFrom(std::string_view word, SavedKind& kind);

// Two different documents of a few thousand nodes with long Chinese labels.
const std::array<Project, 2>& killVersions();

// The whole file the save of version `index` to `path` leaves (for the session,
// the stored value rather than the settings file around it).
std::string expectedText(SavedKind kind, std::size_t index, const std::string& path);

// Version `index` saved to `path` the way the application saves it.
void saveVersion(SavedKind kind, std::size_t index, const std::string& path);

// The bytes found after a save (for the session, the value the store reads back).
std::string readBack(SavedKind kind, const std::string& path);

// The file check of each kind accepts `text`.
bool passesCheck(SavedKind kind, const std::string& text);

} // namespace zorvi::ui::testing
