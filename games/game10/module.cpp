/*
 * Hands game10::tables to the framework's module macro, which registers the game.
 */
#include "framework/game.hpp"
#include "games/game10/game10.hpp"

VANDREL_GAME_MODULE(game10::tables)
