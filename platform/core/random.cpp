/*
 * Hands out seeds and draws numbers from them. splitmix64() spreads one seed over the four state
 * words of an Rng, and every kind of draw steps that state through next_u64(). In a seeded run
 * next_seed() counts its calls, so one extra call changes every later seed.
 */
#include "platform/core/random.h"

#include <random>

namespace platform {
namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void Rng::reseed(std::uint64_t seed) {
    // seed is a by-value copy that splitmix64() advances, so the four words differ and cannot all
    // be zero, a state the generator would never leave.
    for (auto& s : s_) s = splitmix64(seed);
}

std::uint64_t Rng::next_u64() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

std::int64_t Rng::randi_range(std::int64_t a, std::int64_t b) {
    if (a > b) std::swap(a, b);
    // Unsigned subtraction cannot overflow: -2 to 3 gives span 5 and n 6, and a remainder of 4
    // returns 2.
    const std::uint64_t span = static_cast<std::uint64_t>(b) - static_cast<std::uint64_t>(a);
    if (span == UINT64_MAX) return static_cast<std::int64_t>(next_u64());
    const std::uint64_t n = span + 1;
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % n);
    std::uint64_t r;
    do r = next_u64();
    while (r >= limit);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + r % n);
}

double Rng::randf() {
    return static_cast<double>(next_u64() >> 11) * 0x1.0p-53;
}

double Rng::randf_range(double a, double b) {
    // 53-bit fraction over 2^53 - 1, so that both ends can come up.
    const double u = static_cast<double>(next_u64() >> 11) / 9007199254740991.0;
    return a + (b - a) * u;
}

Rng RandomService::make_generator() {
    return Rng(next_seed());
}

std::uint64_t RandomService::next_seed() {
    if (seed_) {
        std::uint64_t x = *seed_ ^ (0xD1B54A32D192ED03ull * ++created_);
        return splitmix64(x);
    }
    std::random_device rd;
    return (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
}

}  // namespace platform
