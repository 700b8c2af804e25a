// Clip looks: the pure sampling function, the clip file's templates and overrides, bad data,
// and the game's own clip file.
#include "platform/render/clip_look.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/clip_player.h"
#include "platform/core/tree.h"
#include "platform/render/sprite.h"
#include "tests/support/headless_game.h"

namespace {

using nlohmann::json;
using platform::ClipBook;
using platform::ClipDef;
using platform::LookDef;
using platform::sample_look;

constexpr double kPi = 3.14159265358979323846;

// Loads the look as the single clip of a one-second book, so the text goes through the same
// parsing and checks as a real clip file. A refused look is reported as a failure but does not
// stop the test: the caller then samples an empty look.
LookDef look_of(const std::string& text) {
    ClipBook book;
    std::string error;
    const json data = {
        {"types", {{"T", {{"clips", {{"C", {{"length", 1}, {"look", json::parse(text)}}}}}}}}}};
    EXPECT_TRUE(book.load(data, error)) << error;
    // The lookup gives a pointer while the book ends with this function, so the look is returned
    // by value.
    const ClipDef* c = book.clip("T", "C");
    return c ? c->look : LookDef{};
}

TEST(LookDef, SamplesEachTransformOverTheClip) {
    // Frames step evenly and hold the last one at the end.
    const LookDef frames = look_of(R"({"frames": [3, 1, 2]})");
    // Each of the three frames holds for a third of the clip: 0.5 lies in the second third and
    // 0.99 in the last. At 1 a plain 1 * 3 would give index 3, one past the end, which is why the
    // last frame has to hold.
    EXPECT_EQ(sample_look(frames, 0).frame, 3);
    EXPECT_EQ(sample_look(frames, 0.5).frame, 1);
    EXPECT_EQ(sample_look(frames, 0.99).frame, 2);
    EXPECT_EQ(sample_look(frames, 1).frame, 2);

    // A lunge goes out and comes back; a bob hops up.
    const LookDef lunge = look_of(R"({"lunge": [-4, 0], "bob": 2})");
    // The offset is zero at both ends and reaches the full -4 only half way. The y of -2 is the
    // bob of 2 at its peak, negative because y grows downwards.
    EXPECT_NEAR(sample_look(lunge, 0).offset.x, 0, 1e-9);
    EXPECT_NEAR(sample_look(lunge, 0.5).offset.x, -4, 1e-9);
    EXPECT_NEAR(sample_look(lunge, 0.5).offset.y, -2, 1e-9);
    EXPECT_NEAR(sample_look(lunge, 1).offset.x, 0, 1e-9);

    // A death look: tilted over, faded out and back to its own colours at the end.
    const LookDef death = look_of(R"({"tilt": 90, "fade": [1, 0], "flash": [150, 150, 170]})");
    // Both ends are sampled because the three parts run in different directions. The flash goes
    // from red 150 back to 255, the fade takes alpha from 255 to 0, and the tilt, given in
    // degrees, comes out in radians.
    const auto start = sample_look(death, 0), end = sample_look(death, 1);
    EXPECT_EQ(start.modulate.r, 150);
    EXPECT_EQ(start.modulate.a, 255);
    EXPECT_NEAR(end.rotation, kPi / 2, 1e-9);
    EXPECT_EQ(end.modulate.a, 0);
    EXPECT_EQ(end.modulate.r, 255);

    // Spin turns, grow scales, fall lands, blink hides the second half.
    const LookDef misc = look_of(R"({"spin": 1, "grow": [0, 2], "fall": 60, "blink": 1})");
    // Spin counts whole turns, so a quarter of the clip is a quarter turn. Grow runs from its
    // first scale to its second, and fall starts 60 px above the resting place and ends on it.
    EXPECT_NEAR(sample_look(misc, 0.25).rotation, kPi / 2, 1e-9);
    EXPECT_NEAR(sample_look(misc, 1).scale.x, 2, 1e-9);
    EXPECT_NEAR(sample_look(misc, 0).offset.y, -60, 1e-9);
    EXPECT_NEAR(sample_look(misc, 1).offset.y, 0, 1e-9);
    // One blink is a shown half followed by a hidden half, so the two samples are taken in the
    // middle of each.
    EXPECT_EQ(sample_look(misc, 0.25).modulate.a, 255);
    EXPECT_EQ(sample_look(misc, 0.75).modulate.a, 0);

    // Progress outside 0..1 (or not a number) is clamped, never a bad index.
    EXPECT_EQ(sample_look(frames, -3).frame, 3);
    EXPECT_EQ(sample_look(frames, 7).frame, 2);
    // NaN compares false with everything, so a plain below-0 or above-1 test would let it through
    // to the frame index. It has to count as progress 0, which gives the first frame of the list.
    EXPECT_EQ(sample_look(frames, std::nan("")).frame, 3);
    // No look: the sprite as drawn.
    const auto none = sample_look(LookDef{}, 0.4);
    // A frame of -1 stands for no choice of frame, which leaves the sprite's own in place. Frame 0
    // could not say this, being a real frame.
    EXPECT_EQ(none.frame, -1);
    EXPECT_EQ(none.scale, (platform::Vec2{1, 1}));
    EXPECT_EQ(none.modulate, platform::Color{});
}

TEST(LookDef, ApplyingALookMirrorsWithTheSprite) {
    platform::SpriteLook s;
    s.offset = {-4, -2};
    s.rotation = 0.5;
    s.frame = 2;
    s.modulate = {255, 0, 0, 128};
    platform::SpriteParams p;
    p.pos = {100, 50};
    p.flip_h = true;
    // The 32 and 24 are the size of one frame. With the flip, the x offset changes sign, 100 + 4 =
    // 104, and so does the rotation, while y stays 50 - 2 = 48. Frame 2 starts at 2 * 32 = 64 in
    // the sheet.
    platform::apply_look(s, p, 32, 24);
    EXPECT_EQ(p.pos, (platform::Vec2{104, 48}));
    EXPECT_DOUBLE_EQ(p.rotation, -0.5);
    EXPECT_DOUBLE_EQ(p.src.x, 64);
    EXPECT_DOUBLE_EQ(p.src.w, 32);
    EXPECT_EQ(p.modulate, (platform::Color{255, 0, 0, 128}));
}

TEST(ClipBook, TemplatesOverridesAndLookupByInstanceName) {
    // The three types cover the three ways to get clips: the template as it stands, the template
    // with overrides, and clips of its own without a template.
    const json data = json::parse(R"({
      "templates": {"actor": {
        "Idle": {"length": 1.2, "repeat": true, "look": {"squash": 0.04}},
        "Attack": {"length": 0.3, "look": {"frames": [2], "lunge": [-4, 0]}},
        "Spawn": {"length": 0.5}}},
      "types": {
        "Mob": {"template": "actor"},
        "Mob_Pig": {"template": "actor", "clips": {"Attack": {"length": 0.2}, "Spawn": null}},
        "Missile_Sun": {"clips": {"Sun": {"length": 1, "repeat": true}}}}})");
    ClipBook book;
    std::string error;
    ASSERT_TRUE(book.load(data, error)) << error;
    // The override changes the length and keeps the template's look; null removes a clip.
    const ClipDef* attack = book.clip("Mob_Pig", "Attack");
    // A missing clip ends the test here, because the next lines read through the pointer.
    ASSERT_TRUE(attack);
    EXPECT_DOUBLE_EQ(attack->length, 0.2);
    // The override names only a length, so finding the frames shows that the merge reaches inside
    // a clip and does not replace it whole.
    EXPECT_EQ(attack->look.frames, std::vector<int>{2});
    EXPECT_EQ(book.clip("Mob_Pig", "Spawn"), nullptr);
    EXPECT_TRUE(book.clip("Mob_Pig", "Idle")->repeat);
    // Instance names find their type; the longest contained type name wins.
    EXPECT_DOUBLE_EQ(book.clip("Mob_Pig_957_1000", "Attack")->length, 0.2);
    // The only type name contained in this one is \"Mob\", so it gets the template's 0.3. The
    // pig's name above contains both \"Mob\" and \"Mob_Pig\", and picking the shorter would have
    // given 0.3 there too.
    EXPECT_DOUBLE_EQ(book.clip("Mob_Dog_1_2", "Attack")->length, 0.3);
    // A name that contains no type gives null, not an empty set of clips.
    EXPECT_EQ(book.clips("King_Cat"), nullptr);
    // A clip player gets the type's clips.
    platform::ClipPlayer player;
    // The result tells whether a type was found, so a caller can notice a name without clips.
    EXPECT_TRUE(book.add_clips("Missile_Sun_1_2", player));
    EXPECT_TRUE(player.has_clip("Sun"));
    EXPECT_FALSE(book.add_clips("Nothing", player));
}

TEST(ClipBook, ASpriteFollowsItsClips) {
    ClipBook book;
    std::string error;
    ASSERT_TRUE(book.load(json::parse(R"({"types": {"Mob_Pig": {"clips": {
        "Attack": {"length": 1, "look": {"frames": [2], "lunge": [-4, 0], "tilt": 90}}}}}})"),
                          error));
    // Declared after the book and therefore destroyed before it: the screen's factory keeps a
    // reference to the book.
    bonewild::testing::RuntimeFixture f;
    f.tree().register_screen("S", [&book](platform::Context&) {
        auto root = std::make_unique<platform::Node>("S");
        auto* clips = root->add_new<platform::ClipPlayer>("AnimationPlayer");
        EXPECT_TRUE(book.add_clips("Mob_Pig", *clips));
        auto* s = root->add_new<platform::Sprite>("Sprite");
        // The path starts at the sprite, so it climbs to the root first and then goes down to its
        // sibling, the player.
        s->set_clip_player("../AnimationPlayer");
        // The second call finds no type and has to leave the first binding alone, since the checks
        // after the step still expect the pig's look.
        EXPECT_TRUE(platform::follow_clip_looks(*s, book, "Mob_Pig_1_2"));
        EXPECT_FALSE(platform::follow_clip_looks(*s, book, "King_Cat"));
        return root;
    });
    ASSERT_TRUE(f.tree().start_screen("S"));
    auto* s = f.tree().current_screen()->find_as<platform::Sprite>("Sprite");
    f.tree().current_screen()->find_as<platform::ClipPlayer>("AnimationPlayer")->play("Attack");
    // Half of the one-second clip, where the lunge is at its peak of -4 and the tilt is on its way
    // to 90 degrees. The tolerance of 0.2 leaves room for progress that moves in whole frames.
    f.ctx->step_seconds(0.5);
    EXPECT_EQ(s->current_look().frame, 2);
    EXPECT_NEAR(s->current_look().offset.x, -4, 0.2);
    EXPECT_GT(s->current_look().rotation, 0);
}

TEST(ClipBook, BadDataIsReportedAndKeepsTheOldClips) {
    ClipBook book;
    std::string error;
    ASSERT_TRUE(
        book.load(json::parse(R"({"types": {"A": {"clips": {"Idle": {"length": 1}}}}})"), error));
    // Each entry breaks one rule: the root is not an object, the template is unknown, the length
    // is zero, absent or not a number, a look key is unknown, a frame is negative, a colour goes
    // above 255, a fade has one end only.
    const char* bad[] = {
        R"([])",
        R"({"types": {"A": {"template": "missing"}}})",
        R"({"types": {"A": {"clips": {"Idle": {"length": 0}}}}})",
        R"({"types": {"A": {"clips": {"Idle": {"repeat": true}}}}})",
        R"({"types": {"A": {"clips": {"Idle": {"length": "long"}}}}})",
        R"({"types": {"A": {"clips": {"Idle": {"length": 1, "look": {"wobble": 2}}}}}})",
        R"({"types": {"A": {"clips": {"Idle": {"length": 1, "look": {"frames": [-1]}}}}}})",
        R"({"types": {"A": {"clips": {"Idle": {"length": 1, "look": {"flash": [300, 0, 0]}}}}}})",
        R"({"types": {"A": {"clips": {"Idle": {"length": 1, "look": {"fade": [1]}}}}}})",
    };
    for (const char* text : bad) {
        // Without this a message left by the entry before would pass for one about this entry.
        error.clear();
        EXPECT_FALSE(book.load(json::parse(text), error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        // The clip loaded at the start must still be there, so a load may not touch the book's
        // contents until the whole input has been accepted.
        EXPECT_TRUE(book.clip("A", "Idle")) << text;
    }
    // Nesting deep enough to overflow the stack of the recursive merge of a type's clips.
    std::string deep = R"({"types": {"A": {"clips": {"Idle": )";
    for (int i = 0; i < 200000; ++i) deep += R"({"a": )";
    // The 200000 braces close the nested objects, and the last four close \"clips\", \"A\",
    // \"types\" and the root. The text is thus valid JSON and it is the book, not the parser, that
    // refuses it.
    deep += "1" + std::string(200000, '}') + "}}}}";
    EXPECT_FALSE(book.load(json::parse(deep), error));
    // The text of the message matters here: this clip has no length either, and a refusal for that
    // reason would not show that the depth was checked before the merge.
    EXPECT_NE(error.find("nested more than 64 deep"), std::string::npos) << error;
    EXPECT_TRUE(book.clip("A", "Idle"));
    EXPECT_FALSE(book.load_file("/nonexistent/clips.json", error));
}

TEST(ClipBook, AttackClipsFitTheirPeriodWhenAsked) {
    // The last field is the share of the attack period that the clip may fill. The result is the
    // smaller of the clip's own length and that share: for a period of 1 s, 0.8 is more than 0.3,
    // so 0.3 stays; for 0.1 s it shrinks to 0.08.
    ClipDef hero{0.3, false, {}, 0.8};
    EXPECT_DOUBLE_EQ(platform::clip_length_for_period(hero, 1.0), 0.3);
    EXPECT_NEAR(platform::clip_length_for_period(hero, 0.1), 0.08, 1e-12);
    // A share of 0 switches the fitting off, so the clip keeps 0.3 even against a shorter period.
    ClipDef fixed{0.3, false, {}, 0};
    EXPECT_DOUBLE_EQ(platform::clip_length_for_period(fixed, 0.1), 0.3);
}

// The game's clip file: every fighter has its six clips, each missile the clips its behaviour
// plays, and every attack is over before the next one can start.
TEST(ClipBook, TheGamesClipFileCoversEveryType) {
    ClipBook book;
    std::string error;
    ASSERT_TRUE(
        book.load_file(std::string(BONEWILD_SOURCE_DIR) + "/assets/blueprints/clips.json", error))
        << error;
    const std::set<std::string> six = {"Spawn", "Idle", "Run", "Attack", "Damage", "Death"};
    int fighters = 0;
    for (const auto& type : book.types()) {
        // rfind with position 0 can match only at the start, which makes it a prefix test.
        // Missiles, drops and the player are passed over.
        const bool fighter = type.rfind("Mob_", 0) == 0 || type.rfind("King_", 0) == 0;
        if (!fighter) continue;
        ++fighters;
        for (const auto& c : six) EXPECT_TRUE(book.clip(type, c)) << type << " has no " << c;
        EXPECT_TRUE(book.clip(type, "Idle")->repeat && book.clip(type, "Run")->repeat) << type;
    }
    // The exact total makes this fail when a fighter is added to or dropped from the file, which
    // the loop alone would not notice, as it sees only the types that are there.
    EXPECT_EQ(fighters, 3 + 26 + 17);
    for (const char* c : {"Idle", "Run", "Attack", "Damage", "Death"})
        EXPECT_TRUE(book.clip("Player", c)) << c;

    // The fastest attack periods of the game; every other fighter attacks at most once a second.
    const std::map<std::string, double> fast = {
        {"King_Zombie", 0.3}, {"Mob_Scorpion", 0.8}, {"Mob_Velocirapter", 0.8}, {"Mob_Wolf", 0.9}};
    for (const auto& type : book.types()) {
        const ClipDef* attack = book.clip(type, "Attack");
        // The player is left out because its strike is shortened to fit the period; that is
        // checked after the loop.
        if (!attack || type == "Player") continue;
        const double period = fast.count(type) ? fast.at(type) : 1.0;
        EXPECT_LT(attack->length, period) << type;
        // A repeating attack would not end by itself, whatever its length.
        EXPECT_FALSE(attack->repeat) << type;
    }
    // The hero's strike fits the quickest weapon rhythm (0.1 s).
    EXPECT_LT(platform::clip_length_for_period(*book.clip("Player", "Attack"), 0.1), 0.1);

    const std::map<std::string, std::vector<std::string>> missiles = {
        {"Missile_KatanaSlash", {"KatanaSlash", "FadeOut"}},
        {"Missile_Thunder", {"Thunder", "FadeOut"}},
        {"Missile_Cosmos", {"FadeOut"}},
        {"Missile_Wave", {"Wave"}},
        {"Missile_WolfSlash", {"WolfSlash", "FadeOut"}},
        {"Missile_Heart", {"FadeOut"}},
        {"Missile_Web", {"Web"}},
        {"Missile_Flame", {"Flame"}},
        {"Missile_MetalBall", {"Rolling"}},
        {"Missile_Collapse", {"Collapse", "FadeOut"}},
        {"Missile_Sun", {"Sun", "FadeOut"}},
        {"Missile_Gold", {"Fall", "FadeOut"}},
        {"Missile_Smile", {"Smile", "FadeOut"}},
        {"Missile_KingsStar", {"Rotate"}},
        {"Missile_KingsPresent", {"Rotate"}}};
    for (const auto& [type, clips] : missiles)
        for (const auto& c : clips) EXPECT_TRUE(book.clip(type, c)) << type << " has no " << c;
    // A clip that plays once would stop the star's turning when it ended.
    EXPECT_TRUE(book.clip("Missile_KingsStar", "Rotate")->repeat);
    // A thunder's strike and a coin's landing come well inside the missile's 5 s life.
    EXPECT_LT(book.clip("Missile_Thunder", "Thunder")->length +
                  book.clip("Missile_Thunder", "FadeOut")->length,
              5.0);
    for (const char* drop : {"Drop_Bone", "Drop_Heart"})
        EXPECT_TRUE(book.clip(drop, "Float")) << drop;
    EXPECT_TRUE(book.clip("KingIsComing", "Blink"));
    EXPECT_TRUE(book.clip("Nature_Tree_Blossom", "Damage"));
}

}  // namespace
