/*
 * Gives four asset steps empty bodies that leave their Out untouched.
 */
#include "tools/assetgen/art.h"
namespace assetgen {
void make_actors(Out&) {}
void make_missiles(Out&) {}
void make_scenery(Out&) {}
void make_ui(Out&) {}
}
