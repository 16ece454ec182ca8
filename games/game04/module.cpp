/*
 * Hands game 4's tables() to the framework through its module macro.
 */
#include "framework/game.hpp"
#include "games/game04/game04.hpp"

VANDREL_GAME_MODULE(game04::tables)
