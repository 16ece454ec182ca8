// The entry points of game 3's module.
#include "framework/game.hpp"
#include "games/game03/game03.hpp"

VANDREL_GAME_MODULE(game03::tables)
