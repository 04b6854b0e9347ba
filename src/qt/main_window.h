// The main window Win_1: the menu bar, the table with its command buttons and the info view.
#pragma once

#include <array>

#include <QMainWindow>

#include "base/texts.h"

class QAction;
class QMenu;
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

    void setInfo(const QString& caption, const QString& text);
    void showInfo(bool visible);

    TableWidget* table() const { return table_; }
    // The text view is made when it is first needed: it is the slowest control to create.
    QPlainTextEdit* infoView();
    QPushButton* infoButton() const { return cmdinfo_; }

    // Keeps the client area at 640 x 420 after a change of style, font or screen.
    void Win_1_WinIniChange();
    void Win_1_DisplayChange();

    // The hint after the tab as German users read it: "^G" -> "Strg+G", "*O" -> "Alt+O".
    static QString shortcutHint(const QString& hint);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createMenus();
    void createControls();

    static constexpr int entry_count = menu_entry_count;

    TableWidget* table_ = nullptr;
    std::array<QAction*, entry_count> entries_{};
    // The check marks as the program set them; a click on a checkable entry must not move them.
    std::array<bool, entry_count> checked_{};
    std::array<QPushButton*, 5> cmdbut_{};
    QPlainTextEdit* rtf1_ = nullptr;
    QString info_text_;
    QPushButton* cmdinfo_ = nullptr;
    bool shown_before_ = false;
};

}  // namespace tobrix
