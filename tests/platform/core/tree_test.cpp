// The node tree, deferred changes, screens and the frame order.
#include <gtest/gtest.h>

#include "platform/core/clip_player.h"
#include "platform/core/timer.h"
#include "tests/support/headless_game.h"

using namespace platform;
using bonewild::testing::RuntimeFixture;

namespace {

// Records its start and its per-frame calls into a shared journal.
struct Probe : Node {
    // Borrowed from the test and shared by all probes of one tree, so the entries show the order
    // across nodes.
    std::vector<std::string>* journal;
    Probe(std::string name, std::vector<std::string>* j) : Node(std::move(name)), journal(j) {}
    void ready() override { journal->push_back("start " + name()); }
};

// Builds World with the branches Things/Player and HUD/TopHUD/Lv. add_new() returns the new child,
// which is how Lv is chained under TopHUD. The nodes belong to no running tree yet, so children
// are attached at once and no start hook runs.
std::unique_ptr<Node> tree_of(std::vector<std::string>* j) {
    auto world = std::make_unique<Probe>("World", j);
    auto things = std::make_unique<Probe>("Things", j);
    things->add_new<Probe>("Player", j);
    // Ownership passes to World and the local pointer is empty from here on, so Player has to be
    // added before this line.
    world->add_child(std::move(things));
    auto hud = world->add_new<Probe>("HUD", j);
    hud->add_new<Probe>("TopHUD", j)->add_new<Probe>("Lv", j);
    return world;
}

}  // namespace

TEST(Tree, FindsByRelativePath) {
    std::vector<std::string> j;
    auto world = tree_of(&j);
    Node* player = world->find("Things/Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->name(), "Player");
    // The path climbs from Player to Things and on to World, then goes down the other branch.
    EXPECT_EQ(player->find("../../HUD/TopHUD/Lv")->name(), "Lv");
    EXPECT_EQ(player->find("..")->name(), "Things");
    EXPECT_EQ(world->find("."), world.get());
    EXPECT_EQ(world->find("Things/Nobody"), nullptr);
    // World has no parent here, so climbing above it gives null instead of stopping at the top.
    EXPECT_EQ(world->find("../../.."), nullptr);
    EXPECT_EQ(player->parent()->parent(), world.get());
}

TEST(Tree, ChildrenStartBeforeParentsInOrder) {
    RuntimeFixture f;
    std::vector<std::string> j;
    // The root is built as "World", but the last entry below reads "World_Test": a screen's root
    // takes the name it was registered under before its start hook runs.
    f.tree().register_screen("World_Test", [&](Context&) { return tree_of(&j); });
    ASSERT_TRUE(f.tree().start_screen("World_Test"));
    EXPECT_EQ(j, (std::vector<std::string>{"start Player", "start Things", "start Lv",
                                           "start TopHUD", "start HUD", "start World_Test"}));
}

TEST(Tree, DeferredAddsJoinAtFrameEndInOrderAndStartThen) {
    RuntimeFixture f;
    std::vector<std::string> j;
    f.tree().register_screen("S", [&](Context&) { return std::make_unique<Node>(); });
    f.tree().start_screen("S");
    Node* screen = f.tree().current_screen();

    struct Spawner : Node {
        std::vector<std::string>* j;
        int frames = 0;
        Spawner(std::vector<std::string>* jj) : Node("Spawner"), j(jj) { set_process(true); }
        void update(double) override {
            // Spawns in its first update only; otherwise each later frame would add three more.
            if (frames++ != 0) return;
            for (const char* n : {"A", "B", "C"}) parent()->add_new<Probe>(n, j);
            // None is visible during the frame in which it was requested.
            j->push_back(parent()->find("A") ? "A visible" : "A hidden");
            j->push_back("children " + std::to_string(parent()->child_count()));
        }
    };
    // The screen is already running, so this add is queued as well. The first frame only brings
    // the spawner in at its end, without an update, which is why the journal is still empty after
    // it.
    screen->add_new<Spawner>(&j);
    f.tree().frame(1.0 / 60);  // the spawner joins
    EXPECT_TRUE(j.empty());
    f.tree().frame(1.0 / 60);  // it spawns three
    // The one child counted is the spawner itself. The start entries come last because the three
    // nodes join and start after the updates of that frame.
    EXPECT_EQ(
        j, (std::vector<std::string>{"A hidden", "children 1", "start A", "start B", "start C"}));
    // The spawner at index 0 plus the three new nodes, kept in the order in which they were
    // requested.
    ASSERT_EQ(screen->child_count(), 4u);
    EXPECT_EQ(screen->child(1)->name(), "A");
    EXPECT_EQ(screen->child(3)->name(), "C");
}

TEST(Tree, QueuedRemovalLeavesAtFrameEndWithSubtreeAndFreesOnce) {
    RuntimeFixture f;
    f.tree().register_screen("S", [&](Context&) {
        auto s = std::make_unique<Node>();
        s->add_new<Node>("Mob")->add_new<Node>("Bar");
        return s;
    });
    f.tree().start_screen("S");
    Node* screen = f.tree().current_screen();
    Node* mob = screen->find("Mob");
    // The raw pointers dangle once the nodes are freed. Handles become empty instead, so they can
    // still be asked after the frame.
    Handle<Node> hm(mob), hb(mob->find("Bar"));
    mob->queue_free();
    mob->queue_free();                    // asked twice: freed once
    // Bar is now due to go both on its own account and as part of Mob's subtree, and must still be
    // freed only once.
    mob->find("Bar")->queue_free();       // a child of a node already queued
    EXPECT_EQ(screen->find("Mob"), mob);  // still there until the frame ends
    f.tree().frame(1.0 / 60);
    EXPECT_EQ(screen->find("Mob"), nullptr);
    EXPECT_TRUE(hm.empty());
    EXPECT_TRUE(hb.empty());
}

TEST(Tree, ScreenSwitchReplacesWholeAtFrameEndAndKeepsServices) {
    RuntimeFixture f;
    f.tree().register_screen("Start", [](Context&) { return std::make_unique<Node>(); });
    f.tree().register_screen("World_Home", [](Context&) { return std::make_unique<Node>(); });
    // The tree takes ownership. A service node hangs under the root beside the screen, so a switch
    // does not destroy it; the raw pointer is kept to check that it is still the same node.
    Node* service = f.tree().add_service_node(std::make_unique<Node>("Global"));
    f.tree().start_screen("Start");
    Handle<Node> old(f.tree().current_screen());
    EXPECT_TRUE(f.tree().change_screen("World_Home"));
    EXPECT_EQ(f.tree().current_screen_name(), "Start");  // not before the frame ends
    f.tree().frame(1.0 / 60);
    EXPECT_EQ(f.tree().current_screen_name(), "World_Home");
    EXPECT_TRUE(old.empty());
    EXPECT_EQ(f.tree().root().find("Global"), service);

    // A screen left while paused (a popup's OK) does not leave the next one standing still.
    f.tree().set_paused(true);
    f.tree().change_screen("Start");
    f.tree().frame(1.0 / 60);
    EXPECT_FALSE(f.tree().paused());

    // A refused switch returns false, logs the name and leaves the current screen in place, even
    // after the frame end at which a switch would happen.
    EXPECT_FALSE(f.tree().change_screen("World_Nowhere"));
    f.tree().frame(1.0 / 60);
    EXPECT_EQ(f.tree().current_screen_name(), "Start");
    EXPECT_TRUE(f.log().contains("Unknown screen 'World_Nowhere'"));

    // An empty factory withdraws a name: the switch is refused as for an unknown one.
    f.tree().register_screen("World_Home", {});
    EXPECT_FALSE(f.tree().has_screen("World_Home"));
    EXPECT_FALSE(f.tree().change_screen("World_Home"));
    f.tree().frame(1.0 / 60);
    EXPECT_EQ(f.tree().current_screen_name(), "Start");
}

// A new screen's parts ask for its name while they start (the HUD's world-name banner and
// kill counter): it is the current screen by then, at the first screen and at a switch.
TEST(Tree, ANewScreenIsCurrentWhileItsStartHooksRun) {
    struct AsksTheScreen : Node {
        std::vector<std::string>* seen;
        AsksTheScreen(std::string name, std::vector<std::string>* s)
            : Node(std::move(name)), seen(s) {}
        void ready() override {
            seen->push_back(name() + " sees " + tree()->current_screen_name());
        }
    };
    RuntimeFixture f;
    std::vector<std::string> seen;
    for (const char* name : {"World_Jungle", "Home"})
        f.tree().register_screen(name, [&seen](Context&) {
            // Both roots are built with the name "screen", yet each reports its registered name.
            // The renaming therefore has to happen before the start hooks, just like making the
            // screen current.
            auto screen = std::make_unique<AsksTheScreen>("screen", &seen);
            screen->add_new<AsksTheScreen>("HUD", &seen);
            return screen;
        });
    // The first screen starts inside this call, while the switch below starts its screen at the
    // end of the frame.
    ASSERT_TRUE(f.tree().start_screen("World_Jungle"));
    f.tree().change_screen("Home");
    f.tree().frame(1.0 / 60);
    // Each HUD comes before its own root, since children start before their parents.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"HUD sees World_Jungle", "World_Jungle sees World_Jungle",
                                        "HUD sees Home", "Home sees Home"}));
}

TEST(Tree, FrameOrderIsInputPhysicsTimersClipsUpdates) {
    RuntimeFixture f;
    std::vector<std::string> j;
    struct Actor : Node {
        std::vector<std::string>* j;
        Actor(std::vector<std::string>* jj) : Node("Actor"), j(jj) {
            set_process(true);
            set_physics_process(true);
            set_process_input(true);
        }
        // The comma operator runs push_back first and then returns true, so the event counts as
        // taken.
        bool input(const InputEvent&) override { return j->push_back("input"), true; }
        void physics_update(double) override { j->push_back("physics"); }
        void update(double) override { j->push_back("update"); }
    };
    f.tree().register_screen("S", [&](Context&) {
        auto s = std::make_unique<Node>();
        s->add_new<Actor>(&j);
        // A wait of exactly one frame, one-shot and autostarted, ends in the single frame stepped
        // below. The clip has the same length for the same reason.
        auto* t = s->add_new<Timer>("T", 1.0 / 60, true, true);
        t->timeout.connect([&] { j.push_back("timer"); });
        auto* c = s->add_new<ClipPlayer>();
        c->add_clip("Attack", 1.0 / 60, false);
        c->play("Attack");
        c->finished.connect([&](const std::string&) { j.push_back("clip"); });
        return s;
    });
    f.tree().start_screen("S");
    // The event is only queued here and is handed to the nodes at the start of the next frame.
    f.tree().push_input(InputEvent{InputEvent::Kind::TouchPress, {1, 2}});
    f.tree().frame(1.0 / 60);
    EXPECT_EQ(j, (std::vector<std::string>{"input", "physics", "timer", "clip", "update"}));
}

TEST(Tree, PhysicsStepsAtFixedRateWithBoundedCatchUp) {
    RuntimeFixture f;
    int steps = 0;
    struct Body : Node {
        int* steps;
        Body(int* s) : Node("Body"), steps(s) { set_physics_process(true); }
        void physics_update(double dt) override {
            // The step length is fixed whatever the frame length; long frames give more steps, not
            // longer ones.
            EXPECT_DOUBLE_EQ(dt, 1.0 / 60);
            ++*steps;
        }
    };
    f.tree().register_screen("S", [&](Context&) {
        auto s = std::make_unique<Node>();
        s->add_new<Body>(&steps);
        return s;
    });
    f.tree().start_screen("S");
    // Half a step is too short to run one, but the time is kept: the second half completes 1/60 s
    // and gives the first step.
    f.tree().frame(1.0 / 120);
    EXPECT_EQ(steps, 0);
    f.tree().frame(1.0 / 120);
    EXPECT_EQ(steps, 1);
    // 0.05 s × 60 = 3 steps, which brings the total from 1 to 4.
    f.tree().frame(0.05);  // three steps in one long frame
    EXPECT_EQ(steps, 4);
    // Catching up in full would take 600 steps in this one frame. The limit stops it at
    // kMaxPhysicsStepsPerFrame.
    f.tree().frame(10.0);  // a stall: bounded catch-up
    EXPECT_EQ(steps, 4 + Tree::kMaxPhysicsStepsPerFrame);
}

TEST(Tree, InputGoesToTheTopmostNodeThatTakesIt) {
    RuntimeFixture f;
    std::vector<std::string> j;
    struct Taker : Node {
        std::vector<std::string>* j;
        // This is what input() returns: true takes the event and ends its way, false lets it go on
        // to the next node.
        bool take;
        Taker(std::string n, std::vector<std::string>* jj, bool t)
            : Node(std::move(n)), j(jj), take(t) {
            set_process_input(true);
        }
        bool input(const InputEvent&) override { return j->push_back(name()), take; }
    };
    f.tree().register_screen("S", [&](Context&) {
        auto s = std::make_unique<Node>();
        s->add_new<Taker>("Ground", &j, true);
        s->add_new<Taker>("Popup", &j, true)->add_new<Taker>("Label", &j, false);
        return s;
    });
    f.tree().start_screen("S");
    // A default event is enough, since the takers do not look at its contents.
    f.tree().push_input({});
    f.tree().frame(1.0 / 60);
    // The order is the reverse of the tree: children before their parent and later siblings before
    // earlier ones. Label is asked first and declines, Popup takes the event, and Ground never
    // sees it although it would have taken it too.
    EXPECT_EQ(j, (std::vector<std::string>{"Label", "Popup"}));
}
