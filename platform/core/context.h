// The core of one game's context: owns the core services and the running tree. No global
// state: each test builds its own context. The modules above the core keep their own
// services for the tree here too (see add_service), so the core needs none of their headers.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <typeindex>

#include "platform/core/ads.h"
#include "platform/core/audio.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/opener.h"
#include "platform/core/options.h"
#include "platform/core/platform_info.h"
#include "platform/core/random.h"
#include "platform/core/storage.h"
#include "platform/core/translation.h"
#include "platform/core/tree.h"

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
    PlatformInfo& platform() { return platform_; }
    Audio& audio() { return *audio_; }
    UrlOpener& opener() { return *opener_; }
    // Null unless the game installed one (on Android only).
    AdService* ads() { return ads_.get(); }
    Tree& tree() { return *tree_; }

    void set_clock(std::unique_ptr<Clock> c) { clock_ = std::move(c); }
    void set_audio(std::unique_ptr<Audio> a) { audio_ = std::move(a); }
    void set_opener(std::unique_ptr<UrlOpener> o) { opener_ = std::move(o); }
    void set_ads(std::unique_ptr<AdService> a) { ads_ = std::move(a); }

    // A service of a module above the core (the collision layer, the world views, the layout
    // library), one per type. It outlives the tree's nodes.
    template <class T>
    T& add_service(std::unique_ptr<T> service) {
        T& held = *service;
        services_[std::type_index(typeid(T))] = std::shared_ptr<void>(std::move(service));
        return held;
    }
    // The service of type T, or null when none was added.
    template <class T>
    T* service() const {
        const auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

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
    PlatformInfo platform_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<UrlOpener> opener_;
    std::unique_ptr<AdService> ads_;
    std::map<std::type_index, std::shared_ptr<void>> services_;  // outlive the tree's nodes
    std::unique_ptr<Tree> tree_;                                 // last: freed first
};

}  // namespace platform
