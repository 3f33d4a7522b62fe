// Build tool: writes the menu icons as PNGs, DIR/NxN/apps/org.lumenar.Trainer.png.
#include <cstdio>

#include <QDir>
#include <QGuiApplication>

#include "ui/window_icon.h"

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_icons DIR SIZE...\n");
        return 2;
    }
    // Must precede the application object, which picks its platform plugin while it is
    // constructed. With "offscreen" no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString dir = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const int size = QString::fromLatin1(argv[i]).toInt();
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(dir).arg(size);
        // save() creates no folders, so the whole path is made first; one that already exists does
        // no harm.
        QDir().mkpath(folder);
        if (!lumenar::ui::applicationIcon(size).save(folder + "/org.lumenar.Trainer.png"))
            return 1;
    }
    return 0;
}
