/*
 * Builds two large, repeatable documents, saves either one in any of three forms, and states the
 * exact text that save should leave. expectedText and saveVersion build their data from the same
 * version, index and path, so a change to one must be matched in the other. readBack fetches what
 * is stored, and passesCheck asks the reader of that kind whether it accepts the text.
 */
#include "tests/recovery/kill_versions.hpp"

#include "host/await_result.hpp"
#include "host/command_table.hpp"
#include "host/files.hpp"
#include "tests/support/generated_documents.hpp"
#include "ui/model/project_file.hpp"
#include "ui/platform/fake_file_dialogs.hpp"
#include "ui/platform/settings_key_value_store.hpp"
#include "ui/recovery/recovery_folder.hpp"
#include "ui/stores/document_io.hpp"
#include "ui/stores/session.hpp"

#include <QFile>

namespace zorvi::ui::testing {
namespace {

// Few nodes keep the helper's start short; long labels make each save take a
// while (about a megabyte), so a kill often finds it under way.
constexpr std::size_t kNodes = 800;

// The seed and the node id are both in the label, so every node differs between the two versions
// and a mix of them cannot equal either.
std::string longLabel(std::uint64_t seed, const std::string& id) {
    std::string label = "第" + std::to_string(seed) + "版 " + id;
    for (int i = 0; i < 20; ++i) label += " 泵站冷却水回路阀门失效";
    return label;
}

// The result must depend on the seed alone: the saving process and the checking test each build it
// for themselves and compare bytes.
Project version(std::uint64_t seed) {
    Project project = generateDocument(kNodes, 0, seed);
    std::vector<NodePtr> labelled;
    // Nodes are shared as const, so each label change makes a new node, and the map is rebuilt
    // from the new list.
    for (const Node& node : project.nodes)
        labelled.push_back(
            std::make_shared<const Node>(node.with("label", longLabel(seed, node.id()))));
    project.nodes = NodeMap::fromNodes(labelled);
    return project;
}

// 3000 long paths make the session value large as well; the index goes into every path and into
// activeIndex.
SessionRecord sessionOf(std::size_t index) {
    SessionRecord record;
    for (std::size_t i = 0; i < 3000; ++i)
        record.paths.push_back("/数据/版本" + std::to_string(index) + "/事故树 " +
                               std::to_string(i) + ".zorvi");
    record.activeIndex = static_cast<double>(index);
    return record;
}

// A saved project carries the name taken from its path, while killVersions() holds it without
// that, so the expected text has to add it.
Project named(const Project& project, const std::string& path) {
    Project copy = project;
    copy.meta["name"] = displayNameOf(path);
    return copy;
}

} // namespace

// Leaves `kind` untouched when the word is unknown.
bool savedKindFrom(std::string_view word, SavedKind& kind) {
    if (word == "project")
        kind = SavedKind::Project;
    else if (word == "recovery")
        kind = SavedKind::Recovery;
    else if (word == "session")
        kind = SavedKind::Session;
    else
        return false;
    return true;
}

// Generated on first use and then kept, so repeated saves spend their time on writing and not on
// building documents.
const std::array<Project, 2>& killVersions() {
    static const std::array<Project, 2> versions{version(1), version(2)};
    return versions;
}

std::string expectedText(SavedKind kind, std::size_t index, const std::string& path) {
    switch (kind) {
    case SavedKind::Project:
        return projectToJson(named(killVersions()[index], path));
    case SavedKind::Recovery:
        // The index takes the place of a clock value, which would make the bytes differ from run
        // to run.
        return recoveryText({path + ".zorvi", static_cast<std::int64_t>(index),
                             projectToJson(killVersions()[index])});
    case SavedKind::Session:
        return sessionJson(sessionOf(index));
    }
    return {};
}

void saveVersion(SavedKind kind, std::size_t index, const std::string& path) {
    switch (kind) {
    case SavedKind::Project: {
        // The save the store runs: the file command of the host, through document_io.
        static const host::CommandTable commands = [] {
            host::CommandTable table;
            host::register_file_commands(table);
            return table;
        }();
        FakeFileDialogs dialogs;
        // Waits for the save's future, so the file is finished when the function returns and the
        // next save cannot overlap it.
        host::await_future(saveProjectFile(dialogs, commands, killVersions()[index], path));
        return;
    }
    case SavedKind::Recovery:
        writeRecoveryCopy(path, {path + ".zorvi", static_cast<std::int64_t>(index),
                                 projectToJson(killVersions()[index])});
        return;
    case SavedKind::Session:
        // The store wraps this value in a settings file of its own, which is why expectedText
        // gives the value alone.
        SettingsKeyValueStore(path).set(kSessionKey, sessionJson(sessionOf(index)));
        return;
    }
}

std::string readBack(SavedKind kind, const std::string& path) {
    // Goes through the store to unwrap the value; a missing key reads as empty text.
    if (kind == SavedKind::Session)
        return SettingsKeyValueStore(path).get(kSessionKey).value_or("");
    QFile file(QString::fromStdString(path));
    // A file that cannot be opened also gives empty text, which matches neither version.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

// Judges whether the text can be read, not which version it is; comparing with expectedText is
// left to the caller.
bool passesCheck(SavedKind kind, const std::string& text) {
    switch (kind) {
    case SavedKind::Project:
        return std::holds_alternative<Project>(parseProject(text));
    case SavedKind::Recovery:
        return readRecoveryText(text).has_value();
    case SavedKind::Session:
        return parseSession(text).has_value();
    }
    return false;
}

} // namespace zorvi::ui::testing
