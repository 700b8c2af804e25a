// SDL events made by hand, as SDL would deliver them for keys and game controllers: for
// feeding the front end's input code without a window.
#pragma once

#include <SDL.h>

namespace bonewild::testing {

inline SDL_Event key_event(SDL_Scancode key, bool down, bool repeat = false, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = key;
    e.key.keysym.mod = mod;
    return e;
}

inline SDL_Event button_event(SDL_GameControllerButton b, bool down, SDL_JoystickID which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = which;
    e.cbutton.button = static_cast<Uint8>(b);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

inline SDL_Event axis_event(SDL_GameControllerAxis axis, Sint16 value, SDL_JoystickID which = 0) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = which;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

}  // namespace bonewild::testing
