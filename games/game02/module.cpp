/*
 * Plugs game 2's table builder into the framework's module macro.
 */
#include "framework/game.hpp"
#include "games/game02/game02.hpp"

VANDREL_GAME_MODULE(game02::tables)
