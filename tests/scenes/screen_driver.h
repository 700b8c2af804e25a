// Drives the screens of a headless game as a player would: touches on elements by path.
#pragma once

#include <gtest/gtest.h>

#include "globals/user_data_json.h"
#include "platform/core/audio.h"
#include "platform/core/opener.h"
#include "platform/ui/label.h"
#include "platform/ui/popup.h"
#include "tests/support/headless_game.h"

namespace bonewild::testing {

struct ScreenDriver : HeadlessGame {
    explicit ScreenDriver(bool build_now = true) : HeadlessGame(1, build_now) {}

    platform::Node* screen() { return tree().current_screen(); }
    std::string screen_name() { return tree().current_screen_name(); }
    template <class T = platform::Control>
    T* el(const std::string& path) {
        T* e = screen() ? screen()->find_as<T>(path) : nullptr;
        EXPECT_NE(e, nullptr) << path << " on " << screen_name();
        return e;
    }
    bool shown(const std::string& path) {
        auto* e = el<platform::Node>(path);
        return e && e->visible_in_tree();
    }
    // A touch where it reaches the element (its centre unless something lies over it),
    // heard in the next frame.
    void press(const std::string& path) {
        auto* c = el(path);
        if (!c) return;
        auto p = platform::touch_point(*c);
        ASSERT_TRUE(p) << path << " cannot be touched";
        touch(p->x, p->y);
    }
    void touch(double x, double y) {
        tree().push_input({platform::InputEvent::Kind::TouchPress, {x, y}});
        step();
    }
    platform::RecordingAudio& audio() {
        return dynamic_cast<platform::RecordingAudio&>(ctx->audio());
    }
    platform::RecordingOpener& opener() {
        return dynamic_cast<platform::RecordingOpener&>(ctx->opener());
    }
    UserData& record() { return ctx->data().userData; }
    std::string save_file() { return dir.read(GlobalData::kFileName); }
};

}  // namespace bonewild::testing
