#include "runtime/application.h"

#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include <QApplication>
#include <QFont>

#include "runtime/form_builder.h"
#include "runtime/format/stream.h"
#include "runtime/language.h"
#include "runtime/property_values.h"
#include "runtime/run_time_error.h"

namespace forms {

namespace {

// The face the stored fonts ask for is a Windows one; a Song face of the
// same style stands in for it here, so Chinese text renders alike everywhere.
void substituteFonts() { QFont::insertSubstitution(QStringLiteral("宋体"), QStringLiteral("AR PL UMing CN")); }

}  // namespace

void prepareApplication(const ProgramSettings& settings) {
    QCoreApplication::setApplicationName(qtString(settings.productName));
    QCoreApplication::setApplicationVersion(qtString(settings.version));
    QCoreApplication::setOrganizationName(QString());
    substituteFonts();
    useLanguage(settings.locale);
    setProgramTitle(settings.title);
}

int run(int& argc, char** argv, const ProgramSettings& settings, format::Bytes description,
        std::span<const HandlerBinding> handlers) {
    QApplication application(argc, argv);
    prepareApplication(settings);

    auto decoded = format::read(description);
    if (const auto* error = std::get_if<format::ReadError>(&decoded)) {
        std::cerr << "The window description cannot be read: " << error->message << '\n';
        return EXIT_FAILURE;
    }
    const auto& read = std::get<format::Description>(decoded);
    if (read.form.name != settings.startUpForm) {
        std::cerr << "The description holds no form named " << settings.startUpForm << '\n';
        return EXIT_FAILURE;
    }

    const std::unique_ptr<FormWindow> form = buildForm(read);
    try {
        for (const HandlerBinding& binding : handlers) form->bindHandler(binding);
    } catch (const std::invalid_argument& error) {
        std::cerr << "A handler cannot be bound: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
    form->raiseLoad();
    form->showForm();
    return QApplication::exec();
}

}  // namespace forms
