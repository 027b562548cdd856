// Two-tap boxes, sideways boxes of every length and the first reverse boxes.
// Each block is drawn as it looks on screen: its last row at the top, row 1
// (met first) at the bottom. "U" rows are continuation rows.
#include "levels/bloc_data.h"

namespace marelle::bloc_data {

// Fills blocks 71 to 109 in three groups: two-tap boxes with plain steps, sideways boxes with long
// ones, and spare long-box blocks. Each picture passes through from_screen, so its bottom string
// is row 1. Most long boxes have U rows above them for as long as they are held, but some blocks
// put other steps there on purpose, so a missing U row has to be read together with the lanes
// around it. Reverse boxes have their U row right below.
void add_taps_and_slides(bloc_table& t) {
    // Two-tap boxes in every block, answered by plain hops, so the rhythm
    // changes from row to row: tap-tap, hop, tap-tap. Three-tap boxes in 77
    // and 80, long boxes in 71, 74, 78 and 80, sideways boxes in 89.
    t[71] = from_screen({
        "U000000",
        "0020200",
        "0100010",
        "ag0Y000",
        "U000000",
        "0020200",
        "0001000",
        "00Y0000",
    });
    t[72] = from_screen({
        "0001000",
        "000Y000",
        "a10f010",
        "000Y000",
    });
    t[73] = from_screen({
        "a0010g0",
        "00Y0Y00",
    });
    t[74] = from_screen({
        "U00000a",
        "0020200",
        "0010100",
        "000Y000",
        "U000000",
        "0200020",
    });
    t[75] = from_screen({
        "000Y000",
        "0010100",
        "0b00Y0a",
        "0001000",
        "Y00000Y",
    });
    t[76] = from_screen({
        "000100i",
        "0Y000Y0",
    });
    // The picture reads the same from top and bottom, so it plays the same in either order; an
    // edit to one half needs its mirror in the other to keep that.
    t[77] = from_screen({
        "1000001",
        "0Y000Y0",
        "0010100",
        "000Z000",
        "0010100",
        "0Y000Y0",
        "1000001",
    });
    t[78] = from_screen({
        "U000000",
        "2000002",
        "0001000",
        "000Y000",
        "U00000a",
        "0200020",
        "c00100a",
        "Y00000Y",
        "U000000",
        "002020a",
        "0100010",
        "000Y000",
    });
    t[79] = from_screen({
        "0100010",
        "0000Y00",
        "a001000",
        "0Y000Y0",
        "10g0001",
        "000Y000",
        "0i10100",
        "000Y000",
    });
    // Fifteen rows, the longest block of this function. It opens and closes on a three-tap box,
    // and each of its three long-box rows has one U row above it.
    t[80] = from_screen({
        "000Z000",
        "U000000",
        "0h20200",
        "0010100",
        "000Y00h",
        "U00000a",
        "0200020",
        "000100a",
        "Z00000Z",
        "0010100",
        "00000Y0",
        "U000000",
        "0002000",
        "a100f10",
        "000Z000",
    });
    t[81] = from_screen({
        "000Y000",
        "0100010",
        "000Y000",
        "a010100",
        "Y00000Y",
    });
    t[82] = from_screen({
        "000Y000",
        "a100010",
        "00Y0000",
        "1000001",
        "f00Y000",
        "a010100",
        "b000Y00",
        "0001000",
    });
    t[83] = from_screen({
        "a001000",
        "0100010",
        "a00Y000",
        "0010100",
        "0Y00000",
        "00010b0",
        "1000001",
        "000Y000",
    });
    t[84] = from_screen({
        "0001000",
        "000Y000",
        "0010100",
        "000Y000",
        "1000001",
        "f000Y00",
        "0001000",
        "0Y000Yb",
    });
    t[85] = from_screen({
        "000Y0f0",
        "a010100",
        "00Y0000",
        "0001000",
        "010001a",
        "g00Y000",
    });
    t[86] = from_screen({
        "000Y000",
        "b10001a",
        "000Y000",
        "1000001",
        "0010100",
        "0Y000Y0",
    });
    t[87] = from_screen({
        "a100010",
        "000Y000",
        "h001000",
        "0Y000Y0",
        "0001000",
        "0Y00000",
    });
    t[88] = from_screen({
        "a001h00",
        "0000Y00",
        "0100010",
        "000Y000",
    });
    t[89] = from_screen({
        "0Y000Y0",
        "a000G00",
        "00D0000",
        "000Y000",
    });

    // Sideways boxes of all six kinds with long boxes. In 93 the long boxes
    // have no continuation rows: the other hand plays the next steps while
    // one finger is held. 102 crosses the whole track both ways. Reverse long
    // boxes appear in 98, 99 and 103.
    t[90] = from_screen({
        "010101g",
        "0001000",
        "D00000G",
        "U000000",
        "U00000a",
        "af30200",
        "1000001",
        "0000G00",
        "00D0000",
        "U000000",
        "0002000",
        "000000G",
        "D00000h",
    });
    // The four-row box in row 1 takes the three U rows above it, so the G in row 5 comes once the
    // hold is over.
    t[91] = from_screen({
        "a001000",
        "0i0000G",
        "U000000",
        "U000000",
        "U000000",
        "D00040a",
    });
    t[92] = from_screen({
        "U000000",
        "0002000",
        "U000000",
        "D000002",
        "000000G",
        "U00000a",
        "U000000",
        "2030000",
        "000D00b",
        "U000000",
        "2000G00",
        "0001000",
    });
    // Lane 1 is held over rows 1 to 3 while the H in row 2 and the box in row 3 are played. Lane 7
    // is then held over rows 4 to 6, with the E in row 5. In row 6 the next hold starts in lane 1,
    // so the two hands swap there.
    t[93] = from_screen({
        "0000010",
        "2000000",
        "E000000",
        "0000003",
        "0001d0a",
        "000000H",
        "3000000",
    });
    // The long boxes of row 6 have no U row either: the D in lane 3 falls in row 7, where lanes 1
    // and 7 are still held.
    t[94] = from_screen({
        "0000G0a",
        "00D0000",
        "2000002",
        "0000G01",
        "000D000",
        "1000G0g",
        "D00010a",
        "00h1000",
    });
    t[95] = from_screen({
        "a100000",
        "000000H",
        "1000000",
        "0bE0000",
    });
    t[96] = from_screen({
        "1000G00",
        "D000001",
    });
    // Block 44 with its two rows swapped: here the G in lane 5 comes first and the D in lane 3
    // second.
    t[97] = from_screen({
        "00D0000",
        "0000G00",
    });
    t[98] = from_screen({
        "U000000",
        "D00f00G",
        "U000000",
        "U00000a",
        "0300030",
        "R00g00R",
        "U000000",
        "0010100",
        "000R000",
        "U0000b0",
    });
    t[99] = from_screen({
        "0R000R0",
        "U00000a",
        "a010100",
        "000R000",
        "U000000",
        "0R000R0",
        "U000000",
        "0001000",
    });
    t[100] = from_screen({
        "0101010",
        "1000001",
        "0000G00",
        "00D0000",
        "U000i00",
        "0002000",
        "1000G0a",
        "00g1000",
        "D000001",
    });
    t[101] = from_screen({
        "U00000a",
        "D00000G",
        "U0f0000",
        "U000000",
        "0303030",
        "a001000",
    });
    t[102] = from_screen({
        "0001000",
        "0010100",
        "000000I",
        "0001000",
        "F000000",
        "e001000",
    });
    // Row 6 does double duty: it is the upper cell of the two-row box in row 5 and the lower cell
    // of the reverse boxes in row 7.
    t[103] = from_screen({
        "000100a",
        "0R000R0",
        "U000000",
        "0002000",
        "00101ba",
        "R00000R",
        "U000000",
        "0001000",
    });
    t[104] = from_screen({
        "U00000a",
        "0200000",
        "0000G0d",
        "U000000",
        "D000002",
        "0001000",
    });
    t[105] = from_screen({
        "000100a",
        "U0000g0",
        "D000002",
        "0000Gb0",
        "U000000",
        "U000000",
        "0303030",
        "0010100",
    });

    // Spare long-box blocks; in 107 to 109 the second hand plays while a
    // long box is held.
    t[106] = from_screen({
        "U000000",
        "Uf0000a",
        "U000000",
        "0030000",
        "U00000b",
        "U000000",
        "U00000a",
        "1000400",
    });
    t[107] = from_screen({
        "0001000",
        "2000002",
        "00Y0Y00",
        "g001000",
        "0200020",
        "000Y000",
    });
    t[108] = from_screen({
        "000Y000",
        "0001000",
        "0200e20",
        "1000001",
        "000200a",
        "0101010",
    });
    // The three-row box starts in row 2 and holds lane 1 through row 4, while lane 5 is played in
    // row 3 and lanes 4 and 7 in row 4.
    t[109] = from_screen({
        "1000001",
        "0020200",
        "0001001",
        "0000100",
        "3000000",
        "a00100i",
    });
}

}  // namespace marelle::bloc_data
