// The title screen: Start enters the home world, Option opens the options screen. Both click.
#pragma once

#include "platform/ui/bind.h"
#include "platform/ui/control.h"

namespace bonewild {

class Start : public platform::Control {
  public:
    static constexpr const char* kLayout = "Start";
    Start();
    void bind(platform::UiBinder& ui);

    void _on_Start_gui_input();
    void _on_Option_gui_input();
};

}  // namespace bonewild
