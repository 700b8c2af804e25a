// Layout files: elements built from JSON, and every broken file reported by name and place.
#include <gtest/gtest.h>

#include "platform/core/timer.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"
#include "platform/ui/popup.h"
#include "platform/ui/progress_bar.h"
#include "tests/support/headless_game.h"

using namespace platform;
using bonewild::testing::TempDir;

namespace {

// Holds the field forms that the first test reads back: "rect" against separate "position" and
// "size", colours as hex text and as number lists, a background path that climbs with "..",
// children inside a popup, and a nested layout. Changing a value here means changing the matching
// expectation below.
const char* kMenu = R"({
  "size": [640, 360], "color": "#102030",
  "children": [
    {"name": "Title", "kind": "label", "rect": [0, 10, 640, 30], "text": "OPTION_TITLE", "font_size": 20,
     "align": "left", "text_color": [1, 0.5, 0]},
    {"name": "Reset", "kind": "button", "position": [10, 60], "size": [100, 30], "text": "OPTION_RESET",
     "picture": "homes/button.png"},
    {"name": "Hp", "kind": "progress", "rect": [10, 100, 80, 6], "max": 100, "value": 40},
    {"name": "ConfirmPopup", "kind": "popup", "rect": [170, 80, 300, 200], "visible": false,
     "background": "../ConfirmBg", "children": [
       {"name": "Btn_Ok", "kind": "button", "rect": [20, 150, 80, 30], "children": [
         {"name": "Text", "kind": "label", "rect": [0, 0, 80, 30]}]}]},
    {"name": "ConfirmBg", "kind": "control", "rect": [0, 0, 640, 360], "color": "#00000080"},
    {"name": "ResultTimer", "kind": "timer", "wait": 2, "one_shot": true},
    {"name": "Count", "kind": "label", "number": 7, "touch": true},
    {"name": "Bar", "kind": "control", "layout": "parts/Bar", "position": [0, 300]}
  ]})";

// The root has a position of its own, [5, 5], so the test can tell whether it or the position
// given by the outer element wins.
const char* kBar = R"({"size": [640, 60], "position": [5, 5], "children": [
    {"name": "Lv", "kind": "label", "rect": [0, 0, 60, 20]}]})";

// The log is declared before the library because members are constructed in that order and the
// library is given the log. Each instance starts with an empty problem list, so counts in one test
// or case are not mixed with another's.
struct Lib {
    Log log;
    LayoutLibrary lib{log};
    // Captured messages can be searched afterwards with log.contains.
    Lib() { log.capture(true); }
};

}  // namespace

TEST(Layout, BuildsElementsWithTheirFieldsAndNestedLayouts) {
    Lib l;
    ASSERT_TRUE(l.lib.load_text("Menu", kMenu, "Menu.json"));
    // The name must match the "layout" field in kMenu exactly, since check and build find the
    // nested layout by it.
    ASSERT_TRUE(l.lib.load_text("parts/Bar", kBar, "parts/Bar.json"));
    // gtest evaluates the streamed text only on failure, so front() is not called on the empty
    // list of a passing check.
    ASSERT_TRUE(l.lib.check({"Menu"})) << l.lib.problems().front();
    Control menu("Menu");
    ASSERT_TRUE(l.lib.build("Menu", menu));
    EXPECT_EQ(menu.size(), (Vec2{640, 360}));
    // Each pair of hex digits is one channel over 255: "#102030" is 0x10 = 16, 0x20 = 32, 0x30 =
    // 48. With no fourth pair, alpha is 1.
    EXPECT_EQ(menu.color(), (Tint{16 / 255.0, 32 / 255.0, 48 / 255.0, 1}));

    auto* title = menu.find_as<Label>("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->key(), "OPTION_TITLE");
    EXPECT_EQ(title->position(), (Vec2{0, 10}));
    EXPECT_EQ(title->font_size(), 20);
    EXPECT_EQ(title->align(), TextAlign::Left);
    // A list of three numbers is taken as channels from 0 to 1 directly, again with alpha 1.
    EXPECT_EQ(title->text_color(), (Tint{1, 0.5, 0, 1}));
    // Labels let touches through unless the file says otherwise, while buttons take them; Count
    // below is the label that sets "touch" to true.
    EXPECT_FALSE(title->takes_touches());

    auto* reset = menu.find_as<Button>("Reset");
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->text(), "OPTION_RESET");
    EXPECT_EQ(reset->picture(), "homes/button.png");
    EXPECT_TRUE(reset->takes_touches());
    EXPECT_EQ(menu.find_as<ProgressBar>("Hp")->value(), 40);

    // The popup's background stands after it in the file and is still found.
    auto* popup = menu.find_as<Popup>("ConfirmPopup");
    ASSERT_NE(popup, nullptr);
    // The path in the file starts at the popup, so "../ConfirmBg" climbs to the menu and means the
    // same node as "ConfirmBg" searched from the menu.
    EXPECT_EQ(popup->background(), menu.find("ConfirmBg"));
    EXPECT_FALSE(popup->visible());
    EXPECT_NE(menu.find_as<Label>("ConfirmPopup/Btn_Ok/Text"), nullptr);
    // An eight-digit colour carries alpha in its last pair: 0x80 = 128, about half opaque.
    EXPECT_EQ(menu.find_as<Control>("ConfirmBg")->color().a, 128 / 255.0);

    auto* timer = menu.find_as<Timer>("ResultTimer");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->wait_time(), 2);
    EXPECT_TRUE(timer->one_shot());
    auto* count = menu.find_as<Label>("Count");
    // A label given "number" instead of "text" shows the number as text.
    EXPECT_EQ(count->text(), "7");
    EXPECT_TRUE(count->takes_touches());

    // The outer layout places the nested one; the nested one gives its size and elements.
    auto* bar = menu.find_as<Control>("Bar");
    // The position in kMenu replaces the [5, 5] of the nested root. kMenu gives no size for this
    // element, so the nested root's size stays.
    EXPECT_EQ(bar->position(), (Vec2{0, 300}));
    EXPECT_EQ(bar->size(), (Vec2{640, 60}));
    EXPECT_NE(menu.find_as<Label>("Bar/Lv"), nullptr);
}

TEST(Layout, GameKindsAreBuiltByTheirFactory) {
    // A type of its own lets find_as below prove that the registered factory made the element, not
    // a built-in kind.
    struct TopBar : Control {
        using Control::Control;
    };
    Lib l;
    // The kind has to be registered before the text is loaded, because loading refuses a kind it
    // does not know.
    l.lib.register_kind("TopHUD",
                        [](const std::string& name) { return std::make_unique<TopBar>(name); });
    ASSERT_TRUE(l.lib.load_text(
        "S", R"({"children": [{"name": "TopHUD", "kind": "TopHUD", "size": [640, 40]}]})",
        "S.json"));
    Node s;
    ASSERT_TRUE(l.lib.build("S", s));
    auto* bar = s.find_as<TopBar>("TopHUD");
    ASSERT_NE(bar, nullptr);
    // Common fields such as "size" are applied to whatever the factory returns, so a factory needs
    // only the name.
    EXPECT_EQ(bar->size(), (Vec2{640, 40}));
}

TEST(Layout, AKindThatMakesNothingForANameIsAProblemThatSaysWhyWhenItCan) {
    Lib l;
    // A null result is how a factory refuses a name. Both kinds share this rule and differ only in
    // whether they can explain it.
    auto only_a = [](const std::string& name) {
        return name.starts_with("A") ? std::make_unique<Control>(name) : nullptr;
    };
    // The optional third argument is given the refused name and returns the reason that is
    // appended to the problem.
    l.lib.register_kind("explained", only_a, [](const std::string& name) {
        return "\"" + name + "\" must start with A";
    });
    l.lib.register_kind("silent", only_a);
    // Loading succeeds because it does not ask the factories for elements; their refusals come out
    // in check.
    ASSERT_TRUE(l.lib.load_text("S", R"({"children": [
        {"name": "A1", "kind": "explained"}, {"name": "B1", "kind": "explained"},
        {"name": "B2", "kind": "silent"}]})",
                                "S.json"));
    // The list names layouts that must exist. With an empty list, check still goes through the
    // layouts already loaded.
    EXPECT_FALSE(l.lib.check({}));
    ASSERT_EQ(l.lib.problems().size(), 2u);
    // The refusal of B1 does not end the check, so B2 is reported too, in file order. The whole
    // text is compared to pin down the ending with a reason and the one without.
    EXPECT_EQ(l.lib.problems()[0],
              "Layout S.json: element B1: the kind \"explained\" made nothing: \"B1\" must start "
              "with A");
    EXPECT_EQ(l.lib.problems()[1], "Layout S.json: element B2: the kind \"silent\" made nothing");
}

TEST(Layout, EveryBrokenFileIsReportedWithItsFileAndLineOrElement) {
    struct Case {
        const char* text;
        std::vector<const char*> expected;
    };
    // Each case pairs a text with pieces its one problem must contain. Faults in the JSON itself
    // are placed by line: the second case lacks a comma after "B", on the third line, and 1e999 is
    // too large for a double. Faults in meaning are placed by element path, such as P/Q, or by a
    // number counted from 1 when the element has no name.
    const Case cases[] = {
        {"", {"Broken.json", "line 1"}},
        {"{\"children\": [\n  {\"name\": \"A\", \"kind\": \"label\"},\n  {\"name\": \"B\" "
         "\"kind\": \"label\"}\n]}",
         {"Broken.json", "line 3"}},
        {"[1, 2]", {"the root", "must be an object"}},
        {R"({"children": {}})", {"the root", "\"children\" must be a list"}},
        {R"({"children": [{"kind": "label"}]})", {"element #1", "\"name\""}},
        {R"({"children": [{"name": "a/b", "kind": "label"}]})",
         {"\"name\" must be a text without '/'"}},
        {R"({"children": [{"name": "X", "kind": "slider"}]})",
         {"element X", "unknown kind \"slider\""}},
        {R"({"children": [{"name": "P", "kind": "control", "children": [{"name": "Q", "kind": "label", "rect": [0, 0, "10", 5]}]}]})",
         {"element P/Q", "\"rect\" must be 4 numbers"}},
        {R"({"children": [{"name": "T", "kind": "label", "text": 5}]})",
         {"element T", "\"text\" must be a text"}},
        {R"({"children": [{"name": "T", "kind": "label", "colour": "#fff"}]})",
         {"element T", "unknown field \"colour\""}},
        {R"({"children": [{"name": "T", "kind": "label", "color": "#ggg000"}]})",
         {"element T", "\"color\""}},
        {R"({"children": [{"name": "T", "kind": "label", "color": [1, 2, 0]}]})",
         {"element T", "\"color\""}},
        {R"({"children": [{"name": "T", "kind": "label", "max": 3}]})",
         {"element T", "\"max\" does not belong to a label"}},
        {R"({"children": [{"name": "T", "kind": "timer", "wait": 0}]})",
         {"element T", "\"wait\" must be above 0"}},
        {R"({"children": [{"name": "T", "kind": "label", "size": [-1, 5]}]})",
         {"element T", "negative"}},
        {R"({"children": [{"name": "T", "kind": "label", "rect": [0, 0, 1, 1], "size": [1, 1]}]})",
         {"element T", "either"}},
        {R"({"children": [{"name": "T", "kind": "label", "visible": "no"}]})",
         {"element T", "true or false"}},
        {R"({"children": [{"name": "T", "kind": "label", "font_size": 1e999}]})",
         {"Broken.json", "line 1"}},
        {R"({"children": [{"name": "A", "kind": "label"}, {"name": "A", "kind": "button"}]})",
         {"two children are named \"A\""}},
        {R"({"size": [1, 1], "size": [2, 2]})", {"the key \"size\" appears twice"}},
        {R"({"name": "Root"})", {"the root", "does not belong to a layout root"}},
    };
    for (const auto& c : cases) {
        // A fresh library for each case makes the count of one problem apply to this text alone.
        Lib l;
        // The first argument is the name used for lookups, the last is the file label used in
        // messages; they differ here so that the two cannot be confused.
        EXPECT_FALSE(l.lib.load_text("Broken", c.text, "scenes/Broken.json")) << c.text;
        ASSERT_EQ(l.lib.problems().size(), 1u) << c.text;
        const std::string& p = l.lib.problems()[0];
        EXPECT_NE(p.find("scenes/Broken.json"), std::string::npos) << p;
        for (const char* e : c.expected)
            EXPECT_NE(p.find(e), std::string::npos) << "'" << e << "' not in: " << p;
        // A refused text leaves no layout behind under its name, and the problem is written to the
        // log as well as to the list.
        EXPECT_FALSE(l.lib.has("Broken"));
        EXPECT_TRUE(l.log.contains("Broken.json"));
    }
}

TEST(Layout, DeepNestingIsRefusedWithoutCrashing) {
    // The brackets are balanced, so the text is well-formed JSON and depth is what stops it. A
    // parser that calls itself for each bracket would need 100,000 nested calls and could run out
    // of stack, so the limit must act during parsing.
    std::string deep = R"({"children": [{"name": "A", "kind": "label", "text": )" +
                       std::string(100000, '[') + std::string(100000, ']') + "}]}";
    Lib l;
    EXPECT_FALSE(l.lib.load_text("Deep", deep, "Deep.json"));
    EXPECT_NE(l.lib.problems().at(0).find("nested more than"), std::string::npos);
}

// These texts are well formed on their own; what is wrong is what they refer to, which can be
// judged only once the other layouts are known. That is the work of check.
TEST(Layout, CheckFindsBadBackgroundsMissingAndSelfContainingLayoutsAndMissingFiles) {
    Lib l;
    l.lib.load_text("A",
                    R"({"children": [{"name": "P", "kind": "popup", "background": "../Nowhere"}]})",
                    "A.json");
    l.lib.load_text("B", R"({"children": [{"name": "X", "kind": "control", "layout": "Missing"}]})",
                    "B.json");
    // C holds itself, so expanding it would never end; the depth limit turns that into a problem.
    l.lib.load_text("C", R"({"children": [{"name": "Me", "kind": "node", "layout": "C"}]})",
                    "C.json");
    // A is loaded and Option is not, so Option is reported as missing. B and C are reported
    // although the list does not name them.
    EXPECT_FALSE(l.lib.check({"A", "Option"}));
    std::string all;
    // The problems are joined into one text so that the test does not depend on their order.
    for (const auto& p : l.lib.problems()) all += p + "\n";
    EXPECT_NE(all.find("A.json: element P: the background \"../Nowhere\""), std::string::npos)
        << all;
    EXPECT_NE(all.find("B.json: element X: no layout named \"Missing\""), std::string::npos) << all;
    EXPECT_NE(all.find("C.json: layouts nested more than"), std::string::npos) << all;
    EXPECT_NE(all.find("Option.json: missing"), std::string::npos) << all;
    // Building an unknown layout is logged and changes nothing.
    Node n;
    EXPECT_FALSE(l.lib.build("Option", n));
    // The target node gets no children from a failed lookup, so the caller's tree stays as it was.
    EXPECT_EQ(n.child_count(), 0u);
}

TEST(Layout, LoadsAFolderByRelativeNamesAndReportsMissingOrUnreadableFiles) {
    TempDir d;
    std::filesystem::create_directories(d.path() / "worlds");
    d.write("Start.json", R"({"children": []})");
    d.write("worlds/World_Home.json", R"({"children": []})");
    d.write("notes.txt", "not a layout");
    Lib l;
    // Names are paths relative to the folder without the ".json" ending, with subfolders included.
    // The text file is passed over and does not make the load fail.
    EXPECT_TRUE(l.lib.load_dir(d.path()));
    EXPECT_TRUE(l.lib.has("Start"));
    EXPECT_TRUE(l.lib.has("worlds/World_Home"));
    EXPECT_FALSE(l.lib.has("notes"));

    Lib missing;
    // at(0) throws if no problem was recorded, so a silent failure fails the test instead of
    // reading past the end of an empty list.
    EXPECT_FALSE(missing.lib.load_dir(d.path() / "nope"));
    EXPECT_NE(missing.lib.problems().at(0).find("does not exist"), std::string::npos);
    Lib unreadable;
    // No X.json was written to the folder, so opening it fails.
    EXPECT_FALSE(unreadable.lib.load_file("X", d.path() / "X.json"));
    EXPECT_NE(unreadable.lib.problems().at(0).find("X.json: cannot open"), std::string::npos);
}

// Layouts nested in layouts multiply (the layout fuzzer flags these): a layout that holds itself
// twice asked for 2^16 copies (and 65,536 problems), three times for tens of millions; a chain
// of layouts each holding the next ten times built 211,110 elements and passed.
TEST(Layout, NestingThatMultipliesStopsWithOneProblem) {
    // The first branch to reach the depth limit has to end the whole build. If it ended only
    // itself, its sibling would go on and add a problem of its own, doubling at each level.
    Lib self;
    self.lib.load_text("C", R"({"children": [{"name": "A", "kind": "node", "layout": "C"},
                                             {"name": "B", "kind": "node", "layout": "C"}]})",
                       "C.json");
    EXPECT_FALSE(self.lib.check({}));
    ASSERT_EQ(self.lib.problems().size(), 1u);
    EXPECT_NE(self.lib.problems()[0].find("C.json: layouts nested more than 16 deep"),
              std::string::npos)
        << self.lib.problems()[0];

    Lib chain;
    // L0 to L4 each hold ten elements that nest the next layout, and L5 holds one leaf. Counting
    // from the end, L4 makes 10 * (1 + 1) = 20 elements, L3 makes 10 * (1 + 20) = 210, and so on
    // up to L0. The chain is far less than 16 deep, so only the element limit can stop it.
    for (int i = 0; i < 5; ++i) {
        std::string text = R"({"children": [)";
        for (int c = 0; c < 10; ++c)
            text += std::string(c ? ", " : "") + R"({"name": "E)" + std::to_string(c) +
                    R"(", "kind": "control", "layout": "L)" + std::to_string(i + 1) + R"("})";
        // Each layout is loaded before the one it nests; that is allowed because nested names are
        // looked up in check, not while loading.
        chain.lib.load_text("L" + std::to_string(i), text + "]}",
                            "L" + std::to_string(i) + ".json");
    }
    chain.lib.load_text("L5", R"({"children": [{"name": "Leaf", "kind": "label"}]})", "L5.json");
    EXPECT_FALSE(chain.lib.check({}));
    std::string all;
    for (const auto& p : chain.lib.problems()) all += p + "\n";
    // L0 would make 211,110 elements, L1 21,110, L2 2,110: one problem for each of the two.
    EXPECT_NE(all.find("L0.json: more than 10000 elements in one build"), std::string::npos) << all;
    EXPECT_NE(all.find("L1.json: more than 10000 elements in one build"), std::string::npos) << all;
    // L2 to L5 stay under the limit and add nothing. L0 and L1 stop at their first excess element
    // instead of reporting each further one.
    EXPECT_EQ(chain.lib.problems().size(), 2u) << all;
}

// An element's own child named like an element of the layout nested in it was built beside
// that element, where no search could ever find it (the layout fuzzer flags it).
TEST(Layout, AChildThatAnInnerLayoutsElementHidesIsReported) {
    Lib l;
    l.lib.load_text("parts/Bar", kBar, "parts/Bar.json");
    // Bar gets one Lv from parts/Bar and another from its own children. Neither text repeats a
    // name by itself; the clash appears when the two sets of children meet under one parent.
    l.lib.load_text("Hud",
                    R"({"children": [{"name": "Bar", "kind": "control", "layout": "parts/Bar",
                                             "children": [{"name": "Lv", "kind": "button"}]}]})",
                    "Hud.json");
    EXPECT_FALSE(l.lib.check({}));
    ASSERT_EQ(l.lib.problems().size(), 1u);
    // The message gives the full path and the inner layout, so both places that define the name
    // can be found.
    EXPECT_NE(l.lib.problems()[0].find("Hud.json: element Bar/Lv: the name is taken there already "
                                       "by an element of the layout \"parts/Bar\""),
              std::string::npos)
        << l.lib.problems()[0];
}

// A problem inside a nested layout names the element by its whole path from the outer file.
TEST(Layout, AProblemInANestedLayoutNamesItsWholePath) {
    Lib l;
    // P has no child Q, so the background is wrong wherever this layout is used.
    l.lib.load_text("Inner", R"({"children": [{"name": "P", "kind": "popup", "background": "Q"}]})",
                    "Inner.json");
    l.lib.load_text("Host",
                    R"({"children": [{"name": "Box", "kind": "control", "layout": "Inner"}]})",
                    "Host.json");
    // Inner is checked twice, once by itself and once as part of Host, so the same mistake is
    // reported under both files: as P in its own, and as Box/P where Host nests it.
    EXPECT_FALSE(l.lib.check({}));
    std::string all;
    for (const auto& p : l.lib.problems()) all += p + "\n";
    EXPECT_NE(all.find("Host.json: element Box/P: the background \"Q\""), std::string::npos) << all;
    EXPECT_NE(all.find("Inner.json: element P: the background \"Q\""), std::string::npos) << all;
}
