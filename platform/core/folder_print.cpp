/*
 * Reduces the matching files of a folder to one 64-bit number and converts that number to and from
 * a stamp file's single line of text. Paths are collected and sorted first, then each file's
 * relative path and contents feed one running hash, so a rename changes the input as much as an
 * edit does. Reading a stamp rebuilds the text from the parsed number and compares the two.
 */
#include "platform/core/folder_print.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/core/whole_file.h"

namespace platform {

namespace {

constexpr char kStampHeader[] = "bonewild data check ";

// FNV-1a over 8-byte words (then the tail bytes): fast enough for a few megabytes per start.
struct Hash {
    std::uint64_t h = 0xcbf29ce484222325ull;
    void add_word(std::uint64_t w) { h = (h ^ w) * 0x100000001b3ull; }
    // The length goes in last and marks where one piece ends: "ab" then "c" feeds different words
    // from "a" then "bc". Eleven bytes give one full word, three single-byte words and the word
    // 11.
    void add(std::string_view bytes) {
        std::size_t i = 0;
        for (; i + 8 <= bytes.size(); i += 8) {
            std::uint64_t w;
            std::memcpy(&w, bytes.data() + i, 8);
            add_word(w);
        }
        for (; i < bytes.size(); ++i) add_word(static_cast<unsigned char>(bytes[i]));
        add_word(bytes.size());
    }
};

bool wanted(const std::filesystem::path& p, const std::vector<std::string>& endings) {
    const std::string name = p.filename().string();
    return std::any_of(endings.begin(), endings.end(),
                       [&](const std::string& e) { return name.ends_with(e); });
}

}  // namespace

std::optional<std::uint64_t> folder_fingerprint(const std::filesystem::path& dir,
                                                const std::vector<std::string>& endings) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && wanted(it->path(), endings)) files.push_back(it->path());
    if (ec) return std::nullopt;
    // Directory iteration has no specified order, and the hash depends on order.
    std::sort(files.begin(), files.end());
    Hash hash;
    for (const auto& f : files) {
        std::string why;
        const auto bytes = read_regular_file(f, why);
        if (!bytes) return std::nullopt;
        hash.add(std::filesystem::relative(f, dir, ec).generic_string());
        hash.add(*bytes);
    }
    return hash.h;
}

std::string stamp_text(std::uint64_t print) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(print));
    return kStampHeader + std::string(hex) + "\n";
}

std::optional<std::uint64_t> read_stamp(const std::filesystem::path& file) {
    std::string why;
    const auto text = read_regular_file(file, why, 256);
    const std::size_t head = std::strlen(kStampHeader);
    // The 17 is sixteen hex digits and the newline.
    if (!text || text->size() != head + 17 || !text->starts_with(kStampHeader)) return std::nullopt;
    std::uint64_t print = 0;
    for (char ch : text->substr(head, 16)) {
        const bool digit = ch >= '0' && ch <= '9', letter = ch >= 'a' && ch <= 'f';
        if (!digit && !letter) return std::nullopt;
        // Sixteen digits of four bits fill the 64 bits exactly, so nothing overflows; "1f" at the
        // end adds 1 * 16 + 15 = 31.
        print = print * 16 + static_cast<std::uint64_t>(digit ? ch - '0' : ch - 'a' + 10);
    }
    // Only the exact text that stamp_text writes counts.
    if (stamp_text(print) != *text) return std::nullopt;
    return print;
}

}  // namespace platform
