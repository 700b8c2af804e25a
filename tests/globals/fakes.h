// Test doubles for the game's service objects: a scripted advert service and screens that
// take bones.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "globals/bone_recipient.h"
#include "platform/core/ads.h"
#include "platform/core/node.h"

namespace bonewild::testing {

// An advertising service driven by the test: it records requests, and the test raises the
// events itself.
struct FakeAds : platform::AdService {
    bool test_mode = false;
    std::string unit;
    int loads = 0;
    int shows = 0;
    bool loaded = false;
    void set_test_mode(bool t) override { test_mode = t; }
    void set_unit_id(const std::string& u) override { unit = u; }
    void load() override { ++loads; }
    bool is_loaded() const override { return loaded; }
    void show() override { ++shows; }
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
