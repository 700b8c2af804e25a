// Handles read empty once their node is freed; signals never reach a freed receiver.
// Run under AddressSanitizer, a dangling access here would be reported.
#include <gtest/gtest.h>

#include "platform/core/signal.h"
#include "tests/support/headless_game.h"

using namespace platform;
using bonewild::testing::RuntimeFixture;

namespace {

struct Mob : Node {
    int hits = 0;
    using Node::Node;
};

struct World {
    RuntimeFixture f;
    Node* things = nullptr;
    World() {
        f.tree().register_screen("World_Test", [this](Context&) {
            auto s = std::make_unique<Node>();
            things = s->add_new<Node>("Things");
            for (const char* n : {"Mob_Pig_1_1", "Mob_Chick_1_2", "Mob_Pig_1_3"})
                things->add_new<Mob>(n);
            return s;
        });
        f.tree().start_screen("World_Test");
    }
    Mob* mob(const char* name) { return things->find_as<Mob>(name); }
    void free(const char* name) {
        mob(name)->queue_free();
        f.tree().frame(1.0 / 60);
    }
};

}  // namespace

TEST(Handle, ReadsEmptyOnceTheNodeIsFreedNotBefore) {
    World w;
    Handle<Mob> h(w.mob("Mob_Pig_1_1"));
    ASSERT_TRUE(h);
    w.mob("Mob_Pig_1_1")->queue_free();
    EXPECT_TRUE(h);  // queued, not yet freed
    w.f.tree().frame(1.0 / 60);
    EXPECT_FALSE(h);
    EXPECT_EQ(h.get(), nullptr);
    Handle<Node> base = h.as<Node>();
    EXPECT_TRUE(base.empty());
}

TEST(Handle, ScreenSwitchEmptiesHandlesIntoTheOldScreen) {
    World w;
    w.f.tree().register_screen("Home", [](Context&) { return std::make_unique<Node>(); });
    Handle<Mob> h(w.mob("Mob_Chick_1_2"));
    w.f.tree().change_screen("Home");
    w.f.tree().frame(1.0 / 60);
    EXPECT_TRUE(h.empty());
}

TEST(HandleList, AppendRemoveFirstFirstAndSkippingIteration) {
    World w;
    HandleList<Mob> targets;
    targets.append(w.mob("Mob_Pig_1_1"));
    targets.append(w.mob("Mob_Chick_1_2"));
    targets.append(w.mob("Mob_Pig_1_3"));
    targets.append(w.mob("Mob_Chick_1_2"));  // lists may hold a node twice

    EXPECT_TRUE(targets.remove_first(w.mob("Mob_Chick_1_2")));
    EXPECT_EQ(targets.size(), 3u);
    EXPECT_FALSE(targets.remove_first(nullptr));

    w.free("Mob_Pig_1_1");
    EXPECT_EQ(targets.first()->name(), "Mob_Pig_1_3");
    std::vector<std::string> seen;
    targets.for_each([&](Mob& m) {
        ++m.hits;
        seen.push_back(m.name());
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"Mob_Pig_1_3", "Mob_Chick_1_2"}));

    w.free("Mob_Pig_1_3");
    w.free("Mob_Chick_1_2");
    EXPECT_EQ(targets.first(), nullptr);
    EXPECT_TRUE(targets.empty());
}

// Two nodes may share a name (same type, same second, same draw): removal goes by identity.
TEST(HandleList, RemovesTheNodeItWasGivenNotAnotherOfTheSameName) {
    World w;
    Mob* first = w.mob("Mob_Pig_1_1");
    Mob* second = w.mob("Mob_Pig_1_3");
    second->set_name(first->name());
    HandleList<Mob> targets;
    targets.append(first);
    targets.append(second);
    EXPECT_TRUE(targets.remove_first(second));
    EXPECT_EQ(targets.first(), first);
    EXPECT_FALSE(targets.contains(second));
    EXPECT_FALSE(targets.remove_first(second));
    EXPECT_EQ(targets.size(), 1u);
}

TEST(Signal, IsNotDeliveredToAFreedReceiver) {
    World w;
    Signal<int> kill;
    int delivered = 0;
    Mob* pig = w.mob("Mob_Pig_1_1");
    kill.connect(pig, [pig, &delivered](int n) {
        pig->hits += n;  // would touch freed memory if delivered after the free
        ++delivered;
    });
    kill.emit(1);
    EXPECT_EQ(delivered, 1);
    w.free("Mob_Pig_1_1");
    kill.emit(1);
    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(kill.connection_count(), 0u);
}

TEST(Signal, ConnectionOrderAndChangesDuringAnEmit) {
    Signal<> s;
    std::vector<int> calls;
    std::uint64_t second = 0;
    s.connect([&] {
        calls.push_back(1);
        s.disconnect(second);                    // cut before it is reached
        s.connect([&] { calls.push_back(9); });  // joins from the next emit
    });
    second = s.connect([&] { calls.push_back(2); });
    s.connect([&] { calls.push_back(3); });
    s.emit();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    calls.clear();
    s.disconnect_all();
    s.emit();
    EXPECT_TRUE(calls.empty());
}

TEST(Signal, EmitterFreedByItsOwnHandlerIsSafe) {
    // A handler that frees its emitter's node only queues the free: the emit finishes first.
    World w;
    struct Emitter : Node {
        Signal<> died;
        using Node::Node;
    };
    auto* e = w.things->add_new<Emitter>("Emitter");
    w.f.tree().frame(1.0 / 60);
    int after = 0;
    e->died.connect([e] { e->queue_free(); });
    e->died.connect([&] { ++after; });
    e->died.emit();
    EXPECT_EQ(after, 1);
    w.f.tree().frame(1.0 / 60);
    EXPECT_EQ(w.things->find("Emitter"), nullptr);
}
