/*
 * Exposes game18::tables to the framework as this module's game.
 */
#include "framework/game.hpp"
#include "games/game18/game18.hpp"

VANDREL_GAME_MODULE(game18::tables)
