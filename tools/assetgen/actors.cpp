// Every actor: the hero, friends, creatures and kings. One table gives each type a body plan,
// a size, three colours and its features; a handful of body plans draw them all. Actors face
// left; each sprite is a strip of three frames: standing, mid-stride, striking.
#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/art.h"

namespace assetgen {

namespace {

using namespace pal;

// draw_frame switches on this to choose the drawing function, so a new value needs a case there;
// without one the frame would hold no body.
enum class Body {
    Quad,
    Biped,
    Bird,
    Penguin,
    Reptile,
    Raptor,
    Scorpion,
    Spider,
    Chest,
    Sun,
    Walrus
};
// draw_quad draws all of these shapes, while draw_biped handles Long, Point and Round. The other
// plans do not read the field.
enum class Ear { None, Round, Point, Long, Floppy };
// Read by draw_biped alone, which passes it to draw_held together with the hand's position.
enum class Held { None, Sword, Bow, Gun, Bottle, Club, Trident, Staff, Carrot, Wand, Lance };
// Besides choosing the shape in draw_hat, Helmet and Plume tell draw_biped to leave out the plain
// eye.
enum class Hat { None, Crown, Tiara, Santa, Helmet, Hood, Bandana, Horns, Plume };

// One bit per feature, joined with | in a recipe and tested with & while drawing. The 64-bit type
// is needed because the flags from kBigEars on lie above bit 31. The next free bit is 38. What a
// flag looks like depends on the body plan that reads it: kSpikes gives triangles on a quad and
// small round bumps on a reptile.
enum Feature : std::uint64_t {
    kSnout = 1ull << 0,
    kTusks = 1ull << 1,
    kAntlers = 1ull << 2,
    kHorn3 = 1ull << 3,
    kFrill = 1ull << 4,
    kMane = 1ull << 5,
    kStripes = 1ull << 6,
    kSpots = 1ull << 7,
    kLongNeck = 1ull << 8,
    kWings = 1ull << 9,
    kLongTail = 1ull << 10,
    kFluffyTail = 1ull << 11,
    kBeard = 1ull << 12,
    kSpikes = 1ull << 13,
    kTeeth = 1ull << 14,
    kBelly = 1ull << 15,
    kPouch = 1ull << 16,
    kWhiskers = 1ull << 17,
    kBald = 1ull << 18,
    kArmsForward = 1ull << 19,
    kRibs = 1ull << 20,
    kCape = 1ull << 21,
    kGlasses = 1ull << 22,
    kRedNose = 1ull << 23,
    kLongHair = 1ull << 24,
    kDress = 1ull << 25,
    kCollar = 1ull << 26,
    kScarf = 1ull << 27,
    kTail = 1ull << 28,
    kCurlyTail = 1ull << 29,
    kHair = 1ull << 30,
    kOneEye = 1ull << 31,
    kBigEars = 1ull << 32,
    kSkullFace = 1ull << 33,
    kBrow = 1ull << 34,
    kArmour = 1ull << 35,
    kCrown = 1ull << 36,      // a crown on top of whatever else the head wears
    kFixedHand = 1ull << 37,  // the hand stays put in every frame (the hero's weapon layer)
};

// One row of the table. The rows fill the fields by position, so a new field belongs at the end
// with a default, or the values of existing rows shift. Player stops after f and so holds nothing,
// wears no hat and has size and leg 1.
struct Recipe {
    // Names the sprite and its file: King_Cat is stored as textures/actors/King_Cat.png. The exact
    // text Player also switches on the anchors in make_actors.
    const char* type;
    Body body;
    double scale;  // pixels per design unit
    int fw, fh;    // frame size in design units
    // main is the hide or skin. On a biped, second colours clothes and snout, and accent the hair,
    // cape, wings, scarf and pouch. On a quad, second colours frill, snout and wings, and accent
    // the mane, stripes, antlers and collar.
    Ramp main, second, accent;
    Ear ear;
    std::uint64_t f;
    Held held = Held::None;
    Hat hat = Hat::None;
    // Thickens the body inside an unchanged frame, while scale enlarges frame and picture
    // together. King_Gorilla's scale of 1.6 makes a 51-pixel frame; its size of 1.25 makes the
    // torso's half-width 5.25 units instead of 4.2.
    double size = 1.0;  // body proportions
    // Multiplies the 6-unit leg of the biped and quad plans: 0.6 gives the pig 3.6 units, 1.3
    // gives the deer 7.8. The other plans ignore it.
    double leg = 1.0;
};

// Far limbs are one step darker.
Ramp far_side(const Ramp& r) {
    // Moves the ramp down a step: the old dark becomes the mid tone and the old mid the light one,
    // with a new dark mixed from the old one and ink. The old light tone drops out.
    return {mix(r.dark, kInk, 0.35), r.dark, r.mid};
}

// These ramps list dark, mid and light in that order, the order far_side relies on when it shifts
// them.
const Ramp kJacket{rgb(0x141420), rgb(0x2a2a36), rgb(0x4a4a5c)};
const Ramp kJeans{rgb(0x1e2c5a), rgb(0x334a8c), rgb(0x5270b8)};
const Ramp kRobe{rgb(0x3a2058), rgb(0x5e3a8a), rgb(0x8a62b4)};
const Ramp kDarkHair{rgb(0x2a1810), rgb(0x4a2c1a), rgb(0x70442a)};
const Ramp kBlond{rgb(0xc08a1a), rgb(0xf4cf3a), rgb(0xfff08c)};
const Ramp kWhiteFur{rgb(0xb8c2d0), rgb(0xeef2f6), rgb(0xffffff)};
const Ramp kOrangeFur{rgb(0xa2481e), rgb(0xe8842c), rgb(0xffb860)};
const Ramp kBronze{rgb(0x6e4a1e), rgb(0xa8783a), rgb(0xd8aa62)};
const Ramp kPaleBone{rgb(0x8aa0a8), rgb(0xcfe0e4), rgb(0xf4fcff)};

// The table: every actor type and how it looks.
const std::vector<Recipe>& recipes() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::vector<Recipe> r = {
        // The hero: a cave child in a leopard tunic. Skull and weapon are separate layers.
        {"Player", Body::Biped, 1, 32, 32, kSkin, kTan, kDarkHair, Ear::None,
         kHair | kSpots | kFixedHand},
        // Friends.
        {"Mob_Friend_Rabbit", Body::Quad, 1, 32, 32, kWhiteFur, kPink, kPink, Ear::Long,
         kFluffyTail | kSnout, Held::None, Hat::None, 0.7, 0.7},
        {"Mob_Friend_Devil", Body::Biped, 1, 32, 32, kRed, kCharcoal, kCharcoal, Ear::Point,
         kWings | kTail, Held::Trident, Hat::Horns, 0.8, 0.8},
        {"Mob_Friend_Skeleton", Body::Biped, 1, 32, 32, kPaleBone, kGreen, kGreen, Ear::None,
         kRibs | kSkullFace | kScarf, Held::None, Hat::None, 1, 1},
        // Creatures.
        {"Mob_Chick", Body::Bird, 1, 32, 32, kYellow, kOrange, kOrange, Ear::None, 0, Held::None,
         Hat::None, 0.7},
        {"Mob_Pig", Body::Quad, 1, 32, 32, kPink, kPink, kRed, Ear::Floppy, kSnout | kCurlyTail,
         Held::None, Hat::None, 0.95, 0.6},
        {"Mob_Monkey", Body::Biped, 1, 32, 32, kBrown, kTan, kTan, Ear::Round,
         kTail | kBigEars | kSnout, Held::None, Hat::None, 0.8, 0.8},
        {"Mob_Boar", Body::Quad, 1, 32, 32, kBrown, kTan, kBone, Ear::Point,
         kSnout | kTusks | kSpikes, Held::None, Hat::None, 1.0, 0.65},
        {"Mob_Lizard", Body::Reptile, 1, 32, 32, kLime, kYellow, kGreen, Ear::None, kBelly,
         Held::None, Hat::None, 0.8},
        {"Mob_Deer", Body::Quad, 1, 32, 32, kTan, kSand, kBone, Ear::Point,
         kAntlers | kSpots | kLongNeck, Held::None, Hat::None, 0.85, 1.3},
        {"Mob_Kangaroo", Body::Biped, 1, 32, 32, kOrangeFur, kSand, kSand, Ear::Long,
         kTail | kPouch | kSnout, Held::None, Hat::None, 1.0, 0.9},
        {"Mob_Human_Drunkard", Body::Biped, 1, 32, 32, kSkin, kBrown, kGrey, Ear::None,
         kRedNose | kBald | kBeard, Held::Bottle},
        {"Mob_Human_Gang", Body::Biped, 1, 32, 32, kSkin, kJacket, kRed, Ear::None, kGlasses,
         Held::Gun, Hat::Bandana},
        {"Mob_Human_Hitgirl", Body::Biped, 1, 32, 32, kSkin, kPink, kPurple, Ear::None,
         kLongHair | kHair, Held::Gun},
        {"Mob_Human_Armor_Sword", Body::Biped, 1, 32, 32, kSteel, kSteel, kRed, Ear::None, kArmour,
         Held::Sword, Hat::Helmet},
        {"Mob_Human_Armor_BowAndArrow", Body::Biped, 1, 32, 32, kBronze, kBronze, kGreen, Ear::None,
         kArmour | kCape, Held::Bow, Hat::Hood},
        {"Mob_Dog", Body::Quad, 1, 32, 32, kOrange, kSand, kRed, Ear::Floppy,
         kSnout | kTail | kCollar, Held::None, Hat::None, 0.85, 0.9},
        {"Mob_Bear", Body::Quad, 1.15, 32, 32, kBrown, kTan, kTan, Ear::Round, kSnout, Held::None,
         Hat::None, 1.1, 0.8},
        {"Mob_WhiteBear", Body::Quad, 1.2, 32, 32, kWhiteFur, kSnow, kCharcoal, Ear::Round, kSnout,
         Held::None, Hat::None, 1.15, 0.8},
        {"Mob_Tiger", Body::Quad, 1.1, 32, 32, kOrangeFur, kWhiteFur, kCharcoal, Ear::Round,
         kStripes | kLongTail | kSnout, Held::None, Hat::None, 1.0, 0.9},
        {"Mob_Walrus", Body::Walrus, 1.15, 32, 32, kBrown, kTan, kBone, Ear::None,
         kTusks | kWhiskers, Held::None, Hat::None, 1.0},
        {"Mob_Penguin", Body::Penguin, 1, 32, 32, kCharcoal, kWhiteFur, kOrange, Ear::None, 0,
         Held::None, Hat::None, 0.9},
        {"Mob_Zombie", Body::Biped, 1, 32, 32, kZombie, kJeans, kDarkHair, Ear::None,
         kArmsForward | kHair | kOneEye},
        {"Mob_Lion", Body::Quad, 1.15, 32, 32, kTan, kSand, kOrange, Ear::Round,
         kMane | kLongTail | kSnout, Held::None, Hat::None, 1.0, 0.9},
        {"Mob_Scorpion", Body::Scorpion, 1, 32, 32, kRed, kMagma, kCharcoal, Ear::None, 0,
         Held::None, Hat::None, 0.9},
        {"Mob_Wolf", Body::Quad, 1.05, 32, 32, kGrey, kSnow, kCharcoal, Ear::Point,
         kSnout | kFluffyTail, Held::None, Hat::None, 0.95, 1.0},
        {"Mob_Crocodile", Body::Reptile, 1.2, 40, 32, kGreen, kLime, kSwamp, Ear::None,
         kTeeth | kSpikes | kSnout, Held::None, Hat::None, 1.1},
        {"Mob_Skeleton", Body::Biped, 1, 32, 32, kBone, kCharcoal, kPurple, Ear::None,
         kRibs | kSkullFace},
        {"Mob_Velocirapter", Body::Raptor, 1.15, 32, 32, kTeal, kSand, kBlue, Ear::None,
         kStripes | kTeeth},
        {"Mob_Triceratops", Body::Quad, 1.5, 40, 32, kSky, kSand, kBone, Ear::None,
         kFrill | kHorn3 | kTail, Held::None, Hat::None, 1.25, 0.8},
        // Kings: larger, each with a crown or a mark of its own.
        {"King_Grandpa", Body::Biped, 1.5, 32, 32, kSkin, kRobe, kWhiteFur, Ear::None,
         kBald | kBeard | kCape, Held::Staff, Hat::Crown},
        {"King_Gorilla", Body::Biped, 1.6, 32, 32, kCharcoal, kGrey, kGrey, Ear::Round,
         kBrow | kSnout, Held::None, Hat::Crown, 1.25, 0.8},
        {"King_Rabbit", Body::Biped, 1.5, 32, 32, kWhiteFur, kPink, kPink, Ear::Long,
         kSnout | kFluffyTail, Held::Carrot, Hat::Crown, 1.0, 0.8},
        {"King_Cat", Body::Quad, 1.5, 32, 32, kOrangeFur, kWhiteFur, kCharcoal, Ear::Point,
         kStripes | kLongTail | kWhiskers, Held::None, Hat::Crown, 1.05, 0.9},
        {"King_Wolf", Body::Quad, 1.6, 32, 32, kNight, kGrey, kSky, Ear::Point,
         kSnout | kFluffyTail | kMane, Held::None, Hat::Crown, 1.0, 1.0},
        {"King_Princess", Body::Biped, 1.5, 32, 32, kSkin, kPink, kBlond, Ear::None,
         kLongHair | kHair | kDress, Held::Wand, Hat::Tiara},
        {"King_Spider", Body::Spider, 1.5, 32, 32, kPurple, kCharcoal, kRed, Ear::None, kCrown},
        {"King_Dragon", Body::Quad, 2.0, 40, 32, kRed, kOrange, kYellow, Ear::None,
         kWings | kSpikes | kLongTail | kSnout | kTeeth | kHorn3 | kCrown, Held::None, Hat::None,
         1.0, 0.9},
        {"King_Santa", Body::Biped, 1.6, 32, 32, kSkin, kRed, kWhiteFur, Ear::None, kBeard,
         Held::None, Hat::Santa, 1.2, 0.9},
        {"King_Zombie", Body::Biped, 1.6, 32, 32, kZombie, kRobe, kDarkHair, Ear::None,
         kArmsForward | kOneEye | kHair | kCape, Held::None, Hat::Crown, 1.1},
        {"King_Knight", Body::Biped, 1.6, 32, 32, kGold, kGold, kRed, Ear::None, kArmour | kCape,
         Held::Lance, Hat::Plume, 1.1},
        {"King_Sun", Body::Sun, 1.5, 32, 32, kYellow, kOrange, kRed, Ear::None, 0},
        {"King_Giant", Body::Biped, 2.0, 32, 32, kDarkSkin, kBrown, kDarkHair, Ear::Round,
         kOneEye | kBald | kBrow, Held::Club, Hat::Crown, 1.3, 1.0},
        {"King_Devil", Body::Biped, 1.8, 32, 32, kRed, kCharcoal, kCharcoal, Ear::Point,
         kWings | kTail | kCape, Held::Trident, Hat::Horns, 1.15},
        {"King_Skeleton", Body::Biped, 1.8, 32, 32, kBone, kRobe, kPurple, Ear::None,
         kRibs | kSkullFace | kCape, Held::Staff, Hat::Crown, 1.1},
        {"King_Chest", Body::Chest, 1.5, 32, 32, kWood, kGold, kRed, Ear::None, kTeeth | kCrown},
        {"King_Brachiosaurus", Body::Quad, 2.0, 40, 40, kGreen, kLime, kTeal, Ear::None,
         kLongNeck | kTail | kSpots, Held::None, Hat::None, 1.2, 1.0},
    };
    return r;
}

// Where things sit, in design units, for each frame.
struct Pose {
    int frame;  // 0 stand, 1 stride, 2 strike
    // A factor of 0 or 1 that each plan multiplies by its own step length, such as 2.5 units for a
    // biped and 2 for a quad. The legs are therefore apart in frame 1 and back at rest in the
    // strike.
    double stride() const { return frame == 1 ? 1.0 : 0.0; }
    bool strike() const { return frame == 2; }
};

// Two stacked dots make an upright eye. Recipes at scale 1.5 or more, which the kings and
// Mob_Triceratops have, also get a white glint over the upper dot.
void draw_eye(const Pen& p, double x, double y, const Recipe& r) {
    p.dot(x, y, kEye, 1);
    p.dot(x, y + 1, kEye, 1);
    if (r.scale >= 1.5) p.dot(x, y, kWhite, 0.6);
}

// Sizes are multiples of the head radius hr, measured from the head's centre, so one shape fits
// heads of different sizes. y grows downward, so subtracting from hy moves up. Call it after the
// head is drawn, because the hat has to cover part of it.
void draw_hat(const Pen& p, Hat hat, double hx, double hy, double hr, const Recipe& r) {
    switch (hat) {
        case Hat::None:
            break;
        case Hat::Crown:
            // The lower edge lies 0.7 radii above the centre while the head's top is near 0.95, so
            // the band overlaps the head. For King_Gorilla hr is 4.5 * 1.0375 = 4.67: the band
            // sits 3.27 units up and the middle point 7.70.
            p.poly({{hx - hr * 0.7, hy - hr * 0.7},
                    {hx - hr * 0.75, hy - hr * 1.5},
                    {hx - hr * 0.35, hy - hr * 1.05},
                    {hx, hy - hr * 1.65},
                    {hx + hr * 0.35, hy - hr * 1.05},
                    {hx + hr * 0.75, hy - hr * 1.5},
                    {hx + hr * 0.7, hy - hr * 0.7}},
                   kGold);
            p.dot(hx - 0.4, hy - hr * 1.05, kRed.mid, 0.8);
            break;
        case Hat::Tiara:
            p.poly({{hx - hr * 0.6, hy - hr * 0.75},
                    {hx - hr * 0.3, hy - hr * 1.25},
                    {hx, hy - hr * 0.95},
                    {hx + hr * 0.3, hy - hr * 1.25},
                    {hx + hr * 0.6, hy - hr * 0.75}},
                   kGold);
            p.dot(hx - 0.3, hy - hr * 1.05, kSky.light, 0.7);
            break;
        case Hat::Santa:
            // The tip falls to the right, which is backwards for an actor that faces left.
            p.poly({{hx - hr * 0.95, hy - hr * 0.45},
                    {hx + hr * 0.2, hy - hr * 1.6},
                    {hx + hr * 1.6, hy - hr * 0.6},
                    {hx + hr * 0.95, hy - hr * 0.45}},
                   kRed);
            // Spans 0.7 to 0.25 radii above the centre and so hides the cap's lower edge at 0.45;
            // it must come after the cap.
            p.rect(hx - hr * 1.0, hy - hr * 0.7, hr * 2.0, hr * 0.45, kWhiteFur);
            // Centred at the same 1.6 radii as the cap's tip, so the two have to move together.
            p.ell(hx + hr * 1.6, hy - hr * 0.55, hr * 0.3, hr * 0.3, kWhiteFur);
            break;
        case Hat::Helmet:
            // Slightly larger than the head and shifted up, so it covers nearly all of it. The
            // dark slit then runs from the front edge to just past the middle, on the side the
            // actor faces.
            p.ell(hx, hy - hr * 0.15, hr * 1.05, hr * 1.05, kSteel);
            p.rect(hx - hr * 1.0, hy - hr * 0.15, hr * 1.3, hr * 0.35, kCharcoal, false);
            p.fline(hx, hy - hr * 1.1, hx, hy - hr * 0.3, 0.6, kSteel.light);
            break;
        case Hat::Hood:
            // The hood goes over the head first, then a smaller oval towards the left opens the
            // face again. That oval takes kSkin and not r.main, since the wearer's main ramp is
            // the bronze of the armour.
            p.ell(hx + hr * 0.15, hy - hr * 0.1, hr * 1.1, hr * 1.1, r.accent);
            p.ell(hx - hr * 0.3, hy + hr * 0.05, hr * 0.62, hr * 0.7, kSkin, false);
            break;
        case Hat::Bandana:
            p.ell(hx + hr * 0.1, hy - hr * 0.55, hr * 0.95, hr * 0.5, r.accent);
            // The loose ends trail to the right, behind the head.
            p.poly({{hx + hr * 0.8, hy - hr * 0.5},
                    {hx + hr * 1.6, hy - hr * 0.2},
                    {hx + hr * 1.3, hy + hr * 0.2}},
                   r.accent);
            break;
        case Hat::Horns:
            p.poly({{hx - hr * 0.6, hy - hr * 0.7},
                    {hx - hr * 0.9, hy - hr * 1.6},
                    {hx - hr * 0.15, hy - hr * 0.9}},
                   kBone);
            p.poly({{hx + hr * 0.25, hy - hr * 0.9},
                    {hx + hr * 0.6, hy - hr * 1.7},
                    {hx + hr * 0.8, hy - hr * 0.6}},
                   kBone);
            break;
        case Hat::Plume:
            // The same shell as Helmet but in the wearer's main ramp, so that the helm of
            // King_Knight matches the gold armour.
            p.ell(hx, hy - hr * 0.15, hr * 1.05, hr * 1.05, r.main);
            p.rect(hx - hr * 1.0, hy - hr * 0.15, hr * 1.3, hr * 0.35, kCharcoal, false);
            p.ell(hx + hr * 0.5, hy - hr * 1.35, hr * 0.9, hr * 0.45, kRed);
            p.poly({{hx - hr * 0.55, hy - hr * 0.85},
                    {hx - hr * 0.5, hy - hr * 1.45},
                    {hx - hr * 0.15, hy - hr * 1.1},
                    {hx + hr * 0.1, hy - hr * 1.55},
                    {hx + hr * 0.3, hy - hr * 0.9}},
                   kYellow);
            break;
    }
}

// The point (x, y) is the hand, and each item is laid out around it. Sword, club and lance also
// use the strike shift; the others move in a strike only because the hand does.
void draw_held(const Pen& p, Held h, double x, double y, bool strike) {
    // Negative means up when added to y and forward when added to x.
    const double up = strike ? -3 : 0;
    switch (h) {
        case Held::None:
            break;
        case Held::Sword:
            // The shift goes fully into x and by a fifth into y. At rest the tip is 2 units ahead
            // and 10 above the hand; in a strike it is 5 ahead and 10.6 above, so the blade leans
            // forward.
            p.line(x, y, x - 2 + up, y - 10 + up * 0.2, 1.6, kSteel);
            p.line(x - 1.5, y - 1, x + 1.5, y - 1, 1, kGold, false);
            break;
        case Held::Bow:
            p.line(x - 1, y - 6, x - 3, y, 1.2, kWood, false);
            p.line(x - 3, y, x - 1, y + 6, 1.2, kWood, false);
            p.fline(x - 1, y - 6, x - 1, y + 6, 0.4, kWhite);
            break;
        case Held::Gun:
            p.rect(x - 6, y - 1.6, 6.5, 2.2, kCharcoal);
            p.rect(x - 1, y - 0.5, 1.6, 2.8, kCharcoal, false);
            break;
        case Held::Bottle:
            p.rect(x - 1.6, y - 4, 3.2, 5, kGreen);
            p.rect(x - 0.7, y - 6, 1.4, 2, kGreen, false);
            break;
        case Held::Club:
            // Shaft end and club head take the same shift, which keeps them joined: the end rises
            // from 8 units above the hand to 11.
            p.line(x, y + 1, x - 4, y - 8 + up, 2.2, kWood);
            p.ell(x - 4.5, y - 9 + up, 2.6, 2.4, kWood);
            break;
        case Held::Trident:
            // The shaft ends 8 units above the hand, the height at which the fork's base begins.
            p.line(x + 1, y + 6, x - 2, y - 8, 0.9, kCharcoal, false);
            p.fpoly({{x - 5, y - 8},
                     {x, y - 8},
                     {x, y - 11},
                     {x - 0.8, y - 9.2},
                     {x - 2.4, y - 12},
                     {x - 3.2, y - 9.2},
                     {x - 4.6, y - 11},
                     {x - 5, y - 9}},
                    kGold.mid);
            break;
        case Held::Staff:
            p.line(x + 0.5, y + 7, x - 0.5, y - 8, 1.1, kWood, false);
            p.ell(x - 0.5, y - 9.5, 2, 2, kSky);
            break;
        case Held::Carrot:
            p.poly({{x - 1.8, y - 2}, {x + 1.8, y - 2}, {x, y + 4}}, kOrange);
            p.fpoly({{x - 1.4, y - 2}, {x, y - 5}, {x + 1.4, y - 2}}, kGreen.mid);
            break;
        case Held::Wand:
            p.line(x, y, x - 2, y - 6, 0.8, kWhiteFur, false);
            // Eight corners, alternately far from and near to the middle, make a four-pointed star
            // around the wand's tip.
            p.fpoly({{x - 2, y - 9},
                     {x - 1.2, y - 7},
                     {x + 0.4, y - 6.6},
                     {x - 1.2, y - 5.8},
                     {x - 2, y - 4},
                     {x - 2.8, y - 5.8},
                     {x - 4.4, y - 6.6},
                     {x - 2.8, y - 7}},
                    kYellow.mid);
            break;
        case Held::Lance:
            // The point starts where the shaft ends, 10 units ahead of the hand, so both need the
            // same shift in y.
            p.line(x + 4, y + 1, x - 10, y - 4 + up, 1.2, kWood, false);
            p.poly({{x - 10, y - 5.5 + up}, {x - 14, y - 5 + up}, {x - 10, y - 2.5 + up}}, kSteel);
            break;
    }
}

// Where an upright body's parts sit, in design units.
struct BipedFrame {
    // gy is the ground line, tw and th are the torso's half-width and half-height, tcy is its
    // centre and hr the head's radius. The hand is given at rest. draw_biped and make_actors both
    // read these values, so the hero's anchors agree with the drawn body.
    double cx, gy, hip, tw, th, tcy, shoulder, hr, hx, hy, hand_x, hand_y;
};

// Works upward from the ground, so longer legs lift all that is above them. For the hero: ground
// 29.5, hip 23.5, torso centre 19.6, shoulder 16.74, head radius 4.5 with its centre at (15.5,
// 12.6), and the hand at (10.72, 22.5).
BipedFrame biped_frame(const Recipe& r) {
    BipedFrame b{};
    b.cx = r.fw / 2.0;
    // Leaves 2.5 units below the feet. The other standing plans, the shadow scan in draw_frame and
    // the ground position in make_actors repeat this number, so a change has to reach them all.
    b.gy = r.fh - 2.5;
    b.hip = b.gy - 6 * r.leg;
    b.tw = 4.2 * r.size;
    b.th = 5.2 * r.size;
    b.tcy = b.hip - b.th * 0.75;
    b.shoulder = b.tcy - b.th * 0.55;
    // The head grows more slowly than the body: at size 1.3 its factor is 1.045, which gives a
    // radius of 4.70 and not 5.85.
    b.hr = (r.f & kSkullFace ? 4.2 : 4.5) * (0.85 + 0.15 * r.size);
    b.hx = b.cx - 0.5;
    // The head's half-height is 0.95 radii, so at 0.92 above the shoulder its lower edge dips just
    // past that line and leaves no gap at the neck.
    b.hy = b.shoulder - b.hr * 0.92;
    b.hand_x = b.cx - b.tw * 0.9 - 1.5;
    b.hand_y = b.hip - 1;
    return b;
}

// The upright body plan: humans, skeletons, devils, apes and upright animals.
void draw_biped(const Pen& p, const Recipe& r, Pose pose) {
    // Paints from back to front: wings, tail, cape and long hair, then the far limbs, near leg,
    // torso, ears, head, face, hat and near arm. What is drawn later covers what is there, so
    // moving a step changes what hides what.
    const BipedFrame b = biped_frame(r);
    const double cx = b.cx, gy = b.gy, s = r.size, hip = b.hip, tw = b.tw, th = b.th, tcy = b.tcy;
    const double shoulder = b.shoulder, hr = b.hr, hx = b.hx, hy = b.hy;
    const bool strike = pose.strike();
    // The far foot goes back and the near foot forward by this much, which puts the feet 5 units
    // further apart in the stride frame.
    const double st = pose.stride() * 2.5;
    const Ramp& skin = r.main;
    const Ramp& cloth = r.f & kRibs ? r.main : r.second;
    // Armour and bones run down into the legs, and below a dress the legs are bare, so these take
    // the main ramp. Otherwise the legs wear the second ramp like the torso.
    const Ramp legs =
        r.f & kArmour ? r.main : (r.f & kRibs ? r.main : (r.f & kDress ? r.main : r.second));

    if (r.f & kWings) {
        // Drawn before the body and in the darkened accent, so that it reads as lying behind the
        // shoulders.
        p.poly({{cx + 1, shoulder},
                {cx + 10 * s, shoulder - 8 * s},
                {cx + 11 * s, shoulder + 1},
                {cx + 7 * s, shoulder},
                {cx + 8 * s, shoulder + 4 * s},
                {cx + 2, shoulder + 4}},
               far_side(r.accent));
    }
    // The bracket bends the tail's end. With a pouch it is hip - 3 + 3, level with the hip;
    // without one it is hip - 3 - 2, a tail that rises 5 units above the hip.
    if (r.f & kTail)
        p.line(cx + tw * 0.6, hip - 1, cx + tw + 4 * s, hip - 3 - (r.f & kPouch ? -3 : 2), 1.6 * s,
               skin);
    if (r.f & kFluffyTail) p.ell(cx + tw + 0.5, hip - 1.5, 2, 2, kWhiteFur);
    // Hangs on the right, the actor's back, and the torso drawn later covers its front edge.
    if (r.f & kCape)
        p.poly({{cx - 1, shoulder - 0.5},
                {cx + tw + 2, shoulder},
                {cx + tw + 3.5, gy - 1},
                {cx + 1, gy - 1.5}},
               far_side(r.accent));
    // This part falls behind the head and so precedes it; the cap of hair under kHair comes after
    // the head. King_Princess uses both.
    if (r.f & kLongHair) p.ell(hx + hr * 0.7, hy + hr * 0.9, hr * 0.75, hr * 1.3, r.accent);
    // Far arm and leg.
    p.line(cx + tw * 0.55, shoulder + 0.5, cx + tw * 0.8 + (strike ? 1 : 0), hip - 0.5, 1.8 * s,
           far_side(r.f & kArmour ? r.main : skin));
    p.line(cx + 1.2, hip, cx + 1.4 + st, gy - 0.8, 2.2 * s, far_side(legs));
    // Uses the same st as the leg above, so that foot and leg stay together.
    p.ell(cx + 1.2 + st, gy - 0.6, 1.6, 0.9, far_side(kCharcoal));
    // Near leg.
    p.line(cx - 1.2, hip, cx - 1.2 - st, gy - 0.8, 2.2 * s, legs);
    // Ribbed bodies stand on bare bone, the others on charcoal feet.
    p.ell(cx - 1.8 - st, gy - 0.6, 1.7, 0.9, r.f & kRibs ? r.main : kCharcoal);
    // Torso.
    if (r.f & kDress) {
        // Widens from 0.7 to 1.4 torso half-widths: at size 1, from 2.94 units each side at the
        // shoulder to 5.88 at the hem.
        p.poly({{cx - tw * 0.7, shoulder},
                {cx + tw * 0.7, shoulder},
                {cx + tw * 1.4, gy - 0.5},
                {cx - tw * 1.4, gy - 0.5}},
               cloth);
        p.fline(cx - tw * 1.2, gy - 2.5, cx + tw * 1.2, gy - 2.5, 0.8, kWhite);
    } else if (r.f & kRibs) {
        // The dark hollow has to come first, with the ribs and spine laid over it. At size 1 the
        // three ribs sit 2.6 and 0.5 units above the torso's centre and 1.6 below it.
        p.ell(cx, tcy, tw * 0.75, th * 0.95, kCharcoal);
        for (int i = 0; i < 3; ++i)
            p.line(cx - tw * 0.6, tcy - th * 0.5 + i * 2.1, cx + tw * 0.6, tcy - th * 0.5 + i * 2.1,
                   1.0, skin, false);
        p.line(cx, tcy - th, cx, hip, 1.1, skin, false);
    } else {
        p.ell(cx, tcy, tw, th, cloth);
    }
    // These offsets are plain units and do not follow size, unlike the spots in draw_quad.
    if (r.f & kSpots)
        for (P d : {P{-2, -1}, P{1.5, 1}, P{-0.5, 2.5}, P{2, -2.5}})
            p.dot(cx + d.x, tcy + d.y, kBrown.dark);
    if (r.f & kPouch) p.ell(cx - 1, tcy + 1.5, tw * 0.55, th * 0.45, r.accent);
    if (r.f & kArmour) {
        p.fline(cx - tw * 0.8, tcy, cx + tw * 0.8, tcy, 0.7, r.main.dark);
        p.dot(cx - 1, tcy - 2.5, r.main.light);
    }
    // Lies across the shoulder line, before the head, so the chin overlaps it.
    if (r.f & kScarf) p.rect(cx - tw * 0.8, shoulder - 1.2, tw * 1.6, 2, r.accent);
    // Head.
    if (r.ear == Ear::Long) {
        // The ear reaches from 0.5 to 2.5 radii above the head's centre. The head drawn afterwards
        // hides its root.
        p.ell(hx + 0.5, hy - hr * 1.5, hr * 0.35, hr * 1.0, skin);
        p.ell(hx + 2.5, hy - hr * 1.4, hr * 0.35, hr * 1.0, far_side(skin));
    }
    if (r.ear == Ear::Point) {
        // Both ears begin inside the head's outline and so have to be drawn before it.
        p.poly({{hx - hr * 0.7, hy - hr * 0.4},
                {hx - hr * 0.6, hy - hr * 1.5},
                {hx - hr * 0.05, hy - hr * 0.8}},
               skin);
        p.poly({{hx + hr * 0.2, hy - hr * 0.8},
                {hx + hr * 0.8, hy - hr * 1.5},
                {hx + hr * 0.9, hy - hr * 0.3}},
               skin);
    }
    if (r.ear == Ear::Round) {
        const double er = r.f & kBigEars ? hr * 0.5 : hr * 0.35;
        p.ell(hx + hr * 0.9, hy - hr * 0.25, er, er, skin);
    }
    p.ell(hx, hy, hr, hr * 0.95, skin);
    // Shifted back and up from the head's centre, which leaves the face at the left free.
    if (r.f & kHair) p.ell(hx + hr * 0.35, hy - hr * 0.55, hr * 0.85, hr * 0.55, r.accent, false);
    if (r.f & kBrow)
        p.rect(hx - hr * 0.95, hy - hr * 0.55, hr * 1.5, hr * 0.35, far_side(skin), false);
    if (r.f & kSnout) p.ell(hx - hr * 0.6, hy + hr * 0.3, hr * 0.5, hr * 0.4, r.second, false);
    if (r.f & kBeard)
        p.poly({{hx - hr * 0.9, hy + hr * 0.1},
                {hx + hr * 0.5, hy + hr * 0.3},
                {hx - hr * 0.1, hy + hr * 1.6}},
               kWhiteFur);
    // One kind of eye is drawn: the skull's socket goes before the single eye, and that before the
    // plain one. A closed helm gets no plain eye, because draw_hat would paint over it.
    if (r.f & kSkullFace) {
        p.fell(hx - hr * 0.45, hy - hr * 0.05, hr * 0.3, hr * 0.32, kInk);
        p.dot(hx - hr * 0.5, hy - hr * 0.1, r.accent.light, 0.8);
        for (double x : {-0.55, -0.15}) p.dot(hx + x * hr, hy + hr * 0.55, kInk, 0.6);
    } else if (r.f & kOneEye) {
        p.fell(hx - hr * 0.4, hy - hr * 0.1, hr * 0.32, hr * 0.32, kWhite);
        p.dot(hx - hr * 0.55, hy - hr * 0.15, kRed.mid, 1);
    } else if (r.hat != Hat::Helmet && r.hat != Hat::Plume) {
        draw_eye(p, hx - hr * 0.55, hy - hr * 0.2, r);
    }
    // Comes after the eye, since the dark glass has to cover it.
    if (r.f & kGlasses)
        p.rect(hx - hr * 0.95, hy - hr * 0.3, hr * 1.0, hr * 0.35, kCharcoal, false);
    if (r.f & kRedNose) p.ell(hx - hr * 0.95, hy + hr * 0.15, hr * 0.28, hr * 0.25, kRed, false);
    // Follows the hair, brow and glasses, so the hat lies over them where they meet.
    draw_hat(p, r.hat, hx, hy, hr, r);
    // Near arm, in front of everything, with what it holds.
    double hand_x = b.hand_x, hand_y = b.hand_y;
    // A strike brings the hand forward to shoulder height: at size 1 from (10.72, 22.5) to (7.8,
    // 17.74). kFixedHand keeps the rest position, because the hero's Item anchor is a single point
    // for all frames. kArmsForward holds the arms out in every frame.
    if ((strike && !(r.f & kFixedHand)) || (r.f & kArmsForward)) {
        hand_x = cx - tw - 4;
        hand_y = shoulder + 1;
    }
    if (r.f & kArmsForward)
        p.line(cx, shoulder + 1.8, hand_x + 0.5, hand_y - 0.8, 1.6 * s, far_side(r.main));
    // Runs to the final hand position, the same point draw_held gets, so the item stays in the
    // hand.
    p.line(cx - tw * 0.25, shoulder + 1.6, hand_x, hand_y, 1.9 * s, r.f & kArmour ? r.main : skin);
    draw_held(p, r.held, hand_x, hand_y, strike);
}

// Four legs: pigs, dogs, bears, cats, wolves, deer, dinosaurs, the dragon.
void draw_quad(const Pen& p, const Recipe& r, Pose pose) {
    // Shifted one unit right of the middle to leave space for the head on the left. For the dog
    // this gives cx 17, a body 6.8 by 3.8 units in half-axes centred at height 22.0, and a head of
    // radius 3.78 at about (9.7, 19.1).
    const double cx = r.fw / 2.0 + 1, gy = r.fh - 2.5;
    const double s = r.size, L = 6 * r.leg;
    const double rx = 8 * s, ry = 4.5 * s;
    // The body's centre is only 0.55 half-heights above the leg length, so its underside overlaps
    // the tops of the legs and no gap opens.
    const double by = gy - L - ry * 0.55;
    const double st = pose.stride() * 2.0;
    const double lt = 2.4 * s;
    const bool neck = r.f & kLongNeck;
    // Size above 1.1 tells the large long-necked animal from the deer. King_Brachiosaurus gets a
    // small head, 2.8 * 1.04 = 2.91, while the deer at size 0.85 keeps the usual one, 3.9 * 0.97 =
    // 3.78.
    const double hr = (neck && s > 1.1 ? 2.8 : 3.9) * (0.8 + 0.2 * s);
    double hx = cx - rx * 0.9 - hr * 0.3, hy = by - ry * 0.75;
    if (neck) {
        // The head is placed above the back and not at the shoulder. The deer's ends up at y 9.8
        // in its 32-unit frame; King_Brachiosaurus, lifted by 14 units, reaches 9.1 and needs the
        // 40-unit one.
        hx = cx - rx * 0.95 - (s > 1.1 ? 3 : 1);
        hy = by - ry - (s > 1.1 ? 14 : 6);
    }
    if (pose.strike()) {
        // Ears, muzzle, horns and hat are placed from hx and hy, so the whole head lunges while
        // the body stays still.
        hx -= 1.5;
        hy += 1;
    }
    // Bat wings with a scalloped edge; the far one first.
    auto wing = [&](double dx, const Ramp& c) {
        // The offset dx moves the whole wing, so one shape serves the near side with 0 and the far
        // side with 3.
        const P root{cx - 2 + dx, by - ry * 0.6};
        // Shared by the outline and the bones below, so that the bones end exactly at the wing's
        // points.
        const std::vector<P> tips = {{cx + 1 + dx, by - ry - 11}, {cx + 11 + dx, by - ry - 8}};
        p.poly({root,
                tips[0],
                tips[1],
                {cx + 9 + dx, by - ry - 3},
                {cx + 6 + dx, by - ry - 5},
                {cx + 4 + dx, by - ry - 1.5},
                {cx + 1 + dx, by - ry - 3}},
               c);
        // The wing's bones, from the shoulder to each point.
        for (const P& t : tips) p.fline(root.x, root.y, t.x, t.y, 0.7, c.dark);
        // A third, thinner bone to the notch between the scallops; it repeats that corner of the
        // outline.
        p.fline(root.x, root.y, cx + 6 + dx, by - ry - 5, 0.6, c.dark);
    };
    // The far wing is painted before the body and the near one after it, which puts the body
    // between them.
    if (r.f & kWings) wing(3, far_side(r.second));
    // Tail.
    if (r.f & kLongTail)
        p.line(cx + rx * 0.9, by - 1, cx + rx + 6, by - 4 - (r.f & kWings ? -3 : 2), 1.6 * s,
               r.main);
    else if (r.f & kTail)
        p.line(cx + rx * 0.9, by, cx + rx + 4 * s, by + 1 * s, 2.4 * s, r.main);
    // The cap at size 1 keeps the half-width at 3.2 units or less; at size 0.7 it is 2.42.
    // King_Wolf, which has a mane, gets the tail in its own fur, the others in white.
    if (r.f & kFluffyTail)
        p.ell(cx + rx + 1.2, by - ry * 0.4, 2.6 * std::min(s, 1.0) + 0.6, 2.2,
              r.f & kMane ? r.main : kWhiteFur);
    if (r.f & kCurlyTail) p.ell(cx + rx + 1, by - 1.5, 1.5, 1.5, r.main);
    // Far legs.
    p.line(cx - rx * 0.5 + 1.5, by, cx - rx * 0.5 + 1.5 + st, gy - 0.5, lt, far_side(r.main));
    // Front and hind legs swing opposite ways, and the near pair mirrors the far pair. The far
    // front leg thus moves with the near hind leg, as in a trot.
    p.line(cx + rx * 0.55 + 1.5, by, cx + rx * 0.55 + 1.5 - st, gy - 0.5, lt, far_side(r.main));
    // Placed before the body and head so that they cover its middle and leave the rim showing.
    if (r.f & kFrill) p.ell(hx + hr * 0.7, hy - hr * 0.45, hr * 1.15, hr * 1.45, r.second);
    // The neck starts within the body and ends within the head. Both are drawn later and cover its
    // ends.
    if (neck)
        p.line(cx - rx * 0.6, by - ry * 0.3, hx + hr * 0.4, hy + hr * 0.3,
               (s > 1.1 ? 3.4 : 2.6) * s, r.main);
    // Body.
    p.ell(cx, by, rx, ry, r.main);
    if (r.f & kBelly) p.ell(cx - 0.5, by + ry * 0.45, rx * 0.7, ry * 0.35, r.second, false);
    // Five marks between -0.6 and 0.6 of the body's half-length. On the tiger that is one every
    // 2.4 units, up to 4.8 from the centre, and they stay on the upper half of the body.
    if (r.f & kStripes)
        for (int i = -2; i <= 2; ++i)
            p.fline(cx + i * rx * 0.3, by - ry * 0.9, cx + i * rx * 0.3 + 1, by - ry * 0.1, 0.9,
                    r.accent.mid);
    if (r.f & kSpots)
        for (P d : {P{-3, -1.5}, P{1, -2.5}, P{4, -0.5}, P{-0.5, 0.8}})
            p.dot(cx + d.x * s, by + d.y * s, r.f & kLongNeck && s > 1.1 ? r.second.light : kWhite,
                  1.0);
    // Uses the same five positions as the stripes. The bases lie at 0.85 half-heights and the tips
    // 2.2 units above the back. A winged body gets them in the accent ramp, others in their
    // hide's.
    if (r.f & kSpikes)
        for (int i = -2; i <= 2; ++i)
            p.poly({{cx + i * rx * 0.3 - 1.4, by - ry * 0.85},
                    {cx + i * rx * 0.3, by - ry - 2.2},
                    {cx + i * rx * 0.3 + 1.4, by - ry * 0.85}},
                   r.f & kWings ? r.accent : r.main, false);
    if (r.f & kWings) wing(0, r.second);
    // Near legs.
    p.line(cx - rx * 0.55, by + 1, cx - rx * 0.55 - st, gy - 0.5, lt, r.main);
    p.line(cx + rx * 0.5, by + 1, cx + rx * 0.5 + st, gy - 0.5, lt, r.main);
    // Head.
    if (r.f & kMane) p.ell(hx + 0.8, hy + 0.3, hr * 1.5, hr * 1.45, r.accent);
    // Long, pointed and round ears precede the head, which covers their roots.
    if (r.ear == Ear::Long) {
        p.ell(hx + hr * 0.4, hy - hr * 1.5, hr * 0.35, hr * 1.1, r.main);
        p.ell(hx + hr * 0.9, hy - hr * 1.3, hr * 0.35, hr * 1.0, far_side(r.main));
    }
    if (r.ear == Ear::Point) {
        p.poly({{hx - hr * 0.1, hy - hr * 0.6},
                {hx + hr * 0.2, hy - hr * 1.7},
                {hx + hr * 0.7, hy - hr * 0.6}},
               r.main);
    }
    if (r.ear == Ear::Round) p.ell(hx + hr * 0.45, hy - hr * 0.8, hr * 0.4, hr * 0.4, r.main);
    p.ell(hx, hy, hr, hr * 0.9, r.main);
    // A floppy ear hangs down over the side of the head and so has to follow it.
    if (r.ear == Ear::Floppy)
        p.ell(hx + hr * 0.35, hy - hr * 0.2, hr * 0.4, hr * 0.75, far_side(r.main));
    if (r.f & kSnout) {
        // Pointed ears or teeth call for a long muzzle, as on wolves, the boar and the dragon. It
        // reaches 1.05 + 0.8 = 1.85 radii ahead of the head's centre, against 0.8 + 0.55 = 1.35
        // for the short one.
        const bool long_snout = r.ear == Ear::Point || r.f & kTeeth;
        const double mx = hx - hr * (long_snout ? 1.05 : 0.8), my = hy + hr * 0.3;
        // Tusked and floppy-eared animals keep the muzzle in their hide colour, the rest show the
        // second ramp.
        p.ell(mx, my, hr * (long_snout ? 0.8 : 0.55), hr * 0.45,
              r.f & kTusks || r.ear == Ear::Floppy ? r.main : r.second);
        p.dot(mx - hr * (long_snout ? 0.75 : 0.45), my - hr * 0.25, kInk, 0.9);
        // Tells the pig by its colour: no other quad recipe has kPink as its main ramp.
        // Recolouring the pig would take its nostrils away.
        if (r.main.mid == kPink.mid) {
            p.dot(mx - hr * 0.2, my - 0.3, kRed.dark, 0.8);
            p.dot(mx + hr * 0.15, my - 0.3, kRed.dark, 0.8);
        }
    }
    if (r.f & kTusks)
        p.fpoly({{hx - hr * 0.9, hy + hr * 0.5},
                 {hx - hr * 1.3, hy - hr * 0.1},
                 {hx - hr * 0.55, hy + hr * 0.45}},
                kWhite);
    // Three teeth at 0.7, 1.1 and 1.5 radii ahead of the centre, which stays within the reach of a
    // long muzzle.
    if (r.f & kTeeth)
        for (int i = 0; i < 3; ++i) p.dot(hx - hr * (0.7 + i * 0.4), hy + hr * 0.55, kWhite, 0.7);
    if (r.f & kWhiskers) {
        p.fline(hx - hr * 0.9, hy + hr * 0.2, hx - hr * 1.6, hy, 0.4, kInk);
        p.fline(hx - hr * 0.9, hy + hr * 0.4, hx - hr * 1.6, hy + hr * 0.6, 0.4, kInk);
    }
    if (r.f & kAntlers) {
        // The beam rises to 2.2 radii; one tine leaves it forward from part way up, the other
        // backward from its top.
        p.fline(hx + 0.5, hy - hr * 0.7, hx + 1.5, hy - hr * 2.2, 0.9, r.accent.mid);
        p.fline(hx + 1.1, hy - hr * 1.5, hx - 1, hy - hr * 2.0, 0.9, r.accent.mid);
        p.fline(hx + 1.5, hy - hr * 2.2, hx + 3.2, hy - hr * 2.6, 0.9, r.accent.mid);
    }
    if ((r.f & kHorn3) && (r.f & kWings)) {  // a dragon's horns sweep back
        p.poly({{hx - hr * 0.1, hy - hr * 0.6},
                {hx + hr * 1.4, hy - hr * 1.6},
                {hx + hr * 0.6, hy - hr * 0.3}},
               kBone);
    } else if (r.f & kHorn3) {
        // The long horn reaches 2.2 radii ahead of the head's centre; the second, shorter one
        // stands at the front of the face.
        p.poly({{hx - hr * 0.3, hy - hr * 0.75},
                {hx - hr * 2.2, hy - hr * 1.7},
                {hx + hr * 0.1, hy - hr * 0.2}},
               kBone);
        p.poly({{hx - hr * 0.9, hy - hr * 0.1},
                {hx - hr * 1.7, hy - hr * 0.8},
                {hx - hr * 1.2, hy + hr * 0.3}},
               kBone);
    }
    if (r.f & kCollar) p.rect(hx + hr * 0.3, hy + hr * 0.5, hr * 0.8, hr * 0.6, r.accent, false);
    draw_eye(p, hx - hr * 0.4, hy - hr * 0.35, r);
    // kCrown takes precedence over the recipe's hat, which is how the dragon wears a crown with
    // Hat::None.
    draw_hat(p, r.f & kCrown ? Hat::Crown : r.hat, hx + 0.3, hy, hr, r);
}

void draw_bird(const Pen& p, const Recipe& r, Pose pose) {
    // The legs are painted first and start inside the body. For the chick at size 0.7 the body's
    // centre is at 25.3 and its lower edge at 28.8, while the legs begin at 27.4 and end near the
    // ground at 29.5.
    const double cx = r.fw / 2.0, gy = r.fh - 2.5, s = r.size;
    const double st = pose.stride() * 1.5;
    p.line(cx - 1, gy - 3 * s, cx - 1 - st, gy - 0.4, 0.9, r.second, false);
    p.line(cx + 1.5, gy - 3 * s, cx + 1.5 + st, gy - 0.4, 0.9, r.second, false);
    const double by = gy - 6 * s;
    p.ell(cx + 1, by, 6 * s, 5 * s, r.main);
    // The beak and eye are placed from hx, so the peck in the strike frame moves them with the
    // head.
    const double hx = cx - 3 * s - (pose.strike() ? 1.5 : 0), hy = by - 5 * s;
    p.ell(hx, hy, 4 * s, 3.8 * s, r.main);
    p.poly({{hx - 3.5 * s, hy - 0.5}, {hx - 6.5 * s, hy + 0.5}, {hx - 3.5 * s, hy + 1.8}},
           r.second);
    // This is the near wing; the far-side ramp is used here to set it off from the body of the
    // same colour.
    p.ell(cx + 2.5 * s, by, 3 * s, 2.2 * s, far_side(r.main), false);
    p.dot(hx - 1.5 * s, hy - 1.5, kEye);
    p.dot(hx + 0.5, hy - 3.8 * s, r.main.light);
}

void draw_penguin(const Pen& p, const Recipe& r, Pose pose) {
    const double cx = r.fw / 2.0, gy = r.fh - 2.5, s = r.size;
    const double st = pose.stride() * 1.5;
    // The feet come first, so the body covers their upper edges.
    p.ell(cx - 1.5 - st, gy - 0.6, 2.2, 0.9, r.accent);
    p.ell(cx + 2 + st, gy - 0.6, 2.2, 0.9, far_side(r.accent));
    // The centre height equals the half-height of 8 * s, so the body just touches the ground line.
    // The top of this one oval serves as the head.
    const double by = gy - 8 * s;
    p.ell(cx, by, 5.5 * s, 8 * s, r.main);
    // Moved towards the left, the side the actor faces, which leaves the dark back showing on the
    // right.
    p.ell(cx - 1.6 * s, by + 1.5 * s, 3.4 * s, 6 * s, r.second, false);
    const double hy = by - 5.5 * s;
    // Only the beak's tip moves in a strike, 2 units forward; its base stays on the head.
    p.poly({{cx - 4.5 * s, hy},
            {cx - 8 * s - (pose.strike() ? 2 : 0), hy + 1},
            {cx - 4.5 * s, hy + 2}},
           r.accent);
    p.dot(cx - 3 * s, hy - 1.2, kEye);
    p.ell(cx + 3.5 * s, by + 1, 1.6 * s, 4.5 * s, far_side(r.main), false);
}

void draw_reptile(const Pen& p, const Recipe& r, Pose pose) {
    // A low body with the legs bent under it. The crocodile needs its 40-unit frame: with cx 21, a
    // half-length of 9.9 and 8.8 more for the tail, the tail's tip comes to 39.7.
    const double cx = r.fw / 2.0 + 1, gy = r.fh - 2.5, s = r.size;
    const double st = pose.stride() * 1.8;
    const double by = gy - 3.6 * s;
    const double rx = 9 * s, ry = 3 * s;
    // The tail's base is inside the body, which is painted afterwards and hides the seam.
    p.poly({{cx + rx * 0.7, by - ry * 0.8},
            {cx + rx + 8 * s, by + ry * 0.2},
            {cx + rx * 0.7, by + ry * 0.8}},
           r.main);
    // Front and hind leg positions are fractions of the body's half-length. Both far legs move
    // back in the stride.
    for (double lx : {-0.55, 0.5})
        p.line(cx + lx * rx + 1.5, by, cx + lx * rx + 1.5 + st, gy - 0.3, 1.6 * s,
               far_side(r.main));
    p.ell(cx, by, rx, ry, r.main);
    if (r.f & kBelly) p.ell(cx, by + ry * 0.5, rx * 0.75, ry * 0.35, r.second, false);
    // Seven small bumps along the back, from -0.75 to 0.75 of the half-length.
    if (r.f & kSpikes)
        for (int i = -3; i <= 3; ++i)
            p.ell(cx + i * rx * 0.25, by - ry * 0.9, 1.0, 0.8, r.accent, false);
    // The near legs step forward by the same amount as the far ones go back, and are drawn over
    // the body.
    for (double lx : {-0.55, 0.5})
        p.line(cx + lx * rx, by + 1, cx + lx * rx - st, gy - 0.3, 1.6 * s, r.main);
    // Teeth give the head a long jaw: it is set 4 * s ahead of the body instead of 2 * s. The
    // skull is then moved back by 2.5 * s so that it still overlaps the body.
    const bool jaws = r.f & kTeeth;
    const double hx = cx - rx - (jaws ? 4 : 2) * s - (pose.strike() ? 1.5 : 0), hy = by - ry * 0.3;
    p.ell(hx + (jaws ? 2.5 : 0.8) * s, hy - 0.6, 3.2 * s, 2.6 * s, r.main);
    if (jaws) {
        p.ell(hx - 2 * s, hy + 0.4, 5 * s, 1.6 * s, r.main);
        for (int i = 0; i < 4; ++i) p.dot(hx - 5 * s + i * 2.2 * s, hy + 1.6 * s, kWhite, 0.7);
        // The strike opens the mouth with a red line along the jaw.
        if (pose.strike()) p.fline(hx - 6 * s, hy + 0.6, hx + 1, hy + 0.6, 0.8, kRed.dark);
    }
    draw_eye(p, hx + (jaws ? 1.6 : 0) * s, hy - 2 * s, r);
}

void draw_raptor(const Pen& p, const Recipe& r, Pose pose) {
    // This plan ignores size and leg; the recipe's scale alone makes it larger.
    const double cx = r.fw / 2.0 + 1, gy = r.fh - 2.5;
    const double st = pose.stride() * 2.5;
    const double by = gy - 10;
    p.poly({{cx + 3, by - 2.5}, {cx + 15, by - 5}, {cx + 4, by + 2.5}}, r.main);
    // The far leg swings forward and the near one back, so in the stride they part by 5 units
    // more.
    p.line(cx + 2, by + 1, cx + 3 - st, gy - 0.5, 2.2, far_side(r.main));
    p.ell(cx, by, 6, 3.8, r.main);
    p.ell(cx + 0.5, by + 1.8, 4, 1.4, r.second, false);
    if (r.f & kStripes)
        for (int i = -1; i <= 2; ++i)
            p.fline(cx + i * 2.2, by - 3.4, cx + i * 2.2 + 0.8, by - 1.2, 0.9, r.accent.mid);
    // The near thigh goes over the body and belly, and the lower leg then starts inside it.
    p.ell(cx + 1.5, by + 2.5, 2.6, 3.4, r.main);
    p.line(cx + 1.5, by + 4, cx + st, gy - 0.5, 2.2, r.main);
    p.line(cx - 5, by - 2, cx - 6, by - 6, 2.4, r.main);
    // In a strike the head's centre is at cx - 10 and its back edge at cx - 5.8, so it still meets
    // the neck, which ends at cx - 6.
    const double hx = cx - 8 - (pose.strike() ? 2 : 0), hy = by - 7;
    p.ell(hx, hy, 4.2, 2.4, r.main);
    p.ell(hx - 1, hy + 1.6, 3, 1, r.main, false);
    for (int i = 0; i < 3; ++i) p.dot(hx - 3 + i * 1.6, hy + 1.6, kWhite, 0.7);
    p.line(cx - 4, by + 1, cx - 7, by + 2.5, 1, r.main, false);
    draw_eye(p, hx - 0.8, hy - 1.4, r);
}

void draw_scorpion(const Pen& p, const Recipe& r, Pose pose) {
    // Drawn in fixed units like the raptor, so the recipe's size has no effect. The far legs and
    // tail come before the body, the near legs and claw after it.
    const double cx = r.fw / 2.0 + 1, gy = r.fh - 2.5;
    const double st = pose.stride();
    for (int i = 0; i < 3; ++i) {
        const double x = cx - 2 + i * 2.8;
        // Neighbouring legs swing opposite ways, and the near row below uses the reverse signs.
        p.line(x, gy - 4, x + 1.5 + (i % 2 ? st : -st), gy - 0.5, 0.9, far_side(r.main), false);
    }
    // The tail arcs over the back and stings forward.
    const double sting = pose.strike() ? -3 : 0;
    const P seg[] = {{cx + 6, gy - 5},
                     {cx + 9, gy - 8},
                     {cx + 9.5, gy - 12},
                     {cx + 7, gy - 15},
                     {cx + 3 + sting, gy - 16}};
    for (const P& q : seg) p.ell(q.x, q.y, 2.2, 2.0, r.main);
    // Placed from the last tail segment, the one that the strike moves 3 units forward, so the
    // stinger goes along with it.
    p.poly({{seg[4].x - 1, seg[4].y - 1.5},
            {seg[4].x - 4.5, seg[4].y + 0.5},
            {seg[4].x - 0.5, seg[4].y + 1.5}},
           r.accent);
    p.ell(cx + 1, gy - 4.5, 6, 3, r.main);
    for (int i = 0; i < 3; ++i) {
        const double x = cx - 1 + i * 2.8;
        p.line(x, gy - 3.5, x - 1 + (i % 2 ? -st : st), gy - 0.3, 0.9, r.main, false);
    }
    // The arm's end, the pincer and its slit share this offset; leaving it out of one would pull
    // the claw apart.
    const double claw = pose.strike() ? -2 : 0;
    p.line(cx - 4, gy - 4.5, cx - 8 + claw, gy - 5.5, 1.3, r.main);
    p.ell(cx - 9.5 + claw, gy - 6, 2.6, 1.8, r.main);
    p.fline(cx - 12 + claw, gy - 6, cx - 9.5 + claw, gy - 6, 0.6, kInk);
    p.dot(cx - 4.5, gy - 6.5, kEye);
    p.dot(cx - 3.2, gy - 6.5, kEye);
}

void draw_spider(const Pen& p, const Recipe& r, Pose pose) {
    // Fixed units again, with the size ignored. Four far legs lie behind the body and four near
    // ones in front of it.
    const double cx = r.fw / 2.0 + 1, gy = r.fh - 2.5;
    const double st = pose.stride() * 1.2;
    for (int i = 0; i < 4; ++i) {
        const double x = cx - 4 + i * 3;
        const double k = i % 2 ? st : -st;
        p.line(x, gy - 8, x - 4 + i * 1.5, gy - 13, 1.1, far_side(r.main), false);
        // Begins at the knee where the line above ends. The first leg goes from cx - 4 over a knee
        // at cx - 8 to a foot at cx - 10, the last from cx + 5 over cx + 5.5 to cx + 8, so the
        // legs fan out. The stride moves the feet alone.
        p.line(x - 4 + i * 1.5, gy - 13, x - 6 + i * 3 + k, gy - 0.5, 1.1, far_side(r.main), false);
    }
    p.ell(cx + 5, gy - 9, 8, 6.5, r.main);
    p.fpoly({{cx + 4, gy - 13}, {cx + 7, gy - 11}, {cx + 4, gy - 8}, {cx + 1, gy - 11}},
            r.accent.mid);
    // The eyes, fang and crown are placed from this point and follow the lunge.
    const double hx = cx - 5 - (pose.strike() ? 1.5 : 0), hy = gy - 7;
    p.ell(hx, hy, 4.5, 3.8, r.second);
    for (P e : {P{-2.5, -1.5}, P{-1, -2.2}, P{-3.4, -0.2}, P{0.4, -1.4}})
        p.dot(hx + e.x, hy + e.y, r.accent.light, 0.9);
    p.fpoly({{hx - 3, hy + 2}, {hx - 2, hy + 5}, {hx - 1.2, hy + 2}}, kWhite);
    for (int i = 0; i < 4; ++i) {
        const double x = cx - 3 + i * 3;
        const double k = i % 2 ? -st : st;
        p.line(x, gy - 7, x - 5 + i * 1.2, gy - 11, 1.2, r.main, false);
        p.line(x - 5 + i * 1.2, gy - 11, x - 8 + i * 3 + k, gy - 0.5, 1.2, r.main, false);
    }
    // There is no head radius in this plan, so the head's half-height of 3.8 is passed in its
    // place.
    draw_hat(p, Hat::Crown, hx + 0.5, hy - 0.5, 3.8, r);
}

void draw_chest(const Pen& p, const Recipe& r, Pose pose) {
    const double cx = r.fw / 2.0, gy = r.fh - 2.5;
    // The gap below the lid is what moves: 0.5 units standing, 1 in the stride and 3 in the
    // strike.
    const double open = pose.strike() ? 3 : pose.stride() ? 1 : 0.5;
    p.rect(cx - 11, gy - 11, 22, 11, r.main);
    // The dark strip and the teeth belong to the box's top edge and stay put while the lid rises.
    p.fpoly({{cx - 10, gy - 11},
             {cx + 10, gy - 11},
             {cx + 10, gy - 11 + 1.5},
             {cx - 10, gy - 11 + 1.5}},
            kInk);
    for (int i = 0; i < 4; ++i)
        p.fpoly({{cx - 8 + i * 5.0, gy - 11},
                 {cx - 6.5 + i * 5.0, gy - 11},
                 {cx - 7.25 + i * 5.0, gy - 8.5}},
                kWhite);
    // The lid's bands, the lock and the crown are placed from this height, so they rise with it.
    // The lower bands are placed from the box.
    const double lid = gy - 11 - open;
    p.poly({{cx - 11, lid}, {cx - 10, lid - 6}, {cx + 10, lid - 6}, {cx + 11, lid}}, r.main);
    for (double x : {-7.0, 6.0}) {
        p.rect(cx + x, lid - 6, 2, 6, r.second, false);
        p.rect(cx + x, gy - 11, 2, 11, r.second, false);
    }
    p.rect(cx - 2, lid - 2, 4, 4, r.second);
    p.dot(cx - 0.5, lid - 0.5, kInk);
    p.fell(cx - 5, gy - 7, 1.2, 1.2, r.accent.light);
    p.fell(cx + 3, gy - 7, 1.2, 1.2, r.accent.light);
    draw_hat(p, Hat::Crown, cx, lid - 7, 3.5, r);
}

void draw_sun(const Pen& p, const Recipe& r, Pose pose) {
    // Sits at the frame's centre, one unit up, and not on the ground line. The longest rays reach
    // 14.5 units, which from y 15 is exactly 29.5, the ground of the other plans.
    const double cx = r.fw / 2.0, cy = r.fh / 2.0 - 1;
    // The ten rays stand 0.628 radians apart, and a turn by that much would look like no turn at
    // all. The frames use 0, 0.26 and 0.52 and so differ.
    const double turn = pose.frame * 0.26;
    for (int i = 0; i < 10; ++i) {
        const double a = turn + i * 6.2831853 / 10;
        const double ca = std::cos(a), sa = std::sin(a);
        // The base lies across the ray's direction, 2.5 units to each side at distance 9. For
        // angle 0 the corners are (cx + 9, cy + 2.5), (cx + 14.5, cy) and (cx + 9, cy - 2.5). The
        // base corners are 9.34 from the centre, so the disc of radius 10 drawn later covers them.
        p.poly({{cx + ca * 9 - sa * 2.5, cy + sa * 9 + ca * 2.5},
                {cx + ca * 14.5, cy + sa * 14.5},
                {cx + ca * 9 + sa * 2.5, cy + sa * 9 - ca * 2.5}},
               r.second);
    }
    p.ell(cx, cy, 10, 10, r.main);
    p.fell(cx - 6, cy + 2.5, 2, 1.2, kPink.mid);
    p.fell(cx + 4, cy + 2.5, 2, 1.2, kPink.mid);
    draw_eye(p, cx - 4.5, cy - 3, r);
    draw_eye(p, cx + 1.5, cy - 3, r);
    if (pose.strike())
        p.fell(cx - 1.5, cy + 3.5, 3, 2.5, kInk);
    else
        p.fline(cx - 4, cy + 3, cx + 1, cy + 3.5, 1, kInk);
}

void draw_walrus(const Pen& p, const Recipe& r, Pose pose) {
    // The body's centre lies 6 * s above the ground with the same half-height, so the belly rests
    // on the ground line. The stride moves only the tail and the front flipper.
    const double cx = r.fw / 2.0 + 1, gy = r.fh - 2.5, s = r.size;
    const double st = pose.stride() * 1.5;
    p.poly({{cx + 6 * s, gy - 4},
            {cx + 13 * s, gy - 1 - st},
            {cx + 11 * s, gy + 0.3},
            {cx + 6 * s, gy - 0.5}},
           far_side(r.main));
    p.ell(cx + 1, gy - 6 * s, 9 * s, 6 * s, r.main);
    // The muzzle, tusks, whisker and eye are placed from this point and follow the head in a
    // strike.
    const double hx = cx - 7 * s - (pose.strike() ? 1.5 : 0), hy = gy - 10 * s;
    p.ell(hx, hy, 4.5 * s, 4 * s, r.main);
    p.ell(hx - 2.5 * s, hy + 1.8 * s, 2.6 * s, 1.8 * s, r.second, false);
    p.fpoly({{hx - 3.6 * s, hy + 2.5 * s}, {hx - 2.8 * s, hy + 8 * s}, {hx - 2, hy + 2.5 * s}},
            kWhite);
    // The far tusk is a little shorter and in a darker bone tone, to set it apart from the near
    // one.
    p.fpoly({{hx - 1.6 * s, hy + 2.5 * s}, {hx - 0.8 * s, hy + 7.5 * s}, {hx, hy + 2.5 * s}},
            kBone.dark);
    p.fline(hx - 4.5 * s, hy + 1.5 * s, hx - 6.5 * s, hy + 1, 0.4, kInk);
    // The front flipper comes after the body so that it lies over it; the stride draws its tip
    // back towards the body.
    p.poly({{cx - 3 * s, gy - 3}, {cx - 6 * s + st, gy}, {cx - 1 * s, gy}}, far_side(r.main));
    draw_eye(p, hx - 1.8 * s, hy - 1.5 * s, r);
}

// Draws one frame in design units, then measures the finished pixels to fit the shadow. The
// measuring needs the whole body in place, so it has to follow the switch.
Image draw_frame(const Recipe& r, int frame) {
    // Adding 0.5 rounds to the nearest pixel: 32 units at scale 1.15 are 36.8 and give 37. The
    // result depends on the recipe alone, so the three frames have equal sizes.
    const int w = int(r.fw * r.scale + 0.5), h = int(r.fh * r.scale + 0.5);
    Image img(w, h);
    const Pen p{img, r.scale, 0, 0};
    const Pose pose{frame};
    switch (r.body) {
        case Body::Biped:
            draw_biped(p, r, pose);
            break;
        case Body::Quad:
            draw_quad(p, r, pose);
            break;
        case Body::Bird:
            draw_bird(p, r, pose);
            break;
        case Body::Penguin:
            draw_penguin(p, r, pose);
            break;
        case Body::Reptile:
            draw_reptile(p, r, pose);
            break;
        case Body::Raptor:
            draw_raptor(p, r, pose);
            break;
        case Body::Scorpion:
            draw_scorpion(p, r, pose);
            break;
        case Body::Spider:
            draw_spider(p, r, pose);
            break;
        case Body::Chest:
            draw_chest(p, r, pose);
            break;
        case Body::Sun:
            draw_sun(p, r, pose);
            break;
        case Body::Walrus:
            draw_walrus(p, r, pose);
            break;
    }
    // Shadow under the feet: as wide as what stands on the ground.
    int x0 = w, x1 = -1;
    // Only the lowest 3 units above the ground are scanned, so a wide tail or wing higher up does
    // not widen the shadow. At scale 1 these are rows 26 to 29.
    const int foot = int((r.fh - 2.5) * r.scale);
    for (int y = foot - int(3 * r.scale); y <= foot; ++y)
        for (int x = 0; x < w; ++x)
            if (img.opaque(x, y)) {
                // x0 starts at w and x1 at -1, so the first opaque pixel sets both.
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
            }
    // Still crossed over means that no opaque pixel was found near the ground. The middle half of
    // the frame is used instead: columns 12 to 36 for a width of 48.
    if (x1 < x0) {
        x0 = w / 4;
        x1 = 3 * w / 4;
    }
    // Half the covered width plus one unit, and at least 4 pixels. Columns 8 to 23 at scale 1 make
    // 16 pixels, so sw is 9. The 1 is added because both end columns count; the centre below is
    // then (8 + 23 + 1) / 2 = 16.
    const double sw = std::max(4.0, (x1 - x0 + 1) / 2.0 + r.scale);
    finish_actor(img, (x0 + x1 + 1) / 2.0, foot + 0.5 * r.scale, sw, 1.8 * r.scale);
    return img;
}

}  // namespace

// Walks the table in order, draws three frames for each recipe and hands them on together with the
// sprite's data. The loop index f is the frame number that Pose tests, so the order is stand,
// stride, strike.
void make_actors(Out& out) {
    for (const Recipe& r : recipes()) {
        std::vector<Image> frames;
        for (int f = 0; f < 3; ++f) frames.push_back(draw_frame(r, f));
        // Gives the middle of the frame and the ground line in pixels. For the crocodile, 48
        // pixels wide at scale 1.2, these are 24 and 29.5 * 1.2 = 35.4.
        SpriteInfo info(r.type, std::string("textures/actors/") + r.type + ".png",
                        frames[0].width() / 2.0, (r.fh - 2.5) * r.scale, "actor");
        // type is a plain pointer, so it is turned into a string first; == on two pointers would
        // compare addresses and not the text.
        if (std::string(r.type) == "Player") {
            // The worn skull and the held weapon are separate pictures drawn on the hero.
            const BipedFrame b = biped_frame(r);
            // Takes head and hand from the numbers draw_biped uses: at scale 1 the skull goes to
            // (15.5, 12.6) and the item to (10.72, 22.5). One point each serves all three frames,
            // because the head does not move and kFixedHand keeps the hand at rest in the strike.
            info.anchors = {{"Skull", {b.hx * r.scale, b.hy * r.scale}, {8, 7.5}},
                            {"Item", {b.hand_x * r.scale, b.hand_y * r.scale}, {12, 12}}};
        }
        out.sprite(info, frames);
    }
}

}  // namespace assetgen
