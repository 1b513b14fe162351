// icon_to_png <icon.ico> <icon.png>: the window icon as a PNG file, for the
// desktop's icon theme, which does not read icon files.
#include <QCoreApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);  // image format plugins are found through it
    if (argc != 3) {
        std::fprintf(stderr, "usage: icon_to_png <icon.ico> <icon.png>\n");
        return 2;
    }
    const QImage icon(QString::fromLocal8Bit(argv[1]));
    if (icon.isNull()) {
        std::fprintf(stderr, "icon_to_png: cannot read %s\n", argv[1]);
        return 1;
    }
    if (!icon.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "icon_to_png: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
