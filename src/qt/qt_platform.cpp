#include "qt/qt_platform.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>

#include <malloc.h>

#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QImageReader>
#include <QMessageBox>
#include <QPainter>
#include <QPixmapCache>
#include <QPushButton>
#include <QTimer>

#include "base/draw.h"
#include "base/messages.h"
#include "base/record.h"
#include "base/regular_file.h"
#include "base/repaint.h"
#include "base/texts.h"
#include "cards/render.h"
#include "dialogs/dialogs.h"
#include "qt/about_dialog.h"
#include "qt/advisor_window.h"
#include "qt/bmp_header.h"
#include "qt/folders.h"
#include "qt/gif_image.h"
#include "qt/main_window.h"
#include "qt/preferences_dialog.h"
#include "qt/qt_text.h"
#include "qt/svg_deck.h"
#include "qt/table_widget.h"
#include "shell/startup.h"
#include "storage/options_file.h"

namespace tobrix {
namespace {

// The frame of a key or click is drawn, copied to the window and put on the screen by the X
// server within a few milliseconds. A Ratgeber page redrawn or the advisers' work begun
// meanwhile would make the frame wait for them: they wait this long.
constexpr int frame_on_screen_ms = 20;

QString qstr(const std::string& text) { return QString::fromStdString(text); }

// The font at its size times the table's scale: text is drawn at the buffer's resolution.
QFont table_font(int points)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    const int size = points > 0 ? points : 10;
    if (table_scale() == 100)
        font.setPointSize(size);
    else
        font.setPointSizeF(size * table_scale() / 100.0);
    return font;
}

// A box of table pixels in buffer pixels.
QRect on_screen(int x, int y, int w, int h)
{
    const int left = to_screen(x);
    const int top = to_screen(y);
    return {left, top, to_screen(x + w) - left, to_screen(y + h) - top};
}

void paint_text(const QRect& rect, int flags, const std::string& text, int size, std::uint32_t colour)
{
    QPainter painter(&TableWidget::backBuffer());
    painter.setFont(table_font(size));
    painter.setPen(QColor::fromRgb(0xFF000000u | colour));
    painter.drawText(rect, flags | Qt::TextSingleLine, qstr(text));
}

// Qt's own allocation limit, applied to the 32-bit copy the program keeps.
std::size_t allocation_limit()
{
    const int mebibytes = QImageReader::allocationLimit();
    return mebibytes <= 0 ? SIZE_MAX : static_cast<std::size_t>(mebibytes) * 1024 * 1024;
}

// A card-face image takes 1.2 MB even as a BMP of 32 bits a pixel (806 x 384 x 4): a longer
// file is no card image, and is refused before it is read.
constexpr std::size_t image_file_limit = 8 << 20;

bool is_gif(const std::string& bytes) { return bytes.compare(0, 4, "GIF8") == 0; }
bool is_bmp(const std::string& bytes) { return bytes.compare(0, 2, "BM") == 0; }

// Why the file read cannot be an image, or "" when its bytes may be one.
std::string_view refusal(const FileStart& file)
{
    if (file.error == ENOENT) return msg::file_not_found;
    if (file.error != 0) return msg::file_unreadable;
    if (!file.regular) return msg::not_a_file;
    if (file.longer) return msg::image_too_large;
    if (file.bytes.empty()) return msg::file_empty;
    return {};
}

// Runs on a worker thread: plain C++ and giflib only. Files that are no GIF are left to the
// toolkit's reader.
std::optional<LoadedImage> load_gif_file(const std::string& path, std::size_t limit)
{
    const FileStart file = read_regular_file(path, image_file_limit);
    LoadedImage loaded;
    loaded.error = refusal(file);
    if (!loaded.error.empty()) return loaded;
    if (!is_gif(file.bytes)) return std::nullopt;
    loaded.ok = decode_gif(file.bytes, limit, loaded.image, loaded.error);
    return loaded;
}

std::string read_failure(const QImageReader& reader)
{
    switch (reader.error()) {
    case QImageReader::FileNotFoundError: return std::string(msg::file_not_found);
    case QImageReader::DeviceError: return std::string(msg::file_unreadable);
    case QImageReader::UnsupportedFormatError: return std::string(msg::image_format_unknown);
    case QImageReader::InvalidDataError: return std::string(msg::image_damaged);
    default: return std::string(msg::image_unreadable);
    }
}

// Transparent parts show the white table, as they would on screen.
QImage opaque_on_white(const QImage& picture)
{
    if (!picture.hasAlphaChannel()) return picture.convertToFormat(QImage::Format_RGB32);
    QImage opaque(picture.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter painter(&opaque);
    painter.drawImage(0, 0, picture);
    return opaque;
}

// The picture as the table takes it: opaque, 0xFFRRGGBB.
Image image_from(const QImage& picture)
{
    const QImage opaque = opaque_on_white(picture);
    Image decoded;
    decoded.width = opaque.width();
    decoded.height = opaque.height();
    decoded.pixels.resize(static_cast<std::size_t>(decoded.width) * static_cast<std::size_t>(decoded.height));
    for (int y = 0; y < decoded.height; ++y)
        std::memcpy(decoded.pixels.data() +
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(decoded.width),
                    opaque.constScanLine(y), static_cast<std::size_t>(decoded.width) * sizeof(std::uint32_t));
    return decoded;
}

// A view of the image's pixels, valid while the image is.
QImage picture_of(const Image& image)
{
    return QImage(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height,
                  image.width * static_cast<int>(sizeof(std::uint32_t)), QImage::Format_RGB32);
}

// The scales the card generator draws the built-in cards at, beside the images themselves.
constexpr std::array<int, 4> generated_scales = {TOBRIX_IMAGE_SCALES};

int at_percent(int v, int percent) { return v * percent / 100; }

// The renditions kept of other sizes than the table's while its size changes: some of the
// sizes around 300 %, dozens of those near 150 %.
constexpr std::size_t rendition_budget = std::size_t{96} << 20;
// How long the size stays the same before they go: a window manager gives a dragged edge's
// sizes many times a second, and none once the mouse lets go.
constexpr int size_still_ms = 500;

// The picture, drawn at `from` percent of an image of size `size`, at `to` percent. A sheet of
// 62 x 96 cells is scaled cell by cell, so that every card's edges land on the table's own
// grid and no card takes a seam of its neighbour; the filter is Qt's smooth one, which
// averages when shrinking. Painted straight into the image the table takes.
Image rescaled(const QImage& picture, int from, int to, QSize size)
{
    const bool cells = size.width() % card_width == 0 && size.height() % card_height == 0;
    const int cell_w = cells ? card_width : size.width();
    const int cell_h = cells ? card_height : size.height();
    Image out;
    out.width = at_percent(size.width(), to);
    out.height = at_percent(size.height(), to);
    out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height),
                      0xFFFFFFFFu);
    QImage view(reinterpret_cast<uchar*>(out.pixels.data()), out.width, out.height,
                out.width * static_cast<int>(sizeof(std::uint32_t)), QImage::Format_RGB32);
    QPainter painter(&view);
    for (int top = 0; top < size.height(); top += cell_h)
        for (int left = 0; left < size.width(); left += cell_w) {
            const auto box = [&](int percent) {
                const QPoint corner(at_percent(left, percent), at_percent(top, percent));
                return QRect(corner,
                             QPoint(at_percent(left + cell_w, percent), at_percent(top + cell_h, percent)) -
                                 QPoint(1, 1));
            };
            const QRect target = box(to);
            painter.drawImage(target.topLeft(),
                              picture.copy(box(from)).scaled(target.size(), Qt::IgnoreAspectRatio,
                                                             Qt::SmoothTransformation));
        }
    painter.end();
    return out;
}

std::string run_file_dialog(QWidget* parent, QFileDialog::AcceptMode mode, const std::string& title,
                            const QString& filter, const std::string& start_dir, const std::string& suffix)
{
    QFileDialog dialog(parent, qstr(title), qstr(start_dir));
    // Qt's own dialog speaks German with the loaded translations and looks the same everywhere.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!filter.isEmpty()) dialog.setNameFilters(filter.split(QStringLiteral(";;")));
    // "KARTEN.BMP" is a card set as much as "karten.bmp".
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    if (!suffix.empty()) dialog.setDefaultSuffix(qstr(suffix).remove(0, suffix.front() == '.' ? 1 : 0));
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? std::string() : files.first().toStdString();
}

}  // namespace

PrefetchedImages prefetch_startup_images(const std::string& folder)
{
    std::vector<std::string> paths = {folder + backs_file};
    for (const char* name : design_files)
        paths.push_back(folder + name);
    PrefetchedImages prefetched;
    const std::size_t limit = allocation_limit();
    for (const std::string& path : paths)
        prefetched.emplace(path, std::async(std::launch::async, load_gif_file, path, limit));
    return prefetched;
}

QtPlatform::QtPlatform(PrefetchedImages prefetched) : prefetched_(std::move(prefetched))
{
    clock_.start();
    size_still_.setSingleShot(true);
    size_still_.setInterval(size_still_ms);
    QObject::connect(&size_still_, &QTimer::timeout, &paint_context_, [this] { keep_only_this_size(); });
}

QtPlatform::~QtPlatform()
{
    while (busy_depth_ > 0)
        busy_pointer(false);
}

void QtPlatform::setWindow(MainWindow* window) { window_ = window; }

void QtPlatform::enable_menu(int entry, bool enabled)
{
    if (window_) window_->enableMenu(entry, enabled);
}

void QtPlatform::check_menu(int entry, bool checked)
{
    if (window_) window_->checkMenu(entry, checked);
}

void QtPlatform::enable_button(int button, bool enabled)
{
    if (window_) window_->enableButton(button, enabled);
}

void QtPlatform::show_buttons(bool visible)
{
    if (window_) window_->showButtons(visible);
}

void QtPlatform::set_info(const std::string& caption, const std::string& text)
{
    if (window_) window_->setInfo(qstr(caption), qstr(text));
}

void QtPlatform::show_info(bool visible)
{
    if (window_) window_->showInfo(visible);
}

void QtPlatform::close_window()
{
    if (window_) window_->close();
}

// Queued, so the paint runs after the current handler, or inside a pause's event processing,
// and never inside Qt's paintEvent.
void QtPlatform::request_paint()
{
    if (paint_posted_) return;
    paint_posted_ = true;
    QMetaObject::invokeMethod(
        &paint_context_,
        [this] {
            paint_posted_ = false;
            run_pending_paint();
        },
        Qt::QueuedConnection);
}

void QtPlatform::table_changed()
{
    if (table_scale() != size_seen_) {
        size_seen_ = table_scale();
        size_still_.start();
    }
    const ScreenBox box = take_changed_box();
    if (!window_) return;
    window_->table()->updateScreenBox(box.x, box.y, box.w, box.h);
    table_dirty_ = true;
    table_changed_ms_ = clock_.elapsed();
}

void QtPlatform::draw_text(int x, int y, const std::string& text, int size, std::uint32_t colour)
{
    const QRect from_corner(to_screen(x), to_screen(y), screen_width(), screen_height());
    paint_text(from_corner, Qt::AlignLeft | Qt::AlignTop, text, size, colour);
}

void QtPlatform::draw_text_centred(int x, int y, int w, int h, const std::string& text, int size,
                                   std::uint32_t colour)
{
    paint_text(on_screen(x, y, w, h), Qt::AlignCenter, text, size, colour);
}

// Where Qt puts the line (as paint_text asks it to), and the glyphs' ink on its baseline, one
// buffer pixel wider all round for the smoothing; a centred text is clipped to its box.
Platform::TextBox QtPlatform::text_box(int x, int y, int w, int h, const std::string& text, int size)
{
    const bool centred = w > 0 || h > 0;
    const QRect area =
        centred ? on_screen(x, y, w, h) : QRect(to_screen(x), to_screen(y), screen_width(), screen_height());
    const int flags = (centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop) | Qt::TextSingleLine;
    const QFontMetrics metrics(table_font(size), &TableWidget::backBuffer());
    const QString line = qstr(text);
    const QRect laid = metrics.boundingRect(area, flags, line);
    QRect ink = metrics.tightBoundingRect(line).translated(laid.left(), laid.top() + metrics.ascent());
    ink.adjust(-1, -1, 1, 1);
    if (centred) ink &= area;
    if (ink.isEmpty()) return {x, y, x, y};
    return {to_table(ink.left()), to_table(ink.top()), to_table(ink.right()) + 1, to_table(ink.bottom()) + 1};
}

std::int64_t QtPlatform::clock_ms() { return clock_.elapsed(); }

int QtPlatform::frame_ms() { return frame_on_screen_ms; }

// Sleeps in the event dispatcher: a single-shot timer wakes it at the deadline unless another
// event comes first. The pause loops on this until its time is over.
// The table is put on the screen first, at once: inside the queued paint call an update
// request posted before it may stay queued until the call returns, which would keep every
// step drawn before a pause off the screen for the whole pause.
void QtPlatform::wait_events(std::int64_t deadline_ms)
{
    if (table_dirty_ && window_) {
        table_dirty_ = false;
        window_->table()->repaint();
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    const std::int64_t remaining = deadline_ms - clock_ms();
    if (remaining <= 0 || pauses_ended()) return;
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(std::chrono::milliseconds(remaining));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

QString QtPlatform::qtFilter(const std::string& filter)
{
    const QStringList parts = qstr(filter).split(QLatin1Char('|'));
    if (parts.size() < 2) return parts.first().trimmed();
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << parts[i].trimmed() + QStringLiteral(" (") + patterns.simplified() + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

std::string QtPlatform::open_file_dialog(const std::string& title, const std::string& filter,
                                         const std::string& start_dir)
{
    return run_file_dialog(window_, QFileDialog::AcceptOpen, title, qtFilter(filter), start_dir, {});
}

std::string QtPlatform::save_file_dialog(const std::string& title, const std::string& filter,
                                         const std::string& start_dir, const std::string& default_suffix)
{
    return run_file_dialog(window_, QFileDialog::AcceptSave, title, qtFilter(filter), start_dir,
                           default_suffix);
}

void QtPlatform::message(const std::string& text)
{
    QMessageBox box(QMessageBox::Warning, qtext(msg::message_title), qstr(text), QMessageBox::Ok, window_);
    // File names may hold '<'; the text is never markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool QtPlatform::ask(const std::string& question)
{
    QMessageBox box(QMessageBox::Question, qtext(msg::message_title), qstr(question), QMessageBox::NoButton,
                    window_);
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes = box.addButton(qtext(msg::answer_yes), QMessageBox::YesRole);
    box.setDefaultButton(box.addButton(qtext(msg::answer_no), QMessageBox::NoRole));
    box.exec();
    // The table keeps the keys afterwards, as after every form.
    give_back_focus();
    return box.clickedButton() == yes;
}

void QtPlatform::busy_pointer(bool on)
{
    if (on) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        ++busy_depth_;
    } else if (busy_depth_ > 0) {
        QGuiApplication::restoreOverrideCursor();
        --busy_depth_;
    }
}

bool QtPlatform::load_image(const std::string& path, Image& image, std::string& error)
{
    if (!read_image(path, image, error)) return false;
    image.source = path;
    // A file loaded again may have changed.
    std::erase_if(renditions_, [&path](const Rendition& r) { return r.source == path; });
    generated_.erase(path);
    return true;
}

namespace {

bool read_deck(const std::string& path, int percent, Image& image, std::string& error)
{
    QByteArray svg;
    QImage sheet;
    if (!read_svg_deck(path, svg, error) || !render_svg_deck(svg, percent, sheet, error)) return false;
    image = image_from(sheet);
    return true;
}

}  // namespace

bool QtPlatform::read_image(const std::string& path, Image& image, std::string& error)
{
    if (is_svg_deck_name(path)) return read_deck(path, 100, image, error);
    if (auto found = prefetched_.find(path); found != prefetched_.end()) {
        std::optional<LoadedImage> loaded = found->second.get();
        prefetched_.erase(found);
        if (loaded) {
            image = std::move(loaded->image);
            error = loaded->error;
            return loaded->ok;
        }
    }
    const FileStart file = read_regular_file(path, image_file_limit);
    if (const std::string_view refused = refusal(file); !refused.empty()) {
        error = std::string(refused);
        return false;
    }
    if (is_gif(file.bytes)) return decode_gif(file.bytes, allocation_limit(), image, error);
    if (is_bmp(file.bytes) && !bmp_data_complete(file.bytes)) {
        error = std::string(msg::image_damaged);
        return false;
    }
    const QByteArray bytes = QByteArray::fromStdString(file.bytes);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The content decides, not the name: a PNG called .gif is still read.
    reader.setDecideFormatFromContent(true);
    // An SVG under another name is a deck too, checked as one.
    if (reader.format().startsWith("svg")) return read_deck(path, 100, image, error);
    const QSize size = reader.size();
    if (size.isValid() && !image_fits(size.width(), size.height(), allocation_limit())) {
        error = std::string(msg::image_too_large);
        return false;
    }
    QImage picture;
    if (!reader.read(&picture) || picture.isNull()) {
        error = read_failure(reader);
        return false;
    }
    image = image_from(picture);
    return true;
}

// The built-in images come drawn at the generated scales ("Tobrix@300.png" beside
// "Tobrix.gif"): the next larger one is taken, or the largest; any other image is scaled from
// its own pixels.
const Image* QtPlatform::image_at_scale(const Image& image, int percent)
{
    if (image.source.empty() || image.empty()) return nullptr;
    for (auto r = renditions_.begin(); r != renditions_.end(); ++r)
        if (r->source == image.source && r->percent == percent && r->width == image.width) {
            renditions_.splice(renditions_.begin(), renditions_, r);
            return renditions_.front().image.get();
        }
    renditions_.push_front({image.source, image.width, percent, make_rendition(image, percent)});
    // The oldest of other sizes go first; those of this size are all drawn now.
    std::size_t bytes = 0;
    for (auto r = renditions_.begin(); r != renditions_.end();) {
        const std::size_t size = r->image->pixels.size() * sizeof(std::uint32_t);
        if (r->percent != percent && bytes + size > rendition_budget) {
            r = renditions_.erase(r);
            continue;
        }
        bytes += size;
        ++r;
    }
    return renditions_.front().image.get();
}

std::shared_ptr<const Image> QtPlatform::make_rendition(const Image& image, int percent)
{
    // A deck is drawn at the scale itself.
    if (is_svg_deck_name(image.source)) {
        auto drawn = std::make_shared<Image>();
        std::string error;
        if (read_deck(image.source, percent, *drawn, error) &&
            drawn->width == at_percent(image.width, percent) &&
            drawn->height == at_percent(image.height, percent))
            return drawn;
    }
    for (const int scale : generated_scales) {
        if (scale < percent && scale != generated_scales.back()) continue;
        const std::shared_ptr<const Image> larger = generated_picture(image, scale);
        if (!larger) continue;
        if (scale == percent) return larger;
        return std::make_shared<const Image>(
            rescaled(picture_of(*larger), scale, percent, QSize(image.width, image.height)));
    }
    return std::make_shared<const Image>(
        rescaled(picture_of(image), 100, percent, QSize(image.width, image.height)));
}

// The generator's picture of the image at `scale`, read once; nullptr when there is none of
// the image's size.
std::shared_ptr<const Image> QtPlatform::generated_picture(const Image& image, int scale)
{
    if (auto found = generated_.find(image.source);
        found != generated_.end() && found->second.percent == scale)
        return found->second.image;
    const QString source = QString::fromStdString(image.source);
    const std::string file = QStringLiteral("%1@%2.png")
                                 .arg(source.left(source.lastIndexOf(QLatin1Char('.'))))
                                 .arg(scale)
                                 .toStdString();
    auto larger = std::make_shared<Image>();
    std::string error;
    if (!QFile::exists(QString::fromStdString(file)) || !read_image(file, *larger, error) ||
        larger->width != at_percent(image.width, scale) || larger->height != at_percent(image.height, scale))
        return nullptr;
    generated_[image.source] = {scale, larger};
    return larger;
}

// The size has stayed: the pictures of other sizes go, and their memory back to the system.
// The style's pictures of the buttons go too: it keeps one for every size they had, some
// megabytes after a drag at 400 %.
void QtPlatform::keep_only_this_size()
{
    std::erase_if(renditions_, [](const Rendition& r) { return r.percent != table_scale(); });
    generated_.clear();
    QPixmapCache::clear();
    malloc_trim(0);
}

std::vector<int> QtPlatform::kept_picture_sizes() const
{
    std::vector<int> sizes;
    for (const Rendition& r : renditions_)
        if (std::find(sizes.begin(), sizes.end(), r.percent) == sizes.end()) sizes.push_back(r.percent);
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

// Each form is made afresh, shown modal without a nested event loop of its own (the dialog
// logic waits for its close handler) and deleted once it has closed.
void QtPlatform::open_about_form()
{
    auto* form = new AboutDialog(qstr(rec.texts[text::version]), window_);
    QObject::connect(form, &QDialog::finished, form, [this, form] {
        form->deleteLater();
        give_back_focus();
        frm1_Close();
    });
    form_ = form;
    form->open();
}

void QtPlatform::open_preferences_form(const PreferencesForm& controls)
{
    auto* form = new PreferencesDialog(controls, window_);
    QObject::connect(form, &QDialog::finished, form, [this, form] {
        form->deleteLater();
        give_back_focus();
        frm2_Close();
    });
    form_ = form;
    form->open();
}

// The keys go to the table again, as before the form opened.
void QtPlatform::give_back_focus()
{
    if (!window_) return;
    window_->activateWindow();
    window_->table()->setFocus(Qt::ActiveWindowFocusReason);
}

// QDialog turns a close into reject(), which ends in `finished` like Esc and the close box.
void QtPlatform::close_form()
{
    if (form_) form_->close();
}

// A queued call is safe from any thread; it runs on the thread that owns the context.
namespace {

// A task from another thread, as an event of its own: events can be posted below the priority
// of the table's repaint (which Qt posts at Qt::LowEventPriority), so that a Ratgeber page
// arriving just after a click never holds up the frame of the click.
const QEvent::Type task_event = static_cast<QEvent::Type>(QEvent::registerEventType());
constexpr int after_repaints = Qt::LowEventPriority - 1;

class TaskEvent : public QEvent {
public:
    explicit TaskEvent(std::function<void()> task) : QEvent(task_event), task(std::move(task)) {}
    std::function<void()> task;
};

// The tasks that waited, run after the repaints asked for while they waited.
const QEvent::Type run_waiting_event = static_cast<QEvent::Type>(QEvent::registerEventType());

}  // namespace

QtPlatform::HandOver::HandOver(const QtPlatform& platform) : platform_(platform)
{
    settled_.setSingleShot(true);
    connect(&settled_, &QTimer::timeout, this,
            [this] { QCoreApplication::postEvent(this, new QEvent(run_waiting_event), after_repaints); });
}

bool QtPlatform::HandOver::event(QEvent* event)
{
    if (event->type() == run_waiting_event) {
        runWaiting();
        return true;
    }
    if (event->type() != task_event) return QObject::event(event);
    const bool first = waiting_.empty();
    waiting_.push_back(std::move(static_cast<TaskEvent*>(event)->task));
    // Behind others, it runs with them.
    if (!first) return true;
    const std::int64_t since_change = platform_.clock_.elapsed() - platform_.table_changed_ms_;
    if (since_change >= frame_on_screen_ms)
        runWaiting();
    else
        settled_.start(static_cast<int>(frame_on_screen_ms - since_change));
    return true;
}

void QtPlatform::HandOver::runWaiting()
{
    while (!waiting_.empty()) {
        // Taken one at a time: a task that opens a message box lets the later ones in.
        const std::function<void()> task = std::move(waiting_.front());
        waiting_.pop_front();
        task();
    }
}

void QtPlatform::post_to_main(std::function<void()> task)
{
    QCoreApplication::postEvent(&hand_over_, new TaskEvent(std::move(task)), after_repaints);
}

void QtPlatform::call_later(int ms, std::function<void()> task)
{
    QTimer::singleShot(ms, &paint_context_, std::move(task));
}

void QtPlatform::show_advisor(bool visible)
{
    if (!window_) return;
    if (!visible) {
        if (advisor_) advisor_->hide();
        return;
    }
    if (!advisor_) advisor_ = new AdvisorWindow(window_);
    advisor_->showBeside();
    // Some window systems activate a new window whatever it asks for; the keys stay the table's.
    give_back_focus();
}

void QtPlatform::set_advice(const AdvicePage& page)
{
    if (advisor_) advisor_->setPage(page);
}

void QtPlatform::set_status(const std::string& text)
{
    if (window_) window_->setStatus(QString::fromStdString(text));
}

// Read afresh at every opening: the games since the last one are in it.
void QtPlatform::show_history(const std::string& file)
{
    if (!window_) return;
    if (!history_) history_ = new HistoryWindow(window_);
    history_->load(file, QDateTime::currentMSecsSinceEpoch());
    history_->show();
    history_->raise();
    history_->activateWindow();
}

// Brought up when it opens; while the worker judges, only its rows change.
void QtPlatform::show_review(const GameReview& review)
{
    if (!window_) return;
    if (!review_) review_ = new ReviewWindow(window_);
    review_->setReview(review);
    if (review_->isVisible()) return;
    review_->show();
    review_->raise();
    review_->activateWindow();
}

void QtPlatform::history_grew()
{
    if (history_ && history_->isVisible()) history_->reload(QDateTime::currentMSecsSinceEpoch());
}

QString QtPlatform::optionsFile()
{
    const std::string folder = own_folder();
    return folder.empty() ? QString() : QString::fromStdString(folder + options_file_name);
}

// A file that is missing, unreadable or malformed gives the fallbacks, and so does a value
// that is no whole number.
int QtPlatform::read_option(const std::string& key, int fallback)
{
    const std::string text = read_text_option(key, "");
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : fallback;
}

void QtPlatform::write_option(const std::string& key, int value)
{
    write_text_option(key, std::to_string(value));
}

std::string QtPlatform::read_text_option(const std::string& key, const std::string& fallback)
{
    const Options options = read_options(optionsFile().toStdString());
    const auto found = options.find(key);
    return found == options.end() ? fallback : found->second;
}

// Written at once, so that a crash keeps it; an options file that cannot be written only
// loses the option.
void QtPlatform::write_text_option(const std::string& key, const std::string& value)
{
    const QString file = optionsFile();
    if (!file.isEmpty()) write_option_to(file.toStdString(), key, value);
}

}  // namespace tobrix
