/*
 * Decodes a PNG through stb_image, whose implementation is compiled into this source, always to
 * four bytes a pixel; a failed load gives an empty Picture.
 */
#include "tests/assets/picture_file.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace bonewild::testing {

Picture load_picture(const std::string& path) {
    Picture p;
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.w, &p.h, &n, 4);
    if (!data) return {};
    p.rgba.assign(data, data + std::size_t(p.w) * std::size_t(p.h) * 4);
    stbi_image_free(data);
    return p;
}

}  // namespace bonewild::testing
