// Random generators. Every generator comes from the RandomService: seeded from an
// unpredictable source, or, in a seeded run, from the seed and the order of creation.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// xoshiro256** with unbiased ranges, so that a seeded run repeats on every compiler.
class Rng {
  public:
    explicit Rng(std::uint64_t seed = 0) { reseed(seed); }
    void reseed(std::uint64_t seed);

    std::uint64_t next_u64();
    // Whole number in [a, b], both ends included (a > b is taken as b..a).
    std::int64_t randi_range(std::int64_t a, std::int64_t b);
    // Real number in [a, b], both ends included.
    double randf_range(double a, double b);
    // Real in [0, 1).
    double randf();

  private:
    std::uint64_t s_[4];
};

class RandomService {
  public:
    virtual ~RandomService() = default;
    // With a seed, generators repeat from run to run.
    explicit RandomService(std::optional<std::uint64_t> seed = std::nullopt) : seed_(seed) {}

    Rng make_generator();
    // A fresh seed for re-seeding an existing generator ("seed at start").
    std::uint64_t next_seed();
    bool seeded() const { return seed_.has_value(); }

  private:
    std::optional<std::uint64_t> seed_;
    std::uint64_t created_ = 0;
};

}  // namespace platform
