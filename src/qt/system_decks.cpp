/*
 * Searches the desktop's data folders for card decks and lets the player pick one from a dialog.
 * Each subfolder with a usable index becomes a SystemDeck; the collected vector is freed of
 * repeated files, sorted, and later handed to the dialog, which returns the path of one deck file.
 * The search reads only the index files, while pictures are loaded or drawn one by one when the
 * dialog is already running. Folders that yield no deck are passed over without a message.
 */
#include "qt/system_decks.h"

#include <algorithm>
#include <optional>
#include <set>

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QPixmap>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "base/messages.h"
#include "base/regular_file.h"
#include "qt/qt_text.h"
#include "qt/svg_deck.h"

namespace tobrix {
namespace {

// An index.desktop is a few lines; a preview a small picture.
constexpr std::size_t index_limit = 64 << 10;
// A longer preview file is not decoded, and its deck is listed without an icon.
constexpr std::size_t preview_limit = 2 << 20;
constexpr int preview_height = 48;

// The order counts: when two folders lead to the same deck file, find_system_decks keeps the one
// met first, so the player's own folder comes before the shared ones. The last entry may repeat
// one from XDG_DATA_DIRS, which does no harm for the same reason.
QStringList deck_folders()
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QString home = env.value(QStringLiteral("XDG_DATA_HOME"));
    if (home.isEmpty()) home = QDir::homePath() + QStringLiteral("/.local/share");
    QString dirs = env.value(QStringLiteral("XDG_DATA_DIRS"));
    if (dirs.isEmpty()) dirs = QStringLiteral("/usr/local/share:/usr/share");
    QStringList folders = {home + QStringLiteral("/carddecks")};
    // Empty parts, as in "/a::/b", are skipped; they would otherwise add "/carddecks" at the root.
    for (const QString& dir : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders << dir + QStringLiteral("/carddecks");
    folders << QStringLiteral("/usr/share/carddecks");
    return folders;
}

// The deck of one folder, from its index.desktop; none when the folder has no deck file.
std::optional<SystemDeck> deck_in(const QDir& folder)
{
    const FileStart index =
        read_regular_file(folder.filePath(QStringLiteral("index.desktop")).toStdString(), index_limit);
    // Without a readable index.desktop a folder is no deck, even if SVG files lie in it.
    if (index.error != 0 || !index.regular) return std::nullopt;
    QString name, german_name, svg, preview;
    // Section headers have no "=" and drop out. Sections are not told apart, so a key that occurs
    // twice keeps its last value. Trimming also removes the carriage return of a file with Windows
    // line ends.
    for (const QString& line : QString::fromUtf8(index.bytes).split(QLatin1Char('\n'))) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0) continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == QLatin1String("Name")) name = value;
        if (key == QLatin1String("Name[de]")) german_name = value;
        if (key == QLatin1String("SVG")) svg = value;
        if (key == QLatin1String("Preview")) preview = value;
    }
    // The file the index names, else the folder's first SVG.
    if (svg.isEmpty() || svg.contains(QLatin1Char('/')) || !folder.exists(svg)) {
        // Also reached when the index gives a name with a slash, such as "../x.svg", so that the
        // index cannot point to a file in another folder. QDir lists by name unless told
        // otherwise, which makes the first file the same on every run.
        const QStringList files =
            folder.entryList({QStringLiteral("*.svg"), QStringLiteral("*.svgz")}, QDir::Files);
        if (files.isEmpty()) return std::nullopt;
        svg = files.first();
    }
    SystemDeck deck;
    deck.name = !german_name.isEmpty() ? german_name : !name.isEmpty() ? name : folder.dirName();
    // Nothing has looked into the file yet; whether it is a deck shows only when read_svg_deck
    // opens it.
    deck.file = folder.filePath(svg);
    if (!preview.isEmpty() && !preview.contains(QLatin1Char('/')) && folder.exists(preview))
        deck.preview = folder.filePath(preview);
    return deck;
}

// The folder's own picture, else one drawn from the deck.
QIcon preview_icon(const SystemDeck& deck)
{
    if (deck.preview.isEmpty()) {
        const QImage drawn = svg_deck_preview(deck.file.toStdString(), preview_height);
        return drawn.isNull() ? QIcon() : QIcon(QPixmap::fromImage(drawn));
    }
    // Once the folder names a picture, a failure here gives an empty icon; the deck is not drawn
    // in its place.
    const FileStart file = read_regular_file(deck.preview.toStdString(), preview_limit);
    if (file.error != 0 || !file.regular || file.longer) return {};
    const QImage picture = QImage::fromData(QByteArray::fromStdString(file.bytes));
    if (picture.isNull()) return {};
    return QIcon(QPixmap::fromImage(picture.scaledToHeight(preview_height, Qt::SmoothTransformation)));
}

}  // namespace

std::vector<SystemDeck> find_system_decks()
{
    std::vector<SystemDeck> decks;
    std::set<QString> seen;
    for (const QString& path : deck_folders()) {
        const QDir top(path);
        for (const QString& sub : top.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            const auto deck = deck_in(QDir(top.filePath(sub)));
            // The canonical path resolves symbolic links, so a deck reached by two routes is
            // listed once. `deck` is tested first because the second half dereferences it.
            if (!deck || !seen.insert(QFileInfo(deck->file).canonicalFilePath()).second) continue;
            decks.push_back(*deck);
        }
    }
    std::sort(decks.begin(), decks.end(), [](const SystemDeck& a, const SystemDeck& b) {
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });
    return decks;
}

QString choose_system_deck(QWidget* parent, const std::vector<SystemDeck>& decks)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(qtext(msg::system_decks_title));
    auto* list = new QListWidget;
    // Twice as wide as high, enough for the 66 x 48 picture that svg_deck_preview draws.
    list->setIconSize(QSize(2 * preview_height, preview_height));
    // Row i of the list is decks[i]. The preview timer and the returned file both rely on this, so
    // the list must not be sorted or filtered by itself.
    for (const SystemDeck& deck : decks) {
        auto* item = new QListWidgetItem(deck.name, list);
        item->setToolTip(deck.file);
    }
    list->setCurrentRow(0);
    // The previews come one after the other once the list is shown: a large deck takes a
    // moment to draw, and the list is there at once.
    auto* previews = new QTimer(list);
    // Each timeout fills one row; `row` lives in the lambda's own copy. Holding `decks` by
    // reference works because the timer belongs to the list, and the list goes with the dialog
    // before this function returns.
    QObject::connect(previews, &QTimer::timeout, list, [list, &decks, previews, row = 0]() mutable {
        if (row >= list->count()) {
            previews->stop();
            return;
        }
        list->item(row)->setIcon(preview_icon(decks[static_cast<std::size_t>(row)]));
        ++row;
    });
    // With an interval of 0 the timer fires whenever the event loop has nothing else to do, so
    // first inside exec(). Input is handled between two previews, not during one.
    previews->start(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(qtext(msg::system_decks_load));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // A double-click or Enter on a deck, as the platform has it, counts as Ok.
    QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    dialog.resize(420, 360);
    // With no decks the current row stays -1, so even Ok returns an empty string, the same as
    // Cancel.
    if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0) return {};
    return decks[static_cast<std::size_t>(list->currentRow())].file;
}

}  // namespace tobrix
