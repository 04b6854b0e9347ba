// The fan patience's exact solver: a depth-first search over the clicks that build a card onto
// another pile. Foundation moves and the builds that can never hurt are made at once, positions
// found lost are remembered, and a win found is then shortened by a bounded search.
//
// Why the search stays small: a click is fixed by the card (each card has one foundation and
// one card to build on), and a card moves at most twice between redeals, once onto the next
// higher card of its suit and once home. So a pile is always its dealt cards 0 .. k - 1 with a
// run of its top card's suit built on them, and (k, run length) per pile is the whole position.
#include "solitaire/solver.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace tobrix {
namespace {

constexpr int pile_count = 18;
constexpr int pile_room = 14;  // positions 0..13 hold cards; a pile of 14 takes no more
constexpr int card_count = 52;
constexpr int suit_count = 4;
constexpr int nowhere = -1;  // a card on no pile; a move's destination when it goes home
constexpr long stop_check_interval = 1024;
// The win found is nearly always shortest already once its needless builds are dropped; the
// proof gets a few milliseconds.
constexpr long proof_node_budget = 2000;

constexpr int rank_of(int card) { return card / 4 + 1; }
constexpr int suit_of(int card) { return card % 4; }  // as the foundations are indexed
constexpr int next_needed(int foundation, int suit) { return foundation * 4 + suit; }
constexpr std::uint64_t bit(int card) { return std::uint64_t{1} << card; }

// A pile is known by its bottom card, which never moves, so the piles in their fixed order
// are the multiset of piles: (k | run length << 4) per pile is the key.
struct Key {
    std::array<std::uint8_t, pile_count> piles{};
    bool operator==(const Key&) const = default;
};

std::uint64_t mix(std::uint64_t x)
{
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    return x ^ (x >> 33);
}

std::uint64_t hash_of(const Key& key)
{
    std::uint64_t a = 0, b = 0;
    std::uint16_t c = 0;
    std::memcpy(&a, key.piles.data(), 8);
    std::memcpy(&b, key.piles.data() + 8, 8);
    std::memcpy(&c, key.piles.data() + 16, 2);
    return mix(a ^ mix(b ^ mix(c)));
}

// Positions with one byte each, open addressing; it doubles at half load. Keys are stored
// whole, so no two positions are ever taken for one.
class PositionTable {
public:
    const std::uint8_t* find(const Key& key) const
    {
        for (std::size_t i = hash_of(key) & mask(); slots_[i].used; i = (i + 1) & mask())
            if (slots_[i].key == key) return &slots_[i].value;
        return nullptr;
    }

    void put(const Key& key, std::uint8_t value)
    {
        if (2 * (count_ + 1) > slots_.size()) grow();
        std::size_t i = hash_of(key) & mask();
        while (slots_[i].used && !(slots_[i].key == key))
            i = (i + 1) & mask();
        if (!slots_[i].used) {
            slots_[i].used = 1;
            slots_[i].key = key;
            ++count_;
        }
        slots_[i].value = value;
    }

private:
    struct Slot {
        Key key;
        std::uint8_t used = 0;
        std::uint8_t value = 0;
    };
    std::vector<Slot> slots_ = std::vector<Slot>(1 << 10);
    std::size_t count_ = 0;

    std::size_t mask() const { return slots_.size() - 1; }
    void grow()
    {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        count_ = 0;
        for (const Slot& s : old)
            if (s.used) put(s.key, s.value);
    }
};

struct Step {
    std::int8_t card;
    std::int8_t from;
    std::int8_t to;              // a pile, or nowhere for the foundation
    std::uint8_t from_before;    // the source pile's key byte before the move
    std::uint8_t to_run_before;  // the destination's run length before the move
};

// What the order in which the cards must go home shows (Search::order).
struct Order {
    bool lost = false;
    std::uint64_t must_build = 0;  // cards every win builds elsewhere
};

struct Build {
    int from;
    int to;
    int score;
};

class Search {
public:
    Search(const SolitaireTable& table, std::stop_token stop, long budget);

    bool out_of_budget() const { return out_of_budget_; }
    long nodes() const { return nodes_; }

    bool find_win();
    // Looks for a win with fewer builds than `clicks` has, within a small budget of its own;
    // true when none exists (proven).
    bool shorten(std::vector<int>& clicks);
    void explore(ReachableSet& out);

    std::vector<int> path() const
    {
        std::vector<int> clicks;
        for (const Step& s : trail_)
            clicks.push_back(s.card);
        return clicks;
    }

private:
    std::stop_token stop_;
    long budget_;
    long nodes_ = 0;
    bool out_of_budget_ = false;
    bool missing_ = false;  // a card lies neither on the table nor on its foundation: no win

    // The piles as given, bottom to top; kept_ of them still lie there, run_ more are built on.
    int piles_ = 0;
    Table<pile_count, 15> dealt_{};
    std::array<int, pile_count> kept_{};
    std::array<int, pile_count> run_{};
    std::array<int, suit_count> foundations_{};
    std::array<int, card_count> top_of_{};   // the pile the card tops, or nowhere
    std::array<int, card_count> pile_of_{};  // the pile the card lies on, or nowhere
    int on_table_ = 0;

    std::vector<Step> trail_;
    PositionTable searched_;  // positions (after the moves made at once) searched to the end
    PositionTable tried_;     // shorten: the fewest builds a position was searched with
    int best_builds_ = 0;
    std::vector<int> best_path_;

    int top(int p) const { return kept_[p] == 0 ? NO_CARD : dealt_[p][kept_[p] - 1] - 4 * run_[p]; }
    bool has_room(int p) const { return kept_[p] + run_[p] < pile_room; }
    Key key() const
    {
        Key k;
        for (int p = 0; p < piles_; ++p)
            k.piles[p] = static_cast<std::uint8_t>(kept_[p] | run_[p] << 4);
        return k;
    }

    bool count_node();
    void take_top(int p);
    void move_home(int p);
    void build(int from, int to);
    void undo();
    void undo_to(std::size_t mark)
    {
        while (trail_.size() > mark)
            undo();
    }
    void send_home();
    bool safe_build(std::uint64_t cards);
    void make_forced_moves();
    Order order() const;
    int gather_builds(std::array<Build, pile_count>& builds) const;
    bool win_from_here();
    void shorten_from_here(int builds);
    void explore_from_here(ReachableSet& out);
};

Search::Search(const SolitaireTable& table, std::stop_token stop, long budget)
    : stop_(std::move(stop)), budget_(budget)
{
    top_of_.fill(nowhere);
    pile_of_.fill(nowhere);
    foundations_ = table.foundations;
    std::array<bool, card_count> seen{};
    for (int s = 0; s < suit_count; ++s)
        for (int rank = 1; rank <= foundations_[s]; ++rank)
            seen[next_needed(rank - 1, s)] = true;
    for (int p = 0; p < pile_count; ++p) {
        int n = 0;
        while (n < pile_room && table.piles[p][n] != NO_CARD) {
            const int card = table.piles[p][n];
            dealt_[p][n] = card;
            pile_of_[card] = p;
            seen[card] = true;
            ++n;
        }
        kept_[p] = n;
        if (n > 0) {
            top_of_[top(p)] = p;
            piles_ = p + 1;
        }
        on_table_ += n;
    }
    missing_ = std::find(seen.begin(), seen.end(), false) != seen.end();
}

bool Search::count_node()
{
    if (out_of_budget_) return false;
    if (++nodes_ > budget_ || (nodes_ % stop_check_interval == 0 && stop_.stop_requested()))
        out_of_budget_ = true;
    return !out_of_budget_;
}

void Search::take_top(int p)
{
    top_of_[top(p)] = nowhere;
    if (run_[p] > 0)
        --run_[p];
    else
        --kept_[p];
    if (kept_[p] > 0) top_of_[top(p)] = p;
}

void Search::move_home(int p)
{
    const int card = top(p);
    trail_.push_back({static_cast<std::int8_t>(card), static_cast<std::int8_t>(p), nowhere,
                      static_cast<std::uint8_t>(kept_[p] | run_[p] << 4), 0});
    take_top(p);
    pile_of_[card] = nowhere;
    ++foundations_[suit_of(card)];
    --on_table_;
}

void Search::build(int from, int to)
{
    const int card = top(from);
    trail_.push_back({static_cast<std::int8_t>(card), static_cast<std::int8_t>(from),
                      static_cast<std::int8_t>(to), static_cast<std::uint8_t>(kept_[from] | run_[from] << 4),
                      static_cast<std::uint8_t>(run_[to])});
    take_top(from);
    top_of_[top(to)] = nowhere;
    ++run_[to];
    top_of_[card] = to;
    pile_of_[card] = to;
}

void Search::undo()
{
    const Step s = trail_.back();
    trail_.pop_back();
    if (s.to == nowhere) {
        --foundations_[suit_of(s.card)];
        ++on_table_;
    } else {
        run_[s.to] = s.to_run_before;
        top_of_[top(s.to)] = s.to;
    }
    if (kept_[s.from] > 0) top_of_[top(s.from)] = nowhere;
    kept_[s.from] = s.from_before & 15;
    run_[s.from] = s.from_before >> 4;
    top_of_[s.card] = s.from;
    pile_of_[s.card] = s.from;
}

// A card that fits its foundation goes there: a card sent home only ever frees what lay under
// it, and no card can be built on it any more (its next lower card is home already).
void Search::send_home()
{
    for (bool moved = true; moved;) {
        moved = false;
        for (int s = 0; s < suit_count; ++s)
            while (foundations_[s] < king && top_of_[next_needed(foundations_[s], s)] != nowhere) {
                move_home(top_of_[next_needed(foundations_[s], s)]);
                moved = true;
            }
    }
}

// A build onto a card that can leave its pile only for the foundation (a king, or a card whose
// next higher card lies under it) never hurts: that card could not leave before the built card
// went home anyway, so only the built card's old pile gains.
bool Search::safe_build(std::uint64_t cards)
{
    for (int p = 0; p < piles_; ++p) {
        if (run_[p] > 0 || kept_[p] == 0) continue;
        const int card = top(p);
        if (rank_of(card) == king || !(cards >> card & 1)) continue;
        const int target = card + 4;
        const int q = top_of_[target];
        if (q == nowhere || !has_room(q)) continue;
        if (rank_of(target) == king || pile_of_[target + 4] == q) {
            build(p, q);
            return true;
        }
    }
    return false;
}

void Search::make_forced_moves()
{
    send_home();
    while (safe_build(~std::uint64_t{0}))
        send_home();
}

// What the order in which the cards must go home tells about the position. A card goes home
// after the next lower card of its suit. A card that can leave its pile only for home goes home
// before every card under it: a king, a card whose next higher card lies under it, a card built
// there already, and a card whose next higher card stays covered until after it must be home.
// A circle in that order means the position is lost; a card over one that must go home before
// it must be built elsewhere, once.
Order Search::order() const
{
    // Per card: the card right under it, the cards under it, the cards on its pile.
    std::array<int, card_count> below{};
    std::array<std::uint64_t, card_count> under{}, pile{};
    std::uint64_t table = 0, home_only = 0;
    for (int p = 0; p < piles_; ++p) {
        std::uint64_t mask = 0;
        int last = nowhere;
        for (int i = 0; i < kept_[p] + run_[p]; ++i) {
            const int card = i < kept_[p] ? dealt_[p][i] : dealt_[p][kept_[p] - 1] - 4 * (i - kept_[p] + 1);
            below[card] = last;
            under[card] = mask;
            if (i >= kept_[p] || rank_of(card) == king || (mask >> (card + 4) & 1)) home_only |= bit(card);
            mask |= bit(card);
            last = card;
        }
        for (std::uint64_t rest = mask; rest != 0; rest &= rest - 1)
            pile[std::countr_zero(rest)] = mask;
        table |= mask;
    }
    // later[c]: the cards that must go home after c; down[c]: c, the cards under it and all
    // that must go home after any of them. A value asked for while it is being found closes
    // a circle.
    enum : std::uint8_t { unknown, finding, found };
    std::array<std::uint64_t, card_count> later{}, down{};
    for (;;) {
        std::array<std::uint8_t, card_count> later_state{}, down_state{};
        bool circle = false;
        const auto find = [&](auto& self, bool of_down, int card) -> std::uint64_t {
            std::uint8_t& state = of_down ? down_state[card] : later_state[card];
            std::uint64_t& value = of_down ? down[card] : later[card];
            if (state == found) return value;
            if (state == finding) circle = true;
            if (state == finding || circle) return 0;
            state = finding;
            std::uint64_t v = 0;
            if (of_down) {
                v = bit(card) | self(self, false, card);
                if (below[card] != nowhere) v |= self(self, true, below[card]);
            } else {
                if (rank_of(card) < king) v = bit(card + 4) | self(self, false, card + 4);
                if ((home_only >> card & 1) && below[card] != nowhere) v |= self(self, true, below[card]);
            }
            value = v;
            state = found;
            return v;
        };
        for (std::uint64_t rest = table; rest != 0 && !circle; rest &= rest - 1)
            find(find, false, std::countr_zero(rest));
        if (circle) return {true, 0};
        bool more = false;
        for (std::uint64_t rest = table & ~home_only; rest != 0; rest &= rest - 1) {
            const int card = std::countr_zero(rest);
            const int higher = card + 4;
            const std::uint64_t over_higher = pile[higher] & ~under[higher] & ~bit(higher);
            if ((over_higher & home_only & later[card]) != 0) {
                home_only |= bit(card);
                more = true;
            }
        }
        if (more) continue;
        Order result;
        for (std::uint64_t rest = table; rest != 0; rest &= rest - 1) {
            const int card = std::countr_zero(rest);
            if (below[card] != nowhere && (find(find, true, below[card]) >> card & 1))
                result.must_build |= bit(card);
        }
        return result;
    }
}

// The builds open now, the promising first: those that uncover the cards the foundations need
// soonest.
int Search::gather_builds(std::array<Build, pile_count>& builds) const
{
    int n = 0;
    for (int p = 0; p < piles_; ++p) {
        if (run_[p] > 0 || kept_[p] == 0) continue;
        const int card = top(p);
        if (rank_of(card) == king) continue;
        const int q = top_of_[card + 4];
        if (q == nowhere || !has_room(q)) continue;
        int soonest = king;
        for (int i = 0; i + 1 < kept_[p]; ++i) {
            const int under = dealt_[p][i];
            soonest = std::min(soonest, rank_of(under) - foundations_[suit_of(under)]);
        }
        builds[n++] = {p, q, -soonest};
    }
    // Each pile gives at most one build, gathered in the piles' order: breaking ties by the pile
    // keeps the order a stable sort would give, without the buffer it takes at every node.
    std::sort(builds.begin(), builds.begin() + n, [](const Build& a, const Build& b) {
        return a.score != b.score ? a.score > b.score : a.from < b.from;
    });
    return n;
}

bool Search::win_from_here()
{
    if (!count_node()) return false;
    const std::size_t mark = trail_.size();
    make_forced_moves();
    if (on_table_ == 0) return true;
    const Key k = key();
    if (!searched_.find(k)) {
        if (!order().lost) {
            std::array<Build, pile_count> builds;
            const int n = gather_builds(builds);
            for (int i = 0; i < n && !out_of_budget_; ++i) {
                build(builds[i].from, builds[i].to);
                if (win_from_here()) return true;
                undo();
            }
        }
        if (!out_of_budget_) searched_.put(k, 1);
    }
    undo_to(mark);
    return false;
}

bool Search::find_win()
{
    if (missing_) return false;
    return win_from_here();
}

// Here only the moves that never lengthen a win are made at once: the foundation moves, and
// the safe builds of cards that every win builds anyway. Another safe build may be a click
// that a shorter win does without.
void Search::shorten_from_here(int builds)
{
    if (!count_node()) return;
    const std::size_t mark = trail_.size();
    send_home();
    Order known = order();
    while (!known.lost && safe_build(known.must_build)) {
        ++builds;
        send_home();
        known = order();
    }
    const int needed = std::popcount(known.must_build);
    if (on_table_ == 0) {
        if (builds < best_builds_) {
            best_builds_ = builds;
            best_path_ = path();
        }
    } else if (!known.lost && builds + needed < best_builds_) {
        const Key k = key();
        const std::uint8_t* tried = tried_.find(k);
        if (!tried || *tried > builds) {
            std::array<Build, pile_count> open;
            const int n = gather_builds(open);
            for (int i = 0; i < n && !out_of_budget_; ++i) {
                build(open[i].from, open[i].to);
                shorten_from_here(builds + 1);
                undo();
            }
            // Searched with this many builds made: a later visit with as many or more cannot do
            // better, whatever bound it has then.
            if (!out_of_budget_) tried_.put(k, static_cast<std::uint8_t>(builds));
        }
    }
    undo_to(mark);
}

bool Search::shorten(std::vector<int>& clicks)
{
    undo_to(0);
    budget_ = nodes_ + std::min(proof_node_budget, budget_ - nodes_);
    best_builds_ = static_cast<int>(clicks.size()) - on_table_;
    best_path_ = clicks;
    shorten_from_here(0);
    clicks = best_path_;
    return !out_of_budget_;
}

bool at_most(const std::array<int, 4>& a, const std::array<int, 4>& b)
{
    for (int s = 0; s < suit_count; ++s)
        if (a[s] > b[s]) return false;
    return true;
}

// Every position is visited, lost ones too: they may still send cards home. The moves made
// at once only ever add cards to the foundations.
void Search::explore_from_here(ReachableSet& out)
{
    if (!count_node()) return;
    const std::size_t mark = trail_.size();
    make_forced_moves();
    if (std::none_of(out.best.begin(), out.best.end(),
                     [&](const Reachable& r) { return at_most(foundations_, r.foundations); })) {
        std::erase_if(out.best, [&](const Reachable& r) { return at_most(r.foundations, foundations_); });
        out.best.push_back({foundations_, path()});
    }
    const Key k = key();
    if (on_table_ > 0 && !searched_.find(k)) {
        std::array<Build, pile_count> builds;
        const int n = gather_builds(builds);
        for (int i = 0; i < n && !out_of_budget_; ++i) {
            build(builds[i].from, builds[i].to);
            explore_from_here(out);
            undo();
        }
        if (!out_of_budget_) searched_.put(k, 1);
    }
    undo_to(mark);
}

void Search::explore(ReachableSet& out) { explore_from_here(out); }

// Drops the builds a click sequence can do without: it must still reach the same foundations.
// A click that sends a card home is never one of them, as the card would stay on the table.
std::vector<int> without_needless_builds(const SolitaireTable& table, std::vector<int> clicks)
{
    const auto reaches = [&](const std::vector<int>& sequence, std::array<int, 4>& foundations) {
        ClickReplay t(table);
        for (int card : sequence)
            if (!t.click(card)) return false;
        foundations = t.foundations();
        return true;
    };
    // Dropping a click leaves the clicks before it as they were, so what each of those did in
    // the first replay still holds when the loop below comes to it.
    std::vector<bool> sends_home(clicks.size());
    ClickReplay first(table);
    for (std::size_t i = 0; i < clicks.size(); ++i) {
        const std::array<int, 4> before = first.foundations();
        first.click(clicks[i]);
        sends_home[i] = first.foundations() != before;
    }
    const std::array<int, 4> goal = first.foundations();
    for (std::size_t i = clicks.size(); i-- > 0;) {
        if (sends_home[i]) continue;
        std::vector<int> shorter = clicks;
        shorter.erase(shorter.begin() + static_cast<std::ptrdiff_t>(i));
        std::array<int, 4> reached{};
        if (reaches(shorter, reached) && reached == goal) clicks = std::move(shorter);
    }
    return clicks;
}

}  // namespace

bool click_card(SolitaireTable& table, int card)
{
    ClickReplay replay(table);
    if (!replay.click(card)) return false;
    table.piles = replay.piles();
    table.foundations = replay.foundations();
    return true;
}

ClickReplay::ClickReplay(const SolitaireTable& table) : piles_(table.piles), foundations_(table.foundations)
{
    pile_of_.fill(nowhere);
    for (int p = 0; p < pile_count; ++p)
        while (size_[p] < pile_room && piles_[p][size_[p]] != NO_CARD)
            pile_of_[piles_[p][size_[p]++]] = p;
}

bool ClickReplay::click(int card)
{
    if (card < 0 || card >= card_count) return false;
    const int from = pile_of_[card];
    if (from == nowhere || piles_[from][size_[from] - 1] != card) return false;
    int& foundation = foundations_[suit_of(card)];
    if (foundation + 1 == rank_of(card)) {
        ++foundation;
        piles_[from][--size_[from]] = NO_CARD;
        pile_of_[card] = nowhere;
        return true;
    }
    if (rank_of(card) == king) return false;
    const int to = pile_of_[card + 4];
    if (to == nowhere || piles_[to][size_[to] - 1] != card + 4 || size_[to] == pile_room) return false;
    piles_[from][--size_[from]] = NO_CARD;
    piles_[to][size_[to]++] = card;
    pile_of_[card] = to;
    return true;
}

Solution solve_solitaire(const SolitaireTable& table, std::stop_token stop, long node_budget)
{
    Search search(table, std::move(stop), node_budget);
    Solution answer;
    if (!search.find_win()) {
        answer.solvable = search.out_of_budget() ? Solvable::unknown : Solvable::no;
        answer.nodes = search.nodes();
        return answer;
    }
    answer.solvable = Solvable::yes;
    answer.clicks = without_needless_builds(table, search.path());
    answer.fewest = search.shorten(answer.clicks);
    answer.nodes = search.nodes();
    return answer;
}

Solvable solitaire_winnable(const SolitaireTable& table, std::stop_token stop, long node_budget, long* nodes)
{
    Search search(table, std::move(stop), node_budget);
    const bool won = search.find_win();
    if (nodes) *nodes += search.nodes();
    if (won) return Solvable::yes;
    return search.out_of_budget() ? Solvable::unknown : Solvable::no;
}

ReachableSet reachable_foundations(const SolitaireTable& table, std::stop_token stop, long node_budget)
{
    Search search(table, std::move(stop), node_budget);
    ReachableSet out;
    search.explore(out);
    for (Reachable& r : out.best)
        r.clicks = without_needless_builds(table, std::move(r.clicks));
    out.complete = !search.out_of_budget();
    out.nodes = search.nodes();
    return out;
}

}  // namespace tobrix
