// What scripted input (`--script`) sees of the home screen and the adventure map, for a dump.
#pragma once

#include <nlohmann/json.hpp>

namespace platform {
class Node;
}

namespace bonewild {

// On the home screen {"home": {...}}: the top bar ("hud", as in a world without the kill
// counter), the toast's key ("toast", null while hidden), and, each null while closed, the
// confirmation ("confirm": its pending type and its title and description keys), the add-bones
// offer ("add_bone": its sub-description key), the shop ("shop": per kind its type, price,
// whether it shows locked, "stats": its numbers as the slot shows them, {"attack", "period",
// "reach", "uses"}, and "opens_at": the level a locked slot names, null on an open one) and the
// buy popup ("buy": its kind, name and description keys, the line below them, the price and
// whether OK buys). On the adventure map {"adventure": {"info": ..., "entries": [...]}}: "info"
// is null while the panel is closed, else its map entry, title key, picture, the required level
// and bones as shown, the two marks and Go's opacity; "entries" holds each flag in catalogue
// order as it shows: {"entry", "state": "locked", "open" or "beaten", "lv": the level beside
// it, "skull": whether it shows its king's skull}. Elsewhere an empty object.
nlohmann::json menu_dump(platform::Node& screen);

// On every screen {"settings": {...}}: the player's settings as settings.json holds them
// ("music", "effects", "mute", "full_screen", "language", "walk_around", "hints_seen").
nlohmann::json settings_dump(platform::Node& screen);

}  // namespace bonewild
