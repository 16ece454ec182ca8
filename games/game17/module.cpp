/*
 * Hands game 17's table builder to the framework as a module.
 */
#include "framework/game.hpp"
#include "games/game17/game17.hpp"

VANDREL_GAME_MODULE(game17::tables)
