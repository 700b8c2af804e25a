/*
 * Turns a creature's name into its rules by scanning the tables in order and copying from the
 * first row that matches; whatever no row sets keeps its default from MobRules.
 */
#include "scenes/mobs/mob_rules.h"

namespace bonewild {
MobRules rules_for(std::string_view name) {
    MobRules r;
    if (is_friend_name(name)) {
        r.is_friend = true;
        r.hunts = true;
        for (const FriendRow& row : kFriendRules) {
            // "Mob_Friend_Tiger" also contains "Mob_Friend", so that general row has to stay last
            // in the table.
            if (!name_has(name, row.match)) continue;
            r.row = row.match;
            r.missile = row.missile;
            r.lifetime = row.lifetime;
            break;
        }
    } else {
        for (const HostileRow& row : kHostileRules) {
            if (!name_has(name, row.type)) continue;
            r.row = row.type;
            r.hunts = row.hunts;
            r.missile = row.missile;
            r.plays_damage = row.plays_damage;
            r.after_attack = row.after_attack;
            r.after_damage = row.after_damage;
            r.run_time_ends = row.run_time_ends;
            r.lifetime = row.lifetime;
            break;
        }
        for (const DropRow& row : kDrops)
            if (name_has(name, row.match)) {
                r.drop = &row;
                break;
            }
    }
    for (const AttackSoundRow& row : kAttackSounds)
        if (name_has(name, row.match)) {
            // A matching row's null replaces the default sound, so a listed silent creature
            // differs from one without a row.
            r.attack_sound = row.sound;
            break;
        }
    return r;
}

}  // namespace bonewild
