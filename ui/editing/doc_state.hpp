#pragma once
// The editing state of one open document, the commit rule that turns an
// operation into one undo step, and undo and redo. Everything here is a value
// or a pure function: the document store keeps one DocState per tab and
// replaces it with what these functions return.

#include "ui/model/display_mode.hpp"
#include "ui/model/project.hpp"
#include "zorvi/engine/analyze.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zorvi::ui {

// A persistent stack of documents. Copies share every entry and push and pop
// take constant time, so copying a DocState costs the same whatever the
// length of its history.
class ProjectStack {
public:
    ProjectStack() = default;
    ProjectStack(const ProjectStack&) = default;
    ProjectStack(ProjectStack&&) noexcept = default;
    // By value, so that a replaced history is released by the destructor.
    ProjectStack& operator=(ProjectStack other) noexcept;
    // Releases a long history without one nested destructor call per entry.
    ~ProjectStack();

    bool empty() const { return !top_; }
    std::size_t size() const;
    const Project& top() const; // not on an empty stack
    [[nodiscard]] ProjectStack push(Project project) const;
    [[nodiscard]] ProjectStack pop() const; // not on an empty stack

private:
    struct Cell;
    explicit ProjectStack(std::shared_ptr<Cell> top);
    std::shared_ptr<Cell> top_;
};

struct DocState {
    Project project{};
    // Instance path of the selected occurrence (top event first), or none.
    std::optional<std::vector<std::string>> selectedPath{};
    ProjectStack past{};   // undo: the top is the most recent earlier document
    ProjectStack future{}; // redo: the top is the next document
    std::shared_ptr<const engine::AnalyzeResult> result{};
    std::optional<std::vector<std::string>> computeError{}; // messages of a failed analysis
    bool computing = false;
    DisplayMode displayMode = DisplayMode::Full;
    std::optional<std::string> filePath{};
    bool dirty = false;
};

// A document operation with its arguments bound; std::nullopt means unchanged.
using Operation = std::function<std::optional<Project>(const Project&)>;

// Applies `op`, then clamps vote gates. Returns the state after one new undo
// step (history, analysis, dirty flag and selection updated), or std::nullopt
// when the document is unchanged and nothing at all is to change.
std::optional<DocState> commit(const DocState& state, const Operation& op);
// std::nullopt when there is nothing to undo or redo. Leave `dirty` alone.
std::optional<DocState> undo(const DocState& state);
std::optional<DocState> redo(const DocState& state);

// The store actions that combine operations, as the operation to commit.
namespace actions {

// The node's sub-tree and the break blocks that go with it.
Operation deleteNode(std::string id);
// Unlinks the last node of an instance path from its parent there; none for a
// path shorter than two.
std::optional<Operation> unlinkAt(const std::vector<std::string>& path);
// Moves the last node of an instance path from its parent there to another
// gate; none for a path shorter than two.
std::optional<Operation> moveAt(const std::vector<std::string>& path, std::string newParentId);
Operation deleteEverywhere(std::string id);
// Replaces the whole document with one the assistant built.
Operation applyAgentProject(Project project);

} // namespace actions

} // namespace zorvi::ui
