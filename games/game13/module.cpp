/*
 * Hands the table builder game13::tables to the framework's module macro.
 */
#include "framework/game.hpp"
#include "games/game13/game13.hpp"

VANDREL_GAME_MODULE(game13::tables)
