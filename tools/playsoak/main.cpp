// playsoak: plays generated stages on the demo game and prints, per stage,
// its seed, the frames played and a digest of their play-state hashes, so
// that two builds (say -O0 and -O2) can be compared line by line.
//
// usage: playsoak DEMO_DIR [FIRST_SEED [COUNT [d3d|none]]]
// (the DirectDraw face draws unless the fourth argument names the Direct3D
// face or no drawing)
#include "fixtures/PlaySoak.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: playsoak DEMO_DIR [FIRST_SEED [COUNT [d3d|none]]]\n");
        return 2;
    }
    const std::uint64_t first = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    const std::uint64_t count = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 100;
    cPlaySoak soak;
    std::string error;
    const std::string faceName = argc > 4 ? argv[4] : "";
    const ePlayFace face = faceName == "d3d"    ? ePlayFace::Direct3D
                           : faceName == "none" ? ePlayFace::None
                                                : ePlayFace::DirectDraw;
    if (!soak.Open(std::filesystem::absolute(argv[1]), face, &error)) {
        std::fprintf(stderr, "playsoak: %s\n", error.c_str());
        return 1;
    }
    for (std::uint64_t seed = first; seed < first + count; ++seed) {
        std::vector<std::uint64_t> hashes;
        const std::clock_t start = std::clock();
        if (!soak.Play(seed, &hashes)) {
            std::printf("%" PRIu64 " refused\n", seed);
            continue;
        }
        const double ms = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        std::uint64_t digest = 0xCBF29CE484222325ull;
        for (std::uint64_t h : hashes) digest = (digest ^ h) * 0x100000001B3ull;
        std::printf("%" PRIu64 " %zu %016" PRIx64 "\n", seed, hashes.size(), digest);
        if (std::getenv("PLAYSOAK_TIMES")) std::fprintf(stderr, "%" PRIu64 " %.1f ms\n", seed, ms);
        std::fflush(stdout);
    }
    return 0;
}
