// Two tabs of the page on one stored copy: a copy the other tab made before
// this tab's save had reached it gets this tab's keys laid over it again; a
// copy that has seen them, a newer choice of the other tab and anything past
// the watch are taken as they are.
#include "platform/files/recent_keeps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::ini_document;
using plat::recent_keeps;

struct keep_step {
    double at_ms;
    std::string before, now;  // the copy this tab knew, and the one it kept over it
};
struct copy_step {
    double at_ms;
    std::string copy;                // the other tab's copy, as it comes
    std::vector<std::string> again;  // "section.key=value" laid over it again
};
// Both lists must be in order of time, because the test walks them side by side and does not sort
// them.
struct tab_case {
    const char* what;
    std::vector<keep_step> keeps;
    std::vector<copy_step> copies;
};

// stars2_hard is stars2 with a setting added, for a key that is new to the file. easy and hard
// hold the same key with the values 1 and 2, for a key that changes.
const std::string stars2 = "[score]\nnbre_etoiles1=2\n";
const std::string stars2_hard = "[score]\nnbre_etoiles1=2\n\n[difficulte]\nchallenge=2\n";
const std::string easy = "[difficulte]\nchallenge=1\n";
const std::string hard = "[difficulte]\nchallenge=2\n";

TEST(RecentKeeps, ACopyMadeWithoutThisTabsSaveGetsItAgain) {
    // One millisecond beyond the watch, taken from the constant so that the cases still hold if
    // its length changes.
    const double past = recent_keeps::watch_ms + 1;
    // What counts as stale is a value the key had before a watched save. With saves 1 to 2 and 2
    // to 3, a copy showing either 2 or 1 gets 3 laid over it. With 1 to 2 and back to 1, a copy
    // with 2 gets 1, and a copy with 1 is already current.
    const tab_case cases[] = {
        {"a setting new to the file, lost in the other tab's next star",
         {{0, stars2, stars2_hard}},
         {{40, "[score]\nnbre_etoiles1=3\n", {"difficulte.challenge=2"}}}},
        {"a setting changed: the copy shows the value it had before",
         {{0, easy, hard}},
         {{40, "[difficulte]\nchallenge=1\n\n[son]\nmuet=1\n", {"difficulte.challenge=2"}}}},
        {"a star: a copy with the count before it is raised again",
         {{0, stars2, "[score]\nnbre_etoiles1=3\n"}},
         {{40, stars2, {"score.nbre_etoiles1=3"}}}},
        {"a key the save did not change is the other tab's",
         {{0, "[langue]\nlangue=francais\n" + stars2, "[langue]\nlangue=francais\n[score]\nnbre_etoiles1=3\n"}},
         {{40, "[langue]\nlangue=anglais\n[score]\nnbre_etoiles1=3\n", {}}}},
        {"the other tab's newer choice wins, and later copies too",
         {{0, easy, hard}},
         {{40, "[difficulte]\nchallenge=3\n", {}}, {80, easy, {}}}},
        {"a copy that has seen the setting ends the watch: a later change back is the other tab's",
         {{0, easy, hard}},
         {{40, hard, {}}, {900, easy, {}}}},
        {"stale twice, laid twice, until a copy shows it",
         {{0, stars2, stars2_hard}, {50, stars2, stars2_hard}},
         {{40, stars2, {"difficulte.challenge=2"}}, {90, stars2, {"difficulte.challenge=2"}}, {130, stars2_hard, {}},
          {170, stars2, {}}}},
        {"two saves of one key: a copy with either earlier value is stale",
         {{0, easy, hard}, {20, hard, "[difficulte]\nchallenge=3\n"}},
         {{40, hard, {"difficulte.challenge=3"}}, {60, easy, {"difficulte.challenge=3"}}}},
        {"changed and changed back: only the value in between is stale",
         {{0, easy, hard}, {20, hard, easy}},
         {{40, hard, {"difficulte.challenge=1"}}, {60, easy, {}}}},
        {"past the watch, a copy without the setting is taken as it is",
         {{0, stars2, stars2_hard}},
         {{past, stars2, {}}}},
        {"a later save watches its keys anew",
         {{0, easy, hard}, {past, hard, "[difficulte]\nchallenge=3\n"}},
         {{past + 40, hard, {"difficulte.challenge=3"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One object serves all copies of a case, since a watch ended by one copy must stay ended
        // for the next.
        recent_keeps keeps;
        std::size_t k = 0;
        for (const auto& copy : c.copies) {
            // Feeds in the saves made up to the moment of this copy, each only once because k
            // lives outside the loop. In "stale twice" the save at 0 comes before the copy at 40,
            // and the save at 50 before the copy at 90.
            for (; k < c.keeps.size() && c.keeps[k].at_ms <= copy.at_ms; ++k)
                keeps.kept(ini_document::parse(c.keeps[k].before), ini_document::parse(c.keeps[k].now), c.keeps[k].at_ms);
            std::vector<std::string> got;
            for (const auto& a : keeps.stale_in(ini_document::parse(copy.copy), copy.at_ms)) {
                EXPECT_EQ(a.rule, eng::keep::newest);
                got.push_back(a.section + "." + a.key + "=" + a.value);
            }
            // The vectors are compared in order, and an empty list demands that nothing is laid
            // over the copy.
            EXPECT_EQ(got, copy.again) << "the copy at " << copy.at_ms << " ms";
        }
    }
}

// Watching rests on the difference between the two documents, and here there is none. Even an
// empty copy, which lacks both keys, must then be taken as it is.
TEST(RecentKeeps, ASaveThatChangedNothingWatchesNothing) {
    recent_keeps keeps;
    keeps.kept(ini_document::parse(stars2_hard), ini_document::parse(stars2_hard), 0);
    EXPECT_TRUE(keeps.empty());
    EXPECT_TRUE(keeps.stale_in(ini_document::parse(""), 10).empty());
}

}  // namespace
