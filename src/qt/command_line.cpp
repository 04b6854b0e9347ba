/*
 * Answers the options a user can give, and ends the program in an orderly way when no display can
 * be reached. read_command_line only works out texts and a status; answer_command_line prints them
 * and tells the caller whether to go on. DisplayGuard puts hold_message in place of the toolkit's
 * message handler, and its destructor plays the messages collected in held back through the old
 * one. toolkit_handler and held are file-wide, so only one guard may live at a time.
 */
#include "qt/command_line.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <QCommandLineOption>
#include <QCommandLineParser>

#include "base/messages.h"
#include "base/texts.h"

namespace tobrix {
namespace {

struct HeldMessage {
    QtMsgType type;
    QString category;
    QString text;
};

QtMessageHandler toolkit_handler = nullptr;
std::vector<HeldMessage> held;

void say_no_display()
{
    std::fputs(std::string(msg::no_display).c_str(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

// The toolkit's fatal message while it connects to the display is the one that says none is there.
void hold_message(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        // _exit() runs no exit handlers and flushes no streams, so say_no_display has to flush its
        // line first.
        say_no_display();
        ::_exit(exit_no_display);
    }
    // The context holds bare pointers, so the category is copied; a null one is held as empty and
    // turned back into null at playback.
    held.push_back({type, QString::fromUtf8(context.category ? context.category : ""), text});
}

bool set(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

CommandLineAnswer read_command_line(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    CommandLineAnswer answer;
    if (!parser.parse(arguments)) {
        answer.start = false;
        answer.exit_code = exit_bad_usage;
        const QStringList unknown = parser.unknownOptionNames();
        const std::string name = unknown.isEmpty() ? std::string() : unknown.first().toStdString();
        // An unknown x is named with one dash, an unknown colour with two. A value given to a
        // flag, as in --help=1, fails with no unknown name and gets the general text.
        answer.err = unknown.isEmpty()
                         ? std::string(msg::cli_bad_usage)
                         : msg::with_args(msg::cli_unknown_option, {(name.size() > 1 ? "--" : "-") + name});
        return answer;
    }
    // Help wins over version, and both win over stray arguments, so -h -v x prints the help with
    // status 0.
    if (parser.isSet(help)) {
        answer.start = false;
        answer.out = std::string(msg::cli_help);
    } else if (parser.isSet(version)) {
        answer.start = false;
        answer.out = msg::with_args(msg::cli_version, {builtin_texts[text::version]});
    } else if (!parser.positionalArguments().isEmpty()) {
        answer.start = false;
        answer.exit_code = exit_bad_usage;
        answer.err = msg::with_args(msg::cli_unexpected_argument,
                                    {parser.positionalArguments().first().toStdString()});
    }
    return answer;
}

std::optional<int> answer_command_line(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLineAnswer answer = read_command_line(arguments);
    std::fputs(answer.out.c_str(), stdout);
    std::fputs(answer.err.c_str(), stderr);
    if (answer.start) return std::nullopt;
    return answer.exit_code;
}

bool display_named()
{
    if (set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY")) return true;
    say_no_display();
    return false;
}

DisplayGuard::DisplayGuard() { toolkit_handler = qInstallMessageHandler(hold_message); }

DisplayGuard::~DisplayGuard()
{
    // The old handler goes back in first, so a message raised during playback is not appended to
    // held while the loop runs over it.
    qInstallMessageHandler(toolkit_handler);
    for (const HeldMessage& message : held) {
        const QByteArray category = message.category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr,
                                         category.isEmpty() ? nullptr : category.constData());
        toolkit_handler(message.type, context, message.text);
    }
    held.clear();
}

}  // namespace tobrix
