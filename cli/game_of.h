#pragma once

// The game the arguments describe, as the statistics take it.

#include "arguments.h"
#include "pool.h"

inline statistics::Game GameOf(const Arguments& arguments)
{
    statistics::Game game{{arguments.balls, arguments.size}, std::nullopt};
    if (arguments.bonusBalls > 0)
        game.bonus = statistics::Pool{arguments.bonusBalls, arguments.bonusSize};
    return game;
}
