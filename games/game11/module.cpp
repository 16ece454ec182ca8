/*
 * Hands game11::tables to the framework, which gets the whole game through it.
 */
#include "framework/game.hpp"
#include "games/game11/game11.hpp"

VANDREL_GAME_MODULE(game11::tables)
