// Skulls and weapons: the pictures the hero wears and holds, and the panel and shop pictures.
// Each is drawn once on a 16-pixel grid from a small recipe and scaled by whole numbers for
// the larger pictures, so that every screen shows the same pixel size.
#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/art.h"
#include "tools/assetgen/gear.h"

namespace assetgen {

namespace {

using namespace pal;

// Single bits that a SkullLook combines with |, as in kPointEars | kSnout | kFangs for the wolf.
// What covers what is decided by the order of the tests in draw_skull, not by the bit values, so a
// new feature needs a free bit and a place in that order.
enum SkullFeature : unsigned {
    kLongEars = 1u << 0,
    kPointEars = 1u << 1,
    kSnout = 1u << 2,
    kHorns = 1u << 3,
    kTiara = 1u << 4,
    kCrown = 1u << 5,
    kRays = 1u << 6,
    kCracks = 1u << 7,
    kRivets = 1u << 8,
    kManyEyes = 1u << 9,
    kFangs = 1u << 10,
    kGrin = 1u << 11,
    kBrow = 1u << 12,
    kBigHorns = 1u << 13,
};

// The word becomes part of the file names in make_gear and an entry of skull_words(). With
// kManyEyes the socket colour fills all six eyes; otherwise it is only a small dot inside each ink
// socket, so a look whose socket is kInk shows plain dark sockets.
struct SkullLook {
    const char* word;
    Ramp bone;
    unsigned features;
    Rgba socket;  // eye sockets
};

// The position in this table is the index that skull_icon() takes and the position in
// skull_words(), so reordering rows changes what an index means. Words must differ, because two
// equal ones would save to the same paths.
const SkullLook kSkulls[] = {
    {"kong", {rgb(0x8a7660), rgb(0xc8b498), rgb(0xeee0c8)}, kBrow, kInk},
    {"rabbit", kBone, kLongEars, rgb(0xc0405a)},
    {"cat", kSand, kPointEars, rgb(0x3a7a30)},
    {"wolf", kGrey, kPointEars | kSnout | kFangs, rgb(0x2a60b0)},
    {"princess", kPink, kTiara, rgb(0x6a2050)},
    {"spider", kPurple, kManyEyes | kFangs, rgb(0xff3030)},
    {"dragon", kGreen, kHorns | kFangs | kSnout, rgb(0xffc020)},
    {"metal", kSteel, kRivets, rgb(0x20a0ff)},
    {"collapse", {rgb(0x4e4036), rgb(0x7a6a58), rgb(0xa89680)}, kCracks, rgb(0xff6010)},
    {"sun", kOrange, kRays, rgb(0xfff08c)},
    {"devil", kRed, kBigHorns | kFangs, rgb(0xffe040)},
    {"gold", kGold, 0, rgb(0x4e2c08)},
    {"smile", kYellow, kGrin, kInk},
    {"king", kBone, kCrown, rgb(0x8c1f2c)},
};

// Paints from back to front, each shape covering the earlier ones. Rays, ears and horns come
// before the cranium so that it hides their bases; face details follow, and tiara and crown come
// last to sit on the forehead. Coordinates are units of the 16 grid, with y growing downward.
void draw_skull(const Pen& p, const SkullLook& k) {
    const unsigned f = k.features;
    if (f & kRays)
        for (int i = 0; i < 8; ++i) {
            // Eight discs at steps of 45 degrees around (8, 7.5): i = 0 lands at (14.8, 7.5) and i
            // = 2 at (8, 14). The cranium and jaw, drawn later, cover their inner parts, so only
            // the outer parts show.
            const double a = i * 3.14159265 / 4;
            const double cx = 8 + std::cos(a) * 6.8, cy = 7.5 + std::sin(a) * 6.5;
            p.ell(cx, cy, 1.3, 1.3, kYellow);
        }
    // The ears reach up to about y = -0.6, slightly past the top of the frame. The pink insides
    // must also come before the cranium, which covers the lower part of both.
    if (f & kLongEars) {
        p.ell(5, 2.6, 1.5, 3.2, k.bone);
        p.ell(10.5, 2.4, 1.5, 3.2, k.bone);
        p.fell(5, 2.8, 0.6, 2.2, kPink.mid);
        p.fell(10.5, 2.6, 0.6, 2.2, kPink.mid);
    }
    if (f & kPointEars) {
        p.poly({{2.5, 6}, {3.5, 0.8}, {7, 4}}, k.bone);
        p.poly({{9, 4}, {12.5, 0.8}, {13.5, 6}}, k.bone);
    }
    if (f & kHorns) {
        p.poly({{3, 5}, {0.8, 0.5}, {5.5, 3.5}}, kBone);
        p.poly({{10.5, 3.5}, {15.2, 0.5}, {13, 5}}, kBone);
    }
    if (f & kBigHorns) {
        p.poly({{3.5, 5}, {0.5, -0.2}, {1.5, 4}, {6, 3}}, kCharcoal);
        p.poly({{10, 3}, {14.5, 4}, {15.5, -0.2}, {12.5, 5}}, kCharcoal);
    }
    // Snout under the face, cranium, jaw.
    if (f & kSnout) p.ell(4.2, 10.8, 3.6, 2.3, k.bone);
    // Spans x 2 to 14 and y 1.8 to 12.6. The snout reaches left to x = 0.6, so it sticks out on
    // that side only and the skull seems to face left, the way the weapons point.
    p.ell(8, 7.2, 6, 5.4, k.bone);
    p.rect(4.8, 10.2, 6.6, 3.6, k.bone);
    // The brow covers y 5.4 to 7.2 and the sockets start at 6.3, so drawing it first lets the
    // sockets cut into its lower edge.
    if (f & kBrow) p.rect(2.6, 5.4, 10.8, 1.8, k.bone);
    // Sockets, nose, teeth.
    if (f & kManyEyes) {
        // These six eyes replace the two ink sockets and their dots.
        for (P e : {P{5, 7.5}, P{10, 7.5}, P{6.5, 5.2}, P{9, 5.2}, P{4, 5.8}, P{11.4, 5.8}})
            p.fell(e.x, e.y, 1.1, 1.0, k.socket);
    } else {
        p.fell(5.4, 8, 1.8, 1.7, kInk);
        p.fell(10.4, 8, 1.8, 1.7, kInk);
        p.dot(5, 7.5, k.socket);
        p.dot(10, 7.5, k.socket);
    }
    p.fpoly({{7.3, 9.6}, {8.7, 9.6}, {8, 11}}, kInk);
    // The grin takes the place of the tooth lines, which would otherwise run through the mouth.
    if (f & kGrin) {
        p.fpoly({{4, 10.5}, {12, 10.5}, {10.5, 13}, {5.5, 13}}, kInk);
        p.fell(8, 11.3, 3, 0.7, kRed.mid);
    } else {
        for (double x : {6.2, 8.0, 9.8}) p.fline(x, 11.8, x, 13.6, 0.5, k.bone.dark);
    }
    if (f & kFangs) {
        // The jaw ends at y = 13.8, so fangs from 13.4 to 15.2 overlap it a little and hang below
        // it.
        p.fpoly({{5.2, 13.4}, {6.4, 13.4}, {5.8, 15.2}}, kWhite);
        p.fpoly({{9.6, 13.4}, {10.8, 13.4}, {10.2, 15.2}}, kWhite);
    }
    if (f & kCracks) {
        p.fline(8, 1.8, 7, 4.5, 0.6, kInk);
        p.fline(7, 4.5, 8.6, 6, 0.6, kInk);
        p.fline(11.5, 3, 12.6, 5.6, 0.6, kInk);
    }
    if (f & kRivets)
        for (P r : {P{3.4, 6}, P{12.6, 6}, P{8, 2.6}, P{5.5, 12.6}, P{10.5, 12.6}})
            p.dot(r.x, r.y, kSteel.light);
    if (f & kTiara) {
        p.poly({{4, 3.4}, {5.5, 1.2}, {8, 2.8}, {10.5, 1.2}, {12, 3.4}}, kGold);
        p.fell(8, 2.4, 0.9, 0.9, kSky.light);
    }
    if (f & kCrown) {
        p.poly({{3.5, 3.6},
                {3.5, -0.2},
                {5.8, 1.8},
                {8, -0.6},
                {10.2, 1.8},
                {12.5, -0.2},
                {12.5, 3.6}},
               kGold);
        p.dot(7.6, 1.6, kRed.mid);
    }
}

// Weapons are drawn for the hero's hand: the grip near the bottom right, pointing left and up.
enum class Weapon {
    Club,
    Knife,
    Bow,
    Pistol,
    Axe,
    Sword,
    Rifle,
    Shotgun,
    Bazooka,
    Katana,
    Gatling,
    Wand,
    Laser,
    Cosmos
};

// As with kSkulls, the order sets the index used by weapon_icon() and weapon_words(), and the word
// goes into file names. make_gear also compares the word with "club", so renaming that entry would
// change which weapons get a locked picture.
const struct {
    const char* word;
    Weapon kind;
} kWeapons[] = {
    {"club", Weapon::Club},     {"knife", Weapon::Knife},     {"bow_and_arrow", Weapon::Bow},
    {"pistol", Weapon::Pistol}, {"axe", Weapon::Axe},         {"sword", Weapon::Sword},
    {"rifle", Weapon::Rifle},   {"shotgun", Weapon::Shotgun}, {"bazooka", Weapon::Bazooka},
    {"katana", Weapon::Katana}, {"gatling", Weapon::Gatling}, {"magic_wand", Weapon::Wand},
    {"laser", Weapon::Laser},   {"cosmos", Weapon::Cosmos},
};

// Each case paints its parts from back to front, so parts drawn later hide the joints of earlier
// ones. The ink outline is not drawn here; weapon_art adds it once the whole shape is there.
void draw_weapon(const Pen& p, Weapon w) {
    switch (w) {
        case Weapon::Club:
            p.line(12, 12.5, 7, 7, 2, kWood);
            p.ell(5, 5, 3.4, 3.1, kWood);
            p.dot(4, 3.6, kWood.light);
            break;
        case Weapon::Knife:
            p.line(12.5, 12.5, 10, 10, 2, kBrown);
            p.rect(8.8, 8.8, 2.4, 2.4, kGold);
            p.poly({{9.6, 8.2}, {3, 3}, {8.2, 9.6}}, kSteel);
            break;
        case Weapon::Bow: {
            // The limbs bend away from the string, toward the front.
            P prev{12.8, 1};
            // Ten short lines follow half a sine wave: t = 0.5 gives (7.6, 7.8), the point
            // farthest from the string, and t = 1 ends at (12.8, 14.6), on the string. The ring is
            // off because one around each piece would show at the joints.
            for (int i = 1; i <= 10; ++i) {
                const double t = i / 10.0;
                const P cur{12.8 - 5.2 * std::sin(t * 3.14159265), 1 + t * 13.6};
                p.line(prev.x, prev.y, cur.x, cur.y, 1.6, kWood, false);
                prev = cur;
            }
            p.fline(12.8, 1.2, 12.8, 14.6, 0.4, kWhite);
            // The arrow lies at y = 7.8, level with the middle of the limbs, and starts at the
            // string. The head comes after the shaft to cover its end.
            p.fline(12.6, 7.8, 2.5, 7.8, 0.7, kBrown.light);
            p.fpoly({{1.5, 7.8}, {3.6, 6.6}, {3.6, 9}}, kSteel.mid);
            break;
        }
        case Weapon::Pistol:
            p.rect(3, 7, 9, 2.6, kCharcoal);
            p.poly({{9, 9}, {12, 9}, {12.8, 13.5}, {10, 13.5}}, kBrown);
            p.dot(4, 7.4, kCharcoal.light);
            break;
        case Weapon::Axe:
            p.line(12.5, 13.5, 6, 3.5, 1.6, kWood);
            p.poly({{5.6, 2}, {1.4, 3}, {1, 7.8}, {3, 8}, {7.2, 5.4}}, kSteel);
            p.fline(1.6, 3.6, 1.3, 7.2, 0.5, kSteel.light);
            break;
        case Weapon::Sword:
            p.line(13.2, 13.2, 11.2, 11.2, 1.6, kBrown);
            // The guard runs at right angles to the grip, and is drawn before the blade so that
            // the blade overlaps it.
            p.line(9, 12.6, 12.6, 9, 1.4, kGold);
            p.poly({{11, 10}, {2, 1}, {1.6, 2.6}, {10, 11}}, kSteel);
            p.fline(2.6, 2.2, 10, 9.6, 0.4, kSteel.light);
            break;
        case Weapon::Rifle:
            p.rect(0.5, 6.5, 10, 1.8, kCharcoal);
            p.poly({{7, 6.2}, {15.5, 7}, {15.5, 10.5}, {11.5, 9}, {7, 9}}, kWood);
            p.poly({{9, 8.8}, {11, 8.8}, {11.2, 12.5}, {9.6, 12.5}}, kWood);
            break;
        case Weapon::Shotgun:
            p.rect(1, 6, 9, 1.5, kCharcoal);
            p.rect(1, 7.5, 9, 1.5, kCharcoal);
            p.rect(3, 9, 4, 1.4, kWood);
            p.poly({{9, 6}, {15, 7}, {15, 11}, {11.5, 9.5}, {9, 9.5}}, kBrown);
            break;
        case Weapon::Bazooka:
            p.rect(0.5, 5, 14.5, 4, kGreen);
            p.rect(0, 4.4, 2, 5.2, kCharcoal);
            p.rect(6, 9, 2, 3.6, kCharcoal);
            p.rect(8, 3, 2.6, 2, kCharcoal);
            // A size of 2 gives int(2 * 1 + 0.25) = 2, a square of two by two pixels at one pixel
            // per unit.
            p.dot(3, 5.5, kGreen.light, 2);
            break;
        case Weapon::Katana:
            p.line(13.5, 14, 11, 11.5, 1.6, kCharcoal);
            p.fline(13.3, 13.8, 11.2, 11.7, 0.5, kRed.mid);
            p.ell(10.6, 11, 1.6, 1.6, kGold);
            p.poly({{10.4, 10}, {6, 4.4}, {1, 1.2}, {5.5, 5.5}, {9.6, 10.8}}, kSteel);
            break;
        case Weapon::Gatling:
            // Barrels 1.4 high at steps of 1.6 leave narrow gaps between them. The front plate and
            // the housing are drawn afterwards and cover both ends.
            for (double y : {5.6, 7.2, 8.8}) p.rect(0.5, y, 8, 1.4, kSteel, false);
            p.rect(0.2, 5.2, 1.4, 5.2, kCharcoal);
            p.rect(7.5, 4.5, 5, 6, kCharcoal);
            p.ell(11, 12.5, 2.4, 2, kGold);
            p.rect(12, 7, 3.5, 1.6, kBrown);
            break;
        case Weapon::Wand:
            p.line(13, 13.5, 5, 5.5, 1.4, kPurple);
            // Ten points that alternate between outer tips and inner corners make a five-pointed
            // star, which covers the end of the stick.
            p.poly({{4, 0.6},
                    {5.1, 3},
                    {7.6, 3.2},
                    {5.7, 4.8},
                    {6.3, 7.4},
                    {4, 6},
                    {1.7, 7.4},
                    {2.3, 4.8},
                    {0.4, 3.2},
                    {2.9, 3}},
                   kYellow);
            p.dot(9, 2, kWhite);
            p.dot(1, 10, kYellow.light);
            break;
        case Weapon::Laser:
            p.poly({{2, 6}, {11, 5}, {12.5, 7}, {12.5, 9}, {2, 9}}, kSnow);
            p.poly({{8.5, 9}, {11.5, 9}, {12, 13.5}, {9.5, 13.5}}, kBlue);
            p.rect(0, 6.6, 2.2, 1.8, kTeal);
            p.fell(1, 7.5, 1.1, 1.1, kTeal.light);
            p.dot(5, 7, kTeal.mid, 2);
            break;
        case Weapon::Cosmos:
            p.line(13.5, 14, 7.5, 8, 1.5, kNight);
            p.ell(5, 5, 4.2, 4.2, kPurple);
            p.fell(5, 5, 2.2, 1.2, kPink.light);
            p.dot(3, 3, kWhite);
            p.dot(6.5, 6.5, kWhite);
            p.dot(1, 9, kYellow.light);
            p.dot(10, 1.5, kYellow.light);
            break;
    }
}

// One pixel per unit, so grid units are pixels here. The outline has to come last, since it
// follows the finished shape with ears, horns or crown included.
Image skull_art(const SkullLook& k) {
    Image img(16, 16);
    draw_skull(Pen{img, 1, 0, 0}, k);
    img.outline(kInk);
    return img;
}

// Returns the weapon as held, pointing left; callers that want an icon mirror it themselves.
Image weapon_art(Weapon w) {
    Image img(16, 16);
    draw_weapon(Pen{img, 1, 0, 0}, w);
    img.outline(kInk);
    return img;
}

// A soft round backdrop for the large panel and shop pictures, drawn on the same 16 grid.
Image with_backdrop(const Image& art, const Ramp& r, int scale) {
    // The discs go down first so that the art lies over them. Scaling comes last and enlarges
    // backdrop and art together, so both keep the same pixel size: a scale of 3 gives 48 by 48.
    Image back(16, 16);
    back.fill_ellipse(8, 8, 7.8, 7.8, with_alpha(r.dark, 120));
    back.fill_ellipse(7.6, 7.4, 6.6, 6.6, with_alpha(r.mid, 110));
    back.blit(art, 0, 0);
    return back.scaled(scale);
}

// A padlock over a greyed picture, at the picture's own scale.
void padlock(Image& img, int scale) {
    // The lock gets a layer of its own so that the outline follows the lock and not the picture
    // below. The scale must be the one the picture was enlarged by, or the lock would have the
    // wrong size and place.
    Image lock(16 * scale, 16 * scale);
    Pen p{lock, double(scale), 0, 0};
    // The shackle comes before the body, which hides its lower part.
    p.ell(10.5, 8, 2.6, 3, kSteel);
    p.fell(10.5, 8.2, 1.3, 1.9, rgb(0, 0));
    p.rect(7.4, 9, 6.2, 5.4, kGold);
    p.dot(10.2, 10.8, kInk);
    p.dot(10.2, 12, kInk);
    lock.outline(kInk);
    img.blit(lock, 0, 0);
}

}  // namespace

// Built once, on the first call, and kept until the program ends, so callers may hold on to the
// reference. Entry i names the picture that skull_icon(i) returns.
const std::vector<std::string>& skull_words() {
    static const std::vector<std::string> w = [] {
        std::vector<std::string> v;
        for (const auto& s : kSkulls) v.push_back(s.word);
        return v;
    }();
    return w;
}

// Works like skull_words(), with entry i belonging to weapon_icon(i).
const std::vector<std::string>& weapon_words() {
    static const std::vector<std::string> w = [] {
        std::vector<std::string> v;
        for (const auto& s : kWeapons) v.push_back(s.word);
        return v;
    }();
    return w;
}

// The index must lie from 0 to weapon_words().size() - 1, as it is used on the table directly. The
// picture is mirrored like the panel and shop icons, and is drawn anew on each call.
Image weapon_icon(int index) {
    return weapon_art(kWeapons[index].kind).flipped_h();
}
// The same index rule holds, against skull_words(). Skulls are not mirrored.
Image skull_icon(int index) {
    return skull_art(kSkulls[index]);
}

// Draws each skull and weapon once and derives its files from that one picture, so a change to a
// recipe reaches the worn or held, panel and shop pictures together.
void make_gear(Out& out) {
    for (const SkullLook& k : kSkulls) {
        const Image art = skull_art(k);
        const std::string w = k.word;
        out.save("textures/player/skull_" + w + ".png", art);
        out.save("textures/homes/skull_skull_" + w + ".png", art.scaled(2));
        out.save("textures/homes/equip_skull_" + w + ".png", with_backdrop(art, kYellow, 3));
    }
    {
        // Kept out of kSkulls, so it has no index and no entry in skull_words(), and only one
        // picture is saved for it.
        SkullLook unknown{"unknown", kGrey, 0, kInk};
        Image art = skull_art(unknown);
        // Greying comes before the question mark, which therefore stays pure white.
        art.grey_out(1.0, 0.55);
        // A question mark over the face, drawn on the doubled grid so that it reads.
        Image big = art.scaled(2);
        // This pen still uses one pixel per unit, but on a 32 by 32 picture, so the coordinates
        // below run to 32 and not to 16.
        Pen q{big, 1, 0, 0};
        q.fline(11, 8, 13, 5, 2.6, kWhite);
        q.fline(13, 5, 19, 5, 2.6, kWhite);
        q.fline(19, 5, 21, 8, 2.6, kWhite);
        q.fline(21, 8, 16, 13, 2.6, kWhite);
        q.fline(16, 13, 16, 17, 2.6, kWhite);
        q.fell(16, 21.5, 1.6, 1.6, kWhite);
        out.save("textures/homes/skull_unknown.png", big);
    }
    for (const auto& wpn : kWeapons) {
        const std::string w = wpn.word;
        const Image held = weapon_art(wpn.kind);
        const Image icon = held.flipped_h();  // shown pointing up and right
        out.save("textures/player/item_" + w + ".png", held);
        out.save("textures/homes/equip_" + w + ".png", with_backdrop(icon, kYellow, 3));
        out.save("textures/homes/shop_" + w + ".png", with_backdrop(icon, kSky, 2));
        // The club gets no locked picture, so there is no shop_club_level.png.
        if (w != "club") {
            // Greyed at the small size together with its backdrop, then doubled to match the 32 by
            // 32 shop picture. The padlock goes on after the greying to keep its gold and steel
            // colours, and its scale of 2 repeats the doubling.
            Image locked = with_backdrop(icon, kSky, 1);
            locked.grey_out(1.0, 0.75);
            locked = locked.scaled(2);
            padlock(locked, 2);
            out.save("textures/homes/shop_" + w + "_level.png", locked);
        }
    }
}

}  // namespace assetgen
