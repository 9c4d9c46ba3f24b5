// The ids an edit touched, against asking both maps for every id: random
// runs of replacements, additions, removals and removals followed by adding
// the id again (which moves it to the end of the insertion order).

#include "ui/model/node_changes.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace zorvi::ui {
namespace {

Node basic(const std::string& id, int version) {
    return Node(Json{{"kind", "basic"}, {"id", id}, {"label", "v" + std::to_string(version)}});
}

std::vector<std::string> sorted(std::vector<std::string> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<std::string> askingEveryId(const NodeMap& before, const NodeMap& after) {
    std::set<std::string> ids;
    for (const Node& node : before) ids.insert(node.id());
    for (const Node& node : after) ids.insert(node.id());
    std::vector<std::string> changed;
    for (const std::string& id : ids)
        if (before.find(id) != after.find(id)) changed.push_back(id);
    return changed;
}

TEST(NodeChanges, AgreeWithAskingBothMapsForEveryId) {
    std::mt19937 random(7);
    for (int run = 0; run < 300; ++run) {
        NodeMap before;
        const int size = std::uniform_int_distribution<int>(0, 60)(random);
        for (int i = 0; i < size; ++i) before = before.set(basic("n" + std::to_string(i), 0));
        NodeMap after = before;
        const int edits = std::uniform_int_distribution<int>(0, 6)(random);
        for (int e = 0; e < edits; ++e) {
            const std::string id =
                "n" + std::to_string(std::uniform_int_distribution<int>(0, size + 3)(random));
            switch (std::uniform_int_distribution<int>(0, 3)(random)) {
            case 0: // replaced or added
                after = after.set(basic(id, e + 1));
                break;
            case 1:
                after = after.erase(id);
                break;
            case 2: // moved last, a new value
                after = after.erase(id).set(basic(id, e + 1));
                break;
            default: // the same value moved last: not a change
                if (const NodePtr same = before.get(id)) after = after.erase(id).set(same);
            }
        }
        const std::vector<std::string> changed = changedNodeIds(before, after);
        EXPECT_EQ(std::set<std::string>(changed.begin(), changed.end()).size(), changed.size())
            << "run " << run << ": an id listed twice";
        EXPECT_EQ(sorted(changed), askingEveryId(before, after)) << "run " << run;
    }
}

} // namespace
} // namespace zorvi::ui
