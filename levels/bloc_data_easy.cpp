// The easy blocks of the child track and the two star rows.
// Each block is drawn as it looks on screen: its last row at the top, row 1
// (met first) at the bottom. "U" rows are continuation rows.
#include "levels/bloc_data.h"

namespace marelle::bloc_data {

void add_easy_and_stars(bloc_table& t) {
    // One plain box per row, drifting across the middle lanes by one or two
    // lanes at a time. The child track draws from these at random, so any one
    // may follow any other. Candy beside the box in one row of 204 and of 213.
    t[200] = from_screen({
        "0001000",
        "a010f0b",
        "0100000",
        "0010000",
        "000100a",
        "0b00100",
        "0001000",
        "0001000",
        "000100a",
    });
    t[201] = from_screen({
        "0001000",
        "0000100",
        "0010000",
        "0001000",
    });
    t[202] = from_screen({
        "0001000",
        "0000100",
        "a000010",
        "0000100",
        "a001000",
    });
    t[203] = from_screen({
        "0000100",
        "0000010",
        "0000100",
        "000100a",
        "0010000",
        "0100000",
        "0010000",
        "0001000",
    });
    t[204] = from_screen({
        "a001000",
        "0000010",
        "0000100",
        "000100a",
        "0010009",
        "0001000",
        "0000100",
        "0001000",
        "a010000",
        "0001000",
    });
    t[205] = from_screen({
        "0001000",
        "a001000",
        "0000100",
        "0000100",
        "0001000",
        "0001000",
        "0010000",
        "0010000",
    });
    t[206] = from_screen({
        "0010000",
        "000100a",
        "0000100",
        "0000010",
        "a000100",
        "0001000",
        "0010000",
        "0100000",
    });
    t[207] = from_screen({
        "0000100",
        "0001000",
        "0010000",
        "0001000",
        "0000100",
        "0001000",
    });
    t[208] = from_screen({
        "0001000",
        "0000100",
        "0010000",
        "0000100",
        "a010000",
    });
    t[209] = from_screen({
        "000100a",
        "0000100",
        "0010000",
        "0001000",
        "000100a",
    });
    t[210] = from_screen({
        "0001000",
        "000010a",
        "0001000",
        "0010000",
        "0001000",
        "0000100",
    });
    t[211] = from_screen({
        "0001000",
        "0000100",
        "0001000",
        "001000a",
        "0001000",
        "0000100",
        "0001000",
        "0010000",
    });
    t[212] = from_screen({
        "0000100",
        "0010000",
        "0001000",
        "000001a",
        "0001000",
        "0100000",
        "a001000",
    });
    t[213] = from_screen({
        "0001000",
        "0000100",
        "0001000",
        "9000100",
        "001000a",
        "0001000",
    });
    t[214] = from_screen({
        "0010000",
        "0100000",
        "0010000",
        "0001000",
        "000010a",
        "0000010",
    });
    t[215] = from_screen({
        "0010000",
        "0001000",
        "0000100",
        "0001000",
        "a010000",
        "0001000",
    });
    t[216] = from_screen({
        "0001000",
        "0010000",
        "0000100",
        "a010000",
        "0000100",
        "a010000",
    });
    t[217] = from_screen({
        "0010000",
        "0001000",
        "0000100",
        "a000010",
        "0000100",
        "0001000",
    });
    t[218] = from_screen({
        "0001000",
        "0100000",
        "0001000",
        "0000010",
        "0001000",
        "010000a",
    });
    t[219] = from_screen({
        "0001000",
        "000010a",
        "0010000",
        "0001000",
        "0001000",
        "000100a",
    });

    // Spare easy blocks with a two-row long box.
    t[230] = from_screen({
        "0001000",
        "0000100",
        "0200000",
        "0001000",
    });
    t[231] = from_screen({
        "0001000",
        "0010000",
        "0000020",
        "001000a",
    });

    // The one-star row and the two-star pair, touched together.
    t[240] = from_screen({"000P000"});
    t[241] = from_screen({"000Q000"});
}

}  // namespace marelle::bloc_data
