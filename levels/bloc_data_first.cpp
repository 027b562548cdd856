// The first blocks a player meets: plain boxes, the first long boxes, short
// fillers and the first sideways boxes.
// Each block is drawn as it looks on screen: its last row at the top, row 1
// (met first) at the bottom. "U" rows are continuation rows.
#include "levels/bloc_data.h"

namespace marelle::bloc_data {

void add_first_steps(bloc_table& t) {
    // The cloud: every finite track ends on it.
    t[0] = from_screen({"000N000"});

    // Plain boxes, one to three to a row. The short blocks hop between
    // neighbouring lanes or split to both feet, hopscotch-style; the longer ones
    // sweep across the track and back. In 5, 6, 11 and 18 a candy sits beside
    // a box as a decoy: touching it completes the step and leaves the real box
    // to scroll away untouched.
    t[1] = from_screen({
        "a0010f0",
        "0010100",
        "000100a",
        "a010100",
        "000100c",
    });
    t[2] = from_screen({
        "0001000",
        "a100010",
        "0001000",
        "0010100",
        "0001g00",
    });
    t[3] = from_screen({
        "0100010",
        "00e0100",
        "0001000",
        "0010000",
        "010000a",
    });
    t[4] = from_screen({
        "000100a",
        "0100010",
        "0001000",
        "001g100",
    });
    t[5] = from_screen({
        "a0f1000",
        "0010009",
        "0000100",
        "0010000",
    });
    t[6] = from_screen({
        "1000001",
        "0100010",
        "0010100",
        "90010b0",
        "0010100",
        "0100010",
        "1000001",
    });
    t[7] = from_screen({
        "a010100",
        "0001000",
        "00101h0",
        "000100a",
    });
    t[8] = from_screen({
        "1001001",
        "1001001",
        "001i100",
        "1000001",
        "0010100",
    });
    t[9] = from_screen({
        "1001001",
        "0100010",
        "0100000",
        "0001000",
        "000h010",
        "000100a",
        "0100000",
    });
    t[10] = from_screen({
        "1000i01",
        "0000010",
        "0000100",
        "0001000",
        "0h1000a",
        "0100000",
        "1000001",
    });
    t[11] = from_screen({
        "900100a",
        "0100010",
        "g101010",
        "1000001",
        "0001000",
        "010001a",
        "0001000",
    });
    t[12] = from_screen({
        "0101010",
        "0000101",
        "101000a",
        "0000101",
        "1h10000",
        "1001010",
        "1010000",
    });
    t[13] = from_screen({
        "0101010",
        "g010100",
        "0100010",
        "1000001",
        "0100010",
        "001c100",
    });
    t[14] = from_screen({
        "0001i00",
        "010101a",
        "0010100",
        "010001a",
        "1000001",
        "1001001",
        "0h10100",
        "0101010",
        "0010100",
        "000100a",
    });
    t[15] = from_screen({
        "0001000",
        "0100010",
        "00101i0",
        "a001000",
        "0000100",
        "0001000",
        "0010000",
        "0001000",
    });
    t[16] = from_screen({
        "1001001",
        "0101010",
        "00i100a",
        "0100010",
        "0010001",
        "1000100",
        "0010001",
        "1b0010a",
    });
    t[17] = from_screen({
        "010101a",
        "1000001",
        "0101010",
        "0010100",
        "1000001",
        "000100f",
        "0010100",
        "0101010",
    });
    t[18] = from_screen({
        "0001000",
        "900100a",
        "1000001",
        "0100010",
        "0000100",
        "001000i",
        "0000100",
        "001d000",
    });
    t[19] = from_screen({
        "1001001",
        "1000000",
        "01g0000",
        "0010000",
        "0001000",
        "a0001h0",
        "0000010",
        "1000001",
    });
    t[20] = from_screen({
        "0001000",
        "0010100",
    });
    t[21] = from_screen({
        "10010g1",
        "0100010",
    });
    t[22] = from_screen({
        "a101010",
        "1001001",
    });

    // First long boxes. A two-row box is held while the track carries it,
    // with a continuation row above so that nothing else has to be pressed
    // meanwhile; 25 holds the group's one three-row box. Candy in 23 and 29;
    // 30, 31 and 33 are plain two-row breathers.
    t[23] = from_screen({
        "a0010g0",
        "0010009",
        "U00000a",
        "0000200",
        "0001000",
        "U000000",
        "0020000",
        "i00100a",
    });
    t[24] = from_screen({
        "0010100",
        "U000000",
        "0200020",
    });
    t[25] = from_screen({
        "0100010",
        "U00000a",
        "U000000",
        "0003000",
    });
    t[26] = from_screen({
        "0001000",
        "U000000",
        "0020200",
    });
    t[27] = from_screen({
        "0i01000",
        "U000000",
        "0200020",
    });
    t[28] = from_screen({
        "U000000",
        "0000020",
        "a001000",
        "0010100",
    });
    t[29] = from_screen({
        "0001000",
        "9000100",
        "U00000a",
        "a020000",
    });
    t[30] = from_screen({
        "0100010",
        "0g01000",
    });
    t[31] = from_screen({
        "d001000",
        "0010100",
    });
    t[32] = from_screen({
        "0010100",
        "U000000",
        "0002000",
        "010001a",
    });
    t[33] = from_screen({
        "f010100",
        "a001000",
    });
    t[34] = from_screen({
        "U000000",
        "0000020",
        "U000000",
        "0200000",
    });

    // Short plain fillers to rest between harder blocks.
    t[35] = from_screen({
        "0001000",
        "a100010",
        "00010b0",
        "0100010",
    });
    t[36] = from_screen({
        "0000100",
        "0010000",
        "0000100",
        "0010000",
    });
    t[37] = from_screen({
        "000100a",
        "b100010",
    });
    t[38] = from_screen({"0001000"});
    t[39] = from_screen({
        "000100a",
        "0010100",
    });
    t[40] = from_screen({
        "0010100",
        "0001009",
        "0100010",
        "0001h00",
    });

    // Sideways boxes: the finger slides along the row to the far cell. 47
    // and 48 show each direction alone, 44 and 97 (later) pair them, 41 and 42
    // add plain boxes for the other hand; 46 leaves a rest after each slide.
    t[41] = from_screen({"D00000G"});
    t[42] = from_screen({"1d1000G"});
    t[43] = from_screen({
        "U000000",
        "000002a",
        "U00000a",
        "0200000",
    });
    t[44] = from_screen({
        "0000G00",
        "00D0000",
    });
    t[45] = from_screen({
        "U000f0a",
        "0002000",
    });
    t[46] = from_screen({
        "a001000",
        "U000000",
        "000h00G",
        "U000000",
        "D000000",
    });
    t[47] = from_screen({"000D000"});
    t[48] = from_screen({"000G000"});
    t[49] = from_screen({"1000001"});
}

}  // namespace marelle::bloc_data
