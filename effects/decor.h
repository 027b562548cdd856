// The ground decor: gravel, leaf shadows, the border pieces and hoops laid by
// the rows, and the seven chalk doodles of the row letters "c" to "i".
#pragma once
#include "effects/a_deplacer.h"

namespace marelle {

class gravier : public a_deplacer {
public:
    using lineage = eng::descends<gravier, a_deplacer>;
    const char* kind() const override { return "gravier"; }
    void create() override;
};

class ombre_feuilles : public a_deplacer {
public:
    using lineage = eng::descends<ombre_feuilles, a_deplacer>;
    const char* kind() const override { return "ombre_feuilles"; }
    void create() override;
};

class bordure : public a_deplacer {
public:
    using lineage = eng::descends<bordure, a_deplacer>;
    const char* kind() const override { return "bordure"; }
    void create() override;
};

class cerceau_1 : public a_deplacer {
public:
    using lineage = eng::descends<cerceau_1, a_deplacer>;
    const char* kind() const override { return "cerceau_1"; }
    void create() override;
};

// The doodles share everything but their image.
class decor_lettre : public a_deplacer {
public:
    using lineage = eng::descends<decor_lettre, a_deplacer>;

protected:
    void setup(const char* sprite);
};
class decor_c : public decor_lettre {
public:
    using lineage = eng::descends<decor_c, decor_lettre>;
    const char* kind() const override { return "decor_c"; }
    void create() override { setup("spr_decor_c"); }
};
class decor_d : public decor_lettre {
public:
    using lineage = eng::descends<decor_d, decor_lettre>;
    const char* kind() const override { return "decor_d"; }
    void create() override { setup("spr_decor_d"); }
};
class decor_e : public decor_lettre {
public:
    using lineage = eng::descends<decor_e, decor_lettre>;
    const char* kind() const override { return "decor_e"; }
    void create() override { setup("spr_decor_e"); }
};
class decor_f : public decor_lettre {
public:
    using lineage = eng::descends<decor_f, decor_lettre>;
    const char* kind() const override { return "decor_f"; }
    void create() override { setup("spr_decor_f"); }
};
class decor_g : public decor_lettre {
public:
    using lineage = eng::descends<decor_g, decor_lettre>;
    const char* kind() const override { return "decor_g"; }
    void create() override { setup("spr_decor_g"); }
};
class decor_h : public decor_lettre {
public:
    using lineage = eng::descends<decor_h, decor_lettre>;
    const char* kind() const override { return "decor_h"; }
    void create() override { setup("spr_decor_h"); }
};
class decor_i : public decor_lettre {
public:
    using lineage = eng::descends<decor_i, decor_lettre>;
    const char* kind() const override { return "decor_i"; }
    void create() override { setup("spr_decor_i"); }
};

// Lays the decor of a row letter "a" to "i" at (x, y); false for other letters.
bool lay_decor(char letter, double x, double y);

}  // namespace marelle
