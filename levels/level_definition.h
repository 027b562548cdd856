// Level definitions: how fast a track scrolls and which blocks it is made of.
#pragma once
#include <vector>

#include "engine/random.h"

namespace marelle {

struct level_definition {
    double vit_start = 0, vit_max = 0, acc_vit = 0;
    std::vector<int> ordre_blocs;  // playing order; ordre_blocs[0] is entry 1
};

level_definition lvl_normal();

// The endless child track: block 200, then 200 more easy blocks drawn from
// 200..219, anew on every call.
level_definition lvl_child(eng::random_gen& rng);

// Challenge level 1..29; any other number throws std::out_of_range.
level_definition chal(int level);

level_definition chal_1();
level_definition chal_2();
level_definition chal_3();
level_definition chal_4();
level_definition chal_5();
level_definition chal_6();
level_definition chal_7();
level_definition chal_8();
level_definition chal_9();
level_definition chal_10();
level_definition chal_11();
level_definition chal_12();
level_definition chal_13();
level_definition chal_14();
level_definition chal_15();
level_definition chal_16();
level_definition chal_17();
level_definition chal_18();
level_definition chal_19();
level_definition chal_20();
level_definition chal_21();
level_definition chal_22();
level_definition chal_23();
level_definition chal_24();
level_definition chal_25();
level_definition chal_26();
level_definition chal_27();
level_definition chal_28();
level_definition chal_29();

// Track length in physical rows: the lengths of all blocks of the order.
int ini_timeline(const std::vector<int>& ordre_blocs);

// Steps the player completes along the order: rows that are not continuation rows.
int count_steps(const std::vector<int>& ordre_blocs);

}  // namespace marelle
