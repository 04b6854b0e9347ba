// The main window Win_1: the menu bar, the table with its command buttons and the info view.
#pragma once

#include <array>

#include <QString>

#include <QMainWindow>
#include <QRect>

#include "base/texts.h"

class QAction;
class QLabel;
class QActionGroup;
class QLabel;
class QMenu;
class QTimer;
class QPlainTextEdit;
class QPushButton;

namespace tobrix {

class TableWidget;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);

    // Menu entries by their index in the menu definition (titles included); nullptr for the
    // empty entries that end a menu.
    QAction* menuEntry(int entry) const;
    void enableMenu(int entry, bool enabled);
    void checkMenu(int entry, bool checked);

    QPushButton* commandButton(int index) const;
    void enableButton(int index, bool enabled);
    void showButtons(bool visible);

    // The status line at the right end of the menu bar: shortened to the room there, the whole
    // text in its tool tip.
    void setStatus(const QString& text);
    QLabel* statusLine() const { return status_; }

    void setInfo(const QString& caption, const QString& text);
    void showInfo(bool visible);

    TableWidget* table() const { return table_; }
    // The text view is made when it is first needed: it is the slowest control to create.
    QPlainTextEdit* infoView();
    QPushButton* infoButton() const { return cmdinfo_; }

    // Keeps the client area at the table's size after a change of style, font or screen.
    void Win_1_WinIniChange();
    void Win_1_DisplayChange();

    // The zooms of Extras -> "Größe", in percent.
    static constexpr std::array<int, 5> zoomSteps = {100, 150, 200, 300, 400};
    // The window takes the table's size at the zoom, or the largest that fits its screen;
    // full screen ends first.
    void setZoom(int zoom);
    // The next step above or below the zoom shown.
    void zoomIn();
    void zoomOut();
    void toggleFullScreen();
    // The largest zoom whose window fits the screen the window is on.
    int largestZoom() const;
    QAction* sizeEntry(int zoom) const;
    QAction* fullScreenEntry() const { return full_screen_; }

    // Where the window was when it was last kept (tobrix.conf): the screen, position, size and
    // full screen; a place off every screen is moved into the screen's visible area. Then shown.
    void showWhereItWas();
    // Keeps the window's place for the next start.
    void keepPlace();

    // Extras -> "Kartendecks des Systems": the list of the desktop's decks, the chosen one
    // loaded like "Karten laden" and kept for the next start, when loadKeptDeck loads it again.
    void chooseSystemDeck();
    void loadKeptDeck();
    QAction* systemDecksEntry() const { return system_decks_; }
    QAction* deckBackEntry() const { return deck_back_; }
    // The box `wanted` on the screen named `screen_name`, or on the screen under its middle, or
    // on the primary screen, moved and shrunk into that screen's visible area.
    static QRect placeOnScreen(QRect wanted, const QString& screen_name);

    // The hint after the tab as German users read it: "^G" -> "Strg+G", "*O" -> "Alt+O".
    static QString shortcutHint(const QString& hint);

protected:
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createMenus();
    void createSizeMenu();
    void createDeckEntries();
    void createControls();
    // The status line in the room right of the menus, its text shortened to fit.
    void placeStatus();
    // The zoom and full-screen keys; false for every other key.
    bool windowKey(const QKeyEvent& event);
    void showZoom();
    // The window's size for the table at the zoom.
    QSize windowSize(int zoom) const;

    static constexpr int entry_count = menu_entry_count;

    TableWidget* table_ = nullptr;
    std::array<QAction*, entry_count> entries_{};
    // The check marks as the program set them; a click on a checkable entry must not move them.
    std::array<bool, entry_count> checked_{};
    std::array<QPushButton*, 5> cmdbut_{};
    QPlainTextEdit* rtf1_ = nullptr;
    QString info_text_;
    QPushButton* cmdinfo_ = nullptr;
    QLabel* status_ = nullptr;
    QString status_text_;
    bool shown_before_ = false;
    QMenu* size_menu_ = nullptr;
    QActionGroup* size_group_ = nullptr;
    std::array<QAction*, zoomSteps.size()> size_entries_{};
    QAction* full_screen_ = nullptr;
    QAction* system_decks_ = nullptr;
    QAction* deck_back_ = nullptr;
    bool maximized_before_full_screen_ = false;
    // The window's place before full screen, for when it ends.
    QRect normal_place_;
    // Moving and resizing are kept once they have settled.
    QTimer* keep_timer_ = nullptr;
};

}  // namespace tobrix
