#include "platform/Random.h"

#include <chrono>
#include <random>

namespace
{
std::mt19937& generator()
{
    static std::mt19937 instance;
    return instance;
}
} // namespace

void randomize()
{
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    setRandomSeed(static_cast<std::uint32_t>(ticks));
}

void setRandomSeed(std::uint32_t seed)
{
    generator().seed(seed);
}

int randomInt(int n)
{
    std::uniform_int_distribution<int> distribution(0, n - 1);
    return distribution(generator());
}
