// Form1 as the program runs it, for widget tests: built from the stream the
// build writes, with its own handlers bound, loaded and shown. Run-time
// errors are noted instead of ending the process.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QTimer>

#include "runtime/form_window.h"
#include "runtime/timer_control.h"

namespace countdown_testing {

class ShownForm1 {
public:
    ShownForm1();
    ~ShownForm1();

    forms::FormWindow& form() { return *form_; }
    QLineEdit* box(std::string_view name) const;
    QPushButton* button() const;
    forms::TimerControl* timer1() const;

    // Writes the three time fields as a handler would (no focus moves).
    void setTime(int h, int m, int s);
    // "h,m,s" as the fields show it.
    QString shownTime() const;
    // Locked of h, m and s, e.g. "locked,locked,locked".
    QString timeFieldsState() const;

    // A real click: the press takes the focus, the release clicks.
    void clickCommand1();
    // Makes the form the active window: after it is shown, and again after a
    // modal box (offscreen, closing the box does not).
    bool reactivate();

    // Run-time errors the handlers raised, by number; none ends the process.
    const std::vector<int>& reportedErrors() const { return reported_; }

private:
    std::unique_ptr<forms::FormWindow> form_;
    std::vector<int> reported_;
};

// What a message box showed while it was open.
struct SeenBox {
    qint64 at = -1;  // ms on the test's clock when it was found open
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QString timeShown;      // the form's time fields meanwhile
    QString fieldsState;
    bool timer1Enabled = true;
    bool timer1Ticking = true;
};

// Watches for modal message boxes while it lives; notes each as it finds it
// open and dismisses it with Enter, its default button.
class BoxWatcher {
public:
    BoxWatcher(ShownForm1& shown, const QElapsedTimer& clock);
    ~BoxWatcher();
    const std::vector<SeenBox>& seen() const { return seen_; }

private:
    void look();

    ShownForm1& shown_;
    const QElapsedTimer& clock_;
    std::vector<SeenBox> seen_;
    QTimer* poll_;
};

}  // namespace countdown_testing
