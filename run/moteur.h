// The run driver: the one entity that plays a track on the game screen. It
// lays the start box and the rows, moves the track, feeds rows, checks the
// miss lines and the row-together rule, and scans the fingers.
#pragma once
#include <string>
#include <vector>

#include "game/track.h"
#include "run/run_state.h"

namespace marelle {

class case_;
struct box_letter;

class moteur : public track {
public:
    using lineage = eng::descends<moteur, track>;
    ~moteur() override;
    const char* kind() const override { return "moteur"; }
    void create() override;
    void early_update() override;
    void update() override;
    void render() override;
    void on_timer(int t) override;
    void describe(eng::json_writer& w) const override;

    // The track as the boxes and the effects see it.
    double centre() const override { return milieu; }
    double descent() const override { return v_dest; }
    int row_laid() const override { return ligne; }
    bool paused() const override { return run.paused(); }
    void last_row_laid() override { fin_crea_case = 1; }
    void start(double x, double y) override { run.start(x, y); }
    void lose(int code) override { run.lose(code); }

    // The driver's timers.
    enum timer_slot : int {
        click_timer = 1,         // counts the frames since the last touched box, 7 at a time
        slow_down_timer = 8,     // a lost track slows down, every frame
        fly_out_timer = 9,       // the retry arrow's fly-out
        score_window_timer = 10  // the score window after a win
    };

    // The run's phases and what changes them.
    run_state run{*this};

    // The block order to play instead of the level's (headless play), set
    // before the driver is created; empty: the level's own.
    static std::vector<int>& forced_order();

    double milieu = 384;
    double vit_start = 0, vit_max = 0, acc_vit = 0;
    std::vector<int> ordre_blocs;  // ordre_blocs[0] is entry 1
    int longueur_timeline = 0;
    double v = 0, v_dest = 0;
    int n_ordre_blocs = 1;  // entry number, from 1
    int ligne_bloc = 0;
    std::string type_ligne;
    double hauteur_case = -80;
    int ligne = 0;
    std::vector<int> n_cases;  // by row number, grows with the track
    int ligne_a_toucher = 1;
    int n_cases_touchees = 0;
    double y_case = -80;
    int fin_crea_case = 0, fin = 0, mort = 0;
    int timer_click = 0;
    int timer_son = 0;
    double derniere_case_touchee_y = 0;
    long start_frame = -1;  // the frame the start box's release started the run

    int& n_cases_at(int row);
    int n_cases_of(int row) const;

    // One physical row: the next row of the order, decoded and laid at hauteur_case.
    void feed_row();
    // The row decoder: lays the entities of type_ligne at hauteur_case.
    void affect_case();
    // The touch scan of fingers 0 to 3.
    void touch_scan();
    // Validation of a touched box by finger n.
    void case_touchee(case_& c, int n);

private:
    void apply_difficulty();
    void lay_box_letter(const box_letter& b, const std::string& row);
    int current_block() const;
};

// The run driver of the current screen, if any.
moteur* the_moteur();

}  // namespace marelle
