// The advertising service: rewarded video adverts.
#pragma once

#include <string>

#include "platform/core/signal.h"

namespace platform {

class AdService {
  public:
    virtual ~AdService() = default;
    virtual void set_test_mode(bool test) = 0;
    virtual void set_unit_id(const std::string& unit) = 0;
    virtual void load() = 0;
    virtual bool is_loaded() const = 0;
    virtual void show() = 0;
    // Game time passing, for services that simulate their delays.
    virtual void advance(double /*seconds*/) {}

    // An advert has begun to show over the game; `closed` follows when it ends.
    Signal<> opened;
    Signal<> closed;
    Signal<const std::string& /*currency*/, int /*amount*/> reward_earned;
    Signal<int /*error code*/> load_failed;
};

}  // namespace platform
