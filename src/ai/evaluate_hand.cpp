#include "ai/evaluate_hand.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "ai/judged_rows.h"

namespace meldora {

namespace {

using namespace judged;

class Judgement {
 public:
  Judgement(const Board& board, const HandCard* cards, int n) : board_(board), c_(cards), n_(n) {
    seen_ = board.Seen;
    std::uint64_t packs = 0;
    for (int i = 0; i < n; ++i) {
      ++seen_.Rank[c_[i].Rank];
      ++seen_.Card[c_[i].Pack];
      int id = i;
      if (packs & (std::uint64_t{1} << c_[i].Pack)) {  // the same card twice: one identity
        for (int j = 0; j < i; ++j) {
          if (c_[j].Code == c_[i].Code) {
            id = j;
            break;
          }
        }
      }
      packs |= std::uint64_t{1} << c_[i].Pack;
      idBit_[i] = static_cast<std::uint16_t>(1u << id);
    }
  }

  // Notes every row the enumeration finds, whatever its outs (the hand may hold 11 cards).
  void Collect(RowCandidates& out) {
    collect_ = &out;
    MakeMasks();
    MakePairs();
    MakeLonger();
    collect_ = nullptr;
  }

  // Run on the rows noted for a hand with one more card, at position `removed` of that hand
  // (-1 for none): its rows without that card, in their order, with this hand's outs.
  std::int32_t RunOn(const RowCandidates& rows, int removed, CombRows* out, std::int32_t floor) {
    best_ = floor;
    MakeSingles();
    const unsigned below = removed < 0 ? 0xFFFFu : (1u << removed) - 1u;
    const unsigned gone = removed < 0 ? 0u : 1u << removed;
    for (int size = 2; size <= 5; ++size) {
      for (int i = 0; i < rows.Count[size]; ++i) {
        const RowCandidate& c = rows.Rows[size][i];
        if (c.Slots & gone) continue;
        std::uint8_t n = 0;
        if (!Outs(c.Outs, n)) continue;
        const auto slots =
            static_cast<std::uint16_t>((c.Slots & below) | ((c.Slots >> 1) & ~below));
        Add(size, removed < 0 ? c.Slots : slots, c.Close, c.Types, c.Summ, n);
      }
    }
    Search();
    if (bestWay_ == nullptr) return floor;
    if (out != nullptr) Write(*out);
    return best_;
  }

  // The best score, or `floor` itself when no split scores above it (then `out` is left as
  // it was). The split found is the same either way: the first one with the best score.
  std::int32_t Run(CombRows* out, std::int32_t floor) {
    best_ = floor;
    MakeMasks();
    MakeSingles();
    MakePairs();
    MakeLonger();
    Search();
    if (bestWay_ == nullptr) return floor;
    if (out != nullptr) Write(*out);
    return best_;
  }

 private:
  // 1 minus the visible copies of the card of `suit` with `value` (0 = the ace read low).
  int Unseen(int suit, int value) const {
    const int rank = (value == 0 ? kAceValue : value) - 1;
    return 1 - seen_.Card[rank * 4 + suit];
  }
  int UnseenRank(int rank) const { return 4 - seen_.Rank[rank]; }
  // Unseen copies of the card below a card of `value` (the ace below the two), 0 where none.
  int UnseenBelow(int suit, int value) const {
    if (value >= 2 && value <= 13) return Unseen(suit, value - 1);
    if (value == 1) return Unseen(suit, 0);
    return 0;
  }
  int UnseenAbove(int suit, int value) const {
    return value >= 0 && value <= 12 ? Unseen(suit, value + 1) : 0;
  }

  // The pack index of the card of `suit` with `value` (0 = the ace read low), and of the
  // cards below and above one of `value` as UnseenBelow and UnseenAbove read them (-1: none).
  static int PackOf(int suit, int value) {
    return ((value == 0 ? kAceValue : value) - 1) * 4 + suit;
  }
  static int PackBelow(int suit, int value) {
    if (value >= 2 && value <= 13) return PackOf(suit, value - 1);
    if (value == 1) return PackOf(suit, 0);
    return -1;
  }
  static int PackAbove(int suit, int value) {
    return value >= 0 && value <= 12 ? PackOf(suit, value + 1) : -1;
  }

  // Whether a row with this recipe is kept on this hand, and its outs.
  bool Outs(const Recipe& recipe, std::uint8_t& n) const {
    int cards = 0;
    for (const std::int8_t pack : recipe.Card) cards += pack >= 0 ? 1 - seen_.Card[pack] : 0;
    const int rank = recipe.Rank >= 0 ? UnseenRank(recipe.Rank) : 0;
    switch (recipe.Mode) {
      case kClosed:
        n = 0;
        return true;
      case kNonZero:
        n = static_cast<std::uint8_t>(cards + rank);
        return n != 0;
      case kAtLeast:
        n = static_cast<std::uint8_t>(cards);
        return n >= recipe.Need;
      default: {  // kTwoWay: both the pair and the neighbours must have outs
        const std::uint8_t r = static_cast<std::uint8_t>(rank);
        const std::uint8_t e = static_cast<std::uint8_t>(cards);
        n = static_cast<std::uint8_t>(r + e);
        return r != 0 && e != 0;
      }
    }
  }

  // A row the enumeration found: added when its outs keep it, or only noted when the rows of
  // a hand's trials are being collected.
  void Offer(int size, std::uint16_t slots, bool close, std::uint8_t types, int summ,
             const Recipe& recipe) {
    if (collect_ != nullptr) {
      collect_->Rows[size][collect_->Count[size]++] =
          RowCandidate{slots, close, types, static_cast<std::int16_t>(summ), recipe};
      return;
    }
    std::uint8_t n = 0;
    if (Outs(recipe, n)) Add(size, slots, close, types, summ, n);
  }

  void MakeSingles() {
    for (int i = 0; i < n_; ++i) {
      const HandCard& a = c_[i];
      sClose_[i] = board_.LayOff(a.Pack, a.Code, a.Value) != 0;
      sTypes_[i] = 1;
      sSumm_[i] = static_cast<std::uint8_t>(a.Points);
      sN_[i] = 0;
      const std::uint8_t gap = board_.AfterGap(a.Pack, a.Code, a.Value);
      if (gap != 0) {
        const int between = gap == 1 ? a.Value - 1 : (a.Value == kAceValue ? 1 : a.Value + 1);
        if (between >= 1 && between <= 13) {
          sN_[i] = static_cast<std::uint8_t>(Unseen(a.Suit, between));
          if (sN_[i] != 0) sTypes_[i] = 2;
        }
      }
      if (!sClose_[i]) openSingles_ |= static_cast<std::uint16_t>(1u << i);
      open0_ += sClose_[i] ? 0 : 1;
      n0_ += sN_[i];
      summ0_ += sSumm_[i];
    }
  }

  void Add(int size, std::uint16_t slots, bool close, std::uint8_t types, int summ, int n) {
    Row r;
    r.Ids = 0;
    r.Slots = slots;
    r.Close = close;
    r.Types = types;
    r.Summ = static_cast<std::uint8_t>(summ);
    r.N = static_cast<std::uint8_t>(n);
    int open = close ? 0 : 1, dn = r.N, dsumm = r.Summ;
    for (std::uint16_t bits = slots; bits != 0; bits &= bits - 1) {
      const int i = std::countr_zero(bits);
      r.Ids |= idBit_[i];
      open -= sClose_[i] ? 0 : 1;
      dn -= sN_[i];
      dsumm -= sSumm_[i];
    }
    r.DOpen = static_cast<std::int16_t>(open);
    r.DN = static_cast<std::int16_t>(dn);
    r.DSumm = static_cast<std::int16_t>(dsumm);
    list_[size][count_[size]++] = r;
  }

  static std::uint16_t Bits(int i, int j) {
    return static_cast<std::uint16_t>((1u << i) | (1u << j));
  }

  // Cards of a suit, and cards of a value, as bit sets of compact indices.
  void MakeMasks() {
    for (int i = 0; i < n_; ++i) {
      suitMask_[c_[i].Suit] |= static_cast<std::uint16_t>(1u << i);
      valueMask_[c_[i].Value] |= static_cast<std::uint16_t>(1u << i);
    }
  }

  // Indices above i.
  static std::uint16_t Above(int i) { return static_cast<std::uint16_t>(~((2u << i) - 1u)); }

  void MakePairs() {
    for (int i = 0; i < n_; ++i) {
      const HandCard& a = c_[i];
      // A row of two needs one suit or one value.
      for (std::uint16_t js = (suitMask_[a.Suit] | valueMask_[a.Value]) & Above(i); js != 0;
           js &= js - 1) {
        const int j = std::countr_zero(js);
        const HandCard& b = c_[j];
        const int summ = a.Points + b.Points;
        if (a.Value == b.Value && a.Suit != b.Suit) {
          Offer(2, Bits(i, j), false, 3, summ, MakeRecipe(kNonZero, a.Rank, -1, -1));
        } else if (a.Suit == b.Suit) {
          int low = -1, high = -1, between = -1;
          if (b.Value == a.Value + 1) {
            low = a.Value;
            high = b.Value;
          } else if (a.Value == kTwoValue && b.Value == kAceValue) {
            low = 0;  // ace, two
            high = 1;
          } else if (b.Value == a.Value + 2) {
            between = a.Value + 1;
          } else if (a.Value == 2 && b.Value == kAceValue) {
            between = 1;  // ace, three: the two is between
          }
          if (low >= 0) {
            const bool close = board_.LayOff(a.Pack, a.Code, a.Value) == 2 ||
                               board_.LayOff(b.Pack, b.Code, b.Value) == 2;
            Offer(2, Bits(i, j), close, 3, summ,
                  MakeRecipe(kNonZero, -1, PackBelow(a.Suit, low), PackAbove(a.Suit, high)));
          } else if (between >= 0) {
            Offer(2, Bits(i, j), false, 3, summ,
                  MakeRecipe(kNonZero, -1, PackOf(a.Suit, between), -1));
          }
        }
      }
    }
  }

  // A run of k cards (compact indices idx[0..k-1], one suit) as a row, when it is one.
  void TryRun(const int* idx, int k) {
    int v[5];
    for (int t = 0; t < k; ++t) v[t] = c_[idx[t]].Value;
    const RunPattern* p = MatchGaps(v, k);
    if (p == nullptr && v[k - 1] == kAceValue) {
      for (int t = k - 1; t > 0; --t) v[t] = v[t - 1];
      v[0] = 0;
      p = MatchGaps(v, k);
    }
    if (p == nullptr) return;
    std::uint16_t slots = 0;
    int summ = 0;
    for (int t = 0; t < k; ++t) {
      slots |= static_cast<std::uint16_t>(1u << idx[t]);
      summ += c_[idx[t]].Points;
    }
    if (p->Close) {
      Offer(k, slots, true, 0, 0, kClosedRow);
      return;
    }
    const int suit = c_[idx[0]].Suit;
    const int first = p->MissingCount > 0 ? PackOf(suit, v[0] + p->Missing[0]) : -1;
    const int second = p->MissingCount > 1 ? PackOf(suit, v[0] + p->Missing[1]) : -1;
    Offer(k, slots, false, p->Types, summ, MakeRecipe(kAtLeast, -1, first, second, p->Need));
  }

  // A pair of one rank (x, y) and z, the neighbour of one of them in its suit.
  bool TryTwoWay(int x, int y, int z, int summ, std::uint16_t slots) {
    const HandCard& a = c_[x];
    const HandCard& b = c_[y];
    const HandCard& t = c_[z];
    if (a.Value != b.Value || a.Suit == b.Suit) return false;
    const HandCard* partner = nullptr;
    if (t.Suit == a.Suit && (t.Value == a.Value + 1 || t.Value + 1 == a.Value)) partner = &a;
    if (t.Suit == b.Suit && (t.Value == b.Value + 1 || t.Value + 1 == b.Value)) partner = &b;
    if (partner == nullptr) return false;
    const int low = std::min(t.Value, partner->Value);
    const int high = std::max(t.Value, partner->Value);
    Offer(3, slots, false, 5, summ,
          MakeRecipe(kTwoWay, a.Rank, PackBelow(t.Suit, low), PackAbove(t.Suit, high)));
    return true;
  }

  // Combinations of three to five cards in lexicographic order; only cards that could still
  // make a row with those chosen before are visited.
  void MakeLonger() {
    int idx[5];
    for (int i = 0; i < n_; ++i) {
      idx[0] = i;
      const HandCard& a = c_[i];
      for (int j = i + 1; j < n_; ++j) {
        idx[1] = j;
        const HandCard& b = c_[j];
        const bool suit2 = a.Suit == b.Suit;
        const bool value2 = a.Value == b.Value;
        // One suit (a run, or a two-way row with a card of the same value), a pair and a third
        // card of its value or of the suit of one of them, or else a pair made by the third.
        std::uint16_t ks = suit2    ? suitMask_[a.Suit] | valueMask_[a.Value] | valueMask_[b.Value]
                           : value2 ? suitMask_[a.Suit] | suitMask_[b.Suit] | valueMask_[a.Value]
                                    : valueMask_[a.Value] | valueMask_[b.Value];
        for (ks &= Above(j); ks != 0; ks &= ks - 1) {
          const int k = std::countr_zero(ks);
          idx[2] = k;
          const HandCard& c = c_[k];
          const std::uint16_t slots = static_cast<std::uint16_t>((1u << i) | (1u << j) | (1u << k));
          const bool suit3 = suit2 && b.Suit == c.Suit;
          const bool value3 = value2 && b.Value == c.Value;
          if (value3) {
            if (a.Suit != b.Suit && a.Suit != c.Suit && b.Suit != c.Suit)
              Offer(3, slots, true, 0, 0, kClosedRow);
          } else if (suit3) {
            TryRun(idx, 3);
          } else {
            // Exactly one pair of one value can be among the three (three of a value were
            // handled above).
            const int summ = a.Points + b.Points + c.Points;
            if (value2) {
              TryTwoWay(i, j, k, summ, slots);
            } else if (c.Value == a.Value) {
              TryTwoWay(i, k, j, summ, slots);
            } else if (c.Value == b.Value) {
              TryTwoWay(j, k, i, summ, slots);
            }
          }
          if (!suit3 && !value3) continue;
          for (std::uint16_t ls = (suit3 ? suitMask_[a.Suit] : valueMask_[a.Value]) & Above(k);
               ls != 0; ls &= ls - 1) {
            const int l = std::countr_zero(ls);
            idx[3] = l;
            const HandCard& d = c_[l];
            if (value3) {
              if (a.Suit != b.Suit && a.Suit != c.Suit && a.Suit != d.Suit && b.Suit != c.Suit &&
                  b.Suit != d.Suit && c.Suit != d.Suit) {
                Offer(4, static_cast<std::uint16_t>(slots | (1u << l)), true, 0, 0, kClosedRow);
              }
              continue;
            }
            TryRun(idx, 4);
            for (std::uint16_t ms = suitMask_[a.Suit] & Above(l); ms != 0; ms &= ms - 1) {
              idx[4] = std::countr_zero(ms);
              TryRun(idx, 5);
            }
          }
        }
      }
    }
  }

  // The most a split of the present way can score with at least `openAtLeast` open rows: its
  // bonus is at most 9, its outs at most wayOuts_ and its points at least 0. A branch that
  // cannot score above the best split so far is not searched: it could not replace it.
  bool CannotBeat(int openAtLeast) const {
    if (openAtLeast <= 0) return false;
    const std::int64_t most = std::int64_t{11 - openAtLeast} * kOpenWeight + 9 * kBonusWeight +
                              wayOuts_ * kOutsWeight + 100;
    return most <= best_;
  }

  void Search() {
    int count = 0;
    const SplitWay* ways = SplitWays(n_, count);
    full_ = static_cast<std::uint16_t>((1u << n_) - 1);
    for (int size = 2; size <= 5; ++size) {
      int open = 0, outs = 0;
      for (int i = 0; i < count_[size]; ++i) {
        open = std::min<int>(open, list_[size][i].DOpen);
        outs = std::max<int>(outs, list_[size][i].DN);
      }
      minDOpen_[size] = open;
      maxDN_[size] = outs;
    }
    // The rows of each size, at most 127, in bytes with their top bit set: a way needing no
    // more rows of any size than there are leaves every top bit set when its needs are taken.
    std::uint32_t have = 0;
    for (int size = 2; size <= 5; ++size)
      have |= (0x80u | static_cast<std::uint32_t>(std::min(count_[size], 127))) << (8 * (size - 2));
    for (int w = 0; w < count && best_ != kGoingOutScore; ++w) {
      way_ = &ways[w];
      multi_ = way_->Multi;
      if (multi_ == 0) {
        Leaf(0, open0_, n0_, summ0_);
      } else if (((have - way_->NeedBytes) & 0x80808080u) == 0x80808080u) {
        // The least the rows still to choose can lower the open count, at each level.
        int rest = 0;
        wayOuts_ = n0_;
        for (int t = multi_ - 1; t >= 0; --t) {
          restDOpen_[t] = rest;
          rest += minDOpen_[way_->Part[t]];
          wayOuts_ += maxDN_[way_->Part[t]];
        }
        if (!CannotBeat(open0_ + rest)) Level(0, 0, 0, open0_, n0_, summ0_);
      }
    }
  }

  void Level(int t, std::uint16_t ids, std::uint16_t slots, int open, int sumN, int sumSumm) {
    const int size = way_->Part[t];
    const int begin = t > 0 && way_->Part[t - 1] == size ? chosen_[t - 1] + 1 : 0;
    const Row* list = list_[size];
    const int count = count_[size];
    const bool last = t + 1 == multi_;
    for (int i = begin; i < count; ++i) {
      const Row& r = list[i];
      if (r.Ids & ids) continue;
      chosen_[t] = i;
      if (CannotBeat(open + r.DOpen + restDOpen_[t])) continue;
      if (last) {
        Leaf(slots | r.Slots, open + r.DOpen, sumN + r.DN, sumSumm + r.DSumm);
      } else {
        Level(t + 1, ids | r.Ids, slots | r.Slots, open + r.DOpen, sumN + r.DN, sumSumm + r.DSumm);
      }
      if (best_ == kGoingOutScore) return;
    }
  }

  inline __attribute__((always_inline)) void Leaf(std::uint16_t slots, int open, int sumN,
                                                  int sumSumm) {
    std::int32_t score;
    if (open == 0) {
      score = kGoingOutScore;
    } else {
      int bonus = 0;
      if (open <= 2) {
        std::uint8_t types[2] = {0, 0};
        int found = 0;
        for (int t = 0; t < multi_; ++t) {
          const Row& r = list_[way_->Part[t]][chosen_[t]];
          if (!r.Close && found < 2) types[found++] = r.Types;
        }
        for (std::uint16_t rem = full_ & ~slots & openSingles_; rem != 0 && found < 2;
             rem &= rem - 1) {
          types[found++] = sTypes_[std::countr_zero(rem)];
        }
        if (open == 1) {
          bonus = SingleOpenBonus(types[0]);
          // Two rows, one of them a single card that can be laid now.
          if (way_->Parts == 2 &&
              (multi_ == 0 || (multi_ == 1 && !list_[way_->Part[0]][chosen_[0]].Close))) {
            bonus = 9;
          }
        } else {
          bonus = PairOpenBonus(types[0], types[1]);
        }
      }
      score = SplitScore(open, bonus, sumN, sumSumm);
    }
    if (score > best_) {
      best_ = score;
      bestWay_ = way_;
      bestMulti_ = multi_;
      for (int t = 0; t < multi_; ++t) bestChosen_[t] = chosen_[t];
      bestSlots_ = slots;
    }
  }

  void Write(CombRows& out) const {
    int k = 0;
    for (int t = 0; t < bestMulti_; ++t) {
      const Row& r = list_[bestWay_->Part[t]][bestChosen_[t]];
      TCombH& row = out[++k];
      row = RowEmpty;
      int cell = 0;
      for (int i = 0; i < n_; ++i) {
        if (r.Slots & (1u << i)) row.Comb[++cell] = c_[i].Code;
      }
      row.Close = r.Close;
      row.Types = r.Types;
      row.Summ = r.Summ;
      row.N = r.N;
    }
    for (int i = 0; i < n_; ++i) {
      if (bestSlots_ & (1u << i)) continue;
      TCombH& row = out[++k];
      row = RowEmpty;
      row.Comb[1] = c_[i].Code;
      row.Close = sClose_[i];
      row.Types = sTypes_[i];
      row.Summ = sSumm_[i];
      row.N = sN_[i];
    }
    while (k < CombRows::kSize) out[++k] = RowEmpty;
  }

  const Board& board_;
  const HandCard* c_;
  int n_;
  VisibleCounts seen_;
  RowCandidates* collect_ = nullptr;
  std::uint16_t idBit_[kHandSlots] = {};
  std::uint16_t suitMask_[4] = {};
  std::uint16_t valueMask_[14] = {};

  bool sClose_[kMaxCards] = {};
  std::uint8_t sTypes_[kMaxCards] = {}, sSumm_[kMaxCards] = {}, sN_[kMaxCards] = {};
  std::uint16_t openSingles_ = 0, full_ = 0;
  int open0_ = 0, n0_ = 0, summ0_ = 0;

  Row r2_[45], r3_[120], r4_[210], r5_[252];
  Row* list_[6] = {nullptr, nullptr, r2_, r3_, r4_, r5_};
  int count_[6] = {0, 0, 0, 0, 0, 0};

  // The least open-row change and the most outs change of a row of each size; the least
  // open-row change of the rows a way still chooses after each level.
  int minDOpen_[6] = {}, maxDN_[6] = {};
  int restDOpen_[kMaxCards] = {};
  std::int64_t wayOuts_ = 0;  // the most outs a split of the present way can have

  const SplitWay* way_ = nullptr;
  int multi_ = 0;
  int chosen_[kMaxCards] = {};

  std::int32_t best_ = -1;
  const SplitWay* bestWay_ = nullptr;
  int bestMulti_ = 0;
  int bestChosen_[kMaxCards] = {};
  std::uint16_t bestSlots_ = 0;
};

}  // namespace

std::int32_t EvaluateHand(const Board& board, const TStr2* cards, const std::uint8_t* values,
                          const std::uint8_t* points, CombRows* rows) {
  HandCard hand[kMaxCards];
  int n = 0;
  if (!Compact(cards, values, points, hand, n)) return -1;
  Judgement judgement(board, hand, n);
  return judgement.Run(rows, -1);
}

std::int32_t EvaluateHandAbove(const Board& board, const TStr2* cards, const std::uint8_t* values,
                               const std::uint8_t* points, CombRows* rows, std::int32_t floor) {
  HandCard hand[kMaxCards];
  int n = 0;
  if (!Compact(cards, values, points, hand, n))
    return -1;  // no hand: the score of one, above the floor or not
  Judgement judgement(board, hand, n);
  return judgement.Run(rows, floor);
}

std::int32_t EvaluateHand(const RoundState& round, const HandCards& hand, const HandBytes& values,
                          const HandBytes& points, CombRows& rows) {
  const Board board = ReadBoard(round);
  return EvaluateHand(board, &*hand.begin(), &*values.begin(), &*points.begin(), &rows);
}

TrialJudge::TrialJudge(const Board& board, const TStr2* cards, const std::uint8_t* values,
                       const std::uint8_t* points, const std::int8_t* order, int n)
    : board_(board) {
  bool valid = true;
  for (int i = 0; i < n && i < kHandSlots; ++i) {
    const int s = order[i];
    const TStr2 card = cards[s];
    const int rank = RankIndex(card.Rank);
    const int suit = SuitIndex(card.Suit);
    Entry& e = entries_[n_++];
    e.Index = s;
    e.Valid = rank >= 0 && suit >= 0 && values[s] == rank + 1;
    e.Card = HandCard{card, values[s], points[s], suit, rank, rank * 4 + suit};
    valid = valid && e.Valid;
  }
  // The rows of every trial are the rows of the whole hand without the trial's card: they are
  // found once. (A hand with a card that is not of the pack is left to each trial.)
  shared_ = valid;
  if (shared_) {
    HandCard hand[kHandSlots];
    for (int i = 0; i < n_; ++i) hand[i] = entries_[i].Card;
    Judgement(board_, hand, n_).Collect(rows_);
  }
}

std::int32_t TrialJudge::Above(int skip, CombRows* rows, std::int32_t floor) const {
  HandCard hand[kMaxCards];
  int n = 0, removed = -1;
  for (int i = 0; i < n_; ++i) {
    const Entry& e = entries_[i];
    if (e.Index == skip) {
      removed = i;
      continue;
    }
    // As Compact: more than ten cards, or one that is not a card of the pack, is no hand.
    if (n == kMaxCards || !e.Valid) return -1;  // no hand: the score of one, above the floor or not
    hand[n++] = e.Card;
  }
  if (n == 0) return -1;  // no hand: the score of one, above the floor or not
  Judgement judgement(board_, hand, n);
  return shared_ ? judgement.RunOn(rows_, removed, rows, floor) : judgement.Run(rows, floor);
}

}  // namespace meldora
