// Feeds a large set of random and hostile texts through the time fields'
// LostFocus handlers and checks that every field ends holding a whole number
// within its range, written plainly ("0", "7", "59"), and that a second pass
// leaves it as it is. Prints how many texts it tried and how long it took.
//
//   normalisation_soak COUNT [SEED]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/forms.h"
#include "window/form1.h"

namespace {

// A form that holds the texts of its boxes and nothing else: the handlers
// under test touch only the Text of their own field.
class PlainTextBox : public forms::TextBox {
public:
    std::string Text() const override { return text; }
    void setText(const std::string& value) override { text = value; }
    bool Locked() const override { return false; }
    void setLocked(bool) override {}
    bool Enabled() const override { return true; }
    void setEnabled(bool) override {}

    std::string text = "0";
};

class IdleTimer : public forms::Timer {
public:
    bool Enabled() const override { return false; }
    void setEnabled(bool) override {}
    std::uint32_t Interval() const override { return 1000; }
};

class SoakForm : public forms::Form {
public:
    forms::TextBox& textBox(std::string_view name) override {
        const auto found = boxes.find(name);
        if (found == boxes.end()) throw forms::RunTimeError(forms::errors::ControlNotFound, "Control not found");
        return found->second;
    }
    forms::Timer& timer(std::string_view) override { return timer_; }
    forms::WindowHandle hWnd() const override { return 0; }

    std::map<std::string, PlainTextBox, std::less<>> boxes{{"h", {}}, {"m", {}}, {"s", {}}};

private:
    IdleTimer timer_;
};

struct TimeField {
    const char* name;
    forms::Handler lostFocus;
    long bound;
};

constexpr TimeField Fields[] = {
    {"h", window::h_LostFocus, 23},
    {"m", window::m_LostFocus, 59},
    {"s", window::s_LostFocus, 59},
};

bool isPlainWholeNumber(const std::string& text, long bound) {
    if (text.empty() || text.size() > 2 || (text[0] == '0' && text.size() > 1)) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return std::stol(text) <= bound;
}

// Texts that come near what a user types, pastes or never should.
class TextMaker {
public:
    explicit TextMaker(unsigned seed) : random_(seed) {}

    std::string next() {
        switch (pick(6)) {
        case 0: return number();
        case 1: return digits(1 + pick(pick(50) == 0 ? 5000 : 40));
        case 2: return mixture(pick(30));
        case 3: return bytes(pick(30));
        case 4: return blanks() + number() + mixture(pick(4));
        default: return pick(2000) == 0 ? veryLong() : mixture(pick(8)) + number();
        }
    }

    // Texts of up to a megabyte: runs of digits, blanks or zeros before a
    // number, an exponent with a long run of digits, raw bytes.
    std::vector<std::string> hostileLongTexts() {
        constexpr std::size_t Megabyte = 1 << 20;
        return {
            std::string(Megabyte, '9'),
            std::string(Megabyte - 1, ' ') + "7",
            "0." + std::string(Megabyte, '0') + "1",
            "1e" + std::string(Megabyte, '9'),
            "1e-" + std::string(Megabyte, '9'),
            "-" + std::string(Megabyte, '9'),
            std::string(Megabyte, '0') + "12",
            "12" + std::string(Megabyte, 'x'),
            bytes(Megabyte),
        };
    }

private:
    std::size_t pick(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

    std::string digits(std::size_t length) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('0' + pick(10));
        return text;
    }

    std::string blanks() {
        static const char* const Blanks[] = {" ", "\t", "  ", "\xC2\xA0", "\xE3\x80\x80", "\n", "\r", "\v", "\f"};
        return Blanks[pick(std::size(Blanks))];
    }

    // A sign, digits, a fraction and an exponent, each there or not.
    std::string number() {
        static const char* const Signs[] = {"", "", "+", "-", "--", "+-"};
        std::string text = Signs[pick(std::size(Signs))];
        if (pick(5)) text += digits(1 + pick(pick(10) == 0 ? 400 : 4));
        if (pick(3) == 0) text += "." + digits(pick(pick(10) == 0 ? 400 : 4));
        if (pick(3) == 0) {
            text += pick(2) ? "e" : "E";
            text += Signs[pick(std::size(Signs))];
            text += digits(pick(pick(10) == 0 ? 30 : 4));
        }
        return text;
    }

    // Pieces that look like parts of numbers, and pieces that do not.
    std::string mixture(std::size_t pieces) {
        static const char* const Pieces[] = {
            "0", "5", "9", "23", "24", "59", "60", "+", "-", ".", "e", "E", "d", "D", "&H", "&O", "0x", "1p3",
            ",", "'", "nan", "NaN", "inf", "Infinity", "$", "%", "abc", "\xEF\xBC\x91",  // full-width 1
            "\xEF\xBC\x99\xEF\xBC\x99",  // full-width 99
            "\xD9\xA3",                  // Arabic-Indic 3
            "\xE0\xA5\xAA",              // Devanagari 4
            "\xC2\xB2",                  // superscript 2
            "\xC2\xBD",                  // one half
            "\xE4\xB8\x80",              // the ideograph for one
            "\xEF\xBB\xBF",              // byte-order mark
            "\xE2\x80\x8B",              // zero-width space
            "\xF0\x9F\x95\x90",          // a clock face, outside the BMP
        };
        std::string text;
        for (std::size_t i = 0; i < pieces; ++i) {
            switch (pick(4)) {
            case 0: text += blanks(); break;
            case 1: text += static_cast<char>(pick(32)); break;  // control characters, NUL included
            default: text += Pieces[pick(std::size(Pieces))]; break;
            }
        }
        return text;
    }

    // Any bytes at all, invalid UTF-8 included.
    std::string bytes(std::size_t length) {
        std::string text(length, '\0');
        for (char& c : text) c = static_cast<char>(pick(256));
        return text;
    }

    std::string veryLong() {
        const std::size_t length = 1 + pick(1 << 20);
        return pick(2) ? digits(length) : bytes(length);
    }

    std::mt19937_64 random_;
};

std::string shown(const std::string& text) {
    std::string out;
    for (unsigned char c : text.substr(0, 60)) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, c < 0x20 || c >= 0x7f ? "\\x%02X" : "%c", c);
        out += escaped;
    }
    return text.size() > 60 ? out + "... (" + std::to_string(text.size()) + " bytes)" : out;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: normalisation_soak COUNT [SEED]\n");
        return 2;
    }
    const long count = std::atol(argv[1]);
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : 1;
    TextMaker maker(seed);
    SoakForm form;

    long tried = 0, bad = 0;
    std::size_t longest = 0;
    const auto check = [&](const std::string& text) {
        ++tried;
        longest = std::max(longest, text.size());
        for (const TimeField& field : Fields) {
            PlainTextBox& box = form.boxes.find(field.name)->second;
            box.text = text;
            std::string problem;
            try {
                field.lostFocus(form);
                const std::string once = box.text;
                field.lostFocus(form);
                if (!isPlainWholeNumber(once, field.bound))
                    problem = "gave \"" + shown(once) + "\"";
                else if (box.text != once)
                    problem = "changed again to \"" + shown(box.text) + "\"";
            } catch (const forms::RunTimeError& error) {
                problem = "raised run-time error " + std::to_string(error.number());
            }
            if (!problem.empty() && ++bad <= 10)
                std::fprintf(stderr, "%s.LostFocus on \"%s\" %s\n", field.name, shown(text).c_str(), problem.c_str());
        }
    };

    const auto start = std::chrono::steady_clock::now();
    for (const std::string& text : maker.hostileLongTexts()) check(text);
    while (tried < count) check(maker.next());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("normalisation texts=%ld calls=%ld bad=%ld longest_bytes=%zu seconds=%.2f seed=%u\n", tried,
                tried * 3 * 2, bad, longest, seconds, seed);
    return bad == 0 ? 0 : 1;
}

// The handlers' library also holds the alert, which needs these of the
// runtime; the soak never raises it.
namespace forms {

int MsgBox(const std::string&, int, const std::string&) { return 1; }

void* BindRoutine(std::string_view, std::string_view) {
    throw RunTimeError(errors::EntryPointNotFound, "Can't find DLL entry point");
}

}  // namespace forms
