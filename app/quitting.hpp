// What both programs do with progress still unsaved when they end.
#pragma once

#include <string>

#include "platform/store.hpp"

namespace app {

// The exit status of a program that ends with changes it could not save.
constexpr int kUnsavedStatus = 3;

// The last try to save, waiting up to two seconds for a busy database. Empty when nothing is left
// unsaved; else why and what was lost, by game, e.g. "Progress cannot be saved: the disk is full.
// Not saved on quitting: 15 changes to game 4, 1 change to the launcher."
std::string saveOnQuitting(platform::StoreManager& stores);

// A message as lines of at most `width` characters for a message box, which does not break lines
// itself: broken at spaces, a longer word (a path) after a '/' where it has one, else at the width.
std::string brokenIntoLines(const std::string& text, size_t width = 60);

}  // namespace app
