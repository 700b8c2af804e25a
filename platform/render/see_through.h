// Keeps a marked picture visible (SeeThrough in canvas.h): a canvas in front of the real one
// for one pass of the renderer. It passes every call on; around a marked picture it lays the
// dark ring under it, and it remembers where the marked pictures and the pictures drawn after
// them that overlap them lie. finish() then paints, over each marked picture, its silhouette
// where the later pictures' opaque pixels hide its opaque pixels, worked out from the
// pictures' own opacities (Canvas::picture_alpha) with no reading back of the drawn frame.
// With nothing marked it adds nothing to the frame.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/render/canvas.h"

namespace platform {

// Where a picture drawn with some SpriteParams in some canvas transform lies: texel points of
// its source rectangle (0 to w, 0 to h) to logical canvas points and back.
class Placement {
  public:
    Placement(const SpriteParams& p, const Transform& t, Vec2 picture_size);

    int src_x() const { return src_x_; }
    int src_y() const { return src_y_; }
    int w() const { return w_; }
    int h() const { return h_; }
    Vec2 to_canvas(Vec2 texel) const;
    // Nothing for a picture squashed flat.
    std::optional<Vec2> to_texel(Vec2 canvas_point) const;
    // The smallest upright rectangle around it.
    Rect bounds() const;

  private:
    Vec2 at_;  // the pivot's canvas point
    Vec2 pivot_, scale_;
    double zoom_ = 1, cos_ = 1, sin_ = 0;
    bool flip_ = false;
    int src_x_ = 0, src_y_ = 0, w_ = 0, h_ = 0;
};

class SeeThroughCanvas final : public Canvas {
  public:
    explicit SeeThroughCanvas(Canvas& inner) : inner_(inner) {}

    Vec2 logical_size() const override { return inner_.logical_size(); }
    void set_transform(const Transform& t) override { inner_.set_transform(t); }
    Transform transform() const override { return inner_.transform(); }
    void clear(Color c) override { inner_.clear(c); }
    void fill_rect(const Rect& r, Color c) override { inner_.fill_rect(r, c); }
    void outline_rect(const Rect& r, Color c) override { inner_.outline_rect(r, c); }
    void draw_picture(const std::string& file, const SpriteParams& p) override;
    Vec2 picture_size(const std::string& file) override { return inner_.picture_size(file); }
    void draw_held_picture(PictureHandle& h, const std::string& file,
                           const SpriteParams& p) override;
    Vec2 held_picture_size(PictureHandle& h, const std::string& file) override {
        return inner_.held_picture_size(h, file);
    }
    void draw_text(const std::string& text, Vec2 pos, double size, Color c,
                   TextAlign align) override {
        inner_.draw_text(text, pos, size, c, align);
    }
    Vec2 text_size(const std::string& text, double size) override {
        return inner_.text_size(text, size);
    }
    const AlphaMap* picture_alpha(const std::string& file) override {
        return inner_.picture_alpha(file);
    }
    void draw_mask(const AlphaMap& mask, const SpriteParams& p, Color c) override {
        inner_.draw_mask(mask, p, c);
    }

    // Paints the silhouettes of what was hidden since the last call, and forgets it all.
    void finish();

  private:
    struct Drawn {
        const AlphaMap* alpha;
        Placement at;
        Rect bounds;
        SpriteParams params;
        Transform transform;
    };
    void draw_outline(const Drawn& d);
    // Whether the picture must be kept (marked, or maybe covering a marked one); its size
    // is asked only then.
    template <class Size>
    bool concerns(const SpriteParams& p, Size&& size);
    void keep(const std::string& file, const SpriteParams& p);
    bool near_marked(Vec2 size, const SpriteParams& p);
    bool covered(Vec2 canvas_point) const;

    Canvas& inner_;
    std::vector<Drawn> marked_, covers_;
    AlphaMap mask_;
};

}  // namespace platform
