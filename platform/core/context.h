// The game context: owns every service and the running tree. No global state: each test
// builds its own context.
#pragma once

#include <memory>

#include "platform/ads.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/layout.h"
#include "platform/log.h"
#include "platform/opener.h"
#include "platform/options.h"
#include "platform/physics.h"
#include "platform/platform_info.h"
#include "platform/random.h"
#include "platform/storage.h"
#include "platform/translation.h"
#include "platform/tree.h"
#include "platform/view.h"

namespace platform {

class Context {
  public:
    // Builds the default services from the options: a seeded run gets seeded generators and a
    // game-time clock; the data directory comes from --data-dir, BONEWILD_DATA_DIR or XDG.
    explicit Context(Options opts);
    virtual ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    const Options& options() const { return opts_; }
    Log& log() { return *log_; }
    RandomService& random() { return *random_; }
    Clock& clock() { return *clock_; }
    Storage& storage() { return *storage_; }
    Translation& translation() { return *translation_; }
    // The checked layout files that screens are built from.
    LayoutLibrary& layouts() { return *layouts_; }
    PlatformInfo& platform() { return platform_; }
    Audio& audio() { return *audio_; }
    UrlOpener& opener() { return *opener_; }
    // Null unless the game installed one (on Android only).
    AdService* ads() { return ads_.get(); }
    Tree& tree() { return *tree_; }
    // The collision layer of the tree: bodies, areas, rays (physics.h).
    PhysicsSpace& physics() { return *physics_; }
    // The world views of the tree: which one is in force (view.h).
    Views& views() { return views_; }

    void set_clock(std::unique_ptr<Clock> c) { clock_ = std::move(c); }
    void set_audio(std::unique_ptr<Audio> a) { audio_ = std::move(a); }
    void set_opener(std::unique_ptr<UrlOpener> o) { opener_ = std::move(o); }
    void set_ads(std::unique_ptr<AdService> a) { ads_ = std::move(a); }

    // Runs `frames` frames of 1/60 s (headless stepping).
    void step_frames(long frames);
    // Runs frames of 1/60 s until `seconds` of game time have passed.
    void step_seconds(double seconds);

    static std::filesystem::path resolve_data_dir(const Options& opts);

  protected:
    // Frees the tree's nodes; derived contexts call it first in their destructor, so that no
    // node outlives the services it uses.
    void shut_down_tree();

  private:
    Options opts_;
    std::unique_ptr<Log> log_;
    std::unique_ptr<RandomService> random_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Storage> storage_;
    std::unique_ptr<Translation> translation_;
    std::unique_ptr<LayoutLibrary> layouts_;
    PlatformInfo platform_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<UrlOpener> opener_;
    std::unique_ptr<AdService> ads_;
    std::unique_ptr<PhysicsSpace> physics_;  // outlives the tree's nodes
    Views views_;
    std::unique_ptr<Tree> tree_;  // last: freed first
};

}  // namespace platform
