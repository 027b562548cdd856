/*
 * Lists the sprites the tool can draw, paints one on request, and turns the result into the forms
 * it is saved in. A row is taken from the table by name and handed to render_sprite, whose frames
 * then go to strip_rgba8 for the colours and to mask_file for the opaque pixels, while
 * manifest_line needs the row alone. Those two take the width and height as arguments and do not
 * check them, so they must be the w and h of the same row. The table is the one piece of shared
 * state, and nothing changes it once it is built.
 */
#include "sprites.h"

#include <cstdio>

#include "draw.h"
#include "../../screens/map_layout.h"

namespace ag {

namespace {
// Short names for the table's precise column, which manifest_line writes out as "precise" or
// "bbox".
constexpr bool P = true, B = false;
// A chapter tile's picture: its rectangle on the map and a margin all round.
constexpr int tile_w(int k) { return int(marelle::map::tiles[k].w()) + 2 * kTileMargin; }
// The cast drops any fraction of the tile's size before the margins are added, so the result is a
// whole number of pixels.
constexpr int tile_h(int k) { return int(marelle::map::tiles[k].h()) + 2 * kTileMargin; }
}

// The table is built on the first call and lives until the program ends, so references and
// pointers to its rows stay valid.
const std::vector<SpriteDef>& sprite_defs() {
    // Columns: name, frames, w, h, ox, oy, the precise flag and the drawing function. Sizes are
    // per frame, not for the whole strip. In the three spr_masque_lateral rows h and oy grow
    // together by 160, so oy stays 75 above the bottom edge (310 - 235, 470 - 395, 630 - 555);
    // change one and the other must follow.
    static const std::vector<SpriteDef> defs = {
        // The ground and what lies on it.
        {"spr_fond", 1, 384, 700, 0, 0, B, draw_fond},
        {"spr_bordure", 1, 60, 170, 0, 85, B, draw_bordure},
        {"spr_ombre_feuilles", 1, 220, 220, 110, 110, B, draw_ombre_feuilles},
        {"spr_gravier", 3, 14, 14, 7, 7, B, draw_gravier},
        {"spr_cailloux", 1, 18, 18, 9, 9, B, draw_cailloux},
        {"spr_cailloux_sol", 1, 20, 10, 10, 5, B, draw_cailloux_sol},
        {"spr_cerceau_1", 1, 130, 130, 65, 65, B, draw_cerceau},
        {"spr_billes", 6, 32, 32, 15, 15, B, draw_billes},
        {"spr_ombre_feuille_animee", 1, 300, 300, 150, 150, B, draw_ombre_feuille_animee},
        // The track.
        {"spr_case", 6, 150, 150, 75, 75, P, draw_case},
        {"spr_case_start", 6, 150, 150, 75, 75, P, draw_case_start},
        {"spr_case_etoile", 2, 150, 150, 75, 75, P, draw_case_etoile},
        {"spr_etoile_case", 1, 90, 90, 45, 45, B, draw_etoile_case},
        {"spr_case_etoile_1", 2, 150, 150, 75, 75, P, draw_case_etoile_1},
        {"spr_case_x2", 3, 150, 150, 75, 75, P, draw_case_x2},
        {"spr_demi_case", 3, 150, 160, 75, 80, B, draw_demi_case},
        {"spr_nuage", 2, 300, 180, 150, 90, P, draw_nuage},
        {"spr_bonbon", 1, 100, 100, 50, 50, P, draw_bonbon},
        {"spr_chemin_long", 2, 420, 640, 320, 560, P, draw_chemin_long},
        {"spr_chemin_court", 2, 420, 480, 320, 400, P, draw_chemin_court},
        {"spr_masque_lateral_2", 1, 150, 310, 75, 235, P, draw_masque_lateral},
        {"spr_masque_lateral_3", 1, 150, 470, 75, 395, P, draw_masque_lateral},
        {"spr_masque_lateral_4", 1, 150, 630, 75, 555, P, draw_masque_lateral},
        // Marks left on the ground.
        {"spr_trace", 3, 70, 110, 35, 55, B, draw_trace},
        {"spr_trace_main", 3, 110, 120, 55, 60, B, draw_trace_main},
        {"spr_trace_frottement", 1, 60, 60, 30, 30, B, draw_trace_frottement},
        {"spr_pointeur_perdu", 1, 110, 110, 55, 55, B, draw_pointeur_perdu},
        {"spr_fleche_perdu", 1, 60, 90, 30, 90, B, draw_fleche_perdu},
        {"spr_doigt_replay", 1, 84, 84, 42, 42, B, draw_doigt_replay},
        // Light and dust.
        {"spr_impact", 1, 32, 32, 16, 16, B, draw_impact},
        {"spr_fumee", 1, 90, 90, 45, 45, B, draw_fumee},
        {"spr_etoile_touch", 1, 64, 64, 32, 32, B, draw_etoile_touch},
        {"spr_particules", 4, 16, 16, 8, 8, B, draw_particules},
        {"spr_rayon", 1, 80, 240, 40, 120, B, draw_rayon},
        {"spr_rayon_2", 1, 80, 240, 40, 120, B, draw_rayon_2},
        {"spr_rayon_3", 1, 80, 240, 40, 120, B, draw_rayon},
        {"spr_confettis", 6, 28, 28, 14, 14, B, draw_confettis},
        {"spr_trace_craie", 2, 420, 330, 210, 165, B, draw_trace_craie},
        {"spr_flou_directionnel", 2, 40, 640, 20, 320, B, draw_flou_directionnel},
        // Doodles around the track.
        {"spr_decor_c", 1, 110, 110, 55, 55, B, draw_decor_c},
        {"spr_decor_d", 1, 110, 110, 55, 55, B, draw_decor_d},
        {"spr_decor_e", 1, 110, 110, 55, 55, B, draw_decor_e},
        {"spr_decor_f", 1, 110, 110, 55, 55, B, draw_decor_f},
        {"spr_decor_g", 1, 110, 110, 55, 55, B, draw_decor_g},
        {"spr_decor_h", 1, 110, 110, 55, 55, B, draw_decor_h},
        {"spr_decor_i", 1, 110, 110, 55, 55, B, draw_decor_i},
        // The girl.
        {"spr_fille", 1, 200, 300, 100, 150, B, draw_fille},
        {"spr_fille_bravo", 1, 200, 300, 100, 150, B, draw_fille_bravo},
        {"spr_expressions_fille", 6, 200, 300, 100, 150, B, draw_expressions_fille},
        {"spr_bulle", 1, 440, 180, 220, 90, B, draw_bulle},
        // Interface.
        {"spr_bouton_start", 4, 140, 80, 70, 40, P, draw_bouton_start},
        {"spr_bouton_fleche_bas", 2, 170, 170, 85, 85, P, draw_bouton_fleche_bas},
        {"spr_icon_fleche", 1, 110, 110, 55, 55, B, draw_icon_fleche},
        {"spr_bouton_pause", 2, 110, 110, 55, 55, P, draw_bouton_pause},
        {"spr_timeline", 1, 40, 800, 20, 800, B, draw_timeline},
        {"spr_curseur_timeline", 1, 60, 60, 30, 30, B, draw_curseur_timeline},
        {"spr_best_timeline", 1, 60, 24, 30, 12, B, draw_best_timeline},
        {"spr_etoiles", 2, 80, 80, 40, 40, B, draw_etoiles},
        {"spr_bouton_lvl", 1, 130, 130, 65, 65, B, draw_bouton_lvl},
        {"spr_interface_haut", 1, 768, 150, 0, 0, B, draw_interface_haut},
        {"spr_icons", 4, 80, 80, 40, 40, B, draw_icons},
        {"spr_fenetre_start_niveau", 1, 580, 330, 290, 165, B, draw_fenetre_start_niveau},
        {"spr_fenetre_score", 1, 580, 390, 290, 195, B, draw_fenetre_score},
        {"spr_bouton_home", 2, 130, 130, 65, 65, P, draw_bouton_home},
        {"spr_bouton_menu_challenge", 2, 130, 130, 65, 65, P, draw_bouton_menu_challenge},
        {"spr_bouton_rate", 2, 130, 130, 65, 65, P, draw_bouton_rate},
        {"spr_bouton_jaune", 1, 130, 130, 65, 65, B, draw_bouton_jaune},
        {"spr_pas_score", 1, 80, 80, 40, 40, B, draw_pas_score},
        {"spr_compteur", 3, 270, 300, 135, 150, B, draw_compteur},
        {"spr_main_tuto", 2, 260, 330, 100, 256, B, draw_main_tuto},
        {"spr_impact_main", 5, 48, 48, 24, 24, B, draw_impact_main},
        // The level map.
        {"spr_case_lvl_1", 1, tile_w(1), tile_h(1), tile_w(1) / 2, tile_h(1) / 2, B, draw_case_lvl<1>},
        {"spr_case_lvl_2", 1, tile_w(2), tile_h(2), tile_w(2) / 2, tile_h(2) / 2, B, draw_case_lvl<2>},
        {"spr_case_lvl_3", 1, tile_w(3), tile_h(3), tile_w(3) / 2, tile_h(3) / 2, B, draw_case_lvl<3>},
        {"spr_case_lvl_4", 1, tile_w(4), tile_h(4), tile_w(4) / 2, tile_h(4) / 2, B, draw_case_lvl<4>},
        {"spr_case_lvl_5", 1, tile_w(5), tile_h(5), tile_w(5) / 2, tile_h(5) / 2, B, draw_case_lvl<5>},
        {"spr_case_lvl_6", 1, tile_w(6), tile_h(6), tile_w(6) / 2, tile_h(6) / 2, B, draw_case_lvl<6>},
        {"spr_case_lvl_7", 1, tile_w(7), tile_h(7), tile_w(7) / 2, tile_h(7) / 2, B, draw_case_lvl<7>},
        {"spr_case_lvl_8", 1, tile_w(8), tile_h(8), tile_w(8) / 2, tile_h(8) / 2, B, draw_case_lvl<8>},
        {"spr_case_lvl_9", 1, tile_w(9), tile_h(9), tile_w(9) / 2, tile_h(9) / 2, B, draw_case_lvl<9>},
        {"spr_case_lvl_10", 1, tile_w(10), tile_h(10), tile_w(10) / 2, tile_h(10) / 2, B, draw_case_lvl<10>},
        {"spr_case_lvl_11", 1, tile_w(11), tile_h(11), tile_w(11) / 2, tile_h(11) / 2, B, draw_case_lvl<11>},
        {"spr_petite_etoile", 2, 26, 26, 13, 14, B, draw_petite_etoile},
        {"spr_bouton_difficulte", 2, 40, 90, 20, 45, B, draw_bouton_difficulte},
        {"spr_bouton_gauche", 2, 34, 90, 17, 45, B, draw_bouton_gauche},
        {"spr_bouton_droite", 2, 34, 90, 17, 45, B, draw_bouton_droite},
        {"spr_rebord_carte", 1, 768, 204, 0, 200, B, draw_rebord_carte},
        {"spr_gamine_crayonne", 1, 240, 320, 80, 150, B, draw_gamine_crayonne},
        {"spr_gamine_crayonne_bras", 1, 140, 230, 118, 16, B, draw_gamine_crayonne_bras},
        {"spr_fenetre_premier_niveau", 1, 640, 400, 320, 200, B, draw_fenetre_premier_niveau},
        {"spr_girl_buste", 1, 200, 140, 100, 70, B, draw_girl_buste},
        // The menu, the options window, the language flags, the quit and end screens.
        {"spr_logo", 3, 600, 300, 300, 150, B, draw_logo},
        {"spr_bouton_challenge_mode", 1, 340, 180, 170, 90, B, draw_bouton_challenge_mode},
        {"spr_bouton_normal_mode", 1, 280, 90, 140, 45, B, draw_bouton_normal_mode},
        {"spr_bouton_child_mode", 1, 320, 124, 160, 62, B, draw_bouton_child_mode},
        {"spr_bouton_options", 1, 120, 120, 60, 60, P, draw_bouton_options},
        {"spr_bouton_icone", 2, 130, 130, 65, 65, P, draw_bouton_icone},
        {"spr_bouton_milieu", 1, 40, 90, 20, 45, B, draw_bouton_milieu},
        {"spr_fenetre_options", 1, 880, 640, 440, 320, B, draw_fenetre_options},
        {"spr_drapeau_anglais", 2, 180, 128, 90, 64, B, draw_drapeau_anglais},
        {"spr_drapeau_francais", 2, 180, 128, 90, 64, B, draw_drapeau_francais},
        {"spr_drapeau_chinois", 2, 180, 128, 90, 64, B, draw_drapeau_chinois},
        {"spr_bouton_link_partner", 1, 260, 80, 130, 40, B, draw_bouton_link_partner},
        {"spr_logo_partner", 1, 200, 80, 100, 40, B, draw_logo_partner},
        {"spr_decor_menu", 1, 640, 160, 320, 80, B, draw_decor_menu},
    };
    return defs;
}

// Goes through the rows in order and compares the text exactly, case included. If two rows had the
// same name, the first would win and the second could not be reached from here.
const SpriteDef* find_sprite(const std::string& name) {
    for (auto& d : sprite_defs())
        if (name == d.name) return &d;
    // An unknown name gives null, so test the result before dereferencing it for render_sprite.
    return nullptr;
}

// The drawing function gets all the frames at once, so it can carry a shape or an animation from
// one to the next.
Frames render_sprite(const SpriteDef& def) {
    Frames frames(def.frames, Image(def.w, def.h));
    // The generator is seeded from the sprite's name and is new for each call, so adding or moving
    // rows does not disturb the random details of other sprites. Renaming a sprite can change its
    // picture. It also lets spr_rayon and spr_rayon_3, which share a drawing function and a size,
    // start from different seeds.
    Rng rng(name_seed(def.name));
    def.draw(frames, rng);
    for (auto& f : frames) f.clamp();
    return frames;
}

// Lays the frames side by side in one image, w * n wide and h high, four bytes to a pixel. Six
// frames of 150 by 150 make a 900 by 150 strip of 540000 bytes.
std::vector<std::uint8_t> strip_rgba8(const Frames& frames, int w, int h) {
    int n = int(frames.size());
    // Casting the first factor makes the whole product a size_t, so a large strip does not
    // overflow int.
    std::vector<std::uint8_t> out(std::size_t(w) * n * h * 4);
    for (int f = 0; f < n; ++f) {
        auto px = frames[f].rgba8();
        // A strip row holds one row of every frame, so frames are copied row by row and not as
        // blocks. With w = 150 and n = 6, row 1 of frame 2 is read from byte 600 and written at
        // (900 + 300) * 4 = 4800.
        for (int y = 0; y < h; ++y)
            std::copy_n(&px[std::size_t(y) * w * 4], w * 4, &out[(std::size_t(y) * w * n + std::size_t(f) * w) * 4]);
    }
    return out;
}

// The result mixes text lines with raw bits that may include zero bytes, so write it in binary
// mode and by its size, not as a C string.
std::string mask_file(const Frames& frames, int w, int h) {
    char head[64];
    std::snprintf(head, sizeof head, "MASK %d %d %d\n", w, h, int(frames.size()));
    std::string out = head;
    // Rounded up so that each row starts on a new byte: a width of 150 takes 19 bytes, and the
    // last 2 bits stay zero.
    int bpr = (w + 7) / 8;
    // After the bits, each frame's opaque bounds (left top right bottom,
    // inclusive; 0 0 -1 -1 when empty), so the game need not scan for them.
    std::string bounds = "BOUNDS\n";
    for (auto& f : frames) {
        auto px = f.rgba8();
        // The bounds start inside out, so the first opaque pixel sets all four, and r stays -1 if
        // there is none.
        int l = w, t = h, r = -1, b = -1;
        for (int y = 0; y < h; ++y) {
            std::string row(bpr, '\0');
            // A pixel counts as opaque from alpha 16 out of 255, so the faintest edges are left
            // out of both the bits and the bounds.
            for (int x = 0; x < w; ++x)
                if (px[(std::size_t(y) * w + x) * 4 + 3] >= 16) {
                    // The leftmost pixel is the highest bit: x = 10 sets 0x80 >> 2 = 0x20 in byte
                    // 1.
                    row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
                    l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y);
                }
            out += row;
        }
        // An empty frame still holds l = w and t = h here; they are reset to give the agreed 0 0
        // -1 -1.
        if (r < 0) l = t = 0, b = -1;
        bounds += std::to_string(l) + ' ' + std::to_string(t) + ' ' + std::to_string(r) + ' ' + std::to_string(b) + '\n';
    }
    // The bounds are gathered apart because they follow the bits of the last frame. A reader finds
    // them by skipping bpr * h * frames bytes after the header line, 17100 for six frames of 150
    // by 150.
    return out + bounds;
}

// Fields are separated by single spaces, so a sprite's name must not contain one. The spr_case row
// gives "spr_case 6 150 150 75 75 precise".
std::string manifest_line(const SpriteDef& d) {
    char line[160];
    // snprintf cuts a line that would outgrow the buffer, and its newline would go first; the
    // names in the table are far shorter than that.
    std::snprintf(line, sizeof line, "%s %d %d %d %d %d %s\n", d.name, d.frames, d.w, d.h, d.ox, d.oy,
                  d.precise ? "precise" : "bbox");
    return line;
}

}  // namespace ag
