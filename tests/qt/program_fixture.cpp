#include "program_fixture.h"

#include <algorithm>

#include <QApplication>
#include <QElapsedTimer>
#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include "base/record.h"
#include "base/repaint.h"
#include "qt/qt_startup.h"
#include "shell/advisor.h"
#include "shell/command.h"

namespace tobrix::qt_test {
namespace {

// LSB-first bit packer for the GIF code stream.
struct Bits {
    QByteArray bytes;
    quint32 buffer = 0;
    int count = 0;
    void put(int code, int width)
    {
        buffer |= static_cast<quint32>(code) << count;
        count += width;
        while (count >= 8) {
            bytes.append(static_cast<char>(buffer & 0xFF));
            buffer >>= 8;
            count -= 8;
        }
    }
    void flush()
    {
        if (count > 0) bytes.append(static_cast<char>(buffer & 0xFF));
        buffer = 0;
        count = 0;
    }
};

void put_u16(QByteArray& out, int v)
{
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>((v >> 8) & 0xFF));
}

}  // namespace

QByteArray gif_bytes(int width, int height, const std::vector<QRgb>& colours,
                     const std::function<int(int x, int y)>& index_at)
{
    QByteArray out("GIF89a");
    put_u16(out, width);
    put_u16(out, height);
    out.append(static_cast<char>(0xF7));  // global table of 256 colours
    out.append('\0');
    out.append('\0');
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < static_cast<int>(colours.size()) ? colours[i] : 0;
        out.append(static_cast<char>(qRed(c)));
        out.append(static_cast<char>(qGreen(c)));
        out.append(static_cast<char>(qBlue(c)));
    }
    out.append(',');
    put_u16(out, 0);
    put_u16(out, 0);
    put_u16(out, width);
    put_u16(out, height);
    out.append('\0');
    out.append('\x08');  // minimum code size
    // A clear code every 100 pixels keeps the decoder at 9-bit codes.
    constexpr int clear = 256, end = 257;
    Bits bits;
    int since_clear = 0;
    bits.put(clear, 9);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (since_clear == 100) {
                bits.put(clear, 9);
                since_clear = 0;
            }
            bits.put(index_at(x, y), 9);
            ++since_clear;
        }
    bits.put(end, 9);
    bits.flush();
    for (qsizetype at = 0; at < bits.bytes.size(); at += 255) {
        const QByteArray block = bits.bytes.mid(at, 255);
        out.append(static_cast<char>(block.size()));
        out.append(block);
    }
    out.append('\0');
    out.append(';');
    return out;
}

QByteArray png_bytes(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    // A few other pixels, so the data is long enough to cut in the middle.
    for (int y = 0; y < height; y += 5)
        for (int x = 0; x < width; x += 3)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

ProgramFolder::ProgramFolder() = default;

std::string ProgramFolder::path() const { return (dir_.path() + QLatin1Char('/')).toStdString(); }

QString ProgramFolder::file(const QString& name) const { return dir_.filePath(name); }

void ProgramFolder::write(const QString& name, const QByteArray& bytes)
{
    QFile out(file(name));
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    out.write(bytes);
}

namespace {

QByteArray with_content(Content content, const QByteArray& image)
{
    switch (content) {
    case Content::image: return image;
    case Content::empty: return {};
    case Content::truncated: return image.left(image.size() / 2);
    case Content::not_image: return QByteArray("Das ist kein Bild, nur ein Text.\n");
    case Content::missing: break;
    }
    return {};
}

}  // namespace

QByteArray bmp_bytes(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

QByteArray back_gif_bytes()
{
    return gif_bytes(124, 96, {back_left, back_right}, [](int x, int) { return x < 62 ? 0 : 1; });
}

void ProgramFolder::write_back(Content content)
{
    if (content == Content::missing) return;
    write(QStringLiteral("back.gif"), with_content(content, back_gif_bytes()));
}

void ProgramFolder::write_face(const QString& name, Content content, QRgb colour)
{
    if (content == Content::missing) return;
    write(name, with_content(content, png_bytes(806, 384, colour)));
}

void ProgramFolder::write_all_images()
{
    write_back(Content::image);
    write_face(QStringLiteral("Tobrix.gif"), Content::image, tobrix_face);
    write_face(QStringLiteral("TobrixMB.gif"), Content::image, mb_face);
}

ModalAnswers::ModalAnswers()
{
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start();
}

ModalAnswers::~ModalAnswers() { timer_.stop(); }

void ModalAnswers::then(std::function<void(QWidget*)> handler) { handlers_.push_back(std::move(handler)); }

void ModalAnswers::then_message()
{
    then([this](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        messages.push_back(box ? box->text() : QStringLiteral("<no message box>"));
        if (box)
            box->accept();
        else
            widget->close();
    });
}

void ModalAnswers::then_cancel_file_dialog()
{
    then([this](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        dialog_titles.push_back(dialog ? dialog->windowTitle() : QStringLiteral("<no file dialog>"));
        dialog_folders.push_back(dialog ? dialog->directory().absolutePath() : QString());
        if (dialog)
            dialog->reject();
        else
            widget->close();
    });
}

void type_file_name(QFileDialog* dialog, const QString& name)
{
    // As the user types it: selectFile() leaves a focused name field alone.
    if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        edit->setText(name);
    else
        dialog->selectFile(name);
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog hides accept(); the dialog checks the choice
}

void ModalAnswers::then_choose_file(const QString& file)
{
    then([this, file](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        dialog_titles.push_back(dialog ? dialog->windowTitle() : QStringLiteral("<no file dialog>"));
        if (!dialog) {
            widget->close();
            return;
        }
        type_file_name(dialog, file);
    });
}

void ModalAnswers::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    // A dialog answered before may still be on top for a moment, also after a question it
    // asked has closed; one that stays open would block the test for ever. A loaded machine
    // can take seconds to close a file dialog, so only ten seconds count as stuck.
    if (std::find(handled_.begin(), handled_.end(), modal) != handled_.end()) {
        if (++stuck_polls_ < 500) return;
        ++unexpected_;
        modal->close();
        return;
    }
    handled_.emplace_back(modal);
    stuck_polls_ = 0;
    if (handlers_.empty()) {
        ++unexpected_;
        modal->close();
        return;
    }
    auto handler = std::move(handlers_.front());
    handlers_.pop_front();
    // Run from the dialog's own event loop, not inside this timer's slot: a handler that opens
    // a further dialog (an overwrite question) must leave the timer free to answer it.
    QTimer::singleShot(0, modal, [handler = std::move(handler), modal] { handler(modal); });
}

std::vector<int> StartedProgram::commands;

namespace {

PrefetchedImages prefetched(const std::string& dir, bool prefetch)
{
    if (!prefetch) return {};
    return prefetch_startup_images(dir);
}

}  // namespace

StartedProgram::StartedProgram(ProgramFolder& folder, bool prefetch)
    : StartedProgram(Folders{folder.path(), "", ""}, prefetch)
{
}

StartedProgram::StartedProgram(const Folders& folders, bool prefetch)
    : platform_(prefetched(folders.program, prefetch))
{
    commands.clear();
    reset_paint_state();
    set_command_listener([](int code) { commands.push_back(code); });
    window_ = open_program(platform_, folders);
    if (!window_) return;
    window_->activateWindow();
    if (!QTest::qWaitForWindowActive(window_.get())) ADD_FAILURE() << "the main window did not become active";
    settle();
}

StartedProgram::~StartedProgram()
{
    stop_advice();
    window_.reset();
    set_command_listener(nullptr);
    reset_paint_state();
    set_platform(nullptr);
}

void StartedProgram::settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    // The workers' tasks wait a moment for the table's frame.
    QElapsedTimer waited;
    waited.start();
    while (platform_.handOverWaiting() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QCoreApplication::processEvents();
}

}  // namespace tobrix::qt_test
