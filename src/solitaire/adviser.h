// The Solitaire adviser of the "Ratgeber" window: whether the table can be won without a
// redeal and the next click, else the best clicks before "Neu mischen"; and its page.
#pragma once

#include <stop_token>

#include "base/advice.h"
#include "solitaire/redeal_policy.h"
#include "solitaire/solver.h"

namespace tobrix {

struct SolitaireAdvice {
    Solution solution;     // without a further redeal
    int redeals_left = 0;  // as the game allows
    RedealPlan redeal;     // when `solution` finds no win and a redeal is left
};

// Solves the table; when it cannot be won without a redeal and one is left, plans the redeal
// from `samples` sample redeals per state. Runs on a worker thread: it takes the table as a
// value and keeps `chances` (the caller's, so that its estimates carry over from one question
// to the next: the first plans of a session take seconds, later ones milliseconds).
SolitaireAdvice advise_solitaire(const SolitaireTable& table, int redeals_left, RedealChances& chances,
                                 std::stop_token stop = {}, int samples = policy_samples);

// The page: "Ohne Neu mischen lösbar: ja (n Klicks)", "nein" or "unbekannt", the clicks in a
// table with the next one marked, the next step in words ("Pik 7 klicken", "Neu mischen"), and
// the chance that the table after the redeal can be won without another one.
// Its hint is the card to click next, or solitaire_hint_redeal.
AdvicePage solitaire_advice_page(const SolitaireAdvice& advice);

// The hint that says "Neu mischen".
constexpr int solitaire_hint_redeal = 52;

// The pages one after the other as the work goes on: the solver's answer at once (within
// milliseconds), then, when only a redeal can help, the page with the plan.
void publish_solitaire_advice(const SolitaireTable& table, int redeals_left, RedealChances& chances,
                              std::stop_token stop, const PublishAdvice& publish);

}  // namespace tobrix
