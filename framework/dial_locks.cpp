/*
 * Expands each table line into a completed puzzle row and a clip layout. The row is completed
 * first, because the layout takes its dial count, letter and reward parts from it. The plural
 * builders apply the single ones in table order.
 */
#include "framework/dial_locks.hpp"

namespace framework {

namespace {

// k counts from zero: x 100 with step 40 gives 180 for k = 2.
platform::Rect stepped(const platform::Rect& first, double step, size_t k) {
    return {first.x + static_cast<double>(k) * step, first.y, first.w, first.h};
}

}  // namespace

patterns::DialPuzzleRow dialPuzzleRow(const DialLock& lock) {
    patterns::DialPuzzleRow r = lock.row;
    // A count the row already gives is kept; an answer of four frames otherwise gives four dials.
    if (r.dials == 0) r.dials = static_cast<int>(r.answer.size());
    return r;
}

std::vector<patterns::DialPuzzleRow> dialPuzzleRows(const std::vector<DialLock>& table) {
    std::vector<patterns::DialPuzzleRow> rows;
    rows.reserve(table.size());
    for (const DialLock& lock : table) rows.push_back(dialPuzzleRow(lock));
    return rows;
}

ClipRow<patterns::DialPuzzleRow> dialLockClip(const DialLock& lock, const DialLockArt& art) {
    ClipRow<patterns::DialPuzzleRow> clip{.layout = {lock.symbol, lock.end}, .row = dialPuzzleRow(lock)};
    patterns::Layout& l = clip.layout;
    if (!art.endLabel.empty()) l.label(lock.end, art.endLabel);
    const std::string& letter = clip.row.letter.empty() ? art.letter : clip.row.letter;
    // 0 leaves the dials up to the last frame; otherwise an end frame of 5 takes them away after
    // frame 4.
    const int dialsTo = art.dialsOnEnd ? 0 : lock.end - 1;
    // Names count from 1 but positions from 0, so the first dial stands exactly at firstDial.
    for (int k = 1; k <= clip.row.dials; ++k)
        l.place(letter + std::to_string(k), art.dial, stepped(art.firstDial, art.dialStep, size_t(k - 1)), 1,
                dialsTo);
    const auto& parts = clip.row.reward.pickups;
    // The reward's parts appear from the end frame on, under the names the puzzle row gives them.
    for (size_t i = 0; i < parts.size(); ++i)
        l.place(parts[i].part, art.item, stepped(art.firstItem, art.itemStep, i), lock.end);
    if (!lock.shows.empty()) l.place("clue", lock.shows, art.shownAt, lock.end);
    for (const auto& p : art.also) l.place(p.name, p.symbol, p.rect, p.first, p.last);
    return clip;
}

ClipRows<patterns::DialPuzzleRow> dialLockClips(const std::vector<DialLock>& table, const DialLockArt& art) {
    ClipRows<patterns::DialPuzzleRow> out;
    out.reserve(table.size());
    for (const DialLock& lock : table) out.push_back(dialLockClip(lock, art));
    return out;
}

}  // namespace framework
