// Drawing routines shared by the sprite files, and the sprites themselves.
#pragma once
#include <array>

#include "canvas.h"
#include "chalk.h"
#include "geometry.h"
#include "noise.h"
#include "rng.h"
#include "sprites.h"

namespace ag {

// The standard line of the track: a fat white stick pressed firmly.
Stroke track_line();
// A thinner line for doodles and details.
Stroke doodle_line(float width = 5);

using Quad = std::array<Vec2, 4>;
// A square as a child draws it: corners off by a few pixels, slightly turned.
Quad wonky_square(Rng& rng, Vec2 c, float half, float jitter);
Polyline quad_poly(const Quad& q);
// Four freehand sides into a layer, crossing at the corners.
void chalk_quad(ChalkLayer& L, Rng& rng, const Quad& q, const Stroke& st);
// The drawing of one box, empty and validated. Extra chalk (stars, dots) drawn by
// `decorate` goes on both versions, over the fill.
struct BoxArt {
    Color outline = rgb(chalk::white);
    Color fill = rgb(chalk::cream);
    Color wash = rgb(chalk::dust);
    Color accent = rgb(chalk::white);
    bool accent_inner = false;  // a second, coloured line inside the outline
};
void draw_box_pair(Image& empty, Image& done, Rng& rng, const BoxArt& art,
                   void (*decorate)(Image&, Rng&, const Quad&, bool done, const void* ctx) = nullptr,
                   const void* ctx = nullptr);
// A chalk star (outline plus scribbled inside).
void chalk_star(Image& img, Rng& rng, Vec2 c, float r, Color line, Color fill, float width = 5);
// Scribbled fill of a shape, in one colour, onto an image.
void scribble_fill(Image& img, Rng& rng, const Sdf& s, Color c, float angle, float spacing, float width,
                   float opacity = 0.9f, float margin = 3);
// Outline of an arbitrary shape, traced from its distance function.
void chalk_outline(Image& img, Rng& rng, const Sdf& s, Color c, const Stroke& st, float opacity = 0.95f);
// The pressed look of a control: pushed down a few units and in shadow.
Image pressed(const Image& up, int dy = 3);
// A solid chalk body for a button: its colour rubbed in (at `opacity`) under
// two layers of scribbles, outlined in white with `outline`.
void chalk_body(Image& img, Rng& rng, const Sdf& shape, Color c, float opacity, const Stroke& outline);

// The asphalt itself, for the ground and for contact sheets.
Image asphalt(int w, int h, std::uint32_t seed, bool with_marks);

void draw_fond(Frames&, Rng&);
void draw_bordure(Frames&, Rng&);
void draw_ombre_feuilles(Frames&, Rng&);
void draw_gravier(Frames&, Rng&);
void draw_cailloux(Frames&, Rng&);
void draw_cailloux_sol(Frames&, Rng&);
void draw_cerceau(Frames&, Rng&);
void draw_billes(Frames&, Rng&);
void draw_ombre_feuille_animee(Frames&, Rng&);

void draw_case(Frames&, Rng&);
void draw_case_start(Frames&, Rng&);
void draw_case_etoile(Frames&, Rng&);
void draw_etoile_case(Frames&, Rng&);
void draw_case_etoile_1(Frames&, Rng&);
void draw_case_x2(Frames&, Rng&);
void draw_demi_case(Frames&, Rng&);
void draw_nuage(Frames&, Rng&);
void draw_bonbon(Frames&, Rng&);
void draw_masque_lateral(Frames&, Rng&);

void draw_chemin_long(Frames&, Rng&);
void draw_chemin_court(Frames&, Rng&);

void draw_trace(Frames&, Rng&);
void draw_trace_main(Frames&, Rng&);
void draw_trace_frottement(Frames&, Rng&);
void draw_pointeur_perdu(Frames&, Rng&);
void draw_doigt_replay(Frames&, Rng&);
void draw_fleche_perdu(Frames&, Rng&);

void draw_impact(Frames&, Rng&);
void draw_fumee(Frames&, Rng&);
void draw_etoile_touch(Frames&, Rng&);
void draw_particules(Frames&, Rng&);
void draw_rayon(Frames&, Rng&);
void draw_rayon_2(Frames&, Rng&);
void draw_trace_craie(Frames&, Rng&);
void draw_flou_directionnel(Frames&, Rng&);
void draw_confettis(Frames&, Rng&);

void draw_decor_c(Frames&, Rng&);
void draw_decor_d(Frames&, Rng&);
void draw_decor_e(Frames&, Rng&);
void draw_decor_f(Frames&, Rng&);
void draw_decor_g(Frames&, Rng&);
void draw_decor_h(Frames&, Rng&);
void draw_decor_i(Frames&, Rng&);

void draw_fille(Frames&, Rng&);
void draw_fille_bravo(Frames&, Rng&);
void draw_expressions_fille(Frames&, Rng&);
void draw_bulle(Frames&, Rng&);

void draw_bouton_start(Frames&, Rng&);
void draw_bouton_fleche_bas(Frames&, Rng&);
void draw_icon_fleche(Frames&, Rng&);
void draw_bouton_pause(Frames&, Rng&);
void draw_timeline(Frames&, Rng&);
void draw_curseur_timeline(Frames&, Rng&);
void draw_best_timeline(Frames&, Rng&);
void draw_etoiles(Frames&, Rng&);
void draw_bouton_lvl(Frames&, Rng&);
void draw_interface_haut(Frames&, Rng&);
void draw_icons(Frames&, Rng&);
// The run's windows, their controls, the countdown and the tutorial hand.
void draw_fenetre_start_niveau(Frames&, Rng&);
void draw_fenetre_score(Frames&, Rng&);
void draw_bouton_home(Frames&, Rng&);
void draw_bouton_menu_challenge(Frames&, Rng&);
void draw_bouton_rate(Frames&, Rng&);
void draw_bouton_jaune(Frames&, Rng&);
void draw_pas_score(Frames&, Rng&);
void draw_compteur(Frames&, Rng&);
void draw_main_tuto(Frames&, Rng&);
void draw_impact_main(Frames&, Rng&);

// The level map. A chapter tile's picture reaches this far beyond its rectangle.
inline constexpr int kTileMargin = 14;
void draw_tile(Image& img, Rng& rng, int k);
template <int K>
void draw_case_lvl(Frames& f, Rng& rng) {
    draw_tile(f[0], rng, K);
}
void draw_petite_etoile(Frames&, Rng&);
void draw_bouton_difficulte(Frames&, Rng&);
void draw_bouton_gauche(Frames&, Rng&);
// The chalk ledge under the map's bottom controls.
void draw_rebord_carte(Frames&, Rng&);
void draw_bouton_droite(Frames&, Rng&);
void draw_gamine_crayonne(Frames&, Rng&);
void draw_gamine_crayonne_bras(Frames&, Rng&);
void draw_fenetre_premier_niveau(Frames&, Rng&);
void draw_girl_buste(Frames&, Rng&);
// The menu, the options window, the flags, the quit and end screens.
void draw_logo(Frames&, Rng&);
void draw_bouton_challenge_mode(Frames&, Rng&);
void draw_bouton_normal_mode(Frames&, Rng&);
void draw_bouton_child_mode(Frames&, Rng&);
void draw_bouton_options(Frames&, Rng&);
void draw_bouton_icone(Frames&, Rng&);
void draw_bouton_milieu(Frames&, Rng&);
void draw_fenetre_options(Frames&, Rng&);
void draw_drapeau_anglais(Frames&, Rng&);
void draw_drapeau_francais(Frames&, Rng&);
void draw_drapeau_chinois(Frames&, Rng&);
void draw_bouton_link_partner(Frames&, Rng&);
void draw_logo_partner(Frames&, Rng&);
void draw_decor_menu(Frames&, Rng&);

}  // namespace ag
