/*
 * Hands game 16's table builder to the framework's module macro.
 */
#include "framework/game.hpp"
#include "games/game16/game16.hpp"

VANDREL_GAME_MODULE(game16::tables)
