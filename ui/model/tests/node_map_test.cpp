/*
 * Tests the persistent node map against a plain vector of id and value pairs, then the reading of
 * single nodes and the equality of whole projects. Random edits are applied to the map and the
 * vector side by side, and expectMatches compares the two by size, by order and by lookup. As set
 * and erase return a new map, the tests hold on to earlier maps by value and check them again
 * after later edits. How much two maps share is measured with unsharedBytes and forEachDifference.
 * The random generators have fixed seeds, so a failing step can be repeated.
 */
#include "ui/model/project.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zorvi::ui {
namespace {

// A null prob leaves the key out of the node altogether, which differs from storing a null. The
// value is not kept within 0 to 1: the map tests pass counters here just to make one value differ
// from the next.
Node basic(const std::string& id, Json prob = nullptr) {
    Json j = {{"kind", "basic"}, {"id", id}, {"label", "事件 " + id}};
    if (!prob.is_null()) j["prob"] = prob;
    return Node(std::move(j));
}

// Neither type nor kind is checked here, so a test can pass whatever it needs. An empty children
// list still becomes an empty JSON array, not null.
Node gate(const std::string& id, const std::string& type, std::vector<std::string> children,
          const char* kind = "intermediate") {
    return Node(Json{{"kind", kind},
                     {"id", id},
                     {"label", id},
                     {"gate", {{"type", type}}},
                     {"children", std::move(children)}});
}

// The simple model the persistent map must agree with.
using Reference = std::vector<std::pair<std::string, Json>>;

// A known id gets the new value where it stands, and a new id goes to the end. This is the order
// rule the map is held to.
void referenceSet(Reference& ref, const Node& node) {
    auto it = std::find_if(ref.begin(), ref.end(), [&](auto& e) { return e.first == node.id(); });
    if (it != ref.end())
        it->second = node.json();
    else
        ref.emplace_back(node.id(), node.json());
}

// Erasing closes the gap, so an id set again afterwards goes last. An id that is not there removes
// nothing.
void referenceErase(Reference& ref, const std::string& id) {
    std::erase_if(ref, [&](auto& e) { return e.first == id; });
}

// The ids should include some that are missing from the reference, since the lookups must also
// answer null for those. A failed ASSERT leaves just this function; the calling test goes on with
// its next step.
void expectMatches(const NodeMap& map, const Reference& ref, const std::vector<std::string>& ids) {
    ASSERT_EQ(map.size(), ref.size());
    Reference walked;
    for (const Node& node : map) walked.emplace_back(node.id(), node.json());
    // Comparing the walked list as a whole checks the insertion order as well as the contents.
    ASSERT_EQ(walked, ref);
    for (const auto& id : ids) {
        auto it = std::find_if(ref.begin(), ref.end(), [&](auto& e) { return e.first == id; });
        const Node* found = map.find(id);
        NodePtr got = map.get(id);
        if (it == ref.end()) {
            EXPECT_EQ(found, nullptr) << id;
            EXPECT_EQ(got, nullptr) << id;
        } else {
            ASSERT_NE(found, nullptr) << id;
            EXPECT_EQ(found->json(), it->second) << id;
            // Compares addresses, not values: get and find must lead to the same stored node.
            EXPECT_EQ(got.get(), found) << id;
        }
    }
}

TEST(NodeMap, AgreesWithReferenceAndOldVersionsStayUnchanged) {
    std::mt19937 rng(12345);
    std::vector<std::string> ids;
    // Gives ids such as X0, M1 and long-identifier-2, so that short and long strings are mixed in
    // one map.
    for (int i = 0; i < 400; ++i)
        ids.push_back((i % 3 == 0   ? "X"
                       : i % 3 == 1 ? "M"
                                    : "long-identifier-") +
                      std::to_string(i));
    // The empty string is treated as an id like the others.
    ids.push_back("");

    NodeMap map;
    Reference ref;
    std::vector<std::pair<NodeMap, Reference>> versions;
    int version = 0;
    for (int step = 0; step < 30000; ++step) {
        const std::string& id = ids[rng() % ids.size()];
        // Phases that grow and shrink the map so that it is empty, full and
        // riddled with erased positions at different times.
        bool growing = (step / 3000) % 2 == 0;
        // Steps 0 to 2999 set a node with a chance of 70 in 100, steps 3000 to 5999 with 25 in
        // 100, and so on in turn through ten phases.
        if (rng() % 100 < (growing ? 70u : 25u)) {
            // The counter gives each set a value not used before, so a replacement that did not
            // take effect shows up in the comparison.
            Node node = basic(id, Json(++version));
            map = map.set(node);
            referenceSet(ref, node);
        } else {
            NodeMap before = map;
            map = map.erase(id);
            referenceErase(ref, id);
            // An unchanged size means the id was not in the map. Such an erase must own no bytes
            // that the earlier map lacks.
            if (before.size() == map.size()) {
                EXPECT_EQ(before.unsharedBytes(map), 0u);
            }
        }
        // A full check searches the vector anew for each of the 401 ids, so it runs once in 500
        // steps. The map and its matching vector are kept together, which gives 60 versions.
        if (step % 500 == 0) {
            expectMatches(map, ref, ids);
            versions.emplace_back(map, ref);
        }
    }
    expectMatches(map, ref, ids);
    // Checked again after the last edit: a later set or erase that wrote into a part shared with
    // an old version would be found here.
    for (const auto& [old, oldRef] : versions) expectMatches(old, oldRef, ids);
}

TEST(NodeMap, BulkBuildMatchesSettingInTurnAndStaysPersistent) {
    std::mt19937 rng(7);
    std::vector<std::string> ids;
    std::vector<NodePtr> nodes;
    for (int i = 0; i < 300; ++i) ids.push_back("N" + std::to_string(i));
    NodeMap stepwise;
    Reference ref;
    // With 3000 draws from 300 ids, at least 2700 draws repeat an id, so the bulk build must
    // settle duplicates just as repeated set calls do.
    for (int i = 0; i < 3000; ++i) { // duplicates replace in place
        auto node = std::make_shared<const Node>(basic(ids[rng() % ids.size()], Json(i)));
        nodes.push_back(node);
        stepwise = stepwise.set(node);
        referenceSet(ref, *node);
    }
    const NodeMap bulk = NodeMap::fromNodes(nodes);
    EXPECT_TRUE(bulk == stepwise);
    expectMatches(bulk, ref, ids);

    NodeMap derived = bulk;
    for (int i = 0; i < 500; ++i) {
        const std::string& id = ids[rng() % ids.size()];
        // The value -1 differs from the values 0 to 2999 used above, so a set that leaked into
        // bulk could not go unnoticed.
        derived = i % 2 ? derived.erase(id) : derived.set(basic(id, -1));
    }
    expectMatches(bulk, ref, ids);
}

TEST(NodeMap, ReplacingKeepsPlaceAndReaddingGoesLast) {
    NodeMap map = NodeMap().set(basic("A")).set(basic("B")).set(basic("C"));
    // Lists the ids in map order and puts a star after a node that has a prob, so one string shows
    // both the place and the replacement.
    auto order = [](const NodeMap& m) {
        std::string s;
        for (const Node& n : m) s += n.id() + (n.prob() ? "*" : "");
        return s;
    };
    EXPECT_EQ(order(map.set(basic("B", 0.5))), "AB*C");
    EXPECT_EQ(order(map.erase("B").set(basic("B"))), "ACB");
    EXPECT_EQ(order(map.erase("Z")), "ABC");
    EXPECT_EQ(order(map.erase("A").erase("B").erase("C")), "");
    // The edits above worked on results that were then dropped, so the map they began from must
    // read as before.
    EXPECT_EQ(order(map), "ABC");
    EXPECT_TRUE(map.erase("A").erase("B").erase("C").empty());
}

TEST(NodeMap, IdsWithTheSameHashStayDistinct) {
    // Find real collisions of the index hash among plain ids.
    std::unordered_map<std::uint32_t, std::string> seen;
    std::vector<std::pair<std::string, std::string>> pairs;
    // If the hash spreads evenly over 32 bits, three pairs can be expected after roughly 160,000
    // ids, far below the cap. The cap keeps the loop from running on if no pairs turn up.
    for (int i = 0; pairs.size() < 3 && i < 3'000'000; ++i) {
        std::string id = "E" + std::to_string(i);
        // When the hash is already known, emplace keeps the earlier id, and that one becomes the
        // first half of the pair.
        auto [it, fresh] = seen.emplace(NodeMap::hashOf(id), id);
        if (!fresh) pairs.emplace_back(it->second, id);
    }
    // Without colliding ids the rest would prove nothing, so the test stops here.
    ASSERT_EQ(pairs.size(), 3u);

    std::vector<std::string> ids;
    for (const auto& [a, b] : pairs) {
        ids.push_back(a);
        ids.push_back(b);
    }
    NodeMap map;
    Reference ref;
    for (const auto& id : ids) {
        map = map.set(basic(id));
        referenceSet(ref, basic(id));
    }
    expectMatches(map, ref, ids);
    for (const auto& [a, b] : pairs) {
        // Changing b and erasing a in one go shows that b can still be found once the id sharing
        // its hash has gone. Then a is added again and must go last.
        map = map.set(basic(b, 1)).erase(a);
        referenceSet(ref, basic(b, 1));
        referenceErase(ref, a);
        expectMatches(map, ref, ids);
        map = map.set(basic(a));
        referenceSet(ref, basic(a));
        expectMatches(map, ref, ids);
    }
}

TEST(NodeMap, OneChangeToALargeMapSharesNearlyEverything) {
    NodeMap map;
    for (int i = 0; i < 20000; ++i) map = map.set(basic("X" + std::to_string(i), 0.001));
    const NodeMap empty;
    // Nothing is shared with an empty map, so this measures the whole map: more than 2,000,000
    // bytes for 20,000 nodes.
    EXPECT_GT(map.unsharedBytes(empty), 20000u * 100u);

    // 8192 bytes is less than one part in 240 of that size, so copying a list of the 20,000
    // entries would already exceed it.
    const std::size_t limit = 8 * 1024;
    struct Change {
        const char* name;
        NodeMap after;
    };
    const Change changes[] = {
        {"replace", map.set(basic("X12345", 0.5))},
        {"append", map.set(basic("NEW"))},
        {"erase", map.erase("X777")},
    };
    for (const auto& [name, after] : changes) {
        EXPECT_LT(after.unsharedBytes(map), limit) << name;
        // A changed map must own something new; without this check a measure that reported zero
        // throughout would pass.
        EXPECT_GT(after.unsharedBytes(map), 0u) << name;
    }
    EXPECT_EQ(map.size(), 20000u);
    EXPECT_EQ(map.find("X12345")->prob(), 0.001);
    EXPECT_TRUE(map.contains("X777"));
    EXPECT_FALSE(map.contains("NEW"));
}

// Between versions of one map, exactly the places the edits touched are met,
// as (before, after) pairs; also where the later version has grown a level.
TEST(NodeMap, DifferencesBetweenVersionsAreTheTouchedPlaces) {
    using Pair = std::pair<std::string, std::string>; // ids, "-" for none
    auto differences = [](const NodeMap& before, const NodeMap& after) {
        std::vector<Pair> met;
        NodeMap::forEachDifference(before, after, [&](const Node* old, const Node* now) {
            met.emplace_back(old ? old->id() : "-", now ? now->id() : "-");
        });
        return met;
    };
    auto build = [](int count) {
        NodeMap map;
        for (int i = 0; i < count; ++i) map = map.set(basic("X" + std::to_string(i), 0.001));
        return map;
    };
    const NodeMap large = build(20000);
    // X3 is edited last but is expected first below, because differences are met by place in the
    // map and not by time of edit. The erased X777 has no later node, and NEW has no earlier one.
    const NodeMap edited =
        large.set(basic("X12345", 0.5)).erase("X777").set(basic("NEW")).set(basic("X3", 0.2));
    EXPECT_EQ(differences(large, edited), (std::vector<Pair>{
                                              {"X3", "X3"},
                                              {"X777", "-"},
                                              {"X12345", "X12345"},
                                              {"-", "NEW"},
                                          }));
    // Swapping the two maps must meet the same four places.
    EXPECT_EQ(differences(edited, large).size(), 4u);
    EXPECT_TRUE(differences(large, large).empty());

    // 32 places fill one level; the 33rd makes a second.
    const NodeMap full = build(32);
    EXPECT_EQ(differences(full, full.set(basic("NEW"))), (std::vector<Pair>{{"-", "NEW"}}));
    EXPECT_EQ(differences(NodeMap(), full).size(), 32u);
    // Here the map with more levels comes first: 32 nodes plus NEW make 33 places, each without a
    // counterpart.
    EXPECT_EQ(differences(full.set(basic("NEW")), NodeMap()).size(), 33u);
}

TEST(NodeMap, EqualityIsContentAndOrder) {
    NodeMap ab = NodeMap().set(basic("A")).set(basic("B"));
    NodeMap ba = NodeMap().set(basic("B")).set(basic("A"));
    EXPECT_TRUE(ab == NodeMap().set(basic("A")).set(basic("B")));
    EXPECT_FALSE(ab == ba);
    EXPECT_FALSE(ab == ab.set(basic("B", 0.1)));
    EXPECT_FALSE(ab == ab.erase("B"));
    // A map emptied by erasing must equal one that never held a node, whatever positions the
    // erased nodes left behind.
    EXPECT_TRUE(NodeMap() == ab.erase("A").erase("B"));
}

TEST(Node, WithKeepsKeyOrder) {
    Node node = basic("X1", 0.1);
    auto keys = [](const Node& n) {
        std::string s;
        for (const auto& [key, value] : n.json().items()) s += key + ",";
        return s;
    };
    EXPECT_EQ(keys(node), "kind,id,label,prob,");
    Node changed = node.with("label", "新").with("probSource", "手册");
    EXPECT_EQ(keys(changed), "kind,id,label,prob,probSource,");
    EXPECT_EQ(changed.label(), "新");
    // Replacing a value keeps the key's place, but removing it and adding it again moves it to the
    // end, so prob ends up after probSource.
    EXPECT_EQ(keys(changed.without("prob").with("prob", 1)), "kind,id,label,probSource,prob,");
    EXPECT_EQ(node.label(), "事件 X1"); // the original is untouched
    EXPECT_EQ(changed.with("id", "X2").id(), "X2");
}

// The stored type is read once into the enum; a type the system does not know
// reads as Other and stays in the node as written, so saving loses nothing.
TEST(Node, ReadsTheGateTypeAndKeepsAnUnknownOneAsStored) {
    const struct {
        Json gate;
        GateType type;
    } cases[] = {
        {{{"type", "and"}}, GateType::And},
        {{{"type", "or"}}, GateType::Or},
        {{{"type", "vote"}, {"k", 2}}, GateType::Vote},
        {{{"type", "inhibit"}}, GateType::Inhibit},
        {{{"type", "xor"}, {"weight", 3}}, GateType::Other},
        {{{"type", "AND"}}, GateType::Other},
        {{{"type", 7}}, GateType::Other},
        {Json::object(), GateType::Other},
    };
    // Matching is exact, so AND in capitals, a number and a missing type read as Other, while
    // gate() still returns the stored JSON unchanged.
    for (const auto& c : cases) {
        const Node node = gate("M1", "and", {"X1"}).with("gate", c.gate);
        EXPECT_EQ(node.gateType(), c.type) << c.gate.dump();
        EXPECT_EQ(node.gate(), c.gate) << c.gate.dump();
    }
    for (GateType type : {GateType::And, GateType::Or, GateType::Vote, GateType::Inhibit})
        EXPECT_EQ(gateTypeFromString(*toString(type)), type);
    // Other stands for many stored names, so it has no string of its own. The loop above leaves it
    // out because it dereferences the result of toString.
    EXPECT_EQ(toString(GateType::Other), std::nullopt);
}

TEST(Node, Accessors) {
    Node g = gate("M1", "vote", {"X1", "C1"}).with("gate", {{"type", "vote"}, {"k", 2}});
    EXPECT_TRUE(g.isGate());
    EXPECT_EQ(g.kind(), NodeKind::Intermediate);
    EXPECT_EQ(g.gateType(), GateType::Vote);
    EXPECT_EQ(g.gate()["k"], 2);
    EXPECT_EQ(g.children(), (std::vector<std::string>{"X1", "C1"}));
    EXPECT_EQ(g.with("children", Json::array({"C1"})).children(), std::vector<std::string>{"C1"});

    Node leaf = basic("X1");
    EXPECT_FALSE(leaf.isGate());
    // No value here means the node is not a gate at all, whereas Other means a gate whose type is
    // not known.
    EXPECT_EQ(leaf.gateType(), std::nullopt);
    EXPECT_TRUE(leaf.gate().is_null());
    EXPECT_TRUE(leaf.children().empty());
    EXPECT_EQ(leaf.prob(), std::nullopt);
    EXPECT_EQ(leaf.with("prob", nullptr).prob(), std::nullopt);
    EXPECT_EQ(leaf.with("prob", 1).prob(), 1.0);
    // A whole number is read as a double, but text is not converted and counts as no probability,
    // as null does.
    EXPECT_EQ(leaf.with("prob", "0.1").prob(), std::nullopt);

    for (auto kind : {NodeKind::Top, NodeKind::Intermediate, NodeKind::Basic, NodeKind::Undeveloped,
                      NodeKind::Conditional})
        EXPECT_EQ(nodeKindFromString(toString(kind)), kind);
    EXPECT_EQ(nodeKindFromString("Basic"), std::nullopt);
}

TEST(ModelQueries, ConditionAndInputs) {
    struct Case {
        const char* name;
        Node node;
        std::optional<std::string> condition;
        std::vector<std::string> inputs;
    };
    // A condition counts only when the gate also lists it as a child, and it is then taken out of
    // the inputs: children A, C, B with condition C leave A and B.
    const Case cases[] = {
        {"no condition", gate("M1", "and", {"A", "B"}), std::nullopt, {"A", "B"}},
        {"condition among children",
         gate("M1", "and", {"A", "C", "B"}).with("condition", "C"),
         "C",
         {"A", "B"}},
        {"stale condition",
         gate("M1", "or", {"A", "B"}).with("condition", "C"),
         std::nullopt,
         {"A", "B"}},
        {"top gate", gate("T", "or", {"C"}, "top").with("condition", "C"), "C", {}},
        {"leaf with a condition field", basic("X1").with("condition", "X1"), std::nullopt, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(conditionOf(&c.node), c.condition) << c.name;
        EXPECT_EQ(inputsOf(&c.node), c.inputs) << c.name;
    }
    // The queries take a null pointer as a node that is no gate, so the result of a failed find
    // can be passed straight in.
    EXPECT_FALSE(isGate(nullptr));
    EXPECT_EQ(conditionOf(nullptr), std::nullopt);
    EXPECT_TRUE(inputsOf(nullptr).empty());
}

TEST(ProjectEquality, ComparesEveryPart) {
    Project base;
    base.meta = {{"name", "储罐"}};
    base.topEventId = "T";
    base.nodes = NodeMap().set(gate("T", "or", {"X1"}, "top")).set(basic("X1"));
    base.layout = std::make_shared<const Json>(Json::object());

    Project same = base;
    same.layout = nullptr; // an absent layout reads like an empty one
    EXPECT_TRUE(base == same);

    // Works on a fresh copy of base, so each comparison below differs in one part of the project.
    auto changed = [&](auto change) {
        Project p = base;
        change(p);
        return p;
    };
    EXPECT_FALSE(base == changed([](Project& p) { p.meta["name"] = "x"; }));
    EXPECT_FALSE(base == changed([](Project& p) { p.topEventId = "X1"; }));
    EXPECT_FALSE(base == changed([](Project& p) { p.nodes = p.nodes.set(basic("X1", 0.2)); }));
    EXPECT_FALSE(base == changed([](Project& p) {
                     p.layout = std::make_shared<const Json>(Json{{"T", {{"x", 1}, {"y", 2}}}});
                 }));
    // Breaks that are present but empty are not equal to absent ones, unlike the layout above.
    EXPECT_FALSE(base == changed([](Project& p) { p.breaks = Breaks{}; }));
    EXPECT_FALSE(base == changed([](Project& p) { p.breaks = Breaks{{"M1", {1, 2, 1}}}; }));
}

} // namespace
} // namespace zorvi::ui
