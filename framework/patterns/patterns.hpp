// The clip patterns a game instantiates: scene clips and puzzles.
#pragma once

#include "framework/patterns/common.hpp"
#include "framework/patterns/puzzles.hpp"
#include "framework/patterns/scene.hpp"
