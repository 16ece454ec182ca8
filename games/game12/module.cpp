/*
 * Plugs Game 12 into the framework by naming its tables function.
 */
#include "framework/game.hpp"
#include "games/game12/game12.hpp"

VANDREL_GAME_MODULE(game12::tables)
