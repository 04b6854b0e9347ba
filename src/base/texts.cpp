/*
 * Holds the words of the menus, buttons, counters and score lines as constant tables read by
 * index. The constants in texts.h name positions in them, so adding or removing a string shifts
 * the later indices of its table.
 */
#include "base/texts.h"

namespace tobrix {

// Separators and empty entries take numbers too: "Ende" is 8, the empty entry closing its menu 9
// and the title "Optionen" 10.
const std::array<std::string_view, 34> menu_entries = {
    "Spiel",
    "Cribbage\t^G",
    "Poker Square\t^U",
    "Solitare\t^R",
    "-",
    "Spiel laden\t^O",
    "Spiel speichern\t^S",
    "-",
    "Ende\t^Q",
    "",
    "Optionen",
    "Highscore löschen\t^D",
    "-",
    "Neu mischen\t^M",
    "-",
    "Abbruch\t^C",
    "",
    "Grafik",
    "Karten 1\t^W",
    "Karten 2\t^X",
    "Karten 3\t^Y",
    "-",
    "Karten ansehen\t^K",
    "Karten laden\t*O",
    "",
    "Programm",
    "Info\t^I",
    "-",
    "Statistik\t^T",
    "-",
    "Einstellungen\t^E",
    "-",
    "Über Tobrix\t^V",
    "",
};

const std::array<std::string_view, 13> extras_entries = {
    "Extras",
    "Ratgeber\t^H",
    "Tipp\t^P",
    "Zug zurück\tRücktaste",
    "-",
    "Starker Gegner",
    "Nur lösbare Spiele",
    "-",
    "Statistik aller Spiele",
    "Verlauf",
    "Vor Abbruch fragen",
    "Rückblick\t^B",
    "",
};

std::string_view menu_entry(int i)
{
    if (i >= 0 && i < 34) return menu_entries[i];
    if (i >= 34 && i < menu_entry_count) return extras_entries[i - 34];
    // An empty result is also what the end of a menu gives, so a loop over the entries has to stop
    // at menu_entry_count.
    return "";
}

// The counter labels stand in unbroken runs, 24 to 28 for Cribbage and 29 to 34 for Solitaire.
const std::array<std::string_view, 35> builtin_texts = {
    "Ok?",
    "Cribbage",
    "PokerSquare",
    "Solitare",
    "Neu mischen",
    "Abbruch",
    "-Info",
    TOBRIX_VERSION,
    "x",
    "TobrixCnf.tbx",
    "Nächste Runde...",
    "Tobrix.txt",
    "Spiel laden...",
    "Spiel speichern...",
    "-",
    "Karten laden...",
    "Mein Spiel",
    "Dein Spiel",
    "2 Karten aussuchen (1-6)",
    "Score",
    "Count",
    "",
    "22",
    "",
    "Maximale Wertung:",
    "Maximale Punkte:",
    "Gesamt Wertung:",
    "Gesamt Extra:",
    "Gesamt Punkte:",
    "Spiele:",
    "Aufgegangen <=2:",
    "Aufgegangen > 2:",
    "Nicht aufgegangen:",
    "Minimum Züge:",
    "Maximum Züge",
};

// Runs of three to five stand at their length plus 1, flushes at their length plus 3.
const std::array<std::string_view, 17> builtin_score_texts = {
    "15 = 2",  "Pair = 2",      "PairRoyale = 6", "DoublePairRoyale = 12", "Run = 3",      "Run = 4",
    "Run = 5", "Flush = 4",     "Flush = 5",      "His Nobs = 1",          "His Nibs = 2", "31 = 2",
    "Run =",   "Last Card = 1", "Go = 1",         "31 nach Go = 1",        "Keine Punkte",
};

}  // namespace tobrix
