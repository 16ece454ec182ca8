/*
 * Hands game 6's table builder to the framework's module macro.
 */
#include "framework/game.hpp"
#include "games/game06/game06.hpp"

VANDREL_GAME_MODULE(game06::tables)
