// A player at a keyboard: reads the interactive state line, as a person reads
// the screen, and answers with the keys held in the coming frame, as a line
// of the interactive mode that carries only "keys". It plays the run with the
// seven lane keys (S D F Space J K L): each step's lanes pressed together
// once the step has come down far enough, held boxes held until they are
// won, multi-tap boxes tapped again after a frame up, the start box pressed
// with Space.
#pragma once
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_support {

class keyboard_player {
public:
    // The answer to one state line.
    std::string next(const std::string& state_line) {
        const auto s = nlohmann::json::parse(state_line);
        held_ = choose(s);
        nlohmann::json keys = nlohmann::json::array();
        for (int lane : held_) keys.push_back(lane_names[lane - 1]);
        return nlohmann::json{{"keys", keys}}.dump();
    }

    int most_keys = 0;  // the most keys held at once

private:
    static constexpr const char* lane_names[7] = {"S", "D", "F", "Space", "J", "K", "L"};
    // A step is pressed once its boxes have come this far down the screen.
    static constexpr double press_line = 430;

    std::set<int> held_;                 // lanes held in the last frame
    std::map<int, long long> holds_;     // lane -> the held box's id
    bool start_down_ = false;
    int last_tap_row_ = -1;
    long last_tap_frame_ = -10;

    // Whether a held box's finger is past the line where lifting it wins, by
    // a safe margin (as a careful player lifts), with the track moving dy.
    static bool past_line(const nlohmann::json& box, const nlohmann::json& finger, double dy) {
        constexpr double margin = 24;
        const std::string kind = box["kind"];
        const double h = box["hauteur"].get<double>();
        const double bx = box["x"].get<double>(), by = box["y"].get<double>() + dy;
        const double fx = finger["x"].get<double>(), ty = finger["y"].get<double>() + 30;
        const double reach = h == 2 ? 60 : 160.0 * (h - 1.5);
        if (kind.rfind("chemin", 0) == 0) return ty < by - 160.0 * (h - 1.5) - margin;
        if (kind == "case_retour_2") return ty > by + 60 + margin;
        if (kind.rfind("case_droite", 0) == 0) return fx - bx > reach + margin;
        if (kind.rfind("case_gauche", 0) == 0) return bx - fx > reach + margin;
        return ty < by - (h == 2 ? 80 : reach) - margin;  // a long box, upward
    }

    std::set<int> choose(const nlohmann::json& s) {
        std::set<int> out;
        if (s["screen"] != "game" || !s.contains("moteur")) return out;
        const auto& g = s["etat_global"];
        const auto& m = s["moteur"];
        const long frame = s["frame"].get<long>();
        if (g["start"].get<int>() == 0) {
            // Space down, then up on the start box.
            start_down_ = !start_down_;
            if (start_down_) out.insert(4);
            holds_.clear();
            return out;
        }
        if (m["mort"].get<int>() != 0 || m["fin"].get<int>() != 0 || g["pause"].get<int>() != 0) {
            holds_.clear();
            return out;
        }
        const double milieu = m["milieu"].get<double>();
        const int row = m["ligne_a_toucher"].get<int>();
        auto lane_of = [&](double x) { return static_cast<int>(std::lround((x - milieu) / 80)) + 4; };

        const double v = m["v"].get<double>(), v_dest = m["v_dest"].get<double>();
        const double dy = v_dest + (v - v_dest) / 10;

        // Held boxes stay held while they are being played, and are let go
        // once the finger is past the box's line.
        std::map<long long, const nlohmann::json*> by_id;
        for (const auto& e : s["entities"]) by_id[e["id"].get<long long>()] = &e;
        std::map<int, const nlohmann::json*> finger_of_lane;
        for (const auto& f : s["fingers"])
            if (f.contains("key"))
                for (int lane = 1; lane <= 7; ++lane)
                    if (f["key"] == lane_names[lane - 1]) finger_of_lane[lane] = &f;
        for (auto it = holds_.begin(); it != holds_.end();) {
            auto b = by_id.find(it->second);
            auto f = finger_of_lane.find(it->first);
            const bool going = b != by_id.end() && (*b->second)["validee"].get<int>() == 0 &&
                               ((*b->second)["touche"].get<int>() == 1 ||
                                ((*b->second)["touche"].get<int>() == 0 && held_.count(it->first)));
            if (going && (f == finger_of_lane.end() || !past_line(*b->second, *f->second, dy))) {
                out.insert(it->first);
                ++it;
            } else {
                it = holds_.erase(it);
            }
        }

        std::vector<const nlohmann::json*> step;
        for (const auto& e : s["entities"]) {
            if (!e.contains("ligne") || !e.contains("validee")) continue;
            if (e["ligne"].get<int>() != row || e["validee"].get<int>() != 0) continue;
            if (e["type_case"] == "bonbon" || e["kind"] == "case_start") continue;
            step.push_back(&e);
        }
        if (step.empty()) return out;
        double highest = 1e9;
        for (const auto* e : step) highest = std::min(highest, (*e)["y"].get<double>());
        const bool multi_tap = (*step.front())["type_case"] == "case_x2";
        const bool just_tapped = multi_tap && last_tap_row_ == row && last_tap_frame_ == frame - 1;
        if (highest + dy < press_line || just_tapped) return out;

        // Every lane of the step must be free, and four keys at most.
        std::set<int> lanes;
        for (const auto* e : step) {
            const int lane = lane_of((*e)["x"].get<double>());
            if (out.count(lane) || held_.count(lane) || lanes.count(lane)) return out;
            lanes.insert(lane);
        }
        if (out.size() + lanes.size() > 4) return out;
        for (const auto* e : step) {
            const int lane = lane_of((*e)["x"].get<double>());
            out.insert(lane);
            if (e->contains("case_gagnee")) holds_[lane] = (*e)["id"].get<long long>();
        }
        if (multi_tap) {
            last_tap_row_ = row;
            last_tap_frame_ = frame;
        }
        most_keys = std::max(most_keys, static_cast<int>(out.size()));
        return out;
    }
};

}  // namespace testing_support
