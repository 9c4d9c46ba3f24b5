#include "ui/layout/path_to.hpp"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace zorvi::ui {
namespace {

// A queued path, kept as its last node and the queue entry it extends.
struct Entry {
    std::string_view id;
    std::int32_t previous;
};

InstancePath unwind(const std::vector<Entry>& queue, std::int32_t at) {
    std::size_t length = 0;
    for (std::int32_t i = at; i >= 0; i = queue[i].previous)
        ++length;
    InstancePath path(length);
    for (std::int32_t i = at; i >= 0; i = queue[i].previous)
        path[--length] = queue[i].id;
    return path;
}

} // namespace

std::optional<InstancePath> pathTo(const NodeMap& nodes, std::string_view topId,
                                   std::string_view targetId) {
    return pathsTo(nodes, topId, {targetId}).front();
}

// Which path first reaches a node does not depend on what is searched for,
// so one search serves every target.
std::vector<std::optional<InstancePath>> pathsTo(const NodeMap& nodes, std::string_view topId,
                                                 const std::vector<std::string_view>& targetIds) {
    std::vector<std::optional<InstancePath>> found(targetIds.size());
    std::unordered_multimap<std::string_view, std::size_t> wanted;
    for (std::size_t i = 0; i < targetIds.size(); ++i)
        wanted.emplace(targetIds[i], i);

    std::vector<Entry> queue{{topId, -1}};
    std::unordered_set<std::string_view> expanded;
    for (std::size_t head = 0; head < queue.size() && !wanted.empty(); ++head) {
        const std::string_view id = queue[head].id;
        if (const auto [first, last] = wanted.equal_range(id); first != last) {
            const InstancePath path = unwind(queue, static_cast<std::int32_t>(head));
            for (auto it = first; it != last; ++it)
                found[it->second] = path;
            wanted.erase(first, last);
        }
        if (!expanded.insert(id).second) continue;
        const Node* node = nodes.find(id);
        if (node == nullptr) continue;
        for (const std::string& child : node->children()) {
            // A node already expanded was reached before by a path at most as short.
            if (!expanded.contains(child))
                queue.push_back({child, static_cast<std::int32_t>(head)});
        }
    }
    return found;
}

} // namespace zorvi::ui
