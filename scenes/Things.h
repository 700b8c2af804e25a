// The entity container of a world: every entity of the world is its child, drawn in order of y
// (further down, drawn later). Things created while the world runs come through `spawn`; they
// join at the end of the frame, in the order asked for, and their own start runs then.
#pragma once

#include <string_view>

#include "platform/render/ysort.h"

namespace bonewild {

class Things : public platform::YSort {
  public:
    explicit Things(std::string name = "Things") : YSort(std::move(name)) {}

    // Creates a thing of exactly this type (a creature, friend, king, pickup or effect), named
    // by create_unique_name, at the world point (x, y); it joins at the end of the frame. An
    // unknown type logs one line and creates nothing. The new thing, for the caller that needs
    // it at once (null when none was made); it is not in the tree before the frame ends.
    platform::Node* spawn(std::string_view type, double x, double y);
};

}  // namespace bonewild
