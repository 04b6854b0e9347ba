// The card decks the desktop has installed (Extras -> "Kartendecks des Systems"): each a folder
// with an index.desktop under carddecks/ in $XDG_DATA_HOME, the folders of $XDG_DATA_DIRS and
// /usr/share, and the dialog that lists them with a small preview.
#pragma once

#include <vector>

#include <QIcon>
#include <QString>

class QWidget;

namespace tobrix {

struct SystemDeck {
    QString name;     // from index.desktop: Name[de], else Name, else the folder's name
    QString file;     // the deck's SVG file
    QString preview;  // a picture of the deck the folder brings, or empty
};

// The decks, by name, each file once.
std::vector<SystemDeck> find_system_decks();

// The deck the player chooses in a dialog, or empty when they cancel.
QString choose_system_deck(QWidget* parent, const std::vector<SystemDeck>& decks);

}  // namespace tobrix
