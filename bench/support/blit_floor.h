// The floor under drawing a frame: the frame's pictures, noted as the game draws them, copied
// with nothing but SDL_BlitSurface (no scaling, turning or mirroring, clipped by SDL) onto a
// surface of the canvas's size, each picture a surface in that surface's own pixel format.
// Texts and rectangles are left out: the floor is what the pictures alone cost.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/frontend/sdl_canvas.h"
#include "platform/runtime/runtime.h"

struct SDL_Surface;

namespace bench {

class BlitFloor {
  public:
    explicit BlitFloor(platform::Vec2 size);
    ~BlitFloor();
    BlitFloor(const BlitFloor&) = delete;
    BlitFloor& operator=(const BlitFloor&) = delete;

    // Notes the pictures of the frame `rt` would draw now on `canvas` (nothing is drawn).
    void note(platform::Runtime& rt, platform::SdlCanvas& canvas);
    // Blits the noted pictures.
    void blit();
    std::size_t pictures() const { return list_.size(); }

  private:
    struct Item {
        SDL_Surface* picture;
        int sx, sy, sw, sh;  // the part of the picture
        int x, y;            // where its top left goes
    };
    SDL_Surface* surface_of(const std::string& file);

    SDL_Surface* target_ = nullptr;
    std::unordered_map<std::string, SDL_Surface*> pictures_;
    std::vector<Item> list_;
};

}  // namespace bench
