/*
 * Hands game 14's table builder to the framework.
 */
#include "framework/game.hpp"
#include "games/game14/game14.hpp"

// Pass the function itself, not a call's result.
VANDREL_GAME_MODULE(game14::tables)
