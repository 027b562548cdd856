#include "boxes/box_letters.h"

#include "boxes/bonbon.h"
#include "boxes/case_long.h"
#include "boxes/case_x2.h"
#include "boxes/chemin.h"
#include "boxes/nuage.h"
#include "engine/runtime.h"

namespace marelle {

namespace {

template <class T>
case_* lay(double x, double y) {
    return eng::rt().world.create<T>(x, y);
}

template <int taps>
case_* lay_taps(double x, double y) {
    case_x2* b = eng::rt().world.create<case_x2>(x, y);
    b->n_clic = taps;
    return b;
}

constexpr box_letter letters[] = {
    {'1', lay<case_>},
    {'2', lay<case_2>},
    {'3', lay<case_3>},
    {'4', lay<case_4>},
    {'9', lay<bonbon>},
    {'J', lay<chemin_2>},
    {'K', lay<chemin_4>},
    {'D', lay<case_droite>},
    {'E', lay<case_droite_3>},
    {'F', lay<case_droite_4>},
    {'G', lay<case_gauche>},
    {'H', lay<case_gauche_3>},
    {'I', lay<case_gauche_4>},
    {'A', lay<chemin_1>},
    {'B', lay<chemin_3>},
    {'N', lay<nuage>},
    {'Y', lay_taps<2>},
    {'Z', lay_taps<3>},
    {'R', lay<case_retour_2>, true},
};

}  // namespace

std::span<const box_letter> box_letters() { return letters; }

}  // namespace marelle
