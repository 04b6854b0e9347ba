// Every German text of Tobrix beyond the menu and the two text tables: the messages, the
// labels of the statistics page and the Poker Square table, the dialog forms' words.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tobrix::msg {

// The two spaces on each side belong to the title: it is ten characters long and does not compare
// equal to message_title. Like the texts below it views a string literal, which lives as long as
// the program, so the view may be kept.
constexpr std::string_view window_title = "  Tobrix  ";
constexpr std::string_view message_title = "Tobrix";

// Start-up.
constexpr std::string_view no_cards = "Keine Karten gefunden. Tobrix wird beendet.";
// The file name back.gif stands in the text itself, not behind a marker, so renaming that file
// means changing this sentence too.
constexpr std::string_view no_back =
    "Die Kartenrückseiten (back.gif) fehlen oder sind beschädigt. Tobrix wird beendet.";
constexpr std::string_view info_caption_fallback = "Tobrix – Info";
// Starts with two line breaks, so that it stands as a paragraph of its own when it is put straight
// after a text that was cut off.
constexpr std::string_view info_truncated = "\n\n[… Der Text ist zu lang und wurde hier gekürzt.]";
// Carries the "tobrix:" prefix of the command line's texts but, unlike them, no line break at its
// end; whoever prints it to a terminal has to add one.
constexpr std::string_view no_display =
    "tobrix: Keine grafische Anzeige erreichbar (DISPLAY und WAYLAND_DISPLAY); Tobrix braucht ein Fenster "
    "und wird beendet.";

// The command line.
constexpr std::string_view cli_help =
    "Aufruf: tobrix [OPTION]\n"
    "Kartenspiele für eine Person: Cribbage gegen den Computer, Poker Square und die Fächerpatience "
    "„Solitare“.\n"
    "\n"
    "Optionen:\n"
    "  -h, --help       zeigt diese Hilfe und endet\n"
    "  -v, --version    zeigt die Version und endet\n"
    "\n"
    "Tobrix liest seine Kartenbilder und Tobrix.txt aus seinem eigenen Ordner oder, installiert, aus\n"
    "../share/tobrix/ neben seinem Ordner. Die Einstellungsdatei TobrixCnf.tbx und die gespeicherten\n"
    "Spiele liegen neben dem Programm, wenn sein Ordner beschreibbar ist, sonst in ~/.config/tobrix/.\n"
    "Dort führt Tobrix auch die Statistik aller Spiele (statistik) und seine eigenen Optionen\n"
    "(tobrix.conf).\n"
    "\n"
    "Rückgabewerte: 0 beendet, 1 keine Anzeige oder keine Kartenbilder, 2 falscher Aufruf.\n";
constexpr std::string_view cli_version = "tobrix %1\n";
// A wrong call, as in the next two texts, is what cli_help lists under return value 2. The line
// breaks are part of these texts, the last one included.
constexpr std::string_view cli_unknown_option =
    "tobrix: unbekannte Option „%1“.\n„tobrix --help“ zeigt, was Tobrix versteht.\n";
constexpr std::string_view cli_unexpected_argument =
    "tobrix: unerwartetes Argument „%1“: Tobrix nimmt keine Dateien an.\n„tobrix --help“ zeigt, was Tobrix "
    "versteht.\n";
// Names no option or argument and has no marker, so it can be printed as it stands, without
// with_args.
constexpr std::string_view cli_bad_usage =
    "tobrix: falscher Aufruf.\n„tobrix --help“ zeigt, was Tobrix versteht.\n";

// Files: %1 is the file's name, %2 the reason.
constexpr std::string_view card_set_unreadable =
    "Die Datei „%1“ kann nicht als Kartenbild geladen werden.\n%2\nDie Karten bleiben unverändert.";
// The last sentence is a promise. It holds only if a failed save leaves the older file alone, for
// instance by writing to a temporary file first and replacing the old one once the new one is
// complete.
constexpr std::string_view save_failed =
    "Das Spiel kann nicht als „%1“ gespeichert werden.\n%2\nEine schon vorhandene Datei dieses Namens ist "
    "unverändert.";
// Promises that settings and game are as before, so loading has to read and check the whole file
// before it changes anything.
constexpr std::string_view load_failed =
    "Die Datei „%1“ kann nicht gelesen werden.\n%2\nEinstellungen und Spiel bleiben, wie sie sind.";
// Announces a folder dialog, so it has to be shown before that dialog and only where one really
// follows.
constexpr std::string_view user_folder_failed =
    "Der Ordner „%1“ für Spielstände und die Einstellungsdatei kann nicht angelegt werden.\n%2\nWähle im "
    "folgenden Dialog einen anderen Ordner.";
// %2 is the name the damaged file now has.
constexpr std::string_view statistics_damaged =
    "Die Datei „%1“ mit der Statistik aller Spiele ist beschädigt. Tobrix hat sie als „%2“ beiseitegelegt; "
    "die Statistik aller Spiele beginnt von vorn.";
// Here the file stays where it is under its own name, so %2 is the reason, not a new name as in
// statistics_damaged. The text also promises that nothing is written into the file, which has to
// hold for the rest of the run.
constexpr std::string_view statistics_unreadable =
    "Die Datei „%1“ mit der Statistik aller Spiele kann nicht gelesen werden.\n%2\nTobrix schreibt nichts "
    "hinein. Solange sie nicht lesbar ist, zählt die Statistik aller Spiele nur diesen Lauf, und was er "
    "zählt, geht beim Beenden verloren.";
constexpr std::string_view statistics_unwritable =
    "Die Statistik aller Spiele kann nicht in „%1“ geschrieben werden.\n%2\nTobrix zählt weiter, aber "
    "was dieser Lauf zählt, geht beim Beenden verloren.";

// The history of every game ("Verlauf"): %1 is the file's name, %2 the reason or the new name.
constexpr std::string_view history_set_aside =
    "Die Datei „%1“ mit dem Verlauf deiner Spiele ist beschädigt oder stammt nicht von Tobrix.\n%2\nSie "
    "liegt jetzt als „%3“ daneben; ein neuer Verlauf beginnt.";
// %1 is the file and %2 the reason, on a line of its own. The game goes on without being recorded,
// so this failure must not end it.
constexpr std::string_view history_unwritable =
    "Der Verlauf deiner Spiele kann nicht in „%1“ geschrieben werden.\n%2\nDu spielst weiter, aber dieses "
    "Spiel wird nicht aufgezeichnet.";
// Takes only %1, as the sentence gives the reason itself. A file from a newer Tobrix is neither
// set aside nor written to, unlike the one in history_set_aside.
constexpr std::string_view history_newer =
    "Die Datei „%1“ mit dem Verlauf deiner Spiele stammt von einer neueren Tobrix-Version. Tobrix lässt sie "
    "unverändert und zeichnet keine Spiele auf.";
// A whole sentence with its own full stop, as is the next one: in history_set_aside the reason %2
// follows a line break and the new name comes as %3.
constexpr std::string_view history_damaged_reason = "Die Datei ist beschädigt.";
constexpr std::string_view history_foreign_reason = "Die Datei ist keine Verlaufsdatei von Tobrix.";
constexpr std::string_view history_busy = "Eine andere Tobrix-Sitzung hält die Datei zu lange gesperrt.";
// The export of the history: the games' names, the outcomes by their number, the columns. The
// columns keep the names they were first exported with ("Krippe", where the window says "Crib"):
// the players' spreadsheets and scripts find them by these names.
constexpr std::string_view history_cribbage = "Cribbage";
constexpr std::string_view history_poker_square = "Poker Square";
// Spelled "Solitare" as in the window's texts. Correcting the spelling here would give new exports
// another game name than older ones, and a filter on that column would miss the rows.
constexpr std::string_view history_solitaire = "Solitare";
// The position is the outcome's number: 0 is "läuft", 1 "gewonnen", 2 "verloren" and 6
// "unterbrochen". Reordering or inserting an entry would give games another outcome; a number
// above 6 has no entry, and operator[] does not check for that.
constexpr std::array<std::string_view, 7> history_outcomes = {
    "läuft", "gewonnen", "verloren", "beendet", "abgebrochen", "Fenster geschlossen", "unterbrochen"};
// Names 26 columns with 25 semicolons between them and no line end. A row has to give its fields
// in this same order, empty ones included, or the later values slip under the wrong heading. The
// compiler joins the three literals without a gap, so the semicolon that ends each of the first
// two is needed: without it "Kartensatz" and "Gewinnpunkte" would become one column.
constexpr std::string_view history_csv_heading =
    "Nr;Spiel;Beginn;Ende;Ausgang;Punkte;Punkte Computer;Starker Gegner;Nur lösbare Spiele;Kartensatz;"
    "Gewinnpunkte;Neu mischen begrenzt;Fortgesetzt;Runden;Selbst gegeben;Hand;Krippe;Legen;Hand Computer;"
    "Krippe Computer;Legen Computer;Züge;Neu gemischt;Entscheidungen;Verlust;Fehler";

// The Verlauf window.
constexpr std::string_view history_title = "Verlauf";
// In a Qt label the & is not shown but makes the next letter the access key, here Alt+Z. The
// export button takes E, so the two do not collide.
constexpr std::string_view history_period = "&Zeitraum:";
constexpr std::string_view history_last_7_days = "Letzte 7 Tage";
constexpr std::string_view history_last_30_days = "Letzte 30 Tage";
constexpr std::string_view history_all = "Alle Spiele";
constexpr std::string_view history_export = "Als CSV &exportieren …";
constexpr std::string_view history_export_title = "Verlauf als CSV exportieren";
// Written the way Qt's file dialogs read a filter: a description, then the patterns in
// parentheses. deck_filter further down separates the two with a | instead, so the two forms
// cannot be exchanged.
constexpr std::string_view history_export_filter = "CSV-Dateien (*.csv)";
// The suffix matches the pattern of history_export_filter; change both together, or the dialog
// would hide the files it suggests writing.
constexpr std::string_view history_export_name = "verlauf.csv";
constexpr std::string_view history_export_failed = "Der Verlauf kann nicht als „%1“ gespeichert werden.\n%2";
// The Verlauf window's Genauigkeit: what the Rückblick found in the games, and the games to
// choose one from.
constexpr std::string_view history_accuracy_tab = "Genauigkeit";
constexpr std::string_view history_accuracy_cribbage = "Cribbage: Punkte verloren je Spiel";
constexpr std::string_view history_accuracy_poker = "Poker Square: Punkte verloren je Spiel";
// Solitare loses winning chance where the other two games lose points, so this heading belongs
// with history_loss_chance_axis and those of Cribbage and Poker Square with
// history_loss_points_axis.
constexpr std::string_view history_accuracy_solitaire = "Solitare: Gewinnchance verloren je Spiel";
constexpr std::string_view history_accuracy_games = "Spiele";
constexpr std::string_view history_loss_points_axis = "verloren (Punkte)";
constexpr std::string_view history_loss_chance_axis = "verloren (Prozentpunkte)";
// Explains an empty chart, which is something else than history_no_games: there are games in the
// period, but none has been judged. It also tells the player when judging happens, so it has to
// change if that does.
constexpr std::string_view history_none_judged =
    "Kein Spiel in diesem Zeitraum ist schon im Rückblick bewertet: Tobrix bewertet jedes Spiel, sobald es "
    "zu Ende ist, und jedes, das du hier für den Rückblick wählst.";
constexpr std::string_view history_list_title = "Wähle ein Spiel für den Rückblick:";
constexpr std::string_view history_list_start = "Beginn";
constexpr std::string_view history_list_game = "Spiel";
constexpr std::string_view history_list_outcome = "Ausgang";
constexpr std::string_view history_list_points = "Punkte";
constexpr std::string_view history_list_loss = "Verlust";
constexpr std::string_view history_list_mistakes = "Fehler";
constexpr std::string_view history_unreadable = "Der Verlauf in „%1“ kann nicht gelesen werden.\n%2";
constexpr std::string_view history_no_games = "Keine Spiele in diesem Zeitraum.";
// %1 is the number of the calendar week, so week 7 reads "KW 7". The year is not part of the
// label.
constexpr std::string_view history_week = "KW %1";
// The same word as entry 1 of history_outcomes, but a constant of its own: this label can be
// reworded without changing the word that the export writes.
constexpr std::string_view history_won = "gewonnen";
constexpr std::string_view history_lost = "verloren";
constexpr std::string_view history_games_axis = "Spiele";
constexpr std::string_view history_points_axis = "Punkte";
constexpr std::string_view history_cards_axis = "Karten auf den Ablagen";
constexpr std::string_view history_percent_axis = "gewonnen (%)";
constexpr std::string_view history_against_standard = "Gegen den Computer";
constexpr std::string_view history_against_strong = "Gegen den starken Gegner";
constexpr std::string_view history_cribbage_points = "Punkte je Hand, Crib und Runde";
constexpr std::string_view history_you = "Du";
constexpr std::string_view history_computer = "Computer";
constexpr std::string_view history_experts = "Experten";
constexpr std::string_view history_per_hand = "Hand";
constexpr std::string_view history_per_crib = "Crib";
constexpr std::string_view history_pegging_per_round = "Legen";
constexpr std::string_view history_skunks = "Schneider";
// Equal to history_skunks because the German word has the same form in singular and plural; they
// are two constants so that either can change alone.
constexpr std::string_view history_skunk = "Schneider";
constexpr std::string_view history_double_skunk = "doppelt Schneider";
// Seen from the player's side: a skunk given belongs to a game won, a skunk taken to a game lost.
constexpr std::string_view history_skunks_given = "gewonnen";
constexpr std::string_view history_skunks_taken = "verloren";
constexpr std::string_view history_poker_scores = "Punkte jedes Spiels";
constexpr std::string_view history_scores = "Spiel";
// The 20 is part of the text, so the average drawn under this label has to run over twenty games;
// changing one means changing the other.
constexpr std::string_view history_mean_of_20 = "Mittel der letzten 20";
constexpr std::string_view history_best_game = "Bestes Spiel: %1";
constexpr std::string_view history_poker_histogram = "Verteilung der Punkte";
constexpr std::string_view history_solitaire_won = "Anteil gewonnener Spiele";
constexpr std::string_view history_share_won = "gewonnen";
constexpr std::string_view history_solitaire_cards = "Karten auf den Ablagen am Ende";
// The summaries above the charts: %1 is the number of games in words.
constexpr std::string_view history_one_game = "1 Spiel";
// Builds the phrase that the summaries take as their %1. For twelve games "12" gives "12 Spiele",
// and history_poker_summary then begins "12 Spiele, im Mittel …". For a single game
// history_one_game takes its place, since this text has only the plural.
constexpr std::string_view history_games = "%1 Spiele";
constexpr std::string_view history_poker_summary = "%1, im Mittel %2 Punkte, dein bestes %3 Punkte am %4.";
// Only %1 is a whole phrase. The word "gewonnen" already follows %2, so that one is the bare
// number: "12 Spiele, 7 gewonnen: …".
constexpr std::string_view history_cribbage_summary =
    "%1, %2 gewonnen: gegen den Computer %3, gegen den starken Gegner %4.";
// The % before the closing bracket has no digit after it, so with_args leaves it standing as the
// per cent sign. "8 Spiele", "2" and "25" give "8 Spiele, 2 gewonnen (25 %)."
constexpr std::string_view history_solitaire_summary = "%1, %2 gewonnen (%3 %).";

// The reasons a file operation gives.
constexpr std::string_view no_permission =
    "Dafür fehlt die Berechtigung (die Datei oder der Ordner ist geschützt).";
// The reasons in this group are whole sentences with their own full stop, because texts such as
// save_failed give %2 a line to itself.
constexpr std::string_view read_only_disk = "Der Datenträger ist schreibgeschützt.";
constexpr std::string_view disk_full = "Auf dem Datenträger ist nicht genug Platz frei.";
constexpr std::string_view name_is_folder = "Unter diesem Namen gibt es schon einen Ordner.";
constexpr std::string_view no_folder = "Der Ordner existiert nicht.";
constexpr std::string_view name_too_long = "Der Name ist zu lang.";
constexpr std::string_view disk_error = "Der Datenträger meldet einen Lese- oder Schreibfehler.";
// The reason when a save cannot even start on a temporary file; the older file is then untouched,
// which agrees with what save_failed says.
constexpr std::string_view no_temporary_file = "Es ließ sich keine Zwischendatei im Ordner anlegen.";
// Filled first, then passed on as the reason of another message. The full stop comes after %1, so
// the inserted description should not bring its own: "Too many open files" becomes "Systemfehler:
// Too many open files."
constexpr std::string_view system_error = "Systemfehler: %1.";

// The reasons an image gives.
constexpr std::string_view file_not_found = "Die Datei wurde nicht gefunden.";
// Says less than file_not_found: the file may well be there but could not be read. Keeping the two
// apart tells the player whether to look for the file or at its permissions.
constexpr std::string_view file_unreadable = "Die Datei kann nicht gelesen werden.";
constexpr std::string_view not_a_file = "Das ist keine Datei.";
constexpr std::string_view file_empty = "Die Datei ist leer.";
constexpr std::string_view image_too_large = "Das Bild ist zu groß.";
constexpr std::string_view image_format_unknown = "Kein lesbares Bildformat.";
constexpr std::string_view image_damaged = "Die Bilddaten sind beschädigt oder unvollständig.";
constexpr std::string_view image_unreadable = "Das Bild kann nicht gelesen werden.";
// The reasons an SVG card deck gives; %1 a name or a count, %2 the cards.
constexpr std::string_view deck_too_large = "Das Kartendeck ist zu groß.";
constexpr std::string_view deck_not_svg = "Die Datei ist kein lesbares SVG-Kartendeck.";
// Tells the player that such a deck is refused as a whole; a loader that merely skipped the entity
// definitions would contradict it.
constexpr std::string_view deck_entities =
    "Das Kartendeck definiert eigene XML-Entitäten; solche Dateien lädt Tobrix nicht.";
constexpr std::string_view deck_outside = "Das Kartendeck verweist auf andere Dateien („%1“).";
// %1 opens the sentence, so it has to be a card's name in its finished form: "Pik 7 hat im
// Kartendeck keine Kartenform."
constexpr std::string_view deck_card_shape = "%1 hat im Kartendeck keine Kartenform.";
// %1 is the number of cards and %2 their names as one ready list, since with_args puts a single
// text in each marker: "2" and "Pik 7, Herz As" give "Im Kartendeck fehlen 2 Karten: Pik 7, Herz
// As."
constexpr std::string_view deck_missing_cards = "Im Kartendeck fehlen %1 Karten: %2.";

// The statistics page: a label and its number form one text.
constexpr std::string_view stats_games = "Spiele: ";
// The number is appended directly, so the space at the end is what separates it from the colon.
// The three spaces inside are part of the text as well.
constexpr std::string_view stats_computer_won = "Computer   gewonnen: ";
// The space in front separates it from the name it is appended to: "Spieler" and 5 give "Spieler
// gewonnen: 5".
constexpr std::string_view stats_player_won = " gewonnen: ";  // after the player's name
constexpr std::string_view stats_computer = "Computer";
constexpr std::string_view stats_day_record = "Tagesrekord: ";
// The three spaces make this label thirteen characters long, as long as stats_day_record
// ("Tagesrekord: "). Where both are drawn in a font of fixed width, their numbers start in the
// same column.
constexpr std::string_view stats_highscore = "Highscore:   ";
constexpr std::string_view stats_no_win = "–";  // the move records before the first win
constexpr std::string_view stats_title_this_run = "Statistik seit dem Programmstart";
constexpr std::string_view stats_title_all_runs = "Statistik aller Spiele";

// The Poker Square table.
constexpr std::string_view poker_high = "High";
constexpr std::string_view poker_score = "Score";

// Menu hints as German keyboards name the keys.
constexpr std::string_view ctrl_key = "Strg+";
// Ends with the plus sign, as ctrl_key does, so the key's name can follow directly: "Alt+" and
// "F4" give "Alt+F4".
constexpr std::string_view alt_key = "Alt+";

// The Preferences form.
constexpr std::string_view preferences_title = "Einstellungen";
constexpr std::string_view preferences_cribbage = "Cribbage";
// The access keys of this form are N, G, P, I, D, Z, A, R and H, no letter twice. Keep them
// distinct: in Qt a letter shared by two controls only moves between them instead of choosing one.
constexpr std::string_view preferences_name = "&Name:";
constexpr std::string_view preferences_target = "&Gewinnpunkte:";
constexpr std::string_view preferences_pause = "&Pause (ms):";
constexpr std::string_view preferences_range = "%1 bis %2";
// The higher of the two scores decides. With a lead of 10 and scores of 45 and 62, the target has
// to be at least 72.
constexpr std::string_view preferences_target_lead =
    "Während eines Spiels mindestens %1 Punkte über beiden Spielständen";
constexpr std::string_view preferences_first_dealer = "Wer gibt im ersten Spiel?";
constexpr std::string_view preferences_dealer_me = "&Ich";
constexpr std::string_view preferences_dealer_computer = "&Der Computer";
constexpr std::string_view preferences_dealer_random = "&Zufall";
constexpr std::string_view preferences_dealer_alternate = "&Abwechselnd";
constexpr std::string_view preferences_cards = "Karten und Solitare";
constexpr std::string_view preferences_back = "Zweite Karten&rückseite";
// The limit is written out as "zweimal" rather than filled in, so it has to agree with the number
// of redeals the game allows.
constexpr std::string_view preferences_redeal_limit = "Solitare: &höchstens zweimal neu mischen";
constexpr std::string_view ok = "OK";
constexpr std::string_view cancel = "Abbrechen";

// The About form: %1 is the version, or Qt's version.
constexpr std::string_view about_title = "Über Tobrix";
constexpr std::string_view about_name = "Tobrix";
constexpr std::string_view about_version = "Version %1";
// The same sentence as in cli_help; a change to the games on offer has to be made in both places.
constexpr std::string_view about_what = "Kartenspiele für eine Person: Cribbage gegen den Computer, Poker "
                                        "Square und die Fächerpatience „Solitare“.";
constexpr std::string_view about_licence = "Tobrix ist freie Software unter der MIT-Lizenz.";
// Names the libraries and their licences in fixed words; only Qt's version is filled in. Adding or
// dropping a library means editing this text.
constexpr std::string_view about_libraries =
    "Tobrix verwendet Qt %1 unter der GNU Lesser General Public License Version 3 (LGPL v3) und giflib unter "
    "der MIT-Lizenz.";
constexpr std::string_view about_images = "Die Kartenbilder zeichnet Tobrix’ eigener Generator.";

// "Karten laden" offers SVG decks beside the card images.
constexpr std::string_view deck_filter = "Kartendecks|*.svg;*.svgz";
// Extras: the desktop's card decks and their backs.
constexpr std::string_view system_decks = "Kartendecks des Systems";
constexpr std::string_view system_decks_title = "Kartendecks des Systems";
// The folders are spelled out for the player, so this list has to follow the places where the
// search for decks really looks.
constexpr std::string_view system_decks_none =
    "Auf diesem System ist kein Kartendeck installiert (gesucht in /usr/share/carddecks/, "
    "~/.local/share/carddecks/ und den Ordnern von XDG_DATA_DIRS).";
constexpr std::string_view system_decks_load = "&Laden";
constexpr std::string_view deck_back = "Rückseite des Kartendecks";

// Extras: the size of the table and full screen. The keys follow the tab.
constexpr std::string_view size_menu = "Größe";
// The first % starts the marker, the second is the per cent sign: "150" gives "150 %". The scale
// that draw.h declares runs from 100 to 800 per cent.
constexpr std::string_view size_step = "%1 %";
// In "Strg++" the first plus joins and the second is the key itself; in "Strg+-" the key is the
// minus. The key is plain text here and not built from ctrl_key, so a changed shortcut has to be
// changed here too.
constexpr std::string_view size_larger = "Vergrößern\tStrg++";
constexpr std::string_view size_smaller = "Verkleinern\tStrg+-";
constexpr std::string_view size_original = "Originalgröße\tStrg+0";
constexpr std::string_view full_screen = "Vollbild\tF11";

// The Ratgeber window.
constexpr std::string_view advisor_title = "Ratgeber";
constexpr std::string_view advisor_no_game =
    "Kein Spiel auf dem Tisch. Beginne Cribbage, Poker Square oder Solitare: hier steht dann, was der "
    "Ratgeber dazu meint.";

// "Vor Abbruch fragen".
constexpr std::string_view ask_end_game = "Das laufende Spiel abbrechen?";
constexpr std::string_view answer_yes = "Ja";
constexpr std::string_view answer_no = "Nein";

// Tipp when it has nothing to frame, in the status line for a moment: %1 is one of the reasons.
constexpr std::string_view no_hint = "Kein Tipp: %1";
// This and the following reasons are whole sentences with a full stop, which is why no_hint has
// none after its %1: together they read "Kein Tipp: Es liegt kein Spiel auf dem Tisch."
constexpr std::string_view no_hint_no_game = "Es liegt kein Spiel auf dem Tisch.";
constexpr std::string_view no_hint_cribbage = "Im Cribbage hilft der Ratgeber.";
constexpr std::string_view no_hint_draw_first = "Zieh erst eine Karte.";
constexpr std::string_view no_hint_game_over = "Das Spiel ist zu Ende.";
constexpr std::string_view no_hint_won = "Das Spiel ist aufgegangen.";
constexpr std::string_view no_hint_no_move = "Es geht kein Zug mehr.";
// Says only that the advisor found nothing, whereas no_hint_no_move states that no move exists.
// The stronger sentence must not stand in for this one when a search merely ended without a
// result.
constexpr std::string_view no_hint_unknown = "Der Ratgeber findet keinen Weg.";

// The end of a game in the status line: %1 the player's points, %2 the computer's (Cribbage), %1
// the total (Poker Square).
constexpr std::string_view game_end_won_score = "Gewonnen! %1 : %2 – Strg+N: neues Spiel";
// The player's points come first even in a lost game, so the smaller number leads: 98 and 121 give
// "Verloren – 98 : 121". Swapping the arguments by winner would credit the player with the
// computer's points.
constexpr std::string_view game_end_lost_score = "Verloren – %1 : %2 – Strg+N: neues Spiel";
constexpr std::string_view game_end_won = "Gewonnen! – Strg+N: neues Spiel";
constexpr std::string_view game_end_solitaire_lost = "Verloren – kein Zug mehr – Strg+N: neues Spiel";
constexpr std::string_view game_end_poker = "Spiel zu Ende: %1 Punkte – Strg+N: neues Spiel";
// Takes the place of game_end_poker when the total is a new record; both have the total as their
// only marker, so the same argument serves either.
constexpr std::string_view game_end_poker_high = "Highscore: %1 Punkte! – Strg+N: neues Spiel";

// The Ratgeber's Cribbage pages, in the words of the info text and of the show's items.
constexpr std::string_view coach_idle_heading = "Cribbage";
constexpr std::string_view coach_idle_note = "Der Ratgeber hilft beim Ablegen und beim Ausspielen.";
constexpr std::string_view coach_discard_dealer = "Ablegen – Dein Spiel: die Crib gehört dir";
// "Mein Spiel" is spoken by the computer: it deals, and the crib counts for it. The heading has to
// go with coach_net_pone, the one above with coach_net_dealer.
constexpr std::string_view coach_discard_pone = "Ablegen – Mein Spiel: die Crib gehört dem Computer";
constexpr std::string_view coach_pegging = "Ausspielen";
constexpr std::string_view coach_round_over = "Zählen";
constexpr std::string_view coach_discard_column = "Abwerfen";
constexpr std::string_view coach_hand_column = "Hand";
constexpr std::string_view coach_crib_column = "Crib";
constexpr std::string_view coach_net_column = "Gesamt";
constexpr std::string_view coach_card_column = "Karte";
constexpr std::string_view coach_round_column = "Bis Rundenende";
constexpr std::string_view coach_net_dealer = "Gesamt = Hand + Crib.";
// The crib's points go to the dealer, so whoever does not deal subtracts them. A hand worth 6,5
// and a crib worth 4,2 make 10,7 for the dealer but 2,3 for the other player; the better discard
// can therefore differ with the deal.
constexpr std::string_view coach_net_pone = "Gesamt = Hand − Crib.";
// Describes how the numbers in the table are worked out. It is a statement about the calculation,
// so a change there has to be reflected here.
constexpr std::string_view coach_discard_method = "Genaue Mittelwerte über jede Startkarte; die Crib über je "
                                                  "zwei Karten des Gegners, gewichtet danach, wie "
                                                  "oft ein guter Spieler sie ablegt.";
constexpr std::string_view coach_computer_to_lay = "Der Computer ist am Zug.";
constexpr std::string_view coach_peg_method =
    "Bis Rundenende: eigene minus gegnerische Punkte beim Ausspielen, gemittelt über die Karten, die der "
    "Computer noch halten kann.";
// Unlike coach_peg_method, which averages over the cards the computer can still hold, this one
// tells the player that the values were worked out beforehand for the four cards held. It fits
// only the first card of a round.
constexpr std::string_view coach_lead_method =
    "Bis Rundenende: eigene minus gegnerische Punkte beim Ausspielen, für diese vier Karten vorab über "
    "viele Austeilungen gemittelt.";
// %1 the estimate's standard error.
constexpr std::string_view coach_sampled = " Geschätzt, auf etwa ±%1 genau.";
constexpr std::string_view coach_chance_column = "Gewinnchance";
constexpr std::string_view coach_percent = "%1 %";
constexpr std::string_view coach_win_chance = "Gewinnchance %1 %";
// %1 the net of the player's two cards, %2 the best net, %3 the difference.
constexpr std::string_view coach_choice = "Deine Wahl %1 · beste %2 · %3";
// %1 is the card and %2 the reason. The reasons below start in the middle of a sentence and have
// no full stop, so that they can follow the dash: "Vorschlag: Pik 7 – 15 für 2".
constexpr std::string_view coach_suggestion = "Vorschlag: %1 – %2";
constexpr std::string_view coach_fifteen = "15 für 2";
constexpr std::string_view coach_pair = "Pair für 2";
constexpr std::string_view coach_pair_royal = "PairRoyale für 6";
// Points for equal cards are two for each pair among them: two cards hold one pair (2), three hold
// three (6), four hold six (12). The numbers are fixed in the texts, so no marker is needed.
constexpr std::string_view coach_double_pair_royal = "DoublePairRoyale für 12";
// The one scoring reason with a marker, since a run scores a point a card: 3, 4 and 5 in sequence
// give "Run für 3".
constexpr std::string_view coach_run = "Run für %1";
constexpr std::string_view coach_thirty_one = "31 für 2";
// Worded as one point, where coach_thirty_one says two, so choosing between them takes knowing
// whether a Go came before the 31. Both have to agree with what the game really scores.
constexpr std::string_view coach_thirty_one_after_go = "31 nach Go für 1";
constexpr std::string_view coach_go = "Go für 1";
constexpr std::string_view coach_last_card = "Last Card für 1";
constexpr std::string_view coach_only_card = "die einzige Karte, die passt";
// Ten, Jack, Queen and King count 10 each, so a 5 on the empty table is easily answered with a
// fifteen for two points.
constexpr std::string_view coach_no_five_lead = "keine 5 vorlegen";
// A card counts 10 at most, so after a lead of 4 the opponent reaches 14 at best and cannot make
// fifteen. From 5 on it is possible, as 5 + 10 = 15.
constexpr std::string_view coach_below_five = "unter 5: keine 15 möglich";
constexpr std::string_view coach_gives_least = "gibt am wenigsten ab";

// The Ratgeber's Solitaire page: %1 is a number of clicks or a card.
constexpr std::string_view solitaire_winnable = "Ohne Neu mischen lösbar: ja (%1 Klicks)";
// The singular for exactly one click. solitaire_winnable covers the other numbers, so the caller
// has to look at the count before choosing the text.
constexpr std::string_view solitaire_winnable_in_one = "Ohne Neu mischen lösbar: ja (%1 Klick)";
constexpr std::string_view solitaire_not_winnable = "Ohne Neu mischen lösbar: nein";
// For a search that ended without an answer. "Nein" in solitaire_not_winnable is a definite result
// and must not be shown just because no way was found.
constexpr std::string_view solitaire_unknown = "Ohne Neu mischen lösbar: unbekannt";
constexpr std::string_view solitaire_step_column = "Nr.";
constexpr std::string_view solitaire_click_column = "Klick";
constexpr std::string_view solitaire_click = "%1 klicken";
constexpr std::string_view solitaire_redeal = "Neu mischen";
constexpr std::string_view solitaire_won = "Das Spiel ist gewonnen.";
// Claims that the way shown is the shortest, so it may appear only where the search has proved
// that, not for the first solution that turns up.
constexpr std::string_view solitaire_shortest = "Kein Weg kommt mit weniger Klicks aus.";
constexpr std::string_view solitaire_before_redeal = "Vor dem Neu mischen diese Klicks, dann Neu mischen.";
// %1 the chance in per cent, %2 its standard error.
constexpr std::string_view solitaire_chance = "Chance, dass die neue Verteilung aufgeht: etwa %1 % (±%2)";
// Stands in place of a chance: without a redeal there is no new deal to estimate, and the text
// calls the game lost for good.
constexpr std::string_view solitaire_no_redeal_left =
    "Kein Neu mischen mehr erlaubt: das Spiel ist nicht mehr zu gewinnen.";
constexpr std::string_view solitaire_planning = "Die besten Klicks vor dem Neu mischen werden gesucht …";
constexpr std::string_view solitaire_search_gave_up =
    "Die Suche kam in der erlaubten Zeit zu keinem Ergebnis.";

// The Ratgeber's Poker Square page.
constexpr std::string_view poker_where_to = "Wohin mit %1?";
constexpr std::string_view poker_idle = "Poker Square";
constexpr std::string_view poker_over = "Poker Square: Spiel beendet";
constexpr std::string_view poker_column = "Spalte %1";
constexpr std::string_view poker_row = "Zeile %1";
// The column comes first, then the row: "2" and "4" give "Spalte 2, Zeile 4". Arguments passed as
// row and column would point to another cell without anything looking wrong.
constexpr std::string_view poker_cell = "Spalte %1, Zeile %2";
constexpr std::string_view poker_computing = "…";
// "Exakt" holds only for totals worked out over all the cards that remain. Totals taken from games
// played out belong under poker_estimate, which names their number and error.
constexpr std::string_view poker_exact =
    "Erwartete Endsumme je freiem Feld, exakt über alle restlichen Karten.";
// %1 the games played out, %2 the largest standard error.
constexpr std::string_view poker_estimate = "Erwartete Endsumme je freiem Feld, geschätzt aus %1 zu Ende "
                                            "gespielten Spielen, jede auf etwa ±%2 genau.";
// Brings its own full stop, so the cell goes in without one: poker_cell gives "Spalte 2, Zeile 4",
// and the line reads "Bestes Feld: Spalte 2, Zeile 4."
constexpr std::string_view poker_best = "Bestes Feld: %1.";
// %1 the cells whose totals lie within the estimate's error of the best one's.
constexpr std::string_view poker_equally_good = "Gleich gut: %1.";
// Includes the spaces on both sides. A cell's name has a comma of its own, so the word keeps two
// cells apart: "Spalte 1, Zeile 2 und Spalte 3, Zeile 4".
constexpr std::string_view poker_and = " und ";
// %1 the card placed last, %2 what the choice cost ("−3,2").
constexpr std::string_view poker_last_cost = "Letzte Karte, %1: %2 Punkte gegenüber dem besten Feld.";
constexpr std::string_view poker_last_best = "Letzte Karte, %1: das beste Feld.";
// Says that another cell was just as good, while poker_last_best calls the chosen one the best.
// Neither has a marker for the cost; a card that lost points needs poker_last_cost.
constexpr std::string_view poker_last_equal = "Letzte Karte, %1: so gut wie das beste Feld.";
// %1 what the game's choices cost in all, %2 how many were judged.
constexpr std::string_view poker_sum = "Alle Entscheidungen zusammen: %1 Punkte (%2 Karten bewertet).";
// The singular depends on %2, the number of cards judged, and not on the points in %1: use it when
// exactly one card was judged.
constexpr std::string_view poker_sum_one = "Alle Entscheidungen zusammen: %1 Punkte (%2 Karte bewertet).";

// The Rückblick: every decision of a game against the best.
constexpr std::string_view review_title = "Rückblick";
// Takes the place of "0 Fehler" and is complete in itself, so it can go into review_summary as %1
// just like a filled review_mistakes.
constexpr std::string_view review_no_mistakes = "keine Fehler";
// "Fehler" is the same in singular and plural, so one text serves 1 and 2 alike, and no second
// constant is needed as with history_games.
constexpr std::string_view review_mistakes = "%1 Fehler";
constexpr std::string_view review_points = "%1 Punkte";
constexpr std::string_view review_chance = "%1 % Gewinnchance";
// The bare figure for a row, where review_chance adds the word that says what was lost. The first
// % is the marker's, the second stays as the sign.
constexpr std::string_view review_chance_row = "%1 %";
constexpr std::string_view review_number_column = "Nr.";
constexpr std::string_view review_decision_column = "Entscheidung";
constexpr std::string_view review_done_column = "Gespielt";
constexpr std::string_view review_best_column = "Beste Wahl";
constexpr std::string_view review_loss_column = "Verlust";
constexpr std::string_view review_discard_own_crib = "Ablegen in die eigene Crib";
// Worded from the side of whoever decides, "des Gegners" and not "des Computers", so the same text
// suits a decision of the player and one of the computer.
constexpr std::string_view review_discard_other_crib = "Ablegen in die Crib des Gegners";
// %1 the count before the card.
constexpr std::string_view review_peg = "Ausspielen bei %1";
// %1 the card waiting to be placed.
constexpr std::string_view review_placement = "Feld für %1";
constexpr std::string_view review_click = "Klick";
constexpr std::string_view review_redeal = "Neu mischen";
// %1 the chance in per cent.
constexpr std::string_view review_redeal_chance = "Chance %1 %";
// %1 the chance in per cent, %2 the card to click first.
constexpr std::string_view review_redeal_first = "Chance %1 %, erst %2";
// Marks a decision without a judgement. That is not a loss of zero, and such a decision should not
// be counted among those judged.
constexpr std::string_view review_not_judged = "nicht bewertet";
// %1 the mistakes, %2 the loss: "2 Fehler, −3,4 Punkte".
constexpr std::string_view review_summary = "%1, %2";
// The offer when a game has ended: %1 the summary.
constexpr std::string_view review_offer = "Rückblick: %1 (Strg+B)";
// %1 the game, %2 its date, %3 its time.
constexpr std::string_view review_game_title = "Rückblick – %1 vom %2, %3";
constexpr std::string_view review_no_game =
    "Noch ist kein Spiel zu Ende, auf das der Rückblick schauen könnte. Spiel eine Partie, dann zeigt er "
    "dir jede deiner Entscheidungen neben der besten.";
// A different case from review_no_game: no history is being kept at present, so playing another
// game would not help, and that advice must not be given here.
constexpr std::string_view review_no_history =
    "Der Rückblick schaut auf die Spiele im Verlauf, und Tobrix führt gerade keinen Verlauf.";
constexpr std::string_view review_game_missing = "Dieses Spiel steht nicht mehr im Verlauf.";
// %1 where the game no longer agrees with its record.
constexpr std::string_view review_cannot_replay =
    "Dieses Spiel lässt sich nicht noch einmal so spielen, wie es aufgezeichnet ist, und wird darum nicht "
    "bewertet. (%1)";
// The game could be replayed but offered nothing to choose, so this is an ordinary result and not
// a failure like review_cannot_replay.
constexpr std::string_view review_nothing_to_judge =
    "In diesem Spiel gibt es keine Entscheidung zu bewerten.";
// The window: the sums of a side, the progress, the marks, the picture's words.
constexpr std::string_view review_you = "Du";
constexpr std::string_view review_computer = "Computer";
// %1 who, %2 the summary, %3 decisions judged.
constexpr std::string_view review_side_sum = "%1: %2 (%3 Entscheidungen bewertet)";
// %1 judged, %2 in all.
constexpr std::string_view review_progress = "Bewertet: %1 von %2";
constexpr std::string_view review_side_column = "Wer";
constexpr std::string_view review_mark_column = "Größte Fehler";
constexpr std::string_view review_show_computer = "Auch die Entscheidungen des Computers zeigen";
// Names the keys and the marks: a red frame for the best choice, a blue underline for what was
// played. The drawing and the key handling have to match these words, above all where best choice
// and played card are shown side by side.
constexpr std::string_view review_keys =
    "Mit den Pfeiltasten, Bild auf und Bild ab gehst du durch das Spiel. Rot gerahmt ist die beste Wahl, "
    "blau unterstrichen, was gespielt wurde.";
constexpr std::string_view review_open = "Rückblick";
constexpr std::string_view review_picture_own_hand = "Deine Hand";
constexpr std::string_view review_picture_computer_hand = "Hand des Computers";
constexpr std::string_view review_picture_own_crib = "Die Crib ist deine.";
constexpr std::string_view review_picture_other_crib = "Die Crib ist die des Gegners.";
// For pictures of the player's own decisions, review_picture_other_crib speaks of the opponent;
// this one names the computer, which stays clear when the picture shows the computer's decision.
constexpr std::string_view review_picture_computer_crib = "Die Crib ist die des Computers.";
// %1 the count.
constexpr std::string_view review_picture_count = "Gelegt, Zählung %1";
constexpr std::string_view review_picture_card = "Karte";
constexpr std::string_view review_picture_foundations = "Ablage";

// Card names as the info text writes them: the suit, then the rank ("Pik 7", "Herz As").
constexpr std::array<std::string_view, 4> suit_names = {"Kreuz", "Karo", "Herz", "Pik"};
// The number cards stand one place below their value, because the ace has index 0: "7" is at 6,
// "Bube" at 10, "König" at 12. With suit_names[3], a space and rank_names[6] the name becomes "Pik
// 7". Both arrays depend on the order in which the cards are numbered.
constexpr std::array<std::string_view, 13> rank_names = {"As", "2", "3",  "4",    "5",    "6",    "7",
                                                         "8",  "9", "10", "Bube", "Dame", "König"};

// A message with its markers %1, %2 … replaced in order.
std::string with_args(std::string_view text, std::initializer_list<std::string_view> args);

}  // namespace tobrix::msg
