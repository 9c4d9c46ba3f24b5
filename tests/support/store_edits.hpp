#pragma once
// The edits the benchmarks of a large document time, made through the
// document store as the inspector and the canvas make them: one keystroke of
// a rename, a probability, an added child.

#include "ui/model/project.hpp"
#include "ui/stores/document_store.hpp"

#include <string>

namespace zorvi::ui::testing {

enum class StoreEdit { Rename, SetProb, AddChild };

// The node an edit works on, an input of the top event: its first gate for
// an added child (the top event itself when it has none), its first leaf
// otherwise.
inline std::string editedNode(const Project& project, StoreEdit edit) {
    const Node& top = *project.nodes.find(project.topEventId);
    for (const std::string& child : top.children())
        if (project.nodes.find(child)->isGate() == (edit == StoreEdit::AddChild)) return child;
    return top.id();
}

// The `step`-th edit of `id`: the name one character longer each time, as
// when typing, a different probability, or one more input of the gate.
inline void applyStoreEdit(DocumentStore& store, StoreEdit edit, const std::string& id, int step) {
    switch (edit) {
    case StoreEdit::Rename:
        store.rename(id, "事件" + std::string(static_cast<std::size_t>(step % 12 + 1), 'a'));
        break;
    case StoreEdit::SetProb:
        store.setProb(id, 0.001 * (step % 500 + 1));
        break;
    case StoreEdit::AddChild:
        store.addChild(id, NodeKind::Basic);
        break;
    }
}

} // namespace zorvi::ui::testing
