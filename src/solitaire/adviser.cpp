// The Solitaire adviser: the solver's answer, the redeal plan when there is no win without a
// redeal, and the page that shows them.
#include "solitaire/adviser.h"

#include <string>

#include "base/messages.h"
#include "cards/card.h"

namespace tobrix {
namespace {

std::string click_text(int card) { return msg::with_args(msg::solitaire_click, {german_card_name(card)}); }

// One row a click, the first marked; `then_redeal` adds "Neu mischen" as the last step.
void add_steps(AdvicePage& page, const std::vector<int>& clicks, bool then_redeal)
{
    page.columns = {std::string(msg::solitaire_step_column), std::string(msg::solitaire_click_column)};
    std::vector<std::string> steps;
    for (int card : clicks)
        steps.push_back(german_card_name(card));
    if (then_redeal) steps.emplace_back(msg::solitaire_redeal);
    // Two clicks and a redeal give the rows "1.", "2." and "3."; i == 0 marks both cells of the
    // first, the step to take now.
    for (std::size_t i = 0; i < steps.size(); ++i)
        page.rows.push_back({{std::to_string(i + 1) + ".", i == 0}, {steps[i], i == 0}});
}

// A redeal is planned only when the solver finds no win without one; with none left, the plan
// sends home what still can go.
bool needs_redeal_plan(const SolitaireAdvice& advice) { return advice.solution.solvable == Solvable::no; }

}  // namespace

// The plan keeps its default value unless the solver proves that there is no win. That is enough
// for solitaire_advice_page, which reads it only in that case.
SolitaireAdvice advise_solitaire(const SolitaireTable& table, int redeals_left, RedealChances& chances,
                                 std::stop_token stop, int samples)
{
    SolitaireAdvice advice;
    advice.redeals_left = redeals_left;
    advice.solution = solve_solitaire(table, stop);
    if (needs_redeal_plan(advice)) advice.redeal = plan_redeal(table, redeals_left, chances, stop, samples);
    return advice;
}

// Each way through the switch sets either hint, the next step, or no_hint, the reason why there is
// none.
AdvicePage solitaire_advice_page(const SolitaireAdvice& advice)
{
    AdvicePage page;
    const Solution& s = advice.solution;
    switch (s.solvable) {
    case Solvable::yes: {
        const auto n = s.clicks.size();
        page.heading = msg::with_args(n == 1 ? msg::solitaire_winnable_in_one : msg::solitaire_winnable,
                                      {std::to_string(n)});
        // A table already won is solvable with no clicks. It has to leave here, because front()
        // below needs at least one.
        if (n == 0) {
            page.notes.emplace_back(msg::solitaire_won);
            page.no_hint = std::string(msg::no_hint_won);
            break;
        }
        add_steps(page, s.clicks, false);
        page.notes.push_back(click_text(s.clicks.front()));
        page.hint = s.clicks.front();
        if (s.fewest) page.notes.emplace_back(msg::solitaire_shortest);
        break;
    }
    case Solvable::no: {
        page.heading = std::string(msg::solitaire_not_winnable);
        const RedealPlan& plan = advice.redeal;
        // With no redeal left the plan can only hold clicks that send cards home, so neither a
        // redeal step nor a chance is shown.
        if (advice.redeals_left <= 0) {
            page.notes.emplace_back(msg::solitaire_no_redeal_left);
            // Lost, but the cards that can still go home make a better end.
            if (plan.clicks.empty()) {
                page.no_hint = std::string(msg::no_hint_no_move);
                break;
            }
            add_steps(page, plan.clicks, false);
            page.notes.push_back(click_text(plan.clicks.front()));
            page.hint = plan.clicks.front();
            break;
        }
        // The redeal is added as the last row, so the list is never empty, even when no click
        // comes before it.
        add_steps(page, plan.clicks, true);
        page.notes.push_back(plan.clicks.empty() ? std::string(msg::solitaire_redeal)
                                                 : click_text(plan.clicks.front()));
        // The hint is normally a card number; solitaire_hint_redeal takes its place when redealing
        // is the next step.
        page.hint = plan.clicks.empty() ? solitaire_hint_redeal : plan.clicks.front();
        if (!plan.clicks.empty()) page.notes.emplace_back(msg::solitaire_before_redeal);
        // Both values are fractions shown in percent: a chance of 0.25 with a standard error of
        // 0.012 is passed on as 25 and 1.2.
        page.notes.push_back(
            msg::with_args(msg::solitaire_chance, {german_number(100 * plan.chance.value, 1),
                                                   german_number(100 * plan.chance.standard_error, 1)}));
        break;
    }
    case Solvable::unknown:
        page.heading = std::string(msg::solitaire_unknown);
        page.notes.emplace_back(msg::solitaire_search_gave_up);
        page.no_hint = std::string(msg::no_hint_unknown);
        break;
    }
    return page;
}

// Does the same work as advise_solitaire, but in stages, so that a page can appear before the plan
// is ready. It publishes one page or two, the later one meant to replace the first, and nothing
// more once a stop has been seen.
void publish_solitaire_advice(const SolitaireTable& table, int redeals_left, RedealChances& chances,
                              std::stop_token stop, const PublishAdvice& publish)
{
    SolitaireAdvice advice;
    advice.redeals_left = redeals_left;
    advice.solution = solve_solitaire(table, stop);
    // The solver's answer may be incomplete after a stop, so it is neither shown nor used for a
    // plan.
    if (stop.stop_requested()) return;
    if (!needs_redeal_plan(advice)) {
        publish(solitaire_advice_page(advice));
        return;
    }
    // This first page already says that there is no win without a redeal, and it carries no hint
    // yet. With no redeals left it is skipped, and the plan's page is the only one.
    if (redeals_left > 0) {
        AdvicePage planning;
        planning.heading = std::string(msg::solitaire_not_winnable);
        planning.notes.emplace_back(msg::solitaire_planning);
        publish(std::move(planning));
    }
    advice.redeal = plan_redeal(table, redeals_left, chances, stop);
    // Planning takes the stop token too, so a plan that was cut short must not be published.
    if (!stop.stop_requested()) publish(solitaire_advice_page(advice));
}

}  // namespace tobrix
