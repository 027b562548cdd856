// Dense blocks, reverse long boxes, spare path blocks and the multi-tap singles.
// Each block is drawn as it looks on screen: its last row at the top, row 1
// (met first) at the bottom. "U" rows are continuation rows.
#include "levels/bloc_data.h"

namespace marelle::bloc_data {

// Fills blocks 136 to 180 by assigning each number the rows from_screen returns, so the last
// string written in a picture becomes row 1. In these pictures the U rows above a long box or path
// give it room: a row with a 2 is followed by at least one U row, a 3 by at least two, J or K by
// two, and A or B by three. Reverse boxes work the other way round, with the U row right below the
// R. Adding or removing a row has to keep these groups together.
void add_dense_and_reverse(bloc_table& t) {
    // Dense blocks: three boxes in 38 of the group's 100 steps, in shapes
    // that swing both hands around the middle (1-4-7, 2-4-6, 1-3-5 against
    // 3-5-7). Every block has at least one step of three, and the short ones
    // chain well: 151 three times in a row alternates two shapes.
    t[136] = from_screen({
        "0010100",
        "10f0001",
        "1000001",
        "0101010",
    });
    t[137] = from_screen({
        "10h0001",
        "001010a",
        "0101010",
        "000G0i0",
        "1000100",
        "000100a",
        "1010001",
    });
    t[138] = from_screen({
        "0001000",
        "0100010",
        "000Y000",
        "1001001",
        "0Y000Y0",
    });
    t[139] = from_screen({
        "1000001",
        "a010100",
        "101000G",
        "0001h00",
        "D000101",
    });
    t[140] = from_screen({
        "1000001",
        "010001a",
        "1010001",
        "000D000",
        "1000100",
        "0010100",
        "h101010",
    });
    t[141] = from_screen({
        "0010100",
        "U000000",
        "2002f02",
    });
    t[142] = from_screen({
        "0010100",
        "Ui00000",
        "2002002",
        "001010i",
    });
    t[143] = from_screen({
        "10101i0",
        "0100010",
        "1001001",
    });
    t[144] = from_screen({
        "aY000Y0",
        "1000101",
    });
    // Row 3, 0102010, starts a two-row box in lane 4 between two plain boxes; the U in row 4 is
    // there for lane 4 alone.
    t[145] = from_screen({
        "1000001",
        "U000000",
        "0102010",
        "1000001",
        "0001000",
    });
    t[146] = from_screen({"0101010"});
    // The picture ends on the third U row after the B in row 2, so the next block's row 1 starts
    // clear of it.
    t[147] = from_screen({
        "U00000a",
        "U000000",
        "U000000",
        "B000101",
        "1000f01",
    });
    t[148] = from_screen({
        "1000101",
        "ag01000",
        "0010100",
        "U00000a",
        "0000020",
        "0001000",
        "1010001",
        "g10001a",
        "1000001",
        "U000000",
        "0020200",
        "0001000",
        "1010100",
        "0100010",
        "1i00001",
        "0010100",
        "0101010",
        "a001000",
    });
    t[149] = from_screen({
        "1000001",
        "U00000a",
        "U000000",
        "00J0101",
        "U000000",
        "U000000",
        "101000J",
        "U00000a",
        "U000000",
        "K0001g1",
        "0100010",
    });
    // Row 2 starts three three-row boxes at once, in lanes 2, 4 and 6. They reach up through the U
    // rows 3 and 4, and 1000001 in row 5 is the next step.
    t[150] = from_screen({
        "0010001",
        "001010a",
        "0100010",
        "1000001",
        "U000000",
        "U000000",
        "030303b",
        "1001001",
    });
    t[151] = from_screen({
        "100c001",
        "0101010",
    });
    t[152] = from_screen({
        "0010100",
        "1001001",
    });
    t[153] = from_screen({
        "1001001",
        "0001000",
        "e010001",
        "000Y000",
        "101010a",
        "0Y000Y0",
    });
    t[154] = from_screen({
        "a001000",
        "101000G",
        "g001000",
        "D000101",
    });
    t[155] = from_screen({
        "0001000",
        "1010001",
        "0100010",
        "10001h1",
    });
    t[156] = from_screen({
        "010101b",
        "1000001",
        "0010100",
        "1000001",
        "0101010",
        "U00000a",
        "U000000",
        "U000000",
        "1000Ab1",
        "0001000",
    });
    t[157] = from_screen({
        "1001001",
        "U000000",
        "0020200",
        "a101010",
    });

    // Reverse long boxes: taken at the top and pulled down against the
    // scrolling. Each stands right above the continuation row that holds its
    // lower cell; in 159 to 163, 165 to 167, 169 and 172 that row comes first.
    t[158] = from_screen({
        "0001000",
        "R00000R",
        "U000000",
        "002020d",
        "000G000",
        "0R000Ra",
        "U00000a",
        "0001000",
    });
    // The R is in row 2, so row 1 must be a U row: it keeps the lower cell inside this block,
    // whichever block was played before it.
    t[159] = from_screen({
        "001010b",
        "000R000",
        "U000000",
    });
    t[160] = from_screen({
        "a001000",
        "00R0R00",
        "U00000a",
    });
    t[161] = from_screen({
        "0000D00",
        "0001000",
        "a0R0000",
        "U000000",
    });
    t[162] = from_screen({
        "0001000",
        "a10001b",
        "0000R00",
        "U000000",
    });
    t[163] = from_screen({
        "0001000",
        "R00000R",
        "Uf00000",
        "Uh0000a",
        "0000J00",
        "0100010",
        "000R000",
        "U000000",
    });
    t[164] = from_screen({
        "U000000",
        "U00i000",
        "K000K00",
        "00101b0",
        "R00000R",
        "U000000",
        "a00Z000",
        "0001000",
        "0R00000",
        "U00000a",
        "0001000",
    });
    // Row 5 is shared in the same way: it ends the long boxes begun in row 4 and holds the lower
    // cell of the R in row 6.
    t[165] = from_screen({
        "U000000",
        "0000200",
        "000R000",
        "U00000a",
        "0200g20",
        "000100a",
        "0000R00",
        "U000000",
    });
    t[166] = from_screen({
        "0101010",
        "a00000R",
        "U000000",
        "U00000a",
        "3000J00",
        "0010100",
        "aY000Y0",
        "0001000",
        "000i0R0",
        "U000000",
    });
    t[167] = from_screen({
        "0001000",
        "0100010",
        "0bR0000",
        "U000000",
    });
    // The K in row 5 needs rows 6 and 7, and the reverse boxes in row 8 need row 7 for their lower
    // cells. Taking out either U row would break one of the two.
    t[168] = from_screen({
        "U00000a",
        "U000000",
        "000J000",
        "b0R0R00",
        "U000000",
        "Rh0000R",
        "Ug00000",
        "U000000",
        "00K0000",
        "000100a",
        "R000000",
        "U000000",
        "0010100",
    });
    // At 22 rows this is the longest block of the group. It opens on a U row for the R in row 2
    // and closes on one for the two-row box in row 21.
    t[169] = from_screen({
        "U000000",
        "0002000",
        "000100a",
        "D00000G",
        "0001000",
        "0R000R0",
        "U00000a",
        "0010100",
        "R00000R",
        "Ud00000",
        "U000000",
        "00K000a",
        "0001000",
        "fY000Y0",
        "0001000",
        "0R000R0",
        "U000000",
        "0002000",
        "0100010",
        "0001000",
        "00R000a",
        "U000000",
    });
    t[170] = from_screen({
        "0010100",
        "a001000",
        "R00000R",
        "U000f00",
        "0000010",
        "U000000",
        "U000000",
        "0030000",
        "1000001",
        "0001000",
        "a0000R0",
        "U000000",
        "0001000",
    });
    // Row 3 mixes both directions: its R boxes in lanes 1 and 7 reach down into row 2, while the
    // three-row box in lane 3 reaches up through rows 4 and 5.
    t[171] = from_screen({
        "U00000a",
        "U000000",
        "R03000R",
        "U000000",
        "0001000",
    });
    t[172] = from_screen({
        "a0D0000",
        "0010100",
        "000R000",
        "U000000",
    });

    // Spare path blocks. 173 opens on a six-character row: the missing
    // seventh lane reads as empty.
    t[173] = from_screen({
        "U000000",
        "U000000",
        "U000000",
        "00A0A01",
        "U000000",
        "U000000",
        "U000000",
        "B000B0",
    });
    // The number of U rows follows the longest item in the row. Row 1 pairs an A with a three-row
    // box: the box is done after row 3, but the A keeps row 4 as a U row too.
    t[174] = from_screen({
        "U000000",
        "U000000",
        "U000000",
        "B000200",
        "U00000a",
        "U000000",
        "U000000",
        "000A003",
    });
    t[175] = from_screen({
        "U000000",
        "U000000",
        "00J0J0J",
        "U000000",
        "U000000",
        "K00000J",
    });
    t[176] = from_screen({
        "U000000",
        "U000000",
        "1000J0J",
        "U00000a",
        "U000000",
        "0K0K000",
    });
    t[177] = from_screen({
        "U000000",
        "U000000",
        "U000000",
        "1000A0a",
        "U000000",
        "U000000",
        "U000000",
        "00B0001",
    });
    t[178] = from_screen({
        "U000000",
        "U000000",
        "300000J",
        "U000000",
        "U000000",
        "K00030a",
    });

    // A single two-tap and a single three-tap box.
    t[179] = from_screen({"000Y000"});
    t[180] = from_screen({"000Z000"});
}

}  // namespace marelle::bloc_data
