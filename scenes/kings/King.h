// Every king, the seventeen bosses. A king fights on the hostile side with the machinery of the
// creatures (scenes/mobs/actor.h): it strikes the hero and friends in its reach, a few hunt the
// hero, most fight with their own missiles, the devil calls creatures; what differs between
// kings is its row of scenes/kings/king_rules.h. No spawn sound, no friend mark, no lifetime:
// a king dies only when killed, and is never made a friend.
//
// Its death leaves its whole drop (no chance draw) and, the first time only, its skull: into
// the record's skull list (saved at the next save moment), the skull-won banner, the panel's
// skull list redrawn. The chest king stays where it died; its body then moves to the remains
// layer, which still stops walkers but which no sight or reach sees, so that it leaves every
// list it was in.
#pragma once

#include "scenes/kings/king_rules.h"
#include "scenes/kit/thing_factory.h"
#include "scenes/mobs/actor.h"

namespace bonewild {

class King : public Actor {
  public:
    explicit King(const Blueprint& bp);

    // Its row; a king whose name holds no king's type acts as the chest does (never attacks,
    // never walks, leaves nothing).
    const KingRow& rules() const { return *rules_; }

    void _set_random_target_pos() override;
    // A strike in melee of the first entry of the reach.
    void _attack();
    // A volley (or the devil's summons) at the first entry of the reach, when nothing blocks
    // the way, or for the kings whose missiles need no clear way.
    void _attack_with_missile();
    void _drop_item();
    void _drop_skull();

  protected:
    void ready() override;
    bool sees(const platform::Node& body) const override;
    bool reaches(const platform::Node& body) const override;
    void attack() override;
    bool plays_damage() const override { return rules_->plays_damage; }
    Next after_spawn() const override { return rules_->after_spawn; }
    Next after_attack() const override { return rules_->after_attack_or_damage; }
    Next after_damage() const override { return rules_->after_attack_or_damage; }
    Next idle_ends() const override { return rules_->idle_ends; }
    Next run_time_ends() const override { return rules_->run_time_ends; }
    void dead() override;

  private:
    void summon();

    const KingRow* rules_;
};

// The factory's maker of the family "King": a King with its blueprint's parts and its bar.
ThingFactory::Maker king_maker(const ThingFactory& factory);

}  // namespace bonewild
