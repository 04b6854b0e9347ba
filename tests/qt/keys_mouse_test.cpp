// Keys and clicks through the real widgets into the input handlers.
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "base/draw.h"
#include "base/record.h"
#include "base/repaint.h"
#include "base/texts.h"
#include "cards/card.h"
#include "cribbage/table_display.h"
#include "program_fixture.h"
#include "qt/table_widget.h"
#include "shell/command.h"

namespace tobrix::qt_test {
namespace {

// Checks how key presses and mouse clicks become key codes, modifier bits, commands and fields of
// rec. The first test calls the two mapping functions directly; the fixtures start the whole
// program, send events with QTest and then read rec and the list of commands that ran. That list
// is static and outlives a single step, so it is emptied before the input whose effect is being
// checked. Games and views are mostly entered by setting rec.game_state or pressing a shortcut,
// then letting the program settle.
TEST(KeyMapping, QtKeysBecomeVirtualKeyCodes)
{
    const Qt::KeyboardModifiers none = Qt::NoModifier, pad = Qt::KeypadModifier;
    // The keypad modifier moves a digit to another range: 3 is 48 + 3 = 51 on the main keys but 96
    // + 3 = 99 on the keypad. A code of 0 means that the key has none.
    const struct {
        int qt_key;
        Qt::KeyboardModifiers mods;
        int code;
    } cases[] = {
        {Qt::Key_A, none, 65},
        {Qt::Key_Z, none, 90},
        {Qt::Key_Q, Qt::ControlModifier, 81},
        {Qt::Key_0, none, 48},
        {Qt::Key_9, none, 57},
        {Qt::Key_0, pad, 96},
        {Qt::Key_3, pad, 99},
        {Qt::Key_9, pad, 105},
        {Qt::Key_F11, none, 122},
        {Qt::Key_F12, none, 123},
        {Qt::Key_Backspace, none, 8},
        {Qt::Key_Return, none, 13},
        {Qt::Key_Enter, pad, 13},
        {Qt::Key_Escape, none, 27},
        {Qt::Key_Space, none, 32},
        {Qt::Key_Delete, none, 46},
        {Qt::Key_Left, none, 37},
        {Qt::Key_Up, none, 38},
        {Qt::Key_Right, none, 39},
        {Qt::Key_Down, none, 40},
        {Qt::Key_Period, none, 0},
        {Qt::Key_Shift, Qt::ShiftModifier, 0},
        {Qt::Key_Alt, Qt::AltModifier, 0},
        {Qt::Key_Tab, none, 0},
        {Qt::Key_Adiaeresis, none, 0},
        {Qt::Key_End, pad, 0},  // keypad 1 without Num Lock
    };
    for (const auto& c : cases)
        EXPECT_EQ(virtual_key(c.qt_key, c.mods), c.code) << std::hex << c.qt_key;

    // Shift counts 1, Ctrl 2 and Alt 4, so all three together give 7. Keypad and Meta add nothing,
    // which keeps Ctrl with a keypad key at 2, the same as Ctrl alone.
    const std::pair<Qt::KeyboardModifiers, int> masks[] = {
        {Qt::NoModifier, 0},
        {Qt::ShiftModifier, 1},
        {Qt::ControlModifier, 2},
        {Qt::AltModifier, 4},
        {Qt::ControlModifier | Qt::ShiftModifier, 3},
        {Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, 7},
        {Qt::KeypadModifier, 0},
        {Qt::KeypadModifier | Qt::ControlModifier, 2},
        {Qt::MetaModifier, 0},
    };
    for (const auto& [mods, mask] : masks)
        EXPECT_EQ(modifier_mask(mods), mask) << mods.toInt();
}

class KeysAndClicks : public RunningProgram {
protected:
    void SetUp() override
    {
        RunningProgram::SetUp();
        // Clearing comes after the base has started the program, so a command recorded during the
        // start cannot count in a test.
        commands().clear();
    }

    // Returns a reference, so that clear() empties the program's own list and not a copy.
    static std::vector<int>& commands() { return StartedProgram::commands; }

    // A key as the user types it: to whatever widget has the keyboard focus.
    void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // The target is looked up for every key because the key before may have moved the focus.
        // The ASSERT below leaves only press(), not the test that called it.
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, mods);
        program->settle();
    }
};

TEST_F(KeysAndClicks, TheTableKeepsTheKeyboardFocus)
{
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(window().table()));
    // Tab and Backtab normally move the focus on to the next or previous widget; here the table
    // must still have it after both.
    press(Qt::Key_Tab);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(window().table()));

    // The button has to be enabled and a game running for the click to do something. The focus is
    // then checked again, since a clicked button can take it.
    window().enableButton(button::abort, true);
    rec.game_state = gs_solitaire;
    QTest::mouseClick(window().commandButton(button::abort), Qt::LeftButton);
    EXPECT_EQ(commands(), std::vector<int>{cmd_abort});
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(window().table()));
}

// With a button focused, Space or Enter would press it: here they must reach the game.
TEST_F(KeysAndClicks, SpaceAndEnterNeverPressAButton)
{
    // A disabled button would ignore Space and Enter anyway, so all five are enabled to make the
    // test mean something.
    for (int i = 0; i < 5; ++i)
        window().enableButton(i, true);
    QTest::mouseClick(window().commandButton(button::abort), Qt::LeftButton);  // a click, then keys
    rec.game_state = gs_poker;
    rec.poker_step = 1;  // placing: Enter and Space mean nothing
    // Drops whatever the click recorded, so that the empty list below speaks for the two keys
    // alone.
    commands().clear();
    press(Qt::Key_Space);
    press(Qt::Key_Return);
    EXPECT_TRUE(commands().empty());
    EXPECT_EQ(rec.game_state, gs_poker);

    rec.game_state = gs_solitaire;  // there the same keys end the game
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space}) {
        // Each key ends the game and leaves gs_idle, so the state is set again before the next
        // one.
        rec.game_state = gs_solitaire;
        commands().clear();
        press(key);
        EXPECT_EQ(commands(), std::vector<int>{cmd_abort}) << key;
        EXPECT_EQ(rec.game_state, gs_idle);
    }
    rec.game_state = gs_solitaire;
    // The keypad's Enter is a key of its own in Qt, Key_Enter instead of Key_Return, but both map
    // to code 13.
    press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(rec.game_state, gs_idle);
}

TEST_F(KeysAndClicks, CtrlKOpensTheCardViewerAndAnyKeyClosesIt)
{
    press(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(rec.card_view, 1);
    // The open viewer hides the buttons; button 0 serves as the probe for hiding them and for
    // bringing them back.
    EXPECT_FALSE(window().commandButton(0)->isVisible());
    press(Qt::Key_B);
    EXPECT_EQ(rec.card_view, 0);
    EXPECT_TRUE(window().commandButton(0)->isVisible());
}

// Keys without a code of their own close each view as any other key does, and do nothing else.
class KeysWithoutCode : public KeysAndClicks {
protected:
    void SetUp() override
    {
        // The text is written before the base SetUp, so it already lies in the folder when the
        // program starts.
        folder.write(QStringLiteral("Tobrix.txt"), "Info\nDer Text.\n");
        KeysAndClicks::SetUp();
    }
};

TEST_F(KeysWithoutCode, CloseTheStatisticsTheCardViewerAndTheInfoViewAndDoNothingElse)
{
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Left, Qt::NoModifier},     {Qt::Key_Down, Qt::NoModifier},
        {Qt::Key_PageUp, Qt::NoModifier},   {Qt::Key_PageDown, Qt::NoModifier},
        {Qt::Key_Home, Qt::NoModifier},     {Qt::Key_End, Qt::NoModifier},
        {Qt::Key_Insert, Qt::NoModifier},   {Qt::Key_Tab, Qt::NoModifier},
        {Qt::Key_Period, Qt::NoModifier},   {Qt::Key_Comma, Qt::NoModifier},
        {Qt::Key_Shift, Qt::ShiftModifier}, {Qt::Key_Control, Qt::ControlModifier},
    };
    // Pointers to the flags in rec let one loop watch three different views.
    const std::pair<Qt::Key, int* const> views[] = {
        {Qt::Key_T, &rec.stats_view}, {Qt::Key_K, &rec.card_view}, {Qt::Key_I, &rec.info_view}};
    for (const auto& [opener, open] : views)
        for (const auto& [key, mods] : keys) {
            // The key before closed the view, so it is opened afresh each time: 3 views with 12
            // keys make 36 rounds.
            press(opener, Qt::ControlModifier);
            ASSERT_EQ(*open, 1) << opener;
            // Opening a view can itself record a command, as Ctrl+T does with cmd_statistics; only
            // the closing key is to be judged.
            commands().clear();
            press(key, mods);
            EXPECT_EQ(*open, 0) << "view of Ctrl+" << char(opener) << ", key " << key;
            EXPECT_TRUE(window().commandButton(0)->isVisible()) << key;
            EXPECT_TRUE(commands().empty()) << key;
        }

    // With no view open they mean nothing: '.' (Qt's 46) is no Delete that drops the picks.
    rec.game_state = gs_discard;
    // The last entry starts at 2 and must still be 2 after all twelve keys.
    rec.discard_picks = {0, 0, 1, 2};
    commands().clear();
    for (const auto& [key, mods] : keys)
        press(key, mods);
    EXPECT_TRUE(commands().empty());
    EXPECT_EQ(rec.discard_picks[3], 2);
}

TEST_F(KeysAndClicks, KeypadDigitsPickCardsLikeDigits)
{
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        // Slots count from zero, so key 3 stands for slot 2.
        int slot;
    } cases[] = {
        {Qt::Key_3, Qt::NoModifier, 2},
        {Qt::Key_3, Qt::KeypadModifier, 2},
        {Qt::Key_5, Qt::KeypadModifier, 4},
        {Qt::Key_1, Qt::KeypadModifier, 0},
    };
    for (const auto& c : cases) {
        rec.game_state = gs_discard;
        rec.discard_picks = {};
        // The first two cases expect the same position, so without this reset the second could
        // pass on the value left by the first.
        rec.click_x = 0;
        commands().clear();
        press(c.key, c.mods);
        EXPECT_EQ(commands(), std::vector<int>{cmd_crib_pick}) << c.key;
        EXPECT_EQ(rec.click_x, player_card_click_x(c.slot)) << c.key;
    }
}

TEST_F(KeysAndClicks, ModifierMaskDecidesTheShortcut)
{
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        // An empty list means that the combination must run no command.
        std::vector<int> commands;
    } cases[] = {
        {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, {}},
        {Qt::Key_C, Qt::ShiftModifier, {}},
        {Qt::Key_C, Qt::AltModifier, {}},
        {Qt::Key_C, Qt::ControlModifier, {cmd_abort}},
        {Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier, {cmd_preferences}},
        {Qt::Key_E, Qt::AltModifier, {cmd_preferences}},
        {Qt::Key_T, Qt::ControlModifier, {cmd_statistics}},
    };
    // Both Preferences shortcuts open the dialog; its close box shuts it again.
    ModalAnswers answers;
    // One answer for each of the two rows with cmd_preferences. pending() at 0 in the end shows
    // that both dialogs really opened.
    for (int i = 0; i < 2; ++i)
        answers.then([](QWidget* form) { form->close(); });
    for (const auto& c : cases) {
        // The cases share one running program, and some of them end the game or open the
        // statistics, so the state is put back before each.
        rec.game_state = gs_solitaire;
        rec.stats_view = 0;
        commands().clear();
        press(c.key, c.mods);
        EXPECT_EQ(commands(), c.commands) << c.key << " " << c.mods.toInt();
        window().showButtons(true);
    }
    EXPECT_EQ(answers.pending(), 0);
    EXPECT_EQ(answers.unexpected(), 0);
}

TEST_F(KeysAndClicks, AltKeysReachTheKeyHandlerNotTheMenuBar)
{
    rec.developer_lock = 0;
    rec.game_state = gs_discard;
    press(Qt::Key_Z, Qt::AltModifier);
    EXPECT_EQ(rec.show_computer_hand, 1);

    ModalAnswers answers;
    // The answer is queued before the key is sent, because the dialog opens while that key is
    // being handled.
    answers.then_cancel_file_dialog();
    press(Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(answers.pending(), 0);
    EXPECT_EQ(answers.unexpected(), 0);
    ASSERT_EQ(answers.dialog_titles.size(), 1u);
    EXPECT_EQ(answers.dialog_titles[0], QStringLiteral("Karten laden..."));
    // The dialog reports its folder without the closing slash that folder.path() has.
    EXPECT_EQ(answers.dialog_folders[0] + QLatin1Char('/'), QString::fromStdString(folder.path()));
    EXPECT_EQ(rec.design_count, 2);
    // An Alt key taken by the menu bar would leave a menu open or the focus in the bar; neither
    // may happen.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(window().menuBar()->hasFocus());
}

TEST_F(KeysAndClicks, CtrlQClosesTheWindowAndReleasesTheImages)
{
    press(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window().isVisible());
    EXPECT_TRUE(rec.back_image.empty());
    EXPECT_TRUE(rec.card_designs[0].empty());
    EXPECT_TRUE(rec.card_designs[1].empty());
}

TEST_F(KeysAndClicks, ClicksArriveInClientPixelsWithAnyButton)
{
    rec.game_state = gs_solitaire;
    QTest::mouseClick(window().table(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    EXPECT_EQ(rec.click_x, 300);
    EXPECT_EQ(rec.click_y, 200);
    // The second click differs in button, modifier and place, so coordinates left over from the
    // first cannot pass.
    QTest::mouseClick(window().table(), Qt::RightButton, Qt::ShiftModifier, QPoint(105, 11));
    EXPECT_EQ(rec.click_x, 105);
    EXPECT_EQ(rec.click_y, 11);
    // The outer parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(commands(), (std::vector<int>{cmd_solitaire_move, cmd_solitaire_move}));
}

// Two presses in quick succession through the window system, as a mouse sends them: the
// second one arrives as the double-click only.
class DoubleClicks : public KeysAndClicks {
protected:
    void double_click(int x, int y)
    {
        // The events go to the native window and not straight to the table, so Qt does the routing
        // itself. The point therefore has to be mapped from table to window coordinates.
        QTest::mouseDClick(window().windowHandle(), Qt::LeftButton, Qt::NoModifier,
                           window().table()->mapTo(&window(), QPoint(x, y)));
        program->settle();
    }
};

TEST_F(DoubleClicks, MoveOneSolitaireCardAndPlaceOnePokerSquareCard)
{
    press(Qt::Key_R, Qt::ControlModifier);
    // An ace, and the two of its suit in the place where the ace lay once it has gone home:
    // two clicks would move both.
    for (auto& pile : rec.piles)
        pile.fill(NO_CARD);
    // Cards of one suit lie four numbers apart: 0 is the ace and 4 the two of the same suit.
    rec.piles[0][0] = 0;
    rec.piles[1][0] = 4;
    rec.last_pile = 1;
    // Paints the piles set by hand before the click lands on them.
    tobrix::repaint();
    program->settle();
    commands().clear();
    // Cards are 62 by 96, so adding 31 and 48 hits the middle of the card whose corner is at (104,
    // 10).
    double_click(104 + 31, 10 + 48);
    EXPECT_EQ(commands(), std::vector<int>{cmd_solitaire_move});
    EXPECT_EQ(rec.moves, 1);

    // Escape ends the solitaire game before Ctrl+U starts the next one. The single click that
    // follows brings poker_step to 1, the placing step the double-click needs.
    press(Qt::Key_Escape);
    press(Qt::Key_U, Qt::ControlModifier);
    QTest::mouseClick(window().table(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    program->settle();
    ASSERT_EQ(rec.poker_step, 1);
    commands().clear();
    double_click(120 + 31, 23 + 39);
    EXPECT_EQ(commands(), std::vector<int>{cmd_place_card});
    EXPECT_EQ(rec.poker_step, 2) << "the next card must wait for a click of its own";
}

TEST_F(DoubleClicks, OnTheDeckSwapTheBack)
{
    double_click(580, 200);
    EXPECT_TRUE(commands().empty());
    EXPECT_EQ(rec.back_design, 0);
    // The mask drops the top byte of back_left, leaving the three colour bytes that pixel_at is
    // compared with.
    EXPECT_EQ(pixel_at(580, 200), back_left & 0xFFFFFF);
}

}  // namespace
}  // namespace tobrix::qt_test
