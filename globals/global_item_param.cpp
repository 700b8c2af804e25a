#include "globals/global_item_param.h"

namespace bonewild {
using I = GlobalItemParam;

std::span<const I::Kind> GlobalItemParam::catalogue() {
    return kWeaponCatalogue;
}

const I::Kind* GlobalItemParam::kind_of(std::string_view name) {
    // No type name is contained in another, so at most one kind matches.
    for (const Kind& k : kWeaponCatalogue)
        if (name.find(k.type_name) != std::string_view::npos) return &k;
    return nullptr;
}

}  // namespace bonewild
