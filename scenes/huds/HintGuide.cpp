#include "scenes/huds/HintGuide.h"

#include "globals/game_context.h"
#include "platform/core/input.h"
#include "platform/core/timer.h"
#include "platform/core/tree.h"
#include "platform/ui/control.h"
#include "platform/ui/label.h"

namespace bonewild {

std::optional<std::string_view> HintGuide::next(const Place& place, const Settings& settings) {
    for (const Row& row : kHints)
        if (place.*row.needs && !settings.hint_seen(row.key)) return row.key;
    return std::nullopt;
}

void HintGuide::bind(platform::UiBinder& ui, std::function<Place()> place) {
    place_ = std::move(place);
    panel_ = ui.get<platform::Control>("Hint");
    text_ = ui.get<platform::Label>("Hint/Text");
    timer_ = ui.get<platform::Timer>("Hint/HintTimer");
    if (!timer_) return;
    // The timer stands still with the world: no hint comes while a popup holds it.
    timer_->set_one_shot(true);
    timer_->timeout.connect(&owner_, [this] { show_next(); });
}

void HintGuide::start() {
    if (!panel_ || !text_ || !timer_ || !owner_.tree()) return;
    panel_->set_visible(false);
    owner_.tree()->input_heard.connect(&owner_,
                                       [this](const platform::InputEvent& ev) { heard(ev); });
    timer_->start(kGapSeconds);
}

std::optional<std::string> HintGuide::shown() const {
    if (!panel_ || !panel_->visible_in_tree()) return std::nullopt;
    return text_->key();
}

// Nothing due now: a later look (a skull worn from the panel, say, or the hints asked for
// again from the settings) may find one.
void HintGuide::show_next() {
    const auto key = place_ ? next(place_(), game(owner_).settings()) : std::nullopt;
    if (!key) {
        timer_->start(kGapSeconds);
        return;
    }
    text_->set_text(std::string(*key));
    panel_->set_visible(true);
}

bool HintGuide::listening() const {
    return shown() && !owner_.tree()->paused();
}

void HintGuide::close() {
    const auto key = shown();
    panel_->set_visible(false);
    game(owner_).settings().add_hint_seen(*key);
    timer_->start(kGapSeconds);
}

// A touch anywhere or back closes the hint and goes on to whatever it reaches; a popup's own
// touches and keys, heard while the world stands still, leave it for later.
void HintGuide::heard(const platform::InputEvent& ev) {
    using Kind = platform::InputEvent::Kind;
    const bool closes = ev.kind == Kind::TouchPress ||
                        (ev.kind == Kind::ActionPress && ev.action == platform::Action::Back);
    if (closes && listening()) close();
}

bool HintGuide::take_key(const platform::InputEvent& ev) {
    const bool closes = ev.kind == platform::InputEvent::Kind::ActionPress &&
                        ev.action == platform::Action::Confirm;
    if (!closes || !listening()) return false;
    close();
    return true;
}

}  // namespace bonewild
