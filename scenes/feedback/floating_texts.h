// The pop-ups that float over a fight: damage numbers, experience and bones won, and short
// notices. Each rises and fades within its life; a new one of the same kind from the same
// source within a moment of the last joins it (three arrows at once read "-63", not three
// numbers on top of each other), and no more than kMax float at once (the oldest go first).
// Pure bookkeeping in world points: the feedback layer draws them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "platform/core/handle.h"
#include "platform/core/node.h"
#include "platform/core/vec2.h"

namespace bonewild {

enum class FloatKind : std::uint8_t { Damage, Xp, Bone, Notice };

// Whose loss a damage number shows: a hostile creature's or king's, or the hero's side's.
enum class FloatSide : std::uint8_t { Foe, Ally };

struct FloatingText {
    FloatKind kind = FloatKind::Damage;
    FloatSide side = FloatSide::Foe;
    std::int64_t amount = 0;
    std::string text;   // as shown: "-21", "+5 XP", "+1", "Club broke"
    platform::Vec2 at;  // where it was born, a world point (the bottom centre of the text)
    platform::Handle<platform::Node> source;  // whose hit or gain, for joining
    double age = 0;
    double life = 0;
};

class FloatingTexts {
  public:
    static constexpr double kLife = 0.9;        // s, a number
    static constexpr double kNoticeLife = 1.8;  // s, a notice, read at leisure
    static constexpr double kJoinWindow = 0.3;  // s: a newer pop-up of the same source joins
    static constexpr double kRise = 18;         // px over a life
    static constexpr double kFadeFrom = 0.55;   // share of the life before fading starts
    static constexpr std::size_t kMax = 24;

    // A number (damage, experience, bones) from `source`: joins a young one of the same kind
    // and source, else starts at `at`. `word` follows the number ("XP"); damage reads "-N".
    void add_number(FloatKind kind, FloatSide side, std::int64_t amount, platform::Vec2 at,
                    platform::Node* source, const std::string& word = {});
    void add_notice(std::string text, platform::Vec2 at);
    // Ages every pop-up; those past their life go.
    void advance(double dt);
    void clear() { items_.clear(); }

    const std::deque<FloatingText>& items() const { return items_; }

    // Where one floats now (risen, quickly at first) and how opaque it is (1, then down to 0).
    static platform::Vec2 point(const FloatingText& t);
    static double opacity(const FloatingText& t);

  private:
    void push(FloatingText t);

    std::deque<FloatingText> items_;
    std::uint32_t made_ = 0;  // a count of new pop-ups: the side-step that keeps them apart
};

}  // namespace bonewild
