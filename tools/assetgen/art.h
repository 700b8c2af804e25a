// Shared pieces of the picture generators: a pen that draws in a sprite's own units, frame
// strips, and the output folder with its list of sprites.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "tools/assetgen/image.h"
#include "tools/assetgen/palette.h"

namespace assetgen {

// Draws in units of a design grid scaled by `s` pixels per unit, shifted by (ox, oy) pixels.
struct Pen {
    Image& img;
    double s = 1, ox = 0, oy = 0;

    double X(double u) const { return ox + u * s; }
    double Y(double v) const { return oy + v * s; }
    std::vector<P> map(std::vector<P> pts) const {
        for (auto& p : pts) p = {X(p.x), Y(p.y)};
        return pts;
    }
    void ell(double cx, double cy, double rx, double ry, const Ramp& r, bool ring = true) const {
        img.shade_ellipse(X(cx), Y(cy), rx * s, ry * s, r, ring);
    }
    void rect(double x, double y, double w, double h, const Ramp& r, bool ring = true) const {
        img.shade_rect(X(x), Y(y), w * s, h * s, r, ring);
    }
    void poly(const std::vector<P>& pts, const Ramp& r, bool ring = true) const {
        img.shade_poly(map(pts), r, ring);
    }
    void line(double x0, double y0, double x1, double y1, double t, const Ramp& r,
              bool ring = true) const {
        img.shade_line(X(x0), Y(y0), X(x1), Y(y1), t * s, r, ring);
    }
    // Flat details (eyes, marks) without shading or ring.
    void fell(double cx, double cy, double rx, double ry, Rgba c) const {
        img.fill_ellipse(X(cx), Y(cy), rx * s, ry * s, c);
    }
    void fpoly(const std::vector<P>& pts, Rgba c) const { img.fill_poly(map(pts), c); }
    void fline(double x0, double y0, double x1, double y1, double t, Rgba c) const {
        img.line(X(x0), Y(y0), X(x1), Y(y1), t * s, c);
    }
    // A heart of radius `r` units centred on (cx, cy), shaded with a ring.
    void heart(double cx, double cy, double r, const Ramp& c) const {
        img.shade_shape(
            [=, this](double x, double y) {
                const double u = (x - X(cx)) / (r * s), v = -(y - Y(cy)) / (r * s) + 0.25;
                const double a = u * u + v * v - 1;
                return a * a * a - u * u * v * v * v <= 0;
            },
            c, true);
    }
    // A square dot of about `size` units, at least one pixel.
    void dot(double x, double y, Rgba c, double size = 1) const {
        const int n = std::max(1, int(size * s + 0.25));
        img.fill_rect(int(X(x)), int(Y(y)), n, n, c);
    }
};

// A child picture drawn on a sprite: its pivot goes to `at` (pixels of the parent frame).
struct Anchor {
    std::string name;
    P at;
    P pivot;
};

// One picture of the sprite list: its file, frame size, frame count and pivot.
struct SpriteInfo {
    SpriteInfo(std::string t, std::string f, double px, double py, std::string g)
        : type(std::move(t)), file(std::move(f)), pivot_x(px), pivot_y(py), group(std::move(g)) {}
    std::string type;  // type or purpose name
    std::string file;  // relative to the asset folder
    int frame_w = 0, frame_h = 0, frames = 1;
    double pivot_x = 0, pivot_y = 0;
    std::string group;  // "actor", "missile", "pickup", "scenery", "effect", "ui", ...
    std::vector<Anchor> anchors;
};

class Out {
  public:
    explicit Out(std::string root) : root_(std::move(root)) {}
    // Saves a picture under the asset folder; creates folders as needed.
    void save(const std::string& rel, const Image& img);
    // Saves a strip of frames and lists it as a sprite.
    void sprite(const SpriteInfo& info, const std::vector<Image>& frames);
    const std::vector<SpriteInfo>& sprites() const { return sprites_; }
    int files() const { return files_; }
    int errors() const { return errors_; }
    const std::string& root() const { return root_; }
    void write_sprite_list(const std::string& rel) const;

  private:
    std::string root_;
    std::vector<SpriteInfo> sprites_;
    int files_ = 0, errors_ = 0;
};

// Adds an ink outline around each frame and a soft shadow at (cx, cy).
void finish_actor(Image& img, double cx, double cy, double rx, double ry);

// The generators, one per family of pictures.
void make_actors(Out& out);
void make_missiles(Out& out);
void make_scenery(Out& out);
void make_gear(Out& out);    // skulls and weapons: hero layers, panel and shop pictures
void make_worlds(Out& out);  // grounds and map pictures
void make_ui(Out& out);
void make_icon(Out& out);  // the program's icon, at the icon theme's sizes

}  // namespace assetgen
