/*
 * Keeps the live pop-ups in order of birth and derives each one's place and opacity from its age
 * alone. Both kinds enter through push(), which holds the cap, and leave through advance().
 * point() and opacity() change nothing, so drawing can call them freely.
 */
#include "scenes/feedback/floating_texts.h"

#include <algorithm>

#include "globals/saturating.h"

namespace bonewild {
namespace {

// Numbers of one source born a moment apart step aside in turn, so that they never cover
// each other; counted, never drawn from a generator.
constexpr double kSideStep[] = {0, -5, 5};

std::string number_text(FloatKind kind, std::int64_t amount, const std::string& word) {
    std::string text = (kind == FloatKind::Damage ? "-" : "+") + std::to_string(amount);
    if (!word.empty()) text += " " + word;
    return text;
}

}  // namespace

void FloatingTexts::add_number(FloatKind kind, FloatSide side, std::int64_t amount,
                               platform::Vec2 at, platform::Node* source, const std::string& word) {
    // Nothing shows for zero or less, so the sign comes from the kind alone.
    if (amount <= 0) return;
    for (FloatingText& t : items_) {
        // Joining does not reset the age: hits at 0, 0.2 and 0.4 s make two numbers, the third
        // starting anew. A null source never joins.
        if (t.kind != kind || t.age >= kJoinWindow || !source || t.source.get() != source) continue;
        t.amount = saturating_add(t.amount, amount);
        t.text = number_text(kind, t.amount, word);
        return;
    }
    FloatingText t;
    t.kind = kind;
    t.side = side;
    t.amount = amount;
    t.text = number_text(kind, amount, word);
    t.at = at;
    // made_ counts pop-ups of every kind, so gains and notices also move the cycle on.
    if (kind == FloatKind::Damage) t.at.x += kSideStep[made_ % std::size(kSideStep)];
    t.source = platform::Handle<platform::Node>(source);
    t.life = kLife;
    push(std::move(t));
}

void FloatingTexts::add_notice(std::string text, platform::Vec2 at) {
    FloatingText t;
    t.kind = FloatKind::Notice;
    t.text = std::move(text);
    t.at = at;
    t.life = kNoticeLife;
    push(std::move(t));
}

void FloatingTexts::push(FloatingText t) {
    ++made_;
    items_.push_back(std::move(t));
    while (items_.size() > kMax) items_.pop_front();
}

void FloatingTexts::advance(double dt) {
    for (FloatingText& t : items_) t.age += dt;
    std::erase_if(items_, [](const FloatingText& t) { return t.age >= t.life; });
}

platform::Vec2 FloatingTexts::point(const FloatingText& t) {
    const double k = t.life > 0 ? std::clamp(t.age / t.life, 0.0, 1.0) : 1.0;
    // Halfway through its life a pop-up has risen 0.75 of the way, 13.5 of 18 px.
    const double eased = 1 - (1 - k) * (1 - k);
    return {t.at.x, t.at.y - kRise * eased};
}

double FloatingTexts::opacity(const FloatingText& t) {
    const double k = t.life > 0 ? std::clamp(t.age / t.life, 0.0, 1.0) : 1.0;
    if (k <= kFadeFrom) return 1;
    // At k = 0.775 this gives 1 - 0.225 / 0.45 = 0.5.
    return std::max(0.0, 1 - (k - kFadeFrom) / (1 - kFadeFrom));
}

}  // namespace bonewild
