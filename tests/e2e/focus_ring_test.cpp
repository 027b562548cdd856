// The keyboard's focus ring seen from outside, as a desktop player meets it:
// a program reads the interactive state line, clicks the controls it sees
// with the mouse (touch lines) and types keys (keys lines), and reads where
// the state's "ring" stands.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/input_script.h"
#include "app/session.h"
#include "platform/null/memory_store.h"
#include "platform/null/null_audio.h"
#include "platform/null/null_draw.h"
#include "platform/null/recording_services.h"

namespace {

struct desktop_player {
    plat::null_draw draw;
    plat::null_audio audio;
    plat::memory_store store;
    plat::recording_services services;
    std::unique_ptr<marelle::app::session> s;
    nlohmann::json state;  // the state line before the coming frame

    explicit desktop_player(const char* screen) {
        marelle::app::options o;
        o.headless = true;
        o.screen = screen;
        o.assets = MARELLE_ASSET_DIR;
        s = std::make_unique<marelle::app::session>(o, marelle::app::backends{&draw, &audio, &store, &services}, 720,
                                                    1280);
        const std::string err = s->boot();
        EXPECT_TRUE(err.empty()) << err;
        state = nlohmann::json::parse(s->state_line());
    }
    // One frame, with this interactive line.
    void send(const nlohmann::json& line) {
        marelle::app::script_line l;
        const auto err = marelle::app::parse_input_line(line.dump(), l);
        ASSERT_FALSE(err) << *err;
        s->step(l.touch ? &*l.touch : nullptr, l.keys ? &*l.keys : nullptr);
        state = nlohmann::json::parse(s->state_line());
    }
    void wait(int frames) {
        for (int i = 0; i < frames; ++i) send({{"keys", nlohmann::json::array()}});
    }
    // The first live, unfrozen entity of this kind in the state (null: none).
    const nlohmann::json* entity(const std::string& kind) const {
        for (const auto& e : state["entities"])
            if (e["kind"] == kind && !e.value("frozen", false)) return &e;
        return nullptr;
    }
    // A click on the control of this kind, where the state says it stands.
    void click(const std::string& kind) {
        const nlohmann::json* e = entity(kind);
        ASSERT_NE(e, nullptr) << "no " << kind << " to click";
        const double x = (*e)["x"], y = (*e)["y"].get<double>() - state["view"]["top"].get<double>();
        send({{"touch", {{0, x, y}}}});
        send({{"touch", nlohmann::json::array()}});
    }
    // A key down in one frame and up in the next.
    void type(const char* key) {
        send({{"keys", {key}}});
        send({{"keys", nlohmann::json::array()}});
    }
    const nlohmann::json& ring() const { return state["ring"]; }
    // Whether the ring shows on the control of this kind.
    ::testing::AssertionResult ring_on(const std::string& kind) const {
        const nlohmann::json* e = entity(kind);
        if (!e) return ::testing::AssertionFailure() << "no " << kind;
        if (ring()["shown"] != true || ring().value("id", -1LL) != (*e)["id"].get<long long>())
            return ::testing::AssertionFailure() << "the ring is " << ring().dump() << ", not on " << kind << " "
                                                 << (*e)["id"];
        return ::testing::AssertionSuccess();
    }
};

// The options window and its keys page opened with the mouse, the page
// closed with Escape: the next Tab shows the ring on "Keys", the control that
// opened it, as when the page was opened by keys.
TEST(focus_ring, a_page_opened_with_the_mouse_and_closed_by_escape_gives_the_ring_back_to_its_opener) {
    desktop_player p("menu");
    p.wait(60);
    p.click("bouton_options");
    p.wait(30);
    p.click("bouton_touches");
    p.wait(10);
    ASSERT_NE(p.entity("fenetre_touches"), nullptr);
    EXPECT_EQ(p.ring()["shown"], false);
    p.type("Escape");
    p.wait(10);
    ASSERT_EQ(p.entity("fenetre_touches"), nullptr);
    ASSERT_NE(p.entity("fenetre_options"), nullptr);
    EXPECT_EQ(p.ring()["shown"], false);
    p.type("Tab");
    EXPECT_TRUE(p.ring_on("bouton_touches"));
    EXPECT_EQ(p.ring()["kind"], "bouton_touches");
    // The same page opened by Enter and closed by Escape: back on "Keys" too.
    p.type("Return");
    p.wait(10);
    EXPECT_TRUE(p.ring_on("bouton_fermer_touches"));
    p.type("Escape");
    p.wait(10);
    EXPECT_TRUE(p.ring_on("bouton_touches"));
    // A click hides the ring; the window closed by a click on its close
    // control gives it back to the gear at the next key.
    p.click("bouton_fermer_options");
    p.wait(30);
    EXPECT_EQ(p.ring()["shown"], false);
    p.type("Tab");
    EXPECT_TRUE(p.ring_on("bouton_options"));
}

}  // namespace
