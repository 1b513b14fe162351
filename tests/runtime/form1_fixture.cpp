/*
 * Builds Form1 for the widget tests from the form stream file the build writes, and supplies
 * handlers that do nothing but log "control.Event" into one shared list. The stream is read once
 * per process and kept; buildForm1 decodes it and passes the description to the form builder,
 * throwing on a read error. Recording handlers are plain function pointers, so one template
 * instance exists per entry of the recordable table, and recording() looks a pair up in that table
 * to return its binding. Tests clear calls() themselves, since nothing here resets it.
 */
#include "tests/runtime/form1_fixture.h"

#include <array>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "runtime/application.h"
#include "runtime/form_builder.h"
#include "runtime/format/stream.h"

namespace testing_support {

namespace {

// Handlers are plain function pointers: one instance of note<> per binding
// the tests may ask for.
constexpr std::array<std::pair<std::string_view, std::string_view>, 13> recordable{{
    {"Form1", "Load"}, {"Command1", "Click"}, {"Timer1", "Timer"}, {"h", "LostFocus"},
    {"m", "LostFocus"}, {"s", "LostFocus"}, {"Text1", "Change"}, {"Text2", "Change"},
    {"Text3", "Change"}, {"Text4", "Change"}, {"Text2", "LostFocus"}, {"Text3", "LostFocus"},
    {"Timer2", "Timer"},
}};

template <std::size_t I>
void note(forms::Form&) {
    calls().push_back(std::string(recordable[I].first) + "." + std::string(recordable[I].second));
}

// Expands to one address per index, &note<0> through &note<12> for the 13 entries, in table order.
template <std::size_t... I>
constexpr std::array<forms::Handler, sizeof...(I)> notes(std::index_sequence<I...>) {
    return {&note<I>...};
}

constexpr auto recordingHandlers = notes(std::make_index_sequence<recordable.size()>());

}  // namespace

void prepareTestApplication() {
    forms::prepareApplication({.startUpForm = "Form1", .title = "Vantrel", .locale = 2052,
                               .productName = "Zorvatel", .version = "2.1.0.7"});
}

const std::vector<std::uint8_t>& form1Stream() {
    // The file is read on the first call only. If opening throws, the static is left
    // uninitialised, so the next call tries again.
    static const std::vector<std::uint8_t> stream = [] {
        std::ifstream file(FORM1_STREAM, std::ios::binary);
        if (!file) throw std::runtime_error("cannot open " FORM1_STREAM);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {});
    }();
    return stream;
}

std::unique_ptr<forms::FormWindow> buildForm1() {
    auto decoded = format::read(form1Stream());
    if (const auto* error = std::get_if<format::ReadError>(&decoded)) {
        throw std::runtime_error(error->message);
    }
    return forms::buildForm(std::get<format::Description>(decoded));
}

std::vector<std::string>& calls() {
    static std::vector<std::string> noted;
    return noted;
}

// A linear, case-sensitive search over the table. Index i selects the handler built for that same
// entry, and a pair that is not in the table throws invalid_argument instead of binding nothing.
forms::HandlerBinding recording(std::string_view control, std::string_view event) {
    for (std::size_t i = 0; i < recordable.size(); ++i) {
        if (recordable[i].first == control && recordable[i].second == event) {
            return {control, event, recordingHandlers[i]};
        }
    }
    throw std::invalid_argument("no recording handler for " + std::string(control) + "." +
                                std::string(event));
}

}  // namespace testing_support
