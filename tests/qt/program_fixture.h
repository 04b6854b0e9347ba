// What the Qt tests share: a program folder with image files of every kind, answers for the
// modal dialogs the program opens, and a started program.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QPointer>
#include <QRgb>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

class QFileDialog;

#include "qt/main_window.h"
#include "qt/qt_platform.h"
#include "shell/startup.h"

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace tobrix::qt_test {

// A GIF written the plain way: 8-bit codes without compression, one colour per pixel
// (palette index = the pixel's position in `colours`).
QByteArray gif_bytes(int width, int height, const std::vector<QRgb>& colours,
                     const std::function<int(int x, int y)>& index_at);
QByteArray png_bytes(int width, int height, QRgb colour);
// A BMP of one colour, as Qt writes it.
QByteArray bmp_bytes(int width, int height, QRgb colour);
// The program's back.gif: 124 x 96, left half back_left, right half back_right.
QByteArray back_gif_bytes();

// What a file of the program folder holds.
enum class Content { missing, image, empty, truncated, not_image };

// The two backs are a 124 x 96 GIF: left half blue, right half red.
constexpr QRgb back_left = 0xFF0000AA;
constexpr QRgb back_right = 0xFFAA0000;
constexpr QRgb tobrix_face = 0xFF10A010;
constexpr QRgb mb_face = 0xFFA0A010;

class ProgramFolder {
public:
    ProgramFolder();
    std::string path() const;  // ends with '/'
    QString file(const QString& name) const;
    void write(const QString& name, const QByteArray& bytes);
    // back.gif as a GIF, faces as PNG content under the .gif name.
    void write_back(Content content);
    void write_face(const QString& name, Content content, QRgb colour);
    void write_all_images();

private:
    QTemporaryDir dir_;
};

// Types a name into a file dialog and presses its accept button.
void type_file_name(QFileDialog* dialog, const QString& name);

// Answers the modal dialogs that open while a test runs: each handler takes the next one.
// A dialog nobody expected is rejected and counted, so a test fails instead of hanging.
class ModalAnswers {
public:
    ModalAnswers();
    ~ModalAnswers();
    void then(std::function<void(QWidget*)> handler);
    // Records the text of a message box and presses its button.
    void then_message();
    // Records the file dialog and cancels it, or chooses `file` and accepts.
    void then_cancel_file_dialog();
    void then_choose_file(const QString& file);

    int pending() const { return static_cast<int>(handlers_.size()); }
    int unexpected() const { return unexpected_; }
    std::vector<QString> messages;
    std::vector<QString> dialog_titles;
    std::vector<QString> dialog_folders;

private:
    void poll();
    std::deque<std::function<void(QWidget*)>> handlers_;
    std::vector<QPointer<QWidget>> handled_;
    QTimer timer_;
    int unexpected_ = 0;
    int stuck_polls_ = 0;
};

// A program started in a folder through the real start-up, its window active with the focus
// on the table. Every code the dispatcher receives is kept in `commands`. With `prefetch`
// the GIF files are read on worker threads first, as the program's main() does.
class StartedProgram {
public:
    explicit StartedProgram(ProgramFolder& folder, bool prefetch = false);
    explicit StartedProgram(const Folders& folders, bool prefetch = false);
    ~StartedProgram();
    bool started() const { return window_ != nullptr; }
    MainWindow& window() { return *window_; }
    QtPlatform& platform() { return platform_; }
    // Lets queued paints and widget updates happen.
    void settle();

    static std::vector<int> commands;

private:
    QtPlatform platform_;
    std::unique_ptr<MainWindow> window_;
};

// A test with the program started in a folder holding every image.
class RunningProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.write_all_images();
        program = std::make_unique<StartedProgram>(folder);
        ASSERT_TRUE(program->started());
    }
    MainWindow& window() { return program->window(); }
    QtPlatform& platform() { return program->platform(); }

    ProgramFolder folder;
    std::unique_ptr<StartedProgram> program;
};

}  // namespace tobrix::qt_test
