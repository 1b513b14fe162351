/*
 * Makes Chinese (China) the default locale for one declared identifier, and defers installing Qt's
 * qtbase translation until loadTranslation next runs.
 */
#include "runtime/language.h"

#include <QApplication>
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

}  // namespace

void useLanguage(int locale) {
    if (locale != chinesePrc) return;
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    translationWanted() = true;
}

void loadTranslation() {
    if (!translationWanted()) return;
    // Cleared before loading, so a missing translation file is tried only once.
    translationWanted() = false;
    // Static, because the application keeps using an installed translator after this returns.
    static QTranslator translator;
    if (translator.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&translator);
    }
}

}  // namespace forms
