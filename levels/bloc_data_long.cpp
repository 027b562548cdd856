// Long boxes of two, three and four rows, the multi-tap singles and the bare
// spare blocks.
// Each block is drawn as it looks on screen: its last row at the top, row 1
// (met first) at the bottom. "U" rows are continuation rows.
#include "levels/bloc_data.h"

namespace marelle::bloc_data {

void add_long_boxes(bloc_table& t) {
    // Long boxes among plain boxes: staircases of two-row boxes (57), a
    // three-row box framed by two-row boxes in the outer lanes (50, 55, 62),
    // both hands held at once (52, 58). Four-row boxes only in the spare blocks
    // 51, 53 and 54, which no level plays yet.
    t[50] = from_screen({
        "1000001",
        "0001000",
        "U000000",
        "0200020",
        "0010100",
        "U00000a",
        "U000000",
        "20h3002",
        "0100010",
    });
    t[51] = from_screen({
        "U00000a",
        "U0000i0",
        "U000000",
        "2004002",
    });
    t[52] = from_screen({
        "0001000",
        "0i10100",
        "U000000",
        "U000000",
        "3003003",
        "a010100",
        "U000000",
        "c000020",
        "U00000a",
        "0200000",
        "0001000",
    });
    t[53] = from_screen({
        "U00000a",
        "0020000",
        "U000000",
        "U000000",
        "U000000",
        "200040a",
    });
    t[54] = from_screen({
        "U00000a",
        "Ui00000",
        "U000000",
        "2004002",
        "U000000",
        "h020200",
    });
    t[55] = from_screen({
        "U0000i0",
        "2000002",
        "U000000",
        "U000000",
        "0203020",
        "U000000",
        "2000002",
        "0001000",
        "U00000a",
        "U00000a",
        "0300030",
        "U000000",
        "0f20200",
    });
    t[56] = from_screen({
        "U000000",
        "U000000",
        "3003003",
        "10000b1",
    });
    t[57] = from_screen({
        "U000000",
        "2000002",
        "U00000a",
        "02h2020",
        "U000000",
        "U0e0000",
        "3000003",
        "U000000",
        "g000020",
        "U000000",
        "0020000",
        "U000000",
        "0000200",
        "U000000",
        "020000a",
        "0001000",
    });
    t[58] = from_screen({
        "U000000",
        "U000d00",
        "3000003",
        "U000000",
        "0020200",
        "U000000",
        "U000000",
        "03e2030",
        "U0000c0",
        "2000002",
        "U000000",
        "U000000",
        "a030300",
        "0001000",
    });
    t[59] = from_screen({
        "0100010",
        "U000000",
        "U000000",
        "3003003",
    });
    t[60] = from_screen({
        "0001000",
        "a100010",
        "U00000a",
        "000200b",
        "0010100",
    });
    t[61] = from_screen({
        "U000000",
        "0020200",
        "00010h0",
        "U000000",
        "0200020",
        "0001000",
    });
    t[62] = from_screen({
        "U00000a",
        "0002000",
        "0010100",
        "U000000",
        "2000002",
        "0100010",
        "U00000a",
        "U000000",
        "2003002",
        "001010a",
        "1b00001",
    });

    // Multi-tap boxes, alone or in pairs; 63 is the single two-tap box that
    // the tutorial hand shows.
    t[63] = from_screen({"000Y000"});
    t[64] = from_screen({
        "0100010",
        "000Z000",
        "0001000",
        "aY0f0Y0",
    });
    t[65] = from_screen({
        "000Z00a",
        "h0Y0Y00",
    });
    t[66] = from_screen({
        "000Y000",
        "0001000",
        "0Y000Y0",
        "0010100",
        "hY000Ya",
        "0001000",
    });

    // Bare ground; spare, never played.
    t[67] = from_screen({
        "0000000",
        "0000000",
        "0000000",
        "0000000",
        "0000000",
        "0000000",
        "0000000",
        "0000000",
    });
    t[68] = from_screen({
        "0000000",
        "0000000",
        "0000000",
        "0000000",
        "0000000",
        "0000000",
        "0000000",
        "0000000",
        "0000000",
    });
    t[69] = from_screen({
        "0000000",
        "0000000",
        "0000000",
        "0000000",
        "0000000",
    });
    t[70] = from_screen({
        "0000000",
        "0000000",
        "0000000",
        "0000000",
        "0000000",
        "0000000",
        "0000000",
        "0000000",
        "0000000",
    });
}

}  // namespace marelle::bloc_data
