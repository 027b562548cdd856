// The game's screens by number and name, and what each does when it opens.
#pragma once

namespace marelle {

// Fills the runtime's screen table.
void register_screens();
// Fits the view to the display's shape; every screen's creation calls it.
void adapt_ecran();
// Called once at start-up, before the first screen.
void ini_couleur_transition();

}  // namespace marelle
