// The yardstick for Tobrix's start-up: a bare Qt window of the same make, a menu bar with a
// few menus over a fixed 640 x 420 widget that paints itself white.
#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QWidget>

namespace {

class WhiteArea : public QWidget {
public:
    WhiteArea()
    {
        setFixedSize(640, 420);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::white); }
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.menuBar()->setNativeMenuBar(false);
    const char* titles[] = {"Spiel", "Optionen", "Grafik", "Programm"};
    for (const char* title : titles) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(title));
        for (int i = 1; i <= 4; ++i)
            menu->addAction(QStringLiteral("Eintrag %1\tStrg+%1").arg(i));
        menu->addSeparator();
        menu->addAction(QStringLiteral("Ende"));
    }
    window.setCentralWidget(new WhiteArea);
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    window.show();
    return app.exec();
}
