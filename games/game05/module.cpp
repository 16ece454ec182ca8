/*
 * Hands game 5's tables() to the framework as a game module.
 */
#include "framework/game.hpp"
#include "games/game05/game05.hpp"

VANDREL_GAME_MODULE(game05::tables)
