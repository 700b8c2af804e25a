// The canvas on an SDL renderer: the window's hardware renderer, or a software renderer on a
// surface for headless runs. Both run this same code, so a screenshot shows what the window
// shows; on a surface the canvas writes most copies itself, to the bytes the software renderer
// would write. Pictures are scaled nearest-neighbour; text is rendered at the output's real
// resolution, so it stays crisp however large the window is.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/assets.h"
#include "platform/frontend/pixel_copy.h"
#include "platform/render/canvas.h"
#include "platform/render/canvas_viewport.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;
struct SDL_FRect;
typedef struct _TTF_Font TTF_Font;

namespace platform {

class Log;

// DejaVu Sans: BONEWILD_FONT from the environment, else the file found when the build was
// configured, else Debian's usual place. Empty when none exists.
std::filesystem::path font_path();

// A picture read back from a file, as 0xAARRGGBB pixels row by row (empty when unreadable).
struct Image {
    int w = 0, h = 0;
    std::vector<std::uint32_t> argb;
    std::uint32_t at(int x, int y) const { return argb[static_cast<std::size_t>(y) * w + x]; }
};
Image read_image(const std::string& path);

// A picture of the asset folder: a regular PNG file that declares no more than
// kMaxPictureSide a side, checked before it is decoded. Null with `problem` set otherwise.
// The caller frees the surface.
SDL_Surface* load_picture(const std::filesystem::path& path, std::string& problem);

// SDL_image and SDL_ttf stay initialised while at least one of these lives.
class SdlMediaLibs {
  public:
    SdlMediaLibs();
    ~SdlMediaLibs();
    SdlMediaLibs(const SdlMediaLibs&) = delete;
    SdlMediaLibs& operator=(const SdlMediaLibs&) = delete;
};

class SdlCanvas : public Canvas {
  public:
    // Draws on `renderer` (not owned), which must outlive the canvas. `target`, when given, is
    // the surface a software renderer draws on: the canvas then writes its stretched pictures
    // onto it itself, on the same pixels the renderer would.
    SdlCanvas(SDL_Renderer* renderer, Log& log, std::filesystem::path assets = asset_dir(),
              SDL_Surface* target = nullptr);
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    // Starts a frame: reads the output size, fits the logical area in it, paints the bars
    // black and clips drawing to the logical area. The transform returns to identity.
    void begin_frame();
    const Viewport& viewport() const { return viewport_; }

    // Writes the renderer's current picture (the whole output, bars included) as a PNG.
    bool save_png(const std::string& path);

    Vec2 logical_size() const override { return viewport_.logical; }
    void set_transform(const Transform& t) override { transform_ = t; }
    Transform transform() const override { return transform_; }
    void clear(Color c) override;
    void fill_rect(const Rect& r, Color c) override;
    void outline_rect(const Rect& r, Color c) override;
    void draw_picture(const std::string& file, const SpriteParams& p) override;
    Vec2 picture_size(const std::string& file) override;
    void draw_held_picture(PictureHandle& h, const std::string& file,
                           const SpriteParams& p) override;
    Vec2 held_picture_size(PictureHandle& h, const std::string& file) override;
    void draw_text(const std::string& text, Vec2 pos, double size, Color c,
                   TextAlign align) override;
    Vec2 text_size(const std::string& text, double size) override;
    const AlphaMap* picture_alpha(const std::string& file) override;
    void draw_mask(const AlphaMap& mask, const SpriteParams& p, Color c) override;

    // How many rendered texts are kept (tests check that a text is rendered once).
    std::size_t cached_text_count() const { return texts_.size(); }
    std::uint64_t text_renders() const { return text_renders_; }

  private:
    struct Picture {
        std::string file;
        SDL_Texture* texture = nullptr;  // null: the file could not be loaded
        int w = 0, h = 0;
        // Every pixel fully covers what lies under it (the ground's tiles, say): drawn at full
        // alpha such a picture is copied, not blended, which costs the software renderer far
        // less.
        bool opaque = false;
        bool blending = true;  // the blend mode the texture has now
        // The picture mirrored left to right, made when it is first drawn mirrored: a mirrored
        // copy of it is a plain copy, which costs the software renderer far less than a flip.
        SDL_Texture* mirrored = nullptr;
        bool mirror_tried = false;
        bool mirrored_blending = true;
        // With a target surface: the textures' pixels, for the stretched copies.
        SDL_Surface* pixels = nullptr;
        SDL_Surface* mirrored_pixels = nullptr;
    };
    struct RenderedText {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;  // with a target surface: the texture's pixels
        int w = 0, h = 0;
        std::uint64_t last_used = 0;
    };

    // The picture's slot in pictures_, loaded the first time it is asked for.
    std::size_t find_picture(const std::string& file);
    Picture& picture(const std::string& file) { return pictures_[find_picture(file)]; }
    Picture& picture(PictureHandle& h, const std::string& file);
    void draw(Picture& pic, const SpriteParams& p);
    // What a copy reads: a texture and, when known, its pixels, blended or not as `blend`
    // says. `mirrored`: the texture is the picture mirrored (the part asked for is of the
    // unmirrored picture, `width` wide). `blending`, when given, is the blend mode the texture
    // has now; the texture then takes the copy's blend and tint just before SDL draws it, and
    // not at all when the canvas draws it itself or drops it.
    struct Source {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;
        bool* blending = nullptr;
        bool blend = true;
        bool mirrored = false;
        int width = 0;
    };
    // Copies `src` of the source as `p` places it.
    void copy(const Source& from, const SDL_Rect& src, const SpriteParams& p);
    void ready(const Source& from, Color tint);
    // A mirrored picture whose stretch does not commute with its mirroring (a squash that drops
    // a column): the renderer stretches it, mirrors it and blends it at its own size, making
    // two scratch pictures at every draw. With a target, that stretched, mirrored picture is
    // made once, kept while it is drawn, and blended on the target; false leaves it to the
    // renderer.
    bool copy_stretched_mirror(SDL_Surface* pixels, const SDL_Rect& src, const SDL_FRect& dst,
                               Color tint);
    // Draws a turned copy onto the target itself, as the renderer would; false leaves it to the
    // renderer.
    bool turn_on_target(SDL_Surface* pixels, const SDL_Rect& src, const SDL_FRect& dst,
                        double degrees, float centre_x, float centre_y, bool mirror, Color tint);
    // Draws a stretched or tinted copy onto the target itself; false leaves it to the renderer.
    bool copy_on_target(SDL_Surface* pixels, const SDL_Rect& src, const SDL_FRect& dst, bool blend,
                        Color tint);
    bool copy_at_own_size(const ArgbPixels& in, PixelRect from, PixelRect to, bool blend,
                          Color tint);
    // A texture of the surface in the renderer's format, mirrored if asked; `kept`, when given,
    // receives the converted pixels (the caller frees them).
    SDL_Texture* make_texture(SDL_Surface* s, bool mirror, SDL_Surface** kept = nullptr);
    bool mirror_commutes(int w, double scale) const;
    SDL_Texture* mirrored(Picture& pic);
    TTF_Font* font(int pixels);
    std::string& text_key(const std::string& text, int pixels);
    int text_pixels(double size) const;
    Rect to_output(const Rect& logical_rect) const;
    // Drops the rendered and measured texts and the stretched mirrors no frame has used lately.
    void drop_stale();

    SDL_Renderer* renderer_;
    SDL_Surface* target_;
    // The renderer's clip in output pixels, set at each frame's start.
    PixelRect clip_;
    Log& log_;
    std::filesystem::path assets_;
    Viewport viewport_;
    Transform transform_;
    std::vector<Picture> pictures_;  // a picture keeps its slot: handles name slots
    std::unordered_map<std::string, std::size_t> slots_;
    // The last picture looked up by name: a caller asks for its size and then draws it.
    std::size_t last_slot_ = SIZE_MAX;
    // The pixel format the renderer draws into: textures are made in it, so that a copy needs
    // no conversion.
    std::uint32_t format_ = 0;
    std::unordered_map<std::string, RenderedText> texts_;
    // Texts' measured sizes in output pixels, by text and font size: the font shapes a text to
    // measure it, and labels are measured every frame. Dropped with the rendered texts.
    struct MeasuredText {
        int w = 0, h = 0;
        std::uint64_t last_used = 0;
    };
    std::unordered_map<std::string, MeasuredText> measured_;
    // Stretched, mirrored pictures, by picture, part and size.
    struct StretchedMirror {
        std::vector<std::uint32_t> pixels;  // empty: it could not be made
        std::uint64_t last_used = 0;
    };
    std::map<std::array<std::intptr_t, 7>, StretchedMirror> stretched_mirrors_;
    // Read again from the files when first asked: only the few pictures that silhouettes
    // concern are kept twice.
    std::unordered_map<std::string, AlphaMap> alphas_;
    // Streaming textures for masks, by size (width << 32 | height), and their pixels.
    std::unordered_map<std::uint64_t, SDL_Texture*> masks_;
    std::vector<std::uint32_t> mask_pixels_;
    std::vector<std::uint32_t> scratch_;  // a stretched picture on its way to the target
    std::vector<std::uint32_t> turned_;   // a turned one
    std::map<int, TTF_Font*> fonts_;
    bool font_missing_reported_ = false;
    std::uint64_t frame_ = 0;
    std::uint64_t text_renders_ = 0;
    // Scratch buffers kept from call to call: a line being measured, a text cache key.
    std::string line_, text_key_;
    std::unique_ptr<SdlMediaLibs> libs_;
};

// A software renderer on a surface of its own, for headless runs and tests.
class SoftwareCanvas {
  public:
    SoftwareCanvas(Log& log, Vec2 size = kDefaultWindowSize,
                   std::filesystem::path assets = asset_dir());
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    bool ok() const { return canvas_ != nullptr; }
    SdlCanvas& canvas() { return *canvas_; }
    // The pixel at (x, y) of the output as 0xAARRGGBB (0 outside).
    std::uint32_t pixel(int x, int y) const;

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
};

}  // namespace platform
