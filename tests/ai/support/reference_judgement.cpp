/*
 * Brute-force judgement of a hand: every candidate row of one to five cards is listed, every split
 * of the hand into such rows is tried, and the best score wins. Rows use how many cards are still
 * unseen on heap, table and hand, and whether a card fits a run already on the table. Overlapping
 * picks are dropped, leftover cards become singles, and RefScore ranks each split.
 */
#include "reference_judgement.h"

#include <array>
#include <functional>
#include <vector>

namespace meldora::testing {

namespace {

struct Ctx {
  const RoundState& round;
  const HandCards& hand;
};

// Counts copies of the card among heap cells 1..32, table cells 1..30 and hand slots 1..11.
int Visible(const Ctx& x, TStr2 card) {
  int count = 0;
  for (int c = 1; c <= 32; ++c) count += x.round.Heap[c] == card ? 1 : 0;
  for (int c = 1; c <= 30; ++c) count += x.round.TableCell[c] == card ? 1 : 0;
  for (int s = 1; s <= 11; ++s) count += x.hand[s] == card ? 1 : 0;
  return count;
}

// 1 when the card is nowhere in sight, 0 when it is seen once.
int UnseenCard(const Ctx& x, TStr2 card) {
  return 1 - Visible(x, card);
}

int UnseenOfRank(const Ctx& x, char rank) {
  int count = 0;
  auto see = [&](TStr2 c) { count += !c.Empty() && c.Rank == rank ? 1 : 0; };
  for (int c = 1; c <= 32; ++c) see(x.round.Heap[c]);
  for (int c = 1; c <= 30; ++c) see(x.round.TableCell[c]);
  for (int s = 1; s <= 11; ++s) see(x.hand[s]);
  return 4 - count;
}

// The card of `suit` with value v (0 = the ace read low).
TStr2 Card(char suit, int v) {
  // Value 0 is stored as 13, so both readings of the ace give the same card.
  if (v == 0) v = 13;
  return TStr2{kRankChars[v - 1], suit};
}

// Walks cells 1..30 and calls `f` for each combination followed by an empty cell, until it
// returns a non-zero answer.
int WalkTable(const RoundState& r, const std::function<int(int first, int last)>& f) {
  int start = 0;
  for (int c = 1; c <= 30; ++c) {
    if (!r.TableCell[c].Empty()) {
      if (start == 0) start = c;
    } else {
      if (start != 0) {
        const int answer = f(start, c - 1);
        if (answer != 0) return answer;
      }
      start = 0;
    }
  }
  return 0;
}

// Returns 1 when the table row is a set of value v, 2 when a same-suit row takes the card at
// either end, else 0. For a row 4..6 of the card's suit, v 7 and v 3 both give 2; 13 may go below
// a row starting at 1, nothing below a row starting at 13.
int CanLayOff(const RoundState& r, TStr2 card, int v) {
  return WalkTable(r, [&](int a, int b) {
    const int f = r.TableValue[a], l = r.TableValue[b];
    const char sf = r.TableCell[a].Suit, sl = r.TableCell[b].Suit, s = card.Suit;
    if (f == l && l == v) return 1;
    if (sf == s && sl == s && v == l + 1) return 2;
    if (sf == s && sl == s && ((f == v + 1 && f != 13) || (f == 1 && v == 13))) return 2;
    return 0;
  });
}

// 1 when the card lies two above a same-suit row's end, 2 when two below its start (or 13 before a
// row starting at 2). For a row 5,6, a card of value 8 gives 1 with value 7 missing.
int FitsAfterGap(const RoundState& r, TStr2 card, int v) {
  return WalkTable(r, [&](int a, int b) {
    const int f = r.TableValue[a], l = r.TableValue[b];
    const char sf = r.TableCell[a].Suit, sl = r.TableCell[b].Suit, s = card.Suit;
    if (sf == s && sl == s && v == l + 2) return 1;
    if (sf == s && sl == s && (f == v + 2 || (f == 2 && v == 13))) return 2;
    return 0;
  });
}

// A candidate row with the indices, into the list of occupied slots, of the cards it uses.
struct RefRow {
  TCombH row;
  std::vector<int> slots;
};

TCombH Make(const std::vector<TStr2>& cards, bool close, int types, int summ, int n) {
  TCombH r;
  for (std::size_t i = 0; i < cards.size(); ++i) r.Comb[static_cast<int>(i) + 1] = cards[i];
  r.Close = close;
  r.Types = static_cast<std::uint8_t>(types);
  r.Summ = static_cast<std::uint8_t>(summ);
  r.N = static_cast<std::uint8_t>(n);
  return r;
}

// Fewer open rows outweigh all else, then the bonus, then total N, then fewer points. Two open
// rows of types 3 and 4 with N 3 and points 20 score 9*10^7 + 7*10^6 + 3*10^4 + 80 = 97030080; no
// open row gives 2000000000.
std::int32_t RefScore(const std::vector<TCombH>& rows) {
  static const int pair[6][6] = {{0, 0, 0, 0, 0, 0}, {0, 6, 8, 8, 8, 8}, {0, 8, 6, 8, 8, 8},
                                 {0, 8, 8, 6, 7, 6}, {0, 8, 8, 7, 6, 7}, {0, 8, 8, 6, 7, 8}};
  auto single = [](int t) { return t == 1 ? 5 : (t >= 2 && t <= 5) ? 8 : 0; };
  std::vector<int> openTypes;
  std::int32_t sumN = 0, sumSumm = 0;
  for (const TCombH& r : rows) {
    if (!r.Close) openTypes.push_back(r.Types);
    sumN += r.N;
    sumSumm += r.Summ;
  }
  const int open = static_cast<int>(openTypes.size());
  if (open == 0) return 2000000000;
  int bonus = 0;
  if (open == 1) bonus = single(openTypes[0]);
  if (open == 2) {
    const int a = openTypes[0], b = openTypes[1];
    bonus = (a >= 1 && a <= 5 && b >= 1 && b <= 5) ? pair[a][b] : 0;
  }
  // With exactly two rows, a closed one-card row sets the bonus to 9 whatever the open row's type.
  if (rows.size() == 2) {
    for (const TCombH& r : rows) {
      if (r.Close && r.Comb[2].Empty()) bonus = 9;
    }
  }
  return (11 - open) * 10000000 + bonus * 1000000 + sumN * 10000 + (100 - sumSumm);
}

// Lists partitions of left into non-increasing parts of at most 5, each once; for 3 they are {3},
// {2,1}, {1,1,1}.
void Ways(int left, int maxPart, std::vector<int>& cur, std::vector<std::vector<int>>& out) {
  if (left == 0) {
    out.push_back(cur);
    return;
  }
  for (int p = std::min(5, std::min(left, maxPart)); p >= 1; --p) {
    cur.push_back(p);
    Ways(left - p, p, cur, out);
    cur.pop_back();
  }
}

}  // namespace

std::int32_t ReferenceEvaluateHand(const RoundState& round, const HandCards& hand,
                                   const HandBytes& values, const HandBytes& points,
                                   CombRows& out) {
  const Ctx x{round, hand};
  std::vector<int> slot;
  for (int s = 1; s <= 11; ++s) {
    if (!hand[s].Empty()) slot.push_back(s);
  }
  const int n = static_cast<int>(slot.size());
  // No cards or more than 10 gives -1 and leaves out untouched.
  if (n == 0 || n > 10) return -1;
  // C, V and P index the packed list of occupied slots, not hand slots.
  auto C = [&](int i) { return hand[slot[i]]; };
  auto V = [&](int i) { return static_cast<int>(values[slot[i]]); };
  auto P = [&](int i) { return static_cast<int>(points[slot[i]]); };

  std::vector<RefRow> lists[6];
  for (int i = 0; i < n; ++i) {
    int types = 1, nn = 0;
    const int g = FitsAfterGap(round, C(i), V(i));
    if (g != 0) {
      // For g 1 the missing card is one below this one; for g 2 one above, and for 13 it is value
      // 1.
      const int m = g == 1 ? V(i) - 1 : (V(i) == 13 ? 1 : V(i) + 1);
      nn = UnseenCard(x, Card(C(i).Suit, m)) & 0xFF;
      if (nn != 0) types = 2;
    }
    lists[1].push_back({Make({C(i)}, CanLayOff(round, C(i), V(i)) != 0, types, P(i), nn), {i}});
  }
  // Unseen card below / above a value of a suit, 0 where that card does not exist.
  auto below = [&](char s, int v) {
    return v >= 2 ? UnseenCard(x, Card(s, v - 1)) : v == 1 ? UnseenCard(x, Card(s, 0)) : 0;
  };
  auto above = [&](char s, int v) { return v <= 12 ? UnseenCard(x, Card(s, v + 1)) : 0; };
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      const TStr2 a = C(i), b = C(j);
      const int summ = P(i) + P(j);
      if (V(i) == V(j) && a.Suit != b.Suit) {
        const int nn = UnseenOfRank(x, a.Rank) & 0xFF;
        if (nn != 0) lists[2].push_back({Make({a, b}, false, 3, summ, nn), {i, j}});
      } else if (a.Suit == b.Suit && (V(j) == V(i) + 1 || (V(i) == 1 && V(j) == 13))) {
        // For values 1 and 13 the ace reads low, so the pair spans 0..1 and only the card above 1
        // can extend it.
        const bool aceTwo = V(j) != V(i) + 1;
        const int lo = aceTwo ? 0 : V(i), hi = aceTwo ? 1 : V(j);
        const int nn = (below(a.Suit, lo) + above(a.Suit, hi)) & 0xFF;
        const bool close = CanLayOff(round, a, V(i)) == 2 || CanLayOff(round, b, V(j)) == 2;
        if (nn != 0) lists[2].push_back({Make({a, b}, close, 3, summ, nn), {i, j}});
      } else if (a.Suit == b.Suit && (V(j) == V(i) + 2 || (V(i) == 2 && V(j) == 13))) {
        // A one-card gap: the missing value is the middle one, or 1 between the low ace and 2.
        const int between = V(j) == V(i) + 2 ? V(i) + 1 : 1;
        const int nn = UnseenCard(x, Card(a.Suit, between)) & 0xFF;
        if (nn != 0) lists[2].push_back({Make({a, b}, false, 3, summ, nn), {i, j}});
      }
    }
  }
  // Rows of k cards over every combination of slots, in lexicographic order.
  for (int k = 3; k <= 5; ++k) {
    std::vector<int> comb;
    std::function<void(int)> gen = [&](int from) {
      if (static_cast<int>(comb.size()) == k) {
        std::vector<TStr2> cards;
        std::vector<int> v;
        int summ = 0;
        for (int i : comb) {
          cards.push_back(C(i));
          v.push_back(V(i));
          summ += P(i);
        }
        bool sameValue = true, distinctSuits = true, oneSuit = true;
        for (int a = 0; a < k; ++a) {
          for (int b = a + 1; b < k; ++b) {
            sameValue = sameValue && v[a] == v[b];
            distinctSuits = distinctSuits && cards[a].Suit != cards[b].Suit;
          }
          oneSuit = oneSuit && cards[a].Suit == cards[0].Suit;
        }
        // Three or four cards of one value in different suits form a closed row.
        if (k <= 4 && sameValue && distinctSuits) {
          lists[k].push_back({Make(cards, true, 0, 0, 0), comb});
          return;
        }
        if (oneSuit) {
          std::vector<std::vector<int>> readings{v};
          // When the last value is 13 the ace is also read low: 0 goes in front and 13 drops out,
          // so 1,2,13 reads as 0,1,2.
          if (v[k - 1] == 13) {
            std::vector<int> low{0};
            low.insert(low.end(), v.begin(), v.end() - 1);
            readings.push_back(low);
          }
          for (const auto& s : readings) {
            std::vector<int> off;
            for (int a = 0; a < k; ++a) off.push_back(s[a] - s[0]);
            const char suit = cards[0].Suit;
            auto un = [&](int o) { return UnseenCard(x, Card(suit, s[0] + o)); };
            auto is = [&](std::vector<int> want) { return off == want; };
            // N is the unseen count of the missing cards, masked to a byte; the row is kept only
            // when N reaches need, so the double gap 0,2,4 needs both cards unseen.
            auto keep = [&](int types, int nn, int need) {
              nn &= 0xFF;
              if (nn >= need) lists[k].push_back({Make(cards, false, types, summ, nn), comb});
            };
            bool matched = true;
            // Offsets from the first card pick the pattern; a full run is closed. Values 4,5,7
            // give 0,1,3, missing offset 2, type 4.
            if (is({0, 1, 2}) || is({0, 1, 2, 3}) || is({0, 1, 2, 3, 4}))
              lists[k].push_back({Make(cards, true, 0, 0, 0), comb});
            else if (is({0, 1, 3}))
              keep(4, un(2), 1);
            else if (is({0, 2, 3}))
              keep(4, un(1), 1);
            else if (is({0, 2, 4}))
              keep(5, un(1) + un(3), 2);
            else if (is({0, 2, 3, 4}))
              keep(5, un(1), 1);
            else if (is({0, 1, 3, 4}))
              keep(4, un(2), 1);
            else if (is({0, 1, 2, 4}))
              keep(5, un(3), 1);
            else if (is({0, 2, 3, 4, 5}))
              keep(5, un(1), 1);
            else if (is({0, 1, 3, 4, 5}))
              keep(4, un(2), 1);
            else if (is({0, 1, 2, 4, 5}))
              keep(4, un(3), 1);
            else if (is({0, 1, 2, 3, 5}))
              keep(5, un(4), 1);
            else
              matched = false;
            // The first matching reading ends the search; an unmatched plain reading falls through
            // to the low-ace reading.
            if (matched) return;
          }
          return;
        }
        // Mixed suits: a same-value pair plus a card next to one of them in its suit, type 5, N
        // being the rank's unseen cards plus those extending that two-card run.
        if (k == 3) {
          const int order[3][3] = {{0, 1, 2}, {0, 2, 1}, {1, 2, 0}};
          for (const auto& o : order) {
            const TStr2 a = cards[o[0]], b = cards[o[1]], t = cards[o[2]];
            const int va = v[o[0]], vb = v[o[1]], vt = v[o[2]];
            if (va != vb || a.Suit == b.Suit) continue;
            int partner = -1;
            if (t.Suit == a.Suit && (vt - va == 1 || va - vt == 1)) partner = va;
            if (t.Suit == b.Suit && (vt - vb == 1 || vb - vt == 1)) partner = vb;
            if (partner < 0) continue;
            const int lo = std::min(vt, partner), hi = std::max(vt, partner);
            const int r = UnseenOfRank(x, a.Rank) & 0xFF;
            const int e = (below(t.Suit, lo) + above(t.Suit, hi)) & 0xFF;
            if (r != 0 && e != 0) lists[3].push_back({Make(cards, false, 5, summ, r + e), comb});
            // The first ordering with a pair and a partner ends the search, whether or not the row
            // was kept.
            return;
          }
        }
        return;
      }
      for (int i = from; i < n; ++i) {
        comb.push_back(i);
        gen(i + 1);
        comb.pop_back();
      }
    };
    gen(0);
  }

  std::vector<std::vector<int>> ways;
  std::vector<int> cur;
  Ways(n, 5, cur, ways);
  std::int32_t best = -1;
  for (const auto& way : ways) {
    std::vector<int> multi;
    for (int p : way) {
      if (p >= 2) multi.push_back(p);
    }
    std::vector<int> pick(multi.size());
    std::function<void(std::size_t)> choose = [&](std::size_t t) {
      if (t == multi.size()) {
        std::array<TStr2, 10> cells;
        cells.fill(kEmptyCard);
        int cell = 0;
        std::vector<bool> used(n, false);
        std::vector<TCombH> rows;
        for (std::size_t u = 0; u < multi.size(); ++u) {
          const RefRow& r = lists[multi[u]][pick[u]];
          rows.push_back(r.row);
          for (int s : r.slots) {
            if (cell < 10) cells[cell++] = C(s);
            used[s] = true;
          }
        }
        for (int a = 0; a < 10; ++a) {
          for (int b = a + 1; b < 10; ++b) {
            // Two picked rows sharing a card make this choice impossible.
            if (!cells[a].Empty() && cells[a] == cells[b]) return;
          }
        }
        for (int i = 0; i < n; ++i) {
          // lists[1] is indexed by card, as singles were pushed in that order.
          if (!used[i]) rows.push_back(lists[1][i].row);
        }
        const std::int32_t score = RefScore(rows);
        // Strictly greater, so among equal scores the first choice found stays in out.
        if (score > best) {
          best = score;
          for (int k = 1; k <= 10; ++k)
            out[k] = k <= static_cast<int>(rows.size()) ? rows[k - 1] : RowEmpty;
        }
        return;
      }
      const auto& list = lists[multi[t]];
      for (std::size_t i = 0; i < list.size(); ++i) {
        // Equal consecutive parts take rising indices, so the same rows are not tried again in
        // another order.
        if (t > 0 && multi[t - 1] == multi[t] && static_cast<int>(i) <= pick[t - 1]) continue;
        pick[t] = static_cast<int>(i);
        choose(t + 1);
      }
    };
    choose(0);
  }
  // The all-singles split always scores, so -1 comes only from the card-count check.
  return best;
}

}  // namespace meldora::testing
