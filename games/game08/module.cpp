/*
 * Hands this game's table builder to the framework through its module macro.
 */
#include "framework/game.hpp"
#include "games/game08/game08.hpp"

VANDREL_GAME_MODULE(game08::tables)
