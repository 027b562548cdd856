// The game's generator is the standard 64-bit Mersenne Twister in every way a
// run can see: the same numbers from the same seed (the draws of the game's
// helpers included), and a state written and read as the standard library's
// stream writes it, so that replays kept before still play back.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "engine/random.h"

namespace {

std::string std_state(const std::mt19937_64& g) {
    std::ostringstream out;
    out << g;
    return out.str();
}

}  // namespace

TEST(random, draws_and_state_are_those_of_the_standard_engine) {
    // Across several refills of the state, from the first draw on.
    for (std::uint64_t seed : {1ULL, 5489ULL, 20261224ULL, ~0ULL}) {
        SCOPED_TRACE(seed);
        eng::mt19937_64_engine ours(seed);
        std::mt19937_64 theirs(seed);
        std::string text;
        ours.write(text);
        EXPECT_EQ(text, std_state(theirs));
        for (int i = 1; i <= 2000; ++i) {
            ASSERT_EQ(ours(), theirs()) << "draw " << i;
            if (i == 1 || i == 311 || i == 312 || i == 313 || i == 1000) {
                text.clear();
                ours.write(text);
                EXPECT_EQ(text, std_state(theirs)) << "after draw " << i;
            }
        }
    }
    // The game's own helpers draw through the standard distributions alike.
    eng::random_gen g(77);
    std::mt19937_64 s(77);
    for (int i = 0; i < 500; ++i) {
        ASSERT_EQ(g.irandom(6), std::uniform_int_distribution<int>(0, 6)(s));
        ASSERT_EQ(g.random(1.5), std::uniform_real_distribution<double>(0.0, 1.0)(s) * 1.5);
    }
}

TEST(random, a_state_taken_up_again_goes_on_as_the_standard_engine_would) {
    std::mt19937_64 theirs(9);
    for (int i = 0; i < 400; ++i) theirs();
    eng::random_gen g;
    ASSERT_TRUE(g.set_state(std_state(theirs)));
    EXPECT_EQ(g.state(), std_state(theirs));
    for (int i = 0; i < 700; ++i) ASSERT_EQ(g.irandom(1000), std::uniform_int_distribution<int>(0, 1000)(theirs));

    // What is no state changes nothing.
    const std::string before = g.state();
    std::string position_too_far = std_state(std::mt19937_64(3));
    position_too_far.replace(position_too_far.rfind(' ') + 1, std::string::npos, "313");
    for (const std::string& bad : {std::string(), std::string("1 2 3"), before + " 4", position_too_far,
                                   "x" + before, before.substr(0, before.rfind(' ')) + " 18446744073709551616"})
        EXPECT_FALSE(g.set_state(bad)) << bad.substr(0, 40);
    EXPECT_EQ(g.state(), before);
}
