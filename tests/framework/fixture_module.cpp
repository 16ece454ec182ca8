// The fixture game built as a module library, as the loader opens games.
#include "fixture.hpp"

namespace {
framework::GameTables fixtureGame() { return fixture::tables(framework::Family::A, 5); }
}  // namespace

VANDREL_GAME_MODULE(fixtureGame)
