// Files that somebody put under the program's names, or chose as a card set, to stop it or to
// take its memory: a pipe, a link to an endless device, a file far too long, a GIF whose
// picture is far larger than its screen, a BMP cut short. Each is refused with the usual
// message, and the program starts or goes on as it does without the file.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <csignal>
#include <functional>
#include <mutex>
#include <thread>

#include <QApplication>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include "base/messages.h"
#include "base/record.h"
#include "program_fixture.h"

namespace tobrix::qt_test {
namespace {

// The most memory the process has held so far.
long peak_kib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
constexpr long small_kib = 64 * 1024;

// A pipe under a file's name. Whoever waits to read it would wait for ever; after two seconds
// this one gets `data` instead, so that a test fails rather than hangs.
class Pipe {
public:
    Pipe(const QString& path, QByteArray data) : path_(path.toStdString()), data_(std::move(data))
    {
        std::signal(SIGPIPE, SIG_IGN);  // a reader that has left must not end the tests
        if (::mkfifo(path_.c_str(), 0600) != 0) ADD_FAILURE() << "mkfifo " << path_;
        writer_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            stop_.wait_for(lock, std::chrono::seconds(2), [this] { return done_; });
            // Opens only while somebody holds the pipe open for reading.
            const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd < 0) return;
            ::fcntl(fd, F_SETFL, 0);
            [[maybe_unused]] const ssize_t written = ::write(fd, data_.constData(), data_.size());
            ::close(fd);
        });
    }
    ~Pipe()
    {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        stop_.notify_one();
        writer_.join();
    }

private:
    std::string path_;
    QByteArray data_;
    std::mutex mutex_;
    std::condition_variable stop_;
    bool done_ = false;
    std::thread writer_;
};

// A GIF with a screen of 10 x 10 pixels and a picture of 46,000 x 46,000: giflib would take
// 2 GB for its pixels. The picture's data is never reached.
QByteArray frame_bomb()
{
    QByteArray out("GIF89a");
    const auto word = [&out](int v) {
        out.append(static_cast<char>(v & 0xFF));
        out.append(static_cast<char>(v >> 8));
    };
    word(10);
    word(10);
    out.append(QByteArray::fromHex("800000"
                                   "000000"
                                   "ffffff"));  // two colours
    out.append(',');
    word(0);
    word(0);
    word(46000);
    word(46000);
    out.append(QByteArray::fromHex("00"
                                   "02"
                                   "0284010000"
                                   "3b"));
    return out;
}

QByteArray cut_bmp()
{
    const QByteArray bytes = bmp_bytes(806, 384, 0xFF336699);
    return bytes.left(bytes.size() / 2);
}

// What a file is made of; the folder already holds the program's images.
using Make = std::function<void(ProgramFolder& folder, const QString& name, std::optional<Pipe>& pipe)>;

void replace(ProgramFolder& folder, const QString& name, const QByteArray& bytes)
{
    QFile::remove(folder.file(name));
    folder.write(name, bytes);
}

const Make a_pipe = [](ProgramFolder& folder, const QString& name, std::optional<Pipe>& pipe) {
    QFile::remove(folder.file(name));
    pipe.emplace(folder.file(name), back_gif_bytes());
};
const Make endless = [](ProgramFolder& folder, const QString& name, std::optional<Pipe>&) {
    QFile::remove(folder.file(name));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), folder.file(name)));
};
// A picture that would load, followed by 64 MiB that cost no disk space.
const Make oversized = [](ProgramFolder& folder, const QString& name, std::optional<Pipe>&) {
    replace(folder, name, back_gif_bytes());
    ASSERT_TRUE(QFile::resize(folder.file(name), 64 << 20));
};
const Make bomb = [](ProgramFolder& folder, const QString& name, std::optional<Pipe>&) {
    replace(folder, name, frame_bomb());
};
const Make cut_short = [](ProgramFolder& folder, const QString& name, std::optional<Pipe>&) {
    replace(folder, name, cut_bmp());
};

TEST(HostileFiles, AtStartUpAreSkippedLikeAMissingImage)
{
    const struct {
        const char* what;
        const char* name;
        const Make& make;
        bool starts;  // else it ends with the message that the backs are missing
    } cases[] = {
        {"back.gif is a pipe", "back.gif", a_pipe, false},
        {"Tobrix.gif is a pipe", "Tobrix.gif", a_pipe, true},
        {"Tobrix.gif is a link to /dev/zero", "Tobrix.gif", endless, true},
        {"back.gif of 64 MiB", "back.gif", oversized, false},
        {"Tobrix.gif of 64 MiB", "Tobrix.gif", oversized, true},
        {"Tobrix.gif holds a picture of 46,000 x 46,000 pixels", "Tobrix.gif", bomb, true},
        {"Tobrix.gif is a BMP cut short", "Tobrix.gif", cut_short, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder folder;
        folder.write_all_images();
        std::optional<Pipe> pipe;
        c.make(folder, QString::fromLatin1(c.name), pipe);
        ModalAnswers answers;
        if (!c.starts) answers.then_message();
        const long before = peak_kib();
        StartedProgram program(folder, true);
        EXPECT_LT(peak_kib() - before, small_kib);
        EXPECT_EQ(answers.unexpected(), 0);
        EXPECT_EQ(program.started(), c.starts);
        if (program.started() != c.starts) continue;
        if (!c.starts) {
            ASSERT_EQ(answers.messages.size(), 1u);
            EXPECT_EQ(answers.messages[0].toStdString(), msg::no_back);
            continue;
        }
        EXPECT_TRUE(answers.messages.empty());
        EXPECT_EQ(rec.design_count, 1);
        EXPECT_EQ(rec.card_designs[0].pixels[1], mb_face) << "TobrixMB.gif became the first design";
    }
}

TEST(HostileFiles, AsACardSetGiveTheMessageAndChangeNothing)
{
    const struct {
        const char* what;
        const Make& make;
        std::string_view reason;
    } cases[] = {
        {"a picture of 46,000 x 46,000 pixels", bomb, msg::image_too_large},
        {"a BMP cut short", cut_short, msg::image_damaged},
        {"64 MiB", oversized, msg::image_too_large},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder folder;
        folder.write_all_images();
        StartedProgram program(folder);
        ASSERT_TRUE(program.started());
        std::optional<Pipe> pipe;
        c.make(folder, QStringLiteral("Karten.bmp"), pipe);
        ModalAnswers answers;
        answers.then_choose_file(folder.file(QStringLiteral("Karten.bmp")));
        answers.then_message();
        const long before = peak_kib();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
        program.settle();
        EXPECT_LT(peak_kib() - before, small_kib);
        EXPECT_EQ(answers.pending(), 0);
        EXPECT_EQ(answers.unexpected(), 0);
        ASSERT_EQ(answers.messages.size(), 1u);
        const std::string message = answers.messages[0].toStdString();
        EXPECT_NE(message.find("kann nicht als Kartenbild geladen werden"), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        EXPECT_EQ(rec.design_count, 2);
        EXPECT_EQ(rec.card_design, 0);
    }
}

}  // namespace
}  // namespace tobrix::qt_test
