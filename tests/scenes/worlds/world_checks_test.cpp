// The start-up checks of the world layouts: each broken layout gives its own clear message, the
// layouts that keep the rules pass, and every real world starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/runtime.h"
#include "platform/ui/layout.h"
#include "scenes/Things.h"
#include "scenes/kit/thing_factory.h"
#include "scenes/world_kit.h"
#include "scenes/worlds/World.h"
#include "scenes/worlds/world_checks.h"
#include "scenes/worlds/world_names.h"
#include "tests/support/headless_game.h"

namespace {

using bonewild::testing::HeadlessGame;
using bonewild::testing::RuntimeFixture;

// A world of 400 x 300 with its ground, markers and the given things; the hero starts at
// (200, 150).
struct Small {
    // The first entry carries no leading comma, so a case either appends text that starts with one
    // or assigns a whole new list. The zone stands 150 to the left of the hero on open ground,
    // which keeps the unchanged layout free of problems.
    std::string things = R"({"name": "Player", "kind": "thing", "position": [200, 150]},
                            {"name": "Zone_BackHome", "kind": "thing", "position": [50, 150]})";
    // These are pieces of JSON text, not numbers: text() pastes them in as they are, so a case can
    // swap one corner of the bounds or the start alone.
    std::string min = "[0, 0]", max = "[400, 300]", start = "[200, 150]";
    // Position, then size: it runs from (-50, -50) to (450, 350) and so covers the bounds with 50
    // to spare on each side.
    std::string ground = "[-50, -50, 500, 400]";
    // Whatever is put here must begin with its own comma, since it follows the closing brace of
    // Things.
    std::string extra;  // more elements beside Things
    // The comma belongs to the value, so clearing the string removes the element and still leaves
    // valid JSON.
    std::string input = R"(, {"name": "InputHelper", "kind": "input_helper"})";

    // Joins the pieces in a fixed order, with extra and then input after Things. That order
    // matters to the cases that place a HUD before or after InputHelper.
    std::string text() const {
        return R"({"children": [
            {"name": "Ground", "kind": "ground", "rect": )" +
               ground + R"(},
            {"name": "MinPos", "kind": "node", "position": )" +
               min + R"(},
            {"name": "MaxPos", "kind": "node", "position": )" +
               max + R"(},
            {"name": "StartPos", "kind": "node", "position": )" +
               start + R"(},
            {"name": "Things", "kind": "things", "children": [)" +
               things + "]}" + extra + input + "]}";
    }
};

// The result opens with a comma, so it can only follow another element. The name goes in unescaped
// and must hold no quotes or backslashes.
std::string thing(const std::string& name, int x, int y) {
    return R"(, {"name": ")" + name + R"(", "kind": "thing", "position": [)" + std::to_string(x) +
           ", " + std::to_string(y) + "]}";
}

// A ring of fences about (x, y), closed all round.
std::string fenced(int x, int y) {
    // One counter runs through both loops, giving the 36 posts the names Fence_Stone_1 to
    // Fence_Stone_36. A second ring in the same layout would repeat them.
    std::string out;
    int n = 0;
    // Seven columns 16 apart make the upper and lower rows. Round (50, 150) they stand at x from 2
    // to 98, on y 120 and 180.
    for (int dx = -48; dx <= 48; dx += 16) {
        out += thing("Fence_Stone_" + std::to_string(++n), x + dx, y - 30);
        out += thing("Fence_Stone_" + std::to_string(++n), x + dx, y + 30);
    }
    // The two sides stand 64 out, one more step of 16 beyond the last column, and run the full
    // height between the rows so that the corners are shut too.
    for (int dy = -30; dy <= 30; dy += 6) {
        out += thing("Fence_Stone_" + std::to_string(++n), x - 64, y + dy);
        out += thing("Fence_Stone_" + std::to_string(++n), x + 64, y + dy);
    }
    return out;
}

// The layout loaded as the world's into a fresh runtime with the world kit, built on trial and
// checked: the problems found, in order.
std::vector<std::string> problems_of(const std::string& world, const std::string& text) {
    // A runtime for each call keeps the problems of one layout out of the list of the next.
    RuntimeFixture f;
    // A kit that fails to install is reported as a problem of its own, which fails both tests that
    // call this: it is not an empty list, and it lacks the "Layout" prefix the broken cases
    // demand.
    if (auto problem = bonewild::install_world_kit(*f.ctx)) return {"kit: " + *problem};
    auto& layouts = f.ctx->layouts();
    // The text comes from memory; this name is what the messages are expected to carry, as in
    // "Layout World_Desert.json: ".
    const std::string file = world + ".json";
    // A text that does not load skips both checks, but the problem list is returned either way.
    if (layouts.load_text(bonewild::world_layout(world), text, file)) {
        layouts.check({});
        // The world's own rules come after the general check and add to the same list, so one
        // layout can return problems from both.
        bonewild::check_world_layout(layouts, world, *bonewild::thing_factory(*f.ctx));
    }
    // Returned by value, so the list outlives the runtime, which ends with this call.
    return layouts.problems();
}

// An empty list gives an empty string, which is what the passing layouts are compared with;
// otherwise every problem ends in a newline, ready to print on failure.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

// Each case needs its expected words somewhere among the problems, not as the sole problem,
// because one change may break several rules at once.
TEST(WorldChecks, EachBrokenLayoutIsRefusedWithAMessageNamingTheFileAndWhatIsWrong) {
    // The world's name is part of the case since the rules differ by world: World_Home wants a
    // house and no zone, the others a zone and no home house.
    struct Case {
        const char* what;
        const char* world;
        Small layout;
        const char* expected;
    };
    // Starts from the layout that passes and applies one change to it, so that what is reported
    // comes from that change.
    auto with = [](auto change) {
        Small s;
        change(s);
        return s;
    };
    const Case cases[] = {
        {"bounds the wrong way round", "World_Desert", with([](Small& s) { s.max = "[0, 300]"; }),
         "World_Desert.json: the bounds MinPos (0, 0) and MaxPos (0, 300) span no rectangle"},
        {"bounds of no height", "World_Desert", with([](Small& s) { s.max = "[400, 0]"; }),
         "span no rectangle"},
        {"start outside the bounds", "World_Desert", with([](Small& s) { s.start = "[450, 150]"; }),
         "World_Desert.json: StartPos (450, 150) lies outside the bounds MinPos (0, 0) to "
         "MaxPos (400, 300)"},
        {"start in a tree", "World_Desert",
         with([](Small& s) { s.things += thing("Nature_Tree_1", 202, 152); }),
         "World_Desert.json: StartPos (200, 150): the hero would start inside the solid body of "
         "Things/Nature_Tree_1"},
        {"start in a house's body, well off its feet", "World_Desert",
         with([](Small& s) { s.things += thing("Building_House_1", 230, 170); }),
         "inside the solid body of Things/Building_House_1"},
        {"start in a king placed there", "World_TreasureIsland",
         with([](Small& s) { s.things += thing("King_Chest", 200, 158); }),
         "inside the solid body of Things/King_Chest"},
        {"no zone", "World_Desert", with([](Small& s) {
             // Assigned, not appended: this drops the zone and keeps the hero.
             s.things = R"({"name": "Player", "kind": "thing", "position": [200, 150]})";
         }),
         "World_Desert.json: Things has no Zone_BackHome: every world but World_Home needs its "
         "back-home zone"},
        {"a zone of another name", "World_Desert",
         with([](Small& s) { s.things += thing("Zone_BackHome_2", 300, 150); }),
         "element Things/Zone_BackHome_2: the back-home zone is named exactly \"Zone_BackHome\""},
        {"a zone at home", "World_Home",
         with([](Small& s) { s.things += thing("Building_HomeHouse", 200, 60); }),
         "World_Home.json: element Things/Zone_BackHome: World_Home has no back-home zone"},
        {"home without its house", "World_Home", with([](Small& s) {
             // The zone goes as well, because World_Home refuses one; the missing house is then
             // the thing left to report.
             s.things = R"({"name": "Player", "kind": "thing", "position": [200, 150]})";
         }),
         "World_Home.json: World_Home needs its house, a Building_HomeHouse"},
        {"the home house elsewhere", "World_Jungle",
         with([](Small& s) { s.things += thing("Building_HomeHouse_1", 200, 60); }),
         "World_Jungle.json: element Things/Building_HomeHouse_1: the home house stands only in "
         "World_Home"},
        {"no hero", "World_Desert", with([](Small& s) {
             s.things = R"({"name": "Zone_BackHome", "kind": "thing", "position": [50, 150]})";
         }),
         "World_Desert.json: Things holds no hero: a thing named exactly \"Player\" is needed"},
        {"a hero of another name", "World_Desert", with([](Small& s) {
             // The name still holds the word "Player", so it is taken for a hero, yet a search for
             // exactly "Player" would miss it.
             s.things = R"({"name": "Player_1", "kind": "thing", "position": [200, 150]},
                           {"name": "Zone_BackHome", "kind": "thing", "position": [50, 150]})";
         }),
         "element Things/Player_1: the hero is named exactly \"Player\""},
        {"two heroes", "World_Desert", with([](Small& s) {
             // The second hero hides inside a tree, so the count of 2 shows that heroes are looked
             // for at every depth, not just among the direct children of Things.
             s.things += R"(, {"name": "Nature_Tree_1", "kind": "thing", "position": [300, 250],
                              "children": [{"name": "Player", "kind": "thing"}]})";
         }),
         "World_Desert.json: 2 heroes: a world has one, Things/Player"},
        {"a thing inside another", "World_Desert", with([](Small& s) {
             s.things += R"(, {"name": "Nature_Tree_1", "kind": "thing", "position": [300, 250],
                              "children": [{"name": "Object_Rock_1", "kind": "thing"}]})";
         }),
         "element Things/Nature_Tree_1/Object_Rock_1: a thing stands directly in Things"},
        {"a thing outside Things", "World_Desert", with([](Small& s) {
             // Placed beside Things, so the path in the expected message has no "Things/" in
             // front.
             s.extra = R"(, {"name": "Object_Rock_1", "kind": "thing", "position": [300, 250]})";
         }),
         "World_Desert.json: element Object_Rock_1: a thing stands directly in Things"},
        {"a tree named like a king", "World_Desert",
         with([](Small& s) { s.things += thing("Nature_Tree_King", 300, 250); }),
         "element Things/Nature_Tree_King: this Nature_Tree's name holds \"King\": the game "
         "tells things apart by the words in their names and would take it for a king too"},
        {"a rock named like a creature", "World_Desert",
         with([](Small& s) { s.things += thing("Object_Rock_Mob", 300, 250); }),
         "element Things/Object_Rock_Mob: this Object_Rock's name holds \"Mob\": the game tells "
         "things apart by the words in their names and would take it for a creature too"},
        {"a fence named like the hero", "World_Desert",
         with([](Small& s) { s.things += thing("Fence_Wood_Player", 300, 250); }),
         "this Fence_Wood's name holds \"Player\""},
        {"a king named like a tree", "World_TreasureIsland",
         with([](Small& s) { s.things += thing("King_Chest_Nature", 300, 250); }),
         "this King_Chest's name holds \"Nature\""},
        {"a name of no type", "World_Desert",
         with([](Small& s) { s.things += thing("Oak_1", 300, 250); }),
         "World_Desert.json: element Things/Oak_1: the kind \"thing\" made nothing: \"Oak_1\" "
         "holds no type name; a thing's name holds its type, as Nature_Tree_3 holds Nature_Tree "
         "(the types: Building_Cottage, "},
        {"no touch catcher", "World_Desert", with([](Small& s) { s.input.clear(); }),
         "World_Desert.json: no touch catcher: the world needs an element \"InputHelper\" of the "
         "kind \"input_helper\""},
        {"a touch catcher of another kind", "World_Desert",
         with([](Small& s) { s.input = R"(, {"name": "InputHelper", "kind": "control"})"; }),
         "no touch catcher"},
        {"the touch catcher over the HUD", "World_Desert", with([](Small& s) {
             // The whole value is replaced to put the HUD first. The passing case further down
             // appends the HUD after InputHelper instead.
             s.input = R"(, {"name": "HUD", "kind": "hud"},
                          {"name": "InputHelper", "kind": "input_helper"})";
         }),
         "World_Desert.json: InputHelper comes after HUD: it would hear the touches meant for the "
         "HUD"},
        {"the ground short of the bounds", "World_Desert",
         with([](Small& s) { s.ground = "[-50, -50, 300, 400]"; }),
         "World_Desert.json: the Ground (-50, -50) of size (300, 400) must cover the bounds"},
        // Bounds no world has: the walk over them stays safe.
        {"bounds out of all measure", "World_Desert", with([](Small& s) {
             // The width would be 2e308, above the largest double of about 1.8e308, so a plain
             // subtraction overflows to infinity. The ground keeps its normal size, and its
             // failure to cover the bounds is the message expected.
             s.min = "[-1e308, -1e308]";
             s.max = "[1e308, 1e308]";
         }),
         "World_Desert.json: the Ground (-50, -50) of size (500, 400) must cover the bounds "
         "MinPos (-1e+308, -1e+308) to MaxPos (1e+308, 1e+308)"},
        {"the zone fenced in", "World_Desert", with([](Small& s) { s.things += fenced(50, 150); }),
         "World_Desert.json: Things/Zone_BackHome is out of the hero's reach: no way leads there "
         "from StartPos (200, 150)"},
        {"the zone beyond the bounds", "World_Desert", with([](Small& s) {
             // At x = -60 the zone lies 60 left of MinPos, with no fence in between: the bounds
             // alone put it out of reach.
             s.things = R"({"name": "Player", "kind": "thing", "position": [200, 150]},
                           {"name": "Zone_BackHome", "kind": "thing", "position": [-60, 150]})";
         }),
         "Things/Zone_BackHome is out of the hero's reach"},
        {"the hero fenced in", "World_Desert", with([](Small& s) { s.things += fenced(200, 150); }),
         "Things/Zone_BackHome is out of the hero's reach"},
        {"the chest walled in", "World_TreasureIsland",
         with([](Small& s) { s.things += thing("King_Chest", 320, 150) + fenced(320, 150); }),
         "World_TreasureIsland.json: Things/King_Chest is out of the hero's reach"},
        {"the house's gate walled in", "World_Home", with([](Small& s) {
             // The ring spans x 236 to 364, so the hero at x = 200 starts outside it and the gate
             // is what gets cut off.
             s.things = R"({"name": "Player", "kind": "thing", "position": [200, 150]})" +
                        thing("Building_HomeHouse", 300, 150) + fenced(300, 150);
         }),
         "World_Home.json: the gate of Things/Building_HomeHouse is out of the hero's reach"},
    };
    for (const auto& c : cases) {
        const auto problems = problems_of(c.world, c.layout.text());
        const std::string all = joined(problems);
        EXPECT_NE(all.find(c.expected), std::string::npos) << c.what << ":\n" << all;
        // Every problem is held to the prefix, including those beyond the expected one. An empty
        // list would pass this loop, but the search above has already failed it.
        for (const auto& p : problems)
            EXPECT_EQ(p.rfind(std::string("Layout ") + c.world + ".json: ", 0), 0u) << p;
    }
}

// The counterpart of the refusals: the list must be wholly empty, so a check grown too strict
// shows up here.
TEST(WorldChecks, ALayoutThatKeepsTheRulesPasses) {
    struct Case {
        const char* what;
        const char* world;
        Small layout;
    };
    auto with = [](auto change) {
        Small s;
        change(s);
        return s;
    };
    const Case cases[] = {
        {"the small world", "World_Desert", Small{}},
        {"home with its house and no zone", "World_Home", with([](Small& s) {
             // The house takes the zone's place, as World_Home requires, and stands 90 above the
             // hero, clear of the start.
             s.things = R"({"name": "Player", "kind": "thing", "position": [200, 150]})" +
                        thing("Building_HomeHouse", 200, 60);
         })},
        // A king is named as a king: only the other families' words are refused.
        {"the chest king in reach", "World_TreasureIsland",
         with([](Small& s) { s.things += thing("King_Chest", 320, 150); })},
        {"the touch catcher under the HUD", "World_Desert",
         with([](Small& s) { s.input += R"(, {"name": "HUD", "kind": "hud"})"; })},
        {"scenery close beside the start", "World_Desert",
         with([](Small& s) { s.things += thing("Nature_Tree_1", 214, 150); })},
        {"the start on the edge of the bounds", "World_Desert", with([](Small& s) {
             // Both coordinates sit on a limit, x on MinPos and y on MaxPos, so the bounds must
             // count as inside. The hero's own position is moved along with StartPos.
             s.start = "[0, 300]";
             s.things = R"({"name": "Player", "kind": "thing", "position": [0, 300]},
                           {"name": "Zone_BackHome", "kind": "thing", "position": [50, 150]})";
         })},
    };
    // Comparing the joined text, not a count, makes a failure print the unwanted problems
    // themselves.
    for (const auto& c : cases)
        EXPECT_EQ(joined(problems_of(c.world, c.layout.text())), "") << c.what;
}

// One game walks through all the worlds in turn, so each is entered from the one before it, as
// well as being checked for its own start.
TEST(WorldChecks, EveryWorldLayoutStartsHeadlessWithNothingWrong) {
    HeadlessGame g(1, false);
    g.dir.write("game-data.json", "{}");  // a saved game: nothing for the log to regret
    // Must follow the write above, so that the save is in place when the game is built.
    g.build();
    // Stops the test here, since the loop below would otherwise start worlds from layouts already
    // known to be broken.
    ASSERT_TRUE(g.ctx->layouts().problems().empty()) << joined(g.ctx->layouts().problems());
    g.start(bonewild::kWorldNames.front());
    for (const char* name : bonewild::kWorldNames) {
        SCOPED_TRACE(name);
        // The first pass asks for the world that is already running, so changing to the current
        // screen must succeed as well.
        ASSERT_TRUE(g.tree().change_screen(name));
        g.step(5);
        auto* world = dynamic_cast<bonewild::World*>(g.tree().current_screen());
        ASSERT_NE(world, nullptr);
        EXPECT_EQ(world->name(), name);
        auto* hero = world->things().find("Player");
        ASSERT_NE(hero, nullptr);
        // Exact equality after five frames: the hero is placed on StartPos, and nothing has pushed
        // it off since.
        EXPECT_EQ(hero->position(), world->find("StartPos")->position());
        // Compares two truths, so it fails both for a zone in the home world and for a missing one
        // elsewhere. The string_view makes the names compare by their characters, not by pointer.
        EXPECT_EQ(world->things().find("Zone_BackHome") != nullptr,
                  std::string_view(name) != bonewild::kHomeWorld);
    }
    // Reads the log of the whole run once at the end, so one error from any world fails the test.
    // Lines of lower levels are let through.
    for (const auto& line : g.log().lines())
        EXPECT_NE(line.level, platform::Log::Level::Error) << line.text;
}

}  // namespace
