/*
 * Turns a document operation into one undo step and walks the history made of such steps. Each
 * action chains an edit with the removal of stale break entries; commit runs the operation, clamps
 * vote gates and pushes the old document onto the past. Undo and redo pass the current document
 * between the two stacks. All three build the next state through one helper, which drops analysis
 * output that described the earlier document.
 */
#include "ui/editing/doc_state.hpp"

#include "ui/editing/operations.hpp"

#include <utility>

namespace zorvi::ui {

struct ProjectStack::Cell {
    Project project;
    std::shared_ptr<Cell> below;
    std::size_t size;
};

ProjectStack::ProjectStack(std::shared_ptr<Cell> top)
    : top_(std::move(top)) {}

ProjectStack& ProjectStack::operator=(ProjectStack other) noexcept {
    std::swap(top_, other.top_);
    return *this;
}

// The move leaves `below` null before the old cell dies, so no cell's destructor runs into the
// next one. A count above one means another stack or cell still holds the cell, and the walk ends
// there.
ProjectStack::~ProjectStack() {
    // Unlink the cells only this stack owns one by one; a shared tail stays.
    std::shared_ptr<Cell> cell = std::move(top_);
    while (cell && cell.use_count() == 1) cell = std::move(cell->below);
}

std::size_t ProjectStack::size() const {
    return top_ ? top_->size : 0;
}

const Project& ProjectStack::top() const {
    return top_->project;
}

ProjectStack ProjectStack::push(Project project) const {
    return ProjectStack(std::make_shared<Cell>(Cell{std::move(project), top_, size() + 1}));
}

ProjectStack ProjectStack::pop() const {
    return ProjectStack(top_->below);
}

namespace {

// `edited` (or `original` when it is unchanged) followed by `step`; changed
// when either of the two changed something.
template <typename Step>
std::optional<Project> andThen(const Project& original, std::optional<Project> edited, Step step) {
    // The step sees the edited document, but its std::nullopt does not discard the edit: the
    // result is empty only when both are.
    std::optional<Project> stepped = step(edited ? *edited : original);
    return stepped ? std::move(stepped) : std::move(edited);
}

// The state around a document taken from the history.
DocState restored(const DocState& state, Project project, ProjectStack past, ProjectStack future) {
    DocState next = state;
    // Must run before `project` is moved from on the next line.
    next.selectedPath = validPathOrNull(project, state.selectedPath);
    next.project = std::move(project);
    next.past = std::move(past);
    next.future = std::move(future);
    next.result.reset();
    next.computeError.reset();
    return next;
}

} // namespace

std::optional<DocState> commit(const DocState& state, const Operation& op) {
    std::optional<Project> next = andThen(state.project, op(state.project), normalizeVoteK);
    if (!next) return std::nullopt;
    // The empty future drops the redo documents, which followed from a state that is no longer
    // current.
    DocState after =
        restored(state, std::move(*next), state.past.push(state.project), ProjectStack());
    after.dirty = true;
    return after;
}

std::optional<DocState> undo(const DocState& state) {
    if (state.past.empty()) return std::nullopt;
    // With past A, B (B on top), current C and an empty future, this gives past A, current B and
    // future C.
    return restored(state, state.past.top(), state.past.pop(), state.future.push(state.project));
}

std::optional<DocState> redo(const DocState& state) {
    if (state.future.empty()) return std::nullopt;
    return restored(state, state.future.top(), state.past.push(state.project), state.future.pop());
}

namespace actions {

Operation deleteNode(std::string id) {
    return [id = std::move(id)](const Project& project) {
        return andThen(project, ui::deleteNode(project, id), pruneBreaks);
    };
}

std::optional<Operation> unlinkAt(const std::vector<std::string>& path) {
    if (path.size() < 2) return std::nullopt;
    return [parent = path[path.size() - 2], child = path.back()](const Project& project) {
        return andThen(project, unlinkChild(project, parent, child), pruneBreaks);
    };
}

std::optional<Operation> moveAt(const std::vector<std::string>& path, std::string newParentId) {
    if (path.size() < 2) return std::nullopt;
    return [from = path[path.size() - 2], child = path.back(),
            to = std::move(newParentId)](const Project& project) {
        return andThen(project, moveChild(project, from, child, to), pruneBreaks);
    };
}

Operation deleteEverywhere(std::string id) {
    return [id = std::move(id)](const Project& project) {
        return andThen(project, ui::deleteEverywhere(project, id), pruneBreaks);
    };
}

Operation applyAgentProject(Project project) {
    return [replacement = std::move(project)](const Project&) -> std::optional<Project> {
        // The replacement also stands in as the edit, so the result is never empty and commit
        // records a step even for an equal document.
        return andThen(replacement, replacement, pruneBreaks);
    };
}

} // namespace actions

} // namespace zorvi::ui
