/*
 * Passes the game's tables() function to the framework's module macro.
 */
#include "framework/game.hpp"
#include "games/game15/game15.hpp"

VANDREL_GAME_MODULE(game15::tables)
