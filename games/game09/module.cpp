/*
 * Passes game09::tables to the macro that declares game 9's module.
 */
#include "framework/game.hpp"
#include "games/game09/game09.hpp"

VANDREL_GAME_MODULE(game09::tables)
