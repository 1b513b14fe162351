#include "runtime/language.h"

#include <QApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace forms {

namespace {

constexpr int chinesePrc = 2052;

bool& translationWanted() {
    static bool wanted = false;
    return wanted;
}

// A text box's menu is built from Qt's texts when it opens: the translation
// is read on the way, before the first one opens.
class ContextMenuWatch : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ContextMenu) {
            QCoreApplication::instance()->removeEventFilter(this);
            loadTranslation();
        }
        return false;
    }
};

}  // namespace

void useLanguage(int locale) {
    if (locale != chinesePrc) return;
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    translationWanted() = true;
    static ContextMenuWatch watch;
    QCoreApplication::instance()->installEventFilter(&watch);
}

void loadTranslation() {
    if (!translationWanted()) return;
    translationWanted() = false;
    static QTranslator translator;
    if (translator.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&translator);
    }
}

}  // namespace forms
