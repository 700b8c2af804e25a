// The browser's canvas: the page's <canvas> through its 2D context, pictures from the packed
// assets (decoded by the page before the game starts), text in the packed DejaVu Sans, pixel
// art unsmoothed, the logical picture fitted with black bars as the window does. Each call
// goes straight to one 2D-context call, so the class stays easy to extend.
#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/assets.h"
#include "platform/render/canvas.h"
#include "platform/render/canvas_viewport.h"

namespace platform {

class Log;

class WebCanvas : public Canvas {
  public:
    explicit WebCanvas(Log& log, std::filesystem::path assets = asset_dir());

    // Fits the canvas to its element's size on the page (in device pixels) and clears it.
    void begin_frame();
    const Viewport& viewport() const { return viewport_; }
    // The canvas element's size in CSS pixels, where pointer events fall.
    static Vec2 css_size();
    // The picture now on the canvas as RGBA rows, written as a PNG; false (logged) when not.
    bool save_png(const std::string& path);

    Vec2 logical_size() const override { return viewport_.logical; }
    void set_transform(const Transform& t) override { transform_ = t; }
    Transform transform() const override { return transform_; }
    void clear(Color c) override;
    void fill_rect(const Rect& r, Color c) override;
    void outline_rect(const Rect& r, Color c) override;
    void draw_picture(const std::string& file, const SpriteParams& p) override;
    Vec2 picture_size(const std::string& file) override;
    void draw_text(const std::string& text, Vec2 pos, double size, Color c,
                   TextAlign align) override;
    Vec2 text_size(const std::string& text, double size) override;
    // Read once from the page's decoded picture.
    const AlphaMap* picture_alpha(const std::string& file) override;
    void draw_mask(const AlphaMap& mask, const SpriteParams& p, Color c) override;

  private:
    struct Picture {
        int id = -1;  // the page's decoded picture; -1 when it cannot be loaded
        int w = 0, h = 0;
    };
    Picture& picture(const std::string& file);
    // Part `src` of picture `id` (-1: the mask last set) placed with `p`, tinted by `modulate`.
    void copy(int id, const Rect& src, const SpriteParams& p, Color modulate);
    Rect to_output(const Rect& r) const;
    int text_pixels(double size) const;

    Log& log_;
    std::filesystem::path assets_;
    Viewport viewport_;
    Transform transform_;
    std::unordered_map<std::string, Picture> pictures_;
    std::unordered_map<std::string, AlphaMap> alphas_;
    std::vector<std::uint8_t> mask_pixels_;  // RGBA rows of the mask being drawn
    int next_id_ = 0;
};

}  // namespace platform
