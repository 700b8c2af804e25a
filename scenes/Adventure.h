// The adventure map: one button per world of the catalogue (and the laboratory), Back to the
// home screen, and the information panel of a world with its required level and toll, a mark
// for each requirement the hero does not meet, and Go, which pays the toll and enters the
// world. The toll changes the record in memory only. Each flag shows at a glance the level its
// world asks, whether the hero may enter it now (a locked flag otherwise) and, once the skull
// of a king of the world is owned, that skull.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/bind.h"
#include "platform/ui/control.h"

namespace bonewild {

class Adventure : public platform::Control {
  public:
    static constexpr const char* kLayout = "Adventure";
    // Go's look while a requirement fails.
    static constexpr double kGoAlphaRefused = 0.5;

    // The world buttons and the map entries they open, in catalogue order.
    struct WorldButton {
        std::string_view element;
        std::string_view map_entry;
    };
    static const WorldButton kWorldButtons[20];

    Adventure();
    // Finds the map's elements and connects them.
    void bind(platform::UiBinder& ui);

    // The map entry whose information is open; none while the panel is closed.
    std::optional<std::string> info_type;

    struct Required {
        bool lvOk = false;
        bool boneOk = false;
    };

    // Fills the panel for the map entry and opens it; an unknown entry is logged.
    void _open_info(const std::string& type);
    void _close_info();
    // The hero's level and bones against the entry's (both pass when equal).
    Required _check_required(const std::string& type) const;
    // A flag's look: locked while a requirement fails, else beaten once a skull of the world's
    // kings is owned, else open.
    enum class EntryState { Locked, Open, Beaten };
    static constexpr std::array<std::string_view, 3> kStateWords = {"locked", "open", "beaten"};
    static constexpr const char* kFlagPicture = "textures/ui/map_button.png";
    static constexpr const char* kLockedFlagPicture = "textures/ui/map_button_locked.png";
    // The skulls the kings of the entry's world leave: its catalogue king's and those of the
    // kings its layout places (the treasure island's chest); none for an unknown entry.
    std::vector<std::string_view> _world_skulls(const std::string& type) const;
    // The first of those skulls the hero owns; empty while none is.
    std::string_view _beaten_skull(const std::string& type) const;
    EntryState _entry_state(const std::string& type) const;
    // Each flag's picture, level and skull from the record.
    void _set_flags();

    // Enters the world of the open entry when both requirements are met.
    void _go();

    void _on_Btn_Go_gui_input();
    void _on_Btn_Back_gui_input();

  protected:
    void ready() override;

  private:
    struct Flag {
        platform::Button* button = nullptr;
        platform::Label* lv = nullptr;
        platform::Picture* skull = nullptr;
    };
    std::array<Flag, std::size(kWorldButtons)> flags_{};
    // Set once a switch away was accepted: the screen is being left at the end of the frame,
    // so further presses (a second Go, Back) are ignored.
    bool leaving_ = false;
    // Our own layout's elements: they live exactly as long as this screen.
    platform::Popup* panel_ = nullptr;
    platform::Label* title_ = nullptr;
    platform::Picture* image_ = nullptr;
    platform::Label* lv_num_ = nullptr;
    platform::Label* bone_num_ = nullptr;
    platform::Control* not_enough_lv_ = nullptr;
    platform::Control* not_enough_bones_ = nullptr;
    platform::Button* go_ = nullptr;
};

}  // namespace bonewild
