/*
 * Passes game07::tables to the framework's macro for declaring a game module.
 */
#include "framework/game.hpp"
#include "games/game07/game07.hpp"

VANDREL_GAME_MODULE(game07::tables)
