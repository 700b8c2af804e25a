// Test doubles for the game's service objects: a scripted advert service and screens that
// take bones.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "globals/bone_recipient.h"
#include "platform/core/ads.h"
#include "platform/core/node.h"

namespace bonewild::testing {

// An advertising service driven by the test: it records requests, and the test raises the
// events itself. With `probe` set, it also keeps what the probe read at the first request.
struct FakeAds : platform::AdService {
    bool test_mode = false;
    std::string unit;
    int loads = 0;
    int shows = 0;
    bool loaded = false;
    std::function<std::int64_t()> probe;
    std::optional<std::int64_t> probed_at_first_request;
    void set_test_mode(bool t) override {
        requested();
        test_mode = t;
    }
    void set_unit_id(const std::string& u) override {
        requested();
        unit = u;
    }
    void load() override {
        requested();
        ++loads;
    }
    bool is_loaded() const override { return loaded; }
    void show() override {
        requested();
        ++shows;
    }

  private:
    void requested() {
        if (probe && !probed_at_first_request) probed_at_first_request = probe();
    }
};

// A world HUD or home screen that records what it was asked to do.
struct FakeRecipient : platform::Node, BoneRecipient {
    explicit FakeRecipient(std::string name) : Node(std::move(name)) {}
    std::vector<std::int64_t> paid;
    int closes = 0;
    void _get_bone(std::int64_t bones) override { paid.push_back(bones); }
    void _close_add_bone_popup() override { ++closes; }
};

}  // namespace bonewild::testing
