// The installed tree beside the program: desktop entry, metainfo, icons, manual pages, and the
// installed program answering its command line.
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "installed_tree.h"

namespace install_test {
namespace {

const QString app_id = QStringLiteral(TOBRIX_APP_ID);

struct Output {
    int exit_code = -1;
    QString out, err;
};

Output run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    Output output;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return output;
    }
    if (process.exitStatus() == QProcess::NormalExit) output.exit_code = process.exitCode();
    output.out = QString::fromUtf8(process.readAllStandardOutput());
    output.err = QString::fromUtf8(process.readAllStandardError());
    return output;
}

QString text_of(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(InstalledFiles, TheDesktopEntryAndTheMetainfoPassTheirValidators)
{
    const QString entry = installed(QStringLiteral("share/applications/%1.desktop").arg(app_id));
    const QString metainfo = installed(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(app_id));
    const Output desktop = run(QStringLiteral("desktop-file-validate"), {entry});
    EXPECT_EQ(desktop.exit_code, 0) << desktop.out.toStdString() << desktop.err.toStdString();
    EXPECT_TRUE(desktop.out.isEmpty()) << desktop.out.toStdString();
    const Output appstream = run(QStringLiteral("appstreamcli"),
                                 {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo});
    EXPECT_EQ(appstream.exit_code, 0) << appstream.out.toStdString() << appstream.err.toStdString();

    const QString entry_text = text_of(entry);
    for (const QString& line :
         {QStringLiteral("Categories=Game;CardGame;"), QStringLiteral("GenericName=Kartenspiele"),
          QStringLiteral("Icon=") + app_id, QStringLiteral("Exec=tobrix")})
        EXPECT_TRUE(entry_text.contains(line + QLatin1Char('\n'))) << line.toStdString();
    // The release is the version the About dialog shows.
    EXPECT_TRUE(text_of(metainfo).contains(
        QStringLiteral("<release version=\"%1\"").arg(QLatin1String(TOBRIX_VERSION))));
}

TEST(InstalledFiles, EveryIconSizeIsAnImageOfThatSize)
{
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const QString path =
            installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(app_id));
        const QImage icon(path);
        ASSERT_FALSE(icon.isNull()) << path.toStdString();
        EXPECT_EQ(icon.size(), QSize(size, size)) << path.toStdString();
        EXPECT_TRUE(icon.hasAlphaChannel()) << path.toStdString();
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << "the corner shows the desktop: " << path.toStdString();
    }
    QFile svg(installed(QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(app_id)));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svg);
    ASSERT_TRUE(xml.readNextStartElement());
    EXPECT_EQ(xml.name(), QLatin1String("svg"));
    EXPECT_TRUE(xml.attributes().hasAttribute(QLatin1String("viewBox")));
    while (!xml.atEnd())
        xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
}

TEST(InstalledFiles, TheManualPagesNameEverySubcommandAndOption)
{
    struct Page {
        const char* file;
        std::vector<const char*> words;
    };
    const Page pages[] = {
        {"tobrix.6.gz", {"--help", "--version", "RÜCKGABEWERT", "BEISPIEL", "TobrixCnf.tbx", "statistik"}},
        {"tobrix-sim.6.gz",
         {"hand",
          "distribution",
          "cribbage",
          "coach",
          "crib-table",
          "peg-table",
          "win-table",
          "poker",
          "pokersquare",
          "pokersquare-learn",
          "solitaire",
          "solve",
          "review",
          "--nibs",
          "--games",
          "--seed",
          "--jobs",
          "--computer",
          "--player",
          "--dealer",
          "--crib",
          "--policy",
          "--ms-per-card",
          "--scoring",
          "--rounds",
          "--explore",
          "--redeal-limit",
          "--samples",
          "--review-ms-per-card",
          "EXIT STATUS",
          "EXAMPLES"}},
    };
    for (const Page& page : pages) {
        const QString path = installed(QStringLiteral("share/man/man6/") + QLatin1String(page.file));
        const Output man = run(QStringLiteral("man"), {QStringLiteral("--warnings"), QStringLiteral("-E"),
                                                       QStringLiteral("UTF-8"), QStringLiteral("-l"), path});
        EXPECT_EQ(man.exit_code, 0) << page.file;
        EXPECT_TRUE(man.err.isEmpty()) << page.file << ": " << man.err.toStdString();
        // man may hyphenate or mark up words; these stand whole in the rendered page.
        const QString rendered = QString(man.out).remove(QRegularExpression(QStringLiteral(".\\x08")));
        for (const char* word : page.words)
            EXPECT_TRUE(rendered.contains(QString::fromUtf8(word))) << page.file << " lacks " << word;
    }
}

TEST(InstalledFiles, TheInstalledProgramsRunFromTheReadOnlyTree)
{
    const Output tobrix = run(installed(QStringLiteral("bin/tobrix")), {QStringLiteral("--version")});
    EXPECT_EQ(tobrix.exit_code, 0);
    EXPECT_EQ(tobrix.out, QStringLiteral("tobrix %1\n").arg(QLatin1String(TOBRIX_VERSION)));
    const Output sim = run(installed(QStringLiteral("bin/tobrix-sim")),
                           {QStringLiteral("hand"), QStringLiteral("5H"), QStringLiteral("5C"),
                            QStringLiteral("5S"), QStringLiteral("JD"), QStringLiteral("5D")});
    EXPECT_EQ(sim.exit_code, 0);
    EXPECT_TRUE(sim.out.endsWith(QStringLiteral("total 29\n"))) << sim.out.toStdString();
}

}  // namespace
}  // namespace install_test
