#include "game/sprite_id.h"

#include <cstdint>
#include <iterator>

#include "engine/runtime.h"

namespace marelle {

int sprite_id(const char* name) {
    // Boxes and decor are created by the dozen with the code's own names: a
    // name's address keeps a reference to its image, found again only when
    // the registry changed.
    struct kept {
        const char* name = nullptr;
        eng::sprite_ref ref{nullptr};
    };
    static kept slots[256];
    kept& k = slots[(reinterpret_cast<std::uintptr_t>(name) >> 3) % std::size(slots)];
    if (k.name != name) k = {name, eng::sprite_ref(name)};
    return k.ref.id(eng::rt().sprites);
}
int sprite_id(eng::sprite_ref& ref) { return ref.id(eng::rt().sprites); }

}  // namespace marelle
