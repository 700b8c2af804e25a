// The tree keeps its input listeners in a list instead of walking every node for each event:
// the list must hold the nodes a walk would find, in the walk's order, through every way a
// node joins or leaves.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/random.h"
#include "tests/support/headless_game.h"

using namespace platform;
using bonewild::testing::RuntimeFixture;

namespace {

// A node that hears input when `on`, writes down that it heard, and lets the event go on.
struct Ear : Node {
    std::vector<const Node*>* heard;
    bool on = false;
    bool grows = false;  // adds a listening child as it starts (a join inside a join)
    Ear(std::string n, std::vector<const Node*>* h, bool listen) : Node(std::move(n)), heard(h) {
        listen_to(listen);
    }
    void listen_to(bool l) {
        on = l;
        set_process_input(l);
    }
    bool input(const InputEvent&) override {
        heard->push_back(this);
        return false;
    }
    void ready() override {
        if (grows) add_new<Ear>("Sprout", heard, true);
    }
};

// What the walk of the whole tree finds: listening nodes, parents first, siblings in order.
// Nodes of the runtime's own that listen (`fixed`, the services) stay as they were.
void walk(const Node& n, const std::vector<Node*>& fixed, std::vector<Node*>& out) {
    for (const auto& c : n.children()) {
        auto* e = dynamic_cast<Ear*>(c.get());
        if (e ? e->on : std::find(fixed.begin(), fixed.end(), c.get()) != fixed.end())
            out.push_back(c.get());
        walk(*c, fixed, out);
    }
}

std::vector<Node*> walked(Tree& tree, const std::vector<Node*>& fixed) {
    std::vector<Node*> out;
    walk(tree.root(), fixed, out);
    return out;
}

void every_node(Node& n, std::vector<Node*>& out) {
    out.push_back(&n);
    for (const auto& c : n.children()) every_node(*c, out);
}

TEST(InputListeners, KeptListMatchesTheWalkThroughJoinsLeavesAndToggles) {
    RuntimeFixture f;
    std::vector<const Node*> heard;
    for (const char* name : {"A", "B"})
        f.tree().register_screen(name, [&heard](Context&) {
            auto s = std::make_unique<Ear>("screen", &heard, true);
            s->add_new<Ear>("Early", &heard, false)->add_new<Ear>("Inner", &heard, true);
            return s;
        });
    const std::vector<Node*> fixed = f.tree().input_listeners();
    ASSERT_TRUE(f.tree().start_screen("A"));
    Rng rng(7);
    int made = 0;
    std::size_t most = 0;
    for (int frame = 0; frame < 400; ++frame) {
        std::vector<Node*> nodes;
        every_node(*f.tree().current_screen(), nodes);
        for (int op = 0; op < 4; ++op) {
            Node* at = nodes[static_cast<std::size_t>(
                rng.randi_range(0, static_cast<std::int64_t>(nodes.size()) - 1))];
            switch (rng.randi_range(0, 5)) {
                case 0:  // a single node joins anywhere, listening or not
                case 1: {
                    auto e = std::make_unique<Ear>("N" + std::to_string(made++), &heard,
                                                   rng.randi_range(0, 1) == 1);
                    e->grows = rng.randi_range(0, 3) == 0;
                    at->add_child(std::move(e));
                    break;
                }
                case 2: {  // a subtree built outside the tree joins whole
                    auto top = std::make_unique<Ear>("T" + std::to_string(made++), &heard, false);
                    top->add_new<Ear>("L1", &heard, true)->add_new<Ear>("L2", &heard, true);
                    top->add_new<Node>("Plain")->add_new<Ear>("L3", &heard, true);
                    at->add_child(std::move(top));
                    break;
                }
                case 3:  // a subtree leaves
                    if (at != f.tree().current_screen()) at->queue_free();
                    break;
                default:  // a node starts or stops listening where it stands
                    if (auto* e = dynamic_cast<Ear*>(at)) e->listen_to(!e->on);
                    break;
            }
        }
        if (frame % 97 == 96) f.tree().change_screen(frame % 2 ? "B" : "A");
        heard.clear();
        f.tree().push_input({});
        f.tree().frame(1.0 / 60);
        // The event was heard as the frame started: in reverse order of the walk then. The
        // walk after the frame is what the next event must find.
        const std::vector<Node*> now = walked(f.tree(), fixed);
        ASSERT_EQ(f.tree().input_listeners(), now) << "frame " << frame;
        most = std::max(most, now.size());
        heard.clear();
        f.tree().push_input({});
        f.tree().frame(1.0 / 60);
        std::vector<const Node*> expected;
        for (auto it = now.rbegin(); it != now.rend(); ++it)
            if (dynamic_cast<Ear*>(*it)) expected.push_back(*it);
        ASSERT_EQ(heard, expected) << "frame " << frame;
    }
    EXPECT_GT(most, 30u);  // the case grew a crowd to order
}

TEST(InputListeners, ANodeThatStopsListeningWhileAnEventIsHeardStillHearsIt) {
    RuntimeFixture f;
    std::vector<const Node*> heard;
    struct Silencer : Ear {
        Ear* other = nullptr;
        using Ear::Ear;
        bool input(const InputEvent& ev) override {
            other->listen_to(false);
            return Ear::input(ev);
        }
    };
    Ear* below = nullptr;
    Silencer* top = nullptr;
    f.tree().register_screen("S", [&](Context&) {
        auto s = std::make_unique<Node>();
        below = s->add_new<Ear>("Below", &heard, true);
        top = s->add_new<Silencer>("Top", &heard, true);
        top->other = below;
        return s;
    });
    ASSERT_TRUE(f.tree().start_screen("S"));
    f.tree().push_input({});
    f.tree().frame(1.0 / 60);
    EXPECT_EQ(heard, (std::vector<const Node*>{top, below}));  // as the walk did
    heard.clear();
    f.tree().push_input({});
    f.tree().frame(1.0 / 60);
    EXPECT_EQ(heard, (std::vector<const Node*>{top}));
}

}  // namespace
