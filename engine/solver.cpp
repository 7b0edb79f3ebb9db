#include "engine/solver.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string_view>
#include <thread>
#include <tuple>
#include <unordered_map>

#include "engine/cell_codes.h"
#include "engine/simulation.h"

namespace engine {
namespace {

constexpr int kCells = kBoardSize * kBoardSize;
constexpr std::uint8_t kGone = 255;      // a crushed cube's slot
constexpr std::uint8_t kFar = 255;       // no relaxed path
constexpr std::uint32_t kNoParent = std::numeric_limits<std::uint32_t>::max();
constexpr int kMaxHeuristic = 254;
constexpr std::uint64_t kAllPushes = ~std::uint64_t{0};  // every push of a state still to try

inline int PosOf(int x, int y) { return (y - 1) * kBoardSize + (x - 1); }
inline int XOf(int pos) { return pos % kBoardSize + 1; }
inline int YOf(int pos) { return pos / kBoardSize + 1; }

constexpr std::array<Direction, 4> kDirections{Direction::Left, Direction::Right, Direction::Up,
                                               Direction::Down};

inline std::uint64_t HashBytes(const std::uint8_t* p, std::size_t n) {
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
  while (n >= 8) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    h = (h ^ v) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
    p += 8;
    n -= 8;
  }
  std::uint64_t v = 0;
  std::memcpy(&v, p, n);
  h = (h ^ v) * 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 29;
  return h;
}

// What stays fixed while a level is played, and how a state is laid out.
//
// A state is a byte string: one byte per cube of the start position (its cell, or kGone once
// crushed), grouped by colour; then one bit per cracked block (broken), one bit per trapdoor
// (closed); then one flag byte that marks a board that shows every sphere covered although no
// move has come to rest on it (the start, or after a crush), which the game does not count as
// a win.
struct Level {
  Board empty;  // the start board without its cubes
  int cubeCount = 0;
  std::array<int, kColorCount + 2> groupStart{};  // group g: slots [groupStart[g], groupStart[g+1])
  std::vector<int> slotGroup;
  std::vector<int> crackedCells;
  std::vector<int> trapCells;
  std::array<int, kCells> crackedIndex{};
  std::array<int, kCells> trapIndex{};
  int crackedOffset = 0, trapOffset = 0, flagOffset = 0, keyLength = 0;
  struct Sphere {
    int pos;
    int color;
  };
  std::vector<Sphere> spheres;
  std::array<std::vector<int>, kColorCount + 1> spheresOfColor;  // indices into spheres
  // Cells where some cube may come to rest in some position reachable from the start (a
  // superset: see RestCells). A cube elsewhere can stop nothing.
  std::array<bool, kCells> canRest{};
  // Every cube and sphere has one of the six colours, so the key alone tells a covered board
  // (the engine's win test reads the colours as they are, whatever their value).
  bool keyTellsWin = true;
};

constexpr std::array<int, 4> kDx{-1, 1, 0, 0};  // in the order of kDirections
constexpr std::array<int, 4> kDy{0, 0, -1, 1};
constexpr std::array<int, 4> kStep{-1, 1, -kBoardSize, kBoardSize};  // the same steps on a cell index

// Something a sliding cube may stop against at pos, now or later: a wall, a trapdoor (it may
// close), a cracked block (it may still stand), or a cell a cube may rest on. Off the board
// counts too.
bool MayStop(const Level& lv, int x, int y) {
  if (!OnBoard(x, y)) return true;
  const CellKind k = lv.empty.at(x, y).kind;
  return k == CellKind::Block || k == CellKind::Trapdoor || k == CellKind::CrackedBlock ||
         lv.canRest[static_cast<std::size_t>(PosOf(x, y))];
}

// A cube may be on or pass over this cell at some time: floor, spheres, trapdoors that are
// still open, cracked blocks once broken.
bool MayPass(CellKind k) {
  return k == CellKind::Empty || k == CellKind::Sphere || k == CellKind::Trapdoor || k == CellKind::CrackedBlock;
}

// Every cell a cube can come to rest on, over every position reachable from the start: the
// start cells, then, until nothing changes, every cell a slide from a cell found so far may
// end on (each cracked block taken as both broken and standing, each trapdoor as both open and
// closed, each cell found so far as holding a cube). A real push always ends on such a cell,
// so the set holds every cell a cube ever rests on; crush blocks stop no cube.
void RestCells(Level& lv, const std::vector<int>& cubeCells) {
  lv.canRest.fill(false);
  for (int pos : cubeCells) lv.canRest[static_cast<std::size_t>(pos)] = true;
  for (bool changed = true; changed;) {
    changed = false;
    for (int pos = 0; pos < kCells; ++pos) {
      if (!lv.canRest[static_cast<std::size_t>(pos)]) continue;
      for (std::size_t d = 0; d < 4; ++d) {
        for (int x = XOf(pos) + kDx[d], y = YOf(pos) + kDy[d]; OnBoard(x, y) && MayPass(lv.empty.at(x, y).kind);
             x += kDx[d], y += kDy[d]) {
          const auto at = static_cast<std::size_t>(PosOf(x, y));
          if (!lv.canRest[at] && MayStop(lv, x + kDx[d], y + kDy[d])) {
            lv.canRest[at] = true;
            changed = true;
          }
        }
      }
    }
  }
}

int GroupOf(CubeColor c) {
  int v = static_cast<int>(c);
  return (v >= 1 && v <= kColorCount) ? v : 0;
}

CellKind FloorUnder(CellKind k) {
  switch (k) {
    case CellKind::Cube: return CellKind::Empty;
    case CellKind::CubeOnSphere: return CellKind::Sphere;
    case CellKind::CubeOnTrapdoor: return CellKind::Trapdoor;
    default: return k;
  }
}

CellKind WithCube(CellKind floor) {
  switch (floor) {
    case CellKind::Sphere: return CellKind::CubeOnSphere;
    case CellKind::Trapdoor: return CellKind::CubeOnTrapdoor;
    default: return CellKind::Cube;
  }
}

Level Analyse(const Board& start, std::vector<std::uint8_t>& startKey) {
  Level lv;
  lv.empty = start;
  lv.crackedIndex.fill(-1);
  lv.trapIndex.fill(-1);
  std::array<std::vector<int>, kColorCount + 1> cubesOfGroup;
  for (int y = 1; y <= kBoardSize; ++y) {
    for (int x = 1; x <= kBoardSize; ++x) {
      Cell& c = lv.empty.at(x, y);
      int pos = PosOf(x, y);
      if (IsCubeKind(c.kind)) cubesOfGroup[static_cast<std::size_t>(GroupOf(c.cubeColor))].push_back(pos);
      c.kind = FloorUnder(c.kind);
      c.arrow = 0;
      c.cubeColor = CubeColor::None;
      if (c.kind != CellKind::Sphere && c.kind != CellKind::CubeOnSphere) c.sphereColor = CubeColor::None;
      if (c.kind == CellKind::CrackedBlock) {
        lv.crackedIndex[static_cast<std::size_t>(pos)] = static_cast<int>(lv.crackedCells.size());
        lv.crackedCells.push_back(pos);
      } else if (c.kind == CellKind::Trapdoor) {
        lv.trapIndex[static_cast<std::size_t>(pos)] = static_cast<int>(lv.trapCells.size());
        lv.trapCells.push_back(pos);
      } else if (c.kind == CellKind::Sphere) {
        int color = GroupOf(c.sphereColor);
        lv.spheres.push_back({pos, color});
        lv.spheresOfColor[static_cast<std::size_t>(color)].push_back(static_cast<int>(lv.spheres.size()) - 1);
      }
    }
  }
  std::vector<int> cubeCells;
  for (const auto& cells : cubesOfGroup) cubeCells.insert(cubeCells.end(), cells.begin(), cells.end());
  lv.keyTellsWin = cubesOfGroup[0].empty() && lv.spheresOfColor[0].empty();
  RestCells(lv, cubeCells);
  for (int g = 0; g <= kColorCount; ++g) {
    lv.groupStart[static_cast<std::size_t>(g)] = lv.cubeCount;
    for (int pos : cubesOfGroup[static_cast<std::size_t>(g)]) {
      startKey.push_back(static_cast<std::uint8_t>(pos));
      lv.slotGroup.push_back(g);
      ++lv.cubeCount;
    }
  }
  lv.groupStart[kColorCount + 1] = lv.cubeCount;
  lv.crackedOffset = lv.cubeCount;
  lv.trapOffset = lv.crackedOffset + static_cast<int>((lv.crackedCells.size() + 7) / 8);
  lv.flagOffset = lv.trapOffset + static_cast<int>((lv.trapCells.size() + 7) / 8);
  lv.keyLength = lv.flagOffset + 1;
  startKey.resize(static_cast<std::size_t>(lv.keyLength), 0);
  startKey[static_cast<std::size_t>(lv.flagOffset)] = IsSolved(start) ? 1 : 0;
  return lv;
}

// Set bits of a cube mask of the assignment (at most 12 cubes); a table, as the build targets no
// particular processor and the call into the compiler's runtime showed up in profiles.
inline int PopCount(std::size_t mask) {
  static const std::array<std::uint8_t, 4096> table = [] {
    std::array<std::uint8_t, 4096> t{};
    for (std::size_t i = 1; i < t.size(); ++i) t[i] = static_cast<std::uint8_t>(t[i / 2] + (i & 1));
    return t;
  }();
  return table[mask & 4095];
}

inline bool Bit(const std::uint8_t* key, int offset, int i) {
  return (key[offset + i / 8] >> (i % 8)) & 1;
}
inline void SetBit(std::uint8_t* key, int offset, int i) {
  key[offset + i / 8] = static_cast<std::uint8_t>(key[offset + i / 8] | (1u << (i % 8)));
}

// Puts the state on a board that shows the level without its cubes (lv.empty, or a board
// Restore has cleared).
void Decode(const Level& lv, const std::uint8_t* key, Board& board) {
  for (std::size_t i = 0; i < lv.crackedCells.size(); ++i) {
    if (Bit(key, lv.crackedOffset, static_cast<int>(i))) {
      int pos = lv.crackedCells[i];
      board.at(XOf(pos), YOf(pos)).kind = CellKind::Empty;
    }
  }
  for (std::size_t i = 0; i < lv.trapCells.size(); ++i) {
    if (Bit(key, lv.trapOffset, static_cast<int>(i))) {
      int pos = lv.trapCells[i];
      board.at(XOf(pos), YOf(pos)).kind = CellKind::Block;
    }
  }
  for (int s = 0; s < lv.cubeCount; ++s) {
    if (key[s] == kGone) continue;
    Cell& c = board.at(XOf(key[s]), YOf(key[s]));
    c.kind = WithCube(c.kind);
    int g = lv.slotGroup[static_cast<std::size_t>(s)];
    c.cubeColor = static_cast<CubeColor>(g);
  }
}

// Takes the state Decode put on the board off again, cell by cell: cheaper than a fresh copy.
void Restore(const Level& lv, const std::uint8_t* key, Board& board) {
  for (int pos : lv.crackedCells) board.at(XOf(pos), YOf(pos)) = lv.empty.at(XOf(pos), YOf(pos));
  for (int pos : lv.trapCells) board.at(XOf(pos), YOf(pos)) = lv.empty.at(XOf(pos), YOf(pos));
  for (int s = 0; s < lv.cubeCount; ++s) {
    if (key[s] != kGone) board.at(XOf(key[s]), YOf(key[s])) = lv.empty.at(XOf(key[s]), YOf(key[s]));
  }
}

// The canonical state of a board, read cell by cell: what the incremental update must match.
void EncodeBoard(const Level& lv, const Board& board, bool solvedFlag, std::vector<std::uint8_t>& key) {
  key.assign(static_cast<std::size_t>(lv.keyLength), 0);
  std::array<int, kColorCount + 1> fill{};
  for (int g = 0; g <= kColorCount; ++g) fill[static_cast<std::size_t>(g)] = lv.groupStart[static_cast<std::size_t>(g)];
  for (int pos = 0; pos < kCells; ++pos) {
    const Cell& c = board.at(XOf(pos), YOf(pos));
    if (IsCubeKind(c.kind)) {
      int g = GroupOf(c.cubeColor);
      int& f = fill[static_cast<std::size_t>(g)];
      if (f < lv.groupStart[static_cast<std::size_t>(g) + 1]) key[static_cast<std::size_t>(f++)] = static_cast<std::uint8_t>(pos);
    }
    int ci = lv.crackedIndex[static_cast<std::size_t>(pos)];
    if (ci >= 0 && c.kind != CellKind::CrackedBlock) SetBit(key.data(), lv.crackedOffset, ci);
    int ti = lv.trapIndex[static_cast<std::size_t>(pos)];
    if (ti >= 0 && c.kind == CellKind::Block) SetBit(key.data(), lv.trapOffset, ti);
  }
  for (int g = 0; g <= kColorCount; ++g) {
    for (int f = fill[static_cast<std::size_t>(g)]; f < lv.groupStart[static_cast<std::size_t>(g) + 1]; ++f)
      key[static_cast<std::size_t>(f)] = kGone;
  }
  key[static_cast<std::size_t>(lv.flagOffset)] = solvedFlag ? 1 : 0;
}

void SortGroups(const Level& lv, std::uint8_t* key) {
  for (int g = 0; g <= kColorCount; ++g) {
    int a = lv.groupStart[static_cast<std::size_t>(g)], b = lv.groupStart[static_cast<std::size_t>(g) + 1];
    if (b - a > 1) std::sort(key + a, key + b);
  }
}

// Lower bound on the moves still needed, from a relaxation: a cube runs straight over cells that
// are not walls, crush blocks or closed trapdoors (cracked blocks count as floor, other cubes as
// absent) and stops where something may stop it (MayStop; without stopAware, anywhere). Every
// real move is such a run, each sphere needs a cube of its own, and one move moves one cube, so
// the cheapest assignment of cubes to spheres is admissible. It is also consistent: a move
// changes one cube's run count by at most 1, and closing a trapdoor only takes a way away
// (trapdoors count as stoppers whether open or closed).
// Each lane has its own (cache-line aligned: lanes run side by side).
class alignas(64) Bound {
 public:
  Bound(const Level& lv, bool stopAware) : lv_(lv), stopAware_(stopAware) {}

  // kDead when some sphere can no longer get a cube of its colour.
  static constexpr int kDead = std::numeric_limits<int>::max();

  // The bound of a state; with `costs`, also each colour's share of it (kColorCount + 1 entries).
  int Estimate(const std::uint8_t* key, int* costs = nullptr) {
    if (lv_.spheres.empty()) {
      if (costs != nullptr) std::fill(costs, costs + kColorCount + 1, 0);
      return 0;
    }
    const std::uint8_t* dist = TableFor(key);
    int total = 0;
    for (int color = 0; color <= kColorCount; ++color) {
      const int cost = ColourCost(dist, key, color);
      if (cost == kDead) return kDead;
      if (costs != nullptr) costs[color] = cost;
      total += cost;
    }
    return total;
  }

  // The bound of a successor whose push moved (or crushed) a cube of colour `group` and left
  // every trapdoor as it was: only that colour's share can have changed.
  int Reestimate(const std::uint8_t* key, const int* parentCosts, int parentTotal, int group) {
    if (lv_.spheres.empty()) return 0;
    const int cost = ColourCost(TableFor(key), key, group);
    if (cost == kDead) return kDead;
    return parentTotal - parentCosts[group] + cost;
  }

  // True when the two states have the same trapdoors closed (so the same distance table).
  bool SameTraps(const std::uint8_t* a, const std::uint8_t* b) const {
    return std::equal(a + lv_.trapOffset, a + lv_.flagOffset, b + lv_.trapOffset);
  }

 private:
  int ColourCost(const std::uint8_t* dist, const std::uint8_t* key, int color) {
    const auto& sph = lv_.spheresOfColor[static_cast<std::size_t>(color)];
    if (sph.empty()) return 0;
    if (color == 0) return kDead;  // a sphere of no valid colour can never be matched
    int a = lv_.groupStart[static_cast<std::size_t>(color)], b = lv_.groupStart[static_cast<std::size_t>(color) + 1];
    int cubes[kCells];
    int n = 0;
    for (int s = a; s < b; ++s)
      if (key[s] != kGone) cubes[n++] = key[s];
    if (n < static_cast<int>(sph.size())) return kDead;
    if (sph.size() < 2 || n > kCachedCubes) return Assign(dist, sph, cubes, n);
    // The matching of more than one sphere is the dear part of the bound, and a colour's
    // cells come back in state after state (every push of another colour keeps them): keep
    // the last answers, looked up by the table and the cells themselves.
    std::uint64_t h = reinterpret_cast<std::uintptr_t>(dist) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(color);
    for (int i = 0; i < n; ++i) h = (h ^ static_cast<std::uint64_t>(cubes[i])) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 29;
    CachedCost& e = cache_[h & (kCacheEntries - 1)];
    bool hit = e.table == dist && e.color == color && e.count == n;
    for (int i = 0; hit && i < n; ++i) hit = e.cells[i] == cubes[i];
    if (hit) return e.cost;
    const int cost = Assign(dist, sph, cubes, n);
    e.table = dist;
    e.color = static_cast<std::uint8_t>(color);
    e.count = static_cast<std::uint8_t>(n);
    for (int i = 0; i < n; ++i) e.cells[i] = static_cast<std::uint8_t>(cubes[i]);
    e.cost = cost;
    return cost;
  }

  int Assign(const std::uint8_t* dist, const std::vector<int>& sph, const int* cubes, int n) {
    int m = static_cast<int>(sph.size());
    auto d = [&](int si, int ci) {
      return static_cast<int>(dist[static_cast<std::size_t>(sph[static_cast<std::size_t>(si)]) * kCells +
                                   static_cast<std::size_t>(cubes[ci])]);
    };
    constexpr int kInf = 1 << 20;
    if (n > 12) {
      // Too many cubes for the exact assignment: each sphere takes its nearest cube.
      int total = 0;
      for (int si = 0; si < m; ++si) {
        int best = kInf;
        for (int ci = 0; ci < n; ++ci) {
          int v = d(si, ci);
          if (v != kFar) best = std::min(best, v);
        }
        if (best == kInf) return kDead;
        total += best;
      }
      return total;
    }
    // kFar (255) stands for "no way"; sums of at most two stay below kInf's test.
    if (m == 1) {
      int best = kFar;
      for (int ci = 0; ci < n; ++ci) best = std::min(best, d(0, ci));
      return best >= kFar ? kDead : best;
    }
    if (m == 2) {
      int best = kInf;
      for (int a = 0; a < n; ++a) {
        const int va = d(0, a);
        if (va == kFar) continue;
        for (int b = 0; b < n; ++b) {
          const int vb = d(1, b);
          if (b != a && vb != kFar) best = std::min(best, va + vb);
        }
      }
      return best >= kInf ? kDead : best;
    }
    // dp over the set of cubes used by the first popcount(mask) spheres.
    std::size_t full = std::size_t{1} << n;
    std::fill(dp_.begin(), dp_.begin() + static_cast<std::ptrdiff_t>(full), kInf);
    dp_[0] = 0;
    int best = kInf;
    for (std::size_t mask = 0; mask < full; ++mask) {
      int cur = dp_[mask];
      if (cur >= kInf) continue;
      int si = PopCount(mask);
      if (si == m) {
        best = std::min(best, cur);
        continue;
      }
      for (int ci = 0; ci < n; ++ci) {
        if (mask & (std::size_t{1} << ci)) continue;
        int v = d(si, ci);
        if (v == kFar) continue;
        std::size_t next = mask | (std::size_t{1} << ci);
        dp_[next] = std::min(dp_[next], cur + v);
      }
    }
    return best >= kInf ? kDead : best;
  }

  const std::uint8_t* TableFor(const std::uint8_t* key) {
    const std::size_t maskBytes = static_cast<std::size_t>(lv_.flagOffset - lv_.trapOffset);
    if (last_ != nullptr && std::equal(key + lv_.trapOffset, key + lv_.flagOffset,
                                       reinterpret_cast<const std::uint8_t*>(lastMask_.data())))
      return last_;
    lastMask_.assign(reinterpret_cast<const char*>(key + lv_.trapOffset), maskBytes);
    last_ = Lookup(key);
    return last_;
  }

  const std::uint8_t* Lookup(const std::uint8_t* key) {
    std::string mask(reinterpret_cast<const char*>(key + lv_.trapOffset),
                     static_cast<std::size_t>(lv_.flagOffset - lv_.trapOffset));
    auto it = tables_.find(mask);
    if (it != tables_.end()) return it->second.data();
    if (tables_.size() >= kMaxTables) {
      // Fall back to the table with every trapdoor open: fewer walls, still a lower bound.
      std::string open(mask.size(), '\0');
      auto o = tables_.find(open);
      if (o == tables_.end()) o = tables_.emplace(open, Build(open)).first;
      return o->second.data();
    }
    return tables_.emplace(mask, Build(mask)).first->second.data();
  }

  std::vector<std::uint8_t> Build(const std::string& trapMask) const {
    std::array<bool, kCells> open{};
    for (int pos = 0; pos < kCells; ++pos) {
      CellKind k = lv_.empty.at(XOf(pos), YOf(pos)).kind;
      open[static_cast<std::size_t>(pos)] = k != CellKind::Block && k != CellKind::CrushBlock;
    }
    for (std::size_t i = 0; i < lv_.trapCells.size(); ++i) {
      if ((static_cast<unsigned char>(trapMask[i / 8]) >> (i % 8)) & 1)
        open[static_cast<std::size_t>(lv_.trapCells[i])] = false;
    }
    std::vector<std::uint8_t> table(lv_.spheres.size() * kCells, kFar);
    std::vector<int> queue;
    queue.reserve(kCells);
    for (std::size_t si = 0; si < lv_.spheres.size(); ++si) {
      std::uint8_t* dist = table.data() + si * kCells;
      queue.clear();
      int src = lv_.spheres[si].pos;
      dist[src] = 0;
      queue.push_back(src);
      for (std::size_t qi = 0; qi < queue.size(); ++qi) {
        int u = queue[qi];
        for (std::size_t di = 0; di < 4; ++di) {
          const Direction d = kDirections[di];
          int x = XOf(u), y = YOf(u);
          // A cube coming from this side stops on u only against something beyond it.
          if (stopAware_ && !MayStop(lv_, x - kDx[di], y - kDy[di])) continue;
          while (!AtEdge(x, y, d)) {
            auto [nx, ny] = StepFrom(x, y, d);
            int v = PosOf(nx, ny);
            if (!open[static_cast<std::size_t>(v)]) break;
            if (dist[v] == kFar) {
              dist[v] = static_cast<std::uint8_t>(dist[u] + 1);
              queue.push_back(v);
            }
            x = nx;
            y = ny;
          }
        }
      }
    }
    return table;
  }

  static constexpr std::size_t kMaxTables = 4096;
  static constexpr int kCachedCubes = 12;
  static constexpr std::size_t kCacheEntries = std::size_t{1} << 14;
  struct CachedCost {
    const std::uint8_t* table = nullptr;  // never freed while the bound lives
    std::uint8_t color = 0;
    std::uint8_t count = 0;
    std::array<std::uint8_t, kCachedCubes> cells{};
    int cost = 0;
  };
  const Level& lv_;
  bool stopAware_;
  std::vector<CachedCost> cache_ = std::vector<CachedCost>(kCacheEntries);
  // Node-based, so table pointers stay valid while more tables are added.
  std::unordered_map<std::string, std::vector<std::uint8_t>> tables_;
  std::string lastMask_;
  const std::uint8_t* last_ = nullptr;
  std::array<int, std::size_t{1} << 12> dp_{};
};

// Every state found so far: keys side by side in one arena, an open-addressing index on them.
// Tagged, an index slot spends its top bits on a few bits of the key's hash, so a lookup reads a
// stored key only when those match (nearly always the key itself); such a store holds at most
// kMaxTagged states.
// Aligned to a cache line: the shards of lanes running side by side grow their lists at once.
class alignas(64) StateStore {
 public:
  static constexpr int kIndexBits = 26;
  static constexpr std::size_t kMaxTagged = (std::size_t{1} << kIndexBits) - 2;

  StateStore(int keyLength, bool tagged, bool keepPushes)
      : len_(static_cast<std::size_t>(keyLength)), tagged_(tagged), keepPushes_(keepPushes) {
    slots_.assign(1024, 0);
  }

  // What the search keeps of a state beside its key, side by side, so that one fetch brings
  // all of it.
  struct Rec {
    std::uint32_t parent;
    std::uint16_t move;
    std::uint8_t g;      // its depth
    std::uint8_t est;    // see est()
    std::uint8_t bound;  // its own bound (clamped)
    std::uint8_t goal;   // a win
  };

  std::size_t size() const { return recs_.size(); }
  Rec& rec(std::uint32_t i) { return recs_[i]; }
  const Rec& rec(std::uint32_t i) const { return recs_[i]; }
  void PrefetchRec(std::uint32_t i) const { __builtin_prefetch(&recs_[i]); }
  const std::uint8_t* key(std::uint32_t i) const { return arena_.data() + std::size_t{i} * len_; }

  // The index of the key, or -1 when it is not stored.
  std::int64_t Find(const std::uint8_t* k, std::uint64_t h) const {
    const std::size_t mask = slots_.size() - 1;
    if (tagged_) {
      const std::uint32_t tag = Tag(h);
      for (std::size_t s = h & mask;; s = (s + 1) & mask) {
        const std::uint32_t v = slots_[s];
        if (v == 0) return -1;
        if ((v & ~kIndexMask) == tag && SameKey(key((v & kIndexMask) - 1), k)) return (v & kIndexMask) - 1;
      }
    }
    for (std::size_t s = h & mask;; s = (s + 1) & mask) {
      std::uint32_t v = slots_[s];
      if (v == 0) return -1;
      if (std::memcmp(key(v - 1), k, len_) == 0) return v - 1;
    }
  }

  // Asks the memory for the slot a lookup of h starts at, so it is there when Find comes.
  void Prefetch(std::uint64_t h) const { __builtin_prefetch(&slots_[h & (slots_.size() - 1)]); }
  // Once that slot is there: asks for the stored key it points at, when its tag matches.
  void PrefetchKey(std::uint64_t h) const {
    const std::uint32_t v = slots_[h & (slots_.size() - 1)];
    if (v == 0) return;
    if (!tagged_) {
      __builtin_prefetch(key(v - 1));
    } else if ((v & ~kIndexMask) == Tag(h)) {
      __builtin_prefetch(key((v & kIndexMask) - 1));
    }
  }

  std::uint32_t Add(const std::uint8_t* k, std::uint64_t h, std::uint32_t par, std::uint16_t mv,
                    std::uint8_t depth, std::uint8_t est, bool goal) {
    if ((size() + 1) * 2 > slots_.size()) Grow();
    auto index = static_cast<std::uint32_t>(size());
    arena_.insert(arena_.end(), k, k + len_);
    recs_.push_back({par, mv, depth, est, est, static_cast<std::uint8_t>(goal ? 1 : 0)});
    if (keepPushes_) pushes.push_back(kAllPushes);
    Place(h, index);
    return index;
  }

  // What the queue orders a state by, less its depth: its bound, or more once a partial
  // expansion has handed out every successor below that.
  std::uint8_t est(std::uint32_t i) const { return recs_[i].est; }
  void SetEst(std::uint32_t i, std::uint8_t v) { recs_[i].est = v; }
  // The state's own bound (clamped).
  std::uint8_t bound(std::uint32_t i) const { return recs_[i].bound; }

  static std::size_t BytesPerState(int keyLength, bool astar, bool keepPushes) {
    // key, its record, two index slots, a queue entry, the pushes left
    return static_cast<std::size_t>(keyLength) + sizeof(Rec) + 8 + (astar ? 8 : 0) + (keepPushes ? 8 : 0);
  }

  // Partial expansion: the pushes a later expansion still has to try (see Search::Keep).
  std::vector<std::uint64_t> pushes;

 private:
  static constexpr std::uint32_t kIndexMask = (std::uint32_t{1} << kIndexBits) - 1;
  // The hash's top bits, where the slot's index leaves room (its low bits pick the slot).
  static std::uint32_t Tag(std::uint64_t h) { return static_cast<std::uint32_t>(h >> 32) & ~kIndexMask; }
  bool SameKey(const std::uint8_t* a, const std::uint8_t* b) const {
    for (std::size_t i = 0; i < len_; ++i)
      if (a[i] != b[i]) return false;
    return true;
  }
  void Place(std::uint64_t h, std::uint32_t index) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t s = h & mask;
    while (slots_[s] != 0) s = (s + 1) & mask;
    slots_[s] = tagged_ ? (Tag(h) | (index + 1)) : index + 1;
  }
  // Doubles the index. Its slots are fetched some states ahead: the placements land all over
  // the index, and waiting for each one's memory in turn cost more than everything else here.
  void Grow() {
    slots_.assign(slots_.size() * 2, 0);
    constexpr std::uint32_t kAhead = 16;
    std::array<std::uint64_t, kAhead> hashes{};
    const auto n = static_cast<std::uint32_t>(size());
    for (std::uint32_t i = 0; i < n + kAhead; ++i) {
      if (i >= kAhead) Place(hashes[i % kAhead], i - kAhead);
      if (i < n) {
        hashes[i % kAhead] = HashBytes(key(i), len_);
        Prefetch(hashes[i % kAhead]);
      }
    }
  }

  std::size_t len_;
  bool tagged_;
  bool keepPushes_;
  std::vector<std::uint8_t> arena_;
  std::vector<std::uint32_t> slots_;
  std::vector<Rec> recs_;
};

// The A* queue: one bucket per estimated length f. Ordered by bound, each bucket keeps one list
// per bound h and hands out its smallest h (the state nearest a win) first; otherwise the last
// state queued comes first.
class OpenList {
 public:
  OpenList(std::size_t levels, bool byBound) : buckets_(levels), lowest_(levels, kNone), byBound_(byBound) {}

  std::size_t levels() const { return buckets_.size(); }

  void Push(std::size_t f, int h, std::uint32_t index) {
    auto& bucket = buckets_[f];
    const std::size_t sub = byBound_ ? static_cast<std::size_t>(h) : 0;
    if (bucket.size() <= sub) bucket.resize(sub + 1);
    bucket[sub].push_back(index);
    lowest_[f] = std::min(lowest_[f], sub);
  }

  // Takes a state of bucket f; false (and the bucket's memory given back) when it is empty.
  bool Pop(std::size_t f, std::uint32_t& index) {
    auto& bucket = buckets_[f];
    for (std::size_t h = lowest_[f]; h < bucket.size(); ++h) {
      if (bucket[h].empty()) continue;
      lowest_[f] = h;
      index = bucket[h].back();
      bucket[h].pop_back();
      return true;
    }
    std::vector<std::vector<std::uint32_t>>().swap(bucket);
    lowest_[f] = kNone;
    return false;
  }

 private:
  static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
  std::vector<std::vector<std::vector<std::uint32_t>>> buckets_;
  std::vector<std::size_t> lowest_;
  bool byBound_;
};

// The bound of the state being expanded is not known (work out every successor's in full).
constexpr int kNoBound = -1;

// A successor waiting to be looked up in the store.
struct Pending {
  std::uint64_t hash;
  std::uint16_t move;
  bool crushed;
  int group;
  int raw;             // its bound
  std::uint32_t slot;  // the batch position of the state it came from
};

// What one thread needs to expand states: its own board to push on, its own bound with its
// tables, and the successors it found.
struct alignas(64) Lane {
  Lane(const Level& lv, const SolverOptions& opt)
      : board(lv.empty), scratch(static_cast<std::size_t>(lv.keyLength)), bound(std::make_unique<Bound>(lv, opt.stopAware)) {}
  Board board;
  std::vector<std::uint8_t> scratch;
  std::vector<std::uint8_t> current;
  std::unique_ptr<Bound> bound;
  // The bound of the state being expanded and each colour's share (kNoBound: not known).
  int parentBound = kNoBound;
  std::array<int, kColorCount + 1> parentCosts{};
  std::vector<Pending> batch;
  std::vector<std::uint8_t> batchKeys;
  int push = 0;  // the push Expand hands over: 4 x the cube's slot + the direction's place
  // The successors of a batch that fall in this lane's shard: whose list, where, and their
  // place in the batch.
  struct Mine {
    std::uint32_t owner, at, seq;
  };
  std::vector<Mine> mine;
  std::size_t expanded = 0;
  std::size_t verifyFailures = 0;
};

// Threads that help the search through rounds of work. Every unit of a round runs exactly once,
// on whichever thread claims it first, and the search's own thread takes every unit no helper
// has taken yet: so a helper the system has not scheduled (a busy machine) never holds a round
// up, and a round never waits for a thread to wake. A round takes well under a millisecond,
// less than a sleeping thread takes to wake: helpers spin for a short while before they sleep.
class Crew {
 public:
  static constexpr std::size_t kMaxUnits = 8;

  Crew(std::size_t helpers, std::function<void(std::size_t)> run) : run_(std::move(run)) {
    for (std::size_t i = 0; i < helpers; ++i) threads_.emplace_back([this, i] { Loop(i + 1); });
  }
  ~Crew() {
    quit_.store(true, std::memory_order_release);
    round_.fetch_add(1, std::memory_order_acq_rel);
    Wake();
    for (std::thread& t : threads_) t.join();
  }
  Crew(const Crew&) = delete;
  Crew& operator=(const Crew&) = delete;

  // Runs units 0 .. count - 1 (at most kMaxUnits) and returns once every one is done.
  void Run(std::size_t count) {
    const std::uint64_t gen = ++gen_;
    for (std::size_t u = 0; u < count; ++u) avail_[u].store(gen, std::memory_order_release);
    round_.store(gen, std::memory_order_seq_cst);
    Wake();
    Work(gen, 0);
    for (std::size_t u = 0; u < count; ++u) {
      for (int spin = 0; done_[u].load(std::memory_order_acquire) != gen; ++spin) {
        if (spin < kSpins) {
          Pause();
        } else {
          std::this_thread::yield();  // the helper running it was put aside: let it go on
        }
      }
    }
  }

 private:
  static constexpr int kSpins = 2000;
  static constexpr std::chrono::microseconds kHelperSpin{500};
  static void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
  }

  // Wakes the helpers that went to sleep; costs nothing while they spin. A helper counts
  // itself a sleeper before it looks at the round a last time, under the lock, so a new
  // round is never missed.
  void Wake() {
    if (sleepers_.load(std::memory_order_seq_cst) == 0) return;
    { std::lock_guard<std::mutex> lock(mutex_); }
    wake_.notify_all();
  }

  // Claims and runs what is left of round `gen`, starting at unit `first`. A helper still
  // busy with an older round claims nothing of a newer one.
  void Work(std::uint64_t gen, std::size_t first) {
    for (std::size_t k = 0; k < kMaxUnits; ++k) {
      const std::size_t u = (first + k) % kMaxUnits;
      std::uint64_t expected = gen;
      if (avail_[u].load(std::memory_order_relaxed) == gen &&
          avail_[u].compare_exchange_strong(expected, 0, std::memory_order_acq_rel)) {
        run_(u);
        done_[u].store(gen, std::memory_order_release);
      }
    }
  }

  void Loop(std::size_t first) {
    std::uint64_t seen = 0;
    for (;;) {
      // Waits for the next round by the clock, not by a count of pauses (a pause lasts from a
      // few cycles to over a hundred, by processor): a helper that went to sleep between
      // two rounds wakes too late for the next one.
      std::uint64_t now = round_.load(std::memory_order_acquire);
      const auto until = std::chrono::steady_clock::now() + kHelperSpin;
      for (int spin = 1; now == seen; ++spin) {
        Pause();
        now = round_.load(std::memory_order_acquire);
        if (spin % 64 == 0 && std::chrono::steady_clock::now() > until) break;
      }
      if (now == seen) {
        std::unique_lock<std::mutex> lock(mutex_);
        sleepers_.fetch_add(1, std::memory_order_seq_cst);
        wake_.wait(lock, [&] { return round_.load(std::memory_order_seq_cst) != seen; });
        sleepers_.fetch_sub(1, std::memory_order_relaxed);
        continue;
      }
      if (quit_.load(std::memory_order_acquire)) return;
      seen = now;
      Work(now, first % kMaxUnits);
    }
  }

  std::function<void(std::size_t)> run_;  // fixed for the crew's life
  std::uint64_t gen_ = 0;                 // the search's thread only
  std::atomic<std::uint64_t> round_{0};
  std::array<std::atomic<std::uint64_t>, kMaxUnits> avail_{};
  std::array<std::atomic<std::uint64_t>, kMaxUnits> done_{};
  std::atomic<bool> quit_{false};
  std::atomic<int> sleepers_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<std::thread> threads_;  // last: they start once everything above is ready
};

class Search {
  static constexpr int kMaxLanes = static_cast<int>(Crew::kMaxUnits);

 public:
  Search(const Board& start, const SolverOptions& opt) : opt_(opt) {
    lv_ = Analyse(start, startKey_);
    // Only the batched informed search spreads expansions over helper threads, no more than
    // the processor has cores. With more than one thread a batch is cut into twice as many
    // lanes as threads, taken in turn by whichever thread is free, so that one slow lane
    // does not keep the others waiting.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    threads_ = opt.astar && opt.batchedLookups ? std::clamp(std::min(opt.threads, cores), 1, kMaxLanes / 2) : 1;
    while ((threads_ & (threads_ - 1)) != 0) --threads_;  // powers of two: a state's shard is a few bits of its hash
    const int lanes = threads_ == 1 ? 1 : 2 * threads_;
    for (int i = 0; i < lanes; ++i) lanes_.push_back(std::make_unique<Lane>(lv_, opt));
    // One shard of the store per lane: each lane looks up and stores the successors of its
    // own shard, so the lanes also share that half of the work.
    while ((1 << shardBits_) < lanes) ++shardBits_;
    shardMask_ = (1u << shardBits_) - 1;
    const bool keepPushes = opt.astar && opt.partialExpansion;
    for (int i = 0; i < lanes; ++i)
      shards_.push_back(std::make_unique<StateStore>(lv_.keyLength, opt.batchedLookups, keepPushes));
    std::size_t perState = StateStore::BytesPerState(lv_.keyLength, opt.astar, keepPushes);
    limit_ = std::min(opt.maxStates, opt.maxMemoryBytes / perState);
    limit_ = std::min<std::size_t>(limit_, std::numeric_limits<std::uint32_t>::max() - 1);
    if (opt.batchedLookups) limit_ = std::min(limit_, StateStore::kMaxTagged);
    shardLimit_ = std::max<std::size_t>(1, limit_ >> shardBits_);
    maxMoves_ = std::clamp(opt.maxMoves, 0, 250);
  }

  // The store seen as one: a state's number is its place in its shard, shifted, and its shard.
  unsigned ShardFor(std::uint64_t hash) const { return static_cast<unsigned>(hash >> 40) & shardMask_; }
  StateStore& Shard(std::uint32_t i) const { return *shards_[i & shardMask_]; }
  std::uint32_t Local(std::uint32_t i) const { return i >> shardBits_; }
  const std::uint8_t* KeyOf(std::uint32_t i) const { return Shard(i).key(Local(i)); }
  std::uint8_t& G(std::uint32_t i) const { return Shard(i).rec(Local(i)).g; }
  std::uint32_t& Parent(std::uint32_t i) const { return Shard(i).rec(Local(i)).parent; }
  std::uint16_t& Move(std::uint32_t i) const { return Shard(i).rec(Local(i)).move; }
  bool GoalAt(std::uint32_t i) const { return Shard(i).rec(Local(i)).goal != 0; }
  std::uint8_t Est(std::uint32_t i) const { return Shard(i).est(Local(i)); }
  void SetEst(std::uint32_t i, std::uint8_t v) const { Shard(i).SetEst(Local(i), v); }
  std::uint8_t BoundAt(std::uint32_t i) const { return Shard(i).bound(Local(i)); }
  std::uint64_t PushesOf(std::uint32_t i) const { return Shard(i).pushes[Local(i)]; }
  void SetPushes(std::uint32_t i, std::uint64_t v) const { Shard(i).pushes[Local(i)] = v; }
  std::size_t Stored() const {
    std::size_t n = 0;
    for (const auto& s : shards_) n += s->size();
    return n;
  }
  bool ShardFull(std::uint64_t hash) const { return shards_[ShardFor(hash)]->size() >= shardLimit_; }
  void Prefetch(std::uint64_t hash) const { shards_[ShardFor(hash)]->Prefetch(hash); }
  void PrefetchKey(std::uint64_t hash) const { shards_[ShardFor(hash)]->PrefetchKey(hash); }
  // Lookups run behind a two-step fetch: the index slot of the successor kSlotAhead places
  // on, and the stored key the slot kKeyAhead places on points at. hashAt(i) is the hash of
  // the i-th of the n successors to look up.
  template <class HashAt>
  void PrefetchAhead(std::size_t c, std::size_t n, const HashAt& hashAt) const {
    if (c + kSlotAhead < n) Prefetch(hashAt(c + kSlotAhead));
    if (c + kKeyAhead < n) PrefetchKey(hashAt(c + kKeyAhead));
  }
  std::int64_t Find(const std::uint8_t* k, std::uint64_t hash) const {
    const unsigned shard = ShardFor(hash);
    const std::int64_t local = shards_[shard]->Find(k, hash);
    return local < 0 ? -1 : (local << shardBits_) | shard;
  }
  std::uint32_t Add(const std::uint8_t* k, std::uint64_t hash, std::uint32_t par, std::uint16_t mv,
                    std::uint8_t depth, std::uint8_t est, bool goal) {
    const unsigned shard = ShardFor(hash);
    return (shards_[shard]->Add(k, hash, par, mv, depth, est, goal) << shardBits_) | shard;
  }

  SolveResult Run() {
    auto t0 = std::chrono::steady_clock::now();
    SolveResult r = opt_.astar ? RunAStar() : RunBfs();
    crew_.reset();  // joins the helper threads before the lanes they work on go
    r.statesVisited = Stored();
    for (const auto& ln : lanes_) {
      r.statesExpanded += ln->expanded;
      r.verifyMismatches += ln->verifyFailures;
    }
    r.cancelled = cancelled_;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return r;
  }

 private:
  // Applies every allowed push to the board of state `index`; calls fn(key, move, crushed)
  // with each successor's state while ln.board shows the position after that push. Of the
  // first 64 pushes (by ln.push) only those set in `pushes` are tried.
  template <class Fn>
  void Expand(Lane& ln, std::uint32_t index, Fn&& fn, std::uint64_t pushes = kAllPushes) {
    ++ln.expanded;
    // fn may add states and so move the arena: work on a copy of this state.
    ln.current.assign(KeyOf(index), KeyOf(index) + lv_.keyLength);
    const std::uint8_t* key = ln.current.data();
    Decode(lv_, key, ln.board);
    struct Clear {
      const Level& lv;
      Lane& ln;
      const std::uint8_t* key;
      ~Clear() { Restore(lv, key, ln.board); }
    } clear{lv_, ln, key};
    ln.parentBound = kNoBound;
    if (opt_.incrementalBound && (opt_.astar || opt_.pruning)) {
      ln.parentBound = ln.bound->Estimate(key, ln.parentCosts.data());
      if (ln.parentBound == Bound::kDead) ln.parentBound = kNoBound;
    }
    for (int s = 0; s < lv_.cubeCount; ++s) {
      const int pos = key[s];
      if (pos == kGone) continue;
      const int x = XOf(pos), y = YOf(pos);
      const Cell startCell = ln.board.at(x, y);
      for (std::size_t di = 0; di < kDirections.size(); ++di) {
        const Direction d = kDirections[di];
        const int push = s * 4 + static_cast<int>(di);
        if (push < 64 && ((pushes >> push) & 1) == 0) continue;
        if (!CanPush(ln.board, x, y, d)) continue;
        ln.push = push;
        const MoveOutcome outcome = SlideCube(ln.board, x, y, d);
        const bool crushed = outcome.crushed;
        const int end = PosOf(outcome.toX, outcome.toY);
        const int step = kStep[di];
        std::uint8_t* nk = ln.scratch.data();
        std::memcpy(nk, key, static_cast<std::size_t>(lv_.keyLength));
        // What a push changes follows from where it ended: every trapdoor the cube left (its
        // start included) closed behind it, and the cracked block it stopped against broke.
        for (int p = pos; p != end; p += step) {
          const int ti = lv_.trapIndex[static_cast<std::size_t>(p)];
          if (ti >= 0) SetBit(nk, lv_.trapOffset, ti);
        }
        if (outcome.brokenDirection != Direction::None)
          SetBit(nk, lv_.crackedOffset, lv_.crackedIndex[static_cast<std::size_t>(end + step)]);
        nk[s] = crushed ? kGone : static_cast<std::uint8_t>(end);
        // A crush never wins, but a board it leaves fully covered is a state of its own.
        nk[lv_.flagOffset] = (crushed && (lv_.keyTellsWin ? IsSolvedKey(nk) : IsSolved(ln.board))) ? 1 : 0;
        if (opt_.symmetry) Resort(nk, s);
        if (opt_.verifyStates) Verify(ln, nk, lv_.slotGroup[static_cast<std::size_t>(s)], crushed);
        fn(static_cast<const std::uint8_t*>(nk), static_cast<std::uint16_t>(pos * 4 + static_cast<int>(d) - 1), crushed,
           lv_.slotGroup[static_cast<std::size_t>(s)]);
        // Put the board back: the cells the cube slid over held no cube and were what the
        // level shows there (a cracked block among them broken before), the broken block
        // stands again, the start holds the cube.
        const int dx = kDx[di], dy = kDy[di];
        for (int p = pos + step, cx = x + dx, cy = y + dy;; p += step, cx += dx, cy += dy) {
          Cell& c = ln.board.at(cx, cy);
          c = lv_.empty.at(cx, cy);
          if (lv_.crackedIndex[static_cast<std::size_t>(p)] >= 0) c.kind = CellKind::Empty;
          if (p == end) break;
        }
        if (outcome.brokenDirection != Direction::None)
          ln.board.at(outcome.toX + dx, outcome.toY + dy) = lv_.empty.at(outcome.toX + dx, outcome.toY + dy);
        ln.board.at(x, y) = startCell;
      }
    }
  }

  // Keeps a colour's cells sorted after the push changed slot s (the rest of its group is
  // sorted already): the same key a full sort gives, in a few steps.
  void Resort(std::uint8_t* key, int s) const {
    const int g = lv_.slotGroup[static_cast<std::size_t>(s)];
    const int a = lv_.groupStart[static_cast<std::size_t>(g)], b = lv_.groupStart[static_cast<std::size_t>(g) + 1];
    const std::uint8_t v = key[s];
    int i = s;
    while (i > a && key[i - 1] > v) {
      key[i] = key[i - 1];
      --i;
    }
    while (i + 1 < b && key[i + 1] < v) {
      key[i] = key[i + 1];
      ++i;
    }
    key[i] = v;
  }

  void Verify(Lane& ln, const std::uint8_t* nk, int group, bool crushed) {
    std::vector<std::uint8_t> full;
    EncodeBoard(lv_, ln.board, nk[lv_.flagOffset] != 0, full);
    std::vector<std::uint8_t> mine(nk, nk + lv_.keyLength);
    SortGroups(lv_, mine.data());
    if (full != mine) ln.verifyFailures++;
    // The bound is zero exactly on the boards the engine calls solved, and the shortcut for
    // the colours a push left alone gives the full answer.
    const int whole = ln.bound->Estimate(nk);
    if (!lv_.spheres.empty() && (whole == 0) != IsSolved(ln.board)) ln.verifyFailures++;
    if (RawBound(ln, nk, group) != whole && (opt_.astar || opt_.pruning)) ln.verifyFailures++;
    // The win read off the key is the engine's own test.
    if (!crushed && IsSolvedKey(nk) != IsSolved(ln.board)) ln.verifyFailures++;
  }

  // Expands state `index` and hands every successor to consider(key, hash, move, crushed,
  // group, raw bound or -1). Batched, the successors are gathered first, with their bounds
  // (cheap from the parent's), and their index slots fetched ahead.
  template <class Consider>
  void ExpandAll(Lane& ln, std::uint32_t index, Consider&& consider) {
    ExpandAll(ln, index, consider, [](int) { return true; });
  }
  // Batched, only the successors keep(raw bound) accepts are looked up.
  template <class Consider, class Keep>
  void ExpandAll(Lane& ln, std::uint32_t index, Consider&& consider, Keep&& keep) {
    if (!opt_.batchedLookups) {
      Expand(ln, index, [&](const std::uint8_t* k, std::uint16_t mv, bool crushed, int group) {
        consider(k, HashBytes(k, static_cast<std::size_t>(lv_.keyLength)), mv, crushed, group, -1);
      });
      return;
    }
    const auto len = static_cast<std::size_t>(lv_.keyLength);
    ln.batch.clear();
    ln.batchKeys.clear();
    Expand(ln, index, [&](const std::uint8_t* k, std::uint16_t mv, bool crushed, int group) {
      const int raw = RawBound(ln, k, group);
      if (!keep(raw)) return;
      const std::uint64_t hash = HashBytes(k, len);
      Prefetch(hash);
      ln.batch.push_back({hash, mv, crushed, group, raw, 0});
      ln.batchKeys.insert(ln.batchKeys.end(), k, k + len);
    });
    for (std::size_t b = 0; b < ln.batch.size(); ++b) {
      const Pending& p = ln.batch[b];
      consider(ln.batchKeys.data() + b * len, p.hash, p.move, p.crushed, p.group, p.raw);
    }
  }

  // The win after a push that came to rest: every sphere holds a cube of its colour. Read off
  // the key, since the board may show another successor by now.
  bool IsSolvedKey(const std::uint8_t* key) const {
    for (const Level::Sphere& sphere : lv_.spheres) {
      if (sphere.color == 0) return false;
      bool covered = false;
      for (int s = lv_.groupStart[static_cast<std::size_t>(sphere.color)];
           s < lv_.groupStart[static_cast<std::size_t>(sphere.color) + 1] && !covered; ++s)
        covered = key[s] == sphere.pos;
      if (!covered) return false;
    }
    return true;
  }

  SolveResult Finish(std::uint32_t goalIndex) {
    SolveResult r;
    r.status = SolveStatus::Solved;
    for (std::uint32_t i = goalIndex; Parent(i) != kNoParent; i = Parent(i)) {
      int mv = Move(i);
      int pos = mv / 4;
      r.moves.push_back({XOf(pos), YOf(pos), static_cast<Direction>(mv % 4 + 1)});
    }
    std::reverse(r.moves.begin(), r.moves.end());
    return r;
  }

  SolveResult Exhausted() const {
    SolveResult r;
    r.status = boundHit_ ? SolveStatus::NoSolutionWithinBound : SolveStatus::Unsolvable;
    return r;
  }

  // The bound of a state: -1 when not computed (plain search), Bound::kDead when the state
  // can no longer be won.
  // `group` is the colour of the cube the push moved, -1 for a state not made by a push.
  int RawBound(Lane& ln, const std::uint8_t* key, int group = -1) {
    if (!opt_.pruning && !opt_.astar) return -1;
    if (group >= 0 && ln.parentBound != kNoBound && ln.bound->SameTraps(key, ln.current.data()))
      return ln.bound->Reestimate(key, ln.parentCosts.data(), ln.parentBound, group);
    return ln.bound->Estimate(key);
  }
  // What the queue orders by; 0 for breadth-first.
  int Priority(int raw) const {
    if (!opt_.astar || raw < 0 || raw == Bound::kDead) return 0;
    return std::min(raw, kMaxHeuristic);
  }
  bool Dead(int raw) const { return opt_.pruning && raw == Bound::kDead; }
  // Polled once per expansion; a relaxed load costs next to nothing beside a push.
  bool Cancelled() {
    if (opt_.cancel != nullptr && opt_.cancel->load(std::memory_order_relaxed)) cancelled_ = true;
    return cancelled_;
  }

  std::uint32_t AddStart(int raw) {
    return Add(startKey_.data(), HashBytes(startKey_.data(), startKey_.size()), kNoParent, 0, 0,
               static_cast<std::uint8_t>(Priority(raw)), false);
  }

  SolveResult RunBfs() {
    Lane& ln = *lanes_[0];
    const int raw0 = RawBound(ln, startKey_.data());
    AddStart(raw0);
    if (Dead(raw0)) return Exhausted();
    bool gaveUp = false;
    std::int64_t goal = -1;
    for (std::uint32_t i = 0; i < Stored() && goal < 0 && !gaveUp; ++i) {
      if (Cancelled()) return SolveResult{};
      if (G(i) >= maxMoves_) {
        boundHit_ = true;
        continue;
      }
      std::uint8_t depth = static_cast<std::uint8_t>(G(i) + 1);
      ExpandAll(ln, i, [&](const std::uint8_t* k, std::uint64_t h, std::uint16_t mv, bool crushed, int group, int raw) {
        if (goal >= 0 || gaveUp) return;
        if (Find(k, h) >= 0) return;
        if (raw < 0) raw = RawBound(ln, k, group);
        if (Dead(raw)) return;
        if (ShardFull(h)) {
          gaveUp = true;
          return;
        }
        const bool isGoal = !crushed && IsSolvedKey(k);
        std::uint32_t j = Add(k, h, i, mv, depth, 0, isGoal);
        if (isGoal) goal = j;
      });
    }
    if (goal >= 0) return Finish(static_cast<std::uint32_t>(goal));
    if (gaveUp) return SolveResult{};
    return Exhausted();
  }

  // A state taken from the queue for expansion, with what its expansion found out.
  struct Slot {
    std::uint32_t index;
    std::uint8_t depth;            // of its successors
    bool firstExpansion;
    std::size_t nextLevel;         // partial expansion: the lowest level of the successors left out
    std::uint64_t pushes;          // the pushes to try
    std::uint64_t deferred;        // of those, the ones whose successors were left out
  };

  // Partial expansion: only the successors on level f are stored now; the state goes back in
  // the queue at the lowest level of the others (its first expansion also takes any below f,
  // which only an inconsistent bound gives; later ones have taken those already).
  // The pushes whose successors were left out are remembered, so that a later expansion of the
  // state tries only those (its other successors are stored already).
  bool Keep(Slot& slot, std::size_t f, int raw, int push) const {
    if (!opt_.partialExpansion || Dead(raw)) return true;
    const std::size_t fc = slot.depth + static_cast<std::size_t>(Priority(raw));
    if (fc > f) {
      slot.nextLevel = std::min(slot.nextLevel, fc);
      if (push < 64) slot.deferred |= std::uint64_t{1} << push;
      return false;
    }
    return fc >= f || slot.firstExpansion;
  }

  // The slots lane `lane` of `count` expands: a run of its own, so that no two lanes write
  // next to each other.
  static std::size_t FirstSlotOf(std::size_t lane, std::size_t count, std::size_t slots) {
    return slots * lane / count;
  }

  // Expands the slots lane `lane` of `count` lanes owns, gathering the
  // successors worth looking up, with their hashes and bounds, in the lane's list. Reads the
  // store only, so the lanes can run at once.
  void Gather(std::size_t lane, std::size_t count, std::vector<Slot>& slots, std::size_t f) {
    Lane& ln = *lanes_[lane];
    const auto len = static_cast<std::size_t>(lv_.keyLength);
    ln.batch.clear();
    ln.batchKeys.clear();
    const std::size_t end = FirstSlotOf(lane + 1, count, slots.size());
    for (std::size_t b = FirstSlotOf(lane, count, slots.size()); b < end; ++b) {
      Slot& slot = slots[b];
      Expand(
          ln, slot.index,
          [&](const std::uint8_t* k, std::uint16_t mv, bool crushed, int group) {
            const int raw = RawBound(ln, k, group);
            if (Dead(raw) || !Keep(slot, f, raw, ln.push)) return;  // a dead state is never stored
            ln.batch.push_back({HashBytes(k, len), mv, crushed, group, raw, static_cast<std::uint32_t>(b)});
            ln.batchKeys.insert(ln.batchKeys.end(), k, k + len);
          },
          slot.pushes);
    }
  }

  // A successor queued by a lane during the shared phase of a batch, put in the queue
  // afterwards in the order of the batch.
  struct Queued {
    std::uint32_t seq;    // its place among the batch's successors
    std::uint32_t index;
    std::uint16_t f;
    std::uint8_t est;
  };

  // What considering the successors of one batch needs and finds out.
  // Each lane writes its own on every successor: a cache line of its own, so that two threads
  // do not keep taking the line from each other.
  struct alignas(64) Round {
    std::size_t f = 0;
    std::size_t lowest = 0;         // the lowest level anything was queued on
    std::int64_t goal = -1;         // a win on level f with nothing open below
    std::uint32_t goalSeq = 0;
    bool gaveUp = false;
    OpenList* open = nullptr;       // queue at once (one lane) ...
    std::vector<Queued>* queued = nullptr;  // ... or keep for the merge
  };

  // What the lanes do in a round of the crew, set before the round starts.
  enum class Task { Gather, Consider };
  struct RoundPlan {
    Task task = Task::Gather;
    std::vector<Slot>* slots = nullptr;
    std::size_t f = 0;
    std::size_t gathered = 0;  // the lanes that gathered this batch
    Round* rounds = nullptr;   // Consider: one per lane
  };

  // Unit `lane` of the current round; any thread may run it, with lane `lane`'s own board,
  // bound and lists.
  void RunUnit(std::size_t lane) {
    if (plan_.task == Task::Gather) {
      Gather(lane, plan_.gathered, *plan_.slots, plan_.f);
    } else {
      ConsiderShare(lane, plan_.gathered, *plan_.slots, plan_.rounds[lane]);
    }
  }

  void RunRound(const RoundPlan& plan, std::size_t units) {
    if (!crew_) crew_ = std::make_unique<Crew>(threads_ - 1, [this](std::size_t lane) { RunUnit(lane); });
    plan_ = plan;
    crew_->Run(units);
  }

  // Runs Gather on every lane at once, each lane taken by whichever thread is free.
  void GatherAll(std::vector<Slot>& slots, std::size_t f) {
    RoundPlan plan;
    plan.task = Task::Gather;
    plan.slots = &slots;
    plan.f = f;
    plan.gathered = std::min(lanes_.size(), slots.size());
    RunRound(plan, plan.gathered);
  }

  void Queue(Round& rd, std::uint32_t j, std::uint32_t seq) {
    const std::size_t fj = static_cast<std::size_t>(G(j)) + Est(j);
    rd.lowest = std::min(rd.lowest, fj);
    if (rd.open != nullptr) {
      rd.open->Push(fj, Est(j), j);
    } else {
      rd.queued->push_back({seq, j, static_cast<std::uint16_t>(fj), Est(j)});
    }
  }

  // Looks a successor of state `from` (its depth `depth`) up and stores or reopens it. raw < 0:
  // its bound is not worked out yet (the state may be stored already). Touches only the
  // successor's own shard, so lanes with different shards can run it at once.
  void Consider(Round& rd, Lane& ln, const std::uint8_t* k, std::uint64_t hash, std::uint16_t mv, bool crushed,
                int group, int raw, std::uint32_t from, std::uint8_t depth, std::uint32_t seq) {
    if (rd.gaveUp || rd.goal >= 0) return;
    const std::int64_t found = Find(k, hash);
    if (found >= 0) {
      auto j = static_cast<std::uint32_t>(found);
      if (depth < G(j)) {
        // Reached by a shorter way: reopen it, every successor again.
        G(j) = depth;
        Parent(j) = from;
        Move(j) = mv;
        SetEst(j, BoundAt(j));
        if (opt_.partialExpansion) SetPushes(j, kAllPushes);
        Queue(rd, j, seq);
      }
      return;
    }
    if (raw < 0) raw = RawBound(ln, k, group);
    if (Dead(raw)) return;
    // One thread counts every state; lanes side by side each fill no more than their share.
    if (rd.open != nullptr ? Stored() >= limit_ : ShardFull(hash)) {
      rd.gaveUp = true;
      return;
    }
    const bool isGoal = crushed ? false : raw == 0 ? IsSolvedKey(k) : false;
    const std::uint32_t j = Add(k, hash, from, mv, depth, static_cast<std::uint8_t>(Priority(raw)), isGoal);
    // Nothing open lies below f, so a win found at length f is a shortest one: no need to
    // work through the rest of this level first.
    if (isGoal && opt_.deepestFirst && depth == rd.f && rd.lowest == rd.f) {
      rd.goal = j;
      rd.goalSeq = seq;
      if (rd.open != nullptr) return;  // one lane: taken at once, never queued
    }
    Queue(rd, j, seq);
  }

  // The shared phase of a batch for lane `lane`: every successor the lanes gathered, in the
  // order of the batch, that falls in one of this lane's shards.
  // `gathered`: the lanes that gathered successors for this batch.
  void ConsiderShare(std::size_t lane, std::size_t gathered, const std::vector<Slot>& slots, Round& rd) {
    Lane& ln = *lanes_[lane];
    const auto len = static_cast<std::size_t>(lv_.keyLength);
    // This lane's successors first: only its own shard is fetched ahead (another lane may be
    // growing its shard's index meanwhile).
    ln.mine.clear();
    std::uint32_t seq = 0;
    for (std::size_t owner = 0; owner < gathered; ++owner) {
      const Lane& src = *lanes_[owner];
      for (std::size_t c = 0; c < src.batch.size(); ++c, ++seq) {
        if (ShardFor(src.batch[c].hash) == lane)
          ln.mine.push_back({static_cast<std::uint32_t>(owner), static_cast<std::uint32_t>(c), seq});
      }
    }
    const auto pending = [&](std::size_t m) -> const Pending& { return lanes_[ln.mine[m].owner]->batch[ln.mine[m].at]; };
    for (std::size_t m = 0; m < ln.mine.size(); ++m) {
      PrefetchAhead(m, ln.mine.size(), [&](std::size_t i) { return pending(i).hash; });
      const Pending& p = pending(m);
      const Slot& slot = slots[p.slot];
      Consider(rd, ln, lanes_[ln.mine[m].owner]->batchKeys.data() + ln.mine[m].at * len, p.hash, p.move, p.crushed,
               p.group, p.raw, slot.index, slot.depth, ln.mine[m].seq);
      if (rd.gaveUp || rd.goal >= 0) return;
    }
  }

  SolveResult RunAStar() {
    Lane& ln = *lanes_[0];
    const int raw0 = RawBound(ln, startKey_.data());
    const std::uint32_t start = AddStart(raw0);
    if (Dead(raw0)) return Exhausted();
    const int h0 = Priority(raw0);
    OpenList open(static_cast<std::size_t>(maxMoves_ + kMaxHeuristic + 2), opt_.deepestFirst);
    open.Push(static_cast<std::size_t>(h0), h0, start);
    std::size_t f = static_cast<std::size_t>(h0);
    std::vector<Slot> slots;
    std::vector<std::uint32_t> popped;
    std::array<Round, kMaxLanes> rounds{};
    struct alignas(64) QueuedList {
      std::vector<Queued> list;
    };
    std::array<QueuedList, kMaxLanes> queued;
    std::size_t expansions = 0;
    while (f < open.levels()) {
      if (Cancelled()) return SolveResult{};
      // One state at a time while the search is small; then a batch of states of level f,
      // their successors gathered first, so that each lookup's memory is fetched while the
      // ones before it run; with more than one lane, the batch is expanded side by side and
      // its successors looked up side by side, each lane in its own shards. Either way the
      // successors are taken in the order of their states, so a run's result never depends
      // on the threads' timing.
      const std::size_t batch = opt_.batchedLookups && expansions >= kSerialExpansions ? kBatchStates : 1;
      slots.clear();
      // The states are taken off the queue first and their records fetched together, then
      // looked at in the order they came.
      for (bool more = true; more && slots.size() < batch;) {
        popped.clear();
        while (popped.size() < batch - slots.size()) {
          std::uint32_t i = 0;
          if (!open.Pop(f, i)) {
            more = false;
            break;
          }
          Shard(i).PrefetchRec(Local(i));
          popped.push_back(i);
        }
        for (const std::uint32_t i : popped) {
          if (static_cast<std::size_t>(G(i)) + Est(i) != f) continue;  // stale entry
          if (GoalAt(i)) return Finish(i);
          if (G(i) >= maxMoves_) {
            boundHit_ = true;
            continue;
          }
          const bool first = Est(i) == BoundAt(i);
          slots.push_back({i, static_cast<std::uint8_t>(G(i) + 1), first, kNoLevel, first ? kAllPushes : PushesOf(i), 0});
        }
      }
      if (slots.empty()) {
        ++f;
        continue;
      }
      expansions += slots.size();
      std::size_t lowest = f;
      if (lanes_.size() == 1 || slots.size() == 1) {
        // This thread alone, straight into the queue.
        Round& rd = rounds[0];
        rd = Round{};
        rd.f = f;
        rd.lowest = f;
        rd.open = &open;
        const auto len = static_cast<std::size_t>(lv_.keyLength);
        if (opt_.batchedLookups) {
          // The successors of every state first, with their bounds and hashes; their index
          // slots are fetched a few places ahead of each lookup.
          Gather(0, 1, slots, f);
          std::size_t c = 0;
          for (std::size_t b = 0; b < slots.size(); ++b) {
            for (; c < ln.batch.size() && ln.batch[c].slot == b; ++c) {
              PrefetchAhead(c, ln.batch.size(), [&](std::size_t i) { return ln.batch[i].hash; });
              const Pending& p = ln.batch[c];
              Consider(rd, ln, ln.batchKeys.data() + c * len, p.hash, p.move, p.crushed, p.group, p.raw,
                       slots[b].index, slots[b].depth, 0);
            }
            if (rd.gaveUp) return SolveResult{};
            if (rd.goal >= 0) return Finish(static_cast<std::uint32_t>(rd.goal));
            RequeuePartial(open, slots[b]);
          }
        } else {
          for (Slot& slot : slots) {
            Expand(
                ln, slot.index,
                [&](const std::uint8_t* k, std::uint16_t mv, bool crushed, int group) {
                  int raw = -1;
                  if (opt_.partialExpansion) {
                    raw = RawBound(ln, k, group);
                    if (!Keep(slot, f, raw, ln.push)) return;
                  }
                  Consider(rd, ln, k, HashBytes(k, len), mv, crushed, group, raw, slot.index, slot.depth, 0);
                },
                slot.pushes);
            if (rd.gaveUp) return SolveResult{};
            if (rd.goal >= 0) return Finish(static_cast<std::uint32_t>(rd.goal));
            RequeuePartial(open, slot);
          }
        }
        lowest = rd.lowest;
      } else {
        const std::size_t gathered = std::min(lanes_.size(), slots.size());
        const std::size_t count = lanes_.size();
        GatherAll(slots, f);
        for (std::size_t lane = 0; lane < count; ++lane) {
          rounds[lane] = Round{};
          rounds[lane].f = f;
          rounds[lane].lowest = f;
          queued[lane].list.clear();
          rounds[lane].queued = &queued[lane].list;
        }
        RoundPlan plan;
        plan.task = Task::Consider;
        plan.slots = &slots;
        plan.f = f;
        plan.gathered = gathered;
        plan.rounds = rounds.data();
        RunRound(plan, count);
        bool gaveUp = false;
        std::int64_t goal = -1;
        std::uint32_t goalSeq = std::numeric_limits<std::uint32_t>::max();
        for (std::size_t lane = 0; lane < count; ++lane) {
          const Round& rd = rounds[lane];
          gaveUp = gaveUp || rd.gaveUp;
          lowest = std::min(lowest, rd.lowest);
          if (rd.goal >= 0 && rd.goalSeq < goalSeq) {
            goal = rd.goal;
            goalSeq = rd.goalSeq;
          }
        }
        // A win counts only when nothing went below f before it; one found later in its
        // shard than such a state would be a shortest one only by chance.
        if (goal >= 0 && lowest == f) return Finish(static_cast<std::uint32_t>(goal));
        if (gaveUp) return SolveResult{};
        MergeQueued(open, count, rounds);
        for (Slot& slot : slots) RequeuePartial(open, slot);
      }
      // Only a bound that is not consistent (a clamped or fallback estimate) can queue a state
      // below the current level; go back for it so the first goal taken stays a shortest one.
      f = lowest;
    }
    return Exhausted();
  }

  // Partial expansion: the state goes back in the queue at the lowest level of the successors
  // it left out, unless a shorter way reached it meanwhile (then it is queued for a whole
  // expansion from there already).
  void RequeuePartial(OpenList& open, const Slot& slot) {
    if (slot.nextLevel == kNoLevel || G(slot.index) + 1 != slot.depth) return;
    SetEst(slot.index, static_cast<std::uint8_t>(slot.nextLevel - G(slot.index)));
    SetPushes(slot.index, slot.deferred);
    open.Push(slot.nextLevel, Est(slot.index), slot.index);
  }

  // The lanes' queued successors into the queue, in the order of the batch.
  void MergeQueued(OpenList& open, std::size_t count, const std::array<Round, kMaxLanes>& rounds) {
    std::array<std::size_t, kMaxLanes> at{};
    for (;;) {
      std::size_t best = count;
      for (std::size_t lane = 0; lane < count; ++lane) {
        const std::vector<Queued>& q = *rounds[lane].queued;
        if (at[lane] < q.size() && (best == count || q[at[lane]].seq < (*rounds[best].queued)[at[best]].seq))
          best = lane;
      }
      if (best == count) return;
      const Queued& q = (*rounds[best].queued)[at[best]++];
      // A later reopen of the same state in the batch makes this entry stale; the queue's
      // own staleness test drops it when it comes up.
      open.Push(q.f, q.est, q.index);
    }
  }

  static constexpr std::size_t kNoLevel = std::numeric_limits<std::size_t>::max();
  // Searches this small end one state at a time, without starting a thread.
  static constexpr std::size_t kSerialExpansions = 2000;
  static constexpr std::size_t kBatchStates = 128;
  static constexpr std::size_t kSlotAhead = 12;
  static constexpr std::size_t kKeyAhead = 6;

  const SolverOptions& opt_;
  Level lv_;
  std::vector<std::uint8_t> startKey_;
  // The states found so far, in shards by hash (one unless lanes share the work). A state's
  // number keeps its shard in its low bits.
  std::vector<std::unique_ptr<StateStore>> shards_;
  unsigned shardBits_ = 0;
  std::uint32_t shardMask_ = 0;
  std::size_t shardLimit_ = 0;
  int threads_ = 1;
  std::vector<std::unique_ptr<Lane>> lanes_;  // lanes_[0] is this thread's
  RoundPlan plan_;
  std::unique_ptr<Crew> crew_;  // started with the first round that has more than one lane
  std::size_t limit_ = 0;
  int maxMoves_ = 0;
  bool boundHit_ = false;
  bool cancelled_ = false;
};

}  // namespace

SolveResult Solve(const Board& start, const SolverOptions& options) {
  Search search(start, options);
  return search.Run();
}

struct LowerBoundEstimator::Impl {
  std::vector<std::uint8_t> startKey;
  Level level;
  std::unique_ptr<Bound> bound;  // refers to level
  std::vector<std::uint8_t> key;
};

LowerBoundEstimator::LowerBoundEstimator(const Board& start) : impl_(std::make_unique<Impl>()) {
  impl_->level = Analyse(start, impl_->startKey);
  impl_->bound = std::make_unique<Bound>(impl_->level, SolverOptions{}.stopAware);
}

LowerBoundEstimator::~LowerBoundEstimator() = default;

int LowerBoundEstimator::Estimate(const Board& board) {
  EncodeBoard(impl_->level, board, false, impl_->key);
  const int bound = impl_->bound->Estimate(impl_->key.data());
  return bound == Bound::kDead ? kCannotWin : bound;
}

int MovesLowerBound(const Board& board) { return LowerBoundEstimator(board).Estimate(board); }

std::string FormatMoves(const std::vector<SolverMove>& moves) {
  std::string out;
  for (const SolverMove& m : moves) {
    if (!out.empty()) out += ' ';
    char d = '?';
    switch (m.direction) {
      case Direction::Left: d = 'l'; break;
      case Direction::Right: d = 'r'; break;
      case Direction::Up: d = 'u'; break;
      case Direction::Down: d = 'd'; break;
      case Direction::None: break;
    }
    out += std::to_string(m.x) + ',' + std::to_string(m.y) + ',' + d;
  }
  return out;
}

bool ParseMoves(const std::string& text, std::vector<SolverMove>& moves) {
  std::vector<SolverMove> parsed;
  std::istringstream in(text);
  std::string token;
  while (in >> token) {
    SolverMove m;
    int x = 0, y = 0;
    char d = 0;
    std::size_t c1 = token.find(',');
    std::size_t c2 = c1 == std::string::npos ? c1 : token.find(',', c1 + 1);
    if (c2 == std::string::npos || c2 + 2 != token.size()) return false;
    auto number = [](std::string_view s, int& v) {
      if (s.empty() || s.size() > 2) return false;
      v = 0;
      for (char ch : s) {
        if (ch < '0' || ch > '9') return false;
        v = v * 10 + (ch - '0');
      }
      return v >= 1 && v <= kBoardSize;
    };
    std::string_view tv(token);
    if (!number(tv.substr(0, c1), x) || !number(tv.substr(c1 + 1, c2 - c1 - 1), y)) return false;
    d = token[c2 + 1];
    switch (d) {
      case 'l': m.direction = Direction::Left; break;
      case 'r': m.direction = Direction::Right; break;
      case 'u': m.direction = Direction::Up; break;
      case 'd': m.direction = Direction::Down; break;
      default: return false;
    }
    m.x = x;
    m.y = y;
    parsed.push_back(m);
  }
  moves = std::move(parsed);
  return true;
}

}  // namespace engine
