// The adventure map: one button per world of the catalogue (and the laboratory), Back to the
// home screen, and the information panel of a world with its required level and toll, a mark
// for each requirement the hero does not meet, and Go, which pays the toll and enters the
// world. The toll changes the record in memory only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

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
    // Enters the world of the open entry when both requirements are met.
    void _go();

    void _on_Btn_Go_gui_input();
    void _on_Btn_Back_gui_input();

  private:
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
