/*
 * Hands the table builder of game 1 to the framework's module macro.
 */
#include "framework/game.hpp"
#include "games/game01/game01.hpp"

VANDREL_GAME_MODULE(game01::tables)
