#include "globals/game_context.h"

#include "globals/global.h"
#include "globals/global_data.h"
#include "platform/core/simulated_ads.h"

namespace bonewild {

GameContext::GameContext(platform::Options opts, const Prepare& prepare)
    : platform::Runtime(std::move(opts)) {
    if (prepare) prepare(*this);
    // On the desktop, `--platform Android` brings the simulated advert service.
    if (platform().os_name == "Android" && !ads())
        set_ads(std::make_unique<platform::SimulatedAds>(options().ads_fail));
    data_ = std::make_unique<GlobalData>(storage(), log());
    // The save moments of a frame (a king's bones land together) are written once, after the
    // frame's adds, removes and drawing, so the save is on disk before the next frame starts.
    tree().add_frame_hook([this](double) { data_->save_requested(); });
    utils_ = std::make_unique<GlobalUtils>(*this);
    global_ =
        static_cast<Global*>(tree().add_service_node(std::make_unique<Global>(*this, *data_)));
}

GameContext::~GameContext() {
    shut_down_tree();
    // A save asked for outside a frame (or by a node leaving just now) still lands.
    data_->save_requested();
}

GameContext& game(const platform::Node& node) {
    return static_cast<GameContext&>(node.context());
}

}  // namespace bonewild
