// The UI kit: touch routing, popups and their hidden event, labels, bars and colour factors.
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/picture.h"
#include "platform/ui/popup.h"
#include "platform/ui/progress_bar.h"
#include "tests/support/headless_game.h"

using namespace platform;
using bonewild::testing::RuntimeFixture;

namespace {

// Adds a new T below the parent and places it. The rectangle is relative to the parent: Btn_Ok at
// (20, 150) in the popup at (300, 50) covers x 320 to 380 and y 200 to 230 on the screen. The
// parent keeps the control, so the returned pointer must not be deleted.
template <class T>
T* add(Node& parent, const std::string& name, Rect r) {
    auto* c = parent.add_new<T>(name);
    c->set_position({r.x, r.y});
    c->set_size({r.w, r.h});
    return c;
}

// A screen with a button under a label, and a popup (with its dim background) over both.
struct UiScreen {
    RuntimeFixture f;
    std::vector<std::string> heard;
    // These pointers are set while the screen is being built and belong to it. They must not be
    // used once the tree has changed to another screen.
    Control* screen = nullptr;
    Button* under = nullptr;
    Label* caption = nullptr;
    Control* bg = nullptr;
    Popup* popup = nullptr;
    Button* ok = nullptr;
    int hidden = 0;

    UiScreen() {
        f.tree().register_screen("Menu", [this](Context&) {
            auto s = std::make_unique<Control>("Menu");
            s->set_size({640, 360});
            s->set_takes_touches(false);
            under = add<Button>(*s, "Under", {100, 100, 100, 40});
            // Same rectangle as the button and added after it, so it lies on top: a touch there
            // reaches the button just because labels let touches through.
            caption = add<Label>(*s, "Caption", {100, 100, 100, 40});
            bg = add<Control>(*s, "Bg", {0, 0, 640, 360});
            popup = add<Popup>(*s, "Popup", {300, 50, 200, 200});
            ok = add<Button>(*popup, "Btn_Ok", {20, 150, 60, 30});
            popup->set_background(bg);
            // Closed before the counter below is connected, so hidden starts at 0 whatever this
            // call raises.
            popup->set_visible(false);
            // The type is spelled out because the pointers are of different classes, and a bare
            // braced list could not settle on one. The caption is left out, so a touch it
            // swallowed would show up as a missing "Under".
            for (Control* c : std::initializer_list<Control*>{s.get(), under, bg, popup, ok})
                c->gui_input.connect(c, [this, c](Vec2) { heard.push_back(c->name()); });
            popup->hidden.connect(popup, [this] { ++hidden; });
            return s;
        });
        f.tree().start_screen("Menu");
    }
    // Queues the touch and runs one frame, in which the tree delivers it; heard can be checked as
    // soon as this returns.
    void touch(double x, double y) {
        f.tree().push_input({InputEvent::Kind::TouchPress, {x, y}});
        f.ctx->step_frames(1);
    }
};

}  // namespace

TEST(UiTouch, GoesToTheTopmostVisibleElementThatTakesTouches) {
    UiScreen s;
    // The label lies over the button but lets the touch through; the screen root takes none.
    s.touch(150, 120);
    // At (5, 5) there is nothing but the root and the hidden background, so the touch is lost and
    // heard keeps its one entry.
    s.touch(5, 5);
    EXPECT_EQ(s.heard, (std::vector<std::string>{"Under"}));
    // With the popup closed its hidden background hears nothing.
    EXPECT_FALSE(s.bg->visible());
    s.under->set_visible(false);
    s.touch(150, 120);
    EXPECT_EQ(s.heard.size(), 1u);
    // An element inside a hidden parent is hidden too.
    s.under->set_visible(true);
    // The button itself is still set visible; hiding the root alone must keep the touch from it.
    s.f.tree().current_screen()->set_visible(false);
    s.touch(150, 120);
    EXPECT_EQ(s.heard.size(), 1u);
}

TEST(UiTouch, AnOpenPopupsBackgroundStopsTouchesAndThePanelShieldsItsBackground) {
    UiScreen s;
    s.popup->popup();
    EXPECT_TRUE(s.bg->visible());
    // The order of the three touches is the order of the expected names. The panel covers x 300 to
    // 500 and y 50 to 250, so (350, 100) is on it but off its button, and (330, 210) is on the
    // button.
    s.touch(150, 120);  // on the button beneath: the dim background takes it
    s.touch(350, 100);  // on the panel: not the background
    s.touch(330, 210);  // on the panel's button
    EXPECT_EQ(s.heard, (std::vector<std::string>{"Bg", "Popup", "Btn_Ok"}));
}

TEST(UiTouch, PopupsKeepTakingTouchesWhileTheTreeIsPaused) {
    UiScreen s;
    s.f.tree().set_paused(true);
    s.touch(150, 120);
    // The same touch reaches the button in the unpaused tests, so the pause alone makes the
    // difference.
    EXPECT_TRUE(s.heard.empty());
    s.popup->popup();
    s.touch(330, 210);
    // The dim background answers during a pause as well, not just the panel and what is in it.
    s.touch(10, 10);
    EXPECT_EQ(s.heard, (std::vector<std::string>{"Btn_Ok", "Bg"}));
}

TEST(UiPopup, RaisesHiddenOnEveryWayOfHidingAndOnlyWhenItWasOpen) {
    UiScreen s;
    Node* screen = s.f.tree().current_screen();
    struct Way {
        const char* what;
        std::function<void()> hide;
    };
    // Two ways act on the popup itself and two on something else: its background, or the screen it
    // is in. The popup has to notice those as well.
    std::vector<Way> ways = {
        {"hide()", [&] { s.popup->hide(); }},
        {"its own visibility", [&] { s.popup->set_visible(false); }},
        {"its background hidden", [&] { s.bg->set_visible(false); }},
        {"the screen hidden", [&] { screen->set_visible(false); }},
    };
    for (const auto& way : ways) {
        // Undoes the last way, which hides the screen; popup() then shows the panel and its
        // background again, so each way starts from an open popup.
        screen->set_visible(true);
        s.popup->popup();
        s.f.ctx->step_frames(1);
        ASSERT_TRUE(s.popup->is_open()) << way.what;
        // The count carries on from one way to the next, so the check is for one more and not for
        // a fixed total.
        const int before = s.hidden;
        way.hide();
        // A frame runs before the check, so the event need not come within the call itself here;
        // the next test asks that of hide().
        s.f.ctx->step_frames(1);
        EXPECT_EQ(s.hidden, before + 1) << way.what;
        // Its background goes with it, and nothing more is raised while it stays hidden.
        EXPECT_FALSE(s.bg->visible()) << way.what;
        EXPECT_FALSE(s.popup->is_open()) << way.what;
        // Hiding a closed popup must raise nothing, and neither may the frames that follow.
        s.popup->hide();
        s.f.ctx->step_frames(3);
        EXPECT_EQ(s.hidden, before + 1) << way.what;
    }
}

TEST(UiPopup, HideRaisesAtOnceAndAScreenSwitchRaisesNothing) {
    UiScreen s;
    s.popup->popup();
    s.popup->hide();
    EXPECT_EQ(s.hidden, 1);  // before any frame: handlers see it in the same call
    s.popup->popup();
    int hidden_after_switch = 0;
    // A separate counter, connected while the popup is open, so it counts nothing but what the
    // switch raises.
    s.popup->hidden.connect([&] { ++hidden_after_switch; });
    s.f.tree().register_screen("Other", [](Context&) { return std::make_unique<Node>(); });
    s.f.tree().change_screen("Other");
    // Frames are run so that the switch is done and a late event would have been counted. The
    // popup may be gone by now, so the test reads its own counter alone.
    s.f.ctx->step_frames(2);
    EXPECT_EQ(hidden_after_switch, 0);
}

TEST(UiLabel, ShowsKeysInThePlayersLanguageAndNumbersAsWholeNumbers) {
    RuntimeFixture f;
    f.ctx->translation().load_csv("key,en,es\nOPTION_RESET,Reset,Reiniciar\n");
    f.ctx->translation().set_language("es");
    Label* label = nullptr;
    f.tree().register_screen("S", [&](Context&) {
        auto s = std::make_unique<Node>();
        label = s->add_new<Label>("Text");
        return s;
    });
    f.tree().start_screen("S");
    label->set_text("OPTION_RESET");
    EXPECT_EQ(label->text(), "Reiniciar");
    EXPECT_EQ(label->key(), "OPTION_RESET");
    label->set_text("");
    EXPECT_EQ(label->text(), "");
    EXPECT_FALSE(f.log().contains("Missing translation key"));
    // Fractions are cut towards zero, so -3.5 gives -3 and not -4. Values beyond 64 bits stop at
    // the nearest end of the range, and NaN shows as 0. The last literal is 2^53 + 1, which a
    // double cannot hold: it is already 9007199254740992 before the label sees it.
    const std::pair<double, const char*> numbers[] = {{12.0, "12"},
                                                      {12.9, "12"},
                                                      {-3.5, "-3"},
                                                      {0.0, "0"},
                                                      {1e300, "9223372036854775807"},
                                                      {-1e300, "-9223372036854775808"},
                                                      {std::nan(""), "0"},
                                                      {9007199254740993.0, "9007199254740992"}};
    for (auto [v, shown] : numbers) {
        label->set_number(v);
        EXPECT_EQ(label->text(), shown) << v;
        // A number replaces the key set earlier; a key left behind would still name a text that is
        // no longer shown.
        EXPECT_EQ(label->key(), "");
    }
    // Too large for a 32-bit int, so this fails if the value is narrowed on the way.
    label->set_number(std::int64_t{3000000000});
    EXPECT_EQ(label->text(), "3000000000");
    // A plain int must also be accepted without a cast, though it would convert equally well to
    // double or to a 64-bit integer.
    label->set_number(30);
    EXPECT_EQ(label->text(), "30");
}

TEST(UiProgressBar, KeepsItsValueWithinTheRangeSoTheMaximumGoesFirst) {
    ProgressBar bar;
    bar.set_max_value(100);
    bar.set_value(150);  // above the old maximum: cut
    EXPECT_EQ(bar.value(), 100);
    // Raising the maximum does not bring back the 150 that was cut to 100, so the value has to be
    // set again. This is why callers set the maximum first.
    bar.set_max_value(200);
    bar.set_value(150);
    EXPECT_EQ(bar.value(), 150);
    EXPECT_DOUBLE_EQ(bar.ratio(), 0.75);
    bar.set_max_value(50);  // a shrinking range cuts the value too
    EXPECT_EQ(bar.value(), 50);
    bar.set_value(-4);
    EXPECT_EQ(bar.value(), 0);
    // NaN as a maximum becomes 0, and the ratio is then given as 0 and not as 0 / 0, which would
    // be NaN again.
    bar.set_max_value(std::nan(""));
    EXPECT_EQ(bar.max_value(), 0);
    EXPECT_EQ(bar.ratio(), 0);
}

namespace {

// Records what is drawn.
struct RecordingCanvas : Canvas {
    std::vector<std::string> calls;
    Transform t;
    Vec2 logical_size() const override { return {640, 360}; }
    void set_transform(const Transform& x) override { t = x; }
    Transform transform() const override { return t; }
    void clear(Color) override {}
    static std::string rgba(Color c) {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
               std::to_string(c.a);
    }
    // Keeps just the left edge, the width and the colour, cut to whole numbers; height and y are
    // not compared.
    void fill_rect(const Rect& r, Color c) override {
        calls.push_back("rect " + std::to_string(int(r.x)) + " " + std::to_string(int(r.w)) + " " +
                        rgba(c));
    }
    void outline_rect(const Rect&, Color) override {}
    void draw_picture(const std::string& file, const SpriteParams& p) override {
        calls.push_back("picture " + file + " " + std::to_string(p.scale.x) + " " +
                        rgba(p.modulate));
    }
    // A fixed size of 20 x 20 makes the scale easy to predict: an icon of 40 x 40 gives 2.
    Vec2 picture_size(const std::string&) override { return {20, 20}; }
    void draw_text(const std::string& text, Vec2, double, Color c, TextAlign) override {
        calls.push_back("text " + text + " " + rgba(c));
    }
    Vec2 text_size(const std::string& text, double size) override {
        return {size * text.size() / 2, size};
    }
};

}  // namespace

TEST(UiDraw, ModulateReachesInsideAndSelfModulateOnlyTheElementItself) {
    Control slot("Item_Club");
    // 0.2 of 255 is 51, the value to look for in the colours recorded below.
    slot.set_modulate({0.2, 0.2, 0.2, 1});  // the ownership tint: slot, count and bar
    auto* icon = slot.add_new<Picture>("Icon");
    icon->set_size({40, 40});
    icon->set_picture("homes/shop_club.png");
    icon->set_self_modulate({1, 1, 0, 1});  // the worn highlight: the picture only
    auto* cnt = slot.add_new<Label>("Cnt");
    cnt->set_number(2.0);
    auto* bar = slot.add_new<ProgressBar>("HpBar");
    bar->set_size({40, 4});
    bar->set_max_value(10);
    bar->set_value(5);
    bar->set_fill_color({1, 1, 1, 1});
    // Clears the bar's own colour, so the fill is the one rectangle recorded: 5 of 10 over a width
    // of 40 gives 20.
    bar->set_color(Tint::clear());
    RecordingCanvas c;
    // The children are drawn directly, without the slot, so each must collect the slot's tint from
    // its parent by itself.
    icon->draw(c);
    cnt->draw(c);
    bar->draw(c);
    // The icon's own factor of 0 removes its blue: 51, 51, 0. The label and the bar keep 51 in all
    // three, since that factor does not spread to its neighbours.
    EXPECT_EQ(c.calls, (std::vector<std::string>{"picture homes/shop_club.png 2.000000 51,51,0,255",
                                                 "text 2 51,51,51,255", "rect 0 20 51,51,51,255"}));
}

// Back's way out: close() presses the control the owner named, whose handler decides what
// closing means; with none named (or it gone), it only hides.
TEST(UiPopup, CloseTakesItsBackControlsPathOrElseHides) {
    UiScreen s;
    s.popup->set_back_control(s.ok);
    s.ok->gui_input.connect(s.ok, [&s](Vec2) { s.popup->hide(); });
    s.popup->popup();
    s.popup->close();
    // No frame was run, so close() raises the press within the call and does not queue it as a
    // touch.
    EXPECT_EQ(s.heard, std::vector<std::string>{"Btn_Ok"});
    EXPECT_FALSE(s.popup->is_open());
    // The button's handler does the hiding here; a second hide by close() itself must not raise
    // the event again.
    EXPECT_EQ(s.hidden, 1);
    s.popup->set_back_control(nullptr);
    s.popup->popup();
    s.popup->close();
    EXPECT_EQ(s.heard.size(), 1u) << "nothing is pressed";
    EXPECT_FALSE(s.popup->is_open());
    EXPECT_EQ(s.hidden, 2);
}
