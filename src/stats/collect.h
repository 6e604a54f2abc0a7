#pragma once

#include <filesystem>
#include <functional>

#include "platform/store/snapshot.h"
#include "stats/figures.h"

// Counting the figures from the catalogue file, without a screen.
//
// Every figure comes from a few SQL aggregates read in one snapshot of the file:
// - movies per type and per MPAA rating: GROUP BY over CategoryIndex and Mrating, read in index
//   order (no sorting, no table rows touched);
// - length, years, decades and personal ratings: one pass over the table's rows, summed as
//   they come (a few dozen decades and ratings at most, whatever the number of movies);
// - the top actors: two index walks merged by name, ActorIndex (Starring) and CoStarIndex
//   (Co-Starring), each grouped in its index order, so only the current name and the best
//   twenty are held.
namespace reelbase::stats {

inline constexpr std::size_t TopActorCount = 20;

// What `firstPage` is told as soon as the first page's figures are in: movies, types, length,
// years and personal ratings (and so the charts of types and decades), before the MPAA ratings
// and the actors are counted.
using FirstPageReady = std::function<void(const Figures&)>;

// Counts the figures of the catalogue in `snapshot`. Throws store::Stopped when the snapshot is
// stopped meanwhile (from another thread: Escape on the screen).
Figures collectFigures(store::Snapshot& snapshot, const FirstPageReady& firstPage = {});

// The same, in a snapshot of its own of the file.
Figures collectFigures(const std::filesystem::path& catalogue);

}  // namespace reelbase::stats
