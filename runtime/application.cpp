#include "runtime/application.h"

#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <utility>

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

#include "runtime/display_check.h"
#include "runtime/description_loading.h"
#include "runtime/form_builder.h"
#include "runtime/language.h"
#include "runtime/property_values.h"
#include "runtime/run_time_error.h"
#include "runtime/x11_destroy_watch.h"

namespace forms {

namespace {

// The face the stored fonts ask for is a Windows one; a Song face of the
// same style stands in for it here, so Chinese text renders alike everywhere.
// The program's own cut-down copy of that face comes first where it has one:
// it holds the characters of the window, loads in a fraction of the time and
// memory, and leaves any other character to the installed face.
void substituteFonts(format::Bytes ownFace) {
    QStringList faces;
    if (!ownFace.empty()) {
        const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(ownFace.data()),
                                                        static_cast<qsizetype>(ownFace.size()));
        faces += QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFontFromData(data));
    }
    faces += QStringLiteral("AR PL UMing CN");
    QFont::insertSubstitutions(QStringLiteral("宋体"), faces);
}

// Repaints go to the X server through the socket rather than shared memory:
// with shared memory Qt waits for the server to have read each repaint before
// it paints again, a round trip that wakes the program twice more every tick.
void sendRepaintsThroughTheSocket() {
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
}

}  // namespace

void prepareApplication(const ProgramSettings& settings) {
    QCoreApplication::setApplicationName(qtString(settings.productName));
    QCoreApplication::setApplicationVersion(qtString(settings.version));
    QCoreApplication::setOrganizationName(QString());
    substituteFonts(settings.songFace);
    useLanguage(settings.locale);
    setProgramTitle(settings.title);
}

int run(int& argc, char** argv, const ProgramSettings& settings, format::Bytes description,
        std::span<const HandlerBinding> handlers) {
    // Read while Qt starts up; see DescriptionLoading.
    DescriptionLoading loading(description);
    if (const auto problem = unopenedDisplay(argc, argv)) {
        std::cerr << *problem << '\n';
        return EXIT_FAILURE;
    }
    sendRepaintsThroughTheSocket();
    QApplication application(argc, argv);
    prepareApplication(settings);

    auto& [decoded, pictures] = loading.get();
    if (const auto* error = std::get_if<format::ReadError>(&decoded)) {
        std::cerr << "The window description cannot be read: " << error->message << '\n';
        return EXIT_FAILURE;
    }
    const auto& read = std::get<format::Description>(decoded);
    if (read.form.name != settings.startUpForm) {
        std::cerr << "The description holds no form named " << settings.startUpForm << '\n';
        return EXIT_FAILURE;
    }

    const std::unique_ptr<FormWindow> form = buildForm(read, std::move(pictures));
    try {
        for (const HandlerBinding& binding : handlers) form->bindHandler(binding);
    } catch (const std::invalid_argument& error) {
        std::cerr << "A handler cannot be bound: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
    form->raiseLoad();
    form->showForm();
    // Another program may destroy the window; that ends the program as
    // closing the window does.
    const x11::DestroyWatch destroyWatch(*form, [] { QCoreApplication::quit(); });
    return QApplication::exec();
}

}  // namespace forms
